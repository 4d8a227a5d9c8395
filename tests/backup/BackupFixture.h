// What the backup manager's tests share: scripted answers of its windows, a
// work folder with files, and archives written by hand (the text part typed
// out, the parts compressed by the PKWARE codec).
#pragma once

#include "backup/ClsLLamarInforme.h"
#include "backup/VentanasCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "platform/Clock.h"
#include "platform/zip/clsCompresorPkware.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace backuptest {

namespace fs = std::filesystem;

// Scripted dialogs, file helpers and a typed-out archive format let a backup test run the real
// manager without a user. A test queues answers in ScriptedWindows, builds archive bytes with
// handArchive, and calls the fixture's gestor, which meets those answers through the installed
// windows. The helpers build on each other: handArchive packs each content through compressed and
// lays out the lines through padded. BackupTest swaps the clock and the windows in SetUp and puts
// the earlier ones back in TearDown, so answers must be queued between the two.
struct ScriptedWindows : backup::VentanasCopia {
    std::deque<std::optional<std::string>> elegir;   // nullopt = cancelled
    std::deque<std::optional<std::string>> guardar;
    std::deque<bool> informe;
    std::vector<std::string> guardarDefecto;          // proposed names seen
    std::vector<std::vector<std::string>> informeConsultas;
    std::vector<std::string> informeBDE;

    // Takes the next answer from the queue. With no answer left, ADD_FAILURE marks the test failed
    // without stopping it, and the call goes on as a cancelled choice: an empty path and false.
    bool booElegirArchivo(const std::string&, const std::string&, const std::vector<backup::FiltroArchivo>&,
                          std::string& path) override
    {
        if (elegir.empty()) ADD_FAILURE() << "unexpected F_ELEGIR";
        const std::optional<std::string> answer = elegir.empty() ? std::nullopt : elegir.front();
        if (!elegir.empty()) elegir.pop_front();
        path = answer.value_or("");
        return answer.has_value();
    }
    bool booGuardarArchivo(const std::string&, const std::string&, const std::string& proposed,
                           std::string& path) override
    {
        // Kept before the queue is looked at, so the proposed name is recorded even when no answer
        // was scripted.
        guardarDefecto.push_back(proposed);
        if (guardar.empty()) ADD_FAILURE() << "unexpected F_GUARDAR";
        const std::optional<std::string> answer = guardar.empty() ? std::nullopt : guardar.front();
        if (!guardar.empty()) guardar.pop_front();
        path = answer.value_or("");
        return answer.has_value();
    }
    void MostrarInforme(ClsLLamarInforme& report) override
    {
        std::vector<std::string> names;
        // The queries are read as text here, during the call, so a test can compare them after the
        // report object is gone.
        for (const runtime::Variant& name : *report.colConsultas()) {
            std::string text;
            name.toString(text);
            names.push_back(text);
        }
        informeConsultas.push_back(names);
        informeBDE.push_back(report.strBDE);
        if (informe.empty()) ADD_FAILURE() << "unexpected F_INFORME_CS";
        // A missing answer counts as a report the user did not accept, besides marking the test
        // failed.
        report.booAceptar = !informe.empty() && informe.front();
        if (!informe.empty()) informe.pop_front();
    }
};

