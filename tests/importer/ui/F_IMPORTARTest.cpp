// The import wizard: the checks of step 0 and its settings, the results
// panel built again the same, reading through to storing, and closing.
#include "ImportFixture.h"

#include "importer/PanelLayout.h"
#include "importer/ui/F_IMPORTAR.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace importtest;

namespace {

// Sets up a manager with definitions and a caller that the tests share with it. Because the caller
// is shared, a test can change what exists or hook into validation after the manager is built, as
// long as it does so before the step that uses it.
class Wizard : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the definitions written next need the temporary folder of
        // its environment.
        FormTest::SetUp();
        defs = crearDefiniciones(testsupport::tempRoot().string());
        gestor = crearGestor(defs, caller);
    }
    std::string fichero(const std::vector<std::string>& lineas)
    {
        return crearFichero((testsupport::tempRoot() / "datos.txt").string(), lineas);
    }
    // The same button moves every step on; what a click does depends on the step the wizard is at.
    void siguiente(F_IMPORTAR& w) { control<QPushButton>(w, "cmd", 1)->click(); }

    std::string defs;
    std::shared_ptr<Caller> caller = std::make_shared<Caller>();
    std::shared_ptr<clsGesImportacion> gestor;
};

TEST_F(Wizard, StepZeroWantsAnExistingFile)
{
    F_IMPORTAR w(*gestor);
    show(w);
    auto& ui = testsupport::ui();
    // Answers are queued before the click, because the message box opens while the click is still
    // being handled.
    ui.answerMessage(1);
    siguiente(w);
    EXPECT_EQ(ui.boxes().back().text, "Debe consignar el fichero de datos.");
    EXPECT_EQ(gestor->strParametroIni("Fichero"), "");
    control<QLineEdit>(w, "txt", 0)->setText("/no/existe.txt");
    ui.answerMessage(1);
    siguiente(w);
    EXPECT_EQ(ui.boxes().back().text, "No se encuentra el fichero de datos.");
    EXPECT_EQ(w.lngPaso(), 0);
}

TEST_F(Wizard, TheCharacterSetSettingChoosesAsciiOnlyForOne)
{
    for (const auto& [valor, esperado] : std::vector<std::pair<std::string, std::string>>{
             {"1", "ASCII"}, {"7", "ANSI"}, {"x", "ANSI"}, {"", "ANSI"}}) {
        // The setting is stored before the wizard is built, so that the new window finds it when
        // it fills its boxes.
        gestor->strParametroIni("Juego Caracteres", valor);
        F_IMPORTAR w(*gestor);
        show(w);
        EXPECT_EQ(control<QComboBox>(w, "cboJuego")->currentText().toStdString(), esperado) << valor;
    }
}

TEST_F(Wizard, ReadsShowsAndStoresAndEndsWithTheFinalHeading)
{
    // An existing P1 is what makes step 2 offer its options further down; without one they stay
    // disabled and no choice is asked for.
    caller->existentes = {"P1"};
    F_IMPORTAR w(*gestor);
    show(w);
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(
        fichero({persona("P1", "Ana"), cuenta("C11", "5"), "9 desconocido", cuenta("C12", "7")})));
    siguiente(w);
    ASSERT_EQ(w.lngPaso(), 1);
    EXPECT_EQ(text(control(w, "lblProcesados", 1)), "2");
    EXPECT_EQ(text(control(w, "lblRechazados", 99)), "1");
    EXPECT_EQ(control<QTableWidget>(w, "GrdEntidad", 1)->rowCount(), 2);
    // The grid shows the key as it stands in its field, padded to five characters, not trimmed.
    EXPECT_EQ(control<QTableWidget>(w, "GrdEntidad", 1)->item(0, 1)->text().toStdString(), "C11  ");
    // Three entities share the panel: rows of 1510 twips.
    EXPECT_EQ(control(w, "shaRectangulo", 2)->property("twipsHeight").toInt(), 1510);
    EXPECT_TRUE(control(w, "cmd", 3)->isEnabled());

    siguiente(w);
    ASSERT_EQ(w.lngPaso(), 2);
    EXPECT_TRUE(control(w, "opt", 1)->isEnabled());
    testsupport::ui().answerMessage(1);
    // P1 already exists, so the wizard has to know what to do with it and stays at step 2 until an
    // option is chosen.
    siguiente(w);  // no choice made
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Debe seleccionar una opción.");
    control<QRadioButton>(w, "opt", 1)->setChecked(true);
    siguiente(w);
    ASSERT_EQ(w.lngPaso(), 3);
    // Three records reach the caller: P1, C11 and C12. The unknown line was dropped while reading.
    EXPECT_EQ(caller->importaciones, 3);
    EXPECT_EQ(text(control(w, "lbl", 9)), "La importación ha terminado.");
    EXPECT_FALSE(control(w, "cmd", 1)->isEnabled());
}

