// Connections, statements, recordsets, stored queries and second files of
// the database layer, on small databases built in each test's own folder.
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

extern char** environ;

namespace {

using db::Database;
using db::Error;
using db::Recordset;
using db::RecordsetType;
using runtime::Variant;

std::string pathIn(const std::string& name) { return (testsupport::tempRoot() / name).string(); }

// PERSONAS <- DECLARANTES <- DECLARACIONES, as the user database relates them.
const char* const Schema =
    "CREATE TABLE PERSONAS (NIF VARCHAR(9) COLLATE NOCASE PRIMARY KEY, NOMBRE VARCHAR(40) COLLATE NOCASE);"
    "CREATE TABLE DECLARANTES (NIF VARCHAR(9) COLLATE NOCASE PRIMARY KEY REFERENCES PERSONAS (NIF),"
    " NOMBRE VARCHAR(40) COLLATE NOCASE NOT NULL, ALTA DATETIME, IMPORTE CURRENCY, ACTIVO BOOLEAN, N INTEGER);"
    "CREATE TABLE DECLARACIONES (ID VARCHAR(40) PRIMARY KEY, NIF VARCHAR(9) COLLATE NOCASE"
    " REFERENCES DECLARANTES (NIF) ON UPDATE CASCADE);"
    "INSERT INTO PERSONAS VALUES ('11111111H', 'ANA'), ('22222222J', 'JON'), ('33333333P', 'IKER');"
    "INSERT INTO DECLARANTES VALUES ('11111111H', 'Ana', '2014-03-05', 1234.5, -1, 7),"
    " ('22222222J', 'Jon', NULL, 10, 0, NULL);"
    "INSERT INTO DECLARACIONES VALUES ('R1', '11111111H');";

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = pathIn("TQ340W14.MDB");
        Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.executeNative(Schema, error)) << error.description << " " << error.detail;
    }

    long executeFails(const std::string& sql)
    {
        Error error;
        EXPECT_FALSE(database.execute(sql, error)) << sql;
        return error.number;
    }

    std::int32_t count(const std::string& sql)
    {
        Recordset rs;
        Error error;
        EXPECT_TRUE(database.openRecordset(sql, rs, error)) << sql << ": " << error.description;
        return rs.recordCount();
    }

    std::string path;
    Database database;
};

