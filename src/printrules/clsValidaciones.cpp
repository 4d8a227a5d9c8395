// The validator's frame: how a check reads the record and records a
// finding, and the checks that belong to no record kind: mandatory
// properties, a code against its list and the amount ceilings.
#include "printrules/clsValidaciones.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/RecordPlan.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsPresentador.h"
#include "printrules/ValidacionesComun.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/EightDigits.h"
#include "runtime/Error.h"
#include "runtime/QuickHash.h"
#include "runtime/Remembered.h"
#include "runtime/SameBytes.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "runtime/Version.h"

namespace printrules {

std::int16_t clsValidaciones::intRevisionAplicacion() { return runtime::kVersionRevision; }

std::unique_ptr<prelmo::iValidaciones> crearValidaciones() { return std::make_unique<clsValidaciones>(); }

// ---- the frame ------------------------------------------------------------------

// The instance of an entity the record in process read last, and the data
// it was found in as they stood then: while the same record is in process
// and those data have changed in nothing (changes()), the instance is the
// one a lookup would find again. Kept once a record: the data its checks
// read (its instances, its split, the declaration's) live through the
// record, and outside a record nothing is kept. Read a hundred times a
// record, by a few entities only.
struct clsValidaciones::InstanciaLeida {
    std::uint64_t registro = 0;  // the record in process then (m_registroEnCurso)
    const runtime::Collection* datos = nullptr;
    std::uint64_t cambiosDatos = 0;
    const runtime::Collection* instancia = nullptr;
};

struct clsValidaciones::Nombrada {
    Nombrada(std::string_view p_strObjeto, std::string_view p_strPropiedad, InstanciaLeida& p_Leida)
        : propiedad(p_strObjeto, p_strPropiedad), leida(p_Leida)
    {
    }
    objects::PropiedadObjeto propiedad;
    // The instance of its entity the record read last, shared by every property of the entity.
    InstanciaLeida& leida;
    // Where the record's instances and the instance held them last time: tried first.
    std::int32_t lugarInstancia = 0;
    std::int32_t lugarValor = 0;
    // Its data type as its row gave it, while a record reads its entity's
    // list under the number it was read with (0: none kept).
    std::uint64_t selloTipoDato = 0;
    std::string tipoDato;
    // Its place among the Nombradas as they were made: its field in the plan.
    std::size_t orden = 0;
};

// What the walks of every record need of an entity's properties, read from
// its dictionary rows once and kept while its tags are (the dictionary's
// number for them); unusable when a row would give a message, and then the
// walk asks the dictionary property by property, with its boxes.
struct clsValidaciones::TopesObjeto {
    // An amount with a ceiling that a record of one format carries.
    struct Tope {
        std::string propiedad;
        std::size_t hash = 0;
        std::int32_t digitos = 0;
        std::int32_t lugar = 0;  // where the last record held it
    };
    std::string objeto;
    std::string tipoRegistro;
    std::uint64_t sello = 0;
    bool usable = false;
    std::vector<Tope> topes;
};

struct clsValidaciones::ObligatoriasObjeto {
    std::string objeto;
    std::string tipoRegistro;  // none: every format has the same
    std::uint64_t sello = 0;
    bool usable = false;
    std::vector<objects::PropiedadObjeto> obligatorias;
};

struct clsValidaciones::ImportesObjeto {
    std::string objeto;
    std::string tipoRegistro;  // none: booFormatearImportes does not ask
    std::uint64_t sello = 0;
    bool usable = false;
    std::vector<ImporteFormateable> importes;
};

struct clsValidaciones::Memoria {
    // One Nombrada for each entity and property the rules name: as many as
    // the dictionary has, whatever the number of records. Looked up by the
    // two names without copying them.
    using Nombres = std::pair<std::string_view, std::string_view>;
    struct HashNombres {
        using is_transparent = void;
        std::size_t operator()(const Nombres& p_Nombres) const
        {
            return runtime::hashOfEnds(p_Nombres.first) * 31 + runtime::hashOfEnds(p_Nombres.second);
        }
        std::size_t operator()(const std::pair<std::string, std::string>& p_Nombres) const
        {
            return (*this)(Nombres(p_Nombres.first, p_Nombres.second));
        }
    };
    struct MismosNombres {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& p_A, const B& p_B) const
        {
            return std::string_view(p_A.first) == std::string_view(p_B.first) &&
                   std::string_view(p_A.second) == std::string_view(p_B.second);
        }
    };
    std::unordered_map<std::pair<std::string, std::string>, std::unique_ptr<Nombrada>, HashNombres, MismosNombres>
        nombradas;
    // One for each entity the Nombradas name.
    std::unordered_map<std::string, std::unique_ptr<InstanciaLeida>> instanciasLeidas;
    // The Nombrada a literal property's name found with an entity, four for
    // each place the literal's address gives, told apart by the literal and
    // the entity's name. A literal is read with an entity or two, and the
    // addresses of a build may give one place to more than one literal: with
    // two to a place, three read every record put each other out, each then
    // found again by name.
    struct PorLiteral {
        const char* literal = nullptr;
        std::string_view objeto;  // the Nombrada's own entity name, which lives as long as it
        Nombrada* nombrada = nullptr;
    };
    static constexpr std::size_t kPorLugar = 4;
    static constexpr std::size_t kLiterales = 1024;
    static_assert(kLiterales % kPorLugar == 0 && (kPorLugar & (kPorLugar - 1)) == 0);
    std::array<PorLiteral, kLiterales> literales{};
    // One of each per entity (and record format) the run walks.
    std::vector<TopesObjeto> topes;
    std::vector<ObligatoriasObjeto> obligatorias;
    std::vector<ImportesObjeto> importes;
    // The values of a record's ceilings, found before any is judged.
    std::vector<const runtime::Variant*> valoresTopes;
    // The slots of each place that reads a property it is handed by name:
    // the one found last is tried first, and a new one takes the place of
    // the one put in longest ago.
    struct Retenidas {
        static constexpr std::size_t kLugares = 8;
        std::array<Nombrada*, kLugares> nombradas{};
        std::size_t ultima = 0;
        std::size_t siguiente = 0;
    };
    std::array<Retenidas, static_cast<std::size_t>(Retencion::Cuantas)> retenidas{};
    // Every Nombrada in the order they were made.
    std::vector<Nombrada*> enOrden;
    // The properties of the Nombradas made before the record in process, as
    // one record plan (each Nombrada's field is its orden): a record's reads
    // through them find each value at its place in the data the plan was
    // started on (see planDelRegistro). Made again when the rules have named
    // more, which they stop doing after a few records.
    std::unique_ptr<objects::RecordPlan> plan;
    std::size_t camposPlan = 0;
    std::uint64_t registroPlan = 0;  // the record it was started on (0: none)
    const runtime::Collection* datosPlan = nullptr;
    std::uint64_t cambiosDatosPlan = 0;
};

