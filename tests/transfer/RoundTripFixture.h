// A return with two records in each of the seven books, its official file
// written, and the importer's windows answered by the test: what the import
// round trip, the failing-write and the killed-import tests share.
#pragma once

#include "returns/ReturnsFixture.h"

#include "app/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "declarants/clsDeclarante.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "returns/clsDeclaracion340.h"
#include "transfer/clsImportador340.h"

#include <filesystem>
#include <functional>

namespace transfertest {

using returnstest::Values;


// A owner whose tax identifier the import's check of the owner takes.
inline const Values kHeader{{"IDENTIFICATIVO", "12345678Z_20140309170503_042"},
                     {"NIF", "12345678Z"},
                     {"PERIODO", "03"},
                     {"TIPO", "N"},
                     {"MOTIVO", "D"},
                     {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};

// Lays the caller's values over a set of defaults, so a record names only the fields in which it
// differs.
inline Values common(Values values)
{
    Values base{{"COM_CLAVE_ID", "1"}, {"COM_CLAVE_OPERACION", ""}, {"COM_BASE_IMPONIBLE_COSTE", "0"},
                {"COM_FECHA_EXPEDICION", "15-03-2014"}, {"COM_FECHA_OPERACION", "14-03-2014"}, {"COM_PAIS", "ES"},
                {"COM_TIPO_IMPOSITIVO", "21"}};
    // Assignment by key lets the caller win where both have the key and adds the keys that base
    // lacks: a given COM_PAIS would replace "ES", while COM_NIF is simply added.
    for (auto& [key, value] : values) base[key] = value;
    return base;
}

// Stands in for the import's windows so that it runs with nobody at the screen: progress is
// swallowed, cancel is never reported and the final report is kept and answered with true.
class Accepting : public transfer::VentanasImportacion {
public:
    class Progress : public transfer::ProgresoImportacion {
    public:
        void Inicializar(const std::string&, std::int64_t) override {}
        void Mostrar() override {}
        void EstablecerAvance(std::int64_t) override {}
        void EstablecerMensaje(const std::string&) override {}
        // Constant, and the setter below drops its argument, so a cancel can't be seen here even
        // after one was set.
        bool booCancelarPulsado() const override { return false; }
        void booCancelarPulsado(bool) override {}
        void Descargar() override {}
    };
    // A copy of the latest report, still readable once the import has returned; each new report
    // overwrites it.
    transfer::InformeImportacion last;
    std::function<void()> onReport;  // runs when the report would show
    std::unique_ptr<transfer::ProgresoImportacion> objProgreso() override { return std::make_unique<Progress>(); }
    bool booInforme(const transfer::InformeImportacion& informe) override
    {
        last = informe;
        // Runs after last is stored, so the callback can already read the report. It may be left
        // unset: calling an empty std::function would throw, hence the check.
        if (onReport) onReport();
        return true;
    }
};

class RoundTrip : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        windows = std::make_shared<Accepting>();
        // The windows installed before are kept, because TearDown has to put them back for the
        // tests that follow.
        previous = transfer::installImportWindows(windows);
        const auto data = this->declarant("12345678Z", "EMPRESA EJEMPLO SL", "O", "GARCIA LOPEZ ANA", "944123456");
        ASSERT_TRUE(declarants::clsDeclarante().booGUARDAR(*data, true, "C"));
        data->find("DECLARANTE")->tryGetCollection(owner);
        headerInstance = header(kHeader);
        book = newReturn(owner, headerInstance);
        // The loop and the file generation below dereference book, so a null one must end SetUp
        // here.
        ASSERT_TRUE(book);
        const std::pair<const char*, const char*> books[] = {{"E", "EXP"}, {"F", "EXP"}, {"R", "REC"}, {"S", "REC"},
                                                              {"I", "BIN"}, {"J", "BIN"}, {"U", "OPI"}};
        // Counts on across the books, from 1 to 14, and scales the amounts, so each record has its
        // own figures and a swapped or lost one shows. S-2 is the eighth: base 800, tax 168, total
        // 968.
        int n = 0;
        for (const auto& [letter, kind] : books) {
            for (int record = 1; record <= 2; ++record) {
                ++n;
                const std::string id = std::string(letter) + "-" + std::to_string(record);
                Values own;
                // kind is a plain char pointer; without the std::string, == would compare
                // addresses instead of text.
                if (std::string(kind) == "EXP") own = {{"EXP_NUM_FACTURAS", "1"}, {"EXP_NUM_REGISTROS", "1"}, {"EXP_SITUACION", "0"}};
                if (std::string(kind) == "REC")
                    own = {{"REC_NUM_FACTURAS_FICHERO", "000000000000000001"}, {"REC_NUM_REGISTROS", "1"},
                           {"REC_CUOTA_DEDUCIBLE", std::to_string(21 * n)}};
                if (std::string(kind) == "BIN")
                    own = {{"BIN_PRORRATA_ANUAL", "80"}, {"BIN_REGUL_ANUAL", "-150.25"}, {"BIN_REGUL_DEDUCCION", "0"},
                           {"BIN_FECHA_INICIO_UTIL", "01-01-2014"}, {"BIN_ID_BIEN", "BIEN " + id}};
                if (std::string(kind) == "OPI")
                    own = {{"OPI_TIPO_OPERACION", "A"}, {"OPI_CLAVE_DECLARADO", "D"}, {"OPI_CODIGO_ESTADO", "FR"},
                           {"OPI_PLAZO_OP", "30"}, {"OPI_DESCRIPCION_BIEN", "MAQUINA " + id}};
                addRecord(*book, letter,
                          common({{"COM_NUM_REGISTRO", std::to_string(record)}, {"COM_NIF", "A01111111"},
                                  {"COM_NOMBRE", "PROVEEDOR " + id}, {"COM_ID_FACTURA", id},
                                  {"COM_BASE_IMPONIBLE", std::to_string(100 * n)},
                                  {"COM_CUOTA_IMPUESTO", std::to_string(21 * n)},
                                  {"COM_IMPORTE_TOTAL_FACTURA", std::to_string(121 * n)}}),
                          own);
            }
        }
        original = (workFolder / "original.txt").string();
        ASSERT_TRUE(returns::clsDeclaracion340().booGenerarFicheroDeclaracion(
            *book->Dtb(), *dataOf(owner, headerInstance), original, *errorList()));
        // Messages left by the steps above are dropped, so a test finds only those of its own
        // actions.
        testsupport::ui().clear();
    }
    void TearDown() override
    {
        // The fixture's hold on the book ends before the base class tears down what lies beneath
        // it.
        book.reset();
        transfer::installImportWindows(previous);
        ReturnsTest::TearDown();
    }
    // Flattens the book tables to text, one "table|field|field" line per row, so that two
    // databases can be compared as plain vectors. Errors aren't reported: a table that can't be
    // opened just adds no lines.
    std::vector<std::string> bookRows(db::Database& database)
    {
        std::vector<std::string> out;
        std::vector<std::string> tables;
        db::Error error;
        database.tableNames(tables, error);
        for (const std::string& table : tables) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (table.rfind("XUQTDAT_", 0) != 0) continue;
            db::Recordset rs;
            if (!database.openRecordset("SELECT * FROM " + table + " ORDER BY COM_NUM_REGISTRO", rs, error)) continue;
            while (!rs.isEOF()) {
                std::string line = table;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    // Declared anew for each field, so a value that isn't filled in can't repeat
                    // the previous column's.
                    std::string text;
                    rs.text(i, text);
                    line += "|" + text;
                }
                out.push_back(line);
                rs.moveNext(error);
            }
        }
        return out;
    }

    // Shared with the installed windows, so a test can set onReport before an import and read last
    // after it.
    std::shared_ptr<Accepting> windows;
    std::shared_ptr<transfer::VentanasImportacion> previous;
    runtime::CollectionPtr owner, headerInstance;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::string original;
};


}  // namespace transfertest
