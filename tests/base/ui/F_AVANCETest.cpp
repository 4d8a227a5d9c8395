// The shared progress window driven as its callers drive it.
#include "base/ui/F_AVANCE.h"

#include "support/FormTest.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

using baseui::F_AVANCE;

class ProgressWindow : public testsupport::FormTest {
protected:
    std::vector<int> steps(int count)
    {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) {
            window.Incrementar(50, F_AVANCE::kSinMensaje);
            values.push_back(window.Pgb()->value());
        }
        return values;
    }
    F_AVANCE window;
};

TEST_F(ProgressWindow, StepsStopAtTheMaximumOrStartAgain)
{
    window.Incrementar(50, "antes");  // not loaded yet: lost
    show(window);
    EXPECT_EQ(window.Pgb()->value(), 1);
    EXPECT_EQ(text(window.lblMensaje()), "");
    EXPECT_EQ(steps(3), (std::vector<int>{51, 100, 100}));
    window.booAutoReverse = true;
    EXPECT_EQ(steps(3), (std::vector<int>{1 + 50, 100, 51}));
}

TEST_F(ProgressWindow, TextsWaitForTheLoadAndTheMarkerKeepsTheMessage)
{
    window.strTitulo("Cargando el fichero");
    window.strMensaje("Registro 1");
    window.strCancelar("Cancelar");
    show(window);
    EXPECT_EQ(text(window.lblTitulo()), "Cargando el fichero");
    EXPECT_EQ(text(window.lblMensaje()), "Registro 1");
    EXPECT_EQ(text(window.cmdCancelar()), "Cancelar");
    EXPECT_FALSE(window.cmdCancelar()->isEnabled());
    window.Avanzar(F_AVANCE::kSinMensaje);
    EXPECT_EQ(text(window.lblMensaje()), "Registro 1");
    window.Avanzar("");
    EXPECT_EQ(text(window.lblMensaje()), "");
    window.strMensaje("Registro 2");
    EXPECT_EQ(text(window.lblMensaje()), "Registro 2");
    // Cleared, the window no longer follows.
    window.Clear();
    window.strMensaje("Registro 3");
    window.Avanzar("Registro 4");
    EXPECT_EQ(text(window.lblMensaje()), "Registro 2");
    EXPECT_EQ(window.lngMaximo, 100);
}

TEST_F(ProgressWindow, FastFinishRunsTheBarToItsEnd)
{
    window.lngIncremento = 30;
    show(window);
    window.Incrementar(9, "");
    ASSERT_EQ(window.Pgb()->value(), 10);
    std::vector<int> seen;
    QObject::connect(window.Pgb(), &QProgressBar::valueChanged, [&seen](int value) { seen.push_back(value); });
    window.Descargar(true);
    EXPECT_EQ(seen, (std::vector<int>{40, 70, 100}));
    EXPECT_FALSE(window.booCargado());
    EXPECT_FALSE(window.isVisible());

    // A step that cannot move the bar still ends.
    F_AVANCE other;
    other.lngIncremento = 0;
    show(other);
    other.Descargar(true);
    EXPECT_FALSE(other.booCargado());
}

TEST_F(ProgressWindow, EscapePressesAnEnabledCancel)
{
    window.booHabilitarCancelar = true;
    show(window);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.booCancelarPulsado);
    EXPECT_TRUE(window.isVisible());

    F_AVANCE disabled;
    show(disabled);
    QTest::keyClick(&disabled, Qt::Key_Escape);
    EXPECT_FALSE(disabled.booCancelarPulsado);
}

TEST_F(ProgressWindow, TheTimerMovesTheBarByItself)
{
    window.booAutoIncremento = true;
    window.dblSegundos = 0.01;
    window.lngIncremento = 10;
    show(window);
    EXPECT_EQ(window.Timer()->interval(), 10);
    EXPECT_TRUE(window.Timer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(window.Pgb()->value() > 1, 5000);
    window.Descargar(false);
    EXPECT_FALSE(window.Timer()->isActive());
}

}  // namespace
