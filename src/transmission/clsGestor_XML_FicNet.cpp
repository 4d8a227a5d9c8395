// The final file: the envelope (ENVIO) with its control section RC carrying
// the keyed mark of the data part, kept uncompressed at strXUQNET and written
// zipped (or plain) under a temporary name beside the final file, renamed
// only when it is whole and within lngMaxTamaño bytes.
#include "transmission/clsGestor_XML.h"

#include "base/FileFailure.h"
#include "base/QLG_FIC.h"
#include "packed/MarkingKey.h"
#include "packed/clsXuqMD5.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/KeptOutputs.h"
#include "platform/MessageBoxCount.h"
#include "platform/OnScopeExit.h"
#include "platform/UserInterface.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "transmission/SalidaXML.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace transmission {

namespace fs = std::filesystem;

namespace {

// Hexadecimal digits of the keyed digest.
constexpr std::size_t kLargoMarca = 32;

// The envelope's name is the zip entry's: N_E.tmp for a final file N.E.
std::string nombreSobre(const std::string& p_strFicNet)
{
    return QLG_FIC::strExtraerNombreSinExtension(p_strFicNet) + "_" + QLG_FIC::strExtraerExtension(p_strFicNet) +
           ".tmp";
}

// The envelope put where the inspection copy is kept once nothing reads it
// any more: renamed (its bytes are not written again), else copied, as onto
// another file system. Private as a file written beside it would be. The
// last filing's copy is held beside its place meanwhile, and its name let go
// first: a rename that replaces nothing does not wait for the new copy's
// megabytes to reach the disk. It comes back if the new one cannot be put.
void guardarCopiaInspeccion(const std::string& p_strSobre, const std::string& p_strCopia)
{
    platform::createFolders(fs::path(p_strCopia).parent_path().string());
    std::error_code ignorado;
    fs::permissions(p_strSobre, fs::perms::owner_read | fs::perms::owner_write, ignorado);
    platform::KeptOutputs anterior;
    if (anterior.keep(p_strCopia) == 0) anterior.freePlace(p_strCopia);
    fs::rename(p_strSobre, p_strCopia, ignorado);
    std::string motivo;
    if (!ignorado || QLG_FIC::booReemplazarFichero(p_strSobre, p_strCopia, motivo)) anterior.release();
}

}  // namespace

bool clsGestor_XML::booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, bool p_booComprimir,
                                   clsXuqMD5* p_marcadorDatos)
{
    return booCrearFicNet(p_strFic, p_strFicNet, p_booComprimir, p_marcadorDatos, nullptr);
}

std::string clsGestor_XML::strCabezaSobre(const std::vector<std::string>& p_rc)
{
    std::string cabeza;
    SalidaXML salida;
    salida.abrirEnMemoria(cabeza);
    salida.linea("<ENVIO>");
    EscribirSeccion("RC", salida, p_rc);
    salida.cerrar();
    return cabeza;
}

bool clsGestor_XML::booPrepararSobre(const std::string& p_strFicNet, SobreAdelantado& p_sobre, std::string& p_cabeza)
{
    // The boxes a section may show are shown by the real one, in their place.
    std::uint64_t retenidas = 0;
    std::string rechazo;
    std::vector<std::string> rc;
    {
        platform::HeldBoxes retener(retenidas);
        rc = booGenerarSeccion("RC", nullptr, nullptr, true, std::string(kLargoMarca, '0'), 1, rechazo);
    }
    if (retenidas != 0 || !rechazo.empty()) return false;
    if (!p_sobre.carpeta.create("XUQNET")) return false;
    p_cabeza = strCabezaSobre(rc);
    p_sobre.ruta = QLG_FIC::strComponerRuta(p_sobre.carpeta.path(), nombreSobre(runtime::trim(p_strFicNet)));
    p_sobre.cabeza = p_cabeza.size();
    return true;
}

