// The test dictionary databases and box checks.
#include "DictionaryFixture.h"

#include <atomic>

#include "platform/db/Statement.h"

namespace objtest {

// The counter in the file name gives each call a file of its own (DICC1.MDB, then DICC2.MDB), so a
// test may load several dictionaries. Failures are reported with EXPECT because ASSERT cannot be
// used in a function that returns a value; the caller owns the database returned, even after a
// failure.
std::unique_ptr<db::Database> dictionaryDatabase(const std::vector<Row>& rows, const std::string& table)
{
    static std::atomic<int> serial{0};
    const std::string path = (testsupport::tempRoot() / ("DICC" + std::to_string(++serial) + ".MDB")).string();
    auto database = std::make_unique<db::Database>();
    db::Error error;
    EXPECT_TRUE(database->create(path, error)) << error.description;
    const std::string schema = "CREATE TABLE \"" + table +
                               "\" (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, "
                               "TIPO TEXT, TIPO_DATO TEXT, TIPO_EXT TEXT, TIPO_SAL TEXT, MODALIDAD TEXT, TAG TEXT, "
                               "NUM TEXT, LON_EXT TEXT, LON_SAL TEXT, CONTADOR TEXT, CONTADOR_ALTERNATIVO TEXT, "
                               "PARTIDA TEXT, SUBPARTIDA TEXT, DECIMALES TEXT, OBLIGATORIO TEXT, ADMITE_NEG TEXT, "
                               "DES_CAS TEXT, DES_EUS TEXT, VAL_DEF TEXT, VAR_XML TEXT)";
    EXPECT_TRUE(database->executeNative(schema, error)) << error.description;
    db::Statement insert;
    // No columns are named, so the 23 values must follow the order of the schema above: 18
    // parameters and five fixed texts. A column added or moved there has to be added or moved here
    // and in the binds below.
    EXPECT_TRUE(database->prepare("INSERT INTO [" + table +
                                      "] VALUES (?, ?, ?, ?, ?, 'E', 'S', 'M', ?, ?, '0', '0', ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?)",
                                  insert, error))
        << error.description;
    for (const Row& row : rows) {
        // Parameters count from 1, hence ++p before each bind. The binds follow the columns, not
        // the members of Row: tag is the sixth bound although Row declares it near its end.
        int p = 0;
        insert.bindText(++p, row.objeto, error);
        insert.bindInt64(++p, row.orden, error);
        insert.bindText(++p, row.campo, error);
        insert.bindText(++p, row.tipo, error);
        insert.bindText(++p, row.tipoDato, error);
        insert.bindText(++p, row.tag, error);
        insert.bindText(++p, row.num, error);
        insert.bindText(++p, row.contador, error);
        insert.bindText(++p, row.contadorAlternativo, error);
        // An empty partida, like empty decimales below, is stored as NULL; the other texts are
        // stored as empty texts.
        if (row.partida.empty()) insert.bindNull(++p, error); else insert.bindText(++p, row.partida, error);
        insert.bindText(++p, row.subPartida, error);
        if (row.decimales.empty()) insert.bindNull(++p, error); else insert.bindText(++p, row.decimales, error);
        insert.bindText(++p, row.obligatorio, error);
        insert.bindText(++p, row.admiteNeg, error);
        insert.bindText(++p, row.desCas, error);
        insert.bindText(++p, row.desEus, error);
        insert.bindText(++p, row.valDef, error);
        insert.bindText(++p, row.varXml, error);
        EXPECT_TRUE(insert.execute(error)) << error.description;
    }
    return database;
}

void loadQuietly(objects::clsgestorObjetos& manager, const std::vector<Row>& rows)
{
    // The database goes when this function returns, so the load must take from it all that the
    // manager needs later.
    auto database = dictionaryDatabase(rows);
    // Earlier boxes stay in the list, so the count is compared with this one and not with zero.
    const std::size_t before = testsupport::ui().boxes().size();
    ASSERT_TRUE(manager.booCargarGestorObjetos(database.get(), "OBJETOS"));
    ASSERT_EQ(testsupport::ui().boxes().size(), before);
}

runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

std::vector<std::string> keysOf(const runtime::Collection& collection)
{
    std::vector<std::string> keys;
    // Positions run from 1 up to count() itself.
    for (std::int32_t i = 1; i <= collection.count(); ++i) {
        const std::string* key = collection.keyAt(i);
        keys.push_back(key ? *key : std::string());
    }
    return keys;
}

std::vector<std::string> textsOf(const runtime::Collection& collection)
{
    std::vector<std::string> texts;
    for (const runtime::Variant& item : collection) {
        std::string text;
        item.toString(text);
        texts.push_back(text);
    }
    return texts;
}

}  // namespace objtest
