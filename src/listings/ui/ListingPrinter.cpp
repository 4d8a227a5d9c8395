// Listing pages on a Qt printer.
#include "listings/ui/ListingPrinter.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "runtime/Text.h"

namespace listingsui {

namespace {

// Held inside the function so that it is built on first use; one name serves the whole
// application.
std::string& chosenPrinter()
{
    static std::string name;
    return name;
}

}  // namespace

// Only stores the reference and the font: the printer must outlive this object, and no job starts
// before the first page.
ListingPrinter::ListingPrinter(QPrinter& printer) : m_printer(printer)
{
    m_font = QFont("Courier New", 6);
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
}

// A job not ended by Terminar is dropped; after Terminar the painter is inactive and this does
// nothing.
ListingPrinter::~ListingPrinter() { Abortar(); }

bool ListingPrinter::begin()
{
    if (m_painter.isActive()) return true;
    // A refusal is remembered, so later pages do not try again.
    if (m_failed) return false;
    // Set before the painter begins, as it applies to the first page.
    m_printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_painter.begin(&m_printer)) {
        m_failed = true;
        return false;
    }
    m_painter.setFont(m_font);
    return true;
}

void ListingPrinter::EscribirPagina(const std::vector<std::string>& p_Lineas)
{
    if (!begin()) return;
    if (m_pages > 0) m_printer.newPage();
    ++m_pages;
    const QFontMetrics metrics(m_font, &m_printer);
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height();
    int y = 0;
    for (const std::string& line : p_Lineas) {
        if (y + lineHeight > pageHeight) {
            m_printer.newPage();
            y = 0;
        }
        // drawText takes the baseline, hence the ascent.
        m_painter.drawText(0, y + metrics.ascent(), QString::fromStdString(line));
        y += lineHeight;
    }
}

bool ListingPrinter::Terminar()
{
    // A run without pages never began a job and counts as success.
    if (!m_painter.isActive()) return !m_failed;
    return m_painter.end() && !m_failed;
}

void ListingPrinter::Abortar()
{
    if (!m_painter.isActive()) return;
    // Must precede end, which would otherwise send the pages.
    m_printer.abort();
    m_painter.end();
}

bool findPrinter(const std::string& p_strNombre, QPrinterInfo& p_Impresora)
{
    const std::string wanted = runtime::trimUpper(p_strNombre);
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        if (runtime::trimUpper(printer.printerName().toStdString()) == wanted) {
            p_Impresora = printer;
            return true;
        }
    return false;
}

std::string currentPrinterName()
{
    if (chosenPrinter().empty()) return QPrinterInfo::defaultPrinterName().toStdString();
    return chosenPrinter();
}

void setCurrentPrinterName(const std::string& p_strNombre) { chosenPrinter() = p_strNombre; }

}  // namespace listingsui
