// The derived amounts and codes of an invoice record: the counterpart's
// official identification, tax base, rate and quota, the surcharge, the
// deductible quota, fixed values of calculated fields, listing texts and the
// invoice total. Each step reads what the steps before it wrote; amounts are
// exact currency, percentages rounded to cents half away from zero.
#include <atomic>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "runtime/Text.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"
#include "base/FCC.h"
#include "books/B_LISTAS.h"
#include "books/FacturaDatos.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"

namespace books {
namespace {

using runtime::isOneOf;

runtime::Currency absolute(runtime::Currency value)
{
    runtime::Currency out;
    runtime::Error error;
    if (!runtime::Currency::abs(value, out, &error)) throw platform::Failure(error.description, static_cast<int>(error.number));
    return out;
}

// The rate that quota and base give: quota x 100 / base, in cents.
runtime::Currency rateOf(runtime::Currency base, runtime::Currency quota)
{
    base = absolute(base);
    quota = absolute(quota);
    if (base.isZero() || quota.isZero()) return {};
    if (quota >= base) return runtime::Currency::fromRaw(100 * runtime::Currency::Scale);
    runtime::Currency scaled, rate;
    runtime::Error error;
    if (!runtime::Currency::multiply(quota, 100, scaled, &error) || !runtime::Currency::divide(scaled, base, rate, &error))
        throw platform::Failure(error.description, static_cast<int>(error.number));
    return FCC::curRedondear(rate, 2);
}

std::string leftPadded(const std::string& text, std::size_t width, char fill)
{
    return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

// Where a property's object stands among a record's instances: the common
// part, the book objects, or another one.
enum GrupoCalculo { GrupoCom, GrupoExp, GrupoRec, GrupoOpi, GrupoBin, GrupoOtro };

GrupoCalculo grupoDe(std::string_view object)
{
    static constexpr std::string_view names[] = {"LF_COM", "LF_EXP", "LF_REC", "LF_OPI", "LF_BIN"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (object == names[i]) return static_cast<GrupoCalculo>(i);
    return GrupoOtro;
}

// How many properties the calculation names; each has its own number, so that
// what a caller reads is asked once per set of used properties.
constexpr int kPropiedadesCalculo = 96;
int numeroSiguiente()
{
    static int next = 0;
    return next++;
}

// A property the calculation reads or writes for every record, named once,
// with its object's group and its number.
struct PropiedadCalculo : objects::PropiedadObjeto {
    PropiedadCalculo(std::string_view object, std::string_view property)
        : objects::PropiedadObjeto(object, property), grupo(grupoDe(object)), numero(numeroSiguiente())
    {
    }
    GrupoCalculo grupo;
    int numero;
};

// The record's values read for every record, named once.
const PropiedadCalculo kComTipoLibro{"LF_COM", "COM_TIPO_LIBRO"};
const PropiedadCalculo kComClaveId{"LF_COM", "COM_CLAVE_ID"};
const PropiedadCalculo kComNumId{"LF_COM", "COM_NUM_ID"};
const PropiedadCalculo kComPais{"LF_COM", "COM_PAIS"};
const PropiedadCalculo kComClaveOperacion{"LF_COM", "COM_CLAVE_OPERACION"};
const PropiedadCalculo kComNumIdOficial{"LF_COM", "COM_NUM_ID_OFICIAL"};
const PropiedadCalculo kComPaisOficial{"LF_COM", "COM_PAIS_OFICIAL"};
const PropiedadCalculo kComIdentificativoListados{"LF_COM", "COM_IDENTIFICATIVO_LISTADOS"};
const PropiedadCalculo kComNif{"LF_COM", "COM_NIF"};
const PropiedadCalculo kComNombre{"LF_COM", "COM_NOMBRE"};
const PropiedadCalculo kComBaseImponible{"LF_COM", "COM_BASE_IMPONIBLE"};
const PropiedadCalculo kComTipoImpositivo{"LF_COM", "COM_TIPO_IMPOSITIVO"};
const PropiedadCalculo kComCuotaImpuesto{"LF_COM", "COM_CUOTA_IMPUESTO"};
const PropiedadCalculo kComFechaExpedicion{"LF_COM", "COM_FECHA_EXPEDICION"};
const PropiedadCalculo kComBaseImponibleCoste{"LF_COM", "COM_BASE_IMPONIBLE_COSTE"};
const PropiedadCalculo kExpRecargoEqTipo{"LF_EXP", "EXP_RECARGO_EQ_TIPO"};
const PropiedadCalculo kExpRecargoEqCuota{"LF_EXP", "EXP_RECARGO_EQ_CUOTA"};
const PropiedadCalculo kExpNumFacturas{"LF_EXP", "EXP_NUM_FACTURAS"};
const PropiedadCalculo kExpIntervaloInicio{"LF_EXP", "EXP_INTERVALO_INICIO"};
const PropiedadCalculo kExpIntervaloFin{"LF_EXP", "EXP_INTERVALO_FIN"};
const PropiedadCalculo kExpNumRegistros{"LF_EXP", "EXP_NUM_REGISTROS"};
const PropiedadCalculo kExpImptesCobrados{"LF_EXP", "EXP_IMPTES_COBRADOS"};
const PropiedadCalculo kExpSituacion{"LF_EXP", "EXP_SITUACION"};
const PropiedadCalculo kExpReferencia{"LF_EXP", "EXP_REFERENCIA"};
const PropiedadCalculo kExpImpteTransmisiones{"LF_EXP", "EXP_IMPTE_TRANSMISIONES"};
const PropiedadCalculo kRecCuotaDeducible{"LF_REC", "REC_CUOTA_DEDUCIBLE"};
const PropiedadCalculo kRecCuotaDeducibleManual{"LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"};
const PropiedadCalculo kRecNumFacturas{"LF_REC", "REC_NUM_FACTURAS"};
const PropiedadCalculo kRecIntervaloInicio{"LF_REC", "REC_INTERVALO_INICIO"};
const PropiedadCalculo kRecIntervaloFin{"LF_REC", "REC_INTERVALO_FIN"};
const PropiedadCalculo kRecNumFacturasFichero{"LF_REC", "REC_NUM_FACTURAS_FICHERO"};
const PropiedadCalculo kRecNumRegistros{"LF_REC", "REC_NUM_REGISTROS"};
const PropiedadCalculo kRecFechaPago{"LF_REC", "REC_FECHA_PAGO"};
const PropiedadCalculo kRecImptesPagados{"LF_REC", "REC_IMPTES_PAGADOS"};
const PropiedadCalculo kOpiTipoOperacion{"LF_OPI", "OPI_TIPO_OPERACION"};
const PropiedadCalculo kOpiTipoOperacionListados{"LF_OPI", "OPI_TIPO_OPERACION_LISTADOS"};
const PropiedadCalculo kOpiClaveDeclarado{"LF_OPI", "OPI_CLAVE_DECLARADO"};
const PropiedadCalculo kOpiClaveDeclaradoListados{"LF_OPI", "OPI_CLAVE_DECLARADO_LISTADOS"};
const PropiedadCalculo kOpiCodigoEstado{"LF_OPI", "OPI_CODIGO_ESTADO"};
const PropiedadCalculo kOpiCodigoEstadoListados{"LF_OPI", "OPI_CODIGO_ESTADO_LISTADOS"};
const PropiedadCalculo kOpiDirDomicilio{"LF_OPI", "OPI_DIR_DOMICILIO"};
const PropiedadCalculo kOpiDireccionListados{"LF_OPI", "OPI_DIRECCION_LISTADOS"};
const PropiedadCalculo kBinRegulAnual{"LF_BIN", "BIN_REGUL_ANUAL"};
const PropiedadCalculo kBinRegularizacionListados{"LF_BIN", "BIN_REGULARIZACION_LISTADOS"};
const PropiedadCalculo kBinRegulDeduccion{"LF_BIN", "BIN_REGUL_DEDUCCION"};
const PropiedadCalculo kComImporteTotalFactura{"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"};
const PropiedadCalculo kComModificadoPan{"LF_COM", "COM_MODIFICADO_PAN"};
const PropiedadCalculo kComNifRepresentante{"LF_COM", "COM_NIF_REPRESENTANTE"};
const PropiedadCalculo kExpIdRectificada{"LF_EXP", "EXP_ID_RECTIFICADA"};
const PropiedadCalculo kExpFechaCobro{"LF_EXP", "EXP_FECHA_COBRO"};
const PropiedadCalculo kExpCodMedio{"LF_EXP", "EXP_COD_MEDIO"};
const PropiedadCalculo kExpMedio{"LF_EXP", "EXP_MEDIO"};
const PropiedadCalculo kRecCodMedio{"LF_REC", "REC_COD_MEDIO"};
const PropiedadCalculo kRecMedio{"LF_REC", "REC_MEDIO"};
const PropiedadCalculo kOpiDirPoblacion{"LF_OPI", "OPI_DIR_POBLACION"};
const PropiedadCalculo kOpiDirCp{"LF_OPI", "OPI_DIR_CP"};

// A value of the record that the calculation knows without reading it
// again: read without a failure before, or written by an earlier step (a
// read after a write that succeeded gives the value written and shows
// nothing). Only the steps write to the record while it calculates.
template <class T>
struct Sabido {
    bool conocido = false;
    T valor{};
};

// The record's instances and the dictionary, found once for a calculation
// (no step adds or removes an instance), each instance by its object's group;
// one that is missing raises at every use, as the look-up by name does.
class Registro {
public:
    explicit Registro(const runtime::Collection& data) : m_data(data) {}

    std::string text(const PropiedadCalculo& property)
    {
        std::string value;
        objetos().RecuperarValor(property, value, instancia(property));
        return value;
    }
    // The text where the instance holds it, when reading it would take the
    // common way; otherwise read into `spare`.
    [[gnu::always_inline]] const std::string& textAsStored(const PropiedadCalculo& property, std::string& spare)
    {
        const runtime::Collection& instance = instancia(property);
        if (const std::string* held = objetos().textoGuardado(property, instance)) return *held;
        objetos().RecuperarValor(property, spare, instance);
        return spare;
    }
    std::int32_t whole(const PropiedadCalculo& property)
    {
        std::int32_t value = 0;
        objetos().RecuperarValor(property, value, instancia(property));
        return value;
    }
    runtime::Currency amount(const PropiedadCalculo& property)
    {
        runtime::Currency value;
        objetos().RecuperarValor(property, value, instancia(property));
        return value;
    }
    // Whether the value was written. A score of writes a record, each
    // worth little more than the call: written in place.
    [[gnu::always_inline]] bool put(const PropiedadCalculo& property, const runtime::Variant& value)
    {
        return objetos().AsignarValor(property, value, instancia(property));
    }
    // The value known, or read: known from then on when read without a failure.
    std::int32_t whole(const PropiedadCalculo& property, Sabido<std::int32_t>& known)
    {
        if (known.conocido) return known.valor;
        std::int32_t value = 0;
        known.conocido = objetos().RecuperarValor(property, value, instancia(property));
        known.valor = value;
        return value;
    }
    runtime::Currency amount(const PropiedadCalculo& property, Sabido<runtime::Currency>& known)
    {
        if (known.conocido) return known.valor;
        runtime::Currency value;
        known.conocido = objetos().RecuperarValor(property, value, instancia(property));
        known.valor = value;
        return value;
    }
    // The value written, known from then on when the write succeeds.
    void put(const PropiedadCalculo& property, runtime::Currency value, Sabido<runtime::Currency>& known)
    {
        known.conocido = false;
        known.conocido = put(property, runtime::Variant(value));
        known.valor = value;
    }
    void put(const PropiedadCalculo& property, std::int32_t value, Sabido<std::int32_t>& known)
    {
        known.conocido = false;
        known.conocido = put(property, runtime::Variant::makeLong(value));
        known.valor = value;
    }

    // The common part, once a step has found it.
    const runtime::Collection* comun() const { return m_halladas[GrupoCom]; }

private:
    [[gnu::always_inline]] objects::clsgestorObjetos& objetos()
    {
        if (!m_objetos) m_objetos = &detail::dictionary();
        return *m_objetos;
    }
    [[gnu::always_inline]] runtime::Collection& instancia(const PropiedadCalculo& property)
    {
        if (property.grupo == GrupoOtro) return detail::instanceOf(m_data, property);
        runtime::Collection*& found = m_halladas[property.grupo];
        if (!found) found = &detail::instanceOf(m_data, property);
        return *found;
    }

    const runtime::Collection& m_data;
    objects::clsgestorObjetos* m_objetos = nullptr;
    runtime::Collection* m_halladas[GrupoOtro] = {};
};

// The controlled fields the calculation asks for, by their place in the table.
using Campos = clsGestorCamposControlados;
constexpr int kLugarNombre = Campos::lugar("LF_COM", "COM_NOMBRE");
constexpr int kLugarPais = Campos::lugar("LF_COM", "COM_PAIS");
constexpr int kLugarNif = Campos::lugar("LF_COM", "COM_NIF");
constexpr int kLugarNifRepresentante = Campos::lugar("LF_COM", "COM_NIF_REPRESENTANTE");
constexpr int kLugarNumId = Campos::lugar("LF_COM", "COM_NUM_ID");
constexpr int kLugarBase = Campos::lugar("LF_COM", "COM_BASE_IMPONIBLE");
constexpr int kLugarTipo = Campos::lugar("LF_COM", "COM_TIPO_IMPOSITIVO");
constexpr int kLugarCuota = Campos::lugar("LF_COM", "COM_CUOTA_IMPUESTO");
constexpr int kLugarFecha = Campos::lugar("LF_COM", "COM_FECHA_EXPEDICION");
constexpr int kLugarBaseCoste = Campos::lugar("LF_COM", "COM_BASE_IMPONIBLE_COSTE");
constexpr int kLugarTotal = Campos::lugar("LF_COM", "COM_IMPORTE_TOTAL_FACTURA");
constexpr int kLugarRecargoTipo = Campos::lugar("LF_EXP", "EXP_RECARGO_EQ_TIPO");
constexpr int kLugarExpNumFacturas = Campos::lugar("LF_EXP", "EXP_NUM_FACTURAS");
constexpr int kLugarExpNumRegistros = Campos::lugar("LF_EXP", "EXP_NUM_REGISTROS");
constexpr int kLugarIdRectificada = Campos::lugar("LF_EXP", "EXP_ID_RECTIFICADA");
constexpr int kLugarFechaCobro = Campos::lugar("LF_EXP", "EXP_FECHA_COBRO");
constexpr int kLugarImptesCobrados = Campos::lugar("LF_EXP", "EXP_IMPTES_COBRADOS");
constexpr int kLugarExpCodMedio = Campos::lugar("LF_EXP", "EXP_COD_MEDIO");
constexpr int kLugarExpMedio = Campos::lugar("LF_EXP", "EXP_MEDIO");
constexpr int kLugarSituacion = Campos::lugar("LF_EXP", "EXP_SITUACION");
constexpr int kLugarReferencia = Campos::lugar("LF_EXP", "EXP_REFERENCIA");
constexpr int kLugarTransmisiones = Campos::lugar("LF_EXP", "EXP_IMPTE_TRANSMISIONES");
constexpr int kLugarCuotaDeducible = Campos::lugar("LF_REC", "REC_CUOTA_DEDUCIBLE");
constexpr int kLugarRecNumFacturas = Campos::lugar("LF_REC", "REC_NUM_FACTURAS");
constexpr int kLugarRecNumRegistros = Campos::lugar("LF_REC", "REC_NUM_REGISTROS");
constexpr int kLugarFechaPago = Campos::lugar("LF_REC", "REC_FECHA_PAGO");
constexpr int kLugarImptesPagados = Campos::lugar("LF_REC", "REC_IMPTES_PAGADOS");
constexpr int kLugarRecCodMedio = Campos::lugar("LF_REC", "REC_COD_MEDIO");
constexpr int kLugarRecMedio = Campos::lugar("LF_REC", "REC_MEDIO");

struct Controlado {
    int lugar;
    const PropiedadCalculo* propiedad;
};

// The record's controlled fields as the calculation asks for them, by place,
// without a set of their own. A set is made from the same fields in the same
// order only when one is added twice or a field asked for is not there, so
// that every message is the set's own and comes when the set would give it.
class CamposDelCalculo final : public ControlledFieldSink {
public:
    void add(int place, bool calculated, std::int32_t code) override
    {
        if (m_conjunto) {
            m_set.AgregarCampoControlado(place, calculated, code, false);
            return;
        }
        if (m_campos.estado[place] != Ausente) {
            Conjunto();
            m_set.AgregarCampoControlado(place, calculated, code, false);
            return;
        }
        m_campos.estado[place] = calculated ? Calculado : NoCalculado;
        m_campos.codigo[place] = code;
        m_campos.orden[m_campos.agregados++] = static_cast<std::int8_t>(place);
    }
    // Asked a score of times a record: the answer by place is kept in the
    // callers, the set's way out of them.
    bool booCalculado(int place)
    {
        if (!m_conjunto && m_campos.estado[place] != Ausente) return m_campos.estado[place] == Calculado;
        return calculadoDelConjunto(place);
    }
    std::int32_t lngCodigo(int place)
    {
        if (!m_conjunto && m_campos.estado[place] != Ausente) return m_campos.codigo[place];
        Conjunto();
        return m_set.lngCodigoCalculo(place);
    }
    // The record's fields as booCamposControlados hands them to an empty
    // sink. The same inputs and flag always hand the same fields, so those of
    // the last record of this thread with such inputs are taken as they were
    // when no field went in twice (which would have been told). The common
    // part's values read on the way go to p_Lecturas; p_Hallado as for
    // detail::leerEntradas.
    bool booDelRegistro(const std::string& p_strObjeto, const runtime::Collection& p_colDatos, bool& p_booSinTipo,
                        LecturasComunes& p_Lecturas, const detail::HalladoComun& p_Hallado)
    {
        return platform::guarded("objCamposControlados", [&] {
            struct Ultimo {
                detail::UltimoControl ultimo;
                Fijados campos;
            };
            static thread_local Ultimo last;
            detail::EntradasControl inputs;
            detail::leerEntradas(p_strObjeto, p_colDatos, inputs, &p_Lecturas, &p_Hallado);
            const bool empty = !m_conjunto && m_campos.agregados == 0;
            if (empty && last.ultimo.igual(inputs, p_booSinTipo)) {
                m_campos = last.campos;
                p_booSinTipo = last.ultimo.sinTipoDespues;
                return;
            }
            const bool before = p_booSinTipo;
            last.ultimo.valido = false;
            detail::aplicarReglas(inputs, p_booSinTipo, *this);
            if (!empty || m_conjunto) return;
            last.campos = m_campos;
            last.ultimo.recordar(std::move(inputs), before, p_booSinTipo);
        });
    }

private:
    [[gnu::noinline]] bool calculadoDelConjunto(int place)
    {
        Conjunto();
        return m_set.booCampoCalculado(place);
    }
    // The set of the fields added so far; a pair is never in it twice here.
    void Conjunto()
    {
        if (m_conjunto) return;
        m_conjunto = true;
        for (std::size_t i = 0; i < m_campos.agregados; ++i) {
            const int place = m_campos.orden[i];
            m_set.AgregarCampoControlado(place, m_campos.estado[place] == Calculado, m_campos.codigo[place], false);
        }
    }

    enum : std::int8_t { Ausente, NoCalculado, Calculado };
    static constexpr std::size_t Conocidos = std::size(camposControlados::Conocidos);
    struct Fijados {
        std::int8_t estado[Conocidos] = {};
        std::int32_t codigo[Conocidos] = {};
        std::int8_t orden[Conocidos] = {};  // every place at most once, so never more than the table
        std::size_t agregados = 0;
    };
    Fijados m_campos;
    bool m_conjunto = false;
    clsGestorCamposControlados m_set;
};

}  // namespace

namespace {

std::uint64_t newStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

UsedProperties::UsedProperties() : m_stamp(newStamp()) {}

UsedProperties::UsedProperties(const UsedProperties& other) : m_used(other.m_used), m_stamp(newStamp()) {}

UsedProperties::UsedProperties(UsedProperties&& other) noexcept : m_used(std::move(other.m_used)), m_stamp(newStamp())
{
    other.m_used.clear();
    other.m_stamp = newStamp();
}

UsedProperties& UsedProperties::operator=(const UsedProperties& other)
{
    if (this != &other) {
        m_used = other.m_used;
        m_stamp = newStamp();
    }
    return *this;
}

UsedProperties& UsedProperties::operator=(UsedProperties&& other) noexcept
{
    if (this != &other) {
        m_used = std::move(other.m_used);
        m_stamp = newStamp();
        other.m_used.clear();
        other.m_stamp = newStamp();
    }
    return *this;
}

void UsedProperties::add(std::string_view object, std::string_view property)
{
    m_stamp = newStamp();
    Used used{std::string(runtime::trimView(object)), std::string(runtime::trimView(property)), 0};
    used.hash = runtime::Collection::keyHash(used.property);
    m_used.push_back(std::move(used));
}

bool UsedProperties::has(const objects::PropiedadObjeto& property) const
{
    for (const Used& used : m_used)
        if (used.hash == property.hashPropiedad() && runtime::equalsNoCase(used.property, property.propiedad()) &&
            runtime::equalsNoCase(used.object, property.objeto()))
            return true;
    return false;
}

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado)
{
    return booCalcular(p_colDatos, p_booImportado, nullptr);
}

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties& p_Usadas)
{
    return booCalcular(p_colDatos, p_booImportado, &p_Usadas);
}

namespace {

// The answers for one set of used properties, kept on this thread until
// another set, or the same set changed, is asked.
struct Preguntadas {
    std::uint64_t stamp = 0;
    std::int8_t respuesta[kPropiedadesCalculo] = {};  // 0 not asked yet, 1 not used, 2 used
};

Preguntadas& preguntadasDelHilo()
{
    static thread_local Preguntadas asked;
    return asked;
}

// One record's calculation: what its steps share, and the steps in the order
// they run. Each step reads what the steps before it wrote; the short names
// are the record's values as the calculation has always called them.
class InvoiceCalculation {
public:
    InvoiceCalculation(const runtime::Collection& data, bool imported, const UsedProperties* usedProperties)
        : data(data), R(data), imported(imported), usedProperties(usedProperties), asked(preguntadasDelHilo())
    {
    }

