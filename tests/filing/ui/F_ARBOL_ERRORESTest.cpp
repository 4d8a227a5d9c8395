// The error tree window: captions from the message table in both languages,
// the nodes with their pictures and expanded states, the printer list, and
// the online-filing question's answers and what they write.
#include "filing/ui/F_ARBOL_ERRORES.h"

#include "../PresentationMessages.h"
#include "filing/clsArbolErrores.h"
#include "filing/ui/F_NUBARO.h"
#include "base/ui/PrinterList.h"
#include "platform/IniFile.h"
#include "support/FormTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// Two windows are driven here: the error tree, filled from a clsArbolErrores, and the
// online-filing question, built from what NubaroQuestion::read returns. The checks run in a lambda
// given to runModal while the window is up, and the answers are read from the window once it has
// closed. The tree tests replace the printer list, which the fixture puts back afterwards; the
// question tests share one INI file and therefore set it up anew before showing anything.
class ErrorTreeWindow : public testsupport::FormTest {
protected:
    // The test printers are not held by the window, so they would still be there for the next
    // test. Clearing them here also works when an ASSERT has ended a test early.
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }

    // With OSTRELO_SHOTS set to a folder, the window as drawn, for looking at it.
    static void keepShot(QWidget& window, const std::string& name)
    {
        // Without the variable nothing is drawn or written. The folder has to exist already,
        // because save() does not create it and its result is not looked at.
        if (const char* folder = std::getenv("OSTRELO_SHOTS"))
            window.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
};

// A few hundred findings over two returns and their books.
clsArbolErrores sampleTree()
{
    clsArbolErrores tree;
    // The sample holds 2 returns x 3 books x 50 findings = 300 errors, well under this limit, so
    // the tests can count on finding all 50 below a book.
    tree.lngNumeroMaximoErrores(1000);
    const char* books[] = {"Libro de facturas expedidas", "Libro de facturas recibidas", "Libro de bienes de inversión"};
    for (int d = 1; d <= 2; ++d) {
        const std::string dec = "D" + std::to_string(d);
        tree.AgregarGrupo("Declaración " + std::to_string(d) + ": 12345678Z ZUBIA SL 2014 " + std::to_string(d) + "T", dec,
                          "", true, "DECLARACION");
        for (int b = 0; b < 3; ++b) {
            const std::string key = dec + "L" + std::to_string(b);
            // Just the first book of the first return is marked as expanded, which gives the
            // window test one open and one closed node side by side. The third book of each return
            // is the informative one.
            tree.AgregarGrupo(books[b], key, dec, d == 1 && b == 0, b == 2 ? "INFORMATIVO" : "ERROR");
            // Every third record gets the date error. Record 1 has 1 % 3 = 1, so it carries the
            // NIF text with the value "1234567" + "1" = "12345671", which the window test looks
            // for; record 3 has the date text with "31/02/2014".
            for (int r = 1; r <= 50; ++r)
                tree.booAgregarError(key, r % 3 ? "El NIF del declarado no es correcto" : "Fecha de expedición errónea",
                                     "Registro " + std::to_string(r), r % 3 ? "1234567" + std::to_string(r % 10) : "31/02/2014");
        }
    }
    return tree;
}

TEST_F(ErrorTreeWindow, ShowsTheGroupsAndTheirErrorsWithCaptionsOfTheLanguage)
{
    for (const char* language : {"C", "E"}) {
        SCOPED_TRACE(language);
        auto messages = filingtest::presentationMessages(language);
        // The default printer's name differs from the listed one in blanks and case, and the combo
        // box is still expected to settle on "Oficina".
        baseui::setPrintersForTesting({"Oficina", "Planta 2"}, " oficina ");
        clsArbolErrores tree = sampleTree();
        F_ARBOL_ERRORES window(*messages, tree.colErrores());
        window.strModelo("340");
        runModal(window, [&] {
            const bool castilian = std::string(language) == "C";
            EXPECT_EQ(window.windowTitle().toStdString(), castilian ? "Lista de errores" : "Akatsen zerrenda");
            EXPECT_EQ(text(control(window, "cmd", 4)), castilian ? "&Salir" : "&Irten");
            // From here to the end of the lambda, tree is the widget and hides the clsArbolErrores
            // of the same name outside.
            QTreeWidget* tree = window.arbol();
            // A failed ASSERT leaves just the lambda, not the test; it is needed before
            // topLevelItem(0), which gives null on an empty tree.
            ASSERT_EQ(tree->topLevelItemCount(), 2);
            QTreeWidgetItem* first = tree->topLevelItem(0);
            EXPECT_TRUE(first->isExpanded());
            ASSERT_EQ(first->childCount(), 3);
            EXPECT_TRUE(first->child(0)->isExpanded());
            EXPECT_FALSE(first->child(1)->isExpanded());
            EXPECT_EQ(first->child(0)->childCount(), 50);
            // A node's text is put together from the record, the error and the value in quotes.
            EXPECT_EQ(first->child(0)->child(0)->text(0).toStdString(),
                      "Registro 1: El NIF del declarado no es correcto '12345671'");
            // A return's node has no picture, while a book of errors has one.
            EXPECT_TRUE(first->icon(0).isNull());
            EXPECT_FALSE(first->child(0)->icon(0).isNull());
            auto* printers = control<QComboBox>(window, "cboImpresoras");
            EXPECT_EQ(printers->currentText().toStdString(), "Oficina");
            EXPECT_TRUE(control(window, "cmdImprimir")->isEnabled());
            const auto pages = window.paginasListado();
            ASSERT_FALSE(pages.empty());
            EXPECT_NE(pages[0][3].find(castilian ? "Lista de errores" : "Akatsen zerrenda"), std::string::npos);
            EXPECT_NE(pages[0][5].find(castilian ? "Modelo 340" : "Eredua 340"), std::string::npos);
            keepShot(window, std::string("F_ARBOL_ERRORES_") + language);
        });
    }
}

