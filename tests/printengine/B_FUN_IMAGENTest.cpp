// The page-record file: one record written and read back, whole pages, the
// page index and the append of one file to another.
#include "printengine/B_FUN_IMAGEN.h"

#include "PrintFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include "runtime/Text.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace printengine;
using testsupport::ui;

// Gives the path of a file in the test root as plain text, ready for the page-record calls and the
// byte helpers. Nothing is created here; a test writes the file itself or has the engine write it.
std::string tempPath(const char* name)
{
    return (testsupport::tempRoot() / name).string();
}

// Starts from the engine's own field collection, which already holds its keys in record order, and
// sets eight of them. The three-argument strPropiedadObjeto sets a value and the two-argument one
// reads it. PARTIDA_CONTADOR, TAG and the LISTA_ keys are left unset so the written record shows
// how blanks come out.
PropertyCollection camExample()
{
    PropertyCollection cam = B_FUN_IMAGEN::colPropiedadesCAM();
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PX", "1200");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PY", "3400");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "VALOR", "12,50");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "TIPO", "TXT");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PARTIDA_NUMERO", "25");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PARTIDA_SECUENCIA", "0");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PARTIDA_TIPO", "IM");
    B_FUN_IMAGEN::strPropiedadObjeto(cam, "PAGINA_DESGLOSE", "0");
    return cam;
}

TEST(PageRecord, WritesTheFieldRecordByteForByte)
{
    const std::string path = tempPath("one.txt");
    PageRecordOutput out;
    std::string reason;
    ASSERT_TRUE(out.open(path, false, reason));
    ASSERT_TRUE(B_FUN_IMAGEN::booGenerarRegistro(&out, "CAM", camExample(), nullptr));
    // Closing comes before the read, so the comparison sees the finished file and not what a
    // buffer still holds.
    ASSERT_TRUE(out.close());
    // The order is that of the collection, and unset properties are written as an empty pair of
    // quotes instead of being left out: PARTIDA_CONTADOR='' stands between TIPO and PARTIDA_NUMERO
    // although camExample does not touch it. The line ends in CR LF.
    EXPECT_EQ(printtest::readBytes(path),
              "CAM: PX='1200' PY='3400' VALOR='12,50' TIPO='TXT' PARTIDA_CONTADOR='' PARTIDA_NUMERO='25' "
              "PARTIDA_SECUENCIA='0' PARTIDA_TIPO='IM' PAGINA_DESGLOSE='0' TAG='' LISTA_MARCA='' LISTA_ID='' "
              "LISTA_TIPO='' LISTA_FTO_COMUN=''\r\n");
}

// The reader ends a value at either kind of quote and a record is one line, so quotes, CR and LF
// cannot be kept inside a value. One blank replaces one character, so the length in characters
// stays the same: a, CR, LF, b becomes a, two blanks, b.
TEST(PageRecord, BlanksWhatWouldEndAValueAndReadsItBackAsWritten)
{
    struct Case {
        std::string value;
        std::string written;
    };
    // The first three rows lose characters to blanks. The last two must pass unchanged: '#', '='
    // and ':' mean nothing inside quotes, and a letter outside ASCII is kept.
    const Case cases[] = {
        {"O'Hara", "O Hara"},
        {"a\r\nb", "a  b"},
        {"dice \"si\"", "dice  si "},
        {"#1 = 2: x", "#1 = 2: x"},
        {"Muñoz", "Muñoz"},
    };
    for (const Case& c : cases) {
        PropertyCollection col;
        col.add("VALOR", "Valor", c.value);
        std::vector<std::string> lines;
        // With no output object the record goes to the vector, and there it carries no CR LF, as
        // the comparison with lines[0] shows. The vector is new in each round, so exactly one line
        // is expected.
        ASSERT_TRUE(B_FUN_IMAGEN::booGenerarRegistro(nullptr, "CAM", col, &lines));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "CAM: VALOR='" + c.written + "'") << c.value;
        std::string kind, rest;
        // The way back takes two steps: the line is split at its colon into kind and rest, then
        // the rest is read into properties. What returns is the blanked text, not the original
        // value.
        ASSERT_TRUE(B_FUN_IMAGEN::booDescomponerRegistroImpresion(lines[0], kind, rest));
        auto read = B_FUN_IMAGEN::colObtenerValoresRegistro(rest);
        ASSERT_TRUE(read);
        EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*read, "VALOR"), c.written);
    }
}

