// The declarant windows in the running program, for a look under a real
// display: the program starts in its own folders, opens the declarant list
// from the menu, adds a natural person and a company, modifies one, filters,
// changes a NIF and deletes one, and writes a screenshot of the screen at
// each step, the last after a switch of language from the main window.
// Boxes are answered (Yes, OK) and printed instead of shown.
// Usage: declarants_look <C|E> <folder for the screenshots>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "app/ui/DeclarantWindows.h"
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "data/DataComponents.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "declarants/ui/F_NIF.h"
#include "formats/FormatsComponents.h"
#include "lists/ui/ctrlLista.h"
#include "messages/MessagesComponents.h"
#include "objects/ObjectsComponents.h"
#include "platform/UserInterface.h"
#include "validation/ValidationComponents.h"

namespace {

std::string language = "C";
std::string folder = ".";

class AnsweringUserInterface : public platform::UserInterface {
public:
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        // The start-up's question about the previous year gets No.
        const int answer = m_first && (request.buttons() == platform::vb::YesNo) ? platform::vb::No
                           : request.buttons() == platform::vb::OKOnly              ? platform::vb::OK
                                                                                    : platform::vb::Yes;
        m_first = false;
        std::cerr << "box [" << request.title << "] " << request.text << " -> " << answer << "\n";
        return answer;
    }
    bool inputBox(const platform::InputBoxRequest&, std::string&) override { return false; }
    bool chooseFile(const platform::FileChoiceRequest&, std::string&) override { return false; }
    bool chooseFolder(const platform::FolderChoiceRequest&, std::string&) override { return false; }

private:
    bool m_first = true;
};

void shot(const std::string& name)
{
    QApplication::processEvents();
    const std::string path = folder + "/" + language + "-" + name + ".png";
    const std::string command = "import -window root " + path;
    if (std::system(command.c_str()) != 0) std::cerr << "no screenshot " << path << "\n";
    else std::cerr << "shot " << path << "\n";
}

template <class Window>
Window* shown()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<Window*>(top); w && w->isVisible()) return w;
    for (QWidget* any : QApplication::allWidgets())
        if (auto* w = qobject_cast<Window*>(any); w && w->isVisible()) return w;
    return nullptr;
}

// Steps one after the other; a step that finds its window not up yet (it
// answers false) is tried again a little later.
std::deque<std::function<bool()>> steps;
void next(int attempt = 0)
{
    if (steps.empty()) return;
    QTimer::singleShot(300, [attempt] {
        if (!steps.front()() && attempt < 30) {
            next(attempt + 1);
            return;
        }
        steps.pop_front();
        next();
    });
}

void set(QWidget* form, int index, const char* text)
{
    if (auto* box = qobject_cast<ctlTextBox*>(baseui::findControl(form, "txt", index))) box->setText(text);
}
void press(QWidget* form, const char* name, int index)
{
    if (auto* button = baseui::findControl(form, name, index)) QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// The entry form is open inside a command that waits: fill, look, accept.
bool fillEntry(const char* nif, const char* name, bool company, const char* shotName)
{
    auto* form = shown<F_DECLARANTE>();
    if (!form) return false;
    if (nif) set(form, 0, nif);
    set(form, 1, name);
    press(form, "Opt", company ? 2 : 1);
    QApplication::processEvents();
    if (company) set(form, 3, "PEREZ LOPEZ ANA");
    set(form, 4, "944123456");
    shot(shotName);
    QTimer::singleShot(0, form, [form] { form->cmd_Click(0); });
    return true;
}

F_DECLARANTE_LISTA* list() { return shown<F_DECLARANTE_LISTA>(); }

bool position(const char* nif)
{
    if (shown<F_DECLARANTE>() || shown<F_NIF>() || !list()) return false;
    auto selection = runtime::Collection::create();
    list()->grdDeclarantes()->InicializarColeccionSeleccion(*selection);
    ctrlLista::ModificarCampoElementoSel(*selection, "C010_NIF", nif);
    list()->grdDeclarantes()->Posicionar(selection);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) language = argv[1];
    if (argc > 2) folder = argv[2];
    data::registerDataComponents();
    objects::registerObjectsComponents();
    messages::registerMessagesComponents();
    formats::registerFormatsComponents();
    validation::registerValidationComponents();
    appui::registerDeclarantWindows();
    platform::installUserInterface(std::make_unique<AnsweringUserInterface>());
    char name[] = "Ostrelo";
    char* args[] = {name, nullptr};
    return runOstrelo(1, args, [](Mdi& mdi) {
        if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) about->accept();
        mdi.CambiarIdioma(language);
        steps = {
            [&mdi] {
                // New: the list opens the entry form at once and waits for it.
                QTimer::singleShot(0, [&mdi] { mdi.accion("MnuDec", 0)->trigger(); });
                return true;
            },
            [] { return fillEntry("12345678Z", "GARCIA LOPEZ JUAN", false, "1-entry-new-person"); },
            [] { return !shown<F_DECLARANTE>() && list() && (press(list(), "Cmd", 0), true); },
            [] { return fillEntry("B12345674", "TALLERES ARDENA SL", true, "2-entry-new-company"); },
            [] { return !shown<F_DECLARANTE>() && (shot("3-list-two"), true); },
            [] { return position("B12345674") && (press(list(), "Cmd", 1), true); },
            [] { return fillEntry(nullptr, "TALLERES ARDENA SA", true, "4-entry-modify"); },
            [] {
                if (shown<F_DECLARANTE>() || !list()) return false;
                auto* from = qobject_cast<QComboBox*>(baseui::findControl(list(), "Cbo", 0));
                from->setCurrentIndex(from->findText("T"));
                list()->Cbo_Click(0);
                shot("5-list-filtered");
                from->setCurrentIndex(0);
                list()->Cbo_Click(0);
                return true;
            },
            [] { return position("12345678Z") && (press(list(), "Cmd", 5), true); },
            [] {
                auto* dialog = shown<F_NIF>();
                if (!dialog) return false;
                auto* box = qobject_cast<QLineEdit*>(baseui::findControl(dialog, "txt", 0));
                box->setText("22222222J");
                shot("6-nif");
                QTimer::singleShot(0, dialog, [dialog] { dialog->Cmd_Click(0); });
                return true;
            },
            [] { return !shown<F_NIF>() && (shot("7-list-nif-changed"), true); },
            [] { return position("B12345674") && (press(list(), "Cmd", 2), true); },
            [] { return shot("8-list-after-delete"), true; },
            [&mdi] {
                mdi.CambiarIdioma(language == "E" ? "C" : "E");
                shot("9-list-switched");
                return true;
            },
            [&mdi] {
                if (list()) press(list(), "Cmd", 4);
                QTimer::singleShot(800, [&mdi] { mdi.close(); });
                return true;
            },
        };
        next();
    }, false);
}
