// The Base64 decoder: the input is the text of a processing log or a packed
// document from outside. Whatever it holds, the text decoder and the file
// decoder (which reads it in blocks and carries groups across them) give the
// same bytes, and bytes encoded with line breaks decode back as they were.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "base/clsB64.h"

namespace {

std::string b64FuzzRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzzsupport::text(data, size);
    // The first byte picks the alphabet, so both tables are exercised.
    clsB64 b64;
    if (size > 0 && (data[0] & 1)) b64.booInicializarModoStandard();

    std::string deTexto;
    if (!b64.booDecodificarBytes(input, deTexto)) std::abort();

    static const std::string fuente = fuzzsupport::tempFolder() + "/entrada.b64";
    static const std::string destino = fuzzsupport::tempFolder() + "/salida.bin";
    if (!fuzzsupport::writeFile(fuente, input)) std::abort();
    if (!b64.booDecodificarFichero(fuente, destino)) std::abort();
    if (b64FuzzRead(destino) != deTexto) std::abort();

    std::string codificado, vuelta;
    if (!b64.booCodificarBytes(input, codificado, true)) std::abort();
    if (!b64.booDecodificarBytes(codificado, vuelta) || vuelta != input) std::abort();
    return 0;
}
