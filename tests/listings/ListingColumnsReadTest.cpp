// A listing reads of a book's rows only the texts its lines read: those its
// columns show and those the calculation reads to work them out. Made so, it
// gives the same pages and boxes as the same listing reading every column,
// on a book whose records take each road of the calculation where a stored
// text tells, and whose other texts hold bytes that are no characters.
#include "ListingsFixture.h"

#include <string>
#include <vector>

#include "platform/UserInterface.h"
#include "support/TestEnvironment.h"

namespace listingstest {
namespace {

using listings::clsListadoFacturas;

// The columns of the shipped listing of issued invoices.
const std::vector<Column> ShippedColumns = {
    {"NUM_REGISTRO", 10, "LF_COM", "COM_NUM_REGISTRO", "D", "Nº reg.", "Erreg. zk."},
    {"FECHA_EXPEDICION", 10, "LF_COM", "COM_FECHA_EXPEDICION", "C", "Fecha exp.", "Igor. data"},
    {"ID_FACTURA", 20, "LF_COM", "COM_ID_FACTURA", "I", "Nº de factura", "Faktura-zenbakia"},
    {"IDENTIFICATIVO", 20, "LF_COM", "COM_IDENTIFICATIVO_LISTADOS", "I", "NIF", "IFZ"},
    {"NOMBRE", 40, "LF_COM", "COM_NOMBRE", "I", "Nombre", "Izena"},
    {"BASE_IMPONIBLE", 15, "LF_COM", "COM_BASE_IMPONIBLE", "D", "Base", "Oinarria"},
    {"TIPO_IMPOSITIVO", 10, "LF_COM", "COM_TIPO_IMPOSITIVO", "D", "Tipo", "Tasa"},
    {"CUOTA_IMPUESTO", 14, "LF_COM", "COM_CUOTA_IMPUESTO", "D", "Cuota", "Kuota"},
    {"RECARGO_EQ_CUOTA", 14, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", "D", "Recargo", "Errekargua"},
    {"IMPORTE_TOTAL", 15, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", "D", "Total", "Osoa"},
};

// Bytes that are no UTF-8, in every text of the book that no line reads.
constexpr const char* Odd = "CAST(X'C328FF' AS TEXT)";

class ListingColumnsReadTest : public ListingsTest {
protected:
    // The record's columns set as given, and every text no line reads set to
    // bytes that are no characters (a date to no date).
    void setRecord(int number, const std::string& assignments)
    {
        std::string odd;
        for (const char* column : {"COM_NIF_REPRESENTANTE", "COM_PAIS_OFICIAL", "COM_NUM_ID_OFICIAL",
                                   "COM_IDENTIFICATIVO_LISTADOS", "COM_SUPLIDOS", "EXP_INTERVALO_INICIO",
                                   "EXP_INTERVALO_FIN", "EXP_ID_RECTIFICADA", "EXP_REFERENCIA", "EXP_COD_MEDIO",
                                   "EXP_MEDIO"})
            odd += std::string(column) + " = " + Odd + ", ";
        const std::string sql = "UPDATE XUQTDAT_LF_EXP SET " + odd +
                                "COM_FECHA_OPERACION = '2014XX01', EXP_FECHA_COBRO = '2014XX01', "
                                "COM_FECHA_EXPEDICION = '20140301', COM_ID_FACTURA = 'F-" +
                                std::to_string(number) + "', " + assignments +
                                " WHERE COM_NUM_REGISTRO = " + std::to_string(number);
        db::Error error;
        ASSERT_TRUE(book->Dtb()->executeNative(sql, error)) << error.description << "\n" << sql;
    }

    void fill()
    {
        addInvoices(std::vector<Invoice>(9, {"CLIENTE", "100", "21", "21"}));
        // A plain one, with a Spanish tax identifier.
        setRecord(1, "COM_NIF = 'B12345674'");
        // No tax with key S: the base, rate and quota are calculated as nothing.
        setRecord(2, "COM_CLAVE_OPERACION = 'S'");
        // No tax identifier with key B: the name of an unknown counterpart.
        setRecord(3, "COM_NIF = '', COM_CLAVE_OPERACION = 'B'");
        // A foreign counterpart: its country before its number.
        setRecord(4, "COM_CLAVE_ID = 2, COM_PAIS = 'FR', COM_NUM_ID = '12345678901'");
        // Key X and a total equal to the base: kept, unless changed on the form.
        setRecord(5, "COM_CLAVE_OPERACION = 'X', COM_IMPORTE_TOTAL_FACTURA = 100");
        setRecord(6, "COM_CLAVE_OPERACION = 'X', COM_IMPORTE_TOTAL_FACTURA = 100, COM_MODIFICADO_PAN = 'X'");
        // The surcharge: from its rate, and with key D and no base as stored.
        setRecord(7, "EXP_RECARGO_EQ_TIPO = 5.2");
        setRecord(8, "COM_CLAVE_OPERACION = 'D', COM_BASE_IMPONIBLE = 0, EXP_RECARGO_EQ_CUOTA = 3.5");
        // A number its property does not take, in a column no line shows.
        setRecord(9, "EXP_EJ_METALICO = 'DOS'");
    }

    struct Outcome {
        std::vector<std::vector<std::string>> pages;
        std::vector<std::string> boxes;
    };

    Outcome produce(bool everyColumn, int workers)
    {
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        auto loaded = catalogue({issuedListing(ShippedColumns, issuedRates())});
        clsListadoFacturas& listing = *loaded->colListados()[0];
        listing.readEveryColumn = everyColumn;
        listing.workerSettings = {workers, 2, 0};
        Outcome out;
        PageCapture pages;
        bool stopped = true;
        EXPECT_TRUE(listing.GenerarInforme(book->Dtb(), false, false, "", "", "", pages, stopped));
        EXPECT_FALSE(stopped);
        out.pages = pages.pages;
        for (const auto& box : testsupport::ui().boxes()) out.boxes.push_back(box.title + "|" + box.text);
        return out;
    }
};

TEST_F(ListingColumnsReadTest, TheTextsNoLineReadsAreLeftUnreadAndChangeNothing)
{
    fill();
    const Outcome every = produce(true, 0);
    ASSERT_EQ(every.pages.size(), 1u);
    // The refused number is told once, at its record.
    ASSERT_EQ(every.boxes.size(), 1u);
    for (int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        const Outcome read = produce(false, workers);
        EXPECT_EQ(read.pages, every.pages);
        EXPECT_EQ(read.boxes, every.boxes);
    }
}

}  // namespace
}  // namespace listingstest
