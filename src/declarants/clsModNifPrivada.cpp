// This system's change of a declarant's tax identifier, with its returns.
#include "declarants/clsModNifPrivada.h"

#include "app/TQ340_MAIN.h"
#include "base/FileFailure.h"
#include "base/QLG_FIC.h"
#include "books/clsGestorLibros.h"
#include "declarants/DeclarantSupport.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace declarants {

// Sets up the general identifier change for declarants and carries it on to what is named after
// the NIF. booCambiarNif opens the database and calls the engine, which updates the declarant row
// and then calls booAplicar on the same connection before committing. That order matters: the
// returns are looked up under the new NIF, and those whose identifier still begins with the old
// one are renamed. Rows go back through the engine's rollback, files through Deshacer, which works
// from the list of renames made.
bool RenombradoDeclaraciones::booAplicar(db::Database& p_Dtb, const std::string& p_strNifAnterior,
                                         const std::string& p_strNifNuevo, std::string& p_strMensaje)
{
    // The same object serves each change made through its owner, so the renames of an earlier,
    // committed change must not be undone by a later failure.
    m_renombrados.clear();
    const std::string from = runtime::trimUpper(p_strNifAnterior);
    const std::string to = runtime::trimUpper(p_strNifNuevo);
    books::clsGestorLibros catalogue;
    // A refused statement gives its description; a file its own.
    platform::Failure failure;
    const bool ok = platform::catchFailure([&] {
        for (const std::string& identifier : detail::returnsOf(p_Dtb, to)) {
            if (runtime::toUpper(identifier.substr(0, from.size())) != from) continue;
            // Only the leading NIF is replaced, whatever the two lengths: with "A1" changed to
            // "B22", "A1-07" becomes "B22-07".
            const std::string renamed = to + identifier.substr(from.size());
            detail::executeBound(p_Dtb, "UPDATE DECLARACIONES SET IDENTIFICATIVO = ? WHERE IDENTIFICATIVO = ?",
                                 {runtime::Variant(renamed), runtime::Variant(identifier)});
            // The marks are matched and stored by the identifier in capitals, whereas
            // DECLARACIONES keeps the case of the part after the NIF.
            detail::executeBound(p_Dtb, "UPDATE MARCAS_IMPORTACION SET IDENTIFICADOR = ? WHERE IDENTIFICADOR = ?",
                                 {runtime::Variant(runtime::toUpper(renamed)), runtime::Variant(runtime::toUpper(identifier))});
            const std::filesystem::path oldFile = catalogue.strCalcularNombreArchivo(identifier);
            const std::filesystem::path newFile = catalogue.strCalcularNombreArchivo(renamed);
            // A return without a book file needs only its rows changed.
            if (!std::filesystem::exists(oldFile)) continue;
            std::error_code error;
            // A rename can replace an existing target without an error, so this check keeps
            // another book from being overwritten.
            if (std::filesystem::exists(newFile)) error = std::make_error_code(std::errc::file_exists);
            else std::filesystem::rename(oldFile, newFile, error);
            if (error) {
                p_strMensaje = base::fileFailure(error, newFile.string()).description();
                return false;
            }
            // Noted only once the file has moved, so Deshacer does not touch a file that this
            // change left in place.
            m_renombrados.emplace_back(oldFile, newFile);
        }
        return true;
    }, failure);
    if (!ok && p_strMensaje.empty()) p_strMensaje = failure.description();
    return ok;
}

// Walks the list backwards, the reverse of how the files moved. Errors are dropped so that one
// file that cannot go back does not stop the rest, and clearing the list makes a second call do
// nothing.
void RenombradoDeclaraciones::Deshacer()
{
    for (auto it = m_renombrados.rbegin(); it != m_renombrados.rend(); ++it) {
        std::error_code ignored;
        std::filesystem::rename(it->second, it->first, ignored);
    }
    m_renombrados.clear();
}

// The engine gets a plain pointer to m_seguidor, a member of this same object. The texts are not
// loaded here: booCargarMensajes has to run before a change that may question the user.
clsModNifPrivada::clsModNifPrivada(std::string p_strIdioma) : m_strIdioma(std::move(p_strIdioma))
{
    platform::guarded("Initialize", [&] {
        objModNif.booAgregarTabla("DECLARANTES", "NIF");
        objModNif.strTablaPersonas = "PERSONAS";
        objModNif.strCampoNifPersonas = "NIF";
        objModNif.strCampoNombrePersonas = "NOMBRE";
        objModNif.objSeguidor = &m_seguidor;
        strBaseDatos = QLG_FIC::strComponerRuta(TQ340_MAIN::gstrCarpetaTrabajo(), TQ340_MAIN::kBDEscritura);
    });
}

// Reads the texts in the language held at that moment, so it has to be called again after
// strIdioma sets another one.
bool clsModNifPrivada::booCargarMensajes()
{
    return platform::guarded("Cargar Mensajes", [&] {
        objModNif.strMSG_NifCoincidente = TQ340_MAIN::strObtenerMensaje("NIF", 1, m_strIdioma);
        objModNif.strMSG_DeseaContinuar = TQ340_MAIN::strObtenerMensaje("NIF", 2, m_strIdioma);
        strMSG_NoSeModificoNif = TQ340_MAIN::strObtenerMensaje("VAL", 15, m_strIdioma);
        strMSG_NifIncorrecto = TQ340_MAIN::strObtenerMensaje("VAL", 14, m_strIdioma);
        return true;
    });
}

bool clsModNifPrivada::booValidarNif(const std::string& p_strObjeto, const std::string& p_strNif,
                                     std::string& p_strMensaje)
{
    return platform::guarded("Validar Nif", [&] {
        if (p_strObjeto != "DECLARANTES") {
            p_strMensaje = runtime::systemTextIn(m_strIdioma, "declarants.nifObjectRefused", {p_strObjeto});
            return false;
        }
        bool taken = false;
        platform::guarded("Existe Nif Declarantes", [&] {
            const std::string nif = runtime::trim(p_strNif);
            // A blank NIF is not looked up and so counts as free here.
            if (!nif.empty()) taken = detail::rowExists(detail::open(detail::userStorage()), "DECLARANTES", nif);
        });
        if (!taken) return true;
        p_strMensaje = TQ340_MAIN::strObtenerMensaje("CLS", 42, m_strIdioma);
        return false;
    });
}

bool clsModNifPrivada::booCambiarNif(const std::string& p_strNifAnterior, const std::string& p_strNifNuevo,
                                     std::string& p_strMensaje, bool& p_booExistente)
{
    db::Database database;
    db::Error error;
    if (!database.open(strBaseDatos, db::OpenOptions{}, error)) {
        p_strMensaje = error.description;
        return false;
    }
    // The empty field names switch off the engine's extra condition and its error mark, so the old
    // NIF alone selects the rows.
    return objModNif.booModificacionNif(strTabla, strCampo, TQ340_MAIN::strObtenerMensaje("CLS", 42, m_strIdioma),
                                        p_strNifAnterior, p_strNifNuevo, database, p_strMensaje, "",
                                        runtime::Variant(), "", runtime::Variant(), p_booExistente);
}

}  // namespace declarants