// A child process holding the file through the layer.
class Holder {
public:
    Holder(const std::string& path, const char* mode)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        char* argv[] = {const_cast<char*>(DB_LOCK_HOLDER), const_cast<char*>(path.c_str()),
                        const_cast<char*>(mode), nullptr};
        if (posix_spawn(&m_pid, DB_LOCK_HOLDER, &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_input = toChild[1];
        char buffer[64] = {};
        const ssize_t n = read(fromChild[0], buffer, sizeof buffer - 1);
        close(fromChild[0]);
        m_answer = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }
    ~Holder() { release(); }
    const std::string& answer() const { return m_answer; }
    void release()
    {
        if (m_input >= 0) close(m_input);
        m_input = -1;
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::string m_answer;
};

TEST_F(DatabaseTest, OpenFailuresCarryTheEngineNumbers)
{
    Database other;
    Error error;
    EXPECT_FALSE(other.open(pathIn("MISSING.MDB"), {}, error));
    EXPECT_EQ(error.number, db::jet::FileNotFound);
    EXPECT_NE(error.description.find("MISSING.MDB"), std::string::npos);
    EXPECT_FALSE(other.open(pathIn("nofolder/X.MDB"), {}, error));
    EXPECT_EQ(error.number, db::jet::InvalidPath);
    std::ofstream(pathIn("TEXT.MDB")) << "this is not a database file at all, just some text......";
    EXPECT_FALSE(other.open(pathIn("TEXT.MDB"), {}, error));
    EXPECT_EQ(error.number, db::jet::UnrecognizedFormat);
    EXPECT_FALSE(other.create(path, error));
    EXPECT_EQ(error.number, db::jet::DatabaseExists);
}

TEST_F(DatabaseTest, ReadOnlyConnectionCannotWrite)
{
    database.close();
    Error error;
    ASSERT_TRUE(database.open(path, {false, true}, error));
    EXPECT_TRUE(database.isReadOnly());
    EXPECT_EQ(executeFails("UPDATE PERSONAS SET NOMBRE = 'X'"), db::jet::ReadOnly);
    EXPECT_EQ(executeFails("CREATE TABLE X (A INTEGER)"), db::jet::ReadOnly);
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NOMBRE = 'X'"), 0);
}

TEST_F(DatabaseTest, RefusesSecondUserOnExclusiveFile)
{
    database.close();
    {
        Holder holder(path, "exclusive");
        ASSERT_EQ(holder.answer(), "ready\n");
        Database other;
        Error error;
        EXPECT_FALSE(other.open(path, {}, error));
        EXPECT_EQ(error.number, db::jet::DatabaseInUse);
        EXPECT_FALSE(other.open(path, {true, true}, error));
        EXPECT_EQ(error.number, db::jet::DatabaseInUse);
    }
    {
        Holder holder(path, "shared");
        ASSERT_EQ(holder.answer(), "ready\n");
        Database other;
        Error error;
        EXPECT_FALSE(other.open(path, {true, false}, error));
        EXPECT_EQ(error.number, db::jet::DatabaseInUse);
        EXPECT_TRUE(other.open(path, {}, error)) << error.description;  // shared beside shared
    }
    // Once the other user has gone the file can be had exclusively, and then
    // a second connection of this process is refused too.
    Error error;
    ASSERT_TRUE(database.open(path, {true, false}, error)) << error.description;
    Holder late(path, "shared");
    EXPECT_EQ(late.answer(), "failed 3356\n");
    Database second;
    EXPECT_FALSE(second.open(path, {}, error));
    EXPECT_EQ(error.number, db::jet::DatabaseInUse);
}

// A connection beside one that holds the file exclusively and has written
// to it reads what it committed, writes nothing, and leaves others refused;
// it is refused while a transaction or a statement of the first is open.
TEST_F(DatabaseTest, AConnectionBesideAnExclusiveOneReadsWhatItCommitted)
{
    database.close();
    Error error;
    ASSERT_TRUE(database.open(path, {true, false}, error)) << error.description;
    ASSERT_TRUE(database.execute("INSERT INTO PERSONAS VALUES ('44444444A', 'EVA')", error)) << error.description;
    Database beside;
    {
        db::ScopedTransaction transaction(database, error);
        ASSERT_TRUE(transaction.isActive());
        EXPECT_FALSE(database.openBeside(beside, error));
        EXPECT_EQ(error.number, db::jet::InvalidOperation);
        EXPECT_FALSE(beside.isOpen());
    }
    {
        // A statement still reading keeps the file locked for as long.
        Recordset reading;
        ASSERT_TRUE(database.openRecordset("SELECT * FROM PERSONAS", reading, error, RecordsetType::ForwardOnly))
            << error.description;
        ASSERT_FALSE(reading.isEOF());
        EXPECT_FALSE(database.openBeside(beside, error));
        EXPECT_EQ(error.number, db::jet::InvalidOperation);
        EXPECT_FALSE(beside.isOpen());
    }
    ASSERT_TRUE(database.openBeside(beside, error)) << error.description;
    EXPECT_TRUE(beside.isReadOnly());
    EXPECT_EQ(beside.path(), path);
    Recordset rs;
    ASSERT_TRUE(beside.openRecordset("SELECT COUNT(*) FROM PERSONAS", rs, error, RecordsetType::ForwardOnly))
        << error.description;
    std::int64_t people = 0;
    EXPECT_TRUE(rs.int64(0, people));
    EXPECT_EQ(people, 4);
    rs.close();
    EXPECT_FALSE(beside.execute("DELETE FROM PERSONAS", error));
    Holder late(path, "shared");
    EXPECT_EQ(late.answer(), "failed 3356\n");
    beside.close();
    // The first one writes as before once the other has gone.
    EXPECT_TRUE(database.execute("UPDATE PERSONAS SET NOMBRE = 'EVA M' WHERE NIF = '44444444A'", error))
        << error.description;
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NOMBRE = 'EVA M'"), 1);
}

TEST_F(DatabaseTest, MapsFailuresToEngineNumbersAndChangesNothing)
{
    const struct {
        const char* sql;
        long number;
    } cases[] = {
        {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111h', 'OTRA')", db::jet::DuplicateKey},
        {"INSERT INTO DECLARANTES (NIF, NOMBRE) VALUES ('99999999R', 'X')", db::jet::RelatedRecordRequired},
        {"UPDATE DECLARANTES SET NIF = '99999999R' WHERE NIF = '11111111H'", db::jet::RelatedRecordRequired},
        {"DELETE FROM PERSONAS WHERE NIF = '11111111H'", db::jet::RelatedRecordsExist},
        {"UPDATE PERSONAS SET NIF = '44444444A' WHERE NIF = '22222222J'", db::jet::RelatedRecordsExist},
        {"UPDATE DECLARANTES SET NOMBRE = Null", db::jet::RequiredField},
        {"SELECT * FROM PERSONAS", db::jet::SelectNotExecutable},
        {"DELETE FROM NO_EXISTE", db::jet::TableNotFound},
        {"UPDATE PERSONAS SET NOMBRE = NO_EXISTE", db::jet::TooFewParameters},
        {"UPDATE PERSONAS SET", db::jet::SyntaxError},
        {"UPDATE PERSONAS SET NOMBRE = NoSuchFunction(1)", db::jet::UndefinedFunction},
    };
    for (const auto& c : cases) EXPECT_EQ(executeFails(c.sql), c.number) << c.sql;
    // The failing statements touched no row: the second row of a two-row
    // update failed, and the first is as it was.
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NIF = '11111111H' AND NOMBRE = 'ANA'"), 1);
    EXPECT_EQ(executeFails("UPDATE DECLARANTES SET NOMBRE = IIf(NIF = '22222222J', Null, 'Z')"),
              db::jet::RequiredField);
    EXPECT_EQ(count("SELECT * FROM DECLARANTES WHERE NOMBRE = 'Z'"), 0);
    // The related-record text names the table.
    Error error;
    database.execute("DELETE FROM PERSONAS WHERE NIF = '11111111H'", error);
    EXPECT_NE(error.description.find("'DECLARANTES'"), std::string::npos) << error.description;
    // A cascading update carries the new key to the children.
    std::int64_t rows = 0;
    ASSERT_TRUE(database.execute("UPDATE DECLARANTES SET NIF = '33333333P' WHERE NIF = '11111111H'", error, &rows))
        << error.description;
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(count("SELECT * FROM DECLARACIONES WHERE NIF = '33333333P'"), 1);
}

TEST_F(DatabaseTest, RecordsetsReadTypedValuesByNameAndPosition)
{
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::ForwardOnly}) {
        Recordset rs;
        Error error;
        ASSERT_TRUE(database.openRecordset("SELECT NIF, Nombre, ALTA, IMPORTE, ACTIVO, N FROM DECLARANTES ORDER BY NIF",
                                           rs, error, type));
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.fieldCount(), 6);
        EXPECT_EQ(rs.fieldIndex("nombre"), 1);
        EXPECT_EQ(rs.fieldName(1), "NOMBRE");  // the field's own name, as the engine gives it
        EXPECT_EQ(rs.fieldType(3), db::FieldType::Currency);
        EXPECT_EQ(rs.field("NOMBRE"), Variant("Ana"));
        runtime::Date alta;
        ASSERT_TRUE(runtime::Date::fromDMY(5, 3, 2014, alta));
        EXPECT_EQ(rs.field("alta"), Variant(alta));
        EXPECT_EQ(rs.field(3), Variant(runtime::Currency::fromRaw(12345000)));
        EXPECT_EQ(rs.field(4), Variant(true));
        EXPECT_EQ(rs.field(5), Variant(std::int32_t{7}));
        ASSERT_TRUE(rs.moveNext(error));
        EXPECT_TRUE(rs.isNull(2));
        EXPECT_TRUE(rs.field(2).isNull());
        EXPECT_EQ(rs.field(4), Variant(false));
        Variant v;
        EXPECT_FALSE(rs.value("NO_EXISTE", v, error));
        EXPECT_EQ(error.number, db::jet::ItemNotFound);
        ASSERT_TRUE(rs.moveNext(error));
        EXPECT_TRUE(rs.isEOF());
        EXPECT_FALSE(rs.value(0, v, error));
        EXPECT_EQ(error.number, db::jet::NoCurrentRecord);
        EXPECT_FALSE(rs.moveNext(error));
        EXPECT_EQ(error.number, db::jet::NoCurrentRecord);
        EXPECT_EQ(rs.recordCount(), 2);
        if (type == RecordsetType::ForwardOnly) {
            EXPECT_FALSE(rs.moveFirst(error));
            EXPECT_EQ(error.number, db::jet::NotSupported);
        } else {
            ASSERT_TRUE(rs.moveLast(error));
            EXPECT_EQ(rs.absolutePosition(), 1);
            ASSERT_TRUE(rs.setAbsolutePosition(0, error));
            EXPECT_EQ(rs.field(0), Variant("11111111H"));
            ASSERT_TRUE(rs.movePrevious(error));
            EXPECT_TRUE(rs.isBOF());
        }
    }
    Recordset empty;
    Error error;
    ASSERT_TRUE(database.openRecordset("SELECT * FROM PERSONAS WHERE 1 = 0", empty, error, RecordsetType::ForwardOnly));
    EXPECT_TRUE(empty.isEOF());
    EXPECT_TRUE(empty.isBOF());
    EXPECT_EQ(empty.recordCount(), 0);
}