// Kept from EmpezarRegistro to TerminarRegistro; outside a record nothing is.
struct clsValidaciones::LeidoEnRegistro {
    bool enCurso = false;
    bool idiomaLeido = false;
    std::string idioma;
    std::vector<std::pair<std::string, std::uint64_t>> sellos;  // entity, the dictionary's number for its list
    // The DECLARANTE instance of the declaration of that number of that run.
    const runtime::Collection* declarante = nullptr;
    const prelmo::iPresentacion* presentacionDeclarante = nullptr;
    std::int32_t numeroDeclarante = 0;
};

clsValidaciones::clsValidaciones() : m_memoria(std::make_unique<Memoria>()), m_registro(std::make_unique<LeidoEnRegistro>())
{
}

void clsValidaciones::EmpezarRegistro()
{
    TerminarRegistro();
    m_registro->enCurso = true;
    m_registroEnCurso = ++m_registrosEmpezados;
    if (m_memoria->enOrden.size() != m_memoria->camposPlan) rehacerPlan();
}

void clsValidaciones::rehacerPlan()
{
    Memoria& memoria = *m_memoria;
    std::vector<objects::RecordPlan::Name> nombres;
    nombres.reserve(memoria.enOrden.size());
    for (const Nombrada* nombrada : memoria.enOrden)
        nombres.push_back({nombrada->propiedad.objeto(), nombrada->propiedad.propiedad()});
    memoria.plan = std::make_unique<objects::RecordPlan>(nombres);
    memoria.camposPlan = nombres.size();
    memoria.registroPlan = 0;
    memoria.datosPlan = nullptr;
}

// Out of planDelRegistro, so that its common case saves no registers.
[[gnu::noinline]] objects::RecordPlan* clsValidaciones::planEmpezado(const runtime::Collection& p_colDatos,
                                                                    const Nombrada& p_Nombrada)
{
    Memoria& memoria = *m_memoria;
    if (m_registroEnCurso == 0 || p_Nombrada.orden >= memoria.camposPlan || !clsGestorObjetos) return nullptr;
    // One data a record: the first it reads through a Nombrada (other data
    // of the record are read by name). Started again when those data have
    // changed, so that an instance put in since is the one read.
    if (memoria.registroPlan == m_registroEnCurso && memoria.datosPlan != &p_colDatos) return nullptr;
    if (memoria.registroPlan != m_registroEnCurso || memoria.cambiosDatosPlan != p_colDatos.changes()) {
        memoria.plan->start(*clsGestorObjetos, p_colDatos);
        memoria.registroPlan = m_registroEnCurso;
        memoria.datosPlan = &p_colDatos;
        memoria.cambiosDatosPlan = p_colDatos.changes();
    }
    // Without its instance the read goes by name, which tells it.
    return memoria.plan->instance(p_Nombrada.orden) ? memoria.plan.get() : nullptr;
}

void clsValidaciones::TerminarRegistro()
{
    m_registro->enCurso = false;
    m_registroEnCurso = 0;
    m_registro->idiomaLeido = false;
    m_registro->sellos.clear();
    m_registro->declarante = nullptr;
}

bool clsValidaciones::booSelloDelRegistro(const std::string& p_strObjeto, std::uint64_t& p_lngSello) const
{
    const LeidoEnRegistro& registro = *m_registro;
    if (registro.enCurso)
        for (const auto& [objeto, sello] : registro.sellos)
            if (objeto == p_strObjeto) {
                p_lngSello = sello;
                return true;
            }
    return false;
}

bool clsValidaciones::booLeerSelloDelRegistro(const std::string& p_strObjeto, std::uint64_t& p_lngSello)
{
    const std::vector<objects::EtiquetaPropiedad>* lista = nullptr;
    return booSelloEtiquetas(p_strObjeto, p_lngSello, lista);
}

bool clsValidaciones::booSelloEtiquetas(const std::string& p_strObjeto, std::uint64_t& p_lngSello,
                                        const std::vector<objects::EtiquetaPropiedad>*& p_Lista)
{
    p_Lista = nullptr;
    LeidoEnRegistro& registro = *m_registro;
    if (registro.enCurso)
        for (const auto& [objeto, sello] : registro.sellos)
            if (objeto == p_strObjeto) {
                p_lngSello = sello;
                return true;
            }
    p_Lista = clsGestorObjetos->etiquetas(p_strObjeto, p_lngSello);
    if (!p_Lista) return false;
    if (registro.enCurso) registro.sellos.emplace_back(p_strObjeto, p_lngSello);
    return true;
}

clsValidaciones::~clsValidaciones() = default;

namespace {
// The longest name sameBytes compares a word at a time, without memcmp.
constexpr std::size_t kNombreCorto = 32;
}  // namespace

