// The printer surface over Qt: a QPrinter at 1440 dots per inch, so that a
// device unit is a twip, on the chosen CUPS queue or into a PDF file. The
// document starts with its first drawing and a page advance waits until
// something is drawn on the next page, so ending a document right after an
// advance gives no blank sheet. Blank forms are SVG (drawn with Qt SVG),
// other images are read by QImage. Font names of the definitions are mapped
// to the metric-compatible faces installed here ("COURIER NEW" is Liberation
// Mono, of the same advance).
#pragma once

#include "printengine/B_PRINTER.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;

namespace printengineui {

class QtPrinterSurface : public printengine::PrinterSurface {
public:
    QtPrinterSurface();
    ~QtPrinterSurface() override;

    // Every document goes into this PDF file instead of a queue (tests and
    // looks); an empty path goes back to the queues.
    void setPdfOutput(const QString& path);
    // Pages ended so far in the current or last document.
    int pagesPrinted() const { return m_pages; }

    std::vector<std::string> printers() override;
    std::string currentPrinter() override;
    void selectPrinter(const std::string& name) override;
    void prepare() override;
    void setFont(const std::string& name, double points) override;
    std::string fontName() override;
    double textHeight(const std::string& text) override;
    void setTextColor(int red, int green, int blue) override;
    void drawText(std::int32_t x, std::int32_t y, const std::string& text) override;
    bool drawImage(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override;
    void drawPictureAnd(const printengine::Picture& picture, std::int32_t x, std::int32_t y) override;
    void newPage() override;
    void endDocument() override;
    std::int32_t orientation() override { return m_orientation; }
    void setOrientation(std::int32_t orientation) override;
    bool printIntoPdf(const std::string& path) override;

    // The installed face the surface uses for a font name of the definitions.
    static QString installedFace(const std::string& name);
    // The size in twips an SVG blank form gives its root; empty when none.
    static QSizeF formSize(const QString& path);

private:
    // Starts the document when needed and takes the page advances owed.
    bool ready();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QString m_pdfPath;
    std::string m_printerName;
    QFont m_font;
    std::string m_requestedFont;
    QColor m_color = Qt::black;
    std::int32_t m_orientation = 1;
    int m_advancesOwed = 0;
    int m_pages = 0;
};

}  // namespace printengineui
