// The Qt user interface builds and converts what it is given; no modal box
// is opened here.
#include "platform/ui/QtUserInterface.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(QtUserInterface, ConstructsAndConvertsFilters) {
    int argc = 1;
    char name[] = "platform_ui_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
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