TEST_F(DatabaseTest, CurrencyReadGivesWhatTheFieldConvertedGives)
{
    // Every stored kind under every declared type, read both ways: the typed
    // read must agree with field() and toCurrency in the null, the failure
    // and the amount.
    Error error;
    ASSERT_TRUE(database.executeNative(
        "CREATE TABLE IMPORTES (N INTEGER, C CURRENCY, D NUMERIC, R DOUBLE, L LONG, T TEXT);"
        "INSERT INTO IMPORTES VALUES (1, 125, 125, 125, 125, '125');"
        "INSERT INTO IMPORTES VALUES (2, 12.3456, 12.34567, -0.00005, 3, '12,5');"
        "INSERT INTO IMPORTES VALUES (3, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO IMPORTES VALUES (4, 9000000000000000000, 9000000000000000000, 1e300, 9000000000000000000, 'X');"
        "INSERT INTO IMPORTES VALUES (5, 'abc', '7', X'01', -922337203685477, '');",
        error))
        << error.description;
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::ForwardOnly}) {
        Recordset rs;
        ASSERT_TRUE(database.openRecordset("SELECT C, D, R, L, T, N FROM IMPORTES ORDER BY N", rs, error, type));
        int rows = 0;
        for (; !rs.isEOF(); rs.moveNext(error), ++rows) {
            for (int c = 0; c < 5; ++c) {
                const Variant stored = rs.field(c);
                runtime::Currency expected;
                const bool expectedOk = stored.isNull() || stored.toCurrency(expected);
                runtime::Currency read = runtime::Currency::fromRaw(1);
                bool isNull = false;
                const bool ok = rs.currency(c, read, isNull);
                const std::string where = "row " + std::to_string(rows + 1) + ", column " + std::to_string(c);
                EXPECT_EQ(isNull, stored.isNull()) << where;
                EXPECT_EQ(ok, expectedOk) << where;
                if (ok && !isNull) {
                    EXPECT_EQ(read.raw(), expected.raw()) << where;
                }
            }
        }
        EXPECT_EQ(rows, 5);
    }
}

TEST_F(DatabaseTest, StoredTextAnswersOnlyWithWhatTheFieldGives)
{
    // Every stored kind under every declared type: the appended text, the
    // text in place and the texts of several fields at once are the read
    // text; where the stored text answers, it is the field's own text; a date column, any storage other
    // than a text, and a snapshot are left to field().
    Error error;
    ASSERT_TRUE(database.executeNative(
        "CREATE TABLE TEXTOS (N INTEGER, T TEXT, D DATETIME, I INTEGER, C CURRENCY);"
        "INSERT INTO TEXTOS VALUES (1, ' uno ', '2014-03-05', '12', 'abc');"
        "INSERT INTO TEXTOS VALUES (2, 7, 'no es fecha', 5, 1.5);"
        "INSERT INTO TEXTOS VALUES (3, NULL, NULL, NULL, NULL);"
        "INSERT INTO TEXTOS VALUES (4, X'41', 41000, 'x', '');",
        error))
        << error.description;
    // Per row, the columns T D I C whose stored text answers.
    const char* const answers[] = {"T--C", "T---", "----", "--IC"};
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::ForwardOnly}) {
        Recordset rs;
        ASSERT_TRUE(database.openRecordset("SELECT T, D, I, C FROM TEXTOS ORDER BY N", rs, error, type));
        const bool forwardOnly = type == RecordsetType::ForwardOnly;
        int row = 0;
        for (; !rs.isEOF(); rs.moveNext(error), ++row) {
            std::string reads[4];
            for (int c = 0; c < 4; ++c) {
                const std::string where = "row " + std::to_string(row + 1) + ", column " + std::to_string(c);
                std::string_view stored;
                const bool answered = rs.storedText(c, stored);
                EXPECT_EQ(answered, forwardOnly && answers[row][c] != '-') << where;
                // The appended text and the text in place are text()'s,
                // whatever the field holds (asked after the stored text:
                // reading a blob as a text makes it one).
                std::string& read = reads[c];
                std::string appended = "<";
                EXPECT_TRUE(rs.text(c, read)) << where;
                EXPECT_TRUE(rs.appendText(c, appended)) << where;
                EXPECT_EQ(appended, "<" + read) << where;
                std::string_view view = "untouched";
                EXPECT_EQ(rs.textView(c, view), forwardOnly) << where;
                if (forwardOnly) {
                    EXPECT_EQ(view, read) << where;
                }
                if (!answered) continue;
                const Variant field = rs.field(c);
                ASSERT_NE(field.stringPtr(), nullptr) << where;
                EXPECT_EQ(stored, *field.stringPtr()) << where;
            }
            // Several fields at once, in any order, are the texts one by one.
            const int order[] = {2, 0, 3, 1};
            std::uint32_t ends[4] = {};
            std::string all = "<", expected = "<";
            EXPECT_EQ(rs.appendTexts(order, 4, all, ends), forwardOnly) << "row " << row + 1;
            if (!forwardOnly) {
                EXPECT_EQ(all, "<") << "row " << row + 1;
                continue;
            }
            for (int i = 0; i < 4; ++i) {
                expected += reads[order[i]];
                EXPECT_EQ(ends[i], expected.size()) << "row " << row + 1 << ", field " << i;
            }
            EXPECT_EQ(all, expected) << "row " << row + 1;
            const int outside[] = {0, 4};
            EXPECT_FALSE(rs.appendTexts(outside, 2, all, ends)) << "row " << row + 1;
            EXPECT_EQ(all, expected) << "row " << row + 1;
        }
        EXPECT_EQ(row, 4);
        std::string_view none;
        EXPECT_FALSE(rs.storedText(0, none));
        EXPECT_FALSE(rs.textView(0, none));
        std::string nothing;
        EXPECT_FALSE(rs.appendText(0, nothing));
        const int first[] = {0};
        std::uint32_t end = 0;
        EXPECT_FALSE(rs.appendTexts(first, 1, nothing, &end));
        EXPECT_TRUE(nothing.empty());
    }
}

