// The document writer: pages written as they end, picture copies, the end.
#include "printengine/F_PROCESADOR_DOC.h"

#include "PrintFixture.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsFicFC_XML.h"
#include "support/CommonFormatRecorder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace printengine;
using testsupport::ui;

// A started document writer in a folder of its own. The members are built in this order because
// the processor is started on the definitions' database and the writer on the processor; they are
// destroyed the other way round.
struct Writer {
    printtest::DefinitionDatabase defs;
    ClsProcesadorImpresion pi;
    F_PROCESADOR_DOC doc;
    std::string folder = (testsupport::tempRoot() / "doc").string();
    Writer()
    {
        defs.document("340");
        EXPECT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
        // The folder has to exist before the writer starts, since a start in a missing folder is
        // refused.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(doc.booIniciarDOC(folder, "I", "Ref 1", 2, pi, "", nullptr));
    }
    // Prints one value at a fixed place, with the text and its type as the parts that vary. With
    // "BMP" as type the value is the path of a picture to copy.
    bool value(const std::string& v, const std::string& type = "")
    {
        return doc.booImprimirValor(10, 20, v, type, "5", 0, false, 6, "TX", "", "", "", "", false, 0, "");
    }
    // Reads the file again on every call, so the tests call FinDocumento first to have the last
    // page in it.
    std::string file() { return printtest::readBytes(doc.strFicheroDOC()); }
};

// Counts the places where part starts in text, moving on one character after a match, so
// overlapping matches count too.
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(DocumentWriter, EmptyPagesAreNeverWritten)
{
    Writer w;
    w.doc.NuevaPagina();
    w.doc.NuevaPagina();
    ASSERT_TRUE(w.value("uno"));
    w.doc.NuevaPagina();
    w.doc.NuevaPagina();
    // A page that has a preprinted form but no values is not an empty one: it is written with
    // NUM_CAMPOS='0'. That makes two pages from four calls of NuevaPagina, one with "uno" and one
    // with the form.
    ASSERT_TRUE(w.doc.booCargarPreimpreso("/img/34001.WMF", "1", "Portada", "V", "", "34001", "01"));
    w.doc.FinDocumento();
    const std::string file = w.file();
    EXPECT_EQ(countOf(file, "PAG:"), 2);
    EXPECT_EQ(countOf(file, "CAM:"), 1);
    EXPECT_NE(file.find("TIPO='TXT'"), std::string::npos);
    EXPECT_NE(file.find("COD_PAGINA='34001' PREIMPRESO_WMF='/img/34001.WMF' NUM_CAMPOS='0'"), std::string::npos);
    // rfind from position 0 matches at the very start or not at all, so this checks that the
    // document record opens the file. The code "Prelmo" appears there in capitals, as it does in
    // the file's name.
    EXPECT_EQ(file.rfind("DOC: CODIGO_APLICACION='PRELMO' VERSION_APLICACION='V0100' VERSION_LIBRERIA=", 0), 0u);
    EXPECT_NE(file.find("TIPO_EJEMPLAR='I' REFERENCIA='Ref 1'"), std::string::npos);
    EXPECT_EQ(w.doc.strFicheroDOC(), w.folder + "/PRELMO.TXT");
}

TEST(DocumentWriter, PictureCopiesAreNumberedAndStayInTheFolder)
{
    Writer w;
    const std::filesystem::path images = testsupport::tempRoot() / "images";
    std::filesystem::create_directories(images / "sub");
    // Two pictures share the bare name a.bmp, so without a number the second copy would fall on
    // the first. Two bytes are enough as contents, because the pictures are copied here and not
    // drawn.
    for (const char* name : {"a.bmp", "sub/a.bmp", "XUQBMPRBC_x.bmp", "xuqbmp_y.bmp"})
        printtest::writeBytes((images / name).string(), "BM");
    for (const char* name : {"a.bmp", "sub/a.bmp", "XUQBMPRBC_x.bmp", "xuqbmp_y.bmp"})
        ASSERT_TRUE(w.value((images / name).string(), "BMP")) << name;
    w.doc.FinDocumento();
    // One counter runs through all the copies. It goes in front of the name, as in T0000001_a.bmp,
    // except for the name starting with XUQBMPRBC_, which keeps its start and takes the number
    // before the extension. The small-letter xuqbmp_ name gets the usual prefix.
    for (const char* copy : {"T0000001_a.bmp", "T0000002_a.bmp", "XUQBMPRBC_x_T0000003.bmp", "T0000004_xuqbmp_y.bmp"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(w.folder) / copy)) << copy;
        EXPECT_NE(w.file().find("VALOR='" + w.folder + "/" + copy + "'"), std::string::npos) << copy;
    }
}

TEST(DocumentWriter, PictureOutsideTheFolderCannotBeWrittenThere)
{
    Writer w;
    const std::filesystem::path images = testsupport::tempRoot() / "images";
    std::filesystem::create_directories(images);
    printtest::writeBytes((images / "p.bmp").string(), "BM");
    // A value naming folders above: the copy keeps only the bare name.
    ASSERT_TRUE(w.value((images / ".." / "images" / "p.bmp").string(), "BMP"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(w.folder) / "T0000001_p.bmp"));
}

