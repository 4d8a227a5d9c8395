// The boxes of a filing and of the work around it as the program shows them,
// for a look under a display: the filing options' error and overwrite
// question, the print module's PDF failure, a restore that meets an entry
// without its file, and an import mark refused by the marks manager itself.
// Each is saved as a picture. Usage: filing_boxes_look <C|E> <folder>
#include "importer/clsGestorMarImpTQ.h"
#include "platform/UserInterface.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

fs::path g_out;
std::string g_language;

// Saves a picture of the screen once the next box is up, and closes the box.
void shootNextBox(const std::string& name)
{
    QTimer::singleShot(400, [name] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        const fs::path file = g_out / (name + "_" + g_language + ".png");
        box->grab().save(QString::fromStdString(file.string()));
        std::cout << file.string() << "\n";
        box->close();
    });
}

std::string text(const char* key, std::initializer_list<std::string_view> values = {})
{
    return runtime::systemTextIn(g_language, key, values);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: filing_boxes_look <C|E> <folder>\n";
        return 2;
    }
    QApplication application(argc, argv);
    g_language = argv[1];
    g_out = fs::absolute(argv[2]);
    fs::create_directories(g_out);
    runtime::setSystemLanguage(g_language);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());

    const std::string options = text("filing.optionsCaptionPaper");
    shootNextBox("options_error");
    platform::MsgBox(text("filing.optionsNoFolder"), platform::vb::Critical, options);
    shootNextBox("options_overwrite");
    platform::MsgBox(text("filing.optionsFileExists") + "\r\n\r\n/home/usuario/Ostrelo/2014T01i12345678_340.PDF",
                     platform::vb::Question | platform::vb::YesNo, options);
    shootNextBox("pdf_failure");
    platform::MsgBox("(/home/usuario/Ostrelo/2014T01i12345678_340.PDF) Permission denied", platform::vb::Critical,
                     text("printoutputs.outputsTitle"));
    shootNextBox("restore_entry");
    platform::MsgBox(text("backup.databaseMissing", {"LEEME.TXT"}), platform::vb::Information,
                     text("backup.defaultTitle"));
    // The marks manager's own refusal, before it touches any database.
    shootNextBox("mark_refused");
    clsGestorMarImpTQ().booMarcar("B12345674_20140401090000_042_IMP\nOTRA", nullptr);
    return 0;
}