TEST_F(DatabaseTest, ReadsOfManyFieldsAtOnceAreTheReadsOneByOne)
{
    // Every stored kind under the types a book's columns have: the numbers,
    // amounts and views of several fields at once, in any order, are those
    // read field by field (an amount beyond currency's range, a text and
    // bytes among them); a snapshot, a field outside the row, and a
    // recordset at its end read nothing.
    Error error;
    ASSERT_TRUE(database.executeNative(
        "CREATE TABLE MEZCLA (N INTEGER, I INTEGER, A NUMERIC, C CURRENCY, T TEXT);"
        "INSERT INTO MEZCLA VALUES (1, 7, 12.5, 3, '20140305');"
        "INSERT INTO MEZCLA VALUES (2, 2.5, 1e300, 'abc', 7);"
        "INSERT INTO MEZCLA VALUES (3, NULL, NULL, NULL, NULL);"
        "INSERT INTO MEZCLA VALUES (4, 'x', X'41', -922337203685477, X'4142');"
        "INSERT INTO MEZCLA VALUES (5, 9223372036854775807, 'uno', 0.0001, '');",
        error))
        << error.description;
    const int order[] = {3, 0, 2, 1};
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::ForwardOnly}) {
        Recordset rs;
        ASSERT_TRUE(database.openRecordset("SELECT I, A, C, T FROM MEZCLA ORDER BY N", rs, error, type));
        const bool forwardOnly = type == RecordsetType::ForwardOnly;
        int row = 0;
        for (; !rs.isEOF(); rs.moveNext(error), ++row) {
            Recordset::Stored kinds[4], amountKinds[4];
            std::int64_t wholes[4] = {}, numbers[4] = {};
            Recordset::AmountForm forms[4] = {};
            bool taken[4] = {};
            std::string_view views[4];
            ASSERT_EQ(rs.storedWholes(order, 4, kinds, wholes), forwardOnly) << "row " << row + 1;
            ASSERT_EQ(rs.storedAmounts(order, 4, amountKinds, numbers, forms, taken), forwardOnly) << "row " << row + 1;
            if (!forwardOnly) {
                EXPECT_FALSE(rs.textViews(order, 4, views)) << "row " << row + 1;
                continue;
            }
            for (int i = 0; i < 4; ++i) {
                const std::string where = "row " + std::to_string(row + 1) + ", field " + std::to_string(order[i]);
                std::int64_t whole = -1;
                EXPECT_EQ(kinds[i], rs.storedWhole(order[i], whole)) << where;
                EXPECT_EQ(wholes[i], whole) << where;
                runtime::Currency amount;
                bool amountTaken = false;
                const Recordset::Stored kind = rs.storedAmount(order[i], amount, amountTaken);
                EXPECT_EQ(amountKinds[i], kind) << where;
                EXPECT_EQ(taken[i], amountTaken) << where;
                EXPECT_EQ(Recordset::amountFrom(forms[i], numbers[i]).raw(),
                          amountTaken && kind != Recordset::Stored::Null ? amount.raw() : 0)
                    << where;
            }
            // The views last: viewing bytes as a text makes them one.
            ASSERT_TRUE(rs.textViews(order, 4, views)) << "row " << row + 1;
            for (int i = 0; i < 4; ++i) {
                std::string_view view;
                EXPECT_TRUE(rs.textView(order[i], view));
                EXPECT_EQ(views[i], view) << "row " << row + 1 << ", field " << order[i];
            }
            const int outside[] = {0, 4};
            EXPECT_FALSE(rs.storedWholes(outside, 2, kinds, wholes)) << "row " << row + 1;
            EXPECT_FALSE(rs.storedAmounts(outside, 2, amountKinds, numbers, forms, taken)) << "row " << row + 1;
            EXPECT_FALSE(rs.textViews(outside, 2, views)) << "row " << row + 1;
        }
        EXPECT_EQ(row, 5);
        Recordset::Stored kind;
        std::int64_t whole = 0;
        bool amountTaken = false;
        std::string_view view;
        EXPECT_FALSE(rs.storedWholes(order, 1, &kind, &whole));
        Recordset::AmountForm form;
        EXPECT_FALSE(rs.storedAmounts(order, 1, &kind, &whole, &form, &amountTaken));
        EXPECT_FALSE(rs.textViews(order, 1, &view));
    }
}

TEST_F(DatabaseTest, AmountsReadManyAtOnceConvertAsTheSingleRead)
{
    // Stored numbers on either side of 2^36, below which the reads of many
    // amounts at once leave a number as it is stored, each in a field of
    // decimals and one of currency: made into amounts afterwards, they are
    // what the single read gives, here written out by hand (a double that
    // is no number of four decimals rounds as written).
    const struct {
        const char* stored;
        bool taken;
        std::int64_t raw;
    } cases[] = {
        {"0", true, 0},
        {"12.5", true, 125000},
        {"-0.01", true, -100},
        {"-0.0001", true, -1},
        {"0.000004", true, 0},
        {"1234.56785", true, 12345679},
        {"68719476735", true, 687194767350000},
        {"68719476736", true, 687194767360000},
        {"-68719476736", true, -687194767360000},
        {"68719476735.5", true, 687194767355000},
        {"-68719476735.5", true, -687194767355000},
        {"922337203685477", true, 9223372036854770000},
        {"922337203685478", false, 0},
        {"1e300", false, 0},
        {"'doce'", false, 0},
        {"NULL", true, 0},
    };
    Error error;
    ASSERT_TRUE(database.executeNative("CREATE TABLE MONTOS (N INTEGER, A NUMERIC, C CURRENCY)", error))
        << error.description;
    int n = 0;
    for (const auto& c : cases) {
        const std::string values = std::to_string(++n) + ", " + c.stored + ", " + c.stored;
        ASSERT_TRUE(database.executeNative("INSERT INTO MONTOS VALUES (" + values + ")", error)) << error.description;
    }
    Recordset rs;
    ASSERT_TRUE(database.openRecordset("SELECT A, C FROM MONTOS ORDER BY N", rs, error, RecordsetType::ForwardOnly));
    const int fields[] = {0, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_FALSE(rs.isEOF());
        Recordset::Stored kinds[2];
        std::int64_t numbers[2] = {};
        Recordset::AmountForm forms[2] = {};
        bool taken[2] = {};
        ASSERT_TRUE(rs.storedAmounts(fields, 2, kinds, numbers, forms, taken));
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "decimals" : "currency");
            runtime::Currency single;
            bool singleTaken = false;
            EXPECT_EQ(kinds[i], rs.storedAmount(fields[i], single, singleTaken));
            EXPECT_EQ(taken[i], singleTaken);
            EXPECT_EQ(taken[i], c.taken);
            if (!c.taken) continue;
            EXPECT_EQ(Recordset::amountFrom(forms[i], numbers[i]).raw(), c.raw);
            if (kinds[i] != Recordset::Stored::Null) {
                EXPECT_EQ(single.raw(), c.raw);
            }
        }
        rs.moveNext(error);
    }
    EXPECT_TRUE(rs.isEOF());
}

