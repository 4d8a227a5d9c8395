// Printing a stored letter from its main window: the checks first, then the
// print options, then the document composed once and printed once per copy
// on a recording printer; printing changes nothing stored.
#include <QLineEdit>

#include "DocumentFormsFixture.h"
#include "base/ui/PrinterList.h"
#include "documents/clsImpresion.h"
#include "documents/ui/F_IMPRESORA.h"
#include "documents/ui/VentanaCarta.h"
#include "platform/Clock.h"
#include "printengine/B_PRINTER.h"
#include "support/RecordingSurface.h"

namespace documentstest {
namespace {

// Each test stores a letter, has print() open its window and click the print button, then reads
// what reached a recording surface and which message boxes came up. The print options dialog is
// replaced by a callback that hands over the values of Options and counts its calls in asked, so a
// test sets the options before it clicks. The surface keeps its record for the whole test, so
// counts add up when a test clicks again in the same window. A derived fixture takes the same path
// with the appeal window in Basque by overriding the kind, the language and the window.
struct Options {
    std::string place = "BILBAO";
    std::string date = "05/03/2014";
    std::string printer = "OFICINA";
    std::string pdf;
    std::int16_t copies = 1;
    int asked = 0;
};

class Printing : public DocumentFormsTest {
protected:
    void SetUp() override
    {
        DocumentFormsTest::SetUp();
        surface = std::make_shared<printengine::RecordingSurface>();
        surface->printerNames = {"OFICINA", "PLANTA 2"};
        // The current printer differs from the one in the options, so a test can see that printing
        // selected OFICINA.
        surface->current = "PLANTA 2";
        previousSurface = printengine::installPrinterSurface(surface);
        // Returning true stands for an accepted dialog. The callback captures this fixture, so
        // TearDown has to remove it before the fixture is destroyed.
        documents::InstalarDialogoImpresion([this](const std::string&, std::string& place, std::string& date,
                                                   std::string& printer, std::string& pdf, std::int16_t& copies) {
            ++options.asked;
            place = options.place;
            date = options.date;
            printer = options.printer;
            pdf = options.pdf;
            copies = options.copies;
            return true;
        });
    }
    void TearDown() override
    {
        documents::InstalarDialogoImpresion(nullptr);
        printengine::installPrinterSurface(previousSurface);
        DocumentFormsTest::TearDown();
    }
    // Opens a new window on the fixture's letter and clicks print, which is button 5 for an appeal
    // and 4 for a reply. To print again, a test clicks in the window it already has, because
    // another call here would replace it.
    void print()
    {
        window = makeWindow();
        window->Inicializar(*letter, nullptr, nullptr, language(), "340");
        window->setModal(false);
        show(*window);
        // The tests store their letter under number 1, and the letter object has to carry that
        // number before the click.
        letter->lngSecuencia = 1;
        window->cmd_Click(kind() == documents::TipoDocumento::Recurso ? 5 : 4);
    }
    virtual std::unique_ptr<documentsui::VentanaCarta> makeWindow() { return std::make_unique<documentsui::F_REQUER>(); }
    // The texts drawn that begin with the prefix.
    std::vector<std::string> drawn(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& operation : surface->only("text")) {
            // A recorded text is the word, two fields and then the content. In "text 10 20 BILBAO"
            // the search from 5 finds the blank at 7, the next one is at 10, and the content
            // starts at 11. Only those two blanks are skipped, so leading blanks of the content
            // survive and can be part of the prefix.
            std::size_t at = operation.find(' ', operation.find(' ', 5) + 1) + 1;
            if (operation.compare(at, prefix.size(), prefix) == 0) found.push_back(operation.substr(at));
        }
        return found;
    }
    std::size_t documentsEnded() const { return surface->only("end").size(); }

    std::shared_ptr<printengine::RecordingSurface> surface;
    std::shared_ptr<printengine::PrinterSurface> previousSurface;
    std::unique_ptr<documentsui::VentanaCarta> window;
    Options options;
};

TEST_F(Printing, AnInvalidLetterShowsItsFindingAndAsksNothing)
{
    storeReply(1, "B48123459", "ZUBIA SL");
    // Answers are queued before the click that brings up the box.
    testsupport::ui().answerMessage(platform::vb::OK);
    print();
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("Falta un dato obligatorio"), std::string::npos);
    EXPECT_EQ(options.asked, 0);
    EXPECT_EQ(documentsEnded(), 0u);
}

TEST_F(Printing, ALetterWithoutTextsIsPrintedOnlyWhenTheUserSaysYes)
{
    storeWholeLetter(1, "", "");
    // With No the options are not even asked for; the second click, answered Yes, goes through to
    // one printed document.
    testsupport::ui().answerMessage(platform::vb::No);
    print();
    EXPECT_EQ(options.asked, 0);
    testsupport::ui().answerMessage(platform::vb::Yes);
    window->cmd_Click(4);
    EXPECT_EQ(options.asked, 1);
    EXPECT_EQ(documentsEnded(), 1u);
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    // The style carries other bits too, so it is masked before it is compared.
    EXPECT_EQ(testsupport::ui().boxes()[1].style & platform::vb::YesNo, platform::vb::YesNo);
}

