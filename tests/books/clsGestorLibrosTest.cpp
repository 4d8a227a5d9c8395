// The book catalogue and the naming and handing out of a return's book database.
#include "BooksFixture.h"

#include "books/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace {

using books::clsGestorLibros;

// A missing key and an empty value both read as an empty text, which keeps the callers free of
// null checks.
std::string text(const runtime::Collection& c, const char* key)
{
    std::string out;
    if (const runtime::Variant* v = c.find(key)) v->toString(out);
    return out;
}

TEST(clsGestorLibros, BookLetterTrimsAndUpperCasesTheObject)
{
    // The same object gives a different letter for each value of igic: LF_EXP is E without it and
    // F with it. LF_OPI has a letter only without igic, and an unknown object such as LF_COM gives
    // an empty text.
    struct Case {
        const char* object;
        bool igic;
        const char* letter;
    } cases[] = {{" lf_rec ", true, "S"}, {"LF_OPI", true, ""},  {"LF_OPI", false, "U"}, {"LF_EXP", false, "E"},
                 {"LF_EXP", true, "F"},   {"lf_bin", true, "J"}, {"LF_COM", false, ""}};
    clsGestorLibros gestor;
    for (const Case& c : cases) EXPECT_EQ(gestor.strCalcularTipoLibro(c.object, c.igic), c.letter) << c.object;
}

TEST(clsGestorLibros, RecordTypeComparesExactly)
{
    clsGestorLibros gestor;
    // Unlike strCalcularTipoLibro, this lookup neither trims nor changes case, so callers must
    // pass the object name exactly.
    EXPECT_EQ(gestor.strTipoRegistroAsociado("lf_exp"), "");
    EXPECT_EQ(gestor.strTipoRegistroAsociado(" LF_EXP"), "");
    EXPECT_EQ(gestor.strTipoRegistroAsociado("LF_EXP"), "2");
    EXPECT_EQ(gestor.strTipoRegistroAsociado("LF_OPI"), "5");
}

TEST(clsGestorLibros, CatalogueWalksTheSevenBooksInOrder)
{
    clsGestorLibros gestor;
    const runtime::CollectionPtr catalogue = gestor.colLista_TiposLibroFacturas();
    // The whole catalogue is flattened into one text, so a single comparison covers the order of
    // the books, their numbers and the fields of each entry.
    std::string walk;
    for (const runtime::Variant& entry : *catalogue) {
        const runtime::Collection& e = *entry.collectionPtr();
        walk += text(e, "TIPO_LIBRO") + text(e, "NUMERO") + "=" + text(e, "TABLA") + "," + text(e, "CONEXION") + "," +
                text(e, "TIPO_REGISTRO") + "," + text(e, "KEY") + "," + text(e, "IGIC") + ";";
    }
    // The IGIC entries keep the connection and record type of their counterpart and differ in
    // letter, number, table, key and flag. E and F, for example, both use DATOS_LF_EXP and record
    // type 2, but F reads XUQTDAT_LF_EXP_IGIC. LF_OPI has no IGIC entry.
    EXPECT_EQ(walk,
              "E1=XUQTDAT_LF_EXP,DATOS_LF_EXP,2,LF_EXP,False;"
              "R2=XUQTDAT_LF_REC,DATOS_LF_REC,3,LF_REC,False;"
              "I3=XUQTDAT_LF_BIN,DATOS_LF_BIN,4,LF_BIN,False;"
              "U4=XUQTDAT_LF_OPI,DATOS_LF_OPI,5,LF_OPI,False;"
              "F5=XUQTDAT_LF_EXP_IGIC,DATOS_LF_EXP,2,LF_EXP_IGIC,True;"
              "S6=XUQTDAT_LF_REC_IGIC,DATOS_LF_REC,3,LF_REC_IGIC,True;"
              "J7=XUQTDAT_LF_BIN_IGIC,DATOS_LF_BIN,4,LF_BIN_IGIC,True;");
    // Every call gives a collection of its own.
    const runtime::CollectionPtr other = gestor.colLista_TiposLibroFacturas();
    // The entry is removed by its letter, which shows that the letters are the keys of the
    // collection.
    other->remove("E");
    EXPECT_EQ(catalogue->count(), 7);
}

