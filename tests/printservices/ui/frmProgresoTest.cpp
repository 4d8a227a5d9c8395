#include "printservices/ui/clsGestorProgreso.h"

#include "printservices/ui/frmProgreso.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace {

namespace vb = platform::vb;
using printservices::frmProgreso;

runtime::Currency percent(int value) { return runtime::Currency::fromRaw(value * runtime::Currency::Scale); }

class GestorProgreso : public testsupport::FormTest {};

// Counts the times a widget is drawn.
class Dibujos : public QObject {
public:
    explicit Dibujos(QWidget* p_Control) { p_Control->installEventFilter(this); }
    int veces = 0;
    bool eventFilter(QObject*, QEvent* p_Evento) override
    {
        if (p_Evento->type() == QEvent::Paint) ++veces;
        return false;
    }
};

void esperar(int p_intMs)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < p_intMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The print module reports after every record: what it tells again is not
// drawn again, and a step told many times within the pause is drawn once
// with the last text when the pause ends; the window holds every value at once.
TEST_F(GestorProgreso, ReportsAfterEveryRecordAreDrawnOnlyWhenTheyShowSomethingNew)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.Mostrar();
    frmProgreso& window = progress.ventana();
    auto* barra = control<QLabel>(window, "lblProgreso");
    auto* paso = control<QLabel>(window, "lblProceso");
    Dibujos dibujosBarra(barra), dibujosPaso(paso);

    progress.curProgreso(percent(40));
    const int alPrincipio = dibujosBarra.veces;
    EXPECT_GT(alPrincipio, 0);
    for (int i = 0; i < 200; ++i) progress.curProgreso(percent(40));
    EXPECT_EQ(dibujosBarra.veces, alPrincipio);
    EXPECT_EQ(window.strPorcentaje(), "40%");
    progress.curProgreso(percent(41));
    EXPECT_GT(dibujosBarra.veces, alPrincipio);
    EXPECT_EQ(window.strPorcentaje(), "41%");
    EXPECT_EQ(window.intAnchoBarra(), 2048);
    // Hidden at 0 and shown again at the same percentage as before.
    progress.curProgreso(percent(0));
    EXPECT_FALSE(window.booBarraVisible());
    progress.curProgreso(percent(41));
    EXPECT_TRUE(window.booBarraVisible());
    EXPECT_EQ(window.intAnchoBarra(), 2048);

    esperar(frmProgreso::kPausaDibujoMs * 2);
    const int antes = dibujosPaso.veces;
    for (int i = 1; i <= 500; ++i) {
        progress.strProcesoEnCurso("Registro " + std::to_string(i));
        progress.ProcesarEventos();
        EXPECT_EQ(paso->text().toStdString(), "Registro " + std::to_string(i));
    }
    // The first at once, maybe one more if the loop outlasted the pause.
    EXPECT_GE(dibujosPaso.veces - antes, 1);
    EXPECT_LT(dibujosPaso.veces - antes, 50);
    const int enLaPausa = dibujosPaso.veces;
    esperar(frmProgreso::kPausaDibujoMs * 3);
    EXPECT_GT(dibujosPaso.veces, enLaPausa) << "the last text is drawn when the pause ends";
    EXPECT_TRUE(paso->updatesEnabled());
    EXPECT_EQ(paso->text().toStdString(), "Registro 500");

    // Served at most once a pause, but served: a click waiting since is seen.
    esperar(printservices::clsGestorProgreso::kPausaEventosMs * 2);
    bool servido = false;
    QTimer::singleShot(0, &window, [&] { servido = true; });
    progress.ProcesarEventos();
    EXPECT_TRUE(servido);
}

