// The PDF component: one PDF document being built on the pages of a source
// file (a library of blank forms), over PoDoFo in the module of the program
// folder. Positions and sizes are millimetres from the top left corner of the
// page, y downwards; pages are A4. A source page is imported once per
// document as a form object and laid again from the same handle.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pdf {

struct BmpImage;

class PdfComponent {
public:
    virtual ~PdfComponent() = default;
    // The file whose pages are imported; opening another forgets the pages
    // imported from the previous one.
    virtual bool openSource(const std::string& path, std::string& error) = 0;
    // A new current page: 1 portrait, 2 landscape.
    virtual bool addPage(int orientation, std::string& error) = 0;
    // Page (from 1) of the source as a handle; the same page gives the same
    // handle for the rest of the document.
    virtual bool importPage(int page, int& handle, std::string& error) = 0;
    // The imported page at the origin of the current page at its own size.
    virtual bool layImportedPage(int handle, std::string& error) = 0;
    // One of the base-14 families ("Courier", "Helvetica", "Times"); style
    // "", "B", "I" or "BI"; size in points.
    virtual bool selectFont(const std::string& family, const std::string& style, double size,
                            std::string& error) = 0;
    // UTF-8 text whose top left corner (the font's ascent above the
    // baseline) is at (x, y), as the printer places texts; characters outside
    // Windows-1252 are written as "?".
    virtual bool writeText(double x, double y, const std::string& text, std::string& error) = 0;
    // The same, turned by the angle in degrees, counter-clockwise.
    virtual bool writeRotatedText(double x, double y, const std::string& text, double angle,
                                  std::string& error) = 0;
    // The colour of the texts written from now on, 0 to 255 each; black at
    // the start, and kept from page to page.
    virtual bool setTextColour(int red, int green, int blue, std::string& error) = 0;
    // A picture scaled to width by height with its top left corner at (x, y).
    virtual bool drawImage(const BmpImage& image, double x, double y, double width, double height,
                           std::string& error) = 0;
    // The whole document as the bytes of a PDF file (the caller writes them,
    // so that a failed write is seen and the old file kept).
    virtual bool save(std::string& bytes, std::string& error) = 0;
    virtual int pageCount() const = 0;
};

// The user's text for a reason the component gave: the cause from the
// catalogue, the library's name of its error only in brackets; a reason of
// the program's own comes back as it is.
std::string describePdfFailure(const std::string& reason);

// A new component from the module, or none with the reason when the module
// cannot be loaded; a test may install its own maker.
std::unique_ptr<PdfComponent> createPdfComponent(std::string* error = nullptr);
using PdfComponentMaker = std::function<std::unique_ptr<PdfComponent>(std::string* error)>;
PdfComponentMaker installPdfComponentMaker(PdfComponentMaker maker);

}  // namespace pdf
