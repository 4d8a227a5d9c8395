// Life cycle of the filing object, its checks of the whole filing, the label
// defaults and the progress reports the outputs share.
#include "printoutputs/clsPresentacion.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/QLG_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsPresentador.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace printoutputs {

namespace {

// An empty path means that there is no file to delete. The result of the removal is ignored, so a
// file that is already gone is no failure.
void borrar(const std::string& p_strRuta)
{
    if (!p_strRuta.empty()) std::remove(p_strRuta.c_str());
}

}  // namespace

// The environment is taken by value and moved in, so the object keeps its own copy for its whole
// life.
clsPresentacion::clsPresentacion(EntornoSalidas p_Entorno) : m_Entorno(std::move(p_Entorno))
{
    CrearFicherosTemporales();
    booSoporteH = false;
}

clsPresentacion::~clsPresentacion()
{
    // A run that ends without Terminar leaves no temporary file behind either.
    BorrarTemporales();
}

// The first step to a value of the object model: a holder keeps its values in a collection under
// the object's name. The result points into p_col and is not owned by the caller, so it must not
// be used after p_col is cleared. Null when the name is missing.
runtime::Collection* clsPresentacion::instancia(const runtime::Collection& p_col, const char* p_strNombre)
{
    const runtime::Variant* item = p_col.find(p_strNombre);
    return item ? item->collectionPtr() : nullptr;
}

runtime::Collection* clsPresentacion::instanciaPresentador() const
{
    return objPresentador ? instancia(objPresentador->colValores, "PRESENTADOR") : nullptr;
}

// Numbers start at 1, as in the loops over colDeclaraciones below. Null when the declaration or
// its declarant is missing, so callers test one pointer instead of three.
runtime::Collection* clsPresentacion::instanciaDeclarante(std::int32_t p_lngNumero) const
{
    prelmo::clsDeclaracion* declaracion = objDeclaracion(p_lngNumero);
    if (!declaracion || !declaracion->objDeclarante) return nullptr;
    return instancia(declaracion->objDeclarante->colValores, "DECLARANTE");
}

// A collective filing is presented by the presenter, any other by the declarant of its first
// declaration. Both objects hold the same kind of data, partly under different property names, and
// the flag picks the name for each. The operations, for instance, come from TOT_RELACIONES for a
// presenter and from NUM_REGISTROS for a declarant.
clsPresentacion::Presentante clsPresentacion::leerPresentante(bool p_booColectiva) const
{
    const char* objeto = p_booColectiva ? "PRESENTADOR" : "DECLARANTE";
    runtime::Collection* valores = p_booColectiva ? instanciaPresentador() : instanciaDeclarante(1);
    // The reads below dereference the values, so a missing object ends here with failure 5 and no
    // half-filled result is returned.
    if (!valores) platform::raiseFailure(5);
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    Presentante quien;
    objetos.RecuperarValor(objeto, "EJERCICIO", quien.ejercicio, *valores);
    objetos.RecuperarValor(objeto, p_booColectiva ? "NIF_PRESENTADOR" : "NIF_DECLARANTE", quien.nif, *valores);
    objetos.RecuperarValor(objeto, p_booColectiva ? "NOMBRE_PRESENTADOR" : "NOM_DECLARANTE", quien.nombre, *valores);
    objetos.RecuperarValor(objeto, p_booColectiva ? "TOT_RELACIONES" : "NUM_REGISTROS", quien.operaciones, *valores);
    objetos.RecuperarValor(objeto, "PERIODO", quien.periodo, *valores);
    objetos.RecuperarValor(objeto, "NOM_CONTACTO", quien.contacto, *valores);
    objetos.RecuperarValor(objeto, "TELF_CONTACTO", quien.telefono, *valores);
    return quien;
}

// The holder alone is not enough: it must have at least one record too.
bool clsPresentacion::booHayPresentador() const
{
    return objPresentador && objPresentador->colRegistros.count() > 0;
}

