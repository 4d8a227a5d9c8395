// Small pieces the filing windows share: a control made with its system name
// at a twips position, and lines printed in a fixed-pitch font on a printer.
#pragma once

#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

#include "base/ui/ControlNames.h"

class QPrinter;

namespace filingui {

template <class Control>
Control* makeControl(QWidget* parent, const char* name, int index, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(baseui::controlObjectName(name, index));
    control->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    return control;
}

// The light grey (224, 224, 224) background of the payment windows.
void paintGrey(QWidget* widget);

// "Courier New" at the size, or the system's fixed-pitch face where it is missing.
QFont fixedFont(double points);

// One line after another, a new page when the page is full; false when the
// printer could not be opened.
bool printLines(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font);

}  // namespace filingui
