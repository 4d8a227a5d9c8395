/*
 * Drives the update wizard through three steps: search for the descriptor, download of the
 * package, start of the installer. Siguiente runs the work of the current step, which moves
 * m_intPaso, and EstablecerEstado derives the buttons and details from that number. m_intOperacion
 * tells what is running, 1 for a transfer and 2 for a digest: by it Salir chooses what to cancel
 * and ControlProceso how to read a notice, and the other buttons do nothing while it is not 0.
 * m_objActualizacion holds the descriptor found by the search, and steps 2 and 3 depend on it.
 */
#include "updates/UpdateWizardFlow.h"

#include "base/FileFailure.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "packed/clsMD5.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/net/DownloadDigests.h"
#include "platform/net/PublisherSignature.h"
#include "platform/net/UrlDownload.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "updates/B_API_Mexlun.h"
#include "updates/MexlunSettings.h"
#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsXUQ_FTP.h"
#include "updates/UpdatesWindows.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kTitulo = "Ardenako Kontseilua";
// The most bytes accepted for the ".sig" file, also counted in the disk space a download needs.
constexpr std::int64_t kTamanoFirma = 64;

// The receiver that transfers and digests call by name; it forwards to the
// wizard, which it does not own.
class WizardProgressReceiver : public runtime::Object, public platform::Dispatchable {
public:
    // Keeps a plain reference, so a receiver must not be called once its wizard is gone.
    explicit WizardProgressReceiver(UpdateWizardFlow& wizard) : wizard_(wizard) {}
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant&,
                runtime::Error* error) override
    {
        // Answers to one operation with exactly one argument; another name fails with 438 and
        // another number of arguments with 450.
        if (!runtime::equalsNoCase(operation, "ControlProceso")) return runtime::fail(error, 438);
        if (arguments.size() != 1) return runtime::fail(error, 450);
        runtime::CollectionPtr parameters;
        // An argument that is not a collection is passed over and the call still succeeds, so the
        // sender sees no error from a notice that could not be shown.
        if (arguments[0].tryGetCollection(parameters) && parameters) wizard_.ControlProceso(*parameters);
        return true;
    }

private:
    UpdateWizardFlow& wizard_;
};

// "###,###,##0.00" and "###,###,###,##0" with the program's thousands point.
std::string groupedDigits(std::string digits)
{
    // Works from the right so that the places still to come do not shift: "1234567" becomes
    // "1234.567" and then "1.234.567". The test for more than 0 keeps "123" from getting a point
    // in front. The text must be digits alone, since a sign would be counted as one.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

std::string megabytes(std::int64_t bytes)
{
    // Whole-number arithmetic in hundredths; adding 524288, half of 1048576, rounds to the
    // nearest. 1572864 bytes give 150 hundredths, shown as "1,50".
    const std::int64_t hundredths = (bytes * 100 + 524288) / 1048576;
    const std::int64_t cents = hundredths % 100;
    // The extra "0" keeps two decimals: 105 hundredths are "1,05", not "1,5".
    return groupedDigits(std::to_string(hundredths / 100)) + "," + (cents < 10 ? "0" : "") + std::to_string(cents);
}

std::string fileNameOfAddress(const std::string& address)
{
    std::string path = address;
    // Backslashes count as separators too. An address that ends in a separator gives an empty
    // name, which callers have to expect; one without separators is returned whole.
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int64_t fileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // An error gives -1, a size no real file has, so a missing file fails the comparison with the
    // announced size.
    return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace

UpdateWizardFlow::UpdateWizardFlow()
{
    m_objReceptor = std::make_shared<WizardProgressReceiver>(*this);
    // Removes the log of an earlier run even when logging is off now; a failure here must not keep
    // the wizard from being created.
    platform::quietly([&] { std::remove(strArchivoLog().c_str()); });
}

UpdateWizardFlow::~UpdateWizardFlow()
{
    if (m_booLogAbierto) m_log.close();
    // Also removes a package that was fetched but not yet renamed to its final place.
    BorrarTemporales();
}

std::string UpdateWizardFlow::strArchivoLog()
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "Mexlun.LOG");
}

std::string UpdateWizardFlow::strIdioma() const
{
    // A message table with another language code, or none at all, falls back to "C", so callers
    // get one of two values.
    if (objGesMsg && (objGesMsg->strIdioma == "C" || objGesMsg->strIdioma == "E")) return objGesMsg->strIdioma;
    return "C";
}

std::string UpdateWizardFlow::strTexto(std::int32_t p_lngCodigo) const
{
    return clsXUQ_FTP::strTexto(objGesMsg.get(), p_lngCodigo);
}

