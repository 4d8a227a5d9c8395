// Printing a list as a fixed-pitch listing: on the default printer in the
// caller's font and orientation, or into a text file. The listing's lines are
// made by ListingText; here they are only sent to their destination.
#include "base/ui/clsListView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTreeWidget>

#include "base/RegionalForms.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace {

// Both roles are read from the header item: the alignment goes into the listing's headers, and the
// tag supplies a column's width when the caller gives none. The code that stores these values must
// use the same role numbers.
constexpr int AlignmentRole = Qt::UserRole + 2;
constexpr int TagRole = Qt::UserRole + 1;

// The hourglass for the length of the listing.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to an object's lifetime keeps them balanced on early returns and exceptions too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Copies the bound widget's header and top-level rows into plain texts, in the order the widget
// holds them now, and hands them to the listing builder with the current time. Without a widget,
// headers and rows stay empty, but the title and extra lines are still passed on.
std::vector<listing::Line> clsListView::lineasListado(const std::string& p_strTitulo,
                                                      const std::vector<std::int32_t>& widths,
                                                      const runtime::Collection* p_colTitulos)
{
    std::vector<listing::Header> headers;
    std::vector<std::vector<std::string>> rows;
    const int columns = headerCount();
    if (m_control) {
        for (int c = 0; c < columns; ++c)
            headers.push_back({m_control->headerItem()->text(c).toStdString(),
                               m_control->headerItem()->data(c, AlignmentRole).toInt()});
        for (int r = 0; r < m_control->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = m_control->topLevelItem(r);
            std::vector<std::string> cells;
            for (int c = 0; c < columns; ++c) cells.push_back(item->text(c).toStdString());
            rows.push_back(std::move(cells));
        }
    }
    std::vector<std::string> extra;
    if (p_colTitulos) {
        for (const runtime::Variant& title : *p_colTitulos) {
            std::string text;
            title.toString(text);
            extra.push_back(text);
        }
    }
    return listing::buildListing(p_strTitulo, widths, headers, rows, extra, platform::clock().now(),
                                 m_variante == Variante::Impresion ? listing::Etiquetas::Castellano
                                                                   : listing::Etiquetas::Bilingues);
}

bool clsListView::printLines(QPrinter& printer, const std::vector<listing::Line>& lines, const std::string& font,
                             std::int32_t size)
{
    QPainter painter;
    // Nothing has been drawn when this fails; Imprimir turns the false result into a Failure.
    if (!painter.begin(&printer)) return false;
    // A size of zero or less falls back to 9 points.
    QFont regular(QString::fromStdString(font), size > 0 ? size : 9);
    regular.setStyleHint(QFont::TypeWriter);
    regular.setFixedPitch(true);
    QFont bold = regular;
    bold.setBold(true);
    // Measured against the printer, not the screen, so that line height, page height and y all
    // count in the printer's own pixels. Bold lines advance by the regular font's spacing as well.
    const int lineHeight = QFontMetrics(regular, &printer).lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 0;
    for (const listing::Line& line : lines) {
        // Tested before drawing, so a page is started only when a line is waiting for it. With a
        // line height of 150 and a page height of 1000, six lines end at 900; the seventh would
        // reach 1050 and goes to the top of a new page.
        if (y + lineHeight > pageHeight) {
            printer.newPage();
            y = 0;
        }
        painter.setFont(line.bold ? bold : regular);
        // drawText takes the baseline, so the ascent is added to make y the top of the line.
        painter.drawText(0, y + QFontMetrics(painter.font(), &printer).ascent(), QString::fromStdString(line.text));
        y += lineHeight;
    }
    return painter.end();
}

void clsListView::Imprimir(const std::string& p_strTitulo, const runtime::Collection* p_colAnchos,
                           std::int32_t p_lngOrientacion, const std::string& p_strFont, std::int32_t p_lngTama,
                           const runtime::Collection* p_colTitulos, const std::string& p_strFichero)
{
    WaitCursor hourglass;
    const std::string title = runtime::systemText("base.titlePrint");
    // Collects the outcome of both preparation steps: the printer check runs even if reading the
    // widths failed, and either failure stops the listing before any output.
    bool failed = false;
    std::vector<std::int32_t> widths;
    failed |= !platform::guarded(title, [&] {
        // Only a null collection selects the header tags; an empty one gives an empty list of
        // widths. The first item that doesn't convert to a number ends the step.
        if (p_colAnchos) {
            for (const runtime::Variant& item : *p_colAnchos) {
                std::int32_t width = 0;
                runtime::Error error;
                if (!item.toLong(width, &error)) throw platform::Failure(error.description, int(error.number));
                widths.push_back(width);
            }
        } else {
            std::vector<std::string> tags;
            if (m_control)
                for (int c = 0; c < headerCount(); ++c)
                    tags.push_back(m_control->headerItem()->data(c, TagRole).toString().toStdString());
            widths = listing::widthsFromTags(tags);
        }
        return true;
    });
    const bool toPrinter = p_strFichero.empty();
    // A listing written to a file needs no printer, so the check is left out there.
    if (toPrinter)
        failed |= !platform::guarded(title, [&] {
            if (QPrinterInfo::defaultPrinter().isNull())
                throw platform::Failure(runtime::systemText("base.noDefaultPrinter"), 482);
            return true;
        });
    if (failed) return;

    const std::vector<listing::Line> lines = lineasListado(p_strTitulo, widths, p_colTitulos);
    if (!toPrinter) {
        listing::writeListingFile(p_strFichero, lines);
        return;
    }
    platform::guarded(title, [&] {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        // Only 2 selects landscape; every other value, 0 included, prints portrait.
        printer.setPageOrientation(p_lngOrientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!printLines(printer, lines, p_strFont, p_lngTama))
            throw platform::Failure(runtime::systemText("base.printFailed", {printer.printerName().toStdString()}), 482);
        return true;
    });
}
