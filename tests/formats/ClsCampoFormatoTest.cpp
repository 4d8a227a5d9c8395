// Formatting values for their field: the table of every type code, with the
// refusals, their fill and their texts; defaults; writing into a record.
#include "FormatsTestSupport.h"

#include "formats/ClsCampo.h"

using namespace formatstest;
using formats::ClsCampo;
using runtime::Collection;
using runtime::Variant;

namespace {

// Checks how a field turns a value into fixed-width text, and how that text is written into a
// record and read back. hacerCampo builds a field from a row and returns a copy, which a test
// formats directly or first places with booAgregar_LngIni_Campos. A refused value still gives text
// of the full width, with the reason in the message argument, so tests look at both. Lengths and
// positions count characters, not bytes, and positions start at 1.
ClsCampo hacerCampo(const std::string& tipo, int longitud, const std::string& nombre = "CAMPO",
                    const std::string& valDef = "")
{
    return *campoDeFila(nombre, tipo, longitud, valDef);
}

// One row of the table. texto is the whole output, marks included, so it can be longer than
// longitud: NE+ of length 5 turns 12 into "*@+00012#", nine characters.
struct Caso {
    const char* tipo;
    int longitud;
    const char* valor;
    const char* texto;
    bool rechazado;
};

}  // namespace

