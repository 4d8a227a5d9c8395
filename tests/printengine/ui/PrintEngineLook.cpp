// A look around the print engine on a real printer: a fixture document whose
// list of 45 lines runs onto two annex pages is recorded in file mode and
// printed from its page-record file, in a development build (so every page
// carries the mark), then its first page once more as a draft of its own.
// Usage: print_engine_look <C|E> <folder> [queue]  (no queue: <folder>/look.pdf)
//        print_engine_look <C|E> <folder> --dialog  (shows the draft options)
//        print_engine_look <C|E> <folder> --pictures  (the two mark pictures as PNG)
// ctest starts it once with a PDF.
#include "base/clsGesMSG.h"
#include "base/ui/PrinterList.h"
#include "../EngineTables.h"
#include "platform/db/Database.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/ui/F_IMAGENES.h"
#include "printengine/ui/F_OPCIMP.h"
#include "printengine/ui/PrintEngineUi.h"
#include "printengine/ui/QtPrinterSurface.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace printengine;

namespace {

// Prints the failing statement with the driver's description to std::cerr, so a wrong row in
// makeDefinitions can be found from the console; the caller only has to pass the false on.
bool run(db::Database& database, const std::string& sql)
{
    db::Error error;
    if (database.executeNative(sql, error)) return true;
    std::cerr << sql << ": " << error.description << "\n";
    return false;
}

// The stream is a temporary that flushes and closes at the end of the statement, so the file is
// complete when the engine opens it. Binary mode keeps the UTF-8 text and its line ends byte for
// byte.
void write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// With landscape false one viewBox unit is one millimetre (190 units over 190mm), so the
// coordinates and the font size read as millimetres. The title goes into the markup unescaped and
// must therefore be plain text without & or <.
std::string blankForm(const std::string& title, bool landscape)
{
    const char* size = landscape ? R"(width="280mm" height="190mm")" : R"(width="190mm" height="270mm")";
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + size +
           R"( viewBox="0 0 190 270"><rect x="2" y="2" width="186" height="266" fill="none" stroke="#3050a0"/>)"
           R"(<text x="10" y="14" font-family="Liberation Sans" font-size="7" fill="#3050a0">)" +
           title +
           R"(</text><rect x="10" y="30" width="170" height="210" fill="none" stroke="#3050a0" stroke-width="0.3"/>)"
           R"(</svg>)";
}

// The tables have to exist before the rows go in. The first statement that fails ends the work
// with false, and main then stops before printing anything.
bool makeDefinitions(db::Database& database)
{
    std::string failure;
    if (!printtest::createEngineTables(database, failure)) {
        std::cerr << failure << "\n";
        return false;
    }
    // The rows hang together by their keys. Counters 1 to 4 of WV_DEFIMP_CAMPOS return as the keys
    // K_1 to K_4 of the data built in main, and L1 links fields 3 and 4 to the list row, which
    // names 34002 as the page to go on with. Changing one of these keys means changing it
    // everywhere, in main too.
    const char* rows[] = {
        "INSERT INTO WV_DEFIMP_DOCUMENTOS VALUES ('340', 'Modelo 340', '340 eredua', '')",
        "INSERT INTO WV_DEFIMP_PAGINAS VALUES ('340', '34001', 1, '', '1', '01', 'Carátula', 'Azala', "
        "'34001.SVG', '34001.SVG', 'V', '', '', 'S', '', 'S')",
        "INSERT INTO WV_DEFIMP_PAGINAS VALUES ('340', '34002', 2, '', '2', '02', 'Anexo', 'Eranskina', "
        "'34002.SVG', '34002.SVG', 'V', 'A', '', 'N', '', '')",
        "INSERT INTO \"PARTIDAS MAESTRO\" VALUES (1, 1, 'TX'), (2, 2, 'TX'), (3, 3, 'TX'), (4, 4, 'IM')",
        "INSERT INTO WV_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, CONTADORPARTIDA, PX, PY, NUM, TIPO, ALINEACION, VITAL, "
        "TABLA, TAG, LST_ID, LST_TIPO) VALUES "
        "('340', '34001', 1, 1200, 1200, 9, 'T', 'I', 'S', 'N', '', '', ''),"
        "('340', '34001', 2, 3000, 1200, 30, 'T', 'I', 'S', 'N', '', '', ''),"
        "('340', '34001', 3, 1200, 2400, 40, 'T', 'I', 'S', 'N', '', 'L1', 'DETALLE'),"
        "('340', '34001', 4, 6000, 2400, 12, 'I', 'D', 'S', 'N', '', 'L1', 'DETALLE')",
        "INSERT INTO WV_DEFIMP_LISTAS VALUES ('340', '34001', 'L1', 0, 10, 300, 'F', '34002', 1200, 2400, 20, 0, 0, "
        "'SIMPLE', '')",
        // The engine starts only when a PDF library holds every page image.
        "INSERT INTO WV_BIBLIOTECAS_PDF_MAESTRO VALUES ('LOOK', 'Biblioteca', 'LOOK.PDF', '')",
        "INSERT INTO WV_BIBLIOTECAS_PDF_METAFILES VALUES ('LOOK', 1, '34001.SVG'), ('LOOK', 2, '34002.SVG')",
    };
    for (const char* row : rows)
        if (!run(database, row)) return false;
    return true;
}

// Collection::add takes the value first and the key second, the reverse of the pairs passed in.
runtime::CollectionPtr texts(std::initializer_list<std::pair<const char*, std::string>> items)
{
    auto col = runtime::Collection::create();
    for (const auto& [key, value] : items) col->add(runtime::Variant(value), key);
    return col;
}

// Loads the messages in the chosen language from the reference database, which is opened
// read-only, and returns 1 if either step fails. Otherwise it blocks until the dialog closes.
int showDialog(const std::string& language)
{
    db::Database reference;
    db::Error error;
    if (!reference.open(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", {.readOnly = true}, error))
        return 1;
    auto messages = std::make_shared<clsGesMSG>();
    messages->strTabla = "WV_MENSAJES_PROIMP";
    messages->strIdioma = language;
    if (!messages->booCargar(reference)) return 1;
    // A fixed printer list is put in place before the dialog is constructed, so what it shows does
    // not depend on the printers of the machine.
    baseui::setPrintersForTesting({"Oficina", "PDF", "Planta 2"}, "PDF");
    F_OPCIMP dialog;
    dialog.objGestorMensajes = messages;
    dialog.lngPaginaMax = 3;
    dialog.show();
    // A zero timer fires once the event loop runs, which here is inside exec(), so the option is
    // clicked on a dialog already shown. Capturing by reference works because exec() keeps this
    // function's locals alive. The slot is invoked by name, so the widget needs no cast to its
    // button class.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (w->objectName() == "optOpciones(2)") static_cast<void>(QMetaObject::invokeMethod(w, "click"));
    });
    // Closes the dialog after 15 seconds if nobody does. With the dialog as context object, the
    // timer dies with it.
    QTimer::singleShot(15000, &dialog, &QDialog::reject);
    return dialog.exec() == QDialog::Accepted ? 0 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The count is tested first, so argv[1] is read only when it exists. Exit code 2 stands for
    // wrong usage, 1 for a failed step.
    if (argc < 3 || (std::string(argv[1]) != "C" && std::string(argv[1]) != "E")) {
        std::cerr << "Usage: print_engine_look <C|E> <folder> [queue | --dialog]\n";
        return 2;
    }
    const std::string language = argv[1];
    // Set before anything is drawn, because the mark pictures come out in the system language.
    runtime::setSystemLanguage(language);
    // Either an option or a queue name; empty means that the output goes to PDF files in the
    // folder.
    const std::string third = argc > 3 ? argv[3] : "";
    if (third == "--dialog") return showDialog(language);
    if (third == "--pictures") {
        fs::create_directories(argv[2]);
        // For folder /out and language C the base is /out/C, which gives /out/C-borrador.png and
        // /out/C-desarrollo.png, so the pictures of both languages can share a folder.
        const QString base = QString::fromStdString((fs::absolute(argv[2]) / language).string());
        const bool saved = F_IMAGENES::picEjemplarNoValido().save(base + "-borrador.png") &&
                           F_IMAGENES::picEjemplarNoValidoDesarrollo().save(base + "-desarrollo.png");
        return saved ? 0 : 1;
    }

    const fs::path folder = fs::absolute(argv[2]);
    // Deletes the whole folder with everything in it, so the argument must name a folder kept for
    // this program alone. The two options above have returned by now and delete nothing.
    fs::remove_all(folder);
    fs::create_directories(folder / "_WMF");
    // The file names must match those in the page rows and in the PDF library rows of
    // makeDefinitions.
    write(folder / "_WMF" / "34001.SVG", blankForm("MODELO 340 - CARÁTULA", false));
    write(folder / "_WMF" / "34002.SVG", blankForm("MODELO 340 - ANEXO", false));
    db::Database database;
    db::Error error;
    if (!database.create((folder / "DEFIMP.MDB").string(), error) || !makeDefinitions(database)) return 1;

    // The surface has to be installed before the first page is printed. The pointer is kept to
    // choose the PDF file and to read the page count afterwards.
    auto surface = printengineui::installPrintEngineUi();
    if (third.empty()) surface->setPdfOutput(QString::fromStdString((folder / "look.pdf").string()));

    ClsProcesadorImpresion pi;
    if (!pi.booIniciar(database, language, "340", (folder / "_WMF").string(), "Prelmo", 1, 0, 1)) return 1;
    auto doc = pi.objProcesadorImpresion_ModoFichero("I", "340-2014-0001", false);
    if (!doc) return 1;
    auto lines = runtime::Collection::create();
    // Gives "Factura O#1001" with "10,00" up to "Factura O#1045" with "450,00". The # is the
    // stored form of an apostrophe, which the printed text shows as O'.
    for (int i = 1; i <= 45; ++i)
        lines->add(runtime::Variant(texts({{"K_3", "Factura O#" + std::to_string(1000 + i)},
                                           {"K_4", std::to_string(i * 10) + ",00"}})));
    // The lists argument is nested: list id, then DATOS with one collection per line and TOTALES,
    // which is empty here. The id L1 must equal the LST_ID of the fields.
    auto entry = runtime::Collection::create();
    entry->add(runtime::Variant(lines), "DATOS");
    entry->add(runtime::Variant(runtime::Collection::create()), "TOTALES");
    auto lists = runtime::Collection::create();
    lists->add(runtime::Variant(entry), "L1");
    auto data = texts({{"K_1", "B48123459"}, {"K_2", "Muñoz O#Brien, Itziar"}});
    if (!doc->booImprimirPagina_y_Anexos("34001", *data, lists.get(), true)) return 1;
    // The recording is ended before its file is handed to the print call.
    doc->FinalizarDocumento();
    const std::string queue = third.empty() ? "PDF" : third;
    const bool printed = pi.booImprimir_DocFichero(doc->strFicheroDOC(), queue, true, "", nullptr, "Modelo 340");
    std::cout << "Stored: " << doc->strFicheroDOC() << "\nPrinted on " << queue << ": " << (printed ? "yes" : "no")
              << ", " << surface->pagesPrinted() << " pages\n";

    // The first page once more as a draft of its own.
    if (third.empty()) surface->setPdfOutput(QString::fromStdString((folder / "draft.pdf").string()));
    PropertyCollection documentProperties;
    PageRecordReader reader;
    std::string reason;
    std::string line;
    std::uint64_t position = 0;
    // One line is taken off the file first; colCargarPagina goes on from where the reader stands,
    // so the order of these calls matters.
    if (reader.open(doc->strFicheroDOC(), reason) && reader.next(line, position))
        if (auto page = B_FUN_IMAGEN::colCargarPagina(reader, "", nullptr)) {
            ClsProcesadorImpresion release;
            release.booIniciar(database, language, "340", (folder / "_WMF").string(), "Prelmo", 1, 0, 0);
            // Here true asks for the draft mark, and the processor is a second one started with 0
            // as its last argument where the first had 1.
            B_Impresion::ImprimirPaginaMemorizadaEnImpresora(release, documentProperties, *page, queue, true, "");
        }
    // Comes after both printings, when the record file is no longer read.
    pi.DestruirCarpetasTemporales();
    return printed ? 0 : 1;
}
