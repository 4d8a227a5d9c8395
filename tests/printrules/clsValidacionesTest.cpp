// The validator's frame: amount ceilings, mandatory properties, code lists.
#include "ValidacionesFixture.h"

#include "prelmo/Interfaces.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

void PonerMAO(runtime::Collection& p_MAO, const char* p_strObjeto, const char* p_strPropiedad,
              const std::string& p_strValor)
{
    runtime::Collection& objeto = const_cast<runtime::Collection&>(*p_MAO.find(p_strObjeto)->collectionPtr());
    ASSERT_TRUE(objeto.replace(p_strPropiedad, runtime::Variant(p_strValor)));
}

TEST_F(ValidacionesTest, AmountCeilingOfThirteenDigits)
{
    runtime::Collection mao = colMAO(strLibro("2", {{"BASE_IMPONIBLE", "9999999999999"}}), "2");
    EXPECT_TRUE(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores));
    EXPECT_TRUE(errores.isEmpty());

    // One cent more, as a wider field would hold it.
    PonerMAO(mao, "LIBRO_COM", "BASE_IMPONIBLE", "10000000000000");
    v->lngNumeroDeclaracionProceso = 7;
    EXPECT_FALSE(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores));
    ASSERT_EQ(codigos(), Strings{"631"});
    EXPECT_EQ(texto(1), "El importe supera el máximo admitido : Base imponible: importe");
    EXPECT_EQ(numero(1), 7);
    EXPECT_EQ(campo(1, "REFERENCIA"), "REF");
}

TEST_F(ValidacionesTest, DeclarantTotalsOfSeventeenDigitsHaveTheirCeiling)
{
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
    const runtime::Collection& comun = *instancias.find("LIBRO_COM")->collectionPtr();
    EXPECT_FALSE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"));
    ASSERT_EQ(codigos(), (Strings{"095", "095"}));
    EXPECT_EQ(texto(1), "Falta un dato obligatorio: NIF de la entidad declarante");
    EXPECT_EQ(texto(2), "Falta un dato obligatorio: Clave tipo de libro");
    EXPECT_EQ(numero(1), 2);

    errores.clear();
    Idioma("E");
    EXPECT_FALSE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"));
    EXPECT_EQ(texto(1), "Derrigorrezko datu bat falta da: Aitortzailearen IFZ");
}

TEST_F(ValidacionesTest, CodeListIsReadInCastilianWhateverTheLanguage)
{
    const prelmo::clsLstDescrip& periodos = m_Presentacion->lista(prelmo::Lista::Periodos);
    for (const char* idioma : {"C", "E"}) {
        Idioma(idioma);
        EXPECT_TRUE(v->booValidarCodigoLista("01", periodos)) << idioma;
        EXPECT_TRUE(v->booValidarCodigoLista("1t", periodos)) << idioma;
        EXPECT_FALSE(v->booValidarCodigoLista("99", periodos)) << idioma;
        EXPECT_FALSE(v->booValidarCodigoLista("", periodos)) << idioma;
    }
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(ValidacionesTest, WarningsAreDroppedWhenTheRunHidesThem)
{
    runtime::Collection instancias = colInstancias(strDeclarante({{"TELF_CONTACTO", "-00000001"}}), "1");
    Parametro("MOSTRAR_AVISOS", " n ");
    EXPECT_TRUE(v->booValidarTelefono("DECLARANTE", instancias, errores));
    EXPECT_TRUE(errores.isEmpty());
    Parametro("MOSTRAR_AVISOS", "S");
    EXPECT_TRUE(v->booValidarTelefono("DECLARANTE", instancias, errores));
    EXPECT_EQ(codigos(), Strings{"557"});
    EXPECT_EQ(tipo(1), "AVI");
}

TEST_F(ValidacionesTest, FactoryHandsOutThisValidator)
{
    auto validador = printrules::crearValidaciones();
    EXPECT_NE(dynamic_cast<printrules::clsValidaciones*>(validador.get()), nullptr);
}

}  // namespace
}  // namespace printrulestest
