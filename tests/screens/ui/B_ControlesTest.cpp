// Control kinds on a small form with one control of each kind: lookup,
// captions, values both ways and preparation; then a screen definition put
// on the form in both languages.
#include "screens/ui/B_Controles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "screens/ui/Pantallas.h"
#include "support/FormTest.h"

namespace {

// Ownership follows Qt's parent rule: the controls and the menu action are children of form, so
// the plain pointers stay valid as long as form lives and must not be deleted by a test.
class ControlKinds : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form.setObjectName("F_PRUEBA");
        form.resize(400, 300);
        add(txt0 = new QLineEdit(&form), "txt", 0);
        add(txtSolo = new QLineEdit(&form), "txtSolo");
        add(ctl = new ctlTextBox(&form), "ctl");
        add(chk = new QCheckBox(&form), "chk");
        add(opt0 = new QRadioButton(&form), "opt", 0);
        add(opt1 = new QRadioButton(&form), "opt", 1);
        add(cbo = new QComboBox(&form), "cbo");
        // Code 7 occurs twice, so a test can tell that a value selects the first match. The code
        // is kept in the item data as well as in the text.
        for (int code : {3, 7, 7}) cbo->addItem(QString::number(code), code);
        // Qt selects the first entry added to an empty combo box; -1 starts the tests without a
        // selection.
        cbo->setCurrentIndex(-1);
        add(lbl1 = new QLabel("lbl_", &form), "lbl", 1);
        add(lbl2 = new QLabel("lbl_", &form), "lbl", 2);
        add(cmd = new QPushButton("cmd_", &form), "cmd");
        add(fra = new QGroupBox("fra_", &form), "fra");
        mnu = new QAction("mnu_", &form);
        // An action is no QWidget, so add() cannot take it; it is named directly and added to the
        // actions of the form.
        mnu->setObjectName("mnuArchivo");
        form.addAction(mnu);
    }
    // Index -1 marks a single control; 0 and above mark an element of a control array. The object
    // name built here is what the lookups by name and index depend on.
    void add(QWidget* control, const char* name, int index = -1)
    {
        control->setObjectName(baseui::controlObjectName(name, index));
    }
    std::string read(QObject* control, const char* kind)
    {
        // The starting text tells a value that was set to empty from one that was never set.
        std::string value = "unset";
        B_Controles::RecuperarValorControl(control, kind, value);
        return value;
    }

    QWidget form;
    QLineEdit *txt0 = nullptr, *txtSolo = nullptr;
    ctlTextBox* ctl = nullptr;
    QCheckBox* chk = nullptr;
    QRadioButton *opt0 = nullptr, *opt1 = nullptr;
    QComboBox* cbo = nullptr;
    QLabel *lbl1 = nullptr, *lbl2 = nullptr;
    QPushButton* cmd = nullptr;
    QGroupBox* fra = nullptr;
    QAction* mnu = nullptr;
};

TEST_F(ControlKinds, ControlsAreFoundByNameIndexAndKind)
{
    // TXT finds txt(0), so case does not count. For the kind FORM the name and index are ignored:
    // 'whatever' with 5 gives the form itself. MENU has to find an action, which is not a widget.
    struct Case {
        const char* name;
        int index;
        const char* kind;
        QObject* expected;
    } cases[] = {
        {"txtSolo", -1, "TEXTBOX", nullptr}, {"TXT", 0, "TEXTBOX", nullptr}, {"whatever", 5, "FORM", nullptr},
        {"mnuArchivo", -1, "MENU", nullptr},
    };
    // Filled in by position, so these indexes must follow the order of the rows above.
    cases[0].expected = txtSolo;
    cases[1].expected = txt0;
    cases[2].expected = &form;
    cases[3].expected = mnu;
    for (const Case& c : cases) {
        QObject* found = nullptr;
        EXPECT_TRUE(B_Controles::booAsignarControl(&form, c.name, c.index, c.kind, found)) << c.name;
        EXPECT_EQ(found, c.expected) << c.name;
    }
    // A single control is no array member, and an array member is no single control.
    for (auto [name, index] : {std::pair{"txtSolo", 0}, std::pair{"txt", -1}}) {
        // Each failed lookup shows a box, so each pass sets its own answer before the call.
        testsupport::ui().answerMessage(platform::vb::OK);
        QObject* found = nullptr;
        EXPECT_FALSE(B_Controles::booAsignarControl(&form, name, index, "TEXTBOX", found)) << name;
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Asignar control");
    }
}

