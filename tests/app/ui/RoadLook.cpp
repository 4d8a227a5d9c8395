// The road a user takes through the running program, for a look under a real
// display: a fresh installation in its own folders, the main window, the
// Declarant menu, the declarant list, a new declarant, a refused leave while
// the list is open, the returns list, a new return chosen by mouse clicks,
// its books window with a new record in two books, then the validation
// results and the summary; the filing on paper with its forms into a PDF
// file and again on a printer queue, the filing online (the internet file
// and its sheet, the online-filing question), the first with the returns
// list open behind; the import window with a file
// it refuses, and the listings window; back to the returns list, the return
// exported, deleted and imported back with the list open behind; back to
// the declarant list; the reply to a requirement from the
// Other options menu; a backup of the user database and its restore; the
// search for updates against a server of the walk's own on 127.0.0.1; the
// file viewer on the return's official file; the Help menu, the support
// window and help pages. Every step goes through the program's own menu
// entries, buttons and fields where the program has them; the backup
// manager, the viewer and the help manager, which no window of the program
// opens, are created by their class names as their callers create them. A
// screenshot of the screen is written after every step. Boxes are answered
// (the start-up's previous-year question No, the rest Yes or OK) and written
// to <folder>/<language>-boxes.txt with their titles, to read their
// language; the print module is another program, so its windows are
// pictured and its boxes answered with the Return key through xdotool. The
// files of the filings are copied to <folder>/<language>-files.
// Usage: road_look <C|E> <folder for the screenshots> [--short]
// With --short only the start, the declarant list and the end are walked,
// which a run without a screen (QT_QPA_PLATFORM=offscreen) can do.
// Under Xvfb (`Xvfb :99 -screen 0 1280x1024x24 &`, DISPLAY=:99), with
// ImageMagick's `import` and xdotool. The printer route needs CUPS with a
// queue named "roadlook": set `FileDevice Yes` in /etc/cups/cups-files.conf,
// start `cupsd`, then `lpadmin -p roadlook -E -v file:///tmp/roadlook.out -m raw`;
// the data of its jobs, kept in the spool (PreserveJobFiles), is copied to
// <folder>/<language>-files/queue-job-<number>. Without the queue that step says so
// and the walk goes on.
// With --unreadable-values the walk opens a return whose issued and received
// books each hold an invoice identifier that cannot be read, asks for its
// Errores, double-clicks the issued record's finding, and files it on paper.
// With --damaged-book the walk opens a return whose book of 20,000 records
// has 20 bits flipped, is warned, closes it, compacts it from the returns
// list and opens it again, its last page too. `--damaged-book root` points
// the book's root at one of its leaves instead, `--damaged-book interior`
// changes child pointers of an interior page: damage SQLite reads without
// an error.
// With --from-file <official file> the walk files that file from disk on
// paper instead, through the real print module, and pictures its progress
// window and what Ostrelo shows after it.
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTreeWidget>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "app/TQ340_MAIN.h"
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"
#include "base/ui/ControlNames.h"
#include "base/ui/F_ATTCON.h"
#include "base/ui/ctlTextBox.h"
#include "books/FilasGuardadas.h"
#include "books/clsGestorLibros.h"
#include "bookswindow/ui/F_FACTURA.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "documents/ui/VentanaCarta.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "help/clsGestorAyuda.h"
#include "help/ui/F_INTERNET.h"
#include "listings/ui/F_LISTADOS.h"
#include "lists/ui/ctrlLista.h"
#include "packed/clsMD5.h"
#include "platform/ComponentRegistry.h"
#include "platform/Dispatchable.h"
#include "platform/IniFile.h"
#include "platform/UserInterface.h"
#include "program/ui/ProgramComponents.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"
#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "returns/ui/F_INFOR.h"
#include "returns/ui/F_LISTA_ERRORES.h"
#include "returns/ui/F_PRES340.h"
#include "returns/ui/F_RESUMEN_DEC.h"
#include "platform/db/Database.h"
#include "support/DamagedPages.h"
#include "support/LocalFtpServer.h"
#include "support/SigningKey.h"
#include "transfer/ui/F_IMP340.h"
#include "books/BookServices.h"
#include "formats/clsProcesadorFicheros.h"
#include "updates/ui/F_XUQ_FTP.h"
#include "viewer/clsVisor.h"
#include "viewer/ui/F_PANTALLA_VISOR.h"
#include "viewer/ui/ViewerComponents.h"

namespace {

std::string language = "C";
std::string folder = ".";
std::filesystem::path root;  // the fresh installation's folders
std::string nextFileChoice;  // the answer of the next file dialog; none cancels it
std::unique_ptr<testsupport::LocalFtpServer> updateServer;
std::ofstream boxLog;
std::string damageKind;  // of --damaged-book: "", "root" or "interior"
int failures = 0;
int boxesAsked = 0;

void shot(const std::string& name);

// The program's own Qt boxes, each answered once it is on screen and has been
// looked at: the start-up's previous-year question No, the rest Yes or OK.
class AnsweringUserInterface : public platform::UserInterface {
public:
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        const bool yesNo = (request.buttons() == platform::vb::YesNo);
        const int answer = m_first && yesNo ? platform::vb::No
                           : (request.buttons() == platform::vb::OKOnly || request.buttons() == platform::vb::OKCancel)
                               ? platform::vb::OK
                               : platform::vb::Yes;
        m_first = m_first && !yesNo;
        const std::string name = "box-" + std::to_string(++m_count);
        ++boxesAsked;
        std::cerr << name << " [" << request.title << "] " << request.text << " -> " << answer << "\n";
        boxLog << name << " [" << request.title << "] " << request.text << " -> " << answer << "\n" << std::flush;
        answerWhenShown(name, answer, 0);
        return m_boxes.messageBox(request);
    }
    bool inputBox(const platform::InputBoxRequest&, std::string&) override { return false; }
    bool chooseFile(const platform::FileChoiceRequest&, std::string& path) override
    {
        path = std::exchange(nextFileChoice, {});
        return !path.empty();
    }
    bool chooseFolder(const platform::FolderChoiceRequest&, std::string&) override { return false; }

private:
    static void answerWhenShown(const std::string& name, int answer, int attempt)
    {
        QTimer::singleShot(150, [name, answer, attempt] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (attempt < 20) answerWhenShown(name, answer, attempt + 1);
                return;
            }
            shot(name);
            const char* key = answer == platform::vb::No ? "button.no"
                              : answer == platform::vb::OK ? "button.ok"
                                                          : "button.yes";
            const QString caption = QString::fromStdString(runtime::systemText(key));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption) {
                    button->click();
                    return;
                }
            std::cerr << "STEP: no button " << caption.toStdString() << " in " << name << "\n";
            ++failures;
            box->reject();
        });
    }

    platform::QtUserInterface m_boxes;
    bool m_first = true;
    int m_count = 0;
};

// The main window's children as they stand, beside each screenshot.
void listChildren()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<Mdi*>(top);
        if (!frame) continue;
        for (QMdiSubWindow* child : frame->area()->subWindowList()) {
            QWidget* inside = child->widget();
            std::cerr << "  child " << (inside ? inside->metaObject()->className() : "(empty)")
                      << (child->isVisible() ? " shown" : " hidden")
                      << (inside && inside->isVisible() ? "" : " content-hidden")
                      << (frame->area()->activeSubWindow() == child ? " active" : "") << "\n";
        }
    }
}

void shot(const std::string& name)
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    listChildren();
    // Without a screen there is nothing to picture.
    if (QGuiApplication::platformName() == "offscreen") return;
    const std::string path = folder + "/" + language + "-" + name + ".png";
    const std::string command = "import -window root " + path;
    if (std::system(command.c_str()) != 0) std::cerr << "no screenshot " << path << "\n";
    else std::cerr << "shot " << path << "\n";
}

template <class Window>
Window* shown()
{
    for (QWidget* any : QApplication::allWidgets())
        if (auto* w = dynamic_cast<Window*>(any); w && w->isVisible()) return w;
    return nullptr;
}

QWidget* control(QWidget* form, const char* name, int index = -1)
{
    return form ? baseui::findControl(form, name, index) : nullptr;
}

// A click or a menu entry whose command may open a modal window: queued, so
// that the step ends and the next one finds the window up.
void clickLater(QWidget* form, const char* name, int index = -1)
{
    auto* button = qobject_cast<QAbstractButton*>(control(form, name, index));
    if (!button) {
        std::cerr << "STEP: no button " << name << "(" << index << ")\n";
        ++failures;
        return;
    }
    QTimer::singleShot(0, button, [button] { button->click(); });
}
void triggerLater(QAction* action)
{
    if (!action) {
        std::cerr << "STEP: no menu entry\n";
        ++failures;
        return;
    }
    QTimer::singleShot(0, action, [action] { action->trigger(); });
}
// Opens the menu an entry belongs to, pictures it and closes it again, as a
// user sees the menu before choosing; false when the entry has no menu.
bool showMenuOf(Mdi& mdi, QAction* entry, const std::string& shotName)
{
    auto* menu = entry ? qobject_cast<QMenu*>(entry->parent()) : nullptr;
    if (!menu) return false;
    mdi.menuBar()->setActiveAction(menu->menuAction());
    shot(shotName);
    menu->hide();
    return true;
}

// Types the text key by key into the field, over what it held.
void type(QWidget* form, const char* name, int index, const QString& text)
{
    QWidget* field = control(form, name, index);
    QLineEdit* line = nullptr;
    if (auto* box = qobject_cast<ctlTextBox*>(field)) line = box->innerBox();
    else line = qobject_cast<QLineEdit*>(field);
    if (!line) {
        std::cerr << "STEP: no field " << name << "(" << index << ")\n";
        ++failures;
        return;
    }
    line->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    line->selectAll();
    QTest::keyClicks(line, text);
    QApplication::processEvents();
}
// Leaves the field the focus is in, by the Tab key, as a user does.
void tab()
{
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Tab);
    QApplication::processEvents();
}

