// The declarant record of the official file: the three totals with their
// signs, cut decimals and the largest amount that fits, the substitute mark,
// and the whole record against one written by hand from the record design.
#include "declarants/clsDeclarante.h"

#include "declarants/DeclarantsFixture.h"

#include "books/BookServices.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace {

using declarants::clsDeclarante;

// Checks how clsDeclarante turns amounts into fixed-width fields and how these end up in a record
// of 500 characters. recordData builds the instances the service works on;
// booCALCULAR_DatosAdicionales fills DA_REG_DECLARANTE, and booGenerarRegistro then joins it with
// the declarant and the return, so the calculation comes first. Message boxes go to the test
// interface, where a test queues an answer before each box it expects.
class DeclaranteRegistro : public declarantstest::DeclarantsTest {
protected:
    // Declarant, return header and an empty computed-fields instance.
    runtime::CollectionPtr recordData(const std::string& kind)
    {
        auto data = declarant("11111111H", "GARCIA LOPEZ JUAN", "D", "GARCIA LOPEZ JUAN", "944000000");
        for (const char* object : {"DECLARACION", "DA_REG_DECLARANTE"}) {
            auto instance = runtime::Collection::create();
            EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto(object, *instance));
            // Added under its object name before the values below are set, as set finds the
            // instance by that key.
            data->add(runtime::Variant(instance), object);
        }
        set(*data, "DECLARACION", "IDENTIFICATIVO", runtime::Variant(std::string("11111111H_20140309170503_042")));
        set(*data, "DECLARACION", "NIF", runtime::Variant(std::string("11111111H")));
        set(*data, "DECLARACION", "PERIODO", runtime::Variant(std::string("01")));
        set(*data, "DECLARACION", "TIPO", runtime::Variant(kind));
        set(*data, "DECLARACION", "CODIGO_ELECTRONICO", runtime::Variant(std::string("ABCDEF0123456789")));
        return data;
    }
};

// The field holds the amount in hundredths, without a point and filled with zeros on the left:
// "-1234.5" becomes 1234.50, then 123450, then eleven zeros and those six digits, with sign "N".
// Further decimals are cut and not rounded, so 10.129 and 10.125 both give 1012. A zero has no
// sign even when written "-0.00", and a comma serves as the decimal point too. Fifteen whole
// digits are the most that fit beside the two decimals.
TEST_F(DeclaranteRegistro, AmountsAsSignAndSeventeenDigits)
{
    const struct {
        const char* amount;
        const char* sign;
        const char* magnitude;
    } cases[] = {
        {"0", "", "00000000000000000"},
        {"-0.00", "", "00000000000000000"},
        {"-1234.5", "N", "00000000000123450"},
        {"10.129", "", "00000000000001012"},
        {"10.125", "", "00000000000001012"},
        {"0,5", "", "00000000000000050"},
        {"999999999999999.99", "", "99999999999999999"},
        {"-999999999999999.999", "N", "99999999999999999"},
    };
    for (const auto& c : cases) {
        // The "?" shows that the method writes the sign itself, also when the sign is empty.
        std::string sign = "?", magnitude;
        EXPECT_TRUE(clsDeclarante::booObtenerCamposImporteExtralargo(c.amount, 17, sign, magnitude)) << c.amount;
        EXPECT_EQ(sign, c.sign) << c.amount;
        EXPECT_EQ(magnitude, c.magnitude) << c.amount;
    }
    testsupport::ui().answerMessage(platform::vb::OK);
    std::string sign, magnitude;
    // An exponent is not accepted as a number: the call shows a box and fails, yet still leaves a
    // magnitude of seventeen zeros.
    EXPECT_FALSE(clsDeclarante::booObtenerCamposImporteExtralargo("1.2e5", 17, sign, magnitude));
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Error de conversión de número largo: 1.2e5");
    EXPECT_EQ(magnitude, "00000000000000000");
}

