// Inside the invoice record's calculation (not for callers): the properties
// it reads and writes, in the table its record plan is made from, how a step
// reaches them, and the calculation of one record with its steps, which
// clsFacturaCalculo*.cpp hold by subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "books/FacturaDatos.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "objects/RecordPlan.h"
#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Remembered.h"
#include "runtime/Variant.h"

namespace books::calculo {

// The record's values the calculation reads or writes, by their place in kNombres.
enum Campo : objects::RecordPlan::Field {
    ComTipoLibro, ComClaveId, ComNumId, ComPais, ComClaveOperacion, ComNumIdOficial, ComPaisOficial,
    ComIdentificativoListados, ComNif, ComNombre, ComBaseImponible, ComTipoImpositivo, ComCuotaImpuesto,
    ComFechaExpedicion, ComBaseImponibleCoste, ComImporteTotalFactura, ComModificadoPan, ComNifRepresentante,
    ComNumRegistro,
    ExpRecargoEqTipo, ExpRecargoEqCuota, ExpNumFacturas, ExpIntervaloInicio, ExpIntervaloFin, ExpNumRegistros,
    ExpImptesCobrados, ExpSituacion, ExpReferencia, ExpImpteTransmisiones, ExpIdRectificada, ExpFechaCobro,
    ExpCodMedio, ExpMedio,
    RecCuotaDeducible, RecCuotaDeducibleManual, RecNumFacturas, RecIntervaloInicio, RecIntervaloFin,
    RecNumFacturasFichero, RecNumRegistros, RecFechaPago, RecImptesPagados, RecCodMedio, RecMedio,
    OpiTipoOperacion, OpiTipoOperacionListados, OpiClaveDeclarado, OpiClaveDeclaradoListados, OpiCodigoEstado,
    OpiCodigoEstadoListados, OpiDirDomicilio, OpiDireccionListados, OpiDirPoblacion, OpiDirCp,
    BinRegulAnual, BinRegularizacionListados, BinRegulDeduccion,
    kCampos
};

inline constexpr objects::RecordPlan::Name kNombres[] = {
    {"LF_COM", "COM_TIPO_LIBRO"}, {"LF_COM", "COM_CLAVE_ID"}, {"LF_COM", "COM_NUM_ID"}, {"LF_COM", "COM_PAIS"},
    {"LF_COM", "COM_CLAVE_OPERACION"}, {"LF_COM", "COM_NUM_ID_OFICIAL"}, {"LF_COM", "COM_PAIS_OFICIAL"},
    {"LF_COM", "COM_IDENTIFICATIVO_LISTADOS"}, {"LF_COM", "COM_NIF"}, {"LF_COM", "COM_NOMBRE"},
    {"LF_COM", "COM_BASE_IMPONIBLE"}, {"LF_COM", "COM_TIPO_IMPOSITIVO"}, {"LF_COM", "COM_CUOTA_IMPUESTO"},
    {"LF_COM", "COM_FECHA_EXPEDICION"}, {"LF_COM", "COM_BASE_IMPONIBLE_COSTE"},
    {"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"}, {"LF_COM", "COM_MODIFICADO_PAN"}, {"LF_COM", "COM_NIF_REPRESENTANTE"},
    {"LF_COM", "COM_NUM_REGISTRO"},
    {"LF_EXP", "EXP_RECARGO_EQ_TIPO"}, {"LF_EXP", "EXP_RECARGO_EQ_CUOTA"}, {"LF_EXP", "EXP_NUM_FACTURAS"},
    {"LF_EXP", "EXP_INTERVALO_INICIO"}, {"LF_EXP", "EXP_INTERVALO_FIN"}, {"LF_EXP", "EXP_NUM_REGISTROS"},
    {"LF_EXP", "EXP_IMPTES_COBRADOS"}, {"LF_EXP", "EXP_SITUACION"}, {"LF_EXP", "EXP_REFERENCIA"},
    {"LF_EXP", "EXP_IMPTE_TRANSMISIONES"}, {"LF_EXP", "EXP_ID_RECTIFICADA"}, {"LF_EXP", "EXP_FECHA_COBRO"},
    {"LF_EXP", "EXP_COD_MEDIO"}, {"LF_EXP", "EXP_MEDIO"},
    {"LF_REC", "REC_CUOTA_DEDUCIBLE"}, {"LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"}, {"LF_REC", "REC_NUM_FACTURAS"},
    {"LF_REC", "REC_INTERVALO_INICIO"}, {"LF_REC", "REC_INTERVALO_FIN"}, {"LF_REC", "REC_NUM_FACTURAS_FICHERO"},
    {"LF_REC", "REC_NUM_REGISTROS"}, {"LF_REC", "REC_FECHA_PAGO"}, {"LF_REC", "REC_IMPTES_PAGADOS"},
    {"LF_REC", "REC_COD_MEDIO"}, {"LF_REC", "REC_MEDIO"},
    {"LF_OPI", "OPI_TIPO_OPERACION"}, {"LF_OPI", "OPI_TIPO_OPERACION_LISTADOS"}, {"LF_OPI", "OPI_CLAVE_DECLARADO"},
    {"LF_OPI", "OPI_CLAVE_DECLARADO_LISTADOS"}, {"LF_OPI", "OPI_CODIGO_ESTADO"},
    {"LF_OPI", "OPI_CODIGO_ESTADO_LISTADOS"}, {"LF_OPI", "OPI_DIR_DOMICILIO"}, {"LF_OPI", "OPI_DIRECCION_LISTADOS"},
    {"LF_OPI", "OPI_DIR_POBLACION"}, {"LF_OPI", "OPI_DIR_CP"},
    {"LF_BIN", "BIN_REGUL_ANUAL"}, {"LF_BIN", "BIN_REGULARIZACION_LISTADOS"}, {"LF_BIN", "BIN_REGUL_DEDUCCION"},
};
static_assert(std::size(kNombres) == kCampos);

// The part of the record a field is of: the table names each part's fields together.
inline constexpr std::string_view kPartes[] = {"LF_COM", "LF_EXP", "LF_REC", "LF_OPI", "LF_BIN"};
inline constexpr Campo kPrimeros[std::size(kPartes)] = {ComTipoLibro, ExpRecargoEqTipo, RecCuotaDeducible,
                                                        OpiTipoOperacion, BinRegulAnual};
constexpr std::size_t parteDe(Campo field)
{
    return field < kPrimeros[1] ? 0 : field < kPrimeros[2] ? 1 : field < kPrimeros[3] ? 2 : field < kPrimeros[4] ? 3 : 4;
}
constexpr bool partesJuntas()
{
    for (std::size_t field = 0; field < kCampos; ++field)
        if (kNombres[field].entity != kPartes[parteDe(static_cast<Campo>(field))]) return false;
    return true;
}
static_assert(partesJuntas());

// The controlled fields the calculation asks for, by their place in the table.
namespace lugar {
using Campos = clsGestorCamposControlados;
inline constexpr int Nombre = Campos::lugar("LF_COM", "COM_NOMBRE");
inline constexpr int Pais = Campos::lugar("LF_COM", "COM_PAIS");
inline constexpr int Nif = Campos::lugar("LF_COM", "COM_NIF");
inline constexpr int NifRepresentante = Campos::lugar("LF_COM", "COM_NIF_REPRESENTANTE");
inline constexpr int NumId = Campos::lugar("LF_COM", "COM_NUM_ID");
inline constexpr int Base = Campos::lugar("LF_COM", "COM_BASE_IMPONIBLE");
inline constexpr int Tipo = Campos::lugar("LF_COM", "COM_TIPO_IMPOSITIVO");
inline constexpr int Cuota = Campos::lugar("LF_COM", "COM_CUOTA_IMPUESTO");
inline constexpr int Fecha = Campos::lugar("LF_COM", "COM_FECHA_EXPEDICION");
inline constexpr int BaseCoste = Campos::lugar("LF_COM", "COM_BASE_IMPONIBLE_COSTE");
inline constexpr int Total = Campos::lugar("LF_COM", "COM_IMPORTE_TOTAL_FACTURA");
inline constexpr int RecargoTipo = Campos::lugar("LF_EXP", "EXP_RECARGO_EQ_TIPO");
inline constexpr int ExpNumFacturas = Campos::lugar("LF_EXP", "EXP_NUM_FACTURAS");
inline constexpr int ExpNumRegistros = Campos::lugar("LF_EXP", "EXP_NUM_REGISTROS");
inline constexpr int IdRectificada = Campos::lugar("LF_EXP", "EXP_ID_RECTIFICADA");
inline constexpr int FechaCobro = Campos::lugar("LF_EXP", "EXP_FECHA_COBRO");
inline constexpr int ImptesCobrados = Campos::lugar("LF_EXP", "EXP_IMPTES_COBRADOS");
inline constexpr int ExpCodMedio = Campos::lugar("LF_EXP", "EXP_COD_MEDIO");
inline constexpr int ExpMedio = Campos::lugar("LF_EXP", "EXP_MEDIO");
inline constexpr int Situacion = Campos::lugar("LF_EXP", "EXP_SITUACION");
inline constexpr int Referencia = Campos::lugar("LF_EXP", "EXP_REFERENCIA");
inline constexpr int Transmisiones = Campos::lugar("LF_EXP", "EXP_IMPTE_TRANSMISIONES");
inline constexpr int CuotaDeducible = Campos::lugar("LF_REC", "REC_CUOTA_DEDUCIBLE");
inline constexpr int RecNumFacturas = Campos::lugar("LF_REC", "REC_NUM_FACTURAS");
inline constexpr int RecNumRegistros = Campos::lugar("LF_REC", "REC_NUM_REGISTROS");
inline constexpr int FechaPago = Campos::lugar("LF_REC", "REC_FECHA_PAGO");
inline constexpr int ImptesPagados = Campos::lugar("LF_REC", "REC_IMPTES_PAGADOS");
inline constexpr int RecCodMedio = Campos::lugar("LF_REC", "REC_COD_MEDIO");
inline constexpr int RecMedio = Campos::lugar("LF_REC", "REC_MEDIO");
}  // namespace lugar

// The calculation's record plans, one for each part of a record (kPartes),
// each made from that part's fields of the table: a record is started on its
// common part's plan and on its own book's, and no other part is looked for
// in its data.
struct PlanesDelCalculo {
    PlanesDelCalculo();
    std::optional<objects::RecordPlan> partes[std::size(kPartes)];
};
// The plans of this thread for the dictionary (null: none), worked out again
// for another dictionary or other definitions. The calculation has its own
// set, and the controlled fields' reading outside it another, so that
// neither starts a plan on another record under the other.
enum class Lectura { Calculo, CamposControlados };
PlanesDelCalculo& planesDelHilo(const std::shared_ptr<objects::clsgestorObjetos>& dictionary, Lectura reading);
// A field's place in the plan of its part.
constexpr objects::RecordPlan::Field enSuParte(Campo field) { return field - kPrimeros[parteDe(field)]; }

// The record's values through the plans, started on the record (with no
// dictionary, none is started). A value whose part the record lacks, or whose
// part was not started, raises at every use, as the look-up by name does for
// a missing instance, and so does every value when there is no dictionary.
class ValoresRegistro {
public:
    // Starts the common part's plan on the record (p_Dictionary null: none).
    ValoresRegistro(PlanesDelCalculo& plans, objects::clsgestorObjetos* dictionary, const runtime::Collection& data)
        : m_plans(plans), m_dictionary(dictionary), m_data(data)
    {
        startPart(0);
    }
    // Starts the plan of the part (of a book) on the record: no step adds or
    // removes an instance, so each part is looked for once.
    void startPart(std::size_t part)
    {
        if (!m_dictionary) return;
        objects::RecordPlan& plan = *m_plans.partes[part];
        plan.start(*m_dictionary, m_data);
        m_hay[part] = plan.instance(0) != nullptr;
    }