// Chooses the item with the mouse: a click opens the list, a look, a click
// on the item; the combo must then show it.
void clickItem(QWidget* form, const char* name, int index, int item, const std::string& shotName)
{
    auto* combo = qobject_cast<QComboBox*>(control(form, name, index));
    if (!combo) {
        std::cerr << "STEP: no combo " << name << "(" << index << ")\n";
        ++failures;
        return;
    }
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 3000) || item >= combo->count()) {
        std::cerr << "STEP FAILED: no open list with item " << item << " in " << name << "(" << index << ")\n";
        ++failures;
        return;
    }
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    if (!shotName.empty()) shot(shotName);
    const QModelIndex at = list->model()->index(item, combo->modelColumn());
    const QString wanted = combo->itemText(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
    static_cast<void>(QTest::qWaitFor([list] { return !list->isVisible(); }, 3000));
    QApplication::processEvents();
    if (combo->currentText() != wanted) {
        std::cerr << "STEP FAILED: a click on " << wanted.toStdString() << " left " << name << "(" << index
                  << ") showing '" << combo->currentText().toStdString() << "'\n";
        ++failures;
    }
}

// Steps one after the other; a step that finds its window not up yet (it
// answers false) is tried again a little later, and given up after a while.
struct Step {
    const char* name;
    std::function<bool()> run;
};
std::deque<Step> steps;

// What is on screen, to wait until it stops changing before a step, as a
// user does: the modal window, the children of the main window and the
// window that has the focus.
std::string screenNow()
{
    std::string now = std::to_string(reinterpret_cast<std::uintptr_t>(QApplication::activeModalWidget())) + "|" +
                      std::to_string(reinterpret_cast<std::uintptr_t>(QApplication::focusWidget()));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<Mdi*>(top))
            for (QMdiSubWindow* child : frame->area()->subWindowList())
                now += "|" + std::to_string(reinterpret_cast<std::uintptr_t>(child->widget())) +
                       (child->widget() && child->widget()->isVisible() ? "v" : "h");
    return now;
}
std::string screenBefore;

void next(int attempt = 0)
{
    if (steps.empty()) return;
    QTimer::singleShot(attempt == 0 ? 400 : 200, [attempt] {
        const std::string now = screenNow();
        if (now != screenBefore && attempt < 300) {
            screenBefore = now;
            next(attempt + 1);
            return;
        }
        if (!steps.front().run()) {
            if (attempt < 300) {
                next(attempt + 1);
                return;
            }
            std::cerr << "STEP FAILED: " << steps.front().name << "\n";
            boxLog << "STEP FAILED: " << steps.front().name << "\n" << std::flush;
            ++failures;
        } else {
            std::cerr << "step done: " << steps.front().name << "\n";
        }
        steps.pop_front();
        next();
    });
}

// The modal window up now, when it is of that class.
template <class Window>
Window* modal()
{
    return dynamic_cast<Window*>(QApplication::activeModalWidget());
}

// An entry form of the books window: fills a record of a book, looks, accepts.
bool fillInvoice(const char* nif, const char* name, const char* number, const char* date, const char* base,
                 const std::string& shotName)
{
    auto* form = modal<bookswindowui::F_FACTURA>();
    if (!form) return false;
    shot(shotName + "-empty");
    type(form, "txt", 0, nif);
    type(form, "txt", 4, name);
    type(form, "txt", 5, number);
    type(form, "txt", 6, date);
    type(form, "txt", 7, date);
    type(form, "txt", 8, base);
    tab();
    shot(shotName + "-filled");
    clickLater(form, "cmd", 0);
    return true;
}

// After Accept the entry form has gone; a refused record keeps it open, and
// the walk cancels it to go on.
bool invoiceSaved(const char* what)
{
    if (auto* form = modal<bookswindowui::F_FACTURA>()) {
        std::cerr << "STEP FAILED: the " << what << " record was refused\n";
        boxLog << "STEP FAILED: the " << what << " record was refused\n" << std::flush;
        ++failures;
        clickLater(form, "cmd", 1);
        return false;
    }
    return !QApplication::activeModalWidget();
}


// What a command prints, for the tools the walk asks about the display.
std::string commandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The print module the program has started, or 0.
long printModule()
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.find("(Prelmo)") == std::string::npos) continue;
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state != "Z") return std::stol(name);
    }
    return 0;
}

// The print module's windows are another program's: while it runs, the
// screen is pictured whenever its windows change, their titles are written
// to the box log, and once a window set has stood still for a look, each of
// them gets the Return key, as a user answers a box (the progress window
// has no default button, so the key does nothing there).
bool printModuleRan = false;
void watchPrintModule(const std::string& prefix)
{
    struct Watch {
        std::string before;
        int still = 0, shots = 0, idle = 0;
        bool seen = false;
    };
    auto watch = std::make_shared<Watch>();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, watch, prefix] {
        const long pid = printModule();
        if (!pid) {
            if (watch->seen || ++watch->idle > 200) timer->deleteLater();
            return;
        }
        watch->seen = true;
        printModuleRan = true;
        const std::string ids =
            commandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        if (ids != watch->before) {
            watch->before = ids;
            watch->still = 0;
            return;
        }
        if (ids.empty() || ++watch->still != 2) return;
        shot(prefix + "-module-" + std::to_string(++watch->shots));
        std::istringstream list(ids);
        for (std::string id; list >> id;) {
            std::string title = commandOutput("xdotool getwindowname " + id + " 2>/dev/null");
            while (!title.empty() && title.back() == '\n') title.pop_back();
            boxLog << prefix << "-module-" << watch->shots << " print module window [" << title << "]\n" << std::flush;
            static_cast<void>(std::system(("xdotool key --window " + id + " Return 2>/dev/null").c_str()));
        }
    });
    timer->start(500);
}

// The print options of a filing: the place, then the route's output (the
// forms or the internet sheet into a PDF file, or on the queue), then Accept.
// After it the print module runs; its windows are watched.
bool fillPrintOptions(const std::string& prefix, bool onQueue)
{
    QWidget* up = QApplication::activeModalWidget();
    if (!up || qobject_cast<QMessageBox*>(up)) return false;
    shot(prefix + "-options");
    for (QLineEdit* box : up->findChildren<QLineEdit*>())
        if (box->maxLength() == 20 && box->isEnabled()) {
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, "BILBAO");
        }
    auto* printer = qobject_cast<QRadioButton*>(control(up, "optOpcionImp", 0));
    auto* pdf = qobject_cast<QRadioButton*>(control(up, "optOpcionImp", 1));
    auto* queues = qobject_cast<QComboBox*>(control(up, "cboImpresoras"));
    if (onQueue) {
        const int queue = queues ? queues->findText("roadlook") : -1;
        if (!printer || !printer->isEnabled() || queue < 0) {
            std::cerr << "STEP: no queue roadlook in the print options (is cupsd running?)\n";
            boxLog << "STEP: no queue roadlook in the print options\n" << std::flush;
            if (auto* dialog = qobject_cast<QDialog*>(up)) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            return true;
        }
        printer->click();
        queues->setCurrentIndex(queue);
    } else if (pdf) {
        pdf->click();
    }
    for (QLineEdit* box : up->findChildren<QLineEdit*>())
        if (!box->text().isEmpty()) boxLog << prefix << " option box: " << box->text().toStdString() << "\n";
    QApplication::processEvents();
    shot(prefix + "-options-filled");
    clickLater(up, "Cmd", 0);
    watchPrintModule(prefix);
    return true;
}

// After a filing: while the print module runs nothing is done here; what
// Ostrelo shows after it (the findings, the online-filing question) is
// pictured and closed; boxes are answered on their own.
std::function<bool()> afterFiling(const std::string& prefix)
{
    auto count = std::make_shared<int>(0);
    return [prefix, count] {
        if (printModule()) return false;
        QWidget* up = QApplication::activeModalWidget();
        auto* books = shown<F_FACTURAS>();
        if (!up) return books && !books->booEnProceso();
        if (qobject_cast<QMessageBox*>(up)) return false;
        std::cerr << prefix << " after the print module: " << up->metaObject()->className() << "\n";
        boxLog << prefix << " after the print module: " << up->metaObject()->className() << "\n" << std::flush;
        shot(prefix + "-after-" + std::to_string(++*count));
        if (auto* dialog = qobject_cast<QDialog*>(up)) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        else up->close();
        return false;
    };
}

// The newest completed job of the queue, by its number.
int lastQueueJob()
{
    std::istringstream jobs(commandOutput("lpstat -W completed -o roadlook 2>/dev/null"));
    int last = 0;
    for (std::string line; std::getline(jobs, line);)
        if (line.rfind("roadlook-", 0) == 0) last = std::max(last, std::atoi(line.c_str() + 9));
    return last;
}
int queueJobBefore = 0;

// The files a filing wrote, copied beside the screenshots: the next filing
// writes some of them again under the same names.
void keepFiles(const std::string& filing)
{
    namespace fs = std::filesystem;
    const fs::path kept = fs::path(folder) / (language + "-files") / filing;
    fs::create_directories(kept);
    for (const char* sub : {"Soportes", "Inprimaketak", "Nubaro", "Generados", "VEXDIR"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / "install" / sub, error))
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), kept / (std::string(sub) + "-" + entry.path().filename().string()),
                              fs::copy_options::overwrite_existing, error);
                boxLog << "file " << entry.path().string() << " " << fs::file_size(entry.path(), error) << " bytes\n";
            }
    }
    std::error_code error;
    fs::copy(root / "install" / "VEXDIR" / "_PRN" / "F_LOG.txt", kept / "F_LOG.txt", fs::copy_options::overwrite_existing,
             error);
    boxLog << std::flush;
}

