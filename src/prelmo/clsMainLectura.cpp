// The run over the data file: the filing object is set up, the file read
// line by line, each record checked and handed to its loader and to the
// declaration's disk file, the declaration closed and checked, the outputs
// made when nothing went wrong, and every finding written to the log.
#include "prelmo/clsMain.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "base/FCC.h"
#include "base/QLG_FIC.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/MessageBoxCount.h"
#include "prelmo/BookReadAhead.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Principal.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsPresentador.h"
#include "prelmo/clsReferencia.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Date.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/Version.h"
#include "screens/FCC_PAN.h"

namespace prelmo {

namespace {

constexpr const char* kTituloLectura = "Leer Fichero de Datos";

std::string strFechaHora(const runtime::Date& p_Momento)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d %02d:%02d:%02d", p_Momento.day(), p_Momento.month(),
                  p_Momento.year(), p_Momento.hour(), p_Momento.minute(), p_Momento.second());
    return texto;
}

std::string strTituloProceso()
{
    std::string titulo = "Ardenako Kontseilua - 2014 (V." + std::to_string(runtime::kVersionMajor) + "." +
                         std::to_string(runtime::kVersionMinor);
    if (runtime::kVersionRevision > 0) titulo += "." + std::to_string(runtime::kVersionRevision);
    return titulo + ")";
}

}  // namespace

// The reading's state, shared by its steps: each step is a member, so that
// the record loop reaches it without looking anything up again.
class clsMain::Lectura {
public:
    Lectura(clsMain& p_Main, printservices::ProgressSink& p_Progreso) : m_Main(p_Main), m_Progreso(p_Progreso) {}

    bool booLeer();

private:
    // What the record loop knows of the line it took: its type, the format
    // its loader takes it by, its book key and its length in characters.
    struct Registro {
        std::string tipo;
        std::string formato;
        std::string libro;
        std::int32_t longitud = 0;
    };

    // Any unexpected failure of a step is shown, fails the run and the run
    // goes on with its next step: the next test of the loop ends the reading.
    template <class Paso>
    void paso(Paso&& p_Paso)
    {
        if (!platform::guarded(kTituloLectura, p_Paso)) errorEjecucion = true;
    }
    bool cancelado() const { return m_Progreso.booCancelado() || booTerminacionPedida(); }
    std::string mensaje(const char* p_strCodigo) const
    {
        return runtime::trim(m_Main.m_objMensajes->strMensaje(p_strCodigo, "MEN", idioma));
    }
    void hallazgo(const char* p_strCodigo, std::int32_t p_lngNumero, const std::string& p_strTipo,
                  const std::string& p_strExtra)
    {
        if (!presentacion) return;
        FuncionesEspecialesObjetos::ColeccionarError(*presentacion, p_strCodigo, p_lngNumero, referencia, idioma,
                                                     errores, p_strTipo, p_strExtra);
    }
    // A finding of the whole file, not of the declaration being read.
    void hallazgoSinReferencia(const char* p_strCodigo, std::int32_t p_lngNumero, const std::string& p_strTipo,
                               const std::string& p_strExtra)
    {
        const std::string anterior = referencia;
        referencia.clear();
        hallazgo(p_strCodigo, p_lngNumero, p_strTipo, p_strExtra);
        referencia = anterior;
    }
    std::string mensajeRegistros();
    runtime::Currency porcentaje() const;
    void decirCuenta(std::int32_t p_lngDeclaraciones, std::int32_t p_lngRegistros);
    void contarLibro();
    void cuentaAlDia()
    {
        if (cuentaRetenida) decirCuenta(cuentaRetenida->first, cuentaRetenida->second);
    }
    std::int32_t numeroDeclaraciones() const
    {
        return presentacion ? presentacion->colDeclaraciones.count() : 0;
    }
    std::string etiqueta(const std::string& p_strTipo, const char* p_strMensaje, const std::string& p_strValor) const
    {
        return "(" + mensaje("102") + " " + p_strTipo + "): " + mensaje(p_strMensaje) + " = " + p_strValor;
    }

