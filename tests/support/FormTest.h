// The fixture of every form test: one headless QApplication for the test
// program (QT_QPA_PLATFORM=offscreen), and steps as a user takes them: show a
// form, find a control by its system name and index ("txt", 0), type into
// it, click it, leave it, read it back. Boxes are answered through the
// scripted user interface (testsupport::ui()); links the form opens are
// recorded instead of being handed to the desktop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QTest>
#include <QWidget>

#include "support/TestEnvironment.h"

class QDialog;

namespace testsupport {

class FormTest : public ::testing::Test {
protected:
    // The application exists before the forms a derived fixture holds.
    FormTest();
    void SetUp() override;
    void TearDown() override;

    // Shows the form and waits until it is on screen and active.
    void show(QWidget& form);
    // The control of that name and index (-1: not in a control array), or
    // null after a test failure.
    QWidget* control(const QWidget& form, const std::string& name, int index = -1);
    template <class T>
    T* control(const QWidget& form, const std::string& name, int index = -1)
    {
        QWidget* found = control(form, name, index);
        T* typed = qobject_cast<T*>(found);
        if (found && !typed) ADD_FAILURE() << name << "(" << index << ") is not a " << T::staticMetaObject.className();
        return typed;
    }
    // Gives the control the focus and types the text key by key.
    void type(QWidget* control, const QString& text);
    // A left click in the middle of the control.
    void click(QWidget* control);
    // Moves the focus away from the control (to the form itself).
    void leave(QWidget* control);
    // What the control shows: a label's or button's caption, a field's text.
    static std::string text(const QWidget* control);

    // Runs `whileOpen` once the modal dialog is on screen during exec(), then
    // closes it if it is still open; exec()'s result.
    int runModal(QDialog& dialog, const std::function<void()>& whileOpen);

    // The targets handed to "open with associated program", in order.
    const std::vector<std::string>& openedLinks() const;
};

}  // namespace testsupport