// The return's official file: the copy the filing keeps in Generados.
std::string officialFile()
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / "install" / "Generados", error))
        if (entry.path().extension() == ".TXT") return entry.path().string();
    return {};
}

// A step that only lets the time go by, for work that runs on timers.
std::function<bool()> waitFor(int milliseconds)
{
    auto start = std::make_shared<std::chrono::steady_clock::time_point>();
    return [start, milliseconds] {
        const auto now = std::chrono::steady_clock::now();
        if (*start == std::chrono::steady_clock::time_point{}) *start = now;
        return now - *start >= std::chrono::milliseconds(milliseconds);
    };
}

// The update descriptor the walk's server publishes: a newer version whose
// installer the program downloads and proves before it starts it.
void serveUpdate()
{
    namespace fs = std::filesystem;
    const fs::path served = root / "served";
    fs::create_directories(served / "pub");
    updateServer = std::make_unique<testsupport::LocalFtpServer>(served);
    if (!updateServer->start()) {
        std::cerr << "no update server\n";
        return;
    }
    const std::string package = "#!/bin/sh\nexit 0\n" + std::string(512 * 1024, '#') + "\n";
    {
        std::ofstream(served / "pub" / "Setup340.sh", std::ios::binary) << package;
    }
    // Signed by a key of the walk's own, which the program folder does not
    // pin: the installer is downloaded whole and then refused.
    testsupport::SigningKey().sign(served / "pub" / "Setup340.sh");
    std::ofstream(served / "pub" / "Ostrelo.iav", std::ios::binary)
        << "[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=1\r\nAPPMINOR=1\r\nAPPREVISION=0\r\nFILE="
        << updateServer->ftpUrl("pub/Setup340.sh") << "\r\nSIZE=" << package.size()
        << "\r\nCONTROL=" << clsMD5().DigestBytesToHexStrRfc1321(package)
        << "\r\nDATE=15/01/2014\r\n[INF/C]\r\nNovedades de la versi\xf3n 1.1:\r\n- Nuevas claves de operaci\xf3n.\r\n"
           "[INF/E]\r\n1.1 bertsioaren berrikuntzak:\r\n- Eragiketa-gako berriak.\r\n";
}

// Closes the modal window up now, once it has been pictured.
bool shotAndClose(const std::string& name, QWidget* up)
{
    if (!up) return false;
    shot(name);
    if (auto* dialog = qobject_cast<QDialog*>(up)) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    else QTimer::singleShot(0, up, [up] { up->close(); });
    return true;
}

// A modal window up now over the given one, other than a box.
template <class Over>
QWidget* otherModal()
{
    QWidget* up = QApplication::activeModalWidget();
    if (!up || dynamic_cast<Over*>(up) || qobject_cast<QMessageBox*>(up)) return nullptr;
    return up;
}

// A letter shown as the main program shows the reply: created by its class
// name, given the databases, then its window.
void showLetter(const char* className, const char* operation)
{
    runtime::ObjectPtr component;
    if (!platform::ComponentRegistry::create(className, component)) {
        std::cerr << "STEP: no " << className << "\n";
        ++failures;
        return;
    }
    auto* letter = dynamic_cast<platform::Dispatchable*>(component.get());
    if (!letter) return;
    const std::string reference = (std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / TQ340_MAIN::kBDLectura).string();
    const std::string user = (std::filesystem::path(TQ340_MAIN::gstrCarpetaTrabajo()) / TQ340_MAIN::kBDEscritura).string();
    const std::pair<const char*, platform::Arguments> calls[] = {
        {"strBDProgramaAyuda", {runtime::Variant(reference)}},
        {"strBDEscrituraTQ", {runtime::Variant(user)}},
        {operation, {runtime::Variant(language), runtime::Variant(std::string("340")), runtime::Variant(false)}}};
    for (const auto& [name, given] : calls) {
        platform::Arguments arguments = given;
        runtime::Variant result;
        runtime::Error error;
        if (!letter->invoke(name, arguments, result, &error)) {
            std::cerr << "STEP: " << className << " " << name << " failed\n";
            ++failures;
            return;
        }
    }
}

// The returns' transfer window with its list loaded: every return marked and
// its command run, the container named when given (the boxes answer Yes).
bool transferRun(const std::string& name, const std::filesystem::path& container)
{
    QWidget* form = QApplication::activeModalWidget();
    QWidget* run = form && !qobject_cast<QMessageBox*>(form) ? control(form, "cmd", 10) : nullptr;
    if (!run || !run->isEnabled()) return false;
    if (auto* all = qobject_cast<QAbstractButton*>(control(form, "cmd", 1))) all->click();
    shot(name);
    if (!container.empty()) nextFileChoice = container.string();
    clickLater(form, "cmd", 10);
    return true;
}

// The transfer window again, its boxes answered: looked at and closed.
bool transferClosed(const std::string& name)
{
    QWidget* form = QApplication::activeModalWidget();
    if (!form || qobject_cast<QMessageBox*>(form) || !control(form, "cmd", 11) || !nextFileChoice.empty()) return false;
    shot(name);
    clickLater(form, "cmd", 11);
    return true;
}

// A section of the reply opened from its button, once the window is back.
bool replySection(int button, const std::string& name)
{
    auto* reply = modal<documentsui::VentanaCarta>();
    if (!reply) return false;
    shot(name + "-before");
    clickLater(reply, "cmd", button);
    return true;
}

// The text of a section of a letter, typed, looked at and accepted.
bool fillLetterText(const std::string& name, const char* what)
{
    QWidget* form = otherModal<documentsui::VentanaCarta>();
    if (!form) return false;
    auto* text = form->findChild<QPlainTextEdit*>();
    if (!text) return shotAndClose(name + "-other", form);
    text->setFocus(Qt::TabFocusReason);
    // Put in whole: the key simulation knows no accented letters.
    text->insertPlainText(QString::fromUtf8(std::string(what) == "ALEGACION"
                                                ? "La declaración del periodo se presentó en plazo y es correcta."
                                                : "Copia del justificante de presentación."));
    shot(name);
    clickLater(form, "cmd", 0);
    return true;
}

std::shared_ptr<clsGestorCopiaSeguridad> backupManager;
std::string backupArchive;
std::shared_ptr<viewer::clsVisor> fileViewer;

