// Print-library retrieval: the caller's list of files to fetch from the
// library server, the retrieval over one FTP session (F_FTP), the lookup of a
// library archive in another installed program, and the error report
// "FTP_ERR.TXT" of the user. Every name that goes into an FTP command is
// checked first; the password is never written anywhere.
#pragma once

#include "printengine/B_FUN_IMAGEN_Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packed {

using ListaLog = printengine::B_FUN_IMAGEN::ListaLog;

struct EntradaFTP {
    std::string ARCHIVO;
    std::string SC_FTP;
    std::string CARPETA_DESTINO;
};

class clsFTP {
public:
    std::string strURL;  // host[:port], without "ftp://"
    std::string strUsuario;
    std::string strPassword;
    // Waits of one session step (the system's 30 seconds).
    long lngSegundosEspera = 30;

    void NuevaTransferencia();
    // False when the entry was refused (a name that is not one plain name, a
    // sub-folder or destination with a ".." step or control characters).
    bool AgregarArchivo(const std::string& p_strNombreArchivo, const std::string& p_strSubCarpetaFTP,
                        const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido);
    bool booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                              const std::string& p_strCodigoProgramaLocal, ListaLog& p_colErrores);
    std::int32_t lngNumArchivos() const;
    // The report list: the error lines of the last retrieval. "" writes
    // "FTP_ERR.TXT" in the user's settings folder.
    void GuardarInformeErrores(const std::string& p_strFichero = "");
    bool booLocalizarLibreriaEnProgramaAyuda(const std::string& p_strCodigo, const std::string& p_strLibreria,
                                             ListaLog& p_colErrores);

    const std::vector<EntradaFTP>* colTransferencia() const { return m_colTransferencia ? &*m_colTransferencia : nullptr; }
    const std::optional<EntradaFTP>& entradaBiblioteca() const { return m_entradaBiblioteca; }
    const std::vector<std::string>& colInforme() const { return m_colInforme; }
    // The status texts of the last retrieval's window, in order.
    const std::vector<std::string>& colMensajes() const { return m_colMensajes; }

private:
    std::optional<std::vector<EntradaFTP>> m_colTransferencia;
    std::optional<EntradaFTP> m_entradaBiblioteca;
    std::vector<std::string> m_colInforme;
    std::vector<std::string> m_colMensajes;
};

// One plain path component: not empty, no "\", "/" or ":", not "." or "..",
// no control characters.
bool booNombreSimple(const std::string& p_strNombre);
// A folder whose steps (split at "\" and "/") are all plain names; an empty
// text is the root. Absolute folders of the local disk pass when every step
// after the root is plain.
bool booCarpetaSegura(const std::string& p_strCarpeta);

}  // namespace packed
