// The online service's XML made into print records by a print library's
// four definition files (small ones written here by hand), and the RIM XML
// file around them.
#include <gtest/gtest.h>

#include "XmlFixture.h"
#include "platform/Clock.h"
#include "printengine/B_FUN_IMAGEN_Log.h"
#include "support/TestEnvironment.h"
#include "xmlformat/clsConversorFormatos.h"

namespace {

namespace fs = std::filesystem;
using printengine::B_FUN_IMAGEN::ListaLog;

// Sample input with uneven markup: tags in mixed case, attributes with and without quotes, a value
// with bare "&" and "<", and a FIELD after the list has ended. NOMBRE_E is the name looked for
// when the format row says NOMBRE, is marked bilingual and the language is "E".
const char* kXrp =
    "<DATA><HEAD>x</HEAD>\r\n<fields>\r\n"
    "  <FIELD NAME=\"NIF\" TYPE=T><VALUE>B48123459</VALUE></FIELD>\r\n"
    "  <field name=\"LOST\"><VALUE>no</VALUE></FIELD>\r\n"
    "  <FIELD NAME=IMPORTE><VALUE>1&2<3</VALUE></FIELD>\r\n"
    "  <FIELD NAME=\"NOMBRE_E\"><VALUE>ZUBIA \"SL\"</VALUE></FIELD>\r\n"
    "</fields><FIELD NAME=\"AFTER\"><VALUE>z</VALUE></FIELD></DATA>\r\n";

// Gives each test a small print library in a folder, a fixed clock and an active log. The four
// definition files refer to one another: DOCS leads from the document to its format (340 to R340),
// PAGS lists its pages, CPOS places boxes on them by counter, and FXML turns format and counter
// into a field name. A test changes one of these files with write and then converts.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime::Date moment;
        ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 2, moment));
        // The DOC record carries date and time, so the clock is fixed at 2014/03/05 09:07:02. The
        // former clock is kept and handed back in TearDown.
        previous = platform::installClock(std::make_unique<platform::FixedClock>(moment));
        // The log switch belongs to no object, so it outlives the fixture; TearDown turns it off
        // again for the tests that follow.
        printengine::B_FUN_IMAGEN::AsignarLogActivo(true);
        fs::create_directories(library);
        // Two documents are listed, so the conversion has to pick the row for 340.
        write("DOCS.TXT", "ID_DOCUMENTO;RP_ASOCIADO\r\n340;R340\r\n303;R303\r\n");
        write("PAGS.TXT",
              "ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION\r\n"
              "340;P1;34001C.WMF;34001E.WMF;Carátula;Azala;1;V\r\n340;P2;34002C.WMF;34002E.WMF;Anexo;Eranskina;2;H\r\n");
        // NUM is the width a value is fitted to. Page P1 has three boxes, and its counter 9 has no
        // row in FXML.TXT on purpose.
        write("CPOS.TXT",
              "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION\r\n"
              "340;P1;100;200;TXT;1;10;I\r\n340;P1;300;200;TXT;2;5;D\r\n340;P1;500;200;TXT;9;5;I\r\n"
              "340;P2;100;200;TXT;3;8;I\r\n");
        write("FXML.TXT", "TIPO_REG;CONTADOR;NOMBRE_NUBARO;BILING\r\nR340;1;NIF;N\r\nR340;2;IMPORTE;N\r\nR340;3;NOMBRE;S\r\n");
        write("XRP.XML", kXrp);
        // With this set, a box without a format row is reported through the log and the missing
        // flag, and no message box is expected.
        converter.booOmitirMsgCampoNoEncontrado = true;
    }
    void TearDown() override
    {
        printengine::B_FUN_IMAGEN::AsignarLogActivo(false);
        platform::installClock(std::move(previous));
    }
    void write(const std::string& name, const std::string& bytes) { xmltest::writeBytes(library / name, bytes); }
    std::string path(const std::string& name) const { return (library / name).string(); }
    // Runs the conversion for document 340 in language "E" on the current library files. The text
    // returned in rim is not looked at; tests judge the records, the log and the missing flag.
    bool convert(bool online, std::vector<std::string>& records, bool& missing)
    {
        std::string rim;
        return converter.booXRP_to_RIM(path("XRP.XML"), path("DOCS.TXT"), path("PAGS.TXT"), path("CPOS.TXT"),
                                       path("FXML.TXT"), rim, "XUQ", "1.0", "340", "E", online, &records, log, missing);
    }
    bool logged(const std::string& text) const
    {
        // The list starts out null, which here simply counts as nothing logged.
        if (!log) return false;
        for (const std::string& entry : *log)
            if (entry.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<platform::Clock> previous;
    fs::path library = testsupport::tempFolder() / "LIB";
    xmlformat::clsConversorFormatos converter;
    ListaLog log;
};

TEST_F(ConverterTest, EveryPageOfTheDocumentBecomesItsRecordsAndTheRimFileEscapesThem)
{
    bool missing = false;
    const std::string rim = (testsupport::tempFolder() / "RIM.XML").string();
    ASSERT_TRUE(converter.booGenerarXML_RIM(path("XRP.XML"), library.string(), rim, "XUQ", "1.0", "340", "E", log,
                                            missing));
    const std::vector<std::string> lines = xmltest::lines(xmltest::readBytes(rim));
    // Four lines of wrapping plus six records: DOC, PAG and two CAM for P1, then PAG and one CAM
    // for P2.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "<IMPRESOS>");
    EXPECT_EQ(lines[1], "<REG NAME='1'>");
    EXPECT_EQ(lines[2].rfind("<SUBREG ORDEN='1'>DOC: CODIGO_APLICACION=&apos;XUQ&apos; VERSION_APLICACION=&apos;1.0&apos;", 0), 0u)
        << lines[2];
    EXPECT_NE(lines[2].find("FECHA=&apos;2014/03/05&apos; HORA=&apos;09:07:02&apos;</SUBREG>"), std::string::npos);
    // Language "E" selects FIC_EUS and DES_EUS, and the page code is the file name without its
    // extension. NUM_CAMPOS is 2 although P1 has three rows, because counter 9 yields no record.
    EXPECT_EQ(lines[3].rfind("<SUBREG ORDEN='2'>PAG: COD_PAGINA=&apos;34001E&apos; PREIMPRESO_WMF=&apos;34001E.WMF&apos; "
                             "NUM_CAMPOS=&apos;2&apos; NUM_HOJA=&apos;1&apos; DESCRIPCION=&apos;Azala&apos;", 0),
              0u)
        << lines[3];
    // The nine characters of the value are padded to the box's width of 10, hence the blank before
    // the closing quote.
    EXPECT_EQ(lines[4].rfind("<SUBREG ORDEN='3'>CAM: PX=&apos;100&apos; PY=&apos;200&apos; VALOR=&apos;B48123459 &apos; "
                             "TIPO=&apos;TXT&apos;", 0),
              0u)
        << lines[4];
    // A value holding markup characters stays well formed.
    EXPECT_NE(lines[5].find("VALOR=&apos;1&amp;2&lt;3&apos;"), std::string::npos) << lines[5];
    EXPECT_NE(lines[6].find("ORIENTACION=&apos;H&apos;"), std::string::npos) << lines[6];
    // The value ZUBIA "SL" has its quotes turned into "#" and is cut to the width of 8, which
    // leaves ZUBIA #S.
    EXPECT_NE(lines[7].find("VALOR=&apos;ZUBIA #S&apos;"), std::string::npos) << lines[7];
    EXPECT_EQ(lines[8], "</REG>");
    EXPECT_EQ(lines[9], "</IMPRESOS>");
    // Counter 9 has no row in the format file: no record, and told.
    EXPECT_TRUE(missing);
    EXPECT_TRUE(logged("Campo de impresión no encontrado. Código Númerico del campo: 9."));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ConverterTest, OfflineOnlyTheFirstPageIsConverted)
{
    std::vector<std::string> records;
    bool missing = false;
    ASSERT_TRUE(convert(false, records, missing));
    // DOC, the PAG of P1 and its two CAM records; P2 adds nothing when online is false.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].rfind("PAG: COD_PAGINA='34001E'", 0), 0u);
}

TEST_F(ConverterTest, WithoutAFieldListOnlyTheDocumentAndPagesAreLeft)
{
    // The FIELD stands directly under DATA, with no FIELDS list around it, so its value is not
    // picked up even though the name matches a box.
    write("XRP.XML", "<DATA><FIELD NAME=\"NIF\"><VALUE>B48123459</VALUE></FIELD></DATA>");
    std::vector<std::string> records;
    bool missing = false;
    ASSERT_TRUE(convert(true, records, missing));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].rfind("DOC:", 0), 0u);
    EXPECT_EQ(records[1].rfind("PAG:", 0), 0u);
    EXPECT_NE(records[1].find("NUM_CAMPOS='0'"), std::string::npos);
    EXPECT_EQ(records[2].rfind("PAG:", 0), 0u);
    EXPECT_TRUE(missing);
}

