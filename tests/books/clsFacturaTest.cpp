// The invoice record between its stored row and its instances, the IGIC
// table renaming and the validation state.
#include "BooksFixture.h"

#include "base/FCC.h"
#include "books/clsFactura.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"

namespace {

using bookstest::cur;
using books::clsFactura;

// Tests that need a book, a record or the validator derive from the books fixture; the date
// conversion below needs none and is a plain TEST.
class Factura : public bookstest::BooksTest {};

// The stored form is year, month, day in eight digits, and the memory form is day-month-year with
// hyphens. Outer blanks are dropped first, so " 20140309 " gives "09-03-2014". Seven digits or a
// letter among them give an empty text. The calendar is not consulted: "20141332" becomes
// "32-13-2014".
TEST(clsFactura, StoredDateToMemoryDate)
{
    struct Case {
        const char* stored;
        const char* memory;
    } cases[] = {{" 20140309 ", "09-03-2014"}, {"2014039", ""}, {"2014030A", ""}, {"", ""}, {"20141332", "32-13-2014"}};
    clsFactura factura;
    for (const Case& c : cases) EXPECT_EQ(factura.strFecha8_BAS_MEM(c.stored), c.memory) << c.stored;
}

// Follows one received record from screen text to memory, into the table and back to screen text.
// The name carries an apostrophe, a comma and double quotes, which would break a statement that
// did not quote them properly.
TEST_F(Factura, RecordTravelsThroughScreenMemoryAndDatabase)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    const auto data = record("R", 1);
    set(*data, "LF_COM", "COM_NOMBRE", runtime::Variant("O'Donnell, Ane \"Ibar\""));
    set(*data, "LF_COM", "COM_BASE_IMPONIBLE", runtime::Variant(FCC::curPAN_MEM("-1.234,50", 2)));
    set(*data, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(cur("21")));
    set(*data, "LF_COM", "COM_CLAVE_OPERACION", runtime::Variant(" "));
    set(*data, "LF_COM", "COM_FECHA_EXPEDICION", runtime::Variant("09-03-2014"));
    clsFactura factura;
    // The calculation has to run before the record is stored, since the quotas read back further
    // down are never set by the test itself.
    ASSERT_TRUE(factura.booCALCULAR(*data, false));
    // The first argument chooses between adding a row (true) and updating the existing one
    // (false); the third chooses the IGIC table.
    ASSERT_TRUE(factura.booMEM_BAS(true, "LF_REC", false, *data, *book->Dtb()));

    db::Recordset rs;
    db::Error error;
    // The row is read with plain SQL, past booBAS_MEM, so that an error made alike in writing and
    // reading cannot hide: the date must really be stored as eight digits.
    ASSERT_TRUE(book->Dtb()->openRecordset("SELECT COM_FECHA_EXPEDICION, COM_NOMBRE FROM XUQTDAT_LF_REC", rs, error));
    EXPECT_EQ(rs.field(0), runtime::Variant("20140309"));
    EXPECT_EQ(rs.field(1), runtime::Variant("O'Donnell, Ane \"Ibar\""));

    runtime::Collection back;
    ASSERT_TRUE(factura.booBAS_MEM("LF_REC", false, 1, *book->Dtb(), back));
    EXPECT_EQ(get(back, "LF_COM", "COM_NOMBRE"), runtime::Variant("O'Donnell, Ane \"Ibar\""));
    EXPECT_EQ(get(back, "LF_COM", "COM_BASE_IMPONIBLE"), runtime::Variant(cur("-1234.5")));
    // 21% of -1234.50 is -259.245, which is rounded to two decimals away from zero, giving
    // -259.25.
    EXPECT_EQ(get(back, "LF_COM", "COM_CUOTA_IMPUESTO"), runtime::Variant(cur("-259.25")));
    // The deductible quota takes the value of the tax quota, as the calculation fills it in.
    EXPECT_EQ(get(back, "LF_REC", "REC_CUOTA_DEDUCIBLE"), runtime::Variant(cur("-259.25")));
    EXPECT_EQ(get(back, "LF_COM", "COM_FECHA_EXPEDICION"), runtime::Variant("09-03-2014"));
    EXPECT_EQ(get(back, "LF_COM", "COM_TIPO_LIBRO"), runtime::Variant("R"));
    runtime::Currency base;
    get(back, "LF_COM", "COM_BASE_IMPONIBLE").tryGetCurrency(base);
    // Closes the circle: the amount is shown again exactly as it was typed, with a point for
    // thousands and a comma for decimals.
    EXPECT_EQ(FCC::strCUR_PAN(base, true, 2, false), "-1.234,50");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The same object name, LF_EXP, leads to one of two tables depending on the IGIC argument.
TEST_F(Factura, IgicRecordGoesToTheIgicTableAndUpdatesOfMissingRecordsFail)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    const auto data = record("F", 4);
    clsFactura factura;
    ASSERT_TRUE(factura.booMEM_BAS(true, "LF_EXP", true, *data, *book->Dtb()));
    // The highest number is 4 in the IGIC table and 0 in the general one, where an empty table
    // counts as 0; so the row went to one table and not to both.
    EXPECT_EQ(book->lngCalcularMaximo("XUQTDAT_LF_EXP_IGIC"), 4);
    EXPECT_EQ(book->lngCalcularMaximo("XUQTDAT_LF_EXP"), 0);
    set(*data, "LF_COM", "COM_ID_FACTURA", runtime::Variant("A-1"));
    // Row 4 exists, so the update succeeds. Once the number in memory is changed to 5 no row
    // matches, and the same call fails with one message.
    EXPECT_TRUE(factura.booMEM_BAS(false, "LF_EXP", true, *data, *book->Dtb()));
    set(*data, "LF_COM", "COM_NUM_REGISTRO", runtime::Variant::makeLong(5));
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(factura.booMEM_BAS(false, "LF_EXP", true, *data, *book->Dtb()));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

TEST_F(Factura, ReadingAMissingNumberFailsAndANewRecordReadsNothing)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    clsFactura factura;
    runtime::Collection missing;
    // A number without a row fails quietly: the instances are still created and hold the number
    // asked for, but the book letter stays empty and no message is shown.
    EXPECT_FALSE(factura.booBAS_MEM("LF_BIN", true, 3, *book->Dtb(), missing));
    EXPECT_EQ(get(missing, "LF_COM", "COM_NUM_REGISTRO"), runtime::Variant::makeLong(3));
    EXPECT_EQ(get(missing, "LF_COM", "COM_TIPO_LIBRO"), runtime::Variant(""));

