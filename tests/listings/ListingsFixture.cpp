// The shared set-up of the listing tests.
#include "ListingsFixture.h"

#include <fstream>

#include "platform/Clock.h"
#include "platform/db/Statement.h"
#include "support/TestEnvironment.h"

namespace listingstest {

namespace {

// Definitions pass from a test's Listing values through reference() into this table and the next
// one, and catalogue() then loads them as the program would. Invoices go separately into the
// issued book that SetUp opens. Rows are inserted by position, so the order of these eight columns
// must match the values reference() binds. The key ignores case, so codes that differ only in case
// collide.
const char* MasterTable =
    "CREATE TABLE LISTADOS_MAESTRO (LISTADO TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, ORDEN INTEGER NOT NULL, "
    "OBJETO TEXT COLLATE NOCASE NOT NULL, IGIC TEXT COLLATE NOCASE, DES_CAS TEXT COLLATE NOCASE, "
    "DES_EUS TEXT COLLATE NOCASE, CONSULTA_TIPOS_NORMAL TEXT COLLATE NOCASE, CONSULTA_TIPOS_IGIC TEXT COLLATE NOCASE)";
// This table has no key, so one listing can hold two columns of the same name, which the test of
// duplicate names relies on.
const char* ColumnTable =
    "CREATE TABLE LISTADOS_CAMPOS (LISTADO TEXT COLLATE NOCASE NOT NULL, ORDEN INTEGER NOT NULL, "
    "CAMPO TEXT COLLATE NOCASE NOT NULL, LONGITUD INTEGER NOT NULL, OBJETO TEXT COLLATE NOCASE NOT NULL, "
    "PROPIEDAD TEXT COLLATE NOCASE NOT NULL, ALINEACION TEXT COLLATE NOCASE, OBLIGATORIO TEXT COLLATE NOCASE, "
    "DES_CAS TEXT COLLATE NOCASE, DES_EUS TEXT COLLATE NOCASE)";

// Values are bound in order to the question marks of the statement. A failed assertion leaves only
// this helper: the failure is recorded against the test, but the caller goes on.
void run(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& values)
{
    db::Statement statement;
    db::Error error;
    ASSERT_TRUE(database.prepare(sql, statement, error)) << error.description;
    // Parameters count from 1 and the vector from 0, hence the i + 1.
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE(statement.bind(static_cast<int>(i + 1), values[i], error)) << error.description;
    ASSERT_TRUE(statement.execute(error)) << error.description << " " << sql;
}

}  // namespace

void ListingsTest::SetUp()
{
    BooksTest::SetUp();
    runtime::Date moment;
    // 17 December 2014, 9:05:07. The destination dialog's test expects 20141217 in the proposed
    // file name, so changing this date breaks it.
    ASSERT_TRUE(runtime::Date::fromParts(17, 12, 2014, 9, 5, 7, moment));
    platform::installClock(std::make_unique<platform::FixedClock>(moment));
    book = newBook();
    ASSERT_TRUE(book);
}

void ListingsTest::TearDown()
{
    // The book and the reference database are let go before the base class takes down the
    // environment they were opened in.
    book.reset();
    referenceDb.close();
    platform::installClock(nullptr);
    BooksTest::TearDown();
}

db::Database& ListingsTest::reference(const std::vector<Listing>& listings)
{
    // The database must be closed before its file is removed and made again. Each call starts from
    // an empty file, so nothing from an earlier catalogue in the same test survives here; only
    // Listados.ini carries over.
    referenceDb.close();
    const std::string path = (testsupport::tempFolder() / "listados.db").string();
    std::filesystem::remove(path);
    db::Error error;
    // These are EXPECT and not ASSERT because the function returns a reference, and ASSERT needs a
    // void function.
    EXPECT_TRUE(referenceDb.create(path, error)) << error.description;
    EXPECT_TRUE(referenceDb.executeNative(MasterTable, error)) << error.description;
    EXPECT_TRUE(referenceDb.executeNative(ColumnTable, error)) << error.description;
    for (const Listing& l : listings) {
        // The normal rate query fills both query columns, so the IGIC variant of a test listing
        // uses the same rates.
        run(referenceDb, "INSERT INTO LISTADOS_MAESTRO VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {runtime::Variant(l.codigo), runtime::Variant::makeLong(l.orden), runtime::Variant(l.objeto),
             runtime::Variant(l.igic), runtime::Variant(l.desCas), runtime::Variant(l.desEus),
             runtime::Variant(l.consultaNormal), runtime::Variant(l.consultaNormal)});
        // Columns are numbered 10, 20, 30 and so on in the order given, and the literal 'S' makes
        // each one obligatory.
        int order = 0;
        for (const Column& c : l.columnas)
            run(referenceDb, "INSERT INTO LISTADOS_CAMPOS VALUES (?, ?, ?, ?, ?, ?, ?, 'S', ?, ?)",
                {runtime::Variant(l.codigo), runtime::Variant::makeLong(order += 10), runtime::Variant(c.campo),
                 runtime::Variant::makeLong(c.longitud), runtime::Variant(c.objeto), runtime::Variant(c.propiedad),
                 runtime::Variant(c.alineacion), runtime::Variant(c.desCas), runtime::Variant(c.desEus)});
    }
    return referenceDb;
}