void UpdateWizardFlow::Informar(const std::string& p_strTexto) const
{
    platform::MsgBox(p_strTexto, platform::vb::Information, kTitulo);
}

std::string UpdateWizardFlow::strCarpetaDescargas()
{
    const std::string folder = QLG_FIC::strComponerRuta(strCarpetaTrabajo, "Descargas");
    // Creates the folder when it is missing. strFicheroMemorizado builds the same path without
    // creating anything, so a download has to come through here first.
    if (!QLG_FIC::booExisteCarpeta(folder)) QLG_FIC::booCrearRuta(folder);
    return folder;
}

std::string UpdateWizardFlow::strFicheroMemorizado() const
{
    // Empty without a descriptor. Otherwise it is just the path where the package belongs; callers
    // check for themselves whether the file is there.
    if (!m_objActualizacion) return {};
    return QLG_FIC::strComponerRuta(QLG_FIC::strComponerRuta(strCarpetaTrabajo, "Descargas"),
                                    fileNameOfAddress(m_objActualizacion->strFile));
}

void UpdateWizardFlow::EscribirLog(const std::string& p_strLinea)
{
    if (!booLogActivado) return;
    if (!m_booLogAbierto) {
        platform::createFolders(platform::installationFolder());
        // The file is opened at the first line written and emptied at that point; later lines go
        // to the same open stream.
        m_log.open(strArchivoLog(), std::ios::binary | std::ios::trunc);
        // When the file cannot be opened the line is dropped without an error, and the next line
        // tries again.
        if (!m_log) return;
        m_booLogAbierto = true;
    }
    m_log << p_strLinea << "\r\n";
    // Flushed after each line, so that what was logged is in the file even if the program ends
    // abruptly.
    m_log.flush();
}

void UpdateWizardFlow::EscribirCabeceraLog()
{
    const runtime::Date now = platform::clock().now();
    const std::string separator = " " + std::string(80, '-');
    EscribirLog(separator);
    EscribirLog("     Inicio Proceso ");
    EscribirLog(separator);
    EscribirLog("     Fecha           : " + now.toYYYYMMDD().substr(0, 4) + "/" + now.toYYYYMMDD().substr(4, 2) + "/" +
                now.toYYYYMMDD().substr(6, 2));
    EscribirLog("     Hora            : " + now.toTime());
    EscribirLog("     Carpeta Trabajo : " + strCarpetaTrabajo);
    EscribirLog("     Archivo acts.   : " + strArchivoActualizaciones);
    EscribirLog(separator);
}

std::string UpdateWizardFlow::strNuevoTemporal()
{
    const std::string path = QLG_BAS::strFicheroTemporal("FTP");
    // Recorded for BorrarTemporales. An empty path is returned as it is, and the search treats it
    // as a failed download.
    if (!path.empty()) m_colTemporales.push_back(path);
    return path;
}

void UpdateWizardFlow::BorrarTemporales()
{
    for (const std::string& path : m_colTemporales) {
        // Results are ignored on purpose of simplicity: a package already renamed to its final
        // place is no longer under its temporary path, and most temporaries have no ".sig".
        std::remove(path.c_str());
        std::remove((path + ".sig").c_str());
    }
    m_colTemporales.clear();
}

void UpdateWizardFlow::MostrarEstadoProceso(const std::string& p_strTexto, bool p_booAnimar, bool p_booOcultar)
{
    // Hiding leaves the button flags alone, because EstablecerEstado calls this after it has set
    // them. Showing a state disables the three buttons first, so that Refrescar already finds them
    // so.
    if (!p_booOcultar) {
        booAnteriorHabilitado = booSiguienteHabilitado = booCopiaHabilitado = false;
        if (p_booAnimar) strTextoSalir = strTexto(40);
    }
    if (m_Vista) {
        m_Vista->Refrescar();
        m_Vista->MostrarEstado(p_booOcultar ? std::string() : p_strTexto, p_booAnimar, p_booOcultar);
    }
}

void UpdateWizardFlow::Cargar(UpdateWizardView* p_Vista)
{
    m_Vista = p_Vista;
    // Set before EstablecerEstado, which derives everything it shows from the step.
    m_intPaso = 1;
    EstablecerEstado();
    EscribirCabeceraLog();
}

