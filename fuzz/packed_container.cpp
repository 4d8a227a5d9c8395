// The container of a packed document: the input is the container without its
// mark, marked here so that the header and parts are what is read. A load
// either fails or gives bounded results, and the images it extracted are
// gone once the reader is released.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "packed/clsFicIMP.h"
#include "packed/clsXuqMD5.h"
#include "platform/db/Database.h"

namespace {

// The format of the reference database, loaded once: a load only reads it,
// and reading it from the table again for every input took a fifth of each.
packed::QLG_FOR_FIC::FormatoPtr g_format;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    db::Database reference;
    db::Error error;
    if (!reference.open(fuzzsupport::programFolder() + "/TQ340R14.MDB", {.readOnly = true}, error)) std::abort();
    packed::clsFicIMP loader;
    packed::ListaLog log;
    if (!loader.booCargarFormato(&reference, log, "FORMATO_XUQ") || !loader.colFormato()) std::abort();
    g_format = loader.colFormato();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::tempFolder() + "/CONT.IMP";
    if (!fuzzsupport::writeFile(path, fuzzsupport::text(data, size))) return 0;
    clsXuqMD5 mark;
    mark.booUtilizarTemporal = false;
    if (!mark.booCodificarFichero(path)) return 0;
    std::vector<std::string> images;
    {
        packed::clsFicIMP reader;
        packed::ListaLog log;
        reader.colFormato(g_format);
        bool save = false;
        const bool loaded = reader.booCargar(path, nullptr, save, log);
        if (reader.colArchivosWMF) {
            if (reader.colArchivosWMF->size() > packed::clsFicIMP::kMaximoImagenes) std::abort();
            for (const packed::ArchivoWMF& image : *reader.colArchivosWMF) images.push_back(image.ARCHIVO);
        }
        if (loaded && (!reader.colRegsRIM || !reader.colVariables)) std::abort();
    }
    for (const std::string& image : images)
        if (!image.empty() && std::filesystem::exists(image)) std::abort();
    fuzzsupport::clearFolder(fuzzsupport::tempFolder());
    return 0;
}