std::unique_ptr<listings::clsGestorListados> ListingsTest::catalogue(const std::vector<Listing>& listings,
                                                                     listings::ListingWindow* window)
{
    auto loaded = std::make_unique<listings::clsGestorListados>();
    // The load is expected to succeed. A test of a refused definition has to call reference() and
    // booCargar itself.
    EXPECT_TRUE(loaded->booCargar(window, &reference(listings)));
    return loaded;
}

void ListingsTest::addInvoices(const std::vector<Invoice>& invoices)
{
    db::Database& dtb = *book->Dtb();
    // Numbering starts again at 1 on each call, so a second call in the same test would repeat
    // record numbers.
    int number = 0;
    for (const Invoice& i : invoices)
        run(dtb,
            "INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_CLAVE_ID, COM_NIF, COM_NOMBRE, COM_BASE_IMPONIBLE, "
            "COM_TIPO_IMPOSITIVO, COM_CUOTA_IMPUESTO, COM_IMPORTE_TOTAL_FACTURA) VALUES (?, 1, 'B12345674', ?, ?, ?, ?, 0)",
            {runtime::Variant::makeLong(++number), runtime::Variant(i.nombre), runtime::Variant(bookstest::cur(i.base.c_str())),
             runtime::Variant(bookstest::cur(i.tipo.c_str())), runtime::Variant(bookstest::cur(i.cuota.c_str()))});
}

void ListingsTest::addNumberedInvoices(int count, const std::vector<std::string>& rates)
{
    std::vector<Invoice> invoices;
    // Rates are dealt out in turn: with 21, 10 and 4, invoices 1 to 3 take one each and invoice 4
    // takes 21 again. The list must not be empty, as its size is the divisor.
    for (int i = 0; i < count; ++i)
        invoices.push_back({"CLIENTE " + std::to_string(i + 1), "100", rates[static_cast<std::size_t>(i) % rates.size()], "0"});
    db::Error error;
    // One transaction holds all the rows, which spares a commit for each of several hundred
    // inserts.
    ASSERT_TRUE(book->Dtb()->beginTrans(error));
    addInvoices(invoices);
    ASSERT_TRUE(book->Dtb()->commitTrans(error));
}

void ListingsTest::writeSettings(const std::string& text)
{
    // Binary mode keeps the \r\n of the text as written, and truncation replaces earlier settings.
    // Call this before catalogue(), which is when the tests expect the file to be read.
    std::ofstream out(testsupport::installFolder() / "Listados.ini", std::ios::binary | std::ios::trunc);
    out << text;
}

Listing issuedListing(std::vector<Column> columns, std::string rateQuery)
{
    // The values follow the field order of Listing. Order 10 and IGIC "S" are defaults that tests
    // overwrite when they need others.
    return {"L_EXP", 10, "LF_EXP", "S", "Facturas expedidas", "Igorritako fakturak", std::move(rateQuery),
            std::move(columns)};
}

std::string issuedRates()
{
    return "SELECT DISTINCT COM_TIPO_IMPOSITIVO FROM XUQTDAT_LF_EXP ORDER BY COM_TIPO_IMPOSITIVO DESC";
}

}  // namespace listingstest
