// The bitmap reader: the input is a file given as a picture of a field (or
// anything else in its place). The size read from the headers alone must be
// the size the whole decoding finds, and a decoded picture must hold exactly
// three bytes for each of its pixels; no read may go past the input.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/pdf/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of its own size, so that a read past the input is caught.
    const std::vector<std::uint8_t> input(data, data + size);
    pdf::BmpImage header;
    pdf::BmpImage image;
    std::string error;
    const bool sized = pdf::decodeBmp(input.data(), input.size(), header, error, true);
    const bool decoded = pdf::decodeBmp(input.data(), input.size(), image, error);
    if (decoded) {
        if (!sized || header.width != image.width || header.height != image.height) std::abort();
        if (image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
            std::abort();
    }
    return 0;
}
