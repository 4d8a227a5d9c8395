// The payment-letter warning: its texts by language, one line per return with
// the window growing for each further one, and the button pressed.
#include "filing/ui/F_CARTAPAGO.h"

#include "base/ui/ControlNames.h"
#include "support/FormTest.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

namespace {

// The language and the list of returns are set as public members between building the dialog and
// showing it, and intBoton gives the index of the button pressed once it has closed. One test
// measures the window with a single return and uses those sizes as the base for a window with
// three. Sizes are worked out in twips and compared in pixels.
class PaymentLetterWarning : public testsupport::FormTest {};

TEST_F(PaymentLetterWarning, ButtonsByLanguage)
{
    // Just the exact code "C" gives Castilian; a lower-case "c" falls to Basque like any other
    // value.
    const std::pair<const char*, bool> languages[] = {{"C", true}, {"E", false}, {"c", false}, {"", false}};
    for (const auto& [language, castilian] : languages) {
        SCOPED_TRACE(language);
        F_CARTAPAGO dialog;
        dialog.strIdioma = language;
        dialog.colMensajes = {{"Declaración", "2014 1T 12345678Z"}};
        runModal(dialog, [&] {
            // The title is the same in both languages, unlike the buttons and the question.
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Ardenako Kontseilua");
            EXPECT_EQ(text(control(dialog, "Cmd", 0)), castilian ? "&SI" : "&Bai");
            EXPECT_EQ(text(control(dialog, "Cmd", 1)), castilian ? "&NO" : "&Ez");
            EXPECT_EQ(text(control(dialog, "Cmd", 2)), castilian ? "Si a &Todo" : "&Danak Baiezkoa");
            EXPECT_EQ(text(control(dialog, "Lbl", 2)), castilian ? "¿Desea Continuar?" : "Jarraitu nahi al duzu?");
            if (const char* folder = std::getenv("OSTRELO_SHOTS"); folder && std::string(language) != "c" && *language)
                dialog.grab().save(QString::fromStdString(std::string(folder) + "/F_CARTAPAGO_" + language + ".png"));
            click(control(dialog, "Cmd", 1));
        });
        EXPECT_EQ(dialog.intBoton(), 1);
    }
}

TEST_F(PaymentLetterWarning, EachFurtherReturnAddsALineAndTheWindowGrows)
{
    F_CARTAPAGO one;
    one.strIdioma = "C";
    one.colMensajes = {{"Declaración", "A"}};
    QSize designed;
    // Filled in while the one-line window is up, then used as the starting point for the
    // three-line one.
    int designedFrame = 0, designedTop = 0;
    runModal(one, [&] {
        designed = one.size();
        designedFrame = control(one, "Fra", 0)->height();
        designedTop = control(one, "Fra", 1)->y();
        EXPECT_EQ(text(control(one, "LblIdentificativo", 0)), "A");
        click(control(one, "Cmd", 0));
    });
    EXPECT_EQ(designed, QSize(baseui::pixels(7155), baseui::pixels(2535)));

    F_CARTAPAGO three;
    three.strIdioma = "E";
    three.booSiUnica = true;
    three.colMensajes = {{"Aitorpena", "A"}, {"Aitorpena", "B"}, {"Aitorpena", "C"}};
    runModal(three, [&] {
        // Lines are placed in twips, so each rounds to whole pixels on its own.
        const int step = baseui::pixels(195 + 50);
        // Two further lines add 2 x 245 = 490 twips, rounded once. At 15 twips to the pixel that
        // is 32.7, or 33, while two steps of 16.3 rounded singly give 32; hence the margin of one
        // pixel for the third line.
        const int grow = baseui::pixels(2 * (195 + 50));
        QWidget* first = control(three, "LblDescripcion", 0);
        QWidget* third = control(three, "LblDescripcion", 2);
        EXPECT_NEAR(third->y(), first->y() + 2 * step, 1);
        EXPECT_EQ(text(control(three, "LblIdentificativo", 2)), "C");
        EXPECT_EQ(control(three, "Fra", 0)->height(), designedFrame + grow);
        // The frame with the lines grows, and the one below it moves down by the same amount, so
        // the two do not overlap.
        EXPECT_EQ(control(three, "Fra", 1)->y(), designedTop + grow);
        EXPECT_EQ(three.height(), designed.height() + grow);
        // booSiUnica takes away the "yes to all" button.
        EXPECT_FALSE(control(three, "Cmd", 2)->isVisible());
        three.close();  // refused: only the buttons close it
        EXPECT_TRUE(three.isVisible());
        click(control(three, "Cmd", 0));
    });
    EXPECT_EQ(three.intBoton(), 0);
}

TEST_F(PaymentLetterWarning, YesToAllStaysReadableAfterClosing)
{
    F_CARTAPAGO dialog;
    dialog.strIdioma = "C";
    dialog.colMensajes = {{"Declaración", "A"}};
    // The answer must outlast the closing, as the caller reads it from the dialog object
    // afterwards.
    runModal(dialog, [&] { click(control(dialog, "Cmd", 2)); });
    EXPECT_EQ(dialog.intBoton(), 2);
}

}  // namespace