// The first total has sixteen whole digits, so with its two decimals it needs eighteen places, one
// more than the field has.
TEST_F(DeclaranteRegistro, ATotalTooLargeShowsBothMessagesAndTheOthersAreStillFilled)
{
    clsDeclarante service;
    const auto data = recordData("N");
    set(*data, "DA_REG_DECLARANTE", "IMP_BI", runtime::Variant(std::string("KEPT")));
    // One answer for each box: the conversion reports the amount, then the calculation names the
    // total it belongs to.
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(service.booCALCULAR_DatosAdicionales(*data, 3, "1000000000000000", "-7", "8.1"));
    ASSERT_EQ(testsupport::ui().messageTexts(),
              (std::vector<std::string>{"Importe demasiado grande: '100000000000000000'.",
                                        "El importe sumatorio de la base imponible es demasiado grande."}));
    // A total that does not fit leaves its field as it was; the marker set above would otherwise
    // be gone.
    EXPECT_EQ(value(*data, "DA_REG_DECLARANTE", "IMP_BI"), "KEPT");

    // The failure of the first total does not stop the others: -7 gives "N" and 700 hundredths,
    // 8.1 gives 810.
    EXPECT_EQ(value(*data, "DA_REG_DECLARANTE", "SIGNO_CUOTA"), "N");
    EXPECT_EQ(value(*data, "DA_REG_DECLARANTE", "IMP_CUOTA"), "00000000000000700");
    EXPECT_EQ(value(*data, "DA_REG_DECLARANTE", "IMP_FACTURAS"), "00000000000000810");
    // Read as a number directly from the object manager, since value only returns text.
    std::int32_t records = 0;
    books::bookServices().objetos->RecuperarValor("DA_REG_DECLARANTE", "NUM_REGISTROS", records,
                                                  *data->find("DA_REG_DECLARANTE")->collectionPtr());
    EXPECT_EQ(records, 3);
    // The same messages in Basque when the program speaks Basque.
    runtime::setSystemLanguage("E");
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    // Now the third total is the one that fails, and the message quotes its digits without the
    // minus sign.
    EXPECT_FALSE(service.booCALCULAR_DatosAdicionales(*data, 3, "0", "0", "-1000000000000000"));
    // The language is global, so it goes back before the assertions; a failed ASSERT would
    // otherwise leave Basque set for later tests.
    runtime::setSystemLanguage("C");
    const auto texts = testsupport::ui().messageTexts();
    // The list still holds the two boxes of the first call, so the Basque ones are at positions 2
    // and 3.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], "Zenbatekoa handiegia da: '100000000000000000'.");
    EXPECT_EQ(texts[3], "Fakturen zenbateko osoa handiegia da.");
}

// The kind is compared exactly, without trimming or changing case, unlike the contact kind in
// booCALCULAR.
TEST_F(DeclaranteRegistro, OnlyACapitalSWithoutBlanksIsASubstituteReturn)
{
    const struct {
        const char* kind;
        const char* substitute;
    } cases[] = {{"S", "S"}, {"s", ""}, {" S", ""}, {"N", ""}, {"", ""}};
    clsDeclarante service;
    for (const auto& c : cases) {
        // New data for each case, so that a mark written by the case before cannot pass for this
        // one's result.
        const auto data = recordData(c.kind);
        EXPECT_TRUE(service.booCALCULAR_DatosAdicionales(*data, 0, "0", "0", "0"));
        EXPECT_EQ(value(*data, "DA_REG_DECLARANTE", "SUSTITUTIVA"), c.substitute) << "'" << c.kind << "'";
    }
}

TEST_F(DeclaranteRegistro, TheRecordAsTheDesignPlacesIt)
{
    clsDeclarante service;
    const auto data = recordData("S");
    // The record takes its totals and its substitute mark from the fields filled here, so a
    // failure must stop the test.
    ASSERT_TRUE(service.booCALCULAR_DatosAdicionales(*data, 12, "-1234.5", "10.129", "0"));
    std::string record;
    ASSERT_TRUE(service.booGenerarRegistro(*data, record));
    const std::string blanks40(40, ' ');
    // Texts are filled with blanks on the right, as the 17 characters of the name and 23 blanks
    // make 40; numbers are filled with zeros on the left, as 12 records give "000000012". An empty
    // sign takes one blank, which keeps the amounts in their places.
    const std::string expected = std::string("1")     // 1 record type
        + "340"                                         // 2-4 model
        + "2014"                                        // 5-8 year
        + "11111111H"                                   // 9-17 declarant
        + "GARCIA LOPEZ JUAN" + std::string(23, ' ')    // 18-57 name
        + "T"                                           // 58 telematic
        + "944000000"                                   // 59-67 phone
        + "GARCIA LOPEZ JUAN" + std::string(23, ' ')    // 68-107 contact
        + std::string(13, '0')                          // 108-120 filing number: numeric, given when filed
        + " "                                           // 121 complementary
        + "S"                                           // 122 substitute
        + std::string(13, '0')                          // 123-135 previous return
        + "01"                                          // 136-137 period
        + "000000012"                                   // 138-146 records
        + "N" + "00000000000123450"                     // 147-164 taxable bases
        + " " + "00000000000001012"                     // 165-182 tax
        + " " + "00000000000000000"                     // 183-200 invoices
        + std::string(190, ' ')                         // 201-390
        + std::string(9, ' ')                           // 391-399 legal representative
        + "ABCDEF0123456789"                            // 400-415 electronic code
        + std::string(85, ' ');                         // 416-500
    // Checks the hand-written text itself, so that a difference below comes from the record and
    // not from a miscounted filler.
    ASSERT_EQ(expected.size(), 500u);
    EXPECT_EQ(record, expected);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(DeclaranteRegistro, AMissingInstanceGivesNoRecord)
{
    clsDeclarante service;
    const auto data = recordData("N");
    // DA_REG_DECLARANTE was never calculated here either, but it is present; only the return
    // header is missing.
    data->remove("DECLARACION");
    testsupport::ui().answerMessage(platform::vb::OK);
    std::string record = "old";
    EXPECT_FALSE(service.booGenerarRegistro(*data, record));
    // The old content is cleared on failure, so a caller cannot take a former record for a new
    // one.
    EXPECT_EQ(record, "");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
}

}  // namespace
