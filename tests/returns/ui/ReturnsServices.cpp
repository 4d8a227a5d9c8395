// The returns windows' managers and user database.
#include "returns/ui/ReturnsServices.h"

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "books/ReferenceServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "platform/Folders.h"
#include "platform/db/Database.h"
#include "rules/ValidationEngineInstall.h"
#include "rules/clsGestorValidar340.h"
#include "screens/clsGestorPantallas.h"

namespace returnsuitest {

// Loads the reference managers, puts them in the program's globals, then makes and fills the user
// database. It stops at the first failure with the reason in problem; the globals set up to then
// stay set until releaseReturnsServices clears them.
bool installReturnsServices(const std::filesystem::path& root, std::string& problem)
{
    bookstest::ReferenceServices loaded;
    if (!bookstest::loadReferenceServices(loaded)) {
        problem = "the reference database's managers do not load";
        return false;
    }
    // A copy, so that the work folder can be set before the services are installed; the storage
    // and reference tables are still taken from the loaded set afterwards.
    books::BookServices services = loaded.services;
    const std::filesystem::path work = root / "work";
    // Creates work and Datos in one call; the copy of the user database below needs the first to
    // exist.
    std::filesystem::create_directories(work / "Datos");
    services.carpetaTrabajo = work.string();

    auto& g = TQ340_MAIN::globales();
    g.gobjBDLectura = loaded.storage;
    books::installBookServices(std::move(services));
    g.gobjGestorValidar = rules::installValidationEngine();
    g.gobjGestorErrores = clsGestorErrores::forProgramTables(loaded.reference);
    g.gobjGestorPantallas = std::make_shared<clsGestorPantallas>();
    // Evaluated left to right, so a missing validation engine stops here before the other two are
    // loaded. The errors and the screens are both loaded for 2014, the year the user database is
    // opened with.
    if (!g.gobjGestorValidar || !g.gobjGestorErrores->booInicializar(2014) ||
        !g.gobjGestorPantallas->booCargarGestorPantallas(runtime::Variant(loaded.storage), 2014)) {
        problem = "the validation, error or screen manager does not load";
        return false;
    }
    const std::filesystem::path user = work / "TQ340W14.MDB";
    // Overwriting makes each installation start from the delivered database; without that option
    // copy_file throws when an earlier copy is in the folder.
    std::filesystem::copy_file(std::filesystem::path(platform::programFolder()) / "TQ340W14VB.MDB", user,
                               std::filesystem::copy_options::overwrite_existing);
    g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!g.gobjBDEscritura->booConectar(user.string(), false, false, 2014)) {
        problem = "the user database does not open";
        return false;
    }
    // The person and the declarant share one NIF. The second insert runs only if the first
    // succeeds, so problem tells of the one that failed.
    return executeOnUserDatabase(std::string("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('") + kNif + "', '" +
                                     kNombre + "')",
                                 problem) &&
           executeOnUserDatabase(std::string("INSERT INTO DECLARANTES (NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) "
                                             "VALUES ('") +
                                     kNif + "', 'D', 'MIREN', '944000000')",
                                 problem);
}

// Drops this module's hold on both databases and the managers, and replaces the book services with
// an empty set. Nothing that reads bookServices().objetos may run after it until the next
// installation.
void releaseReturnsServices()
{
    auto& g = TQ340_MAIN::globales();
    g.gobjBDEscritura.reset();
    g.gobjBDLectura.reset();
    g.gobjGestorErrores.reset();
    g.gobjGestorValidar.reset();
    g.gobjGestorPantallas.reset();
    books::installBookServices({});
}

// Copies the installed services, changes the language and installs them again, so the dictionary,
// work folder and the rest are kept. The next installation replaces the setting.
void setReturnsLanguage(const std::string& language)
{
    books::BookServices services = books::bookServices();
    services.idioma = language;
    books::installBookServices(std::move(services));
}

// Goes through the global connection, so it works only between installation and release; with no
// connection the statement is not run and the result is false. On success problem is left as it
// was.
bool executeOnUserDatabase(const std::string& sql, std::string& problem)
{
    db::Error error;
    const auto& user = TQ340_MAIN::globales().gobjBDEscritura;
    if (user && user->Dtb && user->Dtb->execute(sql, error)) return true;
    problem = sql + ": " + error.description;
    return false;
}

}  // namespace returnsuitest
