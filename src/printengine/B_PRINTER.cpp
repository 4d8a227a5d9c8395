// The printer primitives: values, images and page images drawn in twips on
// the installed surface, and the choice and preparation of the printer.
#include "printengine/B_PRINTER.h"

#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cmath>
#include <mutex>

namespace printengine {

namespace {

using platform::vb::Information;

// Every text and image lies this much below its position, and the top of a
// text line a further 161 twips less the height of "[": so the line's
// bottom is 171 twips below Y whatever the size.
constexpr std::int32_t kDesplazamientoBase = 161;
constexpr std::int32_t kDesplazamientoExtra = 10;

// What stands for the printers until the program installs its surface: every
// operation is refused, saying what is missing, so that nothing is ever
// "printed" into nowhere.
class SurfaceSinInstalar final : public PrinterSurface {
public:
    // The overrides that return a value need no return statement, because rechazar is marked
    // noreturn and leaves by throwing.
    std::vector<std::string> printers() override { rechazar(); }
    std::string currentPrinter() override { rechazar(); }
    void selectPrinter(const std::string&) override { rechazar(); }
    void prepare() override { rechazar(); }
    void setFont(const std::string&, double) override { rechazar(); }
    std::string fontName() override { rechazar(); }
    double textHeight(const std::string&) override { rechazar(); }
    void setTextColor(int, int, int) override { rechazar(); }
    void drawText(std::int32_t, std::int32_t, const std::string&) override { rechazar(); }
    bool drawImage(const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { rechazar(); }
    void drawPictureAnd(const Picture&, std::int32_t, std::int32_t) override { rechazar(); }
    void newPage() override { rechazar(); }
    void endDocument() override { rechazar(); }
    std::int32_t orientation() override { rechazar(); }
    void setOrientation(std::int32_t) override { rechazar(); }
    // An empty path is accepted even with no surface installed, so code that switches PDF output
    // off need not know whether printers are there. Any other path is refused like the rest.
    bool printIntoPdf(const std::string& path) override
    {
        if (path.empty()) return true;  // going back to the queues asks nothing of them
        rechazar();
    }

private:
    [[noreturn]] static void rechazar()
    {
        throw platform::Failure(runtime::systemText("printengine.componentNotInstalled", {"QtPrinterSurface"}));
    }
};

// Returns a reference to the holder itself, so that installPrinterSurface can replace what it
// points to. The holder starts with the refusing surface, so it can be dereferenced from the first
// call.
std::shared_ptr<PrinterSurface>& currentSurface()
{
    static std::shared_ptr<PrinterSurface> current = std::make_shared<SurfaceSinInstalar>();
    return current;
}

// The lock covers both fields. A non-empty draw means the pictures are still to be made, and
// pictures then holds an empty pair until markPictures runs it.
struct Marks {
    std::mutex lock;
    std::shared_ptr<const MarkPictures> pictures = std::make_shared<MarkPictures>();
    std::function<MarkPictures()> draw;
};

Marks& currentMarks()
{
    static Marks current;
    return current;
}

}  // namespace

// Null brings back the refusing surface instead of storing null, which keeps printerSurface free
// of a null check. Passing the returned surface to a later call restores it.
std::shared_ptr<PrinterSurface> installPrinterSurface(std::shared_ptr<PrinterSurface> next)
{
    std::shared_ptr<PrinterSurface> previous = currentSurface();
    currentSurface() = next ? std::move(next) : std::make_shared<SurfaceSinInstalar>();
    return previous;
}

// The reference owns nothing: it stays valid only while that surface is installed or somebody else
// holds it. Fetch it again after an installation instead of keeping it.
PrinterSurface& printerSurface()
{
    return *currentSurface();
}

// Finished pictures replace a pending drawer, which would otherwise overwrite them at the next
// markPictures. Null is stored as an empty pair, so readers get an object in every case.
void installMarkPictures(std::shared_ptr<const MarkPictures> pictures)
{
    Marks& marks = currentMarks();
    const std::lock_guard<std::mutex> hold(marks.lock);
    marks.pictures = pictures ? std::move(pictures) : std::make_shared<MarkPictures>();
    marks.draw = nullptr;
}

// Pictures installed earlier are dropped at once, while the drawer itself waits for the first
// markPictures. An empty function leaves both pictures empty with nothing pending.
void installMarkPicturesDrawer(std::function<MarkPictures()> draw)
{
    Marks& marks = currentMarks();
    const std::lock_guard<std::mutex> hold(marks.lock);
    marks.pictures = std::make_shared<MarkPictures>();
    marks.draw = std::move(draw);
}

// The drawer runs while the lock is held, so two pages asking at once get one drawing. For the
// same reason it must not call markPictures or either install function: the mutex is not recursive
// and the thread would block itself.
std::shared_ptr<const MarkPictures> markPictures()
{
    Marks& marks = currentMarks();
    const std::lock_guard<std::mutex> hold(marks.lock);
    if (marks.draw) {
        marks.pictures = std::make_shared<MarkPictures>(marks.draw());
        // Cleared only after the drawing succeeded. If the drawer throws, it stays pending and the
        // next call tries again.
        marks.draw = nullptr;
    }
    return marks.pictures;
}

// ---- choosing and preparing the printer ----

namespace B_PRINTER {

// The result says whether there is a printer to print on, not whether the wanted one was found.
// With printers "A" and "B" and "C" asked for, the current printer stays and the answer is true;
// only an empty list, or a failure before it is read, gives false.
bool booSeleccionarImpresora(const std::string& p_strImpresora)
{
    bool selected = false;
    platform::guarded(runtime::systemText("printengine.titlePrinterError"), [&] {
        PrinterSurface& surface = printerSurface();
        const std::vector<std::string> names = surface.printers();
        if (names.empty()) return;
        selected = true;
        const std::string wanted = runtime::trimUpper(p_strImpresora);
        // An empty name means the current printer. Names are compared trimmed and in upper case,
        // but selectPrinter below gets the device's own spelling.
        if (wanted.empty() || runtime::trimUpper(surface.currentPrinter()) == wanted) return;
        for (const std::string& name : names)
            if (runtime::trimUpper(name) == wanted) {
                surface.selectPrinter(name);
                return;
            }
    });
    return selected;
}

void Impresora_Preparar()
{
    platform::quietly([] { printerSurface().prepare(); });
}

// False comes only from the choice of the printer. Once one is there the answer is true, even if
// its preparation or orientation fails.
bool booInicializarImpresora(const std::string& p_strImpresora, std::int32_t p_lngOrientacion)
{
    if (!booSeleccionarImpresora(p_strImpresora)) return false;
    platform::guarded(runtime::systemText("printengine.titleInitPrinter"), [&] {
        Impresora_Preparar();
        B_Impresion::EstablecerOrientacion(p_lngOrientacion);
    });
    return true;
}

}  // namespace B_PRINTER

// ---- drawing ----

namespace B_Impresion {

// Codes other than 1 and 2 leave the printer as it is, without a message. The surface is asked
// first and set only when the orientation really changes.
void EstablecerOrientacion(std::int32_t p_lngOrientacion)
{
    if (p_lngOrientacion != 1 && p_lngOrientacion != 2) return;
    platform::quietly([&] {
        PrinterSurface& surface = printerSurface();
        if (surface.orientation() != p_lngOrientacion) surface.setOrientation(p_lngOrientacion);
    });
}

// Draws one value either in the PDF document, when one is given, or on the surface. Kind "BMP"
// makes the value an image path, "MBO" a grey mark text, and other kinds plain text in the
// processor's font.
void Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngX, std::int32_t p_lngY,
                             const std::string& p_strTipo, const std::string& p_strValor, clsDocPDF* p_objDocPDF)
{
    platform::guarded("Impresora_ImprimirValor", [&] {
        const std::string kind = runtime::trimUpper(p_strTipo);
        const bool image = kind == "BMP";
        // In texts "#" stands for an apostrophe: "L#H" is drawn as "L'H". A path keeps its "#",
        // which may be part of a file name, and is only trimmed.
        std::string value = image ? runtime::trim(p_strValor) : runtime::replaceAll(p_strValor, "#", "'");
        if (p_objDocPDF) {
            // The PDF manager gets the position as given, without the offsets used below. Without
            // a manager nothing is drawn; the value does not go to the printer instead.
            if (const auto& manager = p_objPi.objGestorImpresionPDF())
                manager->booImprimirValor(p_objDocPDF, p_lngX, p_lngY, value, image, 0);
            return;
        }
        PrinterSurface& surface = printerSurface();
        surface.prepare();
        const double size = p_objPi.dblTamañoLetra();
        surface.setFont(p_objPi.strTipoLetra(), size);
        const std::string wanted = runtime::trimUpper(p_objPi.strTipoLetra());
        // The device may take another face than the one asked for. A face that merely begins with
        // the wanted name is accepted, so "Courier New Baltic" will do for "COURIER NEW", while
        // "Arial" brings in COURIER. The wanted name must not be empty, as an empty prefix fits
        // any face; strTipoLetra sees to that.
        if (runtime::trimUpper(surface.fontName()).rfind(wanted, 0) != 0) surface.setFont("COURIER", size);
        // Needs the font set above, since the height is that of the current font. With a line of
        // 200 twips the offset is 161 - 200 = -39, and y becomes Y - 39 + 10 = Y - 29, which puts
        // the bottom at Y + 171. Images take the same y, so their place also depends on the font.
        const auto offset =
            static_cast<std::int32_t>(std::lround(kDesplazamientoBase - surface.textHeight("[")));
        const std::int32_t y = p_lngY + offset + kDesplazamientoExtra;
        const bool mark = kind == "MBO";
        if (mark) {
            surface.setTextColor(128, 128, 128);
            surface.setFont("Impact", 14);
        }
        if (image) {
            if (!value.empty()) Impresora_ImprimirImagen(value, p_lngX, y);
        } else {
            surface.drawText(p_lngX, y, value);
        }
        // The colour stays on the surface and the other kinds do not set it, so without this the
        // values after a mark would come out grey.
        if (mark) surface.setTextColor(0, 0, 0);
    });
}

void Impresora_ImprimirImagen(const std::string& p_strImagen, std::int32_t p_lngX, std::int32_t p_lngY)
{
    platform::guarded("Impresora_ImprimirImagen", [&] {
        if (!QLG_FIC::booExisteFichero(p_strImagen)) {
            platform::MsgBox(runtime::systemText("printengine.imageMissing", {p_strImagen}), Information);
            return;
        }
        std::int32_t width = 0;
        std::int32_t height = 0;
        // When the size cannot be had both are set to 0, which drawImage takes as natural size. A
        // half-filled pair must not reach it.
        if (!B_FUN_IMAGEN::booDimensionesNombreImagen(p_strImagen, width, height)) width = height = 0;
        // An unreadable image is reported by a false result, not an exception. It is raised here
        // so that the guard deals with it like other failures.
        if (!printerSurface().drawImage(p_strImagen, p_lngX, p_lngY, width, height)) platform::raiseFailure(481);
    });
}

// A missing file gives a message and counts as having run, so p_booError stays as it was. It is
// raised when the drawing fails, as with an unreadable image, and is not reset here: the caller
// clears it and can collect the outcome of several calls.
void Impresora_ImprimirPreimpreso(const std::string& p_strImagen, bool& p_booError)
{
    const bool ran = platform::guarded("Impresora_ImprimirPreimpreso", [&] {
        if (!QLG_FIC::booExisteFichero(p_strImagen)) {
            platform::MsgBox(runtime::systemText("printengine.blankFormMissing", {p_strImagen}), Information);
            return;
        }
        if (!printerSurface().drawImage(p_strImagen, 0, 0, 0, 0)) platform::raiseFailure(481);
    });
    if (!ran) p_booError = true;
}

void Impresora_ImprimirPictureConTransparencia(const Picture& p_pic, std::int32_t p_lngX, std::int32_t p_lngY)
{
    platform::guarded("Impresora_ImprimirPictureConTransparencia", [&] {
        // An empty picture is normal: the marks are empty until drawn ones are installed.
        if (!p_pic.empty()) printerSurface().drawPictureAnd(p_pic, p_lngX, p_lngY);
    });
}

void Impresora_NuevaPagina(bool& p_booError)
{
    const bool ran = platform::guarded("Impresora_NuevaPagina", [] { printerSurface().newPage(); });
    if (!ran) p_booError = true;
    // A new page loses the prepared settings, so they are made again. This runs after a failed
    // page change too, and does not touch p_booError.
    B_PRINTER::Impresora_Preparar();
}

void Impresora_FinDocumento(ClsProcesadorImpresion&)
{
    platform::guarded("Impresora_FinDocumento", [] { printerSurface().endDocument(); });
}

}  // namespace B_Impresion

}  // namespace printengine