// Without a parameter manager the answer is an empty string, which callers testing for a blank
// parameter read as not set.
std::string clsPresentacion::strParametro(const char* p_strNombre) const
{
    return clsGestorParametros ? clsGestorParametros->strParametro(p_strNombre) : std::string();
}

std::string clsPresentacion::strMensaje(const char* p_strCodigo, const std::string& p_strIdioma) const
{
    return clsGestorMensajes ? runtime::trim(clsGestorMensajes->strMensaje(p_strCodigo, "MEN", p_strIdioma))
                             : std::string();
}

std::string clsPresentacion::strTextoVersion() const
{
    return prelmo::FuncionesBasicas::strTextoVersion(clsGestorParametros->BooXuq(), "2011", m_Entorno.lngMajor,
                                                     m_Entorno.lngMinor, m_Entorno.lngRevision);
}

// Reads back the ETIQUETA property that booAsignarValoresPorDefecto sets; empty while colOtros has
// no label.
std::string clsPresentacion::strOrigenEtiqueta() const
{
    std::string origen;
    if (runtime::Collection* etiqueta = instancia(colOtros, "ETIQUETA"))
        clsGestorObjetos->RecuperarValor("ETIQUETA", "ETIQUETA", origen, *etiqueta);
    return origen;
}

bool clsPresentacion::booInicializar()
{
    colInternet.clear();
    return iPresentacion::booInicializar();
}

void clsPresentacion::PrepararSalidas()
{
    // The PDF check writes a page: done while the records are read, where
    // the outputs make a PDF (the internet sheet, or forms into a PDF).
    platform::quietly([&] {
        if (!runtime::isBlank(strParametro("F_INTERNET")) || !runtime::isBlank(strParametro("F_PDF")))
            printengine::startPdfCheckAhead();
    });
}

// Called by both Terminar and the destructor, so it has to bear being run twice: each name is
// cleared after its file is deleted, and borrar skips an empty one. The three steps are guarded
// apart, so that a failure in one does not keep the others from running.
void clsPresentacion::BorrarTemporales()
{
    platform::quietly([&] {
        borrar(strFicheroDisco);
        strFicheroDisco.clear();
    });
    platform::quietly([&] {
        borrar(m_strFicheroPaginas);
        m_strFicheroPaginas.clear();
    });
    platform::quietly([&] {
        // The folders go before the reset, since the processor is what knows them. After the reset
        // booProcesador makes a new one when it is asked again.
        if (m_objProcImp) m_objProcImp->DestruirCarpetasTemporales();
        m_objProcImp.reset();
    });
}

void clsPresentacion::Terminar()
{
    iPresentacion::Terminar();
    platform::quietly([&] { colInternet.clear(); });
    BorrarTemporales();
}

// The year comes from the presenter alone. It is 0 when there is no presenter record and stays 0
// when the read fails, so 0 has to be taken as unknown.
std::int32_t clsPresentacion::lngEjercicio() const
{
    std::int32_t ejercicio = 0;
    platform::guarded("EJERCICIO", [&] {
        if (!booHayPresentador()) return;
        runtime::Collection* presentador = instanciaPresentador();
        if (!presentador) throw platform::Failure("Invalid procedure call or argument", 5);
        clsGestorObjetos->RecuperarValor("PRESENTADOR", "EJERCICIO", ejercicio, *presentador);
    });
    return ejercicio;
}

