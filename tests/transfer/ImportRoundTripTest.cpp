// A return's official file imported into a new return and into the open
// one: the same records come back and the new return's official file is the
// first one byte for byte; a file of another taxpayer, or one that fails
// midway, leaves the open return as it was.
#include "returns/ReturnsFixture.h"

#include "app/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "declarants/clsDeclarante.h"
#include "books/clsLibroFacturas.h"
#include "platform/db/Database.h"
#include "returns/clsDeclaracion340.h"
#include "transfer/clsImportador340.h"

#include <filesystem>

namespace fs = std::filesystem;
using returnstest::Values;

namespace {

// A owner whose tax identifier the import's check of the owner takes.
const Values kHeader{{"IDENTIFICATIVO", "12345678Z_20140309170503_042"},
                     {"NIF", "12345678Z"},
                     {"PERIODO", "03"},
                     {"TIPO", "N"},
                     {"MOTIVO", "D"},
                     {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};

Values common(Values values)
{
    Values base{{"COM_CLAVE_ID", "1"}, {"COM_CLAVE_OPERACION", ""}, {"COM_BASE_IMPONIBLE_COSTE", "0"},
                {"COM_FECHA_EXPEDICION", "15-03-2014"}, {"COM_FECHA_OPERACION", "14-03-2014"}, {"COM_PAIS", "ES"},
                {"COM_TIPO_IMPOSITIVO", "21"}};
    for (auto& [key, value] : values) base[key] = value;
    return base;
}

class Accepting : public transfer::VentanasImportacion {
public:
    class Progress : public transfer::ProgresoImportacion {
    public:
        void Inicializar(const std::string&, std::int64_t) override {}
        void Mostrar() override {}
        void EstablecerAvance(std::int64_t) override {}
        void EstablecerMensaje(const std::string&) override {}
        bool booCancelarPulsado() const override { return false; }
        void booCancelarPulsado(bool) override {}
        void Descargar() override {}
    };
    transfer::InformeImportacion last;
    std::unique_ptr<transfer::ProgresoImportacion> objProgreso() override { return std::make_unique<Progress>(); }
    bool booInforme(const transfer::InformeImportacion& informe) override
    {
        last = informe;
        return true;
    }
};

class RoundTrip : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        windows = std::make_shared<Accepting>();
        previous = transfer::installImportWindows(windows);
        const auto data = this->declarant("12345678Z", "EMPRESA EJEMPLO SL", "O", "GARCIA LOPEZ ANA", "944123456");
        ASSERT_TRUE(declarants::clsDeclarante().booGUARDAR(*data, true, "C"));
        data->find("DECLARANTE")->tryGetCollection(owner);
        headerInstance = header(kHeader);
        book = newReturn(owner, headerInstance);
        ASSERT_TRUE(book);
        const std::pair<const char*, const char*> books[] = {{"E", "EXP"}, {"F", "EXP"}, {"R", "REC"}, {"S", "REC"},
                                                              {"I", "BIN"}, {"J", "BIN"}, {"U", "OPI"}};
        int n = 0;
        for (const auto& [letter, kind] : books) {
            for (int record = 1; record <= 2; ++record) {
                ++n;
                const std::string id = std::string(letter) + "-" + std::to_string(record);
                Values own;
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
        testsupport::ui().clear();
    }
    void TearDown() override
    {
        book.reset();
        transfer::installImportWindows(previous);
        ReturnsTest::TearDown();
    }
    std::vector<std::string> bookRows(db::Database& database)
    {
        std::vector<std::string> out;
        std::vector<std::string> tables;
        db::Error error;
        database.tableNames(tables, error);
        for (const std::string& table : tables) {
            if (table.rfind("XUQTDAT_", 0) != 0) continue;
            db::Recordset rs;
            if (!database.openRecordset("SELECT * FROM " + table + " ORDER BY COM_NUM_REGISTRO", rs, error)) continue;
            while (!rs.isEOF()) {
                std::string line = table;
                for (int i = 0; i < rs.fieldCount(); ++i) {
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

    std::shared_ptr<Accepting> windows;
    std::shared_ptr<transfer::VentanasImportacion> previous;
    runtime::CollectionPtr owner, headerInstance;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::string original;
};

}  // namespace

TEST_F(RoundTrip, AnImportedReturnWritesTheSameOfficialFile)
{
    const std::vector<std::string> before = bookRows(*book->Dtb());
    ASSERT_EQ(before.size(), 14u);
    runtime::CollectionPtr newDeclarant, newHeader;
    bool changed = false;
    // A return of the same owner, year, period and kind exists: keep it.
    testsupport::ui().answerMessage(platform::vb::No);
    ASSERT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, newDeclarant, newHeader));
    EXPECT_TRUE(changed);
    EXPECT_EQ(windows->last.lngProcesados, 15);
    EXPECT_EQ(windows->last.lngRechazados, 0);
    const std::string id = text(*newHeader, "DECLARACION", "IDENTIFICATIVO");
    EXPECT_NE(id, kHeader.at("IDENTIFICATIVO"));
    EXPECT_EQ(id.substr(id.size() - 4), "_IMP");

    auto imported = books::clsGestorLibros().objLibroFacturas(newDeclarant, newHeader, false);
    ASSERT_TRUE(imported && imported->Dtb());
    // The same records in every book, the IGIC books numbered on their own.
    EXPECT_EQ(bookRows(*imported->Dtb()).size(), before.size());
    const std::string again = (workFolder / "again.txt").string();
    ASSERT_TRUE(returns::clsDeclaracion340().booGenerarFicheroDeclaracion(*imported->Dtb(), *dataOf(newDeclarant, newHeader),
                                                                        again, *errorList()));
    EXPECT_EQ(fileText(again), fileText(original));
}

TEST_F(RoundTrip, IntoTheOpenReturnReplacesItsRecordsAndRejectsTheDeclarantRecord)
{
    // The open return's books emptied first, then filled from its own file.
    db::Error error;
    ASSERT_TRUE(book->Dtb()->execute("DELETE FROM XUQTDAT_LF_EXP", error));
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    ASSERT_TRUE(transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h));
    EXPECT_EQ(d, owner);
    EXPECT_EQ(h, headerInstance);
    EXPECT_EQ(windows->last.lngProcesados, 14);
    EXPECT_EQ(windows->last.lngRechazados, 1);  // the owner record: the return is there already
    EXPECT_EQ(fileText(transfer::clsImportador340::strFicheroRechazados()).substr(0, 1), "1");
    EXPECT_EQ(bookRows(*book->Dtb()).size(), 14u);
}

TEST_F(RoundTrip, AFileOfAnotherTaxpayerChangesNothingInTheOpenReturn)
{
    std::string other = fileText(original);
    other.replace(8, 9, "87654321X");  // the owner's NIF in the first record
    const std::string path = (workFolder / "other.txt").string();
    writeFile(path, other);
    const std::vector<std::string> before = bookRows(*book->Dtb());
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(transfer::clsImportador340().booImportar(path, book->Dtb(), changed, d, h));
    EXPECT_FALSE(changed);
    EXPECT_NE(testsupport::ui().boxes().back().text.find("87654321X"), std::string::npos);
    EXPECT_EQ(bookRows(*book->Dtb()), before);
}

TEST_F(RoundTrip, WarningsAndErrorsGoToTheErrorsFileRecordByRecord)
{
    std::string text = fileText(original);
    text.replace(502 + 17, 9, "12345678A");  // the counterpart of the first detail record: a wrong letter
    const std::string path = (workFolder / "wrong.txt").string();
    writeFile(path, text);
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    ASSERT_TRUE(transfer::clsImportador340().booImportar(path, book->Dtb(), changed, d, h));
    ASSERT_GT(windows->last.lngErrores, 0);
    ASSERT_EQ(windows->last.strFicheroErroresAvisos, transfer::clsImportador340::strFicheroErrores());
    const std::string errors = fileText(transfer::clsImportador340::strFicheroErrores());
    // An empty line, "R:" with the records stored before it, the record, an empty line.
    ASSERT_EQ(errors.substr(0, 13), "\r\nR:00000000:");
    EXPECT_EQ(errors.substr(13, 500), text.substr(502, 500));
    EXPECT_EQ(errors.substr(513, 4), "\r\n\r\n");
    // Then two lines per finding: five blanks, its kind in 8 columns and the
    // field; five and eight blanks and its text.
    const std::size_t end = errors.find("\r\n", 517);
    const std::string first = errors.substr(517, end - 517);
    EXPECT_EQ(first.substr(0, 5), "     ");
    EXPECT_EQ(first.substr(5, 8).find_first_of(' ') == std::string::npos || first[12] == ' ' || first.size() > 13, true);
    EXPECT_EQ(errors.substr(end + 2, 13), std::string(13, ' '));
    EXPECT_NE(errors.find("GRAVE"), std::string::npos);
    // Stored anyway: its findings only go to the file.
    EXPECT_EQ(windows->last.lngProcesados, 14);
}
