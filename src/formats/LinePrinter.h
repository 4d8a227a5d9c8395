// The printer on which the engine prints line lists in a fixed-pitch font.
// The program installs its printer at start-up (the GUI's Qt printer); with
// none installed, printing fails with a clear error and nothing is lost.
#pragma once

#include <memory>
#include <string>

namespace formats {

class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual void setFont(const std::string& nombre, double puntos) = 0;
    // Prints one line at the current position and moves below it.
    virtual void printLine(const std::string& texto) = 0;
    // Ends the document so that the printer outputs its pages (the system's name).
    virtual void FinalizarDocumento() = 0;
};

// The installed printer, or null; installing returns the previous one.
LinePrinter* linePrinter();
std::unique_ptr<LinePrinter> installLinePrinter(std::unique_ptr<LinePrinter> impresora);

}  // namespace formats
