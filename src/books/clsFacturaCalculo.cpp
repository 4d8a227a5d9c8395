// The derived amounts and codes of an invoice record: the counterpart's
// official identification, tax base, rate and quota, the surcharge, the
// deductible quota, fixed values of calculated fields, listing texts and the
// invoice total. Each step reads what the steps before it wrote; amounts are
// exact currency, percentages rounded to cents half away from zero.
//
// What is kept, and for how long. Within a record, none of its values: each
// step reads what it needs through the record plan, again where an earlier
// step read or wrote it, and keeps only plain locals of its own; what the
// steps share are their own results (the operation key as the record came,
// the surcharge quota) and which parts the record holds, seen once, as no
// step adds or removes one. The plans, one for each part of a record, are
// one set per thread, worked out once for a dictionary and its definitions
// and again when they change (see objects::RecordPlan), and another such set
// reads the controlled fields' inputs asked outside a calculation; a record
// starts the common part's and its own book's, so no other part is looked for
// in it.
// Two answers stay from one record to the next, each served through
// runtime::remembered with its working out: whether a caller reads a property, kept for one set of used
// properties (until its stamp changes), and the controlled fields of the
// last record on this thread, taken again by a record whose inputs and flag
// are the same.
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "books/FacturaCalculo.h"
#include "books/clsGestorLibros.h"
#include "runtime/Remembered.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace books {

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

namespace {

// What the calculation reads of a record, whatever the caller reads of it:
// the controlled fields' inputs, the counterpart's identification, the
// amounts, the invoice total, the record number its failure names, and each
// book's own inputs. A property it only writes is not here. A new read in
// the calculation belongs here too: the listing reads no other stored text
// than these and its columns, and its test of unread columns fails for any
// of these left out that a record can make tell.
constexpr std::pair<const char*, const char*> kCalculationInputs[] = {
    {"LF_COM", "COM_TIPO_LIBRO"}, {"LF_COM", "COM_CLAVE_ID"}, {"LF_COM", "COM_CLAVE_OPERACION"},
    {"LF_COM", "COM_NIF"}, {"LF_COM", "COM_NUM_ID"}, {"LF_COM", "COM_PAIS"},
    {"LF_COM", "COM_NUM_ID_OFICIAL"}, {"LF_COM", "COM_BASE_IMPONIBLE"}, {"LF_COM", "COM_TIPO_IMPOSITIVO"},
    {"LF_COM", "COM_CUOTA_IMPUESTO"}, {"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"}, {"LF_COM", "COM_MODIFICADO_PAN"},
    {"LF_COM", "COM_NUM_REGISTRO"},
    {"LF_EXP", "EXP_RECARGO_EQ_TIPO"}, {"LF_EXP", "EXP_RECARGO_EQ_CUOTA"},
    {"LF_REC", "REC_CUOTA_DEDUCIBLE"}, {"LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"}, {"LF_REC", "REC_NUM_FACTURAS"},
    {"LF_OPI", "OPI_TIPO_OPERACION"}, {"LF_OPI", "OPI_CLAVE_DECLARADO"}, {"LF_OPI", "OPI_CODIGO_ESTADO"},
    {"LF_OPI", "OPI_DIR_DOMICILIO"}, {"LF_OPI", "OPI_DIR_POBLACION"}, {"LF_OPI", "OPI_DIR_CP"},
    {"LF_BIN", "BIN_REGUL_ANUAL"}, {"LF_BIN", "BIN_REGUL_DEDUCCION"},
};

}  // namespace

void addCalculationInputs(UsedProperties& p_Leidas)
{
    for (const auto& [object, property] : kCalculationInputs) p_Leidas.add(object, property);
}

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado)
{
    return booCalcular(p_colDatos, p_booImportado, nullptr);
}

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties& p_Usadas)
{
    return booCalcular(p_colDatos, p_booImportado, &p_Usadas);
}

