// The error catalogue: loading, its refusals, lookups and severity tests.
#include "messages/clsGestorErrores.h"

#include <gtest/gtest.h>

#include "MessagesFixture.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/db/Database.h"

namespace {

using messagestest::answerOk;
using messagestest::catalogueScript;
using messagestest::loadedManager;
using messagestest::makeDatabase;

// Returns the manager before loading, so a test can still queue answers or take a collection away
// and then call booInicializar itself.
std::shared_ptr<clsGestorErrores> managerOver(const std::string& script)
{
    auto manager = std::make_shared<clsGestorErrores>();
    manager->strTablaErrores("LISTA_ERRORES");
    manager->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    manager->strTablaObjetos("OBJETOS");
    manager->strBDL(makeDatabase("CAT.MDB", script));
    return manager;
}

// Walks through a loading without faults: counts, year replacement, lookups by loosely written
// names and the order of the fields.
TEST(clsGestorErrores, LoadsTheCatalogueInOrderWithTheYear)
{
    auto manager = loadedManager();
    EXPECT_EQ(manager->strTablaErrores(), "LISTA_ERRORES");
    ASSERT_EQ(manager->colErrores()->count(), 6);
    EXPECT_EQ(manager->colObjetos()->count(), 3);
    const auto warning = manager->objDefError(3);
    ASSERT_TRUE(warning);
    // With the year 2014, {$EJERCICIO$} becomes 2014 in the Castilian text and {$EJERCICIO-1$}
    // becomes 2013 in the Basque one.
    EXPECT_EQ(warning->strDesCas, "Nombre dudoso en 2014");
    EXPECT_EQ(warning->strDesEus, "Izen zalantzazkoa 2013");
    EXPECT_EQ(warning->lngOrden, 30);
    // Objects by any case; their descriptions carry the year, field ones do not.
    const auto invoice = manager->objDefObjeto(" factura");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->strDesCas, "Factura de 2014");
    EXPECT_EQ(manager->objDefCampo("Factura", "importe ")->strDesCas, "Importe {$EJERCICIO$}");
    ASSERT_TRUE(manager->objDefObjeto("DECLARANTE"));
    // Fields are held in the order of ORDEN.
    runtime::Variant first;
    // Positions in the collection start at 1. NIF has ORDEN 1 and comes first although its row was
    // inserted after NOMBRE.
    ASSERT_TRUE(manager->objDefObjeto("DECLARANTE")->colCampos->item(1, first));
    EXPECT_EQ(first.objectAs<clsDefCampo>()->strNombre, "NIF");
    std::string name = " declarante ";
    // The lookup writes the trimmed, upper-case name back into the caller's string, so a variable
    // passed here does not keep its spelling.
    manager->objDefObjeto(name);
    EXPECT_EQ(name, "DECLARANTE");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A failed lookup returns null and tells the user in one box, whose title names the kind of thing
// looked for. The object case goes through objDefCampo: an unknown object ends the search there,
// with no second box about the field.
TEST(clsGestorErrores, LookupsOfWhatTheCatalogueLacksShowOneBox)
{
    auto manager = loadedManager();
    struct Case {
        const char* what;
        std::function<bool()> lookup;
        const char* title;
        const char* text;
    } cases[] = {
        {"code", [&] { return manager->objDefError(77) != nullptr; }, "Propiedad Obtener Error",
         "No existe el error con código 77 en la tabla de errores LISTA_ERRORES"},
        {"object", [&] { return manager->objDefCampo("nada", "NIF") != nullptr; }, "Propiedad Obtener Objeto",
         "No existe el objeto NADA en la tabla de objetos OBJETOS"},
        {"field", [&] { return manager->objDefCampo("VACIO", "NIF") != nullptr; }, "Propiedad Obtener Campo",
         "No existe el campo NIF en el objeto VACIO"},
    };
    for (const Case& c : cases) {
        testsupport::ui().clear();
        // The answer has to be queued before the lookup, since the box opens inside it.
        answerOk(1);
        EXPECT_FALSE(c.lookup()) << c.what;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.what;
        EXPECT_EQ(testsupport::ui().boxes()[0].title, c.title);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, c.text);
    }
}

