// Shows the boxes of real failures, each made by the code that meets it (a
// temporary file under a plain file, a read-only folder, downloads from our
// local server that are missing, cut short, stalled or too large, a package
// checked without a publisher key, a damaged archive), through the program's
// own message boxes, and saves a picture of each. Usage:
// failure_boxes_look <C|E> <folder>
#include "platform/FailureCause.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/net/PublisherSignature.h"
#include "platform/net/UrlDownload.h"
#include "platform/ui/QtUserInterface.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/SystemTexts.h"
#include "support/LocalFtpServer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

fs::path g_out;
std::string g_language;

// Saves a picture of the next box once it is up, and closes it.
void shootNextBox(const std::string& name)
{
    QTimer::singleShot(300, [name] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        const fs::path file = g_out / (name + "_" + g_language + ".png");
        box->grab().save(QString::fromStdString(file.string()));
        std::cout << file.string() << "\n";
        box->close();
    });
}

// Shows the text in the program's box.
void show(const std::string& name, const std::string& text, const std::string& title)
{
    shootNextBox(name);
    platform::MsgBox(text, platform::vb::Information, title);
}

std::string download(testsupport::LocalFtpServer& server, const std::string& file, std::int64_t maxBytes = -1)
{
    platform::DownloadLimits limits;
    limits.stallSeconds = 1;
    limits.maxBytes = maxBytes;
    const platform::DownloadOutcome outcome =
        platform::UrlDownload().fetch(server.ftpUrl(file), limits, [](const char*, std::size_t) { return true; });
    return platform::describeDownloadFailure(g_language, outcome, fs::path(file).filename().string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: failure_boxes_look <C|E> <folder>\n";
        return 2;
    }
    g_language = argv[1];
    g_out = argv[2];
    fs::create_directories(g_out);
    runtime::setSystemLanguage(g_language);
    const fs::path root = fs::temp_directory_path() / ("failure_boxes_look_" + std::to_string(::getpid()));
    fs::create_directories(root / "served" / "pub");
    std::ofstream(root / "plain") << "x";
    std::ofstream(root / "served" / "pub" / "Setup340.sh") << std::string(100000, '#');

    QApplication application(argc, argv);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());

    std::string error;
    platform::TempFile temp;
    temp.create("PRE", ".TMP", (root / "plain").string(), &error);
    show("tempUnderPlainFile", error, "Prelmo");

    fs::create_directories(root / "readonly");
    ::chmod((root / "readonly").c_str(), 0555);
    show("readOnlyFolder", platform::fileFailure(EROFS, (root / "readonly" / "DAW13.MDB").string()).description(),
         "Guardar");
    show("diskFull", platform::fileFailure(ENOSPC, (root / "DAW13.MDB").string()).description(), "Guardar");

    testsupport::LocalFtpServer server(root / "served");
    server.start();
    show("downloadMissing", download(server, "pub/Ostrelo.iav"), "Actualizaciones");
    server.setMode(testsupport::LocalFtpServer::Mode::DropAfter, 3000);
    show("downloadCutShort", download(server, "pub/Setup340.sh"), "Actualizaciones");
    server.setMode(testsupport::LocalFtpServer::Mode::Stall);
    show("downloadStalled", download(server, "pub/Setup340.sh"), "Actualizaciones");
    server.setMode(testsupport::LocalFtpServer::Mode::Normal);
    show("downloadTooLarge", download(server, "pub/Setup340.sh", 1000), "Actualizaciones");
    server.stop();

    platform::PublisherSignature signature("", "/opt/ostrelo/Actualizaciones.ini");
    signature.strNombreMostrado = "Setup340.sh";
    signature.booVerificarFichero((root / "served" / "pub" / "Setup340.sh").string(), (root / "x.sig").string());
    show("noPublisherKey", signature.strMotivo(), "Actualizaciones");

    std::ofstream(root / "damaged.zip") << "PK\x03\x04 not really";
    fs::create_directories(root / "out");
    platform::clsCompresorZip unzip;
    shootNextBox("damagedArchive");
    unzip.booDescomprimir((root / "damaged.zip").string(), (root / "out").string());

    ::chmod((root / "readonly").c_str(), 0755);
    fs::remove_all(root);
    return 0;
}