bool clsGestor_XML::booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet, bool p_booComprimir,
                                   clsXuqMD5* p_marcadorDatos, SobreAdelantado* p_sobre)
{
    const std::string titulo = "Generar fichero";
    // The key is shared with the receiver: only its setting gives it.
    if (packed::strClaveMarcado().empty()) {
        platform::MsgBox(runtime::systemText("transmission.sinClave"), platform::vb::Critical, titulo);
        return false;
    }
    std::string marca;
    if (p_marcadorDatos) {
        if (!p_marcadorDatos->EndMark()) {
            platform::MsgBox(runtime::systemText("transmission.errorMD5"), platform::vb::Critical, titulo);
            return false;
        }
        marca = p_marcadorDatos->strMD5();
    } else {
        clsXuqMD5 marcador;
        marcador.booUtilizarTemporal = true;
        if (!marcador.booCodificarFichero(p_strFic)) {
            platform::MsgBox(runtime::systemText("transmission.errorMD5"), platform::vb::Critical, titulo);
            return false;
        }
        marca = marcador.strMD5();
        marcador.DestruirFicheroTemporal();
    }

    std::string rechazo;
    const std::vector<std::string> rc = booGenerarSeccion("RC", nullptr, nullptr, true, marca, 1, rechazo);
    if (!rechazo.empty()) {
        AvisarRechazo(rechazo);
        return false;
    }

    const std::string final = runtime::trim(p_strFicNet);
    platform::TempFolder privada;
    platform::TempFile temporalFinal;
    const bool escrito = platform::guarded("Crear fichero", [&] {
        std::string error;
        std::string sobre, cabeza, cola;
        if (p_sobre) {
            sobre = p_sobre->ruta;
            cabeza = strCabezaSobre(rc);
            if (cabeza.size() == p_sobre->cabeza) {
                SalidaXML inicio;
                inicio.abrirAlPrincipio(sobre);
                inicio.bytes(cabeza);
                inicio.cerrar();
            } else {
                // A head of another length: the envelope made again around its data part.
                const std::string nuevo = sobre + ".TMP";
                SalidaXML otro;
                otro.abrir(nuevo, false);
                otro.bytes(cabeza);
                otro.anadirFichero(sobre, p_sobre->cabeza);
                otro.cerrar();
                std::error_code renombrado;
                fs::rename(nuevo, sobre, renombrado);
                if (renombrado) throw base::fileFailure(renombrado, sobre);
            }
            SalidaXML fin;
            fin.abrir(sobre, true);
            fin.setTap([&](std::string_view bytes) { cola.append(bytes); });
            fin.finLinea();
            fin.linea("</ENVIO>");
            fin.cerrar();
        } else {
            if (!privada.create("XUQNET")) throw platform::Failure(runtime::systemText("transmission.sinCarpeta"));
            sobre = QLG_FIC::strComponerRuta(privada.path(), nombreSobre(final));
            SalidaXML salida;
            salida.abrir(sobre, false);
            salida.bytes(strCabezaSobre(rc));
            salida.anadirFichero(p_strFic);
            salida.finLinea();
            salida.linea("</ENVIO>");
            salida.cerrar();
        }

        // The inspection copy; the filing does not depend on it. It is kept
        // whatever becomes of the archive, once the archive has read it.
        const std::string copia = runtime::trim(strXUQNET);
        const platform::OnScopeExit alFinal([&] {
            if (!copia.empty()) platform::quietly([&] { guardarCopiaInspeccion(sobre, copia); });
        });

        if (!temporalFinal.createBeside(final, ".", ".tmp", &error))
            throw platform::Failure(error);
        if (p_booComprimir) {
            // The archive is written elsewhere and renamed to this name: a
            // free one, so that the sheet's fsync does not wait for it. A
            // placeholder left there is replaced by the rename, as before.
            temporalFinal.freeName();
            platform::clsCompresorZip zip;
            zip.nivelCompresion = kNivelZip;
            bool comprimido = false;
            // With the data part deflated already, the bytes around it are
            // all the archive still needs.
            if (p_sobre && p_sobre->comprimidos) {
                comprimido = zip.booComprimirConMedio(temporalFinal.path(), sobre, cabeza, *p_sobre->comprimidos, cola);
            } else {
                zip.AddFile(sobre);
                comprimido = zip.booComprimir(temporalFinal.path());
            }
            if (!comprimido) {
                // The compressor's cause follows the text, as a full disk.
                const std::string causa = zip.strUltimoError();
                platform::MsgBox(runtime::systemText("transmission.errorComprimir") + (causa.empty() ? "" : ": " + causa),
                                 platform::vb::Information, "Crear Fichero");
                return false;
            }
        } else {
            std::error_code copiado;
            fs::copy_file(sobre, temporalFinal.path(), fs::copy_options::overwrite_existing, copiado);
            if (copiado) throw base::fileFailure(copiado, final);
        }
        return true;
    });
    if (!escrito) return false;

    std::error_code medido;
    const std::uintmax_t tamano = fs::file_size(temporalFinal.path(), medido);
    if (medido) {
        platform::showFailure(base::fileFailure(medido, final), "Crear fichero");
        return false;
    }
    if (tamano > static_cast<std::uintmax_t>(std::max<std::int32_t>(lngMaxTamaño, 0))) {
        strCodigoError = "E2";
        return false;
    }
    std::error_code renombrado;
    fs::rename(temporalFinal.path(), final, renombrado);
    if (renombrado) {
        platform::showFailure(base::fileFailure(renombrado, final), "Crear fichero");
        return false;
    }
    temporalFinal.release();
    return true;
}

}  // namespace transmission
