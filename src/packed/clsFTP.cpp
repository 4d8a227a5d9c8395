/*
 * Gathers the files to fetch, has an F_FTP window transfer them and keeps the errors for a report.
 * NuevaTransferencia clears the list, AgregarArchivo checks and adds entries, and
 * booRecuperarArchivos hands them to the window. The compressed library archive is held apart in
 * m_entradaBiblioteca and goes to the window last. When a transfer fails, that archive can be
 * taken from another program's folder instead, provided its signature passes the check.
 */
#include "packed/clsFTP.h"

#include "base/QLG_FIC.h"
#include "packed/F_FTP.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <filesystem>
#include <fstream>

namespace packed {

namespace img = printengine::B_FUN_IMAGEN;

namespace {

bool tieneControl(const std::string& texto)
{
    // The cast matters where char is signed: an accented letter's byte would be negative there and
    // pass for a control character.
    for (const char c : texto)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// The folder part of a path, without its closing "/" (a root stays "/").
std::string carpetaDe(const std::string& ruta)
{
    std::string carpeta = QLG_FIC::strExtraerRuta(ruta, false);
    while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
    return carpeta;
}

}  // namespace

bool booNombreSimple(const std::string& p_strNombre)
{
    // The dots are refused only as the whole name, so "A..B" passes. Separators and the colon are
    // refused anywhere, since they would make the name a path.
    if (p_strNombre.empty() || p_strNombre == "." || p_strNombre == "..") return false;
    if (p_strNombre.find_first_of("\\/:") != std::string::npos) return false;
    return !tieneControl(p_strNombre);
}

bool booCarpetaSegura(const std::string& p_strCarpeta)
{
    if (tieneControl(p_strCarpeta)) return false;
    std::string paso;
    // Runs one step past the end and takes a "/" there, so the last part is tested as well.
    // "A/../B" and "A\.." are refused; "A..B", an absolute path and an empty text pass.
    for (std::size_t i = 0; i <= p_strCarpeta.size(); ++i) {
        const char c = i < p_strCarpeta.size() ? p_strCarpeta[i] : '/';
        if (c == '/' || c == '\\') {
            if (paso == "..") return false;
            paso.clear();
        } else {
            paso += c;
        }
    }
    return true;
}

void clsFTP::NuevaTransferencia()
{
    m_colTransferencia.reset();
    m_entradaBiblioteca.reset();
    m_colInforme.clear();
}

bool clsFTP::AgregarArchivo(const std::string& p_strNombreArchivo, const std::string& p_strSubCarpetaFTP,
                            const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido)
{
    bool agregado = false;
    platform::guarded("AgregarArchivo", [&] {
        const std::string nombre = runtime::trim(p_strNombreArchivo);
        // A refused entry leaves the list as it was and the method returns false. The colon is
        // barred only in the FTP subfolder, as a local destination may carry a drive letter.
        if (!booNombreSimple(nombre) || !booCarpetaSegura(p_strSubCarpetaFTP) ||
            p_strSubCarpetaFTP.find(':') != std::string::npos || !booCarpetaSegura(p_strCarpetaDestino))
            return;
        if (!m_colTransferencia) m_colTransferencia.emplace();
        EntradaFTP entrada{nombre, p_strSubCarpetaFTP, p_strCarpetaDestino};
        // There is a single place for the archive, so a second compressed entry replaces the
        // first. lngNumArchivos does not count it.
        if (p_booFicheroComprimido)
            m_entradaBiblioteca = std::move(entrada);
        else
            m_colTransferencia->push_back(std::move(entrada));
        agregado = true;
    });
    return agregado;
}

std::int32_t clsFTP::lngNumArchivos() const
{
    return m_colTransferencia ? static_cast<std::int32_t>(m_colTransferencia->size()) : 0;
}

bool clsFTP::booRecuperarArchivos(bool, bool& p_booFTP_Realizado, const std::string& p_strCodigoProgramaLocal,
                                  ListaLog& p_colErrores)
{
    p_booFTP_Realizado = false;
    bool fallo = false;
    // Having nothing to transfer counts as success, with p_booFTP_Realizado left false and no
    // window opened.
    if (!m_colTransferencia || (m_colTransferencia->empty() && !m_entradaBiblioteca)) return true;
    if (m_colTransferencia->empty()) return true;
    const bool sinExcepcion = platform::guarded("booRecuperarArchivos", [&] {
        F_FTP ventana;
        ventana.strURL = strURL;
        ventana.strUsuario = strUsuario;
        ventana.strPassword = strPassword;
        ventana.lngSegundosEspera = lngSegundosEspera;
        ventana.Mostrar();
        for (const EntradaFTP& entrada : *m_colTransferencia)
            ventana.AgregarArchivo(entrada.ARCHIVO, entrada.SC_FTP, entrada.CARPETA_DESTINO, false);
        if (m_entradaBiblioteca)
            ventana.AgregarArchivo(m_entradaBiblioteca->ARCHIVO, m_entradaBiblioteca->SC_FTP,
                                   m_entradaBiblioteca->CARPETA_DESTINO, true);
        if (!ventana.booTransferirArchivos(false, p_booFTP_Realizado)) {
            img::AgregarLogErrores("FTP", ventana.colErrores(), p_colErrores);
            m_colInforme.insert(m_colInforme.end(), ventana.colErrores().begin(), ventana.colErrores().end());
            fallo = true;
            // A local copy of the archive turns the result into success, but the transfer's errors
            // stay in p_colErrores and m_colInforme. The search needs the code of the local
            // program and is skipped when that is blank.
            if (m_entradaBiblioteca && !runtime::isBlank(p_strCodigoProgramaLocal) &&
                booLocalizarLibreriaEnProgramaAyuda(
                    p_strCodigoProgramaLocal,
                    QLG_FIC::strComponerRuta(m_entradaBiblioteca->CARPETA_DESTINO, m_entradaBiblioteca->ARCHIVO),
                    p_colErrores))
                fallo = false;
        }
        m_colMensajes = ventana.colMensajes();
        ventana.Descargar();
    });
    return sinExcepcion && !fallo;
}

void clsFTP::GuardarInformeErrores(const std::string& p_strFichero)
{
    platform::quietly([&] {
        const std::string fichero = p_strFichero.empty()
                                        ? QLG_FIC::strComponerRuta(platform::settingsFolder(), "FTP_ERR.TXT")
                                        : p_strFichero;
        // The report is written beside its target and renamed onto it, so an earlier report stays
        // in place until the new one is written.
        const std::string temporal = fichero + ".tmp";
        {
            // The inner block closes the file before the rename.
            std::ofstream salida(temporal, std::ios::binary | std::ios::trunc);
            if (!salida) return;
            for (const std::string& linea : m_colInforme) salida << linea << "\r\n";
            if (!salida) return;
        }
        std::error_code error;
        std::filesystem::rename(temporal, fichero, error);
        if (error) std::filesystem::remove(temporal, error);
    });
}

bool clsFTP::booLocalizarLibreriaEnProgramaAyuda(const std::string& p_strCodigo, const std::string& p_strLibreria,
                                                 ListaLog& p_colErrores)
{
    // The returns below leave only the lambda, so encontrado carries the result out of it.
    bool encontrado = false;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            const std::string codigo = runtime::trimUpper(p_strCodigo);
            const std::string destino = runtime::trim(p_strLibreria);
            if (destino.empty() || codigo.empty()) return;
            // Only the file name of the wanted archive is searched for, in the "XUL" folder under
            // each candidate.
            const std::string buscado = QLG_FIC::strExtraerNombreFichero(destino);
            if (!booNombreSimple(buscado)) return;
            const std::string ini = QLG_FIC::strRutaXuqIni();
            std::vector<std::string> candidatas;
            const std::string modulo = platform::IniFile::readString(ini, "Módulos de impresión", codigo, "");
            if (!modulo.empty()) {
                // Candidates are tried in the order added. A module at /opt/app/bin/mod gives
                // /opt/app/bin and then /opt/app, and the help program's folder comes after both.
                const std::string carpeta = carpetaDe(modulo);
                candidatas.push_back(carpeta);
                candidatas.push_back(carpetaDe(carpeta));
            }
            const std::string ayuda = platform::IniFile::readString(ini, "Programas de Ayuda", codigo, "");
            if (!ayuda.empty()) candidatas.push_back(carpetaDe(ayuda));
            for (const std::string& candidata : candidatas) {
                if (candidata.empty()) continue;
                const std::string origen = QLG_FIC::strComponerRuta(QLG_FIC::strComponerRuta(candidata, "XUL"), buscado);
                if (!QLG_FIC::booExisteFichero(origen)) continue;
                // Another program's archive is proven as a fetched one is.
                const std::string temporal = destino + ".xuqtmp";
                const std::string firma = temporal + ".sig";
                std::string motivo;
                if (!QLG_FIC::booCopiarFichero(origen, temporal)) continue;
                // An archive without a signature beside it is not used: its copy is deleted, the
                // reason logged and the next candidate tried.
                if (!QLG_FIC::booExisteFichero(origen + ".sig") || !QLG_FIC::booCopiarFichero(origen + ".sig", firma)) {
                    QLG_FIC::booBorrarFichero(temporal);
                    img::AgregarLogError(runtime::systemText("net.signatureMissing", {origen}),
                                         "booLocalizarLibreriaEnProgramaAyuda", p_colErrores, false);
                    continue;
                }
                // The check runs on the copy, the same file that is then renamed, so a later
                // change to origen has no effect on what is installed.
                if (!booComprobarFirmaEditor(temporal, firma, motivo, nullptr, origen)) {
                    img::AgregarLogError(motivo,
                                         "booLocalizarLibreriaEnProgramaAyuda", p_colErrores, false);
                    continue;
                }
                std::error_code error;
                std::filesystem::rename(temporal, destino, error);
                // The signature served only for the check, so it goes whether or not the rename
                // worked.
                QLG_FIC::booBorrarFichero(firma);
                if (!error && QLG_FIC::booExisteFichero(destino)) {
                    encontrado = true;
                    return;
                }
                // Reached when the rename failed or destino is not there afterwards; the copy is
                // dropped and the search goes on.
                QLG_FIC::booBorrarFichero(temporal);
            }
        }, caught))
        img::AgregarLogError(caught.description(), "booLocalizarLibreriaEnProgramaAyuda", p_colErrores, true);
    return encontrado;
}

}  // namespace packed
