// The change of payment form on screen: texts by language, the option's hold
// on the fields, what the fields take, a refused account keeping the dialog
// open, and the read-only mode.
#include "filing/ui/F_CAMBIARFP.h"

#include "filing/clsGesPresentacion.h"
#include "support/FormTest.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QRadioButton>

#include <cstdlib>

namespace {

using testsupport::ui;

// Each test fills a CambioFormaPago, builds the dialog over it, works the controls inside runModal
// and reads the outcome from the same object. The language comes from the manager when one is
// attached. Accept checks the account before closing, whereas Cancel closes without a check, so
// booAceptar is what tells the two apart. The helpers read the four account fields singly or as
// one string.
class ChangeOfPaymentFormWindow : public testsupport::FormTest {
protected:
    QLineEdit* field(QDialog& dialog, int i) { return control<QLineEdit>(dialog, "Txt", i); }
    // Joins the four fields in order with bars, so one comparison covers them all:
    // "2100|0418|45|0200051332" when filled, "|||" when all are empty.
    std::string fields(QDialog& dialog)
    {
        std::string all;
        for (int i = 0; i < 4; ++i) all += (i ? "|" : "") + text(field(dialog, i));
        return all;
    }
    clsGesPresentacion manager;
};

TEST_F(ChangeOfPaymentFormWindow, TextsByLanguage)
{
    for (const char* language : {"C", "E"}) {
        SCOPED_TRACE(language);
        manager.strIdioma = language;
        filing::CambioFormaPago change;
        change.objGesPresentacion = &manager;
        change.booDomiciliacion = true;
        change.strEntidad = "2100";
        change.strSucursal = "0418";
        change.strDC = "45";
        change.strCuenta = "0200051332";
        F_CAMBIARFP dialog(change);
        const bool castilian = std::string(language) == "C";
        runModal(dialog, [&] {
            EXPECT_EQ(dialog.windowTitle().toStdString(), castilian ? "Forma de Pago" : "Ordainketa Mota");
            EXPECT_EQ(text(control(dialog, "cmd", 0)), castilian ? "&Aceptar" : "&Onartu");
            EXPECT_EQ(text(control(dialog, "cmd", 1)), castilian ? "&Cancelar" : "&Ezeztatu");
            EXPECT_EQ(text(control(dialog, "Opt", 1)), castilian ? "Carta de Pago" : "Ordain gutuna");
            EXPECT_EQ(text(control(dialog, "Lbl", 2)), castilian ? "D.C." : "K.D.");
            EXPECT_EQ(fields(dialog), "2100|0418|45|0200051332");
            EXPECT_TRUE(control<QRadioButton>(dialog, "Opt", 0)->isChecked());
            if (const char* folder = std::getenv("OSTRELO_SHOTS"))
                dialog.grab().save(QString::fromStdString(std::string(folder) + "/F_CAMBIARFP_" + language + ".png"));
            // The dialog closes on this click because the account's check digits are right; a
            // wrong pair would keep it up.
            click(control(dialog, "cmd", 0));
        });
        EXPECT_TRUE(change.booAceptar);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(ChangeOfPaymentFormWindow, FieldsTakeDigitsAndFollowTheOption)
{
    filing::CambioFormaPago change;
    change.booDomiciliacion = true;
    F_CAMBIARFP dialog(change);
    runModal(dialog, [&] {
        // Letters, blanks and dashes are dropped as they are typed, so "2a1 0-0" leaves 2100.
        type(field(dialog, 0), "2a1 0-0");
        EXPECT_EQ(text(field(dialog, 0)), "2100");
        type(field(dialog, 2), "4.5x6");  // two digits at most
        EXPECT_EQ(text(field(dialog, 2)), "45");
        // Choosing the payment letter empties the fields as well as disabling them. Going back to
        // direct debit enables them again but does not bring the old digits back.
        click(control(dialog, "Opt", 1));
        EXPECT_EQ(fields(dialog), "|||");
        EXPECT_FALSE(field(dialog, 0)->isEnabled());
        click(control(dialog, "Opt", 0));
        EXPECT_TRUE(field(dialog, 3)->isEnabled());
        EXPECT_EQ(fields(dialog), "|||");
        click(control(dialog, "cmd", 1));
    });
    EXPECT_FALSE(change.booAceptar);
}

TEST_F(ChangeOfPaymentFormWindow, AWrongAccountKeepsItOpenAndCancelKeepsWhatWasTyped)
{
    filing::CambioFormaPago change;
    change.booDomiciliacion = true;
    F_CAMBIARFP dialog(change);
    // Empties the record of boxes, so the comparison below sees just the one from this Accept.
    ui().clear();
    ui().answerMessage(platform::vb::OK);
    runModal(dialog, [&] {
        type(field(dialog, 0), "2100");
        type(field(dialog, 1), "0418");
        // The right digits are 45. Bank and branch, 0021000418, weighted 1 2 4 8 5 10 9 7 3 6 add
        // up to 95; 95 mod 11 is 7, and 11 - 7 = 4. The account adds up to 105; 105 mod 11 is 6,
        // and 11 - 6 = 5. Swapped to 54, both fail.
        type(field(dialog, 2), "54");
        type(field(dialog, 3), "0200051332");
        click(control(dialog, "cmd", 0));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui().messageTexts(), std::vector<std::string>{"Datos Bancarios Incorrectos"});
        click(control(dialog, "cmd", 1));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(change.booAceptar);
    // Cancel still copies the typed parts into the object, wrong digits included, so a caller must
    // look at booAceptar before using them.
    EXPECT_EQ(change.strDC, "54");
    EXPECT_EQ(change.strCuenta, "0200051332");
}

TEST_F(ChangeOfPaymentFormWindow, ReadOnlyShowsAPaymentLettersStoredPartsAndOnlyCancels)
{
    filing::CambioFormaPago change;
    change.booDomiciliacion = false;
    // Picking the payment letter by hand empties the fields, but here the stored "2100" must still
    // be shown, greyed out.
    change.booDeshabilitado = true;
    change.strEntidad = "2100";
    F_CAMBIARFP dialog(change);
    runModal(dialog, [&] {
        EXPECT_TRUE(control<QRadioButton>(dialog, "Opt", 1)->isChecked());
        EXPECT_EQ(text(field(dialog, 0)), "2100");
        EXPECT_FALSE(field(dialog, 0)->isEnabled());
        EXPECT_FALSE(control(dialog, "Fra")->isEnabled());
        // With Accept disabled, Cancel is the one way out of the read-only dialog.
        EXPECT_FALSE(control(dialog, "cmd", 0)->isEnabled());
        dialog.close();  // refused: only the buttons close it
        EXPECT_TRUE(dialog.isVisible());
        click(control(dialog, "cmd", 1));
    });
    EXPECT_FALSE(change.booAceptar);
}

}  // namespace
