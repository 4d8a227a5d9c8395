// The shell's shared procedures: the return identifier, the official file's
// character set, renumbering a numbered column and the import marks.
#include "app/TQ340_MAIN.h"

#include <gtest/gtest.h>

#include "base/QLG_BAS.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Folders.h"
#include "platform/RandomSource.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <vector>

namespace {

runtime::Date at(int day, int month, int year, int hour, int minute, int second)
{
    runtime::Date date;
    EXPECT_TRUE(runtime::Date::fromParts(day, month, year, hour, minute, second, date));
    return date;
}

// The identifier is the tax id trimmed and in capitals, the moment from year to second in 14
// digits, three digits of the draw and, for an imported return, _IMP. The draw is cut and not
// rounded: 0.0425 times 1000 is 42.5 and gives 042, and 0.9999 gives 999 where rounding would need
// a fourth digit.
TEST(TQ340_MAIN, ReturnIdentifierIsTaxIdDateTimeAndDraw)
{
    const struct {
        const char* nif;
        runtime::Date now;
        double draw;
        bool imported;
        const char* expected;
    } cases[] = {
        {" z1234567y ", at(9, 3, 2014, 17, 5, 3), 0.0425, false, "Z1234567Y_20140309170503_042"},
        {"x1", at(1, 1, 2015, 0, 0, 7), 0.0075, false, "X1_20150101000007_007"},
        {"x1", at(1, 1, 2015, 0, 0, 7), 0.0075, true, "X1_20150101000007_007_IMP"},
        {"B1", at(31, 12, 2014, 23, 59, 59), 0.9999, false, "B1_20141231235959_999"},
        {"B1", at(31, 12, 2014, 23, 59, 59), 0.0, false, "B1_20141231235959_000"},
    };
    for (const auto& c : cases) {
        // Clock and draw are replaced for the whole process; each install call hands back the
        // former one, which is put back below. The check in between is an EXPECT, so a failing
        // case still gets there.
        auto clock = platform::installClock(std::make_unique<platform::FixedClock>(c.now));
        auto random = platform::installRandomSource(std::make_unique<platform::SequenceRandomSource>(std::vector{c.draw}));
        EXPECT_EQ(TQ340_MAIN::strGenerarIdentificativo(c.nif, c.imported), c.expected);
        platform::installClock(std::move(clock));
        platform::installRandomSource(std::move(random));
    }
}

TEST(TQ340_MAIN, OfficialFileCharacterSet)
{
    // With all set the text goes through the full conversion: capitals, accents dropped but Ñ
    // kept, angle brackets turned into round ones, apostrophe, #, *, tab and line break into
    // spaces. Without it the four options are off, and in "árbol <b>" only the accented letter
    // changes.
    const struct {
        const char* text;
        bool all;
        const char* expected;
    } cases[] = {
        {"Ñandú", true, "ÑANDU"},
        {"O'Neill <Co> #1*", true, "O NEILL (CO)  1 "},
        {"ção", true, "CAO"},
        {"árbol <b>", false, "Arbol <b>"},
        {"a\tb\nc", true, "A B C"},
        {"Ø×÷ß€", true, "0X/BE"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        const bool ok = c.all ? TQ340_MAIN::booNormalizarCadenaHOST(text)
                              : TQ340_MAIN::booConvertir_Cadena_HOST(text, false, false, false, false);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
    // One character must come out for each one that goes in: the tab at position 10 becomes a
    // space and the length stays 500. A dropped or doubled character would shift everything after
    // it.
    std::string record(500, 'x');
    record[10] = '\t';
    ASSERT_TRUE(TQ340_MAIN::booNormalizarCadenaHOST(record));
    EXPECT_EQ(record.size(), 500u);
    EXPECT_EQ(record[10], ' ');
}

class Renumbering : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Error error;
        ASSERT_TRUE(database.create((testsupport::tempRoot() / "numbers.MDB").string(), error)) << error.description;
        // Every number a statement moves is logged, so the statements can be told apart.
        for (const char* sql : {"CREATE TABLE LIBRO (COM_NUM_REGISTRO INTEGER, NOMBRE TEXT)",
                                "CREATE TABLE MOVIDOS (ANTES INTEGER, DESPUES INTEGER)"})
            ASSERT_TRUE(database.execute(sql, error)) << error.description;
        // The trigger runs for each row an UPDATE touches, even if the number stays the same. So
        // an empty MOVIDOS proves that no row was updated, and its rowid order is the order of the
        // moves.
        ASSERT_TRUE(database.executeNative("CREATE TRIGGER LOG AFTER UPDATE ON LIBRO BEGIN INSERT INTO MOVIDOS "
                                           "VALUES (OLD.COM_NUM_REGISTRO, NEW.COM_NUM_REGISTRO); END",
                                           error))
            << error.description;
    }
    // Names follow the order of insertion and are not changed by renumbering, so they show which
    // row got which number.
    void fill(const std::vector<int>& numbers)
    {
        db::Error error;
        int row = 0;
        for (int n : numbers)
            ASSERT_TRUE(database.execute("INSERT INTO LIBRO VALUES (" + std::to_string(n) + ", 'r" +
                                             std::to_string(++row) + "')",
                                         error));
    }
    std::vector<std::string> rows(const char* sql)
    {
        std::vector<std::string> texts;
        runtime::Collection found;
        EXPECT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, found, sql));
        for (const runtime::Variant& row : found) {
            std::string text;
            for (const runtime::Variant& value : *row.collectionPtr())
                text += (text.empty() ? "" : ":") + *value.stringPtr();
            texts.push_back(text);
        }
        return texts;
    }
    db::Database database;
};