    void MostrarProgreso();
    void CrearPresentacion();
    void PrepararPresentacion();
    void AbrirFichero();
    void LeerRegistros();
    void CrearAdelanto();
    bool booSiguienteLinea(std::string& p_strLinea)
    {
        return adelanto ? adelanto->getline(datos, p_strLinea) : static_cast<bool>(std::getline(datos, p_strLinea));
    }
    // Anything but a book record may change what the workers read.
    void PararAdelanto()
    {
        if (adelanto) adelanto->Parar();
    }
    clsDeclaracion* declaracionActual();
    void TomarLinea();
    bool booConvertirLinea();
    void ValidarRegistro(Registro& p_Registro);
    void TomarCabecera(const Registro& p_Registro);
    void TomarDeclarante(const Registro& p_Registro);
    void TomarLibro(const Registro& p_Registro);
    void ComprobarErroresGraves();
    void AcabarLectura();
    void ComprobarFinal(bool p_booCanceladoLectura);
    void CerrarDeclaracion();
    void HacerSalidas(bool p_booCanceladoLectura);
    void HacerSalidaInternet();
    void HacerSalidaPapel();
    bool booTerminar();

    clsMain& m_Main;
    printservices::ProgressSink& m_Progreso;

    bool errorEjecucion = false;
    bool registroRechazado = false;
    bool declaracionInvalida = false;
    bool declaranteCorrecto = true;
    bool visto0 = false, visto6 = false, vistoDeclarante = false, vistoLibro = false;
    bool canceladoSalida = false;
    bool salidasCorrectas = false;
    std::int32_t declaraciones = 0;
    std::int32_t registros = 0;
    std::int64_t bytes = 0;
    std::int64_t longitudFichero = 0;
    std::string referencia;
    std::string idioma;
    std::string fichero;
    std::string textoDetalle;

    runtime::Collection errores;
    std::unique_ptr<iPresentacion> presentacion;
    // The read-ahead of the book records once the loop is done with it: its
    // workers let go of what it held while the run goes on, and are waited
    // for before the filing ends.
    std::unique_ptr<BookReadAhead> adelantoAcabado;
    std::int32_t columnaClave = 0;
    // The progress text of every book record: looked up again only while a
    // lookup shows something, so that each box is shown as often as before.
    std::string textoRegistros;
    // The book records' count, and the bar's position with it, are told to
    // the progress window a few times a second, not after every record: the
    // window draws them no oftener, and making and setting the text took a
    // sixth of the reading's thread (the bar, drawn at once, moved every few
    // records). A count held back is told before the reading takes anything
    // else in, and every one is told while its message's lookup shows a box.
    using Reloj = std::chrono::steady_clock;
    static constexpr auto kPausaCuenta = std::chrono::milliseconds(10);
    Reloj::time_point cuentaDicha{};
    std::optional<std::pair<std::int32_t, std::int32_t>> cuentaRetenida;
    // Book records taken so far: the clock is looked at every 64 of them, and
    // the window's events served every 16 (it serves them at most every few
    // milliseconds whatever it is asked).
    std::uint32_t librosTomados = 0;

    // The file is read in large pieces: a return is tens of megabytes.
    std::vector<char> almacen;
    std::ifstream datos;

    bool oem = false;
    clsPresentador* presentador = nullptr;
    std::unique_ptr<BookReadAhead> adelanto;
    // Each record's line, as read, converted and as its loader takes it:
    // the room of one serves the next.
    std::string bruto;
    std::string linea;
    std::string carga;
    // The declaration the book records go to, looked up again only when
    // a declarant record has added one.
    clsDeclaracion* ultimaDeclaracion = nullptr;
    std::int32_t declaracionesVistas = -1;
};

bool clsMain::booLeerFicheroDatos(printservices::ProgressSink& p_Progreso)
{
    Lectura lectura(*this, p_Progreso);
    return lectura.booLeer();
}