// A fresh installation: folders of its own under the system's temp folder;
// the program folder is the build tree's, with the reference databases.
void freshFolders()
{
    char pattern[] = "/tmp/road_look_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return;
    const std::filesystem::path base(made);
    root = base;
    for (const char* name : {"install", "settings", "tmp"}) std::filesystem::create_directories(base / name);
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    setenv("OSTRELO_INSTALL_DIR", (base / "install").c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (base / "settings").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", (base / "tmp").c_str(), 1);
    // The desktop's browser, which the Help menu's web pages go to: one of
    // the walk's own that writes down the address it is given.
    const std::filesystem::path browser = base / "road-browser";
    std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> '" << (base / "opened.txt").string() << "'\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    setenv("BROWSER", browser.c_str(), 1);
    std::cerr << "folders under " << made << "\n";
}

// The fields of the walk's new declarant, typed as a user types them.
void typeNewDeclarant(QWidget* form)
{
    type(form, "txt", 0, "B12345674");
    type(form, "txt", 1, "TALLERES ARDENA SL");
    type(form, "txt", 3, "PEREZ LOPEZ ANA");
    type(form, "txt", 4, "944123456");
    tab();
}

// The declarant list from its menu, once the walk's language is on.
Step declarantMenu(Mdi& mdi)
{
    return {"declarant menu", [&mdi] {
                if (mdi.strIdioma() != language || QApplication::activeModalWidget()) return false;
                triggerLater(mdi.accion("MnuDec", 1));
                return true;
            }};
}

// The start of every walk: the about window looked at and closed, the
// language of the walk chosen.
std::deque<Step> openingSteps(Mdi& mdi)
{
    return {
        {"about window", [] {
             auto* about = modal<F_ESCUDO>();
             if (!about) return false;
             shot("00-about");
             QTimer::singleShot(0, about, [about] { about->accept(); });
             return true;
         }},
        {"language", [&mdi] {
             if (QApplication::activeModalWidget()) return false;
             triggerLater(mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas"));
             return true;
         }},
    };
}

void walk(Mdi& mdi)
{
    steps = openingSteps(mdi);
    steps.insert(steps.end(), {
        {"declarant menu", [&mdi] {
             QAction* entry = mdi.accion("MnuDec", 1);
             if (!showMenuOf(mdi, entry, "01-menu-declarant")) return false;
             triggerLater(entry);
             return true;
         }},
        {"declarant list", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list) return false;
             shot("02-declarant-list-empty");
             clickLater(list, "Cmd", 0);
             return true;
         }},
        {"new declarant", [] {
             auto* form = shown<F_DECLARANTE>();
             if (!form) return false;
             shot("03-declarant-new-empty");
             clickLater(form, "Opt", 2);
             QTimer::singleShot(50, form, [form] {
                 typeNewDeclarant(form);
                 shot("04-declarant-new-filled");
                 clickLater(form, "cmd", 0);
             });
             return true;
         }},
        {"declarant saved", [&mdi] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARANTE>() || list->grdDeclarantes()->lngNumRegistros() < 1) return false;
             shot("05-declarant-list-one");
             triggerLater(mdi.accion(language == "E" ? "mnuIdCas" : "mnuIdEus"));
             return true;
         }},
        {"declarant list in the other language", [&mdi] {
             if (mdi.strIdioma() == language) return false;
             shot("05-declarant-list-other-language");
             triggerLater(mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas"));
             return true;
         }},
        {"leave while the list is open", [&mdi] {
             if (mdi.strIdioma() != language || QApplication::activeModalWidget()) return false;
             // Refused while a child window is open, and the box says why.
             triggerLater(mdi.accion("MnuDec", 3));
             return true;
         }},
        {"still running after the refused close", [&mdi] {
             if (QApplication::activeModalWidget()) return false;
             if (!mdi.isVisible()) {
                 std::cerr << "STEP FAILED: the program ended with a child window open\n";
                 ++failures;
             }
             return true;
         }},
        {"returns of the declarant", [&mdi] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || mdi.strIdioma() != language) return false;
             clickLater(list, "Cmd", 3);
             return true;
         }},
        {"returns list", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list) return false;
             shot("06-returns-list-empty");
             clickLater(list, "cmd", 0);
             return true;
         }},
        {"information screen or header", [] {
             if (auto* info = modal<F_INFOR>()) {
                 shot("07-information");
                 QTimer::singleShot(0, info, [info] { info->accept(); });
                 return false;  // the header follows
             }
             auto* header = modal<F_DECLARACION>();
             if (!header) return false;
             shot("08-return-new-empty");
             // Every combo by the mouse, as a new user chooses.
             clickItem(header, "cbo", 3, 0, "");
             clickItem(header, "cbo", 2, 0, "");
             clickItem(header, "cbo", 0, 0, "08-return-period-list-open");
             clickItem(header, "cbo", 1, 0, "");
             shot("09-return-new-filled");
             clickLater(header, "cmd", 0);
             return true;
         }},
        {"books window", [] {
             // The returns list hands over and closes itself.
             auto* books = shown<F_FACTURAS>();
             if (!books || shown<F_DECLARACION_LISTA>() || QApplication::activeModalWidget()) return false;
             shot("10-books-issued-empty");
             clickLater(books, "cmd", 0);
             return true;
         }},
        {"issued record", [] {
             // First with a date of March in a return of January: refused.
             return fillInvoice("12345678Z", "GARCIA LOPEZ JUAN", "F-2014-001", "15032014", "1000,00",
                                "11-invoice-issued");
         }},
        {"issued record, an impossible date", [] {
             auto* form = modal<bookswindowui::F_FACTURA>();
             if (!form) {
                 std::cerr << "STEP FAILED: a date outside the period was accepted\n";
                 ++failures;
                 return true;
             }
             // Kept as typed, with the date's own finding.
             type(form, "txt", 6, "31022014");
             tab();
             shot("11-invoice-issued-impossible-date");
             clickLater(form, "cmdMensajes", 0);
             return true;
         }},
        {"issued record, its messages", [] {
             auto* results = modal<F_LISTA_ERRORES>();
             if (!results) return false;
             shot("11-invoice-issued-messages");
             QTimer::singleShot(0, results, [results] { results->close(); });
             return true;
         }},
        {"issued record corrected", [] {
             auto* form = modal<bookswindowui::F_FACTURA>();
             if (!form) return false;
             type(form, "txt", 6, "15012014");
             type(form, "txt", 7, "15012014");
             tab();
             shot("11-invoice-issued-corrected");
             clickLater(form, "cmd", 0);
             return true;
         }},
        {"received tab", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || !invoiceSaved("issued")) return false;
             shot("12-books-issued-one");
             QTest::mouseClick(books->lbl(2), Qt::LeftButton);
             QApplication::processEvents();
             shot("13-books-received-empty");
             clickLater(books, "cmd", 0);
             return true;
         }},
        {"received record", [] {
             return fillInvoice("B48123459", "SUMINISTROS BIZKAIA SA", "A/778", "20012014", "250,00",
                                "14-invoice-received");
         }},
        {"validate", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || !invoiceSaved("received")) return false;
             shot("15-books-received-one");
             clickLater(books, "cmd", 15);
             return true;
         }},
        {"validation results", [] {
             // The return's header lacks the electronic code its motive
             // asks for: a grave finding, shown in the results window.
             auto* results = modal<F_LISTA_ERRORES>();
             if (!results) return false;
             shot("16-validation-results");
             QTimer::singleShot(0, results, [results] { results->close(); });
             return true;
         }},
        {"close the books for the header", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || books->booEnProceso() || QApplication::activeModalWidget()) return false;
             clickLater(books, "cmd", 10);
             return true;
         }},
        {"modify the return", [&mdi] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || shown<F_FACTURAS>() || QApplication::activeModalWidget() || list->strClaveSeleccionada().empty())
                 return false;
             shot("17-returns-list-one");
             triggerLater(mdi.accion(language == "E" ? "mnuIdCas" : "mnuIdEus"));
             return true;
         }},
        {"returns list in the other language", [&mdi] {
             if (mdi.strIdioma() == language) return false;
             shot("17-returns-list-other-language");
             triggerLater(mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas"));
             return true;
         }},
        {"modify the return, back in the language", [&mdi] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || mdi.strIdioma() != language || list->strClaveSeleccionada().empty()) return false;
             clickLater(list, "cmd", 1);
             return true;
         }},
        {"header with the code", [] {
             auto* header = modal<F_DECLARACION>();
             if (!header) return false;
             type(header, "txt", 1, "A1B2C3D4E");
             shot("18-return-modify");
             clickLater(header, "cmd", 0);
             return true;
         }},
        {"open the return", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || QApplication::activeModalWidget()) return false;
             clickLater(list, "cmd", 3);
             return true;
         }},
        {"the other language", [&mdi] {
             auto* books = shown<F_FACTURAS>();
             if (!books || shown<F_DECLARACION_LISTA>() || QApplication::activeModalWidget()) return false;
             shot("19-books-reopened");
             // Tools, Language, with the books window open, and back.
             triggerLater(mdi.accion(language == "E" ? "mnuIdCas" : "mnuIdEus"));
             return true;
         }},
        {"back to the language", [&mdi] {
             if (mdi.strIdioma() == language) return false;
             shot("19-books-other-language");
             triggerLater(mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas"));
             return true;
         }},
        {"validate again", [&mdi] {
             auto* books = shown<F_FACTURAS>();
             if (!books || mdi.strIdioma() != language || QApplication::activeModalWidget()) return false;
             shot("19-books-language-back");
             clickLater(books, "cmd", 15);
             return true;
         }},
        {"validation passed", [] {
             // Without findings a box says so; with warnings only the
             // results window opens.
             if (auto* results = modal<F_LISTA_ERRORES>()) {
                 shot("20-validation-warnings");
                 QTimer::singleShot(0, results, [results] { results->close(); });
                 return true;
             }
             auto* books = shown<F_FACTURAS>();
             return books && !books->booEnProceso() && !QApplication::activeModalWidget();
         }},
        {"summary", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget() || books->booEnProceso()) return false;
             clickLater(books, "cmd", 11);
             return true;
         }},
        {"summary window", [] {
             auto* summary = modal<F_RESUMEN_DEC>();
             if (!summary) return false;
             shot("21-summary");
             QTimer::singleShot(0, summary, [summary] { summary->close(); });
             return true;
         }},
        // Filed with the returns list open behind the books window.
        {"the returns list over the books", [&mdi] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget()) return false;
             triggerLater(mdi.accion("MnuDec", 1));
             return true;
         }},
        {"the declarant's returns", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || QApplication::activeModalWidget()) return false;
             clickLater(list, "Cmd", 3);
             return true;
         }},
        {"return file", [&mdi] {
             auto* books = shown<F_FACTURAS>();
             if (!books || !shown<F_DECLARACION_LISTA>() || QApplication::activeModalWidget()) return false;
             for (QMdiSubWindow* child : mdi.area()->subWindowList())
                 if (child->widget() == books) mdi.area()->setActiveSubWindow(child);
             shot("21-books-over-the-list");
             clickLater(books, "cmd", 7);
             return true;
         }},
        {"paper filing, the forms into a PDF file", [] {
             // The question before it is a box, answered on its own.
             return fillPrintOptions("22-paper-pdf", false);
         }},
        {"after the paper filing into a PDF file", afterFiling("22-paper-pdf")},
        {"the list behind closed", [] {
             auto* books = shown<F_FACTURAS>();
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!books || !list || QApplication::activeModalWidget() || books->booEnProceso()) return false;
             shot("22-books-over-the-list-after-filing");
             clickLater(list, "cmd", 5);
             return true;
         }},
        {"its declarant list closed", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARACION_LISTA>() || QApplication::activeModalWidget()) return false;
             clickLater(list, "Cmd", 4);
             return true;
         }},
        {"paper filing again, on the queue", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget() || books->booEnProceso()) return false;
             shot("23-books-after-paper-pdf");
             keepFiles("paper-pdf");
             queueJobBefore = lastQueueJob();
             clickLater(books, "cmd", 7);
             return true;
         }},
        {"paper filing options, on the queue", [] { return fillPrintOptions("23-paper-queue", true); }},
        {"after the paper filing on the queue", afterFiling("23-paper-queue")},
        {"the queue's job", waitFor(3000)},
        {"online filing", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget() || books->booEnProceso()) return false;
             const int job = lastQueueJob();
             boxLog << "queue roadlook: last completed job " << job << " (before the filing " << queueJobBefore << ")\n"
                    << std::flush;
             // Each kind of copy is a job of its own.
             for (int each = queueJobBefore + 1; each <= job; ++each) {
                 char data[64];
                 std::snprintf(data, sizeof data, "/var/spool/cups/d%05d-001", each);
                 std::error_code error;
                 const std::filesystem::path kept = std::filesystem::path(folder) / (language + "-files");
                 std::filesystem::create_directories(kept);
                 std::filesystem::copy_file(data, kept / ("queue-job-" + std::to_string(each)),
                                            std::filesystem::copy_options::overwrite_existing, error);
             }
             if (job <= queueJobBefore) std::cerr << "STEP: nothing reached the queue roadlook\n";
             shot("24-books-after-paper-queue");
             keepFiles("paper-queue");
             clickLater(books, "cmd", 9);
             return true;
         }},
        {"online filing options", [] { return fillPrintOptions("24-online", false); }},
        {"after the online filing", afterFiling("24-online")},
        {"import", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget() || books->booEnProceso()) return false;
             shot("25-books-after-online");
             clickLater(books, "cmd", 13);
             return true;
         }},
        {"import window", [&mdi] {
             auto* import = shown<transferui::F_IMP340>();
             if (!import) return false;
             shot("26-import");
             triggerLater(mdi.accion(language == "E" ? "mnuIdCas" : "mnuIdEus"));
             return true;
         }},
        {"import window in the other language", [&mdi] {
             if (mdi.strIdioma() == language) return false;
             shot("26-import-other-language");
             triggerLater(mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas"));
             return true;
         }},
        {"import window: a file cut short", [] {
             auto* import = shown<transferui::F_IMP340>();
             if (!import || QApplication::activeModalWidget()) return false;
             // A declarant's record and an invoice cut within its date of
             // issue: the analysis refuses the file with its box.
             const auto record = [](const char* format,
                                    const std::vector<std::pair<std::string, std::string>>& fields) {
                 std::string text(500, ' ');
                 for (const auto& [name, value] : fields)
                     books::bookServices().formatos->booFTO_AsignarValor(text, value, name, "", 0, format, false, nullptr);
                 return text;
             };
             const std::string holder = record(
                 "1", {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B12345674"},
                       {"NOM_DECLARANTE", "TALLERES ARDENA SL"}, {"TELF_CONTACTO", "944000000"},
                       {"NOM_CONTACTO", "TALLERES ARDENA SL"}, {"PERIODO", "01"}});
             const std::string invoice = record(
                 "2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B12345674"},
                       {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"}, {"FECHA_EXPED", "20140115"},
                       {"ID_FACTURA", "F-1"}});
             const std::filesystem::path cut = root / "cut.340";
             std::ofstream(cut, std::ios::binary) << holder << "\r\n"
                                                   << invoice.substr(0, invoice.find("20140115") + 4) << "\r\n";
             if (auto* file = qobject_cast<QLineEdit*>(control(import, "txt", 0))) file->setText(QString::fromStdString(cut.string()));
             clickLater(import, "cmd", 1);
             return true;
         }},
        {"import window: the file refused", [] {
             auto* import = shown<transferui::F_IMP340>();
             if (!import || QApplication::activeModalWidget()) return false;
             shot("26-import-refused");
             return true;
         }},
        {"leave the import window", [&mdi] {
             auto* import = shown<transferui::F_IMP340>();
             if (!import || mdi.strIdioma() != language) return false;
             clickLater(import, "cmdSalir", 0);
             return true;
         }},
        {"listings", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || shown<transferui::F_IMP340>() || QApplication::activeModalWidget()) return false;
             clickLater(books, "cmd", 14);
             return true;
         }},
        {"listings window", [] {
             auto* listings = modal<F_LISTADOS>();
             if (!listings) return false;
             shot("27-listings");
             QTimer::singleShot(0, listings, [listings] { listings->close(); });
             return true;
         }},
        {"close the books", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget()) return false;
             clickLater(books, "cmd", 10);
             return true;
         }},
        {"back to the returns list", [&mdi] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || shown<F_FACTURAS>()) return false;
             shot("28-returns-list-back");
             triggerLater(mdi.accion("mnuExportar"));
             return true;
         }},
        // The return exported, deleted and imported back from the menu while
        // its returns list stays open behind.
        {"export, the list behind", [] { return transferRun("28-export", root / "RETURNS.DBY"); }},
        {"export done", [] { return transferClosed("28-export-done"); }},
        {"delete the return", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || QApplication::activeModalWidget() || !std::filesystem::exists(root / "RETURNS.DBY"))
                 return false;
             clickLater(list, "cmd", 2);
             return true;
         }},
        {"the return deleted", [&mdi] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || QApplication::activeModalWidget() || list->lista()->lngNumRegistros() != 0) return false;
             shot("28-returns-list-deleted");
             triggerLater(mdi.accion("mnuImportar"));
             return true;
         }},
        {"import, the container chosen", [] {
             QWidget* form = QApplication::activeModalWidget();
             if (!form || qobject_cast<QMessageBox*>(form) || !control(form, "cmd", 0)) return false;
             nextFileChoice = (root / "RETURNS.DBY").string();
             clickLater(form, "cmd", 0);
             return true;
         }},
        {"import, the list behind", [] { return transferRun("28-import", {}); }},
        {"import done", [] { return transferClosed("28-import-done"); }},
        {"the list behind after the import", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || QApplication::activeModalWidget()) return false;
             shot("28-returns-list-after-import");
             clickLater(list, "cmd", 5);
             return true;
         }},
        {"back to the declarant list", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARACION_LISTA>()) return false;
             shot("29-declarant-list-back");
             clickLater(list, "Cmd", 4);
             return true;
         }},
        {"Declarant, New", [&mdi] {
             if (shown<F_DECLARANTE_LISTA>()) return false;
             triggerLater(mdi.accion("MnuDec", 0));
             return true;
         }},
        {"entry form from the menu", [] {
             auto* form = shown<F_DECLARANTE>();
             if (!form) return false;
             shot("30-menu-new-declarant");
             clickLater(form, "cmd", 1);
             return true;
         }},
        {"list after the menu's New", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARANTE>()) return false;
             shot("31-declarant-list-after-cancel");
             clickLater(list, "Cmd", 4);
             return true;
         }},
        {"Other options, reply to a requirement", [&mdi] {
             if (shown<F_DECLARANTE_LISTA>() || QApplication::activeModalWidget()) return false;
             keepFiles("online");
             QAction* entry = mdi.accion("mnuContestacion");
             if (!showMenuOf(mdi, entry, "32-menu-other-options")) return false;
             triggerLater(entry);
             return true;
         }},
        {"reply window", [] {
             auto* reply = modal<documentsui::VentanaCarta>();
             if (!reply) return false;
             shot("33-reply");
             clickLater(reply, "cmd", 0);
             return true;
         }},
        {"reply header", [] {
             QWidget* header = otherModal<documentsui::VentanaCarta>();
             if (!header) return false;
             shot("34-reply-header");
             type(header, "txt", 2, "REQ-2014-0042");
             tab();
             shot("34-reply-header-filled");
             clickLater(header, "cmd", 0);
             return true;
         }},
        {"the reply after its header", [] {
             auto* reply = modal<documentsui::VentanaCarta>();
             if (!reply) return false;
             // The next section opens; printing waits for every section.
             shot("34-reply-after-header");
             clickLater(reply, "cmd", 1);
             return true;
         }},
        {"reply, taxpayer", [] {
             QWidget* persons = otherModal<documentsui::VentanaCarta>();
             if (!persons) return false;
             shot("35-reply-taxpayer");
             const std::pair<int, const char*> fields[] = {{4, "B12345674"}, {5, "TALLERES ARDENA SL"},
                                                           {6, "KALE NAGUSIA"}, {7, "12"},
                                                           {9, "48001"},       {10, "BILBAO"},
                                                           {11, "BIZKAIA"},    {12, "944123456"}};
             for (const auto& [index, text] : fields) type(persons, "txt", index, text);
             tab();
             shot("35-reply-taxpayer-filled");
             clickLater(persons, "cmd", 0);
             return true;
         }},
        {"reply, allegations", [] { return replySection(2, "36-reply-allegations"); }},
        {"reply, allegations text", [] { return fillLetterText("36-reply-allegations", "ALEGACION"); }},
        {"reply, documents", [] { return replySection(3, "37-reply-documents"); }},
        {"reply, documents text", [] { return fillLetterText("37-reply-documents", "DOCUMENTO"); }},
        {"print the reply", [] {
             auto* reply = modal<documentsui::VentanaCarta>();
             if (!reply) return false;
             shot("38-reply-whole");
             auto* print = qobject_cast<QAbstractButton*>(control(reply, "cmd", 4));
             if (!print || !print->isEnabled()) {
                 std::cerr << "STEP: the whole reply cannot be printed\n";
                 ++failures;
                 return true;
             }
             queueJobBefore = lastQueueJob();
             clickLater(reply, "cmd", 4);
             return true;
         }},
        {"reply print options, on the queue", [] {
             QWidget* up = otherModal<documentsui::VentanaCarta>();
             if (!up) return false;
             shot("38-reply-print");
             auto* queues = qobject_cast<QComboBox*>(control(up, "cboImpresoras"));
             if (!queues) return shotAndClose("38-reply-print-other", up);
             type(up, "txt", 0, "BILBAO");
             if (const int queue = queues->findText("roadlook"); queue >= 0) queues->setCurrentIndex(queue);
             else std::cerr << "STEP: no queue roadlook for the letter\n";
             shot("38-reply-print-filled");
             clickLater(up, "Cmd", 0);
             return true;
         }},
        {"the reply printed", waitFor(4000)},
        {"stored letters", [] {
             auto* reply = modal<documentsui::VentanaCarta>();
             if (!reply) return false;
             clickLater(reply, "cmd", 6);
             return true;
         }},
        {"stored letters window", [] {
             const int job = lastQueueJob();
             boxLog << "queue roadlook after the reply: last completed job " << job << " (before " << queueJobBefore << ")\n"
                    << std::flush;
             for (int each = queueJobBefore + 1; each <= job; ++each) {
                 char data[64];
                 std::snprintf(data, sizeof data, "/var/spool/cups/d%05d-001", each);
                 std::error_code error;
                 std::filesystem::copy_file(
                     data, std::filesystem::path(folder) / (language + "-files") / ("reply-job-" + std::to_string(each)),
                     std::filesystem::copy_options::overwrite_existing, error);
             }
             if (job <= queueJobBefore) std::cerr << "STEP: the reply did not reach the queue roadlook\n";
             return shotAndClose("39-reply-stored-letters", otherModal<documentsui::VentanaCarta>());
         }},
        {"leave the reply", [] {
             auto* reply = modal<documentsui::VentanaCarta>();
             if (!reply) return false;
             shot("39-reply-back");
             clickLater(reply, "cmd", 5);
             return true;
         }},
        {"appeal, as the letters' callers open it", [] {
             // No menu of the program opens the appeal: it is created by its
             // class name and shown as the reply is.
             if (QApplication::activeModalWidget()) return false;
             QTimer::singleShot(0, [] { showLetter("Darmun.clsRecurso", "MostrarRecurso"); });
             return true;
         }},
        {"appeal window", [] {
             auto* appeal = modal<documentsui::VentanaCarta>();
             if (!appeal) return false;
             shot("40-appeal");
             clickLater(appeal, "cmd", 6);
             return true;
         }},
        {"backup", [] {
             if (QApplication::activeModalWidget()) return false;
             // The backup manager, which no menu of the program opens, as a
             // caller creates it: the user database into an archive.
             platform::ComponentRegistry::createAs("Zendra.clsGestorCopiaSeguridad", backupManager);
             if (!backupManager) return true;
             backupManager->strIdioma = language;
             backupManager->strCarpetaTrabajo = TQ340_MAIN::gstrCarpetaTrabajo();
             backupManager->strCarpetaSeleccionArchivos = (root / "copias").string();
             std::filesystem::create_directories(root / "copias");
             backupManager->strClave = "TQ340 2014";
             backupManager->strModelo = "340";
             backupManager->intEjercicio = 2014;
             backupManager->booAgregarFichero("", TQ340_MAIN::kBDEscritura);
             QTimer::singleShot(0, [] {
                 bool cancelled = false;
                 const bool saved = backupManager->booSalvar(backupArchive, cancelled);
                 boxLog << "backup: " << (saved ? "saved " : "not saved ") << backupArchive << "\n" << std::flush;
             });
             return true;
         }},
        {"backup, where to", [] {
             auto* dialog = shown<F_GUARDAR>();
             if (!dialog) return false;
             shot("41-backup-save");
             clickLater(dialog, "cmd", 0);
             return true;
         }},
        {"restore", [] {
             if (QApplication::activeModalWidget() || backupArchive.empty()) return false;
             shot("42-backup-saved");
             backupManager->colConsultas->add("RESUMEN_PRESENTADOR");
             backupManager->colConsultas->add("RESUMEN_DECLARANTES");
             backupManager->strBDLectura = (std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / TQ340_MAIN::kBDLectura).string();
             backupManager->strFIni = (root / "settings" / "XUQ.INI").string();
             QTimer::singleShot(0, [] {
                 bool cancelled = false;
                 const bool restored = backupManager->booRestaurar(cancelled, false);
                 boxLog << "restore: " << (restored ? "restored" : "not restored") << "\n" << std::flush;
             });
             return true;
         }},
        {"restore, which archive", [] {
             auto* dialog = shown<F_ELEGIR>();
             if (!dialog) return false;
             if (auto* files = dialog->findChild<QListWidget*>("Archivo"); files && files->count() > 0) {
                 files->setCurrentRow(0);
                 emit files->itemClicked(files->item(0));
             }
             shot("43-restore-choose");
             clickLater(dialog, "cmd", 0);
             return true;
         }},
        {"restore, the archive's contents", [] {
             auto* report = shown<F_INFORME_CS>();
             if (!report) return false;
             shot("44-restore-contents");
             clickLater(report, "Cmd", 0);
             return true;
         }},
        {"Help menu, search for updates", [&mdi] {
             if (QApplication::activeModalWidget() || shown<F_INFORME_CS>()) return false;
             shot("45-after-restore");
             backupManager.reset();
             serveUpdate();
             if (updateServer)
                 platform::IniFile::writeString(TQ340_MAIN::strFicheroINI(), "GesAct", "Archivo",
                                                updateServer->ftpUrl("pub/Ostrelo.iav"));
             QAction* entry = mdi.accion("MnuAyActu");
             if (!showMenuOf(mdi, entry, "46-menu-help")) return false;
             triggerLater(entry);
             return true;
         }},
        {"update wizard", [] {
             auto* wizard = modal<F_XUQ_FTP>();
             if (!wizard) return false;
             shot("47-updates-1");
             clickLater(wizard, "cmd", 1);
             return true;
         }},
        {"update wizard, the server's answer", waitFor(4000)},
        {"update wizard, the new version", [] {
             auto* wizard = modal<F_XUQ_FTP>();
             if (!wizard) return false;
             shot("48-updates-2");
             clickLater(wizard, "cmd", 1);
             return true;
         }},
        {"update wizard, the download", waitFor(6000)},
        {"update wizard, its end", [] {
             auto* wizard = modal<F_XUQ_FTP>();
             if (!wizard) return false;
             shot("49-updates-3");
             clickLater(wizard, "cmdSalir");
             return true;
         }},
        {"file viewer on the official file", [] {
             if (QApplication::activeModalWidget()) return false;
             if (updateServer) updateServer->stop();
             const std::string file = officialFile();
             boxLog << "viewer on " << file << "\n" << std::flush;
             // The viewer, created by its class name as its callers do; the
             // official file as the last one viewed, which the window loads.
             platform::ComponentRegistry::createAs("Lomtra.clsVisor", fileViewer);
             if (!fileViewer || file.empty()) return true;
             fileViewer->strIdioma = language;
             fileViewer->strBDL = (std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / TQ340_MAIN::kBDLectura).string();
             fileViewer->strTablaFormatoEntrada = "WV_FORMATO_ENTRADA";
             fileViewer->strMascaraFicDisquete = "*.340";
             fileViewer->strMascaraFicInternet = "*.zip";
             if (!fileViewer->booInicializar()) {
                 std::cerr << "STEP: the viewer did not start\n";
                 ++failures;
                 return true;
             }
             fileViewer->strFicheroConfiguracion = (root / "settings" / "VISOR.INI").string();
             std::ofstream(fileViewer->strFicheroConfiguracion) << "[Visor]\r\nFichero=" << file << "\r\n";
             QTimer::singleShot(0, [] { fileViewer->Mostrar(); });
             return true;
         }},
        {"viewer window", [] {
             auto* window = shown<viewerui::F_PANTALLA_VISOR>();
             if (!window) return false;
             shot("50-viewer");
             QTreeView* tree = window->Arbol();
             const QModelIndex top = tree->model()->index(0, 0);
             tree->expandAll();
             const QModelIndex record = tree->model()->index(0, 0, top);
             tree->setCurrentIndex(record.isValid() ? record : top);
             tree->selectionModel()->select(tree->currentIndex(), QItemSelectionModel::ClearAndSelect);
             tree->scrollTo(tree->currentIndex());
             shot("50-viewer-record");
             // Show, the record field by field.
             clickLater(window, "cmdGrafico", 1);
             return true;
         }},
        {"viewer, the record's fields",
         [] { return shotAndClose("50-viewer-fields", otherModal<viewerui::F_PANTALLA_VISOR>()); }},
        {"leave the viewer", [] {
             auto* window = shown<viewerui::F_PANTALLA_VISOR>();
             if (!window || otherModal<viewerui::F_PANTALLA_VISOR>()) return false;
             QTimer::singleShot(0, window, [window] { window->reject(); });
             return true;
         }},
        {"Help, the web pages", [&mdi] {
             if (QApplication::activeModalWidget()) return false;
             fileViewer.reset();
             QAction* first = mdi.accion("mnuNTV");
             if (!showMenuOf(mdi, first, "51-menu-help-pages")) return false;
             for (const char* entry : {"mnuNTV", "mnuNTV_IVA", "mnuNF", "mnuModelo", "mnuPregFrec"})
                 triggerLater(mdi.accion(entry));
             return true;
         }},
        {"the pages handed to the browser", waitFor(2000)},
        {"Help, the support window", [&mdi] {
             if (QApplication::activeModalWidget()) return false;
             // Each page in the walk's language, as the desktop's browser got it.
             std::ifstream opened(root / "opened.txt");
             int pages = 0;
             for (std::string address; std::getline(opened, address); ++pages) {
                 boxLog << "browser given " << address << "\n";
                 if (address.find(language == "E" ? "/ogasuna/" : "/hacienda/") == std::string::npos) {
                     std::cerr << "STEP: a help page not in the walk's language: " << address << "\n";
                     ++failures;
                 }
             }
             boxLog << std::flush;
             if (pages != 5) {
                 std::cerr << "STEP: " << pages << " of the 5 help pages reached the browser\n";
                 ++failures;
             }
             triggerLater(mdi.accion("mnuAyCons"));
             return true;
         }},
        {"support window", [] { return shotAndClose("52-help-support", modal<F_ATTCON>()); }},
        {"help pages", [] {
             if (QApplication::activeModalWidget()) return false;
             // The help manager, created by its class name as its callers
             // do, on pages of the walk's own in both languages.
             QTimer::singleShot(0, [] {
                 std::shared_ptr<help::clsGestorAyuda> manager;
                 platform::ComponentRegistry::createAs("Helvan.clsGestorAyuda", manager);
                 if (manager)
                     manager->Ayuda((std::filesystem::path(OSTRELO_SOURCE_DIR) / "tests/help/fixtures").string(), "X",
                                    language);
             });
             return true;
         }},
        {"help page", [] {
             auto* page = modal<help::F_INTERNET>();
             if (!page) return false;
             shot("53-help-page");
             page->SeguirEnlace(QUrl(QString::fromStdString("X1_" + language + ".HTML")));
             shot("53-help-page-followed");
             page->Boton("ATRAS");
             shot("53-help-page-back");
             QTimer::singleShot(0, page, [page] { page->reject(); });
             return true;
         }},
        {"close", [&mdi] {
             if (QApplication::activeModalWidget()) return false;
             shot("54-main-end");
             QTimer::singleShot(300, &mdi, [&mdi] { mdi.close(); });
             return true;
         }},
    });
    next();
}

