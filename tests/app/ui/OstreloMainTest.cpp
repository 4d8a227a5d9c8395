// The program from start to end, headless: the main window with its menus
// and the about window, the language switch that re-captions open windows
// and is kept for the next start, a close refused while a child window is
// open, the release of the globals when it closes, and menus of subsystems
// this build lacks.
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "app/TQ340_MAIN.h"
#include "base/ui/ControlNames.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"
#include "screens/clsGestorPantallas.h"
#include "support/TestEnvironment.h"

namespace {

std::string ini() { return (testsupport::installFolder() / "Ostrelo.INI").string(); }
std::string caption(Mdi& window, const char* name, int index = -1)
{
    QAction* action = window.accion(name, index);
    return action ? action->text().toStdString() : "<missing>";
}

// Runs the program; `steps` runs once the about window is closed.
int run(const std::function<void(Mdi&)>& steps)
{
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    return runOstrelo(
        1, argv,
        [&steps](Mdi& window) {
            // The about window is up first; the steps follow its closing.
            if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) {
                EXPECT_EQ(baseui::findControl(about, "lblTitulo", 1)->property("text").toString().toStdString(),
                          "I.V.A. - MODELO 340 - 2014");
                about->accept();
            } else {
                ADD_FAILURE() << "no about window";
            }
            QTimer::singleShot(0, &window, [&window, &steps] { steps(window); });
        },
        false);
}

// A screen definition of a label's caption, and the form's own when given,
// for a test window.
void defineScreen(const std::string& screen, const std::string& castilian, const std::string& basque,
                  const std::string& titleCastilian = {}, const std::string& titleBasque = {})
{
    auto definition = std::make_shared<clsDefinicionPantalla>();
    definition->strPantalla = screen;
    const auto add = [&](const std::string& control, const std::string& c, const std::string& e,
                         const std::string& kind) {
        auto entry = runtime::Collection::create();
        for (const std::string& text : {screen, control, std::string("-1"), c, e, kind})
            entry->add(runtime::Variant(text));
        definition->Controles->add(runtime::Variant(entry));
    };
    add("lblTexto", castilian, basque, "LABEL");
    if (!titleCastilian.empty()) add(screen, titleCastilian, titleBasque, "FORM");
    TQ340_MAIN::globales().gobjGestorPantallas->Definiciones->add(runtime::Variant(definition), screen);
}

TEST(Ostrelo, StartsSwitchesLanguageRefusesToCloseWithAChildAndReleasesOnClose)
{
    testsupport::ui().answerMessage(platform::vb::No);  // the previous year's question
    bool reached = false;
    const int code = run([&reached](Mdi& window) {
        reached = true;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle().toStdString(), "Ardenako Kontseilua - Modelo 340 (v1.0)");
        EXPECT_EQ(caption(window, "MnuDec", 0), "&Nuevo");
        EXPECT_EQ(caption(window, "mnuUtil"), "&Utilidades");
        EXPECT_TRUE(window.accion("mnuIdCas")->isChecked());

        // A child window with a screen definition of its own.
        defineScreen("F_PRUEBA", "Texto", "Testua", "Prueba", "Proba");
        auto* child = new QWidget;
        child->setObjectName("F_PRUEBA");
        child->setWindowTitle("Prueba");
        auto* label = new QLabel("Texto", child);
        label->setObjectName("lblTexto");
        window.MostrarHija(child);
        EXPECT_EQ(window.windowTitle().toStdString(), "Ardenako Kontseilua - Modelo 340 (v1.0) - [Prueba]");
        // Drop-down lists open under their box in the program's style.
        QStyleOptionComboBox list;
        list.editable = false;
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ComboBox_Popup, &list), 0);
        // The child's frame shows the program's icon, not the toolkit's.
        QMdiSubWindow* frame = window.area()->subWindowList().front();
        EXPECT_FALSE(frame->windowIcon().isNull());
        EXPECT_EQ(frame->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

        window.CambiarIdioma("E");
        EXPECT_EQ(window.strIdioma(), "E");
        EXPECT_EQ(caption(window, "MnuDec", 0), "&Berria");
        // The maximized child's caption follows ours, in the new language only.
        EXPECT_EQ(window.windowTitle().toStdString(), "Ardenako Kontseilua - 340 eredua (v1.0) - [Proba]");
        EXPECT_TRUE(window.accion("mnuIdEus")->isChecked());
        EXPECT_FALSE(window.accion("mnuIdCas")->isChecked());
        EXPECT_EQ(label->text().toStdString(), "Testua");
        EXPECT_EQ(platform::IniFile::readString(ini(), "OPCIONES", "Idioma", ""), "E");
        EXPECT_EQ(TQ340_MAIN::strIdiomaAplicacion(), "E");
        EXPECT_EQ(runtime::systemLanguage(), "E");

        // Choosing the language in force changes nothing.
        platform::IniFile::writeString(ini(), "OPCIONES", "Idioma", "marker");
        window.CambiarIdioma("E");
        EXPECT_EQ(platform::IniFile::readString(ini(), "OPCIONES", "Idioma", ""), "marker");
        platform::IniFile::writeString(ini(), "OPCIONES", "Idioma", "E");

        // Refused while the child is open, saying why, in the language in force.
        testsupport::ui().answerMessage(platform::vb::OK);
        window.accion("MnuDec", 3)->trigger();
        EXPECT_TRUE(window.isVisible());
        EXPECT_NE(TQ340_MAIN::globales().gobjBDLectura, nullptr);
        ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
        EXPECT_EQ(testsupport::ui().boxes().back().text, runtime::systemTextIn("E", "app.closeWindowsFirst"));
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Ardenako Kontseilua");
        testsupport::ui().answerMessage(platform::vb::OK);
        window.close();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(testsupport::ui().boxes().size(), 3u);
        delete window.area()->subWindowList().front();
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(TQ340_MAIN::globales().gobjBDLectura, nullptr);
        EXPECT_EQ(TQ340_MAIN::gobjGestorObjetos(), nullptr);
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TQ340_MAIN::globales().gobjGestorRed, nullptr);

    // The next start begins in Basque.
    runtime::setSystemLanguage("C");
    run([](Mdi& window) {
        EXPECT_EQ(window.strIdioma(), "E");
        EXPECT_EQ(caption(window, "mnuUtil"), "&Tresnak");
        window.close();
    });
    runtime::setSystemLanguage("C");
}

