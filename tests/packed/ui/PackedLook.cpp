// A look-around host of the packed documents: a three-page packed file made
// from a fixture, shown in the viewer, paged, moved and printed as drafts
// into PDF files; a second file whose images the library lacks, fetched
// from our local server. Each step is saved as a picture in the folder.
// Usage: packed_look <C|E> <folder>
#include "base/QLG_FIC.h"
#include "base/clsB64.h"
#include "base/ui/PrinterList.h"
#include "packed/F_FTP.h"
#include "packed/clsGesDocXUQ.h"
#include "packed/clsServicioZip.h"
#include "packed/ui/F_DOC_XUQ.h"
#include "platform/db/Database.h"
#include "platform/zip/clsCompresorZip.h"
#include "printengine/B_FUN_IMAGEN_Log.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/ui/PrintEngineUi.h"
#include "printengine/ui/QtPrinterSurface.h"
#include "runtime/SystemTexts.h"
#include "support/LocalFtpServer.h"
#include "support/SigningKey.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the \r\n in the text as written. The stream is a temporary, closed at the end
// of the statement, so the file is complete when the next step reads it.
void put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The viewBox has the same numbers as the size in millimetres, so one drawing unit is one
// millimetre.
std::string form(const std::string& title, int sheet)
{
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='190mm' height='277mm' viewBox='0 0 190 277'>"
                      "<rect width='190' height='277' fill='white'/>"
                      "<rect x='8' y='8' width='174' height='261' fill='none' stroke='#1a4d8f' stroke-width='0.6'/>"
                      "<text x='14' y='22' font-size='7' fill='#1a4d8f'>" + title + "</text>"
                      "<text x='150' y='22' font-size='6' fill='#1a4d8f'>" + std::to_string(sheet) + " / 3</text>";
    // The eight boxes start at 40, 62 and so on down to 194; the last ends at 208, inside the
    // frame that reaches 269.
    for (int row = 0; row < 8; ++row)
        svg += "<rect x='14' y='" + std::to_string(40 + row * 22) + "' width='160' height='14' fill='none' "
               "stroke='#1a4d8f' stroke-width='0.3'/>";
    return svg + "</svg>";
}

// Gives ten records: one DOC, then for each of three pages a PAG followed by its two CAM records.
// The language changes the visible wording but not the structure.
std::vector<std::string> records(const std::string& language)
{
    const bool e = language == "E";
    std::vector<std::string> out = {"DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100' DESCRIPCION='340'"};
    for (int i = 1; i <= 3; ++i) {
        // The form is named here with a full path, while the library and the archive hold it under
        // its bare name, such as P1.SVG.
        out.push_back("PAG: COD_PAGINA='P" + std::to_string(i) + "' NUM_HOJA='" + std::to_string(i) +
                      "' DESCRIPCION='Hoja' PREIMPRESO_WMF='C:\\FORMS\\P" + std::to_string(i) + ".SVG'");
        out.push_back(std::string("CAM: PX='1300' PY='2600' TIPO='TXT' VALOR='") +
                      (e ? "Aitortzailea: " : "Declarante: ") + "B48123459 Muñoz Etxeberria'");
        out.push_back("CAM: PX='1300' PY='3900' TIPO='TXT' VALOR='" + std::string(e ? "Orria " : "Hoja ") +
                      std::to_string(i) + "'");
    }
    return out;
}

// The status window of a retrieval, with the screen saved at each message.
class SnappedStatus : public packed::VentanaEstadoFTP {
public:
    // Takes over the real window and passes each call on to it; the message call also saves a
    // picture.
    SnappedStatus(std::unique_ptr<packed::VentanaEstadoFTP> window, fs::path folder, std::string language)
        : m_window(std::move(window)), m_folder(std::move(folder)), m_language(std::move(language)) {}
    void Mostrar() override { m_window->Mostrar(); }
    void MostrarMensaje(const std::string& text) override
    {
        m_window->MostrarMensaje(text);
        // The window must be repainted before the screen is grabbed, or the picture would show the
        // previous message. The number is raised before use, so the first picture ends in
        // -ftp-1.png.
        QApplication::processEvents();
        if (QScreen* screen = QApplication::primaryScreen())
            screen->grabWindow(0).save(QString::fromStdString(
                (m_folder / (m_language + "-ftp-" + std::to_string(++m_step) + ".png")).string()));
    }
    void MostrarProceso() override { m_window->MostrarProceso(); }
    void Descargar() override { m_window->Descargar(); }

private:
    std::unique_ptr<packed::VentanaEstadoFTP> m_window;
    fs::path m_folder;
    std::string m_language;
    int m_step = 0;
};

}  // namespace