bool clsMain::Lectura::booLeer()
{
    paso([&] { MostrarProgreso(); });
    paso([&] { CrearPresentacion(); });
    if (presentacion) PrepararPresentacion();

    almacen.resize(1 << 20);
    datos.rdbuf()->pubsetbuf(almacen.data(), static_cast<std::streamsize>(almacen.size()));
    paso([&] { AbrirFichero(); });

    if (!errorEjecucion && presentacion) LeerRegistros();
    datos.close();

    if (presentacion) {
        // A cancelled run is not checked as a whole: it did not read the
        // whole of the file, and its counts would be measured against totals
        // it never reached.
        const bool canceladoLectura = cancelado();
        ComprobarFinal(canceladoLectura);
        paso([&] { HacerSalidas(canceladoLectura); });
        // A run that ended before its outputs, or whose last step failed,
        // puts back what it may have replaced.
        if (!salidasCorrectas)
            platform::quietly([&] {
                std::string causa;
                presentacion->booCerrarSalidas(false, causa);
            });
    }
    return booTerminar();
}

std::string clsMain::Lectura::mensajeRegistros()
{
    if (!textoRegistros.empty()) return textoRegistros;
    const std::uint64_t cajas = platform::messageBoxesShown();
    std::string texto = mensaje("149");
    if (platform::messageBoxesShown() == cajas) textoRegistros = texto;
    return texto;
}

runtime::Currency clsMain::Lectura::porcentaje() const
{
    if (longitudFichero <= 0) return runtime::Currency();
    const double dos =
        std::nearbyint(static_cast<double>(bytes) / static_cast<double>(longitudFichero) * 10000.0) / 100.0;
    return runtime::Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(dos)) * runtime::Currency::Scale);
}

void clsMain::Lectura::decirCuenta(std::int32_t p_lngDeclaraciones, std::int32_t p_lngRegistros)
{
    cuentaRetenida.reset();
    m_Progreso.curProgreso(porcentaje());
    m_Progreso.strProcesoEnCurso(mensajeRegistros() + " " + std::to_string(p_lngDeclaraciones) + " (" +
                                 FCC::strPonerSeparadoresMiles(std::to_string(p_lngRegistros)) + ")");
    cuentaDicha = Reloj::now();
}

void clsMain::Lectura::contarLibro()
{
    ++librosTomados;
    if (textoRegistros.empty() || (librosTomados % 64 == 0 && Reloj::now() - cuentaDicha >= kPausaCuenta))
        decirCuenta(declaraciones, registros);
    else
        cuentaRetenida.emplace(declaraciones, registros);
}

void clsMain::Lectura::MostrarProgreso()
{
    columnaClave = m_Main.m_Referencia ? m_Main.m_Referencia->lngColumnaClaveLibro
                                       : lngPosicionCampo("2", "CLAVE_LIBRO", *m_Main.m_objProcesador);
    fichero = m_Main.m_objParametros->strParametro("F_DATOS");
    idioma = m_Main.m_objParametros->strParametro("IDIOMA");
    m_Progreso.strIdioma(idioma);
    m_Progreso.strTituloProceso(strTituloProceso());
    m_Progreso.strMensajeCancelacion(mensaje("229"));
    m_Progreso.curProgreso(runtime::Currency());
    m_Progreso.Mostrar();
}

void clsMain::Lectura::CrearPresentacion()
{
    presentacion = m_Main.m_Factorias.presentacion ? m_Main.m_Factorias.presentacion() : nullptr;
    if (!presentacion) throw platform::Failure("Object variable or With block variable not set", 91);
    presentacion->clsProcesadorFicheros = m_Main.m_objProcesador.get();
    presentacion->clsGestorParametros = m_Main.m_objParametros.get();
    presentacion->clsGestorObjetos = m_Main.m_objObjetos.get();
    presentacion->clsGestorMensajes = m_Main.m_objMensajes.get();
    presentacion->clsGestorErrores = m_Main.m_objErrores.get();
    presentacion->clsGestorXML = m_Main.m_objGestorXML.get();
    presentacion->clsGestorProgreso = &m_Progreso;
    presentacion->objBaseDatos = m_Main.m_Dtb;
    for (std::size_t i = 0; i < kNumListas; ++i) presentacion->Listas[i] = &m_Main.m_Listas[i];
    presentacion->objMarcasImportacion = m_Main.objMarcasImportacion;
    if (m_Main.m_Factorias.validaciones) presentacion->objValidador = m_Main.m_Factorias.validaciones();
}