TEST_F(DatabaseTest, ForwardOnlyTextReadsGiveEveryStoredKindAsSqliteSpellsIt)
{
    // The texts a forward-only read gives, written out by hand: a number as
    // its digits, a blob as its bytes (a zero byte inside included), a NULL
    // as nothing; the stored text answers for stored texts alone (the column
    // has no type, so that each value keeps the kind it was given).
    Error error;
    ASSERT_TRUE(database.executeNative(
        "CREATE TABLE CRUDOS (N INTEGER, V);"
        "INSERT INTO CRUDOS VALUES (1, ' dos  ');"
        "INSERT INTO CRUDOS VALUES (2, 42);"
        "INSERT INTO CRUDOS VALUES (3, -7);"
        "INSERT INTO CRUDOS VALUES (4, 2.5);"
        "INSERT INTO CRUDOS VALUES (5, NULL);"
        "INSERT INTO CRUDOS VALUES (6, X'410042');"
        "INSERT INTO CRUDOS VALUES (7, '');"
        "INSERT INTO CRUDOS VALUES (8, 'a' || char(0) || 'b');",
        error))
        << error.description;
    struct Case {
        std::string_view text;
        bool stored;
    };
    const Case cases[] = {{" dos  ", true},  {"42", false}, {"-7", false},
                          {"2.5", false},    {"", false},   {std::string_view("A\0B", 3), false},
                          {"", true},        {std::string_view("a\0b", 3), true}};
    Recordset rs;
    ASSERT_TRUE(database.openRecordset("SELECT V FROM CRUDOS ORDER BY N", rs, error, RecordsetType::ForwardOnly));
    std::size_t row = 0;
    for (; !rs.isEOF() && row < std::size(cases); rs.moveNext(error), ++row) {
        const Case& expected = cases[row];
        const std::string where = "row " + std::to_string(row + 1);
        std::string_view stored = "untouched";
        EXPECT_EQ(rs.storedText(0, stored), expected.stored) << where;
        if (expected.stored) {
            EXPECT_EQ(stored, expected.text) << where;
        }
        std::string read = "old", appended = "<";
        EXPECT_TRUE(rs.text(0, read)) << where;
        EXPECT_TRUE(rs.appendText(0, appended)) << where;
        EXPECT_EQ(read, expected.text) << where;
        EXPECT_EQ(appended, "<" + std::string(expected.text)) << where;
    }
    EXPECT_EQ(row, std::size(cases));
    EXPECT_TRUE(rs.isEOF());
}

TEST_F(DatabaseTest, SnapshotKeepsItsRowsWhileForwardOnlySeesTheTable)
{
    Error error;
    Recordset snapshot, forward;
    ASSERT_TRUE(database.openRecordset("SELECT NIF FROM PERSONAS ORDER BY NIF", snapshot, error));
    ASSERT_TRUE(database.execute("DELETE FROM PERSONAS WHERE NIF = '33333333P'", error));
    EXPECT_EQ(snapshot.recordCount(), 3);
    ASSERT_TRUE(snapshot.requery(error));
    EXPECT_EQ(snapshot.recordCount(), 2);
    ASSERT_TRUE(database.openRecordset("SELECT NIF FROM PERSONAS ORDER BY NIF", forward, error,
                                       RecordsetType::ForwardOnly));
    EXPECT_EQ(forward.recordCount(), 1);  // rows reached so far
    while (!forward.isEOF()) ASSERT_TRUE(forward.moveNext(error));
    EXPECT_EQ(forward.recordCount(), 2);
    // Closing the database ends its recordsets without harm.
    database.close();
    Variant v;
    EXPECT_FALSE(snapshot.requery(error));
    EXPECT_EQ(error.number, db::jet::ObjectClosed);
}

TEST_F(DatabaseTest, PreparedStatementRunsInALoopAndTransactionsUndoFailures)
{
    Error error;
    db::Statement insert;
    ASSERT_TRUE(database.prepare("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, :nombre)", insert, error));
    EXPECT_EQ(insert.parameterCount(), 2);
    EXPECT_EQ(insert.parameterIndex("NOMBRE"), 2);
    {
        db::ScopedTransaction transaction(database, error);
        ASSERT_TRUE(transaction.isActive());
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(insert.bind(1, Variant("P" + std::to_string(i)), error));
            ASSERT_TRUE(insert.bind("nombre", Variant("N" + std::to_string(i)), error));
            ASSERT_TRUE(insert.execute(error)) << error.description;
        }
        // The 51st row repeats a key: the whole batch goes.
        ASSERT_TRUE(insert.bind(1, Variant("P0"), error));
        EXPECT_FALSE(insert.execute(error));
        EXPECT_EQ(error.number, db::jet::DuplicateKey);
    }
    EXPECT_EQ(count("SELECT * FROM PERSONAS"), 3);
    {
        db::ScopedTransaction transaction(database, error);
        ASSERT_TRUE(insert.bind(1, Variant("P1"), error));
        ASSERT_TRUE(insert.execute(error));
        db::ScopedTransaction inner(database, error);  // a savepoint
        ASSERT_TRUE(insert.bind(1, Variant("P2"), error));
        ASSERT_TRUE(insert.execute(error));
        ASSERT_TRUE(inner.rollback(error));
        ASSERT_TRUE(transaction.commit(error));
    }
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NIF LIKE 'P*'"), 1);
    EXPECT_EQ(database.transactionDepth(), 0);
    EXPECT_FALSE(insert.bind("nadie", Variant("x"), error));
    EXPECT_EQ(error.number, db::jet::ItemNotFound);
}