// With no properties nothing follows the colon, not even the blank that would separate the first
// pair.
TEST(PageRecord, EmptyRecordIsItsKindAndColon)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(B_FUN_IMAGEN::booGenerarRegistro(nullptr, "DOC", PropertyCollection(), &lines));
    EXPECT_EQ(lines.at(0), "DOC:");
}

// The kind is trimmed and put in capitals, so " cam " gives "CAM", while the rest is handed on
// untouched with its leading blank. A line without a colon, or with nothing before it, is not a
// record.
TEST(PageRecord, SplitsLinesIntoKindAndRest)
{
    struct Case {
        std::string line;
        bool record;
        std::string kind;
        std::string rest;
    };
    const Case cases[] = {
        {" cam : PX='1'", true, "CAM", " PX='1'"},
        {"PAG:", true, "PAG", ""},
        {"no colon here", false, "", ""},
        {":PX='1'", false, "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start as "x" so the refused lines prove that they are emptied, and not just
        // left as the caller had them.
        std::string kind = "x", rest = "x";
        EXPECT_EQ(B_FUN_IMAGEN::booDescomponerRegistroImpresion(c.line, kind, rest), c.record) << c.line;
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(rest, c.rest) << c.line;
    }
}

// Covers the reading rules in one line: either quote may enclose a value, names are stored in
// capitals and found in small letters too, '=' and ':' are plain text inside a value, and CUT,
// whose quote is not closed, gives no property. Hence two properties from three names.
TEST(PageRecord, ReadsPropertiesOfALine)
{
    auto col = B_FUN_IMAGEN::colObtenerValoresRegistro(" px=\"12\" VALOR='a=b:c' CUT='never closed");
    ASSERT_TRUE(col);
    ASSERT_EQ(col->size(), 2u);
    EXPECT_EQ(col->at(0).strPropiedad, "PX");
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*col, "px"), "12");
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*col, "VALOR"), "a=b:c");
    EXPECT_EQ(col->find("CUT"), nullptr);
}

// The pairs of a line read one character at a time, the plain way: a name
// is trimmed and put in capitals at each '=', a quote opens or closes a
// value, a value left open is dropped, and the first of a repeated key wins.
struct PlainPair {
    // The name as it stood when the quote opened. It has been trimmed and capitalised only if an
    // '=' came first: " NOEQUALS'1'" keeps its leading blank here, while key holds "NOEQUALS".
    std::string name;
    std::string value;
    // The name trimmed and in capitals, whatever preceded the quote. Repeats are judged by this
    // and not by name.
    std::string key;
};

struct PlainRead {
    std::vector<PlainPair> pairs;
    // Pairs dropped because their key was already there. The engine shows one message box for
    // each, so this is also the number of boxes to expect.
    std::size_t repeated = 0;
};

// Acts as the reference the engine's reader is compared with, so it must stay simple enough to
// check by eye. A change of the reading rules has to be made here as well as in the engine.
PlainRead readPlainly(std::string_view rest)
{
    PlainRead read;
    std::string name;
    std::string value;
    bool inValue = false;
    for (char c : rest) {
        if (inValue) {
            // Either quote closes a value, whichever opened it. In VALOR='a "b" c' the value ends
            // at the first double quote as "a ", then b is taken as a name and the next double
            // quote opens the value " c".
            if (c == '\'' || c == '"') {
                std::string key = runtime::trimUpper(name);
                bool seen = false;
                for (const PlainPair& pair : read.pairs) seen = seen || pair.key == key;
                // A repeated pair is read to its end before it is dropped, so the text after it is
                // still cut at the right places.
                if (seen) ++read.repeated;
                else read.pairs.push_back({name, value, key});
                name.clear();
                value.clear();
                inValue = false;
            } else {
                value.push_back(c);
            }
        } else if (c == '=') {
            // The name is tidied but not finished by '=': characters after it are added on.
            // X=Y='1' therefore gives the name XY, and =='2' gives an empty name, which is a valid
            // key.
            name = runtime::trimUpper(name);
        } else if (c == '\'' || c == '"') {
            // No '=' is required before the quote, so 'bare' after a closed value is a pair whose
            // name is the single blank in front of it.
            inValue = true;
        } else {
            // Blanks and tabs go into the name too and are removed later by the trimming. Words
            // that no quote follows stay in name and are lost when the line ends.
            name.push_back(c);
        }
    }
    return read;
}

