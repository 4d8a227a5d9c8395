// The automatic update check of the start against a local server that takes
// the connection and never answers: the main window is up before the check
// has said a word to the server, the check follows the about window, the
// window's events go on while it waits, and it gives up silently, leaving
// the search marked as returned.
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "support/LocalFtpServer.h"
#include "support/TestEnvironment.h"
#include "updates/ui/UpdatesComponents.h"

namespace {

TEST(StartupUpdateCheck, StalledServerNeverHoldsTheMainWindow)
{
    updatesui::registerUpdatesComponents();
    const std::filesystem::path served = testsupport::tempRoot() / "served";
    std::filesystem::create_directories(served / "pub");
    std::ofstream(served / "pub" / "ACTUALIZ.IAV") << "[Actualizacion]\r\n";
    testsupport::LocalFtpServer server(served);
    ASSERT_TRUE(server.start());
    server.setMode(testsupport::LocalFtpServer::Mode::Stall);
    const std::string ini = (testsupport::installFolder() / "Ostrelo.INI").string();
    platform::IniFile::writeString(ini, "Actualizacion", "Automatica", "S");
    platform::IniFile::writeString(ini, "Actualizacion", "Periodo", "0");
    platform::IniFile::writeString(ini, "Actualizacion", "FechaUltimaComprobacion", "01/01/2014");
    platform::IniFile::writeString(ini, "GesAct", "Archivo", server.ftpUrl("pub/ACTUALIZ.IAV"));
    testsupport::ui().answerMessage(platform::vb::No);  // the previous year's question

    bool shown = false;
    std::vector<std::string> heardBeforeTheWindow;
    std::string markSeenByTick;
    std::function<void()> tick;
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    runOstrelo(
        1, argv,
        [&](Mdi& window) {
            shown = true;
            heardBeforeTheWindow = server.commands();
            EXPECT_TRUE(window.isVisible());
            // The search has not begun: its mark is still the one of a search
            // that returned.
            EXPECT_EQ(platform::IniFile::readString(ini, "Actualizacion", "CheckAuto", "S"), "S");
            if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) about->accept();
            // The check is queued once the about window has closed. Ticks
            // queued one behind the other until the search has left its mark:
            // the first that sees one is handled while the search still waits
            // for the server (its mark says a search is out), not after it.
            // The window closed then, the search still comes back and says so.
            tick = [&] {
                const std::string mark = platform::IniFile::readString(ini, "Actualizacion", "CheckAuto", "");
                if (mark.empty()) {
                    QTimer::singleShot(0, &window, tick);
                    return;
                }
                markSeenByTick = mark;
                window.close();
            };
            QTimer::singleShot(0, &window, tick);
        },
        false);

    EXPECT_TRUE(shown);
    // The server had heard nothing of the check when the window came up.
    EXPECT_EQ(heardBeforeTheWindow, std::vector<std::string>{});
    EXPECT_EQ(markSeenByTick, "N");
    // Silent: only the previous year's question was asked.
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(platform::IniFile::readString(ini, "Actualizacion", "CheckAuto", ""), "S");
    EXPECT_EQ(platform::IniFile::readString(ini, "Actualizacion", "FechaUltimaComprobacion", ""), "01/01/2014");
}

}  // namespace
