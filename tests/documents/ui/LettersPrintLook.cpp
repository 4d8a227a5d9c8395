// Letters printed into PDF files for a look under a real display: a reply
// and an appeal whose allegations fill two annex sheets, each from its
// Castilian and its Basque window; the print options dialog stays on screen
// for a few seconds, so that a screenshot can be taken; so does the box that
// tells where the PDF went. ctest starts it once.
// Usage: DISPLAY=:N QT_QPA_PLATFORM=xcb LETTERS_LOOK_DIR=<folder> letters_print_look
#include <cstdlib>
#include <memory>

#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>

#include "DocumentFormsFixture.h"
#include "base/ui/PrinterList.h"
#include "documents/ui/F_IMPRESORA.h"
#include "documents/ui/VentanaCarta.h"
#include "platform/ui/QtStockTexts.h"
#include "platform/ui/QtUserInterface.h"
#include "printengine/ui/PrintEngineUi.h"
#include "printengine/ui/QtPrinterSurface.h"
#include "runtime/SystemTexts.h"

namespace documentstest {
namespace {

std::string folder()
{
    const char* named = std::getenv("LETTERS_LOOK_DIR");
    return named ? named : ".";
}

// Lines shorter than the list's 100 characters, one paragraph each.
std::string longText(const std::string& start, int lines)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += start + " " + std::to_string(i) + ": la declaración del periodo se presentó en plazo y es correcta.\r\n";
    return text;
}

template <documents::TipoDocumento Kind, const char* Language>
class Printed : public DocumentFormsTest {
protected:
    documents::TipoDocumento kind() const override { return Kind; }
    std::string language() const override { return Language; }
    void print(const std::string& name)
    {
        // A machine without a printer queue: the dialog's PDF destination.
        baseui::setPrintersForTesting({}, "");
        documentsui::InstalarDialogoImpresion();
        auto surface = printengineui::installPrintEngineUi();
        const std::string pdf = folder() + "/" + name + ".pdf";
        // The allegations fill the first page (16 lines in a reply, 8 in an
        // appeal), one annex sheet of 55 and part of a second.
        const int first = Kind == documents::TipoDocumento::Recurso ? 8 : 16;
        storeWholeLetter(1, longText("Alegación", first + 55 + 20), longText("Documento", 3));
        std::unique_ptr<documentsui::VentanaCarta> window;
        if (Kind == documents::TipoDocumento::Recurso) window = std::make_unique<documentsui::F_RECURSO>();
        else window = std::make_unique<documentsui::F_REQUER>();
        window->Inicializar(*letter, nullptr, nullptr, Language, "340");
        window->setModal(false);
        window->setAttribute(Qt::WA_DontShowOnScreen, false);
        show(*window);
        letter->lngSecuencia = 1;
        whenShown<documentsui::F_IMPRESORA>([name, pdf](documentsui::F_IMPRESORA& dialog) {
            dialog.txt(0)->setText(QStringLiteral("BILBAO"));
            dialog.txtFicPDF()->setText(QString::fromStdString(pdf));
            QTest::qWait(4000);
            dialog.grab().save(QString::fromStdString(folder() + "/" + name + "-F_IMPRESORA.png"));
            dialog.Cmd_Click(0);
        });
        // The program's own boxes, in the window's language as the program
        // shows them, for a picture of the one that tells where the PDF went.
        runtime::setSystemLanguage(Language);
        platform::setQtLanguage(std::string(Language) == "E");
        auto previousBoxes = platform::installUserInterface(std::make_unique<platform::QtUserInterface>(window.get()));
        whenShown<QMessageBox>([name](QMessageBox& box) {
            QTest::qWait(300);
            box.grab().save(QString::fromStdString(folder() + "/" + name + "-told.png"));
            box.accept();
        });
        window->cmd_Click(Kind == documents::TipoDocumento::Recurso ? 5 : 4);
        platform::installUserInterface(std::move(previousBoxes));
        runtime::setSystemLanguage("C");
        platform::setQtLanguage(false);
        window->close();
    }
};

constexpr char kC[] = "C";
constexpr char kE[] = "E";
using ReplyC = Printed<documents::TipoDocumento::Requerimiento, kC>;
using ReplyE = Printed<documents::TipoDocumento::Requerimiento, kE>;
using AppealC = Printed<documents::TipoDocumento::Recurso, kC>;
using AppealE = Printed<documents::TipoDocumento::Recurso, kE>;

TEST_F(ReplyC, ToPdf) { print("reply-C"); }
TEST_F(ReplyE, ToPdf) { print("reply-E"); }
TEST_F(AppealC, ToPdf) { print("appeal-C"); }
TEST_F(AppealE, ToPdf) { print("appeal-E"); }

}  // namespace
}  // namespace documentstest
