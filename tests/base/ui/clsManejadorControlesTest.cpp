// The control binder on a real window: proportional layout in twips, values
// remembered in an INI file, and enabled flags saved and restored.
#include "base/ui/clsManejadorControles.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <fstream>

#include "base/ui/ctlTextBox.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"
#include "support/FormTest.h"

namespace {

using platform::vb::Information;
using platform::vb::OK;

// Each test gets its own form and children. The names in the form "cmd(0)" matter because the
// binder reports a lost control by its name and its index taken apart: 'cmd' and '0'. All four
// children have the form as parent, so the form deletes them, and a test may delete one early
// because Qt then takes it off the parent's list.
class clsManejadorControlesTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form.setWindowFlags(Qt::FramelessWindowHint);  // outer size = inner size, in whole pixels
        // 400 x 300 pixels are 6000 x 4500 twips at 15 twips a pixel, the reference size the first
        // test expects. The geometries below are in pixels of this size, so changing it changes
        // the figures in the layout tests.
        form.resize(400, 300);
        list = new QLabel(QStringLiteral("lista"), &form);
        list->setObjectName(QStringLiteral("lstDatos"));
        list->setGeometry(10, 20, 300, 200);
        accept = new QPushButton(QStringLiteral("Aceptar"), &form);
        accept->setObjectName(QStringLiteral("cmd(0)"));
        accept->setGeometry(20, 240, 80, 30);
        name = new ctlTextBox(&form);
        name->setObjectName(QStringLiteral("txt(0)"));
        name->setGeometry(120, 240, 100, 22);
        check = new QCheckBox(&form);
        check->setObjectName(QStringLiteral("chkRecordar"));
        check->setGeometry(240, 240, 20, 20);
        show(form);
        ini = (testsupport::tempRoot() / "F.INI").string();
    }

    // Looks at the latest box alone, so a test calls it straight after the step that raises the
    // box. The ASSERT guards back() on an empty list, but it leaves just this helper: the calling
    // test goes on.
    void expectBox(const std::string& text, const std::string& title, int style)
    {
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        const auto& box = testsupport::ui().boxes().back();
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.style, style);
    }

    QWidget form;
    // Plain pointers into the form's children. After a test deletes one, its pointer must not be
    // used again.
    QLabel* list = nullptr;
    QPushButton* accept = nullptr;
    ctlTextBox* name = nullptr;
    QCheckBox* check = nullptr;
    // Just a path in the temporary folder. No file is made here, so the first load of a test meets
    // a missing file and falls back on the defaults.
    std::string ini;
};