// The returns list, the books window and the import window close themselves
// when they hand over or end; their frames must go with them, else an empty
// frame stays and the program refuses to end.
TEST(Ostrelo, AChildWindowThatClosesItselfTakesItsFrameAndTheProgramCanEnd)
{
    testsupport::ui().answerMessage(platform::vb::No);
    run([](Mdi& window) {
        const auto settle = [] {
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
            }
        };
        auto* first = new QWidget;
        auto* second = new QWidget;
        window.MostrarHija(first);
        window.MostrarHija(second);
        first->close();
        settle();
        const QList<QMdiSubWindow*> left = window.area()->subWindowList();
        EXPECT_EQ(left.size(), 1);
        EXPECT_TRUE(!left.isEmpty() && left.back()->widget() == second);

        // Closed through its frame, as the user's close button does.
        if (!left.isEmpty()) left.back()->close();
        settle();
        EXPECT_TRUE(window.area()->subWindowList().isEmpty());
        window.close();
        EXPECT_FALSE(window.isVisible());
        // Whatever the outcome, the program ends.
        qDeleteAll(window.area()->subWindowList());
        window.close();
    });
}

TEST(Ostrelo, MenusOfSubsystemsNotBuiltSayTheyAreNotAvailable)
{
    testsupport::ui().answerMessage(platform::vb::No);
    run([](Mdi& window) {
        const struct {
            const char* item;
            const char* feature;
        } items[] = {{"mnuExportar", "Exportar declaraciones"},
                     {"mnuImportar", "Importar declaraciones"},
                     {"mnuImportarOficial", "Importar ficheros en formato Oficial"},
                     {"mnuPresentar", "Obtener presentación a partir de archivos con formato 340"},
                     {"mnuContestacion", "Contestación a requerimiento"},
                     {"MnuAyActu", "Buscar actualizaciones"},
                     {"mnuParams", "Configuración"}};
        for (const auto& item : items) {
            testsupport::ui().answerMessage(platform::vb::OK);
            window.accion(item.item)->trigger();
            const auto& box = testsupport::ui().boxes().back();
            EXPECT_EQ(box.text, std::string("\"") + item.feature + "\" no está disponible en esta versión del programa.")
                << item.item;
            EXPECT_EQ(box.title, "Ardenako Kontseilua");
        }
        testsupport::ui().answerMessage(platform::vb::OK);
        window.accion("MnuDec", 1)->trigger();
        EXPECT_EQ(testsupport::ui().boxes().back().text,
                  "\"Lista de declarantes\" no está disponible en esta versión del programa.");
        EXPECT_TRUE(window.area()->subWindowList().isEmpty());
        window.accion("MnuDec", 3)->trigger();
        EXPECT_FALSE(window.isVisible());
    });
}

}  // namespace
