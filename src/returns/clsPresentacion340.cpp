// The filing hand-over: print options, parameter file, print module, log,
// filing record and the copies of the last filing.
#include "returns/clsPresentacion340.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "base/B_API.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "filing/FicheroParametrosImpresion.h"
#include "filing/FilingWindows.h"
#include "filing/clsGesPresentacion.h"
#include "formats/clsProcesadorFicheros.h"
#include "importer/clsGestorMarImpTQ.h"
#include "platform/BackgroundCopy.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/KeptOutputs.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "returns/ReturnsSupport.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace returns {
namespace {

namespace fs = std::filesystem;

std::string inInstallation(const std::string& name)
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), name);
}

// Puts the source in the target's place, then deletes the source even when
// that failed; silent. A rename where it can (a large return's data is not
// copied byte by byte), else a copy, as from another file system.
void MoverFichero(const std::string& source, const std::string& target)
{
    std::error_code ignored;
    fs::rename(source, target, ignored);
    if (!ignored) return;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ignored);
    fs::remove(source, ignored);
}

std::string newTemporary()
{
    platform::TempFile file;
    std::string reason;
    if (!file.create("XUQ", ".TMP", {}, &reason)) throw platform::Failure(reason, 75);
    return file.release();
}

// Reads the print module's log a line at a time, blank lines left out,
// through its record format; `visit` answers whether to read on. False when
// the format or the log cannot be read to its end.
bool booRecorrerRegistro(const std::string& p_strFicheroErrores,
                         const std::function<bool(formats::clsProcesadorFicheros&, const std::string&)>& visit)
{
    formats::clsProcesadorFicheros processor;
    auto& reference = detail::required(TQ340_MAIN::globales().gobjBDLectura);
    if (!processor.booFormatos_Cargar(reference.Dtb.get(), "WV_FORMATO_LOG")) return false;
    std::ifstream log(p_strFicheroErrores, std::ios::binary);
    if (!log) return false;
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (runtime::isBlank(line)) continue;
        if (!visit(processor, line)) return true;
    }
    // A log cut short by a read error is not a whole log.
    return !log.bad();
}

// What Ostrelo itself can see of a print module that ended without writing
// a line of its log: the reference database that the print module opens
// first, when it cannot be opened. Empty when nothing is seen.
std::string causaSinRegistro(const std::string& p_strFicheroErrores)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(p_strFicheroErrores, error);
    if (!error && size > 0) return {};
    const std::string reference = QLG_FIC::strComponerRuta(platform::programFolder(), TQ340_MAIN::kBDLectura);
    db::Database probe;
    db::OpenOptions mode;
    mode.readOnly = true;
    db::Error failure;
    if (probe.open(reference, mode, failure)) return {};
    return runtime::systemText("returns.printModuleNoReference", {reference, failure.description});
}

constexpr const char* kTituloPresentacion = "Realizar Presentación";

// One filing at a time writes the work folder's outputs: the lock is waited
// for in a progress window that says why, and held until the filing's last
// file is in place (the print module holds it too while it runs). False,
// told in a box, when the user gives up waiting or the lock cannot be had.
bool booTomarCarpeta(platform::FolderLock& p_Cerrojo)
{
    const std::string folder = platform::installationFolder();
    filing::FilingWindows& windows = filing::filingWindows();
    std::unique_ptr<filing::ProgressWindow> progress;
    int error = 0;
    const auto outcome = p_Cerrojo.take(
        folder,
        [&] {
            if (!progress) {
                progress = windows.createProgressWindow();
                progress->setTitulo(kTituloPresentacion);
                // The folder is named in the box if the user gives up.
                progress->setMensaje(TQ340_MAIN::strMensajeDefecto(
                    "CLSPRESENTACION340", 1,
                    "Otra presentación está escribiendo en esta carpeta de trabajo. Se espera a que termine..."));
                progress->setCancelar(TQ340_MAIN::strMensajeDefecto("IMP", 2, "Cancelar"));
                progress->setHabilitarCancelar(true);
                progress->Mostrar();
            }
            windows.processEvents();
            return !progress->booCancelarPulsado();
        },
        200, error);
    if (progress) progress->Descargar();
    if (outcome == platform::FolderLock::Outcome::Taken) return true;
    const std::string text =
        outcome == platform::FolderLock::Outcome::Busy
            ? TQ340_MAIN::strMensajeDefecto("CLSPRESENTACION340", 2,
                                            "Se ha dejado de esperar: otra presentación estaba escribiendo en la "
                                            "carpeta de trabajo, y esta no se ha realizado.") +
                  " (" + folder + ")"
            : platform::fileFailure(error, platform::FolderLock::lockFileOf(folder)).description();
    platform::MsgBox(text, platform::vb::Exclamation, kTituloPresentacion);
    return false;
}

