// Returns carried between installations in a transfer container.
#include "declarants/DeclarantsFixture.h"
#include "books/MemoryReturnHeaders.h"

#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "transfer/clsFicheroMultiple.h"
#include "transfer/clsImpDeclaraciones.h"
#include "transfer/UserDatabaseReturns.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using runtime::Variant;

namespace {

// Exercises the export of returns into a single container file and their import back out of it.
// The fixture keeps one declarant with two returns in parallel as user database rows, as book
// files and as in-memory headers, so a test can run against either store of headers. A usual run
// loads the export list, writes the container, removes books and headers to imitate another
// installation, then loads the import list and transfers it. Answers to message boxes are queued
// before the call that shows them, so their number and order must match the boxes expected.
const std::string kId = "B48123459_20140309170503_042";
const std::string kId2 = "B48123459_20140410100000_007";

using StandInHeaders = bookstest::MemoryReturnHeaders;

// The window's side: message texts by number, progress texts recorded.
class StandInWindow : public transfer::VentanaTransferencia {
public:
    std::vector<std::string> progress;
    void MensajeProgreso(const std::string& text) override { progress.push_back(text); }
    // Gives the message number back as text, so a test can tell which message was shown whatever
    // its wording: 61 becomes "IE61", which is compared with the text of the box.
    std::string strMensaje(std::int32_t n) override { return "IE" + std::to_string(n); }
};

// Holds the two stores that tests choose between. The in-memory headers are in use from SetUp on;
// a test that calls installUserDatabaseReturns() switches to the rows that the same helpers have
// written.
class Transfer : public declarantstest::DeclarantsTest {
protected:
    void SetUp() override
    {
        DeclarantsTest::SetUp();
        // The headers have to exist before addDeclarant and addReturnOf run, because both write
        // into them. Sharing the pointer with bookServices() lets a test edit or inspect exactly
        // what the code under test reads.
        headers = std::make_shared<StandInHeaders>();
        books::bookServices().declaraciones = headers;
        addDeclarant("B48123459", "Garai: Hijos");
        addReturnOf("B48123459", kId, 2014, "2T");
        // Added second but listed first: the period "05" sorts before "2T", so in an exported
        // container item 1 is kId2 and item 2 is kId. Several tests below depend on this order.
        addReturnOf("B48123459", kId2, 2014, "05");
    }
    void TearDown() override
    {
        books::bookServices().declaraciones.reset();
        DeclarantsTest::TearDown();
    }
    // Records the declarant in both stores. The values are pasted into the SQL, so neither may
    // contain a single quote; a test that needs one in the name sets it with its own UPDATE.
    void addDeclarant(const std::string& nif, const std::string& name)
    {
        execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + nif + "', '" + name + "')");
        execute("INSERT INTO DECLARANTES (NIF) VALUES ('" + nif + "')");
        auto d = instance("DECLARANTE");
        put(*d, "DECLARANTE", "NIF", Variant(nif));
        put(*d, "DECLARANTE", "NOM", Variant(name));
        headers->declarants[nif] = d;
    }
    // Records a return in three places that must agree on the identifier: the row, the book file
    // and the in-memory header with its owner. The same limit on quotes applies as in
    // addDeclarant.
    void addReturnOf(const std::string& nif, const std::string& id, int year, const std::string& period)
    {
        execute("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO) VALUES ('" + id + "', '" + nif +
                "', " + std::to_string(year) + ", '" + period + "', 'N')");
        // The book is a plain copy of the base file, and nothing here writes the identifier or the
        // declarant into it. Overwriting keeps a book already under that name from making
        // copy_file throw.
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), bookFile(id), fs::copy_options::overwrite_existing);
        auto r = instance("DECLARACION");
        put(*r, "DECLARACION", "IDENTIFICATIVO", Variant(id));
        put(*r, "DECLARACION", "NIF", Variant(nif));
        put(*r, "DECLARACION", "EJERCICIO", Variant::makeLong(year));
        put(*r, "DECLARACION", "PERIODO", Variant(period));
        headers->returns[id] = r;
        headers->owner[id] = nif;
    }
    runtime::CollectionPtr instance(const char* object)
    {
        auto i = runtime::Collection::create();
        // EXPECT rather than ASSERT, since the fatal form cannot be used in a function that
        // returns a value. After a failure the caller still gets a collection, never a null
        // pointer.
        EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto(object, *i));
        return i;
    }
    void put(runtime::Collection& instance, const char* object, const char* property, Variant value)
    {
        EXPECT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, instance)) << property;
    }
    // Writes every return to a container below the temporary folder and gives its path back.
    // Entries come out of loading already marked for transfer, so no call to setMarked is needed.
    // The path is returned even when a step failed, with the failure recorded against the test.
    std::string exportAll(const char* name = "out.dby")
    {
        transfer::clsImpDeclaraciones out;
        EXPECT_TRUE(out.booCargarDatosExportacion(&window, 0));
        const std::string container = (testsupport::tempRoot() / name).string();
        EXPECT_TRUE(out.booExportarDeclaraciones(container, &window));
        return container;
    }
    // Changes the mark inside the object's own list, as the entries are reached through shared
    // pointers. The old IMPORTAR is removed before the new one is added, so one value remains
    // under that key. An identifier that is not in the list changes nothing and is not reported.
    void setMarked(transfer::clsImpDeclaraciones& object, const std::string& id, bool marked)
    {
        for (const Variant& value : *object.colDeclaraciones()) {
            runtime::CollectionPtr entry;
            value.tryGetCollection(entry);
            if (transfer::strValorEntrada(*entry, "IDENTIFICATIVO") != id) continue;
            entry->remove("IMPORTAR");
            entry->add(Variant(marked), "IMPORTAR");
        }
    }
    std::shared_ptr<StandInHeaders> headers;
    StandInWindow window;
};

}  // namespace

