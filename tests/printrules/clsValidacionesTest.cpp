// The validator's frame: amount ceilings, mandatory properties, code lists.
#include "ValidacionesFixture.h"

#include "prelmo/Interfaces.h"
#include "support/TestEnvironment.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// Puts a text straight into the split record, past the width that the field has in the record's
// line; that is how an amount of fourteen digits can reach the check. p_strObjeto must exist in
// p_MAO, since the result of find is used at once.
void PonerMAO(runtime::Collection& p_MAO, const char* p_strObjeto, const char* p_strPropiedad,
              const std::string& p_strValor)
{
    // find gives read access only, so the cast is what allows the change; it acts on the
    // collection held by p_MAO, and the caller sees it.
    runtime::Collection& objeto = const_cast<runtime::Collection&>(*p_MAO.find(p_strObjeto)->collectionPtr());
    // ASSERT_TRUE leaves this helper alone: the test is marked as failed, but the caller runs on.
    ASSERT_TRUE(objeto.replace(p_strPropiedad, runtime::Variant(p_strValor)));
}

TEST_F(ValidacionesTest, AmountCeilingOfThirteenDigits)
{
    // Thirteen nines are the highest amount that passes, so the ceiling itself is admitted.
    runtime::Collection mao = colMAO(strLibro("2", {{"BASE_IMPONIBLE", "9999999999999"}}), "2");
    EXPECT_TRUE(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores));
    EXPECT_TRUE(errores.isEmpty());

    // One cent more, as a wider field would hold it.
    PonerMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE", "10000000000000");
    // The declaration number is set on the validator beforehand, and the finding carries it:
    // numero(1) is 7 below.
    v->lngNumeroDeclaracionProceso = 7;
    EXPECT_FALSE(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores));
    // An assertion, not an expectation, because the lines after it read the first finding and need
    // it to exist.
    ASSERT_EQ(codigos(), Strings{"631"});
    EXPECT_EQ(texto(1), "El importe supera el máximo admitido : Base imponible: importe");
    EXPECT_EQ(numero(1), 7);
    EXPECT_EQ(campo(1, "REFERENCIA"), "REF");
}

TEST_F(ValidacionesTest, EveryAmountOfARecordIsJudgedAfterTheOthersPassed)
{
    struct Caso {
        Campos valores;  // LIBRO_COM's texts as split
        bool ok;
        std::vector<std::string> descripciones;  // of the 631 findings, in order
        std::size_t cajas;  // one for each text that is no number
    };
    // The ceiling holds for the magnitude: -10000000000000 is reported like its positive twin. An
    // empty text, blanks around the number and a plus sign with leading zeros are accepted. The
    // fifth row sets IMP_FACTURA first and still expects the finding of BASE_IMPONIBLE first, so
    // the order is not that of the assignments. A text such as 12A fails the check with a message
    // box and no 631, and the other amounts are still judged. The last row repeats a good amount
    // after the failures to show that nothing carries over.
    const Caso casos[] = {
        {{}, true, {}, 0},
        {{{"BASE_IMPONIBLE", "9999999999999"}, {"BASE_IMP_COSTE", " -9999999999999 "}}, true, {}, 0},
        {{{"CUOTA_IMPUESTO", ""}, {"IMP_FACTURA", "+0000000000001"}}, true, {}, 0},
        {{{"BASE_IMP_COSTE", "10000000000000"}}, false, {"Base imponible a coste: importe"}, 0},
        {{{"IMP_FACTURA", "10000000000000"}, {"BASE_IMPONIBLE", "-10000000000000"}},
         false, {"Base imponible: importe", "Importe total de la factura: importe"}, 0},
        {{{"CUOTA_IMPUESTO", "12A"}}, false, {}, 1},
        {{{"CUOTA_IMPUESTO", "12A"}, {"IMP_FACTURA", "10000000000000"}, {"BASE_IMP_COSTE", "--1"}},
         false, {"Importe total de la factura: importe"}, 2},
        {{{"BASE_IMPONIBLE", "9999999999999"}}, true, {}, 0},
    };
    // Twice over: the second time every ceiling is already known.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Caso& c : casos) {
            // PonerMAO changes the record in place, so each case starts from a new one.
            runtime::Collection mao = colMAO(strLibro("2"), "2");
            for (const auto& [propiedad, valor] : c.valores) PonerMAO(mao, "LIBRO_COM", propiedad.c_str(), valor);
            errores.clear();
            testsupport::ui().clear();
            // Answers are queued before the call, one for each box the case expects; the number of
            // boxes shown is compared afterwards.
            for (std::size_t i = 0; i < c.cajas; ++i) testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_EQ(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores), c.ok) << vuelta;
            std::vector<std::string> descripciones;
            for (int i = 1; i <= errores.count(); ++i) {
                EXPECT_EQ(campo(i, "CODIGO"), "631");
                // Cuts the fixed part of the message off: the three characters skipped are the
                // blank, colon and blank of the separator. The colon in "Base imponible: importe"
                // has no blank before it and is not taken for one.
                descripciones.push_back(texto(i).substr(texto(i).find(" : ") + 3));
            }
            EXPECT_EQ(descripciones, c.descripciones) << vuelta;
            EXPECT_EQ(testsupport::ui().boxes().size(), c.cajas) << vuelta;
        }
    }
    testsupport::ui().clear();
}

