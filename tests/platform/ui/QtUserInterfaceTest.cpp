// The Qt user interface builds and converts what it is given, and its boxes
// carry their buttons in the program's language.
#include "platform/ui/QtUserInterface.h"

#include "runtime/SystemTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Application {
    int argc = 1;
    char name[18] = "platform_ui_tests";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

TEST(QtUserInterface, BoxButtonsFollowTheLanguage) {
    Application application;
    platform::QtUserInterface ui;
    struct Case {
        const char* language;
        QStringList captions;
    } cases[] = {{"C", {"Sí", "No", "Cancelar"}}, {"E", {"Bai", "Ez", "Utzi"}}};
    for (const Case& c : cases) {
        runtime::setSystemLanguage(c.language);
        QStringList shown;
        // The box is modal: read it and answer No once it is on screen.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QAbstractButton* no = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                shown << button->text();
                if (button->text() == c.captions[1]) no = button;
            }
            if (no) no->click();
            else box->reject();
        });
        const int answer = ui.messageBox({"¿Desea continuar?", "Prueba", platform::vb::YesNoCancel});
        EXPECT_EQ(answer, platform::vb::No) << c.language;
        shown.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(shown, expected) << c.language;
    }
}

TEST(QtUserInterface, ConstructsAndConvertsFilters) {
    Application application;
    QWidget window;
    platform::QtUserInterface ui(&window);
    EXPECT_EQ(ui.parent(), &window);
    EXPECT_EQ(ui.programTitle(), QStringLiteral("Ostrelo"));
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Ficheros de texto|*.txt;*.TXT", "Ficheros de texto (*.txt *.TXT)"},
        {"Todos (*.*)|*.*", "Todos (*.*) (*.*)"},
        {"*.ini", "*.ini"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::QtUserInterface::qtFilter(c.filter).toStdString(), c.expected);
}

}  // namespace