// Pins the tag format both ways: "name:value" pairs joined by "#" in the order of kCamposTag when
// written, and a more lenient reading.
TEST_F(Transfer, TagsWriteAndReadTheSixFields)
{
    transfer::clsImpDeclaraciones t;
    auto entry = runtime::Collection::create();
    const char* values[6] = {"a", "b", "2014", "c", "d", "e"};
    for (int i = 0; i < 6; ++i) entry->add(Variant(values[i]), transfer::clsImpDeclaraciones::kCamposTag[i]);
    EXPECT_EQ(t.strCampoTag(*entry), "NIF:a#NOMBRE:b#EJERCICIO:2014#PERIODO:c#TIPO:d#IDENTIFICATIVO:e");

    struct Case {
        std::string tag;
        std::string name;  // NOMBRE read back; "<null>" when the tag fails
    };
    // A pair is split at its first colon only, so "NOMBRE:Garai: Hijos" keeps the second one. A
    // "#" in a value does cut it: "Uno#Dos" reads as "Uno", and the leftover "Dos", having no
    // colon, is ignored. A repeated name makes the whole tag fail, while an empty tag is valid.
    const std::vector<Case> cases = {
        {"NIF:a#NOMBRE:Garai: Hijos#EJERCICIO:2014", "Garai: Hijos"},
        {"NIF:a#NOMBRE:Uno#Dos#EJERCICIO:2014", "Uno"},
        {"  NOMBRE :  x  #OTRO:y#sin dos puntos", ""},  // name with a blank before ":" is another name
        {"NOMBRE:x#NOMBRE:y", "<null>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Only the failing tag shows a box, so only that case queues an answer.
        if (c.name == "<null>") testsupport::ui().answerMessage(platform::vb::OK);
        const runtime::CollectionPtr read = t.colObtenerTag(c.tag);
        if (c.name == "<null>") {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        ASSERT_NE(read, nullptr);
        // The result holds the six fields whatever the tag names: the first case gives three and
        // the empty one none, yet both count 6. Unknown names such as OTRO are not added.
        EXPECT_EQ(read->count(), 6);
        EXPECT_EQ(transfer::strValorEntrada(*read, "NOMBRE"), c.name);
    }
    // Writing is stricter than reading: with one field missing there is a message and an empty
    // text, not a tag of five fields.
    entry->remove("TIPO");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(t.strCampoTag(*entry), "");
}

TEST_F(Transfer, ExportListsByYearAndAnEmptyExportWritesAnEmptyContainer)
{
    addDeclarant("A01234567", "Otro");
    addReturnOf("A01234567", "A01234567_20130101000000_001", 2013, "01");
    transfer::clsImpDeclaraciones t;
    // Year 0 sets no limit, so the 2013 return is listed with the two of 2014.
    ASSERT_TRUE(t.booCargarDatosExportacion(&window, 0));
    EXPECT_EQ(t.colDeclaraciones()->count(), 3);
    // Loading again replaces the list instead of adding to it: the count is 2, not 5.
    ASSERT_TRUE(t.booCargarDatosExportacion(&window, 2014));
    ASSERT_EQ(t.colDeclaraciones()->count(), 2);
    // The key is "K_", the NIF, "_" and the identifier. As the identifier itself begins with the
    // NIF, the NIF stands in the key twice.
    EXPECT_NE(t.colDeclaraciones()->find("K_B48123459_" + kId), nullptr);
    setMarked(t, kId, false);
    setMarked(t, kId2, false);
    const std::string container = (testsupport::tempRoot() / "none.dby").string();
    // The file has content beforehand, so a size of 0 afterwards proves that the export replaced
    // it. The unnamed stream is closed at the end of this statement, before the export opens the
    // path.
    std::ofstream(container) << "an older export";
    ASSERT_TRUE(t.booExportarDeclaraciones(container, &window));
    EXPECT_EQ(fs::file_size(container), 0u);
    EXPECT_EQ(t.colDeclaraciones()->count(), 2);  // the list stays for another export
}

TEST_F(Transfer, ReturnsTravelInTheContainerAndComeBack)
{
    {
        // The update keeps the value but is a real statement for writing on the book about to be
        // exported. The block ends the exclusive hold before the export needs the file.
        db::Database book;
        db::Error error;
        ASSERT_TRUE(book.open(bookFile(kId).string(), {.exclusive = true, .readOnly = false}, error));
        ASSERT_TRUE(book.execute("UPDATE T_VERSION SET NUMERO = NUMERO", error));
    }
    const std::string container = exportAll();
    transfer::clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(container));
    ASSERT_EQ(c.lngItemNumero(), 2);
    EXPECT_EQ(c.strItemDescripcion(1), "Declaración 340-2014");
    // In the list's order: by NIF, then period.
    EXPECT_EQ(c.strItemTag(2), "NIF:B48123459#NOMBRE:Garai: Hijos#EJERCICIO:2014#PERIODO:2T#TIPO:N#IDENTIFICATIVO:" + kId);

    // The other installation: neither return is there.
    fs::remove(bookFile(kId));
    fs::remove(bookFile(kId2));
    // Only the returns and their owners are forgotten; the declarant stays known. The case of an
    // unknown declarant is covered by the user database test below.
    headers->returns.clear();
    headers->owner.clear();
    transfer::clsImpDeclaraciones in;
    ASSERT_TRUE(in.booCargarDatosImportacion(container, &window));
    ASSERT_EQ(in.colDeclaraciones()->count(), 2);
    // Starts at a value no transfer can report, so the count checked later must have been set by
    // the call.
    std::int32_t taken = -1;
    ASSERT_TRUE(in.booTransferirDeclaraciones(&window, taken));
    EXPECT_EQ(taken, 2);
    EXPECT_TRUE(fs::exists(bookFile(kId)));
    EXPECT_TRUE(fs::exists(bookFile(kId2)));
    EXPECT_EQ(headers->owner[kId], "B48123459");
    EXPECT_EQ(in.colDeclaraciones()->count(), 0);  // released after every transfer

    // Both already here: the question for each, No for both takes nothing.
    ASSERT_TRUE(in.booCargarDatosImportacion(container, &window));
    testsupport::ui().answerMessage(platform::vb::No);
    testsupport::ui().answerMessage(platform::vb::No);
    taken = -1;
    // Declining every return is a success with nothing taken, not a failure.
    ASSERT_TRUE(in.booTransferirDeclaraciones(&window, taken));
    EXPECT_EQ(taken, 0);
    // The last box is about kId because it is second in the list; the box for kId2 came before it.
    EXPECT_EQ(testsupport::ui().boxes().back().text, "IE64\r\n\r\n" + kId);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "XUQ");
}