// Each step on its own: one that fails fails the run, the next still runs.
void clsMain::Lectura::PrepararPresentacion()
{
    paso([&] {
        return FuncionesEspecialesObjetos::booAgregarObjeto(*m_Main.m_objObjetos, "PRESENTADOR",
                                                            presentacion->objPresentador->colValores);
    });
    paso([&] { return presentacion->booInicializar(); });
    paso([&] { return presentacion->booAsignarValoresPorDefecto(); });
    paso([&] {
        presentacion->booSoporteH = m_Main.m_booSoporteH;
        presentacion->strSelloElectronico = m_Main.m_objReferencia->strValor();
    });
    paso([&] {
        const platform::SystemClock sistema;
        const platform::Clock& reloj =
            m_Main.objReloj ? *m_Main.objReloj : static_cast<const platform::Clock&>(sistema);
        textoDetalle = strFechaHora(reloj.now()) + " " + fichero;
        hallazgo("094", declaraciones, "MEN", textoDetalle);
    });
    paso([&] {
        const std::string internet = m_Main.m_objParametros->strParametro("F_INTERNET");
        if (runtime::trim(internet).empty()) return;
        if (QLG_FIC::strExtraerExtension(internet) != "340") {
            hallazgo("637", declaraciones, "GRV", "");
            errorEjecucion = true;
        }
        if (runtime::charCount(QLG_FIC::strExtraerNombreSinExtension(internet)) > 16) {
            hallazgo("724", declaraciones, "GRV", "");
            errorEjecucion = true;
        }
    });
}

void clsMain::Lectura::AbrirFichero()
{
    datos.open(fichero, std::ios::binary);
    if (!datos) throw platform::Failure("File not found: " + fichero, 53);
    datos.seekg(0, std::ios::end);
    longitudFichero = static_cast<std::int64_t>(datos.tellg());
    datos.seekg(0, std::ios::beg);
    if (longitudFichero == 0) {
        hallazgo("613", declaraciones, "GRV", "");
        errorEjecucion = true;
    }
}

void clsMain::Lectura::LeerRegistros()
{
    std::string tipoCaracteres;
    paso([&] { tipoCaracteres = runtime::toUpper(m_Main.m_objParametros->strParametro("TIPO_CARACTERES")); });
    oem = tipoCaracteres == "ASCII";
    presentador = presentacion->objPresentador.get();
    CrearAdelanto();
    presentacion->PrepararSalidas();
    while (!cancelado() && !errorEjecucion && !registroRechazado && booSiguienteLinea(bruto)) {
        paso([&] { TomarLinea(); });
        paso([&] { ComprobarErroresGraves(); });
        if (cancelado() || errorEjecucion) break;
    }
    AcabarLectura();
}

void clsMain::Lectura::CrearAdelanto()
{
    if (m_Main.intHilosLibros <= 0 || longitudFichero < m_Main.lngBytesMinimosHilos) return;
    BookReadAhead::Settings ajustes;
    ajustes.workers = m_Main.intHilosLibros;
    ajustes.blockRecords = m_Main.lngRegistrosPorBloque;
    ajustes.pieceBytes = m_Main.lngBytesPorLectura;
    // Records of 500 characters: the file holds no more than this.
    ajustes.nifRoom = longitudFichero / 500;
    ajustes.oem = oem;
    ajustes.keyColumn = columnaClave;
    paso([&] {
        adelanto = BookReadAhead::create(*presentacion, m_Main.m_Factorias.validaciones, m_Main.m_Dtb, ajustes);
    });
}

