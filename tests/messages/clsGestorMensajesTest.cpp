// The message manager over small message tables of the test's own, and once
// over the generated reference database.
#include "messages/clsGestorMensajes.h"

#include <gtest/gtest.h>

#include "MessagesFixture.h"

namespace {

using messagestest::answerOk;
using platform::vb::Exclamation;
using platform::vb::Information;

// CON is the group the tests usually hold in memory, IMP the one read on demand and PAN another
// local group. Number 3 is stored under 'con', so it is found only if group names are compared
// without case. Some texts have outer blanks for the trimming tests.
const char* kMessages = R"sql(
CREATE TABLE MENSAJES (OBJETO TEXT COLLATE NOCASE, CODIGO INTEGER, TXT_CAS TEXT COLLATE NOCASE,
                       TXT_EUS TEXT COLLATE NOCASE, OTRA TEXT);
INSERT INTO MENSAJES VALUES
  ('CON', 1, 'Aceptar', 'Onartu', 'x'),
  ('CON', 2, '  Ejercicio {$EJERCICIO$}  ', 'Ekitaldia {$EJERCICIO$}', NULL),
  ('con', 3, 'Año anterior {$EJERCICIO-1$}', 'Aurreko urtea {$EJERCICIO-1$}', NULL),
  ('IMP', 5, ' Impresora ', 'Inprimagailua', NULL),
  ('IMP', 6, 'Del {$EJERCICIO-1$}', 'Urtea {$EJERCICIO+1$}', NULL),
  ('PAN', 1, 'Pantalla', 'Pantaila', NULL);
)sql";

std::string messagesDatabase(const std::string& extra = {})
{
    return messagestest::makeDatabase("TQ340R14.MDB", std::string(kMessages) + extra);
}

// A manager loaded with CON as both its global and its local group, the names given with stray
// blanks and mixed case. The check is an EXPECT because gtest's fatal ASSERT macros cannot be used
// in a constructor.
struct Initialised {
    clsGestorMensajes manager;
    explicit Initialised(std::int32_t year = 2014, const std::string& extra = {})
    {
        EXPECT_TRUE(manager.booInicializar(messagesDatabase(extra), " con", "CON ", year));
    }
};