// Reads one line both ways and compares count, order, name, value, key and number of message
// boxes. A failed ASSERT leaves this helper only, so the caller goes on with its next line; the
// text added to the checks tells which line failed.
void expectReadAsPlainly(const std::string& rest)
{
    const PlainRead plain = readPlainly(rest);
    // Thousands of lines pass through here within one test, so boxes and answers from the line
    // before must go before new ones are counted.
    ui().clear();
    // Answers are queued ahead, one per expected box. The box count then shows whether too many or
    // too few appeared, and an answer left over shows a repeat that was not reported.
    for (std::size_t i = 0; i < plain.repeated; ++i) ui().answerMessage(platform::vb::OK);
    const auto col = B_FUN_IMAGEN::colObtenerValoresRegistro(rest);
    ASSERT_TRUE(col) << rest;
    EXPECT_EQ(ui().boxes().size(), plain.repeated) << rest;
    EXPECT_EQ(ui().pendingAnswers(), 0u) << rest;
    ASSERT_EQ(col->size(), plain.pairs.size()) << rest;
    for (std::size_t i = 0; i < plain.pairs.size(); ++i) {
        const Propiedad& got = col->at(i);
        EXPECT_EQ(got.strPropiedad, plain.pairs[i].name) << rest;
        EXPECT_EQ(got.strValor, plain.pairs[i].value) << rest;
        EXPECT_EQ(got.clave, plain.pairs[i].key) << rest;
        // Compares addresses, not contents: the look-up must lead to the very element at this
        // place in the list. With a repeated key this also proves that the key leads to the first
        // pair.
        EXPECT_EQ(col->find(plain.pairs[i].key), &got) << rest;
    }
}

TEST(PageRecord, ReadsEveryLineAsThePlainReadingDoes)
{
    // Forty different names in one line, from N0='0' to N39='273', far more than a real record
    // holds here. With N3 and n4 added again, both repeats must be found among them and the values
    // 21 and 28 kept.
    std::string manyPairs;
    for (int i = 0; i < 40; ++i) manyPairs += " N" + std::to_string(i) + "='" + std::to_string(i * 7) + "'";
    const std::string cases[] = {
        "",
        " PX='1' PY='2' TIPO='TXT' VALOR='Valor 1'",
        " px=\"12\" Valor='a=b:c' CUT='never closed",
        "PX='1'",
        " PX = '1'  PY= '2' TIPO ='TXT'",
        " PX='' PY=\"\" VALOR=''",
        " A='1' A='2' a='3' B='x' A='4'",
        " VALOR='a \"b\" c'",
        " VALOR='uno=dos' TAG='x:y' LISTA_ID='='",
        " X=Y='1' =='2' ='3'",
        " NOEQUALS'1' 'bare' PX'2'",
        " \tPX\t='1'",
        " Año='1' AÑO='2' ñu='3'",
        " MUÑOZ='Muñoz' DESCRIPCION='Peña, Ibáñez'",
        " PX='1'   PY='2'   trailing words",
        " 'only a value'",
        " PX=='1' PY=\t'2'",
        manyPairs,
        manyPairs + " N3='again' n4='again'",
        " VALOR='" + std::string(5000, 'v') + "' PX='1'",
        " " + std::string(3000, 'N') + "='long name'",
    };
    for (const std::string& rest : cases) expectReadAsPlainly(rest);

    // Lines made of the characters that mean something and the ones around
    // them, so every order of names, separators, quotes and ends comes up.
    const std::string pieces[] = {" ", "=", "'", "\"", "PX", "px", "VALOR", "Tipo", "SEEK", "ñ", "\t", ":", "7",
                                  "COD_PAGINA", "a b", "Posición X"};
    // The fixed seed gives the same lines on each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937 random(340);
    // The distribution includes both its ends, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    // Zero pieces is allowed, which gives the empty line now and then.
    std::uniform_int_distribution<int> length(0, 60);
    for (int line = 0; line < 3000; ++line) {
        std::string rest;
        for (int n = length(random); n > 0; --n) rest += pieces[pick(random)];
        expectReadAsPlainly(rest);
    }
}

