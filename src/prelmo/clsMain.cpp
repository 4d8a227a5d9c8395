#include "prelmo/clsMain.h"
#include "prelmo/Principal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <optional>
#include <utility>
#include <vector>

#include "base/QLG_FIC.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/BackgroundCopy.h"
#include "platform/FolderLock.h"
#include "platform/KeptOutputs.h"
#include "platform/TempFile.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/UsableCpus.h"
#include "platform/UserInterface.h"
#include "platform/db/ScopedTransaction.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsInspectorFicheros.h"
#include "printservices/clsFicherosSalida.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/Version.h"

namespace prelmo {

const std::array<ListaCodigos, kNumListas> kListasCodigos = {{
    {"LISTA_PAISES_INTRAC", "CODIGO"},
    {"LISTA_PAISES", "VALOR"},
    {"LISTA_PERIODOS", "VALOR"},
    {"LISTA_SIGLAS", "CODIGO"},
    {"LISTA_PROVINCIAS", "CODIGO"},
    {"LISTA_ID_PAIS_RESID", "CODIGO"},
    {"LISTA_LIBROS", "CODIGO"},
    {"LISTA_OPERACION_EXPEDIDAS", "CODIGO"},
    {"LISTA_OPERACION_RECIBIDAS", "CODIGO"},
    {"LISTA_OPERACION_BIENES_INVERSION", "CODIGO"},
    {"LISTA_OPER_INTRAC", "CODIGO"},
    {"LISTA_DECLARADO", "CODIGO"},
    {"LISTA_TIPOS_IMPOSITIVOS_XUQ", "CODIGO"},
    {"LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS", "CODIGO"},
    {"LISTA_TIPOS_IMPOSITIVOS_IGIC", "CODIGO"},
    {"LISTA_TIPOS_RECARGO_EQUIVALENCIA", "CODIGO"},
    {"LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC", "CODIGO"},
    {"LISTA_SITUACION_INMUEBLE", "CODIGO"},
    {"LISTA_MEDIO_COBRO", "CODIGO"},
    {"LISTA_MEDIO_PAGO", "CODIGO"},
}};

namespace {

std::string texto(const runtime::Variant* p_Valor)
{
    std::string resultado;
    if (p_Valor) p_Valor->toString(resultado);
    return resultado;
}

}  // namespace

clsMain::clsMain(Factorias p_Factorias, db::Database* p_Dtb, std::string p_strCarpeta, std::string p_strLineaComandos)
    : clsMain(std::move(p_Factorias), p_Dtb, nullptr, std::move(p_strCarpeta), std::move(p_strLineaComandos))
{
}

clsMain::clsMain(Factorias p_Factorias, db::Database* p_Dtb, std::shared_ptr<const ReferenciaCargada> p_Referencia,
                 std::string p_strCarpeta, std::string p_strLineaComandos)
    : m_Factorias(std::move(p_Factorias)),
      m_Dtb(p_Dtb),
      m_strCarpeta(std::move(p_strCarpeta)),
      m_strLineaComandos(std::move(p_strLineaComandos)),
      m_objParametros(std::make_unique<printservices::clsGestorParametros>()),
      m_Referencia(std::move(p_Referencia)),
      m_objErrores(std::make_unique<printservices::ClsGestorErrores>())
{
    if (m_Referencia) {
        m_objProcesador = m_Referencia->objProcesador;
        m_objObjetos = m_Referencia->objObjetos;
        m_Listas = m_Referencia->Listas;
    } else {
        m_objProcesador = std::make_shared<formats::clsProcesadorFicheros>();
        m_objObjetos = std::make_shared<objects::clsgestorObjetos>();
    }
    m_objErrores->lngNumMaximoAvisos = 1000;
    m_objErrores->lngNumMaximoErrores = 1000;
    if (m_Factorias.gestorXML) m_objGestorXML = m_Factorias.gestorXML();
    m_objMensajes = m_Referencia ? m_Referencia->objMensajes : std::make_shared<printservices::clsGestorMensajes>();
    m_objReferencia = std::make_unique<clsReferencia>();
}

std::shared_ptr<const ReferenciaCargada> ReferenciaCargada::cargar(db::Database* p_Dtb)
{
    auto referencia = std::make_shared<ReferenciaCargada>();
    referencia->objObjetos = std::make_shared<objects::clsgestorObjetos>();
    referencia->objProcesador = std::make_shared<formats::clsProcesadorFicheros>();
    referencia->objMensajes = std::make_shared<printservices::clsGestorMensajes>();
    if (!referencia->objObjetos->booCargarGestorObjetos(p_Dtb, "WV_OBJETOS")) return nullptr;
    if (!referencia->objProcesador->booFormatos_Cargar(p_Dtb, "WV_FORMATO_ENTRADA")) return nullptr;
    if (!referencia->objMensajes->booCargarMensajes(p_Dtb, "WV_MENSAJES")) return nullptr;
    auto configuracion = std::make_shared<printservices::clsGestorParametros>();
    if (!configuracion->booCargarConfiguracion(p_Dtb, "WV_PARAMETROS")) return nullptr;
    referencia->objConfiguracion = std::move(configuracion);
    referencia->objFormatoLog = printservices::ClsGestorErrores::formatoLog(p_Dtb, "WV_FORMATO_LOG");
    if (!referencia->objFormatoLog) return nullptr;
    for (std::size_t i = 0; i < kNumListas; ++i)
        if (!referencia->Listas[i].booCargar_Descripciones(p_Dtb, kListasCodigos[i].strTabla,
                                                           kListasCodigos[i].strCampoClave))
            return nullptr;
    referencia->lngColumnaClaveLibro = clsMain::lngPosicionCampo("2", "CLAVE_LIBRO", *referencia->objProcesador);
    return referencia;
}

clsMain::~clsMain() = default;

int clsMain::hilosLibrosPorDefecto()
{
    // The reading itself takes a share of every record: past about ten
    // workers it waits for none of them, and more only crowd its thread.
    // It waits on them for the rest, so one more worker than CPUs keeps
    // them busy; on two, where the reading's share is most of what a third
    // worker would add, two beat three (and three beat one and ten).
    // OSTRELO_PRINT_WORKERS sets it, to measure (0: none).
    if (const char* pedidos = std::getenv("OSTRELO_PRINT_WORKERS"); pedidos && *pedidos)
        return std::clamp(std::atoi(pedidos), 0, 64);
    const unsigned procesadores = platform::usableCpus();
    if (procesadores <= 1) return 0;
    if (procesadores == 2) return 2;
    return static_cast<int>(std::min(10U, procesadores + 1));
}

std::string clsMain::strFicheroTrabajo(const char* p_strNombre) const
{
    return QLG_FIC::strComponerRuta(m_strCarpeta, p_strNombre);
}

void clsMain::CopiarATrabajo(const std::string& p_strOrigen, const char* p_strNombre)
{
    const std::string destino = strFicheroTrabajo(p_strNombre);
    int error = 0;
    auto nueva = std::make_unique<platform::TempFile>();
    if (p_strOrigen == destino) return;
    if (!booPrepararCopia(p_strOrigen, destino, *nueva, error)) {
        m_booCopiaFallida = true;
        // As the support file's copier tells a failed copy: its message and
        // the target, or the cause when no message names it.
        const char* codigo = printservices::clsFicherosSalida::strCodigoFallo(error);
        const std::string idioma = m_objParametros->strParametro("IDIOMA");
        std::string texto;
        platform::quietly([&] {
            if (codigo) texto = m_objMensajes->strMensaje(codigo, "MEN", idioma) + ": " + destino;
        });
        if (texto.empty()) texto = platform::fileFailure(error ? error : EIO, destino).description();
        m_colCopiasFallidas.push_back(std::move(texto));
        return;
    }
    // The copies hold the taxpayer's data: for the owner's eyes only.
    ::chmod(nueva->path().c_str(), 0600);
    m_colCopiasPreparadas.push_back({std::move(nueva), destino});
}

bool clsMain::booPonerCopias()
{
    std::vector<CopiaPreparada> copias = std::exchange(m_colCopiasPreparadas, {});
    if (m_booCopiaFallida) return false;
    // Renamed in one folder, the copies need no room; a rename that fails
    // all the same takes the others back.
    platform::KeptOutputs anteriores;
    for (const CopiaPreparada& copia : copias)
        if (anteriores.keep(copia.strDestino) != 0) return false;
    for (CopiaPreparada& copia : copias) {
        // The last run's copy is held beside it: its name goes first, so
        // that the rename replaces nothing and does not wait for the new
        // copy's megabytes to be written out.
        anteriores.freePlace(copia.strDestino);
        if (std::rename(copia.objNueva->path().c_str(), copia.strDestino.c_str()) != 0) {
            std::string causa;
            anteriores.restore(causa);
            return false;
        }
        copia.objNueva->release();
    }
    anteriores.release();
    return true;
}

void clsMain::TerminarCopiaDatos()
{
    if (!m_fnCopiaDatos) return;
    const std::function<void()> terminar = std::move(m_fnCopiaDatos);
    m_fnCopiaDatos = nullptr;
    terminar();
}

std::vector<std::string> clsMain::colCopiasFallidas()
{
    return std::exchange(m_colCopiasFallidas, {});
}

void clsMain::AnotarCopiasFallidas(const char* p_strTipo)
{
    const std::vector<std::string> fallidas = colCopiasFallidas();
    if (fallidas.empty()) return;
    platform::quietly([&] {
        const std::string idioma = m_objParametros->strParametro("IDIOMA");
        const std::string texto = m_objMensajes->strMensaje("309", p_strTipo, idioma);
        runtime::Collection entradas;
        for (const std::string& fallida : fallidas)
            m_objErrores->booActualizarColeccionErrores(0, "309", p_strTipo, texto + " " + fallida, "", &entradas);
        m_objErrores->booGrabarListaErrores(entradas);
    });
}

namespace {

// While a run lasts, an information box (one button, nothing to choose) is
// shown once: the same text and title met again is only written to standard
// error, so that a fault met on every record does not ask for a click on
// every record. A box that offers a choice is always shown and answered by
// the user; none decides the outcome of the run.
class CajasUnicas final : public platform::UserInterface {
public:
    explicit CajasUnicas(platform::UserInterface& p_Interior) : m_Interior(p_Interior) {}