    bool run()
    {
        readControlledFields();
        identifyCounterpart();
        taxBaseRateAndQuota();
        if (libro == GrupoExp) issuedInvoices();
        if (libro == GrupoRec) receivedInvoices();
        if (libro == GrupoOpi) intraCommunityOperations();
        if (libro == GrupoBin) investmentGoods();
        invoiceTotal();
        return ok;
    }

private:
    // One failure kept for every step: a record runs a score of them.
    template <class Work>
    void step(Work&& work)
    {
        if (platform::catchFailure(work, caught)) return;
        // The record is named: the box may come from a whole book's work.
        std::int32_t number = 0;
        platform::quietly([&] { number = detail::whole(data, "LF_COM", "COM_NUM_REGISTRO"); });
        platform::showFailure(platform::Failure(runtime::systemText("books.recordCalculationFailed",
                                                                    {std::to_string(number), caught.description()}),
                                                caught.number()),
                              "booCALCULAR");
        ok = false;
    }

    [[gnu::always_inline]] bool calculated(int place) { return controlled && C.booCalculado(place); }
    // A fixed value that no later step reads is left out when the caller
    // does not read it either.
    bool used(const PropiedadCalculo& property)
    {
        if (!usedProperties) return true;
        if (property.numero >= kPropiedadesCalculo) return usedProperties->has(property);
        std::int8_t& answer = asked.respuesta[property.numero];
        if (answer == 0) answer = usedProperties->has(property) ? 2 : 1;
        return answer == 2;
    }
    // An empty text for each of the properties that are calculated.
    void emptyWhenCalculated(std::initializer_list<Controlado> properties)
    {
        for (const Controlado& property : properties)
            if (calculated(property.lugar)) R.put(*property.propiedad, empty);
    }
    void emptyWhenCalculatedAndUsed(std::initializer_list<Controlado> properties)
    {
        for (const Controlado& property : properties)
            if (used(*property.propiedad) && calculated(property.lugar)) R.put(*property.propiedad, empty);
    }

