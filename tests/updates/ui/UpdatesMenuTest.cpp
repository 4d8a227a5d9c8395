// The main window's Help and settings entries with the update library's
// components registered: each opens its window, and no box says the feature
// is missing.
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "app/ui/F_ESCUDO.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "support/TestEnvironment.h"
#include "updates/ui/UpdatesComponents.h"

namespace {

TEST(UpdatesMenu, HelpAndSettingsEntriesOpenTheirWindows)
{
    updatesui::registerUpdatesComponents();
    // Set before the program starts, so that a message box gets its answer from the test instead
    // of waiting for a user.
    testsupport::ui().answerMessage(platform::vb::No);
    std::vector<std::string> opened;
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    runOstrelo(
        1, argv,
        [&opened](Mdi& window) {
            // The F_ESCUDO window is modal and would block the menu entries, so it is accepted
            // first if it is up.
            if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) about->accept();
            // Puts the rest off to a later turn of the event loop, giving the accepted window time
            // to finish closing.
            QTimer::singleShot(0, &window, [&window, &opened] {
                // Boxes shown during start-up are counted here, so the comparison below sees just
                // those the two entries add.
                const std::size_t boxes = testsupport::ui().boxes().size();
                for (const char* item : {"MnuAyActu", "mnuParams"}) {
                    // Closes the window the entry opens, once it is up.
                    auto* watch = new QTimer(&window);
                    // Records the first visible dialog other than F_ESCUDO, closes it and stops,
                    // so one entry adds one name. deleteLater is needed because the timer is still
                    // emitting the signal that runs this code.
                    QObject::connect(watch, &QTimer::timeout, &window, [watch, &opened] {
                        for (QWidget* top : QApplication::topLevelWidgets()) {
                            auto* dialog = qobject_cast<QDialog*>(top);
                            if (!dialog || !dialog->isVisible() || qobject_cast<F_ESCUDO*>(dialog)) continue;
                            opened.push_back(dialog->objectName().toStdString());
                            dialog->reject();
                            watch->stop();
                            watch->deleteLater();
                            return;
                        }
                    });
                    // Must start before trigger(): a modal dialog holds that call until it closes,
                    // and the timer firing inside the dialog's own event loop is what closes it.
                    watch->start(20);
                    window.accion(item)->trigger();
                }
                EXPECT_EQ(testsupport::ui().boxes().size(), boxes);
                window.close();
            });
        },
        false);
    // The names come in the order of the item list above.
    EXPECT_EQ(opened, (std::vector<std::string>{"F_XUQ_FTP", "F_APP_PARAM"}));
}

}  // namespace
