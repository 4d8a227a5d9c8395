// Describing formats: the 13-value field descriptions read by other
// programs, the report lines, grid rows, viewer attributes, type list, and
// the typed conversions of field texts.
#include "FormatsTestSupport.h"

#include "formats/ClsFormato.h"
#include "formats/ModFunction.h"

#include <fstream>
#include <iterator>

using namespace formatstest;
using formats::clsProcesadorFicheros;
using runtime::Collection;
using runtime::Currency;
using runtime::Variant;

namespace {

// Builds format D: F of 10 characters, then table T of two rows, each holding A (5) and B (3).
// Positions follow from the lengths: F 1-10, A 11-15, B 16-18, A 19-23, B 24-26, so a record is 26
// long. F has counter 0, A has 5 and B has 6; changing a length or the row count shifts the
// figures expected below.
db::Database baseD()
{
    Fila f = campo("D", 1, 0, "F", "TXT", 10);
    f.descripcion = "Campo F";
    f.tipoVisor = "importe , oculto";
    return crearTabla("FMT", {f, tabla("D", 2, "T", 2, 2), campo("D", 3, 5, "A", "NUM", 5),
                              campo("D", 4, 6, "B", "TXT", 3, "xy")});
}

}  // namespace

TEST(clsProcesadorFicherosDescripcion, DescribesEveryFieldOccurrenceByPosition)
{
    auto base = baseD();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos;
    // The lower-case name must still find D. F is described once and the table's fields once per
    // row: 1 + 2 * 2 = 5.
    p.ObtenerDatosFormato("d", datos);
    ASSERT_EQ(datos.count(), 5);
    const struct {
        int numero, inicio, fin;
        const char* nombre;
    } esperado[] = {{1, 1, 10, "F"}, {2, 11, 15, "A"}, {3, 16, 18, "B"}, {4, 19, 23, "A"}, {5, 24, 26, "B"}};
    for (int i = 0; i < 5; ++i) {
        const Collection& d = *sub(datos, i + 1);
        ASSERT_EQ(d.count(), 13);
        EXPECT_EQ(texto(d, 1), "D");
        EXPECT_EQ(texto(d, 2), std::to_string(esperado[i].numero));
        EXPECT_EQ(texto(d, 3), std::to_string(esperado[i].inicio));
        EXPECT_EQ(texto(d, 4), std::to_string(esperado[i].fin));
        EXPECT_EQ(texto(d, 8), esperado[i].nombre);
    }
    const Collection& f = *sub(datos, 1);
    EXPECT_EQ(texto(f, 5), "10");
    EXPECT_EQ(texto(f, 6), "TXT");
    EXPECT_EQ(texto(f, 9), "Campo F");
    // Viewer attributes are put in capitals, but the blank before the comma stays.
    EXPECT_EQ(texto(f, 13), "IMPORTE , OCULTO");
    // A is given no value in the base, and as a NUM it is described with "0"; B's "xy" comes back
    // in capitals.
    EXPECT_EQ(texto(*sub(datos, 2), 7), "0");
    EXPECT_EQ(texto(*sub(datos, 3), 7), "XY");

    responder(1);
    p.ObtenerDatosFormato("NOPE", datos);
    // A name that is not found leaves the collection as the previous call filled it, so callers
    // cannot take a filled collection as a sign of success.
    EXPECT_EQ(datos.count(), 5);
    EXPECT_EQ(titulos(), std::vector<std::string>{"Obtener Datos Formato"});
}

TEST(clsProcesadorFicherosDescripcion, ReportLinesHaveTheirFixedColumns)
{
    auto base = baseD();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    const std::string fichero = (testsupport::tempRoot() / "informe.txt").string();
    ASSERT_TRUE(p.booFormato_A_Fichero(" d ", fichero));
    // Binary mode keeps the "\r\n" pairs as written; a text-mode read on Windows would turn them
    // into "\n" and the comparison would fail.
    std::ifstream in(fichero, std::ios::binary);
    const std::string contenido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string guion(100, '-');
    // Columns are number, start, end, length, counter, type, value and name. F's counter 0 prints
    // as blanks, and A and B repeat their counters 5 and 6 in the second table row.
    const std::string esperado =
        guion + "\r\n    Formato: D\r\n" + guion + "\r\n" +
        "    1     1    10    10       TXT            F                                       \r\n" +
        "    2    11    15     5     5 NUM  0         A                                       \r\n" +
        "    3    16    18     3     6 TXT  XY        B                                       \r\n" +
        "    4    19    23     5     5 NUM  0         A                                       \r\n" +
        "    5    24    26     3     6 TXT  XY        B                                       \r\n" +
        "\r\n    Formato: D  tiene longitud de Registro 26\r\n";
    EXPECT_EQ(contenido, esperado);
}