// Returns 2 for wrong arguments, 1 when a preparation step fails and 0 after the viewer has
// closed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || (std::string(argv[1]) != "C" && std::string(argv[1]) != "E")) {
        std::cerr << "Usage: packed_look <C|E> <folder>\n";
        return 2;
    }
    const std::string language = argv[1];
    runtime::setSystemLanguage(language);
    const fs::path folder = fs::absolute(argv[2]);
    // Everything already in the given folder is deleted, so each run starts empty. Never pass a
    // folder whose contents matter.
    fs::remove_all(folder);
    const fs::path program = folder / "program";
    fs::create_directories(program);
    fs::copy_file(fs::path(OSTRELO_PROGRAM_BUILD_DIR) / "Marcas.ini", program / "Marcas.ini");
    // The program, settings, install and temporary folders are all redirected under the output
    // folder before the database, processor and viewer are used.
    setenv("OSTRELO_PROGRAM_DIR", program.c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (folder / "settings").c_str(), 1);
    setenv("OSTRELO_INSTALL_DIR", (folder / "install").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", (folder / "tmp").c_str(), 1);
    fs::create_directories(folder / "tmp");
    testsupport::SigningKey publisher;
    // The key written here is the public half of the one that signs the archive further down, so
    // both must come from the same publisher object.
    put(program / "Bibliotecas.ini", "[Bibliotecas]\r\nClaveEditor=" + publisher.publicHex() + "\r\nServidores=\r\n");

    db::Database reference;
    db::Error error;
    // Opened read-only because the database belongs to the build folder and is not a copy.
    if (!reference.open(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", {.readOnly = true}, error)) return 1;
    fs::create_directories(folder / "lib");
    // The manager keeps plain pointers to this processor and to the database, so both are declared
    // before it and outlive it.
    printengine::ClsProcesadorImpresion pi;
    if (!pi.booIniciar(reference, language, "340", (folder / "lib").string(), "Prelmo", 1, 0, 0)) return 1;

    // The library server holds the archive of AB12: the three blank forms.
    const fs::path served = folder / "served";
    fs::create_directories(served / "AB12");
    {
        platform::clsCompresorZip zip;
        clsB64 coder;
        coder.booInicializarModoKorvel();
        for (int i = 1; i <= 3; ++i) {
            std::string text;
            // Forms go into the archive encoded, unlike the plain SVG files put in the scratch
            // library later.
            coder.booCodificarCadena(form(language == "E" ? "340 EREDUA - ORRIA" : "MODELO 340 - HOJA", i), text, true);
            put(folder / "archive" / ("P" + std::to_string(i) + ".SVG"), text);
            zip.AddFile((folder / "archive" / ("P" + std::to_string(i) + ".SVG")).string());
        }
        zip.booComprimir((served / "AB12" / "AB12_V0100.XUL").string());
        // Signed last, since the archive must have its final bytes by then. Its name joins the
        // application code and version of the DOC record: AB12 and V0100.
        publisher.sign(served / "AB12" / "AB12_V0100.XUL");
    }
    testsupport::LocalFtpServer server(served);
    if (!server.start()) return 1;

    packedui::installPackedUi();
    {
        // Installing an empty factory hands back the one just installed, which is then wrapped.
        // The inner lambda captures by value because it outlives this block.
        auto window = packed::instalarVentanaEstadoFTP({});
        packed::instalarVentanaEstadoFTP([window, folder, language] {
            return std::make_unique<SnappedStatus>(window(), folder, language);
        });
    }
    auto surface = printengineui::installPrintEngineUi();
    packed::clsGesDocXUQ manager;
    manager.objInterfaz = std::make_shared<packed::clsServicioZip>();
    manager.objDTB = &reference;
    manager.objPI = &pi;
    manager.strBiblioteca = (folder / "lib").string();
    manager.strArchivoINI = (folder / "settings" / "visor.ini").string();
    manager.objFTP = std::make_shared<packed::clsFTP>();
    // The port is asked for after the server has started.
    manager.objFTP->strURL = "127.0.0.1:" + std::to_string(server.ftpPort());
    manager.booLogActivo = true;
    printengine::B_FUN_IMAGEN::AsignarLogActivo(true);

    // A packed file whose document names forms the library lacks: loading it
    // fetches the archive from the server and unpacks it.
    auto doc = std::make_shared<packed::clsDocXUQ>();
    doc->colVariablesInternet->add("BORRADOR", "S");
    doc->colVariablesInternet->add("IDIOMA", language);
    for (const std::string& r : records(language)) doc->booAgregarRegistroImpresion(r);
    // Saving needs the forms: they are put in a scratch library first.
    const fs::path scratch = folder / "scratch";
    // The path follows the same code and version: AB12/V0100/P1.SVG.
    for (int i = 1; i <= 3; ++i)
        put(scratch / "AB12" / "V0100" / ("P" + std::to_string(i) + ".SVG"),
            form(language == "E" ? "340 EREDUA - ORRIA" : "MODELO 340 - HOJA", i));
    // The library is switched to the scratch one for the save alone and then back to the empty
    // lib, so forms found there after loading came from the packed file.
    manager.strBiblioteca = scratch.string();
    const std::string packedFile = (folder / "tres.xuq").string();
    if (!doc->booGuardar(packedFile, manager)) return 1;
    manager.strBiblioteca = (folder / "lib").string();
    std::cout << "Packed file: " << packedFile << "\n";

    // Strip the images from the container view: load a copy whose images the
    // library lacks by asking only the server (the container brings them too,
    // so the fetched archive is shown by a document saved without them).
    baseui::setPrintersForTesting({"PDF"}, "PDF");
    packedui::F_DOC_XUQ viewer;
    viewer.objGesDoc = &manager;
    viewer.strImpresora = "PDF";
    if (!viewer.booAbrirDocumento(packedFile, false)) return 1;
    std::cout << "Library after load: "
              << (fs::exists(folder / "lib" / "AB12" / "V0100" / "P2.SVG") ? "forms installed" : "no forms") << "\n";
    // Removes the forms again, so that the search below has to get them from the server.
    fs::remove_all(folder / "lib" / "AB12");
    packed::ListaLog log;
    // Needs the document the viewer has just loaded. The log may come back unset, hence the check
    // before it is listed.
    const bool fetched = manager.booLocalizarPreimpresos(*viewer.objDocXUQ(), nullptr, log);
    std::cout << "Fetched from the server: " << (fetched ? "yes" : "no") << ", "
              << server.filesServed() << " files served, forms "
              << (fs::exists(folder / "lib" / "AB12" / "V0100" / "P3.SVG") ? "unpacked" : "missing") << "\n";
    if (log)
        for (const std::string& line : *log) std::cout << "  " << line << "\n";

    viewer.resize(1100, 900);
    viewer.show();
    int step = 0;
    // Pending repaints are handled first so that the picture shows the latest step. Names carry a
    // running number, as in C-1-page1.png and C-2-page2.png.
    const auto snap = [&](const char* name) {
        QApplication::processEvents();
        viewer.grab().save(QString::fromStdString((folder / (language + "-" + std::to_string(++step) + "-" + name + ".png")).string()));
    };
    // Runs once app.exec() below is under way and the viewer is on screen; the locals it refers to
    // live until main returns.
    QTimer::singleShot(300, [&] {
        snap("page1");
        viewer.cmdPaginacion_Click(2);
        snap("page2");
        viewer.MoverPagina("DE");
        viewer.MoverPagina("AB");
        snap("moved");
        viewer.cmdPaginacion_Click(3);
        snap("page3");
        for (int page = 1; page <= 3; ++page) {
            // The output file is set before each page, so every draft gets its own PDF.
            surface->setPdfOutput(QString::fromStdString((folder / ("draft-" + std::to_string(page) + ".pdf")).string()));
            viewer.ImprimirPaginas({page}, 1);
        }
        std::cout << "Draft pages printed: " << surface->pagesPrinted() << "\n";
        viewer.close();
    });
    // Connected before the loop starts: the close() that ends the steps emits cerrado, which makes
    // app.exec() return.
    QObject::connect(&viewer, &packedui::F_DOC_XUQ::cerrado, &app, &QApplication::quit);
    app.exec();
    server.stop();
    return 0;
}