// A text of the catalogue comes back as itself and anything else as empty, which is how a caller
// tells the two apart. Property names and descriptions share the one catalogue: both "VALOR" and
// "Valor" are in it.
TEST(PageRecord, KnowsTheCatalogueTextsAndNoOthers)
{
    const std::string known[] = {
        "CODIGO_APLICACION", "VERSION_APLICACION", "VERSION_LIBRERIA", "TIPO_EJEMPLAR", "REFERENCIA", "FECHA",
        "HORA", "COD_PAGINA", "PREIMPRESO_WMF", "NUM_CAMPOS", "NUM_HOJA", "DESCRIPCION", "GRUPO", "ID_CONTENIDO",
        "ORIENTACION", "ESPECIAL", "IDENTIFICATIVO", "ID_PAG_FTO_COMUN", "PX", "PY", "VALOR", "TIPO",
        "PARTIDA_CONTADOR", "PARTIDA_NUMERO", "PARTIDA_SECUENCIA", "PARTIDA_TIPO", "PAGINA_DESGLOSE", "TAG",
        "LISTA_MARCA", "LISTA_ID", "LISTA_TIPO", "LISTA_FTO_COMUN", "SEEK", "Posición X", "Valor", "Tipo (TXT,BMP)",
        "Código de la página", "Versión de la librería de impresión", "Tipo ejemplar: (I)nt,(A)dmón,(B)orr",
        "Id.Pág formato común", "Lista_fto_comun", "Hora de generación",
    };
    for (const std::string& text : known) EXPECT_EQ(B_FUN_IMAGEN::strTextoCatalogo(text), text);
    // Near misses: a known text cut short, lengthened, with a blank beside it, in other capitals
    // or with one letter changed. "SEE" and "SEEKS" around "SEEK" show that a matching beginning
    // is not enough.
    const std::string unknown[] = {
        "", "P", "PXX", "px", " PX", "PX ", "QX", "PZ", "SEEKS", "SEE", "VALORES", "TIPO_", "LISTA_IDS",
        "LISTA_I", "Posición Z", "posición X", "HORAS", "ZORA", std::string(200, 'X'),
        "Versión de la librería de impresión!",
    };
    for (const std::string& text : unknown) EXPECT_TRUE(B_FUN_IMAGEN::strTextoCatalogo(text).empty()) << text;
}

TEST(PageRecord, KeepsTheFirstOfARepeatedName)
{
    // The second A makes the reader show a box, and its answer has to be waiting before the call.
    ui().answerMessage(platform::vb::OK);
    auto col = B_FUN_IMAGEN::colObtenerValoresRegistro(" A='1' A='2'");
    ASSERT_TRUE(col);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*col, "A"), "1");
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");
}

// Reading a name that is not there shows a box naming it and returns empty, so the result alone
// does not tell a missing property from a blank one.
TEST(PageRecord, MissingPropertyIsReportedAndReadsEmpty)
{
    ui().answerMessage(platform::vb::OK);
    PropertyCollection cam = B_FUN_IMAGEN::colPropiedadesCAM();
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(cam, "NADA"), "");
    EXPECT_EQ(ui().boxes().at(0).text, "No se encontró la propiedad 'NADA'.");
}

// The colon belongs to the marker: "  null: x " counts in spite of the blanks, the small letters
// and the text behind it, while a plain "NULL" does not.
TEST(PageRecord, NullMarkerInAnyCase)
{
    EXPECT_TRUE(B_FUN_IMAGEN::booValorNulo("  null: x "));
    EXPECT_FALSE(B_FUN_IMAGEN::booValorNulo("NULL"));
}

// ---- pages ----

TEST(StoredPages, PageAnnouncingMoreFieldsThanFollowIsRefused)
{
    const std::string path = tempPath("short.txt");
    // NUM_CAMPOS is what the loader trusts for the number of fields. Three are announced and two
    // follow, so the end of the file comes before the count is reached.
    printtest::writeBytes(path, "PAG: COD_PAGINA='1' NUM_CAMPOS='3'\r\nCAM: PX='1'\r\nCAM: PX='2'\r\n");
    ui().answerMessage(platform::vb::OK);
    PageRecordReader reader;
    std::string reason;
    ASSERT_TRUE(reader.open(path, reason));
    // The whole page is refused; the two fields that were read are not handed out. Both numbers
    // appear in the box.
    EXPECT_FALSE(B_FUN_IMAGEN::colCargarPagina(reader, "", nullptr));
    EXPECT_EQ(ui().boxes().at(0).text, "Error al cargar la página, se esperaba cargar 3, pero se cargaron 2.");
}