// The list is registered to grow in width and height, the button to move down by the fraction 1/2
// of the change in height.
TEST_F(clsManejadorControlesTest, ControlsFollowTheWindowFromTheirRegisteredGeometry)
{
    clsManejadorControles binder;
    binder.InicializarFormularioNormal(&form);
    EXPECT_EQ(binder.lngAnchoReferencia(), 6000);
    EXPECT_EQ(binder.lngAltoReferencia(), 4500);
    binder.AsignarControlAdaptable(list, true, true, false, false);
    binder.AsignarControlAdaptable(accept, false, false, false, true, 1, 2);

    // 60 pixels more each way at 15 twips a pixel make the 900 twips. The list takes the whole
    // change, 300 + 60 = 360 and 200 + 60 = 260; the button moves by 60 / 2 = 30, from 240 to 270,
    // and keeps its size.
    form.resize(460, 360);  // 900 twips wider and higher
    binder.Resize(&form);
    EXPECT_EQ(list->geometry(), QRect(10, 20, 360, 260));
    EXPECT_EQ(accept->geometry(), QRect(20, 270, 80, 30));  // half the change in height

    // Layout starts from the registered geometry and not from the present one, so coming back to
    // the reference size gives the first figures exactly, with no rounding carried over from
    // earlier resizes.
    form.resize(400, 300);  // back at the reference size: back where registered
    binder.Resize(&form);
    EXPECT_EQ(list->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(accept->geometry(), QRect(20, 240, 80, 30));

    // The change is -320 by -220, which would make the list 300 - 320 = -20 wide and 200 - 220 =
    // -20 high. Such a size is not applied, and the list stays at 300 x 200.
    form.resize(80, 80);  // smaller than the list: its last size stays
    binder.Resize(&form);
    EXPECT_EQ(list->size(), QSize(300, 200));
    // The button's position still follows: 240 - 220 / 2 = 130.
    EXPECT_EQ(accept->y(), 130);
}

// Four boxes come up in all: two from misuse before initialising, then two from a single Resize
// over a deleted control.
TEST_F(clsManejadorControlesTest, UseBeforeInitialisingAndAControlThatIsGone)
{
    clsManejadorControles binder;
    binder.Resize(&form);  // nothing registered: nothing shown
    // The reply is queued before the call that shows the box, one reply for each box expected.
    testsupport::ui().answerMessage(OK);
    binder.AsignarControlAdaptable(list, true, true, true, true);
    expectBox("No ha inicializado todavía el control", "Desarrollo", Information);
    testsupport::ui().answerMessage(OK);
    // The sizes given are valid, but the form is no MDI child, so the call is refused and the
    // binder stays uninitialised. This box carries no title and style 0.
    binder.InicializarFormularioMdiChild(&form, 6000, 4500);
    expectBox("Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal",
              "", 0);
    EXPECT_FALSE(binder.booInicializado());

    binder.InicializarFormularioNormal(&form);
    binder.AsignarControlAdaptable(accept, true, false, false, false);
    // Registered after the button, so its new width at the end shows that a control which can't be
    // found doesn't stop the loop.
    binder.AsignarControlAdaptable(list, true, false, false, false);
    // Deleted after registering, so the binder still holds an entry for a control the form no
    // longer has.
    delete accept;
    form.resize(430, 300);
    // Two replies, because one lost control raises two boxes: the failure of the search, titled
    // "Resize Control", and then the binder's own message.
    testsupport::ui().answerMessage(OK);
    testsupport::ui().answerMessage(OK);
    binder.Resize(&form);
    // An ASSERT, since the next line reads the third box by its position. The first two are those
    // of the misuse above.
    ASSERT_EQ(testsupport::ui().boxes().size(), 4u);
    EXPECT_EQ(testsupport::ui().boxes()[2].title, "Resize Control");
    expectBox("No se pudo recuperar el control 'cmd' de índice '0'.", "", Information);
    // 430 - 400 = 30 pixels more, so 300 + 30 = 330.
    EXPECT_EQ(list->width(), 330);  // the next control was laid out
}

// Runs the misuse and the lost control once in each of two languages, Spanish under "C" and Basque
// under "E", with a new binder each time.
TEST_F(clsManejadorControlesTest, BoxesSpeakTheProgramLanguage)
{
    struct Case {
        const char* language;
        const char* notInitialised;
        const char* title;
        const char* notNormal;
        const char* missing;
        const char* gone;
    } cases[] = {
        {"C", "No ha inicializado todavía el control", "Desarrollo",
         "Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal",
         "El elemento 'cmdOtro(3)' de la matriz de controles no existe", "No se pudo recuperar el control 'cmdOtro' de índice '3'."},
        {"E", "Oraindik ez duzu kontrola hasieratu", "Garapena",
         "Formulario arruntak (ez MDIchild) InicializarFormularioNormal funtzioarekin hasieratu behar dira",
         "Kontrol-matrizeko 'cmdOtro(3)' elementua ez dago", "Ezin izan da '3' indizeko 'cmdOtro' kontrola lortu."},
    };
    // Raised after each pass. The second binder is initialised on a form already 430 wide, so
    // repeating 430 would leave it no change of size to lay out; it gets 431.
    int width = 430;
    for (const Case& c : cases) {
        runtime::setSystemLanguage(c.language);
        auto* gone = new QPushButton(&form);
        gone->setObjectName(QStringLiteral("cmdOtro(3)"));
        clsManejadorControles binder;
        testsupport::ui().answerMessage(OK);
        binder.AsignarControlAdaptable(list, true, true, true, true);
        expectBox(c.notInitialised, c.title, Information);
        testsupport::ui().answerMessage(OK);
        binder.InicializarFormularioMdiChild(&form, 6000, 4500);
        expectBox(c.notNormal, "", 0);
        binder.InicializarFormularioNormal(&form);
        binder.AsignarControlAdaptable(gone, true, false, false, false);
        // Must come after the registration, which needs the living button, and before Resize,
        // which has to look for it in vain.
        delete gone;
        form.resize(width++, 300);
        // The failure of the search, then the binder's own word on it.
        testsupport::ui().answerMessage(OK);
        testsupport::ui().answerMessage(OK);
        binder.Resize(&form);
        const auto& boxes = testsupport::ui().boxes();
        // Boxes pile up over both passes, so the two of this Resize are counted from the end and
        // not from the start.
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[boxes.size() - 2].text, c.missing);
        expectBox(c.gone, "", Information);
    }
}

