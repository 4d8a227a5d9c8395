// The names that go into the library server's commands: the input is split
// into a file name, a server folder and a local folder. An entry that is
// accepted has one plain name, and neither folder has a ".." step or a
// control character, so no command can be made to say anything else.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "packed/clsFTP.h"

namespace {

bool hasDotDotStep(const std::string& folder)
{
    std::string step;
    for (std::size_t i = 0; i <= folder.size(); ++i) {
        const char c = i < folder.size() ? folder[i] : '/';
        if (c == '/' || c == '\\') {
            if (step == "..") return true;
            step.clear();
        } else {
            step += c;
        }
    }
    return false;
}

bool hasControl(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(fuzzsupport::text(data, size));
    const std::size_t first = input.find('|');
    const std::size_t second = first == std::string::npos ? std::string::npos : input.find('|', first + 1);
    if (second == std::string::npos) return 0;
    const std::string name = input.substr(0, first);
    const std::string server = input.substr(first + 1, second - first - 1);
    const std::string local = input.substr(second + 1);
    packed::clsFTP ftp;
    for (const bool compressed : {false, true}) {
        if (!ftp.AgregarArchivo(name, server, local, compressed)) continue;
        const packed::EntradaFTP& entry =
            compressed ? *ftp.entradaBiblioteca() : ftp.colTransferencia()->back();
        if (!packed::booNombreSimple(entry.ARCHIVO) || hasDotDotStep(entry.SC_FTP) ||
            hasDotDotStep(entry.CARPETA_DESTINO) || hasControl(entry.SC_FTP) || hasControl(entry.ARCHIVO) ||
            entry.SC_FTP.find(':') != std::string::npos)
            std::abort();
    }
    return 0;
}
