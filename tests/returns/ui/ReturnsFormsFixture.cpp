// The managers of the reference database and a fresh user database per test.
#include "returns/ui/ReturnsFormsFixture.h"

#include <fstream>

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "returns/ui/ReturnsServices.h"

namespace returnsuitest {

// The base class goes first, since the install folder and the interface double used below belong
// to the test support. A failed assertion leaves SetUp at once, and the test body is then not run.
void ReturnsFormsTest::SetUp()
{
    FormTest::SetUp();
    std::string problem;
    ASSERT_TRUE(installReturnsServices(testsupport::installFolder(), problem)) << problem;
    // Must name the same subfolder that installReturnsServices creates under its root.
    workFolder = testsupport::installFolder() / "work";
    // Loading the managers must not have shown a message box; otherwise a test that counts boxes
    // would start with one that is not its own.
    ASSERT_TRUE(testsupport::ui().boxes().empty());
}

// The reverse of SetUp: the managers and the user database are let go before the base class takes
// down its own part.
void ReturnsFormsTest::TearDown()
{
    releaseReturnsServices();
    FormTest::TearDown();
}

void ReturnsFormsTest::setLanguage(const std::string& language) { setReturnsLanguage(language); }

// The checks are EXPECT and not ASSERT because gtest's ASSERT macros return without a value, which
// a function returning a pointer cannot do. The same holds for the other helpers here that return
// something.
runtime::CollectionPtr ReturnsFormsTest::declarant()
{
    auto instance = runtime::Collection::create();
    const auto dictionary = books::bookServices().objetos;
    EXPECT_TRUE(dictionary->booCrearObjeto("DECLARANTE", *instance));
    EXPECT_TRUE(dictionary->AsignarValor("DECLARANTE", "NIF", runtime::Variant(std::string(kNif)), *instance));
    EXPECT_TRUE(dictionary->AsignarValor("DECLARANTE", "NOM", runtime::Variant(std::string("ARRASATE IRUDIAK SL")),
                                         *instance));
    return instance;
}

// The year is fixed at 2014, the one the managers are loaded for, and the destination at "-".
// Nothing is written to the database: a test that needs the row as well calls addReturn with the
// same identifier.
runtime::CollectionPtr ReturnsFormsTest::header(const std::string& identifier, const std::string& period,
                                               const std::string& kind, const std::string& motive)
{
    auto instance = runtime::Collection::create();
    const auto dictionary = books::bookServices().objetos;
    EXPECT_TRUE(dictionary->booCrearObjeto("DECLARACION", *instance));
    const std::pair<const char*, runtime::Variant> values[] = {
        {"IDENTIFICATIVO", runtime::Variant(identifier)}, {"EJERCICIO", runtime::Variant::makeLong(2014)},
        {"PERIODO", runtime::Variant(period)},           {"TIPO", runtime::Variant(kind)},
        {"MOTIVO", runtime::Variant(motive)},             {"DESTINO", runtime::Variant(std::string("-"))}};
    // Each property is named in its failure message, so a value the dictionary refuses can be told
    // from the others.
    for (const auto& [property, v] : values)
        EXPECT_TRUE(dictionary->AsignarValor("DECLARACION", property, v, *instance)) << property;
    return instance;
}

// Gives an empty text for a null instance, so a test can compare the result without checking the
// pointer first.
std::string ReturnsFormsTest::value(const runtime::CollectionPtr& instance, const std::string& object,
                                    const std::string& property)
{
    std::string text;
    if (instance) books::bookServices().objetos->RecuperarValor(object, property, text, *instance);
    return text;
}

// A refused statement marks the test as failed, with the statement and the database's reason, but
// lets it go on.
void ReturnsFormsTest::execute(const std::string& sql)
{
    std::string problem;
    EXPECT_TRUE(executeOnUserDatabase(sql, problem)) << problem;
}

// Reads through the same connection the windows write with. If the query does not open, the
// failure is recorded and the loop is skipped, giving an empty list.
std::vector<std::string> ReturnsFormsTest::rows(const std::string& sql)
{
    std::vector<std::string> out;
    db::Recordset rs;
    db::Error error;
    EXPECT_TRUE(TQ340_MAIN::globales().gobjBDEscritura->Dtb->openRecordset(sql, rs, error)) << error.description;
    while (rs.isOpen() && !rs.isEOF()) {
        std::string line;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            std::string text;
            rs.text(i, text);
            // The bar goes before every column but the first, so empty columns still count: 01,
            // nothing and D give "01||D".
            line += (i ? "|" : "") + text;
        }
        out.push_back(line);
        rs.moveNext(error);
    }
    return out;
}

// The row carries kNif, which ties it to the declarant that the installation inserted. Date and
// time are the same for every return, so tests cannot tell returns apart by them.
void ReturnsFormsTest::addReturn(const std::string& identifier, const std::string& period, long bytes,
                                 const std::string& destination, const std::string& motive, const std::string& kind)
{
    execute("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, MOTIVO, DESTINO, FECHA, HORA) "
            "VALUES ('" + identifier + "', '" + kNif + "', 2014, '" + period + "', '" + kind + "', '" + motive +
            "', '" + destination + "', '15/02/2014', '10:30:00')");
    // Zero makes an empty file and a negative size makes none, so a test can have either case.
    if (bytes >= 0) {
        std::ofstream file(bookFile(identifier), std::ios::binary);
        file << std::string(static_cast<std::size_t>(bytes), 'x');
    }
}

// Asks the book manager instead of joining workFolder and a name, so tests look where that manager
// places the file.
std::filesystem::path ReturnsFormsTest::bookFile(const std::string& identifier) const
{
    return books::clsGestorLibros().strCalcularNombreArchivo(identifier);
}

}  // namespace returnsuitest
