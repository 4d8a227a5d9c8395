// Shows the print module's windows as a run without a parameter file meets
// them, for looking at them under X: PrintServicesShow <parametros|progreso|
// carpeta|todo> <C|E>. The parameter dialog is built from the reference
// database's WV_PARAMETROS; the folder picker takes its captions from
// WV_MENSAJES. It writes nothing but the dialog's own file in the settings
// folder the OSTRELO_* variables give.
#include <QWidget>

#include "base/ui/PrinterList.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/ui/QtUserInterface.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/ui/InstalarVentanas.h"
#include "printservices/ui/clsGestorProgreso.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QWidget>
#include <QEventLoop>
#include <QTimer>

#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    const std::string window = argv[1];
    const std::string language = argv[2];
    runtime::setSystemLanguage(language);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    printservices::instalarVentanasImpresion();
    baseui::setPrintersForTesting({"Oficina", "Planta 2 (color)"}, "Oficina");

    db::Database reference;
    db::Error error;
    if (!reference.open(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", {.readOnly = true}, error)) return 3;
    printservices::clsGestorMensajes messages;
    messages.booCargarMensajes(&reference, "WV_MENSAJES");
    const bool all = window == "todo";

    if (window == "parametros" || all) {
        printservices::clsGestorParametros parameters;
        parameters.booCargarConfiguracion(&reference, "WV_PARAMETROS");
        bool accepted = false;
        parameters.booCargar_FicParametros("", accepted, true);
        if (!all) return accepted ? 0 : 1;
    }
    if (window == "progreso" || all) {
        const bool basque = language == "E";
        printservices::clsGestorProgreso progress;
        progress.strIdioma(language);
        progress.strTituloProceso(basque ? "Inprimatzeko modulua" : "Módulo de impresión");
        progress.curProgreso(runtime::Currency());
        progress.Mostrar();
        progress.strProcesoEnCurso(basque ? "Aitortzaileen erregistroak egiaztatzen" : "Comprobando los registros de los declarantes");
        progress.strProcesoGeneral(basque ? "Aitorpena: 2014 1T" : "Declaración: 2014 1T");
        progress.curProgreso(runtime::Currency::fromRaw(50 * runtime::Currency::Scale));
        QEventLoop wait;
        QTimer::singleShot(all ? 4000 : 60000, &wait, &QEventLoop::quit);
        wait.exec();
        if (!all) return progress.booCancelado() ? 1 : 0;
    }
    if (window == "carpeta" || all) {
        std::string chosen;
        return printservices::folderPicker()(&messages, language, chosen) ? 0 : 1;
    }
    return 2;
}