void UpdateWizardFlow::EstablecerEstado()
{
    platform::guarded("EstablecerEstado", [&] {
        booSalirHabilitado = true;
        strTextoSalir = strTexto(53);
        strTextoAnterior = strTexto(31);
        if (m_intPaso == 1) {
            // Entering step 1 drops the temporaries and the descriptor, so going back means a new
            // search before a download is possible.
            BorrarTemporales();
            strTextoSiguiente = strTexto(32);
            booAnteriorHabilitado = false;
            booSiguienteHabilitado = true;
            booCopiaHabilitado = true;
            m_objActualizacion.reset();
        } else if (m_intPaso == 2) {
            strTextoSiguiente = strTexto(32);
            booAnteriorHabilitado = booSiguienteHabilitado = true;
            booCopiaHabilitado = false;
        } else {
            // The list is built anew at each entry, or a second visit to step 3 would repeat its
            // rows. This branch dereferences the descriptor and therefore needs a successful
            // search behind it.
            colDetalles.clear();
            const std::string stored = strFicheroMemorizado();
            const clsActualizacion& update = *m_objActualizacion;
            colDetalles.push_back({strTexto(34), std::to_string(update.lngAppMajor) + "." +
                                                     std::to_string(update.lngAppMinor), false, {}});
            colDetalles.push_back({strTexto(35), update.strDate, false, {}});
            colDetalles.push_back({strTexto(36), QLG_FIC::strExtraerNombreFichero(stored), true, {}});
            const std::string folder = QLG_FIC::strExtraerRuta(stored, false);
            colDetalles.push_back({strTexto(37), folder, false, folder});
            colDetalles.push_back({strTexto(38), groupedDigits(std::to_string(update.lngSize)) + " Bytes", false, {}});
            colDetalles.push_back({strTexto(39), update.strControl, false, {}});
            strTextoSiguiente = strTexto(33);
            booAnteriorHabilitado = booSiguienteHabilitado = true;
            booCopiaHabilitado = false;
        }
    });
    // Stands outside the guarded block so that the progress display is hidden even when setting up
    // the step failed.
    MostrarEstadoProceso({}, false, true);
}

bool UpdateWizardFlow::booDireccionPaqueteValida(std::string& p_strMotivo) const
{
    // The package must lie on the server the descriptor came from and end in
    // a plain file name: the descriptor is outside input.
    clsXUQ_FTP rewrite;
    // Uses the same test-server flag as the transfers, so the addresses compared are the ones the
    // transfers would use, not the raw texts of the descriptor.
    rewrite.booPruebas = booPruebas;
    const std::string package = rewrite.strDireccionEfectiva(m_objActualizacion->strFile);
    const std::string descriptor = rewrite.strDireccionEfectiva(strArchivoActualizaciones);
    const std::string language = strIdioma();
    // Comparing the server prefixes keeps a descriptor from sending the download to another
    // server, even when that address would be admitted by itself.
    if (!platform::UrlDownload::booDireccionAdmitida(package) ||
        platform::prefijoServidor(package) != platform::prefijoServidor(descriptor)) {
        p_strMotivo = runtime::systemTextIn(language, "updates.otherHost", {m_objActualizacion->strFile});
        return false;
    }
    const std::string name = fileNameOfAddress(m_objActualizacion->strFile);
    // The name also becomes the local file name in "Descargas", so it must not lead out of that
    // folder. The four extra characters have a meaning of their own in an address and would make
    // the name differ from the file requested.
    if (!platform::booNombreMiembroSeguro(name) || name.find_first_of("?#%:") != std::string::npos) {
        p_strMotivo = runtime::systemTextIn(language, "updates.badFileName", {m_objActualizacion->strFile});
        return false;
    }
    return true;
}

