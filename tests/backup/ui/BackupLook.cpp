// A look at the backup manager inside the running program, under a real
// display: the program starts in fresh folders, its language is chosen from
// its menu, and a caller creates "Zendra.clsGestorCopiaSeguridad" as any
// program would (the main program itself has no backup entry), saves the
// user database through F_GUARDAR and restores it through F_ELEGIR and the
// contents report, then once more with one bit of the archive flipped, which
// is refused. A screenshot follows each window and box; boxes are
// answered Yes or OK and written to <folder>/<language>-boxes.txt.
// Usage: backup_look <C|E> <folder for the screenshots>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/TQ340_MAIN.h"
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"
#include "platform/ComponentRegistry.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "platform/ui/QtUserInterface.h"
#include "program/ui/ProgramComponents.h"
#include "runtime/SystemTexts.h"

namespace {

// Any value but "E" picks the Spanish menu entry in the "language" step. It also starts the name
// of each screenshot and of the box log.
std::string language = "C";
std::string folder = ".";
// Made by mkdtemp in main and removed there at the end; the settings, temporary files and saved
// archives of the run lie below it.
std::string root;
std::ofstream boxLog;
// Anything above 0 turns the exit code into 2.
int failures = 0;

// Writes for example "./C-01-F_GUARDAR.png". A screenshot that cannot be saved is reported on the
// error stream but does not count in failures.
void shot(const std::string& name)
{
    // Several rounds, because handling one event can post others, such as a layout change that
    // then asks for a repaint.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const std::string path = folder + "/" + language + "-" + name + ".png";
    // The whole screen, as a screenshot of the display shows it.
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path)))
        std::cerr << "no screenshot " << path << "\n";
}

// Shows the real Qt boxes through m_boxes and presses their buttons from a timer. The file, folder
// and input requests are refused and leave their output string as it was.
class AnsweringUserInterface : public platform::UserInterface {
public:
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        // The start-up's previous-year question No, the rest Yes or OK.
        const bool yesNo = request.buttons() == platform::vb::YesNo;
        // With the boxes OK, Yes/No, Yes/No in that order the answers are OK, No, Yes.
        const int answer = yesNo ? (m_first ? platform::vb::No : platform::vb::Yes) : platform::vb::OK;
        // A box with a single OK leaves m_first alone, so the No is kept for the first real
        // question.
        m_first = m_first && !yesNo;
        const std::string name = "box-" + std::to_string(++m_count);
        // The flush matters because the time limit in main ends the process with _Exit, which does
        // not write out buffered streams.
        boxLog << name << " [" << request.title << "] " << request.text << "\n" << std::flush;
        // The timer has to be armed before the call below, which does not return until the box is
        // closed; it then fires inside the event loop of that box.
        answerWhenShown(name, answer, 0);
        return m_boxes.messageBox(request);
    }
    bool inputBox(const platform::InputBoxRequest&, std::string&) override { return false; }
    bool chooseFile(const platform::FileChoiceRequest&, std::string&) override { return false; }
    bool chooseFolder(const platform::FolderChoiceRequest&, std::string&) override { return false; }

private:
    // Looks for the box every 300 ms, with attempt running from 0 to 20: 21 tries, a little over
    // six seconds. After that nobody presses a button, and the time limit in main ends the run.
    static void answerWhenShown(const std::string& name, int answer, int attempt)
    {
        // The name is captured by value, since the string it refers to is gone by the time the
        // timer fires.
        QTimer::singleShot(300, [name, answer, attempt] {
            // Gives null both when nothing is modal and when the modal window is some other
            // dialog; either way the search goes on.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (attempt < 20) answerWhenShown(name, answer, attempt + 1);
                return;
            }
            shot(name);
            // The button is found by its caption, so the text comes from the program's own system
            // texts and follows the language in use.
            const char* key = answer == platform::vb::OK ? "button.ok" : answer == platform::vb::No ? "button.no" : "button.yes";
            const QString caption = QString::fromStdString(runtime::systemText(key));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption) {
                    button->click();
                    return;
                }
            // No button has the expected caption. The box is closed all the same, or the caller
            // would stay blocked in messageBox.
            ++failures;
            box->reject();
        });
    }
    platform::QtUserInterface m_boxes;
    bool m_first = true;
    int m_count = 0;
};

// Returns the first window of the given type that is on the screen, or null. Hidden windows that
// still exist are passed over, so a step does not take a closed dialog for an open one.
template <class Window>
Window* visible()
{
    for (QWidget* any : QApplication::topLevelWidgets())
        if (auto* w = dynamic_cast<Window*>(any); w && w->isVisible()) return w;
    return nullptr;
}

