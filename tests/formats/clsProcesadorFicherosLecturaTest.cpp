// Identifying and splitting records: the format order, MAC/MAO/COL/MAP
// loads, the field-value list, single fields by name, writing one field, and
// delimited records.
#include "FormatsTestSupport.h"

#include <functional>

#include "formats/ClsFormato.h"
#include "formats/FormatosComun.h"

using namespace formatstest;
using formats::clsProcesadorFicheros;
using runtime::Collection;
using runtime::Variant;

namespace {

// Ties a field to an object and a property, the two names by which the MAO split groups and keys
// its values. The row is taken by value, so the caller's own row is not changed.
Fila ligado(Fila f, const std::string& objeto, const std::string& propiedad)
{
    f.objeto = objeto;
    f.propiedad = propiedad;
    return f;
}

// "A" is told by TIPO = "A"; "B" by TIPO = "B" and CLAVE = "AB"; "Z" accepts
// every record.
db::Database baseTres()
{
    // Positions in A: TIPO 1, VALOR 2-6, TEXTO 7-9. In B: TIPO 1, CLAVE 2-4, then two table rows
    // of X (1) and Y (2), at 5-7 and 8-10. Z comes last because it has no defining field; placed
    // earlier it would take the records of the formats after it.
    return crearTabla("FMT", {
        ligado(campo("A", 1, 1, "TIPO", "TXT", 1, "A", "S"), "CAB", "TIPO"),
        ligado(campo("A", 2, 12, "VALOR", "NUM", 5), "CAB", "VALOR"),
        ligado(campo("A", 3, 13, "TEXTO", "TXT", 3), "PIE", "TEXTO"),
        campo("B", 1, 1, "TIPO", "TXT", 1, "B", "S"),
        campo("B", 2, 2, "CLAVE", "TXT", 3, "ab", "S"),
        tabla("B", 3, "T", 2, 2),
        campo("B", 4, 0, "X", "TXT", 1),
        campo("B", 5, 0, "Y", "NUM", 2),
        campo("Z", 1, 0, "TODO", "TXT", 4),
    });
}

}  // namespace

TEST(clsProcesadorFicherosLectura, FirstAcceptingFormatInOrderWins)
{
    auto base = baseTres();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    EXPECT_EQ(p.strFormato("A00012xyz"), "A");
    EXPECT_EQ(p.strFormato("B ab"), "B");   // blanks trimmed, case ignored
    // TIPO matches B but CLAVE does not: all defining fields must match, so the record falls
    // through to Z.
    EXPECT_EQ(p.strFormato("Bxy"), "Z");
    EXPECT_EQ(p.strFormato(""), "Z");
    // Without the catch-all format a record of no format gives nothing.
    ASSERT_TRUE(p.booBorrarFormato("Z"));
    EXPECT_EQ(p.strFormato("B"), "");
    Collection datos;
    datos.add(Variant("viejo"));
    std::string nombre;
    // A record of no format still empties the collection, so values of an earlier split cannot be
    // taken for this one's.
    EXPECT_FALSE(p.booFTO_MAC("Q", datos, nombre));
    EXPECT_EQ(datos.count(), 0);
    EXPECT_EQ(nombre, "");
}