// Serves both the wizard and a silent search. The silent one leaves the buttons and the step alone
// and answers through the two out parameters, which are set just when a newer version is
// published; they are cleared first, so a failed search reads as nothing new.
void UpdateWizardFlow::ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion, std::string& p_strMensaje)
{
    const bool interactive = !p_booModoSilecioso;
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    bool failed = false;
    platform::guarded("ProcesoBusqueda", [&] {
        if (interactive) booSalirHabilitado = false;
        // inUse is the descriptor that will be read. It starts as the temporary file and changes
        // to the stored copy if the user accepts that one, while temporary keeps its name for the
        // comparison further down.
        std::string inUse = strNuevoTemporal();
        const std::string temporary = inUse;
        const std::string stored =
            QLG_FIC::strComponerRuta(strCarpetaDescargas(), fileNameOfAddress(strArchivoActualizaciones));
        if (interactive) MostrarEstadoProceso(strTexto(24) + " ...", true, false);
        // The size of the descriptor is not known beforehand; 0 makes ControlProceso leave out the
        // total.
        m_lngTamanoEsperado = 0;
        m_intOperacion = 1;
        // Leaving is allowed again for the transfer, where Salir asks for a cancellation instead
        // of closing the window.
        if (interactive) booSalirHabilitado = true;
        m_objFTP = std::make_unique<clsXUQ_FTP>();
        m_objFTP->objGesMensajes = objGesMsg;
        m_objFTP->booPruebas = booPruebas;
        m_objFTP->lngMaximoBytes = clsActualizacion::kTamanoMaximo;
        m_objFTP->lngSegundosSinDatos = lngSegundosSinDatos;
        if (!interactive) {
            // The start-up's search gives up soon: its answer is not waited for.
            m_objFTP->lngSegundosConexion = kSegundosBusquedaSilenciosa;
            m_objFTP->lngSegundosSinDatos = kSegundosBusquedaSilenciosa;
        }
        std::string message;
        std::int32_t state = 0;
        bool fetched = false;
        const auto fetch = [&] {
            // Without a temporary file nothing is requested from the server, and fetched stays
            // false.
            fetched = !temporary.empty() &&
                      m_objFTP->booDescargarFicheroFTP(strArchivoActualizaciones, temporary, message,
                                                       interactive ? runtime::Variant(m_objReceptor)
                                                                   : runtime::Variant::makeNothing(),
                                                       state);
        };
        // The silent search tells nobody of its progress and asks nothing, so
        // it may wait for the server away from the windows, which stay in use.
        updates::UpdatesWindows* windows = interactive ? nullptr : updates::ventanas();
        // The function writes to local variables by reference, so it has to be finished on either
        // path before fetched is read below.
        if (windows) windows->EsperarDescarga(fetch);
        else fetch();
        if (!fetched) {
            EscribirLog("Error en Descarga del archivo de Actualizaciones");
            // All in the user's language; the transfer library's own words
            // (English) come last, as what they are.
            const std::string& library = m_objFTP->strMotivoBiblioteca;
            const std::string phase = m_objFTP->strFaseDescarga(strIdioma());
            EscribirLog(library.empty()
                            ? runtime::systemTextIn(strIdioma(), "updates.logState", {message, phase})
                            : runtime::systemTextIn(strIdioma(), "updates.logStateLibrary", {message, phase, library}));
            failed = true;
            if (interactive) {
                // An earlier descriptor is offered in place of the failed download. The name is
                // checked as well, because with an empty one the stored path would not name a
                // file.
                if (QLG_FIC::booExisteFichero(stored) && !fileNameOfAddress(strArchivoActualizaciones).empty()) {
                    struct stat info {};
                    std::string when;
                    if (::stat(stored.c_str(), &info) == 0) {
                        runtime::Date changed;
                        std::tm local {};
                        const std::time_t seconds = info.st_mtime;
                        localtime_r(&seconds, &local);
                        if (runtime::Date::fromParts(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                                                     local.tm_hour, local.tm_min, local.tm_sec, changed))
                            when = changed.toDMY() + " .. " + changed.toTime();
                    }
                    if (platform::MsgBox(strTexto(25) + ".\r\n\r\n" + strTexto(26) + " " + when,
                                         platform::vb::YesNo | platform::vb::Question, kTitulo) == platform::vb::Yes) {
                        // Accepting the stored copy turns the failure into a normal search.
                        // Declining leaves failed set, with no second message.
                        failed = false;
                        inUse = stored;
                    }
                } else {
                    Informar(message);
                }
            }
        }
        // The transfer is over, so m_intOperacion returns to 0 before the file is read; Salir then
        // has nothing left to cancel.
        m_objFTP.reset();
        m_intOperacion = 0;
        if (interactive) booSalirHabilitado = false;
        if (!failed) {
            if (interactive) MostrarEstadoProceso(strTexto(27) + " ...", false, false);
            m_objActualizacion = std::make_unique<clsActualizacion>();
            bool valid = m_objActualizacion->booCargarArchivoIAV(inUse);
            // The address check writes its reason into the descriptor's own error text, so the one
            // box below serves both kinds of fault. It needs m_objActualizacion to be set already.
            if (valid && !booDireccionPaqueteValida(m_objActualizacion->strMensajeError)) valid = false;
            if (!valid) {
                if (interactive)
                    Informar(strTexto(55) + "\r\n\r\nError: " + m_objActualizacion->strMensajeError);
                m_objActualizacion.reset();
                failed = true;
            }
        }
        // Stored just after all checks have passed, so a bad descriptor does not replace the last
        // good copy, and the stored copy is not copied onto itself.
        if (!failed && inUse == temporary) QLG_FIC::booCopiarFichero(temporary, stored);
        if (failed) return;
        if (objGesActualiz) {
            // The moment of the last search is noted only after a valid descriptor; a failed
            // search has returned already.
            const runtime::Date now = platform::clock().now();
            objGesActualiz->strUltimaF = now.toDMY();
            objGesActualiz->strUltimaH = now.toTime();
            objGesActualiz->GuardarParametrosINI(strArchivoINI);
        }
        if (interactive) MostrarEstadoProceso(strTexto(28) + " ...", false, false);
        const std::int32_t mine = clsActualizacion::lngNumeroVersion(lngAppMajor, lngAppMinor, lngAppRevision);
        const std::int32_t published = m_objActualizacion->lngVersionUnica();
        // Only a higher published version leads on to step 2. With an equal or lower one the
        // wizard stays in step 1, where EstablecerEstado drops the descriptor again.
        if (published == mine) {
            if (interactive) Informar(strTexto(29) + ". (" + m_objActualizacion->strDescripcionVersion() + " )");
        } else if (published < mine) {
            if (interactive) Informar(strTexto(30) + ".");
        } else if (p_booModoSilecioso) {
            p_booHayNuevaVersion = true;
            p_strMensaje = strTexto(58) + ": " + m_objActualizacion->strDescripcionVersion_Numero() + "\r\n\r\n" +
                           strTexto(59) + ": " + m_objActualizacion->strDate;
        } else {
            std::string report;
            const std::vector<std::string> lines = m_objActualizacion->colInforme(strIdioma());
            // The line break goes between the lines, so the report does not end in an empty one.
            for (std::size_t i = 0; i < lines.size(); ++i) report += (i ? "\r\n" : "") + lines[i];
            strInforme = report;
            m_intPaso = 2;
        }
    });
    // Repeated because an exception can leave the block in the middle of a transfer; an operation
    // still marked as running would block the buttons and booPuedeCerrar.
    m_objFTP.reset();
    m_intOperacion = 0;
    if (interactive) EstablecerEstado();
}

