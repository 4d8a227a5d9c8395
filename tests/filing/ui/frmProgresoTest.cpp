// The progress window's bar, message line and Cancel, as its caller drives it.
#include "filing/ui/frmProgreso.h"

#include "support/FormTest.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Drives a progress window through its public calls and checks the bar width, labels and Cancel
// flag it reports. Mostrar loads the window, setTotal gives the amount that fills the bar and
// empties it, and Incrementar adds a step and sets the message. Some tests leave that order on
// purpose, to see a call before loading or a step without a total.
class ProgressWindow : public testsupport::FormTest {
protected:
    frmProgreso window;
};

TEST_F(ProgressWindow, BarGrowsByStepsAndStopsShortOfTheFrame)
{
    window.setTitulo("Envío");
    window.Mostrar();
    window.setTotal(200);
    // Each 50 of 200 adds a quarter of 4895, which is 1223.75. The fourth step reaches 4895; the
    // fifth would reach 6118.75 but is held at 4945.
    const double widths[] = {1223.75, 2447.5, 3671.25, 4895, 4945};
    for (double width : widths) {
        window.Incrementar(50, "paso");
        EXPECT_DOUBLE_EQ(window.dblAnchoBarra(), width);
    }
    EXPECT_EQ(control<QLabel>(window, "lblProgreso")->width(), 330);  // 4945 twips at 15 to the pixel
    EXPECT_EQ(window.windowTitle(), "Envío");
    window.setTotal(200);
    EXPECT_DOUBLE_EQ(window.dblAnchoBarra(), 0);
}

TEST_F(ProgressWindow, MessagesAndEmptyTotals)
{
    window.setProceso("antes");  // not loaded yet: no effect
    window.Mostrar();
    EXPECT_EQ(text(control(window, "lblProcesoGeneral")), "");
    EXPECT_FALSE(window.booBarraVisible());
    window.Incrementar(10, "uno");
    EXPECT_TRUE(window.booBarraVisible());
    EXPECT_DOUBLE_EQ(window.dblAnchoBarra(), 0);  // total 0
    EXPECT_EQ(text(control(window, "lblProceso")), "uno");
    window.setTotal(100);
    // A negative step leaves the bar at 0 yet still changes the message.
    window.Incrementar(-5, "dos");
    EXPECT_DOUBLE_EQ(window.dblAnchoBarra(), 0);
    EXPECT_EQ(text(control(window, "lblProceso")), "dos");
    // With this text the message stays "dos", while the step still widens the bar.
    window.Incrementar(50, "@@##~%");
    EXPECT_EQ(text(control(window, "lblProceso")), "dos");
    EXPECT_GT(window.dblAnchoBarra(), 0);
    window.Avanzar("tres");  // no step set: only the message
    EXPECT_EQ(text(control(window, "lblProceso")), "tres");
}

TEST_F(ProgressWindow, CancelIsOnlyAFlagAndFollowsItsSetting)
{
    window.Mostrar();
    // This pointer is used again after Descargar and the second Mostrar, so unloading must not
    // destroy the button.
    auto* cancel = control<QPushButton>(window, "cmdCancelar");
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(text(cancel), "");
    window.Descargar();
    // Set while the window is unloaded; the next Mostrar must apply both, or the click below would
    // meet a disabled button.
    window.setHabilitarCancelar(true);
    window.setCancelar("&Utzi");
    window.Mostrar();
    click(cancel);
    EXPECT_TRUE(window.booCancelarPulsado());
    EXPECT_TRUE(window.isVisible());
    window.Clear();
    EXPECT_FALSE(window.booCancelarPulsado());
}

}  // namespace