// The short walk, for a run without a screen: the start, the declarant list
// from its menu, and the end, with nothing to picture.
void walkShort(Mdi& mdi)
{
    steps = openingSteps(mdi);
    steps.insert(steps.end(), {
        declarantMenu(mdi),
        {"declarant list", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list) return false;
             shot("02-declarant-list-empty");
             QTimer::singleShot(0, list, [list] { list->close(); });
             return true;
         }},
        {"close", [&mdi] {
             if (QApplication::activeModalWidget() || shown<F_DECLARANTE_LISTA>()) return false;
             QTimer::singleShot(0, &mdi, [&mdi] { mdi.close(); });
             return true;
         }},
    });
    next();
}

// A return of 20,000 issued invoices whose book file has 20 bits flipped
// past its first page (in its leaves, not the first few that the list
// shows), its count kept as the books window keeps it; its header row put
// in the user database as a new return's is.
bool makeDamagedReturn(const std::string& identifier)
{
    db::Error error;
    const std::shared_ptr<db::Database> user = TQ340_MAIN::globales().gobjBDEscritura->Dtb;
    if (!user->execute("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, MOTIVO, DESTINO, "
                       "FECHA, HORA) VALUES ('" + identifier + "', 'B12345674', 2014, '03', 'N', 'D', '-', "
                       "'20/01/2014', '09:15:00')",
                       error))
        return false;
    const std::string path = books::clsGestorLibros().strCalcularNombreArchivo(identifier);
    std::filesystem::copy_file(std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "D340_2014.MDB", path);
    std::int64_t root = 0;
    {
        db::Database book;
        if (!book.open(path, {}, error)) return false;
        if (!book.executeNative(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO "
                "XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, COM_NIF, COM_NOMBRE, COM_ID_FACTURA, "
                "COM_FECHA_EXPEDICION, COM_FECHA_OPERACION, COM_BASE_IMPONIBLE, COM_TIPO_IMPOSITIVO, "
                "COM_CUOTA_IMPUESTO, COM_IMPORTE_TOTAL_FACTURA, EXP_NUM_FACTURAS, EXP_NUM_REGISTROS) SELECT i, 'E', 1, "
                "printf('%08d', i) || substr('TRWAGMYFPDXBNJZSQVHLCKE', i % 23 + 1, 1), "
                "printf('CONTRAPARTE %07d SL', i), printf('F-%06d', i), printf('201403%02d', 1 + i % 28), "
                "printf('201403%02d', 1 + i % 28), 1000, 21, 210, 1210, 1, 1 FROM n",
                error))
            return false;
        std::int64_t rows = 0;
        if (!books::lngFilasTabla(book, "XUQTDAT_LF_EXP", rows, error)) return false;
        db::Recordset rs;
        if (!book.openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'XUQTDAT_LF_EXP'", rs, error))
            return false;
        rs.int64(0, root);
    }
    const testsupport::TablePages pages = testsupport::tablePages(path, static_cast<std::uint32_t>(root));
    if (damageKind == "root") {
        const auto leaf = std::find_if(pages.leaves.begin(), pages.leaves.end(),
                                       [](std::uint32_t p) { return p > 20 && p < 128; });
        if (leaf == pages.leaves.end() || !testsupport::pointRootAt(path, "XUQTDAT_LF_EXP", *leaf)) return false;
        std::cerr << "damaged book " << path << ": root points at leaf " << *leaf << "\n";
        return true;
    }
    if (damageKind == "interior") {
        if (!testsupport::pointChildrenAtNeighbours(path, pages)) return false;
        std::cerr << "damaged book " << path << ": child pointers of an interior page\n";
        return true;
    }
    std::mt19937 draw(86);
    for (int bit = 0; bit < 20; ++bit) {
        const std::uint32_t page = pages.leaves.at(5 + draw() % (pages.leaves.size() - 5));
        testsupport::flipBits(path, page, pages.pageSize, draw() % 48, static_cast<unsigned char>(1u << (draw() % 8)));
    }
    std::cerr << "damaged book " << path << "\n";
    return true;
}

// The start of a walk over a return the walk makes itself: the opening, a
// new declarant, then `make` writes the return into the work folder and the
// declarant's returns list is asked for.
std::deque<Step> stepsToAMadeReturn(Mdi& mdi, const char* name, const char* failure, std::function<bool()> make)
{
    std::deque<Step> start = openingSteps(mdi);
    start.insert(start.end(), {
        declarantMenu(mdi),
        {"declarant list", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list) return false;
             clickLater(list, "Cmd", 0);
             return true;
         }},
        {"new declarant", [] {
             auto* form = shown<F_DECLARANTE>();
             if (!form) return false;
             clickLater(form, "Opt", 2);
             QTimer::singleShot(50, form, [form] {
                 typeNewDeclarant(form);
                 clickLater(form, "cmd", 0);
             });
             return true;
         }},
        {name, [failure, make] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARANTE>() || list->grdDeclarantes()->lngNumRegistros() < 1) return false;
             if (!make()) {
                 std::cerr << "STEP FAILED: " << failure << "\n";
                 ++failures;
             }
             clickLater(list, "Cmd", 3);
             return true;
         }},
    });
    return start;
}