// Proves a package in two stages: its MD5 must equal the descriptor's control text, and the
// publisher's signature beside it must match. With p_objResumenes it uses the digests gathered
// while downloading, without it the file itself is read. It shows its own message on refusal, so
// callers just stop, and it needs m_objActualizacion to be set.
bool UpdateWizardFlow::booVerificarPaquete(const std::string& p_strPaquete, bool p_booDigest,
                                           platform::DownloadDigests* p_objResumenes)
{
    const clsActualizacion& update = *m_objActualizacion;
    // Digests that libcrypto could not take are no proof: "" matches nothing.
    const bool streamed = p_objResumenes && p_objResumenes->booTerminar();
    if (p_booDigest) {
        MostrarEstadoProceso(strTexto(21) + " ...", false, false);
        std::string digest;
        bool computed = true;
        if (p_objResumenes) {
            digest = p_objResumenes->strMD5();
            computed = streamed && !digest.empty();
        } else {
            m_intOperacion = 2;
            // ControlProceso counts the notices of the digest from here; starting at 0 keeps a
            // count left by an earlier one from showing progress too early.
            m_intAvisosDigest = 0;
            booSalirHabilitado = true;
            m_objMD5 = std::make_unique<clsMD5>();
            m_objMD5->booSolicitudCancelacion = false;
            m_objMD5->strMensajeSolicitudCancelacion = strTexto(54);
            digest = m_objMD5->DigestFileToHexStrRfc1321(p_strPaquete, runtime::Variant(m_objReceptor));
            // Taken before m_objMD5 is released, since the request is kept in it. A cancellation
            // returns without the message about a wrong digest, because the package has not been
            // found faulty.
            const bool cancelled = digest.empty() && m_objMD5->booSolicitudCancelacion;
            computed = m_objMD5->booProcesoOK();
            m_objMD5.reset();
            booSalirHabilitado = false;
            m_intOperacion = 0;
            if (cancelled) return false;
        }
        // The texts are compared exactly, upper and lower case included. Callers refuse an empty
        // control text beforehand, so an empty digest cannot pass as equal.
        if (!computed || digest != update.strControl) {
            Informar(strTexto(22) + ".");
            return false;
        }
    }
    platform::PublisherSignature signature(updates::ajustesMexlun().strClaveEditor, updates::strArchivoAjustesMexlun());
    // A fresh package still has a temporary name at this point, so messages show the name it will
    // have in "Descargas".
    const std::string name = QLG_FIC::strExtraerNombreFichero(strFicheroMemorizado());
    signature.strNombreMostrado = name;
    const bool signedByPublisher =
        p_objResumenes ? streamed && signature.booVerificarResumen(p_objResumenes->strSHA512(), p_strPaquete,
                                                                    p_strPaquete + ".sig")
                       : signature.booVerificarFichero(p_strPaquete, p_strPaquete + ".sig");
    if (!signedByPublisher) {
        // Without a key no package is at fault: the installation lacks it.
        Informar(signature.booFaltaClave()
                     ? signature.strMotivo()
                     : runtime::systemTextIn(strIdioma(), "updates.signatureRefused", {name, signature.strMotivo()}));
        return false;
    }
    return true;
}

