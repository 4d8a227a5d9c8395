// forms_look <C|E> <folder> [pdf | pdf-dev | queue <name> | preview <0|1|2> | chooser]
//
// Look-around program of the model-340 forms (ctest starts it once): the five
// pages filled from a sample filing, on the reference database and blank
// forms of the build's program folder, written to <folder>/forms_<C|E>.pdf,
// printed on a CUPS queue, or shown in the preview (mode 0, 1 or 2) or the
// page chooser, which close by themselves after a few seconds; pdf-dev
// prints as a development build does, every page with the invalid-copy mark.
#include "platform/db/Database.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/ui/F_LISTA_PAGINAS.h"
#include "printengine/ui/PrintEngineUi.h"
#include "runtime/Collection.h"

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <map>
#include <string>

using namespace printengine;

namespace {

// A filing of one presenter and one declarant, as the print module fills
// the pages (print texts keyed "K_" + counter).
const std::map<int, std::string> kSample = {
    {1, "B20123457"}, {2, "TALLERES ARDENA SL"}, {3, "15123456Z"}, {5, "GOROSTIAGA ETXEBERRIA MIREN"},
    {6, "943123456"}, {21, "2014"}, {42, "1.250"},
    {3101, "2014"}, {3102, "A20987654"}, {3103, "ASESORIA FISCAL BIDASOA SA"}, {3104, "943654321"},
    {3105, "LARRAÑAGA OTEGI JOSU"}, {3106, "3"}, {3107, "4.812"}, {3108, "ZUBIZARRETA ARANA IÑAKI"},
    {3109, ""}, {3110, "ADMINISTRADOR ÚNICO"}, {3115, "20301"},
    {3301, "2T / Segundo trimestre"}, {3302, "3401234567890"}, {3303, "2014"},
    {3304, "Presentación colectiva"}, {3305, "A20987654"}, {3306, "LARRAÑAGA OTEGI JOSU"},
    {3307, "ASESORIA FISCAL BIDASOA SA"}, {3308, "943654321"}, {3309, "4.812"}, {3310, "4.816"},
    {3311, "1.234.567,89"}, {3312, "259.259,26"}, {3313, "1.493.827,15"},
    {3401, "AURKEZLEA / PRESENTADOR"}, {3402, "A20987654"}, {3403, "ASESORIA FISCAL BIDASOA SA"},
    {3404, "2014"}, {3405, "2. hiruhilekoa / 2º trimestre"}, {3406, "Presentación colectiva"},
    {3407, "LARRAÑAGA OTEGI JOSU"}, {3408, "943654321"}, {3409, "3"}, {3410, "4.812"},
    {3411, "1.234.567,89"}, {3412, "259.259,26"}, {3413, "1.493.827,15"}, {3414, "X"},
    {3416, "3401234567890"}, {3420, "OV1.0 2-2011"}, {3425, "/home/miren/340/M340_2014_2T.zip"},
    {3426, "18/07/2014"}, {3427, "1,234,567"},
    {3501, "X"}, {3502, ""}, {3503, ""}, {3504, "X"}, {3505, ""}, {3506, ""}, {3507, "X"}, {3508, ""},
    {3509, "X"}, {3510, "ZUBIZARRETA ARANA IÑAKI"}, {3511, "Irun, 18 de julio de 2014"},
    {3512, "2. hiruhilekoa / 2º trimestre"}, {3513, "3401234567890"}, {3514, "OV1.0 2-2011"},
    {3515, "1.234.567,89"}, {3516, "259.259,26"}, {3517, "1.493.827,15"},
};

runtime::CollectionPtr sampleData()
{
    auto data = runtime::Collection::create();
    for (const auto& [counter, value] : kSample) data->add(runtime::Variant(value), "K_" + std::to_string(counter));
    return data;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "forms_look <C|E> <folder> [pdf | pdf-dev | queue <name> | preview <0|1|2> | chooser]\n";
        return 2;
    }
    const std::string language = argv[1];
    const std::string folder = argv[2];
    const std::string what = argc > 3 ? argv[3] : "pdf";
    printengineui::installPrintEngineUi();
    const std::string program = OSTRELO_PROGRAM_BUILD_DIR;
    db::Database database;
    db::Error error;
    if (!database.open(program + "/TQ340R14.MDB", db::OpenOptions{false, true}, error)) {
        std::cerr << error.description << "\n";
        return 1;
    }
    ClsProcesadorImpresion pi;
    const bool development = what == "pdf-dev";
    if (!pi.booIniciar(database, language, "340", program + "/VEXDIR/_WMF", "Prelmo", 1, 0, development ? 1 : 0))
        return 1;
    auto doc = pi.objProcesadorImpresion_ModoFichero("I", "TALLERES ARDENA SL", false);
    if (!doc) return 1;
    const runtime::CollectionPtr data = sampleData();
    static const std::pair<const char*, const char*> pages[] = {
        {"34011", "Ejemplar Administración Mod.340"}, {"34001", "Ejemplar Administración Mod.340"},
        {"34021", "Ejemplar Interesado Mod.340"},     {"34003", "Etiquetas Modelo 340"},
        {"34005", "Modelo 340 - Hoja Internet"}};
    for (const auto& [page, title] : pages) doc->ImprimirPagina(*data, page, title);
    doc->FinalizarDocumento();
    const std::string file = doc->strFicheroDOC();

    if (what == "pdf" || development) {
        std::shared_ptr<clsDocPDF> none;
        const std::string pdf = folder + "/forms_" + language + ".pdf";
        const bool written = pi.booImprimirPDF_DocFichero(file, none, "Prelmo", pdf, false);
        std::cout << (written ? "written " : "not written ") << pdf << "\n";
        return written ? 0 : 1;
    }
    if (what == "queue" && argc > 4) return pi.booImprimir_DocFichero(file, argv[4]) ? 0 : 1;
    QTimer::singleShot(8000, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) window->close();
    });
    if (what == "chooser") {
        PropertyCollection properties;
        std::optional<IndicePaginas> index = B_FUN_IMAGEN::colCargarIndicePaginas(file, properties);
        F_LISTA_PAGINAS chooser;
        chooser.objGesMensajes = pi.objGesMensajes();
        chooser.colPaginas = index ? &*index : nullptr;
        chooser.lngPaginaSeleccionada = 2;
        chooser.exec();
        return 0;
    }
    bool print = false;
    const int mode = argc > 4 ? std::atoi(argv[4]) : 0;
    if (mode == 0) doc->Preview_ModoLibre(language, "", print);
    if (mode == 1) doc->Preview_ModoBorrador("TALLERES ARDENA SL", language, "");
    if (mode == 2) doc->Preview_ModoDeclaracion("TALLERES ARDENA SL", language, "", print);
    std::cout << "booImprimir " << print << "\n";
    pi.DestruirCarpetasTemporales();
    return 0;
}
