// The document writer: pages written as they end, picture copies, the end.
#include "printengine/F_PROCESADOR_DOC.h"

#include "PrintFixture.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace printengine;
using testsupport::ui;

struct Writer {
    printtest::DefinitionDatabase defs;
    ClsProcesadorImpresion pi;
    F_PROCESADOR_DOC doc;
    std::string folder = (testsupport::tempRoot() / "doc").string();
    Writer()
    {
        defs.document("340");
        EXPECT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(doc.booIniciarDOC(folder, "I", "Ref 1", 2, pi, "", nullptr));
    }
    bool value(const std::string& v, const std::string& type = "")
    {
        return doc.booImprimirValor(10, 20, v, type, "5", 0, false, 6, "TX", "", "", "", "", false, 0, "");
    }
    std::string file() { return printtest::readBytes(doc.strFicheroDOC()); }
};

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
    ASSERT_TRUE(w.doc.booCargarPreimpreso("/img/34001.WMF", "1", "Portada", "V", "", "34001", "01"));
    w.doc.FinDocumento();
    const std::string file = w.file();
    EXPECT_EQ(countOf(file, "PAG:"), 2);
    EXPECT_EQ(countOf(file, "CAM:"), 1);
    EXPECT_NE(file.find("TIPO='TXT'"), std::string::npos);
    EXPECT_NE(file.find("COD_PAGINA='34001' PREIMPRESO_WMF='/img/34001.WMF' NUM_CAMPOS='0'"), std::string::npos);
    EXPECT_EQ(file.rfind("DOC: CODIGO_APLICACION='PRELMO' VERSION_APLICACION='V0100' VERSION_LIBRERIA=", 0), 0u);
    EXPECT_NE(file.find("TIPO_EJEMPLAR='I' REFERENCIA='Ref 1'"), std::string::npos);
    EXPECT_EQ(w.doc.strFicheroDOC(), w.folder + "/PRELMO.TXT");
}

TEST(DocumentWriter, PictureCopiesAreNumberedAndStayInTheFolder)
{
    Writer w;
    const std::filesystem::path images = testsupport::tempRoot() / "images";
    std::filesystem::create_directories(images / "sub");
    for (const char* name : {"a.bmp", "sub/a.bmp", "XUQBMPRBC_x.bmp", "xuqbmp_y.bmp"})
        printtest::writeBytes((images / name).string(), "BM");
    for (const char* name : {"a.bmp", "sub/a.bmp", "XUQBMPRBC_x.bmp", "xuqbmp_y.bmp"})
        ASSERT_TRUE(w.value((images / name).string(), "BMP")) << name;
    w.doc.FinDocumento();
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
    EXPECT_EQ(ui().boxes()[0].text, "Error de paginación");
    EXPECT_EQ(ui().boxes()[0].title, "booImprimirValor");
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
    EXPECT_FALSE(other.booModoGeneracionFicXML());
}

TEST(DocumentWriter, CloseRemovesTheFolder)
{
    Writer w;
    w.doc.FinDocumento();
    w.doc.Cerrar();
    EXPECT_FALSE(std::filesystem::exists(w.folder));
}

}  // namespace
