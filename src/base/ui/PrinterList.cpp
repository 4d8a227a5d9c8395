#include "base/ui/PrinterList.h"

#include "base/PrinterSeam.h"

#include <QComboBox>
#include <QPrinterInfo>

namespace baseui {

namespace {

QString& chosenPrinter()
{
    // Empty means that nothing has been chosen yet, and currentPrinter() then gives the system's
    // default.
    static QString chosen;
    return chosen;
}

}  // namespace

void setPrintersForTesting(const QStringList& names, const QString& current)
{
    std::vector<std::string> list;
    for (const QString& name : names) list.push_back(name.toStdString());
    base::setPrintersForTesting(list, current.toStdString());
}

void clearPrintersForTesting() { base::clearPrintersForTesting(); }

QStringList installedPrinters()
{
    base::PrinterSet standIn;
    if (!base::printersStandIn(standIn)) return QPrinterInfo::availablePrinterNames();
    QStringList names;
    for (const std::string& name : standIn.names) names << QString::fromStdString(name);
    return names;
}

QString currentPrinter()
{
    base::PrinterSet standIn;
    if (!base::printersStandIn(standIn))
        return chosenPrinter().isEmpty() ? QPrinterInfo::defaultPrinterName() : chosenPrinter();
    return QString::fromStdString(standIn.current);
}

void setCurrentPrinter(const QString& name)
{
    base::PrinterSet standIn;
    if (base::printersStandIn(standIn)) {
        // Sets the same names again, so that only the current printer changes.
        base::setPrintersForTesting(standIn.names, name.toStdString());
        return;
    }
    chosenPrinter() = name;
}

void installSystemPrinters()
{
    base::installPrinterSource([] {
        base::PrinterSet printers;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) printers.names.push_back(name.toStdString());
        printers.current = QPrinterInfo::defaultPrinterName().toStdString();
        return printers;
    });
}

bool fillPrinterList(QComboBox* list)
{
    list->clear();
    for (const QString& name : installedPrinters())
        if (!name.trimmed().isEmpty()) list->addItem(name);
    // findText gives -1 for a name that is not in the list, which leaves nothing selected.
    list->setCurrentIndex(list->findText(currentPrinter()));
    return list->count() > 0;
}

}  // namespace baseui
