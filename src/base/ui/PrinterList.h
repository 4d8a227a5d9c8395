// The printers of the system as the windows of both programs list them:
// device names in the system's order and the current (default) printer's
// name, from CUPS through Qt. The core libraries read the same list through
// base/PrinterSeam.h once installSystemPrinters() has run.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace baseui {

QStringList installedPrinters();
QString currentPrinter();
// Makes the printer the current one of the process, as the system's
// "Set Printer" does: what currentPrinter() gives from now on.
void setCurrentPrinter(const QString& name);
// Fills the list with the printers whose names are not blank and selects the
// current one; false when there is none.
bool fillPrinterList(QComboBox* list);

// Makes the system's printers the core libraries' source.
void installSystemPrinters();

// Tests and screenshots stand in a list of printers for the system's (an
// empty optional list goes back to the system's); the core sees it too.
void setPrintersForTesting(const QStringList& names, const QString& current);
void clearPrintersForTesting();

}  // namespace baseui
