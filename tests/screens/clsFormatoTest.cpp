// Field formats read from format rows: what each generic kind reads, the
// defaults it keeps, the flag readings and the warnings of odd rows.
#include "screens/clsFormato.h"

#include <gtest/gtest.h>

#include <map>

#include "support/TestEnvironment.h"

namespace {

// Loads formats from rows built in memory and checks the fields read and the message boxes shown.
// Most cases go through row, which supplies every column listed here, and loaded, which expects
// the load to succeed. A test that expects boxes queues its answers before loading. The last test
// builds its own collection instead, because it needs columns to be absent and not just empty.
const char* const kColumns[] = {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                                "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                                "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES",
                                "PROHIBIDOS"};

// A format row with every column, empty unless given.
runtime::CollectionPtr row(const std::map<std::string, std::string>& values)
{
    auto result = runtime::Collection::create();
    for (const char* name : kColumns) {
        // Only names from kColumns are looked up, so a misspelt column in a test's values is
        // dropped silently and reads as empty.
        const auto found = values.find(name);
        result->add(runtime::Variant(found == values.end() ? std::string() : found->second), name);
    }
    return result;
}

clsFormato loaded(const std::map<std::string, std::string>& values)
{
    clsFormato format;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failure the format is still returned.
    EXPECT_TRUE(format.booCargar(*row(values)));
    return format;
}

TEST(clsFormato, AmountsHaveTwoDecimalsAndAtMostTwentyOneCharacters)
{
    // The name and the kind come out trimmed and in capitals. The 4 in DECIMALES has no effect, as
    // an amount keeps its 2 decimals, and the empty LONGITUD leaves the length at 21.
    const clsFormato amount = loaded({{"FORMATO", " importe_2 "}, {"FORMATO_GENERICO", "importe"}, {"DECIMALES", "4"},
                                      {"SEPARADORES_MILES", "S"}, {"SIGNO", "N"}, {"PUNTO_COMA", "x"},
                                      {"MOSTRAR_CERO", " s "}, {"CEROS_IZQUIERDA", "S"}});
    EXPECT_EQ(amount.strFormato, "IMPORTE_2");
    EXPECT_EQ(amount.strFormatoGenerico, "IMPORTE");
    EXPECT_EQ(amount.lngLongitud, 21);
    EXPECT_EQ(amount.lngDecimales, 2);
    EXPECT_TRUE(amount.booSeparadoresMiles);
    EXPECT_FALSE(amount.booSigno);
    EXPECT_TRUE(amount.booPuntoComa);
    EXPECT_TRUE(amount.booMostrarCero);
    EXPECT_FALSE(amount.booCerosIZQ);  // not a column of amounts

    // A negative length becomes 0, unlike an empty one, which gives 21; 14 is taken as it stands.
    EXPECT_EQ(loaded({{"FORMATO", "A"}, {"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "-3"}}).lngLongitud, 0);
    EXPECT_EQ(loaded({{"FORMATO", "A"}, {"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "14"}}).lngLongitud, 14);
}

TEST(clsFormato, EachKindReadsItsOwnColumns)
{
    // A date keeps its own values whatever the row says: length 10 despite the 30, sign allowed
    // despite the N, no capitals despite the S.
    const clsFormato date = loaded({{"FORMATO", "F"}, {"FORMATO_GENERICO", "FECHA"}, {"LONGITUD", "30"},
                                    {"SIGNO", "N"}, {"MAYUSCULAS", "S"}});
    EXPECT_EQ(date.lngLongitud, 10);
    EXPECT_TRUE(date.booSigno);
    EXPECT_TRUE(date.booCualquierCaracter);
    EXPECT_FALSE(date.booMayusculas);
    EXPECT_EQ(loaded({{"FORMATO", "H"}, {"FORMATO_GENERICO", "HORA"}}).lngLongitud, 8);

    // A code takes its length, zero padding and decimals from the row but not SIGNO, so the sign
    // stays allowed despite the N.
    const clsFormato code = loaded({{"FORMATO", "C"}, {"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "5"},
                                    {"CEROS_IZQUIERDA", "S"}, {"DECIMALES", "1"}, {"SIGNO", "N"}});
    EXPECT_EQ(code.lngLongitud, 5);
    EXPECT_TRUE(code.booCerosIZQ);
    EXPECT_FALSE(code.booCerosDER);
    EXPECT_EQ(code.lngDecimales, 1);
    EXPECT_TRUE(code.booSigno);

    // The same N in SIGNO does count for a number, and clears the flag.
    const clsFormato number = loaded({{"FORMATO", "N"}, {"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "7"},
                                      {"DECIMALES", "3"}, {"SIGNO", "N"}});
    EXPECT_EQ(number.lngLongitud, 7);
    EXPECT_EQ(number.lngDecimales, 3);
    EXPECT_FALSE(number.booSigno);

    const clsFormato text = loaded({{"FORMATO", "T"}, {"FORMATO_GENERICO", "TEXTO"}, {"LONGITUD", "30"},
                                    {"MAYUSCULAS", "S"}, {"CUALQUIER_CARACTER", "N"}, {"ALFABETICOS", "S"},
                                    {"ESPACIOS", "X"}, {"OTROS_CARACTERES", " -/ "}, {"PROHIBIDOS", " ;"}});
    // The 30 in LONGITUD is not read for a text; the length stays 0.
    EXPECT_EQ(text.lngLongitud, 0);
    EXPECT_TRUE(text.booMayusculas);
    EXPECT_FALSE(text.booCualquierCaracter);
    EXPECT_TRUE(text.booAlfabeticos);
    EXPECT_FALSE(text.booDigitos);
    EXPECT_TRUE(text.booEspacios);
    // The other characters are trimmed, while the forbidden ones keep their leading blank.
    EXPECT_EQ(text.strOtrosCaracteres, "-/");
    EXPECT_EQ(text.strProhibidos, " ;");
    EXPECT_EQ(testsupport::ui().boxes().size(), 0u);
}

TEST(clsFormato, FlagsReadLettersBooleanWordsAndNumbers)
{
    // True for a lone S or X in either case with blanks around it, for the word True and for a
    // number other than 0, such as -1. SI is not among the accepted words and reads as false.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"S", true}, {" s ", true}, {"x", true}, {"N", false}, {"", false}, {"SI", false},
                 {"True", true}, {"False", false}, {"1", true}, {"0", false}, {"-1", true}};
    // An amount is used because that kind reads SIGNO; a date or a code would give true for each
    // of these texts.
    for (const Case& c : cases)
        EXPECT_EQ(loaded({{"FORMATO", "A"}, {"FORMATO_GENERICO", "IMPORTE"}, {"SIGNO", c.text}}).booSigno,
                  c.expected)
            << c.text;
}

TEST(clsFormato, ContradictoryAndUnknownRowsWarnAndKeepWhatWasRead)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    // Accepting any character contradicts asking for digits: the digits flag ends up false and one
    // warning is shown. The load still succeeds, and PROHIBIDOS is read all the same.
    const clsFormato text = loaded({{"FORMATO", "t1"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"},
                                    {"DIGITOS", "S"}, {"PROHIBIDOS", "*"}});
    EXPECT_FALSE(text.booDigitos);
    EXPECT_EQ(text.strProhibidos, "*");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Cargar Formato");
    // The 48 characters are the first line (43, with the name in capitals), the line break (2) and
    // "En " (3). The wording after them is left open.
    EXPECT_EQ(testsupport::ui().boxes()[0].text.substr(0, 48), "Error al cargar el formato de pantalla 'T1'\r\nEn ");

    testsupport::ui().answerMessage(platform::vb::OK);
    // An unknown kind is kept in capitals and the load still succeeds, but the 9 in LONGITUD is
    // not read.
    const clsFormato odd = loaded({{"FORMATO", "x"}, {"FORMATO_GENERICO", "moneda"}, {"LONGITUD", "9"}});
    EXPECT_EQ(odd.strFormatoGenerico, "MONEDA");
    EXPECT_EQ(odd.lngLongitud, 0);
    // The boxes pile up within a test, so the second warning is at index 1.
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Formato Genérico desconocido: 'MONEDA'");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "Cargar Formatos");
}

TEST(clsFormato, AMissingColumnFailsItsStepOnly)
{
    auto partial = runtime::Collection::create();
    partial->add(runtime::Variant("c"), "FORMATO");
    partial->add(runtime::Variant("CODIGO"), "FORMATO_GENERICO");
    partial->add(runtime::Variant("6"), "LONGITUD");
    // One answer for each of the four steps expected to fail for want of a column.
    for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    clsFormato format;
    // Called directly, since loaded expects success. An absent column makes the result false,
    // where an empty one would not.
    EXPECT_FALSE(format.booCargar(*partial));
    // LONGITUD is present and still read, so a failed step does not undo or prevent the others.
    EXPECT_EQ(format.lngLongitud, 6);
    EXPECT_EQ(testsupport::ui().boxes().size(), 4u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Cargar");
}

}  // namespace
