// A look around the print engine: prints a small fixture document in file
// mode and shows the page-record file it made. Usage: print_look <C|E> <folder>
// (the folder is made and holds the definition database, the image folder
// and the document's folder afterwards). ctest starts it once.
#include "EngineTables.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace printengine;

namespace {

// Prints the failing statement with its error, so that callers need only pass the false on.
bool run(db::Database& database, const std::string& sql)
{
    db::Error error;
    if (database.executeNative(sql, error)) return true;
    std::cerr << sql << ": " << error.description << "\n";
    return false;
}

bool makeDefinitions(db::Database& database)
{
    std::string failure;
    if (!printtest::createEngineTables(database, failure)) {
        std::cerr << failure << "\n";
        return false;
    }
    // Literals with no comma between them join into one statement. Rows inserted without a column
    // list depend on the column order of the table schemas, so a new column there means a change
    // here. Fields 1 and 2 stand free on the page, while 3 and 4 are the detail and total of list
    // L1.
    const char* rows[] = {
        "INSERT INTO WV_DEFIMP_DOCUMENTOS VALUES ('340', 'Modelo 340', '340 eredua', 'COPIA')",
        "INSERT INTO WV_DEFIMP_PAGINAS VALUES ('340', '34001', 1, 'COPIA=I', '1', '01', 'Carátula del declarante', "
        "'Aitortzailearen azala', '34001C.WMF', '34001E.WMF', 'V', '', '', 'S', '', 'S')",
        "INSERT INTO \"PARTIDAS MAESTRO\" VALUES (1, 1, 'TX'), (2, 2, 'TX'), (3, 3, 'IM'), (4, 4, 'IM'), (5, 5, 'IM')",
        "INSERT INTO WV_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, CONTADORPARTIDA, PX, PY, NUM, TIPO, ALINEACION, VITAL, "
        "TABLA, TAG, LST_ID, LST_TIPO) VALUES "
        "('340', '34001', 1, 1200, 1000, 9, 'T', 'I', 'S', 'N', '', '', ''),"
        "('340', '34001', 2, 1200, 1400, 30, 'T', 'I', 'S', 'N', '', '', ''),"
        "('340', '34001', 3, 1200, 3000, 12, 'I', 'D', 'S', 'N', '', 'L1', 'DETALLE'),"
        "('340', '34001', 4, 4000, 3000, 12, 'I', 'D', 'S', 'N', '', 'L1', 'TOTAL')",
        "INSERT INTO WV_DEFIMP_LISTAS VALUES ('340', '34001', 'L1', 0, 5, 250, 'F', '', 0, 0, 0, 0, 0, 'SIMPLE', '')",
        // The engine starts only when a PDF library holds every page image.
        "INSERT INTO WV_BIBLIOTECAS_PDF_MAESTRO VALUES ('LOOK', 'Biblioteca', 'LOOK.PDF', '')",
        "INSERT INTO WV_BIBLIOTECAS_PDF_METAFILES VALUES ('LOOK', 1, '34001C.WMF'), ('LOOK', 2, '34001E.WMF')",
    };
    // Stops at the first statement that fails, leaving the rows before it in the database.
    for (const char* row : rows)
        if (!run(database, row)) return false;
    return true;
}

runtime::CollectionPtr texts(std::initializer_list<std::pair<const char*, std::string>> items)
{
    auto col = runtime::Collection::create();
    for (const auto& [key, value] : items) col->add(runtime::Variant(value), key);
    return col;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when a step fails and 0 once the records are printed.
int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[1]) != "C" && std::string(argv[1]) != "E")) {
        std::cerr << "Usage: print_look <C|E> <folder>\n";
        return 2;
    }
    const std::string language = argv[1];
    runtime::setSystemLanguage(language);
    const fs::path folder = fs::absolute(argv[2]);
    // Whatever the named folder held is deleted, so the run starts with no database or document
    // left from an earlier one. Never point it at a folder with other content.
    fs::remove_all(folder);
    fs::create_directories(folder / "_WMF");
    fs::create_directories(folder / "documento");

    db::Database database;
    db::Error error;
    // The definitions are filled in only if the database could be created, as the second call is
    // skipped otherwise.
    if (!database.create((folder / "DEFIMP.MDB").string(), error) || !makeDefinitions(database)) return 1;

    // The engine is started on the finished definitions first, because the writer takes it as an
    // argument when it starts; the writer is then handed to the engine, so that fields and lists
    // printed through pi end up in its file.
    ClsProcesadorImpresion pi;
    if (!pi.booIniciar(database, language, "340", (folder / "_WMF").string(), "Prelmo", 1, 0, 0)) return 1;
    auto writer = std::make_shared<F_PROCESADOR_DOC>();
    if (!writer->booIniciarDOC((folder / "documento").string(), "I", "340-2014-0001", 2, pi, "", nullptr)) return 1;
    pi.EstablecerModo(1, writer);

    // The page code is not written here: the engine finds it from the definitions, where 34001 is
    // the one page, marked 'S' in its last column.
    auto page = pi.objPagina(pi.strPaginaInicioDeclaracion());
    if (!page) return 1;
    // The page and its image are announced to the writer before its fields are printed.
    writer->booCargarPreimpreso(page->strRutaPreimpreso(pi), page->strNumHoja, page->strDescripcion,
                                page->strOrientacion, page->strEspecial, page->strCodigo, page->strIdPagFtoComun);
    // The number in each key is the counter of the field it fills: K_1 and K_2 go to the two free
    // fields, K_3 and K_4 to the list further down.
    auto data = texts({{"K_1", "12345678Z"}, {"K_2", "Muñoz O'Brien, Itziar"}});
    for (const runtime::Variant& item : *pi.colCamposPagina(page->strCodigo))
        item.objectAs<clsCampoImpresion>()->ImprimirCampo(pi, data.get(), 0);
    // A list takes two entries: DATOS, a collection with one keyed collection per row, and
    // TOTALES, a single keyed collection. The total is supplied as text and not added up here, so
    // it has to agree with the rows: 1.200,50 + 300,00 + 45,25 = 1.545,75. The three rows stay
    // within the five lines defined for L1.
    auto listData = runtime::Collection::create();
    auto rows = runtime::Collection::create();
    for (const char* amount : {"1.200,50", "300,00", "45,25"}) rows->add(runtime::Variant(texts({{"K_3", amount}})));
    listData->add(runtime::Variant(rows), "DATOS");
    listData->add(runtime::Variant(texts({{"K_4", "1.545,75"}})), "TOTALES");
    page->objListaImpresion("L1")->booImprimir(pi, *listData);
    // The document is finished before its file is opened for reading below.
    writer->FinDocumento();

    std::cout << "Page: " << page->strCodigo << " \"" << page->strDescripcion << "\" image " << page->strFichero
              << "\nFile: " << writer->strFicheroDOC() << "\n\n";
    std::ifstream file(writer->strFicheroDOC(), std::ios::binary);
    std::string line;
    // The file is read back through the engine's own record reader, and each record is shown after
    // its position and a tab.
    PageRecordReader reader;
    std::string reason;
    std::uint64_t position = 0;
    if (!reader.open(writer->strFicheroDOC(), reason)) return 1;
    while (reader.next(line, position)) std::cout << position << "\t" << line << "\n";
    return 0;
}