void UpdateWizardFlow::Descarga()
{
    // These live outside the guarded block because the closing lines of the method need them after
    // the block has ended.
    bool failed = false;
    bool reuse = false;
    std::string target;
    platform::DownloadDigests digests;
    platform::guarded("cmd_Click", [&] {
        booSalirHabilitado = false;
        MostrarEstadoProceso(strTexto(18) + " ...", false, false);
        const clsActualizacion& update = *m_objActualizacion;
        const std::string stored = strFicheroMemorizado();
        // Without a control text the package could not be proven, so nothing is downloaded.
        if (update.strControl.empty()) {
            Informar(runtime::systemTextIn(strIdioma(), "updates.controlMissing"));
            failed = true;
            return;
        }
        if (QLG_FIC::booExisteFichero(stored)) {
            // A package already in "Descargas" saves the transfer, but it goes through the same
            // size, digest and signature checks below.
            reuse = true;
            target = stored;
        }
        if (!reuse) {
            // The announced size decides how much may come: one beyond any
            // installer is refused, and one the disk cannot hold is not begun.
            if (update.lngSize > clsActualizacion::kTamanoMaximoPaquete) {
                Informar(runtime::systemTextIn(strIdioma(), "updates.packageTooLarge",
                                               {groupedDigits(std::to_string(update.lngSize)),
                                                groupedDigits(std::to_string(clsActualizacion::kTamanoMaximoPaquete))}));
                failed = true;
                return;
            }
            const std::string folder = strCarpetaDescargas();
            std::uint64_t free = 0;
            // A negative size is raised to 0 before the conversion, which would otherwise turn it
            // into a huge unsigned number. An announced size of 1000 needs 1064 bytes with the
            // signature.
            const std::uint64_t needed = static_cast<std::uint64_t>(std::max<std::int64_t>(update.lngSize, 0)) + kTamanoFirma;
            // When the free space cannot be found out, the download goes ahead.
            if (platform::freeSpace(folder, free) && free < needed) {
                Informar(runtime::systemTextIn(strIdioma(), "updates.noSpace",
                                               {groupedDigits(std::to_string(needed)), folder}));
                failed = true;
                return;
            }
            // Fetched beside its place in "Descargas" and renamed there once
            // proven: one copy, and never a part taken for the package.
            platform::TempFile beside;
            std::string error;
            if (!beside.createBeside(stored, ".", ".FTP", &error)) throw platform::Failure(error);
            target = beside.release();
            // From here on BorrarTemporales is what removes this file and its ".sig", when the
            // wizard returns to step 1 or is destroyed.
            m_colTemporales.push_back(target);
            Informar(strTexto(61));
            MostrarEstadoProceso(strTexto(19) + " ...", true, false);
            m_lngTamanoEsperado = update.lngSize;
            m_intOperacion = 1;
            booSalirHabilitado = true;
            std::string message;
            std::int32_t state = 0;
            // The package comes first and its signature second, each with a new transfer object.
            // The signature gets neither the digests, which must cover the package's bytes alone,
            // nor the receiver, whose progress is measured against the package's size.
            for (const bool package : {true, false}) {
                m_objFTP = std::make_unique<clsXUQ_FTP>();
                if (package) m_objFTP->objResumenes = &digests;
                m_objFTP->objGesMensajes = objGesMsg;
                m_objFTP->booPruebas = booPruebas;
                m_objFTP->lngSegundosSinDatos = lngSegundosSinDatos;
                // The transfer is limited to what was announced, so the server cannot send more
                // than the disk space was checked for.
                m_objFTP->lngMaximoBytes = package ? update.lngSize : kTamanoFirma;
                const bool ok = m_objFTP->booDescargarFicheroFTP(
                    package ? update.strFile : update.strFile + ".sig", package ? target : target + ".sig", message,
                    package ? runtime::Variant(m_objReceptor) : runtime::Variant::makeNothing(), state);
                // A signature the server does not have is the package's missing
                // signature, not a failed transfer of a ".sig".
                if (!ok && !package && m_objFTP->enmUltimaDescarga == platform::DownloadStatus::NotFound)
                    message = runtime::systemTextIn(strIdioma(), "net.signatureMissing",
                                                    {QLG_FIC::strExtraerNombreFichero(update.strFile)});
                m_objFTP.reset();
                if (!ok) {
                    Informar(message);
                    failed = true;
                    break;
                }
            }
            // Both are reset before the return, so a failed transfer does not leave the wizard
            // marked as busy.
            booSalirHabilitado = false;
            m_intOperacion = 0;
            if (failed) return;
        }
        MostrarEstadoProceso(strTexto(20) + " ...", false, false);
        // The cheap check comes before the digest. A stored file of the wrong size is deleted, so
        // that the next attempt downloads it again instead of meeting the same fault; a fresh one
        // is left to BorrarTemporales.
        if (fileSize(target) != update.lngSize) {
            Informar(runtime::systemTextIn(strIdioma(), "updates.wrongSize"));
            if (reuse) QLG_FIC::booBorrarFichero(target);
            failed = true;
            return;
        }
        // A stored package is proven again before it is reused: the download
        // folder is the user's, and what lies there may have changed. A fresh
        // one is proven by the digests of the bytes written to it.
        if (!booVerificarPaquete(target, true, reuse ? nullptr : &digests)) {
            if (reuse) {
                // Package and signature go together, so the next attempt fetches a matching pair.
                QLG_FIC::booBorrarFichero(target);
                QLG_FIC::booBorrarFichero(target + ".sig");
            }
            failed = true;
            return;
        }
        MostrarEstadoProceso(strTexto(23) + " ...", false, false);
        if (!reuse) {
            const bool kept = platform::guarded("MemorizarDescarga", [&] {
                // The signature is moved first: if the second rename fails, no new package stands
                // under its final name without its signature. Existing files of those names are
                // replaced.
                for (const auto& [from, to] : {std::pair{target + ".sig", stored + ".sig"}, std::pair{target, stored}}) {
                    std::error_code renamed;
                    std::filesystem::rename(from, to, renamed);
                    if (renamed) throw base::fileFailure(renamed, to);
                }
            });
            if (!kept) failed = true;
        }
    });
    if (target.empty()) failed = true;
    m_objFTP.reset();
    m_objMD5.reset();
    m_intOperacion = 0;
    MostrarEstadoProceso({}, false, true);
    // With failed set the wizard stays in step 2, from where Siguiente can try the download again.
    if (!failed) m_intPaso = 3;
    EstablecerEstado();
}