TEST_F(ValidacionesTest, DeclarantTotalsOfSeventeenDigitsHaveTheirCeiling)
{
    // Seventeen nines pass; the value set further down is a one with seventeen zeros, the first
    // amount above. BASE stays at its ceiling during the second call, so the single 631 belongs to
    // IMP_FACTURAS.
    runtime::Collection mao = colMAO(strDeclarante({{"IMP_BASE_IMPONIBLE", "99999999999999999"}}), "1");
    EXPECT_TRUE(v->booValidarTopesImportes("DECLARANTE", mao, "1", errores));
    EXPECT_TRUE(errores.isEmpty());
    PonerMAO(mao, "DECLARANTE", "IMP_FACTURAS", "100000000000000000");
    EXPECT_FALSE(v->booValidarTopesImportes("DECLARANTE", mao, "1", errores));
    ASSERT_EQ(codigos(), Strings{"631"});
    EXPECT_EQ(texto(1), "El importe supera el máximo admitido : Importe total de las facturas");
}

TEST_F(ValidacionesTest, OnlyTheAmountOverItsCeilingIsReported)
{
    runtime::Collection mao = colMAO(strLibro("2"), "2");
    // A negative amount of fourteen digits; the other amounts keep the values of strLibro and must
    // add no finding.
    PonerMAO(mao, "LIBRO_COM", "CUOTA_IMPUESTO", "-10000000000000");
    EXPECT_FALSE(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores));
    ASSERT_EQ(codigos(), Strings{"631"});
    EXPECT_EQ(texto(1), "El importe supera el máximo admitido : Cuota del impuesto: importe");
}

