// What the listing tests share: the invoice-book services of the shipped
// reference database, a fixed clock, a reference database of the test's own
// holding the listing definitions it asks for, a book to fill, and a
// destination that keeps the pages it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "books/BooksFixture.h"
#include "listings/ListingOutput.h"
#include "listings/ListingWindow.h"
#include "listings/clsGestorListados.h"
#include "platform/db/Database.h"

namespace listingstest {

struct Column {
    std::string campo;
    int longitud;
    std::string objeto;
    std::string propiedad;
    std::string alineacion;
    std::string desCas;
    std::string desEus;
};

struct Listing {
    std::string codigo;
    int orden;
    std::string objeto;
    std::string igic;
    std::string desCas;
    std::string desEus;
    std::string consultaNormal;
    std::vector<Column> columnas;
};

class PageCapture : public listings::ListingOutput {
public:
    void EscribirPagina(const std::vector<std::string>& p_Lineas) override { pages.push_back(p_Lineas); }
    std::vector<std::vector<std::string>> pages;
};

// A window whose Stop is pressed by the time the given record asks for it
// (it is asked after every record); it keeps the progress texts it is told.
class StoppingWindow : public listings::ListingWindow {
public:
    explicit StoppingWindow(int stopAt) : m_stopAt(stopAt) {}
    void MensajeProgreso(const std::string& p_strMensaje) override { told.push_back(p_strMensaje); }
    bool booDetenerPulsado() const override
    {
        if (++m_calls == m_stopAt) m_pressed = true;
        return m_pressed;
    }
    void setDetenerPulsado(bool p_booPulsado) override { m_pressed = p_booPulsado; }
    std::vector<std::string> told;

private:
    int m_stopAt;
    mutable int m_calls = 0;
    mutable bool m_pressed = false;
};

// One invoice of the issued book.
struct Invoice {
    std::string nombre;
    std::string base;
    std::string tipo;
    std::string cuota;
};

class ListingsTest : public bookstest::BooksTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A reference database holding exactly these listings.
    db::Database& reference(const std::vector<Listing>& listings);
    // Loads the catalogue over the test's reference database.
    std::unique_ptr<listings::clsGestorListados> catalogue(const std::vector<Listing>& listings,
                                                           listings::ListingWindow* window = nullptr);
    // Invoices numbered 1.. in the issued book of the test's return.
    void addInvoices(const std::vector<Invoice>& invoices);
    void addNumberedInvoices(int count, const std::vector<std::string>& rates);
    void writeSettings(const std::string& text);

    std::shared_ptr<books::clsLibroFacturas> book;
    db::Database referenceDb;
};

// A listing of the issued book with the given columns and rate query.
Listing issuedListing(std::vector<Column> columns, std::string rateQuery = {});
// The rate query of the issued book as the shipped listings have it.
std::string issuedRates();

}  // namespace listingstest
