#include "packed/F_FTP.h"

#include "base/QLG_FIC.h"
#include "packed/LibrarySettings.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/net/DownloadDigests.h"
#include "platform/net/PublisherSignature.h"
#include "platform/net/UrlDownload.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace packed {

namespace {

FabricaVentanaEstadoFTP& fabrica()
{
    static FabricaVentanaEstadoFTP instalada;
    return instalada;
}

// Bytes that may stand in an address as they are; any other is %-escaped.
std::string escapar(const std::string& texto)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string salida;
    for (const unsigned char c : texto) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-' || c == '~') {
            salida += static_cast<char>(c);
        } else {
            salida += '%';
            salida += hex[c >> 4];
            salida += hex[c & 15];
        }
    }
    return salida;
}

// host or host:port, nothing else.
bool servidorValido(const std::string& url)
{
    if (url.empty() || url.size() > 255) return false;
    for (const unsigned char c : url)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == ':'))
            return false;
    return true;
}

constexpr std::int64_t kMaximoFichero = 512ll << 20;
constexpr std::int64_t kMaximoFirma = 1024;

}  // namespace

FabricaVentanaEstadoFTP instalarVentanaEstadoFTP(FabricaVentanaEstadoFTP p_fabrica)
{
    FabricaVentanaEstadoFTP anterior = std::move(fabrica());
    fabrica() = std::move(p_fabrica);
    return anterior;
}

bool booComprobarFirmaEditor(const std::string& p_strFichero, const std::string& p_strFirma, std::string& p_strMotivo,
                             const std::string* p_strResumen, const std::string& p_strNombre)
{
    platform::PublisherSignature firma(strClaveEditorBibliotecas(), strFicheroBibliotecas());
    firma.strNombreMostrado = p_strNombre;
    const bool ok = p_strResumen ? firma.booVerificarResumen(*p_strResumen, p_strFichero, p_strFirma)
                                 : firma.booVerificarFichero(p_strFichero, p_strFirma);
    // Without a key no file is at fault: the reason is the whole message.
    p_strMotivo = ok || firma.booFaltaClave()
                      ? firma.strMotivo()
                      : runtime::systemText("packed.ftp.signatureRefused", {p_strNombre, firma.strMotivo()});
    QLG_FIC::booBorrarFichero(p_strFirma);
    if (!ok) QLG_FIC::booBorrarFichero(p_strFichero);
    return ok;
}

F_FTP::F_FTP() = default;
F_FTP::~F_FTP() { Descargar(); }

void F_FTP::Mostrar()
{
    if (!m_ventana && fabrica()) m_ventana = fabrica()();
    if (m_ventana) m_ventana->Mostrar();
    m_booMostrada = true;
}

void F_FTP::Descargar()
{
    if (m_ventana) m_ventana->Descargar();
    m_ventana.reset();
    m_booMostrada = false;
}

void F_FTP::AgregarArchivo(const std::string& p_strArchivo, const std::string& p_strSubCarpetaFTP,
                           const std::string& p_strRutaDestino, bool p_booComprimido)
{
    Entrada entrada{p_strArchivo, p_strSubCarpetaFTP, p_strRutaDestino, p_booComprimido};
    if (p_booComprimido)
        m_entradaBiblioteca = std::move(entrada);
    else
        m_colTransferencia.push_back(std::move(entrada));
}

void F_FTP::MostrarMensaje(const std::string& p_strTexto)
{
    if (!m_booMostrada) return;
    m_colMensajes.push_back(p_strTexto);
    if (m_ventana) m_ventana->MostrarMensaje(p_strTexto);
}

void F_FTP::AnotarError(const std::string& p_strTexto)
{
    const runtime::Date ahora = platform::clock().now();
    m_colErrores.push_back(ahora.toISO() + "," + ahora.toTime() + " => " + p_strTexto);
}

std::string F_FTP::strRutaLocal(const Entrada& p_entrada)
{
    return QLG_FIC::strComponerRuta(p_entrada.RUTA_DESTINO, p_entrada.ARCHIVO);
}

std::string F_FTP::strCarpetaFTP(const Entrada& p_entrada)
{
    std::string carpeta = runtime::trim(p_entrada.SR_FTP);
    for (char& c : carpeta)
        if (c == '\\') c = '/';
    if (carpeta.empty() || carpeta.front() != '/') carpeta.insert(carpeta.begin(), '/');
    return carpeta;
}

