/*
 * Follows the parameter manager from its definition rows to the values it reads, checks and
 * changes. A test loads WV_PARAMETROS rows with booCargarConfiguracion, then an ini file with
 * booCargar_FicParametros, and after that reads by name or by order, or validates. The definitions
 * come first because they say which section and key a value is read from and which default stands
 * in for it. The printers and the parameter dialog are replaced through hooks that live outside
 * the manager, so TearDown resets them.
 */
#include "printservices/clsGestorParametros.h"

#include "PrintServicesFixture.h"
#include "base/PrinterSeam.h"
#include "filing/FicheroParametrosImpresion.h"
#include "printservices/FilaTexto.h"
#include "printservices/PrintServiceWindows.h"
#include "runtime/Collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace printservicestest;
using printservices::clsGestorParametros;
namespace vb = platform::vb;

namespace {

// One row of WV_PARAMETROS without SECCION_INI, for which definitions() writes 'Parametros'. The
// members are bare pointers, so their texts must live until definitions() has built its
// statements, as literals do.
struct Definition {
    const char* nombre;
    const char* entrada;
    const char* defecto;
    const char* obligatorio;
    const char* tipo;
    const char* control;
    // Decides the order of validation and is the number strParametroCont looks for; the place of
    // the row in the table does not count.
    int secuencia;
};

// For texts without an apostrophe, as nothing is escaped.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::unique_ptr<db::Database> definitions(const std::vector<Definition>& rows)
{
    std::vector<std::string> sql{
        "CREATE TABLE WV_PARAMETROS (NOMBRE TEXT, SECCION_INI TEXT, ENTRADA_INI TEXT, VALOR_DEFECTO TEXT, "
        "OBLIGATORIO TEXT, TIPO_DATO TEXT, TIPO_CONTROL_PANTALLA TEXT, SECUENCIA INTEGER)"};
    // Rows are inserted in the order given, which lets a test store them out of SECUENCIA order.
    for (const Definition& d : rows)
        sql.push_back("INSERT INTO WV_PARAMETROS VALUES (" + quoted(d.nombre) + ",'Parametros'," + quoted(d.entrada) +
                      "," + quoted(d.defecto) + "," + quoted(d.obligatorio) + "," + quoted(d.tipo) + "," +
                      quoted(d.control) + "," + std::to_string(d.secuencia) + ")");
    return databaseWith(sql);
}

class GestorParametros : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Left in place, these would reach the next test, along with functions that capture locals
        // of a finished one.
        base::clearPrintersForTesting();
        base::installPrinterSource({});
        printservices::installParameterDialog({});
    }
    std::string file(const std::string& content)
    {
        // The path is the same for each call, so a second call replaces the file that an already
        // loaded manager points at.
        const auto path = testsupport::tempRoot() / "FicPar.ini";
        writeFile(path, content);
        return path.string();
    }
    // Loads the definitions and the file, which must both succeed.
    void load(const std::vector<Definition>& rows, const std::string& content)
    {
        // The database is closed when load() returns, so the tests that use it also show that the
        // manager keeps its definitions without it.
        auto database = definitions(rows);
        // A failed ASSERT leaves load(), not the calling test, which goes on with the failure
        // recorded.
        ASSERT_TRUE(manager.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
        bool accepted = false;
        ASSERT_TRUE(manager.booCargar_FicParametros(file(content), accepted, false));
        ASSERT_TRUE(accepted);
    }
    clsGestorParametros manager;
};

// A mandatory number without a default: it fails validation until a value above 0 is read or set.
const Definition kCopias{"COP_INT", "CopiasInteresado", "", "S", "NUM", "TXT", 1};