// Each script is added after the complete catalogue, so one faulty row or a dropped table is the
// only difference from a database that loads. booInicializar must return false, yet the six valid
// error definitions stay held.
TEST(clsGestorErrores, RefusesFaultyCatalogueRows)
{
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> texts;  // boxes, in order (empty: just a title check)
        std::int32_t kept;               // error definitions held afterwards
    } cases[] = {
        {"empty kind", "INSERT INTO LISTA_ERRORES VALUES (8, 'a', 'b', '', 60);",
         {"El tipo de error  es inválido"}, 6},
        {"repeated code", "INSERT INTO LISTA_ERRORES VALUES (2, 'a', 'b', 'AVISO', 60);",
         {"El error con código 2 ya existe en la tabla de errores LISTA_ERRORES de la base de datos"}, 6},
        {"unknown kind", "INSERT INTO LISTA_ERRORES VALUES (8, 'a', 'b', 'leve', 60);",
         {"El tipo de error LEVE es inválido"}, 6},
        {"repeated field", "INSERT INTO OBJETOS VALUES ('VACIO', 1, 'X', 'x', 'x', 'STR'), ('VACIO', 2, 'x', 'y', 'y', 'STR');",
         {"El campo x del objeto VACIO ya existe en la tabla de objetos OBJETOS de la base de datos"}, 6},
        {"repeated object", "INSERT INTO MAESTRO_OBJETOS VALUES ('Factura', 'x', 'y', 40);",
         {"El objeto Factura ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos"}, 6},
        {"no dictionary table", "DROP TABLE OBJETOS;",
         {"No existe la tabla de objetos OBJETOS en la base de datos"}, 6},
    };
    for (const Case& c : cases) {
        testsupport::ui().clear();
        auto manager = managerOver(catalogueScript() + c.script);
        // One answer is queued for each expected box.
        answerOk(static_cast<int>(c.texts.size()));
        EXPECT_FALSE(manager->booInicializar(2014)) << c.what;
        EXPECT_EQ(testsupport::ui().messageTexts(), c.texts) << c.what;
        EXPECT_EQ(manager->colErrores()->count(), c.kept) << c.what;
    }
}

TEST(clsGestorErrores, NonNumericOrderStopsAddingButStillChecksTheRows)
{
    // Read in ORDEN order: 'x' sorts after the numbers, so codes 1-6 are in.
    auto manager = managerOver(catalogueScript() +
                               "INSERT INTO LISTA_ERRORES VALUES (8, 'a', 'b', 'GRAVE', 'x'), (9, 'a', 'b', 'malo', 'y');");
    // Two boxes come under the loading title, then one about the kind MALO. Only row 9 has that
    // kind, so the box proves that rows are still checked after row 8 has failed.
    answerOk(3);
    EXPECT_FALSE(manager->booInicializar(2014));
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Cargar Errores");
    EXPECT_EQ(boxes[1].title, "Cargar Errores");
    EXPECT_EQ(boxes[2].text, "El tipo de error MALO es inválido");
    EXPECT_EQ(manager->colErrores()->count(), 6);
    // The objects are loaded all the same.
    EXPECT_EQ(manager->colObjetos()->count(), 3);
}

// Passing null to a setter removes the collection the loader fills. The loading then fails with
// one box under the title of that step, and the other step still runs to its end.
TEST(clsGestorErrores, CollectionsTakenAwayFailTheLoadingUnderItsTitle)
{
    struct Case {
        bool errores;  // which collection is taken away
        const char* title;
    } cases[] = {{true, "Cargar Errores"}, {false, "Cargar Objetos - Campos"}};
    for (const Case& c : cases) {
        testsupport::ui().clear();
        auto manager = managerOver(catalogueScript());
        if (c.errores)
            manager->colErrores(nullptr);
        else
            manager->colObjetos(nullptr);
        answerOk(1);
        EXPECT_FALSE(manager->booInicializar(2014)) << c.title;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.title;
        EXPECT_EQ(testsupport::ui().boxes()[0].title, c.title);
        // The other table is loaded all the same.
        EXPECT_EQ(c.errores ? manager->colObjetos()->count() : manager->colErrores()->count(), c.errores ? 3 : 6);
    }
}

TEST(clsGestorErrores, MissingTablesAndFilesAreReported)
{
    auto manager = managerOver("CREATE TABLE OTRA (A INTEGER);");
    // Two boxes, not three: OBJETOS is missing as well, but it is not reported once the master
    // table is found missing.
    answerOk(2);
    EXPECT_FALSE(manager->booInicializar(2014));
    EXPECT_EQ(testsupport::ui().messageTexts(),
              (std::vector<std::string>{"No existe la tabla de errores LISTA_ERRORES en la base de datos",
                                        "No existe la tabla maestro MAESTRO_OBJETOS en la base de datos"}));

    testsupport::ui().clear();
    // No table names are set here, because the loading stops at opening the file and never gets to
    // them.
    auto missing = std::make_shared<clsGestorErrores>();
    missing->strBDL((testsupport::tempRoot() / "NoHay.MDB").string());
    answerOk(1);
    EXPECT_FALSE(missing->booInicializar(2014));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Abrir Base Datos");
    // The path keeps its letters.
    EXPECT_EQ(missing->strBDL(), (testsupport::tempRoot() / "NoHay.MDB").string());
}

