#include "printservices/ui/clsGestorProgreso.h"

#include "printservices/ui/frmProgreso.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QPushButton>

namespace {

namespace vb = platform::vb;
using printservices::frmProgreso;

runtime::Currency percent(int value) { return runtime::Currency::fromRaw(value * runtime::Currency::Scale); }

class GestorProgreso : public testsupport::FormTest {};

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
