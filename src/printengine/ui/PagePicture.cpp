// The page picture: a drawing surface over a QImage in twips, so that the
// engine's page drawing puts every field where the printer would.
#include "printengine/ui/PagePicture.h"

#include "printengine/B_PRINTER.h"
#include "printengine/ui/QtPrinterSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace printengineui {

namespace {

// At 1440 twips to the inch, 15 twips to the pixel makes 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0;
// An A4 printable area when the form gives no size of its own.
constexpr int kDefaultWidth = 10772;
constexpr int kDefaultHeight = 15704;

// Takes positions and sizes in twips and lets the painter's scale turn them into pixels. It holds
// a single page: the printer list is empty, and choosing a printer, changing page or ending the
// document does nothing. The image must outlive the surface, because the painter draws straight
// into it.
class ImageSurface final : public printengine::PrinterSurface {
public:
    explicit ImageSurface(QImage& image) : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    }
    std::vector<std::string> printers() override { return {}; }
    std::string currentPrinter() override { return {}; }
    void selectPrinter(const std::string&) override {}
    void prepare() override {}
    void setFont(const std::string& name, double points) override
    {
        m_font = QFont(QtPrinterSurface::installedFace(name));
        // One painter unit is a twip, so a point is 20 units: 8 points become 160, about 10.7
        // pixels after scaling. The floor of 1 is there because Qt refuses a pixel size of zero.
        m_font.setPixelSize(std::max(1, static_cast<int>(points * 20)));
    }
    std::string fontName() override { return m_font.family().toStdString(); }
    double textHeight(const std::string&) override { return QFontMetricsF(m_font).height(); }
    void setTextColor(int red, int green, int blue) override { m_color = QColor(red, green, blue); }
    void drawText(std::int32_t x, std::int32_t y, const std::string& text) override
    {
        m_painter.setFont(m_font);
        m_painter.setPen(m_color);
        // Callers give the top of the text, while QPainter wants the baseline, hence the added
        // ascent.
        m_painter.drawText(QPointF(x, y + QFontMetricsF(m_font).ascent()), QString::fromStdString(text));
    }
    bool drawImage(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override
    {
        const QString file = QString::fromStdString(path);
        if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            QSvgRenderer renderer(file);
            if (!renderer.isValid()) return false;
            // The root's own units decide the size; the renderer's default size, in pixels, serves
            // when the root gives none.
            QSizeF size = QtPrinterSurface::formSize(file);
            if (size.isEmpty()) size = QSizeF(renderer.defaultSize()) * kTwipsPerPixel;
            renderer.render(&m_painter, QRectF(x, y, width > 0 ? width : size.width(),
                                               height > 0 ? height : size.height()));
            return true;
        }
        QImage picture(file);
        if (picture.isNull()) return false;
        // A zero width or height means the natural one, at 15 twips to the pixel whatever
        // resolution the file states: 100 pixels take 1500 twips.
        m_painter.drawImage(QRectF(x, y, width > 0 ? width : picture.width() * kTwipsPerPixel,
                                   height > 0 ? height : picture.height() * kTwipsPerPixel),
                            picture);
        return true;
    }
    void drawPictureAnd(const printengine::Picture&, std::int32_t, std::int32_t) override {}
    void newPage() override {}
    void endDocument() override {}
    std::int32_t orientation() override { return 1; }
    void setOrientation(std::int32_t) override {}

private:
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
};

}  // namespace

bool booCargarImpresoEnImagen(QImage& p_img, const printengine::PropertyCollection& p_colDOC,
                              const printengine::PaginaAlmacenada& p_Pagina, const std::string& p_strCarpetaImagenes)
{
    std::string form;
    const bool found = printengine::B_FUN_IMAGEN::booObtenerPreimpreso(p_colDOC, p_Pagina, p_strCarpetaImagenes, form);
    QSizeF size;
    if (found) size = QtPrinterSurface::formSize(QString::fromStdString(form));
    if (size.isEmpty()) size = QSizeF(kDefaultWidth, kDefaultHeight);
    // Adding 0.5 rounds to the nearest pixel: a 210mm by 297mm form gives 794 by 1123, and the
    // default size 718 by 1047.
    p_img = QImage(static_cast<int>(size.width() / kTwipsPerPixel + 0.5),
                   static_cast<int>(size.height() / kTwipsPerPixel + 0.5), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is whitened before anything is drawn.
    p_img.fill(Qt::white);
    ImageSurface surface(p_img);
    const bool drawn = found && surface.drawImage(form, 0, 0, 0, 0);
    // The fields go on after the form, which would otherwise cover them. The last argument is true
    // both when no form was found and when its file could not be read.
    printengine::B_FUN_IMAGEN::CargarCamposPic(surface, p_colDOC, p_Pagina, !drawn);
    return drawn;
}

}  // namespace printengineui