    int messageBox(const platform::MessageBoxRequest& p_Caja) override
    {
        const std::vector<int> botones = platform::messageBoxAnswers(p_Caja.style);
        if (botones.size() != 1) return m_Interior.messageBox(p_Caja);
        if (!m_colVistas.emplace(p_Caja.text, p_Caja.title).second) {
            std::fprintf(stderr, "Prelmo: %s%s%s\n", p_Caja.title.c_str(), p_Caja.title.empty() ? "" : ": ",
                         p_Caja.text.c_str());
            return botones.front();
        }
        return m_Interior.messageBox(p_Caja);
    }
    bool inputBox(const platform::InputBoxRequest& p_Caja, std::string& p_strRespuesta) override
    {
        return m_Interior.inputBox(p_Caja, p_strRespuesta);
    }
    bool chooseFile(const platform::FileChoiceRequest& p_Caja, std::string& p_strRuta) override
    {
        return m_Interior.chooseFile(p_Caja, p_strRuta);
    }
    bool chooseFolder(const platform::FolderChoiceRequest& p_Caja, std::string& p_strRuta) override
    {
        return m_Interior.chooseFolder(p_Caja, p_strRuta);
    }

private:
    platform::UserInterface& m_Interior;
    std::set<std::pair<std::string, std::string>> m_colVistas;
};

// Installs the boxes of one run and puts back, on every way out, the ones in
// use before it.
class CajasDeLaEjecucion {
public:
    CajasDeLaEjecucion()
    {
        m_Previas = platform::installUserInterface(std::make_unique<CajasUnicas>(platform::userInterface()));
    }
    ~CajasDeLaEjecucion() { platform::installUserInterface(std::move(m_Previas)); }
    CajasDeLaEjecucion(const CajasDeLaEjecucion&) = delete;
    CajasDeLaEjecucion& operator=(const CajasDeLaEjecucion&) = delete;

private:
    std::unique_ptr<platform::UserInterface> m_Previas;
};

}  // namespace

bool clsMain::booRealizarDeclaraciones(printservices::ProgressSink& p_Progreso)
{
    const CajasDeLaEjecucion cajas;
    return booRealizar(p_Progreso);
}

bool clsMain::booRealizar(printservices::ProgressSink& p_Progreso)
{
    bool correcto = true;
    m_Progreso = &p_Progreso;
    if (!platform::quietly([&] { return booInicializarAplicacion(); })) return false;
    bool comprobado = false;
    if (!platform::quietly([&] {
        if (booComprobarFicheroDatos()) {
            comprobado = true;
            CopiarATrabajo(m_objParametros->strFicheroParametros, "XUQPAR.TXT");
            // The data file's copy is made, and put in place of the last
            // run's, while its records are read; the run waits for it before
            // its outputs, so that a copy that failed fails the run there.
            const std::string datos = m_objParametros->strParametro("F_DATOS");
            const std::string copiaDatos = strFicheroTrabajo("XUQDAT.TXT");
            std::optional<platform::BackgroundCopy> copiando;
            if (datos != copiaDatos) copiando.emplace(datos, m_strCarpeta);
            m_fnCopiaDatos = [&] {
                // Put beside the last run's copy, to take its place with
                // the other two.
                // Renamed to a free name, so that the support file's fsync
                // does not wait for this copy's megabytes too.
                auto nueva = std::make_unique<platform::TempFile>();
                if (copiando && nueva->createBeside(copiaDatos, ".", ".tmp") && nueva->freeName() &&
                    copiando->place(nueva->path())) {
                    ::chmod(nueva->path().c_str(), 0600);
                    m_colCopiasPreparadas.push_back({std::move(nueva), copiaDatos});
                } else {
                    CopiarATrabajo(datos, "XUQDAT.TXT");
                }
            };
            if (!platform::quietly([&] { return booLeerFicheroDatos(p_Progreso); })) correcto = false;
            TerminarCopiaDatos();
            // Told after the log was written: the run has failed already.
            if (!m_colCopiasFallidas.empty()) correcto = false;
            AnotarCopiasFallidas("GRV");
        } else {
            correcto = false;
        }
    }))
        correcto = false;
    m_fnCopiaDatos = nullptr;
    // The log's copy, also after a failed check, when no log was written:
    // the copier then says so. Once the log exists, its copy that fails is
    // told in the log as a warning: the run's outcome is made by then.
    const std::string log = m_objParametros->strParametro("F_ERRORES");
    if (!platform::quietly([&] { CopiarATrabajo(log, "XUQERR.TXT"); })) correcto = false;
    if (comprobado && QLG_FIC::booExisteFichero(log)) AnotarCopiasFallidas("AVI");
    m_colCopiasFallidas.clear();
    // The three copies tell one run: they take the last run's place
    // together, or, when one could not be made, none does.
    booPonerCopias();
    m_booCopiaFallida = false;
    return correcto;
}

bool clsMain::booInicializarAplicacion()
{
    std::string paso;
    bool correcto = false;
    bool validado = false, logListo = false;
    platform::Failure fallo;
    const bool sinFallo = platform::catchFailure(
        [&] {
            // The reference tables are read under one shared lock, not one
            // per statement.
            std::optional<db::ReadTransaction> lectura;
            if (m_Dtb) lectura.emplace(*m_Dtb);
            paso = "Inicializando variables ...";
            const std::string lineaComandos = m_strLineaComandos;

            paso = "Cargando fichero de configuración ...";
            if (m_Referencia) m_objParametros->CopiarConfiguracion(*m_Referencia->objConfiguracion);
            else if (!m_objParametros->booCargarConfiguracion(m_Dtb, "WV_PARAMETROS")) return;

            paso = "Cargando fichero de parámetros ...";
            bool aceptado = false;
            if (!m_objParametros->booCargar_FicParametros(lineaComandos, aceptado, false) || !aceptado) return;

            paso = "Validando Fichero de parámetros ...";
            std::string error;
            if (!m_objParametros->booValidarParametros(error)) {
                platform::MsgBox(error, platform::vb::Exclamation, "Fichero INI");
                return;
            }
            // The program's own texts (the buttons of its boxes among them)
            // speak the run's language, as its message table does.
            runtime::setSystemLanguage(m_objParametros->strParametro("IDIOMA"));
            validado = true;

            paso = "Obteniendo nombre del fichero de datos ...";
            const std::string datos = m_objParametros->strParametro("F_DATOS");
            if (runtime::trim(m_objParametros->strParametro("F_INTERNET")).empty()) {
                printservices::clsInspectorFicheros contador;
                m_booSoporteH = contador.booCalculoGeneral_MarcaH(datos, 0);
            }

            paso = "Cargando el gestor de Objetos ...";
            if (!m_Referencia && !m_objObjetos->booCargarGestorObjetos(m_Dtb, "WV_OBJETOS")) return;

            paso = "Cargando el gestor de Ficheros ...";
            if (!m_Referencia && !m_objProcesador->booFormatos_Cargar(m_Dtb, "WV_FORMATO_ENTRADA")) return;

            paso = "Cargando el gestor XML ...";
            // The work folder takes the generator's work file and the run's
            // copies: a run that cannot have it stops here, saying why.
            std::string causa;
            if (!QLG_FIC::booCrearRuta(m_strCarpeta, causa)) throw platform::Failure(causa);
            if (!m_objGestorXML) return;
            m_objGestorXML->strXUQNET = strFicheroTrabajo("XUQNET.TXT");
            m_objGestorXML->lngMaxDeclaraciones = 101;
            m_objGestorXML->lngMaxTamaño = 2000000;
            if (!m_objGestorXML->booCargarFormato(m_Dtb, "WV_FORMATO_XML")) return;

            paso = "Cargando el gestor de Errores ...";
            const std::string log = m_objParametros->strParametro("F_ERRORES");
            m_objErrores->strFicheroErrores = log;
            // Ostrelo reads the log there: without its folder the run could
            // tell nothing.
            std::string carpetaLog = QLG_FIC::strExtraerRuta(log, false);
            if (carpetaLog.size() > 1 && carpetaLog.back() == '/') carpetaLog.pop_back();
            if (!carpetaLog.empty() && !QLG_FIC::booCrearRuta(carpetaLog, causa))
                throw platform::Failure(causa);
            if (QLG_FIC::booExisteFichero(log) && !QLG_FIC::booBorrarFichero(log))
                throw platform::Failure(QLG_FIC::lastErrorText());
            if (!(m_Referencia ? m_objErrores->booInicializar(m_Referencia->objFormatoLog)
                               : m_objErrores->booInicializar(m_Dtb, "WV_FORMATO_LOG")))
                return;
            logListo = true;

            paso = "Cargando gestor de mensajes ...";
            if (!m_Referencia && !m_objMensajes->booCargarMensajes(m_Dtb, "WV_MENSAJES")) return;

            for (std::size_t i = 0; i < kNumListas && !m_Referencia; ++i)
                if (!m_Listas[i].booCargar_Descripciones(m_Dtb, kListasCodigos[i].strTabla,
                                                         kListasCodigos[i].strCampoClave))
                    return;
            correcto = true;
        },
        fallo);
    if (!sinFallo) {
        platform::MsgBox(paso + "\r\n" + fallo.description(), platform::vb::Information, "Inicializando Aplicación");
        // Ostrelo learns the outcome from the log, not from the box: once
        // the log's place is known, the failure is written there too.
        if (validado) RegistrarFalloInicio(logListo, paso + " " + fallo.description());
        return false;
    }
    // Nothing of the run's outputs is written before the lock is held.
    return correcto && booTomarCarpeta();
}

void clsMain::RegistrarFalloInicio(bool p_booLogListo, const std::string& p_strTexto)
{
    platform::quietly([&] {
        if (!p_booLogListo) {
            const std::string log = m_objParametros->strParametro("F_ERRORES");
            // Where the log's folder cannot be had, the box alone tells it.
            std::error_code error;
            if (runtime::isBlank(log) || !std::filesystem::is_directory(std::filesystem::path(log).parent_path(), error))
                return;
            m_objErrores->strFicheroErrores = log;
            if (QLG_FIC::booExisteFichero(log) && !QLG_FIC::booBorrarFichero(log)) return;
            if (!(m_Referencia ? m_objErrores->booInicializar(m_Referencia->objFormatoLog)
                               : m_objErrores->booInicializar(m_Dtb, "WV_FORMATO_LOG")))
                return;
        }
        m_objErrores->booGrabarErrorEjGrave(p_strTexto, "");
    });
}

bool clsMain::booComprobarFicheroDatos()
{
    const std::string titulo = strTituloModulo();

    bool correcto = false;
    std::string extra;
    if (!platform::guarded("Realizar Copia", [&] {
            const std::string datos = m_objParametros->strParametro("F_DATOS");
            const std::string limpio = runtime::trim(datos);
            if (limpio.empty() || limpio == "-") return;
            if (!QLG_FIC::booExisteFichero(datos)) {
                extra = " (" + datos + ")";
                return;
            }
            correcto = true;
        }))
        correcto = false;
    if (correcto) return true;
    const std::string idioma = m_objParametros->strParametro("IDIOMA");
    platform::MsgBox(m_objMensajes->strMensaje("504", "MEN", idioma) + extra, platform::vb::Information, titulo);
    return false;
}

std::int32_t clsMain::lngPosicionCampo(const std::string& p_strFormato, const std::string& p_strCampo,
                                       const formats::clsProcesadorFicheros& p_Procesador)
{
    // Each entry: format name, number, first column, last column, length,
    // type, default, field name, description... The field is found by its
    // name, the eighth: its description is words for the user to read.
    constexpr std::int32_t kUltimaColumna = 4;
    constexpr std::int32_t kNombre = 8;
    const std::string buscado = runtime::trimUpper(p_strCampo);
    runtime::Collection datos;
    p_Procesador.ObtenerDatosFormato(p_strFormato, datos);
    for (const runtime::Variant& entrada : datos) {
        const runtime::Collection* campo = entrada.collectionPtr();
        if (!campo || campo->count() < kNombre) continue;
        if (runtime::trimUpper(texto(campo->find(runtime::Collection::Index(kNombre)))) != buscado) continue;
        std::int32_t ultima = 0;
        const runtime::Variant* columna = campo->find(runtime::Collection::Index(kUltimaColumna));
        if (columna && columna->tryGetLong(ultima)) return ultima;
        return 0;
    }
    return 0;
}

}  // namespace prelmo
