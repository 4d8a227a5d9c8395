// The registration fields of a book record and the special-record test.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// Each row states the three outputs separately, although in this table especial is true exactly
// when one of the other two is.
TEST_F(ValidacionesTest, SpecialRecordFlags)
{
    struct Case {
        const char* formato;
        const char* metalico;
        const char* transmisiones;
        bool especial, conMetalico, conTransmisiones;
    };
    // One amount is enough to make the record special: 150000 in EXP_IMPTE_TRANSMISIONES alone
    // gives especial and conTransmisiones, 250 in EXP_IMPTE_METALICO alone gives especial and
    // conMetalico. The format 3 row has both amounts empty and expects three times false.
    const Case cases[] = {
        {"2", "0", "0", false, false, false},     {"2", "0", "150000", true, false, true},
        {"2", "250", "0", true, true, false},     {"2", "250", "150000", true, true, true},
        {"3", "", "", false, false, false},
    };
    for (const Case& c : cases) {
        runtime::Collection libro =
            colInstancias(strLibro(c.formato, {{"EXP_IMPTE_METALICO", c.metalico},
                                               {"EXP_IMPTE_TRANSMISIONES", c.transmisiones}}),
                          c.formato);
        // The outputs start as true, so a call that leaves one of them unwritten fails in the rows
        // that expect false.
        bool especial = true, metalico = true, transmisiones = true;
        v->CalcularCamposRegistroEspecial(libro, especial, metalico, transmisiones);
        EXPECT_EQ(especial, c.especial) << c.metalico << "/" << c.transmisiones;
        EXPECT_EQ(metalico, c.conMetalico) << c.metalico;
        EXPECT_EQ(transmisiones, c.conTransmisiones) << c.transmisiones;
    }
}

TEST_F(ValidacionesTest, ModelAndYearAgainstTheDeclaration)
{
    // Both mismatches sit in one record: the 005 does not end the check, the 628 follows it, and
    // their order is part of the expectation.
    runtime::Collection libro = colInstancias(strLibro("2", {{"MODELO", "341"}, {"EJERCICIO", "2013"}}), "2");
    EXPECT_FALSE(v->booValidarModeloEjercicio(libro, errores, "LIBRO_COM"));
    // The outer parentheses are needed because the preprocessor would take the comma inside the
    // braces for a separator of macro arguments.
    EXPECT_EQ(codigos(), (Strings{"005", "628"}));
}

TEST_F(ValidacionesTest, CountryOfResidence)
{
    // A finding and the result are separate expectations here: key 4 without a country but with
    // X123 reports 648 and still passes, while without X123 it adds 691 and fails.
    struct Case {
        const char* clave;
        const char* pais;
        const char* idFiscal;
        Strings codigos;
        bool pasa;
    };
    // The same country is judged by its key. ZZ passes with keys 1 and 2 and gives 660 with key 6;
    // ES gives 754 with key 3, in lower case too, and passes with key 6. An empty country is
    // reported with key 4 but not with key 2.
    const Case cases[] = {
        {"1", "ZZ", "", {}, true},          {"2", "ZZ", "", {}, true},
        {"6", "ZZ", "", {"660"}, false},    {"4", "", "", {"648", "691"}, false},
        {"4", "", "X123", {"648"}, true},   {"3", "ES", "X123", {"754"}, false},
        {"3", "es", "X123", {"754"}, false}, {"6", "ES", "X123", {}, true},
        {"5", "FR", "X123", {}, true},      {"2", "", "", {}, true},
    };
    for (const Case& c : cases) {
        // The rows share errores, and codigos() is compared with the codes of one row, so the
        // findings of the row before must go first.
        errores.clear();
        runtime::Collection libro = colInstancias(
            strLibro("2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", c.clave}, {"COD_PAIS", c.pais},
                           {"NUM_ID_FISCAL", c.idFiscal}}),
            "2");
        EXPECT_EQ(v->booValidarPais("LIBRO_COM", libro, errores), c.pasa) << c.clave << c.pais;
        EXPECT_EQ(codigos(), c.codigos) << c.clave << " " << c.pais << " " << c.idFiscal;
    }
}