clsDeclaracion* clsMain::Lectura::declaracionActual()
{
    const std::int32_t n = presentacion->colDeclaraciones.count();
    if (n != declaracionesVistas) {
        ultimaDeclaracion = presentacion->objDeclaracion(n);
        declaracionesVistas = n;
    }
    return ultimaDeclaracion;
}

// One line of the file: converted, checked, and handed to what its type
// and format say.
void clsMain::Lectura::TomarLinea()
{
    if (!booConvertirLinea()) return;
    ++registros;
    Registro registro;
    registro.tipo = runtime::firstChar(linea);
    registro.formato = registro.tipo;
    carga = linea;
    ValidarRegistro(registro);
    if (registroRechazado) return;
    registro.longitud = static_cast<std::int32_t>(runtime::charCount(linea));

    const std::string& formato = registro.formato;
    const bool deLibro = formato == "2" || formato == "3" || formato == "4" || formato == "5";
    if (!deLibro) cuentaAlDia();
    if (formato == "0" || formato == "6") {
        TomarCabecera(registro);
    } else if (formato == "1") {
        TomarDeclarante(registro);
    } else if (deLibro) {
        TomarLibro(registro);
    } else {
        PararAdelanto();
        errorEjecucion = true;
        hallazgoSinReferencia("607", registros, "GRV", "");
    }
}

// The line in this program's text, as the read-ahead made it or made here;
// false for a blank line, which is no record.
bool clsMain::Lectura::booConvertirLinea()
{
    if (!bruto.empty() && bruto.back() == '\r') bruto.pop_back();
    bool convertida = false;
    if (!(adelanto && adelanto->booLineaConvertida(linea, convertida))) {
        linea = oem ? FuncionesBasicas::strOemAnsi(bruto) : platform::toUtf8(platform::CodePage::Ansi, bruto);
        convertida = FCC::booConvertir_Cadena_HOST(linea, true, true, true, true);
    }
    if (!convertida) errorEjecucion = true;
    registroRechazado = false;
    return !runtime::isBlank(linea);
}

// A book record's key gives the format its loader takes it by; then the
// record is checked against its format. Either failing rejects it.
void clsMain::Lectura::ValidarRegistro(Registro& p_Registro)
{
    const std::string& tipo = p_Registro.tipo;
    if (tipo == "2") {
        const std::size_t desplazamiento =
            columnaClave > 0 ? runtime::byteOffset(linea, static_cast<std::size_t>(columnaClave - 1)) : linea.size();
        const ClaveLibro* clave = nullptr;
        if (desplazamiento < linea.size()) {
            p_Registro.libro = linea.substr(desplazamiento, runtime::charBytes(linea, desplazamiento));
            clave = claveLibro(p_Registro.libro);
        }
        if (clave) {
            carga[desplazamiento] = clave->chrCarga;
            p_Registro.formato = clave->strFormato;
        } else {
            hallazgo("050", presentacion->objValidador ? presentacion->objValidador->lngNumeroRegistro + 1 : 1,
                     "GRV", "");
            registroRechazado = true;
        }
    }
    if (registroRechazado) return;
    runtime::Collection fallos;
    bool formatoCorrecto = false;
    if (!(adelanto && tipo == "2" && adelanto->booFormatoValidado(carga, formatoCorrecto, fallos)))
        formatoCorrecto = m_Main.m_objProcesador->booFTO_Validar(carga, fallos, true);
    if (!formatoCorrecto) {
        const std::int32_t numero = presentacion->objValidador ? presentacion->objValidador->lngNumeroRegistro + 1 : 1;
        for (const runtime::Variant& fallo : fallos) {
            std::string texto;
            fallo.toString(texto);
            textoDetalle = texto;
            hallazgo("050", numero, "GRV", texto);
        }
        registroRechazado = true;
    }
}

