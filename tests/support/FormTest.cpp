// The form-test fixture. The QApplication lives for the whole test program:
// Qt allows one, and the forms of every test share it.
#include "support/FormTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "base/B_API.h"

namespace testsupport {

namespace {

std::vector<std::string> g_opened;

std::unique_ptr<QApplication> g_application;

QApplication& application()
{
    // QApplication keeps references to argc and argv while it lives, so they are static and not
    // locals of one call.
    static int argc = 1;
    static char name[] = "form_tests";
    static char* argv[] = {name, nullptr};
    if (!g_application) g_application = std::make_unique<QApplication>(argc, argv);
    return *g_application;
}

// The application goes when the last test has run, while Qt's own globals
// are still there (at exit they may already be gone).
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { g_application.reset(); }
};

// Registered during static initialization, before main runs the tests; GoogleTest takes ownership
// of the environment.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Events sent straight to a widget do not follow its focus proxy, so typing needs the widget that
// really takes the keys.
QWidget* focusTarget(QWidget* control) { return control->focusProxy() ? control->focusProxy() : control; }

}  // namespace

// A base constructor runs before the members of a derived class are built, and Qt aborts when a
// widget is made without an application.
FormTest::FormTest() { application(); }

void FormTest::SetUp()
{
    g_opened.clear();
    B_API::installDesktopOpener([](const std::string& target, std::string&) {
        g_opened.push_back(target);
        return true;
    });
}

void FormTest::TearDown()
{
    B_API::installDesktopOpener(nullptr);
    QApplication::processEvents();
}

void FormTest::show(QWidget& form)
{
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    // hasFocus() is true only in the active window, so type() and leave() depend on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

QWidget* FormTest::control(const QWidget& form, const std::string& name, int index)
{
    QWidget* found = baseui::findControl(&form, name, index);
    // The test goes on after this failure: type(), click(), leave() and text() accept the null.
    if (!found) ADD_FAILURE() << "no control " << baseui::controlObjectName(name, index).toStdString();
    return found;
}

void FormTest::type(QWidget* control, const QString& text)
{
    if (!control) return;
    QWidget* target = focusTarget(control);
    // A field that already has the focus keeps it, so a second call goes on at the cursor. On
    // entry by Tab a plain QLineEdit selects its text, and the first key replaces it.
    if (!target->hasFocus()) {
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Each character as a key press and release carrying its text, as a
    // keyboard gives it (QTest's own clicks know only ASCII keys).
    for (const QChar c : text) {
        // Qt's key codes for letters are those of the capitals: "a" (97) goes as 65, Qt::Key_A,
        // while "ñ" (241) goes as Key_unknown and only the event's text tells it.
        const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
    QApplication::processEvents();
}

void FormTest::click(QWidget* control)
{
    if (!control) return;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void FormTest::leave(QWidget* control)
{
    if (!control) return;
    QWidget* window = control->window();
    window->setFocus(Qt::TabFocusReason);
    if (focusTarget(control)->hasFocus()) focusTarget(control)->clearFocus();
    QApplication::processEvents();
}

std::string FormTest::text(const QWidget* control)
{
    if (!control) return {};
    if (auto* box = qobject_cast<const ctlTextBox*>(control)) return box->Text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text().toStdString();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text().toStdString();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text().toStdString();
    return control->windowTitle().toStdString();
}

int FormTest::runModal(QDialog& dialog, const std::function<void()>& whileOpen)
{
    // Queued before exec(), which blocks, and run inside its event loop. The reject() lets exec()
    // return even when whileOpen leaves the dialog open.
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowExposed(&dialog)) whileOpen();
        if (dialog.isVisible()) dialog.reject();
    });
    return dialog.exec();
}

const std::vector<std::string>& FormTest::openedLinks() const { return g_opened; }

}  // namespace testsupport
