// The Qt printer surface; see the header.
#include "printengine/ui/QtPrinterSurface.h"

#include "base/ui/PrinterList.h"
#include "printengine/B_Impresion.h"
#include "runtime/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace printengineui {

namespace {

// Also the resolution given to the printer in ready(), which makes one painter unit equal one
// twip.
constexpr int kTwipsPerInch = 1440;

// The name is compared exactly with the trimmed, upper-case form of the requested one, so entries
// in the table are written in capitals.
struct FaceFor {
    const char* name;
    const char* face;
};
// The faces of the definitions and their metric-compatible ones.
constexpr FaceFor kFaces[] = {
    {"COURIER NEW", "Liberation Mono"}, {"COURIER", "Liberation Mono"},
    {"ARIAL", "Liberation Sans"},       {"TIMES NEW ROMAN", "Liberation Serif"},
};

// A length of an SVG root ("210mm", "8.5in", "595pt", "800") in twips.
double svgTwips(QStringView text)
{
    // Each unit has two letters, which is why chopped(2) leaves just the number: "210mm" gives
    // about 11906 twips and "595pt" gives 11900.
    static const std::pair<const char*, double> units[] = {{"mm", 1440 / 25.4}, {"cm", 1440 / 2.54},
                                                           {"in", 1440.0},      {"pt", 20.0},
                                                           {"pc", 240.0},       {"px", 15.0}};
    for (const auto& [unit, factor] : units)
        if (text.endsWith(QLatin1String(unit))) return text.chopped(2).toDouble() * factor;
    // A bare number counts as pixels, so "800" gives 12000. Text that is no number, such as
    // "100%", gives 0, which makes the size empty and sends the callers to their fallback.
    return text.toDouble() * 15.0;
}

// The natural size of a blank form: its root's width and height.
QSizeF svgNaturalSize(const QString& path, const QSvgRenderer& renderer)
{
    const QSizeF size = QtPrinterSurface::formSize(path);
    return size.isEmpty() ? QSizeF(renderer.defaultSize()) * 15.0 : size;
}

// Converts dots per metre to dots per inch: 11811 gives 300. An image without a usable figure
// counts as 96. The horizontal figure serves for both directions.
double imageDpi(const QImage& image)
{
    const double dpi = image.dotsPerMeterX() * 0.0254;
    return dpi > 1 ? dpi : 96.0;
}

}  // namespace

// Reads no further than the root element. The result is empty when the file cannot be opened, is
// not XML or lacks either attribute, so callers test isEmpty() before using it.
QSizeF QtPrinterSurface::formSize(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                const auto width = xml.attributes().value(QLatin1String("width"));
                const auto height = xml.attributes().value(QLatin1String("height"));
                if (!width.isEmpty() && !height.isEmpty()) return {svgTwips(width), svgTwips(height)};
                break;
            }
    }
    return {};
}

QtPrinterSurface::QtPrinterSurface() = default;

QtPrinterSurface::~QtPrinterSurface()
{
    endDocument();
}

// The path is read when ready() opens a document, so a document already open keeps its output. An
// empty path sends the next one to a printer.
void QtPrinterSurface::setPdfOutput(const QString& path)
{
    m_pdfPath = path;
}

// No file is opened here; true means that the path was taken.
bool QtPrinterSurface::printIntoPdf(const std::string& path)
{
    setPdfOutput(QString::fromStdString(path));
    return true;
}

QString QtPrinterSurface::installedFace(const std::string& name)
{
    const std::string wanted = runtime::trimUpper(name);
    for (const FaceFor& face : kFaces)
        if (wanted == face.name) return QString::fromLatin1(face.face);
    return QString::fromStdString(runtime::trim(name));
}

// With a PDF path set, the list holds one name, the same one currentPrinter() returns.
std::vector<std::string> QtPrinterSurface::printers()
{
    if (!m_pdfPath.isEmpty()) return {m_printerName.empty() ? std::string("PDF") : m_printerName};
    std::vector<std::string> names;
    for (const QString& name : baseui::installedPrinters()) names.push_back(name.toStdString());
    return names;
}

std::string QtPrinterSurface::currentPrinter()
{
    if (!m_printerName.empty()) return m_printerName;
    if (!m_pdfPath.isEmpty()) return "PDF";
    return baseui::currentPrinter().toStdString();
}

void QtPrinterSurface::selectPrinter(const std::string& name)
{
    m_printerName = name;
}

// Does not open a document: before the first drawing there is no active painter and nothing to
// reset.
void QtPrinterSurface::prepare()
{
    if (m_painter.isActive()) {
        m_painter.setBackgroundMode(Qt::TransparentMode);
        m_font.setBold(false);
        m_painter.setFont(m_font);
    }
}

void QtPrinterSurface::setFont(const std::string& name, double points)
{
    // Kept as requested, before mapping, so that fontName() can give it back.
    m_requestedFont = name;
    m_font = QFont(installedFace(name));
    m_font.setPointSizeF(points > 0 ? points : 8);
    m_font.setBold(false);
    m_font.setItalic(false);
    m_font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    if (m_painter.isActive()) m_painter.setFont(m_font);
}