TEST_F(ValidacionesTest, CodeAgainstItsList)
{
    struct Case {
        const char* libro;
        Strings codigos;
    };
    // An empty key and a lower-case e are accepted. X must stay the last row, because the text
    // checked after the loop is the one it leaves in errores.
    for (const Case& c : {Case{"", {}}, Case{"E", {}}, Case{"e", {}}, Case{"X", {"649"}}}) {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro("2", {{"CLAVE_LIBRO", c.libro}}), "2");
        EXPECT_EQ(v->booValidarClave("LIBRO_COM", "CLAVE_LIBRO", m_Presentacion->lista(prelmo::Lista::ClavesLibro),
                                     libro, errores),
                  c.codigos.empty());
        EXPECT_EQ(codigos(), c.codigos) << c.libro;
    }
    EXPECT_EQ(texto(1), "Clave incorrecta: Clave tipo de libro : X");
}

TEST_F(ValidacionesTest, InvoiceIdentifier)
{
    struct Case {
        const char* formato;
        const char* clave;
        const char* tipoIntracomunitario;
        bool aviso;
    };
    // The key that excuses an empty identifier is compared with its case: A gives no finding, a
    // gives 680. In the format 5 rows the key that counts is INT_TIPO_OPER, again A but not b.
    const Case cases[] = {
        {"2", "C", "", true}, {"2", "A", "", false}, {"2", "a", "", true}, {"3", "T", "", false},
        {"4", "", "", true},  {"5", "", "b", true},  {"5", "", "A", false},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection libro = colInstancias(
            strLibro(c.formato, {{"ID_FACTURA", ""}, {"CLAVE_OPER", c.clave}, {"INT_TIPO_OPER", c.tipoIntracomunitario}}),
            c.formato);
        // The result is true in all rows, with or without the 680, so a missing identifier does
        // not fail the record.
        EXPECT_TRUE(v->booValidarIdentFactura("LIBRO_COM", libro, errores));
        EXPECT_EQ(codigos(), c.aviso ? Strings{"680"} : Strings{}) << c.formato << " " << c.clave;
        if (c.aviso) {
            EXPECT_EQ(texto(1), "Falta el dato: Identificación de la factura");
        }
    }
}

TEST_F(ValidacionesTest, NameOfTheDeclaredParty)
{
    struct Case {
        const char* formato;
        const char* clave;
        const char* residencia;
        const char* nif;
        bool falta;
    };
    // An empty name is excused for key B in format 2 and key J in format 4, both without a NIF.
    // The excuse ends with a lower-case b, with B in format 3, and with J once A48000004 is given.
    const Case cases[] = {
        {"2", "B", "1", "", false}, {"2", "b", "1", "", true}, {"2", "C", "1", "A48000004", true},
        {"3", "B", "1", "", true},  {"4", "J", "1", "", false}, {"4", "J", "1", "A48000004", true},
        {"3", "C", "2", "", true},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection libro = colInstancias(
            strLibro(c.formato, {{"NOMBRE", ""}, {"CLAVE_OPER", c.clave}, {"CLAVE_PAIS_RESID", c.residencia},
                                 {"NIF_DECDO", c.nif}}),
            c.formato);
        EXPECT_EQ(v->booValidarNombreDeclarado("LIBRO_COM", "NOM_DECLARADO", libro, errores), !c.falta);
        EXPECT_EQ(codigos(), c.falta ? Strings{"703"} : Strings{}) << c.formato << " " << c.clave;
    }
}

TEST_F(ValidacionesTest, NameOfANaturalPersonCountsItsWords)
{
    // The name is filled in, so this is not the 703 of an empty one: GARCIA is a single word, and
    // with this NIF that gives 012 and a failed check.
    runtime::Collection libro = colInstancias(strLibro("2", {{"NIF_DECDO", "12345678Z"}, {"NOMBRE", "GARCIA"}}), "2");
    EXPECT_FALSE(v->booValidarNombreDeclarado("LIBRO_COM", "NOM_DECLARADO", libro, errores));
    EXPECT_EQ(codigos(), Strings{"012"});
}

}  // namespace
}  // namespace printrulestest
