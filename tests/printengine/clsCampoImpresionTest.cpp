// Printed fields: loading, fitting of values and their positions.
#include "printengine/clsCampoImpresion.h"

#include "PrintFixture.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace printengine;
using printtest::texts;
using testsupport::ui;

// Builds a field from a complete definition row at 1200, 3400. The counter decides which column
// the field reads its value from: 105 reads K_105. The load is checked with EXPECT because a gtest
// ASSERT cannot be used in a function that returns a value; a failed load still returns the field.
clsCampoImpresion fieldOf(const std::string& type, const std::string& align, int length, int counter = 105)
{
    auto row = texts({{"PX", "1200"}, {"PY", "3400"}, {"NUM", std::to_string(length)},
                      {"CONTADORPARTIDA", std::to_string(counter)}, {"TAG", ""}, {"VITAL", ""},
                      {"PARTIDA_NUMERO", "25"}, {"PARTIDA_TIPO", "im"}, {"ALINEACION", align}, {"TABLA", ""},
                      {"TIPO", type}, {"LST_ID", ""}, {"LST_TIPO", ""}, {"LST_FTO_COMUN", ""}});
    clsCampoImpresion field;
    EXPECT_TRUE(field.booAsignarPropiedades(row.get(), false, "34001"));
    return field;
}

// A processor in printer mode whose drawings the test reads.
struct PrinterMode {
    ClsProcesadorImpresion pi;
    std::shared_ptr<RecordingSurface> printer = printtest::printerRecorder();
    // Installs the recorder first and then switches the processor to mode 2, so what the fields
    // print ends up in the recorder.
    PrinterMode()
    {
        installPrinterSurface(printer);
        pi.EstablecerModo(2, nullptr);
    }
    // Removes the recorder, which would otherwise stay installed for the tests that follow.
    ~PrinterMode() { installPrinterSurface(nullptr); }
    std::vector<printtest::DrawnValue> valores() const { return printtest::drawnValues(*printer); }
};

TEST(PrintedFields, TypeCodesAndAlignments)
{
    struct Case {
        std::string code;
        std::string type;
    };
    // Several codes fold into one type, "n", "%" and "q" all being numbers. Small letters are
    // accepted, and so is a type's full name.
    for (const Case& c : {Case{"n", "NUM"}, {"%", "NUM"}, {"q", "NUM"}, {"i", "IMP"}, {"$", "IMP"}, {"b", "BMP"},
                          {"t", "TXT"}, {"TXT", "TXT"}})
        EXPECT_EQ(fieldOf(c.code, "I", 5).strTipo, c.type) << c.code;
    EXPECT_EQ(fieldOf("T", "d", 5).strAlineacion, "D");
    // An alignment code that is not known falls back to left.
    EXPECT_EQ(fieldOf("T", "R", 5).strAlineacion, "I");
    // The row built by fieldOf says "im"; the load turns it into capitals.
    EXPECT_EQ(fieldOf("T", "", 5).strPartida_Tipo, "IM");
}

TEST(PrintedFields, UnknownTypeFailsTheLoadWithTheDefinitionMessage)
{
    for (const char* code : {"X", ""}) {
        auto row = texts({{"TIPO", code}});
        clsCampoImpresion field;
        // The boxes of the previous pass would otherwise be counted in the size check below.
        ui().clear();
        // Quietly: the missing columns say nothing, the type still does.
        ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(field.booAsignarPropiedades(row.get(), true, ""));
        // After the failed load the field still has a usable type, TXT.
        EXPECT_EQ(field.strTipo, "TXT");
        ASSERT_EQ(ui().boxes().size(), 1u);
        EXPECT_EQ(ui().boxes()[0].text, std::string("Error en el campo TIPO de la tabla de Definición de impresos: "
                                                     "Valor incorrecto '") + code + "'.");
    }
}

TEST(PrintedFields, ValuesAreFittedToTheBox)
{
    struct Case {
        std::string value;
        std::string align;
        int length;
        std::string fitted;
    };
    // Plain values are padded or cut to the length; a centred one that is too long is cut like a
    // left one. A value shaped like "($12$x9$)" is kept whole in spite of length 3, with its
    // letter made capital, while near misses such as "($12$)" are cut as plain text to "($1". "Ñu"
    // gets one blank in three places, so letters are counted and not UTF-8 bytes, of which it has
    // three already.
    const Case cases[] = {
        {"ABC", "I", 5, "ABC  "},     {"ABC", "D", 5, "  ABC"},     {"ABC", "C", 5, " ABC "},
        {"ABC", "C", 6, " ABC  "},    {"ABC", "C", 8, "   ABC  "},  {"ABCDEFG", "I", 5, "ABCDE"},
        {"ABCDEFG", "C", 5, "ABCDE"}, {"ABCDEFG", "D", 5, "CDEFG"}, {"($12$x9$)", "I", 3, "($12$X9$)"},
        {"($x1$99$)", "I", 3, "($x"}, {"($12$)", "I", 3, "($1"},    {"($123456$)", "I", 3, "($1"},
        {"Ñu", "D", 3, " Ñu"},
    };
    for (const Case& c : cases) {
        clsCampoImpresion field = fieldOf("T", c.align, c.length);
        auto data = texts({{"K_105", c.value}});
        EXPECT_EQ(field.strValor(data.get(), nullptr), c.fitted) << c.value << " " << c.align << c.length;
    }
}