// A text bound by view is read where it stands when the statement runs, and
// only then: the next run finds it NULL unless it was bound again (by view
// or as another value), while a text bound by copy stays bound. No
// recordset opens on a statement holding one.
TEST_F(DatabaseTest, TextsBoundByViewServeOneRun)
{
    Error error;
    ASSERT_TRUE(database.executeNative("CREATE TABLE T (A TEXT, B TEXT)", error)) << error.description;
    db::Statement insert;
    ASSERT_TRUE(database.prepare("INSERT INTO T (A, B) VALUES (?, ?)", insert, error));
    std::string held = "Ana";
    ASSERT_TRUE(insert.bindText(1, "copied", error));
    ASSERT_TRUE(insert.bindTextView(2, held, error));
    held[0] = 'E';
    ASSERT_TRUE(insert.execute(error)) << error.description;
    held = "gone";
    ASSERT_TRUE(insert.execute(error)) << error.description;
    EXPECT_EQ(count("SELECT * FROM T WHERE A = 'copied' AND B = 'Ena'"), 1);
    EXPECT_EQ(count("SELECT * FROM T WHERE A = 'copied' AND B IS NULL"), 1);
    EXPECT_EQ(count("SELECT * FROM T"), 2);
    EXPECT_FALSE(insert.bindTextView(3, held, error));
    EXPECT_EQ(error.number, db::jet::ItemNotFound);

    // Each run after a view: another view, a number in its place (kept for
    // the run after too), a view in the other place, then nothing bound again.
    ASSERT_TRUE(database.executeNative("CREATE TABLE U (A TEXT, B TEXT)", error)) << error.description;
    ASSERT_TRUE(database.prepare("INSERT INTO U (A, B) VALUES (?, ?)", insert, error));
    ASSERT_TRUE(insert.bindText(1, "copied", error));
    const struct {
        int view;          // the parameter bound by view before the run (0: none)
        const char* text;  // its text, overwritten once the run is done
        int number;        // the parameter bound to 7 before the run (0: none)
        const char* a;     // what the run stores (null: NULL)
        const char* b;
    } runs[] = {
        {2, "uno", 0, "copied", "uno"},  {2, "dos", 0, "copied", "dos"}, {0, nullptr, 2, "copied", "7"},
        {0, nullptr, 0, "copied", "7"},  {1, "tres", 0, "tres", "7"},    {0, nullptr, 0, nullptr, "7"},
    };
    for (const auto& run : runs) {
        std::string room = run.text ? run.text : "";
        if (run.view) {
            ASSERT_TRUE(insert.bindTextView(run.view, room, error));
        }
        if (run.number) {
            ASSERT_TRUE(insert.bindInt64(run.number, 7, error));
        }
        ASSERT_TRUE(insert.execute(error)) << error.description;
        room = "gone";
    }
    db::Recordset stored;
    ASSERT_TRUE(database.openRecordset("SELECT A, CAST(B AS TEXT) FROM U ORDER BY rowid", stored, error,
                                       RecordsetType::ForwardOnly));
    for (const auto& run : runs) {
        ASSERT_FALSE(stored.isEOF());
        EXPECT_EQ(stored.field(0), run.a ? Variant(run.a) : Variant::makeNull()) << stored.field(0).debugText();
        EXPECT_EQ(stored.field(1), run.b ? Variant(run.b) : Variant::makeNull()) << stored.field(1).debugText();
        stored.moveNext(error);
    }
    EXPECT_TRUE(stored.isEOF());

    db::Statement select;
    ASSERT_TRUE(database.prepare("SELECT A FROM T WHERE B = ?", select, error));
    ASSERT_TRUE(select.bindTextView(1, "Ena", error));
    Recordset rs;
    EXPECT_FALSE(database.openRecordset(select, rs, error, RecordsetType::ForwardOnly));
    EXPECT_EQ(error.number, db::jet::InvalidOperation);
    select.clearBindings();
    ASSERT_TRUE(select.bindText(1, "Ena", error));
    ASSERT_TRUE(database.openRecordset(select, rs, error, RecordsetType::ForwardOnly)) << error.description;
    EXPECT_FALSE(rs.isEOF());
}

TEST_F(DatabaseTest, OutsideValuesChangeNothingTheyShouldNot)
{
    Error error;
    const std::string attempts[] = {"x' OR '1'='1", "x\" OR \"1\"=\"1", "x'; DELETE FROM PERSONAS; --"};
    for (const std::string& value : attempts) {
        // Bound, and quoted into the text: either way it is one value.
        db::Statement update;
        ASSERT_TRUE(database.prepare("UPDATE PERSONAS SET NOMBRE = 'HACKED' WHERE NIF = ?", update, error));
        ASSERT_TRUE(update.bind(1, Variant(value), error));
        ASSERT_TRUE(update.execute(error));
        EXPECT_EQ(update.rowsAffected(), 0) << value;
        std::int64_t rows = -1;
        ASSERT_TRUE(database.execute("UPDATE PERSONAS SET NOMBRE = 'HACKED' WHERE NIF = " + db::quoteSqlText(value),
                                     error, &rows))
            << value;
        EXPECT_EQ(rows, 0) << value;
        // Stored as it is and read back unchanged.
        ASSERT_TRUE(database.execute("UPDATE PERSONAS SET NOMBRE = " + db::quoteSqlText(value) +
                                         " WHERE NIF = '33333333P'",
                                     error));
        Recordset rs;
        ASSERT_TRUE(database.openRecordset("SELECT NOMBRE FROM PERSONAS WHERE NIF = '33333333P'", rs, error));
        EXPECT_EQ(rs.field(0), Variant(value));
    }
    EXPECT_EQ(count("SELECT * FROM PERSONAS"), 3);
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NOMBRE = 'HACKED'"), 0);
    // A name with "]" is one name.
    const std::string odd = "T]; DROP TABLE PERSONAS; [";
    ASSERT_TRUE(database.execute("CREATE TABLE " + db::quoteSqlName(odd) + " (A INTEGER)", error)) << error.description;
    ASSERT_TRUE(database.execute("INSERT INTO " + db::quoteSqlName(odd) + " (A) VALUES (1)", error));
    EXPECT_TRUE(database.hasTable(odd));
    EXPECT_TRUE(database.hasTable("PERSONAS"));
    EXPECT_EQ(count("SELECT A FROM " + db::quoteSqlName(odd)), 1);
}

TEST_F(DatabaseTest, JetFunctionsAndLikeWorkInStatements)
{
    const struct {
        const char* expression;
        Variant expected;
    } cases[] = {
        {"Mid('ABCDEF', 2, 3)", Variant("BCD")},
        {"Left('ABC', 2) & Right('XYZ', 1)", Variant("ABZ")},
        {"Nz(Null, 'vacío')", Variant("vacío")},
        {"Val(' 12.5abc')", Variant(12.5)},
        {"Val('007')", Variant(std::int32_t{7})},
        {"UCase('año')", Variant("AÑO")},
        {"LCase('ÁÉÍ Ÿ')", Variant("áéí ÿ")},
        {"Len('año')", Variant(std::int32_t{3})},
        {"InStr('abcabc', 'C')", Variant(std::int32_t{3})},
        {"InStr(4, 'abcabc', 'c')", Variant(std::int32_t{6})},
        {"Trim('  a  ')", Variant("a")},
        {"Format(#05/03/2014#, 'dd/mm/yyyy')", Variant("05/03/2014")},
        {"Format(1234.5, '#0.00')", Variant("1234,50")},
        {"IIf('ab' LIKE 'A*', 'S', 'N')", Variant("S")},
        {"IIf('a1' LIKE 'a#', 1, 0)", Variant(std::int32_t{1})},
        {"CLng(2.5)", Variant(std::int32_t{2})},
        {"Year(#31/12/2014#)", Variant(std::int32_t{2014})},
    };
    for (const auto& c : cases) {
        Recordset rs;
        Error error;
        ASSERT_TRUE(database.openRecordset(std::string("SELECT ") + c.expression + " AS R", rs, error))
            << c.expression << ": " << error.description << " " << error.detail;
        EXPECT_EQ(rs.field(0), c.expected) << c.expression;
    }
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NOMBRE LIKE '*n*'"), 2);  // ANA, JON: no case
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NOMBRE = 'ana'"), 1);    // NOCASE column
}

