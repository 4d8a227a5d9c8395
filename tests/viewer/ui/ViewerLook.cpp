// A look at the file viewer, the help window and the column report, in
// Castilian or Basque: a collective official file of 50 declarants in the
// viewer, one record's fields, the print selection, the listing printed
// into a PDF and written as text, help pages followed back and forth, and
// the column report printed into a PDF. Pictures and files go to the folder.
// Usage: DISPLAY=:N viewer_look <C|E> <folder>
#include "base/ui/PrinterList.h"
#include "base/ui/QLG_IMP.h"
#include "documents/ui/clsInformeBase.h"
#include "help/ui/F_INTERNET.h"
#include "platform/UserInterface.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"
#include "viewer/ListadoVisor.h"
#include "viewer/clsVisor.h"
#include "viewer/ui/F_DatoFormat.h"
#include "viewer/ui/F_IMP_SEL.h"
#include "viewer/ui/F_PANTALLA_VISOR.h"
#include "viewer/ui/ViewerComponents.h"

#include <QApplication>
#include <QPdfWriter>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both are set at the start of main, before any function here uses them to name its output.
fs::path g_out;
std::string g_language;

// Ten rounds of handling events and waiting, some 300 ms in all, give the windows time to be laid
// out and painted before a picture is taken.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
}