// The same over the user database itself, as the program installs it: the
// declarant and the header leave in the book file and come back as rows.
TEST_F(Transfer, TheUserDatabaseRowsTravelInTheBookFileAndComeBack)
{
    transfer::installUserDatabaseReturns();
    ASSERT_NE(dynamic_cast<transfer::UserDatabaseReturns*>(books::bookServices().declaraciones.get()), nullptr);
    // The doubled quote stores the name "Garai's: Hijos". The apostrophe tests the quoting when
    // the row is written back, and the colon tests the tag.
    execute("UPDATE PERSONAS SET NOMBRE = 'Garai''s: Hijos' WHERE NIF = 'B48123459'");
    // The tag has no field for this code, so it can come back only through the book. The other
    // return is left without one, which must survive the journey too.
    execute("UPDATE DECLARACIONES SET CODIGO_ELECTRONICO = 'A1B2C3D4E' WHERE IDENTIFICATIVO = '" + kId + "'");
    const std::vector<std::string> declarant = rows("SELECT NIF, NOMBRE FROM PERSONAS");
    const std::string header =
        "SELECT IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, CODIGO_ELECTRONICO FROM DECLARACIONES ORDER BY IDENTIFICATIVO";
    const std::vector<std::string> returns = rows(header);
    ASSERT_EQ(returns.size(), 2u);
    const std::string container = exportAll();

    // Another installation: neither the declarant nor its returns.
    execute("DELETE FROM DECLARACIONES");
    execute("DELETE FROM DECLARANTES");
    execute("DELETE FROM PERSONAS");
    fs::remove(bookFile(kId));
    fs::remove(bookFile(kId2));
    transfer::clsImpDeclaraciones in;
    ASSERT_TRUE(in.booCargarDatosImportacion(container, &window));
    std::int32_t taken = -1;
    ASSERT_TRUE(in.booTransferirDeclaraciones(&window, taken));
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM PERSONAS"), declarant);
    EXPECT_EQ(rows("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"B48123459"});
    EXPECT_EQ(rows(header), returns);
    EXPECT_TRUE(fs::exists(bookFile(kId)));
    EXPECT_TRUE(fs::exists(bookFile(kId2)));
}

// A lookup in the user database that fails is told once and ends the import:
// it is no answer that the return or its declarant is new.
TEST_F(Transfer, AFailedLookupInTheUserDatabaseIsToldAndTakesNothing)
{
    transfer::installUserDatabaseReturns();
    const std::string container = exportAll();
    for (const char* table : {"DECLARACIONES", "DECLARANTES"}) {
        SCOPED_TRACE(table);
        // Forgets the boxes of the previous pass, so the count of 1 below belongs to this table
        // alone.
        testsupport::ui().clear();
        execute("DELETE FROM DECLARACIONES");
        execute("DELETE FROM DECLARANTES");
        execute("DELETE FROM PERSONAS");
        fs::remove(bookFile(kId));
        fs::remove(bookFile(kId2));
        // Renaming makes any query on the table fail while its structure is kept for the rename
        // back. The deletes above must come first, as they use the real name.
        execute(std::string("ALTER TABLE ") + table + " RENAME TO ROTA");
        transfer::clsImpDeclaraciones in;
        // Listing still succeeds with the table gone; the failure belongs to the transfer.
        ASSERT_TRUE(in.booCargarDatosImportacion(container, &window));
        testsupport::ui().answerMessage(platform::vb::OK);
        std::int32_t taken = -1;
        EXPECT_FALSE(in.booTransferirDeclaraciones(&window, taken));
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_NE(testsupport::ui().boxes()[0].text.find(table), std::string::npos) << testsupport::ui().boxes()[0].text;
        EXPECT_FALSE(fs::exists(bookFile(kId)));
        EXPECT_TRUE(rows("SELECT NIF FROM PERSONAS").empty());
        // The name is restored before the checks that query both tables and before the deletes of
        // the next pass.
        execute(std::string("ALTER TABLE ROTA RENAME TO ") + table);
        EXPECT_TRUE(rows("SELECT NIF FROM DECLARANTES").empty());
        EXPECT_TRUE(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES").empty());
    }
}

// Containers from outside: an identifier that could name another file, an
// item whose book is another return than its tag says, a book of another
// layout; each is refused with a message and nothing is taken over.
TEST_F(Transfer, HostileContainersTakeNothingOver)
{
    const std::string container = exportAll();
    fs::remove(bookFile(kId));
    fs::remove(bookFile(kId2));
    headers->returns.clear();
    headers->owner.clear();

    // A tag naming "../x": the entry is not listed.
    {
        transfer::clsFicheroMultiple c;
        const std::string bad = (testsupport::tempRoot() / "bad.dby").string();
        ASSERT_TRUE(c.booCrear(bad));
        const std::string book = (testsupport::tempRoot() / "book.mdb").string();
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), book);
        ASSERT_TRUE(c.booAgregarFichero(book, "", "", "NIF:B48123459#IDENTIFICATIVO:../../x", "", "", "", ""));
        transfer::clsImpDeclaraciones in;
        testsupport::ui().answerMessage(platform::vb::OK);
        // Loading as a whole succeeds: the refused entry is told and left out, and does not spoil
        // the list.
        ASSERT_TRUE(in.booCargarDatosImportacion(bad, &window));
        EXPECT_EQ(in.colDeclaraciones()->count(), 0);
    }
    // The tag of item 1 says kId, its book holds kId2.
    {
        transfer::clsFicheroMultiple original;
        ASSERT_TRUE(original.booAbrir(container));
        const std::string swapped = (testsupport::tempRoot() / "swapped.dby").string();
        transfer::clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(swapped));
        // Item 2 is the book of kId, and it is stored below under the tag of item 1, which names
        // kId2. Each half is valid alone; only their pairing is wrong.
        ASSERT_TRUE(original.booExtraerFichero(2, testsupport::tempRoot().string(), "second.mdb"));
        const std::string second = (testsupport::tempRoot() / "second.mdb").string();
        ASSERT_TRUE(c.booAgregarFichero(second, "", "", original.strItemTag(1), "", "", "", ""));
        transfer::clsImpDeclaraciones in;
        // Listing goes by the tags, so the mismatch comes to light only when the book is taken
        // over.
        ASSERT_TRUE(in.booCargarDatosImportacion(swapped, &window));
        testsupport::ui().answerMessage(platform::vb::OK);
        std::int32_t taken = 0;
        EXPECT_FALSE(in.booTransferirDeclaraciones(&window, taken));
        EXPECT_EQ(testsupport::ui().boxes().back().text, "IE61");
        EXPECT_FALSE(fs::exists(bookFile(kId)));
        EXPECT_FALSE(fs::exists(bookFile(kId2)));
        EXPECT_TRUE(headers->owner.empty());
    }
    // A book database of another layout version.
    {
        transfer::clsFicheroMultiple original;
        ASSERT_TRUE(original.booAbrir(container));
        ASSERT_TRUE(original.booExtraerFichero(1, testsupport::tempRoot().string(), "first.mdb"));
        const std::string first = (testsupport::tempRoot() / "first.mdb").string();
        {
            db::Database book;
            db::Error error;
            ASSERT_TRUE(book.open(first, {.exclusive = true, .readOnly = false}, error));
            // Only the version number changes, and below the book keeps its own tag, so the layout
            // is the one thing left to refuse.
            ASSERT_TRUE(book.execute("UPDATE T_VERSION SET NUMERO = NUMERO + 100", error)) << error.description;
        }
        const std::string other = (testsupport::tempRoot() / "other.dby").string();
        transfer::clsFicheroMultiple c;
        ASSERT_TRUE(c.booCrear(other));
        ASSERT_TRUE(c.booAgregarFichero(first, "", "", original.strItemTag(1), "", "", "", ""));
        transfer::clsImpDeclaraciones in;
        ASSERT_TRUE(in.booCargarDatosImportacion(other, &window));
        testsupport::ui().answerMessage(platform::vb::OK);
        std::int32_t taken = 0;
        EXPECT_FALSE(in.booTransferirDeclaraciones(&window, taken));
        EXPECT_NE(testsupport::ui().boxes().back().text.find(kId2), std::string::npos);
        EXPECT_FALSE(fs::exists(bookFile(kId2)));
        EXPECT_TRUE(headers->owner.empty());
    }
}

