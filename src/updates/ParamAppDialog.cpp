/*
 * Holds the logic of the settings dialog without its window. Cargar turns the INI keys into the
 * public values, the window changes them, and booAceptar checks them and has booGuardar turn them
 * back into keys. The mappings in Cargar and booGuardar mirror each other and have to change
 * together.
 */
#include "updates/ParamAppDialog.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/IniDocument.h"
#include "platform/UserInterface.h"
#include "runtime/Date.h"
#include "runtime/Text.h"
#include "updates/MexlunTexts.h"

#include <sys/stat.h>

#include <ctime>

namespace {

// Starts from 0, so a text whose number roundToLong does not deliver reads as 0, which callers
// take as "no interval".
std::int32_t roundedNumber(const std::string& text)
{
    std::int32_t value = 0;
    regional::roundToLong(regional::Val(runtime::trim(text)), value);
    return value;
}

bool isFlagOn(const std::string& value) { return runtime::trimUpper(value) == "S"; }

}  // namespace

// The built-in Spanish text is handed to the message table along with the code. Without a table it
// is returned with a "$" in front; a code the set does not hold gives just "$".
std::string ParamAppDialog::strTexto(std::int32_t p_lngCodigo) const
{
    std::string castellano;
    for (const updates::MexlunText& text : updates::textosParsApp())
        if (text.codigo == p_lngCodigo) castellano = text.castellano;
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, castellano) : "$" + castellano;
}

void ParamAppDialog::Cargar()
{
    platform::guarded("Cargar", [&] {
        const bool automatic = isFlagOn(QLG_FINI::strLeerClaveIni(strIni, "Actualizacion", "Automatica", "N"));
        const std::int32_t period =
            automatic ? roundedNumber(QLG_FINI::strLeerClaveIni(strIni, "Actualizacion", "Periodo", "0")) : 0;
        strIntervalo.clear();
        // Two keys make three choices: "N" is Nunca whatever the period, "S" with 7 is CadaDias
        // with "7" in the box, and "S" with 0 or a blank period is Siempre.
        if (!automatic) {
            intComprobar = Nunca;
        } else if (period != 0) {
            intComprobar = CadaDias;
            strIntervalo = std::to_string(period);
        } else {
            intComprobar = Siempre;
        }
        booRed = runtime::trimUpper(QLG_FINI::strLeerClaveIni(strIni, "Instalacion", "TipoInstalacion", "")) == "RED";
        strCarpetaRed = runtime::trim(QLG_FINI::strLeerClaveIni(strIni, "Instalacion", "CarpetaRed", ""));
        booCSA = isFlagOn(QLG_FINI::strLeerClaveIni(strIni, "CSA", "Activa", "N"));
    });
}

std::string ParamAppDialog::strLineaPrograma() const
{
    if (strArchivoExe.empty() || !QLG_FIC::booExisteFichero(strArchivoExe)) return {};
    struct stat info {};
    std::string changed;
    if (::stat(strArchivoExe.c_str(), &info) == 0) {
        std::tm local {};
        const std::time_t seconds = info.st_mtime;
        localtime_r(&seconds, &local);
        runtime::Date date;
        // The C structure counts months from 0 and years from 1900, hence the two corrections. If
        // the file's date cannot be had, the line is still built with that part empty.
        if (runtime::Date::fromDMY(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, date)) changed = date.toDMY();
    }
    std::string line = QLG_FIC::strExtraerNombreFichero(strArchivoExe) + "\r\n" + changed + "     v" +
                       std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor);
    // A revision of 0 is left out: "v3.2", but "v3.2.1" with revision 1.
    if (lngAppRevision > 0) line += "." + std::to_string(lngAppRevision);
    return line;
}

std::string ParamAppDialog::strNormalizarIntervalo(const std::string& p_strTexto)
{
    const std::int32_t value = roundedNumber(p_strTexto);
    // Zero, and text that reads as zero, empties the box instead of showing "0".
    return value == 0 ? std::string() : std::to_string(value);
}