TEST(StoredPages, BrokenLinesNeverReadPastTheEnd)
{
    struct Case {
        std::string bytes;
        bool loads;
    };
    // Each row holds the bytes of a file and whether a page must come out. The fourth fails
    // because it announces two fields and has one, itself ended by a CR without LF. The empty file
    // still gives a page, so a result by itself does not prove that a PAG line was read.
    const Case cases[] = {
        // A value cut by the end of the file: the field is still a record.
        {"PAG: NUM_CAMPOS='1'\r\nCAM: PX='1' VALOR='cut", true},
        // An unknown kind between the fields is passed over.
        {"PAG: NUM_CAMPOS='1'\r\nXYZ: A='1'\r\nCAM: PX='1'\r\n", true},
        // No line end at all.
        {"PAG: NUM_CAMPOS='0'", true},
        {"PAG: NUM_CAMPOS='2'\r\nCAM: PX='1'\r", false},
        {"", true},
    };
    for (const Case& c : cases) {
        const std::string path = tempPath("broken.txt");
        printtest::writeBytes(path, c.bytes);
        // An answer is queued for the refused rows alone, since a load that succeeds has no box to
        // answer.
        if (!c.loads) ui().answerMessage(platform::vb::OK);
        PageRecordReader reader;
        std::string reason;
        ASSERT_TRUE(reader.open(path, reason));
        EXPECT_EQ(B_FUN_IMAGEN::colCargarPagina(reader, "", nullptr).has_value(), c.loads) << c.bytes;
    }
}

// The extra field is added when the identifier passed in equals the page's IDENTIFICATIVO. It goes
// in at place 1, giving PX 1, 99, 2, so the page ends with three fields although its line
// announces two.
TEST(StoredPages, AdditionalFieldGoesAfterTheFirstFieldOfItsPage)
{
    const std::string path = tempPath("extra.txt");
    printtest::writeBytes(path, "PAG: IDENTIFICATIVO='34001' NUM_CAMPOS='2'\r\nCAM: PX='1'\r\nCAM: PX='2'\r\n"
                                "PAG: IDENTIFICATIVO='34002' NUM_CAMPOS='0'\r\n");
    PropertyCollection extra;
    extra.add("PX", "", "99");
    PageRecordReader reader;
    std::string reason;
    ASSERT_TRUE(reader.open(path, reason));
    auto page = B_FUN_IMAGEN::colCargarPagina(reader, "34001", &extra);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->CAMPOS.size(), 3u);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(page->CAMPOS[1], "PX"), "99");
    // The reader stands at the next page.
    auto next = B_FUN_IMAGEN::colCargarPagina(reader, "34001", &extra);
    ASSERT_TRUE(next);
    // The same identifier and extra field are passed again, but this page is 34002, so nothing is
    // added and its list stays empty.
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(*next, "IDENTIFICATIVO"), "34002");
    EXPECT_TRUE(next->CAMPOS.empty());
}

