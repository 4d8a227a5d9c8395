// Shows one of the returns windows over a small user database, for a look
// under a display: `returns_demo C|E infor|lista|declaracion|errores|resumen`;
// `lista-cambio` shows the list and switches it to the other language, as the
// main window's language menu does, two seconds later.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QTimer>

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ui/QtUserInterface.h"
#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "returns/ui/F_INFOR.h"
#include "returns/ui/F_LISTA_ERRORES.h"
#include "returns/ui/F_RESUMEN_DEC.h"
#include "returns/ui/ReturnsServices.h"
#include "runtime/SystemTexts.h"

// The program folder of the build tree, where the tests' loading of the
// reference database looks for it.
namespace testsupport {
// Resolved from a macro set when the program is built, so the demo finds the delivered databases
// whatever folder it is started from.
std::filesystem::path programFolder() { return OSTRELO_PROGRAM_BUILD_DIR; }
}  // namespace testsupport

namespace {

using returnsuitest::executeOnUserDatabase;

// Builds an object as the windows receive it: the dictionary first gives the empty collection the
// object's structure, then each pair is written through AsignarValor, in the order given. The
// dictionary comes from the installed book services, so this can be called only after
// installReturnsServices has succeeded.
runtime::CollectionPtr instance(const std::string& object, std::initializer_list<std::pair<const char*, runtime::Variant>> values)
{
    auto made = runtime::Collection::create();
    const auto dictionary = books::bookServices().objetos;
    dictionary->booCrearObjeto(object, *made);
    for (const auto& [property, value] : values) dictionary->AsignarValor(object, property, value, *made);
    return made;
}

// Writes a DECLARACIONES row and, when bytes is above zero, a book file for it. The NIF in the
// statement has to equal kNif, the declarant the list is opened for. With bytes at 0 the row
// stands without a file, which the fixture's method of the same name does only for a negative
// size.
void addReturn(const std::string& id, const std::string& period, const std::string& destination, std::size_t bytes)
{
    std::string problem;
    executeOnUserDatabase("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, MOTIVO, DESTINO, "
                          "FECHA, HORA) VALUES ('" + id + "', 'B95000001', 2014, '" + period + "', 'N', 'D', '" +
                              destination + "', '20/01/2014', '09:15:00')",
                          problem);
    // The path comes from the book manager, so the file lies where that manager names it for this
    // identifier. Its content is only the letter x repeated: it has a size but is not a readable
    // book.
    if (bytes > 0) std::ofstream(books::clsGestorLibros().strCalcularNombreArchivo(id), std::ios::binary)
                       << std::string(bytes, 'x');
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget exists, and the window declared further
    // down is destroyed before it, as locals go in reverse order.
    QApplication app(argc, argv);
    const std::string language = argc > 1 ? argv[1] : "C";
    const std::string show = argc > 2 ? argv[2] : "lista";
    runtime::setSystemLanguage(language);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    // The process number keeps two demos running at the same time from sharing a user database.
    const auto folder = std::filesystem::temp_directory_path() / ("returns_demo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string problem;
    if (!returnsuitest::installReturnsServices(folder, problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // Has to follow the installation, which puts in a whole new set of book services and would
    // drop a language set earlier.
    returnsuitest::setReturnsLanguage(language);
    const runtime::CollectionPtr declarant = instance(
        "DECLARANTE", {{"NIF", runtime::Variant(std::string(returnsuitest::kNif))},
                       {"NOM", runtime::Variant(std::string(returnsuitest::kNombre))}});
    // The identifier is that of the first return the list branch adds, so the windows and the list
    // speak of the same return.
    const runtime::CollectionPtr header = instance(
        "DECLARACION", {{"IDENTIFICATIVO", runtime::Variant(std::string("B95000001_20140120091500_417"))},
                        {"EJERCICIO", runtime::Variant::makeLong(2014)},
                        {"PERIODO", runtime::Variant(std::string("1T"))},
                        {"TIPO", runtime::Variant(std::string("N"))},
                        {"MOTIVO", runtime::Variant(std::string("V"))}});

    // Each branch fills in the form's public fields before handing it over here, and the window is
    // shown only after the branches, with its data already in place.
    std::unique_ptr<QWidget> window;
    if (show == "infor") {
        auto* form = new F_INFOR;
        form->strIdioma = language;
        window.reset(form);
    } else if (show == "declaracion") {
        auto* form = new F_DECLARACION;
        form->booAlta = false;
        form->colDeclarante = declarant;
        form->colDeclaracion = header;
        window.reset(form);
    } else if (show == "errores") {
        auto* form = new F_LISTA_ERRORES;
        auto errors = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
        errors->booAgregarError(1, "DECLARANTE", 0, "NOM");
        errors->booAgregarError(262, "DECLARACION", 0, "PERIODO");
        // The same error three times, differing only in the record number (3, 8 and 15), so that
        // the window has repeated entries of one kind to show. Each has its own collection of
        // extra values, made anew in every pass.
        for (int record : {3, 8, 15}) {
            auto extra = runtime::Collection::create();
            extra->add(runtime::Variant(std::string("2")), "TIPO_REGISTRO");
            extra->add(runtime::Variant(std::string("LF_EXP")), "OBJETO_GENERICO");
            extra->add(runtime::Variant(false), "IGIC");
            errors->booAgregarError(1, "LF_COM", record, "COM_NIF", "", 0, 0, "", "", "", extra);
        }
        form->objListaErrores = errors;
        window.reset(form);
    } else if (show == "resumen") {
        auto* form = new F_RESUMEN_DEC;
        form->strIdioma = language;
        form->colDeclarante = declarant;
        form->colDeclaracion = header;
        // The book may come back null; the window is then still shown, with colDatosResumen left
        // as the form made it.
        std::shared_ptr<books::clsLibroFacturas> book = books::clsGestorLibros().objLibroFacturas(declarant, header, true);
        // The summary is taken while the book is open; closing comes after it.
        if (book) form->colDatosResumen = book->colResumenDeclaracion();
        if (book) book->Cerrar();
        window.reset(form);
    } else {
        // Any word not matched above ends here, `lista-cambio` included. The four returns vary
        // period, destination and size: 184320 bytes, 3145733 bytes (five over 3 MB), 71680 bytes,
        // and the last with no file at all.
        addReturn("B95000001_20140120091500_417", "01", "P", 180 * 1024);
        addReturn("B95000001_20140215101010_022", "02", "-", 3 * 1024 * 1024 + 5);
        addReturn("B95000001_20140410120000_901", "1T", "I", 70 * 1024);
        addReturn("B95000001_20140505080000_300", "13", "-", 0);
        auto* form = new F_DECLARACION_LISTA;
        form->strIdioma = language;
        form->colDeclarante = declarant;
        form->resize(800, 480);
        window.reset(form);
    }
    window->move(10, 10);
    window->show();
    if (show == "lista-cambio") {
        // Any language but E changes to E, and E changes to C.
        const std::string other = language == "E" ? "C" : "E";
        // The window is the timer's context object, so the call is dropped if the window is
        // destroyed first. It is captured by reference, which holds because exec returns before
        // main's locals go; the language is copied, since its block ends before the timer fires.
        QTimer::singleShot(2000, window.get(), [&window, other] {
            // Both language settings change before the window is told, so that whatever it reads
            // while redrawing its texts is already in the new language.
            runtime::setSystemLanguage(other);
            returnsuitest::setReturnsLanguage(other);
            // The slot is called by name and, being a direct connection, runs at once inside the
            // timer's call. The name and the QString argument must match the form's declaration,
            // as a mismatch shows only at run time.
            QMetaObject::invokeMethod(window.get(), "CambiarIdioma", Qt::DirectConnection,
                                      Q_ARG(QString, QString::fromStdString(other)));
        });
    }
    return app.exec();
}