    // The book's object and the record's controlled fields, and the common
    // values that reading them read on the way.
    void readControlledFields()
    {
        step([&] {
            bool igic = false;
            std::string letter;
            const std::string& stored = R.textAsStored(kComTipoLibro, letter);
            clsGestorLibros().booObtenerDatosTipoLibro(stored, G, igic);
            bool noRate = false;
            // The common part just found, and a letter looked at where it
            // stands, are those the fields' reading would find.
            const detail::HalladoComun found{R.comun(), &stored == &letter ? nullptr : &G};
            controlled = C.booDelRegistro(G, data, noRate, read, found);
        });
        // What that reading read of the common part, which no step has written yet.
        fresh = read.comun && read.comun->changes() == read.cambios;
        kind = {fresh && read.claveId, read.valorClaveId};
        base = {fresh && read.base, read.valorBase};
        rate = {fresh && read.tipo, read.valorTipo};
        quota = {fresh && read.cuota, read.valorCuota};
        if (G.empty()) step([&] { detail::instanceOf(data, G); });
        libro = grupoDe(G);
        if (usedProperties && asked.stamp != usedProperties->stamp()) {
            asked = {};
            asked.stamp = usedProperties->stamp();
        }
    }

    // The counterpart's identification: its official number and country, the
    // listings' identifier and the name of an unknown counterpart.
    void identifyCounterpart()
    {
        bool noNumId = false, noCountry = false;  // emptied
        step([&] {
            emptyWhenCalculated({{kLugarNif, &kComNif}});
            emptyWhenCalculatedAndUsed({{kLugarNifRepresentante, &kComNifRepresentante}});
            if (calculated(kLugarNumId)) noNumId = R.put(kComNumId, empty);
            if (calculated(kLugarPais)) noCountry = R.put(kComPais, empty);
        });
        std::int32_t I = 0;
        std::string N, P;
        step([&] {
            I = R.whole(kComClaveId, kind);
            if (!noNumId) N = R.text(kComNumId);
            if (!noCountry) P = R.text(kComPais);
            if (fresh && read.clave) K = std::move(read.valorClave);
            else K = R.text(kComClaveOperacion);
        });
        noTax = isOneOf(K, {"S", "T", "W"});
        step([&] {
            if (I == 2) {
                std::string P2(runtime::leftChars(P, 2));
                P2 += std::string(2 - runtime::charCount(P2), ' ');
                R.put(kComNumIdOficial, runtime::Variant(P2 + N));
                const std::string country = B_LISTAS::strLista_ObtenerDescripcion("LISTA_RELACION_COD_PAIS", P2, false,
                                                                                  TQ340_MAIN::strIdiomaAplicacion());
                R.put(kComPaisOficial, runtime::Variant(country.empty() ? P2 : country));
            } else {
                R.put(kComNumIdOficial, runtime::Variant(N));
                R.put(kComPaisOficial, runtime::Variant(P));
            }
        });
        step([&] {
            std::string spare;
            R.put(kComIdentificativoListados,
                  runtime::Variant(I == 1 ? R.textAsStored(kComNif, spare) : R.textAsStored(kComNumIdOficial, spare)));
        });
        step([&] {
            if (calculated(kLugarNombre))
                R.put(kComNombre, runtime::Variant(TQ340_MAIN::strMensajeDefecto("CLS", 96, "DDECLARADO DESCONOCIDO")));
        });
    }

