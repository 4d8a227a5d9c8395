// The start-up window: its texts on first showing, the progress line and
// unloading.
#include "screens/ui/F_INICIO.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>

#include "runtime/SystemTexts.h"
#include "support/FormTest.h"

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class StartUpWindow : public testsupport::FormTest {
protected:
    // The start-up window is shown without being activated, as the program
    // shows it; waiting for it to become active would wait in vain.
    static void showInactive(F_INICIO& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(StartUpWindow, ShowsItsTextsWhenShownAndEachProgressMessage)
{
    F_INICIO window;
    window.strAplicacion = "Libros registro\nModelo 340";
    window.strEjercicio = "Ejercicio 2014";
    auto* mensaje = control<QLabel>(window, "lblMensaje");
    ASSERT_NE(mensaje, nullptr);
    EXPECT_EQ(mensaje->text(), "");  // nothing before it is shown
    showInactive(window);
    EXPECT_EQ(text(control(window, "lblCaption")), "Ardenako Kontseilua");
    EXPECT_EQ(text(control(window, "lblAplicacion")), "Libros registro\nModelo 340");
    EXPECT_EQ(text(control(window, "lblEjercicio")), "Ejercicio 2014");
    EXPECT_EQ(mensaje->text(), "Iniciando Aplicación ...");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowTitleHint);
    const QRect area = window.screen()->geometry();
    EXPECT_NEAR(window.geometry().center().x(), area.center().x(), 1);

    // Later member changes do not reach the labels; messages do.
    window.strEjercicio = "otro";
    window.strMensaje("Cargando configuración");
    EXPECT_EQ(mensaje->text(), "Cargando configuración ...");
    EXPECT_EQ(text(control(window, "lblEjercicio")), "Ejercicio 2014");

    window.Descargar();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(StartUpWindow, AMessagePaintsTheProgressLineOnlyAndABurstEndsOnItsLastMessage)
{
    F_INICIO window;
    window.strAplicacion = "Libros registro\nModelo 340";
    showInactive(window);
    QTest::qWait(40);  // the first paint done, and a screen frame gone by
    auto* mensaje = control<QLabel>(window, "lblMensaje");
    ASSERT_NE(mensaje, nullptr);
    PaintCounter line(mensaje);
    PaintCounter title(control(window, "lblAplicacion"));

    window.strMensaje("Abriendo base de datos de lectura");
    EXPECT_GE(line.paints, 1);
    EXPECT_EQ(title.paints, 0);

    // Steps faster than a frame: every message reaches the line, the last
    // one stays on it.
    for (const char* step : {"Cargando el gestor de mensajes", "Cargando el gestor de pantallas",
                             "Cargando el gestor de objetos"}) {
        window.strMensaje(step);
        EXPECT_EQ(mensaje->text(), QString(step) + " ...");
    }
    EXPECT_EQ(title.paints, 0);
}

TEST_F(StartUpWindow, TheFirstMessageIsInTheProgramLanguage)
{
    runtime::setSystemLanguage("E");
    F_INICIO window;
    showInactive(window);
    EXPECT_EQ(text(control(window, "lblMensaje")), "Aplikazioa abiarazten ...");
    runtime::setSystemLanguage("C");
}

}  // namespace
