// An official file imported from the main menu while the declarant list,
// the returns list and a return's books window are open, beside that return
// and then over it: the two lists stay and show the imported return, the
// books windows open before stay (but the replaced return's, which closes),
// and only the imported return's books window is new, in front. Nothing is
// opened a second time, in either language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "books/BookServices.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "formats/clsProcesadorFicheros.h"
#include "lists/ui/ctrlLista.h"
#include "objects/clsgestorObjetos.h"
#include "program/ui/ProgramComponents.h"
#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "returns/ui/F_INFOR.h"
#include "road/WindowSteps.h"
#include "support/TestEnvironment.h"
#include "transfer/ui/F_IMP340.h"

namespace {

namespace fs = std::filesystem;
using namespace roadtest;

constexpr const char* kNif = "B12345674";
constexpr const char* kNombre = "TALLERES ARDENA SL";

struct Language {
    const char* name;
    const char* idioma;
};

// The file's period, and whether the return of the same period open in the
// books window is replaced by the imported one.
struct Case {
    const char* periodo;
    bool replaces;
};
constexpr Case kCases[] = {{"02", false}, {"01", true}};

class ImportWindows : public ::testing::TestWithParam<Language> {};

void PrintTo(const Language& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.name; }

// Every window of that class the main window shows.
template <class Window>
std::vector<Window*> all(Mdi& p_Ventana)
{
    std::vector<Window*> found;
    if (auto* area = p_Ventana.findChild<QMdiArea*>())
        for (QMdiSubWindow* child : area->subWindowList())
            if (auto* w = qobject_cast<Window*>(child->widget()); w && child->isVisible() && w->isVisible())
                found.push_back(w);
    return found;
}

// With OSTRELO_SHOTS naming a folder, a picture of the main window with its
// windows tiled, so that each one open shows, for a look under a display;
// they are put back maximized after it, the one in front kept.
void shot(Mdi& p_Ventana, const std::string& p_strNombre)
{
    const char* folder = std::getenv("OSTRELO_SHOTS");
    auto* area = p_Ventana.findChild<QMdiArea*>();
    if (!folder || !*folder || !area) return;
    QMdiSubWindow* front = area->activeSubWindow();
    area->tileSubWindows();
    QCoreApplication::processEvents();
    p_Ventana.grab().save(QString::fromStdString((fs::path(folder) / (p_strNombre + ".png")).string()));
    for (QMdiSubWindow* child : area->subWindowList()) child->showMaximized();
    if (front) area->setActiveSubWindow(front);
}

// The official file of a return of the declarant for the period: its
// declarant's record and one issued invoice.
void writeOfficialFile(const fs::path& p_Ruta, const std::string& p_strPeriodo)
{
    const auto record = [](const char* format, const std::vector<std::pair<std::string, std::string>>& fields) {
        std::string text(500, ' ');
        for (const auto& [name, value] : fields)
            books::bookServices().formatos->booFTO_AsignarValor(text, value, name, "", 0, format, false, nullptr);
        return text;
    };
    const std::string holder =
        record("1", {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", kNif},
                     {"NOM_DECLARANTE", kNombre}, {"TELF_CONTACTO", "944123456"}, {"NOM_CONTACTO", "PEREZ LOPEZ ANA"},
                     {"PERIODO", p_strPeriodo}});
    const std::string invoice =
        record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", kNif},
                     {"CLAVE_LIBRO", "E"}, {"NIF_DECDO", "12345678Z"}, {"NOMBRE", "ZUBIRI SA"},
                     {"FECHA_EXPED", "20140215"}, {"FECHA_OPER", "20140215"}, {"ID_FACTURA", "F-1"}});
    std::ofstream(p_Ruta, std::ios::binary) << holder << "\r\n" << invoice << "\r\n";
}