// Runs each step, every 400 ms, until it says it is done.
std::vector<std::pair<std::string, std::function<bool()>>> steps;
// A step that returns false stays at the front and is tried again 400 ms later. The next timer is
// armed after the step returns, so a step that opened a modal window directly would stop the walk
// until that window closed; such calls are put in a zero timer instead.
void next()
{
    QTimer::singleShot(400, [] {
        // With no steps left the windows are closed and the event loop ends, which lets runOstrelo
        // return to main.
        if (steps.empty()) {
            QApplication::closeAllWindows();
            QApplication::quit();
            return;
        }
        if (steps.front().second()) {
            std::cerr << "done: " << steps.front().first << "\n";
            // Erased after the call and not before it, because the function being run lives inside
            // this element.
            steps.erase(steps.begin());
        }
        next();
    });
}

// Shared by the steps and by the timers they start, which outlive the step that set them. main
// resets it before the folders are removed.
std::shared_ptr<clsGestorCopiaSeguridad> gestor;
// Handed to booSalvar in the "save" step. The "restore" step waits while it is empty, and "damaged
// restore" opens the file it names.
std::string archive;

// F_ELEGIR, once shown: the archive picked and accepted.
bool chooseTheArchive(const std::string& name)
{
    auto* dialog = visible<F_ELEGIR>();
    if (!dialog) return false;
    auto* files = dialog->findChild<QListWidget*>("Archivo");
    if (files->count() > 0) {
        // Selecting a row from code does not emit itemClicked, the signal that enables the accept
        // button, so it is emitted by hand.
        files->setCurrentRow(0);
        emit files->itemClicked(files->item(0));
    }
    shot(name);
    dialog->findChild<QPushButton*>("cmd(0)")->click();
    return true;
}

