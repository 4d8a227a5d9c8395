// A look around the common XML format: a small fixture document printed in
// file mode with an XML print file, which is shown once the document is
// finished. Usage: xml_print_look <folder> (the folder is made and holds the
// definition database, the document's folder and IMPRESO.XML). Not run by ctest.
#include "platform/db/Database.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/SystemTexts.h"
#include "xmlformat/clsFicFC_XML.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace printengine;

namespace {

bool run(db::Database& database, const std::string& sql)
{
    db::Error error;
    if (database.executeNative(sql, error)) return true;
    std::cerr << sql << ": " << error.description << "\n";
    return false;
}

bool makeDefinitions(db::Database& database)
{
    for (const char* file : {"WV_DEFIMP_DOCUMENTOS.sql", "WV_DEFIMP_PAGINAS.sql", "WV_DEFIMP_CAMPOS.sql",
                             "WV_DEFIMP_LISTAS.sql", "PARTIDAS MAESTRO.sql", "WV_MENSAJES_PROIMP.sql"}) {
        std::ifstream in(std::string(OSTRELO_SOURCE_DIR) + "/refdata/TQ340R14/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!run(database, text.str())) return false;
    }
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
    };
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

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: xml_print_look <folder>\n";
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    fs::remove_all(folder);
    fs::create_directories(folder / "_WMF");
    fs::create_directories(folder / "documento");
    db::Database database;
    db::Error error;
    if (!database.create((folder / "DEFIMP.MDB").string(), error) || !makeDefinitions(database)) return 1;

    xmlformat::installCommonFormatWriter();
    ClsProcesadorImpresion pi;
    if (!pi.booIniciar(database, "C", "340", (folder / "_WMF").string(), "Prelmo", 1, 0, 0)) return 1;
    auto values = runtime::Collection::create();
    auto header = texts({{"MODELO", "340"}, {"EJERCICIO", "2014"}, {"ADMONDEST", "A"}, {"NIF_ENT", "12345678Z"},
                         {"NOMBRE_ENT", "Muñoz & O'Brien, Itziar"}});
    for (const char* name : {"NIF_CON", "NOMBRE_CON", "TELEFONO_CON", "EMAIL", "FECHA_INI", "FECHA_FIN", "IDIOMA",
                             "DEC_COMP", "RES_POS", "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS",
                             "IMPORTE_RES_DEV", "BANCO", "SUCURSAL", "DIG_CONT", "NUM_CTA"})
        header->add(runtime::Variant(std::string()), name);
    for (int i = 1; i <= 3; ++i)
        for (const char* name : {"NOMBRE_REP_", "NIF_REP_", "FECHA_REP_", "NOTARIA_REP_"})
            header->add(runtime::Variant(std::string()), name + std::to_string(i));
    values->add(runtime::Variant(header), "CABECERA");
    values->add(runtime::Variant(texts({{"RDO", "P"}, {"IMPORTETOTAL", "1.545,75"}, {"FP", ""}})), "XML");
    const std::string xml = (folder / "IMPRESO.XML").string();
    auto writer = std::make_shared<F_PROCESADOR_DOC>();
    if (!writer->booIniciarDOC((folder / "documento").string(), "I", "340-2014-0001", 2, pi, xml, values)) return 1;
    pi.EstablecerModo(1, writer);

    auto page = pi.objPagina(pi.strPaginaInicioDeclaracion());
    if (!page) return 1;
    writer->booCargarPreimpreso(page->strRutaPreimpreso(pi), page->strNumHoja, page->strDescripcion,
                                page->strOrientacion, page->strEspecial, page->strCodigo, page->strIdPagFtoComun);
    auto data = texts({{"K_1", "12345678Z"}, {"K_2", "Muñoz O'Brien, Itziar"}});
    for (const runtime::Variant& item : *pi.colCamposPagina(page->strCodigo))
        item.objectAs<clsCampoImpresion>()->ImprimirCampo(pi, data.get(), 0);
    auto listData = runtime::Collection::create();
    auto rows = runtime::Collection::create();
    for (const char* amount : {"1.200,50", "300,00", "45,25"}) rows->add(runtime::Variant(texts({{"K_3", amount}})));
    listData->add(runtime::Variant(rows), "DATOS");
    listData->add(runtime::Variant(texts({{"K_4", "1.545,75"}})), "TOTALES");
    page->objListaImpresion("L1")->booImprimir(pi, *listData);
    writer->FinDocumento();

    std::cout << "XML print file: " << xml << "\n\n";
    std::ifstream file(xml, std::ios::binary);
    std::cout << file.rdbuf();
    return 0;
}