// The presenter's records: 0 before, 6 after the declarations it presents.
void clsMain::Lectura::TomarCabecera(const Registro& p_Registro)
{
    PararAdelanto();
    bool longitudMal = false;
    if (p_Registro.formato == "0") {
        if (p_Registro.longitud != 500) longitudMal = true;
        visto0 = true;
        bytes += 500;
    } else {
        if (p_Registro.longitud != 300) longitudMal = true;
        visto6 = true;
        bytes += 300;
    }
    if (longitudMal) {
        errorEjecucion = true;
        referencia.clear();
        hallazgo("007", numeroDeclaraciones(), "GRV",
                 etiqueta(p_Registro.tipo, "501",
                          m_Main.m_objProcesador->strFTO_ExtraerCampo(linea, "NIF_PRESENTADOR", "", 0)));
    }
    if (visto6 && !visto0) {
        errorEjecucion = true;
        hallazgo("611", declaraciones, "GRV", "");
    }
    if (errorEjecucion) return;
    if (!presentador->booCargarRegistro(linea, errores, p_Registro.tipo, declaranteCorrecto) || !declaranteCorrecto)
        declaracionInvalida = true;
    if (vistoDeclarante || vistoLibro) {
        errorEjecucion = true;
        declaracionInvalida = true;
        const std::string anterior = referencia;
        referencia = presentacion->strReferencia();
        hallazgo("640", 0, "GRV", "");
        referencia = anterior;
    }
}

// A declarant's record opens a declaration: a file holds one.
void clsMain::Lectura::TomarDeclarante(const Registro& p_Registro)
{
    PararAdelanto();
    vistoDeclarante = true;
    if (visto0 && !visto6) {
        errorEjecucion = true;
        hallazgo("605", declaraciones, "GRV", "");
    }
    if (presentacion->colDeclaraciones.count() > 0 && !errorEjecucion) {
        errorEjecucion = true;
        hallazgo("723", numeroDeclaraciones(), "GRV", "");
        clsDeclaracion* primera = presentacion->objDeclaracion(presentacion->colDeclaraciones.count());
        if (primera && primera->objFicheroDisco) primera->objFicheroDisco->Cerrar();
        if (primera && !primera->booValidarPorcentajeNifsErroneos(errores)) {
            declaranteCorrecto = false;
            declaracionInvalida = true;
        }
        vistoDeclarante = false;
    }
    if (p_Registro.longitud != 500) {
        errorEjecucion = true;
        hallazgo("007", declaraciones, "GRV",
                 etiqueta(p_Registro.tipo, "502",
                          m_Main.m_objProcesador->strFTO_ExtraerCampo(linea, "NIF_DECLARANTE", "", 0)));
    }
    if (errorEjecucion) return;
    auto declaracion = std::make_shared<clsDeclaracion>();
    ++declaraciones;
    declaranteCorrecto = true;
    declaracion->lngNumeroDeclaracion = presentacion->colDeclaraciones.count() + 1;
    declaracion->objPresentacion = presentacion.get();
    if (!declaracion->objDeclarante->booCargarRegistro(linea, errores, p_Registro.tipo, declaranteCorrecto))
        errorEjecucion = true;
    if (!declaranteCorrecto) declaracionInvalida = true;
    bytes += 500;
    presentacion->colDeclaraciones.add(runtime::Variant(declaracion));
    m_Progreso.ProcesarEventos();
    if (!errorEjecucion && !declaracion->booGuardarRegistro(linea, p_Registro.tipo)) errorEjecucion = true;
    m_Progreso.curProgreso(porcentaje());
    m_Progreso.strProcesoEnCurso(mensaje("149") + " " + std::to_string(declaracion->lngNumeroDeclaracion));
    m_Progreso.ProcesarEventos();
}

