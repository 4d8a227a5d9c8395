// A look around the common XML format: the first page of a reply to a
// request, on the letters' own print definitions, printed in file mode with
// an XML print file, which is shown once the document is finished.
// Usage: xml_print_look <folder> (the XML print file is written there as
// IMPRESO.XML). ctest starts it once.
#include "platform/db/Database.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "xmlformat/clsFicFC_XML.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Gives every listed name the same text, so properties that need a text of their own have to be
// added to the result afterwards.
runtime::CollectionPtr properties(std::initializer_list<const char*> names, const char* value)
{
    auto col = runtime::Collection::create();
    for (const char* name : names) col->add(runtime::Variant(std::string(value)), name);
    return col;
}

}  // namespace

// Runs the whole path from the definitions database to the finished file: open the database, start
// the print processor, build the header values, ask for a file-mode document, print page REQ1 and
// finish. Returns 2 for a wrong argument count and 1 when the database, the processor or the
// document can't be had.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: xml_print_look <folder>\n";
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    fs::create_directories(folder);
    const fs::path program(OSTRELO_PROGRAM_BUILD_DIR);
    db::Database database;
    db::Error error;
    if (!database.open((program / "_DA/DAR13.MDB").string(), {false, true}, error)) {
        std::cerr << error.description << "\n";
        return 1;
    }
    // The writer is installed before the file-mode document is requested with its XML path further
    // down.
    xmlformat::installCommonFormatWriter();
    printengine::ClsProcesadorImpresion pi;
    if (!pi.booIniciar(database, "C", "REQ", (program / "_DA/_WMF").string(), "DA13", 1, 0, 0)) return 1;

    auto values = runtime::Collection::create();
    // These properties stay blank but present; the four that carry a text are added one by one
    // below.
    auto header = properties({"ADMONDEST", "NIF_CON", "NOMBRE_CON", "TELEFONO_CON", "EMAIL", "FECHA_INI", "FECHA_FIN",
                              "IDIOMA", "DEC_COMP", "RES_POS", "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS",
                              "IMPORTE_RES_DEV", "BANCO", "SUCURSAL", "DIG_CONT", "NUM_CTA", "NOMBRE_REP_1", "NIF_REP_1",
                              "FECHA_REP_1", "NOTARIA_REP_1", "NOMBRE_REP_2", "NIF_REP_2", "FECHA_REP_2",
                              "NOTARIA_REP_2", "NOMBRE_REP_3", "NIF_REP_3", "FECHA_REP_3", "NOTARIA_REP_3"},
                             "");
    header->add(runtime::Variant(std::string("340")), "MODELO");
    header->add(runtime::Variant(std::string("2014")), "EJERCICIO");
    header->add(runtime::Variant(std::string("B48123459")), "NIF_ENT");
    // The name holds "&", "<" and ">", so the printed file shows how markup characters come out in
    // the header.
    header->add(runtime::Variant(std::string("Zubia & Hijos <Eraikuntzak>")), "NOMBRE_ENT");
    values->add(runtime::Variant(header), "CABECERA");
    values->add(runtime::Variant(properties({"RDO", "IMPORTETOTAL", "FP"}, "")), "XML");

    const std::string xml = (folder / "IMPRESO.XML").string();
    auto document = pi.objProcesadorImpresion_ModoFichero("", "", true, xml, values);
    if (!document) return 1;
    // Every box of the page with a short text, and two lines in each list.
    auto data = runtime::Collection::create();
    auto lists = runtime::Collection::create();
    for (const runtime::Variant& item : *pi.colCamposPagina("REQ1")) {
        const auto field = item.objectAs<printengine::clsCampoImpresion>();
        // The key ties a text to its box through the counter: counter 12 gets the text "C12 Ñ"
        // under "K_12". The Ñ puts a character beyond ASCII in each box.
        data->add(runtime::Variant("C" + std::to_string(field->lngContador) + " Ñ"), "K_" + std::to_string(field->lngContador));
    }
    for (const runtime::Variant& item : *pi.objPagina("REQ1")->colListas()) {
        const auto list = item.objectAs<printengine::clsListaImpresion>();
        auto lines = runtime::Collection::create();
        auto totals = runtime::Collection::create();
        for (const runtime::Variant& fieldItem : *list->colCampos()) {
            const auto field = fieldItem.objectAs<printengine::clsCampoImpresion>();
            const std::string key = "K_" + std::to_string(field->lngContador);
            // Detail fields go into lines, and the other kinds into totals under their own key.
            // Each detail field adds two lines of its own that hold just that field's key, so a
            // list with one detail field gets two lines.
            if (field->strLST_Tipo == "DETALLE") {
                for (const char* text : {"PRIMERA LINEA", "SEGUNDA LINEA"}) {
                    auto line = runtime::Collection::create();
                    line->add(runtime::Variant(std::string(text)), key);
                    lines->add(runtime::Variant(line));
                }
            } else {
                totals->add(runtime::Variant(std::string("1")), key);
            }
        }
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(totals), "TOTALES");
        entry->add(runtime::Variant(lines), "DATOS");
        // The entry is keyed by the list's id and holds two parts: TOTALES, one collection by box
        // key, and DATOS, a sequence of line collections without keys.
        lists->add(runtime::Variant(entry), list->strID_Lista);
    }
    bool printed = false;
    document->ImprimirPagina(*data, "REQ1", "Contestación", true, lists.get(), &printed);
    // The document has to be finished before the file is read back, because the envelope is put
    // around the page data at the close.
    document->FinalizarDocumento();

    std::cout << "XML print file: " << xml << "\n\n";
    // Binary mode keeps the bytes of the file as they are while reading, including its CR LF line
    // ends.
    std::ifstream file(xml, std::ios::binary);
    std::cout << file.rdbuf();
    document->DestruirCarpetasTemporales();
    return 0;
}