    // Tax base, rate and quota, and the common fixed values.
    void taxBaseRateAndQuota()
    {
        step([&] {
            if (noTax && calculated(kLugarBase)) R.put(kComBaseImponible, runtime::Currency(), base);
        });
        step([&] {
            if (!calculated(kLugarTipo)) return;
            runtime::Currency value = R.amount(kComTipoImpositivo, rate);
            if (noTax) {
                value = {};
            } else {
                const std::int32_t code = C.lngCodigo(kLugarTipo);
                if (code == 1 || code == 4) value = {};
                if (code == 2) {
                    // The quota before the base, the order in which their failures have always been told.
                    const runtime::Currency q = R.amount(kComCuotaImpuesto, quota);
                    value = rateOf(R.amount(kComBaseImponible, base), q);
                }
            }
            R.put(kComTipoImpositivo, value, rate);
        });
        step([&] {
            if (!calculated(kLugarCuota)) return;
            if (noTax) {
                R.put(kComCuotaImpuesto, runtime::Currency(), quota);
                return;
            }
            // The rate before the base, the order in which their failures have always been told.
            const runtime::Currency r = R.amount(kComTipoImpositivo, rate);
            R.put(kComCuotaImpuesto, TQ340_MAIN::curCalcularPorcentaje(R.amount(kComBaseImponible, base), r), quota);
        });
        step([&] {
            if (calculated(kLugarFecha)) R.put(kComFechaExpedicion, empty);
            if (used(kComBaseImponibleCoste) && calculated(kLugarBaseCoste)) R.put(kComBaseImponibleCoste, zero);
        });
    }

