/*
 * Checks the payment barcodes from single digits up to the finished label set. The first tests
 * take the amount, the check digit, the receipt digits and the record layouts one at a time; later
 * ones run booGenerarEtiquetas with a fake renderer, which notes the records and writes small
 * files in place of bitmaps. The renderer is installed for the whole class, so a test that
 * replaces it puts the earlier one back at its end.
 */
#include "barcodes/clsXuqCode1D.h"

#include "barcodes/clsPDF.h"
#include "base/QLG_FINI.h"
#include "platform/ComponentRegistry.h"
#include "platform/RandomSource.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

runtime::Currency amount(double value) {
    runtime::Currency c;
    EXPECT_TRUE(runtime::Currency::fromDouble(value, c));
    return c;
}

TEST(clsXuqCode1D, AmountGivesWholeHundredths) {
    // Fractions of a hundredth are cut, not rounded: 12.345 gives 1234 and 0.005 gives 0. A
    // negative amount counts as zero.
    const std::vector<std::pair<double, std::string>> cases{
        {1234.56, "000000123456"}, {12.345, "000000001234"}, {0.005, "000000000000"}, {-5, "000000000000"},
        {0, "000000000000"}};
    clsXuqCode1D code;
    for (const auto& [value, expected] : cases) {
        std::string digits;
        ASSERT_TRUE(barcodes::booImporte(amount(value), digits)) << value;
        const std::string record = code.strGenerarRegistro(
            "F03", {{"JUSTIFICANTE13", ""}, {"IMPORTE", digits}, {"MODELO", "340"}, {"EJERCICIO2", "14"},
                    {"NIF", ""}, {"PERIODO", ""}, {"ANAGRAMA", ""}});
        // The amount starts at 23, after ten fixed characters and the 13 of the receipt, and is
        // padded with zeros to twelve.
        EXPECT_EQ(record.substr(23, 12), expected) << value;
    }
}

TEST(clsXuqCode1D, AmountOfMoreThanTwelveDigitsIsRefused) {
    std::string digits = "x";
    EXPECT_TRUE(barcodes::booImporte(amount(9999999999.99), digits));
    EXPECT_EQ(digits, "999999999999");
    // This amount in hundredths is a 1 and twelve zeros, one digit more than the field holds.
    EXPECT_FALSE(barcodes::booImporte(amount(10000000000.0), digits));
}

TEST(clsXuqCode1D, CheckDigitOfTheReceipt) {
    // The same twelve digits and this check digit form the JUSTIFICANTE13 used in the record test
    // below.
    EXPECT_EQ(barcodes::strDigitoControl("340312345678", "75024"), "2");
    EXPECT_EQ(barcodes::strDigitoControl("340300000000", "75024"), "7");
}

TEST(clsXuqCode1D, ReceiptDigitsAreTheDigestsLastDigits) {
    // Letters are skipped and the last eight of the remaining digits kept, in their order. With
    // fewer digits the result is shorter, not padded, as "12" shows.
    EXPECT_EQ(barcodes::strDigitosFinales("A1B2C3D4E5F6078899AABBCCDDEEFF00", 8), "07889900");
    EXPECT_EQ(barcodes::strDigitosFinales("0123456789ABCDEF0123456789ABCDEF", 8), "23456789");
    EXPECT_EQ(barcodes::strDigitosFinales("ABCDEF12ABCDEFAB", 8), "12");
}

TEST(clsXuqCode1D, RecordsOfTheThreeFormats) {
    clsXuqCode1D code;
    const std::map<std::string, std::string> values{
        {"MODELO", "340"}, {"PERIODO", "1"}, {"NIF", "12345678ZXY"}, {"ANAGRAMA", "FRAN"},
        {"EJERCICIO2", "14"}, {"IMPORTE", "123456"}, {"JUSTIFICANTE8", "12345678"},
        {"JUSTIFICANTE13", "3403123456782"}, {"DC", "2"}};
    // The eleven characters of the NIF are cut to nine.
    EXPECT_EQ(code.strGenerarRegistro("F01", values), "900167502412345678ZFRAN");
    // The receipt of 13 digits fills a field of 14, hence the zero before 3403.
    EXPECT_EQ(code.strGenerarRegistro("F02", values), "900177502403403123456782");
    // Here the period "1" is set to the right in two places, with a blank before it, and the model
    // and the year stand together as 34014.
    EXPECT_EQ(code.strGenerarRegistro("F03", values),
              "9053975024340312345678200000012345634014" "12345678Z" " 1" "FRAN");
}

TEST(clsXuqCode1D, SettingsFileChangesOnlyItsSection) {
    QLG_FINI::EscribirClaveIni((testsupport::settingsFolder() / "XUQCODE1D.INI").string(), "F02", "EMISOR", "11111");
    clsXuqCode1D code;
    EXPECT_EQ(code.strValorDefecto("F02", "EMISOR"), "11111");
    // The formats without a section in the file keep their built-in value.
    EXPECT_EQ(code.strValorDefecto("F01", "EMISOR"), "75024");
    EXPECT_EQ(code.strValorDefecto("F03", "EMISOR"), "75024");
}