TEST_F(Wizard, ClosingWhileTheResultsAreShownAsksFirst)
{
    F_IMPORTAR w(*gestor);
    show(w);
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(fichero({persona("P1", "Ana")})));
    siguiente(w);
    // No keeps the window open and active; the same request answered with Yes ends it.
    testsupport::ui().answerMessage(platform::vb::No);
    w.close();
    EXPECT_EQ(testsupport::ui().boxes().back().text, "¿Desea salir de la importación?");
    EXPECT_TRUE(w.booActivo);
    EXPECT_TRUE(w.isVisible());
    testsupport::ui().answerMessage(platform::vb::Yes);
    w.close();
    EXPECT_FALSE(w.booActivo);
}

TEST(ResultsPanel, RowsShareTheFreeHeight)
{
    // Up to three rows share 4620 twips, each followed by a gap of 30: 4620 / 3 - 30 = 1510. Five
    // would get 894, so the height stops at 1455 and the panel grows: the row for the others then
    // starts at 630 + 5 * 1485 = 8055.
    for (const auto& [n, alto] : std::vector<std::pair<int, int>>{{1, 4590}, {2, 2280}, {3, 1510}, {5, 1455}}) {
        const importer::DisposicionPanel d = importer::disponerPanel(n);
        EXPECT_EQ(d.lngAltoFila, alto) << n;
        EXPECT_EQ(d.lngTopOtros(), 630 + n * (alto + 30)) << n;
        EXPECT_EQ(d.lngTopEtiquetaOtros(), d.lngTopOtros() + 50);
    }
}

}  // namespace

namespace {

TEST_F(Wizard, StepZeroWithoutAFormatKeepsTheFileAndAsksForOne)
{
    // This manager has entities but no format was added to it, which is the one thing step 0
    // misses here.
    auto sinFormato = std::make_shared<clsGesImportacion>();
    ASSERT_TRUE(sinFormato->booInicializar(defs));
    F_IMPORTAR w(*sinFormato);
    show(w);
    const std::string datos = fichero({persona("P1", "Ana")});
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(datos));
    testsupport::ui().answerMessage(1);
    siguiente(w);
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Debe seleccionar el formato del fichero.");
    // The path is saved although the step is refused, so the user does not have to enter it again
    // after choosing a format.
    EXPECT_EQ(sinFormato->strParametroIni("Fichero"), datos);
    EXPECT_EQ(w.lngPaso(), 0);
}

TEST_F(Wizard, WithNothingExistingStepTwoPassesWithoutAChoiceAndReplacesNothing)
{
    gestor->BooHabilitarButonLErrores = false;
    F_IMPORTAR w(*gestor);
    show(w);
    EXPECT_FALSE(control(w, "cmd", 4)->isVisible());
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(fichero({persona("P1", "Ana")})));
    siguiente(w);
    // Checked again after reading, since moving to another step sets the buttons anew and must not
    // bring the hidden one back.
    EXPECT_FALSE(control(w, "cmd", 4)->isVisible());
    siguiente(w);
    ASSERT_EQ(w.lngPaso(), 2);
    // The caller reports nothing as existing, so both options are closed and the next click passes
    // without the message that asks for a choice.
    EXPECT_FALSE(control(w, "opt", 0)->isEnabled());
    EXPECT_FALSE(control(w, "opt", 1)->isEnabled());
    EXPECT_EQ(text(control(w, "cmd", 1)), "&Importar");
    siguiente(w);
    ASSERT_EQ(w.lngPaso(), 3);
    ASSERT_FALSE(caller->llamadas.empty());
    EXPECT_FALSE(caller->llamadas.back().sustituir);
}