// Read some eighty times a record, nearly always found in its place: the
// finding calls nothing but its tail (the finding by name, out of line), so
// that it saves no registers, and the entity's name is compared inline
// (flatten) without a library call. An entity's name is far shorter than
// the words sameBytes compares before it calls memcmp; a longer one would
// be found by name each time, as any literal out of its place is.
[[gnu::flatten]] clsValidaciones::Nombrada& clsValidaciones::nombrada(std::string_view p_strObjeto,
                                                                     NombreDado p_Propiedad)
{
    if (!p_Propiedad.literal()) return nombradaPorNombre(p_strObjeto, p_Propiedad.texto());
    const char* literal = p_Propiedad.texto().data();
    // A literal is read with one entity or two (the common part's and the
    // book's): the place its address gives has room for a few.
    const std::uintptr_t direccion = reinterpret_cast<std::uintptr_t>(literal);
    const std::size_t lugar =
        ((direccion >> 3) ^ (direccion >> 11)) % Memoria::kLiterales & ~(Memoria::kPorLugar - 1);
    Memoria::PorLiteral* vistos = &m_memoria->literales[lugar];
    for (std::size_t i = 0; i < Memoria::kPorLugar; ++i)
        if (vistos[i].literal == literal && p_strObjeto.size() <= kNombreCorto &&
            runtime::sameBytes(vistos[i].objeto, p_strObjeto))
            return *vistos[i].nombrada;
    return nombradaLiteralNueva(p_strObjeto, p_Propiedad.texto(), lugar);
}

[[gnu::noinline]] clsValidaciones::Nombrada& clsValidaciones::nombradaLiteralNueva(std::string_view p_strObjeto,
                                                                                  std::string_view p_strLiteral,
                                                                                  std::size_t p_Lugar)
{
    Memoria::PorLiteral* vistos = &m_memoria->literales[p_Lugar];
    Nombrada& hallada = nombradaPorNombre(p_strObjeto, p_strLiteral);
    // The one put in longest ago gives way.
    std::copy_backward(vistos, vistos + Memoria::kPorLugar - 1, vistos + Memoria::kPorLugar);
    vistos[0] = {p_strLiteral.data(), hallada.propiedad.objeto(), &hallada};
    return hallada;
}

[[gnu::noinline]] clsValidaciones::Nombrada& clsValidaciones::nombradaPorNombre(std::string_view p_strObjeto,
                                                                              std::string_view p_strPropiedad)
{
    auto& nombradas = m_memoria->nombradas;
    auto hallada = nombradas.find(Memoria::Nombres(p_strObjeto, p_strPropiedad));
    if (hallada == nombradas.end()) {
        std::unique_ptr<InstanciaLeida>& leida = m_memoria->instanciasLeidas[std::string(p_strObjeto)];
        if (!leida) leida = std::make_unique<InstanciaLeida>();
        hallada = nombradas
                      .emplace(std::pair<std::string, std::string>(p_strObjeto, p_strPropiedad),
                               std::make_unique<Nombrada>(p_strObjeto, p_strPropiedad, *leida))
                      .first;
        hallada->second->orden = m_memoria->enOrden.size();
        m_memoria->enOrden.push_back(hallada->second.get());
    }
    return *hallada->second;
}

// Its names are compared inline as nombrada compares them (flatten), the
// finding by name left out of line.
[[gnu::flatten]] clsValidaciones::Nombrada& clsValidaciones::retenida(Retencion p_Retencion,
                                                                     std::string_view p_strObjeto,
                                                                     std::string_view p_strPropiedad)
{
    Memoria::Retenidas& retenidas = m_memoria->retenidas[static_cast<std::size_t>(p_Retencion)];
    constexpr std::size_t kLugares = Memoria::Retenidas::kLugares;
    // A place reads its properties in the same order record after record:
    // the slot after the one found last is most often the next one asked.
    for (std::size_t i = 0, lugar = retenidas.ultima; i < kLugares; ++i, lugar = (lugar + 1) % kLugares) {
        Nombrada* guardada = retenidas.nombradas[lugar];
        if (!guardada) continue;
        const objects::PropiedadObjeto& propiedad = guardada->propiedad;
        if (p_strPropiedad.size() <= kNombreCorto && p_strObjeto.size() <= kNombreCorto &&
            runtime::sameBytes(propiedad.propiedad(), p_strPropiedad) &&
            runtime::sameBytes(propiedad.objeto(), p_strObjeto)) {
            retenidas.ultima = lugar;
            return *guardada;
        }
    }
    Nombrada& hallada = nombradaPorNombre(p_strObjeto, p_strPropiedad);
    retenidas.ultima = retenidas.siguiente;
    retenidas.nombradas[retenidas.siguiente] = &hallada;
    retenidas.siguiente = (retenidas.siguiente + 1) % kLugares;
    return hallada;
}

const runtime::Collection& clsValidaciones::instancia(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada)
{
    const InstanciaLeida& leida = p_Nombrada.leida;
    if (m_registroEnCurso != 0 && leida.registro == m_registroEnCurso && leida.datos == &p_colDatos &&
        leida.cambiosDatos == p_colDatos.changes())
        return *runtime::remembered(
            leida.instancia, [&] { return &buscarInstancia(p_colDatos, p_Nombrada); },
            "the instance of an entity the print rules read");
    return instanciaRecordada(p_colDatos, p_Nombrada);
}

// Out of instancia, so that its common case above saves no registers.
[[gnu::noinline]] const runtime::Collection& clsValidaciones::instanciaRecordada(const runtime::Collection& p_colDatos,
                                                                                Nombrada& p_Nombrada)
{
    const runtime::Collection& hallada = buscarInstancia(p_colDatos, p_Nombrada);
    if (m_registroEnCurso != 0) p_Nombrada.leida = {m_registroEnCurso, &p_colDatos, p_colDatos.changes(), &hallada};
    return hallada;
}

const runtime::Collection& clsValidaciones::buscarInstancia(const runtime::Collection& p_colDatos,
                                                           Nombrada& p_Nombrada)
{
    const objects::PropiedadObjeto& propiedad = p_Nombrada.propiedad;
    const runtime::Variant* item =
        valorEnLugar(p_colDatos, propiedad.objeto(), propiedad.hashObjeto(), p_Nombrada.lugarInstancia);
    if (!item) platform::raiseFailure(runtime::err::InvalidCall);
    const runtime::Collection* objeto = item->collectionPtr();
    if (!objeto) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *objeto;
}