TEST_F(DatabaseTest, StoredQueriesTakeNamedParameters)
{
    Error error;
    ASSERT_TRUE(database.createQueryDef(
        "DI_PERSONAS",
        "PARAMETERS [pNombre] Text, [pNif] Text; SELECT NIF AS IDENTIFICACION, NOMBRE FROM PERSONAS "
        "WHERE NOMBRE LIKE [pNombre] AND NIF <> [pNif] ORDER BY NOMBRE",
        error))
        << error.description;
    EXPECT_FALSE(database.createQueryDef("di_personas", "SELECT 1", error));
    EXPECT_EQ(error.number, db::jet::ObjectExists);
    EXPECT_FALSE(database.createQueryDef("Q", "SELECT * FROM NO_EXISTE", error));
    EXPECT_EQ(error.number, db::jet::TableNotFound);

    db::QueryDef query;
    ASSERT_TRUE(database.queryDef("di_personas", query, error));
    EXPECT_EQ(query.name, "DI_PERSONAS");
    ASSERT_EQ(query.parameters.size(), 2u);
    EXPECT_EQ(query.parameters[0].name, "pNombre");
    EXPECT_EQ(query.fields, (std::vector<std::string>{"IDENTIFICACION", "NOMBRE"}));

    Recordset rs;
    ASSERT_TRUE(database.openQuery("DI_PERSONAS", {{"pNombre", Variant("*n*")}, {"pNif", Variant("x' OR '1'='1")}},
                                   rs, error))
        << error.description;
    std::vector<std::string> names;
    for (; !rs.isEOF(); rs.moveNext(error)) names.push_back(*rs.field("NOMBRE").stringPtr());
    EXPECT_EQ(names, (std::vector<std::string>{"ANA", "JON"}));
    EXPECT_FALSE(database.openQuery("DI_PERSONAS", {{"pOtro", Variant("x")}}, rs, error));
    EXPECT_EQ(error.number, db::jet::ItemNotFound);

    // A stored query stands where a table may, with further conditions.
    EXPECT_EQ(count("SELECT * FROM [DI_PERSONAS] WHERE IDENTIFICACION LIKE '1*'"), 0);  // pNif Null: no rows
    ASSERT_TRUE(database.createQueryDef("TODAS", "SELECT NIF, NOMBRE FROM PERSONAS", error));
    EXPECT_EQ(count("SELECT T.NOMBRE FROM TODAS AS T WHERE T.NIF LIKE '1*'"), 1);
    std::vector<std::string> queries;
    ASSERT_TRUE(database.queryNames(queries, error));
    EXPECT_EQ(queries, (std::vector<std::string>{"DI_PERSONAS", "TODAS"}));

    // Action queries run with their parameters too.
    ASSERT_TRUE(database.createQueryDef("RENOMBRAR", "PARAMETERS n Text, k Text; UPDATE PERSONAS SET NOMBRE = n WHERE NIF = k",
                                        error));
    std::int64_t rows = 0;
    ASSERT_TRUE(database.executeQuery("RENOMBRAR", {{"n", Variant("ANE")}, {"k", Variant("11111111H")}}, error, &rows));
    EXPECT_EQ(rows, 1);
    ASSERT_TRUE(database.deleteQueryDef("RENOMBRAR", error));
    EXPECT_FALSE(database.hasQuery("RENOMBRAR"));
}

TEST_F(DatabaseTest, StatementsReachASecondFileThroughIn)
{
    Error error;
    const std::string second = pathIn("COPIA O'BRIEN.MDB");
    {
        Database copy;
        ASSERT_TRUE(copy.create(second, error));
        ASSERT_TRUE(copy.executeNative("CREATE TABLE PERSONAS (NIF VARCHAR(9) PRIMARY KEY, NOMBRE VARCHAR(40));"
                                       "INSERT INTO PERSONAS VALUES ('X', 'VIEJA')",
                                       error));
    }
    const std::string in = " IN " + db::quoteSqlText(second);
    ASSERT_TRUE(database.execute("DELETE FROM PERSONAS" + in, error)) << error.description;
    std::int64_t rows = 0;
    ASSERT_TRUE(database.execute("INSERT INTO [PERSONAS]" + in + " SELECT * FROM [PERSONAS]", error, &rows))
        << error.description;
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(count("SELECT * FROM PERSONAS" + in + " WHERE NOMBRE = 'JON'"), 1);
    // Nothing stays attached: the file can be had exclusively at once.
    Database exclusive;
    ASSERT_TRUE(exclusive.open(second, {true, false}, error)) << error.description;
    Recordset rs;
    ASSERT_TRUE(exclusive.openRecordset("SELECT * FROM PERSONAS", rs, error));
    EXPECT_EQ(rs.recordCount(), 3);
    // ... and while it is held so, IN cannot reach it.
    EXPECT_EQ(executeFails("DELETE FROM PERSONAS" + in), db::jet::DatabaseInUse);
    EXPECT_EQ(executeFails("DELETE FROM PERSONAS IN " + db::quoteSqlText(pathIn("NONE.MDB"))), db::jet::FileNotFound);
}

// A file reached through IN inside a transaction stays attached until the
// transaction ends, then goes: an import a session repeats with a new work
// copy each time never runs out of SQLite's ten attached files, and each
// copy is free again once its transaction is over.
TEST_F(DatabaseTest, FilesReachedInsideATransactionAreLetGoWhenItEnds)
{
    Error error;
    for (int i = 0; i < 14; ++i) {
        const std::string copy = pathIn("COPIA" + std::to_string(i) + ".MDB");
        {
            Database created;
            ASSERT_TRUE(created.create(copy, error));
            ASSERT_TRUE(created.executeNative("CREATE TABLE PERSONAS (NIF VARCHAR(9) PRIMARY KEY, NOMBRE VARCHAR(40));"
                                              "INSERT INTO PERSONAS VALUES ('C" + std::to_string(i) + "', 'COPIA')",
                                              error));
        }
        const bool commit = i % 2 == 0;
        ASSERT_TRUE(database.beginTrans(error)) << error.description;
        ASSERT_TRUE(database.execute("INSERT INTO PERSONAS SELECT * FROM PERSONAS IN " + db::quoteSqlText(copy), error))
            << i << ": " << error.description;
        ASSERT_TRUE(commit ? database.commitTrans(error) : database.rollback(error)) << error.description;
        Database exclusive;
        EXPECT_TRUE(exclusive.open(copy, {true, false}, error)) << i << ": " << error.description;
    }
    EXPECT_EQ(count("SELECT * FROM PERSONAS WHERE NOMBRE = 'COPIA'"), 7);
}

