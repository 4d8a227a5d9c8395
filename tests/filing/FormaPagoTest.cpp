// The rules of the payment-form notice and of the change of payment form:
// the account check and what Accept takes over, what the notice shows, what
// it hands to the caller's bank-data store, and the manager's two windows.
#include "filing/FormaPago.h"

#include "filing/clsGesPresentacion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using filing::AvisoFormaPago;
using filing::CambioFormaPago;
using testsupport::ui;

// A bank-data store that keeps what it was given, and can refuse it.
class StoreStandIn : public filing::iGrabDatosBanco {
public:
    // Counts the call before answering, so refusals are counted too. The data to keep is already
    // in the inherited fields when this is called.
    bool booMEM_BAS() override
    {
        ++calls;
        return accepts;
    }
    bool accepts = true;
    int calls = 0;
};

TEST(ChangeOfPaymentForm, AcceptChecksADirectDebitAccountAndTakesTheScreenOver)
{
    // The check digits follow the Spanish bank account rule. For 2100 0418 the weighted sum is 95,
    // which leaves 7 on division by 11, and 11 - 7 = 4; for the account it is 105, which leaves 6
    // and gives 5: hence 45. The digits of the rows with zeros do match, so those rows are refused
    // for the zeros themselves. Entity 210 is checked as 0210, whose digit is 1.
    struct Case {
        const char* what;
        bool debit;
        const char *entity, *branch, *dc, *account;
        bool closes;
        const char* stored;  // entity|branch|check digits|account
    } cases[] = {
        {"right account, blanks trimmed", true, " 2100 ", "0418 ", " 45", "0200051332 ", true,
         "2100|0418|45|0200051332"},
        {"all fields empty", true, "", "", "", "", false, "|||"},
        {"wrong check digits", true, "2100", "0418", "54", "0200051332", false, "2100|0418|54|0200051332"},
        {"entity of zeros with matching digits", true, "0000", "0418", "95", "0200051332", false,
         "0000|0418|95|0200051332"},
        {"account of zeros", true, "2100", "0418", "40", "0000000000", false, "2100|0418|40|0000000000"},
        {"short entity checked as padded, kept as typed", true, "210", "0418", "15", "0200051332", true,
         "210|0418|15|0200051332"},
        {"payment letter: no check, parts emptied", false, "2100", "0418", "99", "1", true, "|||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // Only a refused account shows a box, so an answer is queued just for those rows.
        if (!c.closes) ui().answerMessage(platform::vb::OK);
        CambioFormaPago change;
        // Starts from the opposite value, so the check below proves that Aceptar took it from the
        // screen.
        change.booDomiciliacion = !c.debit;
        EXPECT_EQ(change.Aceptar({c.debit, c.entity, c.branch, c.dc, c.account}), c.closes);
        EXPECT_TRUE(change.booAceptar);  // already set when the account is refused
        EXPECT_EQ(change.booDomiciliacion, c.debit);
        // The parts are taken over trimmed even when the account is refused. With a payment letter
        // they are emptied, whatever was typed.
        EXPECT_EQ(change.strEntidad + "|" + change.strSucursal + "|" + change.strDC + "|" + change.strCuenta, c.stored);
        // Stops here on a missing box, because the lines below read the first one.
        ASSERT_EQ(ui().messageTexts().size(), c.closes ? 0u : 1u);
        if (!c.closes) {
            EXPECT_EQ(ui().boxes()[0].text, "Datos Bancarios Incorrectos");
            EXPECT_EQ(ui().boxes()[0].title, "Ardenako Kontseilua");
            EXPECT_EQ(ui().boxes()[0].style, platform::vb::Information);
        }
    }
}

TEST(ChangeOfPaymentForm, LanguageIsTheManagers)
{
    CambioFormaPago change;
    EXPECT_EQ(change.strIdioma(), "C");  // no manager
    EXPECT_STREQ(change.textos().caption, "Forma de Pago");
    clsGesPresentacion manager;
    // The language is looked up through this pointer at each call, so a later change in the
    // manager shows at once in the texts.
    change.objGesPresentacion = &manager;
    manager.strIdioma = "E";
    EXPECT_STREQ(change.textos().caption, "Ordainketa Mota");
    EXPECT_STREQ(change.textos().cuenta, "Kontuaren Zenbakia");
    ui().clear();
    ui().answerMessage(platform::vb::OK);
    // An account that fails the check, to bring up the message in the manager's language.
    EXPECT_FALSE(change.Aceptar({true, "1", "2", "3", "4"}));
    EXPECT_EQ(ui().messageTexts(), std::vector<std::string>{"Banku-Datuak oker daude"});
    manager.strIdioma = "";  // any language but exactly "C" is Basque
    EXPECT_STREQ(change.textos().aceptar, "&Onartu");
}

TEST(PaymentFormNotice, ShowsTheAccountOrThePaymentLetterNote)
{
    AvisoFormaPago notice;
    notice.booDomiciliacion = true;
    notice.strEntidad = " 2100";
    notice.strSucursal = "0418 ";
    notice.strDC = " 45 ";
    notice.strCuenta = "0200051332  ";
    // Each part is trimmed before joining: 4 + 4 + 2 + 10 digits and three dashes make the 23
    // characters.
    EXPECT_EQ(notice.strCuentaMostrada(), "2100-0418-45-0200051332");
    EXPECT_EQ(notice.strCuentaMostrada().size(), 23u);
    EXPECT_EQ(notice.strNombreFormaPago(), "Domiciliación");
    EXPECT_EQ(notice.strNota(), "");

    clsGesPresentacion manager;
    manager.strIdioma = "E";
    notice.objGesPresentacion = &manager;
    // The account fields stay filled; the payment letter alone makes the account shown empty and
    // brings up the note.
    notice.booDomiciliacion = false;
    EXPECT_EQ(notice.strCuentaMostrada(), "");
    EXPECT_EQ(notice.strNombreFormaPago(), "Ordain gutuna");
    EXPECT_EQ(notice.strNota(),
              "OHARRA: Ordainketa-gutuna duten aitorpenak ezin izango dituzte ezereztu igorri ostean");
}

TEST(PaymentFormNotice, AcceptHandsTheDataToTheStoreAndStaysOpenWhenItRefuses)
{
    clsGesPresentacion manager;
    StoreStandIn store;
    manager.objGrabDatosBanco = &store;
    // The manager creates this notice with a pointer back to itself, and through that pointer the
    // notice finds the store and the language.
    AvisoFormaPago& notice = *manager.frmAvisoCartaPago;
    ASSERT_EQ(notice.objGesPresentacion, &manager);
    notice.booDomiciliacion = true;
    notice.strEntidad = "2100";
    notice.strSucursal = "0418";
    notice.strDC = "45";
    notice.strCuenta = "0200051332";
    notice.strNif = "12345678Z";
    notice.lngEjercicio = 2014;
    notice.strPeriodo = "1T";
    notice.lngContador = 3;
    notice.strModelo = "340";
    ui().clear();
    EXPECT_TRUE(notice.Aceptar());
    EXPECT_TRUE(notice.booAceptar);
    EXPECT_EQ(store.calls, 1);
    // The parts are joined so that one comparison covers them all: NIF, entity, branch, check
    // digits and account.
    EXPECT_EQ(store.strNif + store.strEntidad + store.strSucursal + store.strDC + store.strCuenta,
              "12345678Z21000418450200051332");
    // The notice was given no language; this one is the manager's default.
    EXPECT_EQ(store.strIdioma, "C");
    EXPECT_EQ(store.lngEjercicio, 2014);
    EXPECT_EQ(store.strPeriodo + store.strModelo, "1T340");
    EXPECT_EQ(store.lngContador, 3);

    // A store that does not keep the data: said so, and not accepted.
    store.accepts = false;
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(notice.Aceptar());
    // booAceptar was still true from the call before, so a refusal has to set it back to false.
    EXPECT_FALSE(notice.booAceptar);
    EXPECT_EQ(ui().messageTexts(),
              std::vector<std::string>{"No se han podido grabar los datos bancarios de la declaración."});

    // No store: nothing to hand over, the notice closes accepted.
    manager.objGrabDatosBanco = nullptr;
    // The store left behind would still refuse, so this success shows that it is no longer asked.
    EXPECT_TRUE(notice.Aceptar());
    EXPECT_TRUE(notice.booAceptar);
}

TEST(PaymentFormNotice, AnAcceptedChangeIsTakenOverAndACancelledOneIsNot)
{
    AvisoFormaPago notice;
    notice.booDomiciliacion = true;
    notice.strEntidad = "2100";
    notice.strSucursal = "0418";
    notice.strDC = "45";
    notice.strCuenta = "0200051332";
    notice.strNif = "12345678Z";

    // cambio hands out a separate copy filled from the notice. Changes to it reach the notice only
    // through TomarCambio, and only when the copy was accepted.
    CambioFormaPago change = notice.cambio();
    EXPECT_TRUE(change.booDomiciliacion);
    EXPECT_EQ(change.strNif, "12345678Z");
    EXPECT_EQ(change.strCuenta, "0200051332");
    // Edits the copy directly and then cancels, so a wrong takeover would show as account "1".
    change.strCuenta = "1";
    change.Cancelar();
    notice.TomarCambio(change);
    EXPECT_FALSE(notice.booModificado);
    EXPECT_EQ(notice.strCuenta, "0200051332");

    change = notice.cambio();
    // A change to the payment letter needs no account and empties the four parts, which the notice
    // then takes over as well.
    ASSERT_TRUE(change.Aceptar({false, "", "", "", ""}));
    notice.TomarCambio(change);
    EXPECT_TRUE(notice.booModificado);
    EXPECT_FALSE(notice.booDomiciliacion);
    EXPECT_EQ(notice.strEntidad + notice.strSucursal + notice.strDC + notice.strCuenta, "");
    // Modified stays set through a later cancelled change.
    change = notice.cambio();
    // Neither Aceptar nor Cancelar was called on this copy; the notice must not lose the mark of
    // the earlier change.
    notice.TomarCambio(change);
    EXPECT_TRUE(notice.booModificado);
}

TEST(PaymentFormNotice, TheManagerKeepsBothWindowsUntilItCloses)
{
    clsGesPresentacion manager;
    ASSERT_TRUE(manager.frmAvisoCartaPago && manager.frmCambiarFP);
    EXPECT_EQ(manager.frmCambiarFP->objGesPresentacion, &manager);
    EXPECT_FALSE(manager.frmAvisoCartaPago->booNoCambiarFP);
    EXPECT_FALSE(manager.frmCambiarFP->booDeshabilitado);
    // Without windows a showing counts as cancelled.
    manager.frmCambiarFP->booAceptar = true;
    manager.MostrarFormularioCambiarFP();
    EXPECT_FALSE(manager.frmCambiarFP->booAceptar);
    StoreStandIn store;
    manager.objGrabDatosBanco = &store;
    // Closing drops both windows and forgets the store. The store is a local of this test, so the
    // manager must not delete it.
    manager.Cerrar();
    EXPECT_FALSE(manager.frmAvisoCartaPago);
    EXPECT_FALSE(manager.frmCambiarFP);
    EXPECT_EQ(manager.objGrabDatosBanco, nullptr);
    // Both calls must cope with the windows being gone already.
    manager.MostrarFormularioCambiarFP();  // nothing to show, no failure
    manager.MostrarFormularioAvisoCartaPago(nullptr);
}

}  // namespace