TEST(ClsCampoFormato, FormatsEveryTypeCodeAndFillsRefusedValues)
{
    // Zeros alone do not mean a refusal: in NUM an empty value gives 00000 with no message, while
    // +12 gives the same text with one. Leading zeros do not count against the length, so 0001234
    // fits in 5 as 01234 but 123456 does not. In NUM+- the sign uses up one character, so -12 in 5
    // is -0012. CENT moves the point two places, 12.5 to 001250, and CENT3 three, 1.5 to 001500.
    // DEC3+- takes surplus decimals only when they are zeros: 12.50000 passes and 12.5001 does
    // not.
    const Caso casos[] = {
        {"TXT", 5, "  ab ", "ab   ", false},
        {"TXT", 3, "abcdef", "abc", false},
        {"TXT", 4, "a\tb", "ab  ", false},
        {"NUM", 5, "12", "00012", false},
        {"NUM", 5, "0001234", "01234", false},
        {"NUM", 5, "", "00000", false},
        {"NUM", 5, " 12 ", "00012", false},
        {"NUM", 5, "+12", "00000", true},
        {"NUM", 5, "-12", "00000", true},
        {"NUM", 5, "123456", "00000", true},
        {"NUM+-", 5, "-12", "-0012", false},
        {"NUM+-", 5, "12", "+0012", false},
        {"NUM+-", 5, "", "+0000", false},
        {"NUM+-", 5, "-0", "-0000", false},
        {"NUM+-", 5, "+", "+0000", true},
        {"NUM+-", 5, "+12345", "+0000", true},
        {"NUMN", 5, "N12", "-0012", false},
        {"NUMN", 5, "12", "+0012", false},
        {"NUMN", 5, "n12", "+0000", true},
        {"NUMN", 5, "N", "+0000", true},
        {"NE+", 5, "12", "*@+00012#", false},
        {"NNE+", 5, "7", "*&+00007#", false},
        {"INE+", 4, "7", "*\\+0007#", false},
        {"NE+-", 5, "-12", "*@-0012#", false},
        {"NNE+-", 5, "3", "*&+0003#", false},
        {"NNE+", 3, "-7", "*&+000#", true},
        {"DEC3+-", 9, "12.5", "+0012.500", false},
        {"DEC3+-", 9, "-0.25", "-0000.250", false},
        {"DEC3+-", 9, "", "+0000.000", false},
        {"DEC3+-", 9, "12.50000", "+0012.500", false},
        {"DEC3+-", 9, "12,5", "+0000.000", true},
        {"DEC3+-", 9, " 12.5", "+0000.000", true},
        {"DEC3+-", 9, "12.5001", "+0000.000", true},
        {"DEC3", 8, "12.5", "0012.500", false},
        {"DEC3", 8, "+12.5", "0012.500", false},
        {"DEC3", 8, "-12.5", "0000.000", true},
        {"DEC3", 8, "12345.5", "0000.000", true},
        {"CENT", 6, "12.5", "001250", false},
        {"CENT", 6, "12", "001200", false},
        {"CENT", 6, "", "000000", false},
        {"CENT", 6, "12.345", "000000", true},
        {"CENT", 6, "-1", "000000", true},
        {"CENT+-", 7, "-3", "-000300", false},
        {"CENT+-", 7, "3.07", "+000307", false},
        {"CENT+-", 7, "-", "-000000", false},
        {"CENT3", 6, "1.5", "001500", false},
        {"CENT3+-", 7, "-1.5", "-001500", false},
        {"CENT3+-", 7, "1.2345", "+000000", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " '" + caso.valor + "'");
        ClsCampo campo = hacerCampo(caso.tipo, caso.longitud);
        // Starts non-empty so that an accepted value passes only if the call clears the message.
        std::string mensaje = "previo";
        EXPECT_EQ(campo.FormatearValorFichero(caso.valor, false, mensaje), caso.texto);
        EXPECT_EQ(!mensaje.empty(), caso.rechazado) << mensaje;
        // size() counts bytes, which here equals characters because the expected texts are all
        // ASCII. The real length includes the marks, so it is 9 for NE+ of length 5.
        EXPECT_EQ(static_cast<std::int32_t>(std::string(caso.texto).size()), campo.lngLongRealCampo());
    }
    // No refusal raises a box while the second argument is false.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(ClsCampoFormato, RefusalTextsNameTheValueAndTheField)
{
    const struct {
        const char* tipo;
        int longitud;
        const char* valor;
        const char* texto;
    } casos[] = {
        {"NUM", 5, "+12", "Valor incorrecto '+12' para el campo numérico sin signo 'IMPORTE'"},
        {"NUM+-", 5, "x", "Valor incorrecto 'x' para campo numérico con signo 'IMPORTE'"},
        {"NUMN", 5, "n1", "Valor incorreco 'n1' para campo tipo NUMN 'IMPORTE'"},
        {"DEC3+-", 9, "a", "Valor incorrecto 'a' para campo con 3 decimales y signo 'IMPORTE'"},
        {"DEC3", 8, "-1", "Valor incorrecto  '-1' para campo con 3 decimales sin signo 'IMPORTE'"},
        {"CENT", 6, "-1", "Valor incorrecto '-1' para campo en centieuros sin signo 'IMPORTE'"},
        {"CENT+-", 6, "1.234", "Valor incorrecto '1.234' para campo en centieuros con signo 'IMPORTE'"},
        {"CENT3", 6, "-1", "Valor incorrecto '-1' para campo en milieuros sin signo 'IMPORTE'"},
        {"CENT3+-", 6, "a", "Valor incorrecto 'a' para campo en milieuros con signo 'IMPORTE'"},
    };
    // Each type has its own wording, compared whole, so a text changed in the field class needs
    // the same change in this table.
    for (const auto& caso : casos) {
        ClsCampo campo = hacerCampo(caso.tipo, caso.longitud, "IMPORTE");
        std::string mensaje;
        campo.FormatearValorFichero(caso.valor, false, mensaje);
        EXPECT_EQ(mensaje, caso.texto);
    }
    // Shown only when asked, under its title; the tab is dropped before quoting.
    ClsCampo campo = hacerCampo("NUM", 5, "IMPORTE");
    std::string mensaje;
    responder(1);
    EXPECT_EQ(campo.FormatearValorFichero("+1\t2", true, mensaje), "00000");
    EXPECT_EQ(textos(), std::vector<std::string>{"Valor incorrecto '+12' para el campo numérico sin signo 'IMPORTE'"});
    EXPECT_EQ(titulos(), std::vector<std::string>{"Formatear Valor Fichero"});
}

TEST(ClsCampoFormato, UnknownTypeIsTextAfterItsBox)
{
    ClsCampo campo = hacerCampo("XYZ", 3);
    std::string mensaje;
    responder(1);
    // The box comes up although the second argument is false, and the message stays empty, so a
    // caller who reads only the message sees an accepted value.
    EXPECT_EQ(campo.FormatearValorFichero("ab", false, mensaje), "ab ");
    EXPECT_EQ(textos(), std::vector<std::string>{"Tipo de campo desconocido 'XYZ'"});
    EXPECT_EQ(titulos(), std::vector<std::string>{"Fildor"});
    EXPECT_TRUE(mensaje.empty());
}

TEST(ClsCampoFormato, DefaultsComeFromValDefOrTheTypeAndAreFormatted)
{
    // The word "filler", with its blanks trimmed, is not taken as a default, so the type's own +0
    // is used. Any other text, such as " abc ", is trimmed and put in capitals.
    EXPECT_EQ(hacerCampo("NUM+-", 5, "X", " filler ").strValorDefectoCampo(), "+0");
    EXPECT_EQ(hacerCampo("TXT", 5, "X", " abc ").strValorDefectoCampo(), "ABC");
    // This call gives the default already formatted to the field's width: sign, four digits, point
    // and three decimals make the nine characters.
    EXPECT_EQ(hacerCampo("DEC3+-", 9).strValorFichero_ValDefect(), "+0000.000");
    EXPECT_EQ(hacerCampo("CENT", 4).strValorFichero_ValDefect(), "0000");
    EXPECT_EQ(hacerCampo("NE+", 3).strValorFichero_ValDefect(), "*@+000#");
}

TEST(ClsCampoFormato, WritingAValueKeepsTheRecordLength)
{
    ClsCampo campo = hacerCampo("NUM", 4, "IMPORTE");
    // Starting at character 4 with a length of 4, the field covers characters 4 to 7, the XXXX of
    // the record below.
    std::int32_t posicion = 4;
    campo.booAgregar_LngIni_Campos(false, posicion, 0);

    std::string registro = "abcXXXXdef";
    std::string mensaje;
    EXPECT_TRUE(campo.BooAsignarValor(registro, "42", 0, false, mensaje));
    EXPECT_EQ(registro, "abc0042def");
    // A refused value is still written, as its zero fill, and the call still returns true. Only
    // the message tells the refusal.
    EXPECT_TRUE(campo.BooAsignarValor(registro, "x1", 0, false, mensaje));
    EXPECT_EQ(registro, "abc0000def");
    EXPECT_FALSE(mensaje.empty());

    // The record ends before the field begins. The value goes straight after its last character,
    // with no blank put in for the absent third one.
    std::string corto = "ab";
    EXPECT_TRUE(campo.BooAsignarValor(corto, "7", 0, false, mensaje));
    EXPECT_EQ(corto, "ab0007");
    // Reading is cut to what the record holds: from character 4, "abc00" gives its last two
    // characters and "ab" gives an empty text.
    EXPECT_EQ(campo.strExtraerValor(std::string_view("abc00"), 0), "00");
    EXPECT_EQ(campo.strExtraerValor(std::string_view("ab"), 0), "");
}

TEST(ClsCampoFormato, AValueWrittenTakesItsCharactersWhateverTheRecordHolds)
{
    // A value written is the characters before the field, the value as the
    // field formats it, and the characters from the field's end on.
    const struct {
        const char* tipo;
        int inicio;
        int longitud;
    } campos[] = {{"NUM", 4, 4}, {"TXT", 1, 3}, {"TXT", 6, 2}, {"NUM+-", 3, 5}};
    // The records run past the field, end with it, break off inside it or stop before it, and one
    // is empty. Others put two-byte letters before, inside or after it, where byte and character
    // positions part.
    const std::vector<std::string> registros = {
        "abcXXXXdefghij", "abcXXXXdef", "abcXXXX", "abcXXX", "ab", "", "ñbcXXXXdef", "abcXXXXdeñ",
        "abcXÑXXdefghij", "aéc", "ÑÑÑÑÑÑÑÑÑÑÑÑ", "abcdefg\r\n",
    };
    const std::vector<std::string> valores = {"42", "x1", "", "ÑÁ", "123456789", "-7", "a b"};
    for (const auto& c : campos) {
        ClsCampo campo = hacerCampo(c.tipo, c.longitud, "IMPORTE");
        std::int32_t posicion = c.inicio;
        campo.booAgregar_LngIni_Campos(false, posicion, 0);
        for (const std::string& registro : registros) {
            for (const std::string& valor : valores) {
                std::string esperadoMensaje;
                const formats::RecordView vista(registro);
                // For NUM at 4 with length 4, this takes characters 1 to 3 and those from 8 on:
                // "abcXXXXdef" with 42 becomes abc, 0042, def.
                const std::string esperado = std::string(vista.upTo(c.inicio - 1)) +
                                             campo.FormatearValorFichero(valor, false, esperadoMensaje) +
                                             std::string(vista.from(c.inicio + c.longitud));
                // The write goes to a copy, because registro serves the remaining values and vista
                // looks into it.
                std::string escrito = registro;
                std::string mensaje;
                EXPECT_TRUE(campo.BooAsignarValor(escrito, valor, 0, false, mensaje));
                EXPECT_EQ(escrito, esperado) << c.tipo << " " << c.inicio << " [" << registro << "] " << valor;
                // Writing must give the same message as formatting alone, so a refusal reads the
                // same by either route.
                EXPECT_EQ(mensaje, esperadoMensaje) << c.tipo << " [" << registro << "] " << valor;
            }
        }
    }
}

TEST(ClsCampoFormato, AccentedTextsCountCharacters)
{
    ClsCampo campo = hacerCampo("TXT", 4);
    std::string mensaje;
    EXPECT_EQ(campo.FormatearValorFichero("ÑÁ", false, mensaje), "ÑÁ  ");
    // Four characters take five bytes here; a cut at four bytes would stop after "IÑA".
    EXPECT_EQ(campo.FormatearValorFichero("IÑAKIÑ", false, mensaje), "IÑAK");
}
