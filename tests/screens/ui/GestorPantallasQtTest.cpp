// The screen manager's operations on bound controls, addressed by object
// property: focus, enable, disable with its colours, empty and fill.
#include "screens/ui/GestorPantallasQt.h"

#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/ui/ctlTextBox.h"
#include "objects/clsgestorObjetos.h"
#include "screens/ui/F_INICIO.h"
#include "screens/ui/F_LISTA.h"
#include "support/FormTest.h"

namespace {

// Holds one screen put together in memory, with no database, and a form with one control for each
// of its four rows. The tests name an object and a property; the row found under that key leads to
// the control's object name and kind.
class ScreenOperations : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        auto screen = std::make_shared<clsInterfazPantalla>();
        screen->strPantalla = "F_OPS";
        // A plain pointer back to the manager that also stores this screen, so the manager must
        // stay in place while the screen is used.
        screen->GestorPantallas = &manager;
        // The first entry spells out the tuple type so that the bare braces after it can convert
        // to it.
        for (auto [property, control, kind] : {std::tuple{"NIF", "ctl", "CUSTOM_TEXTBOX"}, {"NOMBRE", "txt", "TEXTBOX"},
                                               {"NOTA", "lbl", "LABEL"}, {"MARCA", "chk", "CHECK"}}) {
            auto row = runtime::Collection::create();
            // The row is read by position: screen, object, property, control, index, kind, format
            // and alignment. An index of -1 means a control without one, which is why the names
            // below are plain.
            for (const char* text : {"F_OPS", "DECL", property, control, "-1", kind, "", ""})
                row->add(runtime::Variant(text));
            screen->Controles->add(runtime::Variant(row), manager.strClaveCampoInterfaz("DECL", property));
        }
        manager.Interfaces->add(runtime::Variant(screen), "F_OPS");
        ctl = new ctlTextBox(&form);
        ctl->setObjectName("ctl");
        txt = new QLineEdit(&form);
        txt->setObjectName("txt");
        // The label and the check box start with a text, so that a wrongly emptied check box would
        // show.
        lbl = new QLabel("lbl_", &form);
        lbl->setObjectName("lbl");
        chk = new QCheckBox("chk_", &form);
        chk->setObjectName("chk");
    }

    clsGestorPantallas manager;
    QWidget form;
    ctlTextBox* ctl = nullptr;
    QLineEdit* txt = nullptr;
    QLabel* lbl = nullptr;
    QCheckBox* chk = nullptr;
};

