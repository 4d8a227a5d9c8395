// The printers of the system as the filing windows list them: device names in
// the system's order and the current (default) printer's name.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace filingui {

QStringList installedPrinters();
QString currentPrinter();
// Fills the list with the printers whose names are not blank and selects the
// current one; false when there is none.
bool fillPrinterList(QComboBox* list);

// Tests and screenshots stand in a list of printers for the system's (an
// empty optional list goes back to the system's).
void setPrintersForTesting(const QStringList& names, const QString& current);
void clearPrintersForTesting();

}  // namespace filingui