// Being inside a QMdiSubWindow is what makes the widget an MDI child here. The area owns the
// subwindow and that owns the child, so nothing is deleted by hand.
TEST_F(clsManejadorControlesTest, MdiChildTakesTheGivenReferenceSize)
{
    QMdiArea area;
    auto* child = new QWidget;
    QMdiSubWindow* sub = area.addSubWindow(child);
    clsManejadorControles binder;
    testsupport::ui().answerMessage(OK);
    // The reverse of the refusal on a plain form: an MDI child can't take its own size as
    // reference and must be given one.
    binder.InicializarFormularioNormal(child);
    expectBox("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild", "", 0);
    binder.InicializarFormularioMdiChild(child, 9000, -1);
    EXPECT_FALSE(binder.booInicializado());  // a negative size is stored and counts as not initialised
    // The same binder can be initialised again after a call that left it uninitialised.
    binder.InicializarFormularioMdiChild(child, 9000, 6000);
    EXPECT_TRUE(binder.booInicializado());
    EXPECT_NE(sub, nullptr);
}

// One binder goes through defaults, saving, loading, an empty value and an overlong one, so each
// step starts from the file the step before left.
TEST_F(clsManejadorControlesTest, RememberedValuesRoundTripThroughTheIniFile)
{
    clsManejadorControles binder;
    binder.InicializarFormularioNormal(&form);
    // Section, key and default are padded on purpose. All three are trimmed, as the file is later
    // read back under "Opciones" and "Nombre".
    binder.AsignarControlConMemoria(name, " Opciones ", " Nombre ", "  sin nombre ");
    // A check box is remembered as text: "1" for checked and "0" for unchecked, in the default as
    // in the file.
    binder.AsignarControlConMemoria(check, "Opciones", "Recordar", "1");
    binder.CargarControlesConMemoria(&form, ini);  // no file yet: the defaults, trimmed
    EXPECT_EQ(name->Text(), "sin nombre");
    EXPECT_TRUE(check->isChecked());

    name->setText("Ana");
    check->setChecked(false);
    binder.GuardarControlesConMemoria(&form, ini);
    EXPECT_EQ(platform::IniFile::readString(ini, "Opciones", "Nombre", "?"), "Ana");
    EXPECT_EQ(platform::IniFile::readString(ini, "Opciones", "Recordar", "?"), "0");

    // Both controls are moved away from the saved values first; otherwise a load that did nothing
    // would pass.
    name->setText("otro");
    check->setChecked(true);
    binder.CargarControlesConMemoria(&form, ini);
    EXPECT_EQ(name->Text(), "Ana");
    EXPECT_FALSE(check->isChecked());

    // A key with an empty value gives empty text, not the default; a long
    // value comes back cut to 255 characters.
    platform::IniFile::writeString(ini, "Opciones", "Nombre", "");
    binder.CargarControlesConMemoria(&form, ini);
    EXPECT_EQ(name->Text(), "");
    platform::IniFile::writeString(ini, "Opciones", "Nombre", std::string(300, 'z'));
    // The box must admit more than 255 characters, or its own limit could be what cuts the text of
    // 300.
    name->setLngMaxLength(400);
    binder.CargarControlesConMemoria(&form, ini);
    EXPECT_EQ(name->Text(), std::string(255, 'z'));
}

