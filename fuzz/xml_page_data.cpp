// The page data of an XML print file: the input's lines are handed to the
// writer as a document's pages (a list registered under L_0 as the print
// engine would), then the file is closed through its three passes. A close
// either finishes the file with its declaration first or leaves the page
// data in its place.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/Collection.h"
#include "xmlformat/clsFicFC_XML.h"

namespace {

runtime::CollectionPtr values()
{
    auto header = runtime::Collection::create();
    for (const char* name : {"ADMONDEST", "EJERCICIO", "MODELO", "NIF_ENT", "NOMBRE_ENT", "NIF_CON", "NOMBRE_CON",
                             "TELEFONO_CON", "EMAIL", "FECHA_INI", "FECHA_FIN", "IDIOMA", "DEC_COMP", "RES_POS",
                             "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS", "IMPORTE_RES_DEV", "BANCO",
                             "SUCURSAL", "DIG_CONT", "NUM_CTA"})
        header->add(runtime::Variant(std::string(name) == "MODELO" ? "220" : "x"), name);
    for (int i = 1; i <= 3; ++i)
        for (const char* name : {"NOMBRE_REP_", "NIF_REP_", "FECHA_REP_", "NOTARIA_REP_"})
            header->add(runtime::Variant(std::string()), name + std::to_string(i));
    auto xml = runtime::Collection::create();
    for (const char* name : {"RDO", "IMPORTETOTAL", "FP"}) xml->add(runtime::Variant(std::string()), name);
    auto all = runtime::Collection::create();
    all->add(runtime::Variant(header), "CABECERA");
    all->add(runtime::Variant(xml), "XML");
    return all;
}

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(fuzzsupport::text(data, size));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        lines.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    fuzzsupport::clearFolder(fuzzsupport::tempFolder());
    const std::string path = fuzzsupport::tempFolder() + "/IMPRESO.XML";
    xmlformat::clsFicFC_XML writer;
    // The header values are only looked up: built once, not for every input.
    static const runtime::CollectionPtr header = values();
    if (!writer.booCrear(path, header)) return 0;
    writer.objInfoListasXML().booAgregarDatosLista(
        "L", {{"", "   <PARTIDA>"}, {"CODIGO", "      <CODIGO>1816</CODIGO>"}, {"SECUENCIA", "      <SECUENCIA>3</SECUENCIA>"},
              {"", "   </PARTIDA>"}},
        0);
    writer.booEscribirColeccion(lines);
    if (writer.booCerrar()) {
        if (read(path).rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n", 0) != 0) std::abort();
    } else if (!std::filesystem::exists(path)) {
        std::abort();
    }
    return 0;
}
