// What the letters' form tests share: the component started for a letter of
// one kind over a fresh user database (documentstest::DocumentsWorld), the
// headless form fixture, letters stored as rows, and a way to act on a
// window that a command opens modally and waits for.
#pragma once

#include <functional>
#include <string>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "documents/DocumentsFixture.h"
#include "support/FormTest.h"

namespace documentstest {

class DocumentFormsTest : public testsupport::FormTest, public DocumentsWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual documents::TipoDocumento kind() const { return documents::TipoDocumento::Requerimiento; }
    virtual std::string language() const { return "C"; }

    // A stored reply to a requirement of that taxpayer, with its person.
    void storeReply(int number, const std::string& nif, const std::string& name);
    // A letter of the fixture's kind that passes every check, stored under
    // that number with its taxpayer and representative and the two texts.
    void storeWholeLetter(int number, const std::string& allegations, const std::string& documents);

    // Runs `step` on the first visible window of that class as soon as it is
    // up (the command that opened it is still waiting for it).
    template <class Window>
    void whenShown(std::function<void(Window&)> step)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, step] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* window = dynamic_cast<Window*>(top);
                if (!window || !window->isVisible()) continue;
                timer->stop();
                timer->deleteLater();
                step(*window);
                return;
            }
        });
        timer->start();
    }
};

class AppealFormsTest : public DocumentFormsTest {
protected:
    documents::TipoDocumento kind() const override { return documents::TipoDocumento::Recurso; }
};

}  // namespace documentstest