TEST_F(ControlKinds, ValuesAreWrittenAndReadAsTexts)
{
    // Reading trims, and the yes/no kinds give S or N. CHECK takes 's' as yes and 'X' as no, while
    // OPTION takes an empty text as yes. The order of the opt1 rows counts: the first switches it
    // on, so the second has to clear a checked radio button, which a plain setChecked(false) does
    // not do in an auto-exclusive group.
    struct Case {
        QObject* control;
        const char* kind;
        const char* written;
        const char* read;
    } cases[] = {
        {txt0, "TEXTBOX", "  abc ", "abc"}, {txt0, "textbox", "x", "x"},   {ctl, "CUSTOM_TEXTBOX", " 12 ", "12"},
        {chk, "CHECK", "s", "S"},           {chk, "CHECK", "X", "N"},      {opt1, "OPTION", "", "S"},
        {opt1, "OPTION", " n ", "N"},       {lbl1, "LABEL", " Hola ", "Hola"}, {cbo, "COMBO", "7", "7"},
    };
    for (const Case& c : cases) {
        B_Controles::AsignarValorControl(c.control, c.kind, c.written);
        EXPECT_EQ(read(c.control, c.kind), c.read) << c.kind << " '" << c.written << "'";
    }
    // Writing keeps the blanks; only the reading above trimmed them.
    EXPECT_EQ(lbl1->text(), " Hola ");
    EXPECT_EQ(cbo->currentIndex(), 1);  // the first entry with the code
    // Neither an absent code nor an empty text moves the selection or shows a message.
    B_Controles::AsignarValorControl(cbo, "COMBO", "9");
    B_Controles::AsignarValorControl(cbo, "COMBO", "");
    EXPECT_EQ(cbo->currentIndex(), 1);
    // Only a full check mark counts as S.
    chk->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(read(chk, "CHECK"), "N");
    cbo->setCurrentIndex(-1);
    EXPECT_EQ(read(cbo, "COMBO"), "");
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    testsupport::ui().answerMessage(platform::vb::OK);
    // 40000 exceeds 32767, the largest 16-bit integer, and is reported, unlike the absent but
    // small 9.
    B_Controles::AsignarValorControl(cbo, "COMBO", "40000");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Control: Asignar Valor");
    testsupport::ui().answerMessage(platform::vb::OK);
    // This kind has no value to read: the result is emptied, replacing 'unset', and a message
    // names the kind.
    EXPECT_EQ(read(cmd, "BOTON"), "");
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Tipo de control no tratable: 'BOTON'");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Recuperar Valor");
}

TEST_F(ControlKinds, CaptionsGoOnCaptionedKindsOnly)
{
    B_Controles::AsignarDescripcionControl(&form, "FORM", "Formulario");
    B_Controles::AsignarDescripcionControl(lbl1, " label ", "Etiqueta");
    B_Controles::AsignarDescripcionControl(chk, "CHECK", "Casilla");
    B_Controles::AsignarDescripcionControl(opt0, "OPTION", "Opción");
    B_Controles::AsignarDescripcionControl(cmd, "BOTON", "Aceptar");
    B_Controles::AsignarDescripcionControl(fra, "FRAME", "Marco");
    B_Controles::AsignarDescripcionControl(mnu, "MENU", "Archivo");
    // Known kinds without a caption are skipped in silence, so a screen definition may list them;
    // an unknown kind such as IMAGEN below is reported.
    for (auto [control, kind] : {std::pair<QObject*, const char*>{txt0, "TEXTBOX"}, {ctl, "CUSTOM_TEXTBOX"},
                                 {ctl, "CUSTOM_SINO"}, {cbo, "COMBO"}})
        B_Controles::AsignarDescripcionControl(control, kind, "no");
    EXPECT_EQ(form.windowTitle(), "Formulario");
    // A form inside another window (a child of the main window's frame).
    QWidget frame;
    auto* child = new QWidget(&frame);
    B_Controles::AsignarDescripcionControl(child, "FORM", "Hija");
    EXPECT_EQ(child->windowTitle(), "Hija");
    EXPECT_EQ(lbl1->text(), "Etiqueta");
    EXPECT_EQ(chk->text(), "Casilla");
    EXPECT_EQ(opt0->text(), "Opción");
    EXPECT_EQ(cmd->text(), "Aceptar");
    EXPECT_EQ(fra->title(), "Marco");
    EXPECT_EQ(mnu->text(), "Archivo");
    EXPECT_EQ(txt0->text(), "");
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    testsupport::ui().answerMessage(platform::vb::OK);
    B_Controles::AsignarDescripcionControl(lbl2, "IMAGEN", "x");
    EXPECT_EQ(testsupport::ui().boxes().back().text, "No se encuentra el tipo de control 'IMAGEN' del control 'lbl(2)'");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Asignar Descripcion");
}

