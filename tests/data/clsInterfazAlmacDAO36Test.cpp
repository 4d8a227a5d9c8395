// The storage interface: SELECT texts, row reading, duplicate keys, connect
// and exclusive use, code lists, stored queries and the design check, on
// small database files made in the test's tree.
#include "data/clsInterfazAlmacDAO36.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataTestSupport.h"
#include "data/DataComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/db/Database.h"

namespace {

using datatest::answerBoxes;
using datatest::box;
using datatest::boxCount;
using datatest::list;
using datatest::sub;
using datatest::text;

// Row 1 has blanks around C to show where reading trims, row 2 a quote and a Null. Undoing the
// doubled quotes, B of row 3 is the text x' OR '1'='1, so a search for that exact text has one row
// to find. In LISTA the order of the codes and the order of ORDEN run opposite ways, which tells
// the two ways of keying a list apart. Many tests count the three rows of T, so a row added here
// changes their expected numbers.
const char* const kScript =
    "CREATE TABLE T (A INTEGER PRIMARY KEY, B TEXT COLLATE NOCASE, C TEXT COLLATE NOCASE);"
    "INSERT INTO T VALUES (1, 'x', '  con blancos  ');"
    "INSERT INTO T VALUES (2, 'O''Hara', NULL);"
    "INSERT INTO T VALUES (3, 'x'' OR ''1''=''1', 'c');"
    "CREATE TABLE LISTA (COD TEXT COLLATE NOCASE, CAS TEXT COLLATE NOCASE, EUS TEXT COLLATE NOCASE, ORDEN INTEGER);"
    "INSERT INTO LISTA VALUES ('01', 'Uno {$EJERCICIO$}', 'Bat', 2);"
    "INSERT INTO LISTA VALUES ('2', 'Dos', 'Bi', 1);";

// Builds one condition in the shape strConstruirWhere reads: a collection keyed CAMPO, TIPO and
// VALOR. The value is a text even for a numeric column, so whether it is written bare or quoted is
// decided by the code under test.
runtime::CollectionPtr option(const char* campo, const char* tipo, const char* valor)
{
    auto item = runtime::Collection::create();
    item->add(runtime::Variant(campo), "CAMPO");
    item->add(runtime::Variant(tipo), "TIPO");
    item->add(runtime::Variant(valor), "VALOR");
    return item;
}

class clsInterfazAlmacDAO36Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = datatest::makeDatabase("USUARIO.MDB", kScript);
        // The year given here is the one the code lists put in place of {$EJERCICIO$}, hence the
        // "Uno 2014" expected further down. A failed ASSERT in SetUp keeps the test body from
        // running on a storage that is not connected.
        ASSERT_TRUE(storage.booConectar(path, false, false, 2014));
    }
    // Kept so that a test can open further connections on the same file while storage still holds
    // it.
    std::string path;
    data::clsInterfazAlmacDAO36 storage;
};