bool F_FTP::booTransferirArchivos(bool p_booTransferirTodos, bool& p_booFTP_Realizado)
{
    p_booFTP_Realizado = false;
    m_booFallo = false;
    return platform::guarded("booTransferirArchivos", [&] {
        std::vector<Entrada> pendientes;
        for (const Entrada& entrada : m_colTransferencia) {
            if (p_booTransferirTodos) {
                pendientes.push_back(entrada);
                continue;
            }
            const std::string local = strRutaLocal(entrada);
            MostrarMensaje(runtime::systemText("packed.ftpComprobando", {QLG_FIC::strExtraerNombreFichero(local)}));
            if (!QLG_FIC::booExisteFichero(local)) pendientes.push_back(entrada);
        }
        if (pendientes.empty()) return true;
        p_booFTP_Realizado = true;
        if (m_ventana) m_ventana->MostrarProceso();
        MostrarMensaje(runtime::systemText("packed.ftpConectando"));
        if (!booEjecutar(1, strURL)) m_booFallo = true;
        if (m_entradaBiblioteca) pendientes = {*m_entradaBiblioteca};
        for (const Entrada& entrada : pendientes) {
            const std::string local = strRutaLocal(entrada);
            std::string carpetaLocal = QLG_FIC::strExtraerRuta(local, false);
            while (carpetaLocal.size() > 1 && carpetaLocal.back() == '/') carpetaLocal.pop_back();
            const std::string carpetaFTP = strCarpetaFTP(entrada);
            MostrarMensaje(runtime::systemText("packed.ftpRecuperando", {carpetaFTP}));
            if (!m_booFallo && QLG_FIC::booExisteFichero(local)) QLG_FIC::booBorrarFichero(local);
            if (!m_booFallo && !booEjecutar(2, "CD " + carpetaFTP)) m_booFallo = true;
            if (!m_booFallo && !QLG_FIC::booExisteCarpeta(carpetaLocal) && !QLG_FIC::booCrearRuta(carpetaLocal)) {
                AnotarError(runtime::systemText("packed.ftp.cannotCreateFolder", {carpetaLocal}));
                m_booFallo = true;
            }
            m_entradaGET.emplace(entrada.ARCHIVO, local);
            if (!m_booFallo && !booEjecutar(2, "GET " + entrada.ARCHIVO + " " + local)) m_booFallo = true;
            m_entradaGET.reset();
            if (!m_booFallo && !QLG_FIC::booExisteFichero(local)) {
                m_booFallo = true;
                AnotarError(runtime::systemText("packed.ftp.notTransferred", {local}));
            }
            if (m_booFallo) break;
        }
        booEjecutar(2, "CLOSE");
        return !m_booFallo;
    }) && !m_booFallo;
}

bool F_FTP::booEjecutar(long p_lngOperacion, const std::string& p_strComando)
{
    bool fallo = false;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            if (p_lngOperacion == 1) {
                m_booSesion = servidorValido(runtime::trim(p_strComando));
                m_strCarpetaActual = "/";
                if (!m_booSesion) {
                    AnotarError(runtime::systemText("packed.ftp.badServer"));
                    fallo = true;
                }
                return;
            }
            if (p_lngOperacion != 2) return;
            if (p_strComando == "CLOSE") {
                m_booSesion = false;
                return;
            }
            if (!m_booSesion) {
                AnotarError(runtime::systemText("packed.ftp.noSession"));
                fallo = true;
                return;
            }
            if (p_strComando.rfind("CD ", 0) == 0) {
                const std::string carpeta = p_strComando.substr(3);
                if (!booCarpetaSegura(carpeta)) {
                    AnotarError(runtime::systemText("packed.ftp.badFolder"));
                    fallo = true;
                    return;
                }
                m_strCarpetaActual = carpeta;
                return;
            }
            // The text of a GET cannot tell a blank in a name from the one
            // before the local path: the parts come from the entry it was
            // built from.
            if (p_strComando.rfind("GET ", 0) == 0 && m_entradaGET &&
                p_strComando == "GET " + m_entradaGET->first + " " + m_entradaGET->second) {
                if (!booTraer(m_entradaGET->first, m_entradaGET->second)) fallo = true;
                return;
            }
            AnotarError(runtime::systemText("packed.ftp.badCommand"));
            fallo = true;
        }, caught)) {
        AnotarError(caught.description());
        fallo = true;
    }
    return !fallo;
}