// A book record goes to its loader and to the declaration's disk file, by
// the read-ahead when it runs.
void clsMain::Lectura::TomarLibro(const Registro& p_Registro)
{
    const std::string& formato = p_Registro.formato;
    clsDeclaracion* declaracion = declaracionActual();
    if (declaracion && declaranteCorrecto) {
        if (p_Registro.longitud != 500) {
            errorEjecucion = true;
            std::string nif = m_Main.m_objProcesador->strFTO_ExtraerCampo(linea, "NIF_DECDO", "", 0);
            if (runtime::trim(nif).empty()) nif = m_Main.m_objProcesador->strFTO_ExtraerCampo(linea, "NOMBRE", "", 0);
            hallazgo("007", presentacion->objValidador ? presentacion->objValidador->lngNumeroRegistro : 0, "GRV",
                     etiqueta("2", "503", nif));
        }
        vistoLibro = true;
        const bool cargado =
            adelanto ? adelanto->booCargarRegistro(*declaracion, carga, errores, formato, p_Registro.libro, registros,
                                                   idioma)
                     : declaracion->objLibro->booCargarRegistro(carga, errores, formato, p_Registro.libro, registros,
                                                                idioma);
        if (!cargado) declaracionInvalida = true;
        if (!errorEjecucion && !(adelanto ? adelanto->booGuardarRegistro(*declaracion, linea, formato)
                                          : declaracion->booGuardarRegistro(linea, formato)))
            errorEjecucion = true;
        bytes += 500;
    } else {
        errorEjecucion = true;
        hallazgoSinReferencia("603", declaraciones, "GRV", "");
    }
    contarLibro();
    if (librosTomados % 16 == 0) m_Progreso.ProcesarEventos();
}

void clsMain::Lectura::ComprobarErroresGraves()
{
    if (!m_Main.m_objErrores->booDemasiadosErroresGraves()) return;
    errorEjecucion = true;
    hallazgoSinReferencia("721", numeroDeclaraciones(), "MEN", std::to_string(m_Main.m_objErrores->lngNumMaximoErrores));
}

void clsMain::Lectura::AcabarLectura()
{
    paso([&] { cuentaAlDia(); });
    m_Main.m_lngRegistrosAdelantados = adelanto ? adelanto->lngTomados() : 0;
    m_Main.m_lngRegistrosRehechos = adelanto ? adelanto->lngRehechos() : 0;
    if (adelanto) adelanto->Acabar();
    adelantoAcabado = std::move(adelanto);
    paso([&] {
        if (!m_Main.m_objErrores->booDemasiadosAvisos()) return;
        hallazgoSinReferencia("722", numeroDeclaraciones(), "MEN",
                              std::to_string(m_Main.m_objErrores->lngNumMaximoAvisos));
    });
}

// The checks of the file as a whole, once it is read.
void clsMain::Lectura::ComprobarFinal(bool p_booCanceladoLectura)
{
    // A file of blank lines holds no record, as an empty one: nothing to
    // file, and no output is made of it.
    paso([&] {
        if (p_booCanceladoLectura || errorEjecucion || longitudFichero == 0 || registros > 0) return;
        hallazgo("613", declaraciones, "GRV", "");
        errorEjecucion = true;
    });
    paso([&] {
        if (p_booCanceladoLectura) return;
        if (!errorEjecucion && presentacion->colDeclaraciones.count() == 0 && visto0) {
            errorEjecucion = true;
            referencia.clear();
            hallazgo("638", 0, "GRV", textoDetalle);
        }
    });
    paso([&] {
        if (p_booCanceladoLectura || errorEjecucion || registroRechazado ||
            presentacion->colDeclaraciones.count() == 0)
            return;
        CerrarDeclaracion();
    });
}

// The last declaration's disk file closed and the declaration checked whole.
void clsMain::Lectura::CerrarDeclaracion()
{
    clsDeclaracion* declaracion = presentacion->objDeclaracion(presentacion->colDeclaraciones.count());
    if (declaracion->objFicheroDisco) declaracion->objFicheroDisco->Cerrar();
    if (declaranteCorrecto && !declaracionInvalida && !declaracion->booValidarDeclaracion(errores)) {
        declaranteCorrecto = false;
        declaracionInvalida = true;
    }
    referencia = declaracion->strReferencia;
    if (!declaracion->booValidarPorcentajeNifsErroneos(errores)) {
        declaranteCorrecto = false;
        declaracionInvalida = true;
    }
    m_Progreso.curProgreso(porcentaje());
    m_Progreso.strProcesoEnCurso(mensaje("149") + " " + std::to_string(declaracion->lngNumeroDeclaracion));
}

