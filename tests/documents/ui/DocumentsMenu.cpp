// The letters from the running program: with their classes registered, the
// menu entry of the reply to a requirement opens its main window instead
// of saying it is not available.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "documents/ui/DocumentsWindows.h"
#include "documents/ui/VentanaCarta.h"
#include "platform/UserInterface.h"
#include "support/TestEnvironment.h"

namespace {

// Starts the whole program, triggers the reply's menu entry and proves that a visible letter
// window opens. Control goes from the callback of runOstrelo to a queued step that triggers the
// entry, and a repeating timer meanwhile finds the letter's window, notes its name and title and
// closes it. The findings travel in opened and reached, which are judged only once runOstrelo has
// returned.
TEST(LettersMenu, TheReplyEntryOpensTheReplyWindow)
{
    ASSERT_TRUE(documentsui::registerDocumentsComponents());
    testsupport::ui().answerMessage(platform::vb::No);  // the previous year's question
    std::string opened;
    bool reached = false;
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    runOstrelo(
        1, argv,
        [&](Mdi& window) {
            if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) about->accept();
            QTimer::singleShot(0, &window, [&] {
                reached = true;
                auto* watch = new QTimer(&window);
                watch->setInterval(10);
                // The pointer watch is captured by copy because the local variable is gone when
                // the enclosing step ends; opened outlives the whole run, so a reference will do.
                QObject::connect(watch, &QTimer::timeout, [&opened, watch] {
                    for (QWidget* top : QApplication::topLevelWidgets()) {
                        auto* letter = dynamic_cast<documentsui::VentanaCarta*>(top);
                        if (!letter || !letter->isVisible()) continue;
                        watch->stop();
                        opened = letter->objectName().toStdString() + " " + letter->windowTitle().toStdString();
                        letter->cmd_Click(5);  // Salir
                        return;
                    }
                });
                // Started before the entry is triggered: a window that runs modally keeps control
                // inside trigger(), and then only the timer gets a turn to close it.
                watch->start();
                // Boxes raised while the program started are left out of the count.
                const std::size_t boxes = testsupport::ui().boxes().size();
                window.accion("mnuContestacion")->trigger();
                EXPECT_EQ(testsupport::ui().boxes().size(), boxes);
                for (std::size_t i = boxes; i < testsupport::ui().boxes().size(); ++i)
                    ADD_FAILURE() << testsupport::ui().boxes()[i].text;
                window.close();
            });
        },
        false);
    EXPECT_TRUE(reached);
    // The nine characters include the space, so a longer window name does not pass; if no window
    // was found, opened is empty and the comparison fails.
    EXPECT_EQ(opened.substr(0, 9), "F_REQUER ") << opened;
}

}  // namespace
