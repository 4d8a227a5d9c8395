// The mark pictures, drawn by code; see the header.
#include "printengine/ui/F_IMAGENES.h"

#include "runtime/SystemTexts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <memory>

namespace F_IMAGENES {

namespace {

// The full alpha byte matters: QImage::pixel reports alpha 0xFF for an RGB32 image, so the test
// for white in drawnMark compares like with like.
constexpr QRgb kBlanco = 0xFFFFFFFFu;
constexpr QRgb kGris = 0xFF808080u;
constexpr double kAngulo = -30.0;

QImage drawnMark(const std::vector<QString>& lines)
{
    QImage image(kAncho, kAlto, QImage::Format_RGB32);
    image.fill(kBlanco);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);
    // The longest line fills the diagonal, with a margin.
    const double room = (kAncho - 12) / std::cos(30.0 * 3.14159265358979 / 180.0);
    double widest = 0;
    font.setPixelSize(20);
    for (const QString& line : lines) widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(line));
    font.setPixelSize(std::max(6, static_cast<int>(20 * room / std::max(1.0, widest))));
    painter.setFont(font);
    painter.setPen(QColor(kGris));
    const QFontMetricsF metrics(font);
    painter.translate(kAncho / 2.0, kAlto / 2.0);
    painter.rotate(kAngulo);
    const double lineHeight = metrics.height() * 1.2;
    // Centres the block on the origin: one line starts at 0, two at half a line height above and
    // below.
    double y = -lineHeight * (static_cast<double>(lines.size()) - 1) / 2.0;
    for (const QString& line : lines) {
        const double width = metrics.horizontalAdvance(line);
        // drawText takes the baseline, so half the ascent is added to bring the middle of the
        // letters near y.
        painter.drawText(QPointF(-width / 2.0, y + metrics.ascent() / 2.0), line);
        y += lineHeight;
    }
    // The painter has to let go of the image before its pixels are rewritten directly.
    painter.end();
    // Two colours only.
    for (int row = 0; row < kAlto; ++row)
        for (int column = 0; column < kAncho; ++column)
            if (image.pixel(column, row) != kBlanco) image.setPixel(column, row, kGris);
    return image;
}

// The mark's sentence without its full stop.
QString markLine(const std::string& text)
{
    QString line = QString::fromStdString(text);
    if (line.endsWith(QLatin1Char('.'))) line.chop(1);
    return line;
}

QImage notValidIn(const std::string& language)
{
    return drawnMark({markLine(runtime::systemTextIn(language, "printengine.markNotValid"))});
}

QImage notValidInDevelopmentIn(const std::string& language)
{
    return drawnMark({markLine(runtime::systemTextIn(language, "printengine.markNotValid")),
                      markLine(runtime::systemTextIn(language, "printengine.markDevelopment"))});
}

}  // namespace

QImage picEjemplarNoValido() { return notValidIn(runtime::systemLanguage()); }

QImage picEjemplarNoValidoDesarrollo() { return notValidInDevelopmentIn(runtime::systemLanguage()); }

printengine::Picture toPicture(const QImage& image)
{
    printengine::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    // Pixels go row by row, so column c of row r lands at r * width + c; in a mark, row 1 starts
    // at 209.
    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) picture.pixels.push_back(image.pixel(column, row));
    return picture;
}

void Cargar()
{
    // Drawn when first needed, in the language of this moment, as they
    // were when drawn here.
    printengine::installMarkPicturesDrawer([language = runtime::systemLanguage()] {
        printengine::MarkPictures pictures;
        pictures.borrador = toPicture(notValidIn(language));
        pictures.desarrollo = toPicture(notValidInDevelopmentIn(language));
        return pictures;
    });
}

}  // namespace F_IMAGENES