// QFontInfo tells which family Qt really matched. If "Courier New" was requested and Liberation
// Mono is in use, the answer is "Courier New"; if Qt fell back to another family, that family is
// returned.
std::string QtPrinterSurface::fontName()
{
    const QString taken = QFontInfo(m_font).family();
    // The face stands for the name it was mapped from.
    if (taken.compare(installedFace(m_requestedFont), Qt::CaseInsensitive) == 0) return m_requestedFont;
    return taken.toStdString();
}

double QtPrinterSurface::textHeight(const std::string&)
{
    // Points are 20 twips whatever the device.
    const QFontMetricsF metrics(m_font);
    // The metrics are in pixels of the font's own resolution: a height of 16 at 96 dpi is 12
    // points, hence 240 twips.
    return metrics.height() * 20.0 * 72.0 / metrics.fontDpi();
}

void QtPrinterSurface::setTextColor(int red, int green, int blue)
{
    m_color = QColor(red, green, blue);
    if (m_painter.isActive()) m_painter.setPen(m_color);
}

void QtPrinterSurface::drawText(std::int32_t x, std::int32_t y, const std::string& text)
{
    if (!ready()) return;
    m_painter.setFont(m_font);
    m_painter.setPen(m_color);
    // Measured against the printer, so the ascent that lowers the baseline from y is in twips like
    // the coordinates.
    const QFontMetricsF metrics(m_font, m_printer.get());
    m_painter.drawText(QPointF(x, y + metrics.ascent()), QString::fromStdString(text));
}

bool QtPrinterSurface::drawImage(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height)
{
    const QString file = QString::fromStdString(path);
    if (QFileInfo(file).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer renderer(file);
        if (!renderer.isValid()) return false;
        const QSizeF natural = svgNaturalSize(file, renderer);
        // Asked for after the file has proved readable, so a bad picture neither opens a document
        // nor carries out a pending page change.
        if (!ready()) return false;
        renderer.render(&m_painter, QRectF(x, y, width > 0 ? width : natural.width(),
                                           height > 0 ? height : natural.height()));
        return true;
    }
    QImage image(file);
    if (image.isNull()) return false;
    if (!ready()) return false;
    const double dpi = imageDpi(image);
    // The file's resolution sets the natural size: 600 pixels at 300 dpi take 2880 twips, two
    // inches.
    const QRectF target(x, y, width > 0 ? width : image.width() * kTwipsPerInch / dpi,
                        height > 0 ? height : image.height() * kTwipsPerInch / dpi);
    m_painter.drawImage(target, image);
    return true;
}

void QtPrinterSurface::drawPictureAnd(const printengine::Picture& picture, std::int32_t x, std::int32_t y)
{
    if (picture.empty() || !ready()) return;
    // Printers take no raster operations: white becomes transparent, which
    // leaves the page as an AND with white would.
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(row * picture.width + column)];
            // The top byte is ignored in the test for white; other pixels keep their value, alpha
            // included.
            image.setPixel(column, row, (pixel & 0xFFFFFFu) == 0xFFFFFFu ? 0u : pixel);
        }
    m_painter.drawImage(QRectF(x, y, picture.width * 15.0, picture.height * 15.0), image);
}

// Just notes the change; ready() carries it out at the next drawing. A change asked for after the
// last drawing therefore adds no blank sheet, and an orientation set in between still applies to
// the new page.
void QtPrinterSurface::newPage()
{
    ++m_advancesOwed;
}

// The painter must end before its printer is released. The last page is counted here, as ready()
// counts a page when leaving it. With no document open this simply drops the pending page changes.
void QtPrinterSurface::endDocument()
{
    if (m_painter.isActive()) {
        m_painter.end();
        ++m_pages;
    }
    m_printer.reset();
    m_advancesOwed = 0;
}

// 2 is landscape and any other value portrait. The page being drawn keeps its orientation; the
// value is read when a document or a page starts.
void QtPrinterSurface::setOrientation(std::int32_t orientation)
{
    m_orientation = orientation;
}

// Called before each drawing: it opens the document if none is open and then makes the pending
// page changes. On false nothing may be drawn.
bool QtPrinterSurface::ready()
{
    const QPageLayout::Orientation wanted = m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!m_painter.isActive()) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_pdfPath.isEmpty()) {
            if (!m_printerName.empty()) m_printer->setPrinterName(QString::fromStdString(m_printerName));
        } else {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setOutputFileName(m_pdfPath);
        }
        m_printer->setResolution(kTwipsPerInch);
        // Coordinates start at the corner of the printable area, not of the paper.
        m_printer->setFullPage(false);
        m_printer->setPageOrientation(wanted);
        m_printer->setDocName(QString::fromStdString(printengine::B_Impresion::strTituloAplicacion()));
        m_pages = 0;
        // After a failure the printer is released and the painter stays inactive, so the next
        // drawing tries again from the start.
        if (!m_painter.begin(m_printer.get())) {
            m_printer.reset();
            return false;
        }
        m_painter.setBackgroundMode(Qt::TransparentMode);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        // The document opens on its first page, so changes asked for before any drawing are
        // dropped.
        m_advancesOwed = 0;
    }
    // Two changes in a row leave a blank page between. The orientation is set before each
    // newPage() because it takes effect on the page that follows.
    while (m_advancesOwed > 0) {
        m_printer->setPageOrientation(wanted);
        m_printer->newPage();
        ++m_pages;
        --m_advancesOwed;
    }
    return true;
}

}  // namespace printengineui