// Collects at most one fault, with its page, and handles it in a single place further down. The
// result starts as false and changes just after the write, so a failure inside the guarded block
// keeps the dialog open.
bool ParamAppDialog::booAceptar()
{
    bool closed = false;
    platform::guarded("cmd_Click", [&] {
        int page = -1;
        std::string fault;
        if (intComprobar == CadaDias && !(regional::Val(runtime::trim(strIntervalo)) > 0)) {
            page = 0;
            fault = strTexto(31);
        } else if (booRed) {
            const std::string folder = runtime::trim(strCarpetaRed);
            if (folder.empty()) {
                page = 1;
                fault = strTexto(19);
            } else if (!QLG_FIC::booExisteCarpeta(folder)) {
                page = 1;
                fault = strTexto(20);
            } else {
                // Only the file names of the two database paths are used: both files must already
                // lie in the shared folder under those names. The message lists the two full paths
                // that were looked for.
                const std::string network =
                    QLG_FIC::strComponerRuta(folder, QLG_FIC::strExtraerNombreFichero(strBaseDatosRed));
                const std::string user =
                    QLG_FIC::strComponerRuta(folder, QLG_FIC::strExtraerNombreFichero(strBaseDatosEscritura));
                if (!QLG_FIC::booExisteFichero(network) || !QLG_FIC::booExisteFichero(user)) {
                    page = 1;
                    fault = strTexto(21) + "\r\n\r\n" + strTexto(22) + "\r\n\r\n" + network + "\r\n" + user;
                }
            }
        }
        if (page >= 0) {
            // The page is selected before the box appears, so it is already set when the user
            // returns to the dialog.
            intPagina = page;
            platform::MsgBox(fault, platform::vb::Information, strTitulo());
            return;
        }
        if (!booGuardar()) return;
        platform::MsgBox(strTexto(25), platform::vb::Exclamation, strTitulo());
        closed = true;
    });
    return closed;
}

bool ParamAppDialog::booGuardar()
{
    return platform::guarded("Cargar", [&] {
        platform::IniDocument ini;
        std::string error;
        // Throwing here keeps a file that could not be read from being replaced by one with just
        // these five keys.
        if (!ini.load(strIni, &error)) throw platform::Failure(error);
        ini.setValue("Actualizacion", "Automatica", intComprobar == Nunca ? "N" : "S");
        std::string period;
        if (intComprobar == CadaDias) {
            const std::int32_t days = roundedNumber(strIntervalo);
            if (days > 0) period = std::to_string(days);
        }
        // The period is written empty for Siempre and Nunca, which also clears an old number: "S"
        // with a leftover 7 would come back from Cargar as CadaDias.
        ini.setValue("Actualizacion", "Periodo", period);
        ini.setValue("Instalacion", "TipoInstalacion", booRed ? "RED" : "LOCAL");
        ini.setValue("Instalacion", "CarpetaRed", strCarpetaRed);
        ini.setValue("CSA", "Activa", booCSA ? "S" : "N");
        if (!ini.save(strIni, &error)) throw platform::Failure(error);
        return true;
    });
}

void ParamAppDialog::BorrarArchivoCSA()
{
    platform::guarded("cmdCSA_Click", [&] {
        for (int round = 0; round < 2; ++round) {
            const std::string file = QLG_FINI::strLeerClaveIni(strIni, "CSA", "ArchivoCSA", "");
            // No file noted in the INI means there is nothing to delete, and no message is shown.
            if (file.empty()) return;
            if (!QLG_FIC::booExisteFichero(file)) {
                platform::MsgBox(strTexto(27), platform::vb::Information, strTitulo());
                return;
            }
            if (platform::MsgBox(strTexto(28), platform::vb::YesNo | platform::vb::Question, strTitulo()) !=
                platform::vb::Yes)
                return;
            if (!QLG_FIC::booBorrarFichero(file)) {
                platform::MsgBox(strTexto(29), platform::vb::Information, strTitulo());
                return;
            }
        }
    });
}
