// What the installation dialogs share: the title band they draw in place of a
// title bar (the program icon on a white square at the left of a dark blue
// band with the white bold caption "Instalación en Red"), their coloured
// frames, their buttons and their texts in the program's language.
#pragma once

#include <QColor>
#include <QString>

#include <string>

class QFrame;
class QPushButton;
class QWidget;

namespace appui {

// Adds the band across the top of the dialog (300 twips high) and returns it.
QWidget* addInstallationBand(QWidget* dialog, int widthTwips);
// Fills the widget's background with the colour.
void fillBackground(QWidget* widget, const QColor& colour);
// A borderless frame of that colour, placed in twips.
QFrame* colouredFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                      const QColor& colour);
// A button "Cmd(index)" (or "Cmd" for an index below 0) with the text,
// placed in twips.
QPushButton* installationButton(QWidget* parent, int index, const std::string& text, int left, int top, int width,
                                int height);

inline const QColor kGrisClaro{0xE0, 0xE0, 0xE0};
inline const QColor kGris{0xC0, 0xC0, 0xC0};

}  // namespace appui