TEST(clsGestorLibros, LettersAreLookedUpWithoutRegardToCase)
{
    clsGestorLibros gestor;
    std::string object = "x";
    bool igic = false;
    EXPECT_TRUE(gestor.booObtenerDatosTipoLibro("j", object, igic));
    EXPECT_EQ(object, "LF_BIN");
    EXPECT_TRUE(igic);
    // A failed lookup also resets both outputs. The values left by the successful call for j must
    // not survive, or a caller that ignored the result would work on the wrong book.
    EXPECT_FALSE(gestor.booObtenerDatosTipoLibro("", object, igic));
    EXPECT_EQ(object, "");
    EXPECT_FALSE(igic);
    EXPECT_EQ(text(*gestor.colDatosDefinionLibro("U"), "KEY"), "LF_OPI");
    EXPECT_EQ(gestor.colDatosDefinionLibro("V"), nullptr);
    // The table name is formed even for LF_OPI with igic, a pair that has no entry in the
    // catalogue.
    EXPECT_EQ(gestor.strTablaLibro("LF_OPI", true), "XUQTDAT_LF_OPI_IGIC");
    EXPECT_EQ(gestor.strConexionObjeto("LF_REC"), "DATOS_LF_REC");
}

// Every text of one byte, and a few longer ones, one after the other: only
// the seven letters, in either case, name a book.
TEST(clsGestorLibros, EveryOneByteTextNamesTheBookOfItsLetterOrNone)
{
    struct Book {
        const char* object;
        bool igic;
    };
    // The expected answers are spelled out here instead of being taken from the catalogue, so an
    // error in the catalogue cannot confirm itself.
    const auto bookOf = [](char letter) -> std::optional<Book> {
        switch (letter) {
        case 'E': case 'e': return Book{"LF_EXP", false};
        case 'R': case 'r': return Book{"LF_REC", false};
        case 'I': case 'i': return Book{"LF_BIN", false};
        case 'U': case 'u': return Book{"LF_OPI", false};
        case 'F': case 'f': return Book{"LF_EXP", true};
        case 'S': case 's': return Book{"LF_REC", true};
        case 'J': case 'j': return Book{"LF_BIN", true};
        default: return std::nullopt;
        }
    };
    clsGestorLibros gestor;
    // The same object answers all 256 bytes twice. A result remembered from an earlier call would
    // show up as a wrong answer for a later byte.
    for (int round = 0; round < 2; ++round)
        for (int byte = 255; byte >= 0; --byte) {
            // The cast also yields the negative values of a signed char, so bytes above 127 are
            // tried as well.
            const std::string letter(1, static_cast<char>(byte));
            std::string object = "x";
            // Starting from true means that a false result has to be written by the call and
            // cannot be a leftover.
            bool igic = true;
            const auto expected = bookOf(letter[0]);
            EXPECT_EQ(gestor.booObtenerDatosTipoLibro(letter, object, igic), expected.has_value()) << byte;
            EXPECT_EQ(object, expected ? expected->object : "") << byte;
            EXPECT_EQ(igic, expected && expected->igic) << byte;
        }
    // The explicit length keeps the zero byte in the text. Without it the literal would end after
    // E and name a real book.
    for (const std::string& text : {std::string("EE"), std::string(" E"), std::string("e "), std::string("E\0", 2),
                                    std::string("LF_EXP"), std::string()}) {
        std::string object = "x";
        bool igic = true;
        EXPECT_FALSE(gestor.booObtenerDatosTipoLibro(text, object, igic)) << text;
        EXPECT_EQ(object, "") << text;
        EXPECT_FALSE(igic) << text;
    }
}

