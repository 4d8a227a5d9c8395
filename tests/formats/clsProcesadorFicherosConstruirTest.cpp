// Building records from values: the MAC, MAO, COL and default sources, the
// record length contract, and the messages of missing or mandatory values.
#include "FormatsTestSupport.h"

#include "formats/ClsFormato.h"

using namespace formatstest;
using formats::clsProcesadorFicheros;
using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

namespace {

// Takes the row by value and returns the changed copy, so calls can be nested inside the list
// given to crearTabla.
Fila obligatorio(Fila f)
{
    f.obligatorio = "S";
    return f;
}

// The object and property name the place where the MAO source looks for the value, and the object
// also appears in the messages about missing counters.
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
    // The default of FIJO is stored as "z" and appears as "Z" in the records below.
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
    // Keys are K_ plus the field's counter, found whatever their case. FIJO has counter 0, so it
    // takes its default and nothing is looked up for it.
    datos.add(Variant("Ana"), "k_7");
    datos.add(Variant(std::int32_t{42}), "K_8");
    EXPECT_EQ(p.strGenerarRegistro(" r ", datos), "RAna   00042Z");
    // Without values, text fields are filled with blanks and numeric ones with zeros, and the key
    // field takes its default R.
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
    // K_8 is present but empty, which is reported twice, as a mandatory value and as a counter not
    // found. K_7 is absent and reported once, which makes three boxes, and the record is still
    // built to its full length.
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
    // "12a" is not a number, so IMPORTE falls back to zeros and the remaining fields are placed as
    // usual.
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
    // An empty collection is refused before any field is built, with a single box.
    EXPECT_EQ(p.strMAO_FTO("r", vacia), "");
    EXPECT_EQ(textos().back(), "Intenta generar un registro del tipo 'R' sin datos.");
    Collection datos;
    // One value is enough to get past the check for an empty collection, so the unknown format is
    // what stops the build.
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
    // For MAO the outer key is the field's object and the inner one its property, both found
    // whatever their case. FIJO is bound to no object and takes its default.
    auto decl = Collection::create();
    decl->add(Variant("R"), "TIPO");
    decl->add(Variant("Bea"), "nombre");
    decl->add(Variant("7"), "IMPORTE");
    Collection mao;
    mao.add(Variant(decl), "decl");
    EXPECT_EQ(p.strMAO_FTO("R", mao), "RBea   00007Z");

    // COL takes the values by position in field order. The list ends after NOMBRE, so IMPORTE gets
    // zeros and FIJO its default, without a box.
    Collection col;
    col.add(Variant("R"));
    col.add(Variant("Cy"));
    EXPECT_EQ(p.strCOL_FTO("R", col), "RCy    00000Z");
}

