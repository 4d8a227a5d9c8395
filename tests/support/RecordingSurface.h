// The printer surface that tests and benchmarks draw on: it keeps every
// operation asked of it as one line, so that a test reads what was printed.
#pragma once

#include "printengine/B_PRINTER.h"

#include <cstdint>
#include <string>
#include <vector>

namespace printengine {

// Keeps every operation as one line ("text 100 271 O'NEILL", "page",
// "image P.SVG 0 0 0 0", ...).
class RecordingSurface : public PrinterSurface {
public:
    std::vector<std::string> printerNames;
    std::string current;
    std::vector<std::string> operations;
    // Text heights by font size: twips per point (a line is about 1.17 em).
    double twipsPerPoint = 23.4;
    // Fonts the "device" lacks: asked for, another is taken.
    std::vector<std::string> missingFonts;

    std::vector<std::string> printers() override { return printerNames; }
    std::string currentPrinter() override { return current; }
    void selectPrinter(const std::string& name) override;
    void prepare() override { operations.push_back("prepare"); }
    void setFont(const std::string& name, double points) override;
    std::string fontName() override { return m_font; }
    double textHeight(const std::string&) override { return m_points * twipsPerPoint; }
    void setTextColor(int red, int green, int blue) override;
    void drawText(std::int32_t x, std::int32_t y, const std::string& text) override;
    bool drawImage(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override;
    void drawPictureAnd(const Picture& picture, std::int32_t x, std::int32_t y) override;
    void newPage() override { operations.push_back("page"); }
    void endDocument() override { operations.push_back("end"); }
    std::int32_t orientation() override { return m_orientation; }
    void setOrientation(std::int32_t orientation) override;
    bool printIntoPdf(const std::string& path) override
    {
        operations.push_back("pdf " + path);
        return true;
    }
    // Only the operations that begin with the given word.
    std::vector<std::string> only(const std::string& word) const;

private:
    std::string m_font = "COURIER NEW";
    double m_points = 8;
    std::int32_t m_orientation = 1;
};

}  // namespace printengine