TEST(clsGestorLibros, GeneratedIdentifierForm)
{
    // Most refused cases break a single rule: a lower-case first letter, thirteen digits instead
    // of fourteen, a counter of two digits, an ending other than _IMP, or a first part of ten
    // characters. The path-like and empty texts cover input that has no such structure at all.
    struct Case {
        const char* id;
        bool generated;
    } cases[] = {{"Z1234567Y_20140309170503_042", true},
                 {"Z1234567Y_20140309170503_042_IMP", true},
                 {"z1234567Y_20140309170503_042", false},
                 {"Z1234567Y_2014030917050_042", false},
                 {"Z1234567Y_20140309170503_42", false},
                 {"Z1234567Y_20140309170503_042_IMPX", false},
                 {"../x", false},
                 {"/etc/passwd", false},
                 {"", false},
                 {"1234567890_20140309170503_042", false}};
    for (const Case& c : cases) EXPECT_EQ(clsGestorLibros::booIdentificativoGenerado(c.id), c.generated) << c.id;
}

class BookDatabase : public bookstest::BooksTest {};

TEST_F(BookDatabase, FileNameCarriesTheIdentifierUnchanged)
{
    clsGestorLibros gestor;
    // The name is only computed, not checked: an empty identifier and one with a leading blank
    // both pass through as they are.
    EXPECT_EQ(gestor.strCalcularNombreArchivo(""), workFolder + "/Datos/D340_2014_.MDB");
    EXPECT_EQ(gestor.strCalcularNombreArchivo(" A"), workFolder + "/Datos/D340_2014_ A.MDB");
    // A work folder that already ends in a slash must not lead to a doubled separator.
    books::bookServices().carpetaTrabajo = workFolder + "/";
    EXPECT_EQ(gestor.strCalcularNombreArchivo("A"), workFolder + "/Datos/D340_2014_A.MDB");
    EXPECT_EQ(gestor.strDeclaracionBase(), (testsupport::programFolder() / "D340_2014.MDB").string());
}

TEST_F(BookDatabase, MissingFileWithoutCreationShowsThePath)
{
    clsGestorLibros gestor;
    testsupport::ui().answerMessage(platform::vb::OK);
    // The last argument forbids creating the file, so the call can only open an existing one and
    // returns null here.
    EXPECT_EQ(gestor.objLibroFacturas(instance("DECLARANTE"), declaracion("A1_20140101000000_001"), false), nullptr);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se encuentra el archivo de la declaración\n\n" + workFolder +
                                                     "/Datos/D340_2014_A1_20140101000000_001.MDB");
    EXPECT_FALSE(std::filesystem::exists(workFolder + "/Datos/D340_2014_A1_20140101000000_001.MDB"));
}

TEST_F(BookDatabase, CreationCopiesTheTemplateAndOpensIt)
{
    const auto book = newBook("A1_20140101000000_001");
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->booConectado());
    EXPECT_EQ(book->strNombreBD(), workFolder + "/Datos/D340_2014_A1_20140101000000_001.MDB");
    EXPECT_EQ(book->lngVersion(), 1);
    book->Cerrar();
    // Closing again has to be harmless, since a caller may close a book that is already closed.
    book->Cerrar();
    EXPECT_EQ(book->Dtb(), nullptr);
    // A closed book answers 0 and shows no message.
    EXPECT_EQ(book->lngCalcularMaximo("XUQTDAT_LF_EXP"), 0);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(BookDatabase, IdentifierThatLeavesTheDataFolderIsRefusedBeforeAnyFile)
{
    clsGestorLibros gestor;
    // The third text holds a single backslash. It is refused although this platform would allow
    // that character in a file name.
    for (const char* id : {"../x", "/tmp/x", "a\\b"}) {
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(gestor.objLibroFacturas(instance("DECLARANTE"), declaracion(id), true), nullptr) << id;
    }
    EXPECT_EQ(testsupport::ui().boxes().size(), 3u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text.rfind("El identificativo de la declaración no es válido", 0), 0u);
    // Creation was permitted in these calls, so the empty folder shows that the identifier is
    // checked before the template is copied.
    EXPECT_TRUE(std::filesystem::is_empty(workFolder + "/Datos"));
}