// What filings killed before their end left in the work folder's outputs
// goes back as their own end would have put it; the user is told.
void ReponerSalidasInterrumpidas()
{
    std::vector<std::string> putBack;
    bool any = platform::RunFolder::removeDeadRuns(platform::tempFolder()) > 0;
    // The folders only filings write: the installation folder itself also
    // takes the settings, written at any time.
    for (const char* folder : {"Soportes", "Nubaro", "Inprimaketak", "Generados", "VEXDIR"}) {
        const platform::KeptOutputs::Leftovers found =
            platform::KeptOutputs::putBackLeftovers(inInstallation(folder), true);
        any = any || found.any();
        putBack.insert(putBack.end(), found.putBack.begin(), found.putBack.end());
    }
    if (!any) return;
    std::string text = TQ340_MAIN::strMensajeDefecto(
        "CLSPRESENTACION340", 3,
        "Una presentación anterior se interrumpió antes de terminar: se han repuesto las salidas que había antes de "
        "ella y se han borrado sus ficheros a medio hacer.");
    for (const std::string& path : putBack) text += "\r\n" + path;
    platform::MsgBox(text, platform::vb::Information, kTituloPresentacion);
}

}  // namespace

std::string clsPresentacion340::strIdioma() const { return TQ340_MAIN::strIdiomaAplicacion(); }

clsPresentacion340::Registro clsPresentacion340::RevisarRegistro(const std::string& p_strFicheroErrores)
{
    Registro verdict = Registro::Ilegible;
    platform::guarded(" Hay Error Grave", [&] {
        Registro found = Registro::Limpio;
        const bool read = booRecorrerRegistro(p_strFicheroErrores, [&](auto& processor, const std::string& line) {
            // The print module writes "GRV"; its run-time errors carry "GRAVE".
            const std::string severity = runtime::trim(processor.strFTO_ExtraerCampo(line, "TIPO_ERROR", "", 0));
            if (severity == "GRV" || severity == "GRAVE") found = Registro::Grave;
            return found != Registro::Grave;
        });
        if (read) verdict = found;
    });
    return verdict;
}

bool clsPresentacion340::booRegistroCancelado(const std::string& p_strFicheroErrores)
{
    bool cancelled = false;
    platform::guarded(" Hay Error Grave", [&] {
        booRecorrerRegistro(p_strFicheroErrores, [&](auto& processor, const std::string& line) {
            cancelled = runtime::trim(processor.strFTO_ExtraerCampo(line, "CODIGO_ERROR", "", 0)) == "111";
            return !cancelled;
        });
    });
    return cancelled;
}