    // Issued invoices: the surcharge and the fixed values.
    void issuedInvoices()
    {
        Sabido<runtime::Currency> surchargeRate;
        step([&] {
            if (calculated(kLugarRecargoTipo) || noTax) R.put(kExpRecargoEqTipo, runtime::Currency(), surchargeRate);
        });
        step([&] {
            const runtime::Currency amount = R.amount(kComBaseImponible, base);
            if (noTax) {
                SQ = {};
            } else if (isOneOf(K, {"D", "K", "3", "6"}) && amount.isZero()) {
                SQ = R.amount(kExpRecargoEqCuota);
            } else {
                SQ = TQ340_MAIN::curCalcularPorcentaje(amount, R.amount(kExpRecargoEqTipo, surchargeRate));
            }
            R.put(kExpRecargoEqCuota, runtime::Variant(SQ));
        });
        step([&] {
            const bool invoices = used(kExpNumFacturas) || used(kExpIntervaloInicio) || used(kExpIntervaloFin);
            if (invoices && calculated(kLugarExpNumFacturas)) {
                R.put(kExpNumFacturas, runtime::Variant::makeLong(1));
                R.put(kExpIntervaloInicio, empty);
                R.put(kExpIntervaloFin, empty);
            }
            if (used(kExpNumRegistros) && calculated(kLugarExpNumRegistros))
                R.put(kExpNumRegistros, runtime::Variant::makeLong(1));
            emptyWhenCalculatedAndUsed({{kLugarIdRectificada, &kExpIdRectificada}, {kLugarFechaCobro, &kExpFechaCobro}});
            if (used(kExpImptesCobrados) && calculated(kLugarImptesCobrados)) R.put(kExpImptesCobrados, zero);
            emptyWhenCalculatedAndUsed({{kLugarExpCodMedio, &kExpCodMedio}, {kLugarExpMedio, &kExpMedio}});
            if (used(kExpSituacion) && calculated(kLugarSituacion)) R.put(kExpSituacion, runtime::Variant::makeLong(0));
            if (used(kExpReferencia) && calculated(kLugarReferencia)) R.put(kExpReferencia, empty);
            if (used(kExpImpteTransmisiones) && calculated(kLugarTransmisiones)) R.put(kExpImpteTransmisiones, zero);
        });
    }