TEST_F(ScreenOperations, DisablingColoursOnlyTheFormattedBox)
{
    const std::int32_t before = ctl->lngBackColor();
    // The lower-case names must reach the row stored under DECL and NIF.
    screensui::DesHabilitar(manager, "decl", "nif", &form, "F_OPS");
    EXPECT_FALSE(ctl->Enabled());
    EXPECT_EQ(ctl->lngBackColor(), screensui::ColorDeshabilitado);
    EXPECT_FALSE(ctl->booTabStop());
    // The last argument picks the special colour, and it takes effect even though the box is
    // already disabled.
    screensui::DesHabilitar(manager, "DECL", "NIF", &form, "F_OPS", true);
    EXPECT_EQ(ctl->lngBackColor(), screensui::ColorDeshabilitadoEspecial);
    EXPECT_NE(before, screensui::ColorDeshabilitadoEspecial);

    screensui::DesHabilitar(manager, "DECL", "NOMBRE", &form, "F_OPS");
    EXPECT_FALSE(txt->isEnabled());
    // A plain line edit leaves the tab order through its focus policy, where the formatted box has
    // a tab stop of its own.
    EXPECT_EQ(txt->focusPolicy(), Qt::NoFocus);
    screensui::Habilitar(manager, "DECL", "NOMBRE", &form, "F_OPS");
    EXPECT_TRUE(txt->isEnabled());
    screensui::Habilitar(manager, "DECL", "NIF", &form, "F_OPS");
    EXPECT_TRUE(ctl->Enabled());
    EXPECT_TRUE(ctl->booTabStop());
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ScreenOperations, ValuesAndFocusGoToTheBoundControl)
{
    screensui::EnviarValor(manager, "DECL", "NOMBRE", "Ana", &form, "F_OPS");
    screensui::EnviarValor(manager, "DECL", "NIF", "12345678Z", &form, "F_OPS");
    screensui::EnviarValor(manager, "DECL", "NOTA", "nota", &form, "F_OPS");
    EXPECT_EQ(txt->text(), "Ana");
    EXPECT_EQ(ctl->Text(), "12345678Z");
    EXPECT_EQ(lbl->text(), "nota");
    screensui::Vaciar(manager, "DECL", "NOTA", &form, "F_OPS");
    screensui::Vaciar(manager, "DECL", "MARCA", &form, "F_OPS");  // refused in silence
    EXPECT_EQ(lbl->text(), "");
    // A check box has no value text to empty, so its caption must survive.
    EXPECT_EQ(chk->text(), "chk_");

    // Keyboard focus needs a shown, active window, so hasFocus would be false on a hidden form.
    show(form);
    screensui::Enfocar(manager, "DECL", "NOMBRE", &form, "F_OPS");
    EXPECT_TRUE(txt->hasFocus());
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ScreenOperations, AScreenThatIsNotLoadedIsReportedOnce)
{
    // The answer is queued before the call that raises the box, one for each box expected.
    testsupport::ui().answerMessage(platform::vb::OK);
    screensui::EnviarValor(manager, "DECL", "NOMBRE", "x", &form, "F_NADA");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Obtener Referencia de Control");
    EXPECT_EQ(txt->text(), "");
    // Starts out pointing at a real control, so that the null below proves a failed search clears
    // it.
    QObject* control = txt;
    testsupport::ui().answerMessage(platform::vb::OK);
    // Here the screen exists but has no row for the property, which gives a different title from
    // that of a screen not found.
    EXPECT_FALSE(screensui::booObtenerReferenciaControl(manager, &form, "F_OPS", "DECL", "OTRA", control));
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Obtener Control");

    EXPECT_NE(screensui::ObtenerPantallaInicio(), nullptr);

    objects::clsgestorObjetos dictionary;
    testsupport::ui().answerMessage(platform::vb::OK);
    screensui::InicializarInterfaz(manager, &form, dictionary, "F_NADA", "C");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Inicializar Interfaz");
}

// Presses a button of the pick list once it is open.
void pressWhenOpen(const char* button, const char* expectedClass)
{
    // The timer must be set before the list is opened, because that call does not return until the
    // dialog closes. The zero delay makes it fire inside the dialog's own event loop. The two
    // pointers are copied, and the callers pass literals, which outlive the wait.
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->metaObject()->className(), "QDialog");
        // Both lists are plain QDialog objects, so the object name is what tells them apart.
        EXPECT_EQ(dialog->objectName(), expectedClass);
        EXPECT_EQ(dialog->windowTitle(), " Ardenako Kontseilua");
        dialog->findChild<QPushButton*>(button)->click();
    });
}

TEST_F(ScreenOperations, PickListsGiveTheCodeAndDescriptionOnlyWhenAccepted)
{
    auto entries = runtime::Collection::create();
    auto entry = runtime::Collection::create();
    entry->add(runtime::Variant("07"), "CODIGO");
    entry->add(runtime::Variant("Siete"), "DES_CAS");
    // Language E takes this description and not the one in DES_CAS.
    entry->add(runtime::Variant("Zazpi"), "DES_EUS");
    entries->add(runtime::Variant(entry));
    // Filled beforehand so that both results, accepted and cancelled, show as changes.
    std::string code = "old", description = "old";
    pressWhenOpen("cmd(0)", "F_LISTA_EXTENDIDA");
    EXPECT_TRUE(screensui::booDesplegarListaDescripciones(entries, "E", code, description, "", 0, 0, true, "", "",
                                                          true));
    EXPECT_EQ(code, "07");
    EXPECT_EQ(description, "Zazpi");
    pressWhenOpen("cmd(1)", "F_LISTA");
    EXPECT_FALSE(screensui::booDesplegarListaDescripciones(entries, "C", code, description));
    // Cancelling does not keep the earlier 07 and Zazpi: both outputs are emptied, so a caller who
    // wants the old values must save them first.
    EXPECT_EQ(code, "");
    EXPECT_EQ(description, "");
}

}  // namespace
