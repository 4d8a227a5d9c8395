// The PDF check and the maker of PDF components. The PoDoFo side lives in a
// module of the program folder (podofo/), loaded on first use and kept for
// the life of the process.
#include "platform/pdf/PdfOutput.h"
#include "platform/pdf/PdfComponent.h"

#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "runtime/SystemTexts.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <future>
#include <initializer_list>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace pdf {

namespace {

using WriteOnePage = bool (*)(const char* path, std::string* error);
using NewComponent = PdfComponent* (*)(std::string* error);

struct Module {
    WriteOnePage write = nullptr;
    NewComponent create = nullptr;
};

// The module beside the executable (the program folder of an installation),
// else the one this build made.
Module loadModule(std::string& failure)
{
    const std::string candidates[] = {
        (std::filesystem::path(platform::executableFolder()) / OSTRELO_PDF_MODULE_NAME).string(),
        OSTRELO_PDF_MODULE_BUILT};
    for (const std::string& path : candidates) {
        std::error_code missing;
        if (!std::filesystem::exists(path, missing)) continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // The module's path: the loader's own text is English.
            ::dlerror();
            failure = path;
            continue;
        }
        Module loaded;
        loaded.write = reinterpret_cast<WriteOnePage>(::dlsym(module, "ostreloPdfWriteOnePage"));
        loaded.create = reinterpret_cast<NewComponent>(::dlsym(module, "ostreloPdfNewComponent"));
        if (loaded.write && loaded.create) return loaded;
        failure = path;
        ::dlclose(module);
    }
    if (failure.empty()) failure = OSTRELO_PDF_MODULE_NAME;
    return {};
}

const Module* module(std::string* error)
{
    static std::once_flag once;
    static Module loaded;
    static std::string failure;
    std::call_once(once, [] { loaded = loadModule(failure); });
    if (!loaded.write) {
        if (error) *error = failure;
        return nullptr;
    }
    return &loaded;
}

PdfComponentMaker& maker()
{
    static PdfComponentMaker current;
    return current;
}

// The module, once it has written a page, stays loaded for the life of the
// process: every print options dialog asks, and is answered once.
std::atomic<bool>& passed()
{
    static std::atomic<bool> flag{false};
    return flag;
}

bool writeSamplePage(std::string* error)
{
    const Module* loaded = module(error);
    if (!loaded) return false;
    const WriteOnePage write = loaded->write;
    platform::TempFile file;
    if (!file.create("PDF", ".PDF", {}, error)) return false;
    if (!write(file.path().c_str(), error)) return false;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file.path(), sizeError);
    if (sizeError || size == 0) {
        if (error) *error = file.path();
        return false;
    }
    passed().store(true);
    return true;
}

struct CheckAhead {
    std::mutex mutex;
    std::future<std::pair<bool, std::string>> answer;
};

CheckAhead& checkAhead()
{
    static CheckAhead ahead;
    return ahead;
}

}  // namespace

bool checkPdfOutput(std::string* error)
{
    if (passed().load()) return true;
    {
        CheckAhead& ahead = checkAhead();
        std::lock_guard<std::mutex> lock(ahead.mutex);
        if (ahead.answer.valid()) {
            auto [usable, reason] = ahead.answer.get();
            if (!usable && error) *error = std::move(reason);
            return usable;
        }
    }
    return writeSamplePage(error);
}

void checkPdfOutputAhead()
{
    if (passed().load()) return;
    CheckAhead& ahead = checkAhead();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.answer.valid()) return;
    try {
        ahead.answer = std::async(std::launch::async, [] {
            std::string reason;
            const bool usable = writeSamplePage(&reason);
            return std::make_pair(usable, std::move(reason));
        });
    } catch (const std::system_error&) {
        // No thread: the check is made when it is asked.
    }
}

std::string describePdfFailure(const std::string& reason)
{
    const bool library = reason == "PoDoFo" || reason.rfind("ePdfError_", 0) == 0;
    if (!library) return reason;
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (reason == std::string("ePdfError_") + name) return true;
        return false;
    };
    if (is({"FileNotFound"})) return platform::causeOfSystemError(ENOENT);
    if (is({"OutOfMemory"})) return platform::causeOfSystemError(ENOMEM);
    if (is({"InvalidPDF", "BrokenFile", "NoXRef", "InvalidXRef", "InvalidXRefStream", "InvalidXRefType",
            "NoTrailer", "InvalidTrailerSize", "NoEOFToken", "UnexpectedEOF", "NoObject", "InvalidStream",
            "InvalidStreamLength", "InvalidPredictor", "InvalidDataType", "InvalidName", "InvalidObject",
            "NoNumber", "InvalidNumber", "UnsupportedFilter", "MissingEndStream", "InvalidEncryptionDict",
            "InvalidPassword"}))
        return runtime::systemText("pdf.damaged");
    if (is({"PageNotFound", "ValueOutOfRange"})) return runtime::systemText("pdf.pageNotFound");
    return runtime::systemText("pdf.componentFailed", {reason});
}

std::unique_ptr<PdfComponent> createPdfComponent(std::string* error)
{
    if (maker()) return maker()(error);
    const Module* loaded = module(error);
    if (!loaded) return nullptr;
    return std::unique_ptr<PdfComponent>(loaded->create(error));
}

PdfComponentMaker installPdfComponentMaker(PdfComponentMaker next)
{
    PdfComponentMaker previous = std::move(maker());
    maker() = std::move(next);
    return previous;
}

}  // namespace pdf