// Fills the list of steps and starts the first timer. The steps keep a reference to mdi, which
// must therefore live until they have all run.
void walk(Mdi& mdi)
{
    steps = {
        {"about", [] {
             auto* about = dynamic_cast<F_ESCUDO*>(QApplication::activeModalWidget());
             if (!about) return false;
             about->accept();
             return true;
         }},
        {"language", [&mdi] {
             // Waits until the start-up boxes and the about window are gone before the menu is
             // used.
             if (QApplication::activeModalWidget()) return false;
             QTimer::singleShot(0, [&mdi] { mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas")->trigger(); });
             return true;
         }},
        {"declarants", [] {
             // Two declarants in the user database, so that the report has rows.
             db::Database user;
             db::Error error;
             const std::string path = TQ340_MAIN::gstrCarpetaTrabajo() + "/TQ340W14.MDB";
             // If the database does not open, the insert is not tried, and error describes
             // whichever of the two failed. The walk goes on in both cases, with a report that
             // then lacks these rows.
             if (!user.open(path, {}, error) ||
                 !user.executeNative("INSERT INTO PERSONAS VALUES ('B48123459', 'ZUBIA ERAIKUNTZAK SL'),"
                                     " ('A01234567', 'ARRASATE ZERBITZUAK SA');"
                                     "INSERT INTO DECLARANTES (NIF, NIF_REPR) VALUES ('B48123459', '12345678Z'),"
                                     " ('A01234567', '');",
                                     error))
                 std::cerr << "no declarants: " << error.description << "\n";
             return true;
         }},
        {"save", [] {
             // The class is created by its registered name, so registerProgramComponents has to
             // run first, as it does in main.
             platform::ComponentRegistry::createAs("Zendra.clsGestorCopiaSeguridad", gestor);
             gestor->strIdioma = language;
             gestor->strCarpetaTrabajo = TQ340_MAIN::gstrCarpetaTrabajo();
             gestor->strCarpetaSeleccionArchivos = root + "/copias";
             std::filesystem::create_directories(root + "/copias");
             // The archive label is the caller's setting.
             gestor->strClave = platform::IniFile::readString(root + "/settings/XUQ.INI", "COPIA", "Clave", "TQ340 2014");
             gestor->strModelo = "340";
             gestor->intEjercicio = 2014;
             gestor->booAgregarFichero("", "TQ340W14.MDB");
             // booSalvar does not return while F_GUARDAR is open. From a timer it lets this step
             // finish, and the next step can find the dialog and press its button.
             QTimer::singleShot(0, [] {
                 bool cancelled = false;
                 const bool saved = gestor->booSalvar(archive, cancelled);
                 std::cerr << "save: " << saved << " cancelled " << cancelled << " " << archive << "\n";
             });
             return true;
         }},
        {"F_GUARDAR", [] {
             auto* dialog = visible<F_GUARDAR>();
             if (!dialog) return false;
             shot("01-F_GUARDAR");
             // No name is typed here: the click relies on the dialog opening with a proposed name,
             // since a disabled button ignores click().
             dialog->findChild<QPushButton*>("cmd(0)")->click();
             return true;
         }},
        {"restore", [] {
             // Saving has finished when no modal window is left and the archive has a name.
             // Without a name the walk waits here until the time limit.
             if (QApplication::activeModalWidget() || archive.empty()) return false;
             // The names of the queries behind the presenter line and the list of declarants in
             // the report.
             gestor->colConsultas->add("RESUMEN_PRESENTADOR");
             gestor->colConsultas->add("RESUMEN_DECLARANTES");
             gestor->strBDLectura = platform::programFolder() + "/TQ340R14.MDB";
             gestor->strFIni = root + "/settings/XUQ.INI";
             QTimer::singleShot(0, [] {
                 bool cancelled = false;
                 const bool restored = gestor->booRestaurar(cancelled, false);
                 std::cerr << "restore: " << restored << " cancelled " << cancelled << "\n";
             });
             return true;
         }},
        {"F_ELEGIR", [] { return chooseTheArchive("02-F_ELEGIR"); }},
        {"F_INFORME_CS", [] {
             auto* report = visible<F_INFORME_CS>();
             if (!report) return false;
             shot("03-F_INFORME_CS");
             // Cmd(0) asks a Yes/No question from within the click, so a direct call would hold
             // this step until the question was answered.
             QTimer::singleShot(0, [report] { report->findChild<QPushButton*>("Cmd(0)")->click(); });
             return true;
         }},
        {"end", [] {
             // The report closes after its question has been answered, so both are waited for
             // before the last screen is taken.
             if (visible<F_INFORME_CS>() || QApplication::activeModalWidget()) return false;
             shot("04-end");
             return true;
         }},
        {"damaged restore", [] {
             // One bit of the stored data flipped: the restore is refused
             // before the report, naming the archive.
             std::fstream bytes(archive, std::ios::binary | std::ios::in | std::ios::out);
             // The last byte of the archive is read and one bit of it changed, for example 0x41 to
             // 0x45; the length of the file stays the same.
             bytes.seekg(-1, std::ios::end);
             const char last = static_cast<char>(bytes.get() ^ 0x04);
             // Reading moved the position past the byte, and a file stream needs a seek between
             // reading and writing.
             bytes.seekp(-1, std::ios::end);
             bytes.put(last);
             // Closed here so that the change is on disk before the restore opens the archive.
             bytes.close();
             QTimer::singleShot(0, [] {
                 bool cancelled = false;
                 const bool restored = gestor->booRestaurar(cancelled, false);
                 std::cerr << "damaged restore: " << restored << " cancelled " << cancelled << "\n";
                 if (restored) ++failures;
             });
             return true;
         }},
        {"F_ELEGIR damaged", [] { return chooseTheArchive("05-F_ELEGIR-damaged"); }},
        {"end damaged", [] {
             // The report must not appear for a damaged archive. This is looked at on every try,
             // also while the refusal box is still waiting for its answer.
             if (visible<F_INFORME_CS>()) ++failures;
             if (QApplication::activeModalWidget()) return false;
             shot("06-end-damaged");
             return true;
         }},
    };
    next();
}

}  // namespace

// Returns the program's own code when all went well, 2 when something failed or a step was not
// reached, and 3 when the time limit ran out.
int main(int argc, char** argv)
{
    if (argc > 1) language = argv[1];
    if (argc > 2) folder = argv[2];
    // An output stream does not create folders, so the folder for the screenshots must exist
    // beforehand.
    boxLog.open(folder + "/" + language + "-boxes.txt");
    // A writable array, because mkdtemp replaces the six X in place.
    char pattern[] = "/tmp/backup_look_XXXXXX";
    root = mkdtemp(pattern);
    for (const char* name : {"install", "settings", "tmp"}) std::filesystem::create_directories(root + "/" + name);
    // The folders are set before the program starts, and the final 1 replaces values already in
    // the environment, so the run keeps to its own root.
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    setenv("OSTRELO_INSTALL_DIR", (root + "/install").c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (root + "/settings").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", (root + "/tmp").c_str(), 1);
    program::registerProgramComponents();
    platform::installUserInterface(std::make_unique<AnsweringUserInterface>());
    char name[] = "Ostrelo";
    // The program gets its name alone, without the language and folder given to this tool. The
    // list ends with a null pointer, as argv does.
    char* args[] = {name, nullptr};
    const int code = runOstrelo(1, args, [](Mdi& mdi) {
        // The limit of 120 seconds also works while a modal box is open, since the loop of the box
        // serves timers too. _Exit skips all clean-up, so the temporary root then stays on disk.
        QTimer::singleShot(120000, [] { std::_Exit(3); });
        walk(mdi);
    }, false);
    std::cerr << "end: " << code << ", " << failures << " failed, " << steps.size() << " not reached\n";
    gestor.reset();
    // With an error code remove_all does not throw on a failed removal, and the result of the run
    // is unchanged.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return failures == 0 && steps.empty() ? code : 2;
}