const std::string& clsValidaciones::strIdioma() const
{
    if (m_registro->idiomaLeido) return m_registro->idioma;
    if (!clsGestorParametros) platform::raiseFailure(runtime::err::ObjectNotSet);
    // Read where the parameter reader would find it, its key hashed once;
    // a value it would have to convert, or none, goes its way with its box.
    static const std::size_t hash = runtime::Collection::keyHash("IDIOMA");
    const runtime::Collection& parametros = clsGestorParametros->colValoresParametros();
    // Where it was last time (every rule asks it of every record).
    const runtime::Variant* valor = valorEnLugar(parametros, "IDIOMA", hash, m_lugarIdioma);
    if (valor)
        if (const std::string* texto = valor->stringPtr()) {
            if (m_registro->enCurso) {
                m_registro->idioma = *texto;
                m_registro->idiomaLeido = true;
                return m_registro->idioma;
            }
            m_idiomaFuera = *texto;
            return m_idiomaFuera;
        }
    m_idiomaFuera = clsGestorParametros->strParametro("IDIOMA");
    return m_idiomaFuera;
}

void clsValidaciones::RecorrerPropiedades(const std::string& p_strObjeto,
                                          const std::function<void(const std::string&, const std::string&)>& p_Hacer)
{
    // The dictionary keeps each object's list with its tags: no list is built per record.
    if (const std::vector<objects::EtiquetaPropiedad>* lista = clsGestorObjetos->etiquetas(p_strObjeto)) {
        for (const objects::EtiquetaPropiedad& propiedad : *lista) p_Hacer(propiedad.propiedad, propiedad.etiqueta);
        return;
    }
    runtime::Collection propiedades;
    clsGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
    for (const runtime::Variant& item : propiedades) {
        std::string propiedad;
        item.toString(propiedad);
        p_Hacer(propiedad, clsGestorObjetos->strTag(p_strObjeto, propiedad));
    }
}

bool clsValidaciones::booXUQ() const
{
    if (!clsGestorParametros) platform::raiseFailure(runtime::err::ObjectNotSet);
    return clsGestorParametros->BooXuq();
}

void clsValidaciones::ColeccionarError(const std::string& p_strCodigo, std::int32_t p_lngNumero,
                                       const std::string& p_strIdioma, runtime::Collection& p_colErrores,
                                       const std::string& p_strTipo, const std::string& p_strTextoAdicional)
{
    if (!objPresentacion) platform::raiseFailure(runtime::err::ObjectNotSet);
    // Through the managers the validator was handed (the filing object's,
    // or a worker's own error manager for a record worked out ahead).
    prelmo::FuncionesEspecialesObjetos::ColeccionarError(clsGestorParametros, clsGestorMensajes, clsGestorErrores,
                                                         p_strCodigo, p_lngNumero, strReferencia, p_strIdioma,
                                                         p_colErrores, p_strTipo, p_strTextoAdicional);
}

void clsValidaciones::Hallazgo(runtime::Collection& p_colErrores, const std::string& p_strIdioma,
                               const std::string& p_strCodigo, const std::string& p_strTipo,
                               const std::string& p_strTextoAdicional)
{
    ColeccionarError(p_strCodigo, lngNumeroRegistro, p_strIdioma, p_colErrores, p_strTipo, p_strTextoAdicional);
}

const runtime::Collection& clsValidaciones::instancia(const runtime::Collection& p_colDatos,
                                                      std::string_view p_strObjeto)
{
    const runtime::Variant* item = p_colDatos.find(runtime::Collection::Index(p_strObjeto));
    if (!item) platform::raiseFailure(runtime::err::InvalidCall);
    const runtime::Collection* objeto = item->collectionPtr();
    if (!objeto) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *objeto;
}

runtime::Collection& clsValidaciones::instanciaEscribible(runtime::Collection& p_colDatos,
                                                          std::string_view p_strObjeto)
{
    return const_cast<runtime::Collection&>(instancia(p_colDatos, p_strObjeto));
}

// Read a hundred times a record: the plan started on these data answered
// here. A debug build checks that its instance is the one the data hold.
inline objects::RecordPlan* clsValidaciones::planDelRegistro(const runtime::Collection& p_colDatos,
                                                            const Nombrada& p_Nombrada)
{
    const Memoria& memoria = *m_memoria;
    if (m_registroEnCurso == 0 || memoria.registroPlan != m_registroEnCurso || memoria.datosPlan != &p_colDatos ||
        memoria.cambiosDatosPlan != p_colDatos.changes() || p_Nombrada.orden >= memoria.camposPlan)
        return planEmpezado(p_colDatos, p_Nombrada);
    const runtime::Collection* enPlan = memoria.plan->instance(p_Nombrada.orden);
    if (!enPlan) return nullptr;
    runtime::remembered(
        enPlan,
        [&]() -> const runtime::Collection* {
            const objects::PropiedadObjeto& propiedad = p_Nombrada.propiedad;
            const runtime::Variant* item = p_colDatos.find(propiedad.objeto(), propiedad.hashObjeto());
            return item ? item->collectionPtr() : nullptr;
        },
        "the instance the print rules' plan reads");
    return memoria.plan.get();
}

std::string clsValidaciones::strTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                      NombreDado p_Propiedad)
{
    return strTexto(p_colDatos, nombrada(p_strObjeto, p_Propiedad));
}

std::string clsValidaciones::strTexto(const runtime::Collection& p_colDatos, Nombrada& nombre)
{
    std::string valor;
    if (objects::RecordPlan* plan = planDelRegistro(p_colDatos, nombre)) {
        plan->read(nombre.orden, valor);
        return valor;
    }
    const runtime::Collection& objeto = instancia(p_colDatos, nombre);
    clsGestorObjetos->RecuperarValor(nombre.propiedad, valor, objeto);
    return valor;
}