// The path is far longer than the field's length of 3; fitting it would leave a name that leads to
// no file.
TEST(PrintedFields, PictureValuesPassUnchanged)
{
    clsCampoImpresion field = fieldOf("B", "I", 3);
    auto data = texts({{"K_105", "/img/a picture.bmp"}});
    EXPECT_EQ(field.strValor(data.get(), nullptr), "/img/a picture.bmp");
}

TEST(PrintedFields, MissingValueIsReportedWithItsCounter)
{
    clsCampoImpresion field = fieldOf("T", "I", 3);
    // The field looks for K_105, so a row holding only K_1 lacks its value. The result is then
    // empty, and the message ends with the counter.
    auto data = texts({{"K_1", "x"}});
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(field.strValor(data.get(), nullptr), "");
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "Valor Campo");
    EXPECT_TRUE(ui().boxes()[0].text.ends_with(" Contador '105'")) << ui().boxes()[0].text;
}

TEST(PrintedFields, TestValueShowsTheCounterWhereItFits)
{
    // The counter is filled up with X to the length: 105 in six places gives "105XXX". In two
    // places it does not fit and only X is shown, never a cut number that could pass for another
    // counter.
    for (auto [length, value] : {std::pair{3, "105"}, {2, "XX"}, {6, "105XXX"}})
        EXPECT_EQ(fieldOf("T", "I", length).StrDatoPrueba(), value);
}

TEST(PrintedFields, ListingRowsAndBlankValues)
{
    PrinterMode mode;
    clsCampoImpresion field = fieldOf("T", "I", 3);
    auto row = texts({{"K_105", "abc"}});
    // Rows count from 1, so row 3 stands two steps below the field's own place: 3400 + 2 * 200 =
    // 3800.
    field.ImprimirCampoListado(mode.pi, row.get(), 3, 0, 200);
    auto blank = texts({{"K_105", "   "}});
    field.ImprimirCampo(mode.pi, blank.get(), 0);
    // Two calls but one drawing: the value made of blanks prints nothing.
    ASSERT_EQ(mode.valores().size(), 1u);
    EXPECT_EQ(mode.valores()[0].x, 1200);
    EXPECT_EQ(mode.valores()[0].y, 3400 + 400);
    EXPECT_EQ(field.lngSalto, 200);
}

TEST(PrintedFields, ListElementsAndTotalsArePlacedByTheListsSteps)
{
    struct Case {
        std::string orientation;
        std::string role;
        int sublist;
        int element;
        std::int32_t x;
        std::int32_t y;
    };
    // Elements count from 1 and sublists from 0. Element 3 is moved 2 * 250 = 500, down for "F"
    // and across for "C", while sublist 1 adds 3000 downwards in both. A total takes the sublist's
    // shift only: 2 * 3000 = 6000.
    const Case cases[] = {
        {"F", "DETALLE", 1, 3, 1200, 3400 + 500 + 3000},
        {"C", "DETALLE", 1, 3, 1200 + 500, 3400 + 3000},
        {"F", "TOTAL", 2, 0, 1200, 3400 + 6000},
    };
    for (const Case& c : cases) {
        PrinterMode mode;
        clsListaImpresion list;
        list.lngSalto = 250;
        list.strOrientacion = c.orientation;
        list.lngSublista_Salto = 3000;
        clsCampoImpresion field = fieldOf("T", "I", 3);
        field.strLST_Tipo = c.role;
        field.ImprimirCampoListaImpresion(mode.pi, list, c.sublist, c.element, "v", 0);
        ASSERT_EQ(mode.valores().size(), 1u);
        EXPECT_EQ(mode.valores()[0].x, c.x) << c.orientation << c.role;
        EXPECT_EQ(mode.valores()[0].y, c.y) << c.orientation << c.role;
    }
}

TEST(PrintedFields, PositionOverflowPrintsNothing)
{
    PrinterMode mode;
    clsListaImpresion list;
    // Element 3 would be moved by 2 * 2000000000 = 4000000000, beyond the 2147483647 a 32-bit
    // position can hold. The field must report this and print nothing, not draw at a wrapped
    // position.
    list.lngSalto = 2000000000;
    clsCampoImpresion field = fieldOf("T", "I", 3);
    ui().answerMessage(platform::vb::OK);
    field.ImprimirCampoListaImpresion(mode.pi, list, 0, 3, "v", 0);
    EXPECT_TRUE(mode.valores().empty());
    EXPECT_EQ(ui().boxes().at(0).title, "");
}

}  // namespace