TEST_F(GestorProgreso, TheBarAndItsPercentage)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.Mostrar();
    frmProgreso& window = progress.ventana();

    progress.curProgreso(percent(0));
    EXPECT_FALSE(window.booBarraVisible());
    EXPECT_EQ(progress.curProgreso(), percent(0));

    progress.curProgreso(percent(3));
    EXPECT_TRUE(window.booBarraVisible());
    EXPECT_EQ(window.strPorcentaje(), "3%");
    EXPECT_EQ(window.intIzquierdaPorcentaje(), frmProgreso::kIzquierdaBarra) << "at the bar's left edge";
    EXPECT_EQ(window.intAnchoBarra(), 150);

    progress.curProgreso(percent(50));
    EXPECT_EQ(window.strPorcentaje(), "50%");
    EXPECT_GT(window.intAnchoPorcentaje(), 0);
    EXPECT_NEAR(window.intIzquierdaPorcentaje() + window.intAnchoPorcentaje() / 2.0,
                frmProgreso::kIzquierdaBarra + 4995 * 0.5 / 2, 1.0)
        << "centred on the filled half";
    EXPECT_EQ(progress.curProgreso(), percent(50));

    for (int p : {100, 150}) {
        progress.curProgreso(percent(p));
        EXPECT_EQ(window.strPorcentaje(), "100%") << p;
        EXPECT_EQ(window.intAnchoBarra(), 4995) << p;
        EXPECT_NEAR(window.intIzquierdaPorcentaje() + window.intAnchoPorcentaje() / 2.0,
                    frmProgreso::kIzquierdaBarra + 4995 / 2, 1.0);
    }
    EXPECT_EQ(progress.curProgreso(), percent(100));

    // A negative percentage keeps the bar as it was.
    progress.curProgreso(percent(-5));
    EXPECT_EQ(window.intAnchoBarra(), 4995);
}

TEST_F(GestorProgreso, TheCancelCaptionFollowsTheLanguageSetFirst)
{
    const struct {
        const char* language;
        const char* caption;
    } cases[] = {{" c ", "&Cancelar"}, {"C", "&Cancelar"}, {"E", "&Ezeztatu"}, {"", "&Ezeztatu"}, {"X", "&Ezeztatu"}};
    for (const auto& c : cases) {
        printservices::clsGestorProgreso progress;
        progress.strIdioma(c.language);
        progress.strTituloProceso("Módulo de impresión");
        EXPECT_EQ(text(control(progress.ventana(), "cmdCancelar")), c.caption) << "'" << c.language << "'";
    }
    // The title set before the language loads the window in Basque.
    printservices::clsGestorProgreso early;
    early.strTituloProceso("Título");
    early.strIdioma("C");
    EXPECT_EQ(text(control(early.ventana(), "cmdCancelar")), "&Ezeztatu");
}

TEST_F(GestorProgreso, CancelIsConfirmedAndThenStays)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.strTituloProceso("Módulo de impresión");
    progress.strMensajeCancelacion("¿Cancelar la impresión?");
    progress.Mostrar();
    auto* cancel = control<QPushButton>(progress.ventana(), "cmdCancelar");
    ASSERT_NE(cancel, nullptr);

    testsupport::ui().answerMessage(vb::No);
    cancel->click();
    EXPECT_FALSE(progress.booCancelado());
    EXPECT_TRUE(progress.ventana().isVisible());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "¿Cancelar la impresión?");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Módulo de impresión");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, vb::YesNo + vb::Question);

    testsupport::ui().answerMessage(vb::Yes);
    cancel->click();
    EXPECT_TRUE(progress.booCancelado());
    EXPECT_TRUE(progress.ventana().isVisible());
    testsupport::ui().answerMessage(vb::No);
    cancel->click();
    EXPECT_TRUE(progress.booCancelado());
}

TEST_F(GestorProgreso, TheDefaultQuestionAndTheTexts)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.strProcesoEnCurso("Comprobando registros");
    progress.strProcesoGeneral("Declaración 1 de 3");
    EXPECT_EQ(text(control(progress.ventana(), "lblProceso")), "Comprobando registros");
    EXPECT_EQ(text(control(progress.ventana(), "lblProcesoGeneral")), "Declaración 1 de 3");
    testsupport::ui().answerMessage(vb::No);
    control<QPushButton>(progress.ventana(), "cmdCancelar")->click();
    EXPECT_EQ(testsupport::ui().boxes().at(0).text, "¿Está Vd. seguro que desea cancelar el proceso?");
}

}  // namespace
