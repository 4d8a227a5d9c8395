// Building records from values: the MAC, MAO, COL and default sources, the
// record length contract, and the messages of missing or mandatory values.
#include "FormatsTestSupport.h"

using namespace formatstest;
using formats::clsProcesadorFicheros;
using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

namespace {

Fila obligatorio(Fila f)
{
    f.obligatorio = "S";
    return f;
}

Fila ligado(Fila f, const std::string& objeto, const std::string& propiedad)
{
    f.objeto = objeto;
    f.propiedad = propiedad;
    return f;
}

// Format "R": TIPO (defining, "R"), NOMBRE (counter 7), IMPORTE (counter 8),
// FIJO (counter 0, default "Z"); 1 + 6 + 5 + 1 = 13 characters.
db::Database baseR(bool importeObligatorio = false)
{
    Fila importe = ligado(campo("R", 3, 8, "IMPORTE", "NUM", 5), "DECL", "IMPORTE");
    if (importeObligatorio) importe = obligatorio(importe);
    return crearTabla("FMT", {ligado(campo("R", 1, 1, "TIPO", "TXT", 1, "R", "S"), "DECL", "TIPO"),
                              ligado(campo("R", 2, 7, "NOMBRE", "TXT", 6), "DECL", "NOMBRE"), importe,
                              campo("R", 4, 0, "FIJO", "TXT", 1, "z")});
}

}  // namespace

TEST(clsProcesadorFicherosConstruir, BuildsFromCountersAndDefaults)
{
    auto base = baseR();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos;
    datos.add(Variant("R"), "K_1");
    datos.add(Variant("Ana"), "k_7");
    datos.add(Variant(std::int32_t{42}), "K_8");
    EXPECT_EQ(p.strGenerarRegistro(" r ", datos), "RAna   00042Z");
    EXPECT_EQ(p.strGenerarRegistroValDefecto("R"), "R      00000Z");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(clsProcesadorFicherosConstruir, MissingAndMandatoryValuesAreReportedButBuilt)
{
    auto base = baseR(true);
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos;
    datos.add(Variant("R"), "K_1");
    datos.add(Variant(""), "K_8");
    responder(3);
    EXPECT_EQ(p.strMAC_FTO("R", datos), "R      00000Z");
    EXPECT_EQ(textos(), (std::vector<std::string>{"No se encuentra el contador '7' en el objeto 'DECL'.",
                                                  "El campo IMPORTEes obligatorio. No tiene valor",
                                                  "No se encuentra el contador '8' en el objeto 'DECL'."}));
    EXPECT_EQ(titulos(), (std::vector<std::string>{"Valor Fichero", "Carga Maestro", "Valor Fichero"}));
}

TEST(clsProcesadorFicherosConstruir, RefusedValuesStillGiveTheRecordAndTheirBox)
{
    auto base = baseR();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos;
    datos.add(Variant("R"), "K_1");
    datos.add(Variant("Ana"), "K_7");
    datos.add(Variant("12a"), "K_8");
    responder(1);
    EXPECT_EQ(p.strMAC_FTO("R", datos), "RAna   00000Z");
    EXPECT_EQ(titulos(), std::vector<std::string>{"Formatear Valor Fichero"});
}

TEST(clsProcesadorFicherosConstruir, EmptyCollectionOrUnknownTypeGiveNoRecord)
{
    auto base = baseR();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection vacia;
    responder(1);
    EXPECT_EQ(p.strMAO_FTO("r", vacia), "");
    EXPECT_EQ(textos().back(), "Intenta generar un registro del tipo 'R' sin datos.");
    Collection datos;
    datos.add(Variant("x"), "K_1");
    responder(2);
    EXPECT_EQ(p.strMAC_FTO(" q ", datos), "");
    EXPECT_EQ(textos().back(), "No se encuentra el formato 'Q'.");
    EXPECT_EQ(titulos().back(), "Generar registro");
}

TEST(clsProcesadorFicherosConstruir, BuildsFromObjectsAndPositions)
{
    auto base = baseR();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    auto decl = Collection::create();
    decl->add(Variant("R"), "TIPO");
    decl->add(Variant("Bea"), "nombre");
    decl->add(Variant("7"), "IMPORTE");
    Collection mao;
    mao.add(Variant(decl), "decl");
    EXPECT_EQ(p.strMAO_FTO("R", mao), "RBea   00007Z");

    Collection col;
    col.add(Variant("R"));
    col.add(Variant("Cy"));
    EXPECT_EQ(p.strCOL_FTO("R", col), "RCy    00000Z");
}

TEST(clsProcesadorFicherosConstruir, TablesTakeTheirRowsByName)
{
    auto base = crearTabla("FMT", {campo("T", 1, 1, "TIPO", "TXT", 1, "T", "S"), tabla("T", 2, "LINEAS", 2, 2),
                                   campo("T", 3, 0, "COD", "TXT", 2), campo("T", 4, 0, "VAL", "NUM", 3),
                                   campo("T", 5, 0, "FIN", "TXT", 1, "F")});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    auto fila1 = Collection::create();
    fila1->add(Variant("ab"), "COD");
    fila1->add(Variant("5"), "VAL");
    auto filas = Collection::create();
    filas->add(Variant(fila1));
    Collection datos;
    datos.add(Variant("T"), "K_1");
    datos.add(Variant(filas), "lineas");
    EXPECT_EQ(p.strMAC_FTO("T", datos), "Tab005  000F");

    // Without rows for the table the record comes out short: no record.
    Collection sinTabla;
    sinTabla.add(Variant("T"), "K_1");
    responder(2);
    EXPECT_EQ(p.strMAC_FTO("T", sinTabla), "");
    EXPECT_EQ(textos().back(), "No se encuentra la Tabla 'LINEAS' en el objeto 'LINEAS'.");
}
