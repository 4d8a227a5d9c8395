// The printer surface the engine draws on, in twips from the top-left corner
// of the printable area, and the drawing primitives over it. The Qt side
// installs a surface over the system's printers; until then every operation
// fails, naming the missing surface. The same surface carries page images for
// the preview, where positions are twips as well.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace printengine {

class ClsProcesadorImpresion;
class clsDocPDF;

// A picture held in memory (the invalid-copy marks): rows of 0xAARRGGBB
// pixels at 96 dots per inch, so each pixel is 15 twips wide.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};

class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;
    // Device names of the installed printers in the system's order, and the
    // current one.
    virtual std::vector<std::string> printers() = 0;
    virtual std::string currentPrinter() = 0;
    virtual void selectPrinter(const std::string& name) = 0;
    // Twips, transparent text, no bold (a new page loses them).
    virtual void prepare() = 0;
    virtual void setFont(const std::string& name, double points) = 0;
    // The face the device took for the last font asked for.
    virtual std::string fontName() = 0;
    // Height of a text line in the current font, in twips.
    virtual double textHeight(const std::string& text) = 0;
    virtual void setTextColor(int red, int green, int blue) = 0;
    // The text with the top of its line at (x, y).
    virtual void drawText(std::int32_t x, std::int32_t y, const std::string& text) = 0;
    // An image file at (x, y), stretched to width × height twips, or at its
    // natural size when both are 0; false when it cannot be read.
    virtual bool drawImage(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height) = 0;
    // A picture at natural size, white leaving the page as it was.
    virtual void drawPictureAnd(const Picture& picture, std::int32_t x, std::int32_t y) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // 1 portrait, 2 landscape.
    virtual std::int32_t orientation() = 0;
    virtual void setOrientation(std::int32_t orientation) = 0;
    // Every document from now on goes into this PDF file instead of a queue;
    // an empty path goes back to the queues. False when the surface cannot
    // print into a file.
    virtual bool printIntoPdf(const std::string& path) { return path.empty(); }
};

// Installs the surface (null: none, every operation refused); returns the
// previous one.
std::shared_ptr<PrinterSurface> installPrinterSurface(std::shared_ptr<PrinterSurface> surface);
PrinterSurface& printerSurface();

// The two pictures of the invalid-copy mark; the Qt side installs the
// drawn ones, until then both are empty and the mark draws only its text.
struct MarkPictures {
    Picture borrador;
    Picture desarrollo;
};
void installMarkPictures(std::shared_ptr<const MarkPictures> pictures);
// The pictures drawn only when a page first asks for them: most runs print
// no mark, and drawing needs the toolkit's fonts.
void installMarkPicturesDrawer(std::function<MarkPictures()> draw);
std::shared_ptr<const MarkPictures> markPictures();

namespace B_PRINTER {

bool booSeleccionarImpresora(const std::string& p_strImpresora);
bool booInicializarImpresora(const std::string& p_strImpresora, std::int32_t p_lngOrientacion);
void Impresora_Preparar();

}  // namespace B_PRINTER

namespace B_Impresion {

void Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngX, std::int32_t p_lngY,
                             const std::string& p_strTipo, const std::string& p_strValor,
                             clsDocPDF* p_objDocPDF = nullptr);
void Impresora_ImprimirImagen(const std::string& p_strImagen, std::int32_t p_lngX, std::int32_t p_lngY);
void Impresora_ImprimirPreimpreso(const std::string& p_strImagen, bool& p_booError);
void Impresora_ImprimirPictureConTransparencia(const Picture& p_pic, std::int32_t p_lngX, std::int32_t p_lngY);
void Impresora_NuevaPagina(bool& p_booError);
void Impresora_FinDocumento(ClsProcesadorImpresion& p_objPi);
void EstablecerOrientacion(std::int32_t p_lngOrientacion);

}  // namespace B_Impresion

}  // namespace printengine