TEST(clsProcesadorFicherosConstruir, TablesTakeTheirRowsByName)
{
    // LINEAS declares 2 rows of 2 fields, COD and VAL, so the record has 1 + 2 × (2 + 3) + 1 = 12
    // characters.
    auto base = crearTabla("FMT", {campo("T", 1, 1, "TIPO", "TXT", 1, "T", "S"), tabla("T", 2, "LINEAS", 2, 2),
                                   campo("T", 3, 0, "COD", "TXT", 2), campo("T", 4, 0, "VAL", "NUM", 3),
                                   campo("T", 5, 0, "FIN", "TXT", 1, "F")});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    auto fila1 = Collection::create();
    fila1->add(Variant("ab"), "COD");
    fila1->add(Variant("5"), "VAL");
    auto filas = Collection::create();
    // The table's value is a list of rows, each a collection keyed by field name. Only one of the
    // two rows is given, and the second comes out as two blanks and 000 without a message.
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

namespace {

// Format "E": TIPO (defining, "E"), TEXTO (counter 2, TXT 6), NUMERO (counter
// 3, NUM 5), MARCADO (counter 4, INE+ 4 between its marks); 20 characters.
db::Database baseE()
{
    // MARCADO is declared with 4 characters, but its marks add three in front and one behind: 1 +
    // 6 + 5 + 8 = 20.
    return crearTabla("FMT", {campo("E", 1, 1, "TIPO", "TXT", 1, "E", "S"), campo("E", 2, 2, "TEXTO", "TXT", 6),
                              campo("E", 3, 3, "NUMERO", "NUM", 5), campo("E", 4, 4, "MARCADO", "INE+", 4)});
}

// The MAC values of a record "E".
Collection datosE(const std::string& texto, const std::string& numero, const std::string& marcado)
{
    // The keys go in by counter order, which a later test relies on when it puts a new K_2 after
    // K_1.
    Collection datos;
    datos.add(Variant("E"), "K_1");
    datos.add(Variant(texto), "K_2");
    datos.add(Variant(numero), "K_3");
    datos.add(Variant(marcado), "K_4");
    return datos;
}

const formats::ClsFormato& formatoDe(const clsProcesadorFicheros& p, const std::string& nombre)
{
    const Variant* item = p.colFormatos().find(nombre);
    const auto* formato = item ? dynamic_cast<const formats::ClsFormato*>(item->objectPtr()) : nullptr;
    EXPECT_NE(formato, nullptr) << nombre;
    // The empty format lets a test go on after the failed expectation without dereferencing null.
    // It is static because a reference to it is returned.
    static const formats::ClsFormato ninguno;
    return formato ? *formato : ninguno;
}

}  // namespace

TEST(clsProcesadorFicherosConstruir, ValuesWrittenInPlaceEqualTheFieldByFieldBuild)
{
    // The builder writes plain values straight into the record and leaves
    // every other value to the field-by-field path: both give one record.
    auto base = baseE();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    const formats::ClsFormato& formato = formatoDe(p, "E");
    // An empty registro means that only the agreement of both builds is checked. Lengths count
    // characters, not bytes: "Señora" fills the 6 places of TEXTO with 7 bytes. Longer text is
    // cut, and "0000000042" fits 5 places because its extra digits are leading zeros.
    struct Caso {
        std::string texto, numero, marcado, registro;
    } casos[] = {
        {"Ana", "42", "7", "EAna   00042*\\+0007#"},
        {"  Ana  ", "00042", "0007", "EAna   00042*\\+0007#"},
        {"Ana       x", "0000000042", "", "EAna   00042*\\+0000#"},
        {"abcdefghijklmnopqrstu", "", "0", "Eabcdef00000*\\+0000#"},
        {"", " 42 ", "12345", ""},  // a number too long for MARCADO: refused
        {"Ana\x01", "0", "00000007", "EAna\x01  00000*\\+0007#"},
        {"An\ta", "9", "1", ""},
        {"Señora", "1", "1", "ESeñora00001*\\+0001#"},
        {"Jose María Ruiz", "1", "1", "EJose M00001*\\+0001#"},
    };
    for (const Caso& c : casos) {
        Collection datos = datosE(c.texto, c.numero, c.marcado);
        // A number is too long when a digit other than zero stands before its last four. "12345"
        // has one at index 0, below 5 - 4 = 1, and is refused; "00000007" has its first at index
        // 7, not below 4, and is accepted.
        const bool rechazado = c.marcado.size() > 4 && c.marcado.find_first_not_of('0') < c.marcado.size() - 4;
        if (rechazado) responder(2);
        const std::string rapido = p.strGenerarRegistro("E", datos);
        // Calling the format directly goes field by field, which gives the reference for the
        // builder's result.
        const std::string pasoAPaso = formato.strConstruirRegistro(datos, "MAC");
        EXPECT_EQ(rapido, pasoAPaso) << c.texto << "|" << c.numero << "|" << c.marcado;
        if (!c.registro.empty()) {
            EXPECT_EQ(rapido, c.registro) << c.texto;
        }
        // Each of the two builds shows its own box for a refused value. The boxes are cleared
        // afterwards so that the next case counts from zero.
        EXPECT_EQ(testsupport::ui().boxes().size(), rechazado ? 2u : 0u) << c.texto;
        testsupport::ui().clear();
    }
}

TEST(clsProcesadorFicherosConstruir, AFieldChangedInPlaceIsSeenByTheNextBuildAndSplit)
{
    auto base = baseE();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos = datosE("Ana", "42", "7");
    // One build and one split run before the change, so that anything the processor keeps ready
    // from the old field would show up in the results below.
    ASSERT_EQ(p.strGenerarRegistro("E", datos), "EAna   00042*\\+0007#");
    Collection partes;
    std::string nombre = "E";
    ASSERT_TRUE(p.booFTO_MAC("EAna   00042*\\+0007#", partes, nombre));

    // TEXTO becomes a number of 3 without any change to the list of fields.
    auto& formato = const_cast<formats::ClsFormato&>(formatoDe(p, "E"));
    auto* campoTexto = dynamic_cast<formats::ClsCampo*>(formato.colCampos().find("TEXTO")->objectPtr());
    ASSERT_NE(campoTexto, nullptr);
    // Stands for one row of the format table, with a value for each column the field reads its
    // properties from.
    Collection fila;
    for (const auto& [columna, valor] : std::vector<std::pair<std::string, std::string>>{
             {"NOMBRE", "TEXTO"}, {"TIPO_DATO", "NUM"}, {"LONGITUD", "3"}, {"CONTADOR", "2"}, {"VAL_DEF", ""},
             {"DESCRIPCION", ""}, {"OBJETO", ""}, {"PROPIEDAD", ""}, {"TIPO_VISOR", ""}, {"DEFINE_REG", "N"},
             {"OBLIGATORIO", "N"}})
        fila.add(Variant(valor), columna);
    ASSERT_TRUE(campoTexto->booAsignarPropiedades(fila, "E", "FMT"));
    // The starts must be computed again after the length changes: TEXTO shrinks from 6 to 3, so
    // NUMERO moves from position 8 to 5.
    ASSERT_TRUE(formato.booAgregar_LngIni_Campos());

    // The old value is taken out first, and the new one goes after K_1 so that the collection
    // keeps its order.
    datos.remove("K_2");
    datos.addAfter("K_1", Variant("5"), "K_2");
    // TEXTO is now numeric, so "5" becomes 005 where it would have been padded with blanks before.
    EXPECT_EQ(p.strGenerarRegistro("E", datos), "E00500042*\\+0007#");
    ASSERT_TRUE(p.booFTO_MAC("E12300042*\\+0007#", partes, nombre));
    EXPECT_EQ(texto(partes, "K_2"), "123");
    EXPECT_EQ(texto(partes, "K_3"), "00042");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(clsProcesadorFicherosConstruir, ReloadedOrRemovedFormatsAreNotBuiltFromTheOldOnes)
{
    auto base = baseR();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos;
    datos.add(Variant("R"), "K_1");
    datos.add(Variant("Ana"), "k_7");
    datos.add(Variant("42"), "K_8");
    // The build and the split run once while "R" is loaded, so a format kept from this use would
    // be noticed after the reload.
    ASSERT_EQ(p.strGenerarRegistro("R", datos), "RAna   00042Z");
    Collection partes;
    std::string nombre = "R";
    ASSERT_TRUE(p.booFTO_MAC("RAna   00042Z", partes, nombre));

    // Loaded again from a table without "R".
    auto otra = crearTabla("OTRA", {campo("E", 1, 1, "TIPO", "TXT", 1, "E", "S"), campo("E", 2, 2, "TEXTO", "TXT", 3)});
    ASSERT_TRUE(p.booFormatos_Cargar(&otra, "OTRA"));
    // The build shows two boxes and the split one, which is the order of the three titles checked
    // below.
    responder(3);
    EXPECT_EQ(p.strGenerarRegistro("R", datos), "");
    EXPECT_FALSE(p.booFTO_MAC("RAna   00042Z", partes, nombre));
    EXPECT_EQ(titulos(), (std::vector<std::string>{"", "Generar registro", ""}));

    Collection e;
    e.add(Variant("E"), "K_1");
    e.add(Variant("Bo"), "K_2");
    // The format loaded second is built with its own lengths: E plus "Bo" padded to 3.
    EXPECT_EQ(p.strGenerarRegistro("E", e), "EBo ");
    // Removing a format has to take effect on the next build just as a reload does, even though
    // "E" was built a moment earlier.
    ASSERT_TRUE(p.booBorrarFormato("E"));
    responder(2);
    EXPECT_EQ(p.strGenerarRegistro("E", e), "");
}