TEST_F(Printing, TheSignatureLineIsThePlaceAndTheDateOrTheDateAlone)
{
    storeWholeLetter(1, "ALEGACION", "DOC");
    print();
    EXPECT_EQ(drawn("BILBAO 05/03/2014").size(), 1u);
    // A place of blanks counts as no place, and no separating blank is left before the date.
    options.place = "  ";
    window->cmd_Click(4);
    // The line of the first print is still recorded but begins with BILBAO, so only the second
    // print matches this prefix.
    EXPECT_EQ(drawn("05/03/2014").size(), 1u);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Into a PDF file: one document, through the surface the queues use, which
// goes back to the queues afterwards; the user is told where the file went.
TEST_F(Printing, APdfDestinationTakesOneCopyThroughTheSameSurface)
{
    storeWholeLetter(1, "ALEGACION", "DOC");
    options.printer.clear();
    options.pdf = "/tmp/carta.pdf";
    // Two copies are asked for on purpose: the single ended document shows that the number does
    // not apply to a PDF.
    options.copies = 2;
    testsupport::ui().answerMessage(platform::vb::OK);
    print();
    EXPECT_EQ(documentsEnded(), 1u);
    EXPECT_EQ(surface->only("pdf"), (std::vector<std::string>{"pdf /tmp/carta.pdf", "pdf "}));
    EXPECT_EQ(drawn("BILBAO 05/03/2014").size(), 1u);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "El documento se ha guardado en el fichero PDF '/tmp/carta.pdf'.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, window->windowTitle().toStdString());
    EXPECT_EQ(testsupport::ui().boxes()[0].style & platform::vb::Information, platform::vb::Information);
}

TEST_F(Printing, EachCopyIsOnePrintJobOfTheSameDocumentAndThePrintingStoresNothing)
{
    storeWholeLetter(1, "ALEGACION", "DOC");
    const std::vector<std::string> before = rows("SELECT * FROM DA_REQUERIMIENTO");
    options.copies = 2;
    print();
    EXPECT_EQ(documentsEnded(), 2u);
    EXPECT_EQ(drawn("BILBAO 05/03/2014").size(), 2u);
    // The surface started on PLANTA 2, so the printer chosen in the options was really selected.
    EXPECT_EQ(surface->current, "OFICINA");
    options.copies = 1;
    window->cmd_Click(4);
    // Two jobs from the first click and one from the second.
    EXPECT_EQ(documentsEnded(), 3u);
    EXPECT_EQ(rows("SELECT * FROM DA_REQUERIMIENTO"), before);
}

TEST_F(Printing, LongAllegationsGoOnAnnexSheetsAfterTheFirstPage)
{
    std::string text;
    // The first page takes 16 lines and an annex sheet 55, so 72 lines leave 56 for the annexes:
    // one full sheet and a second with just the last line. The line break goes before each line
    // but the first, so the text does not end in an empty line.
    for (int i = 1; i <= 16 + 56; ++i) text += (i > 1 ? "\r\n" : "") + ("LINEA " + std::to_string(i));
    storeWholeLetter(1, text, "DOC");
    print();
    const std::vector<std::string> images = surface->only("image");
    // One form image per sheet: the first page and two annexes.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_NE(images[0].find("REQ1_CAS.SVG"), std::string::npos);
    EXPECT_NE(images[1].find("REQ2_CAS.SVG"), std::string::npos);
    EXPECT_NE(images[2].find("REQ2_CAS.SVG"), std::string::npos);
    EXPECT_EQ(drawn("  2").size(), 1u);
    // The last line of the text is the one that would be lost if the second annex were missing.
    EXPECT_EQ(drawn("LINEA 72").size(), 1u);
}

TEST_F(Printing, NoCopiesAndAPrinterThatRefusesAreTold)
{
    storeWholeLetter(1, "ALEGACION", "DOC");
    options.copies = 0;
    testsupport::ui().answerMessage(platform::vb::OK);
    print();
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Debe pedir al menos una copia");
    EXPECT_EQ(documentsEnded(), 0u);

    options.copies = 1;
    // Without printer names the surface cannot serve OFICINA, which makes the job fail after the
    // options were accepted.
    surface->printerNames.clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    window->cmd_Click(4);
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "No se pudo imprimir el documento en la impresora 'OFICINA'.");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "Imprimir Documento");
}

// print() calls these three overrides, so it opens the appeal window in Basque and clicks button
// 5.
class BasquePrinting : public Printing {
protected:
    documents::TipoDocumento kind() const override { return documents::TipoDocumento::Recurso; }
    std::string language() const override { return "E"; }
    std::unique_ptr<documentsui::VentanaCarta> makeWindow() override { return std::make_unique<documentsui::F_RECURSO>(); }
};

TEST_F(BasquePrinting, AnAppealIntoAPdfTellsWhereItWentInBasque)
{
    storeWholeLetter(1, "ALEGAZIOA", "AGIRIA");
    options.printer.clear();
    options.pdf = "/tmp/errekurtsoa.pdf";
    testsupport::ui().answerMessage(platform::vb::OK);
    print();
    EXPECT_EQ(documentsEnded(), 1u);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Dokumentua '/tmp/errekurtsoa.pdf' PDF fitxategian gorde da.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, window->windowTitle().toStdString());
}

TEST_F(BasquePrinting, AnAppealFromTheBasqueWindowPrintsOnTheBasqueForms)
{
    storeWholeLetter(1, "ALEGAZIOA", "AGIRIA");
    options.date = "2014/03/05";
    print();
    const std::vector<std::string> images = surface->only("image");
    // A single image means that the short texts needed no annex sheet.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NE(images[0].find("REP1_EUS.SVG"), std::string::npos);
    // The date is printed as the dialog handed it over, here with the year first.
    EXPECT_EQ(drawn("BILBAO 2014/03/05").size(), 1u);
    // The amount and the ticked boxes as the Castilian window prints them.
    EXPECT_EQ(drawn("     1.250,50").size(), 1u);
    EXPECT_EQ(drawn("X").size(), 2u);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
}  // namespace documentstest