TEST_F(Renumbering, ClosesEachGapWithOneUpdateMovingTheLaterNumbers)
{
    fill({1, 2, 5, 6, 9});
    ASSERT_TRUE(TQ340_MAIN::RenumeracionTabla(database, "LIBRO", "COM_NUM_REGISTRO", true, 0));
    // The gap after 2 is closed first: 5, 6, 9 become 3, 4, 7. Then 7 should be 5 and moves again,
    // so the row r5 is logged twice, 9 to 7 and 7 to 5.
    EXPECT_EQ(rows("SELECT COM_NUM_REGISTRO, NOMBRE FROM LIBRO ORDER BY NOMBRE"),
              (std::vector<std::string>{"1:r1", "2:r2", "3:r3", "4:r4", "5:r5"}));
    // Minus 2 from 5 upwards, then minus 2 from 7 upwards: two statements.
    EXPECT_EQ(rows("SELECT ANTES, DESPUES FROM MOVIDOS ORDER BY rowid"),
              (std::vector<std::string>{"5:3", "6:4", "9:7", "7:5"}));
}

TEST_F(Renumbering, StartsWhereAskedAndLeavesRepeatsAlone)
{
    // From the lowest number, {3, 4, 5} has no gap and stays. With fromLowest false and start 1
    // the first row should be 1, so all three drop by 2. In {1, 1, 2} the repeat is no gap. An
    // empty table succeeds with no work.
    const struct {
        std::vector<int> numbers;
        bool fromLowest;
        int start;
        std::vector<std::string> after;
        std::size_t moved;
    } cases[] = {
        {{3, 4, 5}, true, 0, {"3:r1", "4:r2", "5:r3"}, 0},
        {{3, 4, 5}, false, 1, {"1:r1", "2:r2", "3:r3"}, 3},
        {{1, 1, 2}, true, 0, {"1:r1", "1:r2", "2:r3"}, 0},
        {{}, true, 0, {}, 0},
    };
    for (const auto& c : cases) {
        db::Error error;
        ASSERT_TRUE(database.execute("DELETE FROM LIBRO", error));
        // Without this the moves of earlier cases would be counted again.
        ASSERT_TRUE(database.execute("DELETE FROM MOVIDOS", error));
        fill(c.numbers);
        EXPECT_TRUE(TQ340_MAIN::RenumeracionTabla(database, "LIBRO", "COM_NUM_REGISTRO", c.fromLowest, c.start));
        EXPECT_EQ(rows("SELECT COM_NUM_REGISTRO, NOMBRE FROM LIBRO ORDER BY NOMBRE"), c.after);
        EXPECT_EQ(rows("SELECT ANTES FROM MOVIDOS").size(), c.moved);
    }
    // The table is empty after the last case. Starting at -1 shows that the 0 is written by the
    // call.
    std::int32_t lowest = -1;
    ASSERT_TRUE(TQ340_MAIN::booObtenerNumeroInicial(database, "LIBRO", lowest));
    EXPECT_EQ(lowest, 0);
}

TEST(TQ340_MAIN, ImportMarksAcceptTheYesForms)
{
    TQ340_MAIN::globales().gstrFicheroMarcasImportacion = (testsupport::installFolder() / "MarcasImportacion.ini").string();
    TQ340_MAIN::MarcarIdentificativoImportado(" b1_20140101000000_001 ");
    EXPECT_TRUE(TQ340_MAIN::booIdentificativoImportado("B1_20140101000000_001"));
    // Spaces, case and the accent of Sí do not matter. An empty value counts as not marked, like a
    // key that is absent.
    const struct {
        const char* value;
        bool marked;
    } cases[] = {{"si", true}, {" Yes ", true}, {"x", true}, {"Sí", true}, {"N", false}, {"NO", false}, {"", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::IniFile::writeString(TQ340_MAIN::globales().gstrFicheroMarcasImportacion,
                                                   "Identificativos", "B2", c.value));
        EXPECT_EQ(TQ340_MAIN::booIdentificativoImportado("b2"), c.marked) << "'" << c.value << "'";
    }
    EXPECT_FALSE(TQ340_MAIN::booIdentificativoImportado("NEVER_MARKED"));
    // Cleared because the globals outlive the test and the next one would use this file.
    TQ340_MAIN::globales().gstrFicheroMarcasImportacion.clear();
}

}  // namespace