TEST(clsProcesadorFicherosLectura, SplitsByCounterObjectAndPosition)
{
    auto base = baseTres();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection mac;
    std::string nombre;
    // The name is an input and an output: left empty, the format is found from the record and its
    // name written back.
    ASSERT_TRUE(p.booFTO_MAC("A00012xyz", mac, nombre));
    EXPECT_EQ(nombre, "A");
    ASSERT_EQ(mac.count(), 3);
    // Keys are "K_" and the field's counter, not its position: VALOR is the second field but has
    // counter 12.
    EXPECT_EQ(texto(mac, "K_12"), "00012");
    EXPECT_EQ(texto(mac, "K_13"), "xyz");

    Collection mao;
    // A single blank counts as no name for booFTO_MAO, which finds the format itself, unlike
    // booFTO_MAC at the end of this test.
    std::string vacio = " ";
    ASSERT_TRUE(p.booFTO_MAO("A00012xyz", mao, vacio));
    EXPECT_EQ(vacio, "A");
    EXPECT_EQ(texto(*sub(mao, "CAB"), "VALOR"), "00012");
    // The object was declared "PIE"; keys are found whatever their case.
    EXPECT_EQ(texto(*sub(mao, "pie"), "TEXTO"), "xyz");

    Collection col;
    ASSERT_TRUE(p.booFTO_COL("Bab 12345x", col));
    ASSERT_EQ(col.count(), 4);  // TIPO, CLAVE, and one row collection per row
    EXPECT_EQ(texto(col, 2), "ab ");
    EXPECT_EQ(texto(*sub(col, 3), 1), "1");
    EXPECT_EQ(texto(*sub(col, 3), 2), "23");
    EXPECT_EQ(texto(*sub(col, 4), 1), "4");
    // Y is a NUM, yet "5x" is handed over as it stands: splitting does not check contents.
    EXPECT_EQ(texto(*sub(col, 4), 2), "5x");

    Collection map;
    ASSERT_TRUE(p.booFTO_MAP("A00012xyz", map));
    // One collection per field, in field order, each naming the property and its value.
    ASSERT_EQ(map.count(), 3);
    EXPECT_EQ(texto(*sub(map, 2), "PROPIEDAD"), "VALOR");
    EXPECT_EQ(texto(*sub(map, 2), "VALOR"), "00012");

    // A name of one blank is looked up as a name by booFTO_MAC and fails.
    std::string blanco = " ";
    responder(1);
    EXPECT_FALSE(p.booFTO_MAC("A00012xyz", mac, blanco));
    EXPECT_EQ(titulos(), std::vector<std::string>{""});
}

TEST(clsProcesadorFicherosLectura, FieldValueListNamesTableRows)
{
    auto base = baseTres();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection lista;
    ASSERT_TRUE(p.booFTO_CamposValoresCOL("Bab 12345x", lista));
    std::vector<std::string> campos, valores;
    for (int i = 1; i <= lista.count(); ++i) {
        campos.push_back(texto(*sub(lista, i), "CAMPO"));
        valores.push_back(texto(*sub(lista, i), "VALOR"));
    }
    // A table field gets its row number after its name, and the rows run in record order: X1, Y1,
    // X2, Y2. Fields outside the table keep their plain names.
    EXPECT_EQ(campos, (std::vector<std::string>{"TIPO", "CLAVE", "X1", "Y1", "X2", "Y2"}));
    EXPECT_EQ(valores, (std::vector<std::string>{"B", "ab ", "1", "23", "4", "5x"}));
    // Appended, not replaced.
    ASSERT_TRUE(p.booFTO_CamposValoresCOL("Bab 12345x", lista, "B"));
    EXPECT_EQ(lista.count(), 12);
}

