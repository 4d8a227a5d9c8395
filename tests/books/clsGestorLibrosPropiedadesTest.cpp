// A return carried between installations inside its book database.
#include "BooksFixture.h"
#include "books/MemoryReturnHeaders.h"

#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"

#include <filesystem>
#include <map>

namespace {

using bookstest::cur;
using runtime::Variant;

using StandInHeaders = bookstest::MemoryReturnHeaders;

// This identifier has the shape that clsGestorLibros::booIdentificativoGenerado accepts: nine
// characters, fourteen digits and three digits, joined by underscores. Its first part is also the
// NIF under which SetUp files the declarant.
const std::string kId = "B48123459_20140309170503_042";

class Propiedades : public bookstest::BooksTest {
protected:
    // The base SetUp has to run first, because the lines after it replace a member of the service
    // set and use its object manager through put. The in-memory headers stay reachable through the
    // fixture, so a test can empty them and play an installation that has seen nothing.
    void SetUp() override
    {
        BooksTest::SetUp();
        headers = std::make_shared<StandInHeaders>();
        books::bookServices().declaraciones = headers;
        auto d = instance("DECLARANTE");
        put(*d, "DECLARANTE", "NIF", Variant("B48123459"));
        put(*d, "DECLARANTE", "NOM", Variant("O'Hara & Hijos, S.L."));
        headers->declarants["B48123459"] = d;
        auto r = declaracion(kId);
        put(*r, "DECLARACION", "NIF", Variant("B48123459"));
        put(*r, "DECLARACION", "PERIODO", Variant("2T"));
        // An empty MOTIVO is stored on purpose: the export writes it as Null, and the first test
        // expects it to be V once the return has been imported.
        put(*r, "DECLARACION", "MOTIVO", Variant(""));
        headers->returns[kId] = r;
        headers->owner[kId] = "B48123459";
    }
    // The fatal assertion needs a function that returns void, and it leaves only this helper, so
    // the calling test goes on after a failed assignment.
    void put(runtime::Collection& instance, const char* object, const char* property, Variant value)
    {
        ASSERT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, instance));
    }
    // Reads the count from the file itself through a separate read-only connection, so no book may
    // be holding the file at that moment. The checks are EXPECT because the function returns a
    // value.
    int rows(const std::string& path)
    {
        db::Database database;
        db::Error error;
        EXPECT_TRUE(database.open(path, {.readOnly = true}, error));
        db::Recordset rs;
        EXPECT_TRUE(database.openRecordset("SELECT COUNT(*) FROM PROPIEDADES", rs, error));
        std::string count;
        rs.text(0, count);
        return std::stoi(count);
    }
    std::shared_ptr<StandInHeaders> headers;
};

