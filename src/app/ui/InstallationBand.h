// The title band the installation dialogs draw in place of a title bar: the
// program icon on a white square at the left of a dark blue band with the
// white bold caption "Instalación en Red".
#pragma once

class QWidget;

namespace appui {

// Adds the band across the top of the dialog (300 twips high) and returns it.
QWidget* addInstallationBand(QWidget* dialog, int widthTwips);

}  // namespace appui