TEST(clsProcesadorFicherosLectura, ReadsAndWritesSingleFieldsByName)
{
    auto base = baseTres();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    EXPECT_EQ(p.strFTO_ExtraerCampo("A00012xyz", "valor", "", 0), "00012");
    EXPECT_EQ(p.strFTO_ExtraerCampo("A00012xy", "TEXTO", "", 0), "");    // one short of its end
    EXPECT_EQ(p.strFTO_ExtraerCampo("A00012xyz", "TEXTO", "", 0), "xyz");
    // Row 2 of table T starts at 8, so its Y is 9-10, "5x". The row number is needed because the
    // name Y alone fits both rows.
    EXPECT_EQ(p.strFTO_ExtraerCampo("Bab 12345x", "Y", "T", 2, "B"), "5x");
    responder(1);
    // Case is ignored in a field name but a trailing blank is not: "VALOR " is another name, and
    // the box quotes it with its blank.
    EXPECT_EQ(p.strFTO_ExtraerCampo("A00012xyz", "VALOR ", "", 0), "");
    EXPECT_EQ(textos().back(), "El Nombre del Campo VALOR  no existe en el Formato A");

    std::string registro = "A00012xyz";
    std::string mensaje = "x";
    // "345" is filled with zeros on the left to the five places of VALOR, so TEXTO behind it does
    // not move. The message held "x" before and must be emptied on success.
    EXPECT_TRUE(p.booFTO_AsignarValor(registro, "345", "VALOR", "", 0, "", false, &mensaje));
    EXPECT_EQ(registro, "A00345xyz");
    EXPECT_EQ(mensaje, "");
    // A refused value leaves the fill and says so, the record keeps its length.
    EXPECT_TRUE(p.booFTO_AsignarValor(registro, "-1", "VALOR", "", 0, "", false, &mensaje));
    EXPECT_EQ(registro, "A00000xyz");
    EXPECT_EQ(mensaje, "Valor incorrecto '-1' para el campo numérico sin signo 'VALOR'");
    // A record of no format is left alone.
    ASSERT_TRUE(p.booBorrarFormato("Z"));
    std::string ajeno = "Q123";
    // Z has to be gone first, or it would accept "Q123" as it does any record.
    EXPECT_FALSE(p.booFTO_AsignarValor(ajeno, "1", "VALOR", "", 0));
    EXPECT_EQ(ajeno, "Q123");
}

