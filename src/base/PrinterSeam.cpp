/*
 * Answers which printers there are: a set stored for tests wins while present, then the installed
 * source is asked afresh at each call, and without either the set is empty.
 */
#include "base/PrinterSeam.h"

#include <optional>

namespace base {

namespace {

std::optional<PrinterSet>& standIn()
{
    // Built at first use, so a caller running during static initialisation finds it ready.
    static std::optional<PrinterSet> printers;
    return printers;
}

std::function<PrinterSet()>& source()
{
    static std::function<PrinterSet()> installed;
    return installed;
}

}  // namespace

PrinterSet installedPrinterSet()
{
    if (standIn()) return *standIn();
    if (source()) return source()();
    return {};
}

void installPrinterSource(std::function<PrinterSet()> p_source) { source() = std::move(p_source); }

void setPrintersForTesting(const std::vector<std::string>& names, const std::string& current)
{
    standIn() = PrinterSet{names, current};
}

void clearPrintersForTesting() { standIn().reset(); }

bool printersStandIn(PrinterSet& printers)
{
    if (!standIn()) return false;
    printers = *standIn();
    return true;
}

}  // namespace base