    std::string text(Campo field)
    {
        std::string value;
        plan(field).read(enSuParte(field), value);
        return value;
    }
    // The text where the instance holds it, when reading it would take the
    // common way; otherwise read into `spare`.
    const std::string& textAsStored(Campo field, std::string& spare)
    {
        objects::RecordPlan& values = plan(field);
        if (const std::string* held = values.heldText(enSuParte(field))) return *held;
        values.read(enSuParte(field), spare);
        return spare;
    }
    std::int32_t whole(Campo field)
    {
        std::int32_t value = 0;
        plan(field).read(enSuParte(field), value);
        return value;
    }
    runtime::Currency amount(Campo field)
    {
        runtime::Currency value;
        plan(field).read(enSuParte(field), value);
        return value;
    }
    // Each whether the value was written: as a value of its kind, without
    // making a generic value of it where the instance holds the field.
    bool put(Campo field, runtime::Currency value) { return plan(field).write(enSuParte(field), value); }
    bool put(Campo field, std::int32_t value) { return plan(field).write(enSuParte(field), value); }
    bool putText(Campo field, std::string_view value) { return plan(field).writeText(enSuParte(field), value); }

    const objects::PropiedadObjeto& property(Campo field) const
    {
        return m_plans.partes[parteDe(field)]->property(enSuParte(field));
    }

private:
    objects::RecordPlan& plan(Campo field)
    {
        const std::size_t part = parteDe(field);
        if (!m_hay[part]) [[unlikely]]
            missing();
        return *m_plans.partes[part];
    }
    // Raises as the look-up by name does: no dictionary, or no instance.
    [[noreturn]] void missing() const;