namespace calculo {
namespace {

// The same owner: the very object, even where a freed one's place was taken.
template <class T>
bool sameOwner(const std::weak_ptr<T>& held, const std::shared_ptr<T>& current)
{
    return !held.owner_before(current) && !current.owner_before(held);
}

// A set of plans on this thread (the official file calculates on
// workers, each over a dictionary of its own). They are made anew for
// another dictionary or other definitions than the last ones; their owners
// are kept, not their places, which a later one may be given.
struct PlanesDelHilo {
    std::weak_ptr<objects::clsgestorObjetos> dictionary;
    std::weak_ptr<runtime::Collection> definitions;
    std::optional<PlanesDelCalculo> plans;
};

}  // namespace

PlanesDelCalculo& planesDelHilo(const std::shared_ptr<objects::clsgestorObjetos>& dictionary, Lectura reading)
{
    static thread_local PlanesDelHilo sets[2];
    PlanesDelHilo& held = sets[reading == Lectura::Calculo ? 0 : 1];
    if (!held.plans || (dictionary && (!sameOwner(held.dictionary, dictionary) ||
                                       !sameOwner(held.definitions, dictionary->Objetos)))) {
        held.plans.emplace();
        held.dictionary = dictionary;
        held.definitions = dictionary ? dictionary->Objetos : nullptr;
    }
    return *held.plans;
}

namespace {

Preguntadas& preguntadasDelHilo()
{
    static thread_local Preguntadas asked;
    return asked;
}

}  // namespace

PlanesDelCalculo::PlanesDelCalculo()
{
    for (std::size_t part = 0; part < std::size(kPartes); ++part) {
        const std::size_t end = part + 1 < std::size(kPartes) ? kPrimeros[part + 1] : kCampos;
        partes[part].emplace(std::span(kNombres).subspan(kPrimeros[part], end - kPrimeros[part]));
    }
}

void ValoresRegistro::missing() const
{
    if (!m_dictionary) detail::dictionary();  // raises, as there is none
    throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
}

InvoiceCalculation::InvoiceCalculation(const runtime::Collection& data, PlanesDelCalculo& plans,
                                       objects::clsgestorObjetos* dictionary, bool imported,
                                       const UsedProperties* usedProperties)
    : data(data), R(plans, dictionary, data), imported(imported), usedProperties(usedProperties),
      asked(preguntadasDelHilo())
{
}

bool InvoiceCalculation::run()
{
    readControlledFields();
    identifyCounterpart();
    taxBaseRateAndQuota();
    if (libro == Libro::Emitidas) issuedInvoices();
    if (libro == Libro::Recibidas) receivedInvoices();
    if (libro == Libro::Intracomunitarias) intraCommunityOperations();
    if (libro == Libro::BienesInversion) investmentGoods();
    invoiceTotal();
    return ok;
}

void InvoiceCalculation::failed()
{
    // The record is named: the box may come from a whole book's work.
    std::int32_t number = 0;
    platform::quietly([&] { number = R.whole(ComNumRegistro); });
    platform::showFailure(platform::Failure(runtime::systemText("books.recordCalculationFailed",
                                                                {std::to_string(number), caught.description()}),
                                            caught.number()),
                          "booCALCULAR");
    ok = false;
}

std::int8_t InvoiceCalculation::workOutUsed(Campo field) const
{
    return usedProperties->has(R.property(field)) ? 2 : 1;
}

// The book's object and the record's controlled fields.
void InvoiceCalculation::readControlledFields()
{
    std::string letter;
    const std::string* stored = nullptr;
    step([&] {
        bool igic = false;
        stored = &R.textAsStored(ComTipoLibro, letter);
        clsGestorLibros().booObtenerDatosTipoLibro(*stored, G, igic);
    });
    libro = G == "LF_EXP"   ? Libro::Emitidas
            : G == "LF_REC" ? Libro::Recibidas
            : G == "LF_OPI" ? Libro::Intracomunitarias
            : G == "LF_BIN" ? Libro::BienesInversion
                            : Libro::Otro;
    // The book's part is the only other one the steps read (each book's in its own).
    if (libro != Libro::Otro) R.startPart(parteDelLibro(libro));
    if (ok) {
        step([&] {
            bool noRate = false;
            // A letter looked at where it stands is the one the fields' reading would find.
            controlled = C.booDelRegistro(G, R, stored == &letter ? nullptr : &G, noRate);
        });
    }
    if (G.empty()) step([&] { detail::instanceOf(data, G); });
    if (usedProperties && asked.stamp != usedProperties->stamp()) {
        asked = {};
        asked.stamp = usedProperties->stamp();
    }
}

// ---- the controlled fields ------------------------------------------------------

void CamposDelCalculo::add(int place, bool calculated, std::int32_t code)
{
    if (m_conjunto) {
        m_set->AgregarCampoControlado(place, calculated, code, false);
        return;
    }
    if (m_campos.estado[place] != Ausente) {
        Conjunto();
        m_set->AgregarCampoControlado(place, calculated, code, false);
        return;
    }
    m_campos.estado[place] = calculated ? Calculado : NoCalculado;
    m_campos.codigo[place] = code;
    m_campos.orden[m_campos.agregados++] = static_cast<std::int8_t>(place);
}

std::int32_t CamposDelCalculo::lngCodigo(int place)
{
    if (!m_conjunto && m_campos.estado[place] != Ausente) return m_campos.codigo[place];
    Conjunto();
    return m_set->lngCodigoCalculo(place);
}

bool CamposDelCalculo::booDelRegistro(const std::string& p_strObjeto, ValoresRegistro& p_Valores,
                                      const std::string* p_strLibro, bool& p_booSinTipo)
{
    return platform::guarded("objCamposControlados", [&] {
        struct Ultimo {
            detail::UltimoControl ultimo;
            Entregados entregados;
        };
        static thread_local Ultimo last;
        detail::EntradasControl inputs;
        leerEntradas(p_strObjeto, p_Valores, p_strLibro, inputs);
        const bool empty = !m_conjunto && m_campos.agregados == 0;
        if (empty && last.ultimo.igual(inputs, p_booSinTipo)) {
            const Entregados& given =
                runtime::remembered(last.entregados, [&] { return entregados(inputs, p_booSinTipo); },
                                    "the controlled fields of the last record");
            m_campos = given.campos;
            p_booSinTipo = given.sinTipo;
            return;
        }
        const bool before = p_booSinTipo;
        last.ultimo.valido = false;
        detail::aplicarReglas(inputs, p_booSinTipo, *this);
        if (!empty || m_conjunto) return;
        last.entregados = {m_campos, p_booSinTipo};
        last.ultimo.recordar(std::move(inputs), before, p_booSinTipo);
    });
}

CamposDelCalculo::Entregados CamposDelCalculo::entregados(const detail::EntradasControl& inputs, bool p_booSinTipo)
{
    CamposDelCalculo fields;
    detail::aplicarReglas(inputs, p_booSinTipo, fields);
    return {fields.m_campos, p_booSinTipo};
}

bool CamposDelCalculo::calculadoDelConjunto(int place)
{
    Conjunto();
    return m_set->booCampoCalculado(place);
}

void CamposDelCalculo::Conjunto()
{
    if (m_conjunto) return;
    m_conjunto = true;
    m_set.emplace();
    for (std::size_t i = 0; i < m_campos.agregados; ++i) {
        const int place = m_campos.orden[i];
        m_set->AgregarCampoControlado(place, m_campos.estado[place] == Calculado, m_campos.codigo[place], false);
    }
}

}  // namespace calculo

bool clsFactura::booCalcular(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties* p_Usadas)
{
    const std::shared_ptr<objects::clsgestorObjetos>& dictionary = bookServices().objetos;
    calculo::PlanesDelCalculo& plans = calculo::planesDelHilo(dictionary, calculo::Lectura::Calculo);
    return calculo::InvoiceCalculation(p_colDatos, plans, dictionary.get(), p_booImportado, p_Usadas).run();
}

}  // namespace books