TEST_F(Transfer, AContainerChangedBetweenListingAndTransferIsCaught)
{
    const std::string container = exportAll();
    transfer::clsImpDeclaraciones in;
    ASSERT_TRUE(in.booCargarDatosImportacion(container, &window));
    transfer::clsFicheroMultiple c;
    // The loaded list still has two entries while the container now has none, so the transfer must
    // look at the file again and not rely on what was listed.
    ASSERT_TRUE(c.booCrear(container));  // another file under the same name, empty
    testsupport::ui().answerMessage(platform::vb::OK);
    std::int32_t taken = 0;
    EXPECT_FALSE(in.booTransferirDeclaraciones(&window, taken));
    EXPECT_EQ(testsupport::ui().boxes().back().text, "IE61");
}

TEST_F(Transfer, SchemaVersionOfADatabase)
{
    transfer::clsImpDeclaraciones t;
    const std::string book = bookFile(kId).string();
    EXPECT_GT(t.lngObtenerVersionBD(book, nullptr), 0);
    {
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.open(book, {.exclusive = true, .readOnly = false}, error));
        ASSERT_TRUE(database.execute("DELETE FROM T_VERSION", error));
    }
    // A version table without rows gives 0 silently, hence no answer is queued for it.
    EXPECT_EQ(t.lngObtenerVersionBD(book, nullptr), 0);
    // A file that is missing also gives 0, but with a message. The result alone does not tell the
    // two cases apart.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(t.lngObtenerVersionBD((testsupport::tempRoot() / "missing.mdb").string(), nullptr), 0);
}
