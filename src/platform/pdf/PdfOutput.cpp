// The PDF check. The PoDoFo side lives in a module of the program folder
// (podofo/), loaded on the first check and kept for the life of the process.
#include "platform/pdf/PdfOutput.h"

#include "platform/Folders.h"
#include "platform/TempFile.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace pdf {

namespace {

using WriteOnePage = bool (*)(const char* path, std::string* error);

// The module beside the executable (the program folder of an installation),
// else the one this build made.
WriteOnePage loadModule(std::string& failure)
{
    const std::string candidates[] = {
        (std::filesystem::path(platform::executableFolder()) / OSTRELO_PDF_MODULE_NAME).string(),
        OSTRELO_PDF_MODULE_BUILT};
    for (const std::string& path : candidates) {
        std::error_code missing;
        if (!std::filesystem::exists(path, missing)) continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = ::dlerror();
            failure = reason ? reason : path;
            continue;
        }
        if (auto* write = reinterpret_cast<WriteOnePage>(::dlsym(module, "ostreloPdfWriteOnePage"))) return write;
        failure = path;
        ::dlclose(module);
    }
    if (failure.empty()) failure = OSTRELO_PDF_MODULE_NAME;
    return nullptr;
}

WriteOnePage writer(std::string* error)
{
    static std::once_flag once;
    static WriteOnePage loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] { loaded = loadModule(failure); });
    if (!loaded && error) *error = failure;
    return loaded;
}

}  // namespace

bool checkPdfOutput(std::string* error)
{
    const WriteOnePage write = writer(error);
    if (!write) return false;
    platform::TempFile file;
    if (!file.create("PDF", ".PDF", {}, error)) return false;
    if (!write(file.path().c_str(), error)) return false;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file.path(), sizeError);
    if (sizeError || size == 0) {
        if (error) *error = file.path();
        return false;
    }
    return true;
}

}  // namespace pdf
