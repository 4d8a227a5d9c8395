// The road a user takes through the running program, for a look under a real
// display: a fresh installation in its own folders, the main window, the
// Declarant menu, the declarant list, a new declarant, a refused leave while
// the list is open, the returns list, a new return chosen by mouse clicks,
// its books window with a new record in two books, then the
// validation results, the summary, the return file for printed filing, the
// import window and the listings window, and back to the lists. Every step
// goes through the program's own menu entries, buttons and fields, and a
// screenshot of the screen is written after it. Boxes are answered (the
// start-up's previous-year question No, the rest Yes or OK) and written to
// <folder>/<language>-boxes.txt with their titles, to read their language.
// Usage: road_look <C|E> <folder for the screenshots>
// With --from-file <official file> the walk files that file from disk on
// paper instead, through the real print module, and pictures its progress
// window and what Ostrelo shows after it.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "bookswindow/ui/F_FACTURA.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "listings/ui/F_LISTADOS.h"
#include "lists/ui/ctrlLista.h"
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
#include "transfer/ui/F_IMP340.h"

namespace {

std::string language = "C";
std::string folder = ".";
std::ofstream boxLog;
int failures = 0;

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
        std::cerr << name << " [" << request.title << "] " << request.text << " -> " << answer << "\n";
        boxLog << name << " [" << request.title << "] " << request.text << " -> " << answer << "\n" << std::flush;
        answerWhenShown(name, answer, 0);
        return m_boxes.messageBox(request);
    }
    bool inputBox(const platform::InputBoxRequest&, std::string&) override { return false; }
    bool chooseFile(const platform::FileChoiceRequest&, std::string&) override { return false; }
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
        if (now != screenBefore && attempt < 100) {
            screenBefore = now;
            next(attempt + 1);
            return;
        }
        if (!steps.front().run()) {
            if (attempt < 100) {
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


// A fresh installation: folders of its own under the system's temp folder;
// the program folder is the build tree's, with the reference databases.
void freshFolders()
{
    char pattern[] = "/tmp/road_look_XXXXXX";
    const char* root = mkdtemp(pattern);
    if (!root) return;
    const std::filesystem::path base(root);
    for (const char* name : {"install", "settings", "tmp"}) std::filesystem::create_directories(base / name);
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    setenv("OSTRELO_INSTALL_DIR", (base / "install").c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (base / "settings").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", (base / "tmp").c_str(), 1);
    std::cerr << "folders under " << root << "\n";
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
             auto* menu = entry ? qobject_cast<QMenu*>(entry->parent()) : nullptr;
             if (!menu) return false;
             mdi.menuBar()->setActiveAction(menu->menuAction());
             shot("01-menu-declarant");
             menu->hide();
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
                 type(form, "txt", 0, "B12345674");
                 type(form, "txt", 1, "TALLERES ARDENA SL");
                 type(form, "txt", 3, "PEREZ LOPEZ ANA");
                 type(form, "txt", 4, "944123456");
                 tab();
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
        {"return file", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget()) return false;
             clickLater(books, "cmd", 7);
             return true;
         }},
        {"return file window", [] {
             // The question before it is a box, answered on its own. The
             // print options follow: a PDF file, then Accept.
             QWidget* up = QApplication::activeModalWidget();
             if (!up || qobject_cast<QMessageBox*>(up)) return false;
             std::cerr << "return file opened " << up->metaObject()->className() << " " << up->objectName().toStdString()
                       << "\n";
             shot("22-return-file");
             QRadioButton* pdf = nullptr;
             for (QRadioButton* option : up->findChildren<QRadioButton*>())
                 if (option->text().contains("PDF")) pdf = option;
             QPushButton* accept = nullptr;
             for (QPushButton* button : up->findChildren<QPushButton*>())
                 if (button->text().remove('&') == QString::fromStdString(runtime::systemText("button.ok"))) accept = button;
             if (!pdf || !accept) {
                 std::cerr << "STEP: no PDF option or Accept in " << up->objectName().toStdString() << "\n";
                 ++failures;
                 if (auto* dialog = qobject_cast<QDialog*>(up)) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
                 return true;
             }
             // The place of signing, the one box of twenty characters.
             for (QLineEdit* box : up->findChildren<QLineEdit*>())
                 if (box->maxLength() == 20) {
                     box->setFocus(Qt::TabFocusReason);
                     QTest::keyClicks(box, "BILBAO");
                 }
             pdf->click();
             QApplication::processEvents();
             shot("22-return-file-pdf");
             QTimer::singleShot(0, accept, [accept] { accept->click(); });
             return true;
         }},
        {"after the return file", [] {
             // Whatever the print module's step shows, shown and closed.
             QWidget* up = QApplication::activeModalWidget();
             if (!up) return shown<F_FACTURAS>() && !shown<F_FACTURAS>()->booEnProceso();
             if (qobject_cast<QMessageBox*>(up)) return false;
             std::cerr << "after the return file: " << up->metaObject()->className() << " "
                       << up->objectName().toStdString() << "\n";
             shot("22-after-return-file");
             if (auto* dialog = qobject_cast<QDialog*>(up)) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
             else up->close();
             return false;
         }},
        {"import", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget() || books->booEnProceso()) return false;
             shot("23-books-after-file");
             clickLater(books, "cmd", 13);
             return true;
         }},
        {"import window", [&mdi] {
             auto* import = shown<transferui::F_IMP340>();
             if (!import) return false;
             shot("24-import");
             triggerLater(mdi.accion(language == "E" ? "mnuIdCas" : "mnuIdEus"));
             return true;
         }},
        {"import window in the other language", [&mdi] {
             if (mdi.strIdioma() == language) return false;
             shot("24-import-other-language");
             triggerLater(mdi.accion(language == "E" ? "mnuIdEus" : "mnuIdCas"));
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
             shot("25-listings");
             QTimer::singleShot(0, listings, [listings] { listings->close(); });
             return true;
         }},
        {"close the books", [] {
             auto* books = shown<F_FACTURAS>();
             if (!books || QApplication::activeModalWidget()) return false;
             clickLater(books, "cmd", 10);
             return true;
         }},
        {"back to the returns list", [] {
             auto* list = shown<F_DECLARACION_LISTA>();
             if (!list || shown<F_FACTURAS>()) return false;
             shot("26-returns-list-back");
             clickLater(list, "cmd", 5);
             return true;
         }},
        {"back to the declarant list", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARACION_LISTA>()) return false;
             shot("27-declarant-list-back");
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
             shot("28-menu-new-declarant");
             clickLater(form, "cmd", 1);
             return true;
         }},
        {"list after the menu's New", [] {
             auto* list = shown<F_DECLARANTE_LISTA>();
             if (!list || shown<F_DECLARANTE>()) return false;
             shot("29-declarant-list-after-cancel");
             clickLater(list, "Cmd", 4);
             return true;
         }},
        {"close", [&mdi] {
             if (shown<F_DECLARANTE_LISTA>()) return false;
             shot("30-main-end");
             QTimer::singleShot(300, &mdi, [&mdi] { mdi.close(); });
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
             // while Ostrelo waits for it.
             for (int i = 1; i <= 6; ++i)
                 QTimer::singleShot(400 * i, [i] { shot("pres-03-running-" + std::to_string(i)); });
             return true;
         }},
        {"after the print module", [] {
             QWidget* now = QApplication::activeModalWidget();
             if (now && !qobject_cast<QMessageBox*>(now) && !dynamic_cast<F_PRES340*>(now)) {
                 shot("pres-04-findings");
                 return true;
             }
             return false;
         }},
        {"end", [] {
             shot("pres-05-end");
             std::_Exit(failures == 0 ? 0 : 2);
             return true;
         }},
    });
    next();
}

int main(int argc, char** argv)
{
    if (argc > 1) language = argv[1];
    if (argc > 2) folder = argv[2];
    boxLog.open(folder + "/" + language + "-boxes.txt");
    freshFolders();
    program::registerProgramComponents();
    platform::installUserInterface(std::make_unique<AnsweringUserInterface>());
    // A walk that hangs somewhere ends all the same.
    char name[] = "Ostrelo";
    char* args[] = {name, nullptr};
    const std::string fromFile = argc > 4 && std::string(argv[3]) == "--from-file" ? argv[4] : "";
    const int code = runOstrelo(1, args, [fromFile](Mdi& mdi) {
        QTimer::singleShot(400000, [] {
            std::cerr << "STEP FAILED: the walk did not end\n";
            boxLog << "STEP FAILED: the walk did not end\n" << std::flush;
            std::_Exit(3);
        });
        if (fromFile.empty()) walk(mdi);
        else walkFromFile(mdi, fromFile);
    }, false);
    std::cerr << "end: code " << code << ", " << failures << " failed step(s), " << steps.size() << " not reached\n";
    return failures == 0 && steps.empty() ? code : 2;
}
