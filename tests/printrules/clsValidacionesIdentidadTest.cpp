// The identities of presenter, declarant and representative.
#include "ValidacionesFixture.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// The identity check stops at a bad presenter NIF: B48123450 gives 609, and the empty name set
// beside it adds no finding of its own. The ASSERT on the codes comes before texto(1), because
// that text needs a first finding to exist.
TEST_F(ValidacionesTest, WrongPresenterIdentifierStopsBeforeTheName)
{
    runtime::Collection presentador =
        colPresentador({{"NIF_PRESENTADOR", "B48123450"}, {"NOMBRE_PRESENTADOR", ""}}, "01");
    EXPECT_FALSE(v->booValidarCompararNifyNombre("PRESENTADOR", presentador, errores, 0));
    ASSERT_EQ(codigos(), Strings{"609"});
    EXPECT_EQ(texto(1), "NIF del presentador incorrecto : B48123450");
}

TEST_F(ValidacionesTest, DeclarantIdentities)
{
    struct Case {
        const char* nif;
        const char* repr;
        const char* nombre;
        Strings codigos;
    };
    // An empty NIF skips the name rules. A NIF of digits needs three words in the name, so
    // GARCIA,LOPEZ gives 012, while X1234567L needs two, so SMITH gives 013. B48123459 takes the
    // single word EMPRESA.
    const Case cases[] = {
        // A legal entity with a representative: nothing more is examined.
        {"B48123459", "12345678Z", "", {"646"}},
        {"12345678Z", "12345678Z", "GARCIA LOPEZ ANA", {}},
        {"12345678Z", "", "GARCIA LOPEZ ANA", {}},
        {"12345678Z", "", "GARCIA,LOPEZ", {"012"}},
        {"12345678Z", "", "", {"095"}},
        {"X1234567L", "", "SMITH JOHN", {}},
        {"X1234567L", "", "SMITH", {"013"}},
        {"B48123459", "", "EMPRESA", {}},
        {"12345678Z", "12345678A", "GARCIA LOPEZ ANA", {"610"}},
        {"", "", "GARCIA LOPEZ ANA", {}},
    };
    for (const Case& c : cases) {
        // The findings list outlives each row, so it is emptied first; otherwise the codes of the
        // previous row would be compared too.
        errores.clear();
        runtime::Collection declarante = colInstancias(
            strDeclarante({{"NIF_DECLARANTE", c.nif}, {"NIF_REPR", c.repr}, {"NOM_DECLARANTE", c.nombre}}), "1");
        EXPECT_EQ(v->booValidarCompararNifyNombre("DECLARANTE", declarante, errores, 0), c.codigos.empty())
            << c.nif << " " << c.nombre;
        EXPECT_EQ(codigos(), c.codigos) << c.nif << " " << c.repr << " " << c.nombre;
    }
}

TEST_F(ValidacionesTest, NameFindingsCarryTheNameDescription)
{
    runtime::Collection declarante =
        colInstancias(strDeclarante({{"NIF_DECLARANTE", "12345678Z"}, {"NOM_DECLARANTE", "GARCIA"}}), "1");
    EXPECT_FALSE(v->booValidarCompararNifyNombre("DECLARANTE", declarante, errores, 0));
    ASSERT_EQ(codigos(), Strings{"012"});
    EXPECT_EQ(texto(1), "El nombre de una persona física debe constar de dos apellidos y el nombre - Apellidos y "
                        "nombre o razón social del declarante");
}

TEST_F(ValidacionesTest, Representative)
{
    struct Case {
        const char* nif;
        const char* repr;
        Strings codigos;
    };
    // A representative equal to the declarant gives 704, and a legal entity representing 12345678Z
    // gives 732. An empty representative passes with or without a declarant NIF.
    const Case cases[] = {
        {"12345678Z", "12345678Z", {"704"}},
        // No representative is no finding.
        {"12345678Z", "", {}},
        {"", "", {}},
        {"12345678Z", "B48123459", {"732"}},
        {"B48123459", "87654321X", {}},
    };
    for (const Case& c : cases) {
        errores.clear();
        runtime::Collection declarante =
            colInstancias(strDeclarante({{"NIF_DECLARANTE", c.nif}, {"NIF_REPR", c.repr}}), "1");
        EXPECT_EQ(v->booValidarNifRepresentante("DECLARANTE", declarante, errores), c.codigos.empty()) << c.repr;
        EXPECT_EQ(codigos(), c.codigos) << c.nif << " " << c.repr;
    }
}

// The whole declarant check must name this problem once. DeclarantIdentities expects 610 for the
// malformed 12345678A; B48123459 is well formed but of the wrong kind, so 732 stands alone.
TEST_F(ValidacionesTest, RepresentativeThatIsALegalEntityIsNot610)
{
    runtime::Collection declarante = colInstancias(
        strDeclarante({{"NIF_DECLARANTE", "12345678Z"}, {"NIF_REPR", "B48123459"}, {"NOM_DECLARANTE", "GARCIA LOPEZ ANA"}}),
        "1");
    EXPECT_FALSE(v->booValidarDeclarante(declarante, errores));
    EXPECT_EQ(codigos(), Strings{"732"});
}

// Blanks and commas both separate words, and a run of them counts once: "GARCIA LOPEZ, ANA" gives
// 3 and " , " gives 0. The three-word rule behind finding 012 relies on the same notion of a word.
TEST_F(ValidacionesTest, WordsOfAName)
{
    using V = printrules::clsValidaciones;
    EXPECT_EQ(V::intObtenerNumeroPalabras("GARCIA LOPEZ, ANA"), 3);
    EXPECT_EQ(V::intObtenerNumeroPalabras("GARCIA,LOPEZ"), 2);
    EXPECT_EQ(V::intObtenerNumeroPalabras(" , "), 0);
    EXPECT_EQ(V::intObtenerNumeroPalabras(""), 0);
}

}  // namespace
}  // namespace printrulestest