bool clsPresentacion::booProcesador()
{
    if (m_objProcImp) return true;
    // Without a factory or a database nothing is kept, so a later call can try again once both are
    // there.
    if (!m_Entorno.crearProcesador || !objBaseDatos) return false;
    std::shared_ptr<iProcesadorImpresion> procesador = m_Entorno.crearProcesador();
    if (!procesador) return false;
    m_objProcImp = procesador;
    return m_objProcImp->booIniciar(*objBaseDatos, strParametro("IDIOMA"), "340", m_Entorno.strCarpetaWMF, "Prelmo",
                                    m_Entorno.lngMajor, m_Entorno.lngMinor, m_Entorno.lngRevision,
                                    "WV_DEFIMP_DOCUMENTOS", "WV_DEFIMP_PAGINAS", "WV_DEFIMP_CAMPOS",
                                    "WV_DEFIMP_LISTAS", "WV_MENSAJES_PROIMP", "PARTIDAS MAESTRO");
}

// The result tells whether the call went through without a failure, not whether a page came out:
// that answer stays in the local flag.
bool clsPresentacion::booImprimirDocumento(iProcesadorImpresion& p_objProcImp, const runtime::Collection& p_Datos,
                                           const std::string& p_strPagina, const std::string& p_strTitulo)
{
    return platform::guarded("Imprimir documento", [&] {
        bool impresa = true;
        p_objProcImp.ImprimirPagina(p_Datos, p_strPagina, p_strTitulo, false, nullptr, &impresa);
    });
}

// Gives the Basque text first and the Spanish one second, whatever the order in the name. With no
// list of periods loaded the result is " / ". The text is put together last, so a failure in a
// lookup leaves it empty.
std::string clsPresentacion::strDescPeriodoCastEusk(const std::string& p_strClave)
{
    std::string texto;
    platform::guarded("strDescPeriodoCastEusk", [&] {
        const std::string clave = runtime::trim(p_strClave);
        std::string euskera, castellano;
        if (Listas[static_cast<std::size_t>(prelmo::Lista::Periodos)]) {
            lista(prelmo::Lista::Periodos).booObtenerDescripcion(clave, euskera, "E");
            lista(prelmo::Lista::Periodos).booObtenerDescripcion(clave, castellano, "C");
        }
        texto = euskera + " / " + castellano;
    });
    return texto;
}

// ---- checks of the whole filing ----

bool clsPresentacion::booAgregarNifsDeclarantes()
{
    runtime::Collection nifs;
    bool correcto = true;
    for (std::int32_t i = 1; i <= colDeclaraciones.count(); ++i) {
        // Each declaration is tried on its own: one that fails marks the result, and the loop goes
        // on with the next.
        if (!platform::quietly([&] {
                prelmo::clsDeclaracion* declaracion = objDeclaracion(i);
                if (!declaracion || !declaracion->objDeclarante) platform::raiseFailure(91);
                const runtime::Variant* primero = declaracion->objDeclarante->colValores.find(1);
                const runtime::Collection* valores = primero ? primero->collectionPtr() : nullptr;
                const runtime::Variant* nif = valores ? valores->find("NIF_DECLARANTE") : nullptr;
                if (!nif) platform::raiseFailure(5);
                std::string texto;
                nif->toString(texto);
                texto = runtime::trimUpper(texto);
                runtime::Error error;
                // The NIF is the key as well as the value, so a second declarant with the same NIF
                // makes the add fail. Trimming and capitals come first so that "x1 " and "X1"
                // count as the same one. The collection serves only for this test and is dropped
                // at the end.
                platform::check(nifs.add(runtime::Variant(texto), texto, &error), error);
            }))
            correcto = false;
    }
    return correcto;
}