TEST_F(ControlKinds, PreparationSetsWhatEachKindOffers)
{
    // The properties are read by name, and Qt gives an invalid value for a name the widget lacks,
    // which reads as 0, false or an empty text. A property renamed in the widget therefore has to
    // be renamed here too. The alignment ' der ' is trimmed and becomes 1.
    B_Controles::InicializarControl(ctl, "CUSTOM_TEXTBOX", " der ", "IMPORTE", false, true, 12, "Importe", 2, 9, false,
                                    false, true, false, ",.", "*");
    EXPECT_EQ(ctl->property("intAlineacion").toInt(), 1);
    EXPECT_EQ(ctl->property("lngMaxLength").toInt(), 12);
    EXPECT_EQ(ctl->property("strFormato").toString(), "IMPORTE");
    EXPECT_EQ(ctl->property("lngNumeroMaximoDigitos").toInt(), 9);
    EXPECT_FALSE(ctl->property("booSigno").toBool());
    EXPECT_TRUE(ctl->property("booDigitos").toBool());
    EXPECT_EQ(ctl->property("strToolTipText").toString(), "Importe");
    EXPECT_EQ(ctl->property("strProhibidos").toString(), "*");

    B_Controles::InicializarControl(txtSolo, "TEXTBOX", "CEN", "", true, false, 5, "Nombre", 0, 0, true, false, false,
                                    false, "", "");
    EXPECT_EQ(txtSolo->maxLength(), 5);
    // The alignment also holds a vertical flag, so one flag is tested instead of the whole value.
    EXPECT_TRUE(txtSolo->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(txtSolo->toolTip(), "Nombre");
    // Written in small letters the kind gets the tooltip only.
    B_Controles::InicializarControl(txt0, "textbox", "DER", "", true, false, 5, "Otro", 0, 0, true, false, false,
                                    false, "", "");
    // 32767 is the default of QLineEdit, so the 5 was not applied. Preparation needs the kind in
    // capitals here, whereas values are written and read with 'textbox' too.
    EXPECT_EQ(txt0->maxLength(), 32767);
    EXPECT_FALSE(txt0->alignment() & Qt::AlignRight);
    EXPECT_EQ(txt0->toolTip(), "Otro");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ControlKinds, ADefinitionPutsTheCaptionsOfTheLanguage)
{
    clsDefinicionPantalla definition;
    definition.strPantalla = "F_PRUEBA";
    // A row has no keys: its meaning lies in the order screen, control, index, Castilian, Basque,
    // kind, which is the column order of DEFINICIONES_PAN. The index is passed as a text.
    auto entry = [&](const char* control, const char* index, const char* cas, const char* eus, const char* kind) {
        auto row = runtime::Collection::create();
        for (const char* text : {"F_PRUEBA", control, index, cas, eus, kind}) row->add(runtime::Variant(text));
        definition.Controles->add(runtime::Variant(row));
    };
    entry("F_PRUEBA", "-1", "Prueba 2014", "Proba 2014", "FORM");
    entry("lbl", "1", "Fecha", "Data", "LABEL");
    entry("opt", "", "Por código", "Kodearen arabera", "OPTION");  // no index: element 0
    entry("txtSolo", "-1", "no", "ez", "TEXTBOX");
    entry("cmd", "-1", "Aceptar", "Onartu", "BOTON");

    // Only a capital E selects Basque; an empty text or a small e falls back to Castilian.
    for (const char* castilian : {"C", "", "e"}) {
        screensui::booInicializarPantalla(definition, &form, castilian, false);
        EXPECT_EQ(form.windowTitle(), "Prueba 2014") << castilian;
        EXPECT_EQ(opt0->text(), "Por código");
    }
    screensui::booInicializarPantalla(definition, &form, "E", false);
    EXPECT_EQ(form.windowTitle(), "Proba 2014");
    EXPECT_EQ(lbl1->text(), "Data");
    EXPECT_EQ(opt0->text(), "Kodearen arabera");
    EXPECT_EQ(cmd->text(), "Onartu");
    EXPECT_EQ(lbl2->text(), "lbl_");
    EXPECT_EQ(txtSolo->text(), "");
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    // A control the form lacks is reported and the next entries still run.
    entry("lblFalta", "-1", "x", "y", "LABEL");
    // Placed after the missing control, so its caption proves that the loop went on.
    entry("fra", "-1", "Marco", "Markoa", "FRAME");
    testsupport::ui().answerMessage(platform::vb::OK);
    screensui::booInicializarPantalla(definition, &form, "C", false);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Asignar control");
    EXPECT_EQ(fra->title(), "Marco");
}

TEST_F(ControlKinds, CentringPutsTheFormInTheMiddleOfTheScreenEvenWhenItIsWider)
{
    const QRect area = form.screen()->geometry();
    clsDefinicionPantalla empty;
    form.resize(area.width() / 2, area.height() / 2);
    screensui::booInicializarPantalla(empty, &form, "C", true);
    // Halving whole pixels may shift the centre by one, hence the tolerance.
    EXPECT_NEAR(form.frameGeometry().center().x(), area.center().x(), 1);
    EXPECT_NEAR(form.frameGeometry().center().y(), area.center().y(), 1);

    // The form is 200 pixels wider than the screen: centred, about 100 hang over on each side, so
    // its left edge lies before that of the screen instead of being held at it.
    form.resize(area.width() + 200, 100);
    screensui::booInicializarPantalla(empty, &form, "C", true);
    EXPECT_LT(form.frameGeometry().left(), area.left());
    screensui::booInicializarPantalla(empty, &form, "C", false);
    EXPECT_LT(form.frameGeometry().left(), area.left());  // not moved without the flag
}

}  // namespace
