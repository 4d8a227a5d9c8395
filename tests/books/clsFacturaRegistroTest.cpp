// The official-file record of an invoice record, checked against the records
// laid out by hand from the public record design (tests/refdata/golden).
#include "BooksFixture.h"

#include "books/clsFactura.h"
#include "objects/clsgestorObjetos.h"

#include <fstream>

namespace {

using bookstest::cur;
using books::clsFactura;
using runtime::Variant;

// A file that cannot be opened gives an empty list rather than an error here; the size check in
// the test that uses the list turns that into a failure.
std::vector<std::string> goldenRecords()
{
    std::ifstream in(std::string(OSTRELO_SOURCE_DIR) + "/tests/refdata/golden/official_records.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // With CRLF line ends getline may leave the carriage return on the line, and one extra
        // character would make an otherwise equal record differ.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

class RegistroOficial : public bookstest::BooksTest {
protected:
    // Builds a record with the parts that the official record needs beside the invoice itself: the
    // declarant with its NIF, the declaration and the instance that takes the additional data.
    // Book E gets record number 1, another letter number 2.
    runtime::CollectionPtr issued(const char* letter)
    {
        // The comparison goes through std::string because comparing two const char pointers would
        // compare addresses, not letters.
        const auto data = record(letter, letter == std::string("E") ? 1 : 2);
        auto declarante = instance("DECLARANTE");
        books::bookServices().objetos->AsignarValor("DECLARANTE", "NIF", Variant("B48123459"), *declarante);
        data->add(Variant(declarante), "DECLARANTE");
        data->add(Variant(instance("DECLARACION")), "DECLARACION");
        data->add(Variant(instance("DA_REG_FACTURA")), "DA_REG_FACTURA");
        set(*data, "LF_COM", "COM_NIF", Variant("12345678Z"));
        set(*data, "LF_COM", "COM_NOMBRE", Variant("CLIENTE UNO SA"));
        set(*data, "LF_COM", "COM_PAIS_OFICIAL", Variant("ES"));
        return data;
    }
};

TEST_F(RegistroOficial, IssuedRecordsOfBothBooksUseTheIssuedFormat)
{
    const std::vector<std::string> golden = goldenRecords();
    // The test reads golden[1] and golden[2], so it must stop here when fewer than three records
    // were loaded.
    ASSERT_GE(golden.size(), 3u);
    clsFactura factura;

    // The amounts agree with each other: 21% of 1000 is 210, the 5.2% surcharge is 52, and 1000 +
    // 210 + 52 gives the total of 1262.
    const auto e = issued("E");
    set(*e, "LF_COM", "COM_FECHA_EXPEDICION", Variant("15-03-2014"));
    set(*e, "LF_COM", "COM_FECHA_OPERACION", Variant("14-03-2014"));
    set(*e, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur("21")));
    set(*e, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("1000")));
    set(*e, "LF_COM", "COM_CUOTA_IMPUESTO", Variant(cur("210")));
    set(*e, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", Variant(cur("1262")));
    set(*e, "LF_COM", "COM_ID_FACTURA", Variant("F-2014/0001"));
    set(*e, "LF_EXP", "EXP_RECARGO_EQ_TIPO", Variant(cur("5.2")));
    set(*e, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", Variant(cur("52")));
    ASSERT_TRUE(factura.booCALCULAR_DatosAdicionales(*e));
    std::string text;
    ASSERT_TRUE(factura.booGenerarRegistro(*e, text));
    EXPECT_EQ(text, golden[1]);

    // A negative invoice: 7% of -100 is -7 and the total is -107, so the layout of signs is
    // checked as well.
    const auto f = issued("F");
    set(*f, "LF_COM", "COM_CLAVE_OPERACION", Variant("D"));
    set(*f, "LF_COM", "COM_SUPLIDOS", Variant("X"));
    set(*f, "LF_COM", "COM_FECHA_EXPEDICION", Variant("20-03-2014"));
    set(*f, "LF_COM", "COM_FECHA_OPERACION", Variant("20-03-2014"));
    set(*f, "LF_COM", "COM_TIPO_IMPOSITIVO", Variant(cur("7")));
    set(*f, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("-100")));
    set(*f, "LF_COM", "COM_CUOTA_IMPUESTO", Variant(cur("-7")));
    set(*f, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", Variant(cur("-107")));
    set(*f, "LF_COM", "COM_ID_FACTURA", Variant("R-2014/0001"));
    set(*f, "LF_EXP", "EXP_ID_RECTIFICADA", Variant("F-2014/0001"));
    ASSERT_TRUE(factura.booCALCULAR_DatosAdicionales(*f));
    // The text still holds the first record, so the call must replace it and not append to it.
    ASSERT_TRUE(factura.booGenerarRegistro(*f, text));
    EXPECT_EQ(text, golden[2]);
    EXPECT_EQ(get(*f, "DA_REG_FACTURA", "NIF_DECLARANTE"), Variant("B48123459"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(RegistroOficial, RecordWithoutAdditionalDataOrBookFails)
{
    clsFactura factura;
    const auto data = record("U", 1);
    // The text starts as "x" so that the check for an empty one proves that the failing call
    // clears it.
    std::string text = "x";
    // Two answers are queued because both failing calls show a message.
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(factura.booCALCULAR_DatosAdicionales(*data));
    EXPECT_FALSE(factura.booGenerarRegistro(*data, text));
    EXPECT_EQ(text, "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "");
}

}  // namespace