// The whole screen, as a screenshot of the display shows it.
void shoot(const std::string& name)
{
    // The picture takes in whatever is on the display, so a window must have been painted, and
    // earlier dialogs be gone, by then. A name like "viewer_tree" ends up as viewer_tree_C.png.
    settle();
    const fs::path file = g_out / (name + "_" + g_language + ".png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file.string()));
    std::cout << file.string() << "\n";
}

// Pads with zeros on the left and never cuts: digits(50, 9) gives "000000050", while digits(1234,
// 3) would give all four digits. A caller must keep its value within the field's width.
std::string digits(long long value, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return text;
}

// The remainder by 23 picks the check letter: 10000001 leaves 15, letter S, so the result is
// "10000001S".
std::string nif(long long number)
{
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return digits(number, 8) + letters[number % 23];
}

using Fields = std::vector<std::pair<const char*, std::string>>;

// Starts from 500 blanks and lets the format's own definition place each value, so no position is
// written here and fields not named stay blank. It needs an initialised viewer. A refused field or
// an unrecognised record is told on the error output and the run goes on.
std::string record(viewer::clsVisor& visor, const char* format, Fields fields)
{
    std::string line(500, ' ');
    for (const auto& [name, value] : fields)
        if (!visor.GesFicheros->booFTO_AsignarValor(line, value, name, "", 0, format, false, nullptr))
            std::cerr << "field " << name << " of format " << format << " refused\n";
    if (visor.strObtenerFormato(line) != format) std::cerr << "a record of format " << format << " is not shown\n";
    return line;
}

// A presenter, then 50 declarants with two issued and one received invoice each.
std::string officialFile(viewer::clsVisor& visor)
{
    // Binary mode keeps the CR LF as written, and with it the byte positions by which the viewer
    // finds a record again.
    const std::string path = (g_out / "COLECTIVA.340").string();
    std::ofstream out(path, std::ios::binary);
    // The presenter's totals follow from the loops below: 50 declarants, and 50 times 3 invoices.
    // Changing either loop means changing these.
    out << record(visor, "0", {{"TIPO_REG", "0"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                               {"NIF_PRESENTADOR", "B48123459"}, {"NOMBRE_PRESENTADOR", "ASESORIA EJEMPLO SL"},
                               {"SOPORTE", "T"}, {"TELF_CONTACTO", "944123456"}, {"NOM_CONTACTO", "GARCIA LOPEZ ANA"},
                               {"TOT_DECLARANTES", digits(50, 9)}, {"TOT_RELACIONES", digits(150, 9)}})
        << "\r\n";
    // The amounts agree with one another for any d: 26261 is 21 per cent of 125050 rounded up from
    // 26260.5, and the two add up to 151311. The number of records, 3, matches the inner loop.
    for (int d = 1; d <= 50; ++d) {
        const std::string declarante = nif(10000000 + d);
        out << record(visor, "1",
                      {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", declarante},
                       {"NOM_DECLARANTE", "DECLARANTE " + digits(d, 2) + " SL"}, {"SOPORTE", "T"},
                       {"TELF_CONTACTO", "944000" + digits(d, 3)}, {"NOM_CONTACTO", "PEREZ IBARRA JON"},
                       {"SELLO", digits(0, 13)}, {"NUM_DECL_ANTERIOR", digits(0, 13)}, {"PERIODO", "1T"},
                       {"NUM_REGISTROS", digits(3, 9)}, {"IMP_BASE_IMPONIBLE", digits(125050 * d, 17)},
                       {"IMP_CUOTA", digits(26261 * d, 17)}, {"IMP_FACTURAS", digits(151311 * d, 17)}})
            << "\r\n";
        for (int f = 1; f <= 3; ++f) {
            const bool recibida = f == 3;
            const long long base = 62525LL * d + f;
            // Adding 50 before the division rounds to the nearest unit in whole numbers: a base of
            // 62526 gives 13130 and one of 62528 gives 13131.
            const long long cuota = (base * 21 + 50) / 100;
            // Both books' records are of type 2; the book key tells them apart.
            Fields comunes = {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                              {"NIF_DECLARANTE", declarante}, {"NIF_DECDO", nif(20000000 + d * 10 + f)},
                              {"NOMBRE", "CONTRAPARTE " + digits(d * 10 + f, 4) + " SA"}, {"CLAVE_PAIS_RESID", "1"},
                              {"CLAVE_LIBRO", recibida ? "R" : "E"}, {"FECHA_EXPED", "201403" + digits(f, 2)},
                              {"FECHA_OPER", "201403" + digits(f, 2)}, {"TIPO_IMPOS", digits(2100, 5)},
                              {"BASE_IMPONIBLE", digits(base, 13)}, {"CUOTA_IMPUESTO", digits(cuota, 13)},
                              {"IMP_FACTURA", digits(base + cuota, 13)}, {"BASE_IMP_COSTE", digits(0, 13)},
                              {"ID_FACTURA", "F-2014/" + digits(d * 10 + f, 5)}, {"NUM_REGISTRO", std::to_string(f)}};
            std::string line(500, ' ');
            // The format's name is not the record's type: a received invoice is filled by format
            // "3" although its TIPO_REG stays "2".
            const char* format = recibida ? "3" : "2";
            for (const auto& [name, value] : comunes)
                visor.GesFicheros->booFTO_AsignarValor(line, value, name, "", 0, format, false, nullptr);
            // Fields that belong to one book alone, written over the same line after the common
            // ones. They are named separately because the two formats do not share them.
            Fields propios = recibida
                                 ? Fields{{"REC_NUM_FACTURAS", digits(1, 18)}, {"REC_DESGLOSE", "01"},
                                          {"REC_CUOTA_DEDUCIBLE", digits(cuota, 13)}, {"REC_FECHA_PAGO", digits(0, 8)},
                                          {"REC_IMPTES_PAGADOS", digits(0, 13)}}
                                 : Fields{{"EXP_NUM_FACTURAS", digits(1, 8)}, {"EXP_DESGLOSE", "01"},
                                          {"EXP_TIPO_RECARGO", digits(0, 5)}, {"EXP_CUOTA_RECARGO", digits(0, 13)},
                                          {"EXP_SITUACION", "0"}, {"EXP_IMPTE_METALICO", digits(0, 15)},
                                          {"EXP_EJ_METALICO", digits(0, 4)}, {"EXP_IMPTE_TRANSMISIONES", digits(0, 15)},
                                          {"EXP_FECHA_COBRO", digits(0, 8)}, {"EXP_IMPTES_COBRADOS", digits(0, 13)}};
            for (const auto& [name, value] : propios)
                visor.GesFicheros->booFTO_AsignarValor(line, value, name, "", 0, format, false, nullptr);
            // Confirms that the viewer tells the books apart from the finished line: CLAVE_LIBRO
            // "R" must lead to "3" and "E" to "2".
            if (visor.strObtenerFormato(line) != format) std::cerr << "an invoice of format " << format << " is not shown\n";
            out << line << "\r\n";
        }
    }
    return path;
}

// Prints through the window's own button, with the print device replaced by a PDF writer. The
// writer is local, so the device is set back to null before it is destroyed.
void pdfListing(viewerui::F_PANTALLA_VISOR& window)
{
    QPdfWriter pdf(QString::fromStdString((g_out / ("listado_" + g_language + ".pdf")).string()));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    QLG_IMP::usarDispositivo(&pdf);
    window.Click_Boton(viewerui::F_PANTALLA_VISOR::Imprimir);
    QLG_IMP::usarDispositivo(nullptr);
}

// Builds the report in the order it is used: titles, columns, heading line, rows, and Inicializar
// last, while the PDF is still the device.
void columnReport()
{
    QPdfWriter pdf(QString::fromStdString((g_out / ("informe_" + g_language + ".pdf")).string()));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    QLG_IMP::usarDispositivo(&pdf);
    const bool eus = g_language == "E";
    documentsui::clsInformeBase report;
    report.strTitulo = eus ? "Aitortzaileen zerrenda" : "Relación de declarantes";
    report.strSubTitulo = eus ? "340 eredua - 2014ko ekitaldia" : "Modelo 340 - Ejercicio 2014";
    report.strIdioma = eus ? "EUS" : "CAS";
    report.Literal_Total = eus ? "GUZTIRA" : "TOTAL";
    namespace fi = documentsui::FInformes;
    // The five columns fix the order of the items in each row below: tax id, name, date, count and
    // base. Adding or moving one means doing the same in the rows.
    report.AddCol(eus ? "IFZ" : "NIF", 10, fi::AlinIzquierda, fi::TipoTexto, 0, false);
    report.AddCol(eus ? "Izena" : "Nombre", 40, fi::AlinIzquierda, fi::TipoTexto, 0, false);
    report.AddCol(eus ? "Data" : "Fecha", 10, fi::AlinCentro, fi::TipoFecha, 0, false);
    report.AddCol(eus ? "Erregistroak" : "Registros", 12, fi::AlinDerecha, fi::TipoEntero, 0, true);
    report.AddCol(eus ? "Zerga-oinarria" : "Base imponible", 18, fi::AlinDerecha, fi::TipoDosDecimales, 0, true);
    report.AddLineaCabecera();
    report.AddItemCabecera(eus ? "Aurkezlea:" : "Presentador:", 14);
    report.AddItemCabecera("B48123459 ASESORIA EJEMPLO SL", 40);
    auto rows = runtime::Collection::create();
    for (int d = 1; d <= 40; ++d) {
        auto row = runtime::Collection::create();
        row->add(nif(10000000 + d));
        row->add("DECLARANTE " + digits(d, 2) + " SL");
        // The remainder keeps the day between 01 and 28, so the date is valid for any d: 27 gives
        // 28/03/2014 and 28 gives 01/03/2014.
        row->add(digits(d % 28 + 1, 2) + "/03/2014");
        // The explicit type makes the count a 32-bit integer for the integer column, while the
        // base below is a double.
        row->add(runtime::Variant(static_cast<std::int32_t>(3)));
        row->add(1250.5 * d);
        rows->add(row);
    }
    report.Datos(rows);
    report.Inicializar();
    QLG_IMP::usarDispositivo(nullptr);
}

}  // namespace

// Sets up the environment first, then the application, the viewer and the sample file, and takes
// the pictures one window at a time. Returns 2 for missing arguments and 1 when the viewer cannot
// be initialised.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: viewer_look <C|E> <folder>\n";
        return 2;
    }
    g_language = argv[1];
    // Made absolute at once, so the output goes to the same place whatever the working directory
    // is later.
    g_out = fs::absolute(argv[2]);
    fs::create_directories(g_out);
    // The process number keeps the scratch folders of two runs apart, so one cannot remove the
    // other's at its end.
    const fs::path root = fs::temp_directory_path() / ("viewer_look_" + std::to_string(::getpid()));
    for (const char* folder : {"install", "settings", "tmp"}) fs::create_directories(root / folder);
    // Set before the application and the viewer exist, so that the folders are in place when
    // something asks for them. The 1 replaces a value inherited from the shell.
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    setenv("OSTRELO_INSTALL_DIR", (root / "install").c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (root / "settings").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", (root / "tmp").c_str(), 1);

    QApplication application(argc, argv);
    runtime::setSystemLanguage(g_language);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    // A fixed list keeps the print selection's picture the same on machines with other printers.
    baseui::setPrintersForTesting({"Oficina", "Sala de juntas"}, "Oficina");
    viewerui::installViewerWindows();

    viewer::clsVisor visor;
    visor.strIdioma = g_language;
    visor.strBDL = std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB";
    visor.strTablaFormatoEntrada = "WV_FORMATO_ENTRADA";
    visor.strMascaraFicDisquete = "*.340";
    visor.strMascaraFicInternet = "*.zip";
    if (!visor.booInicializar()) return 1;
    // Comes after booInicializar, because the records are written through the viewer's format
    // definitions.
    const std::string file = officialFile(visor);

    // The file as the last one viewed: the window loads it when it opens.
    visor.strFicheroConfiguracion = (root / "settings" / "VISOR.INI").string();
    // The stream is a temporary, closed at the end of this statement, so the key is on disk before
    // the window reads it.
    std::ofstream(visor.strFicheroConfiguracion) << "[Visor]\r\nFichero=" << file << "\r\n";
    viewerui::F_PANTALLA_VISOR window(&visor);
    window.show();
    settle();
    QTreeView* tree = window.Arbol();
    const QModelIndex presenter = tree->model()->index(0, 0);
    // The presenter is the top row and the declarants are its children: row 1 is the second
    // declarant, and the row 0 selected next is its first invoice.
    const QModelIndex second = tree->model()->index(1, 0, presenter);
    tree->setCurrentIndex(tree->model()->index(0, 0, second));
    tree->scrollTo(tree->currentIndex());
    shoot("viewer_tree");
    {
        // The block destroys the dialog once its picture is taken, so it does not appear in the
        // next one.
        viewerui::F_DatoFormat fields(&window);
        fields.objVisor = &visor;
        fields.strNombre = tree->currentIndex().data().toString().toStdString();
        std::ifstream in(file, std::ios::binary);
        // The index's internal id is the node's place in the flat list, and the node holds the
        // byte position where its record starts. The stream is binary so that the position is
        // exact.
        in.seekg(window.arbol().nodos[static_cast<std::size_t>(tree->currentIndex().internalId())].lngPosicion);
        std::getline(in, fields.strRegistro);
        // getline drops the LF but leaves the CR, which would otherwise count as a 501st character
        // of the record.
        if (!fields.strRegistro.empty() && fields.strRegistro.back() == '\r') fields.strRegistro.pop_back();
        fields.show();
        shoot("record_fields");
    }
    {
        viewerui::F_IMP_SEL choice(&window);
        choice.strIdioma = g_language;
        choice.strTitulo = window.windowTitle().toStdString();
        choice.show();
        shoot("print_selection");
    }
    pdfListing(window);
    {
        viewer::ListadoFichero text;
        // The conditions run in order: open, list, finish. The copy is made only when all three
        // succeed, so an unfinished listing does not reach the output folder.
        if (text.booAbrir(viewer::strCarpetaListado(visor), "listado.txt") &&
            viewer::booListarFichero(visor, file, false, text) && text.booTerminar())
            fs::copy_file(text.strRuta(), g_out / ("listado_" + g_language + ".txt"), fs::copy_options::overwrite_existing);
    }
    // Closed here so that the help window stands alone in the pictures that follow.
    window.close();

    {
        help::F_INTERNET help;
        help.strIdioma = g_language;
        const fs::path pages = fs::path(OSTRELO_SOURCE_DIR) / "tests/help/fixtures";
        help.strURL = (pages / ("X_" + g_language + ".HTML")).string();
        // Language and address are set first, because this is the call that loads the page.
        help.Cargar();
        help.resize(900, 600);
        help.show();
        shoot("help_first");
        // Two links are followed from the first page, X1 and then X2, so that going back lands on
        // X1 and going forward on X2 again.
        help.SeguirEnlace(QUrl(QString::fromStdString("X1_" + g_language + ".HTML")));
        help.SeguirEnlace(QUrl(QString::fromStdString("X2_" + g_language + ".HTML")));
        shoot("help_followed");
        help.Boton("ATRAS");
        shoot("help_back");
        help.Boton("ADELANTE");
        shoot("help_forward");
    }
    columnReport();
    // The scratch folders go last, after the viewer, the help window and the report have finished
    // with them.
    fs::remove_all(root);
    return 0;
}