TEST_F(clsInterfazAlmacDAO36Test, BuildsTheSelectWithLiteralsNoValueCanChange)
{
    // A value is written bare only when TIPO is exactly NUMERICO and the value reads as a number:
    // -2.5 stays as it is, while "1 OR 1=1", or the type in lower case, gives a quoted text.
    // Inside a text a quote is doubled, and inside a bracketed name a closing bracket is, so a]b
    // becomes [a]]b]. With no conditions but an order, two blanks stand before ORDER BY; the
    // comparison is exact, so they count.
    struct Case {
        std::initializer_list<const char*> campos;
        std::initializer_list<const char*> tablas;
        std::vector<runtime::CollectionPtr> opciones;
        std::initializer_list<const char*> orden;
        const char* expected;
    } cases[] = {
        {{"A", "B"}, {"T"}, {option("A", "NUMERICO", "1"), option("B", "TEXTO", "x")}, {"A"},
         "SELECT DISTINCT [A],[B] FROM [T] WHERE [A]=1 AND [B]='x' ORDER BY [A]"},
        {{"A"}, {"T"}, {}, {"A"}, "SELECT DISTINCT [A] FROM [T]  ORDER BY [A]"},
        {{"A"}, {"T"}, {}, {}, "SELECT DISTINCT [A] FROM [T]"},
        {{"A"}, {"T"}, {option("B", "", "O'Hara")}, {}, "SELECT DISTINCT [A] FROM [T] WHERE [B]='O''Hara'"},
        {{"A"}, {"T"}, {option("A", "numerico", "1")}, {}, "SELECT DISTINCT [A] FROM [T] WHERE [A]='1'"},
        {{"A"}, {"T"}, {option("A", "NUMERICO", "1 OR 1=1")}, {}, "SELECT DISTINCT [A] FROM [T] WHERE [A]='1 OR 1=1'"},
        {{"A"}, {"T"}, {option("B", "", "x' OR '1'='1")}, {}, "SELECT DISTINCT [A] FROM [T] WHERE [B]='x'' OR ''1''=''1'"},
        {{"A"}, {"T"}, {option("B", "", "\"")}, {}, "SELECT DISTINCT [A] FROM [T] WHERE [B]='\"'"},
        {{"a]b"}, {"T"}, {option("c]", "NUMERICO", "-2.5")}, {}, "SELECT DISTINCT [a]]b] FROM [T] WHERE [c]]]=-2.5"},
    };
    data::clsSGBD worker;
    for (const Case& c : cases) {
        runtime::Collection opciones;
        for (const auto& item : c.opciones) opciones.add(runtime::Variant(item));
        bool ok = false;
        // The condition text comes back as the result and success through ok, so ok is checked
        // before the text is handed on to the SELECT builder.
        const std::string where = storage.strConstruirWhere(opciones, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(worker.strConstruirSELECT(*list(c.campos), *list(c.tablas), where, *list(c.orden)), c.expected);
    }

    // The injection attempts run and match only what they say.
    struct Read {
        // The first value finds one row, the one whose B is that very text; had its quotes ended
        // the literal, the OR would have matched all three. "1 OR 1=1" is compared as a text with
        // the integer column A and finds none.
        runtime::CollectionPtr opcion;
        int rows;
    } reads[] = {
        {option("B", "", "x' OR '1'='1"), 1},
        {option("A", "NUMERICO", "1 OR 1=1"), 0},
        {option("B", "", "O'Hara"), 1},
        {option("B", "", "\""), 0},
    };
    for (const Read& r : reads) {
        runtime::Collection opciones;
        opciones.add(runtime::Variant(r.opcion));
        runtime::Collection datos;
        ASSERT_TRUE(storage.booRecuperarDatos(*list({"A", "B"}), *list({"T"}), opciones, *list({}), datos));
        EXPECT_EQ(datos.count(), r.rows) << text(*r.opcion, "VALOR");
    }
    runtime::Collection datos;
    ASSERT_TRUE(storage.booRecuperarDatos(*list({"A"}), *list({"T"}), runtime::Collection(), *list({}), datos));
    EXPECT_EQ(datos.count(), 3);  // nothing was changed by the attempts
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(clsInterfazAlmacDAO36Test, RefusesAConditionItThatCannotRead)
{
    auto incomplete = runtime::Collection::create();
    // Only CAMPO is given; with TIPO and VALOR absent the condition cannot be built. The read must
    // then fail as a whole, since running the statement without the condition would return every
    // row.
    incomplete->add(runtime::Variant("A"), "CAMPO");
    runtime::Collection opciones;
    opciones.add(runtime::Variant(incomplete));
    runtime::Collection datos;
    // The answer is queued before the call because the refusal shows its box while the call is
    // still running.
    answerBoxes(1);
    EXPECT_FALSE(storage.booRecuperarDatos(*list({"A"}), *list({"T"}), opciones, *list({}), datos));
    EXPECT_EQ(box(0).title, "Construir Where");
    EXPECT_EQ(datos.count(), 0);
}

TEST_F(clsInterfazAlmacDAO36Test, ReadsRowsTrimmedByPositionOrByColumnName)
{
    runtime::Collection datos;
    // The third argument asks for columns keyed by name. Keys ignore case, so "c" finds column C,
    // and a Null comes back as an empty text.
    ASSERT_TRUE(storage.booRecuperarDatosSQL("SELECT A, C FROM T ORDER BY A", datos, true));
    ASSERT_EQ(datos.count(), 3);
    EXPECT_EQ(text(sub(datos, 1), "c"), "con blancos");
    EXPECT_EQ(text(sub(datos, 2), "C"), "");
    EXPECT_EQ(datos.keyAt(1), nullptr);  // rows themselves carry no key

    // By name with two arguments: rows by position only.
    auto dispatch = std::make_shared<data::clsInterfazAlmacDAO36>();
    dispatch->Dtb = storage.Dtb;
    auto rows = runtime::Collection::create();
    // Only two arguments are passed, which leaves the keyed flag at its default: the columns then
    // have no key and are reached by number, C being the second.
    platform::Arguments args = {runtime::Variant("SELECT A, C FROM T ORDER BY A"), runtime::Variant(rows)};
    runtime::Variant result;
    ASSERT_TRUE(platform::callByName(runtime::Variant(dispatch), "booRecuperarDatosSQL", args, result));
    EXPECT_EQ(result, runtime::Variant(true));
    ASSERT_EQ(rows->count(), 3);
    EXPECT_EQ(text(sub(*rows, 1), 2), "con blancos");
    EXPECT_EQ(sub(*rows, 1).keyAt(1), nullptr);
    // Drops this object's share of the connection before going on, leaving storage to use it in
    // the calls below.
    dispatch->Dtb.reset();

    // booCargarColeccion keeps the blanks and stops at the maximum.
    runtime::Collection col;
    // The last argument is the maximum number of rows. With 1 a single row of the three is loaded;
    // the 0 used below means no limit. The second load gives 3 and not 4, so the collection is
    // emptied before it is filled.
    ASSERT_TRUE(storage.booCargarColeccion(col, "SELECT C FROM T ORDER BY A", 1));
    ASSERT_EQ(col.count(), 1);
    EXPECT_EQ(text(sub(col, 1), "C"), "  con blancos  ");
    ASSERT_TRUE(storage.booCargarColeccion(col, "SELECT C FROM T", 0));
    EXPECT_EQ(col.count(), 3);

    answerBoxes(1);
    EXPECT_FALSE(storage.booRecuperarDatosSQL("", datos));
    EXPECT_EQ(box(0).title, "Consulta SQL");
}

TEST_F(clsInterfazAlmacDAO36Test, TellsADuplicateKeyApart)
{
    // Row 1 already exists, so the insert breaks the primary key. The last argument is false,
    // which keeps the failure silent; the caller learns the reason from booClaveDuplicada.
    EXPECT_FALSE(storage.booEjecutarSQL("INSERT INTO T (A, B) VALUES (1, 'otra')", true, false));
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_TRUE(storage.booClaveDuplicada());

    answerBoxes(1);
    const std::string sql = "INSERT INTO T (A, B) VALUES (2, 'otra')";
    // The same kind of clash, now on key 2 and with messages on: one box is shown, the statement
    // following the error after a blank line, and the duplicate flag is set just as in the silent
    // case.
    EXPECT_FALSE(storage.booEjecutarSQL(sql, true, true));
    ASSERT_EQ(boxCount(), 1u);
    EXPECT_EQ(box(0).title, "Error de grabación en Base de Datos ");
    EXPECT_NE(box(0).text.find("\r\n\r\n" + sql), std::string::npos);
    EXPECT_TRUE(storage.booClaveDuplicada());

    // The flag was true just before, so this shows that a statement that succeeds clears it
    // instead of leaving the earlier answer standing.
    EXPECT_TRUE(storage.booEjecutarSQL("INSERT INTO T (A, B) VALUES (4, 'nueva')", true, false));
    EXPECT_FALSE(storage.booClaveDuplicada());
    // A failure of another kind, here a table that does not exist, must not be reported as a
    // duplicate key.
    EXPECT_FALSE(storage.booEjecutarSQL("UPDATE NO_EXISTE SET A = 1", false, false));
    EXPECT_FALSE(storage.booClaveDuplicada());
}

TEST_F(clsInterfazAlmacDAO36Test, ConnectsReadOnlyExclusiveAndAfterFailures)
{
    data::clsInterfazAlmacDAO36 reader;
    // The third argument opens the file read-only, and this works while storage has it open for
    // writing. The delete is then refused and the three rows are still there to read.
    ASSERT_TRUE(reader.booConectar(path, false, true, 0));
    EXPECT_FALSE(reader.booEjecutarSQL("DELETE FROM T", false, false));
    runtime::Collection datos;
    ASSERT_TRUE(reader.booRecuperarDatosSQL("SELECT A FROM T", datos));
    EXPECT_EQ(datos.count(), 3);

    // Exclusive while another connection holds the file: silent refusal.
    data::clsInterfazAlmacDAO36 exclusive;
    EXPECT_FALSE(exclusive.booConectar(path, true, false, 0));
    EXPECT_EQ(boxCount(), 0u);
    // An object whose connect failed has no connection to work on; the call returns false, again
    // with no box when messages are off.
    EXPECT_FALSE(exclusive.booEjecutarSQL("DELETE FROM T", false, false));

    // The exclusive-use test: in use, Retry once, then Cancel.
    answerBoxes(1, platform::vb::Retry);
    answerBoxes(1, platform::vb::Cancel);
    bool cancel = false;
    // True alone does not mean the file is free: here it comes with cancel set, because the user
    // gave up while the file was in use. Callers need to look at both values. There is one box for
    // each attempt, so Retry and then Cancel make two.
    EXPECT_TRUE(exclusive.booModoExclusivo(path, cancel));
    EXPECT_TRUE(cancel);
    ASSERT_EQ(boxCount(), 2u);
    EXPECT_EQ(box(0).text, "No se ha podido abrir la base de datos \r\n" + path +
                               "\r\nporque está siendo utilizada por otro usuario");
    EXPECT_EQ(box(0).title, "Base de Datos");

    // Both connections have to go before the file can be had exclusively. The second close of
    // storage shows that closing an already closed connection is allowed.
    reader.CerrarBD();
    storage.CerrarBD();
    storage.CerrarBD();
    // The same True as before, but with cancel false: the file could be opened exclusively. It
    // also shows that cancel is reset, since it was still true from the earlier call.
    EXPECT_TRUE(exclusive.booModoExclusivo(path, cancel));
    EXPECT_FALSE(cancel);

    // A shared open of a missing file asks; Cancel gives False.
    answerBoxes(1, platform::vb::Cancel);
    EXPECT_FALSE(storage.booConectar(path + ".NO", false, false, 0));
    // Boxes are counted through the whole test. The two of the exclusive-use test are 0 and 1, so
    // this one is 2.
    EXPECT_EQ(box(2).style, platform::vb::Exclamation + platform::vb::RetryCancel);
    EXPECT_FALSE(storage.booEjecutarSQL("DELETE FROM T", false, false));
}

// Answers every message box itself after running a step of the test, such as
// another user leaving the file while the box is shown.
class AnsweringInterface : public platform::UserInterface {
public:
    // The answer is a function and not a fixed button, so a test can change the state of the file
    // at the moment the box is up.
    explicit AnsweringInterface(std::function<int()> answer) : m_answer(std::move(answer)) {}
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        // The request is recorded before the answer runs, so it is there to check whatever the
        // step does.
        requests.push_back(request);
        return m_answer();
    }
    bool inputBox(const platform::InputBoxRequest&, std::string&) override { return false; }
    bool chooseFile(const platform::FileChoiceRequest&, std::string&) override { return false; }
    bool chooseFolder(const platform::FolderChoiceRequest&, std::string&) override { return false; }
    std::vector<platform::MessageBoxRequest> requests;

private:
    std::function<int()> m_answer;
};

TEST_F(clsInterfazAlmacDAO36Test, SharedConnectWaitsWhileAnotherUserHoldsTheFile)
{
    // The fixture's own connection would keep the holder below from opening the file exclusively.
    storage.CerrarBD();
    db::Database holder;
    db::Error error;
    db::OpenOptions exclusive;
    exclusive.exclusive = true;
    ASSERT_TRUE(holder.open(path, exclusive, error)) << error.description;

    // The other user leaves while the box is up; Retry then connects.
    auto answering = std::make_unique<AnsweringInterface>([&] {
        holder.close();
        return platform::vb::Retry;
    });
    // Ownership passes to the platform on the next line; this plain pointer is kept to read the
    // recorded requests afterwards.
    AnsweringInterface* boxes = answering.get();
    // Installing an interface hands back the one it replaces, here the scripted one the other
    // tests use.
    auto scripted = platform::installUserInterface(std::move(answering));
    data::clsInterfazAlmacDAO36 other;
    // The result is kept in a variable so that the scripted interface is back in place before
    // anything is checked.
    const bool connected = other.booConectar(path, false, false, 0);
    // Puts the scripted interface back. The returned pointer owns the answering one again, and has
    // to live to the end of the test because boxes still points into it.
    auto mine = platform::installUserInterface(std::move(scripted));
    EXPECT_TRUE(connected);
    ASSERT_EQ(boxes->requests.size(), 1u);
    EXPECT_EQ(boxes->requests[0].title, "Base de Datos");
    EXPECT_EQ(boxes->requests[0].style, platform::vb::Exclamation + platform::vb::RetryCancel);
    EXPECT_EQ(boxes->requests[0].text, db::jetDescription(db::jet::DatabaseInUse, path));
    runtime::Collection datos;
    EXPECT_TRUE(other.booRecuperarDatosSQL("SELECT A FROM T", datos));
    EXPECT_EQ(datos.count(), 3);

    // The exclusive-use test on a file that cannot be opened for another
    // reason: the engine's text, and Cancel gives False.
    const std::string missing = path + ".NO";
    answerBoxes(1, platform::vb::Cancel);
    bool cancel = false;
    EXPECT_FALSE(other.booModoExclusivo(missing, cancel));
    EXPECT_TRUE(cancel);
    // The box of the shared connect went to the other interface, so the scripted one counts this
    // as its first.
    ASSERT_EQ(boxCount(), 1u);
    // False together with cancel is the third outcome of booModoExclusivo: the open failed for a
    // reason other than use by others, and the text is then the engine's own.
    EXPECT_EQ(box(0).text, db::jetDescription(db::jet::FileNotFound, missing));
    EXPECT_EQ(box(0).title, "Base de Datos");
}

TEST_F(clsInterfazAlmacDAO36Test, ReadsTheAskedColumnsInTheirOrderWhereverTheStatementHasThem)
{
    // The statement gives A, B, C; the rows hold C then A, under the names as
    // asked (any case), by position or keyed.
    data::clsSGBD worker;
    // Both stay empty, as does the condition text: the call passes a complete statement, so there
    // is nothing to build from tables or order.
    runtime::Collection tablas, orden;
    for (const bool keyed : {false, true}) {
        runtime::Collection datos;
        // Columns are matched by name and not by place. "c" is third in the statement but first in
        // the request, so it becomes item 1 of each row; "A" becomes item 2, and B is left out.
        ASSERT_TRUE(worker.booRecuperarDatos_Extendida(storage.Dtb.get(), *list({"c", "A"}), tablas, "", orden, datos,
                                                       "SELECT A, B, C FROM T ORDER BY A", keyed));
        ASSERT_EQ(datos.count(), 3);
        const runtime::Collection& first = sub(datos, 1);
        const runtime::Collection& second = sub(datos, 2);
        ASSERT_EQ(first.count(), 2);
        EXPECT_EQ(text(first, 1), "con blancos") << keyed;
        EXPECT_EQ(text(first, 2), "1") << keyed;
        EXPECT_EQ(text(second, 1), "") << keyed;
        EXPECT_EQ(text(second, 2), "2") << keyed;
        if (keyed) {
            ASSERT_NE(first.keyAt(1), nullptr);
            // The key is spelled as the caller asked for it, "c", not as the statement has it,
            // though looking it up ignores case.
            EXPECT_EQ(*first.keyAt(1), "c");
            EXPECT_EQ(text(first, "C"), "con blancos");
            EXPECT_EQ(text(first, "a"), "1");
        } else {
            EXPECT_EQ(first.keyAt(1), nullptr);
        }
    }
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(clsInterfazAlmacDAO36Test, ARowThatCannotBeReadFailsTheRead)
{
    // Two columns the engine names alike can be read unkeyed, not keyed.
    runtime::Collection datos;
    // Without keys the two columns are told apart by position. Keyed, the names A and a are one
    // key, as keys ignore case, so the second cannot be added and the whole read fails.
    ASSERT_TRUE(storage.booRecuperarDatosSQL("SELECT A, B AS a FROM T ORDER BY A", datos));
    ASSERT_EQ(datos.count(), 3);
    answerBoxes(1);
    EXPECT_FALSE(storage.booRecuperarDatosSQL("SELECT A, B AS a FROM T ORDER BY A", datos, true));
    ASSERT_EQ(boxCount(), 1u);
    EXPECT_EQ(box(0).title, "booObtenerValores 'a'");
    // The collection held three rows from the read before; a failed read leaves it empty, with
    // neither the old rows nor part of the new ones.
    EXPECT_EQ(datos.count(), 0);

    // A column the record does not have: one box per failing name.
    data::clsSGBD worker;
    runtime::Collection tablas, orden;
    answerBoxes(2);
    // A is present between the two missing names, so the row is tried to its end: X and Y each get
    // a box, and A gets none. With the box from above that makes three.
    EXPECT_FALSE(worker.booRecuperarDatos(storage.Dtb.get(), *list({"X", "A", "Y"}), tablas, "", orden, datos,
                                          "SELECT A FROM T"));
    ASSERT_EQ(boxCount(), 3u);
    EXPECT_EQ(box(1).title, "booObtenerValores 'X'");
    EXPECT_EQ(box(2).title, "booObtenerValores 'Y'");
    EXPECT_EQ(datos.count(), 0);
}

TEST_F(clsInterfazAlmacDAO36Test, LoadsCodeListsWithTheFiscalYear)
{
    runtime::Collection listas;
    // The name is given with blanks and in lower case, and the list is found as LISTA.
    ASSERT_TRUE(storage.booAgregarLista(" lista ", "COD", false, "CAS", "EUS", "ORDEN", "LISTA", listas));
    const runtime::Collection& lista = sub(listas, "LISTA");
    ASSERT_EQ(lista.count(), 2);
    // An entry's key is K_ followed by its code. The mark in "Uno {$EJERCICIO$}" has been replaced
    // by the year of the connect.
    EXPECT_EQ(text(sub(lista, "K_01"), "DES_CAS"), "Uno 2014");
    EXPECT_EQ(text(sub(lista, "K_2"), "DES_EUS"), "Bi");

    // With the code column told to be numeric, '01' is read as the number 1, so both key and code
    // lose the leading zero: K_1 here, K_01 above.
    ASSERT_TRUE(storage.booAgregarLista("NUMERICA", "COD", true, "CAS", "EUS", "ORDEN", "LISTA", listas));
    EXPECT_EQ(text(sub(sub(listas, "NUMERICA"), "K_1"), "CODIGO"), "1");

    // The last argument keys and sorts the entries by the order column. Code 2 has ORDEN 1, so it
    // comes first, under K_1 and not K_2.
    ASSERT_TRUE(storage.booAgregarLista("ORDENADA", "COD", false, "CAS", "EUS", "ORDEN", "LISTA", listas, true));
    EXPECT_EQ(*sub(listas, "ORDENADA").keyAt(1), "K_1");
    EXPECT_EQ(text(sub(sub(listas, "ORDENADA"), "K_1"), "CODIGO"), "2");

    // A year of 0 keeps the registry of the last connect that named one.
    ASSERT_TRUE(storage.booConectar(path, false, false, 0));
    ASSERT_TRUE(storage.booAgregarLista("OTRA", "COD", false, "CAS", "EUS", "ORDEN", "LISTA", listas));
    EXPECT_EQ(text(sub(sub(listas, "OTRA"), "K_01"), "DES_CAS"), "Uno 2014");

    answerBoxes(1);
    // A list of that name was added above. The second one is refused even though its name differs
    // in case.
    EXPECT_FALSE(storage.booAgregarLista("lista", "COD", false, "CAS", "EUS", "ORDEN", "LISTA", listas));
    EXPECT_EQ(box(0).title, "Agregar Lista");

    // Two rows sharing a code: the list fails and is not added.
    ASSERT_TRUE(storage.booEjecutarSQL("INSERT INTO LISTA VALUES ('2', 'Otro', 'Beste', 3)", true, true));
    answerBoxes(1);
    EXPECT_FALSE(storage.booAgregarLista("DOBLE", "COD", false, "CAS", "EUS", "ORDEN", "LISTA", listas));
    EXPECT_EQ(box(1).title, "Crear Lista");
    EXPECT_FALSE(listas.contains("DOBLE"));
}

TEST_F(clsInterfazAlmacDAO36Test, LoadsCodeListsFromCellsOfEveryKind)
{
    // Texts with blanks, numbers, a Null and blobs, in columns of no type,
    // read as the list's texts.
    db::Error error;
    // Columns declared with no type keep each cell in the kind it was written, so a single column
    // here holds texts, numbers, a Null and blobs.
    ASSERT_TRUE(storage.Dtb->executeNative(
        "CREATE TABLE MIXTA (COD, CAS TEXT, EUS, ORDEN);"
        "INSERT INTO MIXTA VALUES ('  a1 ', '  Uno  ', NULL, 1), (7, 'Siete', 7, 'x'), (X'42', 'Be', X'41', 2);",
        error))
        << error.description;
    runtime::Collection listas;
    ASSERT_TRUE(storage.booAgregarLista("MIXTA", "COD", false, "CAS", "EUS", "ORDEN", "MIXTA", listas));
    const runtime::Collection& lista = sub(listas, "MIXTA");
    struct Entry {
        const char* key;
        const char* codigo;
        const char* desCas;
        const char* desEus;
    };
    // Codes are trimmed and put in upper case, so '  a1 ' gives A1 and the key K_A1. Descriptions
    // are trimmed but keep their case. The blob X'42' is read as the character B, and the Null
    // gives an empty text.
    const Entry expected[] = {{"K_A1", "A1", "Uno", ""}, {"K_7", "7", "Siete", "7"}, {"K_B", "B", "Be", "A"}};
    ASSERT_EQ(lista.count(), 3);
    for (const Entry& entry : expected) {
        EXPECT_EQ(text(sub(lista, entry.key), "CODIGO"), entry.codigo) << entry.key;
        EXPECT_EQ(text(sub(lista, entry.key), "DES_CAS"), entry.desCas) << entry.key;
        EXPECT_EQ(text(sub(lista, entry.key), "DES_EUS"), entry.desEus) << entry.key;
    }

    // Keyed by the order column, in its order: numbers before texts.
    ASSERT_TRUE(storage.booAgregarLista("POR_ORDEN", "COD", false, "CAS", "EUS", "ORDEN", "MIXTA", listas, true));
    const runtime::Collection& porOrden = sub(listas, "POR_ORDEN");
    ASSERT_EQ(porOrden.count(), 3);
    EXPECT_EQ(*porOrden.keyAt(1), "K_1");
    EXPECT_EQ(*porOrden.keyAt(2), "K_2");
    EXPECT_EQ(*porOrden.keyAt(3), "K_x");
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(clsInterfazAlmacDAO36Test, AListThatCannotBeReadIsToldOnceByTheLongWay)
{
    runtime::Collection listas;
    answerBoxes(1);
    // The code column does not exist, so the read itself fails. One box is queued and one
    // expected: the "Consulta SQL" message is not followed by a "Crear Lista" one for the same
    // fault.
    EXPECT_FALSE(storage.booAgregarLista("LISTA", "NO_HAY", false, "CAS", "EUS", "ORDEN", "LISTA", listas));
    ASSERT_EQ(boxCount(), 1u);
    EXPECT_EQ(box(0).title, "Consulta SQL");
    EXPECT_FALSE(listas.contains("LISTA"));
}

TEST_F(clsInterfazAlmacDAO36Test, RunsStoredQueriesWithParameters)
{
    db::Error error;
    // The query declares its parameter with a type and names its columns N and V, which become the
    // keys of the rows read.
    ASSERT_TRUE(storage.Dtb->createQueryDef(
        "Q", "PARAMETERS pDesde Long; SELECT A AS N, C AS V FROM T WHERE A >= pDesde ORDER BY A", error))
        << error.description;
    auto parametro = runtime::Collection::create();
    parametro->add(runtime::Variant("pDesde"), "PARAMETRO");
    // The value is a 32-bit integer to go with the Long declared by the query. Starting at 1 lets
    // all three rows through.
    parametro->add(runtime::Variant(std::int32_t{1}), "VALOR");
    runtime::Collection parametros;
    parametros.add(runtime::Variant(parametro));
    runtime::Collection resultado;
    ASSERT_TRUE(storage.booObtenerDatosQuery("Q", parametros, resultado));
    ASSERT_EQ(resultado.count(), 3);
    // Stored queries keep the blanks around a text, as booCargarColeccion does and
    // booRecuperarDatosSQL does not.
    EXPECT_EQ(text(sub(resultado, 1), "V"), "  con blancos  ");
    EXPECT_EQ(text(sub(resultado, 2), "N"), "2");

    answerBoxes(2);  // the missing query, then opening it
    EXPECT_FALSE(storage.booObtenerDatosQuery("NO_EXISTE", runtime::Collection(), resultado));
    EXPECT_EQ(box(0).title, "");
}

TEST_F(clsInterfazAlmacDAO36Test, ChecksTheDesignAndStopsAtTheFirstMissingColumn)
{
    // Makes one entry of the design: a table name and a nested collection of its columns. Names
    // are passed in brackets, and the messages show them without.
    auto item = [](const char* tabla, std::initializer_list<const char*> campos) {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(tabla), "TABLA");
        entry->add(runtime::Variant(list(campos)), "CAMPOS");
        return runtime::Variant(entry);
    };
    runtime::Collection design;
    design.add(item("[T]", {"[A]", "[B]"}));
    design.add(item("[LISTA]", {"[COD]", "[FALTA]", "[EUS]"}));
    design.add(item("[T]", {"[C]"}));
    answerBoxes(1);
    EXPECT_FALSE(storage.booValidarDiseñoBaseDatos(design));
    // The check uses up the caller's collection. T passes and is taken out, LISTA is taken out too
    // although it fails on its second column, and the third entry is left unread: one of three.
    ASSERT_EQ(design.count(), 1);
    EXPECT_EQ(box(0).text, "No existe el campo 'FALTA' en la Tabla 'LISTA' de la base de datos.");
    EXPECT_EQ(box(0).title, "Comprobación del diseño de la Base de Datos");

    runtime::Collection empty;
    // An empty design has nothing to fail and passes.
    EXPECT_TRUE(storage.booValidarDiseñoBaseDatos(empty));
    runtime::Collection missing;
    // No columns are listed, so the failure can only come from the table or query being absent.
    missing.add(item("[NADA]", {}));
    answerBoxes(1);
    EXPECT_FALSE(storage.booValidarDiseñoBaseDatos(missing));
    EXPECT_EQ(box(1).text, "No existe la tabla ni la consulta 'NADA' en la base de datos.");
}

TEST(DataComponents, RegistersEveryDeliverableName)
{
    // Registration comes first, since the creations below look the components up by these names.
    ASSERT_TRUE(data::registerDataComponents());
    // The same class is registered under two prefixes, and either name has to give an object of
    // that type.
    for (const char* name : {"Bolmer.clsInterfazAlmacDAO36", "Dabsor.clsInterfazAlmacDAO36"}) {
        std::shared_ptr<data::clsInterfazAlmacDAO36> object;
        EXPECT_TRUE(platform::ComponentRegistry::createAs(name, object)) << name;
    }
    for (const char* name : {"Tardel.clsGestorConexSQL", "Varnek.clsGestorConexSQL"}) {
        runtime::ObjectPtr object;
        EXPECT_TRUE(platform::ComponentRegistry::create(name, object)) << name;
        EXPECT_EQ(object->typeName(), "clsGestorConexSQL");
    }
}

}  // namespace