// A damaged book as the user meets it: the warning on opening its return,
// then Compactar in the returns list, its message, and the book again.
void walkDamagedBook(Mdi& mdi)
{
    static const std::string identifier = "B12345674_20140120091500_417";
    static int boxesBefore = 0;
    steps = stepsToAMadeReturn(mdi, "a damaged return, and its declarant's returns", "no damaged return",
                               [] { return makeDamagedReturn(identifier); });
    steps.insert(steps.end(), {
        {"open the damaged return", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || list->strClaveSeleccionada().empty()) return false;
             shot("dmg-01-returns-list");
             boxesBefore = boxesAsked;
             clickLater(list, "cmd", 3);
             return true;
         }},
        {"the books window and its warning", [] {
             auto* books = shown<F_FACTURAS>();
             // Damage that SQLite's quick check does not see may bring no
             // warning: the walk goes on after a while without one.
             static int waited = 0;
             const bool noWarning = !damageKind.empty() && ++waited > 200;
             if (!books || QApplication::activeModalWidget() || (boxesAsked == boxesBefore && !noWarning))
                 return false;
             shot("dmg-02-books-after-warning");
             clickLater(books, "cmd", 10);
             return true;
         }},
        {"Compactar", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || shown<F_FACTURAS>() || QApplication::activeModalWidget()) return false;
             boxesBefore = boxesAsked;
             clickLater(list, "cmd", 6);
             return true;
         }},
        {"after Compactar, the return again", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || QApplication::activeModalWidget() || boxesAsked < boxesBefore + 2) return false;
             shot("dmg-03-returns-list-after");
             clickLater(list, "cmd", 3);
             return true;
         }},
        {"the repaired book", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget()) return false;
             QTimer::singleShot(1500, books, [books] {
                 shot("dmg-04-books-repaired");
                 // The last page, by the list's scroll bar moved to its end.
                 QScrollBar* last = nullptr;
                 for (QScrollBar* bar : books->findChildren<QScrollBar*>())
                     if (bar->isVisible() && bar->orientation() == Qt::Vertical && bar->maximum() > 0) last = bar;
                 if (last) last->setValue(last->maximum());
                 QTimer::singleShot(1500, [] {
                     shot("dmg-05-books-last-page");
                     std::_Exit(failures == 0 ? 0 : 2);
                 });
             });
             return true;
         }},
    });
    next();
}