TEST_F(ConverterTest, AFieldGivenTwiceKeepsItsFirstValue)
{
    write("XRP.XML", "<FIELDS><FIELD NAME=NIF><VALUE>FIRST</VALUE></FIELD><FIELD NAME=NIF><VALUE>SECOND</VALUE></FIELD>"
                     "</FIELDS>");
    std::vector<std::string> records;
    bool missing = false;
    ASSERT_TRUE(convert(false, records, missing));
    EXPECT_TRUE(logged("Campo duplicado en el XML: 'NIF' (se ignora)."));
    // FIRST is padded with five blanks to the width of 10; the second value leaves no trace in the
    // record.
    EXPECT_NE(records[2].find("VALOR='FIRST     '"), std::string::npos) << records[2];
}

TEST_F(ConverterTest, DefinitionFilesThatDoNotGiveOneDocumentStopTheConversion)
{
    // The first case lists 340 twice and the second not at all, so both stop at the document file.
    // In the third the document is found, but its format R999 has no rows, so the stop comes one
    // file later.
    struct Case {
        const char* docs;
        const char* entry;
    } cases[] = {
        {"ID_DOCUMENTO;RP_ASOCIADO\r\n340;R340\r\n340;R340\r\n",
         "Error en la carga del fichero de documentos: Se cargaron 2 documentos."},
        {"ID_DOCUMENTO;RP_ASOCIADO\r\n303;R303\r\n", "Error en la carga del fichero de documentos: Se cargaron 0 documentos."},
        {"ID_DOCUMENTO;RP_ASOCIADO\r\n340;R999\r\n", "Error en la carga del fichero de formato XML: Se cargaron 0 formatos XML."},
    };
    for (const Case& c : cases) {
        // The log is shared by the cases; without the reset an entry from an earlier case could
        // satisfy the check.
        log.reset();
        write("DOCS.TXT", c.docs);
        std::vector<std::string> records;
        bool missing = false;
        EXPECT_FALSE(convert(true, records, missing)) << c.entry;
        EXPECT_TRUE(logged(c.entry)) << c.entry;
        EXPECT_TRUE(records.empty());
    }
}

