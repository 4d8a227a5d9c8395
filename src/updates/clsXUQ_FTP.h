// One internet transfer of the update process (the descriptor or the
// installer package) into a local file, with progress notices to a receiver
// (its ControlProceso, called by name) and a cancel request that the
// receiver's window raises. A test build sends the public server's addresses
// to the test server. The address comes from outside: only ftp and http
// addresses are fetched, never past the byte limit, within the connect and
// stall time-outs; a transfer that does not complete leaves no local file.
#pragma once

#include "platform/net/UrlDownload.h"
#include "runtime/Variant.h"
#include "updates/clsGesMsgDll.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class DownloadDigests;
}

class clsXUQ_FTP {
public:
    std::shared_ptr<clsGesMsgDll> objGesMensajes;
    bool booPruebas = false;
    // Largest size accepted (bytes); -1 means no limit.
    std::int64_t lngMaximoBytes = -1;
    long lngSegundosConexion = 30;
    long lngSegundosSinDatos = 60;
    // When set, takes every byte written to the local file, so that the file
    // can be proven without reading it again.
    platform::DownloadDigests* objResumenes = nullptr;
    // How the last transfer ended, for a caller that tells some ends its own way.
    platform::DownloadStatus enmUltimaDescarga = platform::DownloadStatus::Complete;
    // The transfer library's own text of how it ended (English): for the log only.
    std::string strMotivoBiblioteca;

    void Socilitud_CancelarProceso() { m_booCancelar = true; }

    bool booDescargarFicheroFTP(const std::string& p_strFile_FTP, const std::string& p_strFile_Local,
                                std::string& p_strMensajeError, const runtime::Variant& p_objControlador,
                                std::int32_t& p_lngEstado);

    // What the last transfer was doing when it ended (deleting the earlier
    // file, checking the address, making the local file, connecting,
    // receiving, writing), in the language given: the log's words for where
    // a failed download stopped.
    std::string strFaseDescarga(const std::string& p_strIdioma) const;

    // The address as a transfer of this build requests it.
    std::string strDireccionEfectiva(const std::string& p_strFile_FTP) const;

    // The text of the update set in the table's language; "$" + the Castilian
    // wording without a table.
    static std::string strTexto(const clsGesMsgDll* p_objGesMsg, std::int32_t p_lngCodigo);

private:
    void Anunciar(const runtime::Variant& p_objControlador, std::int32_t p_lngEstado, std::int64_t p_lngBytes);

    bool m_booCancelar = false;
    // The last phase the transfer began.
    enum class Fase { Ninguna, Borrar, Direccion, FicheroLocal, Conectar, Recibir, Escribir };
    Fase m_enmFase = Fase::Ninguna;
};
