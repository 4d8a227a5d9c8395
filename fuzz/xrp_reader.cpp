// The reader of the online service's XML (XRP): the input is the file. It
// gives a field collection or nothing, and every field it keeps has a name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "runtime/Collection.h"
#include "xmlformat/clsParserXML.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::tempFolder() + "/XRP.XML";
    if (!fuzzsupport::writeFile(path, fuzzsupport::text(data, size))) return 0;
    printengine::B_FUN_IMAGEN::ListaLog log;
    xmlformat::clsParserXML parser;
    const runtime::CollectionPtr fields = parser.colObtenerDatosXRP(path, log);
    if (!fields) return 0;
    for (const runtime::Variant& item : *fields) {
        const runtime::Collection* field = item.collectionPtr();
        if (!field || !field->find("NOMBRE") || field->find("NOMBRE")->stringPtr()->empty()) std::abort();
    }
    return 0;
}
