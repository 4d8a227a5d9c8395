// The listings window over the shipped listing definitions: the rows, the
// preview at opening, the text file and the refusals that produce nothing;
// the destination dialog's file name and its overwrite question; the
// print-selection dialog's count of copies.
#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstdlib>

#include "books/BookServices.h"
#include "listings/ListingsFixture.h"
#include "listings/ui/F_IMP_SEL.h"
#include "listings/ui/F_LISTADOS.h"
#include "listings/ui/F_LISTADOS_DESTINO.h"
#include "listings/ui/ListingsComponents.h"
#include "platform/ComponentRegistry.h"
#include "support/FormTest.h"

namespace {

// The listing tests' set-up, run inside a form test.
struct ListingsEnvironment : listingstest::ListingsTest {
    // GoogleTest leaves TestBody pure virtual, and this struct is created as a plain member
    // instead of being run as a test, so it needs an empty one. The using lines below make the
    // fixture's protected members public for the tests that hold it.
    void TestBody() override {}
    using ListingsTest::SetUp;
    using ListingsTest::TearDown;
    using ListingsTest::addInvoices;
    using ListingsTest::book;
    // The catalogue of the shipped listing definitions.
    std::unique_ptr<listings::clsGestorListados> catalogueOverShipped()
    {
        db::Error error;
        // Closing first lets the function be called more than once. The database is a member so
        // that it stays open while the returned catalogue is in use.
        shipped.close();
        EXPECT_TRUE(shipped.open((testsupport::programFolder() / "TQ340R14.MDB").string(),
                                 db::OpenOptions{false, true}, error));
        auto loaded = std::make_unique<listings::clsGestorListados>();
        EXPECT_TRUE(loaded->booCargar(nullptr, &shipped));
        return loaded;
    }
    db::Database shipped;
};

// Runs the window against a real book. The form support comes from the base class and the listing
// set-up from the env member, whose SetUp and TearDown have to be called by hand because
// GoogleTest does not know of it.
class ListingsWindowTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        // The form support is set up first and taken down last, so the book and its services exist
        // only inside its lifetime.
        FormTest::SetUp();
        env.SetUp();
        // Only the issued book gets invoices: 1000 at 21% with 210 of tax, and 250.5 at 10% with
        // 25.05. The other three books stay empty, which the preview test depends on.
        env.addInvoices({{"ALFA S.L.", "1000", "21", "210"}, {"BETA", "250.5", "10", "25.05"}});
    }
    void TearDown() override
    {
        env.TearDown();
        FormTest::TearDown();
    }
    std::shared_ptr<F_LISTADOS> window()
    {
        std::shared_ptr<F_LISTADOS> form;
        // The form is created by its registered name, so its components must be registered before
        // that.
        EXPECT_TRUE(listingsui::registerListingsComponents());
        EXPECT_TRUE(platform::ComponentRegistry::createAs("Ostrelo.F_LISTADOS", form));
        // These fields stand for what the window's caller supplies. They are filled in before the
        // form is shown because the preview is produced at opening.
        form->strNif = "B12345674";
        form->strCod_Periodo = "1T";
        form->strCod_TipoDeclaracion = "N";
        form->strDes_Declarante = "B12345674 EMPRESA DE PRUEBA";
        form->strDes_Periodo = "Primer trimestre";
        form->strDes_TipoDeclaracion = "Normal";
        form->objLibro = env.book;
        return form;
    }
    std::string preview(F_LISTADOS& form) { return control<QPlainTextEdit>(form, "txtListado")->toPlainText().toStdString(); }

    ListingsEnvironment env;
};

TEST_F(ListingsWindowTest, OpensWithEveryListingTickedAndItsPreview)
{
    auto form = window();
    show(*form);
    // The preview is not there as soon as show returns. QTRY_VERIFY keeps processing events until
    // the text appears or its time runs out.
    QTRY_VERIFY(preview(*form).find("FACTURAS EXPEDIDAS") != std::string::npos);
    auto* list = control<QTreeWidget>(*form, "lvListados");
    // The four shipped listings appear twice: rows 0 to 3 are the plain ones, ticked, and rows 4
    // to 7 their IGIC variants, unticked.
    ASSERT_EQ(list->topLevelItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const bool igic = i >= 4;
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), igic ? Qt::Unchecked : Qt::Checked) << i;
        EXPECT_EQ(list->topLevelItem(i)->text(0).endsWith(" (IGIC)"), igic) << i;
    }
    const std::string text = preview(*form);
    EXPECT_NE(text.find("ALFA S.L."), std::string::npos);
    EXPECT_EQ(text.find("FACTURAS RECIBIDAS"), std::string::npos);  // an empty book lists nothing
    EXPECT_EQ(text.find("(IGIC)"), std::string::npos);
    // The preview leaves out the accumulated totals that the text file contains.
    EXPECT_EQ(text.find("Total acumulado"), std::string::npos);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    form->close();
}