// The three-page file written by hand: the writer gives it byte for byte, the
// index lists the two printable pages at their byte positions (the "ñ" of a
// description is one byte), and each loads from its position.
TEST(StoredPages, GoldenThreePageFile)
{
    const std::string path = tempPath("PRELMO.TXT");
    PropertyCollection doc = B_FUN_IMAGEN::colPropiedadesDOC();
    // The first element is spelled as a std::pair because the type of the list is deduced from it;
    // the others in braces are then converted to that type.
    for (auto [name, value] : {std::pair{"CODIGO_APLICACION", "PRELMO"}, {"VERSION_APLICACION", "V0100"},
                               {"VERSION_LIBRERIA", "1.0.0"}, {"TIPO_EJEMPLAR", "I"}, {"REFERENCIA", "REF-1"},
                               {"FECHA", "05/03/2014"}, {"HORA", "10:07:30"}})
        B_FUN_IMAGEN::strPropiedadObjeto(doc, name, value);
    PageRecordOutput out;
    // Opens the output and writes the DOC record in one call. The same output then takes the pages
    // in turn and stays open until close.
    ASSERT_TRUE(B_FUN_IMAGEN::booIniciarFicheroDOC(out, path, doc));

    struct PageSpec {
        const char* code;
        const char* sheet;
        const char* description;
        const char* orientation;
        // NOIMPRIMIBLE in this place keeps a page out of the index but not out of the file.
        const char* special;
        const char* common;
    };
    // Fills a new page from the spec, using the code three times: as COD_PAGINA, as IDENTIFICATIVO
    // and in the image path. NUM_CAMPOS is not set here, yet the first page's line must announce 2
    // after its two fields are added.
    auto page = [&](const PageSpec& spec) {
        PaginaAlmacenada p = B_FUN_IMAGEN::colNuevaPagina();
        B_FUN_IMAGEN::strPropiedadPagina(p, "COD_PAGINA", spec.code);
        B_FUN_IMAGEN::strPropiedadPagina(p, "PREIMPRESO_WMF", std::string("/img/") + spec.code + ".WMF");
        B_FUN_IMAGEN::strPropiedadPagina(p, "NUM_HOJA", spec.sheet);
        B_FUN_IMAGEN::strPropiedadPagina(p, "DESCRIPCION", spec.description);
        B_FUN_IMAGEN::strPropiedadPagina(p, "ORIENTACION", spec.orientation);
        B_FUN_IMAGEN::strPropiedadPagina(p, "ESPECIAL", spec.special);
        B_FUN_IMAGEN::strPropiedadPagina(p, "IDENTIFICATIVO", spec.code);
        B_FUN_IMAGEN::strPropiedadPagina(p, "ID_PAG_FTO_COMUN", spec.common);
        return p;
    };
    PaginaAlmacenada first = page({"34001", "1", "Portada", "V", "", "01"});
    B_FUN_IMAGEN::AgregarCampo(first, 1200, 3400, "12,50", "TXT", "105", "25", 0, "IM", "", "", "", "", 0, "");
    // This value carries both kinds of quote and a line break, so the golden file also covers the
    // blanking inside a whole page.
    B_FUN_IMAGEN::AgregarCampo(first, 1200, 3600, "O'Brien\"\"dijo\r\nhola'", "TXT", "106", "26", 0, "TX", "", "", "",
                               "", 0, "");
    ASSERT_TRUE(B_FUN_IMAGEN::booAgregarPagina(out, first, nullptr, nullptr));
    // The unprinted page is placed between the other two on purpose: the second index entry must
    // then point at the third page, which a plain count of pages would get wrong.
    PaginaAlmacenada hidden = page({"34099", "9", "Copia interna", "V", "NOIMPRIMIBLE", "09"});
    B_FUN_IMAGEN::AgregarCampo(hidden, 100, 100, "interno", "TXT", "1", "1", 0, "TX", "", "", "", "", 0, "");
    ASSERT_TRUE(B_FUN_IMAGEN::booAgregarPagina(out, hidden, nullptr, nullptr));
    PaginaAlmacenada third = page({"34011", "2", "Año 2014", "H", "", "02"});
    // The list identifier goes in as "l1" and is expected back as "L1" when the page is loaded
    // below.
    B_FUN_IMAGEN::AgregarCampo(third, 500, 700, "Muñoz #1", "TXT", "107", "27", 3, "TX", " s ", "l1", "detalle",
                               "no_agrupar", 2, "T1");
    ASSERT_TRUE(B_FUN_IMAGEN::booAgregarPagina(out, third, nullptr, nullptr));
    ASSERT_TRUE(out.close());

    const std::string golden = printtest::readBytes(std::string(OSTRELO_SOURCE_DIR) +
                                                    "/tests/printengine/golden/three_pages.txt");
    // The positions below are searched in this text, so an empty one must stop the test here.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(printtest::readBytes(path), golden);

    PropertyCollection read;
    auto index = B_FUN_IMAGEN::colCargarIndicePaginas(path, read);
    ASSERT_TRUE(index);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(read, "REFERENCIA"), "REF-1");
    ASSERT_EQ(index->size(), 2u);
    // SEEK counts bytes from 1 while find counts from 0, hence the plus one. The last PAG line is
    // the third page, since pages stand in the order they were added.
    const std::size_t firstPag = golden.find("PAG:") + 1;
    const std::size_t lastPag = golden.rfind("PAG:") + 1;
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto((*index)[0], "SEEK"), std::to_string(firstPag));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto((*index)[1], "SEEK"), std::to_string(lastPag));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto((*index)[1], "DESCRIPCION"), "Año 2014");
    // An entry is its page line whole, in the line's order, then its position.
    std::vector<std::pair<std::string, std::string>> entry0;
    // Copied into plain pairs so that one comparison checks names, values and order together. SEEK
    // must come last, behind the properties of the line.
    for (const Propiedad& p : (*index)[0]) entry0.emplace_back(p.strPropiedad, p.strValor);
    const std::vector<std::pair<std::string, std::string>> expected0 = {
        {"COD_PAGINA", "34001"}, {"PREIMPRESO_WMF", "/img/34001.WMF"}, {"NUM_CAMPOS", "2"},
        {"NUM_HOJA", "1"},       {"DESCRIPCION", "Portada"},           {"GRUPO", ""},
        {"ID_CONTENIDO", ""},    {"ORIENTACION", "V"},                 {"ESPECIAL", ""},
        {"IDENTIFICATIVO", "34001"}, {"ID_PAG_FTO_COMUN", "01"},       {"SEEK", std::to_string(firstPag)}};
    EXPECT_EQ(entry0, expected0);

    // The entry supplies the position through its SEEK, so the page is read directly without going
    // through the ones before it.
    auto loaded = B_FUN_IMAGEN::colCargarPagina_PorIndice(path, (*index)[1]);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->CAMPOS.size(), 1u);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(loaded->CAMPOS[0], "VALOR"), "Muñoz #1");
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(loaded->CAMPOS[0], "LISTA_ID"), "L1");

    // The page left out of the index still loads from its own position.
    const std::size_t hiddenPag = golden.find("PAG:", firstPag) + 1;
    PropertyCollection entry;
    // An entry holding nothing but SEEK is enough to load a page.
    entry.add("SEEK", "", std::to_string(hiddenPag));
    auto hiddenLoaded = B_FUN_IMAGEN::colCargarPagina_PorIndice(path, entry);
    ASSERT_TRUE(hiddenLoaded);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(*hiddenLoaded, "ESPECIAL"), "NOIMPRIMIBLE");
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(hiddenLoaded->CAMPOS.at(0), "VALOR"), "interno");
}