std::string clsPresentacion340::strNombreFicheroSalida(const std::string& p_strQue, std::int32_t p_lngEjercicio,
                                                       const std::string& p_strPeriodo,
                                                       std::int32_t p_lngNumDeclaraciones,
                                                       const std::string& p_strModelo, std::string& p_strNif)
{
    std::string name;
    platform::guarded("Nombre de Fichero Internet/PDF", [&] {
        std::string period = p_strPeriodo;
        if (!period.empty() && period.back() >= '0' && period.back() <= '9') period += 'M';
        bool valid = true;
        std::string digits, periodicity;
        for (std::size_t i = 0; i < period.size() && valid; ++i) {
            if (i + 1 == period.size()) {
                periodicity = period.substr(i, 1);
            } else if (period[i] >= '0' && period[i] <= '9' && digits.size() < 2) {
                digits += period[i];
            } else {
                valid = false;
            }
        }
        const std::int16_t number = digits.empty() ? 0 : static_cast<std::int16_t>(std::stoi(digits));
        if (p_lngEjercicio < 0) valid = false;
        p_strNif = runtime::trim(p_strNif);
        const std::string model = runtime::trim(p_strModelo);
        if (model.empty()) valid = false;
        if (!valid) return;
        clsGesPresentacion manager;
        const auto year = static_cast<std::int16_t>(p_lngEjercicio);
        if (p_strQue == "INTERNET")
            name = manager.strNombreFicheroInternet(year, periodicity, number, p_lngNumDeclaraciones, p_strNif, model,
                                                    inInstallation("Nubaro"));
        else if (p_strQue == "PDF")
            name = manager.strNombreFicheroPDF(year, periodicity, number, p_lngNumDeclaraciones, p_strNif, model,
                                               inInstallation("Inprimaketak"), false, "");
        manager.Cerrar();
    });
    return name;
}

std::string clsPresentacion340::strCopiaGenerados(const std::string& p_strFicheroInternet)
{
    if (p_strFicheroInternet.empty()) return {};
    return QLG_FIC::strComponerRuta(inInstallation("Generados"), fs::path(p_strFicheroInternet).stem().string() + ".TXT");
}

void clsPresentacion340::ActualizarDatosPresentacion(const std::string& p_strIdentificativo,
                                                     const std::string& p_strTipo)
{
    platform::guarded("ActualizarDatosPresentacion", [&] {
        const runtime::Date now = platform::clock().now();
        char date[16], time[16];
        std::snprintf(date, sizeof date, "%04d/%02d/%02d", now.year(), now.month(), now.day());
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour(), now.minute(), now.second());
        // Bound values: the identifier comes from the database or a caller.
        QLG_BAS::booEjecutarEnlazado(detail::userDatabase(),
                                     "UPDATE DECLARACIONES SET DESTINO = ?, FECHA = ?, HORA = ? "
                                     "WHERE IDENTIFICATIVO = ?",
                                     {runtime::Variant(p_strTipo), runtime::Variant(std::string(date)),
                                      runtime::Variant(std::string(time)),
                                      runtime::Variant(runtime::trim(p_strIdentificativo))});
    });
}

namespace {

// What the steps of one filing share: the request, the presentation manager
// and the print options chosen in it, the work files and the copy Generados
// keeps. A failed step leaves the others undone, all but the last ones,
// which keep the filing's files however it ended.
struct Filing {
    Filing(clsPresentacion340& p_Presentacion, const clsPresentacion340::Solicitud& p_Solicitud,
           filing::FilingWindows& p_Ventanas, std::string p_strIdioma, platform::FolderLock& p_Carpeta)
        : owner(p_Presentacion), request(p_Solicitud), windows(p_Ventanas), language(std::move(p_strIdioma)),
          paper(p_Solicitud.strTipo == "P"), workFolder(p_Carpeta)
    {
    }

    clsPresentacion340& owner;
    const clsPresentacion340::Solicitud& request;
    filing::FilingWindows& windows;
    const std::string language;
    const bool paper;
    platform::FolderLock& workFolder;
    bool failed = false;
    bool openOutside = false;
    clsGesPresentacion manager;
    std::string internetName, printer, preview, pdfName;
    std::int32_t copiesTaxpayer = 0, copiesAdministration = 0;
    bool openPdf = false;
    std::string parameterPath, errorsPath;
    std::optional<platform::BackgroundCopy> kept;

