// The values of an invoice record that the common rules read once at the
// start of a call, and the flags worked out from them, shared by the groups
// of rules (identification, dates, amounts) that make up the common part.
// A plain struct of values: the record's plan reads them, nothing is kept
// from one call to the next but the rooms of its texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/Currency.h"

namespace rules {

struct CommonRecord {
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
    // text the instance holds (or of a room below, when the value had to be
    // read the checked way): they stand while this call reads the record,
    // which nothing changes under it.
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

    runtime::Currency tipo;  // the rate, a percentage
    runtime::Currency base;
    runtime::Currency cuota;
    runtime::Currency total;
    runtime::Currency baseCoste;
    std::string_view idFactura;
    runtime::Currency cuotaDeducible;  // of a received record
    std::string_view suplidos;
    std::string_view modificadoPan;  // "X" for a record taken from the entry form
    // The rooms of the views above, for a value read the checked way.
    std::string rooms[8];

    bool igic = false;
    std::int32_t aniosAtras = 4;  // how far back an old date may go: 10 for investment goods
    bool especial = false;        // an issued record with cash received or property transfers
    bool transmisiones = false, metalico = false;  // which of the two
    runtime::Currency importeMetalico;             // the cash received, of an issued record
    std::int32_t mesInicial = 0;  // first month of the return's period
    bool suplido = false;         // a disbursement: all its amounts must be 0
    // From the record's controlled fields.
    std::int32_t codigoCalculoTipo = 0;
    bool cuotaCalculada = false;
    bool totalCalculado = false;
    // Every value above was read without a failure, from parts the record
    // has: the rules of the record's book in the same call then take them
    // from here instead of reading them again (a read that failed is read
    // again, and tells its failure again, as any reader's would).
    bool sinFallos = false;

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
        especial = transmisiones = metalico = false;
        importeMetalico = runtime::Currency();
        sinFallos = false;
        mesInicial = 0;
        suplido = false;
        codigoCalculoTipo = 0;
        cuotaCalculada = totalCalculado = false;
    }
};

}  // namespace rules