TEST_F(Propiedades, ExportTwiceThenImportIntoAnotherInstallation)
{
    // Only the file is wanted here. The book is closed at once because the export refuses a
    // database that is still held.
    newBook(kId)->Cerrar();
    books::clsGestorLibros gestor;
    const std::string path = gestor.strCalcularNombreArchivo(kId);
    ASSERT_TRUE(gestor.booExportarPropiedades("B48123459", kId));
    ASSERT_TRUE(gestor.booExportarPropiedades("B48123459", kId));
    // The second export replaces the rows of the first. Appending them would give 32 instead of
    // 16.
    EXPECT_EQ(rows(path), 6 + 10);

    // The other installation knows neither the declarant nor the return.
    const std::string outside = (testsupport::tempRoot() / "received.MDB").string();
    std::filesystem::copy_file(path, outside);
    // With the original gone, finding a file at this path later proves that the import put it
    // there.
    std::filesystem::remove(path);
    headers->declarants.clear();
    headers->returns.clear();
    headers->owner.clear();
    ASSERT_TRUE(gestor.booImportarDeclaracion(outside));
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(headers->declarants.count("B48123459"), 1u);
    EXPECT_EQ(*headers->declarants["B48123459"]->find("NOM"), Variant("O'Hara & Hijos, S.L."));
    EXPECT_EQ(*headers->returns[kId]->find("MOTIVO"), Variant("V"));
    // The year travels as the text 2014 and has to come back as a Long, so the import restores the
    // type as well as the value.
    EXPECT_EQ(*headers->returns[kId]->find("EJERCICIO"), Variant::makeLong(2014));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Propiedades, ImportRefusesForeignIdentifiersAndOtherDeclarantsBeforeTouchingAnything)
{
    books::clsGestorLibros gestor;
    newBook(kId)->Cerrar();
    const std::string path = gestor.strCalcularNombreArchivo(kId);
    // An empty owner leaves the owner map empty, so the first two cases can fail on the identifier
    // alone. The third has a well-formed identifier that already belongs to another declarant.
    struct Case {
        const char* identifier;
        const char* owner;
        const char* message;
    } cases[] = {{"../x", "", "El identificativo de la declaración no es válido\n\n../x"},
                 {"/tmp/evil", "", "El identificativo de la declaración no es válido\n\n/tmp/evil"},
                 {"B48123459_20140309170503_042", "A01111111", "La declaración importada pertenece a otro declarante"}};
    for (const Case& c : cases) {
        auto r = declaracion(c.identifier);
        // The return is filed under kId although it was built with the identifier of the case. The
        // export therefore finds it and writes to the usual file, while the properties inside come
        // from the other return.
        headers->returns[kId] = r;
        ASSERT_TRUE(gestor.booExportarPropiedades("B48123459", kId));
        const std::string outside = (testsupport::tempRoot() / "received.MDB").string();
        // Each round reuses the same received file, and copy_file would throw on the second case
        // without the overwrite option.
        std::filesystem::copy_file(path, outside, std::filesystem::copy_options::overwrite_existing);
        headers->owner.clear();
        if (*c.owner) headers->owner[c.identifier] = c.owner;
        headers->saved = 0;
        // The time is taken after the export, which itself writes to the file, so a later
        // difference could only come from the import.
        const auto before = std::filesystem::last_write_time(path);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(gestor.booImportarDeclaracion(outside)) << c.identifier;
        // rfind with position 0 tests for a prefix, so text after the expected message does not
        // matter.
        EXPECT_EQ(testsupport::ui().boxes().back().text.rfind(c.message, 0), 0u) << testsupport::ui().boxes().back().text;
        EXPECT_EQ(headers->saved, 0);
        EXPECT_EQ(std::filesystem::last_write_time(path), before);
    }
    // A refused import may not leave a second file beside the one made by newBook.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(workFolder + "/Datos"), {}), 1);
}

TEST_F(Propiedades, AmountsAndWholeNumbersAsText)
{
    newBook(kId)->Cerrar();
    books::clsGestorLibros gestor;
    ASSERT_TRUE(gestor.booExportarPropiedades("B48123459", kId));
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open(gestor.strCalcularNombreArchivo(kId), {.readOnly = true}, error));
    db::Recordset rs;
    ASSERT_TRUE(database.openRecordset("SELECT PROPIEDAD, VALOR FROM PROPIEDADES WHERE OBJETO = 'DECLARACION' "
                                       "AND PROPIEDAD IN ('EJERCICIO', 'MOTIVO')",
                                       rs, error));
    std::map<std::string, Variant> values;
    // The rows come in no stated order, so they are gathered by property name before they are
    // compared.
    for (; !rs.isEOF(); rs.moveNext(error)) values[rs.field(0).stringPtr() ? *rs.field(0).stringPtr() : ""] = rs.field(1);
    EXPECT_EQ(values["EJERCICIO"], Variant("2014"));
    EXPECT_TRUE(values["MOTIVO"].isNull());
}

TEST_F(Propiedades, ExportOfAHeldBookDatabaseTellsTheUser)
{
    // The book stays open until the end of the test, and that is what denies the export its
    // exclusive access.
    const auto book = newBook(kId);
    books::clsGestorLibros gestor;
    // The refusal shows two boxes, one with an empty title and then the message about exclusive
    // mode, so two answers are queued before the call.
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(gestor.booExportarPropiedades("B48123459", kId));
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "No se puede acceder a la declaración en modo exclusivo");
}

}  // namespace
