// A line ends at CR LF or at a CR alone; a line feed alone is part of the
// line, as the reader of the system took it.
#include "updates/clsGestorMarImpWV.h"

#include "base/FileFailure.h"
#include "base/QLG_FINI.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool clsGestorMarImpWV::booCargarFicheroMarcas(const std::string& p_strFicheroParametros)
{
    const std::string path =
        runtime::trim(QLG_FINI::strLeerClaveIni(p_strFicheroParametros, "XUQ", "FicheroMarcasImportacion", ""));
    m_marcas.clear();
    if (path.empty()) return true;
    // A folder opens for reading here, and only its read fails: what cannot
    // be read as a file is told as a file that cannot be reached.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored) || !File(std::fopen(path.c_str(), "rb"))) {
        platform::MsgBox(runtime::systemText("updates.marcasSinAcceso", {path}), platform::vb::Information);
        return false;
    }
    return platform::guarded("booCargarFicheroMarcas", [&] {
        File file(std::fopen(path.c_str(), "rb"));
        if (!file) throw base::fileFailure(errno, path);
        std::string line;
        std::size_t lines = 0;
        bool afterCr = false;
        const auto take = [&] {
            if (++lines > kMarcasMaximas) throw platform::Failure(runtime::systemText("updates.marcasDemasiadas"), 6);
            AgregarIdentificador(platform::toUtf8(platform::CodePage::Ansi, line));
            line.clear();
        };
        char buffer[1 << 14];
        for (;;) {
            const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
            if (read == 0) {
                if (std::ferror(file.get())) throw base::fileFailure(EIO, path);
                break;
            }
            for (std::size_t i = 0; i < read; ++i) {
                const char c = buffer[i];
                if (afterCr && c == '\n') {
                    afterCr = false;
                    continue;
                }
                afterCr = c == '\r';
                if (afterCr) {
                    take();
                } else if (line.size() >= kLineaMaxima) {
                    throw platform::Failure(runtime::systemText("updates.marcaLarga"), 6);
                } else {
                    line += c;
                }
            }
        }
        if (!line.empty()) take();
        return true;
    });
}

bool clsGestorMarImpWV::booMarcado(const std::string& p_strID) const
{
    const std::string id = runtime::toUpper(runtime::trim(p_strID));
    return !id.empty() && m_marcas.count(id) != 0;
}

void clsGestorMarImpWV::AgregarIdentificador(const std::string& p_strID)
{
    std::string id = runtime::toUpper(runtime::trim(p_strID));
    if (!id.empty()) m_marcas.insert(std::move(id));
}