TEST_F(ErrorTreeWindow, WithoutPrintersThePrintButtonIsDisabled)
{
    auto messages = filingtest::presentationMessages();
    // An empty list must leave the combo box empty as well as the button disabled.
    baseui::setPrintersForTesting({}, "");
    clsArbolErrores tree;
    tree.AgregarGrupo("Vacío", "V", "", true, "GRUPO");
    F_ARBOL_ERRORES window(*messages, tree.colErrores());
    runModal(window, [&] {
        EXPECT_EQ(control<QComboBox>(window, "cboImpresoras")->count(), 0);
        EXPECT_FALSE(control(window, "cmdImprimir")->isEnabled());
    });
}

std::string nubaroIni() { return (testsupport::tempRoot() / "NUBARO.INI").string(); }

TEST_F(ErrorTreeWindow, TheOnlineQuestionOpensThePageOnYesAndRemembersTheTick)
{
    // A file left from an earlier run would change the question; removing one that is not there is
    // no error.
    std::filesystem::remove(nubaroIni());
    struct Case {
        const char* language;
        bool yes, tick;
        const char* written;
    };
    // The tick alone decides what is stored: "N" when ticked, "S" when not, whichever button is
    // pressed. The third case answers No and still stores "N". The code " e " shows that blanks
    // and lower case are accepted for Basque.
    const Case cases[] = {{"C", false, false, "S"}, {" e ", true, true, "N"}, {"C", false, true, "N"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set back on each turn, because a ticked case leaves "N" behind, which switches the
        // question off.
        platform::IniFile::writeString(nubaroIni(), "Nubaro", "Mostrar", "S");
        // Basque with the caller's texts from the message table, as the
        // manager hands them over.
        const bool basque = std::string(c.language) != "C";
        auto messages = filingtest::presentationMessages("E");
        F_NUBARO window(filing::NubaroQuestion::read(
            c.language, basque ? messages->strMensaje("M_NUBARO_PREGUNTA") : "",
            basque ? messages->strMensaje("M_NUBARO_CHECK") : "", basque ? messages->strMensaje("M_NUBARO_AVISO") : "",
            nubaroIni()));
        runModal(window, [&] {
            EXPECT_EQ(text(window.cmd(0)), basque ? "&Bai" : "&Sí");
            EXPECT_TRUE(window.chk()->isVisible());
            // The tick's text is read whole, and the picture stays clear of
            // the question, in either language.
            auto* check = qobject_cast<QLabel*>(control(window, "lblCheck"));
            ASSERT_NE(check, nullptr);
            EXPECT_LE(check->fontMetrics().horizontalAdvance(check->text()), check->width());
            EXPECT_LT(control(window, "Img")->geometry().right(), control(window, "lblPregunta")->geometry().left());
            EXPECT_LT(control(window, "Img")->geometry().right(), control(window, "lblAviso")->geometry().left());
            // The click goes to the label, not to the box, and must toggle the box all the same.
            if (c.tick) QTest::mouseClick(control(window, "lblCheck"), Qt::LeftButton);
            EXPECT_EQ(window.chk()->isChecked(), c.tick);
            keepShot(window, std::string("F_NUBARO_") + (basque ? "E" : "C"));
            click(window.cmd(c.yes ? 0 : 1));
        });
        EXPECT_EQ(window.booSiPulsado(), c.yes);
        EXPECT_EQ(platform::IniFile::readString(nubaroIni(), "Nubaro", "Mostrar", "?"), c.written);
    }
    // Three showings but one link: a No opens nothing, and the single Yes was given in Basque. The
    // last case left "N" in the file, which is why the call below returns false.
    EXPECT_EQ(openedLinks(), std::vector<std::string>{filing::NubaroLoginPageEus});
    // Switched off: nothing is shown.
    EXPECT_FALSE(F_NUBARO::booConectarNubaro("C", "", "", "", nubaroIni()));
}

TEST_F(ErrorTreeWindow, TheCloseBoxAnswersNoAndWritesNothing)
{
    std::filesystem::remove(nubaroIni());
    // The lower-case "n" hides the tick and its label. "Mostrar" is left out on purpose for the
    // last check: reading it back as the default "?" proves that closing stored nothing.
    platform::IniFile::writeString(nubaroIni(), "Nubaro", "MostrarCheck", "n");
    F_NUBARO window(filing::NubaroQuestion::read("C", "", "", "", nubaroIni()));
    runModal(window, [&] {
        EXPECT_FALSE(window.chk()->isVisible());
        EXPECT_FALSE(control(window, "lblCheck")->isVisible());
        window.reject();
    });
    EXPECT_FALSE(window.booSiPulsado());
    EXPECT_EQ(platform::IniFile::readString(nubaroIni(), "Nubaro", "Mostrar", "?"), "?");
}

}  // namespace
