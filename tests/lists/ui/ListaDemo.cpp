// Shows the host window of the list over a few hundred rows, for a look under
// a display: `lists_demo C|E [list|buscar|ordenar|pagina]`.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "lists/ListFixture.h"
#include "ListaHost.h"
#include "lists/ui/frmListaBuscar.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"

// Without arguments it shows the plain list in language "C". The language, the user interface and
// the list services are all set up before the host, whose constructor already configures and loads
// the list.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string language = argc > 1 ? argv[1] : "C";
    const std::string show = argc > 2 ? argv[2] : "list";
    runtime::setSystemLanguage(language);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    // The process id keeps two demos running at once from sharing a database or an INI.
    const auto folder = std::filesystem::temp_directory_path() / ("lists_demo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto database = liststest::makeDatabaseAt((folder / "LISTA.MDB").string(), 340);
    liststest::installListServices();
    liststest::ListaHost host(database, (folder / "Ostrelo.INI").string(), language);
    host.setWindowTitle(language == "E" ? "Zerrenda" : "Lista");
    host.move(20, 20);
    host.show();
    ctrlLista* list = host.lista();
    // Position 140 is row 15 of page 6, as five pages of 25 take the first 125 rows.
    if (show == "pagina") QTimer::singleShot(200, [list] { list->SeleccionarFilaLista(140); });
    if (show == "buscar")
        QTimer::singleShot(300, [list] {
            // Set before the click below, which holds this function until the dialog closes; the
            // timer fires inside that wait and fills in the open form.
            QTimer::singleShot(300, [list] {
                if (frmListaBuscar* form = list->frmBusquedaAbierta()) {
                    form->txtBuscar()->setText("nombre 02");
                    form->cboBuscar(0)->setCurrentIndex(1);
                    form->cboBuscar(1)->setCurrentIndex(2);
                    form->cmdBuscar_Click(0);
                }
            });
            list->cmdBuscar_Click();
        });
    if (show == "ordenar") QTimer::singleShot(300, [list] { list->cmdOrden_Click(); });
    return app.exec();
}