// A return whose issued book holds one invoice identifier that cannot be
// read (record 3) and whose received book holds another (record 2): five
// clean records in each book besides, the header complete.
bool makeUnreadableReturn(const std::string& identifier)
{
    db::Error error;
    const std::shared_ptr<db::Database> user = TQ340_MAIN::globales().gobjBDEscritura->Dtb;
    if (!user->execute("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, MOTIVO, DESTINO, "
                       "FECHA, HORA, CODIGO_ELECTRONICO) VALUES ('" + identifier + "', 'B12345674', 2014, '03', 'N', "
                       "'D', '-', '20/01/2014', '09:15:00', 'A1B2C3D4E')",
                       error))
        return false;
    const std::string path = books::clsGestorLibros().strCalcularNombreArchivo(identifier);
    std::filesystem::copy_file(std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "D340_2014.MDB", path);
    db::Database book;
    if (!book.open(path, {}, error)) return false;
    for (const char* table : {"XUQTDAT_LF_EXP", "XUQTDAT_LF_REC"}) {
        const bool issued = std::string(table) == "XUQTDAT_LF_EXP";
        const std::string own = issued ? "EXP_NUM_FACTURAS, EXP_NUM_REGISTROS" : "REC_NUM_FACTURAS_FICHERO, REC_NUM_REGISTROS";
        const std::string ownValues = issued ? "1, 1" : "'000000000000000001', 1";
        if (!book.executeNative(
                std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) INSERT INTO ") +
                    table + " (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, COM_NIF, COM_NOMBRE, COM_PAIS, "
                    "COM_ID_FACTURA, COM_FECHA_EXPEDICION, COM_FECHA_OPERACION, COM_BASE_IMPONIBLE, "
                    "COM_TIPO_IMPOSITIVO, COM_CUOTA_IMPUESTO, COM_IMPORTE_TOTAL_FACTURA, " + own + ") SELECT i, '" +
                    (issued ? "E" : "R") + "', 1, printf('%08d', i + 100) || substr('TRWAGMYFPDXBNJZSQVHLCKE', "
                    "(i + 100) % 23 + 1, 1), printf('CONTRAPARTE %02d SL', i), 'ES', printf('" +
                    (issued ? "F-" : "A/") + "%03d', i), printf('201403%02d', 1 + i), printf('201403%02d', 1 + i), "
                    "1000, 21, 210, 1210, " + ownValues + " FROM n",
                error))
            return false;
    }
    if (!book.executeNative("UPDATE XUQTDAT_LF_EXP SET COM_ID_FACTURA = CAST(X'462D30B331' AS TEXT) "
                            "WHERE COM_NUM_REGISTRO = 3",
                            error) ||
        !book.executeNative("UPDATE XUQTDAT_LF_REC SET COM_ID_FACTURA = CAST(X'412FB337' AS TEXT) "
                            "WHERE COM_NUM_REGISTRO = 2",
                            error))
        return false;
    std::cerr << "book with unreadable values " << path << "\n";
    return true;
}

