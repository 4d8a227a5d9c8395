// The printer destination of the listings: one print job for every listing
// of a run, each page landscape in Courier New 6 points, a new sheet for each
// page (and for the rest of a page that does not fit the paper). The job is
// sent at Terminar and thrown away at Abortar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QPainter>

#include "listings/ListingOutput.h"

class QPrinter;
class QPrinterInfo;

namespace listingsui {

class ListingPrinter : public listings::ListingOutput {
public:
    // Prints on the printer as the caller set it up (a PDF file too).
    explicit ListingPrinter(QPrinter& printer);
    ~ListingPrinter() override;

    void EscribirPagina(const std::vector<std::string>& p_Lineas) override;
    // Ends the job so the pages are sent; false when the printer refused it.
    bool Terminar();
    // Drops the job: nothing is printed.
    void Abortar();
    bool booHaImpreso() const { return m_pages > 0; }

private:
    bool begin();

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    int m_pages = 0;
    bool m_failed = false;
};

// The installed printer whose name, trimmed and in capitals, is the given
// one's; false when none is.
bool findPrinter(const std::string& p_strNombre, QPrinterInfo& p_Impresora);

// The application's current printer: the system's default until a listing
// or a dialog chooses another.
std::string currentPrinterName();
void setCurrentPrinterName(const std::string& p_strNombre);

}  // namespace listingsui