TEST(DocumentWriter, FailedPictureCopyAddsNoFieldButKeepsThePage)
{
    Writer w;
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(w.value((testsupport::tempRoot() / "none.bmp").string(), "BMP"));
    w.doc.FinDocumento();
    // The value that failed had already opened the page, so one page without fields is written,
    // whereas NuevaPagina alone leaves nothing in the file.
    EXPECT_EQ(countOf(w.file(), "PAG:"), 1);
    EXPECT_EQ(countOf(w.file(), "CAM:"), 0);
}

TEST(DocumentWriter, ValuesAfterTheEndAreAPagingError)
{
    Writer w;
    w.doc.FinDocumento();
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(w.value("tarde"));
    ASSERT_EQ(ui().boxes().size(), 1u);
    // The two calls have texts of their own, which differ in the capital of "Paginación". The
    // boxes pile up, so the second call's box is at index 1.
    EXPECT_EQ(ui().boxes()[0].text, "Error de paginación");
    EXPECT_EQ(ui().boxes()[0].title, "");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(w.doc.booCargarPreimpreso("x.wmf", "", "", "", "", "", ""));
    EXPECT_EQ(ui().boxes()[1].text, "Error de Paginación");
}

TEST(DocumentWriter, MissingFolderRefusesTheStart)
{
    Writer w;
    F_PROCESADOR_DOC other;
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(other.booIniciarDOC(w.folder + "/none", "I", "", 2, w.pi, "", nullptr));
    EXPECT_EQ(ui().boxes().at(0).text, "No se encuentra la carpeta '" + w.folder + "/none'.");
    // A refused start leaves the writer out of common-format mode.
    EXPECT_FALSE(other.booModoGeneracionFicXML());
}

TEST(DocumentWriter, CommonFormatDataGetsWholeValuesAndEveryPage)
{
    Writer w;
    // The recorder has to be installed before the start, because the start with a common-format
    // path is what gives the document its objFicFC_XML.
    InstalledCommonFormatRecorder installed;
    F_PROCESADOR_DOC xmlDoc;
    // A folder apart from the first writer's, as both documents come from the same processor and
    // would have the same file name.
    const std::string folder = w.folder + "/xml";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(xmlDoc.booIniciarDOC(folder, "I", "", 2, w.pi, "/tmp/common.xml", nullptr));
    ASSERT_TRUE(xmlDoc.booModoGeneracionFicXML());
    auto* recorder = dynamic_cast<CommonFormatRecorder*>(xmlDoc.objFicFC_XML());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->strBD, w.defs.database().path());
    EXPECT_EQ(recorder->fichero, "/tmp/common.xml");

    // xmlDoc lives on the stack, so the shared pointer gets a deleter that does nothing; the usual
    // one would delete an object that was never allocated.
    auto shared = std::shared_ptr<F_PROCESADOR_DOC>(&xmlDoc, [](F_PROCESADOR_DOC*) {});
    w.pi.EstablecerModo(1, shared);
    // The value is looked up under CONTADORPARTIDA, as K_105, and not under NUM. With NUM 5 and
    // ALINEACION D, "AB" comes back with three blanks in front, 5 characters wide, while in this
    // mode "ABCDEFG" keeps all 7.
    auto row = printtest::texts({{"PX", "10"}, {"PY", "20"}, {"NUM", "5"}, {"CONTADORPARTIDA", "105"}, {"TAG", ""},
                                 {"VITAL", ""}, {"PARTIDA_NUMERO", "25"}, {"PARTIDA_TIPO", "TX"}, {"ALINEACION", "D"},
                                 {"TABLA", ""}, {"TIPO", "T"}, {"LST_ID", ""}, {"LST_TIPO", ""}, {"LST_FTO_COMUN", ""}});
    clsCampoImpresion field;
    ASSERT_TRUE(field.booAsignarPropiedades(row.get(), false, ""));
    EXPECT_EQ(field.strValor(printtest::texts({{"K_105", "ABCDEFG"}}).get(), &w.pi), "ABCDEFG");
    EXPECT_EQ(field.strValor(printtest::texts({{"K_105", "AB"}}).get(), &w.pi), "   AB");
    field.ImprimirCampo(w.pi, printtest::texts({{"K_105", "ABCDEFG"}}).get(), 0);
    xmlDoc.FinDocumento();
    // w.pi outlives xmlDoc, so it has to let go of the document before this test's locals are
    // destroyed.
    w.pi.EstablecerModo(0, nullptr);
    EXPECT_TRUE(recorder->cerrado);
    ASSERT_EQ(recorder->paginas.size(), 1u);
    EXPECT_NE(std::find(recorder->paginas[0].begin(), recorder->paginas[0].end(), "      <VALOR>ABCDEFG</VALOR>"),
              recorder->paginas[0].end());
    EXPECT_NE(printtest::readBytes(xmlDoc.strFicheroDOC()).find("VALOR='ABCDEFG'"), std::string::npos);
}

TEST(DocumentWriter, CloseRemovesTheFolder)
{
    Writer w;
    w.doc.FinDocumento();
    w.doc.Cerrar();
    EXPECT_FALSE(std::filesystem::exists(w.folder));
}

}  // namespace
