// Loading format tables: layout and positions, format order, duplicate
// formats and fields, repeating tables declared wrongly, and statements that
// outside names cannot change.
#include "FormatsTestSupport.h"

#include "formats/ClsFormato.h"

using namespace formatstest;
using formats::ClsFormato;
using formats::clsProcesadorFicheros;
using runtime::Collection;

namespace {

// The format must exist, because the result of the cast is dereferenced. The reference stays good
// only while the processor keeps that format, so it must not be used after a reload or a removal.
ClsFormato& formato(const clsProcesadorFicheros& p, const std::string& nombre)
{
    runtime::Variant v;
    EXPECT_TRUE(p.colFormatos().item(nombre, v));
    return *dynamic_cast<ClsFormato*>(v.objectPtr());
}

// Returns the names in collection order, which the tests on sorting and renaming depend on.
std::vector<std::string> nombres(const clsProcesadorFicheros& p)
{
    Collection col;
    p.ColeccionFormato(col);
    std::vector<std::string> out;
    for (int i = 1; i <= col.count(); ++i) out.push_back(texto(col, i));
    return out;
}

}  // namespace

TEST(clsProcesadorFicherosCarga, PlacesFieldsAndRepeatingTableRowByRow)
{
    // The table row declares 3 rows of 2 fields, so the next two entries, B and C, belong to T and
    // D returns to the format. One row takes 10 + 8 = 18 characters, and the whole format 1 + 3 ×
    // 18 + 5 = 60.
    auto base = crearTabla("FMT", {campo("X", 1, 1, "A", "TXT", 1), tabla("X", 2, "T", 3, 2),
                                   campo("X", 3, 2, "B", "TXT", 10), campo("X", 4, 3, "C", "TXT", 8),
                                   campo("X", 5, 4, "D", "TXT", 5)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    ClsFormato& f = formato(p, "X");
    EXPECT_EQ(f.lnglongitud(), 60);
    EXPECT_EQ(formats::fieldOf(*f.colCampos().find("A"))->lngPosicionInicial(0), 1);
    formats::clsTabla* t = formats::tableOf(*f.colCampos().find("T"));
    ASSERT_NE(t, nullptr);
    const formats::ClsCampo* b = formats::fieldOf(*t->colCampos().find("B"));
    const formats::ClsCampo* c = formats::fieldOf(*t->colCampos().find("C"));
    // B starts at 2 and C at 2 + 10 = 12 in the first row, and each further row adds 18.
    const int esperadoB[] = {2, 20, 38};
    const int esperadoC[] = {12, 30, 48};
    for (int fila = 1; fila <= 3; ++fila) {
        EXPECT_EQ(b->lngPosicionInicial(fila), esperadoB[fila - 1]);
        EXPECT_EQ(c->lngPosicionInicial(fila), esperadoC[fila - 1]);
    }
    EXPECT_EQ(formats::fieldOf(*f.colCampos().find("D"))->lngPosicionInicial(0), 56);
    EXPECT_EQ(p.lngNumFilasTabla("X", "T"), 3);
    // Format and field names are found whatever their case.
    EXPECT_EQ(p.lngLongitudCampo("x", "T", "b"), 10);

    // A table field's start for row 0 is refused; row 4 lies after the table.
    responder(1);
    EXPECT_EQ(b->lngPosicionInicial(0), 0);
    EXPECT_EQ(textos().back(), "Debe especificar el número de la fila del campo que desea recuperar.");
    // The start is computed as 2 + 3 × 18 = 56 with no upper limit on the row, which is the same
    // position as D.
    EXPECT_EQ(b->lngPosicionInicial(4), 56);
}

TEST(clsProcesadorFicherosCarga, MarkedTypesTakeTheirPrefixAndSuffix)
{
    auto base = crearTabla("FMT", {campo("X", 1, 1, "IMP", "NE+", 10), campo("X", 2, 2, "SIG", "TXT", 5)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    ClsFormato& f = formato(p, "X");
    // IMP is declared with 10 characters but takes 14 in the record, because its type adds four of
    // marks. That gives 14 + 5 = 19 and puts SIG at 15, while lngLongitudCampo still reports the
    // declared 10.
    EXPECT_EQ(f.lnglongitud(), 19);
    EXPECT_EQ(p.lngLongitudCampo("X", "", "IMP"), 10);
    EXPECT_EQ(formats::fieldOf(*f.colCampos().find("SIG"))->lngPosicionInicial(0), 15);
}

TEST(clsProcesadorFicherosCarga, FormatsFollowTextOrderAndTrimmedDuplicatesAreRefused)
{
    auto base = crearTabla("FMT", {campo("2", 1, 1, "A", "TXT", 1), campo("10", 1, 1, "A", "TXT", 1),
                                   campo("1", 1, 1, "A", "TXT", 1), campo(" 1 ", 1, 1, "Z", "TXT", 7)});
    clsProcesadorFicheros p;
    responder(1);
    // The clash is shown in a box but does not make the load fail.
    EXPECT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    EXPECT_EQ(textos(), std::vector<std::string>{"Ya hay un formato con el mismo código"});
    EXPECT_EQ(titulos(), std::vector<std::string>{"Error del Formato"});
    // Codes are compared as text, so "10" comes before "2".
    EXPECT_EQ(nombres(p), (std::vector<std::string>{"1", "10", "2"}));
    // " 1 " sorts first and names the format; the rows of "1" are not loaded.
    EXPECT_EQ(formato(p, "1").lnglongitud(), 7);

    // A second load replaces everything, formats added by hand too.
    EXPECT_TRUE(p.booAgregarFormato("EXTRA"));
    auto vacia = crearTabla("VACIA", {});
    // A table without rows is a valid load that leaves no formats.
    EXPECT_TRUE(p.booFormatos_Cargar(&vacia, "VACIA"));
    EXPECT_TRUE(nombres(p).empty());
}

TEST(clsProcesadorFicherosCarga, BadlyDeclaredTablesAreReported)
{
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        bool resultado;
        std::vector<std::string> mensajes;
    };
    // In the first case T wants 3 fields and format X has only two left; the row of Y does not
    // fill the gap. With a count of 0 or -1 the table is already full when A arrives. Only the
    // first and the negative case make the load fail, while the others report and go on.
    const std::vector<Caso> casos = {
        {"too few fields",
         {tabla("X", 1, "T", 2, 3), campo("X", 2, 1, "A", "TXT", 1), campo("X", 3, 2, "B", "TXT", 1),
          campo("Y", 1, 1, "C", "TXT", 1)},
         false,
         {"No se cargó correctamente la tabla 'T' del formato 'X'."}},
        {"no fields",
         {tabla("X", 1, "T", 2, 0), campo("X", 2, 1, "A", "TXT", 1), campo("X", 3, 2, "B", "TXT", 1)},
         true,
         {"La tabla 'T' ya tiene los campos que necesita.", runtime::standardDescription(5)}},
        {"negative count",
         {tabla("X", 1, "T", 2, -1), campo("X", 2, 1, "A", "TXT", 1)},
         false,
         {"La tabla 'T' ya tiene los campos que necesita.", "No se cargó correctamente la tabla 'T' del formato 'X'."}},
        {"duplicate field",
         {campo("X", 1, 1, "A", "TXT", 1), campo("X", 2, 2, "A", "TXT", 4), campo("X", 3, 3, "B", "TXT", 2)},
         true,
         {runtime::standardDescription(457)}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        testsupport::ui().clear();
        // The database file is removed so that each case can create the table FMT anew.
        std::filesystem::remove(testsupport::tempRoot() / "formatos.db");
        auto base = crearTabla("FMT", caso.filas);
        clsProcesadorFicheros p;
        // One answer is readied per expected message, so the list also fixes how many boxes appear
        // and in what order.
        responder(static_cast<int>(caso.mensajes.size()));
        EXPECT_EQ(p.booFormatos_Cargar(&base, "FMT"), caso.resultado);
        EXPECT_EQ(textos(), caso.mensajes);
    }
    // The duplicate field is left out and the next field moves up.
    auto base = crearTabla("FMT2", {campo("X", 1, 1, "A", "TXT", 1), campo("X", 2, 2, "A", "TXT", 4),
                                    campo("X", 3, 3, "B", "TXT", 2)});
    clsProcesadorFicheros p;
    responder(1);
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT2"));
    // The second A, with 4 characters, is not counted: 1 + 2 = 3.
    EXPECT_EQ(formato(p, "X").lnglongitud(), 3);
    EXPECT_EQ(titulos().back(), "Agregar Campo");
}

TEST(clsProcesadorFicherosCarga, TableWithoutOrdenLeavesEveryFormatEmpty)
{
    // The last argument creates the table without its ORDEN column, so the format names can still
    // be read but the query for their fields fails.
    auto base = crearTabla("FMT", {campo("A", 0, 1, "X", "TXT", 1), campo("B", 0, 1, "X", "TXT", 1)}, false);
    clsProcesadorFicheros p;
    responder(4);  // the query's own box and ours, for each format
    // The load returns false, yet both formats remain in the collection without fields, so a
    // caller cannot take their presence as a sign of success.
    EXPECT_FALSE(p.booFormatos_Cargar(&base, "FMT"));
    EXPECT_EQ(nombres(p), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(formato(p, "A").colCampos().count(), 0);
    // rfind with position 0 tests how the message begins; the text after the line end comes from
    // the database. Index 1 is the second box, after the query's own.
    EXPECT_EQ(textos()[1].rfind("Error al recuperar los campos del formato 'A'.\r\n", 0), 0u);
}

TEST(clsProcesadorFicherosCarga, OutsideNamesCannotChangeTheStatements)
{
    // A TIPO_REG holding a quote, and a table whose name holds "]".
    auto base = crearTabla("FMT]X", {campo("O'B", 1, 1, "A", "TXT", 2), campo("O'B", 2, 2, "B", "TXT", 3)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT]X"));
    EXPECT_EQ(formato(p, "O'B").lnglongitud(), 5);

    // A table name that tries to add a statement is only a missing table.
    clsProcesadorFicheros q;
    responder(2);
    // The whole string is taken as one table name, so the load fails for lack of that table and
    // FMT]X must still exist afterwards.
    EXPECT_FALSE(q.booFormatos_Cargar(&base, "FMT]X]; DROP TABLE [FMT]X"));
    db::Error error;
    EXPECT_TRUE(base.hasTable("FMT]X"));
}

TEST(clsProcesadorFicherosCarga, RenamingKeepsThePlaceOrReportsTheClash)
{
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booAgregarFormato("A"));
    ASSERT_TRUE(p.booAgregarFormato("B"));
    ASSERT_TRUE(p.booAgregarFormato("Z"));
    responder(2);
    // "b" clashes with the existing B because case is ignored, and the refusal shows two boxes,
    // one from each level of the call.
    EXPECT_FALSE(p.booModificarFormato("A", "b"));
    EXPECT_EQ(textos().back(), "El Formato b definido existe");
    EXPECT_EQ(titulos(), (std::vector<std::string>{"Modificar Formato", "Error del Formato"}));
    // The new name is trimmed and put in upper case, and the format keeps its first place and does
    // not move to the end.
    EXPECT_TRUE(p.booModificarFormato("A", " c "));
    EXPECT_EQ(nombres(p), (std::vector<std::string>{"C", "B", "Z"}));
    // Positions run from 1 to 3 here; on either side the name comes back empty and no box is
    // shown.
    EXPECT_TRUE(p.strNombreFormato(0).isEmpty());
    EXPECT_TRUE(p.strNombreFormato(4).isEmpty());
    responder(1);
    EXPECT_FALSE(p.booBorrarFormato("Q"));
    EXPECT_EQ(textos().back(), "No existe Q' en la Colección de Formatos");
}
