// The surcharge rates allowed with each tax rate.
#include "BooksFixture.h"

#include "books/clsControlTiposRecargo.h"
#include "platform/db/Database.h"

namespace {

using bookstest::cur;
using books::clsControlTiposRecargo;

// A code is T plus the rate times 1000, with decimals beyond the third cut off and zeros padding
// it to at least six digits: 5.2 gives 5200 and T005200, 0.0019 gives 1.9 and T000001. The padding
// is a minimum, so 1000 keeps seven digits.
TEST(clsControlTiposRecargo, RateCodes)
{
    struct Case {
        const char* rate;
        const char* code;
    } cases[] = {{"21", "T021000"}, {"5.2", "T005200"}, {"1.75", "T001750"}, {"0", "T000000"}, {"0.0004", "T000000"},
                 {"0.0019", "T000001"}, {"1000", "T1000000"}};
    for (const Case& c : cases) EXPECT_EQ(clsControlTiposRecargo::strCodigoTipo(cur(c.rate)), c.code) << c.rate;
}

class TiposRecargo : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (testsupport::tempRoot() / "rates.MDB").string();
        db::Error error;
        ASSERT_TRUE(database.create(path, error));
        // Rate 21 has a different surcharge in each table (5.2, 1.4 and 0.5), so the answer to a
        // check shows which table was read.
        const char* script = R"sql(
CREATE TABLE LISTA_TIPOS_IMPOSITIVOS_XUQ (CODIGO TEXT, RECARGO TEXT, RECARGO2 TEXT);
INSERT INTO LISTA_TIPOS_IMPOSITIVOS_XUQ VALUES ('T021000', 'T005200', 'T000000'), ('T000000', 'T000000', 'T001750'),
                                               ('T010000', 'T000000', 'T000000');
CREATE TABLE LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS (CODIGO TEXT, RECARGO TEXT, RECARGO2 TEXT);
INSERT INTO LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS VALUES ('T021000', 'T001400', 'T000000');
CREATE TABLE LISTA_TIPOS_IMPOSITIVOS_IGIC (CODIGO TEXT, RECARGO TEXT, RECARGO2 TEXT);
INSERT INTO LISTA_TIPOS_IMPOSITIVOS_IGIC VALUES ('T021000', 'T000500', 'T000000');
)sql";
        ASSERT_TRUE(database.executeNative(script, error)) << error.description;
    }
    std::string path;
    db::Database database;
};

TEST_F(TiposRecargo, PairsAreCheckedInTheTableOfTheBook)
{
    clsControlTiposRecargo control;
    ASSERT_TRUE(control.booCargarRelaciones(database));
    struct Case {
        const char* object;
        bool igic;
        const char* rate;
        const char* surcharge;
        bool allowed;
    } cases[] = {{"LF_EXP", false, "21", "5.2", true},    {"LF_EXP", false, "21", "1.4", false},
                 {"LF_REC", false, "21", "1.4", true},    {"lf_rec", false, "21", "1.4", false},
                 {"LF_REC", true, "21", "0.5", true},     {"LF_EXP", true, "21", "5.2", false},
                 {"LF_EXP", false, "7", "3", true},       {"LF_EXP", false, "21", "0", true},
                 {"LF_EXP", false, "10", "9", true},      {"LF_EXP", false, "0", "1.75", true},
                 {"LF_EXP", false, "0", "5.2", false}};
    for (const Case& c : cases)
        EXPECT_EQ(control.booComprobarTipoRecargo(c.object, c.igic, cur(c.rate), cur(c.surcharge)), c.allowed)
            << c.object << " " << c.igic << " " << c.rate << " " << c.surcharge;
    // A refused pair is only a false result; a message box appears when the relation itself was
    // not loaded.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(TiposRecargo, FirstTableMissingLoadsNothing)
{
    db::Error error;
    ASSERT_TRUE(database.executeNative("DROP TABLE LISTA_TIPOS_IMPOSITIVOS_XUQ", error));
    clsControlTiposRecargo control;
    // The answer must be queued before the call that opens the box.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(control.booCargarRelaciones(database));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Consulta Base Datos");
    testsupport::ui().answerMessage(platform::vb::OK);
    // The received table still exists and holds the pair 21 and 1.4, so the refusal shows that the
    // failed load stopped before reading it.
    EXPECT_FALSE(control.booComprobarTipoRecargo("LF_REC", false, cur("21"), cur("1.4")));
    // Boxes accumulate over the test, which puts this one at index 1, after the load error.
    EXPECT_EQ(testsupport::ui().boxes().at(1).text,
              "No se pudo obtener la relación de tipo de recargo del objeto 'LF_REC' con IGIC = 'False'.");
}

}  // namespace
