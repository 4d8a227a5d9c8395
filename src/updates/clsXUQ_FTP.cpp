/*
 * Downloads one address into a local file while telling a receiver object about each step.
 * booDescargarFicheroFTP deletes the earlier file, works out and checks the address, opens the
 * file and lets UrlDownload push the data into a block buffer that is written out as it fills. The
 * step reached is kept twice: in p_lngEstado for the receiver and in m_enmFase for
 * strFaseDescarga. Early exits and caught failures meet again at the end, where the file is
 * closed, removed if the download failed, and state 5 announced.
 */
#include "updates/clsXUQ_FTP.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Dispatchable.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/net/DownloadDigests.h"
#include "platform/net/UrlDownload.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "updates/MexlunSettings.h"
#include "updates/MexlunTexts.h"

#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t kBloque = 4096;

struct LocalFile {
    std::FILE* file = nullptr;
    ~LocalFile() { close(); }
    // A second call does nothing and returns true, so the explicit closes and the destructor may
    // overlap. fclose writes out what the C library still buffers, so a full disk may show only
    // here and its result counts.
    bool close()
    {
        if (!file) return true;
        const bool ok = std::fclose(file) == 0;
        file = nullptr;
        return ok;
    }
};

}  // namespace

// The search runs through the whole table, so the last entry wins if a code is repeated. A code
// that is not there leaves the wording empty, and without a message table the result is then just
// "$".
std::string clsXUQ_FTP::strTexto(const clsGesMsgDll* p_objGesMsg, std::int32_t p_lngCodigo)
{
    std::string castellano;
    for (const updates::MexlunText& text : updates::textosGesActs())
        if (text.codigo == p_lngCodigo) castellano = text.castellano;
    return p_objGesMsg ? p_objGesMsg->strMensaje(p_lngCodigo, castellano) : "$" + castellano;
}

std::string clsXUQ_FTP::strDireccionEfectiva(const std::string& p_strFile_FTP) const
{
    if (!booPruebas) return p_strFile_FTP;
    const updates::MexlunSettings settings = updates::ajustesMexlun();
    std::string prefix = runtime::trim(QLG_FINI::strLeerClaveIni(
        QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioWindows(), "XUQFTP.INI"), "FTP_TQ", "PRUEBAS", ""));
    if (prefix.empty()) prefix = settings.strServidorPruebas;
    std::string address = runtime::toUpper(p_strFile_FTP);
    const std::string publicPrefix = runtime::toUpper(settings.strServidorPublico);
    // An empty prefix has to leave here: find matches it at every position, and the loop below
    // would keep inserting without end.
    if (publicPrefix.empty()) return address;
    // The search goes on behind the inserted prefix, so a test prefix that contains the public one
    // is not replaced again. With public "SRV/" and test "SRV/T/", "SRV/X" becomes "SRV/T/X" and
    // the search resumes at position 6.
    for (std::size_t at = address.find(publicPrefix); at != std::string::npos;
         at = address.find(publicPrefix, at + prefix.size())) {
        address.replace(at, publicPrefix.size(), prefix);
    }
    return address;
}

// The receiver gets one argument, a collection with the keys ESTADO and BYTES_LEIDOS. Without an
// object nothing is sent, so a download can run with no receiver.
void clsXUQ_FTP::Anunciar(const runtime::Variant& p_objControlador, std::int32_t p_lngEstado, std::int64_t p_lngBytes)
{
    if (!p_objControlador.isObject()) return;
    platform::quietly([&] {
        auto notice = std::make_shared<runtime::Collection>();
        notice->add(runtime::Variant::makeLong(p_lngEstado), "ESTADO");
        notice->add(runtime::Variant::makeLong(static_cast<std::int32_t>(p_lngBytes)), "BYTES_LEIDOS");
        platform::Arguments arguments{runtime::Variant(notice)};
        runtime::Variant ignored;
        platform::callByName(p_objControlador, "ControlProceso", arguments, ignored);
    });
}