    // Received invoices: the deductible quota and the fixed values.
    void receivedInvoices()
    {
        step([&] {
            if (!calculated(kLugarCuotaDeducible)) return;
            const runtime::Currency tax = R.amount(kComCuotaImpuesto, quota);
            if (!imported) {
                R.put(kRecCuotaDeducible, isOneOf(K, {"B", "J", "F", "5", "4"}) ? zero : runtime::Variant(tax));
                return;
            }
            // An imported deductible quota stays; one too far from the tax
            // quota is marked as the taxpayer's own, so later calculations keep it.
            const runtime::Currency margin = runtime::Currency::fromRaw(9000);
            if (!TQ340_MAIN::booImporteDentroMargen(tax, R.amount(kRecCuotaDeducible), margin))
                R.put(kRecCuotaDeducibleManual, runtime::Variant("S"));
        });
        Sabido<std::int32_t> invoices;
        step([&] {
            if (!calculated(kLugarRecNumFacturas)) return;
            R.put(kRecNumFacturas, 1, invoices);
            R.put(kRecIntervaloInicio, empty);
            R.put(kRecIntervaloFin, empty);
        });
        step([&] {
            if (!used(kRecNumFacturasFichero)) return;
            R.put(kRecNumFacturasFichero,
                  runtime::Variant(leftPadded(std::to_string(R.whole(kRecNumFacturas, invoices)), 18, '0')));
        });
        step([&] {
            if (used(kRecNumRegistros) && calculated(kLugarRecNumRegistros))
                R.put(kRecNumRegistros, runtime::Variant::makeLong(1));
            if (used(kRecFechaPago) && calculated(kLugarFechaPago)) R.put(kRecFechaPago, empty);
            if (used(kRecImptesPagados) && calculated(kLugarImptesPagados)) R.put(kRecImptesPagados, zero);
            emptyWhenCalculatedAndUsed({{kLugarRecCodMedio, &kRecCodMedio}, {kLugarRecMedio, &kRecMedio}});
        });
    }

