// The values of an invoice record that the common rules read once at the
// start of a call, and the flags worked out from them, shared by the groups
// of rules (identification, dates, amounts) that make up the common part.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace rules {

struct CommonRecord {
    // The values read from the common part or from the return's header, each
    // with the entity and property it is read as.
    enum Campo : std::uint8_t {
        Numero, TipoLibro, Nif, NifRepresentante, Pais, ClaveId, NumId, Nombre, Clave, FechaExpedicion,
        FechaOperacion, Tipo, Base, Cuota, Total, BaseCoste, IdFactura, Suplidos, ModificadoPan, Ejercicio, Periodo,
        NumCampos
    };
    struct Lectura {
        std::string_view objeto;
        std::string_view propiedad;
    };
    static constexpr Lectura Lecturas[NumCampos] = {
        {"LF_COM", "COM_NUM_REGISTRO"},         {"LF_COM", "COM_TIPO_LIBRO"},
        {"LF_COM", "COM_NIF"},                  {"LF_COM", "COM_NIF_REPRESENTANTE"},
        {"LF_COM", "COM_PAIS"},                 {"LF_COM", "COM_CLAVE_ID"},
        {"LF_COM", "COM_NUM_ID"},               {"LF_COM", "COM_NOMBRE"},
        {"LF_COM", "COM_CLAVE_OPERACION"},      {"LF_COM", "COM_FECHA_EXPEDICION"},
        {"LF_COM", "COM_FECHA_OPERACION"},      {"LF_COM", "COM_TIPO_IMPOSITIVO"},
        {"LF_COM", "COM_BASE_IMPONIBLE"},       {"LF_COM", "COM_CUOTA_IMPUESTO"},
        {"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"}, {"LF_COM", "COM_BASE_IMPONIBLE_COSTE"},
        {"LF_COM", "COM_ID_FACTURA"},           {"LF_COM", "COM_SUPLIDOS"},
        {"LF_COM", "COM_MODIFICADO_PAN"},       {"DECLARACION", "EJERCICIO"},
        {"DECLARACION", "PERIODO"},
    };
    static constexpr bool deCabecera(Campo c) { return c == Ejercicio || c == Periodo; }
    // The value read as that entity and property spelled exactly so, or NumCampos.
    static Campo campoDe(std::string_view p_objeto, std::string_view p_propiedad)
    {
        for (int c = 0; c < NumCampos; ++c)
            if (Lecturas[c].propiedad == p_propiedad && Lecturas[c].objeto == p_objeto) return static_cast<Campo>(c);
        return NumCampos;
    }

    std::string generic;  // the book's object: "LF_EXP", "LF_REC", "LF_BIN", "LF_OPI" or ""
    // The same told once, for the rules that ask it again and again.
    enum Libro : std::uint8_t { OtroLibro, Expedidas, Recibidas, Bienes, Intracomunitarias };
    Libro libro = OtroLibro;
    static Libro libroDe(std::string_view p_generic)
    {
        return p_generic == "LF_EXP"   ? Expedidas
               : p_generic == "LF_REC" ? Recibidas
               : p_generic == "LF_BIN" ? Bienes
               : p_generic == "LF_OPI" ? Intracomunitarias
                                       : OtroLibro;
    }
    std::int32_t ejercicio = 0;
    std::string periodo;
    std::int32_t numero = 0;
    std::string tipoLibro;
    // The texts the rules only compare, trim or look at are views of the
    // text the instance holds (or of the room beside them, when the value
    // had to be read the checked way): they stand while this call reads the
    // record, which nothing changes under it.
    std::string_view nifDeclarante;
    std::string_view nif;
    std::string_view nifRepresentante;
    std::string_view pais;
    std::int32_t claveId = 0;
    std::string_view numId;
    std::string_view nombre;
    std::string clave;
    std::string fechaExpedicion;
    std::string fechaOperacion;
    std::string tipoOperacion;  // of an intra-community record
    std::string fechaCobroPago;  // collection date of an issued record, payment date of a received one
    // The issued part the collection date was read from without a failure, as it stood then.
    const runtime::Collection* parteCobro = nullptr;
    std::uint64_t cambiosParteCobro = 0;

    runtime::Currency tipo;  // the rate, a percentage
    runtime::Currency base;
    runtime::Currency cuota;
    runtime::Currency total;
    runtime::Currency baseCoste;
    std::string_view idFactura;
    runtime::Currency cuotaDeducible;  // of a received record
    std::string_view suplidos;
    std::string_view modificadoPan;  // "X" for a record taken from the entry form
    // The room of the views above when their value is read the checked way, by Campo.
    std::string lecturas[NumCampos];

