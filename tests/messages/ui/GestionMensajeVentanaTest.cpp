// The error list's dialogue with real Qt boxes, headless: a timer answers each
// box modal on the window as a user would, by clicking one of its buttons.
#include "messages/ui/GestionMensajeVentana.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "messages/MessagesFixture.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"

namespace {

// What a box showed, copied while it was open, because the checks run only after the dialogue has
// closed it.
struct SeenBox {
    std::string text;
    std::string title;
    std::vector<std::string> buttons;
    bool overWindow = false;
};

// Clicks the button of the given caption on each box that opens.
class BoxClicker {
public:
    // Must be built before the dialogue starts. A modal box holds up the caller but runs an event
    // loop of its own, and this timer fires inside that loop. The callback captures this, so the
    // object has to stay where it is.
    BoxClicker(QWidget* window, std::deque<QString> captions) : m_window(window), m_captions(std::move(captions))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }
    const std::vector<SeenBox>& seen() const { return m_seen; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // One caption is needed for each expected box; once they are used up, a further box is
        // left open.
        if (!box || !box->isVisible() || m_captions.empty()) return;
        SeenBox seen;
        seen.text = box->text().toStdString();
        seen.title = box->windowTitle().toStdString();
        seen.overWindow = box->parentWidget() == m_window;
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.push_back(button->text().toStdString());
            if (button->text() == m_captions.front()) chosen = button;
        }
        m_seen.push_back(seen);
        // Recorded and taken off the queue before the click, since the click closes the box and
        // lets the dialogue go on to the next one.
        m_captions.pop_front();
        // A caption that matches no button rejects the box, so the test goes on to its checks
        // instead of waiting.
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    QWidget* m_window;
    std::deque<QString> m_captions;
    std::vector<SeenBox> m_seen;
    // Declared last and so destroyed first, before the members that poll() uses.
    QTimer m_timer;
};

TEST(GestionMensajeVentana, AsksOverTheWindowAndRestoresTheSeam)
{
    // QApplication keeps references to argc and argv, so they must outlive it.
    int argc = 1;
    char name[] = "messages_ui_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QWidget window;
    window.show();

    const auto manager = messagestest::loadedManager();
    const auto list = manager->objCrearListaErrores();
    ASSERT_TRUE(list->booAgregarError(3, "DECLARANTE", 0, "NIF"));
    ASSERT_TRUE(list->booAgregarError(4, "DECLARANTE", 0, "NOMBRE"));

    // "Sí" at the first warning leads on to the second, where "No" ends the dialogue.
    BoxClicker clicker(&window, {QStringLiteral("Sí"), QStringLiteral("No")});
    const auto result = messages_ui::GestionMensaje(&window, *list, "C", "Facturas");
    ASSERT_EQ(clicker.seen().size(), 2u);
    EXPECT_EQ(clicker.seen()[0].text, "Campo: NIF\rNombre dudoso en 2014\r\n\r\n¿Desea continuar?");
    EXPECT_EQ(clicker.seen()[1].text, "Campo: Nombre\rFecha dudosa\r\n\r\n¿Desea continuar?");
    for (const SeenBox& box : clicker.seen()) {
        EXPECT_EQ(box.title, "Facturas");
        EXPECT_EQ(box.buttons, (std::vector<std::string>{"Sí", "No"}));
        EXPECT_TRUE(box.overWindow);
    }
    EXPECT_FALSE(result.booHayErrorGrave);
    EXPECT_FALSE(result.booContinuar);
    // The focus goes to the finding at which the user stopped, so NOMBRE is named and not NIF.
    EXPECT_TRUE(result.booEnfocar);
    EXPECT_EQ(result.strObjeto, "DECLARANTE");
    EXPECT_EQ(result.strPropiedad, "NOMBRE");

    // The scripted seam of the test is in force again: a serious error now
    // goes to it, not to Qt.
    ASSERT_TRUE(list->booAgregarError(1, "DECLARANTE", 0, "$GENERAL"));
    // The answer has to be in place before the call that asks for it.
    testsupport::ui().answerMessage(platform::vb::OK);
    bool grave, continuar, enfocar;
    std::string objeto, propiedad;
    list->GestionMensaje("E", "T", grave, continuar, enfocar, objeto, propiedad);
    // The two warnings are still in the list, yet only the serious error is shown.
    ASSERT_EQ(testsupport::ui().messageTexts(), (std::vector<std::string>{"Akatsa: Derrigorrezko datua"}));
    EXPECT_TRUE(grave);
    // The error sits on a pseudo-field, so there is no control to focus.
    EXPECT_FALSE(enfocar);
}

}  // namespace
