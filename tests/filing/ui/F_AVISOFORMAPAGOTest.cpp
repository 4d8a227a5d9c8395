// The payment-form notice on screen: the account or the note by payment
// form, the change button's hold, a change taken over with the notice still
// open, and Accept handing the data to the store.
#include "filing/ui/F_AVISOFORMAPAGO.h"

#include "filing/clsGesPresentacion.h"
#include "support/FormTest.h"

#include <cstdlib>

namespace {

class StoreStandIn : public filing::iGrabDatosBanco {
public:
    // The count goes up before the comparison, so the first call already gives 1 > 0 and reports
    // success.
    bool booMEM_BAS() override { return ++calls > 0; }
    int calls = 0;
};

class PaymentFormNoticeWindow : public testsupport::FormTest {
protected:
    // Returns the manager's own notice, filled in afresh, so changes made by the window show up in
    // the reference. Blanks stand after "2100" and before "0418", and the window must drop them to
    // show "2100-0418-45-0200051332".
    filing::AvisoFormaPago& debit()
    {
        filing::AvisoFormaPago& notice = *manager.frmAvisoCartaPago;
        notice.booDomiciliacion = true;
        notice.strEntidad = "2100 ";
        notice.strSucursal = " 0418";
        notice.strDC = "45";
        notice.strCuenta = "0200051332";
        return notice;
    }
    clsGesPresentacion manager;
};

TEST_F(PaymentFormNoticeWindow, DirectDebitOrPaymentLetterByLanguage)
{
    for (const char* language : {"C", "E"}) {
        for (const bool letter : {false, true}) {
            SCOPED_TRACE(std::string(language) + (letter ? " letter" : " debit"));
            // The window is given just the notice, so the language reaches it by way of the
            // manager.
            manager.strIdioma = language;
            filing::AvisoFormaPago& notice = debit();
            // Must follow debit(), which sets the flag to true. The account parts stay filled for
            // a payment letter too, and the account label must be hidden nonetheless.
            notice.booDomiciliacion = !letter;
            const bool castilian = std::string(language) == "C";
            F_AVISOFORMAPAGO window(notice);
            runModal(window, [&] {
                EXPECT_EQ(window.windowTitle().toStdString(), castilian ? "Forma de Pago" : "Ordainketa Mota");
                EXPECT_EQ(text(control(window, "Cmd", 1)),
                          castilian ? "Cambiar &Forma de Pago" : "&Aldatu Ordainketa Mota");
                EXPECT_EQ(control(window, "Lbl", 2)->isVisible(), !letter);
                EXPECT_EQ(control(window, "Lbl", 3)->isVisible(), letter);
                if (!letter) {
                    EXPECT_EQ(text(control(window, "Lbl", 2)), "2100-0418-45-0200051332");
                }
                if (letter) {
                    EXPECT_EQ(text(control(window, "Lbl", 1)), castilian ? "Carta de Pago" : "Ordain gutuna");
                }
                if (const char* folder = std::getenv("OSTRELO_SHOTS"))
                    window.grab().save(QString::fromStdString(std::string(folder) + "/F_AVISOFORMAPAGO_" + language +
                                                              (letter ? "_carta" : "_domi") + ".png"));
                // This button closes the notice without accepting it, so booAceptar stays false.
                click(control(window, "Cmd", 2));
            });
            EXPECT_FALSE(notice.booAceptar);
        }
    }
}

TEST_F(PaymentFormNoticeWindow, AChangeToPaymentLetterIsShownAndAcceptHandsOverEmptyParts)
{
    StoreStandIn store;
    manager.objGrabDatosBanco = &store;
    filing::AvisoFormaPago& notice = debit();
    F_AVISOFORMAPAGO window(notice);
    int changes = 0;
    // Takes the place of the change dialog: the first call cancels, the second accepts a payment
    // letter with no account parts. It also checks that the change starts from the notice's
    // account and manager.
    window.setMostrarCambio([&](filing::CambioFormaPago& change, QWidget*) {
        ++changes;
        EXPECT_EQ(change.strCuenta, "0200051332");
        EXPECT_EQ(change.objGesPresentacion, &manager);
        if (changes == 1) change.Cancelar();
        else change.Aceptar({false, "", "", "", ""});
    });
    runModal(window, [&] {
        click(control(window, "Cmd", 1));  // cancelled there: nothing changes
        EXPECT_FALSE(notice.booModificado);
        EXPECT_TRUE(control(window, "Lbl", 2)->isVisible());
        click(control(window, "Cmd", 1));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(notice.booModificado);
        // An accepted change is not yet an accepted notice; that waits for the click on button 0
        // below.
        EXPECT_FALSE(notice.booAceptar);
        EXPECT_FALSE(control(window, "Lbl", 2)->isVisible());
        EXPECT_EQ(text(control(window, "Lbl", 1)), "Carta de Pago");
        click(control(window, "Cmd", 0));
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(notice.booAceptar);
    // Neither the cancelled nor the accepted change reached the store by itself: one call in all,
    // made on Accept, with the emptied parts.
    EXPECT_EQ(store.calls, 1);
    EXPECT_EQ(store.strEntidad + store.strSucursal + store.strDC + store.strCuenta, "");
}

TEST_F(PaymentFormNoticeWindow, NoChangeOfPaymentFormDisablesOnlyThatButton)
{
    filing::AvisoFormaPago& notice = debit();
    notice.booNoCambiarFP = true;
    F_AVISOFORMAPAGO window(notice);
    runModal(window, [&] {
        EXPECT_FALSE(control(window, "Cmd", 1)->isEnabled());
        EXPECT_TRUE(control(window, "Cmd", 0)->isEnabled());
        window.close();  // refused: only the buttons close it
        EXPECT_TRUE(window.isVisible());
        click(control(window, "Cmd", 0));
    });
    EXPECT_TRUE(notice.booAceptar);
    // The hold belongs to the notice's flag, so a window built after clearing it has the button
    // enabled.
    notice.booNoCambiarFP = false;
    F_AVISOFORMAPAGO again(notice);  // a new showing enables it again
    runModal(again, [&] {
        EXPECT_TRUE(control(again, "Cmd", 1)->isEnabled());
        click(control(again, "Cmd", 2));
    });
}

}  // namespace