    runtime::Collection fresh;
    // Number 0 asks for a new record, so no row is needed. The last argument becomes its number,
    // and the letter J follows from LF_BIN together with the IGIC flag.
    EXPECT_TRUE(factura.booBAS_MEM("LF_BIN", true, 0, *book->Dtb(), fresh, 9));
    EXPECT_EQ(get(fresh, "LF_COM", "COM_NUM_REGISTRO"), runtime::Variant::makeLong(9));
    EXPECT_EQ(get(fresh, "LF_COM", "COM_TIPO_LIBRO"), runtime::Variant("J"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The last argument is the text that stands just before the table name. Without IGIC the statement
// comes back untouched, whatever table it names. With IGIC the general table must follow that
// text, or the result is an empty statement and a message, so that no caller goes on with the
// wrong table.
TEST_F(Factura, IgicRenamingWithoutTheGeneralTableIsRefused)
{
    clsFactura factura;
    EXPECT_EQ(factura.strCambiarNombreTabla("SELECT * FROM [XUQTDAT_LF_REC] WHERE 1", "LF_REC", true, "FROM "),
              "SELECT * FROM [XUQTDAT_LF_REC_IGIC] WHERE 1");
    EXPECT_EQ(factura.strCambiarNombreTabla("UPDATE [X] SET A=1", "LF_REC", false, "UPDATE "), "UPDATE [X] SET A=1");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(factura.strCambiarNombreTabla("UPDATE [X] SET A=1", "LF_REC", true, "UPDATE "), "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Error al realizar el cambio de tabla.");
}

TEST_F(Factura, StateFollowsTheWorstFindingOfTheList)
{
    // The state covers the whole list, the returned verdict just the record being validated. In
    // the last case the list already holds a grave finding, so the state is GRAVE, yet the record
    // adds none and the result is true. Code 41 is a warning and 263 is grave.
    struct Case {
        std::vector<int> codes;
        bool graveBefore;
        const char* state;
        bool result;
    } cases[] = {{{}, false, "CORRECTO", true},
                 {{41}, false, "AVISO", true},
                 {{41, 263}, false, "GRAVE", false},
                 {{}, true, "GRAVE", true}};
    clsFactura factura;
    for (const Case& c : cases) {
        validator->codes = c.codes;
        const auto list = errors->objCrearListaErrores();
        if (c.graveBefore) list->booAgregarError(263, "DECLARANTE", 0, "NIF");
        const auto data = record("E", 1);
        std::string state;
        // The flag starts with the opposite of the expected value, so the call must write it for
        // the check to pass.
        bool nif = false;
        EXPECT_EQ(factura.booVALIDAR(*data, *list, state, nif), c.result) << c.state;
        EXPECT_EQ(state, c.state);
        EXPECT_TRUE(nif);
        // Without the state: the same verdict and the same findings.
        const auto alone = errors->objCrearListaErrores();
        if (c.graveBefore) alone->booAgregarError(263, "DECLARANTE", 0, "NIF");
        bool nifAlone = false;
        EXPECT_EQ(factura.booVALIDAR(*record("E", 1), *alone, nifAlone), c.result) << c.state;
        EXPECT_TRUE(nifAlone);
        EXPECT_EQ(alone->lngNumElementosRegistrados(), list->lngNumElementosRegistrados()) << c.state;
    }
    // A wrong NIF is told through the flag alone: the verdict stays true in both overloads when
    // the validator reports no code.
    validator->nifWrong = true;
    const auto list = errors->objCrearListaErrores();
    std::string state;
    bool nif = true;
    validator->codes = {};
    EXPECT_TRUE(factura.booVALIDAR(*record("E", 1), *list, state, nif));
    EXPECT_FALSE(nif);
    nif = true;
    EXPECT_TRUE(factura.booVALIDAR(*record("E", 1), *list, nif));
    EXPECT_FALSE(nif);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