TEST(clsProcesadorFicherosLectura, SplitsDelimitedRecords)
{
    clsProcesadorFicheros p;
    // The third value is the number of fields asked for: 6 pads the four pieces of "a;b;;c" with
    // two empty ones, 0 adds none. A separator at the very end opens no further field, but a blank
    // after it does, as in "a;b; ". Blanks around a piece are trimmed, and a separator of two
    // characters does not split at all.
    const struct {
        const char* registro;
        const char* separador;
        std::int16_t campos;
        std::vector<std::string> valores;
    } casos[] = {
        {"a;b;;c", ";", 6, {"a", "b", "", "c", "", ""}},
        {" a ; b ;", ";", 0, {"a", "b"}},
        {"a;b; ", ";", 0, {"a", "b", ""}},
        {"a;;b", ";;", 0, {"a;;b"}},
        {"a\tb", "", 0, {"a", "b"}},
        {"ñ|é|", "|", 0, {"ñ", "é"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.registro);
        Collection datos;
        // No formats were loaded into the processor: delimited records are split without any.
        ASSERT_TRUE(p.booDescomponerRegistro(caso.registro, datos, caso.separador, caso.campos));
        std::vector<std::string> valores;
        for (int i = 1; i <= datos.count(); ++i) valores.push_back(texto(datos, i));
        EXPECT_EQ(valores, caso.valores);
    }
}

TEST(clsProcesadorFicherosLectura, DuplicateCounterStopsTheLoad)
{
    auto base = crearTabla("FMT", {campo("D", 1, 5, "A", "TXT", 1), campo("D", 2, 5, "B", "TXT", 1),
                                   campo("D", 3, 6, "C", "TXT", 1)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection datos;
    std::string nombre;
    responder(1);
    // A and B share counter 5, so B's key "K_5" is already taken. The load stops there with a box,
    // C is never reached and only A's value remains, although the format name has been written
    // back.
    EXPECT_FALSE(p.booFTO_MAC("abc", datos, nombre));
    EXPECT_EQ(titulos(), std::vector<std::string>{"Carga Maestro"});
    EXPECT_EQ(datos.count(), 1);
    EXPECT_EQ(nombre, "D");
}

TEST(clsProcesadorFicherosLectura, ASplitIntoAUsedCollectionEqualsAFreshOne)
{
    auto base = baseTres();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    // Lists key and value by position, so two collections are equal here only when the order of
    // their items agrees as well.
    auto keysAndValues = [](const Collection& c) {
        std::vector<std::string> out;
        for (std::int32_t i = 1; i <= c.count(); ++i) {
            const std::string* key = c.keyAt(i);
            out.push_back((key ? *key : "<none>") + "=" + texto(c, i));
        }
        return out;
    };
    Collection fresh;
    std::string nombre;
    ASSERT_TRUE(p.booFTO_MAC("A98765abc", fresh, nombre));
    const std::vector<std::string> expected = keysAndValues(fresh);
    ASSERT_EQ(expected, (std::vector<std::string>{"K_1=A", "K_12=98765", "K_13=abc"}));

    // What the collection held before: the previous split of the same format,
    // its keys in another order, an object among its values, other keys.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Variant>> items;
    } cases[] = {
        {"previous split", {{"K_1", Variant("A")}, {"K_12", Variant("00012")}, {"K_13", Variant("xyz")}}},
        {"other order", {{"K_12", Variant("00012")}, {"K_1", Variant("A")}, {"K_13", Variant("xyz")}}},
        {"object value", {{"K_1", Variant("A")}, {"K_12", Variant(Collection::create())}, {"K_13", Variant("x")}}},
        {"more keys", {{"K_1", Variant("A")}, {"K_12", Variant("1")}, {"K_13", Variant("x")}, {"K_14", Variant("y")}}},
        {"fewer keys", {{"K_1", Variant("A")}}},
    };
    for (const Case& c : cases) {
        Collection used;
        // A key refused here would leave the collection other than its case says, so the add
        // itself is asserted.
        for (const auto& [key, value] : c.items) ASSERT_TRUE(used.add(value, key));
        std::string formato;
        ASSERT_TRUE(p.booFTO_MAC("A98765abc", used, formato)) << c.what;
        EXPECT_EQ(formato, "A") << c.what;
        EXPECT_EQ(keysAndValues(used), expected) << c.what;
    }

    // Records that end inside a field or hold characters of several bytes,
    // split over the collection the previous split left.
    Collection used;
    std::string formato;
    // The order matters: each record is split over what the one before left, so short ones follow
    // a full one. "A987" ends inside VALOR and "A" after TIPO; nothing of "A98765abc" may show
    // through. In "ñbç" two characters take two bytes each, so positions counted in bytes would
    // cut TEXTO short.
    for (const std::string registro : {"A98765abc", "A987", "A98765ñbç", "A", "A12345xyz"}) {
        Collection alone;
        std::string nombre;
        ASSERT_TRUE(p.booFTO_MAC(registro, alone, nombre)) << registro;
        ASSERT_TRUE(p.booFTO_MAC(registro, used, formato)) << registro;
        // The same record split into a new collection is the measure, so no expected text is
        // needed for the short ones.
        EXPECT_EQ(keysAndValues(used), keysAndValues(alone)) << registro;
    }
    EXPECT_EQ(texto(used, "K_13"), "xyz");
}

TEST(clsProcesadorFicherosLectura, RecordTypeOfAFormatWithoutTablesIgnoresBlanksAndCase)
{
    // Two defining fields, the second with a value in lower case; "Z" takes
    // what "C" refuses.
    auto base = crearTabla("FMTC", {campo("C", 1, 1, "TIPO", "TXT", 1, "c", "S"),
                                    campo("C", 2, 2, "CLAVE", "TXT", 3, " xY", "S"),
                                    campo("C", 3, 3, "RESTO", "NUM", 2), campo("Z", 1, 0, "TODO", "TXT", 4)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMTC"));
    // "CXY 12" gives CLAVE as "XY ", and "c xy" as " xy"; trimmed and compared without case, both
    // equal the defined " xY". "Cx" holds only part of the value and " XY" has a blank for TIPO,
    // so both go to Z.
    const struct {
        const char* registro;
        const char* formato;
    } casos[] = {{"CXY 12", "C"}, {"cxy", "C"}, {"c xy", "C"}, {"C XY", "C"}, {"CXY", "C"},
                 {"Cx", "Z"},     {"", "Z"},    {"CXÑ", "Z"},  {"DXY", "Z"},  {" XY", "Z"}};
    for (const auto& caso : casos) EXPECT_EQ(p.strFormato(caso.registro), caso.formato) << caso.registro;
}

TEST(clsProcesadorFicherosLectura, ObjectSplitEqualsTheFieldByFieldOneWhateverTheFormat)
{
    // "A": objects spelt in two cases and a field of none; "D": a property
    // twice in an object; "Q": a type outside the table; "T": a table.
    auto base = crearTabla("FMO", {
        ligado(campo("A", 1, 1, "TIPO", "TXT", 1, "A", "S"), "CAB", "TIPO"),
        ligado(campo("A", 2, 2, "VALOR", "NUM", 3), "PIE", "VALOR"),
        campo("A", 3, 3, "SUELTO", "TXT", 2),
        ligado(campo("A", 4, 4, "TEXTO", "TXT", 3), "cab", "TEXTO"),
        ligado(campo("D", 1, 1, "TIPO", "TXT", 1, "D", "S"), "CAB", "TIPO"),
        ligado(campo("D", 2, 2, "OTRO", "TXT", 2), "CAB", "tipo"),
        ligado(campo("Q", 1, 1, "TIPO", "TXT", 1, "Q", "S"), "CAB", "TIPO"),
        ligado(campo("Q", 2, 2, "RARO", "ZZZ", 2), "CAB", "RARO"),
        ligado(campo("T", 1, 1, "TIPO", "TXT", 1, "T", "S"), "CAB", "TIPO"),
        tabla("T", 2, "FILAS", 2, 1),
        ligado(campo("T", 3, 0, "CELDA", "TXT", 2), "CAB", "CELDA"),
    });
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMO"));
    // Writes keys, values and nested objects as one text, in order. It is a std::function because
    // it calls itself for each object inside.
    std::function<std::string(const Collection&)> contenido = [&](const Collection& c) {
        std::string out;
        for (std::int32_t i = 1; i <= c.count(); ++i) {
            const std::string* key = c.keyAt(i);
            out += key ? *key : "<none>";
            if (runtime::CollectionPtr dentro = sub(c, i)) out += "{" + contenido(*dentro) + "}";
            else out += "=" + texto(c, i);
            out += ";";
        }
        return out;
    };
    for (const char* formato : {"A", "D", "Q", "T"}) {
        // The format object is fetched to call its own field-by-field load, the reference against
        // which booFTO_MAO is measured.
        const auto* fto = dynamic_cast<const formats::ClsFormato*>(p.colFormatos().find(formato)->objectPtr());
        ASSERT_NE(fto, nullptr);
        // Taken by value because the first character is overwritten with the format's letter,
        // which lets one list of records serve all four formats.
        for (std::string registro : {"X12ab345xyzW", "X1", "", "Xñ2ç4567", "X  \t 1 2 3 4 5"}) {
            registro[0] = formato[0];
            testsupport::ui().clear();
            responder(4);
            Collection esperado;
            // The result is kept and not asserted: a format such as D, with one property twice in
            // an object, may fail, and then booFTO_MAO must fail alike.
            const bool ok = fto->booCargar_Maestro(formats::RecordView(registro), esperado, "MAO");
            const std::vector<std::string> cajas = textos();
            // Boxes of the reference load are noted first and then cleared, so that the second
            // list holds only those of booFTO_MAO.
            testsupport::ui().clear();
            responder(4);
            Collection hallado;
            // An old text under "CAB", a key the split itself uses for an object, must give way to
            // that object.
            hallado.add(Variant("antes"), "CAB");
            std::string nombre = formato;
            EXPECT_EQ(p.booFTO_MAO(registro, hallado, nombre), ok) << formato << " " << registro;
            EXPECT_EQ(contenido(hallado), contenido(esperado)) << formato << " " << registro;
            EXPECT_EQ(textos(), cajas) << formato << " " << registro;
        }
    }
    // What the split gives, as written out.
    testsupport::ui().clear();
    Collection mao;
    std::string nombre = "A";
    ASSERT_TRUE(p.booFTO_MAO("A12ab345", mao, nombre));
    // VALOR is 2-4, "12a". SUELTO, 5-6, belongs to no object and is left out. TEXTO, 7-9, gets the
    // two characters that remain, "45". Its object was spelt "cab" but joins the existing "CAB",
    // which keeps its first spelling.
    std::string esperado = "CAB{TIPO=A;TEXTO=45;};PIE{VALOR=12a;};";
    EXPECT_EQ(contenido(mao), esperado);
}

TEST(clsProcesadorFicherosLectura, RecordsSplitOneAfterAnotherGiveTheFieldByFieldSplitWhateverBecameOfTheLast)
{
    // The print module changes a split before it drops it (amounts made
    // numbers, and whatever a rule may do): the next record's split must
    // not show any of it, nor touch a split somebody still holds.
    auto base = crearTabla("FMO", {
        ligado(campo("A", 1, 1, "TIPO", "TXT", 1, "A", "S"), "CAB", "TIPO"),
        ligado(campo("A", 2, 2, "VALOR", "NUM", 3), "PIE", "VALOR"),
        campo("A", 3, 3, "SUELTO", "TXT", 2),
        ligado(campo("A", 4, 4, "TEXTO", "TXT", 3), "cab", "TEXTO"),
    });
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMO"));
    const auto* fto = dynamic_cast<const formats::ClsFormato*>(p.colFormatos().find("A")->objectPtr());
    ASSERT_NE(fto, nullptr);
    // Keys, kinds and texts, objects within.
    std::function<std::string(const Collection&)> foto = [&](const Collection& c) {
        std::string out;
        for (std::int32_t i = 1; i <= c.count(); ++i) {
            const std::string* key = c.keyAt(i);
            out += key ? *key : "<none>";
            if (runtime::CollectionPtr dentro = sub(c, i)) {
                out += "{" + foto(*dentro) + "}";
            } else {
                out += "/" + std::to_string(c.find(i)->varType()) + "=" + texto(c, i);
            }
            out += ";";
        }
        return out;
    };
    using Cambio = std::function<void(Collection& cab, Collection& pie)>;
    // What is done to the objects of a split after it has been compared. Each change breaks
    // something a reuse of those objects could rely on: the kind of a value, its length, the
    // number, spelling or order of the keys.
    const struct {
        const char* nombre;
        Cambio cambio;
    } cambios[] = {
        {"left alone", [](Collection&, Collection&) {}},
        {"an amount made a number", [](Collection&, Collection& pie) { ASSERT_TRUE(pie.replace("VALOR", Variant(12.5))); }},
        {"a long text", [](Collection& cab, Collection&) {
             ASSERT_TRUE(cab.replace("TEXTO", Variant(std::string(40, 'q'))));
         }},
        {"a key taken out", [](Collection& cab, Collection&) { ASSERT_TRUE(cab.remove("TEXTO")); }},
        {"a key put in", [](Collection& cab, Collection&) { ASSERT_TRUE(cab.add(Variant("x"), "EXTRA")); }},
        {"the keys spelt otherwise", [](Collection& cab, Collection&) {
             ASSERT_TRUE(cab.remove("TEXTO"));
             ASSERT_TRUE(cab.add(Variant("x"), "texto"));
         }},
        {"the keys in another order", [](Collection& cab, Collection&) {
             ASSERT_TRUE(cab.remove("TIPO"));
             ASSERT_TRUE(cab.add(Variant("x"), "TIPO"));
         }},
        {"a value made an object", [](Collection&, Collection& pie) {
             ASSERT_TRUE(pie.replace("VALOR", Variant(Collection::create())));
         }},
        {"emptied", [](Collection& cab, Collection& pie) {
             cab.clear();
             pie.clear();
         }},
    };
    // The split made into a new collection each record, or into the one
    // that holds the last record's split (as the print module does), which
    // may itself have been changed.
    using CambioPartido = std::function<void(Collection& mao)>;
    // Changes to the outer split, which holds the objects. A null one means a new collection for
    // every record; the others reuse a single collection, even where the change does nothing.
    const struct {
        const char* nombre;
        CambioPartido cambio;
    } partidos[] = {
        {"a new split each record", nullptr},
        {"the same split again", [](Collection&) {}},
        {"an object replaced", [](Collection& mao) { ASSERT_TRUE(mao.replace("PIE", Variant(Collection::create()))); }},
        {"an item put in", [](Collection& mao) { ASSERT_TRUE(mao.add(Variant("x"), "OTRO")); }},
        {"the objects in another order", [](Collection& mao) {
             // The object is copied out before the removal, since find points into the collection
             // and the item it points to is about to go.
             const Variant cab = *mao.find("CAB");
             ASSERT_TRUE(mao.remove("CAB"));
             ASSERT_TRUE(mao.add(cab, "CAB"));
         }},
        {"an object's key spelt otherwise", [](Collection& mao) {
             const Variant pie = *mao.find("PIE");
             ASSERT_TRUE(mao.remove("PIE"));
             ASSERT_TRUE(mao.add(pie, "pie"));
         }},
    };
    // Full, short and overlong records alternate, as do plain ones and ones with characters of
    // several bytes, so each split follows one of another shape. A record of the format is 9
    // characters; the last one here goes beyond that.
    const std::vector<std::string> registros = {"A12ab345", "A99", "A", "Añ2ç4567", "A  \t 1 2 3 4 5", "Azzzzzz",
                                                "Añ2ç45678901234567890"};
    for (const auto& partido : partidos) {
        for (const auto& caso : cambios) {
            // With true, a pointer to CAB is held over to the next record; with false the split is
            // the only holder. Both are needed, as an object still held elsewhere must not be
            // written over.
            for (const bool guardado : {false, true}) {
                runtime::CollectionPtr cabGuardada;
                std::string cabAntes;
                // Declared outside the record loop so that it carries one record's split, with its
                // changes, into the next.
                Collection mismo;
                for (const std::string& registro : registros) {
                    const std::string donde =
                        std::string(partido.nombre) + " " + caso.nombre + " " + (guardado ? "kept " : "") + registro;
                    Collection esperado;
                    // The expected split is made afresh from the format for each record and is not
                    // touched by the changes below.
                    ASSERT_TRUE(fto->booCargar_Maestro(formats::RecordView(registro), esperado, "MAO"));
                    Collection nuevo;
                    Collection& mao = partido.cambio ? mismo : nuevo;
                    std::string nombre = "A";
                    ASSERT_TRUE(p.booFTO_MAO(registro, mao, nombre)) << donde;
                    EXPECT_EQ(foto(mao), foto(esperado)) << donde;
                    // What somebody kept from the record before stays as it was.
                    if (cabGuardada) {
                        // Compared after the new split was made: had that split written into the
                        // object held from the record before, its text would now differ.
                        EXPECT_EQ(foto(*cabGuardada), cabAntes) << donde;
                    }
                    runtime::CollectionPtr cab = sub(mao, "CAB");
                    runtime::CollectionPtr pie = sub(mao, "PIE");
                    ASSERT_TRUE(cab && pie);
                    // The changes come after the comparison, so they are seen only by the next
                    // record's split.
                    caso.cambio(*cab, *pie);
                    if (guardado) {
                        cabGuardada = cab;
                        // Noted after the change, because the held object must stay as its holder
                        // left it, not as it was split.
                        cabAntes = foto(*cab);
                    }
                    // The outer change goes last, since it may replace or move the very objects
                    // fetched above.
                    if (partido.cambio) partido.cambio(mao);
                }
            }
        }
    }
}