bool clsXUQ_FTP::booDescargarFicheroFTP(const std::string& p_strFile_FTP, const std::string& p_strFile_Local,
                                        std::string& p_strMensajeError, const runtime::Variant& p_objControlador,
                                        std::int32_t& p_lngEstado)
{
    // A request left over from an earlier transfer would otherwise bring up the cancel question
    // after the first block of this one.
    m_booCancelar = false;
    bool failed = false;
    std::int64_t bytes = 0;
    const clsGesMsgDll* messages = objGesMensajes.get();
    const std::string idioma = messages && messages->strIdioma == "E" ? "E" : "C";
    // The file, the byte count and the failed flag live outside the lambda because the closing
    // steps need them even when a failure cuts the body short.
    LocalFile local;
    platform::Failure failure;
    const bool ran = platform::catchFailure(
        [&] {
            p_lngEstado = 1;
            m_enmFase = Fase::Borrar;
            Anunciar(p_objControlador, p_lngEstado, 0);
            // The state is still 1 here, and the removal at the end starts at state 4, so a file
            // that could not be deleted is left alone.
            if (QLG_FIC::booExisteFichero(p_strFile_Local) && !QLG_FIC::booBorrarFichero(p_strFile_Local)) {
                p_strMensajeError = strTexto(messages, 47);
                failed = true;
                return;
            }
            p_lngEstado = 2;
            Anunciar(p_objControlador, p_lngEstado, 0);
            p_lngEstado = 3;
            m_enmFase = Fase::Direccion;
            Anunciar(p_objControlador, p_lngEstado, 0);
            const std::string address = strDireccionEfectiva(p_strFile_FTP);
            const std::string cannotOpen = strTexto(messages, 49) + ".\r\n\r\n" + address;
            if (!platform::UrlDownload::booDireccionAdmitida(address)) {
                p_strMensajeError = cannotOpen;
                failed = true;
                return;
            }
            p_lngEstado = 4;
            m_enmFase = Fase::FicheroLocal;
            Anunciar(p_objControlador, p_lngEstado, 0);
            local.file = std::fopen(p_strFile_Local.c_str(), "wb");
            if (!local.file) {
                p_strMensajeError = strTexto(messages, 52) + ".\r\n\r\n" + p_strFile_Local;
                failed = true;
                return;
            }
            bool cancelled = false, writeFailed = false;
            // The file goes in blocks of 4096 bytes, one notice before each,
            // whatever pieces the connection hands over.
            std::string block;
            block.reserve(kBloque);
            // The digests and the count move only after a full write, so they cover just the bytes
            // handed to the file. A false result goes back through receive to fetch.
            const auto writeBlock = [&]() {
                Anunciar(p_objControlador, 4, bytes);
                if (std::fwrite(block.data(), 1, block.size(), local.file) != block.size()) {
                    writeFailed = true;
                    return false;
                }
                if (objResumenes) objResumenes->Tomar(block.data(), block.size());
                bytes += static_cast<std::int64_t>(block.size());
                block.clear();
                // A cancel request is looked at only after a block is written. Answering No clears
                // the flag, or the question would come back after each block.
                if (m_booCancelar) {
                    if (platform::MsgBox(strTexto(messages, 50), platform::vb::YesNo | platform::vb::Question, "") ==
                        platform::vb::Yes) {
                        cancelled = true;
                        return false;
                    }
                    m_booCancelar = false;
                }
                return true;
            };
            // Pieces of whatever size are regrouped here. Two pieces of 3000 bytes give one block
            // of 4096, filled with 1096 bytes of the second, and 1904 bytes wait for more.
            const auto receive = [&](const char* data, std::size_t size) {
                while (size > 0) {
                    const std::size_t piece = std::min(kBloque - block.size(), size);
                    block.append(data, piece);
                    data += piece;
                    size -= piece;
                    if (block.size() == kBloque && !writeBlock()) return false;
                }
                return true;
            };
            platform::DownloadLimits limits;
            limits.connectSeconds = lngSegundosConexion;
            limits.stallSeconds = lngSegundosSinDatos;
            limits.maxBytes = lngMaximoBytes;
            // fetch connects and receives in one call, so the phase is set ahead to receiving and
            // put back to Conectar when the outcome is CannotOpen.
            m_enmFase = Fase::Recibir;
            const platform::DownloadOutcome outcome = platform::UrlDownload().fetch(address, limits, receive);
            platform::DownloadOutcome result = outcome;
            if (result.status == platform::DownloadStatus::Complete) {
                // The last, shorter block is still in memory. Of 10000 bytes, two blocks are
                // already written and the remaining 1808 go out here, followed by a notice of
                // 10000. A failed write or a confirmed cancel at this point turns Complete into
                // Stopped.
                if (!block.empty() && !writeBlock()) result.status = platform::DownloadStatus::Stopped;
                else Anunciar(p_objControlador, 4, bytes);
            }
            const bool closed = local.close();
            if (writeFailed || !closed) m_enmFase = Fase::Escribir;
            enmUltimaDescarga = result.status;
            strMotivoBiblioteca = result.reason;
            // The file as the user knows it, not the address or a temporary.
            const std::string file = QLG_FIC::strExtraerNombreFichero(p_strFile_FTP);
            switch (result.status) {
            case platform::DownloadStatus::Complete:
                // A failed close makes even a complete download a failure, since the last buffered
                // bytes may not have reached the disk.
                if (!closed) {
                    p_strMensajeError = runtime::systemTextIn(idioma, "updates.executionError",
                                                            {runtime::systemTextIn(idioma, "net.cannotRead", {p_strFile_Local})});
                    failed = true;
                }
                return;
            case platform::DownloadStatus::LibraryMissing:
                p_strMensajeError = strTexto(messages, 48) + ".\r\n\r\n" +
                                    platform::describeDownloadFailure(idioma, result, file);
                break;
            case platform::DownloadStatus::Stopped:
                p_strMensajeError = cancelled ? strTexto(messages, 51)
                                  : writeFailed ? strTexto(messages, 52) + ".\r\n\r\n" + p_strFile_Local
                                                : platform::describeDownloadFailure(idioma, result, file);
                break;
            case platform::DownloadStatus::CannotOpen:
                // Only here was no connection made.
                m_enmFase = Fase::Conectar;
                p_strMensajeError = cannotOpen + "\r\n\r\n" + platform::describeDownloadFailure(idioma, result, file);
                break;
            default:
                p_strMensajeError = platform::describeDownloadFailure(idioma, result, file);
                break;
            }
            failed = true;
        },
        failure);
    // Windows does not delete a file that fopen still holds open, so this comes before the
    // removal. After a normal run the file is already closed and nothing happens.
    local.close();
    if (!ran) {
        p_strMensajeError = "Error de Ejecución: " + failure.description();
        failed = true;
    }
    // A transfer that did not complete leaves nothing behind: a part of a
    // package must never be taken for the package.
    if (failed && bytes >= 0 && QLG_FIC::booExisteFichero(p_strFile_Local) && p_lngEstado >= 4)
        std::remove(p_strFile_Local.c_str());
    // State 5 is announced after success and failure alike: it tells the receiver that the
    // transfer is over, while the outcome is in the return value.
    p_lngEstado = 5;
    Anunciar(p_objControlador, p_lngEstado, bytes);
    return !failed;
}

std::string clsXUQ_FTP::strFaseDescarga(const std::string& p_strIdioma) const
{
    switch (m_enmFase) {
    case Fase::Borrar: return runtime::systemTextIn(p_strIdioma, "updates.phaseDelete");
    case Fase::Direccion: return runtime::systemTextIn(p_strIdioma, "updates.phaseAddress");
    case Fase::FicheroLocal: return runtime::systemTextIn(p_strIdioma, "updates.phaseLocalFile");
    case Fase::Conectar: return runtime::systemTextIn(p_strIdioma, "updates.phaseConnect");
    case Fase::Recibir: return runtime::systemTextIn(p_strIdioma, "updates.phaseReceive");
    case Fase::Escribir: return runtime::systemTextIn(p_strIdioma, "updates.phaseWrite");
    // Before the first transfer there is no phase, and the text is empty.
    case Fase::Ninguna: break;
    }
    return {};
}
