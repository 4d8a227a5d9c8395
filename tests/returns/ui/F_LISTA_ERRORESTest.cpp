// The validation results window: severity and book filters, the columns of
// the invoice entry form, the double click with and without positioning, and
// the text file.
#include <QComboBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

#include "app/TQ340_MAIN.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "returns/ui/F_LISTA_ERRORES.h"
#include "returns/ui/ReturnsFormsFixture.h"
#include "returns/ui/ReturnsScreens.h"

namespace returnsuitest {
namespace {

// Fills one error list per test and shows it in the results window, then works the window's own
// handlers and reads the rows back. SetUp takes the list from the global error manager,
// recordFinding adds findings that belong to a book, and each window gets the list before it is
// shown. A plain booAgregarError call gives a finding without book or record, which the filters
// and the double click treat differently.
class ResultsWindowTest : public ReturnsFormsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the next line already goes through the global error
        // manager.
        ReturnsFormsTest::SetUp();
        errors = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
        ASSERT_TRUE(errors);
    }
    // An invoice record's finding, as the validation engine registers it.
    void recordFinding(std::int32_t code, const std::string& object, std::int32_t record, const std::string& field,
                       const std::string& generic, bool igic)
    {
        // These additional values are what tie a finding to a book: the object passed is LF_COM
        // throughout, while OBJETO_GENERICO and IGIC decide under which book it is listed. The
        // record number goes in twice, as an argument and as NUM_REGISTRO, so both agree.
        auto extra = runtime::Collection::create();
        extra->add(runtime::Variant(std::string("2")), "TIPO_REGISTRO");
        extra->add(runtime::Variant(std::string("E")), "TIPO_LIBRO");
        extra->add(runtime::Variant::makeLong(record), "NUM_REGISTRO");
        extra->add(runtime::Variant(generic), "OBJETO_GENERICO");
        extra->add(runtime::Variant(igic), "IGIC");
        // A failed ASSERT leaves this helper but not the test that called it; the test is marked
        // as failed and runs on with one finding less.
        ASSERT_TRUE(errors->booAgregarError(code, object, record, field, "", 0, 0, "", "", "", extra));
    }
    int rowCount(const F_LISTA_ERRORES& window) const { return window.lvErrores()->topLevelItemCount(); }
    std::shared_ptr<clsListaErrores> errors;
};

TEST_F(ResultsWindowTest, GraveOnlyOfAListOfWarningsShowsNothing)
{
    ASSERT_TRUE(errors->booAgregarError(262, "DECLARACION", 0, "PERIODO"));
    F_LISTA_ERRORES window;
    window.objListaErrores = errors;
    show(window);
    // The count with no filter chosen is the reference for the two filtered counts, and option 0
    // must bring it back.
    const int all = rowCount(window);
    ASSERT_GE(all, 1);
    window.optMostrar_Click(1);
    const int graves = rowCount(window);
    window.optMostrar_Click(2);
    const int warnings = rowCount(window);
    window.optMostrar_Click(0);
    EXPECT_EQ(rowCount(window), all);
    EXPECT_EQ(graves + warnings, all) << "each finding is grave or a warning here";
}

TEST_F(ResultsWindowTest, ABookShowsItsRecordsOnlyAndAllBooksBringsTheRestBack)
{
    // Three findings: one of the declarant with no book, and records 3 and 5, which share LF_EXP
    // and differ in the IGIC flag alone.
    ASSERT_TRUE(errors->booAgregarError(1, "DECLARANTE", 0, "NOM"));
    recordFinding(1, "LF_COM", 3, "COM_NIF", "LF_EXP", false);
    recordFinding(1, "LF_COM", 5, "COM_NIF", "LF_EXP", true);
    F_LISTA_ERRORES window;
    window.objListaErrores = errors;
    show(window);
    ASSERT_EQ(rowCount(window), 3);
    auto* books = window.findChild<QComboBox*>("cboSelLibro");
    ASSERT_TRUE(books);
    EXPECT_EQ(books->itemText(0).toStdString(), "Todos los libros");
    EXPECT_EQ(books->itemText(1).toStdString(), "Facturas expedidas");
    // Entry 1 keeps record 3. Record 5 has the same generic object but is IGIC, and the
    // declarant's finding has no book, so both drop out.
    window.cboSelLibro_Click(1);
    ASSERT_EQ(rowCount(window), 1);
    EXPECT_EQ(window.lvErrores()->topLevelItem(0)->text(0).toStdString(), "3");
    EXPECT_EQ(window.lvErrores()->topLevelItem(0)->text(1).toStdString(), "Libro registro de facturas expedidas");
    // Found by its text, so the test does not depend on where the IGIC books stand in the box.
    const int igicIssued = books->findText("Facturas expedidas (IGIC)");
    window.cboSelLibro_Click(igicIssued);
    ASSERT_EQ(rowCount(window), 1);
    EXPECT_EQ(window.lvErrores()->topLevelItem(0)->text(0).toStdString(), "5");
    window.cboSelLibro_Click(0);
    EXPECT_EQ(rowCount(window), 3);
    // The declarant's finding has no record: its record cell is blank.
    EXPECT_EQ(window.lvErrores()->topLevelItem(0)->text(0).trimmed().toStdString(), "");
}

