/*
 * Drives the progress window through its manager, as a long run would, and checks what is drawn,
 * when it is drawn and how cancelling behaves. Percentages and step texts go in through the
 * manager and are read back from the window's labels and measures. Event filters record paint
 * events, and timers stand in for clicks and signals that arrive during a run. The language has to
 * be set before anything that loads the window, since the button's caption is settled at that
 * point. Timing checks are bounds in multiples of the window's own pauses, not exact moments.
 */
#include "printservices/ui/clsGestorProgreso.h"

#include "platform/ui/QtUserInterface.h"
#include "printservices/ui/frmProgreso.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace vb = platform::vb;
using printservices::frmProgreso;

// The raw value of a Currency is the number times Scale, so 40 has to be multiplied to mean 40
// percent.
runtime::Currency percent(int value) { return runtime::Currency::fromRaw(value * runtime::Currency::Scale); }

class GestorProgreso : public testsupport::FormTest {};

// Counts the times a widget is drawn.
class Dibujos : public QObject {
public:
    // The filter object must live while it counts; Qt drops the filter by itself when the object
    // is destroyed first, as happens in these tests.
    explicit Dibujos(QWidget* p_Control) { p_Control->installEventFilter(this); }
    int veces = 0;
    bool eventFilter(QObject*, QEvent* p_Evento) override
    {
        if (p_Evento->type() == QEvent::Paint) ++veces;
        // Returning false lets the event go on to the widget, so counting a drawing does not
        // prevent it.
        return false;
    }
};

// Keeps serving events while it waits. A plain sleep would hold back the timers and paint events
// that the tests are waiting for.
void esperar(int p_intMs)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < p_intMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The print module reports after every record: a percentage told again is
// not drawn again.
TEST_F(GestorProgreso, ABarToldAgainIsNotDrawnAgain)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.Mostrar();
    frmProgreso& window = progress.ventana();
    auto* barra = control<QLabel>(window, "lblProgreso");
    Dibujos dibujosBarra(barra);

    progress.curProgreso(percent(40));
    // Read straight after the call with no events served in between, so the bar must have been
    // painted within curProgreso itself.
    const int alPrincipio = dibujosBarra.veces;
    EXPECT_GT(alPrincipio, 0);
    for (int i = 0; i < 200; ++i) progress.curProgreso(percent(40));
    EXPECT_EQ(dibujosBarra.veces, alPrincipio);
    EXPECT_EQ(window.strPorcentaje(), "40%");
    progress.curProgreso(percent(41));
    EXPECT_GT(dibujosBarra.veces, alPrincipio);
    EXPECT_EQ(window.strPorcentaje(), "41%");
    // The full bar is 4995 wide: 41 percent is 2047.95, rounded to 2048.
    EXPECT_EQ(window.intAnchoBarra(), 2048);
    // Hidden at 0 and shown again at the same percentage as before.
    progress.curProgreso(percent(0));
    EXPECT_FALSE(window.booBarraVisible());
    progress.curProgreso(percent(41));
    EXPECT_TRUE(window.booBarraVisible());
    EXPECT_EQ(window.intAnchoBarra(), 2048);
}

// What the step's label draws, when it draws it.
class TextosDibujados : public QObject {
public:
    // The label is borrowed and must outlive this object. The clock starts here, so the recorded
    // times count from the moment of installing the filter.
    explicit TextosDibujados(QLabel* p_Etiqueta) : m_Etiqueta(p_Etiqueta)
    {
        p_Etiqueta->installEventFilter(this);
        reloj.start();
    }
    std::vector<std::pair<qint64, std::string>> dibujados;
    QElapsedTimer reloj;
    bool eventFilter(QObject*, QEvent* p_Evento) override
    {
        // The text is taken as the paint event arrives, which is the text about to be drawn.
        if (p_Evento->type() == QEvent::Paint) dibujados.emplace_back(reloj.elapsed(), m_Etiqueta->text().toStdString());
        return false;
    }

private:
    QLabel* m_Etiqueta;
};

// A long run tells the step after every record, far oftener than a pause:
// the label is drawn all along with a recent text, not only once the run
// stops telling.
TEST_F(GestorProgreso, TheStepIsDrawnAllAlongALongRun)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("E");
    progress.Mostrar();
    auto* paso = control<QLabel>(progress.ventana(), "lblProceso");
    TextosDibujados textos(paso);

    QElapsedTimer reloj;
    reloj.start();
    int registros = 0;
    while (reloj.elapsed() < 20 * frmProgreso::kPausaDibujoMs) {
        ++registros;
        // The record number goes in parentheses so that each drawing can be traced back to the
        // record it shows.
        progress.strProcesoEnCurso("Aitorpena 1 (" + std::to_string(registros) + ")");
        progress.ProcesarEventos();
    }
    // Taken from the recorder's clock, not the local one, because the drawings' times are measured
    // on it and are compared with this below.
    const qint64 fin = textos.reloj.elapsed();
    // Makes sure the steps really came much faster than the pauses, about 20 of them, or the test
    // would prove nothing.
    ASSERT_GT(registros, 100);
    ASSERT_GE(textos.dibujados.size(), 5u) << "drawn while the records come";
    // Starting from the first drawing makes the first gap zero, so only the gaps between drawings
    // are judged.
    qint64 anterior = textos.dibujados.front().first;
    int ultimo = 0;
    for (const auto& [cuando, texto] : textos.dibujados) {
        EXPECT_LE(cuando - anterior, 6 * frmProgreso::kPausaDibujoMs) << texto;
        anterior = cuando;
        // From "Aitorpena 1 (37)" the part after the parenthesis is "37)", and stoi stops at the
        // closing one, giving 37. A drawn text with no number would make stoi throw.
        const int numero = std::stoi(texto.substr(texto.find('(') + 1));
        // Equal numbers are accepted, since the same text may be painted twice; going back to an
        // older record is not.
        EXPECT_GE(numero, ultimo) << "drawn in order";
        ultimo = numero;
    }
    EXPECT_GE(fin - anterior, 0);
    EXPECT_LE(fin - anterior, 6 * frmProgreso::kPausaDibujoMs) << "the last drawing is recent";
    // The last text told is drawn when the pause ends.
    esperar(frmProgreso::kPausaDibujoMs * 3);
    EXPECT_EQ(textos.dibujados.back().second, "Aitorpena 1 (" + std::to_string(registros) + ")");
    EXPECT_EQ(paso->text().toStdString(), textos.dibujados.back().second);
}

