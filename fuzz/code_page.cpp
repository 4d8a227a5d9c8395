// The code-page conversions: the input is bytes of a file in either page, and
// text that claims to be UTF-8. Every Windows-1252 byte must come back as it
// was written, and nothing may read or write outside the texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using platform::CodePage;
    const std::string_view bytes = fuzzsupport::text(data, size);

    for (CodePage page : {CodePage::Ansi, CodePage::Oem}) {
        const std::string utf8 = platform::toUtf8(page, bytes);
        if (!runtime::isValidUtf8(utf8)) std::abort();
        std::string back;
        std::size_t position = 0;
        if (page == CodePage::Ansi && (!platform::fromUtf8(page, utf8, back, &position) || back != bytes)) std::abort();
        if (runtime::charCount(utf8) != bytes.size()) std::abort();
    }

    // The input as UTF-8 text of the program.
    std::string out;
    std::size_t position = 0;
    const bool valid = runtime::isValidUtf8(bytes);
    for (CodePage page : {CodePage::Ansi, CodePage::Oem}) {
        const bool converted = platform::fromUtf8(page, bytes, out, &position);
        if (converted && !valid) std::abort();
        if (!converted && position > runtime::charCount(bytes)) std::abort();
        const std::string lossy = platform::fromUtf8Lossy(page, bytes);
        if (lossy.size() > bytes.size()) std::abort();
    }
    const std::size_t characters = runtime::charCount(bytes);
    const std::string prefix(runtime::leftChars(bytes, characters / 2));
    if (prefix.size() > bytes.size() || bytes.substr(0, prefix.size()) != prefix) std::abort();

    platform::oemToAnsi(bytes);
    platform::ansiToOem(bytes);
    runtime::foldCase(bytes);
    runtime::equalsNoCase(bytes, prefix);
    return 0;
}
