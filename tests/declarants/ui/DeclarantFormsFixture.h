// What the declarant form tests share: the declarant environment (reference
// managers, a fresh user database and work folder), the screen manager of the
// reference database, declarants stored as the program stores them, and a
// way to act on a window that a command opens and waits for.
#pragma once

#include <functional>
#include <string>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "declarants/DeclarantsFixture.h"
#include "support/FormTest.h"

namespace declarantstest {

class DeclarantFormsTest : public testsupport::FormTest, public DeclarantsWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the declarant through clsDeclarante, as the entry form does.
    void store(const std::string& nif, const std::string& name, const std::string& representative = "");
    // The NIF and name of every declarant, in NIF order, "NIF|NAME".
    std::vector<std::string> declarants();

    // Runs `step` on the first visible window of that class, as soon as it
    // is up (the command that opens it is still waiting for it).
    template <class Window>
    void whenShown(std::function<void(Window&)> step)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, step] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<Window*>(top);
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

}  // namespace declarantstest