TEST_F(Wizard, ACancelledReadingSaysHowMuchWasReadAndStoresOnlyOnAYes)
{
    int validados = 0;
    F_IMPORTAR w(*gestor);
    // Runs inside the reading loop, once for each record validated, which is the only moment at
    // which the test can act while the wizard is busy.
    caller->alValidar = [&] {
        // A close request while reading is ignored without a box.
        w.close();
        // The progress window belongs to the wizard, so it is searched for among the visible
        // top-level windows by its cancel button. The click comes during the second record, and no
        // third one is validated.
        if (++validados == 2)
            for (QWidget* v : QApplication::topLevelWidgets())
                if (auto* cancelar = v->findChild<QPushButton*>("cmdCancelar"); cancelar && v->isVisible())
                    cancelar->click();
    };
    show(w);
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(
        fichero({persona("P1", "Ana"), cuenta("C11", "5"), cuenta("C12", "6"), cuenta("C13", "7")})));
    siguiente(w);
    EXPECT_TRUE(w.booActivo);
    EXPECT_TRUE(w.resultado().booCancelado);
    EXPECT_EQ(validados, 2);
    // Two of the four lines were read: 56 of 112 bytes, or 28 a line.
    EXPECT_NE(text(control(w, "lblMensajePasoExplicacion")).find("Lectura cancelada: se han leído 56 de 112 bytes"),
              std::string::npos);
    // No stays at step 1 with the partial results; Yes goes on with the records read so far.
    testsupport::ui().answerMessage(platform::vb::No);
    siguiente(w);
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "Sólo se ha leído una parte del fichero. ¿Desea importar los registros leídos hasta ahora?");
    EXPECT_EQ(w.lngPaso(), 1);
    testsupport::ui().answerMessage(platform::vb::Yes);
    siguiente(w);
    EXPECT_EQ(w.lngPaso(), 2);
}

}  // namespace

namespace {

TEST_F(Wizard, AGridShowsFiveHundredRecordsAndSaysHowManyItLeftOut)
{
    std::vector<std::string> lineas{persona("P1", "Ana")};
    // Of the 520 accounts the grid takes 500 and the heading reports the other 20. The counter
    // still shows 520, so the limit is one of display and not of reading.
    for (int i = 0; i < 520; ++i) lineas.push_back(cuenta("C" + std::to_string(i), "1"));
    F_IMPORTAR w(*gestor);
    show(w);
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(fichero(lineas)));
    siguiente(w);
    EXPECT_EQ(control<QTableWidget>(w, "GrdEntidad", 1)->rowCount(), 500);
    EXPECT_EQ(text(control(w, "lblProcesados", 1)), "520");
    EXPECT_EQ(text(control(w, "lblEntidad", 1)),
              "Cuentas  (Se muestran los primeros 500 registros; 20 más no se muestran.)");
}

}  // namespace

namespace {

TEST_F(Wizard, AnEmptyFileLeavesEveryWayOnClosed)
{
    F_IMPORTAR w(*gestor);
    show(w);
    control<QLineEdit>(w, "txt", 0)->setText(QString::fromStdString(fichero({})));
    siguiente(w);
    ASSERT_EQ(w.lngPaso(), 1);
    // With nothing accepted there is nothing to import, and with nothing rejected nothing to show,
    // so all three buttons are closed.
    EXPECT_FALSE(control(w, "cmd", 1)->isEnabled());
    EXPECT_FALSE(control(w, "cmd", 3)->isEnabled());
    EXPECT_FALSE(control(w, "cmd", 4)->isEnabled());
    // The three entities and 99, the index for lines that belong to none, show a zero and not an
    // empty label.
    for (int k : {0, 1, 2, 99}) EXPECT_EQ(text(control(w, "lblRechazados", k)), "0") << k;
}

}  // namespace
