// The print module's run over a data file, with the print module's own
// validator: the input is the data file, optionally preceded by lines of the
// parameter file's section and a NUL byte. Lines naming a file are dropped
// from those, so that the run reads and writes only the files of this tree.
// Whatever the input, the run ends, every log line has the log's width, and
// no temporary file of the run is left behind. What the start-up reads of
// the reference database that no run changes is read once, for every input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "prelmo/Interfaces.h"
#include "prelmo/StandInFactories.h"
#include "prelmo/clsMain.h"
#include "printrules/clsValidaciones.h"
#include "printservices/PrintServiceWindows.h"
#include "runtime/Text.h"

namespace {

namespace fs = std::filesystem;

db::Database* g_reference = nullptr;
std::shared_ptr<const prelmo::ReferenciaCargada>* g_loaded = nullptr;
std::string g_files;
std::string g_workFolder;

// Width of a log line without its CR LF.
constexpr std::size_t kLogWidth = 135;

class SilentProgress final : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string&) override {}
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency) override {}
};

void check(bool ok)
{
    if (!ok) std::abort();
}

// The parameter lines kept from the input: none that names a file or opens
// another section.
std::string keptParameters(std::string_view text)
{
    std::string kept;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string upper = runtime::toUpper(line);
        if (upper.find("FICHERO") != std::string::npos || upper.find('[') != std::string::npos) continue;
        kept.append(line);
        kept.append("\r\n");
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    g_reference = new db::Database();
    db::Error error;
    if (!g_reference->open(fuzzsupport::programFolder() + "/TQ340R14.MDB", db::OpenOptions{false, true}, error))
        std::abort();
    g_loaded = new std::shared_ptr<const prelmo::ReferenciaCargada>(prelmo::ReferenciaCargada::cargar(g_reference));
    if (!*g_loaded) std::abort();
    g_files = fuzzsupport::root() + "/files";
    g_workFolder = fuzzsupport::installFolder() + "/VEXDIR";
    fs::create_directories(g_files);
    fs::create_directories(g_workFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzzsupport::text(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view parameters = split == std::string_view::npos ? std::string_view() : input.substr(0, split);
    const std::string_view dataFile = split == std::string_view::npos ? input : input.substr(split + 1);

    const std::string dataPath = g_files + "/DATOS.TXT";
    const std::string logPath = g_files + "/ERRORES.TXT";
    const std::string parameterPath = g_files + "/PARAM.INI";
    std::error_code ignored;
    fs::remove(logPath, ignored);
    check(fuzzsupport::writeFile(dataPath, dataFile));
    check(fuzzsupport::writeFile(parameterPath, "[Parametros]\r\nFICHERODATOS=" + dataPath + "\r\nFICHEROERRORES=" +
                                                    logPath + "\r\n" + keptParameters(parameters)));

    prelmo::Factorias factories = prelmotest::factoriasQueAceptan();
    factories.validaciones = printrules::crearValidaciones;
    SilentProgress progress;
    {
        prelmo::clsMain run(std::move(factories), g_reference, *g_loaded, g_workFolder, parameterPath);
        run.booRealizarDeclaraciones(progress);
    }

    std::ifstream log(logPath, std::ios::binary);
    std::string line;
    while (std::getline(log, line)) {
        check(!line.empty() && line.back() == '\r');
        check(line.size() - 1 == kLogWidth);
    }
    for (const auto& entry : fs::directory_iterator(fuzzsupport::tempFolder()))
        check(entry.path().filename().string().rfind("XUD", 0) != 0);
    return 0;
}