TEST_F(ListingsWindowTest, WritesTheTextFileAndOpensIt)
{
    auto form = window();
    show(*form);
    // The opening preview is waited for first, so that the box counted below belongs to the run
    // this test asks for.
    QTRY_VERIFY(!preview(*form).empty());
    const std::string path = (testsupport::installFolder() / "LF_TEST.TXT").string();
    testsupport::ui().answerMessage(platform::vb::OK);
    form->GenerarListados("FICHERO", path);
    // Where it went is said, whether or not the desktop can open it.
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find(path), std::string::npos);
    std::ifstream written(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), {});
    // The bytes are searched as they are in the file, so the decimal comma and the spaces before
    // the rate are part of what is checked.
    EXPECT_NE(bytes.find("Total acumulado de facturas    21,00%"), std::string::npos);
    ASSERT_FALSE(openedLinks().empty());
    EXPECT_EQ(openedLinks().back(), path);
    form->close();
}

TEST_F(ListingsWindowTest, AnUnreadableBookWritesAndOpensNothing)
{
    auto form = window();
    show(*form);
    QTRY_VERIFY(!preview(*form).empty());
    db::Error error;
    // The table is dropped only after the window has opened normally, so the failure happens in
    // the requested run and not in the preview.
    ASSERT_TRUE(env.book->Dtb()->execute("DROP TABLE XUQTDAT_LF_EXP", error));
    const std::string path = (testsupport::installFolder() / "LF_TEST.TXT").string();
    // Links are compared by count before and after, which holds even if something was opened
    // earlier.
    const std::size_t opened = openedLinks().size();
    testsupport::ui().answerMessage(platform::vb::OK);
    form->GenerarListados("FICHERO", path);
    // A failed run must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(openedLinks().size(), opened);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
    form->close();
}

TEST_F(ListingsWindowTest, APrinterNoLongerInstalledPrintsNothingAndSaysSo)
{
    auto form = window();
    show(*form);
    QTRY_VERIFY(!preview(*form).empty());
    testsupport::ui().answerMessage(platform::vb::OK);
    // The second argument is the path for a file and the printer's name here. The name belongs to
    // no installed printer, and the message has to repeat it.
    form->GenerarListados("IMPRESORA", "IMPRESORA RETIRADA");
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    EXPECT_NE(testsupport::ui().boxes().back().text.find("IMPRESORA RETIRADA"), std::string::npos);
    form->close();
}

// Under a real display, with OSTRELO_SHOTS naming a folder, the window with
// its preview and both dialogs are saved there in both languages for a
// person to look at.
TEST_F(ListingsWindowTest, DISABLED_Screenshots)
{
    // GoogleTest skips names starting with DISABLED_ unless told to run them, so a missing folder
    // is a mistake by whoever asked for the run.
    const char* folder = std::getenv("OSTRELO_SHOTS");
    ASSERT_NE(folder, nullptr);
    // The language lives in services shared beyond this test and is changed in place below, so it
    // is kept here and put back at the end.
    const std::string before = books::bookServices().idioma;
    for (const std::string lang : {"C", "E"}) {
        books::bookServices().idioma = lang;
        const auto save = [&](QWidget& w, const std::string& name) {
            // Gives the window time to be laid out and painted before it is captured.
            QTest::qWait(300);
            w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + "-" + lang + ".png"));
        };
        {
            auto form = window();
            show(*form);
            // BETA is the second invoice, so waiting for it means both are in the preview.
            QTRY_VERIFY(preview(*form).find("BETA") != std::string::npos);
            save(*form, "F_LISTADOS");
            form->close();
        }
        {
            F_LISTADOS_DESTINO dialog;
            dialog.strNif = "B12345674";
            dialog.strPeriodo = "1T";
            dialog.strTipo = "N";
            // The callback runs while the dialog is open, and it has to click a button itself so
            // that the modal run can end.
            runModal(dialog, [&] {
                save(dialog, "F_LISTADOS_DESTINO");
                dialog.Cmd_Click(1);
            });
        }
        {
            F_IMP_SEL dialog;
            dialog.strIdioma = lang;
            dialog.strTitulo = "Listados";
            runModal(dialog, [&] {
                save(dialog, "F_IMP_SEL");
                dialog.Cmd_Click(1);
            });
        }
    }
    books::bookServices().idioma = before;
    testsupport::ui().clear();
}

