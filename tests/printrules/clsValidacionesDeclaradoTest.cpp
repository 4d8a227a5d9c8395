// The declared party of a book record.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// One table row. The result is stated apart from the codes because a finding does not always
// reject the record: 647 can be recorded while the check still returns true.
struct CasoDeclarado {
    const char* formato;
    Campos campos;
    Strings codigos;
    bool pasa;
};

class DeclaradoTest : public ValidacionesTest {
protected:
    // Runs one row from an empty list of findings. The flag the check takes by reference is only
    // supplied here; its value is examined by the tests on fictitious and counterpart identifiers.
    void Comprobar(const CasoDeclarado& c, const std::string& p_strNifDeclarante = "B48123459")
    {
        errores.clear();
        runtime::Collection libro = colInstancias(strLibro(c.formato, c.campos), c.formato);
        bool correcto = true;
        EXPECT_EQ(v->booValidarRegistroLibro(libro, errores, p_strNifDeclarante, correcto), c.pasa)
            << ::testing::PrintToString(c.codigos);
        EXPECT_EQ(codigos(), c.codigos);
    }
};

TEST_F(DeclaradoTest, DeclarantOfTheRecordIgnoresBlanks)
{
    // The leading blank brings the value to nine characters, as long as a full identifier. It
    // matches "B4812345" once blanks are dropped, and differs from "B48123459" by the missing last
    // digit, which gives 016.
    Comprobar({"2", {{"NIF_DECLARANTE", " B4812345"}}, {}, true}, "B4812345");
    Comprobar({"2", {{"NIF_DECLARANTE", " B4812345"}}, {"016"}, false}, "B48123459");
}

TEST_F(DeclaradoTest, DeclarantAsItsOwnCounterpart)
{
    // In the received book only key "I" lets the declarant be its own counterpart, and a
    // lower-case "i" is not taken for it. Format "5" accepts it under key "A", and an empty key
    // raises nothing.
    const CasoDeclarado cases[] = {
        {"3", {{"NIF_DECDO", "B48123459"}, {"CLAVE_OPER", "I"}}, {}, true},
        {"3", {{"NIF_DECDO", "B48123459"}, {"CLAVE_OPER", "A"}}, {"644"}, false},
        {"3", {{"NIF_DECDO", "B48123459"}, {"CLAVE_OPER", "i"}}, {"644"}, false},
        {"5", {{"NIF_DECDO", "B48123459"}, {"CLAVE_OPER", "A"}}, {}, true},
        {"4", {{"NIF_DECDO", "B48123459"}, {"CLAVE_OPER", "C"}}, {"644"}, false},
        {"3", {{"NIF_DECDO", "B48123459"}, {"CLAVE_OPER", ""}}, {}, true},
    };
    for (const CasoDeclarado& c : cases) Comprobar(c);
}

TEST_F(DeclaradoTest, Representative)
{
    // The same identifier on both sides gives 645, and 646 is added for A48000004 but not for the
    // personal 12345678Z. In the last row the control letter is wrong: 12345678 leaves 14 when
    // divided by 23, which stands for Z, not A.
    const CasoDeclarado cases[] = {
        {"2", {{"NIF_DECDO", "A48000004"}, {"NIF_REPR", "A48000004"}}, {"645", "646"}, false},
        {"2", {{"NIF_DECDO", "12345678Z"}, {"NIF_REPR", "12345678Z"}}, {"645"}, false},
        {"2", {{"NIF_DECDO", ""}, {"NIF_REPR", "12345678Z"}, {"CLAVE_OPER", "A"}}, {"684"}, false},
        {"2", {{"NIF_DECDO", "12345678Z"}, {"NIF_REPR", "12345678A"}}, {"610"}, false},
    };
    for (const CasoDeclarado& c : cases) Comprobar(c);
}

TEST_F(DeclaradoTest, ResidentWithoutIdentifier)
{
    // The same blank identifier has three outcomes depending on book and key: no finding, 647 with
    // the record passing, or 647 with the record rejected.
    const CasoDeclarado cases[] = {
        // Noted, and the record still passes.
        {"3", {{"NIF_DECDO", ""}, {"CLAVE_OPER", "B"}}, {"647"}, true},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_OPER", "B"}}, {}, true},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_OPER", "A"}}, {}, true},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_OPER", "C"}}, {"647"}, false},
        {"3", {{"NIF_DECDO", ""}, {"CLAVE_OPER", "A"}}, {"647"}, false},
    };
    for (const CasoDeclarado& c : cases) Comprobar(c);
}

