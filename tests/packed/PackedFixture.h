// The packed documents' test tree: a program folder of the test's own (the
// marking key and the library settings with a signing key made here), the
// reference database of the build, a print library with the page images of
// a three-page document, and a manager wired to our zip service.
#pragma once

#include "packed/LibrarySettings.h"
#include "packed/clsGesDocXUQ.h"
#include "packed/clsServicioZip.h"
#include "platform/db/Database.h"
#include "printengine/B_FUN_IMAGEN_Log.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace packedtest {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
// Where the difference matters, tests check for existence as well. Binary mode keeps CRLF and zero
// bytes as they are.
inline std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the folders above the file and replaces any earlier content. The stream is a temporary,
// closed at the end of the statement, so the bytes are on disk when the function returns.
inline void put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A log is a pointer that may be null when nothing was written to it, which counts as not having
// the text. The match is on part of a line.
inline bool logHas(const packed::ListaLog& log, const std::string& text)
{
    if (!log) return false;
    for (const std::string& line : *log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

inline std::string logText(const packed::ListaLog& log)
{
    std::string all;
    if (log)
        for (const std::string& line : *log) all += line + "\n";
    return all;
}

// Three pages of document AB12 version V0100: page codes P1, P2, P3.
inline std::vector<std::string> threePageRecords()
{
    // A CAM record belongs to the PAG before it, so each page gets one field. The first image
    // carries a folder and the others do not, though all three are found under their bare names in
    // the library.
    return {"DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100' DESCRIPCION='Prueba'",
            "PAG: COD_PAGINA='P1' NUM_HOJA='1' DESCRIPCION='Hoja uno' PREIMPRESO_WMF='C:\\FORMS\\P1.SVG'",
            "CAM: PX='1000' PY='1000' VALOR='Primera' TIPO='TXT'",
            "PAG: COD_PAGINA='P2' NUM_HOJA='2' DESCRIPCION='Hoja dos' PREIMPRESO_WMF='P2.SVG'",
            "CAM: PX='1000' PY='2000' VALOR='Segunda' TIPO='TXT'",
            "PAG: COD_PAGINA='P3' NUM_HOJA='3' DESCRIPCION='Hoja tres' PREIMPRESO_WMF='P3.SVG'",
            "CAM: PX='1000' PY='3000' VALOR='Tercera' TIPO='TXT'"};
}

inline std::string pageSvg(const std::string& label)
{
    // The label is the one part that varies, so pages with labels of equal length have files of
    // equal length that differ in content.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='190mm' height='277mm' viewBox='0 0 190 277'>"
           "<rect x='5' y='5' width='180' height='267' fill='none' stroke='black' stroke-width='0.5'/>"
           "<text x='10' y='20' font-size='8'>" + label + "</text></svg>";
}

// The base is a parameter so that tests with another gtest base can have the same tree. That base
// is set up first and torn down last.
template <class Base>
class PackedFixtureOf : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        program = testsupport::tempRoot() / "program";
        fs::create_directories(program);
        // The program folder is a copy inside the test's own tree, so the settings written below
        // do not touch the folder of the build.
        fs::copy_file(testsupport::programFolder() / "Marcas.ini", program / "Marcas.ini");
        setenv("OSTRELO_PROGRAM_DIR", program.c_str(), 1);
        // The key made for this test becomes the publisher's, so what it signs is accepted. The
        // server list is empty: a container cannot name a server of its own until a test writes
        // one.
        writeLibrarySettings(publisher.publicHex(), "");
        db::Error error;
        ASSERT_TRUE(database.open((testsupport::programFolder() / "TQ340R14.MDB").string(), readOnly(), error));
        library = testsupport::tempRoot() / "lib";
        for (const char* page : {"P1", "P2", "P3"}) put(library / "AB12" / "V0100" / (std::string(page) + ".SVG"), pageSvg(page));
        manager.objInterfaz = std::make_shared<packed::clsServicioZip>();
        manager.objDTB = &database;
        manager.strBiblioteca = library.string();
        manager.objFTP = std::make_shared<packed::clsFTP>();
        printengine::B_FUN_IMAGEN::AsignarLogActivo(true);
    }
    void TearDown() override
    {
        // The log switch is not a member of the fixture and would stay on for later tests if it
        // were not reset here.
        printengine::B_FUN_IMAGEN::AsignarLogActivo(false);
        Base::TearDown();
    }

    // The reference database belongs to the build and serves all tests, so it is opened without
    // the right to write.
    static db::OpenOptions readOnly()
    {
        db::OpenOptions options;
        options.readOnly = true;
        return options;
    }

    // Rewrites the whole settings file, so both values must be given each time. Servers are
    // separated by commas.
    void writeLibrarySettings(const std::string& key, const std::string& servers)
    {
        put(program / "Bibliotecas.ini", "[Bibliotecas]\r\nClaveEditor=" + key + "\r\nServidores=" + servers + "\r\n");
    }

    std::shared_ptr<packed::clsDocXUQ> document(const std::vector<std::string>& records,
                                                const std::vector<std::pair<std::string, std::string>>& variables = {})
    {
        auto doc = std::make_shared<packed::clsDocXUQ>();
        // The variables go in before the records, so they are there when the pages are built and
        // the draft fields depend on them.
        for (const auto& [name, value] : variables) doc->colVariablesInternet->add(name, value);
        for (const std::string& record : records) EXPECT_TRUE(doc->booAgregarRegistroImpresion(record)) << record;
        return doc;
    }

    // A packed file of the three-page document.
    std::string savedThreePages(const std::vector<std::pair<std::string, std::string>>& variables = {})
    {
        // The save takes the page images from the library, so they must be there when this is
        // called. The file name is fixed and a second call replaces the first file.
        const std::string path = (testsupport::tempRoot() / "tres.xuq").string();
        EXPECT_TRUE(document(threePageRecords(), variables)->booGuardar(path, manager));
        return path;
    }

    fs::path program;
    fs::path library;
    testsupport::SigningKey publisher;
    // The manager holds the address of this database. It is declared first and so is destroyed
    // after the manager.
    db::Database database;
    packed::clsGesDocXUQ manager;
};

using PackedFixture = PackedFixtureOf<::testing::Test>;

}  // namespace packedtest