// Only E, in either case and with blanks around it, selects the Basque text; anything else, an
// empty language included, gives the Castilian one. The IMP cases go through the on-demand read,
// which must trim in the same way.
TEST(clsGestorMensajes, ChoosesTheLanguageAndTrimsTheText)
{
    Initialised m;
    struct Case {
        const char* group;
        std::int32_t number;
        const char* language;
        const char* expected;
    } cases[] = {
        {"CON", 1, "E", "Onartu"},    {"CON", 1, "e", "Onartu"},   {"CON", 1, " E ", "Onartu"},
        {"CON", 1, "", "Aceptar"},    {"CON", 1, "c", "Aceptar"},  {"CON", 1, "X", "Aceptar"},
        {" con ", 1, "C", "Aceptar"}, {"IMP", 5, "C", "Impresora"}, {"IMP", 5, "e", "Inprimagailua"},
        {"CON", 2, "C", "Ejercicio 2014"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.manager.strMensaje(c.group, c.number, c.language), c.expected) << c.group << c.number << c.language;
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// CON is held and IMP is read on demand, so the year has to be replaced on both paths: 2014 gives
// 2013 for -1 and 2015 for +1.
TEST(clsGestorMensajes, ReplacesTheYearInHeldAndOnDemandTexts)
{
    Initialised m(2014);
    EXPECT_EQ(m.manager.strMensaje("CON", 3, "C"), "Año anterior 2013");
    EXPECT_EQ(m.manager.strMensaje("IMP", 6, "C"), "Del 2013");
    EXPECT_EQ(m.manager.strMensaje("IMP", 6, "E"), "Urtea 2015");

    // With a year of 0 and none registered before, the marks stay in the text as written.
    Initialised withoutYear(0);
    EXPECT_EQ(withoutYear.manager.strMensaje("CON", 2, "C"), "Ejercicio {$EJERCICIO$}");
    EXPECT_EQ(withoutYear.manager.strMensaje("IMP", 6, "C"), "Del {$EJERCICIO-1$}");
}

// A number missing from a held group is reported in a box, while one missing from another group
// just gives an empty text.
TEST(clsGestorMensajes, MissingMessageOfAHeldGroupWarnsOthersAreSilent)
{
    Initialised m;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(m.manager.strMensaje("CON", 512, "c"), "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    // The language was asked for as "c" and is shown in upper case; the number is shown without
    // padding.
    EXPECT_EQ(box.text, "No se encuentra el mensaje número '512':'C' en la tabla 'CON'");
    EXPECT_EQ(box.title, "Mensaje");
    // The mask keeps the icon bits of the box style and drops the button bits, so only the icon is
    // compared.
    EXPECT_EQ(box.style & 0xF0, Exclamation);

    // Another group: no box, and every request goes to the database again.
    const std::int64_t before = m.manager.immediateReadCount();
    EXPECT_EQ(m.manager.strMensaje("IMP", 99, "C"), "");
    EXPECT_EQ(m.manager.strMensaje("IMP", 99, "C"), "");
    // A miss is not cached: both requests for number 99 reach the database.
    EXPECT_EQ(m.manager.immediateReadCount(), before + 2);
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
}

// The key uses the trimmed, upper-case language, so " x " and "X" share one entry. It does not use
// the language finally chosen: "X" and "C" both give the Castilian text, yet take two reads and
// two entries.
TEST(clsGestorMensajes, OnDemandTextsAreCachedUnderTheLanguageAsGiven)
{
    Initialised m;
    EXPECT_EQ(m.manager.strMensajeInmediato("imp", 5, " x "), "Impresora");
    EXPECT_EQ(m.manager.strMensajeInmediato("IMP", 5, "X"), "Impresora");
    EXPECT_EQ(m.manager.immediateReadCount(), 1);
    // "C" is another key: one more read.
    EXPECT_EQ(m.manager.strMensajeInmediato("IMP", 5, "C"), "Impresora");
    EXPECT_EQ(m.manager.immediateReadCount(), 2);
    EXPECT_EQ(m.manager.cachedMessageCount(), 2);
}

// Fills the cache to its limit of 500 and then follows which requests reach the database, by the
// difference in the read counter.
TEST(clsGestorMensajes, CacheKeepsTheLatest500FirstInFirstOut)
{
    std::string rows = "INSERT INTO MENSAJES VALUES ";
    // Builds a single insert of 501 rows, numbered 1 to 501 with the texts T1 to T501, one more
    // than the cache holds.
    for (int i = 1; i <= 501; ++i) rows += (i > 1 ? "," : "") + ("('BIG', " + std::to_string(i) + ", 'T" + std::to_string(i) + "', 'E', NULL)");
    Initialised m(2014, rows + ";");
    for (int i = 1; i <= 500; ++i) ASSERT_EQ(m.manager.strMensaje("BIG", i, "C"), "T" + std::to_string(i));
    EXPECT_EQ(m.manager.cachedMessageCount(), 500);
    EXPECT_EQ(m.manager.immediateReadCount(), 500);

    // A hit does not renew an entry's place. Message 1 is asked for just before 501 and is still
    // the one removed, as it entered first. Reading 1 again removes 2, reading 2 again removes 3,
    // and 501 is still held at the end.
    struct Step {
        std::int32_t number;
        bool reads;  // the database is asked
    } steps[] = {
        {500, false}, {1, false},  // all still cached
        {501, true},               // the 501st removes 1
        {2, false},   {1, true},   // 1 is read again and removes 2
        {2, true},    {501, false},
    };
    for (const Step& s : steps) {
        const std::int64_t before = m.manager.immediateReadCount();
        EXPECT_EQ(m.manager.strMensaje("BIG", s.number, "C"), "T" + std::to_string(s.number));
        EXPECT_EQ(m.manager.immediateReadCount() - before, s.reads ? 1 : 0) << "message " << s.number;
        // The size stays at 500 after every step, since each new entry pushes out one old one.
        EXPECT_EQ(m.manager.cachedMessageCount(), 500);
    }
}

TEST(clsGestorMensajes, RepeatedNumberInTheGlobalGroupFailsAndKeepsTheFirstTexts)
{
    clsGestorMensajes manager;
    // The single repeated row opens two boxes. The lookups further down show that both the
    // Castilian and the Basque text of the first row survive.
    answerOk(2);
    // The local group differs from the global one here, so its table name, still empty afterwards,
    // shows that its loading never began.
    EXPECT_FALSE(manager.booInicializar(
        messagesDatabase("INSERT INTO MENSAJES VALUES ('CON', 1, 'Segundo', 'Bigarrena', NULL);"), "CON", "PAN", 2014));
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Agregar Mensaje");
    EXPECT_EQ(boxes[1].title, "Agregar Mensaje");
    EXPECT_EQ(manager.strMensaje("CON", 1, "C"), "Aceptar");
    EXPECT_EQ(manager.strMensaje("CON", 1, "E"), "Onartu");
    // The failure stops before the local group is loaded.
    EXPECT_EQ(manager.localTable().strNombre(), "");
}

// A null text makes booInicializar return false with one box, but the valid rows of the group are
// held and can be used.
TEST(clsGestorMensajes, RowWithNullTextFailsTheLoadButKeepsTheOthers)
{
    clsGestorMensajes manager;
    answerOk(1);
    EXPECT_FALSE(manager.booInicializar(
        messagesDatabase("INSERT INTO MENSAJES VALUES ('CON', 9, NULL, 'Hutsa', NULL);"), "CON", "CON", 2014));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Cargar Tabla");
    EXPECT_EQ(manager.strMensaje("CON", 1, "C"), "Aceptar");
    EXPECT_EQ(manager.strMensaje("CON", 3, "C"), "Año anterior 2013");
}

// The local group can be changed after loading while the global one stays in place. A blank name
// is refused without a box.
TEST(clsGestorMensajes, LoadsAnotherLocalGroupOnlyWhenAsked)
{
    Initialised m;
    EXPECT_FALSE(m.manager.booCargarTablaMensajes("  "));
    EXPECT_TRUE(m.manager.booCargarTablaMensajes("pan"));
    EXPECT_EQ(m.manager.localTable().strNombre(), "PAN");
    EXPECT_EQ(m.manager.globalTable().strNombre(), "CON");
    // The same name again reads nothing: a query on a missing table would fail.
    m.manager.strTabla("NO_EXISTE");
    EXPECT_TRUE(m.manager.booCargarTablaMensajes(" Pan "));
    // The text comes from the held table. With the table name changed to one that does not exist,
    // a read on demand would fail.
    EXPECT_EQ(m.manager.strMensaje("PAN", 1, "E"), "Pantaila");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Each failure has its own title, depending on whether a text was being read or the connection
// opened.
TEST(clsGestorMensajes, FailuresOfTheConnectionAreShownUnderTheirTitles)
{
    clsGestorMensajes manager;
    // Before booInicializar there is no connection to read from.
    answerOk(1);
    // No group is held yet, so the request goes to the database, shows a box and returns an empty
    // text instead of throwing.
    EXPECT_EQ(manager.strMensaje("IMP", 5, "C"), "");
    answerOk(1);
    EXPECT_FALSE(manager.booInicializar((testsupport::tempRoot() / "NOHAY.MDB").string(), "CON", "CON", 2014));
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Mensaje Inmediato");
    EXPECT_EQ(boxes[1].title, "Conectar Servidor de Mensajes");
    EXPECT_EQ(boxes[1].style & 0xF0, Information);
}

// A second booInicializar has to replace everything the first one left: held tables, year and
// cached texts. Otherwise texts of the old database or year would go on being served.
TEST(clsGestorMensajes, InitialisingAgainReloadsReplacesTheYearAndEmptiesTheCache)
{
    Initialised m(2014);
    EXPECT_EQ(m.manager.strMensaje("IMP", 6, "C"), "Del 2013");
    EXPECT_EQ(m.manager.cachedMessageCount(), 1);

    // Another database and year: both tables and the on-demand texts follow them.
    const std::string other = messagestest::makeDatabase(
        "OTRA.MDB", std::string(kMessages) + "UPDATE MENSAJES SET TXT_CAS = 'Otro ' || TXT_CAS WHERE OBJETO = 'PAN';");
    // Only the PAN rows were changed in this database, so "Otro Pantalla" proves that the new file
    // was read. "Del 2019" proves that the cached "Del 2013" was dropped.
    ASSERT_TRUE(m.manager.booInicializar(other, "CON", "PAN", 2020));
    EXPECT_EQ(m.manager.cachedMessageCount(), 0);
    EXPECT_EQ(m.manager.strMensaje("CON", 2, "C"), "Ejercicio 2020");
    EXPECT_EQ(m.manager.strMensaje("PAN", 1, "C"), "Otro Pantalla");
    EXPECT_EQ(m.manager.strMensaje("IMP", 6, "C"), "Del 2019");

    // A year of 0 keeps the year registered before.
    ASSERT_TRUE(m.manager.booInicializar(messagesDatabase(), "CON", "CON", 0));
    EXPECT_EQ(m.manager.strMensaje("CON", 2, "C"), "Ejercicio 2020");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(clsGestorMensajes, SharesAnOpenConnectionAndLeavesItToItsOwner)
{
    // The connection is held by shared pointer, and this test keeps a reference of its own, so it
    // outlives the manager.
    auto connection = std::make_shared<db::Database>();
    db::Error error;
    db::OpenOptions readOnly;
    // Read-only is enough: neither the loading nor the reads on demand write to the database.
    readOnly.readOnly = true;
    ASSERT_TRUE(connection->open(messagesDatabase(), readOnly, error)) << error.description;
    {
        // The inner block destroys the manager before the connection is checked again.
        clsGestorMensajes manager;
        ASSERT_TRUE(manager.booInicializar(connection, " con", "CON ", 2014));
        EXPECT_EQ(manager.strMensaje("CON", 2, "C"), "Ejercicio 2014");
        EXPECT_EQ(manager.strMensaje("con", 3, "E"), "Aurreko urtea 2013");
        // On demand, over the shared connection.
        EXPECT_EQ(manager.strMensaje("IMP", 5, "C"), "Impresora");
        EXPECT_EQ(manager.immediateReadCount(), 1);
        // The loading's read transaction is over: the file is not kept locked.
        EXPECT_EQ(connection->transactionDepth(), 0);
    }
    // Released, the manager leaves the connection open for its owner.
    ASSERT_TRUE(connection->isOpen());
    db::Recordset rows;
    // Besides asking isOpen, a real query shows that the connection still works.
    EXPECT_TRUE(connection->openRecordset("SELECT TXT_CAS FROM MENSAJES", rows, error)) << error.description;

    // A closed connection is refused under the connection's title.
    connection->close();
    clsGestorMensajes refused;
    answerOk(1);
    EXPECT_FALSE(refused.booInicializar(connection, "CON", "CON", 2014));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Conectar Servidor de Mensajes");
}

// The number is padded to six digits but never cut: 12 gives 000012 and 1234567 keeps all seven.
// Cutting would let different numbers share a key. The language is trimmed and put in upper case,
// and one that is unknown becomes C.
TEST(clsTablaMensajes, KeysKeepEveryDigitOfTheNumber)
{
    EXPECT_EQ(clsTablaMensajes::strClave(12, "C"), "K_000012_C");
    EXPECT_EQ(clsTablaMensajes::strClave(1234567, " e"), "K_1234567_E");
    EXPECT_EQ(clsTablaMensajes::strClave(5, "x"), "K_000005_C");
    clsTablaMensajes table;
    EXPECT_TRUE(table.booAgregarMensaje(1234567, "Largo", "Luzea"));
    EXPECT_EQ(table.strMensaje(1234567, "E"), "Luzea");
}

// Reads known texts of the generated reference database. CLS is not a held group, so its messages
// come on demand, while CON comes from the loaded table.
TEST(clsGestorMensajes, LoadsTheReferenceDatabase)
{
    clsGestorMensajes manager;
    ASSERT_TRUE(manager.booInicializar((testsupport::programFolder() / "TQ340R14.MDB").string(), "CON", "CON", 2014));
    EXPECT_EQ(manager.strMensaje("CLS", 3, "C"), "Ya existe un declarante con el mismo NIF.");
    EXPECT_EQ(manager.strMensaje("CLS", 3, "E"), "Badago IFZ bera duen aitortzaile bat.");
    // Only the start of this text and the phrase with the year are checked, so the rest of it can
    // change without breaking the test.
    EXPECT_EQ(manager.strMensaje("CON", 1, "C").substr(0, 10), "Modelo 340");
    EXPECT_NE(manager.strMensaje("CON", 1, "C").find("Ejercicio 2014"), std::string::npos);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