std::string_view clsValidaciones::verTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                          NombreDado p_Propiedad, Copias& p_Copias)
{
    return verTexto(p_colDatos, nombrada(p_strObjeto, p_Propiedad), p_Copias);
}

std::string_view clsValidaciones::verTexto(const runtime::Collection& p_colDatos, Nombrada& nombre,
                                          Copias& p_Copias)
{
    if (objects::RecordPlan* plan = planDelRegistro(p_colDatos, nombre)) {
        if (const std::string* guardado = plan->heldText(nombre.orden)) return *guardado;
        std::string& copia = p_Copias.nueva();
        plan->read(nombre.orden, copia);
        return copia;
    }
    const runtime::Collection& objeto = instancia(p_colDatos, nombre);
    if (const std::string* guardado = clsGestorObjetos->textoGuardado(nombre.propiedad, objeto)) return *guardado;
    std::string& copia = p_Copias.nueva();
    clsGestorObjetos->RecuperarValor(nombre.propiedad, copia, objeto);
    return copia;
}

template <class Usar>
auto clsValidaciones::conTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                               NombreDado p_Propiedad, Usar&& p_Usar)
{
    return conTexto(p_colDatos, nombrada(p_strObjeto, p_Propiedad), std::forward<Usar>(p_Usar));
}

template <class Usar>
auto clsValidaciones::conTexto(const runtime::Collection& p_colDatos, Nombrada& nombre, Usar&& p_Usar)
{
    if (objects::RecordPlan* plan = planDelRegistro(p_colDatos, nombre))
        if (const std::string* guardado = plan->heldText(nombre.orden)) return p_Usar(std::string_view(*guardado));
    const runtime::Collection& objeto = instancia(p_colDatos, nombre);
    if (const std::string* guardado = clsGestorObjetos->textoGuardado(nombre.propiedad, objeto))
        return p_Usar(std::string_view(*guardado));
    std::string valor;
    clsGestorObjetos->RecuperarValor(nombre.propiedad, valor, objeto);
    return p_Usar(std::string_view(valor));
}

std::string clsValidaciones::strClaveMayusculas(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                                NombreDado p_Propiedad)
{
    return conTexto(p_colDatos, p_strObjeto, p_Propiedad,
                    [](std::string_view p_Texto) { return runtime::trimUpper(p_Texto); });
}

std::string clsValidaciones::strRecortado(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                          NombreDado p_Propiedad)
{
    return conTexto(p_colDatos, p_strObjeto, p_Propiedad,
                    [](std::string_view p_Texto) { return runtime::trim(p_Texto); });
}

bool clsValidaciones::booEnBlanco(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                  NombreDado p_Propiedad)
{
    return booEnBlanco(p_colDatos, nombrada(p_strObjeto, p_Propiedad));
}

bool clsValidaciones::booEnBlanco(const runtime::Collection& p_colDatos, Nombrada& p_Nombrada)
{
    return conTexto(p_colDatos, p_Nombrada, [](std::string_view p_Texto) { return runtime::isBlank(p_Texto); });
}

std::int32_t clsValidaciones::lngEntero(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                        NombreDado p_Propiedad)
{
    return lngEntero(p_colDatos, nombrada(p_strObjeto, p_Propiedad));
}

std::int32_t clsValidaciones::lngEntero(const runtime::Collection& p_colDatos, Nombrada& nombre)
{
    // Read some twenty times a record, most of them a number the instance
    // holds as one: the plan started on the record's data gives the instance
    // and reads the number as the dictionary would, without its lookup by name.
    objects::RecordPlan* plan = planDelRegistro(p_colDatos, nombre);
    const runtime::Collection& objeto = plan ? *plan->instance(nombre.orden) : instancia(p_colDatos, nombre);
    std::int32_t valor = 0;
    // A whole number the dictionary keeps as text (dates among them) is read
    // from its digits; blanks are no number at all.
    const objects::PropiedadObjeto& propiedad = nombre.propiedad;
    const runtime::Variant* guardado =
        valorEnLugar(objeto, propiedad.propiedad(), propiedad.hashPropiedad(), nombre.lugarValor);
    if (guardado && guardado->isString()) {
        // Up to nine digits (a date among them) are their number as they
        // stand; anything else goes through the conversion, with its failure.
        if (const std::string* guardadoTexto = guardado->stringPtr()) {
            // A stored date, eight digits and no blank, is read as one word.
            if (guardadoTexto->size() == 8)
                if (const std::uint64_t ocho = runtime::loadEight(guardadoTexto->data()); runtime::eightDigits(ocho))
                    return static_cast<std::int32_t>(runtime::valueOfEight(ocho));
            const std::string_view cifras = runtime::trimView(*guardadoTexto);
            if (cifras.empty()) return 0;
            if (cifras.size() <= 9 && std::all_of(cifras.begin(), cifras.end(), runtime::isDigit)) {
                for (const char c : cifras) valor = valor * 10 + (c - '0');
                return valor;
            }
        }
        std::string texto;
        guardado->toString(texto);
        texto = runtime::trim(texto);
        if (texto.empty()) return 0;
        runtime::Error error;
        platform::check(runtime::Variant(texto).toLong(valor, &error), error);
        return valor;
    }
    if (plan && guardado) plan->read(nombre.orden, valor);
    else clsGestorObjetos->RecuperarValor(propiedad, valor, objeto);
    return valor;
}

runtime::Currency clsValidaciones::curImporte(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                             NombreDado p_Propiedad)
{
    return curImporte(p_colDatos, nombrada(p_strObjeto, p_Propiedad));
}

runtime::Currency clsValidaciones::curImporte(const runtime::Collection& p_colDatos, Nombrada& nombre)
{
    runtime::Currency valor;
    if (objects::RecordPlan* plan = planDelRegistro(p_colDatos, nombre)) {
        plan->read(nombre.orden, valor);
        return valor;
    }
    clsGestorObjetos->RecuperarValor(nombre.propiedad, valor, instancia(p_colDatos, nombre));
    return valor;
}