    PlanesDelCalculo& m_plans;
    objects::clsgestorObjetos* const m_dictionary;
    const runtime::Collection& m_data;
    bool m_hay[std::size(kPartes)] = {};  // the part's plan is started and the record holds its instance
};

// The controlled fields' inputs (detail::leerEntradas) through the record's
// plans, the book's part started for a received invoice. `p_strLibro` is the
// book of the letter the common part holds, when the caller has just looked
// at it where it stands (it is not read again); null otherwise.
void leerEntradas(const std::string& p_strObjeto, ValoresRegistro& p_Valores, const std::string* p_strLibro,
                  detail::EntradasControl& e);

// The record's controlled fields as the calculation asks for them, by place,
// without a set of their own. A set is made from the same fields in the same
// order only when one is added twice or a field asked for is not there, so
// that every message is the set's own and comes when the set would give it.
class CamposDelCalculo final : public ControlledFieldSink {
public:
    void add(int place, bool calculated, std::int32_t code) override;
    bool booCalculado(int place)
    {
        if (!m_conjunto && m_campos.estado[place] != Ausente) return m_campos.estado[place] == Calculado;
        return calculadoDelConjunto(place);
    }
    std::int32_t lngCodigo(int place);
    // The record's fields as booCamposControlados hands them to an empty
    // sink. The same inputs and flag always hand the same fields, so those of
    // the last record of this thread with such inputs are taken as they were
    // when no field went in twice (which would have been told). p_strLibro
    // as for leerEntradas.
    bool booDelRegistro(const std::string& p_strObjeto, ValoresRegistro& p_Valores, const std::string* p_strLibro,
                        bool& p_booSinTipo);

private:
    enum : std::int8_t { Ausente, NoCalculado, Calculado };
    static constexpr std::size_t Conocidos = std::size(camposControlados::Conocidos);
    struct Fijados {
        std::int8_t estado[Conocidos] = {};
        std::int32_t codigo[Conocidos] = {};
        std::int8_t orden[Conocidos] = {};  // every place at most once, so never more than the table
        std::size_t agregados = 0;
        bool operator==(const Fijados&) const = default;
    };
    // What the rules hand for a record's inputs and flag: the fields and the flag after.
    struct Entregados {
        Fijados campos;
        bool sinTipo = false;
        bool operator==(const Entregados&) const = default;
    };
    static Entregados entregados(const detail::EntradasControl& inputs, bool p_booSinTipo);
    bool calculadoDelConjunto(int place);
    // The set of the fields added so far; a pair is never in it twice here.
    void Conjunto();

