// The council's emblem, drawn at any size: the about window shows it, and it
// is the icon of every window of the program, child windows included.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace appui {

QPixmap councilEmblem(const QSize& size);
QIcon programIcon();

}  // namespace appui
