#include "filing/ui/PrinterList.h"

#include <QComboBox>
#include <QPrinterInfo>

namespace filingui {

QStringList installedPrinters() { return QPrinterInfo::availablePrinterNames(); }

QString currentPrinter() { return QPrinterInfo::defaultPrinterName(); }

bool fillPrinterList(QComboBox* list)
{
    list->clear();
    for (const QString& name : installedPrinters())
        if (!name.trimmed().isEmpty()) list->addItem(name);
    list->setCurrentIndex(list->findText(currentPrinter()));
    return list->count() > 0;
}

}  // namespace filingui
