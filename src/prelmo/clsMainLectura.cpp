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

bool clsMain::booLeerFicheroDatos(printservices::ProgressSink& p_Progreso)
{
    bool errorEjecucion = false;
    bool registroRechazado = false;
    bool declaracionInvalida = false;
    bool declaranteCorrecto = true;
    bool visto0 = false, visto6 = false, vistoDeclarante = false, vistoLibro = false;
    bool canceladoSalida = false;
    std::int32_t declaraciones = 0;
    std::int32_t registros = 0;
    std::int64_t bytes = 0;
    std::int64_t longitudFichero = 0;
    std::string referencia;
    std::string idioma;
    std::string fichero;
    std::string textoDetalle;

    // Any unexpected failure of a step is shown, fails the run and the run
    // goes on with its next step: the next test of the loop ends the reading.
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded(kTituloLectura, p_Paso)) errorEjecucion = true;
    };
    const auto cancelado = [&] { return p_Progreso.booCancelado() || booTerminacionPedida(); };

    runtime::Collection errores;
    std::unique_ptr<iPresentacion> presentacion;
    // The read-ahead of the book records once the loop is done with it: its
    // workers let go of what it held while the run goes on, and are waited
    // for before the filing ends.
    std::unique_ptr<BookReadAhead> adelantoAcabado;
    std::int32_t columnaClave = 0;
    const auto mensaje = [&](const char* p_strCodigo) {
        return runtime::trim(m_objMensajes->strMensaje(p_strCodigo, "MEN", idioma));
    };
    const auto hallazgo = [&](const char* p_strCodigo, std::int32_t p_lngNumero, const std::string& p_strTipo,
                              const std::string& p_strExtra) {
        if (!presentacion) return;
        FuncionesEspecialesObjetos::ColeccionarError(*presentacion, p_strCodigo, p_lngNumero, referencia, idioma,
                                                     errores, p_strTipo, p_strExtra);
    };
    // The progress text of every book record: looked up again only while a
    // lookup shows something, so that each box is shown as often as before.
    std::string textoRegistros;
    const auto mensajeRegistros = [&] {
        if (!textoRegistros.empty()) return textoRegistros;
        const std::uint64_t cajas = platform::messageBoxesShown();
        std::string texto = mensaje("149");
        if (platform::messageBoxesShown() == cajas) textoRegistros = texto;
        return texto;
    };
    const auto porcentaje = [&] {
        if (longitudFichero <= 0) return runtime::Currency();
        const double dos = std::nearbyint(static_cast<double>(bytes) / static_cast<double>(longitudFichero) * 10000.0) /
                           100.0;
        return runtime::Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(dos)) * runtime::Currency::Scale);
    };
    // The book records' count, and the bar's position with it, are told to
    // the progress window a few times a second, not after every record: the
    // window draws them no oftener, and making and setting the text took a
    // sixth of the reading's thread (the bar, drawn at once, moved every few
    // records). A count held back is told before the reading takes anything
    // else in, and every one is told while its message's lookup shows a box.
    using Reloj = std::chrono::steady_clock;
    constexpr auto kPausaCuenta = std::chrono::milliseconds(10);
    Reloj::time_point cuentaDicha{};
    std::optional<std::pair<std::int32_t, std::int32_t>> cuentaRetenida;
    // Book records taken so far: the clock is looked at every 64 of them, and
    // the window's events served every 16 (it serves them at most every few
    // milliseconds whatever it is asked).
    std::uint32_t librosTomados = 0;
    const auto decirCuenta = [&](std::int32_t p_lngDeclaraciones, std::int32_t p_lngRegistros) {
        cuentaRetenida.reset();
        p_Progreso.curProgreso(porcentaje());
        p_Progreso.strProcesoEnCurso(mensajeRegistros() + " " + std::to_string(p_lngDeclaraciones) + " (" +
                                     FCC::strPonerSeparadoresMiles(std::to_string(p_lngRegistros)) + ")");
        cuentaDicha = Reloj::now();
    };
    const auto contarLibro = [&] {
        ++librosTomados;
        if (textoRegistros.empty() || (librosTomados % 64 == 0 && Reloj::now() - cuentaDicha >= kPausaCuenta))
            decirCuenta(declaraciones, registros);
        else
            cuentaRetenida.emplace(declaraciones, registros);
    };
    const auto cuentaAlDia = [&] {
        if (cuentaRetenida) decirCuenta(cuentaRetenida->first, cuentaRetenida->second);
    };
    const auto numeroDeclaraciones = [&] { return presentacion ? presentacion->colDeclaraciones.count() : 0; };

    paso([&] {
        columnaClave = m_Referencia ? m_Referencia->lngColumnaClaveLibro
                                    : lngPosicionCampo("2", "CLAVE_LIBRO", *m_objProcesador);
        fichero = m_objParametros->strParametro("F_DATOS");
        idioma = m_objParametros->strParametro("IDIOMA");
        p_Progreso.strIdioma(idioma);
        p_Progreso.strTituloProceso(strTituloProceso());
        p_Progreso.strMensajeCancelacion(mensaje("229"));
        p_Progreso.curProgreso(runtime::Currency());
        p_Progreso.Mostrar();
    });
    paso([&] {
        presentacion = m_Factorias.presentacion ? m_Factorias.presentacion() : nullptr;
        if (!presentacion) throw platform::Failure("Object variable or With block variable not set", 91);
        presentacion->clsProcesadorFicheros = m_objProcesador.get();
        presentacion->clsGestorParametros = m_objParametros.get();
        presentacion->clsGestorObjetos = m_objObjetos.get();
        presentacion->clsGestorMensajes = m_objMensajes.get();
        presentacion->clsGestorErrores = m_objErrores.get();
        presentacion->clsGestorXML = m_objGestorXML.get();
        presentacion->clsGestorProgreso = &p_Progreso;
        presentacion->objBaseDatos = m_Dtb;
        for (std::size_t i = 0; i < kNumListas; ++i) presentacion->Listas[i] = &m_Listas[i];
        presentacion->objMarcasImportacion = objMarcasImportacion;
        if (m_Factorias.validaciones) presentacion->objValidador = m_Factorias.validaciones();
    });
    if (presentacion) {
        paso([&] {
            return FuncionesEspecialesObjetos::booAgregarObjeto(*m_objObjetos, "PRESENTADOR",
                                                                presentacion->objPresentador->colValores);
        });
        paso([&] { return presentacion->booInicializar(); });
        paso([&] { return presentacion->booAsignarValoresPorDefecto(); });
        paso([&] {
            presentacion->booSoporteH = m_booSoporteH;
            presentacion->strSelloElectronico = m_objReferencia->strValor();
        });
        paso([&] {
            const platform::SystemClock sistema;
            const platform::Clock& reloj = objReloj ? *objReloj : static_cast<const platform::Clock&>(sistema);
            textoDetalle = strFechaHora(reloj.now()) + " " + fichero;
            hallazgo("094", declaraciones, "MEN", textoDetalle);
        });
        paso([&] {
            const std::string internet = m_objParametros->strParametro("F_INTERNET");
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

    // The file is read in large pieces: a return is tens of megabytes.
    std::vector<char> almacen(1 << 20);
    std::ifstream datos;
    datos.rdbuf()->pubsetbuf(almacen.data(), static_cast<std::streamsize>(almacen.size()));
    paso([&] {
        datos.open(fichero, std::ios::binary);
        if (!datos) throw platform::Failure("File not found: " + fichero, 53);
        datos.seekg(0, std::ios::end);
        longitudFichero = static_cast<std::int64_t>(datos.tellg());
        datos.seekg(0, std::ios::beg);
        if (longitudFichero == 0) {
            hallazgo("613", declaraciones, "GRV", "");
            errorEjecucion = true;
        }
    });

    if (!errorEjecucion && presentacion) {
        std::string tipoCaracteres;
        paso([&] { tipoCaracteres = runtime::toUpper(m_objParametros->strParametro("TIPO_CARACTERES")); });
        const bool oem = tipoCaracteres == "ASCII";
        clsPresentador& presentador = *presentacion->objPresentador;
        std::unique_ptr<BookReadAhead> adelanto;
        if (intHilosLibros > 0 && longitudFichero >= lngBytesMinimosHilos) {
            BookReadAhead::Settings ajustes;
            ajustes.workers = intHilosLibros;
            ajustes.blockRecords = lngRegistrosPorBloque;
            ajustes.pieceBytes = lngBytesPorLectura;
            // Records of 500 characters: the file holds no more than this.
            ajustes.nifRoom = longitudFichero / 500;
            ajustes.oem = oem;
            ajustes.keyColumn = columnaClave;
            paso([&] { adelanto = BookReadAhead::create(*presentacion, m_Factorias.validaciones, m_Dtb, ajustes); });
        }
        presentacion->PrepararSalidas();
        const auto siguienteLinea = [&](std::string& p_strLinea) {
            return adelanto ? adelanto->getline(datos, p_strLinea) : static_cast<bool>(std::getline(datos, p_strLinea));
        };
        // Anything but a book record may change what the workers read.
        const auto pararAdelanto = [&] {
            if (adelanto) adelanto->Parar();
        };
        // Each record's line, as read, converted and as its loader takes it:
        // the room of one serves the next.
        std::string bruto;
        std::string linea;
        std::string carga;
        // The declaration the book records go to, looked up again only when
        // a declarant record has added one.
        clsDeclaracion* ultimaDeclaracion = nullptr;
        std::int32_t declaracionesVistas = -1;
        const auto declaracionActual = [&] {
            const std::int32_t n = presentacion->colDeclaraciones.count();
            if (n != declaracionesVistas) {
                ultimaDeclaracion = presentacion->objDeclaracion(n);
                declaracionesVistas = n;
            }
            return ultimaDeclaracion;
        };
        while (!cancelado() && !errorEjecucion && !registroRechazado && siguienteLinea(bruto)) {
            paso([&] {
                if (!bruto.empty() && bruto.back() == '\r') bruto.pop_back();
                bool convertida = false;
                if (!(adelanto && adelanto->booLineaConvertida(linea, convertida))) {
                    linea = oem ? FuncionesBasicas::strOemAnsi(bruto)
                                : platform::toUtf8(platform::CodePage::Ansi, bruto);
                    convertida = FCC::booConvertir_Cadena_HOST(linea, true, true, true, true);
                }
                if (!convertida) errorEjecucion = true;
                registroRechazado = false;
                if (runtime::isBlank(linea)) return;
                ++registros;
                const std::string tipo(runtime::firstChar(linea));
                std::string formato = tipo;
                carga = linea;
                std::string libro;
                if (tipo == "2") {
                    const std::size_t desplazamiento =
                        columnaClave > 0 ? runtime::byteOffset(linea, static_cast<std::size_t>(columnaClave - 1))
                                         : linea.size();
                    const ClaveLibro* clave = nullptr;
                    if (desplazamiento < linea.size()) {
                        libro = linea.substr(desplazamiento, runtime::charBytes(linea, desplazamiento));
                        clave = claveLibro(libro);
                    }
                    if (clave) {
                        carga[desplazamiento] = clave->chrCarga;
                        formato = clave->strFormato;
                    } else {
                        hallazgo("050", presentacion->objValidador ? presentacion->objValidador->lngNumeroRegistro + 1
                                                                   : 1,
                                 "GRV", "");
                        registroRechazado = true;
                    }
                }
                if (!registroRechazado) {
                    runtime::Collection fallos;
                    bool formatoCorrecto = false;
                    if (!(adelanto && tipo == "2" && adelanto->booFormatoValidado(carga, formatoCorrecto, fallos)))
                        formatoCorrecto = m_objProcesador->booFTO_Validar(carga, fallos, true);
                    if (!formatoCorrecto) {
                        const std::int32_t numero =
                            presentacion->objValidador ? presentacion->objValidador->lngNumeroRegistro + 1 : 1;
                        for (const runtime::Variant& fallo : fallos) {
                            std::string texto;
                            fallo.toString(texto);
                            textoDetalle = texto;
                            hallazgo("050", numero, "GRV", texto);
                        }
                        registroRechazado = true;
                    }
                }
                if (registroRechazado) return;
                const auto longitud = static_cast<std::int32_t>(runtime::charCount(linea));
                const auto etiqueta = [&](const std::string& p_strTipo, const char* p_strMensaje,
                                          const std::string& p_strValor) {
                    return "(" + mensaje("102") + " " + p_strTipo + "): " + mensaje(p_strMensaje) + " = " + p_strValor;
                };

                if (formato != "2" && formato != "3" && formato != "4" && formato != "5") cuentaAlDia();
                if (formato == "0" || formato == "6") {
                    pararAdelanto();
                    bool longitudMal = false;
                    if (formato == "0") {
                        if (longitud != 500) longitudMal = true;
                        visto0 = true;
                        bytes += 500;
                    } else {
                        if (longitud != 300) longitudMal = true;
                        visto6 = true;
                        bytes += 300;
                    }
                    if (longitudMal) {
                        errorEjecucion = true;
                        referencia.clear();
                        hallazgo("007", numeroDeclaraciones(), "GRV",
                                 etiqueta(tipo, "501",
                                          m_objProcesador->strFTO_ExtraerCampo(linea, "NIF_PRESENTADOR", "", 0)));
                    }
                    if (visto6 && !visto0) {
                        errorEjecucion = true;
                        hallazgo("611", declaraciones, "GRV", "");
                    }
                    if (!errorEjecucion) {
                        if (!presentador.booCargarRegistro(linea, errores, tipo, declaranteCorrecto) ||
                            !declaranteCorrecto)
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
                } else if (formato == "1") {
                    pararAdelanto();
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
                    if (longitud != 500) {
                        errorEjecucion = true;
                        hallazgo("007", declaraciones, "GRV",
                                 etiqueta(tipo, "502",
                                          m_objProcesador->strFTO_ExtraerCampo(linea, "NIF_DECLARANTE", "", 0)));
                    }
                    if (!errorEjecucion) {
                        auto declaracion = std::make_shared<clsDeclaracion>();
                        ++declaraciones;
                        declaranteCorrecto = true;
                        declaracion->lngNumeroDeclaracion = presentacion->colDeclaraciones.count() + 1;
                        declaracion->objPresentacion = presentacion.get();
                        if (!declaracion->objDeclarante->booCargarRegistro(linea, errores, tipo, declaranteCorrecto))
                            errorEjecucion = true;
                        if (!declaranteCorrecto) declaracionInvalida = true;
                        bytes += 500;
                        presentacion->colDeclaraciones.add(runtime::Variant(declaracion));
                        p_Progreso.ProcesarEventos();
                        if (!errorEjecucion && !declaracion->booGuardarRegistro(linea, tipo)) errorEjecucion = true;
                        p_Progreso.curProgreso(porcentaje());
                        p_Progreso.strProcesoEnCurso(mensaje("149") + " " +
                                                     std::to_string(declaracion->lngNumeroDeclaracion));
                        p_Progreso.ProcesarEventos();
                    }
                } else if (formato == "2" || formato == "3" || formato == "4" || formato == "5") {
                    clsDeclaracion* declaracion = declaracionActual();
                    if (declaracion && declaranteCorrecto) {
                        if (longitud != 500) {
                            errorEjecucion = true;
                            std::string nif = m_objProcesador->strFTO_ExtraerCampo(linea, "NIF_DECDO", "", 0);
                            if (runtime::trim(nif).empty())
                                nif = m_objProcesador->strFTO_ExtraerCampo(linea, "NOMBRE", "", 0);
                            hallazgo("007", presentacion->objValidador ? presentacion->objValidador->lngNumeroRegistro
                                                                       : 0,
                                     "GRV", etiqueta("2", "503", nif));
                        }
                        vistoLibro = true;
                        const bool cargado =
                            adelanto ? adelanto->booCargarRegistro(*declaracion, carga, errores, formato, libro,
                                                                   registros, idioma)
                                     : declaracion->objLibro->booCargarRegistro(carga, errores, formato, libro,
                                                                                registros, idioma);
                        if (!cargado) declaracionInvalida = true;
                        if (!errorEjecucion && !(adelanto ? adelanto->booGuardarRegistro(*declaracion, linea, formato)
                                                          : declaracion->booGuardarRegistro(linea, formato)))
                            errorEjecucion = true;
                        bytes += 500;
                    } else {
                        errorEjecucion = true;
                        const std::string anterior = referencia;
                        referencia.clear();
                        hallazgo("603", declaraciones, "GRV", "");
                        referencia = anterior;
                    }
                    contarLibro();
                    if (librosTomados % 16 == 0) p_Progreso.ProcesarEventos();
                } else {
                    pararAdelanto();
                    errorEjecucion = true;
                    const std::string anterior = referencia;
                    referencia.clear();
                    hallazgo("607", registros, "GRV", "");
                    referencia = anterior;
                }
            });
            paso([&] {
                if (m_objErrores->booDemasiadosErroresGraves()) {
                    errorEjecucion = true;
                    const std::string anterior = referencia;
                    referencia.clear();
                    hallazgo("721", numeroDeclaraciones(), "MEN", std::to_string(m_objErrores->lngNumMaximoErrores));
                    referencia = anterior;
                }
            });
            if (cancelado() || errorEjecucion) break;
        }
        paso([&] { cuentaAlDia(); });
        m_lngRegistrosAdelantados = adelanto ? adelanto->lngTomados() : 0;
        m_lngRegistrosRehechos = adelanto ? adelanto->lngRehechos() : 0;
        if (adelanto) adelanto->Acabar();
        adelantoAcabado = std::move(adelanto);
        paso([&] {
            if (m_objErrores->booDemasiadosAvisos()) {
                const std::string anterior = referencia;
                referencia.clear();
                hallazgo("722", numeroDeclaraciones(), "MEN", std::to_string(m_objErrores->lngNumMaximoAvisos));
                referencia = anterior;
            }
        });
    }
    datos.close();

    bool salidasCorrectas = false;
    if (presentacion) {
        // A cancelled run is not checked as a whole: it did not read the
        // whole of the file, and its counts would be measured against totals
        // it never reached.
        const bool canceladoLectura = cancelado();
        // A file of blank lines holds no record, as an empty one: nothing to
        // file, and no output is made of it.
        paso([&] {
            if (canceladoLectura || errorEjecucion || longitudFichero == 0 || registros > 0) return;
            hallazgo("613", declaraciones, "GRV", "");
            errorEjecucion = true;
        });
        paso([&] {
            if (canceladoLectura) return;
            if (!errorEjecucion && presentacion->colDeclaraciones.count() == 0 && visto0) {
                errorEjecucion = true;
                referencia.clear();
                hallazgo("638", 0, "GRV", textoDetalle);
            }
        });
        paso([&] {
            if (canceladoLectura || errorEjecucion || registroRechazado || presentacion->colDeclaraciones.count() == 0)
                return;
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
            p_Progreso.curProgreso(porcentaje());
            p_Progreso.strProcesoEnCurso(mensaje("149") + " " + std::to_string(declaracion->lngNumeroDeclaracion));
        });

        paso([&] {
            if (canceladoLectura) {
                errorEjecucion = true;
                referencia.clear();
                hallazgo("111", 0, "MEN", "");
                return;
            }
            // The copies of the run's files made so far: one that failed
            // fails the run before any output, told as the copier tells it.
            TerminarCopiaDatos();
            for (const std::string& fallida : colCopiasFallidas()) {
                const std::string anterior = referencia;
                referencia.clear();
                hallazgo("309", 0, "GRV", fallida);
                referencia = anterior;
                errorEjecucion = true;
            }
            if (errorEjecucion || declaracionInvalida || registroRechazado) {
                hallazgo("099", numeroDeclaraciones(), "MEN", "");
                return;
            }
            p_Progreso.curProgreso(runtime::Currency());
            // A name of blanks is no name here either: the paper branch.
            const std::string internet = m_objParametros->strParametro("F_INTERNET");
            if (!runtime::trim(internet).empty()) {
                if (!presentacion->booValidarEjercicioPeriodoXML(errores)) declaracionInvalida = true;
                if (!errorEjecucion && !declaracionInvalida && !presentacion->booObtenerInternet(errores, visto0)) {
                    errorEjecucion = true;
                    // The sheet's print job or its PDF that failed.
                    const std::string fallo = presentacion->strFalloSalidas();
                    if (!fallo.empty()) {
                        const std::string anterior = referencia;
                        referencia.clear();
                        hallazgo("085", 0, "GRV", fallo);
                        referencia = anterior;
                    }
                }
            } else {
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
            // Only a run that made every output keeps them: any other puts
            // back what stood before at each of their places.
            std::string causa;
            salidasCorrectas = !errorEjecucion && !declaracionInvalida;
            if (!presentacion->booCerrarSalidas(salidasCorrectas, causa)) {
                const std::string anterior = referencia;
                referencia.clear();
                hallazgo("085", 0, "GRV", causa);
                referencia = anterior;
            }
            hallazgo(!errorEjecucion && !declaracionInvalida ? "098" : "099", numeroDeclaraciones(), "MEN", "");
        });
        // A run that ended before its outputs, or whose last step failed,
        // puts back what it may have replaced.
        if (!salidasCorrectas)
            platform::quietly([&] {
                std::string causa;
                presentacion->booCerrarSalidas(false, causa);
            });
    }

    if (declaracionInvalida || registroRechazado) errorEjecucion = true;
    const bool sinCancelar = !cancelado() && !canceladoSalida;
    if (sinCancelar) platform::quietly([&] { p_Progreso.strProcesoEnCurso(mensaje("114")); });
    // The log is written also when the run failed or was cancelled, every
    // entry in one write: each write renames a whole new log into place.
    platform::quietly([&] { m_objErrores->booGrabarListaErrores(errores); });
    if (sinCancelar)
        platform::quietly([&] {
            p_Progreso.curProgreso(runtime::Currency::fromRaw(p_Progreso.curProgreso().raw() + 50 * runtime::Currency::Scale));
        });
    adelantoAcabado.reset();
    if (presentacion) platform::quietly([&] { presentacion->Terminar(); });
    presentacion.reset();
    return !errorEjecucion;
}

}  // namespace prelmo