TEST_F(BookDatabase, SecondProcessCannotOpenAHeldBookDatabase)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    const std::string path = book->strNombreBD();
    // The lock has to be tried from another process, and the exit status is the only thing the
    // child reports back: 0 when the open failed with DatabaseInUse, 1 otherwise.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        db::Database other;
        db::Error error;
        const bool opened = other.open(path, {.exclusive = true}, error);
        // _exit ends the child without running destructors or exit handlers, so it neither closes
        // the inherited book nor goes on with the remaining tests.
        _exit(!opened && error.number == db::jet::DatabaseInUse ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended normally, so this is asserted before
    // the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Inside this process too, a second holder of the return is refused.
    books::clsLibroFacturas second;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(second.booAbrir(path));
    EXPECT_FALSE(second.booConectado());
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "");
}

}  // namespace

namespace {

TEST_F(BookDatabase, TestBuildRewritesTheAmountColumnsKeepingValuesAndNumbers)
{
    const std::string id = "A1_20140101000000_001";
    auto book = newBook(id);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->booModificacion("INSERT INTO [XUQTDAT_LF_EXP] (COM_NUM_REGISTRO, EXP_IMPTE_METALICO, "
                                      "EXP_IMPTE_TRANSMISIONES, EXP_MEDIO) VALUES (1, -1234.5, 7, 'x')"));
    book->Cerrar();
    // The first holder must be gone before the book is opened again, because a second one in the
    // same process is refused.
    book.reset();
    // The revision changes only after the row is stored. The next opening therefore has to convert
    // a column that already holds data.
    books::bookServices().revision = 1;
    clsGestorLibros gestor;
    book = gestor.objLibroFacturas(instance("DECLARANTE"), declaracion(id), false);
    ASSERT_NE(book, nullptr);
    db::TableDef table;
    db::Error error;
    ASSERT_TRUE(book->Dtb()->tableDef("XUQTDAT_LF_EXP", table, error));
    EXPECT_EQ(table.field("EXP_IMPTE_METALICO")->type, db::FieldType::Decimal);
    // AUX is the temporary column of the rewrite. It must be gone afterwards, or it would remain
    // in the table design.
    EXPECT_EQ(table.field("AUX"), nullptr);
    db::Recordset rs;
    ASSERT_TRUE(book->Dtb()->openRecordset("SELECT EXP_IMPTE_METALICO, EXP_IMPTE_TRANSMISIONES, EXP_MEDIO FROM XUQTDAT_LF_EXP",
                                           rs, error));
    runtime::Currency amount;
    // The amount is compared as Currency, which checks that sign and decimals came through the
    // change of type. The text column of the same row must be unchanged too.
    ASSERT_TRUE(rs.field(0).toCurrency(amount));
    EXPECT_EQ(amount.toText(), "-1234.5");
    EXPECT_EQ(rs.field(2), runtime::Variant("x"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(BookDatabase, FailedColumnRewriteLeavesTheFileAsItWas)
{
    auto book = newBook();
    ASSERT_NE(book, nullptr);
    const std::string path = book->strNombreBD();
    // An indexed column cannot be dropped: the rewrite fails after it has
    // added and filled its temporary column.
    db::Error error;
    ASSERT_TRUE(book->Dtb()->executeNative("CREATE INDEX BY_MEDIO ON XUQTDAT_LF_EXP (EXP_MEDIO)", error));
    // The rewrite receives a path and opens the database itself, so the book has to let go of the
    // file first.
    book->Cerrar();
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(TQ340_MAIN::CambioTipoCampoBD(path, "XUQTDAT_LF_EXP", "EXP_MEDIO", "TEXT(34)"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    ASSERT_TRUE(book->booAbrir(path));
    db::TableDef table;
    ASSERT_TRUE(book->Dtb()->tableDef("XUQTDAT_LF_EXP", table, error));
    // Neither the added column nor the loss of the old one may remain, so the steps already
    // carried out have been undone.
    EXPECT_EQ(table.field("AUX"), nullptr);
    EXPECT_NE(table.field("EXP_MEDIO"), nullptr);
}

}  // namespace