// The pages a transaction changed go to the file before it ends, and the
// transaction is still one: a rollback after them leaves the rows as they
// were, a commit keeps them all.
TEST_F(DatabaseTest, PagesWrittenBeforeTheEndLeaveTheTransactionWhole)
{
    Error error;
    ASSERT_TRUE(database.executeNative("PRAGMA cache_size = -65536", error)) << error.description;
    for (const bool commit : {false, true}) {
        const std::int32_t before = count("SELECT * FROM PERSONAS");
        const auto size = std::filesystem::file_size(path);
        ASSERT_TRUE(database.beginTrans(error)) << error.description;
        ASSERT_TRUE(database.executeNative("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                                           " INSERT INTO PERSONAS SELECT printf('N%08d', i), printf('%040d', i) FROM n",
                                           error))
            << error.description;
        EXPECT_EQ(std::filesystem::file_size(path), size) << commit;  // all in the cache still
        ASSERT_TRUE(database.writeCachedPages(error)) << error.description;
        EXPECT_GT(std::filesystem::file_size(path), size + 64 * 1024) << commit;
        ASSERT_TRUE(commit ? database.commitTrans(error) : database.rollback(error)) << error.description;
        EXPECT_EQ(count("SELECT * FROM PERSONAS"), before + (commit ? 3000 : 0)) << commit;
    }
}

// Every row of every table of the connection, with the schema, as one text.
std::string everything(Database& database)
{
    std::string text;
    Error error;
    EXPECT_TRUE(database.schemaText(text, error)) << error.description;
    std::vector<std::string> tables;
    EXPECT_TRUE(database.tableNames(tables, error));
    for (const std::string& table : tables) {
        Recordset rs;
        if (!database.openRecordset("SELECT * FROM [" + table + "]", rs, error)) continue;
        for (; !rs.isEOF(); rs.moveNext(error)) {
            text += table;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                std::string value;
                rs.text(i, value);
                text += "|" + value;
            }
            text += "\n";
        }
    }
    return text;
}

// A database replaced whole by another: the other's tables, rows and stored
// queries, and the connection goes on working with them; the source is left
// as it was. Inside a transaction, or into a read-only connection, nothing
// is done.
TEST_F(DatabaseTest, ReplacedContentsAreTheSourcesWhole)
{
    Error error;
    ASSERT_TRUE(database.createQueryDef("TODAS", "SELECT NIF, NOMBRE FROM PERSONAS", error));
    Database source;
    ASSERT_TRUE(source.create(pathIn("OTRA.MDB"), error));
    ASSERT_TRUE(source.executeNative("CREATE TABLE PERSONAS (NIF VARCHAR(9) PRIMARY KEY, NOMBRE LONGTEXT, EXTRA INTEGER);"
                                     "CREATE TABLE NUEVA (N INTEGER);"
                                     "INSERT INTO PERSONAS VALUES ('44444444A', 'MIREN', 3), ('55555555K', 'ÑOÑO', NULL);",
                                     error))
        << error.description;
    ASSERT_TRUE(source.createQueryDef("SOLO_MIREN", "SELECT NOMBRE FROM PERSONAS WHERE NIF = '44444444A'", error));
    const std::string wanted = everything(source);
    std::string before;
    ASSERT_TRUE(database.schemaText(before, error));

    // Refused: a transaction open on either side, or a read-only target.
    ASSERT_TRUE(database.beginTrans(error));
    EXPECT_FALSE(database.replaceContentsWith(source, error));
    EXPECT_EQ(error.number, db::jet::InvalidOperation);
    ASSERT_TRUE(database.rollback(error));
    ASSERT_TRUE(source.beginTrans(error));
    EXPECT_FALSE(database.replaceContentsWith(source, error));
    EXPECT_EQ(error.number, db::jet::InvalidOperation);
    ASSERT_TRUE(source.rollback(error));
    {
        Database reader;
        ASSERT_TRUE(reader.open(pathIn("OTRA.MDB"), {.exclusive = false, .readOnly = true}, error));
        Database readOnly;
        ASSERT_TRUE(readOnly.open(path, {.exclusive = false, .readOnly = true}, error));
        EXPECT_FALSE(readOnly.replaceContentsWith(reader, error));
        EXPECT_EQ(error.number, db::jet::ReadOnly);
    }
    std::string still;
    ASSERT_TRUE(database.schemaText(still, error));
    EXPECT_EQ(still, before);
    EXPECT_EQ(count("SELECT * FROM DECLARANTES"), 2);

    ASSERT_TRUE(database.replaceContentsWith(source, error)) << error.description;
    EXPECT_EQ(everything(database), wanted);
    EXPECT_EQ(everything(source), wanted);
    EXPECT_FALSE(database.hasTable("DECLARANTES"));
    EXPECT_FALSE(database.hasQuery("TODAS"));
    EXPECT_EQ(count("SELECT * FROM SOLO_MIREN"), 1);
    // Written and read again through the same connection, and once reopened.
    ASSERT_TRUE(database.execute("INSERT INTO NUEVA (N) VALUES (7)", error)) << error.description;
    database.close();
    ASSERT_TRUE(database.open(path, {}, error));
    EXPECT_EQ(count("SELECT * FROM NUEVA WHERE N = 7"), 1);
    EXPECT_EQ(count("SELECT * FROM PERSONAS"), 2);
}

// The schema text tells designs apart: the same statements give the same
// text in two files, rows do not change it, a column or an index does.
TEST_F(DatabaseTest, SchemaTextFollowsTheDesignOnly)
{
    Error error;
    Database other;
    ASSERT_TRUE(other.create(pathIn("OTRA.MDB"), error));
    ASSERT_TRUE(other.executeNative(Schema, error));
    std::string mine, theirs;
    ASSERT_TRUE(database.schemaText(mine, error));
    ASSERT_TRUE(other.schemaText(theirs, error));
    EXPECT_EQ(mine, theirs);
    EXPECT_NE(mine.find("DECLARACIONES"), std::string::npos);
    ASSERT_TRUE(other.execute("DELETE FROM DECLARACIONES", error));
    ASSERT_TRUE(other.schemaText(theirs, error));
    EXPECT_EQ(mine, theirs);
    for (const char* change : {"ALTER TABLE PERSONAS ADD COLUMN EXTRA TEXT", "CREATE INDEX I_NOMBRE ON PERSONAS (NOMBRE)"}) {
        Database changed;
        const std::string copy = pathIn("CAMBIADA.MDB");
        std::remove(copy.c_str());
        ASSERT_TRUE(changed.create(copy, error));
        ASSERT_TRUE(changed.executeNative(std::string(Schema) + change, error)) << change;
        std::string text;
        ASSERT_TRUE(changed.schemaText(text, error));
        EXPECT_NE(text, mine) << change;
    }
}

}  // namespace