    template <class Work>
    void step(Work&& work)
    {
        if (failed) return;
        if (!platform::guarded(kTituloPresentacion, work)) {
            windows.setBusy(false);
            failed = true;
        }
    }
};

void prepareManager(Filing& f)
{
    f.step([&] {
        clsGesPresentacion& manager = f.manager;
        manager.strIdioma = f.language;
        const auto& user = TQ340_MAIN::globales().gobjBDEscritura;
        if (!user || !user->Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        manager.strBD = user->Dtb->path();
        manager.strCaption.clear();
        manager.strConsulta = "GESTOR_PRESENTACIONES";
        manager.strFicConfiguracion = TQ340_MAIN::strFicheroINI();
        manager.booExclusivo = false;
        manager.booCargarConfiguracion(QLG_FIC::strComponerRuta(platform::programFolder(), TQ340_MAIN::kBDLectura));
        return true;
    });
}

// The print options as the form opens with them: from a file on disk, the
// names its caller proposes; for a return, the names made from it.
void proposePrintOptions(Filing& f, filing::PrintOptions& options)
{
    const clsPresentacion340::Solicitud& request = f.request;
    options.booHabilPrevisualizacion = false;
    options.strIdioma = f.language;
    options.booHabilDeudaAplaza = false;
    options.booImpresion = f.paper;
    f.windows.setBusy(false);
    if (request.booDesdeFichero) {
        options.strValorParametro("FIN", request.strFicheroInternet);
        options.strFicPDF = request.strFicheroPDF;
        return;
    }
    std::string nif = request.strNif;
    const std::string internet =
        f.owner.strNombreFicheroSalida("INTERNET", request.lngEjercicio, request.strPeriodo, 1, "340", nif);
    options.strValorParametro("FIN", internet);
    options.strFicPDF = f.owner.strNombreFicheroSalida("PDF", request.lngEjercicio, request.strPeriodo, 1, "340", nif);
    // The print module's outputs go where the names say; the user is told
    // too where the return's own file is kept.
    options.strCopiaDatos = clsPresentacion340::strCopiaGenerados(internet);
    options.strDeclaracion = runtime::systemTextIn(
        f.language, "filing.optionsReturn",
        {runtime::trim(request.strIdentificativo),
         runtime::trim(runtime::trim(request.strNif) + " " + runtime::trim(request.strNombre)),
         std::to_string(request.lngEjercicio), runtime::trim(request.strPeriodo)});
}

// The print options shown to the user; what the user accepted is kept.
void askPrintOptions(Filing& f)
{
    f.step([&] {
        if (!f.manager.frmImpresora) platform::raiseFailure(runtime::err::ObjectNotSet);
        filing::PrintOptions& options = *f.manager.frmImpresora;
        proposePrintOptions(f, options);
        f.manager.MostrarFormularioImpresion();
        f.windows.setBusy(true);
        if (!options.booAceptarPulsado) return false;
        f.preview = options.strValorParametro("PREV");
        if (options.booImpresion) {
            f.printer = options.strValorParametro("IMP");
            f.copiesTaxpayer = std::atoi(options.strValorParametro("INT").c_str());
            f.copiesAdministration = std::atoi(options.strValorParametro("ADM").c_str());
        } else {
            f.internetName = options.strValorParametro("FIN");
            f.printer = options.strValorParametro("IMP");
        }
        f.openPdf = options.strValorParametro("ABRIRPDF") == "S";
        f.pdfName = options.strValorParametro("FICPDF");
        return true;
    });
}

// The two work files exist also after a cancel, so that the last filing's
// copies are always those of this run.
void makeWorkFiles(Filing& f)
{
    platform::guarded(kTituloPresentacion, [&] {
        f.parameterPath = newTemporary();
        f.errorsPath = newTemporary();
    });
    if (f.parameterPath.empty() || f.errorsPath.empty()) f.failed = true;
}

void writeParameters(Filing& f)
{
    f.step([&] {
        const clsPresentacion340::Solicitud& request = f.request;
        const bool paper = f.paper;
        const std::string supports = inInstallation("Soportes");
        platform::quietly([&] { QLG_FIC::booCrearCarpeta(supports); });
        // In one write: the file is read and saved once, not once a key.
        filing::FicheroParametrosImpresion(f.parameterPath).Escribir({
            {"CopiasInteresado", paper ? std::to_string(f.copiesTaxpayer) : "0"},
            {"COPIASADMINISTRACION", paper ? std::to_string(f.copiesAdministration) : "0"},
            {"IMPRESORA", f.printer},
            {"IDIOMA", f.language},
            {"FICHERODATOS", request.strFicheroDatos},
            {"FICHEROERRORES", f.errorsPath},
            {"FICHEROINTERNET", paper ? std::string() : f.internetName},
            {"FormatoDatos", ""},
            {"XUQ", request.booNoGeneradoPrograma ? "N" : "S"},
            {"ORIGENGRABACION", "1"},
            {"PREVISUALIZAR", f.preview},
            {"MostrarAvisos", request.booMostrarAvisos ? "S" : "N"},
            {"IMPORTACION", TQ340_MAIN::booIdentificativoImportado(request.strIdentificativo) ? "S" : "N"},
            {"MOTIVO", runtime::toUpper(request.strMotivo)},
            {"FicheroPDF", f.pdfName},
            {"AbrirPDF", f.openPdf ? "S" : "N"},
            {"UNIDAD", supports},
            {"TIPO_ORIGEN", QLG_FINI::strMarcaOrigenPrograma()},
        });
        return true;
    });
}

// The print module marks an imported return's declarant by the marks file
// its parameters name, which asks by tax identifier, year and period: a
// return this program imported is entered so in the marks table before the
// table is written out. Kept beside the last filing's other files.
void writeMarks(Filing& f)
{
    f.step([&] {
        const clsPresentacion340::Solicitud& request = f.request;
        db::Database& user = detail::userDatabase();
        clsGestorMarImpTQ marks;
        const std::string key =
            runtime::trim(request.strNif) + std::to_string(request.lngEjercicio) + runtime::trim(request.strPeriodo);
        if (TQ340_MAIN::booIdentificativoImportado(request.strIdentificativo) && !marks.booMarcar(key, &user))
            return false;
        return marks.booGenerarFicheroMarcas(&user, inInstallation("XUQMAR.TXT"), f.parameterPath);
    });
}

// The copy that Generados keeps of the return's file is made meanwhile.
void startKeptCopy(Filing& f)
{
    if (f.failed || f.request.booDesdeFichero) return;
    const std::string generated = inInstallation("Generados");
    if (!QLG_FIC::booExisteCarpeta(generated)) QLG_FIC::booCrearCarpeta(generated);
    if (QLG_FIC::booExisteCarpeta(generated)) f.kept.emplace(f.request.strFicheroDatos, generated);
}

// The print module started with the parameter file and waited for.
void runPrintModule(Filing& f)
{
    f.step([&] {
        clsGesPresentacion& manager = f.manager;
        const std::string program = f.owner.strModuloImpresion.empty()
                                        ? QLG_FIC::strComponerRuta(platform::programFolder(), "VEXDIR/Prelmo")
                                        : f.owner.strModuloImpresion;
        // The user may end the print module from the window that drives the
        // run; the windows are served meanwhile by the manager's launcher.
        manager.fnCancelar = [&owner = f.owner] {
            if (!owner.objControlador || !owner.objControlador->booCancelarPulsado()) return false;
            owner.objControlador->booCancelarPulsado(false);
            return platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLSDECLARACION", 13, "¿Desea cancelar el proceso?"),
                                    platform::vb::Question | platform::vb::YesNo,
                                    "Ardenako Kontseilua") == platform::vb::Yes;
        };
        bool started = false;
        manager.intCerrojoHeredado = f.workFolder.descriptor();
        manager.booLlamarModuloImpresion("\"" + program + "\" " + f.parameterPath).toBoolean(started);
        f.windows.setBusy(false);
        if (!started || manager.booCancelado()) return false;
        // Only a normal end counts: an exit status other than 0 is a failed
        // filing, and the user is told so. A run that ended on grave findings
        // also ends that way; its log then tells more than the code, so the
        // next step shows the findings instead.
        const std::string& errorsPath = f.errorsPath;
        if (manager.lngCodigoSalida() != 0 &&
            clsPresentacion340::RevisarRegistro(errorsPath) != clsPresentacion340::Registro::Grave) {
            // A cancel in the print module's own window is the user's, not a fault.
            std::string text =
                clsPresentacion340::booRegistroCancelado(errorsPath)
                    ? runtime::systemText("returns.printModuleCancelled")
                    : runtime::systemText("returns.printModuleFailed", {std::to_string(manager.lngCodigoSalida())});
            // A module that could tell nothing: the cause Ostrelo sees follows.
            if (const std::string cause = causaSinRegistro(errorsPath); !cause.empty()) text += "\r\n\r\n" + cause;
            platform::MsgBox(text, platform::vb::Information, kTituloPresentacion);
            return false;
        }
        return true;
    });
}

// The log judged: grave findings are shown (a large log outside the
// program) and end the filing; else the filing is recorded in the return's
// row and an internet filing offers the online service.
void judgeLog(Filing& f)
{
    f.step([&] {
        const clsPresentacion340::Registro verdict = clsPresentacion340::RevisarRegistro(f.errorsPath);
        if (verdict == clsPresentacion340::Registro::Ilegible) return false;
        if (verdict == clsPresentacion340::Registro::Grave) {
            std::error_code error;
            const std::uintmax_t size = fs::file_size(f.errorsPath, error);
            if (!error && size > clsPresentacion340::kTamañoMaximoVisor) f.openOutside = true;
            else f.manager.booMostrarFichero(f.errorsPath);
            return false;
        }
        const clsPresentacion340::Solicitud& request = f.request;
        if (!request.booDesdeFichero) f.owner.ActualizarDatosPresentacion(request.strIdentificativo, request.strTipo);
        if (request.strTipo == "I") {
            f.windows.processEvents();
            f.owner.booNubaroMostrado = f.manager.booMostrarConexionNubaro();
            f.windows.processEvents();
        }
        return true;
    });
}

// Generados keeps the return's file under the proposed internet name.
void keepGeneratedCopy(Filing& f)
{
    platform::guarded(kTituloPresentacion, [&] {
        if (f.openOutside) return;
        const clsPresentacion340::Solicitud& request = f.request;
        const std::string generated = inInstallation("Generados");
        if (!QLG_FIC::booExisteCarpeta(generated)) QLG_FIC::booCrearCarpeta(generated);
        if (request.booDesdeFichero || !QLG_FIC::booExisteCarpeta(generated)) return;
        std::string nif = request.strNif;
        const std::string copy = clsPresentacion340::strCopiaGenerados(
            f.owner.strNombreFicheroSalida("INTERNET", request.lngEjercicio, request.strPeriodo, 1, "340", nif));
        if (copy.empty()) return;
        std::error_code ignored;
        fs::remove(copy, ignored);
        if (!f.kept || !f.kept->place(copy)) QLG_FIC::booCopiarFichero(request.strFicheroDatos, copy);
    });
    f.kept.reset();
}

// The filing's data, log and parameter files kept as the last filing's,
// however it ended; a large grave log is opened outside the program.
void keepLastFiling(Filing& f)
{
    if (!f.request.booDesdeFichero) MoverFichero(f.request.strFicheroDatos, inInstallation("XUQDAT.TXT"));
    if (!f.errorsPath.empty()) MoverFichero(f.errorsPath, inInstallation("XUQERR.TXT"));
    if (!f.parameterPath.empty()) MoverFichero(f.parameterPath, inInstallation("XUQPAR.TXT"));
    if (f.openOutside) B_API::booAbrirConProgramaAsociado(inInstallation("XUQERR.TXT"));
}

}  // namespace

bool clsPresentacion340::booRealizarPresentacion(Solicitud p_Solicitud)
{
    filing::FilingWindows& windows = filing::filingWindows();
    windows.processEvents();
    booNubaroMostrado = false;
    std::string language = strIdioma();

    platform::FolderLock workFolder;
    if (!booTomarCarpeta(workFolder)) {
        windows.setBusy(false);
        return false;
    }
    ReponerSalidasInterrumpidas();

    Filing f(*this, p_Solicitud, windows, std::move(language), workFolder);
    prepareManager(f);
    askPrintOptions(f);
    makeWorkFiles(f);
    writeParameters(f);
    writeMarks(f);
    startKeptCopy(f);
    runPrintModule(f);
    windows.setBusy(false);
    judgeLog(f);
    keepGeneratedCopy(f);
    keepLastFiling(f);
    f.manager.Cerrar();
    windows.setBusy(false);
    return !f.failed;
}

}  // namespace returns
