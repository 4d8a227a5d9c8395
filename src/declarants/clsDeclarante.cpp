// The declarant between its rows and its instance: loading, saving, the
// existence test, the deletion with its returns, validation and the derived
// field.
#include "declarants/clsDeclarante.h"

#include <filesystem>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/DeclarantSupport.h"
#include "importer/clsGestorMarImpTQ.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetError.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Text.h"

namespace declarants {
namespace {

// Moves a declarant between its two database rows and its in-memory instance, and deletes it with
// its returns and their book files. Loading starts from a blank instance and fills it by NIF;
// saving generates both statements, then runs them in one transaction; deletion loads nothing
// itself but takes the NIF from the instance. The public methods run their work inside
// platform::guarded under a title of their own. Writes depend on detail::Transaction: leaving a
// block before commit undoes the rows, while moved files need putBack.
constexpr const char* kPersona = "DEC_DATOS_PERSONA";
constexpr const char* kDeclarante = "DEC_DATOS_DECLARANTE";
// The list window's messages: its second row tells of a book file that
// could not be removed.
constexpr const char* kPantallaLista = "F_DECLARANTE_LISTA";

// The person statement and the declarant statement, in this order.
std::vector<std::string> statementsOf(bool insert, const runtime::Collection& data)
{
    data::clsGestorConexSQL& generator = detail::generator();
    runtime::Collection statements;
    bool built = true;
    for (const char* connection : {kPersona, kDeclarante}) {
        // The result is held in ok first, so the second statement is still generated when the
        // first one fails.
        const bool ok = insert ? generator.booGenerarINSERT(connection, data, detail::dictionary(), statements)
                               : generator.booGenerarUPDATE(connection, data, detail::dictionary(), statements);
        built = built && ok;
    }
    // The caller gets either both statements or none; an empty vector is the failure signal
    // booMEM_BAS tests, and index 0 must stay the person statement.
    if (!built || statements.count() != 2) return {};
    std::vector<std::string> out;
    for (const runtime::Variant& statement : statements) {
        if (!statement.stringPtr()) return {};
        out.push_back(*statement.stringPtr());
    }
    return out;
}

void duplicateWarning(const std::string& language)
{
    // Language "C" selects the "AVISO" heading, and any other value selects "OHARRA".
    const std::string title = std::string(language == "C" ? "AVISO" : "OHARRA") + ": " +
                              TQ340_MAIN::strObtenerMensaje("CLS", 40, language);
    platform::MsgBox(TQ340_MAIN::strObtenerMensaje("CLS", 3, language), platform::vb::Information, title);
}

// A book file moved aside while its declarant's deletion is pending: put
// back when the deletion fails, removed once it is committed.
struct MovedFile {
    // The path the file returns to if the deletion does not go through.
    std::filesystem::path original;
    // The same path with ".borrar" appended, so the file stays in its folder and only its name
    // changes.
    std::filesystem::path aside;
};

void putBack(const std::vector<MovedFile>& moved)
{
    for (const MovedFile& file : moved) {
        // The error_code form does not throw on a failed rename, so one file that cannot return
        // does not stop the others from being put back.
        std::error_code ignored;
        std::filesystem::rename(file.aside, file.original, ignored);
    }
}

}  // namespace

bool clsDeclarante::booNUEVO(runtime::Collection& p_Declarante)
{
    return platform::guarded("NUEVO Declarante", [&] {
        // Earlier contents are dropped before the dictionary builds the new instance, so no old
        // value survives in it.
        p_Declarante.clear();
        detail::dictionary().booCrearObjeto(kObjetoDeclarante, p_Declarante);
        return true;
    });
}

bool clsDeclarante::booBAS_MEM(runtime::Collection& p_Declarante, const std::string& p_strNif)
{
    return platform::guarded("(declarante) BAS->MEM", [&] {
        const std::string nif = runtime::trimUpper(p_strNif);
        // The instance is built apart and handed over at the end; an exception on the way leaves
        // p_Declarante as it was.
        auto working = runtime::Collection::create();
        booNUEVO(*working);
        bool found = true;
        // An empty NIF reads no rows and counts as found, giving a blank instance.
        if (!nif.empty()) {
            objects::clsgestorObjetos& dictionary = detail::dictionary();
            dictionary.AsignarValor(kObjetoDeclarante, "NIF", runtime::Variant(nif), *working);
            runtime::Collection data;
            // The connection loads work on a collection keyed by object name, but the result is
            // taken from working, so the entry has to refer to that same instance.
            data.add(runtime::Variant(working), kObjetoDeclarante);
            // The declarant row is read only when the person row was found.
            found = TQ340_MAIN::booRecuperarDatosConexion(kPersona, data, detail::generator(), dictionary) &&
                    TQ340_MAIN::booRecuperarDatosConexion(kDeclarante, data, detail::generator(), dictionary);
        }
        // This runs even when a row was missing: the caller receives the NIF with whatever was
        // loaded, and the return value alone tells that the load was incomplete.
        p_Declarante = std::move(*working);
        return found;
    });
}

bool clsDeclarante::booMEM_BAS(const runtime::Collection& p_Datos, bool p_booAlta, const std::string& p_strIdioma)
{
    return platform::guarded("(Declarante) MEM->BAS", [&] {
        data::clsInterfazAlmacDAO36& storage = detail::userStorage();
        db::Database& database = detail::open(storage);
        // Both statements are generated before the transaction begins, so a failure here has
        // nothing to undo.
        const std::vector<std::string> statements = statementsOf(p_booAlta, p_Datos);
        if (statements.empty()) return false;
        std::string nif;
        detail::dictionary().RecuperarValor(kObjetoDeclarante, "NIF", nif, detail::instanceOf(p_Datos));
        // The key is trimmed and put in upper case as in booBAS_MEM, so the existence tests look
        // for the same form that loading uses.
        nif = runtime::trimUpper(nif);

        detail::Transaction transaction(database);
        const bool personStored = detail::rowExists(database, "PERSONAS", nif);
        const bool declarantStored = detail::rowExists(database, "DECLARANTES", nif);
        // The declarant row alone decides that a new entry is a duplicate; a person row by itself
        // does not block it.
        if (p_booAlta && declarantStored) {
            duplicateWarning(p_strIdioma);
            return false;
        }
        // A change needs both rows. With either one missing the save fails here, before any
        // statement has run.
        if (!p_booAlta && !(personStored && declarantStored))
            platform::raiseFailure(db::jet::NoCurrentRecord);
        for (std::size_t i = 0; i < statements.size(); ++i) {
            // A person row left behind (by a change of NIF, say) is the new
            // declarant's: it keeps its stored values and gets its declarant row.
            if (i == 0 && p_booAlta && personStored) continue;
            // The last argument turns off the storage's own message for a duplicate key, which
            // duplicateWarning gives below in the user's language.
            if (storage.booEjecutarSQL(statements[i], true, false)) continue;
            // The duplicate test reports on the last execution, so it has to come before any other
            // statement is run.
            if (storage.booClaveDuplicada()) duplicateWarning(p_strIdioma);
            // Leaving without commit also takes back a person row inserted by the first pass of
            // the loop.
            return false;
        }
        return transaction.commit();
    });
}

bool clsDeclarante::booGUARDAR(const runtime::Collection& p_Datos, bool p_booAlta, const std::string& p_strIdioma)
{
    bool saved = false;
    // The outcome travels in saved, which stays false unless booMEM_BAS returns true.
    platform::guarded("(Modelo 340) Grabar Declarante", [&] { saved = booMEM_BAS(p_Datos, p_booAlta, p_strIdioma); });
    return saved;
}

// A NIF that is not stored still loads: the instance holds it and the
// defaults, or the person row's values when only that row is stored.
bool clsDeclarante::booCargarEn(runtime::Collection& p_Datos, const std::string& p_strNif, const char* p_strTitulo)
{
    return platform::guarded(p_strTitulo, [&] {
        auto declarant = runtime::Collection::create();
        // The result is deliberately not tested: a declarant that was not found is still added
        // with its defaults, so true here does not mean that the NIF is stored. Use
        // booExisteNifDecte for that question.
        booBAS_MEM(*declarant, p_strNif);
        runtime::Error error;
        // A refused add becomes a failure, so the caller is not told of a load that never reached
        // p_Datos.
        if (!p_Datos.add(runtime::Variant(declarant), kObjetoDeclarante, &error)) platform::raiseFailure(error);
        return true;
    });
}

bool clsDeclarante::booCargar(runtime::Collection& p_Datos, const std::string& p_strNif)
{
    return booCargarEn(p_Datos, p_strNif, "(Modelo 340) Carga Declarante-Representante");
}

bool clsDeclarante::booObtenerDeclarante(runtime::Collection& p_Datos, const std::string& p_strNif)
{
    return booCargarEn(p_Datos, p_strNif, "(Modelo 340) Carga Declarante");
}

bool clsDeclarante::booELIMINAR_NIF(const std::string& p_strNif)
{
    return platform::guarded("(Modelo 340) Eliminar Declarante-Representante", [&] {
        runtime::Collection data;
        // Loading succeeds for an unstored NIF too, so booEliminar also runs for one; an empty NIF
        // is turned away there.
        if (!booCargar(data, p_strNif)) return false;
        return booEliminar(detail::instanceOf(data));
    });
}

bool clsDeclarante::booExisteNifDecte(const std::string& p_strNif)
{
    bool exists = false;
    platform::guarded("Existe Declarante", [&] {
        const std::string nif = runtime::trim(p_strNif);
        // An empty NIF answers false without touching the database.
        if (nif.empty()) return;
        exists = detail::rowExists(detail::open(detail::userStorage()), "DECLARANTES", nif);
    });
    return exists;
}

bool clsDeclarante::booEliminar(const runtime::Collection& p_Declarante)
{
    // Both variables live outside the guarded block because the clean-up after it needs them once
    // the transaction has ended.
    std::vector<MovedFile> moved;
    std::string unmovable;
    const bool deleted = platform::guarded("(Declarante) ELIMINAR", [&] {
        std::string nif;
        detail::dictionary().RecuperarValor(kObjetoDeclarante, "NIF", nif, const_cast<runtime::Collection&>(p_Declarante));
        nif = runtime::trimUpper(nif);
        // Without a NIF there is nothing to delete, and the marks prefix would shrink to "_".
        if (nif.empty()) return false;
        db::Database& database = detail::open(detail::userStorage());

        detail::Transaction transaction(database);
        // The identifiers must be read before the first DELETE, which removes the very rows they
        // come from; afterwards the book files could no longer be found.
        const std::vector<std::string> returns = detail::returnsOf(database, nif);
        for (const char* sql : {"DELETE FROM DECLARACIONES WHERE NIF = ?", "DELETE FROM DECLARANTES WHERE NIF = ?",
                                "DELETE FROM PERSONAS WHERE NIF = ?"})
            detail::executeBound(database, sql, {runtime::Variant(nif)});
        // The returns' identifiers are the NIF and "_": without it a NIF that
        // begins another one would take that declarant's marks too.
        clsGestorMarImpTQ marks;
        // The marks are cleared through the same database object, inside the transaction; a
        // refusal leaves before any file has been moved.
        if (!marks.booDesMarcar(nif + "_", &database, true)) return false;

        // The book files go aside first, so that a file that cannot be moved
        // leaves every row and every other file as it was.
        books::clsGestorLibros catalogue;
        for (const std::string& identifier : returns) {
            const std::filesystem::path file = catalogue.strCalcularNombreArchivo(identifier);
            // A return without a book file is normal and does not hold up the deletion.
            if (!std::filesystem::exists(file)) continue;
            MovedFile aside{file, file.string() + ".borrar"};
            std::error_code error;
            std::filesystem::rename(aside.original, aside.aside, error);
            // With three files and the second one locked, moved holds the first, unmovable names
            // the second and the third is never touched; the return rolls back the rows and
            // putBack restores the first.
            if (error) {
                unmovable = file.string();
                return false;
            }
            // Recorded only after the rename succeeded, so putBack handles just the files that
            // really moved.
            moved.push_back(aside);
        }
        // The commit comes between renaming and removing: a rename can be reversed if the commit
        // fails, a removal cannot.
        if (!transaction.commit()) return false;
        for (const MovedFile& file : moved) {
            // The rows are already gone, so a failed removal does not undo the deletion; it only
            // leaves the ".borrar" file behind.
            std::error_code ignored;
            std::filesystem::remove(file.aside, ignored);
        }
        // Emptying the list marks the deletion as final and leaves putBack nothing to do.
        moved.clear();
        return true;
    });
    // By now the block has ended and its transaction is closed, so after a failure the files
    // return beside rows that were rolled back.
    putBack(moved);
    // The box waits until here so that neither the transaction nor the moved files are held while
    // the user reads it.
    if (!unmovable.empty())
        platform::MsgBox(TQ340_MAIN::strMensajeDefecto(kPantallaLista, 2, "No se pudo eliminar el fichero de la declaracion") +
                             "\n\n" + unmovable,
                         platform::vb::OKOnly, "Ardenako Kontseilua");
    return deleted;
}

bool clsDeclarante::booVALIDAR(runtime::Collection& p_Declarante, const std::string& p_strIdioma,
                               std::string& p_strObjeto, std::string& p_strProp, bool p_booMostrarMensaje,
                               std::string& p_strMensaje)
{
    return platform::guarded("(Declarante) VALIDAR", [&] {
        auto& g = TQ340_MAIN::globales();
        if (!g.gobjGestorErrores || !g.gobjGestorValidar) platform::raiseFailure(runtime::err::ObjectNotSet);
        const auto errors = g.gobjGestorErrores->objCrearListaErrores();
        // A valid declarant returns at once, leaving p_strObjeto, p_strProp and p_strMensaje as
        // the caller passed them.
        if (g.gobjGestorValidar->booValidarDeclarante(p_Declarante, *errors, p_strIdioma, detail::revision()))
            return true;
        // The object and property of the error are handed only to MostrarError, so a silent
        // validation does not set them.
        if (p_booMostrarMensaje) {
            bool cancelled = false;
            TQ340_MAIN::MostrarError(*errors, p_strIdioma, "Ardenako Kontseilua", p_strProp, p_strObjeto, false,
                                     cancelled, false);
        }
        // The first error's text is returned whether or not the box was shown, so silent callers
        // can still report it.
        p_strMensaje = errors->strMensajePrimerError(g.gobjGestorErrores.get(), p_strIdioma);
        return false;
    });
}

bool clsDeclarante::booCALCULAR(runtime::Collection& p_Declarante)
{
    return platform::guarded("Calcular declarante", [&] {
        objects::clsgestorObjetos& dictionary = detail::dictionary();
        std::string kind;
        dictionary.RecuperarValor(kObjetoDeclarante, "TIPO_CON", kind, p_Declarante);
        // Only kind "D", in either case and with spaces around it, takes its contact name from
        // NOM; for other kinds NOM_CONTACTO keeps its value and the call still succeeds.
        if (runtime::trimUpper(kind) != "D") return true;
        std::string name;
        dictionary.RecuperarValor(kObjetoDeclarante, "NOM", name, p_Declarante);
        dictionary.AsignarValor(kObjetoDeclarante, "NOM_CONTACTO", runtime::Variant(name), p_Declarante);
        return true;
    });
}

}  // namespace declarants
