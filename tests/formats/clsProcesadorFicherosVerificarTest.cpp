// Checking records against their format and correcting them: findings per
// type class, numeric checking, table rows, and the correction report.
#include "FormatsTestSupport.h"

using namespace formatstest;
using formats::clsProcesadorFicheros;
using runtime::Collection;
using runtime::Variant;

namespace {

std::vector<std::string> lista(const Collection& col)
{
    std::vector<std::string> out;
    for (int i = 1; i <= col.count(); ++i) out.push_back(texto(col, i));
    return out;
}

db::Database baseV()
{
    Fila obligatorio = campo("V", 6, 9, "OBL", "TXT", 2);
    obligatorio.obligatorio = "S";
    obligatorio.descripcion = "Obligatorio";
    Fila numero = campo("V", 2, 7, "N", "NUM", 4);
    numero.descripcion = "Importe";
    return crearTabla("FMT", {campo("V", 1, 1, "TIPO", "TXT", 1, "V", "S"), numero,
                              campo("V", 3, 0, "S", "NUM+-", 3), campo("V", 4, 3, "D", "DEC3+-", 6),
                              campo("V", 5, 4, "M", "NE+", 2), obligatorio});
}

// TIPO(1) N(2-5) S(6-8) D(9-14) M(15-20: *@+dd#) OBL(21-22)
const std::string kBueno = "V0012+05+1.250*@+12#ok";

}  // namespace

TEST(clsProcesadorFicherosVerificar, GoodRecordPassesAndFindingsAreListedInOrder)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    EXPECT_TRUE(p.booFTO_Validar(kBueno, errores));
    EXPECT_TRUE(errores.count() == 0) << lista(errores).front();

    const std::string malo = "V12A4x05 1.250*@-1A#ok";
    EXPECT_FALSE(p.booFTO_Validar(malo, errores, false));
    EXPECT_EQ(lista(errores), (std::vector<std::string>{
                                  "Contenido Erroneo en un Campo numérico con signoS 6",
                                  "Contenido Erroneo en un Campo numérico con 3 decimalesD 9",
                                  "El prefijo de campo no es correcto M 15",
                                  "Contenido Alfanumerico en un Campo numérico M 15"}));
    Collection conNumeros;
    EXPECT_FALSE(p.booFTO_Validar(malo, conNumeros, true));
    EXPECT_EQ(texto(conNumeros, 1), "Contenido Alfanumerico en un Campo numérico N 2");
}

TEST(clsProcesadorFicherosVerificar, ShortRecordMissesTheMandatoryField)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    std::string formato;
    EXPECT_FALSE(p.booFTO_Validar_Extendida(kBueno.substr(0, 20), errores, formato));
    EXPECT_EQ(formato, "V");
    EXPECT_EQ(lista(errores), std::vector<std::string>{"El campo OBLes obligatorio. No tiene valor."});
    // Blanks count as a value.
    Collection otra;
    EXPECT_TRUE(p.booFTO_Validar(kBueno.substr(0, 20) + "  ", otra));
}

TEST(clsProcesadorFicherosVerificar, UnknownRecordAndUnknownNameAreReported)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    std::string formato = "previo";
    EXPECT_FALSE(p.booFTO_Validar_Extendida("Q", errores, formato));
    EXPECT_EQ(formato, "");
    EXPECT_EQ(lista(errores), std::vector<std::string>{"El registro no pertenece a ninguno de los formatos posibles."});

    Collection nada;
    std::string nombre = "NOPE";
    responder(1);
    EXPECT_FALSE(p.booVerificarRegistro_Extendida(kBueno, nada, nombre));
    EXPECT_EQ(nada.count(), 0);
    EXPECT_EQ(titulos(), std::vector<std::string>{"booVerificarRegistro_Extendida: 'NOPE'"});

    Collection una;
    EXPECT_FALSE(p.booFTO_VerificarRegistro("V00A2+05+1.250*@+12#ok", una, "V"));
    EXPECT_EQ(lista(una), (std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico N 2",
                                                    "El registro no pertenece a ninguno de los formatos posibles."}));
}

TEST(clsProcesadorFicherosVerificar, CorrectionWritesDefaultsAndListsNumberedFields)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection modificaciones;
    const std::string corregido =
        p.strCorregirErroresFormato("V12A4+05+1.250*@-12#ok", "V", modificaciones);
    EXPECT_EQ(corregido, "V0000+05+1.250*@+00#ok");
    ASSERT_EQ(modificaciones.count(), 2);
    EXPECT_EQ(texto(*sub(modificaciones, 1), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '0000'.");
    EXPECT_EQ(texto(*sub(modificaciones, 1), "CAMPO_VALOR"), "12A4");
    EXPECT_EQ(texto(*sub(modificaciones, 1), "CAMPO_DESCRIPCION"), "Importe");
    EXPECT_EQ(texto(*sub(modificaciones, 2), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '*@+00#'.");

    // Only a missing mandatory value: nothing corrected, nothing listed.
    Collection ninguna;
    EXPECT_EQ(p.strCorregirErroresFormato(kBueno.substr(0, 20), "V", ninguna), kBueno.substr(0, 20));
    EXPECT_EQ(ninguna.count(), 0);
    // A field without a number is corrected but not listed.
    Collection sinNumero;
    EXPECT_EQ(p.strCorregirErroresFormato("V0012+x5+1.250*@+12#ok", "V", sinNumero), "V0012+00+1.250*@+12#ok");
    EXPECT_EQ(sinNumero.count(), 0);
    responder(1);
    EXPECT_EQ(p.strCorregirErroresFormato(kBueno, "NOPE", sinNumero), "");
}

TEST(clsProcesadorFicherosVerificar, TableFieldsAreAlwaysCheckedAsNumbers)
{
    auto base = crearTabla("FMT", {campo("T", 1, 1, "TIPO", "TXT", 1, "T", "S"), tabla("T", 2, "L", 2, 1),
                                   campo("T", 3, 0, "N", "NUM", 2)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    EXPECT_FALSE(p.booFTO_Validar("T12x4", errores, false));
    EXPECT_EQ(lista(errores), std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico N 4"});
}
