// The start-up task file: the input is a PROG_TASKS.TXT that another program
// wrote. "%I" in it stands for the installation folder and "%T" for the
// temporary folder, so that jobs can name the files of a small tree made
// afresh for each input. Jobs may only ever touch what is inside those two
// folders: a marker file beside them must survive every input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "base/clsProcesadorTareas.h"

namespace fs = std::filesystem;

namespace {

std::string expand(std::string_view input)
{
    std::string out;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '%' && i + 1 < input.size() && (input[i + 1] == 'I' || input[i + 1] == 'T')) {
            out += input[i + 1] == 'I' ? fuzzsupport::installFolder() : fuzzsupport::tempFolder();
            ++i;
        } else {
            out += input[i];
        }
    }
    return out;
}

void touch(const std::string& path) { fuzzsupport::writeFile(path, "x"); }

// The tree the jobs find: files, an empty folder, a folder of plain files,
// one with a sub-folder, a link out of the tree and installer folders.
void makeTree()
{
    const std::string install = fuzzsupport::installFolder();
    const std::string temp = fuzzsupport::tempFolder();
    fuzzsupport::clearFolder(install);
    fuzzsupport::clearFolder(temp);
    touch(install + "/A.TXT");
    fs::create_directories(install + "/EMPTY");
    fs::create_directories(install + "/SIMPLE");
    touch(install + "/SIMPLE/1.TMP");
    touch(install + "/SIMPLE/.hidden");
    fs::create_directories(install + "/DEEP/SUB");
    touch(install + "/DEEP/SUB/2.TMP");
    std::error_code ignored;
    fs::create_directory_symlink(fuzzsupport::root() + "/outside", install + "/LINK", ignored);
    fs::create_symlink(fuzzsupport::root() + "/outside/KEEP.TXT", install + "/FILELINK", ignored);
    touch(temp + "/B.TMP");
    fs::create_directories(temp + "/WZSE0001.TMP");
    fs::create_directories(temp + "/wzse0002.tmp/x");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    fs::create_directories(fuzzsupport::root() + "/outside");
    touch(fuzzsupport::root() + "/outside/KEEP.TXT");
    touch(fuzzsupport::root() + "/KEEP.TXT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    makeTree();
    if (!fuzzsupport::writeFile(clsProcesadorTareas::taskFilePath(), expand(fuzzsupport::text(data, size))))
        return 0;
    clsProcesadorTareas tasks;
    tasks.TQ_ProcesarTareasPendientes();
    if (!fs::exists(fuzzsupport::root() + "/outside/KEEP.TXT") || !fs::exists(fuzzsupport::root() + "/KEEP.TXT") ||
        !fs::is_directory(fuzzsupport::installFolder()) || !fs::is_directory(fuzzsupport::tempFolder()))
        std::abort();
    return 0;
}
