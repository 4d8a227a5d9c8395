// The implode codec's reader: the input is a compressed stream from outside
// (a backup member, a barcode data file). It is exploded under a small
// output limit; whatever it holds, the reader ends with a status, never
// writes past the limit, and a stream it accepts compresses back to the
// same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "platform/zip/PkwareCodec.h"

namespace {

constexpr std::uint64_t kLimit = 1 << 20;

pkware::Reader readerOf(const std::uint8_t* data, std::size_t size)
{
    auto at = std::make_shared<std::size_t>(0);
    return [=](std::uint8_t* buffer, std::size_t room) -> std::ptrdiff_t {
        const std::size_t n = std::min(room, size - *at);
        if (n != 0) std::memcpy(buffer, data + *at, n);
        *at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> out;
    const auto writer = [&](const std::uint8_t* bytes, std::size_t n) {
        out.insert(out.end(), bytes, bytes + n);
        return true;
    };
    const pkware::Status status = pkware::explode(readerOf(data, size), writer, kLimit);
    if (out.size() > kLimit) std::abort();
    if (status != pkware::Status::Ok) return 0;
    std::vector<std::uint8_t> packed;
    const auto packer = [&](const std::uint8_t* bytes, std::size_t n) {
        packed.insert(packed.end(), bytes, bytes + n);
        return true;
    };
    if (pkware::implode(readerOf(out.data(), out.size()), packer) != pkware::Status::Ok) std::abort();
    std::vector<std::uint8_t> back;
    const auto again = [&](const std::uint8_t* bytes, std::size_t n) {
        back.insert(back.end(), bytes, bytes + n);
        return true;
    };
    if (pkware::explode(readerOf(packed.data(), packed.size()), again, kLimit) != pkware::Status::Ok || back != out)
        std::abort();
    return 0;
}
