// What the tests of the update library share: a program folder of their own
// whose settings pin the test's signing key and check text, the local server
// serving a folder of the temporary tree, the program INI, the clock fixed in
// 2014, and the published files (descriptor, package, signature) made by hand.
#pragma once

#include "packed/clsMD5.h"
#include "platform/Clock.h"
#include "platform/UserInterface.h"
#include "support/LocalFtpServer.h"
#include "support/SigningKey.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace updatestest {

namespace fs = std::filesystem;

// The bytes come back unchanged, line ends included, because the stream is binary. A file that
// can't be opened gives an empty string, so a missing file and an empty one look the same to the
// caller.
inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // Existing content is replaced. The stream is a temporary that closes at the end of the
    // statement, so the bytes are on file before the caller signs, serves or reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

class UpdatesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = testsupport::tempRoot() / "program";
        fs::create_directories(program);
        // The variable points the code under test at this folder, where writeSettings() puts
        // "Actualizaciones.ini".
        setenv("OSTRELO_PROGRAM_DIR", program.c_str(), 1);
        served = testsupport::tempRoot() / "served";
        fs::create_directories(served / "pub");
        work = testsupport::tempRoot() / "work";
        fs::create_directories(work);
        // Only the path is set here; the INI itself is not created, and some tests depend on its
        // absence.
        ini = (testsupport::tempRoot() / "Ostrelo.INI").string();
        // The settings carry the server's address, so it is started before they are written. If it
        // fails to start, GoogleTest skips the test body but still runs TearDown().
        ASSERT_TRUE(server.start());
        writeSettings(publisher.publicHex());
        runtime::Date moment;
        // The moment is 20/01/2014 10:30:00, five days after the default publication date; the
        // expected dates and periods in the tests are counted from it.
        runtime::Date::fromParts(20, 1, 2014, 10, 30, 0, moment);
        platform::installClock(std::make_unique<platform::FixedClock>(moment));
    }
    void TearDown() override
    {
        server.stop();
        // The clock is shared by the whole process, so the fixed one must not stay for the next
        // test.
        platform::installClock(nullptr);
    }

    void writeSettings(const std::string& key)
    {
        // Check has to equal the CHECK that descriptorText() writes, or the descriptors would be
        // refused. The server's address loses its last character, the slash before the empty path.
        // An empty key writes "ClaveEditor=" without a value, the case of an installation with no
        // key.
        writeFile(program / "Actualizaciones.ini",
                  "[Actualizacion]\r\nCheck=3401\r\nServidorPublico=FTP://PUBLICO.EXAMPLE\r\nServidorPruebas=" +
                      server.ftpUrl("").substr(0, server.ftpUrl("").size() - 1) + "\r\nClaveEditor=" + key +
                      "\r\n[Paquetes]\r\nCarpetaDesarrollo=" + (testsupport::tempRoot() / "desa").string() +
                      "\r\nMarcaDesarrollo=OSTRELO.DESA\r\nCarpetaGeneracion=" +
                      (testsupport::tempRoot() / "genera").string() + "\r\n");
    }

    static std::string descriptorText(int major, int minor, int revision, const std::string& file, long size,
                                      const std::string& control, const std::string& date = "15/01/2014")
    {
        // The accented letter is written as a single byte, not as UTF-8. The escape ends there
        // because the "n" after it is not a hexadecimal digit; a letter from a to f in that place
        // would be taken into it.
        return "[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=" + std::to_string(major) +
               "\r\nAPPMINOR=" + std::to_string(minor) + "\r\nAPPREVISION=" + std::to_string(revision) +
               "\r\nFILE=" + file + "\r\nSIZE=" + std::to_string(size) + "\r\nCONTROL=" + control +
               "\r\nDATE=" + date + "\r\n[INF/C]\r\nCambios de la versi\xf3n\r\n- uno\r\n[INF/E]\r\nAldaketak\r\n";
    }

    // A stand-in installer: a script that leaves a mark when it runs.
    std::string installerBytes() const
    {
        // The quotes keep a path with spaces in one piece.
        return "#!/bin/sh\necho ran > '" + (testsupport::tempRoot() / "installer-ran").string() + "'\n";
    }

    // Publishes the package (signed unless told otherwise) and a descriptor
    // that names it; returns the descriptor's address.
    std::string publish(int major, int minor, int revision, const std::string& bytes, bool sign = true,
                        const std::string& control = "", long size = -1)
    {
        // The package is written before it is signed, because the signature is made from the file
        // on disk.
        writeFile(served / "pub" / "Setup340.sh", bytes);
        if (sign) publisher.sign(served / "pub" / "Setup340.sh");
        // An empty control means the true MD5 of the bytes, "-" means an empty CONTROL field, and
        // other text is published as it is. In the same way, a negative size stands for the real
        // length.
        const std::string digest = control.empty() ? clsMD5().DigestBytesToHexStrRfc1321(bytes) : control;
        writeFile(served / "pub" / "Ostrelo.iav",
                  descriptorText(major, minor, revision, server.ftpUrl("pub/Setup340.sh"),
                                 size < 0 ? static_cast<long>(bytes.size()) : size, digest == "-" ? "" : digest));
        return server.ftpUrl("pub/Ostrelo.iav");
    }

    bool installerRan() const
    {
        // The script runs on its own, so its mark is polled for: 100 tries of 50 ms, about five
        // seconds, before giving up.
        for (int i = 0; i < 100; ++i) {
            if (fs::exists(testsupport::tempRoot() / "installer-ran")) return true;
            platform::sleepMilliseconds(50);
        }
        return false;
    }

    fs::path program, served, work;
    std::string ini;
    // The folder is spelled out again because members are built before SetUp() gives "served" its
    // value.
    testsupport::LocalFtpServer server{testsupport::tempRoot() / "served"};
    testsupport::SigningKey publisher;
};

}  // namespace updatestest