void UpdateWizardFlow::Instalacion()
{
    bool failed = false;
    platform::guarded("cmd_Click", [&] {
        booSalirHabilitado = false;
        // The path is worked out again from the descriptor, so what is installed is the file in
        // "Descargas", whether it was just fetched or reused.
        const std::string stored = strFicheroMemorizado();
        if (stored.empty()) {
            Informar(runtime::systemTextIn(strIdioma(), "updates.emptyProgram"));
            failed = true;
            return;
        }
        if (!QLG_FIC::booExisteFichero(stored)) {
            Informar(strTexto(17) + " '" + stored + "'.");
            failed = true;
            return;
        }
        // Proven again right before it runs: size, digest and the publisher's
        // signature.
        if (fileSize(stored) != m_objActualizacion->lngSize) {
            Informar(runtime::systemTextIn(strIdioma(), "updates.wrongSize"));
            failed = true;
            return;
        }
        if (m_objActualizacion->strControl.empty()) {
            Informar(runtime::systemTextIn(strIdioma(), "updates.controlMissing"));
            failed = true;
            return;
        }
        // Called without gathered digests, so the file is read from disk again and a change made
        // since the download is noticed.
        if (!booVerificarPaquete(stored, true)) {
            failed = true;
            return;
        }
        ::chmod(stored.c_str(), S_IRUSR | S_IWUSR | S_IXUSR);
        std::string message;
        // The path is quoted because the command is split at blanks. The call does not wait for
        // the installer, so the wizard can close while it runs.
        if (!B_API::booLanzarProceso("\"" + stored + "\"", 1, false, message)) {
            Informar(message);
            failed = true;
        }
    });
    booSalirHabilitado = true;
    if (failed) {
        // The wizard stays in step 3 with its buttons restored, so the start can be tried again.
        EstablecerEstado();
        return;
    }
    // Set before Cerrar, since booPuedeCerrar accepts it as a reason to let the window go.
    m_booTerminarAplicacion = true;
    if (m_Vista) m_Vista->Cerrar();
}

