// Taking the control record off a file of payment-document barcodes: the
// input is the file. A success gives a file that is the input or its tail;
// a failure leaves no file behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "barcodes/clsPDF.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = fuzzsupport::tempFolder() + "/CON_RC.TXT";
    const std::string_view bytes = fuzzsupport::text(data, size);
    if (!fuzzsupport::writeFile(input, bytes)) return 0;
    clsPDF pdf;
    std::string without;
    std::string code;
    const bool ok = pdf.booExtraerRC(input, without, code);
    if (ok) {
        std::ifstream in(without, std::ios::binary);
        const std::string out{std::istreambuf_iterator<char>(in), {}};
        if (out.size() > bytes.size() || bytes.substr(bytes.size() - out.size()) != out) std::abort();
    } else if (!without.empty() && std::filesystem::exists(without)) {
        std::abort();
    }
    if (!without.empty()) std::filesystem::remove(without);
    return 0;
}