// Empty tables are no failure: booInicializar returns true, and only a later lookup complains.
// OBJETOS has no TIPO column here and the loading still succeeds.
TEST(clsGestorErrores, EmptyCatalogueLoadsAndKnowsNoCode)
{
    auto manager = managerOver(
        "CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);"
        "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);"
        "CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);");
    EXPECT_TRUE(manager->booInicializar(0));
    // This answers the box that the lookup of code 1 opens.
    answerOk(1);
    EXPECT_FALSE(manager->objDefError(1));
}

// Compares the ways of testing a kind, which differ in strictness: some ignore case and outer
// blanks, one compares the text exactly, and one accepts only full names.
TEST(clsGestorErrores, SeverityTestsAndPseudoFields)
{
    auto manager = managerOver(catalogueScript() +
                               "INSERT INTO LISTA_ERRORES VALUES (7, 'Grave escrito en minúsculas', 'x', 'grave ', 70);");
    ASSERT_TRUE(manager->booInicializar(2014));
    const auto lower = manager->objDefError(7);
    ASSERT_TRUE(lower);
    // The definition keeps the kind as the row has it, lower case and trailing blank included. The
    // loader accepts it because it checks the trimmed, upper-case form.
    EXPECT_EQ(lower->strTipo, "grave ");
    EXPECT_TRUE(lower->booEsGrave(*manager));
    clsRegError entry;
    entry.lngCodigo = 7;
    // The entry carries just a code, and the manager finds the kind through it. The comparison is
    // exact: "GRAVE" does not match the stored "grave ", although booEsGrave accepts the same
    // definition.
    EXPECT_FALSE(manager->booRegistroEsDelTipo(entry, "GRAVE"));
    EXPECT_TRUE(manager->booRegistroEsDelTipo(entry, "grave "));

    clsDefError definition;
    struct Kind {
        const char* tipo;
        bool aviso, grave, mensaje;
    } kinds[] = {{"AVI", true, false, false}, {"aviso", true, false, false}, {" GRV", false, true, false},
                 {"MEN", false, false, true}, {"MSG", false, false, false}, {"", false, false, false}};
    // The three-letter forms AVI, GRV and MEN count as their kinds, MSG does not, and an empty
    // kind belongs to none. One definition is reused, as the answer depends on strTipo alone.
    for (const Kind& k : kinds) {
        definition.strTipo = k.tipo;
        EXPECT_EQ(definition.booEsAviso(*manager), k.aviso) << k.tipo;
        EXPECT_EQ(definition.booEsGrave(*manager), k.grave) << k.tipo;
        EXPECT_EQ(definition.booEsMensaje(*manager), k.mensaje) << k.tipo;
    }
    EXPECT_TRUE(definition.booValidarTipoError(" mensaje "));
    // Validation is narrower than the severity tests: MEN passes booEsMensaje but is refused here,
    // where the full word is required.
    EXPECT_FALSE(definition.booValidarTipoError("MEN"));

    EXPECT_TRUE(manager->booCampoGenerico(" $general"));
    EXPECT_TRUE(manager->booCampoGenerico("$Aviso "));
    // The $ is part of the name: " $general" is accepted in any case and with blanks, plain
    // GENERAL is not.
    EXPECT_FALSE(manager->booCampoGenerico("GENERAL"));
}

// A list refers back to the manager that made it, so objGestorErrores must return the same shared
// object.
TEST(clsGestorErrores, ListsNeedAManagerHeldBySharedReference)
{
    auto manager = loadedManager();
    const auto list = manager->objCrearListaErrores();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objGestorErrores(), manager);

    // No shared pointer owns this manager, so it cannot give a list a shared reference to itself.
    // The call shows one box and returns null.
    clsGestorErrores onTheStack;
    answerOk(1);
    EXPECT_FALSE(onTheStack.objCrearListaErrores());
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Crear Lista Errores");
}

