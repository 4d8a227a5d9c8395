// The small drawn images of the lists' rows: a rounded square of a colour with
// a white letter, 16 pixels a side, for the books, the kinds of
// identification and the returns' states.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace baseui {

QIcon badge(const QColor& colour, const QString& letter);

}  // namespace baseui