void UpdateWizardFlow::Siguiente()
{
    // A press that arrives while a transfer or digest is running would start a second one over the
    // same members, so it is ignored.
    if (m_intOperacion != 0) return;
    if (m_intPaso == 1) {
        // These two are filled by the silent search alone; here the result shows in the step and
        // the boxes.
        bool found = false;
        std::string message;
        ProcesoBusqueda(false, found, message);
    } else if (m_intPaso == 2 && m_objActualizacion) {
        Descarga();
    } else if (m_intPaso == 3 && m_objActualizacion) {
        Instalacion();
    }
}

void UpdateWizardFlow::Anterior()
{
    if (m_intOperacion != 0 || m_intPaso == 1) return;
    // Going from step 3 to 2 keeps the descriptor; going on to step 1 drops it in
    // EstablecerEstado.
    --m_intPaso;
    EstablecerEstado();
}

void UpdateWizardFlow::CopiaSeguridad()
{
    if (m_intOperacion != 0 || m_intPaso != 1) return;
    // The copy is not made here: the mark is left for after the window has closed, and it also
    // lets booPuedeCerrar agree.
    m_booLanzarCopiaSeguridad = true;
    Informar(strTexto(60));
    if (m_Vista) m_Vista->Cerrar();
}

void UpdateWizardFlow::Salir()
{
    // While something is running this only asks it to stop and leaves the window open; the running
    // method ends by itself and restores the buttons. A further press is then needed to close.
    if (m_intOperacion == 1 && m_objFTP) {
        m_objFTP->Socilitud_CancelarProceso();
    } else if (m_intOperacion == 2 && m_objMD5) {
        m_objMD5->booSolicitudCancelacion = true;
    } else if (booSalirHabilitado && m_Vista) {
        m_Vista->Cerrar();
    }
}

bool UpdateWizardFlow::booPuedeCerrar() const
{
    // A running operation blocks the closing whatever the other flags say, since its method still
    // uses the wizard's members.
    return m_intOperacion == 0 && (booSalirHabilitado || m_booTerminarAplicacion || m_booLanzarCopiaSeguridad);
}

// The same receiver serves transfers and digests, whose notices have different contents, so
// m_intOperacion decides how to read them. A notice that comes while it is 0 is ignored.
void UpdateWizardFlow::ControlProceso(const runtime::Collection& p_colParametros)
{
    if (m_intOperacion == 1) {
        // A missing entry leaves 0: no "ESTADO" falls to the default text, and no "BYTES_LEIDOS"
        // counts as nothing received yet.
        std::int32_t state = 0, bytes = 0;
        if (const runtime::Variant* value = p_colParametros.find(runtime::Collection::Index("ESTADO"))) value->toLong(state);
        if (const runtime::Variant* value = p_colParametros.find(runtime::Collection::Index("BYTES_LEIDOS"))) value->toLong(bytes);
        std::string text;
        switch (state) {
        case 1: text = strTexto(41) + " ..."; break;
        case 2: text = strTexto(42) + " ..."; break;
        case 3: text = strTexto(43) + " ..."; break;
        case 4:
            if (bytes == 0) {
                text = strTexto(45) + " ...";
            } else {
                text = strTexto(44) + " ... " + megabytes(bytes);
                // The total appears just when a size was announced: 1572864 of 3145728 bytes show
                // as "1,50 / 3,00 Mb", while the descriptor's download shows the first number
                // alone.
                if (m_lngTamanoEsperado > 0) text += " / " + megabytes(m_lngTamanoEsperado);
                text += " Mb";
            }
            break;
        case 5: text = strTexto(46) + " ..."; break;
        default: text = runtime::systemTextIn(strIdioma(), "updates.processState", {std::to_string(state)});
        }
        if (m_Vista) m_Vista->MostrarEstado(text, true, false);
    } else if (m_intOperacion == 2) {
        // Lets one notice in 1200 through to the view, the first being the 1200th, so that
        // redrawing does not slow the digest down. A short digest may show no progress at all.
        if (++m_intAvisosDigest < 1200) return;
        m_intAvisosDigest = 0;
        std::string progress;
        // The progress is the first element, counted from 1; with an empty collection the text is
        // shown without it.
        if (p_colParametros.count() > 0) {
            if (const runtime::Variant* value = p_colParametros.find(runtime::Collection::Index(1))) value->toString(progress);
        }
        if (m_Vista) m_Vista->MostrarEstado(strTexto(21) + " ... " + progress, false, false);
    }
}
