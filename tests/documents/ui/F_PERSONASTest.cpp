// The persons form: what leaving an identifier or a postal code box does to
// its text, a postal code handed over by the calling program completed with
// zeros at the end although nobody edited it, and the order Tab and Enter
// walk the boxes in.
#include "DocumentFormsFixture.h"
#include "documents/ui/DocumentsWindows.h"
#include "documents/ui/F_PERSONAS.h"
#include "screens/ui/B_Controles.h"

#include <QApplication>
#include <QtTest/QTest>

namespace documentstest {
namespace {

// Checks how the persons form completes identifiers and postal codes, first through its static
// functions and then through the boxes of an open form. The same short postal code ends
// differently by its path: leaving the box puts zeros in front, while a code that was handed over
// and never edited gets them at the end when Aceptar stores it. The form works on the fixture's
// letter and writes to DA_PERSONAS and to the letter's own table. In the test that stores a reply,
// the header goes in before the form is opened.
TEST(PersonsBoxes, APostalCodeIsWidenedWithZerosOrEmptiedWhenItIsNoNumber)
{
    // Zeros go in front up to five digits, so 4800 becomes 04800. A code worth zero counts as no
    // code, whatever its length, and empties the box.
    const std::pair<const char*, const char*> cases[] = {
        {"4800", "04800"}, {"48001", "48001"}, {"1", "00001"}, {"0", ""}, {"00000", ""}, {"abc", ""}, {"", ""}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(documentsui::F_PERSONAS::strCodigoPostalAlSalir(typed), shown) << typed;
}

TEST(PersonsBoxes, APostalCodeThatNeverPassedThroughTheBoxGetsItsZerosAtTheEnd)
{
    // 4800 becomes 48000 here, not 04800. A single digit gets one zero in front and three behind:
    // 7 becomes 07000, and so does 00007, whose leading zeros do not count. 04800 has its five
    // digits and stays, as do a longer code and an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "07000"},     {"00007", "07000"}, {"00003", "03000"}, {"480", "48000"}, {"4800", "48000"},
        {"48001", "48001"}, {"04800", "04800"}, {"480012", "480012"}, {"", ""}};
    for (const auto& [stored, completed] : cases)
        EXPECT_EQ(documentsui::F_PERSONAS::strCodigoPostalCompletado(stored), completed) << stored;
}

TEST(PersonsBoxes, AnIdentifierIsWidenedAndInCapitals)
{
    // The missing zero goes before the digits but after a leading letter, which makes nine
    // characters: 1234567Z becomes 01234567Z and X123456L becomes X0123456L. An empty identifier
    // is not filled up.
    const std::pair<const char*, const char*> cases[] = {
        {"12345678z", "12345678Z"}, {"1234567Z", "01234567Z"}, {"X123456L", "X0123456L"}, {"", ""}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(documentsui::F_PERSONAS::strNifAlSalir(typed), shown) << typed;
}

class PersonsForm : public DocumentFormsTest {
protected:
    // A new letter (alta) until its header was stored.
    void open(runtime::CollectionPtr taxpayer, bool alta = true)
    {
        // The connections, the screen and the prefixes come from the letter's own definition, so
        // the form gets those that belong to its kind.
        const documents::DefinicionDocumento& d = letter->Definicion();
        form = std::make_unique<documentsui::F_PERSONAS>();
        form->Inicializar(*letter, d.strObjeto, "C", alta, d.strConexionContribuyente, d.strConexionRepresentante,
                          d.strConexionCarta, d.strPantallaPersonas, d.strPrefijoContribuyente,
                          d.strPrefijoRepresentante, false, std::move(taxpayer), nullptr);
        form->setModal(false);
        show(*form);
    }
    std::unique_ptr<documentsui::F_PERSONAS> form;
};

TEST_F(PersonsForm, LeavingThePostalCodeBoxWidensIt)
{
    open(nullptr);
    QWidget* box = control(*form, "txt", 9);
    type(box, "4800");
    leave(box);
    EXPECT_EQ(FormTest::text(box), "04800");
    QWidget* nif = control(*form, "txt", 4);
    type(nif, "1234567z");
    leave(nif);
    EXPECT_EQ(FormTest::text(nif), "01234567Z");
}

TEST_F(PersonsForm, AHandedOverPostalCodeIsStoredWithItsZerosAfterTheHeader)
{
    // The header first, as the window asks: it brings the year and period.
    auto header = data();
    set(*header, "CONT_MODELO", runtime::Variant(std::string("340")));
    set(*header, "CONT_EJERCICIO", runtime::Variant(std::int32_t{2014}));
    set(*header, "CONT_PERIODO", runtime::Variant(std::string("6")));
    set(*header, "CONT_NUM_REQ", runtime::Variant(std::string("R-1")));
    // Without this row the year and period checked at the end would have nowhere to come from, so
    // the test stops here if it was not stored.
    ASSERT_TRUE(letter->booMEM_BAS(*header, "C", letter->Definicion().strConexionCabecera, true, false));
    auto taxpayer = runtime::Collection::create();
    taxpayer->add(runtime::Variant(std::string("B48123459")), "NIF");
    taxpayer->add(runtime::Variant(std::string("ZUBIA SL")), "NOM");
    taxpayer->add(runtime::Variant(std::string("KALEA")), "VIA");
    taxpayer->add(runtime::Variant(std::string("480")), "CPO");
    taxpayer->add(runtime::Variant(std::string("BILBAO")), "MUN");
    taxpayer->add(runtime::Variant(std::string("BIZKAIA")), "PRO");
    // No longer a new letter, as its header is stored. The postal code 480 enters with the
    // collection, and its box is never left.
    open(taxpayer, false);
    form->cmd_Click(0);
    EXPECT_TRUE(form->booAceptar);
    EXPECT_EQ(rows("SELECT NIF, NOMBRE, CPO FROM DA_PERSONAS"), (std::vector<std::string>{"B48123459|ZUBIA SL|48000"}));
    // The taxpayer stands in the one row that holds the header's year and period, so the persons
    // were added to that row and not to a second one.
    EXPECT_EQ(rows("SELECT CON_NIF, EJERCICIO, PERIODO FROM DA_REQUERIMIENTO"),
              (std::vector<std::string>{"B48123459|2014|6"}));
}

// Opens the same form for an appeal: the flag before the two persons is true here and false for a
// reply, and no taxpayer is handed over. The caller owns the form, so a test can make a new one
// for each key.
class AppealPersonsForm : public AppealFormsTest {
protected:
    void open(documentsui::F_PERSONAS& p_form)
    {
        const documents::DefinicionDocumento& d = letter->Definicion();
        p_form.Inicializar(*letter, d.strObjeto, "C", true, d.strConexionContribuyente, d.strConexionRepresentante,
                           d.strConexionCarta, d.strPantallaPersonas, d.strPrefijoContribuyente,
                           d.strPrefijoRepresentante, true, nullptr, nullptr);
        p_form.setModal(false);
        show(p_form);
    }
};

// The control the focus is in: the box, not its inner editor.
std::string focusedControl()
{
    // The focus may lie in a child of the control with another name, so the search climbs until a
    // name begins with txt or cmd. With no focus at all the answer is a question mark, which
    // matches no expected control.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const std::string name = w->objectName().toStdString();
        if (name.rfind("txt", 0) == 0 || name.rfind("cmd", 0) == 0) return name;
    }
    return "?";
}

TEST_F(AppealPersonsForm, TabAndEnterWalkTheRowsOnScreenTaxpayerFirst)
{
    // The order is that of the rows on screen, not of the indices: 24 stands between 7 and 8, and
    // the block from 4 to 13 comes before 0 to 3.
    const std::vector<std::string> rowsOnScreen = {
        "txt(4)",  "txt(5)",  "txt(6)",  "txt(7)",  "txt(24)", "txt(8)",  "txt(25)", "txt(9)",  "txt(10)",
        "txt(11)", "txt(12)", "txt(13)", "txt(0)",  "txt(1)",  "txt(2)",  "txt(3)",  "txt(14)", "txt(15)",
        "txt(16)", "txt(17)", "txt(26)", "txt(18)", "txt(27)", "txt(19)", "txt(20)", "txt(21)", "txt(22)",
        "txt(23)", "cmd(0)",  "cmd(1)"};
    // Enter moves on by the sender the program's registration of the letters installs.
    ASSERT_TRUE(documentsui::registerDocumentsComponents());
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        documentsui::F_PERSONAS form;
        open(form);
        control(form, "txt", 4)->setFocus();
        std::vector<std::string> walked{focusedControl()};
        // Enter on a button presses it: the walk by Enter ends at the last box.
        const std::size_t steps = key == Qt::Key_Tab ? rowsOnScreen.size() - 1 : rowsOnScreen.size() - 3;
        for (std::size_t i = 0; i < steps; ++i) {
            // The key goes to whatever has the focus at that moment, so one wrong step shows in
            // the rest of the walk as well.
            QTest::keyClick(QApplication::focusWidget(), key);
            walked.push_back(focusedControl());
        }
        // The starting box is in the walk too, hence one entry more than there were steps.
        EXPECT_EQ(walked, std::vector<std::string>(rowsOnScreen.begin(), rowsOnScreen.begin() + steps + 1)) << key;
    }
}

TEST_F(AppealPersonsForm, TheAppellantIsAcceptedFirstWithoutAYear)
{
    // Unlike the reply above, no header is stored before this form opens, and accepting it still
    // has to produce the appeal's row.
    documentsui::F_PERSONAS form;
    open(form);
    const std::pair<int, const char*> boxes[] = {
        {4, "B48123459"}, {5, "ZUBIA SL"}, {6, "KALEA"}, {9, "48001"}, {10, "BILBAO"}, {11, "BIZKAIA"}};
    for (const auto& [index, value] : boxes) {
        QWidget* box = control(form, "txt", index);
        type(box, value);
        // Each box is left before the next one is filled, so the corrections made on leaving run
        // as they do for a user.
        leave(box);
    }
    form.cmd_Click(0);
    EXPECT_TRUE(form.booAceptar);
    EXPECT_EQ(rows("SELECT CON_NIF FROM DA_RECURSO"), (std::vector<std::string>{"B48123459"}));
}

}  // namespace
}  // namespace documentstest