// Findings are added to p_colErrores, and the result is false when there is one or when a step
// fails. The NIF check goes first and ends the validation if it fails, so finding 632 comes
// without a count check after it.
bool clsPresentacion::booValidar(runtime::Collection& p_colErrores)
{
    bool correcto = true;
    if (!platform::guarded("Validar Presentacion", [&] {
        // The presenter holder carries no reference: these findings have none.
        const std::string referencia;
        const std::string idioma = strParametro("IDIOMA");
        if (!booAgregarNifsDeclarantes()) {
            prelmo::FuncionesEspecialesObjetos::ColeccionarError(*this, "632", 0, referencia, idioma, p_colErrores,
                                                                 "GRV", "");
            correcto = false;
            // This leaves only the lambda, and as a normal end, so the flag has to be set before
            // it; guarded would not report the finding as a failure.
            return;
        }
        // Stays 0 when the presenter has no values, and a filing with declarations then gets
        // finding 622. With 3 declared and 2 loaded the finding is the same.
        std::int32_t declarados = 0;
        if (runtime::Collection* presentador = instanciaPresentador())
            clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_DECLARANTES", declarados, *presentador);
        if (colDeclaraciones.count() != declarados) {
            prelmo::FuncionesEspecialesObjetos::ColeccionarError(*this, "622", 0, referencia, idioma, p_colErrores,
                                                                 "GRV", "");
            correcto = false;
        }
    }))
        correcto = false;
    return correcto;
}

// Compares the year and the period of each declaration with those of the first one. Every
// declaration is a guarded step of its own, so a broken one makes the result false without hiding
// the findings of the rest. One declaration can give both findings, 634 for the year and 633 for
// the period.
bool clsPresentacion::booValidarEjercicioPeriodoXML(runtime::Collection& p_colErrores)
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("ValidarModeloEjercicioPeriodo", p_Paso)) correcto = false;
    };
    std::string idioma;
    std::int32_t ejercicioRef = 0;
    std::string periodoRef;
    paso([&] {
        idioma = strParametro("IDIOMA");
        runtime::Collection* primero = instanciaDeclarante(1);
        // The references then stay 0 and empty; the loop meets the same missing declarant at its
        // first turn and counts it as a failure.
        if (!primero) return;
        clsGestorObjetos->RecuperarValor("DECLARANTE", "EJERCICIO", ejercicioRef, *primero);
        clsGestorObjetos->RecuperarValor("DECLARANTE", "PERIODO", periodoRef, *primero);
    });
    const std::int32_t total = colDeclaraciones.count();
    for (std::int32_t i = 1; i <= total; ++i) {
        paso([&] {
            runtime::Collection* declarante = instanciaDeclarante(i);
            if (!declarante) platform::raiseFailure(91);
            std::int32_t ejercicio = 0;
            std::string periodo;
            clsGestorObjetos->RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, *declarante);
            clsGestorObjetos->RecuperarValor("DECLARANTE", "PERIODO", periodo, *declarante);
            // No null test is needed here: instanciaDeclarante found values for this number, so
            // the declaration exists.
            const std::string referencia = objDeclaracion(i)->strReferencia;
            if (ejercicio != ejercicioRef) {
                prelmo::FuncionesEspecialesObjetos::ColeccionarError(*this, "634", 0, referencia, idioma,
                                                                     p_colErrores, "GRV", "");
                correcto = false;
            }
            // The reference period is taken as read, so a first period in
            // small letters differs from itself here.
            if (runtime::trimUpper(periodo) != periodoRef) {
                prelmo::FuncionesEspecialesObjetos::ColeccionarError(*this, "633", 0, referencia, idioma,
                                                                     p_colErrores, "GRV", "");
                correcto = false;
            }
        });
    }
    return correcto;
}

// ---- label defaults and progress ----