std::string clsValidaciones::strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                            const std::string& p_strIdioma)
{
    return runtime::trim(clsGestorObjetos->strDescripcion(nombrada(p_strObjeto, p_strPropiedad).propiedad, p_strIdioma));
}

bool clsValidaciones::booLeer(std::string_view p_strObjeto, NombreDado p_Propiedad, std::string& p_Valor,
                              const runtime::Collection& p_colInstancia)
{
    return clsGestorObjetos->RecuperarValor(nombrada(p_strObjeto, p_Propiedad).propiedad, p_Valor, p_colInstancia);
}

bool clsValidaciones::booLeer(std::string_view p_strObjeto, NombreDado p_Propiedad, std::int32_t& p_Valor,
                              const runtime::Collection& p_colInstancia)
{
    return clsGestorObjetos->RecuperarValor(nombrada(p_strObjeto, p_Propiedad).propiedad, p_Valor, p_colInstancia);
}

bool clsValidaciones::booLeer(std::string_view p_strObjeto, NombreDado p_Propiedad,
                              runtime::Currency& p_Valor, const runtime::Collection& p_colInstancia)
{
    return clsGestorObjetos->RecuperarValor(nombrada(p_strObjeto, p_Propiedad).propiedad, p_Valor, p_colInstancia);
}

std::string clsValidaciones::strTipoDato(std::string_view p_strObjeto, NombreDado p_Propiedad)
{
    return strTipoDato(nombrada(p_strObjeto, p_Propiedad));
}

std::string clsValidaciones::strTipoDato(Nombrada& p_Nombrada)
{
    const auto preguntar = [&] { return clsGestorObjetos->strTipoDato(p_Nombrada.propiedad); };
    // The entity's list as the record read it vouches for the row the type was read from.
    std::uint64_t sello = 0;
    if (!booSelloDelRegistro(p_Nombrada.propiedad.objeto(), sello)) return preguntar();
    if (p_Nombrada.selloTipoDato == sello)
        return runtime::remembered(p_Nombrada.tipoDato, preguntar, "the data type of a property the print rules read");
    p_Nombrada.selloTipoDato = 0;
    if (!clsGestorObjetos->booTipoDatoDeFila(p_Nombrada.propiedad, p_Nombrada.tipoDato)) return preguntar();
    p_Nombrada.selloTipoDato = sello;
    return p_Nombrada.tipoDato;
}

const prelmo::clsLstDescrip& clsValidaciones::lista(prelmo::Lista p_Lista) const
{
    if (!objPresentacion || !objPresentacion->Listas[static_cast<std::size_t>(p_Lista)])
        platform::raiseFailure(runtime::err::ObjectNotSet);
    return objPresentacion->lista(p_Lista);
}

const runtime::Collection& clsValidaciones::colDeclaranteProceso() const
{
    // Several rules of every record ask it: within a record it is looked up once.
    LeidoEnRegistro& registro = *m_registro;
    if (registro.enCurso && registro.declarante && registro.presentacionDeclarante == objPresentacion &&
        registro.numeroDeclarante == lngNumeroDeclaracionProceso)
        return *registro.declarante;
    const prelmo::clsDeclaracion* declaracion =
        objPresentacion ? objPresentacion->objDeclaracion(lngNumeroDeclaracionProceso) : nullptr;
    if (!declaracion || !declaracion->objDeclarante) platform::raiseFailure(runtime::err::ObjectNotSet);
    // Its key hashed once: every record's checks ask for it.
    static const std::size_t hash = runtime::Collection::keyHash("DECLARANTE");
    const runtime::Variant* item = declaracion->objDeclarante->colValores.find("DECLARANTE", hash);
    if (!item) platform::raiseFailure(runtime::err::InvalidCall);
    const runtime::Collection* objeto = item->collectionPtr();
    if (!objeto) platform::raiseFailure(runtime::err::ObjectNotSet);
    if (registro.enCurso) {
        registro.declarante = objeto;
        registro.presentacionDeclarante = objPresentacion;
        registro.numeroDeclarante = lngNumeroDeclaracionProceso;
    }
    return *objeto;
}

const runtime::Collection* clsValidaciones::colPresentadorCargado() const
{
    if (!objPresentacion || !objPresentacion->objPresentador) return nullptr;
    const prelmo::clsPresentador& presentador = *objPresentacion->objPresentador;
    if (presentador.colRegistros.count() == 0) return nullptr;
    return &instancia(presentador.colValores, "PRESENTADOR");
}

namespace {

// The entry of the entity and format, made when missing; null when it is
// still as the dictionary has the entity (number p_lngSello), else emptied
// to be read again.
template <class Recuerdo>
Recuerdo* recuerdoPorLeer(std::vector<Recuerdo>& p_Lista, const std::string& p_strObjeto,
                          const std::string& p_strTipoRegistro, std::uint64_t p_lngSello, Recuerdo*& p_Vigente)
{
    Recuerdo* recuerdo = nullptr;
    for (Recuerdo& r : p_Lista)
        if (r.objeto == p_strObjeto && r.tipoRegistro == p_strTipoRegistro) recuerdo = &r;
    if (recuerdo && recuerdo->sello == p_lngSello) {
        p_Vigente = recuerdo->usable ? recuerdo : nullptr;
        return nullptr;
    }
    if (!recuerdo) {
        recuerdo = &p_Lista.emplace_back();
        recuerdo->objeto = p_strObjeto;
        recuerdo->tipoRegistro = p_strTipoRegistro;
    }
    recuerdo->sello = p_lngSello;
    recuerdo->usable = false;
    p_Vigente = nullptr;
    return recuerdo;
}

}  // namespace

