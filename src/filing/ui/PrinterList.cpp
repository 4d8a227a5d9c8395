#include "filing/ui/PrinterList.h"

#include <QComboBox>
#include <QPrinterInfo>

#include <optional>
#include <utility>

namespace filingui {

namespace {

std::optional<std::pair<QStringList, QString>>& standIn()
{
    static std::optional<std::pair<QStringList, QString>> printers;
    return printers;
}

}  // namespace

void setPrintersForTesting(const QStringList& names, const QString& current) { standIn() = std::make_pair(names, current); }
void clearPrintersForTesting() { standIn().reset(); }

QStringList installedPrinters() { return standIn() ? standIn()->first : QPrinterInfo::availablePrinterNames(); }

QString currentPrinter() { return standIn() ? standIn()->second : QPrinterInfo::defaultPrinterName(); }

bool fillPrinterList(QComboBox* list)
{
    list->clear();
    for (const QString& name : installedPrinters())
        if (!name.trimmed().isEmpty()) list->addItem(name);
    // Looked up by name because skipped blank names shift the positions. If the current printer is
    // not listed, findText gives -1 and nothing is selected.
    list->setCurrentIndex(list->findText(currentPrinter()));
    return list->count() > 0;
}

}  // namespace filingui