bool clsPresentacion::booAsignarValoresPorDefecto()
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("", p_Paso)) correcto = false;
    };
    runtime::Collection* etiqueta = nullptr;
    paso([&] {
        // Whatever colOtros held goes first, so pointers got from it earlier through instancia are
        // no longer valid.
        colOtros.clear();
        prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(*clsGestorObjetos, "ETIQUETA", colOtros);
        etiqueta = instancia(colOtros, "ETIQUETA");
        if (!etiqueta) platform::raiseFailure(91);
    });
    // The step above only records its failure, so the pointer has to be tested before asignar
    // dereferences it.
    if (!etiqueta) return false;
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    const auto asignar = [&](const char* p_strPropiedad, runtime::Variant p_valor) {
        objetos.AsignarValor("ETIQUETA", p_strPropiedad, p_valor, *etiqueta);
    };
    paso([&] {
        const bool xuq = clsGestorParametros->BooXuq();
        asignar("ETIQUETA", runtime::Variant(xuq ? strParametro("TIPO_ORIGEN") : std::string("O")));
        asignar("ORIGEN_GRABACION_PDF", runtime::Variant(std::string(xuq ? "1" : "2")));
    });
    paso([&] { asignar("IDIOMA", runtime::Variant(strParametro("IDIOMA"))); });
    paso([&] {
        const runtime::Date hoy = platform::clock().today();
        // The date as one number, year times 10000 plus month times 100 plus day. Month and day
        // take two digits each, so numeric order is date order.
        asignar("FECHA_PRESENTACION",
                runtime::Variant(static_cast<std::int32_t>(hoy.year() * 10000 + hoy.month() * 100 + hoy.day())));
    });
    paso([&] {
        // A blank F_INTERNET means a filing on paper, and one flag decides the three values so
        // that they agree. For the internet the letter and the number join to "INTERNET"; on paper
        // they join to "G9999999".
        const bool papel = runtime::trim(strParametro("F_INTERNET")).empty();
        asignar("ORIGEN_GRABACION", runtime::Variant(std::string(papel ? "3" : "2")));
        asignar("LETRA_CAJA", runtime::Variant(std::string(papel ? "G" : "I")));
        asignar("NUMERO_CAJA", runtime::Variant(std::string(papel ? "9999999" : "NTERNET")));
    });
    paso([&] {
        char texto[16];
        // At least two digits: 3 becomes "03" and 12 stays "12". The buffer has room for any
        // 32-bit number with its sign.
        std::snprintf(texto, sizeof texto, "%02d", static_cast<int>(m_Entorno.lngMajor));
        asignar("VERSION", runtime::Variant(std::string(texto)));
        std::snprintf(texto, sizeof texto, "%02d", static_cast<int>(m_Entorno.lngMinor));
        asignar("SUBVERSION", runtime::Variant(std::string(texto)));
    });
    return correcto;
}

void clsPresentacion::ReiniciarProgreso()
{
    platform::quietly([&] {
        if (clsGestorProgreso) clsGestorProgreso->curProgreso(runtime::Currency());
    });
}

// Adds to the progress so far, so callers pass the share of their step and not a total; the sum is
// not capped here. The last two parameters are unnamed because they are not used. Without a
// progress manager the call does nothing.
void clsPresentacion::ActualizarVentanaProgreso(const char* p_strCodigo, std::int32_t p_lngIncremento,
                                                const std::string&, const std::string&)
{
    platform::guarded("Actualizar Ventana Progreso", [&] {
        if (!clsGestorProgreso) return;
        const std::string idioma = strParametro("IDIOMA");
        const runtime::Currency actual = clsGestorProgreso->curProgreso();
        // The raw value counts in units of 1/Scale, so an increment of 5 adds 5 times Scale. The
        // product is worked out in 64 bits, which keeps a large increment from overflowing.
        clsGestorProgreso->curProgreso(
            runtime::Currency::fromRaw(actual.raw() + static_cast<std::int64_t>(p_lngIncremento) *
                                                          runtime::Currency::Scale));
        clsGestorProgreso->strProcesoEnCurso(strMensaje(p_strCodigo, idioma));
        clsGestorProgreso->strProcesoGeneral("");
    });
}

// The returned function owns the environment and copies it into each new object, so it can be
// called repeatedly and outlive the caller's own environment.
std::function<std::unique_ptr<prelmo::iPresentacion>()> factoriaPresentacion(EntornoSalidas p_Entorno)
{
    return [entorno = std::move(p_Entorno)] { return std::make_unique<clsPresentacion>(entorno); };
}

}  // namespace printoutputs
