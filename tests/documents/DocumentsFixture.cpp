// The letters' test world.
#include "documents/DocumentsFixture.h"

#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"

namespace documentstest {

// Builds the world the letter tests run in and gives them short ways to fill a letter and look at
// its rows. setUpWorld copies the empty user database, makes the letter and starts the component,
// whose global managers the other helpers rely on until tearDownWorld. Values go in and out
// through the object manager, under the object name of the letter's definition. rows and execute
// open connections of their own, so they look at the database from outside the component.
std::unique_ptr<documents::clsDocumento> makeLetter(documents::TipoDocumento kind)
{
    switch (kind) {
    case documents::TipoDocumento::Rectificacion: return std::make_unique<documents::clsRectificacion>();
    case documents::TipoDocumento::Recurso: return std::make_unique<documents::clsRecurso>();
    // Leaves the switch for the final return, so every path gives a letter.
    case documents::TipoDocumento::Requerimiento: break;
    }
    return std::make_unique<documents::clsRequerimiento>();
}

void DocumentsWorld::setUpWorld(documents::TipoDocumento kind, const std::string& language)
{
    userDatabase = testsupport::installFolder() / "TQ340W14.MDB";
    std::filesystem::create_directories(userDatabase.parent_path());
    std::filesystem::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", userDatabase);
    letter = makeLetter(kind);
    // Both paths must be set before the component starts, because the start opens the databases
    // they name.
    letter->strBDProgramaAyuda = (testsupport::programFolder() / "TQ340R14.MDB").string();
    letter->strBDEscrituraTQ = userDatabase.string();
    ASSERT_TRUE(documents::PRINCIPAL::booInicializarComponente(false, letter->Definicion().strDocumento, language,
                                                               *letter));
}

void DocumentsWorld::tearDownWorld()
{
    // The managers are released first, while the letter they were started for still exists.
    documents::PRINCIPAL::LiberarObjetosGlobales();
    letter.reset();
}

runtime::CollectionPtr DocumentsWorld::data()
{
    auto fresh = runtime::Collection::create();
    // booNuevo fills the inner collection with a new instance. The outer one holds it under the
    // object name, the key by which instance() finds it again.
    letter->booNuevo(*fresh);
    auto collection = runtime::Collection::create();
    collection->add(runtime::Variant(fresh), letter->Definicion().strObjeto);
    return collection;
}

runtime::Collection& DocumentsWorld::instance(runtime::Collection& data)
{
    return documents::instancia(data, letter->Definicion().strObjeto);
}

void DocumentsWorld::set(runtime::Collection& data, const std::string& property, const runtime::Variant& value)
{
    documents::objetos().AsignarValor(letter->Definicion().strObjeto, property, value, instance(data));
}

std::string DocumentsWorld::text(runtime::Collection& data, const std::string& property)
{
    std::string value;
    documents::objetos().RecuperarValor(letter->Definicion().strObjeto, property, value, instance(data));
    return value;
}

std::vector<std::string> DocumentsWorld::rows(const std::string& sql)
{
    db::Database database;
    db::Error error;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed
    // open the loop below is skipped and the result is empty.
    EXPECT_TRUE(database.open(userDatabase.string(), {false, true}, error)) << error.description;
    db::Recordset recordset;
    EXPECT_TRUE(database.openRecordset(sql, recordset, error)) << error.description;
    std::vector<std::string> result;
    while (recordset.isOpen() && !recordset.isEOF()) {
        std::string line;
        for (int i = 0; i < recordset.fieldCount(); ++i) {
            std::string cell;
            recordset.field(i).toString(cell);
            // The separator goes before each column but the first, so a row with 1 and R-1 reads
            // 1|R-1.
            line += (i ? "|" : "") + cell;
        }
        result.push_back(line);
        recordset.moveNext(error);
    }
    return result;
}

void DocumentsWorld::execute(const std::string& sql)
{
    db::Database database;
    db::Error error;
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(database.open(userDatabase.string(), {false, false}, error)) << error.description;
    ASSERT_TRUE(database.execute(sql, error)) << error.description << " " << sql;
}

}  // namespace documentstest