// A file that cannot be opened reads as "", the same as an empty one. A test that must tell them
// apart has to check that the file exists.
inline std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Makes the parent folders first, so that a path such as work/sub/DOS needs no preparation, and
// replaces what the file held.
inline void writeAll(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The PKWARE form of some bytes.
inline std::string compressed(const std::string& bytes)
{
    // The codec works from file to file, so the bytes pass through two files with fixed names.
    // Both are removed at the end, so that they do not stay behind in the temporary folder.
    const fs::path source = testsupport::tempFolder() / "plain.bin";
    const fs::path target = testsupport::tempFolder() / "packed.bin";
    writeAll(source, bytes);
    platform::clsCompresorPkware compressor;
    EXPECT_TRUE(compressor.bPKWCompress(source.string(), target.string()));
    std::string result = readAll(target);
    fs::remove(source);
    fs::remove(target);
    return result;
}

// Cuts and pads by bytes, with no trimming: padded("5", 9) is "5" and eight blanks. A letter of
// two bytes in UTF-8 counts as two, so the fields typed out with it should be ASCII.
inline std::string padded(const std::string& text, std::size_t width)
{
    std::string result = text.substr(0, std::min(text.size(), width));
    result.resize(width, ' ');
    return result;
}

// A header line as the archive holds it (with CR LF).
inline std::string headerLine(const std::string& length, const std::string& key, const std::string& count)
{
    // The widths add up to 118, and CR LF makes 120. The comment field starts at 10 + 40 + 12 + 10
    // = 72, the offset the digest tests use.
    return padded(length, 10) + padded(key, 40) + padded("01/02/2014", 12) + padded("10:20:30", 10) +
           padded("Comentario", 40) + padded(count, 6) + "\r\n";
}

inline std::string indexLine(const std::string& sub, const std::string& name, const std::string& comp,
                             const std::string& orig)
{
    // 30 + 15 + 9 + 9 is 63, and CR LF makes 65. Within a line the stored size starts at 45 and
    // the original size at 54; tests that patch these fields count on it.
    return padded(sub, 30) + padded(name, 15) + padded(comp, 9) + padded(orig, 9) + "\r\n";
}

struct Stored {
    std::string sub;
    std::string name;
    std::string content;
};

// A whole archive of these files under the key, typed out field by field.
inline std::string handArchive(const std::string& key, const std::vector<Stored>& files)
{
    std::string index;
    std::string data;
    for (const Stored& file : files) {
        const std::string part = compressed(file.content);
        index += indexLine(file.sub, file.name, std::to_string(part.size()), std::to_string(file.content.size()));
        // The parts follow one another with nothing between them, in the order of the index lines.
        // The sizes in the index are what tells where each one starts.
        data += part;
    }
    // The length field counts the text part alone, which is also the offset of the first part: 120
    // + 65 * 2 = 250 for two files.
    const std::size_t length = 120 + 65 * files.size();
    return headerLine(std::to_string(length), key, std::to_string(files.size())) + index + data;
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // installClock hands back the clock that was in place. The member therefore holds the
        // earlier clock while a test runs, not the fixed one.
        clock = platform::installClock(std::make_unique<platform::FixedClock>(moment()));
        auto scripted = std::make_unique<ScriptedWindows>();
        // The plain pointer is taken before ownership moves to the installed windows. It serves to
        // queue answers and is good until TearDown replaces them.
        windows = scripted.get();
        previousWindows = backup::installVentanasCopia(std::move(scripted));
        work = testsupport::tempRoot() / "trabajo";
        archives = testsupport::tempRoot() / "copias";
        fs::create_directories(work);
        fs::create_directories(archives);
        gestor.strCarpetaTrabajo = work.string();
        gestor.strCarpetaSeleccionArchivos = archives.string();
        gestor.strClave = "Ardena 340";
        gestor.strModelo = "340";
        gestor.intEjercicio = 2014;
    }
    void TearDown() override
    {
        backup::installVentanasCopia(std::move(previousWindows));
        platform::installClock(std::move(clock));
    }
    static runtime::Date moment()
    {
        // The same figures as the date and time that headerLine types out.
        runtime::Date at;
        runtime::Date::fromParts(1, 2, 2014, 10, 20, 30, at);
        return at;
    }
    // Every file under the folder with its bytes, for "nothing changed".
    static std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& folder)
    {
        std::vector<std::pair<std::string, std::string>> files;
        // A folder that does not exist gives an empty list, not an exception.
        if (!fs::exists(folder)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string relative = fs::relative(entry.path(), folder).string();
            // Size and digest stand for the bytes, so a failure prints short.
            const std::string bytes = entry.is_regular_file() ? readAll(entry.path()) : std::string("<dir>");
            files.emplace_back(relative, std::to_string(bytes.size()) + ":" +
                                             std::to_string(std::hash<std::string>()(bytes)));
        }
        // The directory iterator promises no order, so the list is sorted before two snapshots can
        // be compared. Folders are listed too, so an empty one left behind also shows as a change.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::unique_ptr<platform::Clock> clock;
    std::unique_ptr<backup::VentanasCopia> previousWindows;
    ScriptedWindows* windows = nullptr;
    fs::path work;
    fs::path archives;
    clsGestorCopiaSeguridad gestor;
};

}  // namespace backuptest