    bool igic = false;
    std::int32_t aniosAtras = 4;  // how far back an old date may go: 10 for investment goods
    bool especial = false;        // an issued record with cash received or property transfers
    std::int32_t mesInicial = 0;  // first month of the return's period
    bool suplido = false;         // a disbursement: all its amounts must be 0
    // From the record's controlled fields.
    std::int32_t codigoCalculoTipo = 0;
    bool cuotaCalculada = false;
    bool totalCalculado = false;

    // The values read without a failure, from these instances as they stood
    // (their changes()) before the first of them was read: a later reader of
    // the same value from the same unchanged instance takes it from here.
    std::uint32_t leidos = 0;
    const runtime::Collection* comun = nullptr;
    std::uint64_t cambiosComun = 0;
    const runtime::Collection* cabecera = nullptr;
    std::uint64_t cambiosCabecera = 0;
    bool leido(Campo c) const { return (leidos >> c & 1u) != 0; }
    void marcar(Campo c) { leidos |= 1u << c; }
    // The value is read from `instance` (the common part or the header).
    bool desde(Campo c, const runtime::Collection& instance) const
    {
        return &instance == (deCabecera(c) ? cabecera : comun);
    }
    // The value read from `instance`, while it stands as it did.
    bool vigente(Campo c, const runtime::Collection& instance) const
    {
        if (!leido(c)) return false;
        return deCabecera(c) ? &instance == cabecera && instance.changes() == cambiosCabecera
                             : &instance == comun && instance.changes() == cambiosComun;
    }
    // A value just read from `instance` without a failure, kept when it is
    // one of these and read from the instance this record reads it from.
    template <class T>
    void guardar(Campo c, const runtime::Collection& instance, const T& value)
    {
        if (c == NumCampos || !desde(c, instance)) return;
        if (T* field = campo<T>(c)) {
            *field = value;
            marcar(c);
        }
    }
    // The value, when an earlier reader of this call kept it from `instance`
    // as it still stands; false leaves `value` as it was.
    template <class T>
    bool tomar(Campo c, const runtime::Collection& instance, T& value) const
    {
        if (c == NumCampos || !vigente(c, instance)) return false;
        const T* field = campo<T>(c);
        if (field) value = *field;
        return field != nullptr;
    }
    // The field of the value, when it is of type T; null otherwise.
    template <class T>
    T* campo(Campo c)
    {
        if constexpr (std::is_same_v<T, std::string>) {
            switch (c) {
            case TipoLibro: return &tipoLibro;
            case Clave: return &clave;
            case FechaExpedicion: return &fechaExpedicion;
            case FechaOperacion: return &fechaOperacion;
            case Periodo: return &periodo;
            default: return nullptr;
            }
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            switch (c) {
            case Numero: return &numero;
            case ClaveId: return &claveId;
            case Ejercicio: return &ejercicio;
            default: return nullptr;
            }
        } else if constexpr (std::is_same_v<T, runtime::Currency>) {
            switch (c) {
            case Tipo: return &tipo;
            case Base: return &base;
            case Cuota: return &cuota;
            case Total: return &total;
            case BaseCoste: return &baseCoste;
            default: return nullptr;
            }
        } else {
            return nullptr;
        }
    }
    template <class T>
    const T* campo(Campo c) const
    {
        return const_cast<CommonRecord*>(this)->campo<T>(c);
    }

    // Back to the values of a new record, each text emptied but keeping its
    // room, so reading the next record's texts into it allocates nothing. A
    // field added above is reset here too.
    void reset()
    {
        for (std::string* text : {&generic, &periodo, &tipoLibro, &clave, &fechaExpedicion, &fechaOperacion,
                                  &tipoOperacion, &fechaCobroPago})
            text->clear();
        nifDeclarante = nif = nifRepresentante = pais = numId = nombre = idFactura = suplidos = modificadoPan = {};
        libro = OtroLibro;
        ejercicio = numero = claveId = 0;
        tipo = base = cuota = total = baseCoste = cuotaDeducible = runtime::Currency();
        igic = false;
        aniosAtras = 4;
        especial = false;
        mesInicial = 0;
        suplido = false;
        codigoCalculoTipo = 0;
        cuotaCalculada = totalCalculado = false;
        leidos = 0;
        comun = cabecera = parteCobro = nullptr;
        cambiosParteCobro = 0;
        cambiosComun = cambiosCabecera = 0;
    }
};

}  // namespace rules
