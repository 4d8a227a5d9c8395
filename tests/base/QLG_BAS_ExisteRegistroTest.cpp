// The record probe of the print module's list data: the value and the
// condition's pairs are bound, names quoted, and a file that is no database
// shows one box.
#include "base/QLG_BAS.h"

#include "BaseTestSupport.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The tests keep the path alone: the database object is local to SetUp, and booExisteRegistro
// opens the file from its path.
class ExisteRegistro : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (testsupport::tempRoot() / "DEF.MDB").string();
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        // The third model is stored as X' OR '1'='1, so that a text full of quotes exists as real
        // data.
        ASSERT_TRUE(database.executeNative("CREATE TABLE WV_TOTALES_LISTADOS (NUM_PARTIDA INTEGER, MODELO TEXT);"
                                           "INSERT INTO WV_TOTALES_LISTADOS VALUES (101, '*'), (202, '340'),"
                                           " (303, 'X'' OR ''1''=''1');",
                                           error))
            << error.description;
    }
    // Both pairs name the same field and act as alternatives: a row matches if its model is "*" or
    // the code. Row 101 has "*" and is found for 340; row 202 has 340 and is not found for 347.
    std::vector<QLG_BAS::CondicionCampo> model(const std::string& code) const
    {
        return {{"MODELO", "*"}, {"MODELO", code}};
    }
    std::string path;
};

TEST_F(ExisteRegistro, FindsTheRowOfTheValueAndTheModel)
{
    EXPECT_TRUE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "101", model("340")));
    EXPECT_TRUE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "202", model("340")));
    EXPECT_FALSE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "202", model("347")));
    EXPECT_FALSE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "999"));
    EXPECT_TRUE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "303"));
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST_F(ExisteRegistro, ValuesNeverChangeTheStatement)
{
    EXPECT_FALSE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "0 OR 1=1"));
    // The model text equals that of row 303, but the value asks for 202. The value and the pairs
    // must hold together, so the answer is false.
    EXPECT_FALSE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", "202", model("X' OR '1'='1")));
    basetest::answerBoxes(1);
    // The bracket is part of the quoted name, so this is just a table that does not exist, which
    // is told with a box.
    EXPECT_FALSE(QLG_BAS::booExisteRegistro(path, "WV_TOTALES_LISTADOS] WHERE 1=1 --", "NUM_PARTIDA", "101"));
    EXPECT_EQ(basetest::boxCount(), 1u);
}

TEST_F(ExisteRegistro, AFileThatIsNoDatabaseShowsOneBox)
{
    const std::string other = (testsupport::tempRoot() / "NO.MDB").string();
    std::ofstream(other) << "esto no es una base de datos, solo texto suficiente para no parecer vacio.....";
    basetest::answerBoxes(1);
    // The file exists but cannot be read as a database. The probe answers false, as for a missing
    // row, and the box is the difference.
    EXPECT_FALSE(QLG_BAS::booExisteRegistro(other, "T", "C", "1"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

}  // namespace