TEST_F(DeclaradoTest, FictitiousIdentifier)
{
    struct Case {
        const char* clave;
        Strings codigos;
        bool correcto;
    };
    // The identifier of nines is accepted for key "B" in either case. Key "A" has to stay last,
    // since the text compared after the loop is that of its finding.
    for (const Case& c : {Case{"B", {}, true}, Case{"b", {}, true}, Case{"A", {"608"}, false}}) {
        errores.clear();
        runtime::Collection libro =
            colInstancias(strLibro("2", {{"NIF_DECDO", "999999999"}, {"CLAVE_OPER", c.clave}}), "2");
        // Starts as true in every round, so a false at the end can only come from the check.
        bool correcto = true;
        EXPECT_EQ(v->booValidarRegistroLibro(libro, errores, "B48123459", correcto), c.codigos.empty()) << c.clave;
        EXPECT_EQ(codigos(), c.codigos) << c.clave;
        EXPECT_EQ(correcto, c.correcto) << c.clave;
    }
    EXPECT_EQ(texto(1), "NIF del declarado incorrecto : 999999999");
}

TEST_F(DeclaradoTest, CounterpartIdentifierFlag)
{
    // inicial is what the caller passes in, final_ what the flag must hold afterwards; a null
    // codigo means that no finding is expected.
    struct Case {
        const char* nif;
        bool inicial, final_;
        const char* codigo;
    };
    // The examined identifiers start from the opposite of the expected flag, so the check has to
    // write it both ways. A wrong control digit (A48000005 against A48000004) gives 608, while a
    // malformed "ABC" gives 705.
    const Case cases[] = {
        {"A48000004", false, true, nullptr},
        {"A48000005", true, false, "608"},
        {"ABC", true, false, "705"},
        // Not examined: the caller's value stays.
        {"", false, false, nullptr},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection libro =
            colInstancias(strLibro("2", {{"NIF_DECDO", c.nif}, {"CLAVE_OPER", "A"}}), "2");
        bool correcto = c.inicial;
        // The return value is left aside; only the flag and the findings matter here.
        v->booValidarRegistroLibro(libro, errores, "B48123459", correcto);
        EXPECT_EQ(correcto, c.final_) << c.nif;
        EXPECT_EQ(codigos(), c.codigo ? Strings{c.codigo} : Strings{}) << c.nif;
    }
}

TEST_F(DeclaradoTest, ForeignIdentification)
{
    // Each row yields a single code, which also shows what takes precedence. "FR123" alone is
    // faulted with 629, but in the second row, where the declared NIF is still present, only 651
    // appears. Country US is refused under residence key "3" and accepted under "6", which in turn
    // demands a country.
    const CasoDeclarado cases[] = {
        {"2", {{"NUM_ID_FISCAL", "X123"}}, {"690"}, false},
        {"2", {{"CLAVE_PAIS_RESID", "2"}, {"NUM_ID_FISCAL", "FR123"}}, {"651"}, false},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "3"}, {"COD_PAIS", "US"}}, {"650"}, false},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "6"}, {"COD_PAIS", "US"}}, {}, true},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "6"}}, {"689"}, false},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "2"}, {"NUM_ID_FISCAL", "ZZ123456789"}}, {"630"}, false},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "2"}, {"NUM_ID_FISCAL", "FR 123456789"}}, {"635"}, false},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "2"}, {"NUM_ID_FISCAL", "FR1234567890123456"}}, {"663"}, false},
        {"2", {{"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "2"}, {"NUM_ID_FISCAL", "FR123"}}, {"629"}, false},
    };
    for (const CasoDeclarado& c : cases) Comprobar(c);
    // Reads the last row's finding. The message sets the country prefix apart from the number, so
    // "FR123" is shown as "FR 123".
    EXPECT_EQ(texto(1), "NIF-IVA incorrecto : FR 123");
}

}  // namespace
}  // namespace printrulestest