// Tests the destination dialog by itself. It shares the window's set-up for the fixed clock, which
// settles the date in the proposed file name.
class DestinationTest : public ListingsWindowTest {};

TEST_F(DestinationTest, ProposesTheReturnsFileNameAndAsksBeforeOverwriting)
{
    F_LISTADOS_DESTINO dialog;
    dialog.strNif = "B12345674";
    dialog.strPeriodo = "1T";
    dialog.strTipo = "N";
    const std::string folder = F_LISTADOS_DESTINO::strCarpetaListados();
    std::filesystem::create_directories(folder);
    { std::ofstream(folder + "/LF_B12345674_1T_N_20141217.TXT") << "x"; }
    // The one-byte file written above has the very name the dialog will propose, so accepting it
    // must bring up the overwrite question.
    runModal(dialog, [&] {
        // A printer option disabled for want of printers is never the one shown chosen.
        auto* printerOption = control<QRadioButton>(dialog, "Opt", 0);
        EXPECT_FALSE(!printerOption->isEnabled() && printerOption->isChecked());
        EXPECT_TRUE(printerOption->isChecked() || control<QRadioButton>(dialog, "Opt", 1)->isChecked());
        EXPECT_EQ(text(control(dialog, "txtFichero")), "LF_B12345674_1T_N_20141217.TXT");
        // The file option is chosen explicitly because the one preselected may depend on the
        // printers of the machine.
        control<QRadioButton>(dialog, "Opt", 1)->setChecked(true);
        // No leaves the dialog open and nothing accepted; the second click, answered Yes, accepts
        // the same name and lets the modal run return.
        testsupport::ui().answerMessage(platform::vb::No);
        dialog.Cmd_Click(0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.booAceptar);
        testsupport::ui().answerMessage(platform::vb::Yes);
        dialog.Cmd_Click(0);
    });
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_TRUE(dialog.booGenerarFichero);
    // The result is the full path, although the text box shows only the file name.
    EXPECT_EQ(dialog.strFicheroSalida, folder + "/LF_B12345674_1T_N_20141217.TXT");
    EXPECT_EQ(testsupport::ui().boxes().back().text, "El fichero ya existe, ¿Desea sobre-escribirlo?");
}

// Tests the print-selection dialog by itself, with a new dialog for each typed value so that no
// case inherits the state of the one before.
class PrintSelectionTest : public ListingsWindowTest {};

TEST_F(PrintSelectionTest, AcceptsOnlyAPositiveNumberOfCopies)
{
    const struct {
        const char* typed;
        bool accepted;
        std::int32_t copies;
    } cases[] = {{"0", false, 0}, {"ab", false, 0}, {"", false, 0}, {"-3", false, 0}, {"12", true, 12}};
    for (const auto& c : cases) {
        F_IMP_SEL dialog;
        dialog.strTitulo = "Declarantes";
        // Boxes are cleared for each case, otherwise the last box of an earlier refusal could
        // satisfy the checks below.
        testsupport::ui().clear();
        runModal(dialog, [&] {
            // The dialog proposes one copy, but a refused entry leaves lngCopias at 0 and not at
            // that proposal.
            EXPECT_EQ(text(control(dialog, "txt", 1)), "1");
            EXPECT_EQ(text(control(dialog, "Cmd", 0)), "Aceptar");
            control<QLineEdit>(dialog, "txt", 1)->setText(c.typed);
            if (!c.accepted) testsupport::ui().answerMessage(platform::vb::OK);
            dialog.Cmd_Click(0);
        });
        EXPECT_EQ(dialog.booAceptarPulsado, c.accepted) << c.typed;
        EXPECT_EQ(dialog.lngCopias, c.copies) << c.typed;
        if (!c.accepted) {
            ASSERT_FALSE(testsupport::ui().boxes().empty());
            EXPECT_EQ(testsupport::ui().boxes().back().text, "El número de copias debe ser mayor que cero.");
            // The box takes its title from strTitulo, which the caller sets.
            EXPECT_EQ(testsupport::ui().boxes().back().title, "Declarantes");
        }
    }
}

}  // namespace