TEST_F(ConverterTest, MissingFilesAreEachToldAndNothingIsConverted)
{
    fs::remove(library / "PAGS.TXT");
    fs::remove(library / "FXML.TXT");
    bool missing = false;
    const std::string rim = (testsupport::tempFolder() / "RIM.XML").string();
    EXPECT_FALSE(converter.booGenerarXML_RIM(path("XRP.XML"), library.string(), rim, "XUQ", "1.0", "340", "C", log,
                                             missing));
    ASSERT_TRUE(log);
    // The whole list is compared, so both absent files must be told in one run, in this order,
    // with no other entry.
    EXPECT_EQ(*log, (std::vector<std::string>{"No se encuentra: " + path("PAGS.TXT"), "No se encuentra: " + path("FXML.TXT")}));
    EXPECT_FALSE(fs::exists(rim));
}

TEST_F(ConverterTest, OutsideInputBeyondItsBoundsIsRefusedNamingFileAndLine)
{
    // The overlong value stands after two line ends, so the line to be named is 3.
    write("XRP.XML", "<FIELDS>\r\n\r\n<FIELD NAME=A><VALUE>" + std::string(100000, 'x') + "</VALUE></FIELD></FIELDS>");
    std::vector<std::string> records;
    bool missing = false;
    // The answer must be queued before the conversion, since refusing the XML input shows a
    // message box.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(convert(true, records, missing));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find(path("XRP.XML")), std::string::npos);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("línea 3"), std::string::npos) << testsupport::ui().boxes()[0].text;

    write("XRP.XML", kXrp);
    write("CPOS.TXT", "ID_DOCUMENTO;ID_PAGINA;PX\r\n340;P1;1\r\n340;P1;" + std::string(9000, '1') + "\r\n");
    log.reset();
    EXPECT_FALSE(convert(true, records, missing));
    EXPECT_TRUE(logged("(fichero '" + path("CPOS.TXT") + "', línea 3)"));
}

}  // namespace