    Fijados m_campos;
    bool m_conjunto = false;
    std::optional<clsGestorCamposControlados> m_set;  // made only for a record that needs it
};

// The answers for one set of used properties, kept on this thread until
// another set, or the same set changed, is asked.
struct Preguntadas {
    std::uint64_t stamp = 0;
    std::int8_t respuesta[kCampos] = {};  // 0 not asked yet, 1 not used, 2 used
};

// The book a record is of, by its object.
enum class Libro { Emitidas, Recibidas, Intracomunitarias, BienesInversion, Otro };
// The part of a book's own fields (not of Otro).
constexpr std::size_t parteDelLibro(Libro libro) { return static_cast<std::size_t>(libro) + 1; }
static_assert(kPartes[parteDelLibro(Libro::Emitidas)] == "LF_EXP" && kPartes[parteDelLibro(Libro::Recibidas)] == "LF_REC" &&
              kPartes[parteDelLibro(Libro::Intracomunitarias)] == "LF_OPI" &&
              kPartes[parteDelLibro(Libro::BienesInversion)] == "LF_BIN");

// One record's calculation: what its steps share, and the steps in the order
// they run. Each step reads what the steps before it wrote; the short names
// are the record's values as the calculation has always called them.
class InvoiceCalculation {
public:
    // `dictionary` null when there is none.
    InvoiceCalculation(const runtime::Collection& data, PlanesDelCalculo& plans, objects::clsgestorObjetos* dictionary,
                       bool imported, const UsedProperties* usedProperties);
    bool run();

private:
    // One failure kept for every step: a record runs a score of them.
    template <class Work>
    void step(Work&& work)
    {
        if (!platform::catchFailure(work, caught)) failed();
    }
    void failed();
    // Forced inline: without it the calculation takes 4.8 % more instructions a record.
    [[gnu::always_inline]] bool calculated(int place) { return controlled && C.booCalculado(place); }
    // A fixed value that no later step reads is left out when the caller
    // does not read it either. Inline: a listing's record asks it a dozen
    // times, and after the first record the answer is already kept.
    bool used(Campo field)
    {
        if (!usedProperties) return true;
        std::int8_t& answer = asked.respuesta[field];
        if (answer == 0) [[unlikely]]
            answer = workOutUsed(field);
        return runtime::remembered(answer, [&] { return workOutUsed(field); },
                                   "whether a caller of the calculation reads a property") == 2;
    }
    // 2 when the caller reads the property, else 1.
    std::int8_t workOutUsed(Campo field) const;
    struct Controlado {
        int lugar;
        Campo campo;
    };
    // An empty text for each of the properties that are calculated. Inline,
    // so that each list of a step becomes its few tests.
    void emptyWhenCalculated(std::initializer_list<Controlado> properties)
    {
        for (const Controlado& property : properties)
            if (calculated(property.lugar)) R.putText(property.campo, {});
    }
    void emptyWhenCalculatedAndUsed(std::initializer_list<Controlado> properties)
    {
        for (const Controlado& property : properties)
            if (used(property.campo) && calculated(property.lugar)) R.putText(property.campo, {});
    }

    // The steps, each in the file of its subject.
    void readControlledFields();
    void identifyCounterpart();
    void officialIdentification(std::int32_t kind, const std::string& number, const std::string& country);
    void taxBaseRateAndQuota();
    void taxRate();
    void taxQuota();
    void issuedInvoices();
    void issuedFixedValues();
    void receivedInvoices();
    void intraCommunityOperations();
    void investmentGoods();
    void invoiceTotal();

    const runtime::Collection& data;
    ValoresRegistro R;
    const bool imported;
    const UsedProperties* const usedProperties;
    Preguntadas& asked;
    bool ok = true;
    platform::Failure caught;

    std::string G;  // the book's object
    CamposDelCalculo C;
    bool controlled = false;
    Libro libro = Libro::Otro;
    std::string K;  // the operation key as the record came
    bool noTax = false;
    runtime::Currency SQ;  // the surcharge quota
};

}  // namespace books::calculo