// ---- the printer destination ----------------------------------------------

#include <QByteArray>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <map>

#include "listings/ListingFile.h"
#include "listings/ui/ListingPrinter.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"

namespace {

// The text lines of each page of a PDF that Qt wrote: the content streams
// are inflated, the glyphs mapped back through the font's ToUnicode table
// and placed by their positions in a fixed-pitch grid.
std::vector<std::vector<std::string>> pdfPages(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no pages, which the caller's check on the page count then
    // reports.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    std::vector<QByteArray> streams;
    // Each search resumes six characters on, the length of "stream". The word also occurs inside
    // "endstream", so a match preceded by "end" is skipped.
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 6)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        qsizetype start = at + 6;
        // The data begins after the line end that follows the keyword, either \r\n or \n alone.
        if (pdf[start] == '\r') ++start;
        if (pdf[start] == '\n') ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray body = pdf.mid(start, end - start);
        // qUncompress expects four bytes with the unpacked size, highest byte first, before the
        // zlib data, and a PDF stream has none. The size is a generous guess: a body of 1000 bytes
        // gives 51024, written as 00 00 C7 50.
        const quint32 room = static_cast<quint32>(body.size() * 50 + 1024);
        QByteArray sized(4, '\0');
        for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((room >> (24 - 8 * i)) & 0xFF);
        const QByteArray inflated = qUncompress(sized + body);
        // A stream that does not inflate is kept as it stands, which covers those stored without
        // compression.
        streams.push_back(inflated.isEmpty() ? body : inflated);
    }
    std::map<int, char32_t> unicode;
    // This form lists a character for each glyph: <0000> <0002> [<0041> <0042> <0043>] maps glyphs
    // 0, 1 and 2 to A, B and C.
    const QRegularExpression range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*\[([^\]]*)\])");
    const QRegularExpression single(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)");
    const QRegularExpression hex(R"(<([0-9A-Fa-f]+)>)");
    for (const QByteArray& s : streams) {
        if (!s.contains("begincmap")) continue;
        QString text = QString::fromLatin1(s);
        for (auto m = range.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            int glyph = match.captured(1).toInt(nullptr, 16);
            for (auto h = hex.globalMatch(match.captured(3)); h.hasNext();)
                unicode[glyph++] = static_cast<char32_t>(h.next().captured(1).toUInt(nullptr, 16));
        }
        // The bracketed entries must be removed before the next search. Otherwise the list <0041>
        // <0042> <0043> would itself be read as a range, mapping glyph 41 to character 43.
        text.replace(range, "");
        for (auto m = single.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const int first = match.captured(1).toInt(nullptr, 16), last = match.captured(2).toInt(nullptr, 16);
            const int base = match.captured(3).toInt(nullptr, 16);
            // Here a range has one starting character and counts up from it: <0005> <0007> <0061>
            // maps glyphs 5, 6 and 7 to a, b and c.
            for (int g = first; g <= last; ++g) unicode[g] = static_cast<char32_t>(base + g - first);
        }
    }
    // The printer draws each line with one call: one text object (BT ... ET)
    // per line, its glyphs placed by relative moves of one advance each.
    std::vector<std::vector<std::string>> pages;
    // One pattern finds both moves and glyphs in the order they occur. Group 3 is filled only for
    // a glyph, which is how the loop tells them apart.
    const QRegularExpression op(R"((-?[0-9.]+)\s+(-?[0-9.]+)\s+Td|<([0-9A-Fa-f]+)>\s*Tj)");
    for (const QByteArray& s : streams) {
        // Only streams that show text count as pages, so fonts and other data are passed over, and
        // a page without text would not appear in the result.
        if (!s.contains(" Tj")) continue;
        std::vector<std::string> lines;
        QList<QByteArray> blocks;
        for (qsizetype at = s.indexOf("\nBT\n"); at >= 0;) {
            const qsizetype next = s.indexOf("\nBT\n", at + 4);
            // The marker is four characters long and is left out of the block. The last block has
            // no successor and runs to the end of the stream.
            blocks.push_back(s.mid(at + 4, next < 0 ? -1 : next - at - 4));
            at = next;
        }
        for (const QByteArray& block : blocks) {
            // Glyphs are keyed by column, so the map yields them from left to right whatever order
            // they were drawn in.
            std::map<int, char32_t> chars;
            double x = 0, advance = 0;
            bool first = true;
            for (auto m = op.globalMatch(QString::fromLatin1(block)); m.hasNext();) {
                const auto match = m.next();
                if (!match.captured(3).isEmpty()) {
                    // The font's blank is also its tab: either is a blank here.
                    const char32_t c = unicode[match.captured(3).toInt(nullptr, 16)];
                    // Adding 0.5 rounds to the nearest column: with an advance of 5, a position of
                    // 15.02 gives column 3. Until the advance is known the glyph is the line's
                    // first and goes in column 0.
                    chars[advance > 0 ? static_cast<int>(x / advance + 0.5) : 0] = c == U'\t' ? U' ' : c;
                    continue;
                }
                const double dx = match.captured(1).toDouble();
                // The first move places the whole line and is not counted; the next one to the
                // right sets the advance. Moves of 40, 5 and 5 put three glyphs at 0, 5 and 10,
                // which are columns 0, 1 and 2.
                if (!first && advance == 0 && dx > 0) advance = dx;
                if (!first) x += dx;
                first = false;
            }
            std::string line;
            int column = 0;
            // Columns without a glyph are filled with blanks, so text keeps its position in the
            // line.
            for (const auto& [c, ch] : chars) {
                while (column < c) line += ' ', ++column;
                runtime::appendChar(line, ch);
                ++column;
            }
            lines.push_back(line);
        }
        pages.push_back(lines);
    }
    return pages;
}