// A library's binder carries its own settings file: each library keeps its
// remembered values in a file of its own, named after it.
TEST_F(clsManejadorControlesTest, ALibrarysBinderKeepsItsValuesInTheLibrarysOwnFile)
{
    // The path puts one "/" between folder and name, adds none when the folder already ends in it,
    // and gives the bare file name for an empty folder.
    const std::string folder = testsupport::installFolder().string();
    EXPECT_EQ(clsManejadorControles::strFicheroLibreria(folder, "Skelvo"), folder + "/Skelvo.INI");
    EXPECT_EQ(clsManejadorControles::strFicheroLibreria("/", "Skelvo"), "/Skelvo.INI");
    EXPECT_EQ(clsManejadorControles::strFicheroLibreria("", "Skelvo"), "Skelvo.INI");

    // The path given here is kept in strFicheroConfiguracion, and saving or loading without a path
    // argument uses it.
    clsManejadorControles screens(clsManejadorControles::strFicheroLibreria(folder, "Skelvo"));
    clsManejadorControles documents(clsManejadorControles::strFicheroLibreria(folder, "Daskel"));
    for (clsManejadorControles* binder : {&screens, &documents}) {
        binder->InicializarFormularioNormal(&form);
        // Both binders share control, section and key, so the file alone keeps their values apart.
        binder->AsignarControlConMemoria(name, "Lista", "Nombre", "");
    }
    name->setText("Ana");
    screens.GuardarControlesConMemoria(&form);
    name->setText("Jon");
    documents.GuardarControlesConMemoria(&form);
    EXPECT_EQ(platform::IniFile::readString(screens.strFicheroConfiguracion, "Lista", "Nombre", "?"), "Ana");
    EXPECT_EQ(platform::IniFile::readString(documents.strFicheroConfiguracion, "Lista", "Nombre", "?"), "Jon");
    // The box shows "Jon" at this point, so getting "Ana" proves the value came from the first
    // binder's file.
    screens.CargarControlesConMemoria(&form);
    EXPECT_EQ(name->Text(), "Ana");
}

TEST_F(clsManejadorControlesTest, ValueThatCannotBeSetIsReportedAndTheRestLoad)
{
    clsManejadorControles binder;
    binder.InicializarFormularioNormal(&form);
    // There is no file yet, so the default is what gets set, and "quizá" is no value a check box
    // can take. It is registered first, so that the name loading after it shows the loop went on.
    binder.AsignarControlConMemoria(check, "Opciones", "Recordar", "quizá");
    binder.AsignarControlConMemoria(name, "Opciones", "Nombre", "Ana");
    testsupport::ui().answerMessage(OK);
    binder.CargarControlesConMemoria(&form, ini);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Cargar Controles con Memoria");
    EXPECT_EQ(name->Text(), "Ana");
}

TEST_F(clsManejadorControlesTest, EnabledFlagsAreSavedDisabledAndRestored)
{
    clsManejadorControles binder;
    binder.RecuperarEstadoControles(&form);  // nothing recorded: nothing happens
    // One control is disabled before the save. Restoring must bring back this flag too, and not
    // simply enable everything.
    check->setEnabled(false);
    binder.GuardarEstadoControles(&form);
    binder.DeshabilitarControles(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{list, accept, name, check}) EXPECT_FALSE(w->isEnabled());
    binder.RecuperarEstadoControles(&form);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(check->isEnabled());

    // A control removed meanwhile is reported; the others are restored.
    binder.DeshabilitarControles(&form);
    // GuardarEstadoControles isn't called again: the flags recorded at the start still serve for a
    // second restore, and the button's entry now names a control that is gone.
    delete accept;
    testsupport::ui().answerMessage(OK);
    binder.RecuperarEstadoControles(&form);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Restaurar Control");
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(name->isEnabled());
}

}  // namespace