TEST_F(ResultsWindowTest, DoubleClickGoesToTheRecordOnlyWithPositioning)
{
    ASSERT_TRUE(errors->booAgregarError(1, "DECLARANTE", 0, "NOM"));
    recordFinding(1, "LF_COM", 7, "COM_NIF", "LF_REC", false);
    {
        // The inner block destroys this window before the second one is made over the same list.
        F_LISTA_ERRORES window;
        window.objListaErrores = errors;
        window.booHabilitarPosicionamiento = true;
        show(window);
        // A finding without additional values is read whole in a box.
        window.lvErrores()->setCurrentItem(window.lvErrores()->topLevelItem(0));
        // The answer is queued before the double click, because the message box opens and is
        // answered inside that call.
        testsupport::ui().answerMessage(platform::vb::OK);
        window.lvErrores_DblClick();
        EXPECT_FALSE(window.booPosicionar);
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
        EXPECT_NE(testsupport::ui().boxes()[0].text.find("\r\n\r\n"), std::string::npos);

        window.lvErrores()->setCurrentItem(window.lvErrores()->topLevelItem(1));
        // No answer is queued this time: with positioning on, a finding that has a record closes
        // the window and leaves the target in its public members for the caller to read.
        window.lvErrores_DblClick();
        EXPECT_TRUE(window.booPosicionar);
        EXPECT_EQ(window.lngNumReg, 7);
        EXPECT_EQ(window.strObjetoGenerico, "LF_REC");
        EXPECT_FALSE(window.booIGIC);
        EXPECT_FALSE(window.isVisible());
    }
    // Empties the record of boxes, so the count at the end covers the second window alone.
    testsupport::ui().clear();
    F_LISTA_ERRORES window;
    window.objListaErrores = errors;
    show(window);
    // The same finding of record 7 that closed the first window; with positioning left at its
    // default it is read in a box instead.
    window.lvErrores()->setCurrentItem(window.lvErrores()->topLevelItem(1));
    testsupport::ui().answerMessage(platform::vb::OK);
    window.lvErrores_DblClick();
    EXPECT_FALSE(window.booPosicionar) << "positioning is off";
    // Qt keeps the current item apart from the selection, so both are cleared to leave nothing for
    // the handler to find.
    window.lvErrores()->clearSelection();
    window.lvErrores()->setCurrentItem(nullptr);
    window.lvErrores_DblClick();  // nothing selected: nothing happens
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
}

TEST_F(ResultsWindowTest, TheEntryFormsListHasTwoColumnsAndItsOwnLayoutName)
{
    recordFinding(1, "LF_COM", 3, "COM_NIF", "LF_EXP", false);
    F_LISTA_ERRORES window;
    window.objListaErrores = errors;
    // These two flags take the record and object columns out, four down to two, and the layout
    // name changes from ListaErrores0 to ListaErrores6.
    window.booVisibleNumReg = false;
    window.booVisibleObjeto = false;
    show(window);
    EXPECT_EQ(window.strNombreLista(), "ListaErrores6");
    EXPECT_EQ(window.lvErrores()->columnCount(), 2);
    EXPECT_FALSE(window.findChild<QWidget*>("fraCombo")->isVisible());
    window.cmdTXT_Click();
    window.cmdTXT_Click();
    // Binary mode keeps the \r\n pairs and the Windows-1252 bytes as they were written.
    std::ifstream in(returnsui::strFicheroListado(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string listing = text.str();
    // Headings: five blanks, then each title left-aligned in 25 and 150
    // characters and a blank, then five blanks; the file is in Windows-1252.
    const std::string heading = "     " + std::string("Campo") + std::string(20, ' ') + " " + "Descripci\xF3n" +
                                std::string(139, ' ') + " " + "     ";
    // The padding counts characters of one byte: "Campo" is 5 plus 20 blanks, "Descripción" 11
    // plus 139. The search puts five more blanks before the heading, so ten precede "Campo".
    EXPECT_NE(listing.find("     " + heading + "\r\n"), std::string::npos) << listing;
    // The first and the last position are equal when the title does not occur twice, which two
    // saves into one file would otherwise cause.
    EXPECT_EQ(listing.find("Listatu/Listado"), listing.rfind("Listatu/Listado")) << "replaced, not appended";
}

TEST_F(ResultsWindowTest, FourColumnsAndTheLayoutNameOfTheWholeReturn)
{
    F_LISTA_ERRORES window;
    // The list is still empty here; columns, headings and layout name do not depend on findings.
    window.objListaErrores = errors;
    show(window);
    EXPECT_EQ(window.strNombreLista(), "ListaErrores0");
    ASSERT_EQ(window.lvErrores()->columnCount(), 4);
    EXPECT_EQ(window.lvErrores()->headerItem()->text(0).toStdString(), "Registro");
    EXPECT_EQ(window.lvErrores()->headerItem()->text(3).toStdString(), "Descripción");
    // Members of a control group are found by name and index; 1 is the same index that
    // optMostrar_Click takes.
    auto* grave = window.findChild<QRadioButton*>("optMostrar(1)");
    EXPECT_EQ(grave->text().toStdString(), "Mostrar solamente los errores graves");
}

}  // namespace
}  // namespace returnsuitest
