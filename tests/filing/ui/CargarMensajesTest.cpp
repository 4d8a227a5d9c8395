// Captions of a window from the presentation manager's message table: the
// window's own from a code, each tagged control's from its whole tag.
#include "filing/ui/CargarMensajes.h"

#include "../PresentationMessages.h"
#include "support/FormTest.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

using testsupport::ui;

// Both tests build a plain dialog on the spot, tag its controls with setTag, run CargarMensajes
// with the table of one language and read the captions back. The tags have to be set first, since
// the call works from what the controls carry at that moment. The fixture adds nothing of its own
// to FormTest.
class Captions : public testsupport::FormTest {};

TEST_F(Captions, TaggedControlsTakeTheirMessageInTheLanguage)
{
    for (const char* language : {"C", "E"}) {
        SCOPED_TRACE(language);
        auto messages = filingtest::presentationMessages(language);
        QDialog window;
        window.setWindowTitle(QStringLiteral("Propio"));
        auto* exit = new QPushButton(&window);
        filingui::setTag(exit, "M_SALIR");
        auto* untagged = new QLabel(QStringLiteral("sin etiqueta"), &window);
        // With no window code the title "Propio" stays, while the tagged button is captioned; the
        // later call passes a code and the title is replaced.
        filingui::CargarMensajes(&window, *messages, "");
        EXPECT_EQ(window.windowTitle().toStdString(), "Propio");
        EXPECT_EQ(exit->text().toStdString(), std::string(language) == "C" ? "&Salir" : "&Irten");
        EXPECT_EQ(untagged->text().toStdString(), "sin etiqueta");
        filingui::CargarMensajes(&window, *messages, "M_LISTA_ERRORES");
        EXPECT_EQ(window.windowTitle().toStdString(),
                  std::string(language) == "C" ? "Lista de errores" : "Akatsen zerrenda");
    }
}

TEST_F(Captions, ATagThatIsNoCodeGivesABoxAndAnEmptyCaption)
{
    auto messages = filingtest::presentationMessages();
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("x"), &window);
    // The leading blank makes the lookup fail: the tag is not trimmed, and the message quotes it
    // with its blank.
    filingui::setTag(button, " M_SALIR");
    // The box opens inside the call, so its answer must be waiting beforehand.
    ui().answerMessage(platform::vb::OK);
    filingui::CargarMensajes(&window, *messages, "");
    EXPECT_EQ(button->text().toStdString(), "");
    EXPECT_EQ(ui().messageTexts(), std::vector<std::string>{"No se pudo encontrar el mensaje ' M_SALIR' en el idioma 'C'."});
}

}  // namespace
