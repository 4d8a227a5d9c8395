// The text viewer: lines handed over come first, then the file's.
#include "filing/ui/F_MOSTRAR.h"

#include "base/ui/PrinterList.h"
#include "support/FormTest.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <fstream>

namespace {

// Checks what a text viewer gathers in colMensajes and how it shows it, in a text style and a list
// style. The tests write a file to the temporary root, set up the viewer, then run it modally.
// TearDown clears the global printer list, which some tests set to empty to see the printing
// controls disabled.
class TextViewer : public testsupport::FormTest {
protected:
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
};

TEST_F(TextViewer, ShowsHandedLinesThenTheFileInTextStyle)
{
    const std::string file = (testsupport::tempRoot() / "XUQERR.TXT").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the viewer opens it.
    std::ofstream(file, std::ios::binary) << "GRV 1\r\nAVI 2";  // no break after the last line
    baseui::setPrintersForTesting({}, "");
    F_MOSTRAR viewer;
    viewer.AddMensaje("Cabecera");
    viewer.strFichero = file;
    runModal(viewer, [&] {
        EXPECT_EQ(control<QPlainTextEdit>(viewer, "txtMensajes")->toPlainText().toStdString(),
                  "Cabecera\nGRV 1\nAVI 2\n");
        EXPECT_FALSE(control(viewer, "cmd")->isEnabled());
        EXPECT_FALSE(control(viewer, "cboImpresoras")->isEnabled());
    });
    EXPECT_EQ(viewer.colMensajes, (std::vector<std::string>{"Cabecera", "GRV 1", "AVI 2"}));
}

// The print module's log is Windows-1252: its accents read as themselves.
TEST_F(TextViewer, AWindows1252FileReadsWithItsAccents)
{
    const std::string file = (testsupport::tempRoot() / "XUQERR.TXT").string();
    // One file mixes both encodings: \xF3 and \xFA are single Windows-1252 bytes, while \xC3\xB1
    // is the UTF-8 pair for ñ. Decoding the whole file one way would spoil some of its lines.
    std::ofstream(file, std::ios::binary) << "Declaraci\xF3n\r\nN\xFAmero\r\nya en UTF-8: a\xC3\xB1o\r\n";
    baseui::setPrintersForTesting({}, "");
    F_MOSTRAR viewer;
    viewer.strFichero = file;
    runModal(viewer, [] {});
    EXPECT_EQ(viewer.colMensajes, (std::vector<std::string>{"Declaración", "Número", "ya en UTF-8: año"}));
}

TEST_F(TextViewer, ListStyleAndAMissingFile)
{
    F_MOSTRAR viewer;
    viewer.EstiloLista();
    // The file is not created, so the count of 1 comes from the added line alone.
    viewer.strFichero = (testsupport::tempRoot() / "no.txt").string();
    viewer.AddMensaje("uno");
    runModal(viewer, [&] {
        auto* list = control<QListWidget>(viewer, "lstMensajes");
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->count(), 1);
    });
}

}  // namespace
