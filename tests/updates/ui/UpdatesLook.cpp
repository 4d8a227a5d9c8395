// Shows the library's windows one after another, in Castilian or Basque, and
// saves a picture of each: the notice, the wizard on its three steps (over
// our own local server, with a package signed by a key made here and pinned
// in a program folder of its own), the settings dialog's four pages and the
// folder chooser. Usage: updates_look <C|E> <folder>
#include "updates/MexlunTexts.h"
#include "updates/ui/F_APP_PARAM.h"
#include "updates/ui/F_ESC_CARPETA.h"
#include "updates/ui/F_XUQ_FTP.h"
#include "updates/ui/frmAviso.h"

#include "packed/clsMD5.h"
#include "support/LocalFtpServer.h"
#include "support/SigningKey.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Both are set from the arguments in main before the first picture, and shoot builds each file
// name from them.
fs::path g_out;
std::string g_language;

// Leaves the window open after the grab, so the wizard and the settings dialog can be moved on and
// pictured again under another name.
void shoot(QWidget& window, const std::string& name)
{
    window.show();
    window.raise();
    window.activateWindow();
    // Ten rounds of at least 30 ms give layout, queued painting and pending replies some 300 ms to
    // settle; a grab straight after show() could catch a half-drawn window.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    // For example "frmAviso" in language C becomes frmAviso_C.png, so runs in both languages can
    // share one folder.
    const fs::path file = g_out / (name + "_" + g_language + ".png");
    window.grab().save(QString::fromStdString(file.string()));
    std::cout << file.string() << "\n";
}

// Creates the parent folder first, since ofstream does not. Binary mode keeps \r\n as given, and
// the temporary stream closes at the end of its statement, so the file is complete before the next
// step reads it.
void write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: updates_look <C|E> <folder>\n";
        return 2;
    }
    g_language = argv[1];
    g_out = argv[2];
    fs::create_directories(g_out);
    // The process number keeps two runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("updates_look_" + std::to_string(::getpid()));
    for (const char* folder : {"program", "install", "settings", "tmp", "served/pub", "work", "red"})
        fs::create_directories(root / folder);
    // The folders are redirected before any window or library object exists, so a lookup made
    // later finds them here. setenv copies its value, which is why the temporary path may die at
    // the end of the line.
    setenv("OSTRELO_PROGRAM_DIR", (root / "program").c_str(), 1);
    setenv("OSTRELO_INSTALL_DIR", (root / "install").c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (root / "settings").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", (root / "tmp").c_str(), 1);

    QApplication application(argc, argv);
    testsupport::LocalFtpServer server(root / "served");
    server.start();
    testsupport::SigningKey publisher;
    // The public half of the key that signs the package below. Both must come from the same
    // publisher object, or the signature would not match the pinned key.
    write(root / "program" / "Actualizaciones.ini",
          "[Actualizacion]\r\nCheck=3401\r\nClaveEditor=" + publisher.publicHex() + "\r\n");
    // The shell stops at exit 0, and the filler is one long comment line. The size is 17 + 3145728
    // + 1 = 3145746 bytes, enough for a download with some length to it.
    const std::string package = "#!/bin/sh\nexit 0\n" + std::string(3 * 1048576, '#') + "\n";
    write(root / "served" / "pub" / "Setup340.sh", package);
    publisher.sign(root / "served" / "pub" / "Setup340.sh");
    // SIZE and CONTROL are computed from the same string that was written to Setup340.sh, so a
    // change to the package keeps the index in step. \xf3 is a single-byte ó; the escape ends
    // there because the n after it is no hexadecimal digit.
    write(root / "served" / "pub" / "Ostrelo.iav",
          "[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=1\r\nAPPMINOR=1\r\nAPPREVISION=0\r\nFILE=" +
              server.ftpUrl("pub/Setup340.sh") + "\r\nSIZE=" + std::to_string(package.size()) +
              "\r\nCONTROL=" + clsMD5().DigestBytesToHexStrRfc1321(package) +
              "\r\nDATE=15/01/2014\r\n[INF/C]\r\nNovedades de la versi\xf3n 1.1:\r\n- Nuevas claves de operaci\xf3n.\r\n"
              "- Correcciones en la validaci\xf3n de los libros.\r\n[INF/E]\r\n1.1 bertsioaren berrikuntzak:\r\n"
              "- Eragiketa-gako berriak.\r\n- Liburuen balidazioaren zuzenketak.\r\n");

    // One text table for the notice and the wizard, another for the settings dialog; the language
    // is set on each before its texts are loaded.
    auto gesacts = std::make_shared<clsGesMsgDll>();
    gesacts->strIdioma = g_language;
    updates::CargarTextos(*gesacts, "GESACTS", updates::textosGesActs());
    auto parsapp = std::make_shared<clsGesMsgDll>();
    parsapp->strIdioma = g_language;
    updates::CargarTextos(*parsapp, "PARSAPP", updates::textosParsApp());

    {
        // Each block destroys its window at the closing brace, so the next picture starts without
        // it on screen.
        frmAviso notice;
        notice.objGesMsg = gesacts;
        shoot(notice, "frmAviso");
    }
    {
        // Declared before the wizard and therefore destroyed after it. The steps are driven
        // through this object, and the window shows the result.
        UpdateWizardFlow flow;
        flow.objGesMsg = gesacts;
        flow.strCarpetaTrabajo = (root / "work").string();
        flow.strArchivoActualizaciones = server.ftpUrl("pub/Ostrelo.iav");
        flow.lngAppMajor = 1;
        flow.booLogActivado = true;
        F_XUQ_FTP wizard(flow);
        shoot(wizard, "F_XUQ_FTP_1");
        flow.Siguiente();
        shoot(wizard, "F_XUQ_FTP_2");
        flow.Siguiente();
        shoot(wizard, "F_XUQ_FTP_3");
        wizard.Cerrar();
    }
    {
        write(root / "Ostrelo.INI", "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=7\r\n[Instalacion]\r\n"
                                    "TipoInstalacion=RED\r\nCarpetaRed=" + (root / "red").string() + "\r\n");
        // An empty file is enough here, as the dialog is just given its path.
        write(root / "program" / "Ostrelo", "");
        ParamAppDialog values;
        values.objGesMsg = parsapp;
        values.strIni = (root / "Ostrelo.INI").string();
        values.strArchivoExe = (root / "program" / "Ostrelo").string();
        values.lngAppMajor = 1;
        values.booHabilitarCSA = false;
        F_APP_PARAM dialog(values);
        for (int page = 0; page < 4; ++page) {
            // The dialog is shown and its events run before the page is chosen; the show() inside
            // shoot then changes nothing on a visible window.
            dialog.show();
            QApplication::processEvents();
            dialog.SeleccionarPagina(page);
            shoot(dialog, "F_APP_PARAM_" + std::to_string(page));
        }
    }
    {
        F_ESC_CARPETA chooser;
        chooser.strIdioma = g_language;
        chooser.strCarpeta = (root / "work").string();
        shoot(chooser, "F_ESC_CARPETA");
    }
    server.stop();
    // Comes after the server has stopped, because its served folder lies under root. The pictures
    // stay, unless the output folder was itself placed there.
    fs::remove_all(root);
    return 0;
}