TEST_F(GestorParametros, ValidationMessagesQuoteTheKeyAndSection)
{
    struct Case {
        const char* tipo;
        const char* obligatorio;
        const char* value;
        const char* message;  // "" when the value passes
    };
    // Key and section in the texts come from ENTRADA_INI and SECCION_INI, not from NOMBRE, which
    // is COP_INT here. The table below keeps pointers into these strings, so they have to outlive
    // it.
    const std::string notNumeric =
        "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'CopiasInteresado' de la sección "
        "'Parametros'";
    const std::string notPositive =
        "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'CopiasInteresado' de "
        "la sección 'Parametros'";
    const std::string missing =
        "Error en Fichero de Parámetros. Se espera un valor en la entrada 'CopiasInteresado' de la sección "
        "'Parametros'";
    // A mandatory number must be above 0, and an empty one gets that same message instead of the
    // missing-value one. An optional number may be 0 or empty but not "abc". A mandatory text
    // fails when empty, yet two blanks pass, so it is not trimmed. An unknown type such as XYZ is
    // not checked. "num " with "s" lets 0 through, where NUM with S refuses it, so these columns
    // are not both normalised before the comparison.
    const Case cases[] = {
        {"NUM", "S", "0", notPositive.c_str()},  {"NUM", "S", "-2", notPositive.c_str()},
        {"NUM", "S", "", notPositive.c_str()},   {"NUM", "S", "abc", notNumeric.c_str()},
        {"NUM", "S", "1x", notNumeric.c_str()},  {"NUM", "N", "abc", notNumeric.c_str()},
        {"NUM", "S", "12", ""},                  {"NUM", "N", "", ""},
        {"NUM", "N", "0", ""},                   {"num ", "s", "0", ""},
        {"TXT", "S", "", missing.c_str()},       {"TXT", "S", "  ", ""},
        {"TXT", "N", "", ""},                    {"XYZ", "S", "", ""},
    };
    for (const Case& c : cases) {
        clsGestorParametros own;
        auto database = definitions({{"COP_INT", "CopiasInteresado", "", c.obligatorio, c.tipo, "TXT", 1}});
        ASSERT_TRUE(own.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
        bool accepted = false;
        ASSERT_TRUE(own.booCargar_FicParametros(file(""), accepted, false));
        // Setting the value directly, instead of writing it to the file, keeps the ini reading out
        // of the result, so "  " reaches the check with its blanks.
        own.strParametro("COP_INT", c.value);
        // The starting text proves that a passing check empties error: the value "12" must turn
        // "before" into "".
        std::string error = "before";
        EXPECT_EQ(own.booValidarParametros(error), std::string(c.message).empty())
            << c.tipo << " " << c.obligatorio << " '" << c.value << "'";
        EXPECT_EQ(error, c.message) << c.tipo << " " << c.obligatorio << " '" << c.value << "'";
    }
}

TEST_F(GestorParametros, OnlyTheFirstFailingParameterInOrderIsReported)
{
    // The rows are stored out of order; SECUENCIA decides.
    load({{"B", "Segunda", "", "S", "TXT", "TXT", 2}, {"A", "Primera", "", "S", "NUM", "TXT", 1}}, "");
    // Both parameters are mandatory and empty, so either would fail alone. A has SECUENCIA 1 and
    // ends the check before B is reached.
    std::string error;
    EXPECT_FALSE(manager.booValidarParametros(error));
    EXPECT_NE(error.find("'Primera'"), std::string::npos) << error;
    EXPECT_EQ(error.find("Segunda"), std::string::npos) << error;
}

TEST_F(GestorParametros, AXuqRowIsRefusedAndTheOthersAreLoaded)
{
    // " xuq " is recognised despite its blanks and case. It stands between two good rows, so the
    // IDIOMA row shows that loading goes on after the refusal.
    auto database = definitions({kCopias, {" xuq ", "XUQ", "", "N", "TXT", "TXT", 2}, {"IDIOMA", "IDIOMA", "C", "N", "TXT", "TXT", 3}});
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_FALSE(manager.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se puede utilizar XUQ como parametro");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Mirdol");
    // The false result reports the refused row; the other two are kept all the same.
    ASSERT_EQ(manager.colParametros().count(), 2);
    EXPECT_TRUE(manager.colParametros().contains("COP_INT"));
    EXPECT_TRUE(manager.colParametros().contains("IDIOMA"));
}

TEST_F(GestorParametros, XuqIsReadFromTheFileItself)
{
    // XUQ has no definition row here. Its value is looked up in the ini file on request, and " s "
    // comes back trimmed and in upper case.
    load({kCopias}, "[Parametros]\r\nXUQ= s \r\nAbrirPDF=S\r\n");
    EXPECT_EQ(manager.strParametro(" xuq "), "S");
    EXPECT_EQ(manager.strParametro("XUQ"), "S");
    EXPECT_TRUE(manager.BooAbrirPDF());
    // The file is changed under the loaded manager without a new load. Both answers follow it, so
    // neither is kept from the first read.
    writeFile(manager.strFicheroParametros, "[Parametros]\r\nXUQ=N\r\n");
    EXPECT_EQ(manager.strParametro("Xuq"), "N");
    EXPECT_FALSE(manager.BooAbrirPDF());

    // Without a loaded file there is no path to read from: XUQ then shows a box and gives "N", and
    // BooAbrirPDF gives false.
    clsGestorParametros unloaded;
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_EQ(unloaded.strParametro("XUQ"), "N");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se puede recupera Xuq antes de cargar el fichero de parámetros");
    EXPECT_FALSE(unloaded.BooAbrirPDF());
}

TEST_F(GestorParametros, AMissingFileOrEmptyKeyGivesTheDefaults)
{
    // The second argument is the default printer, which $(PRINTER) in VALOR_DEFECTO stands for,
    // whatever the case and blanks around it.
    base::setPrintersForTesting({"Oficina", "Planta 2"}, "Planta 2");
    auto database = definitions({{"IDIOMA", "IDIOMA", "C", "N", "TXT", "TXT", 1},
                                 {"IMPRESORA", "IMPRESORA", " $(printer) ", "N", "TXT", "PRI", 2},
                                 {"MOSTRAR_AVISOS", "MostrarAvisos", "S", "N", "TXT", "TXT", 3}});
    ASSERT_TRUE(manager.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
    bool accepted = false;
    // A file that does not exist is no failure: the load returns true and the values come from the
    // defaults.
    ASSERT_TRUE(manager.booCargar_FicParametros((testsupport::tempRoot() / "missing.ini").string(), accepted, false));
    EXPECT_EQ(manager.strParametro("IDIOMA"), "C");
    EXPECT_EQ(manager.strParametro("impresora"), "Planta 2");
    EXPECT_EQ(manager.strParametro("MOSTRAR_AVISOS"), "S");

    // Without printers the placeholder gives the empty text, not its own spelling. "IDIOMA=" with
    // nothing after it counts as absent and gives C, while MostrarAvisos=N replaces the default S.
    base::setPrintersForTesting({}, "");
    ASSERT_TRUE(manager.booCargar_FicParametros(file("[Parametros]\r\nIDIOMA=\r\nMostrarAvisos=N\r\n"), accepted, false));
    EXPECT_EQ(manager.strParametro("IDIOMA"), "C");
    EXPECT_EQ(manager.strParametro("IMPRESORA"), "");
    EXPECT_EQ(manager.strParametro("MOSTRAR_AVISOS"), "N");
}

// The system's printers are asked for a default printer only when a value
// that has none of its own is read (by name or by order) or checked, and once.
TEST_F(GestorParametros, TheDefaultPrinterIsAskedOnlyWhenItsValueIsRead)
{
    int asked = 0;
    std::string current = "Planta 2";
    // Reads the stored value directly instead of through strParametro, so that looking at it does
    // not itself ask for the printer.
    const auto stored = [&](const char* nombre) {
        std::string value;
        EXPECT_TRUE(manager.colValoresParametros().find(nombre)->toString(value));
        return value;
    };
    // current is captured by reference, so a later change to it is what the next request returns.
    base::installPrinterSource([&] {
        ++asked;
        return base::PrinterSet{{"Oficina", "Planta 2"}, current};
    });
    const Definition idioma{"IDIOMA", "IDIOMA", "C", "N", "TXT", "TXT", 1};
    const Definition impresora{"IMPRESORA", "IMPRESORA", "$(PRINTER)", "N", "TXT", "PRI", 2};
    const std::string sinClave = "[Parametros]\r\nIDIOMA=E\r\n";

    load({idioma, impresora}, sinClave);
    EXPECT_EQ(stored("IMPRESORA"), "");
    std::string error;
    // IMPRESORA is optional, so the check passes without needing its value, and asked is still 0
    // below.
    EXPECT_TRUE(manager.booValidarParametros(error)) << error;
    EXPECT_EQ(manager.strParametro("IDIOMA"), "E");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(manager.strParametro("impresora"), "Planta 2");
    // The read by name stored the printer, so the read by order finds it there and asked stays at
    // 1.
    EXPECT_EQ(manager.strParametroCont(2), "Planta 2");
    EXPECT_EQ(stored("IMPRESORA"), "Planta 2");
    EXPECT_EQ(asked, 1);

    // Loaded again, the printer is asked again, here first by its order.
    current = "Oficina";
    bool accepted = false;
    // An empty "IMPRESORA=" counts as having no printer, and the new load drops the stored "Planta
    // 2"; otherwise the next line would still give that name.
    ASSERT_TRUE(manager.booCargar_FicParametros(file("[Parametros]\r\nIMPRESORA=\r\n"), accepted, false));
    EXPECT_EQ(manager.strParametroCont(2), "Oficina");
    EXPECT_EQ(manager.strParametro("IMPRESORA"), "Oficina");
    EXPECT_EQ(asked, 2);

    // A printer of the file's own, or one set before the value is read, is never asked for.
    ASSERT_TRUE(manager.booCargar_FicParametros(file("[Parametros]\r\nIMPRESORA=Sotano\r\n"), accepted, false));
    EXPECT_EQ(manager.strParametro("IMPRESORA"), "Sotano");
    // This load leaves the printer open again; setting "Recepcion" settles it before a read could
    // ask, so the count stays at 2.
    ASSERT_TRUE(manager.booCargar_FicParametros(file(sinClave), accepted, false));
    manager.strParametro("IMPRESORA", "Recepcion");
    EXPECT_EQ(manager.strParametro("IMPRESORA"), "Recepcion");
    EXPECT_EQ(asked, 2);

    // A mandatory printer is checked by its value: the check asks for it.
    clsGestorParametros obligatoria;
    auto database = definitions({{"IMPRESORA", "IMPRESORA", " $(printer) ", "S", "TXT", "PRI", 1}});
    ASSERT_TRUE(obligatoria.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
    ASSERT_TRUE(obligatoria.booCargar_FicParametros(file(sinClave), accepted, false));
    // Cleared after the load and before the check: the check itself asks, gets an empty name and
    // reports the mandatory value as missing, which takes asked from 2 to 3.
    current.clear();
    EXPECT_FALSE(obligatoria.booValidarParametros(error));
    EXPECT_NE(error.find("'IMPRESORA'"), std::string::npos) << error;
    EXPECT_EQ(asked, 3);
}

TEST_F(GestorParametros, APathFillingTheReadLimitIsRefused)
{
    // The folder has 7 + 240 + 1 = 248 characters, so lengths 253, 254 and 300 leave file names of
    // 5, 6 and 52 letters.
    const std::string folder = "/datos/" + std::string(240, 'd') + "/";
    for (const std::size_t length : {253u, 254u, 300u}) {
        clsGestorParametros own;
        auto database = definitions({{"F_DATOS", "FICHERODATOS", "", "S", "TXT", "SFC", 1}});
        ASSERT_TRUE(own.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
        const std::string path = (folder + std::string(300, 'f')).substr(0, length);
        bool accepted = false;
        ASSERT_TRUE(own.booCargar_FicParametros(file("[Parametros]\r\nFICHERODATOS=" + path + "\r\n"), accepted, false));
        EXPECT_EQ(own.strParametro("F_DATOS"), path.substr(0, 254)) << length;
        std::string error;
        // Reading stops at 254 characters, so a value of that length may be a complete path or the
        // start of a longer one. The two cannot be told apart: the paths of 254 and 300 both read
        // as 254 characters and both are refused, while 253 passes.
        EXPECT_EQ(own.booValidarParametros(error), length < 254) << length;
        if (length >= 254) {
            EXPECT_NE(error.find("'FICHERODATOS'"), std::string::npos) << error;
        }
    }
}

TEST_F(GestorParametros, ValuesByNameAndByOrder)
{
    load({kCopias, {"IDIOMA", "IDIOMA", "C", "N", "TXT", "TXT", 7}}, "[Parametros]\r\nCopiasInteresado=12\r\n");
    EXPECT_EQ(manager.lngParametro("cop_int"), 12);
    // The number is the SECUENCIA, not the position: IDIOMA is the second row but answers to 7. An
    // unused number such as 3 gives the empty text without a box.
    EXPECT_EQ(manager.strParametroCont(7), "C");
    EXPECT_EQ(manager.strParametroCont(3), "");

    // The empty text is no number, so lngParametro shows a box and returns 0.
    manager.strParametro("COP_INT", "");
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_EQ(manager.lngParametro("COP_INT"), 0);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");

    testsupport::ui().answerMessage(vb::OK);
    // An unknown name shows a box, unlike an unknown order number.
    EXPECT_EQ(manager.strParametro("NINGUNO"), "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "");
}

TEST_F(GestorParametros, ANewDefaultKeepsTheRowInItsOrder)
{
    auto database = definitions({{"F_DATOS", "FICHERODATOS", "viejo", "N", "TXT", "SFC", 1}});
    ASSERT_TRUE(manager.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
    // A reference into the manager's own data, read again after the change below, so the row must
    // remain the same object across FicheroDatosDefecto.
    const runtime::Collection& row = *manager.colParametros().find("F_DATOS")->collectionPtr();
    std::vector<std::string> before;
    // Positions in a Collection start at 1, so the loop runs up to and including count().
    for (std::int32_t n = 1; n <= row.count(); ++n) before.push_back(*row.keyAt(n));
    manager.FicheroDatosDefecto("/datos/nuevo.txt", "F_DATOS");
    std::vector<std::string> after;
    for (std::int32_t n = 1; n <= row.count(); ++n) after.push_back(*row.keyAt(n));
    // Changing an item by removing and adding it could move VALOR_DEFECTO to the end of the row;
    // comparing the keys in order would show that.
    EXPECT_EQ(after, before);
    EXPECT_EQ(printservices::strFilaTexto(row, "VALOR_DEFECTO"), "/datos/nuevo.txt");
}

TEST_F(GestorParametros, AnEmptyCommandLineReadsTheDialogsFileAlsoAfterCancel)
{
    auto database = definitions({{"IDIOMA", "IDIOMA", "C", "N", "TXT", "TXT", 1}});
    ASSERT_TRUE(manager.booCargarConfiguracion(database.get(), "WV_PARAMETROS"));
    int shown = 0;
    // The dialog gives two answers: the return value tells whether it could be shown, and aceptar
    // whether it was accepted. This one is shown and cancelled.
    printservices::installParameterDialog([&](const runtime::Collection& plantilla, bool valdef, bool& aceptar) {
        ++shown;
        EXPECT_EQ(plantilla.count(), 1);
        EXPECT_TRUE(valdef);
        aceptar = false;
        return true;
    });
    // The replaced dialog writes nothing, so the test itself puts down the file that the manager
    // reads once the dialog has closed.
    writeFile(testsupport::settingsFolder() / "~FicPar.ini", "[Parametros]\r\nIDIOMA=E\r\n");
    // Starts as true, so the false expected below has to come from the call.
    bool accepted = true;
    EXPECT_TRUE(manager.booCargar_FicParametros("", accepted, true));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(manager.strFicheroParametros, (testsupport::settingsFolder() / "~FicPar.ini").string());
    EXPECT_EQ(manager.strParametro("IDIOMA"), "E");

    // A dialog that cannot be built is not shown and the load fails.
    printservices::installParameterDialog([](const runtime::Collection&, bool, bool&) { return false; });
    EXPECT_FALSE(manager.booCargar_FicParametros("", accepted, true));
}

// Managers that copy the definitions one manager loaded read every file as a
// manager that loaded its own; a default changed in any of them stays there.
TEST_F(GestorParametros, CopiedDefinitionsReadAsTheirOwnLoadAndKeepTheirDefaults)
{
    auto reference = referenceDatabase();
    clsGestorParametros cargado;
    ASSERT_TRUE(cargado.booCargarConfiguracion(reference.get(), "WV_PARAMETROS"));
    // Gathers what a manager gives out into one list, so that two managers can be compared at
    // once: the value of each row by name, the values of orders 1 to 3, and "valid" or the error
    // text of the check.
    const auto valores = [](const clsGestorParametros& p_Gestor) {
        std::vector<std::string> leidos;
        for (const runtime::Variant& item : p_Gestor.colParametros()) {
            const std::string nombre = printservices::strFilaTexto(*item.collectionPtr(), "NOMBRE");
            leidos.push_back(nombre + "=" + p_Gestor.strParametro(nombre));
        }
        for (std::int16_t n = 1; n <= 3; ++n) leidos.push_back(p_Gestor.strParametroCont(n));
        std::string error;
        leidos.push_back(p_Gestor.booValidarParametros(error) ? "valid" : error);
        return leidos;
    };
    // The texts cover a file without keys, a value with blanks around it, a number written as a
    // word, an empty key, and a key placed under another section.
    const std::string ficheros[] = {
        "",
        "[Parametros]\r\nIDIOMA=E\r\nCopiasInteresado=2\r\nMostrarAvisos= n \r\n",
        "[Parametros]\r\nCopiasInteresado=dos\r\nFicheroDatos=/datos/a.txt\r\n",
        "[Otra]\r\nIDIOMA=E\r\n[Parametros]\r\nFicheroErrores=\r\nTipoCaracteres=OEM\r\n",
    };
    for (const std::string& contenido : ficheros) {
        clsGestorParametros propio, copia;
        ASSERT_TRUE(propio.booCargarConfiguracion(reference.get(), "WV_PARAMETROS"));
        // cargado has loaded definitions but no file, so the copy still has to load its own file
        // before it is read.
        copia.CopiarConfiguracion(cargado);
        bool aceptado = false;
        // Both managers load the same path, and file() writes the same text before each load, so a
        // difference can only come from the definitions.
        ASSERT_TRUE(propio.booCargar_FicParametros(file(contenido), aceptado, false));
        ASSERT_TRUE(copia.booCargar_FicParametros(file(contenido), aceptado, false));
        EXPECT_EQ(valores(copia), valores(propio)) << contenido;
        EXPECT_EQ(copia.colParametros().count(), propio.colParametros().count());
    }

    // A new default in one copy, then in the loaded manager itself.
    const auto defecto = [](const clsGestorParametros& p_Gestor) {
        return printservices::strFilaTexto(*p_Gestor.colParametros().find("F_DATOS")->collectionPtr(),
                                           "VALOR_DEFECTO");
    };
    const std::string original = defecto(cargado);
    clsGestorParametros primera, segunda;
    primera.CopiarConfiguracion(cargado);
    segunda.CopiarConfiguracion(cargado);
    primera.FicheroDatosDefecto("/datos/primera.txt", "F_DATOS");
    EXPECT_EQ(defecto(primera), "/datos/primera.txt");
    EXPECT_EQ(defecto(segunda), original);
    EXPECT_EQ(defecto(cargado), original);
    // Changing the source after copying must leave the earlier copies as they were, while a copy
    // taken from now on starts with the new default, as tercera shows.
    cargado.FicheroDatosDefecto("/datos/cargado.txt", "F_DATOS");
    EXPECT_EQ(defecto(cargado), "/datos/cargado.txt");
    EXPECT_EQ(defecto(segunda), original);
    EXPECT_EQ(defecto(primera), "/datos/primera.txt");
    clsGestorParametros tercera;
    tercera.CopiarConfiguracion(cargado);
    EXPECT_EQ(defecto(tercera), "/datos/cargado.txt");
    // Loading, copying, reading and checking went through without a message box, whatever the
    // files held.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(GestorParametros, TheReferenceRowsReadWhatOstreloWrites)
{
    auto reference = referenceDatabase();
    ASSERT_TRUE(manager.booCargarConfiguracion(reference.get(), "WV_PARAMETROS"));
    // The keys the filing side writes are held against the keys the reference rows read, so a key
    // renamed on one side alone fails here.
    const auto& written = filing::FicheroParametrosImpresion::kClaves;
    std::set<std::string> names;
    for (const runtime::Variant& item : manager.colParametros()) {
        const runtime::Collection& row = *item.collectionPtr();
        const std::string nombre = printservices::strFilaTexto(row, "NOMBRE");
        const std::string entrada = printservices::strFilaTexto(row, "ENTRADA_INI");
        names.insert(nombre);
        EXPECT_EQ(printservices::strFilaTexto(row, "SECCION_INI"), filing::FicheroParametrosImpresion::kSeccion) << nombre;
        // The match is exact, so a difference in case alone also counts as a key that is not
        // written.
        const bool writes = std::find(written.begin(), written.end(), entrada) != written.end();
        // Ostrelo writes no "only one document" key: its default is the empty text.
        if (nombre == "SOLO_UN_DOC") {
            EXPECT_FALSE(writes);
            EXPECT_EQ(entrada, "SoloUnDocumento");
            EXPECT_EQ(printservices::strFilaTexto(row, "VALOR_DEFECTO"), "");
        } else {
            EXPECT_TRUE(writes) << nombre << " reads " << entrada << ", which Ostrelo does not write";
        }
    }
    for (const char* asked : {"F_DATOS", "F_ERRORES", "F_INTERNET", "F_PDF", "IDIOMA", "IMPRESORA", "UNIDAD", "COP_INT",
                              "COP_ADM", "SOLO_UN_DOC", "TIPO_CARACTERES", "TIPO_ORIGEN", "MOSTRAR_AVISOS"})
        EXPECT_TRUE(names.count(asked)) << asked;
    // The thirteen names were each found above, so a set of 13 means that the table defines no
    // further name.
    EXPECT_EQ(names.size(), 13u);
}

}  // namespace