TEST_F(GestorProgreso, TheWindowsEventsAreServedBetweenRecords)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.Mostrar();
    frmProgreso& window = progress.ventana();
    // Served at most once a pause, but served: a click waiting since is seen.
    esperar(printservices::clsGestorProgreso::kPausaEventosMs * 2);
    bool servido = false;
    // A zero timer fires only when events are served, so the flag proves that ProcesarEventos
    // served them.
    QTimer::singleShot(0, &window, [&] { servido = true; });
    progress.ProcesarEventos();
    EXPECT_TRUE(servido);
}

// Ostrelo's signal arrives while the copy's Retry box waits on the user: the
// box closes as by its Cancel and the run counts as cancelled.
TEST_F(GestorProgreso, OstrelosCancelClosesTheBoxTheRunWaitsOn)
{
    // The real Qt interface is needed here: the test one answers boxes at once and would never
    // leave one open. The former one is kept to be put back.
    auto anterior = platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.Mostrar();
    bool pedida = false;
    // The condition is asked again and again while the run goes on, so it reads the flag by
    // reference and sees it change.
    progress.AtenderTerminacion([&] { return pedida; });
    // MsgBox blocks below, so this timer runs inside the box's own event loop, after the box is
    // up.
    QTimer::singleShot(2 * printservices::clsGestorProgreso::kPausaTerminacionMs, [&] { pedida = true; });
    QElapsedTimer reloj;
    reloj.start();
    const int respuesta =
        platform::MsgBox("No queda espacio libre en el destino: /soportes", vb::Critical + vb::RetryCancel, "Generar Ficheros");
    platform::installUserInterface(std::move(anterior));
    EXPECT_EQ(respuesta, vb::Cancel);
    EXPECT_TRUE(progress.booCancelado());
    // The box has no other way to close here, so the bound shows that the request was noticed soon
    // after it was made.
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST_F(GestorProgreso, TheBarAndItsPercentage)
{
    printservices::clsGestorProgreso progress;
    progress.strIdioma("C");
    progress.Mostrar();
    frmProgreso& window = progress.ventana();

    // At zero the bar is hidden rather than drawn with no width.
    progress.curProgreso(percent(0));
    EXPECT_FALSE(window.booBarraVisible());
    EXPECT_EQ(progress.curProgreso(), percent(0));

    progress.curProgreso(percent(3));
    EXPECT_TRUE(window.booBarraVisible());
    EXPECT_EQ(window.strPorcentaje(), "3%");
    EXPECT_EQ(window.intIzquierdaPorcentaje(), frmProgreso::kIzquierdaBarra) << "at the bar's left edge";
    // 3 percent of 4995 is 149.85, rounded to 150. With so little filled, the caption stays at the
    // left edge instead of being centred on it.
    EXPECT_EQ(window.intAnchoBarra(), 150);

    progress.curProgreso(percent(50));
    EXPECT_EQ(window.strPorcentaje(), "50%");
    EXPECT_GT(window.intAnchoPorcentaje(), 0);
    // The middle of the caption is its left plus half its width, and the filled half's middle lies
    // 4995 * 0.5 / 2 = 1248.75 from the bar's left. Dividing by 2.0 keeps the fraction, and 1.0
    // allows for rounding.
    EXPECT_NEAR(window.intIzquierdaPorcentaje() + window.intAnchoPorcentaje() / 2.0,
                frmProgreso::kIzquierdaBarra + 4995 * 0.5 / 2, 1.0)
        << "centred on the filled half";
    EXPECT_EQ(progress.curProgreso(), percent(50));

    // Values above 100 are cut to 100, both in what is drawn and in what curProgreso gives back.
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
        // Only C, trimmed and in either case, gives the Spanish caption; the empty, the unknown
        // and E all give the Basque one.
        const char* caption;
    } cases[] = {{" c ", "&Cancelar"}, {"C", "&Cancelar"}, {"E", "&Utzi"}, {"", "&Utzi"}, {"X", "&Utzi"}};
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
    EXPECT_EQ(text(control(early.ventana(), "cmdCancelar")), "&Utzi");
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

    // The answer is set before the click because the question is asked, and answered, inside it.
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
    // Confirming only records the cancellation. The window stays up, and the run has to look at
    // booCancelado to stop.
    EXPECT_TRUE(progress.ventana().isVisible());
    // A later No does not take back a cancellation already confirmed.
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
    // No strMensajeCancelacion was given, so the window's own question is used, in the language
    // set.
    EXPECT_EQ(testsupport::ui().boxes().at(0).text, "¿Está Vd. seguro que desea cancelar el proceso?");
}

}  // namespace