// Writes a small file per record, as the barcode form would.
class FakeRenderer : public clsXuqCode1D::Renderer {
public:
    std::vector<std::string> records;
    // The number of the call that fails, counted from 1; with 0 none fails, since the count is at
    // least 1 when it is compared.
    int failAt = 0;
    std::vector<std::int32_t> widths;
    bool booObtenerCodigoBarras(const std::string& record, const std::string& file, std::int32_t width) override {
        // Noted before the failure test, so a refused drawing is counted as well.
        records.push_back(record);
        widths.push_back(width);
        if (static_cast<int>(records.size()) == failAt) return false;
        std::ofstream(file) << record;
        return true;
    }
};

struct Labels {
    std::string reg01, bmp01, reg02, bmp02, reg03, bmp03;
};

// Name, period and amount stay fixed, so the tests vary only the model, the year and the NIF.
bool generate(clsXuqCode1D& code, const std::string& model, std::int32_t year, const std::string& nif, Labels& out) {
    return code.booGenerarEtiquetas(model, nif, true, "FCO PEREZ", year, "1T", amount(1234.56), out.reg01, out.bmp01,
                                    out.reg02, out.bmp02, out.reg03, out.bmp03);
}

TEST(clsXuqCode1D, GenerateFillsTheRecordsAndBitmaps) {
    auto renderer = std::make_shared<FakeRenderer>();
    auto previous = clsXuqCode1D::installRenderer(renderer);
    clsXuqCode1D code;
    Labels labels;
    ASSERT_TRUE(generate(code, "340", 2014, "12345678Z", labels));
    EXPECT_EQ(labels.reg01, "900167502412345678ZFRAN");
    ASSERT_EQ(labels.reg02.size(), 13u);
    EXPECT_EQ(labels.reg02.substr(0, 4), "3403");
    // The eight digits in the middle are not pinned here; the check digit is worked out again from
    // whatever twelve digits came back.
    EXPECT_EQ(barcodes::strDigitoControl(labels.reg02.substr(0, 12), "75024"), labels.reg02.substr(12));
    // 10 fixed + 13 receipt + 12 amount + 5 model and year + 9 NIF + 2 period + 4 name code make
    // 55.
    ASSERT_EQ(labels.reg03.size(), 55u);
    EXPECT_EQ(labels.reg03.substr(10, 13), labels.reg02);
    EXPECT_EQ(labels.reg03.substr(23, 12), "000000123456");
    EXPECT_EQ(labels.reg03.substr(35, 5), "34014");
    EXPECT_EQ(labels.reg03.substr(49, 6), "1TFRAN");
    ASSERT_EQ(renderer->records.size(), 3u);
    // The label returns the bare receipt, while the record drawn has the fixed digits and a zero
    // in front.
    EXPECT_EQ(renderer->records[1], "9001775024" "0" + labels.reg02);
    EXPECT_NE(labels.bmp01.find("_4900_600"), std::string::npos);
    EXPECT_NE(labels.bmp03.find("_7700_800"), std::string::npos);

    Labels other;
    ASSERT_TRUE(generate(code, "X1", 5, "", other));
    // A model that is not a number becomes "000", and the year 5 is written "05".
    EXPECT_EQ(other.reg02.substr(0, 3), "000");
    EXPECT_EQ(other.reg03.substr(35, 5), "00005");
    clsXuqCode1D::installRenderer(previous);
}

TEST(clsXuqCode1D, AFailedBitmapLeavesNone) {
    auto renderer = std::make_shared<FakeRenderer>();
    // The second drawing fails after the first has written its file, so that file has to be
    // removed as well.
    renderer->failAt = 2;
    auto previous = clsXuqCode1D::installRenderer(renderer);
    clsXuqCode1D code;
    Labels labels;
    EXPECT_FALSE(generate(code, "340", 2014, "12345678Z", labels));
    EXPECT_EQ(renderer->records.size(), 3u);  // the third is still drawn
    EXPECT_EQ(labels.reg01 + labels.bmp01 + labels.bmp02 + labels.bmp03, "");
    EXPECT_TRUE(fs::is_empty(testsupport::tempFolder()) ||
                std::none_of(fs::directory_iterator(testsupport::tempFolder()), fs::directory_iterator(),
                             [](const auto& e) { return e.path().filename().string().rfind("XUQBMPRBC_", 0) == 0; }));
    clsXuqCode1D::installRenderer(previous);
}

TEST(clsXuqCode1D, HugeAmountIsRefusedWithAMessage) {
    auto renderer = std::make_shared<FakeRenderer>();
    auto previous = clsXuqCode1D::installRenderer(renderer);
    clsXuqCode1D code;
    Labels labels;
    testsupport::ui().answerMessage(platform::vb::OK);
    // Called directly because generate fixes the amount. The refusal comes before any drawing,
    // with one message.
    EXPECT_FALSE(code.booGenerarEtiquetas("340", "1", false, "", 2014, "1T", amount(20000000000.0), labels.reg01,
                                          labels.bmp01, labels.reg02, labels.bmp02, labels.reg03, labels.bmp03));
    EXPECT_TRUE(renderer->records.empty());
    EXPECT_EQ(testsupport::ui().messageTexts().size(), 1u);
    clsXuqCode1D::installRenderer(previous);
}

TEST(clsXuqCode1D, Registered) {
    barcodes::registerComponents();
    runtime::ObjectPtr made;
    ASSERT_TRUE(platform::ComponentRegistry::create("Mexlun.clsXuqCode1D", made));
    EXPECT_EQ(made->typeName(), "clsXuqCode1D");
}

}  // namespace