clsValidaciones::TopesObjeto* clsValidaciones::topesConocidos(const std::string& p_strObjeto,
                                                              const std::string& p_strTipoRegistro)
{
    std::uint64_t sello = 0;
    const std::vector<objects::EtiquetaPropiedad>* lista = nullptr;
    if (!booSelloEtiquetas(p_strObjeto, sello, lista)) return nullptr;
    TopesObjeto* vigente = nullptr;
    TopesObjeto* memoria = recuerdoPorLeer(m_memoria->topes, p_strObjeto, p_strTipoRegistro, sello, vigente);
    if (!memoria) return vigente;
    if (!lista && !(lista = clsGestorObjetos->etiquetas(p_strObjeto, sello))) return nullptr;
    const objects::clsDefinicionObjeto* definicion = clsGestorObjetos->definicion(p_strObjeto);
    if (!definicion) return nullptr;
    memoria->topes.clear();
    for (const objects::EtiquetaPropiedad& propiedad : *lista) {
        if (propiedad.etiqueta.empty() || !booCoincideTagRegistro(propiedad.etiqueta, p_strTipoRegistro)) continue;
        const objects::clsDefinicionObjeto::ColumnasCalladas columnas =
            definicion->columnasCalladas(propiedad.propiedad);
        if (!columnas.tipoDatoLegible) return nullptr;
        if (columnas.tipoDato != "IMPORTE" && columnas.tipoDato != "TEXTO") continue;
        if (!columnas.numeroLegible) return nullptr;
        memoria->topes.push_back({propiedad.propiedad, runtime::Collection::keyHash(propiedad.propiedad),
                                  columnas.numero, 0});
    }
    memoria->usable = true;
    return memoria;
}

const clsValidaciones::ObligatoriasObjeto* clsValidaciones::obligatoriasConocidas(const std::string& p_strObjeto)
{
    std::uint64_t sello = 0;
    const std::vector<objects::EtiquetaPropiedad>* lista = nullptr;
    if (!booSelloEtiquetas(p_strObjeto, sello, lista)) return nullptr;
    ObligatoriasObjeto* vigente = nullptr;
    ObligatoriasObjeto* memoria = recuerdoPorLeer(m_memoria->obligatorias, p_strObjeto, {}, sello, vigente);
    if (!memoria) return vigente;
    if (!lista && !(lista = clsGestorObjetos->etiquetas(p_strObjeto, sello))) return nullptr;
    const objects::clsDefinicionObjeto* definicion = clsGestorObjetos->definicion(p_strObjeto);
    if (!definicion) return nullptr;
    memoria->obligatorias.clear();
    for (const objects::EtiquetaPropiedad& propiedad : *lista) {
        const objects::clsDefinicionObjeto::ColumnasCalladas columnas =
            definicion->columnasCalladas(propiedad.propiedad);
        if (!columnas.obligatorioLegible) return nullptr;
        if (columnas.obligatorio) memoria->obligatorias.emplace_back(p_strObjeto, propiedad.propiedad);
    }
    memoria->usable = true;
    return memoria;
}

clsValidaciones::ClaseImporte clsValidaciones::claseImporte(const std::string& p_strTipoDato,
                                                            const std::string& p_strTag)
{
    const std::string tipo = runtime::trimUpper(p_strTipoDato);
    if (tipo == "IMPORTE")
        return runtime::trim(p_strTag).find("IMPORTE_SIN_SIGNO") != std::string::npos ? ClaseImporte::SinSigno
                                                                                        : ClaseImporte::ConSigno;
    if (tipo == "TEXTO" && p_strTag == "REG1") return ClaseImporte::TextoConSigno;
    return ClaseImporte::Ninguna;
}

clsValidaciones::ImporteFormateable::ImporteFormateable(const std::string& p_strObjeto,
                                                        const std::string& p_strPropiedad, ClaseImporte p_Clase,
                                                        bool p_booSigno)
    : propiedad(p_strPropiedad),
      clase(p_Clase),
      signo(p_booSigno),
      importe(p_strObjeto, p_strPropiedad),
      propiedadSigno(p_strObjeto, "SIGNO_" + p_strPropiedad)
{
}

const std::vector<clsValidaciones::ImporteFormateable>* clsValidaciones::importesConocidos(
    const std::string& p_strObjeto)
{
    std::uint64_t sello = 0;
    const std::vector<objects::EtiquetaPropiedad>* lista = nullptr;
    if (!booSelloEtiquetas(p_strObjeto, sello, lista)) return nullptr;
    ImportesObjeto* vigente = nullptr;
    ImportesObjeto* memoria = recuerdoPorLeer(m_memoria->importes, p_strObjeto, {}, sello, vigente);
    if (!memoria) return vigente ? &vigente->importes : nullptr;
    if (!lista && !(lista = clsGestorObjetos->etiquetas(p_strObjeto, sello))) return nullptr;
    const objects::clsDefinicionObjeto* definicion = clsGestorObjetos->definicion(p_strObjeto);
    if (!definicion) return nullptr;
    memoria->importes.clear();
    const auto tieneSigno = [&](const std::string& p_strPropiedad) {
        for (const objects::EtiquetaPropiedad& otra : *lista)
            if (otra.propiedad.size() == p_strPropiedad.size() + 6 && otra.propiedad.rfind("SIGNO_", 0) == 0 &&
                otra.propiedad.compare(6, std::string::npos, p_strPropiedad) == 0)
                return true;
        return false;
    };
    for (const objects::EtiquetaPropiedad& propiedad : *lista) {
        const objects::clsDefinicionObjeto::ColumnasCalladas columnas =
            definicion->columnasCalladas(propiedad.propiedad);
        if (!columnas.tipoDatoLegible) return nullptr;
        const ClaseImporte clase = claseImporte(columnas.tipoDato, propiedad.etiqueta);
        if (clase == ClaseImporte::Ninguna) continue;
        memoria->importes.emplace_back(p_strObjeto, propiedad.propiedad, clase, tieneSigno(propiedad.propiedad));
        ImporteFormateable& importe = memoria->importes.back();
        importe.moneda = definicion->booTipoMemoriaEs(propiedad.propiedad, "CUR");
        importe.signoTexto = importe.signo && definicion->booTipoMemoriaEs(importe.propiedadSigno.propiedad(), "STR");
    }
    memoria->usable = true;
    return &memoria->importes;
}

// ---- generic checks -------------------------------------------------------------

