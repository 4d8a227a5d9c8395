// The FTP session of one retrieval: the files still missing on disk are
// fetched, each into a temporary name beside its place and renamed only when
// whole. Library archives and definition files are proven to be the
// publisher's (the detached signature, name + ".sig", beside them on the
// server, against the key pinned in the program folder) before they take
// their name; a failed proof deletes them. The status window is a seam that
// the user interface installs; without one nothing is shown.
#pragma once

#include "packed/clsFTP.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace packed {

// What the status window shows; the Qt window implements it.
class VentanaEstadoFTP {
public:
    virtual ~VentanaEstadoFTP() = default;
    virtual void Mostrar() = 0;
    virtual void MostrarMensaje(const std::string& p_strTexto) = 0;
    virtual void MostrarProceso() = 0;
    virtual void Descargar() = 0;
};

using FabricaVentanaEstadoFTP = std::function<std::unique_ptr<VentanaEstadoFTP>()>;
// Installs the window maker; returns the one it replaces.
FabricaVentanaEstadoFTP instalarVentanaEstadoFTP(FabricaVentanaEstadoFTP p_fabrica);

class F_FTP {
public:
    F_FTP();
    ~F_FTP();

    std::string strURL;
    std::string strUsuario;
    std::string strPassword;
    long lngSegundosEspera = 30;

    void Mostrar();
    void AgregarArchivo(const std::string& p_strArchivo, const std::string& p_strSubCarpetaFTP,
                        const std::string& p_strRutaDestino, bool p_booComprimido);
    bool booTransferirArchivos(bool p_booTransferirTodos, bool& p_booFTP_Realizado);
    const std::vector<std::string>& colErrores() const { return m_colErrores; }
    void Descargar();
    // The status texts shown, in order (the window may not exist).
    const std::vector<std::string>& colMensajes() const { return m_colMensajes; }

private:
    struct Entrada {
        std::string ARCHIVO;
        std::string SR_FTP;
        std::string RUTA_DESTINO;
        bool comprimido = false;
    };

    bool booEjecutar(long p_lngOperacion, const std::string& p_strComando);
    bool booTraer(const std::string& p_strArchivo, const std::string& p_strRutaLocal);
    void MostrarMensaje(const std::string& p_strTexto);
    void AnotarError(const std::string& p_strTexto);
    static std::string strRutaLocal(const Entrada& p_entrada);
    static std::string strCarpetaFTP(const Entrada& p_entrada);

    std::vector<Entrada> m_colTransferencia;
    std::optional<Entrada> m_entradaBiblioteca;
    std::vector<std::string> m_colErrores;
    std::vector<std::string> m_colMensajes;
    std::unique_ptr<VentanaEstadoFTP> m_ventana;
    bool m_booMostrada = false;
    bool m_booFallo = false;
    bool m_booSesion = false;
    std::string m_strCarpetaActual;
    // File name and local path of the GET being sent.
    std::optional<std::pair<std::string, std::string>> m_entradaGET;
};

// Proves the file against the pinned key with its signature file; on failure
// both are deleted and the message is returned, naming the file as
// p_strNombre (the library's file, not the temporary it was fetched into).
// p_strResumen: the file's SHA-512 taken while it was downloaded, which
// stands for reading it again; nullptr reads the file.
bool booComprobarFirmaEditor(const std::string& p_strFichero, const std::string& p_strFirma, std::string& p_strMotivo,
                             const std::string* p_strResumen, const std::string& p_strNombre);

}  // namespace packed
