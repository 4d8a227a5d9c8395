// The loader of the print module's ";" definition files: the input is a
// definition file. It is loaded in the shapes its callers use (header with a
// group column, a key column with zero keys, a filter, no header); each load
// either gives a result or notes an error, and never both.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "base/QLG_FIC.h"
#include "runtime/Collection.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::tempFolder() + "/DOCS.TXT";
    if (!fuzzsupport::writeFile(path, fuzzsupport::text(data, size))) return 0;
    struct Shape {
        const char* group;
        bool header;
        const char* key;
        bool zero;
        const char* filter;
    };
    const Shape shapes[] = {{"ID_DOCUMENTO", true, "", false, ""},
                            {"", true, "ID_PAGINA", true, "MODELO"},
                            {"1", false, "", false, ""},
                            {"", false, "", false, ""}};
    for (const Shape& shape : shapes) {
        runtime::Collection errors;
        const runtime::CollectionPtr result =
            QLG_FIC::colCargarFicheroGenerico(path, ";", shape.group, shape.header, shape.key, shape.zero, shape.filter,
                                              "340", errors);
        if (!result && errors.count() == 0) std::abort();
    }
    return 0;
}
