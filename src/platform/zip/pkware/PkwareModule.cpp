// The module of the program folder that holds the implode codec, loaded by
// clsCompresorPkware on its first call, as the system loaded its wrapper of
// the compression library. Its calls take plain callbacks, so nothing of the
// program's own types crosses the module's edge.
#include "platform/zip/PkwareCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" {

using OstreloPkRead = std::ptrdiff_t (*)(void* context, std::uint8_t* buffer, std::size_t size);
using OstreloPkWrite = int (*)(void* context, const std::uint8_t* bytes, std::size_t size);

__attribute__((visibility("default"))) int ostreloPkwareImplode(OstreloPkRead read, void* in, OstreloPkWrite write,
                                                                void* out)
{
    return static_cast<int>(pkware::implode([&](std::uint8_t* b, std::size_t n) { return read(in, b, n); },
                                            [&](const std::uint8_t* b, std::size_t n) { return write(out, b, n) != 0; },
                                            pkware::LiteralMode::Ascii, 4096));
}

__attribute__((visibility("default"))) int ostreloPkwareExplode(OstreloPkRead read, void* in, OstreloPkWrite write,
                                                                void* out, std::uint64_t limit)
{
    return static_cast<int>(pkware::explode([&](std::uint8_t* b, std::size_t n) { return read(in, b, n); },
                                            [&](const std::uint8_t* b, std::size_t n) { return write(out, b, n) != 0; },
                                            limit));
}
}