void clsMain::Lectura::HacerSalidas(bool p_booCanceladoLectura)
{
    if (p_booCanceladoLectura) {
        errorEjecucion = true;
        referencia.clear();
        hallazgo("111", 0, "MEN", "");
        return;
    }
    // The copies of the run's files made so far: one that failed
    // fails the run before any output, told as the copier tells it.
    m_Main.TerminarCopiaDatos();
    for (const std::string& fallida : m_Main.colCopiasFallidas()) {
        hallazgoSinReferencia("309", 0, "GRV", fallida);
        errorEjecucion = true;
    }
    if (errorEjecucion || declaracionInvalida || registroRechazado) {
        hallazgo("099", numeroDeclaraciones(), "MEN", "");
        return;
    }
    m_Progreso.curProgreso(runtime::Currency());
    // A name of blanks is no name here either: the paper branch.
    const std::string internet = m_Main.m_objParametros->strParametro("F_INTERNET");
    if (!runtime::trim(internet).empty())
        HacerSalidaInternet();
    else
        HacerSalidaPapel();
    // Only a run that made every output keeps them: any other puts
    // back what stood before at each of their places.
    std::string causa;
    salidasCorrectas = !errorEjecucion && !declaracionInvalida;
    if (!presentacion->booCerrarSalidas(salidasCorrectas, causa)) hallazgoSinReferencia("085", 0, "GRV", causa);
    hallazgo(!errorEjecucion && !declaracionInvalida ? "098" : "099", numeroDeclaraciones(), "MEN", "");
}

void clsMain::Lectura::HacerSalidaInternet()
{
    if (!presentacion->booValidarEjercicioPeriodoXML(errores)) declaracionInvalida = true;
    if (errorEjecucion || declaracionInvalida || presentacion->booObtenerInternet(errores, visto0)) return;
    errorEjecucion = true;
    // The sheet's print job or its PDF that failed.
    const std::string fallo = presentacion->strFalloSalidas();
    if (!fallo.empty()) hallazgoSinReferencia("085", 0, "GRV", fallo);
}

void clsMain::Lectura::HacerSalidaPapel()
{
    std::string soporte;
    if (!presentacion->booSeleccionarUnidad(canceladoSalida, errores, soporte)) errorEjecucion = true;
    const std::string anterior = referencia;
    if (canceladoSalida) {
        errorEjecucion = true;
        referencia.clear();
        hallazgo("304", 0, "AVI", "");
    } else if (errorEjecucion) {
        referencia.clear();
        hallazgo("085", 0, "GRV", presentacion->strFalloSalidas());
    } else if (!presentacion->booObtenerSalidas(soporte)) {
        // A print job or the PDF file that failed is told in the
        // log, not only by the closing finding.
        errorEjecucion = true;
        referencia.clear();
        hallazgo("085", 0, "GRV", presentacion->strFalloSalidas());
    }
    referencia = anterior;
    if (!errorEjecucion)
        platform::MsgBox(runtime::systemText("prelmo.supportWritten", {soporte}), platform::vb::Information);
}

// The log, the progress window's last words and the declaration's end.
bool clsMain::Lectura::booTerminar()
{
    if (declaracionInvalida || registroRechazado) errorEjecucion = true;
    const bool sinCancelar = !cancelado() && !canceladoSalida;
    if (sinCancelar) platform::quietly([&] { m_Progreso.strProcesoEnCurso(mensaje("114")); });
    // The log is written also when the run failed or was cancelled, every
    // entry in one write: each write renames a whole new log into place.
    platform::quietly([&] { m_Main.m_objErrores->booGrabarListaErrores(errores); });
    if (sinCancelar)
        platform::quietly([&] {
            m_Progreso.curProgreso(
                runtime::Currency::fromRaw(m_Progreso.curProgreso().raw() + 50 * runtime::Currency::Scale));
        });
    adelantoAcabado.reset();
    if (presentacion) platform::quietly([&] { presentacion->Terminar(); });
    presentacion.reset();
    return !errorEjecucion;
}

}  // namespace prelmo