TEST(clsProcesadorFicherosDescripcion, GridRowsViewerAttributesAndTypeList)
{
    auto base = baseD();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection grid;
    responder(1);
    // F is added before the table is met, so the call fails with a box and still leaves one row in
    // the grid.
    EXPECT_FALSE(p.booGridCampos_Formato("D", grid));
    ASSERT_EQ(grid.count(), 1);
    EXPECT_EQ(texto(grid, 1), "-\tF\tTXT\t10\t\t \tCampo F\t \t\t\tIMPORTE , OCULTO");
    EXPECT_EQ(textos(), std::vector<std::string>{"Esta intentando cargar una Tabla en un Grid Campos"});

    runtime::Variant item;
    ASSERT_TRUE(p.colFormatos().item("D", item));
    const auto* f = formats::fieldOf(*dynamic_cast<formats::ClsFormato*>(item.objectPtr())->colCampos().find("F"));
    Collection atributos;
    f->ObtenerAtributosTipoVisor(atributos);
    // "importe , oculto" is split at the comma into two attributes, found without the blanks
    // around them.
    EXPECT_EQ(atributos.count(), 2);
    EXPECT_TRUE(atributos.contains("OCULTO"));
    EXPECT_FALSE(f->booImportable());

    Collection tipos;
    // An old item shows that the list is replaced: were it kept, there would be 16 items and "TXT"
    // would not be the first.
    tipos.add(Variant("viejo"));
    p.ListaTiposDeCampo(tipos);
    ASSERT_EQ(tipos.count(), 15);
    EXPECT_EQ(texto(tipos, 1), "TXT");
    EXPECT_EQ(texto(tipos, 6), "INE+");
    EXPECT_EQ(texto(tipos, 15), "NUMN");

    // Zero becomes blanks, a number too long keeps its leading digits (123456 in 5 gives 12345),
    // and a short one is aligned to the right.
    EXPECT_EQ(formats::strAjustarNumero(0, 5), "     ");
    EXPECT_EQ(formats::strAjustarNumero(123456, 5), "12345");
    EXPECT_EQ(formats::strAjustarNumero(-7, 3), " -7");
    EXPECT_EQ(formats::strAjustarTexto(5, "ABCDEFG", false), "ABCDEFG");
}

TEST(clsProcesadorFicherosDescripcion, TypedConversionsUseFixedForms)
{
    auto base = crearTabla("FMT", {campo("C", 1, 1, "TIPO", "TXT", 1, "C", "S"), campo("C", 2, 2, "S", "NUM+-", 5),
                                   campo("C", 3, 3, "M", "TXT", 1), campo("C", 4, 4, "I", "CENT+-", 7),
                                   campo("C", 5, 5, "D", "DEC3+-", 9), campo("C", 6, 6, "E", "NE+", 2)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    // By position: TIPO "C", S "-0012", M "x", I "-000300", D "+0012.500" and E "*@+12#", 29
    // characters in all.
    const std::string r = "C-0012x-000300+0012.500*@+12#";
    EXPECT_EQ(p.lngFTO_ExtraerCampo(r, "S", "", 0), -12);
    EXPECT_TRUE(p.booFTO_ExtraerCampo(r, "M", "", 0));
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "I", "", 0, Currency::fromRaw(10000)), Currency::fromRaw(-30000));
    EXPECT_EQ(p.curFTO_ExtraerCampo(r, "I", "", 0, Currency()), Currency::fromRaw(-3000000));
    EXPECT_EQ(p.curFTO_ExtraerCampoDecimal(r, "D", "", 0), Currency::fromRaw(125000));
    EXPECT_EQ(p.lngFTO_ExtraerCampo("C     ", "S", "", 0), 0);
    responder(1);
    // E keeps its marks, "*@+12#", which do not convert to a number: the result is 0 and a box is
    // shown.
    EXPECT_EQ(p.lngFTO_ExtraerCampo(r, "E", "", 0), 0);
    EXPECT_EQ(titulos(), std::vector<std::string>{""});

    EXPECT_EQ(p.strCUR_FIC(Currency::fromRaw(-12345000), 2, ".", true), "-1234.50");
    EXPECT_EQ(p.strCUR_FIC(Currency::fromRaw(72500), 2, ",", false), "7,25");
    // With no decimals the separator is still written after the whole part.
    EXPECT_EQ(p.strCUR_FIC(Currency::fromRaw(30000), 0, ",", false), "3,");
    EXPECT_EQ(p.strLNG_FIC(-5), "-5");
    EXPECT_EQ(p.strBOO_FIC_X(false), " ");
    EXPECT_EQ(p.strBOO_FIC_SN(false), "N");
}
