// Placing a control of the listings' dialogs at its drawn twip position.
#pragma once

#include <QWidget>

#include "base/ui/ControlNames.h"

namespace listingsui {

inline void placeInTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
}

}  // namespace listingsui