// Only trailing blanks are dropped, and from both sides of the comparison. Leading and inner
// blanks still count, so a shifted column is noticed.
std::string rtrim(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST_F(ListingsWindowTest, APdfPrinterReceivesTheSameLinesAsTheFile)
{
    // The same listing is produced twice from the same book, once for each destination, so any
    // difference comes from how the destination handles its lines.
    auto loaded = env.catalogueOverShipped();
    listings::clsListadoFacturas* listing = loaded->listado("L_EXP");
    ASSERT_TRUE(listing);
    const std::string path = (testsupport::installFolder() / "LF.TXT").string();
    listings::ListingFile file;
    file.Abrir(path);
    bool stopped = false;
    ASSERT_TRUE(listing->GenerarInforme(env.book->Dtb(), false, false, "B12345674", "1T", "N", file, stopped));
    // The file is closed before it is read back, so that everything written has reached it.
    file.Cerrar();

    const QString pdfPath = QString::fromStdString((testsupport::installFolder() / "LF.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    // Output to PDF needs no installed printer and leaves a file whose text can be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    listingsui::ListingPrinter printed(printer);
    ASSERT_TRUE(listing->GenerarInforme(env.book->Dtb(), false, false, "B12345674", "1T", "N", printed, stopped));
    // The PDF has to be finished before pdfPages opens it.
    ASSERT_TRUE(printed.Terminar());
    // The test never sets the orientation, so landscape must have been chosen while printing.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    std::ifstream in(path, std::ios::binary);
    // The file is in the ANSI code page while the PDF yields Unicode characters, so the bytes are
    // converted to UTF-8 or accented letters would not match.
    const std::string bytes = platform::toUtf8(platform::CodePage::Ansi,
                                               std::string((std::istreambuf_iterator<char>(in)), {}));
    std::vector<std::string> expected;
    // Each line ends in \r\n, and the search resumes two characters past its start. Anything after
    // the last line end would be ignored.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        expected.push_back(rtrim(bytes.substr(at, end - at)));
    const auto pages = pdfPages(pdfPath);
    // Two invoices fit on one page. The comparison needs that, as it sets the whole file against
    // the first page only.
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> shown;
    for (const std::string& line : pages[0]) shown.push_back(rtrim(line));
    EXPECT_EQ(shown, expected);
}

}  // namespace
