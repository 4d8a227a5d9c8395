/*
 * One event filter serves the watched boxes, while a property on each box records whether leaving
 * it runs the shared callback.
 */
#include "filing/ui/PrintOptionsFocus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/Failure.h"

namespace filingui {

namespace {
constexpr const char* kRecoger = "printOptionsCollect";
}

PrintOptionsFocus::PrintOptionsFocus(QObject* parent, std::function<void()> p_alSalir)
    : QObject(parent), m_alSalir(std::move(p_alSalir))
{
}

void PrintOptionsFocus::Vigilar(QLineEdit* p_Caja, bool p_booRecogerAlSalir)
{
    p_Caja->setProperty(kRecoger, p_booRecogerAlSalir);
    p_Caja->installEventFilter(this);
}

bool PrintOptionsFocus::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QObject::eventFilter(watched, event);
    // The filter runs before the box handles the event, so the selection waits for the event loop.
    // With box as context, the call is dropped if the box is destroyed first.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (event->type() == QEvent::FocusOut && box->property(kRecoger).toBool() && m_alSalir)
        platform::quietly([&] { m_alSalir(); });
    if (!box->isReadOnly() && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Returning true stops the key event; otherwise the small letter would be inserted as
        // well.
        if (typed.size() == 1 && typed.at(0).isLetter() && typed.at(0).isLower()) {
            box->insert(typed.toUpper());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace filingui