// Field rows are read for every object at once and handed out by object name
// as the table compares it: any case, the master's blanks trimmed; rows of no
// listed object, faulty ones included, are never looked at.
TEST(clsGestorErrores, LoadsTheSameCatalogueOverAnOpenConnectionAndLeavesItOpen)
{
    // The lower-case 'factura' row must end up under FACTURA. The OTRO row has null descriptions
    // and the last row has no object name; neither belongs to an object of the master table, so
    // they must not make the loading fail. The update puts blanks around the master's name.
    const std::string extra =
        "INSERT INTO OBJETOS VALUES ('factura', 3, 'IVA', 'Cuota', 'Kuota', 'CUR'),"
        " ('OTRO', 1, 'X', NULL, NULL, 'STR'), (NULL, 1, 'Y', 'y', 'y', 'STR');"
        "UPDATE MAESTRO_OBJETOS SET OBJETO = ' Factura ' WHERE OBJETO = 'FACTURA';";
    auto own = managerOver(catalogueScript() + extra);
    ASSERT_TRUE(own->booInicializar(2014));

    db::Database connection;
    db::Error error;
    db::OpenOptions readOnly;
    readOnly.readOnly = true;
    ASSERT_TRUE(connection.open(own->strBDL(), readOnly, error)) << error.description;
    // This manager's own file is the plain catalogue without the additional rows. If it read that
    // file instead of the connection passed in, IVA would be missing from its description.
    auto shared = managerOver(catalogueScript());
    ASSERT_TRUE(shared->booInicializar(2014, &connection));

    // The same definitions, in the same order, as read from the manager's own file.
    const auto describe = [](const clsGestorErrores& manager) {
        // Flattens a manager into text lines, fields indented under their object, so that one
        // comparison covers content and order together.
        std::vector<std::string> lines;
        for (const runtime::Variant& item : *manager.colErrores()) {
            const auto error = item.objectAs<clsDefError>();
            lines.push_back(std::to_string(error->lngCodigo) + "|" + error->strDesCas + "|" + error->strTipo);
        }
        for (const runtime::Variant& item : *manager.colObjetos()) {
            const auto object = item.objectAs<clsDefObjeto>();
            lines.push_back(object->strNombre + "|" + object->strDesCas + "|" + std::to_string(object->lngOrden));
            for (const runtime::Variant& field : *object->colCampos) {
                const auto definition = field.objectAs<clsDefCampo>();
                lines.push_back("  " + definition->strNombre + "|" + definition->strDesCas + "|" +
                                std::to_string(definition->lngOrden));
            }
        }
        return lines;
    };
    // Codes 1 and 6 share order 10 and come out in that sequence. The object name keeps the
    // master's blanks and case, as in " Factura ", and a field's description keeps its year mark
    // unreplaced.
    const std::vector<std::string> expected = {
        "1|Dato obligatorio|GRAVE", "6|Otro dato obligatorio|GRAVE", "2|NIF incorrecto|GRAVE",
        "3|Nombre dudoso en 2014|AVISO", "4|Fecha dudosa|AVISO", "5|Nota|MENSAJE",
        "declarante|Declarante|10", "  NIF|NIF|1", "  NOMBRE|Nombre|2",
        " Factura |Factura de 2014|20", "  IMPORTE|Importe {$EJERCICIO$}|1", "  FECHA|Fecha|2", "  IVA|Cuota|3",
        "VACIO|Sin campos|30"};
    EXPECT_EQ(describe(*own), expected);
    EXPECT_EQ(describe(*shared), expected);

    // The connection stays open, with no transaction left on it.
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(connection.transactionDepth(), 0);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Loads the generated reference database instead of a script. Only a few known entries are
// compared, so the count just has to be above zero.
TEST(clsGestorErrores, LoadsTheReferenceCatalogue)
{
    auto manager = std::make_shared<clsGestorErrores>();
    manager->strTablaErrores("LISTA_ERRORES");
    manager->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    manager->strTablaObjetos("OBJETOS");
    manager->strBDL((testsupport::programFolder() / "TQ340R14.MDB").string());
    ASSERT_TRUE(manager->booInicializar(2014));
    EXPECT_GT(manager->colErrores()->count(), 0);
    EXPECT_EQ(manager->objDefObjeto("DECLARANTE")->strDesEus, "Aitortzailea");
    EXPECT_EQ(manager->objDefObjeto("DA_REG_DECLARANTE")->strDesCas, "Registro del declarante del fichero 2014");
    EXPECT_EQ(manager->objDefError(7)->strTipo, "GRAVE");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