bool clsValidaciones::booValidarDatosObligatorios(const runtime::Collection& p_colObjeto,
                                                  runtime::Collection& p_colErrores, const std::string& p_strObjeto)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Datos Obligatorios", [&] {
        const std::string& idioma = strIdioma();
        if (const ObligatoriasObjeto* memoria = obligatoriasConocidas(p_strObjeto)) {
            for (const objects::PropiedadObjeto& propiedad : memoria->obligatorias) {
                // A text the instance holds as the read gives it is blank or
                // not as booVacio would judge it, without its read and guard.
                const std::string* texto = clsGestorObjetos->textoGuardado(propiedad, p_colObjeto);
                if (texto ? !runtime::isBlank(*texto) : !clsGestorObjetos->booVacio(propiedad, p_colObjeto)) continue;
                Hallazgo(p_colErrores, idioma, "095", "GRV", strDescripcion(p_strObjeto, propiedad.propiedad(), idioma));
                ok = false;
            }
            return;
        }
        RecorrerPropiedades(p_strObjeto, [&](const std::string& p_strPropiedad, const std::string&) {
            if (!clsGestorObjetos->booErrorDatoObligatorio(p_strObjeto, p_strPropiedad, p_colObjeto)) return;
            Hallazgo(p_colErrores, idioma, "095", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma));
            ok = false;
        });
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarCodigoLista(const std::string& p_strCodigo, const prelmo::clsLstDescrip& p_lstLista)
{
    bool ok = false;
    platform::guarded("Validar Código Lista", [&] {
        // Castilian whatever the run's language: the list only tells whether the code is there.
        std::string_view descripcion;
        std::string espacio;
        p_lstLista.booVerDescripcion(p_strCodigo, descripcion, espacio, "C");
        ok = !runtime::isBlank(descripcion);
    });
    return ok;
}

bool clsValidaciones::booCoincideTagRegistro(const std::string& p_strTag, const std::string& p_strTipoRegistro)
{
    std::string_view tipos;
    if (p_strTag == "REG1") tipos = "1";
    else if (p_strTag == "REG2" || p_strTag == "REG2:IMPORTE_SIN_SIGNO") tipos = "2";
    else if (p_strTag == "REG3") tipos = "3";
    else if (p_strTag == "REG4") tipos = "4";
    else if (p_strTag == "REG_COM") tipos = "2,3,4,5";
    if (p_strTipoRegistro.empty() || tipos.empty()) return false;
    return tipos.find(p_strTipoRegistro) != std::string_view::npos;
}

bool clsValidaciones::booTopesHolgados(TopesObjeto& p_Topes, const runtime::Collection& p_colValores)
{
    // Every value found first and judged after: the reads of a record not in
    // the cache then wait together, not one after the other.
    std::vector<const runtime::Variant*>& valores = m_memoria->valoresTopes;
    valores.clear();
    for (TopesObjeto::Tope& tope : p_Topes.topes) {
        valores.push_back(valorEnLugar(p_colValores, tope.propiedad, tope.hash, tope.lugar));
    }
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const std::string* texto = valores[i] ? valores[i]->stringPtr() : nullptr;
        bool excede = false;
        if (!texto || !booExcedeTope(*texto, p_Topes.topes[i].digitos, excede) || excede) return false;
    }
    return true;
}

bool clsValidaciones::booValidarTopesImportes(const std::string& p_strObjeto, const runtime::Collection& p_MAO,
                                              const std::string& p_strTipoRegistro, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Topes Importes", [&] {
        const std::string& idioma = strIdioma();
        // Found where the last record held it, without the key index.
        const runtime::Collection& valores = instancia(p_MAO, retenida(Retencion::Instancia, p_strObjeto, {}));
        // The ceiling of one amount: a text that is no number fails the check of that property alone.
        const auto juzgar = [&](const std::string& propiedad, std::string_view texto, std::int32_t digitos) {
            bool excede = false;
            if (!booExcedeTope(texto, digitos, excede)) platform::raiseFailure(runtime::err::InvalidCall);
            if (excede) {
                ColeccionarError("631", lngNumeroDeclaracionProceso, idioma, p_colErrores, "GRV",
                                 ": " + strDescripcion(p_strObjeto, propiedad, idioma));
                ok = false;
            }
        };
        if (TopesObjeto* memoria = topesConocidos(p_strObjeto, p_strTipoRegistro)) {
            if (booTopesHolgados(*memoria, valores)) return;
            std::string copia;
            for (TopesObjeto::Tope& tope : memoria->topes) {
                const bool juzgada = platform::guarded("Validar Topes Importes", [&] {
                    const runtime::Variant* valor = valorEnLugar(valores, tope.propiedad, tope.hash, tope.lugar);
                    std::string_view texto;
                    if (valor) {
                        if (const std::string* guardado = valor->stringPtr()) {
                            texto = *guardado;
                        } else {
                            copia.clear();
                            valor->toString(copia);
                            texto = copia;
                        }
                    }
                    juzgar(tope.propiedad, texto, tope.digitos);
                });
                if (!juzgada) ok = false;
            }
            return;
        }
        RecorrerPropiedades(p_strObjeto, [&](const std::string& propiedad, const std::string& tag) {
            if (tag.empty() || !booCoincideTagRegistro(tag, p_strTipoRegistro)) return;
            // Each property on its own: one that cannot be judged fails the check and the loop goes on.
            const bool juzgada = platform::guarded("Validar Topes Importes", [&] {
                const std::string tipo = runtime::trimUpper(clsGestorObjetos->strTipoDato(p_strObjeto, propiedad));
                if (tipo != "IMPORTE" && tipo != "TEXTO") return true;
                const std::int32_t digitos = clsGestorObjetos->lngNumero(p_strObjeto, propiedad);
                std::string texto;
                if (const runtime::Variant* valor = valores.find(runtime::Collection::Index(propiedad)))
                    valor->toString(texto);
                juzgar(propiedad, texto, digitos);
                return true;
            });
            if (!juzgada) ok = false;
        });
    });
    return hecho && ok;
}

}  // namespace printrules