TEST_F(ValidacionesTest, TagsChooseTheRecordTypes)
{
    struct Case {
        const char* tag;
        const char* tipo;
        bool coincide;
    };
    // REG_COM covers the record types 2, 3 and 5 but not 1, while REG with a digit covers the type
    // of that digit. What follows a colon does not disturb the match, an empty tag matches nothing
    // here, and lower case is not accepted.
    const Case cases[] = {
        {"REG_COM", "2", true}, {"REG_COM", "3", true}, {"REG_COM", "5", true}, {"REG_COM", "1", false},
        {"REG1", "1", true},    {"REG1", "2", false},   {"REG2:IMPORTE_SIN_SIGNO", "2", true},
        {"REG2", "3", false},   {"", "2", false},       {"reg1", "1", false}, {"REG4", "4", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printrules::clsValidaciones::booCoincideTagRegistro(c.tag, c.tipo), c.coincide) << c.tag << c.tipo;
}

TEST_F(ValidacionesTest, EveryEmptyMandatoryPropertyIsReported)
{
    runtime::Collection instancias =
        colInstancias(strLibro("2", {{"NIF_DECLARANTE", ""}, {"CLAVE_LIBRO", ""}}), "2");
    // A reference into instancias, not a copy, so instancias must live as long as comun is used.
    const runtime::Collection& comun = *instancias.find("LIBRO_COM")->collectionPtr();
    EXPECT_FALSE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"));
    // One call reports both empty properties, so the first does not stop the search.
    ASSERT_EQ(codigos(), (Strings{"095", "095"}));
    EXPECT_EQ(texto(1), "Falta un dato obligatorio: NIF de la entidad declarante");
    EXPECT_EQ(texto(2), "Falta un dato obligatorio: Clave tipo de libro");
    EXPECT_EQ(numero(1), 2);

    // The same record is checked again after the change of language: both the message and the name
    // of the property come out in Basque, without building the instances anew.
    errores.clear();
    Idioma("E");
    EXPECT_FALSE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"));
    EXPECT_EQ(texto(1), "Derrigorrezko datu bat falta da: Aitortzailearen IFZ");
}

// A mandatory text counts as missing when it holds nothing but blanks, as
// the instance holds it: only one with something else in it passes.
TEST_F(ValidacionesTest, AMandatoryTextOfBlanksIsMissing)
{
    struct Case {
        const char* texto;
        bool falta;
    };
    // Blanks around a value do not make it missing: "  B48123459 " passes, three blanks alone do
    // not.
    const Case cases[] = {{"", true}, {"   ", true}, {" ", true}, {"B", false}, {"  B48123459 ", false}};
    for (const Case& c : cases) {
        runtime::Collection instancias = colInstancias(strLibro("2", {}), "2");
        auto& comun = const_cast<runtime::Collection&>(*instancias.find("LIBRO_COM")->collectionPtr());
        // The lookup takes the key and its hash, and both must come from the same name. It gives
        // access to the stored value, so the blanks reach the check exactly as the row has them.
        runtime::Variant* guardado = comun.replaceable("NIF_DECLARANTE", runtime::Collection::keyHash("NIF_DECLARANTE"));
        // The next line writes through this pointer, hence the assertion.
        ASSERT_NE(guardado, nullptr);
        *guardado = runtime::Variant(std::string(c.texto));
        errores.clear();
        EXPECT_EQ(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"), !c.falta) << "'" << c.texto << "'";
        EXPECT_EQ(codigos(), c.falta ? Strings{"095"} : Strings{}) << "'" << c.texto << "'";
    }
}

TEST_F(ValidacionesTest, CodeListIsReadInCastilianWhateverTheLanguage)
{
    // The list is fetched once, before the language changes, and the same reference serves both
    // rounds. The code 1t is found in lower case, and an empty code counts as not in the list.
    const prelmo::clsLstDescrip& periodos = m_Presentacion->lista(prelmo::Lista::Periodos);
    for (const char* idioma : {"C", "E"}) {
        Idioma(idioma);
        EXPECT_TRUE(v->booValidarCodigoLista("01", periodos)) << idioma;
        EXPECT_TRUE(v->booValidarCodigoLista("1t", periodos)) << idioma;
        EXPECT_FALSE(v->booValidarCodigoLista("99", periodos)) << idioma;
        EXPECT_FALSE(v->booValidarCodigoLista("", periodos)) << idioma;
    }
    // A code outside the list is told by the return value alone and leaves no finding.
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(ValidacionesTest, WarningsAreDroppedWhenTheRunHidesThem)
{
    runtime::Collection instancias = colInstancias(strDeclarante({{"TELF_CONTACTO", "-00000001"}}), "1");
    // The parameter is read without its blanks and regardless of case: " n " hides the warnings.
    Parametro("MOSTRAR_AVISOS", " n ");
    EXPECT_TRUE(v->booValidarTelefono("DECLARANTE", instancias, errores));
    EXPECT_TRUE(errores.isEmpty());
    Parametro("MOSTRAR_AVISOS", "S");
    // The result is true both times; what the parameter changes is whether the 557 of type AVI
    // reaches errores.
    EXPECT_TRUE(v->booValidarTelefono("DECLARANTE", instancias, errores));
    EXPECT_EQ(codigos(), Strings{"557"});
    EXPECT_EQ(tipo(1), "AVI");
}

TEST_F(ValidacionesTest, FactoryHandsOutThisValidator)
{
    auto validador = printrules::crearValidaciones();
    // The cast gives null if the factory hands out an object of another class.
    EXPECT_NE(dynamic_cast<printrules::clsValidaciones*>(validador.get()), nullptr);
}

}  // namespace
}  // namespace printrulestest