TEST(StoredPages, IndexPositionIsNeverTakenFromTheLine)
{
    const std::string path = tempPath("seek.txt");
    // The DOC line takes 10 characters and CR LF, 12 bytes in all, so the page starts at byte 13.
    // The SEEK='1' in the line itself must give way to that.
    printtest::writeBytes(path, "DOC: A='1'\r\nPAG: NUM_CAMPOS='0' SEEK='1'\r\n");
    PropertyCollection doc;
    auto index = B_FUN_IMAGEN::colCargarIndicePaginas(path, doc);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), 1u);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto((*index)[0], "SEEK"), "13");
}

TEST(StoredPages, AppendTakesPageAndFieldLinesOnly)
{
    const std::string source = tempPath("source.txt");
    const std::string target = tempPath("target.txt");
    printtest::writeBytes(source, "DOC: A='1'\r\nPAG: NUM_CAMPOS='1'\r\nCAM: PX='1'\r\nno colon\r\nPAG: NUM_CAMPOS='0'\r\n");
    printtest::writeBytes(target, "DOC: A='0'\r\n");
    // Source first, target second. The target keeps its own DOC line, and of the source the DOC
    // line and the line without a colon are left behind; the others follow in their order.
    ASSERT_TRUE(B_FUN_IMAGEN::booAgregarFicImpresion(source, target));
    EXPECT_EQ(printtest::readBytes(target), "DOC: A='0'\r\nPAG: NUM_CAMPOS='1'\r\nCAM: PX='1'\r\nPAG: NUM_CAMPOS='0'\r\n");
}

// Reading and appending to one file would let the copy feed on its own output. The call returns
// false with a box, and the bytes afterwards show that nothing was written first.
TEST(StoredPages, AppendToItselfIsRefusedAndChangesNothing)
{
    const std::string path = tempPath("self.txt");
    printtest::writeBytes(path, "DOC: A='0'\r\nPAG: NUM_CAMPOS='0'\r\n");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(B_FUN_IMAGEN::booAgregarFicImpresion(path, path));
    EXPECT_EQ(ui().boxes().at(0).title, "");
    EXPECT_EQ(printtest::readBytes(path), "DOC: A='0'\r\nPAG: NUM_CAMPOS='0'\r\n");
}

// The absent result separates a file that could not be read from one that has no printable pages.
TEST(StoredPages, MissingFileGivesABoxAndNoIndex)
{
    ui().answerMessage(platform::vb::OK);
    PropertyCollection doc;
    EXPECT_FALSE(B_FUN_IMAGEN::colCargarIndicePaginas(tempPath("none.txt"), doc));
    EXPECT_EQ(ui().boxes().at(0).title, "");
}

}  // namespace
