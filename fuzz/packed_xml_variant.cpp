// The XML variant of a packed file, as decoded: tagged lines of sections and
// print records. The input is the file; each document it gives has as many
// print records as the lines it accepted, and no server is ever asked (the
// manager has no server address).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "packed/clsGesDocXUQ.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::tempFolder() + "/DOCS.XUX";
    if (!fuzzsupport::writeFile(path, fuzzsupport::text(data, size))) return 0;
    packed::clsGesDocXUQ manager;
    manager.objFTP = std::make_shared<packed::clsFTP>();
    manager.strBiblioteca = fuzzsupport::tempFolder() + "/lib";
    packed::Documentos documents;
    packed::VariablesDocumento variables;
    packed::ListaLog log;
    manager.booCargarDeFicheroXML(path, documents, &variables, log);
    if (documents.size() > packed::clsGesDocXUQ::kMaximoDocumentosXML) std::abort();
    for (const auto& document : documents)
        if (!document || document->lngNumRegsRIM() < static_cast<std::int32_t>(document->colPaginas.size())) std::abort();
    std::string name;
    std::string value;
    packed::clsGesDocXUQ::DescomponerCampoHTML(std::string(fuzzsupport::text(data, size)), name, value);
    if (name.size() + value.size() > size) std::abort();
    fuzzsupport::clearFolder(fuzzsupport::tempFolder());
    return 0;
}