bool F_FTP::booTraer(const std::string& p_strArchivo, const std::string& p_strRutaLocal)
{
    if (!booNombreSimple(p_strArchivo)) {
        AnotarError(runtime::systemText("packed.ftp.badName"));
        return false;
    }
    // "/AB12/01" is asked for as "/%2FAB12/01/": the server changes to the
    // folder from its root.
    std::string ruta;
    std::string paso;
    for (std::size_t i = 0; i <= m_strCarpetaActual.size(); ++i) {
        const char c = i < m_strCarpetaActual.size() ? m_strCarpetaActual[i] : '/';
        if (c == '/' || c == '\\') {
            if (!paso.empty() && paso != ".") ruta += (ruta.empty() ? "%2F" : "/") + escapar(paso);
            paso.clear();
        } else {
            paso += c;
        }
    }
    const std::string base = "ftp://" + runtime::trim(strURL) + "/" + (ruta.empty() ? "" : ruta + "/");
    platform::DownloadLimits limites;
    limites.connectSeconds = lngSegundosEspera;
    limites.stallSeconds = lngSegundosEspera;
    limites.user = strUsuario;
    limites.password = strPassword;

    // The file and its signature over one connection.
    platform::UrlDownload descarga;
    const auto traer = [&](const std::string& nombre, const std::string& destino, std::int64_t maximo,
                           platform::DownloadDigests* resumenes) {
        limites.maxBytes = maximo;
        std::ofstream salida(destino, std::ios::binary | std::ios::trunc);
        if (!salida) {
            AnotarError(
                runtime::systemText("packed.ftp.cannotCreateFile", {destino, platform::causeOfSystemError(errno)}));
            return false;
        }
        const platform::DownloadOutcome resultado =
            descarga.fetch(base + escapar(nombre), limites, [&](const char* data, std::size_t size) {
                salida.write(data, static_cast<std::streamsize>(size));
                if (resumenes && salida) resumenes->Tomar(data, size);
                return static_cast<bool>(salida);
            });
        salida.close();
        if (resultado.status == platform::DownloadStatus::Complete && salida) return true;
        QLG_FIC::booBorrarFichero(destino);
        // A signature the server lacks is the file's missing signature.
        if (resultado.status == platform::DownloadStatus::NotFound && nombre != p_strArchivo)
            AnotarError(runtime::systemText("net.signatureMissing", {p_strArchivo}));
        else if (resultado.status == platform::DownloadStatus::Complete)
            AnotarError(
                runtime::systemText("packed.ftp.cannotCreateFile", {destino, platform::causeOfSystemError(EIO)}));
        else
            AnotarError(platform::describeDownloadFailure(runtime::systemLanguage(), resultado, nombre));
        return false;
    };

    // Whole files only: fetched beside their place, renamed when complete.
    // Every file is proven by the publisher's signature: archives, definition
    // files and the page images fetched one by one alike.
    const std::string temporal = p_strRutaLocal + ".xuqtmp";
    // The digest is taken as the file arrives, so it is not read again.
    platform::DownloadDigests resumenes(false);
    if (!traer(p_strArchivo, temporal, kMaximoFichero, &resumenes)) return false;
    const std::string firma = temporal + ".sig";
    if (!traer(p_strArchivo + ".sig", firma, kMaximoFirma, nullptr)) {
        QLG_FIC::booBorrarFichero(temporal);
        return false;
    }
    std::string motivo;
    // Digests libcrypto could not take are "": no signature verifies them.
    resumenes.booTerminar();
    const std::string resumen = resumenes.strSHA512();
    if (!booComprobarFirmaEditor(temporal, firma, motivo, &resumen, p_strArchivo)) {
        AnotarError(motivo);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporal, p_strRutaLocal, error);
    if (error) {
        QLG_FIC::booBorrarFichero(temporal);
        AnotarError(
            runtime::systemText("packed.ftp.cannotSave", {p_strRutaLocal, platform::causeOfSystemError(error)}));
        return false;
    }
    return true;
}

}  // namespace packed