// The results window's first row of a record, double-clicked.
bool doubleClickRecord(F_LISTA_ERRORES* results, const QString& record)
{
    auto* view = results->findChild<QTreeWidget*>();
    if (!view) return false;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = view->topLevelItem(i);
        if (item->text(0).trimmed() != record) continue;
        view->setCurrentItem(item);
        item->setSelected(true);
        QTimer::singleShot(0, view, [view, item] { emit view->itemDoubleClicked(item, 0); });
        return true;
    }
    return false;
}

// Values that cannot be read as the user meets them: Errores on the return,
// its results window and a double click to the record, then a filing that
// stops with the results window.
void walkUnreadable(Mdi& mdi)
{
    static const std::string identifier = "B12345674_20140120091500_418";
    steps = stepsToAMadeReturn(mdi, "a return with unreadable values, and its declarant's returns",
                               "no return with unreadable values", [] { return makeUnreadableReturn(identifier); });
    steps.insert(steps.end(), {
        {"open the return", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || list->strClaveSeleccionada().empty()) return false;
             clickLater(list, "cmd", 3);
             return true;
         }},
        {"Errores", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget()) return false;
             shot("unr-01-books");
             clickLater(books, "cmd", 15);
             return true;
         }},
        {"the results, and the issued record double-clicked", [] {
             auto* results = modal<F_LISTA_ERRORES>();
             if (!results) return false;
             shot("unr-02-results");
             if (!doubleClickRecord(results, "3")) {
                 std::cerr << "STEP FAILED: no finding of record 3\n";
                 ++failures;
                 QTimer::singleShot(0, results, [results] { results->close(); });
             }
             return true;
         }},
        {"the record with its finding", [] {
             auto* form = modal<bookswindowui::F_FACTURA>();
             if (!form) return false;
             QTimer::singleShot(500, form, [form] {
                 shot("unr-03-record");
                 clickLater(form, "cmdMensajes", 0);
             });
             return true;
         }},
        {"the record's messages", [] {
             auto* results = modal<F_LISTA_ERRORES>();
             if (!results) return false;
             shot("unr-04-record-messages");
             QTimer::singleShot(0, results, [results] { results->close(); });
             return true;
         }},
        {"the record closed", [] {
             auto* form = modal<bookswindowui::F_FACTURA>();
             if (!form || modal<F_LISTA_ERRORES>()) return false;
             clickLater(form, "cmd", 1);
             return true;
         }},
        {"filing on paper", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || books->booEnProceso() || QApplication::activeModalWidget()) return false;
             clickLater(books, "cmd", 7);
             return true;
         }},
        {"the filing stopped with the results", [] {
             auto* results = modal<F_LISTA_ERRORES>();
             if (!results) return false;
             shot("unr-05-filing-results");
             QTimer::singleShot(0, results, [results] { results->close(); });
             QTimer::singleShot(1500, [] { std::_Exit(failures == 0 ? 0 : 2); });
             return true;
         }},
    });
    next();
}

}  // namespace

// Filing an official file from disk on paper: the window of the tools menu,
// the file typed, the paper filing, its question and print options; then the
// screen while the print module runs, and what Ostrelo shows after it.
void walkFromFile(Mdi& mdi, const std::string& file)
{
    // ROAD_LOOK_BREAK makes the filing fail as a user's may, on a full file
    // system of its own (unmounted by hand): "pdf" the PDF's folder,
    // "workfolder" the print module's folder.
    if (const char* what = std::getenv("ROAD_LOOK_BREAK")) {
        const std::filesystem::path full =
            root / "install" / (std::string(what) == "pdf" ? "Inprimaketak" : "VEXDIR");
        std::filesystem::create_directories(full);
        if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=16k") == 0) {
            std::ofstream fill(full / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 16 && fill; ++i) fill.write(block.data(), block.size());
        } else {
            std::cerr << "no mount here\n";
        }
    }
    steps = openingSteps(mdi);
    steps.insert(steps.end(), {
        {"filing from a file", [&mdi] {
             if (mdi.strIdioma() != language) return false;
             triggerLater(mdi.accion("mnuPresentar"));
             return true;
         }},
        {"file typed and paper filing asked", [file] {
             auto* form = shown<F_PRES340>();
             if (!form) return false;
             // The box takes no typing: the file chooser fills it.
             auto* box = qobject_cast<QLineEdit*>(control(form, "txt", 0));
             if (!box) return false;
             box->setText(QString::fromStdString(file));
             shot("pres-01-file");
             clickLater(form, "cmd", 1);
             return true;
         }},
        {"print options", [] {
             QWidget* dialog = QApplication::activeModalWidget();
             if (!dialog || qobject_cast<QMessageBox*>(dialog)) return false;
             // The place is asked for; the forms go into a PDF file.
             type(dialog, "txt", 0, "BILBAO");
             if (auto* pdf = qobject_cast<QRadioButton*>(control(dialog, "optOpcionImp", 1)); pdf && pdf->isEnabled())
                 pdf->click();
             shot("pres-02-options");
             clickLater(dialog, "Cmd", 0);
             // The print module's window is another program's: pictured
             // while Ostrelo waits for it, and its boxes answered.
             for (int i = 1; i <= 6; ++i)
                 QTimer::singleShot(400 * i, [i] { shot("pres-03-running-" + std::to_string(i)); });
             watchPrintModule("pres-03");
             return true;
         }},
        {"after the print module", [] {
             QWidget* now = QApplication::activeModalWidget();
             if (now && !qobject_cast<QMessageBox*>(now) && !dynamic_cast<F_PRES340*>(now)) {
                 shot("pres-04-findings");
                 // The ends of the long lines, where the causes are.
                 for (auto* area : now->findChildren<QAbstractScrollArea*>())
                     area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
                 QTimer::singleShot(300, [] { shot("pres-04-findings-ends"); });
                 return true;
             }
             // A clean file shows nothing more: the window is back. A broken
             // filing's findings take a moment longer after the module ends.
             static int waited = 0;
             if (std::getenv("ROAD_LOOK_BREAK") && printModuleRan && !printModule() && ++waited < 40) return false;
             return printModuleRan && !printModule() && shown<F_PRES340>() && !qobject_cast<QMessageBox*>(now);
         }},
        {"end", [] {
             shot("pres-05-end");
             std::_Exit(failures == 0 ? 0 : 2);
             return true;
         }},
    });
    next();
}

// In a sanitizer build leaks inside these system libraries, reported at
// exit, are not the program's own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    if (argc > 1) language = argv[1];
    if (argc > 2) folder = argv[2];
    // The screenshots of the first steps go there before anything else makes it.
    std::filesystem::create_directories(folder);
    boxLog.open(folder + "/" + language + "-boxes.txt");
    freshFolders();
    program::registerProgramComponents();
    viewer::registerComponents();
    viewerui::installViewerWindows();
    platform::installUserInterface(std::make_unique<AnsweringUserInterface>());
    // A walk that hangs somewhere ends all the same.
    char name[] = "Ostrelo";
    char* args[] = {name, nullptr};
    const std::string fromFile = argc > 4 && std::string(argv[3]) == "--from-file" ? argv[4] : "";
    const bool shortWalk = argc > 3 && std::string(argv[3]) == "--short";
    const bool damagedBook = argc > 3 && std::string(argv[3]) == "--damaged-book";
    if (damagedBook && argc > 4) damageKind = argv[4];
    const bool unreadable = argc > 3 && std::string(argv[3]) == "--unreadable-values";
    const int code = runOstrelo(1, args, [fromFile, shortWalk, damagedBook, unreadable](Mdi& mdi) {
        QTimer::singleShot(shortWalk ? 60000 : 900000, [] {
            std::cerr << "STEP FAILED: the walk did not end\n";
            boxLog << "STEP FAILED: the walk did not end\n" << std::flush;
            std::_Exit(3);
        });
        if (shortWalk) walkShort(mdi);
        else if (damagedBook) walkDamagedBook(mdi);
        else if (unreadable) walkUnreadable(mdi);
        else if (fromFile.empty()) walk(mdi);
        else walkFromFile(mdi, fromFile);
    }, false);
    if (shortWalk) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::cerr << "end: code " << code << ", " << failures << " failed step(s), " << steps.size() << " not reached\n";
    return failures == 0 && steps.empty() ? code : 2;
}
