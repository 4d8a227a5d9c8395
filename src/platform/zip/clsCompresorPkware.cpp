// The facade's side of the codec module: the module is looked for beside the
// executable (the program folder of an installation), then where this build
// made it, once per process. A codec that cannot be loaded is shown in one
// box per call; a refused stream only makes the call false.
#include "platform/zip/clsCompresorPkware.h"

#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

namespace {

using ReadFn = std::ptrdiff_t (*)(void*, std::uint8_t*, std::size_t);
using WriteFn = int (*)(void*, const std::uint8_t*, std::size_t);
using ImplodeFn = int (*)(ReadFn, void*, WriteFn, void*);
using ExplodeFn = int (*)(ReadFn, void*, WriteFn, void*, std::uint64_t);

struct Codec {
    ImplodeFn implode = nullptr;
    ExplodeFn explode = nullptr;
    std::string failure;
};

Codec loadCodec()
{
    Codec codec;
    const std::string candidates[] = {
        (std::filesystem::path(executableFolder()) / OSTRELO_PKWARE_MODULE_NAME).string(),
        OSTRELO_PKWARE_MODULE_BUILT};
    for (const std::string& path : candidates) {
        std::error_code missing;
        if (!std::filesystem::exists(path, missing)) continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // The module's path: the loader's own text is English.
            ::dlerror();
            codec.failure = path;
            continue;
        }
        codec.implode = reinterpret_cast<ImplodeFn>(::dlsym(module, "ostreloPkwareImplode"));
        codec.explode = reinterpret_cast<ExplodeFn>(::dlsym(module, "ostreloPkwareExplode"));
        if (codec.implode && codec.explode) return codec;
        codec = Codec{};
        codec.failure = path;
        ::dlclose(module);
    }
    if (codec.failure.empty()) codec.failure = OSTRELO_PKWARE_MODULE_NAME;
    return codec;
}

// The codec, or null after its failure was shown.
const Codec* codec()
{
    static std::once_flag once;
    static Codec loaded;
    std::call_once(once, [] { loaded = loadCodec(); });
    if (loaded.implode) return &loaded;
    MsgBox(runtime::systemText("zip.pkwareMissing", {loaded.failure}), vb::OKOnly);
    return nullptr;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::ptrdiff_t readFile(void* context, std::uint8_t* buffer, std::size_t size)
{
    auto* file = static_cast<std::FILE*>(context);
    const std::size_t read = std::fread(buffer, 1, size, file);
    return read == 0 && std::ferror(file) ? -1 : static_cast<std::ptrdiff_t>(read);
}

// The file the codec writes into, with the errno of its first failed write.
struct Sink {
    std::FILE* file = nullptr;
    int error = 0;
};

int writeFile(void* context, const std::uint8_t* bytes, std::size_t size)
{
    auto* sink = static_cast<Sink*>(context);
    if (std::fwrite(bytes, 1, size, sink->file) == size) return 1;
    if (sink->error == 0) sink->error = errno ? errno : EIO;
    return 0;
}

// Runs the codec from the source into a new file beside the destination and
// renames it over the destination when the codec and the write succeeded.
// `systemError` gets the errno of a failure of the files themselves.
template <class Run>
bool convert(const std::string& source, const std::string& destination, int& systemError, Run&& run)
{
    systemError = 0;
    const auto failed = [&](int number) {
        systemError = number ? number : EIO;
        return false;
    };
    File in(std::fopen(source.c_str(), "rb"));
    if (!in) return failed(errno);
    TempFile beside;
    if (!beside.createBeside(destination)) return failed(errno);
    File out(std::fopen(beside.path().c_str(), "wb"));
    if (!out) return failed(errno);
    Sink sink{out.get()};
    if (run(in.get(), &sink) != 0) {
        if (sink.error) return failed(sink.error);
        if (std::ferror(in.get())) return failed(EIO);
        return false;
    }
    if (std::fclose(out.release()) != 0) return failed(errno);
    std::error_code error;
    std::filesystem::rename(beside.path(), destination, error);
    if (error) return failed(error.value());
    beside.release();
    return true;
}

}  // namespace

bool clsCompresorPkware::bPKWCompress(const std::string& sSource, const std::string& sDestiny)
{
    errorSistema = 0;
    const Codec* loaded = codec();
    if (!loaded) return false;
    return convert(sSource, sDestiny, errorSistema, [&](std::FILE* in, Sink* out) {
        return loaded->implode(readFile, in, writeFile, out);
    });
}

bool clsCompresorPkware::bPKWExtract(const std::string& sSource, const std::string& sDestiny)
{
    errorSistema = 0;
    const Codec* loaded = codec();
    if (!loaded) return false;
    return convert(sSource, sDestiny, errorSistema, [&](std::FILE* in, Sink* out) {
        return loaded->explode(readFile, in, writeFile, out, maximoExpandido);
    });
}

}  // namespace platform