TEST_P(ImportWindows, AnOfficialImportBringsTheOpenWindowsForwardInsteadOfOpeningThemAgain)
{
    const std::string idioma = GetParam().idioma;
    auto& ui = testsupport::ui();
    const fs::path official = testsupport::tempFolder() / "OFICIAL.TXT";
    F_FACTURAS* firstBooks = nullptr;
    F_DECLARANTE_LISTA* declarants = nullptr;
    F_DECLARACION_LISTA* returns = nullptr;
    std::vector<F_FACTURAS*> booksBefore;
    std::int32_t returnsBefore = 0;
    WindowSteps steps;
    const auto walk = [&](Mdi& window) {
        steps.add("language", [&window, idioma] {
            if (QApplication::activeModalWidget()) return false;
            if (window.strIdioma() != idioma) triggerLater(window.accion(idioma == "E" ? "mnuIdEus" : "mnuIdCas"));
            return true;
        });
        steps.add("declarant list", [&window, idioma] {
            if (window.strIdioma() != idioma) return false;
            return triggerLater(window.accion("MnuDec", 1));
        });
        steps.add("new declarant", [] {
            auto* list = shown<F_DECLARANTE_LISTA>();
            return list && clickLater(list, "Cmd", 0);
        });
        steps.add("declarant typed", [] {
            auto* form = shown<F_DECLARANTE>();
            if (!form) return false;
            if (auto* kind = qobject_cast<QAbstractButton*>(control(form, "Opt", 2))) kind->click();
            type(form, "txt", 0, kNif);
            type(form, "txt", 1, kNombre);
            type(form, "txt", 3, "PEREZ LOPEZ ANA");
            type(form, "txt", 4, "944123456");
            return clickLater(form, "cmd", 0);
        });
        steps.add("returns of the declarant", [] {
            auto* list = shown<F_DECLARANTE_LISTA>();
            if (!list || shown<F_DECLARANTE>() || list->grdDeclarantes()->lngNumRegistros() < 1) return false;
            return clickLater(list, "Cmd", 3);
        });
        steps.add("new return", [] {
            auto* list = shown<F_DECLARACION_LISTA>();
            return list && clickLater(list, "cmd", 0);
        });
        steps.add("return header", [] {
            if (auto* info = modal<F_INFOR>()) {
                QTimer::singleShot(0, info, [info] { info->accept(); });
                return false;
            }
            auto* header = modal<F_DECLARACION>();
            if (!header) return false;
            // The monthly-refund register, 2014, January, normal.
            choose(header, "cbo", 3, 0);
            choose(header, "cbo", 2, 0);
            choose(header, "cbo", 0, 0);
            choose(header, "cbo", 1, 0);
            type(header, "txt", 1, "A1B2C3D4E");
            return clickLater(header, "cmd", 0);
        });
        // With the books window open, the declarant list, from it the returns
        // list, then the declarant list again: all three are up.
        steps.add("books up: declarants", [&window, &firstBooks] {
            auto* books = shown<F_FACTURAS>();
            if (!books || QApplication::activeModalWidget() || shown<F_DECLARACION_LISTA>()) return false;
            firstBooks = books;
            return triggerLater(window.accion("MnuDec", 1));
        });
        steps.add("books up: returns", [] {
            auto* list = shown<F_DECLARANTE_LISTA>();
            if (!list || list->grdDeclarantes()->lngNumRegistros() < 1) return false;
            return clickLater(list, "Cmd", 3);
        });
        steps.add("books up: declarants again", [&window] {
            auto* list = shown<F_DECLARACION_LISTA>();
            if (!list || shown<F_DECLARANTE_LISTA>() || list->lista()->lngNumRegistros() < 1) return false;
            return triggerLater(window.accion("MnuDec", 1));
        });
        // Imported beside the open return, then over it: the second import
        // replaces the return whose books window is open.
        for (const Case& c : kCases) {
            const std::string name = std::string("import of period ") + c.periodo;
            steps.add(name, [&, c] {
                declarants = shown<F_DECLARANTE_LISTA>();
                returns = shown<F_DECLARACION_LISTA>();
                if (!declarants || !returns || QApplication::activeModalWidget()) return false;
                EXPECT_EQ(all<F_DECLARANTE_LISTA>(window).size(), 1u);
                EXPECT_EQ(all<F_DECLARACION_LISTA>(window).size(), 1u);
                booksBefore = all<F_FACTURAS>(window);
                returnsBefore = returns->lista()->lngNumRegistros();
                shot(window, std::string("before-") + c.periodo + "-" + GetParam().idioma);
                writeOfficialFile(official, c.periodo);
                return triggerLater(window.accion("mnuImportarOficial"));
            });
            steps.add(name + ": the file chosen", [&] {
                auto* form = shown<transferui::F_IMP340>();
                if (!form) return false;
                ui.answerFile(official.string());
                return clickLater(form, "cmd", 0);
            });
            steps.add(name + ": taken", [&, c] {
                auto* form = shown<transferui::F_IMP340>();
                if (!form || ui.pendingAnswers() > 0) return false;
                ui.answerMessage(platform::vb::Yes);
                if (c.replaces) ui.answerMessage(platform::vb::Yes);  // replace the open return
                return clickLater(form, "cmd", 1);
            });
            steps.add(name + ": report accepted", [] {
                QWidget* report = QApplication::activeModalWidget();
                if (!report || report->objectName() != "F_INF_IMPORTACION") return false;
                return clickLater(report, "cmd", 0);
            });
            // The import's last steps run while windows open and close: the
            // windows are looked at once the lists show the new state and a
            // new books window is in front (a step that never sees that
            // fails the test).
            steps.add(name + ": the windows", [&, c] {
                if (QApplication::activeModalWidget() || shown<transferui::F_IMP340>() || ui.pendingAnswers() > 0)
                    return false;
                auto* area = window.findChild<QMdiArea*>();
                QWidget* front = area && area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
                const std::vector<F_FACTURAS*> books = all<F_FACTURAS>(window);
                const std::vector<F_DECLARACION_LISTA*> lists = all<F_DECLARACION_LISTA>(window);
                const std::int32_t expected = returnsBefore + (c.replaces ? 0 : 1);
                const bool refreshed = std::any_of(lists.begin(), lists.end(), [&](F_DECLARACION_LISTA* list) {
                    return list->lista()->lngNumRegistros() == expected;
                });
                auto* newBooks = qobject_cast<F_FACTURAS*>(front);
                if (!refreshed || !newBooks || !newBooks->isVisible() ||
                    std::find(booksBefore.begin(), booksBefore.end(), newBooks) != booksBefore.end())
                    return false;
                // Once for each, the lists being those open before; the books
                // windows open before stay but the replaced return's.
                EXPECT_EQ(all<F_DECLARANTE_LISTA>(window), std::vector<F_DECLARANTE_LISTA*>{declarants});
                EXPECT_EQ(lists, std::vector<F_DECLARACION_LISTA*>{returns});
                std::vector<F_FACTURAS*> kept = booksBefore;
                if (c.replaces) kept.erase(std::remove(kept.begin(), kept.end(), firstBooks), kept.end());
                kept.push_back(newBooks);
                std::sort(kept.begin(), kept.end());
                std::vector<F_FACTURAS*> now = books;
                std::sort(now.begin(), now.end());
                EXPECT_EQ(now, kept);
                shot(window, std::string("after-") + c.periodo + "-" + GetParam().idioma);
                return true;
            });
        }
        steps.add("program wound down", [&window] {
            auto* area = window.findChild<QMdiArea*>();
            if (QApplication::activeModalWidget() || !area) return false;
            // Closing a window may open the one above it: close until none is left.
            for (QMdiSubWindow* child : area->subWindowList())
                if (child->isVisible() && child->widget()) {
                    closeLater(child->widget());
                    return false;
                }
            return triggerLater(window.accion("MnuDec", 3));
        });
        steps.start();
    };
    program::registerProgramComponents();
    ui.answerMessage(platform::vb::No);  // the previous year's question
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    const int code = runOstrelo(
        1, argv,
        [&](Mdi& window) {
            if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) about->accept();
            walk(window);
        },
        false);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(steps.failed()) << steps.left() << " step(s) not done";
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportWindows,
                         ::testing::Values(Language{"Castilian", "C"}, Language{"Basque", "E"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