    // Intra-community operations: no operation key, and the listing texts.
    void intraCommunityOperations()
    {
        step([&] { R.put(kComClaveOperacion, empty); });
        step([&] {
            const std::string kind = R.text(kOpiTipoOperacion);
            R.put(kOpiTipoOperacionListados,
                  runtime::Variant(runtime::equalsTrimUpper(kind, "A")   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 7, "")
                                   : runtime::equalsTrimUpper(kind, "B") ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 8, "")
                                                                         : std::string()));
        });
        step([&] {
            const std::string kind = R.text(kOpiClaveDeclarado);
            R.put(kOpiClaveDeclaradoListados,
                  runtime::Variant(runtime::equalsTrimUpper(kind, "D")   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 9, "")
                                   : runtime::equalsTrimUpper(kind, "R") ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 10, "")
                                                                         : std::string()));
        });
        step([&] {
            const std::string state = R.text(kOpiCodigoEstado);
            const std::string description = B_LISTAS::strLista_ObtenerDescripcion("LISTA_PAISES_INTRAC", state, false,
                                                                                  TQ340_MAIN::strIdiomaAplicacion());
            R.put(kOpiCodigoEstadoListados,
                  runtime::Variant(runtime::toUpper(runtime::trim(state + " " + description))));
        });
        step([&] {
            std::string address = R.text(kOpiDirDomicilio);
            for (const PropiedadCalculo* part : {&kOpiDirPoblacion, &kOpiDirCp}) {
                const std::string value = R.text(*part);
                if (value.empty()) continue;
                address += (address.empty() ? "" : ", ") + value;
            }
            R.put(kOpiDireccionListados, runtime::Variant(address));
        });
    }

    // Investment goods: the regularisation the listings show.
    void investmentGoods()
    {
        step([&] {
            const runtime::Currency annual = R.amount(kBinRegulAnual);
            R.put(kBinRegularizacionListados,
                  runtime::Variant(annual.isZero() ? R.amount(kBinRegulDeduccion) : annual));
        });
    }

    void invoiceTotal()
    {
        step([&] {
            if (!calculated(kLugarTotal)) return;
            const runtime::Currency amount = R.amount(kComBaseImponible, base);
            const runtime::Currency tax = R.amount(kComCuotaImpuesto, quota);
            const runtime::Currency stored = R.amount(kComImporteTotalFactura);
            // With key X a stored total equal to the base stays, unless the record
            // was last changed on the entry form.
            std::string spare;
            const bool keep = !runtime::equalsTrimUpper(R.textAsStored(kComModificadoPan, spare), "X") &&
                              runtime::trimView(K) == "X" && !tax.isZero() && stored == amount;
            R.put(kComImporteTotalFactura, runtime::Variant(keep ? stored : detail::sum(detail::sum(amount, tax), SQ)));
        });
    }

    const runtime::Collection& data;
    Registro R;
    const bool imported;
    const UsedProperties* const usedProperties;
    Preguntadas& asked;
    bool ok = true;
    platform::Failure caught;
    const runtime::Variant zero{runtime::Currency()};
    const runtime::Variant empty{std::string()};

    std::string G;  // the book's object
    CamposDelCalculo C;
    bool controlled = false;
    LecturasComunes read;
    bool fresh = false;  // read holds the common part as it still stands
    GrupoCalculo libro = GrupoOtro;
    // The values known, the identification type's and the amounts'.
    Sabido<std::int32_t> kind;
    Sabido<runtime::Currency> base, rate, quota;
    std::string K;  // the operation key
    bool noTax = false;
    runtime::Currency SQ;  // the surcharge quota
};

}  // namespace

bool clsFactura::booCalcular(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties* p_Usadas)
{
    return InvoiceCalculation(p_colDatos, p_booImportado, p_Usadas).run();
}

}  // namespace books
