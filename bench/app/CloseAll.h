// What the start-up benchmarks do once the main window is shown: close the
// about window, then the main window, as soon as the event loop runs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "app/ui/Mdi.h"

inline void closeAll(Mdi& window)
{
    if (auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget())) about->accept();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
}
