// The installed printers as the core libraries see them: device names in the
// system's order and the default printer's name. The Qt list of base/ui
// installs the system's source; tests stand in a list of their own. Without
// either there is no printer.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace base {

struct PrinterSet {
    std::vector<std::string> names;
    std::string current;  // "" when there is no default printer
};

PrinterSet installedPrinterSet();
// The system's source, installed by the Qt side at start-up.
void installPrinterSource(std::function<PrinterSet()> source);

// A list that takes the place of the system's until cleared.
void setPrintersForTesting(const std::vector<std::string>& names, const std::string& current);
void clearPrintersForTesting();
bool printersStandIn(PrinterSet& printers);

}  // namespace base
