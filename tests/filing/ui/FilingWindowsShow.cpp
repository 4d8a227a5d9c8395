// Shows one window of the filing manager with sample values, for looking at it
// under X: FilingWindowsShow <impresora|internet|basica|progreso|mostrar|seleccion|orden> <C|E>
// [user database] [reference database]. It writes nothing but the shown
// window's own settings in the folders the OSTRELO_* variables give.
#include "filing/PrintOptions.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_IMP_BASICA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_ORDEN.h"
#include "filing/ui/F_SELECCION.h"
#include "base/ui/PrinterList.h"
#include "filing/ui/QtFilingWindows.h"
#include "filing/ui/frmProgreso.h"
#include "platform/UserInterface.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QTimer>

#include <string>

// Opens the window named by the first argument, filled with sample data in the language of the
// second, and runs it until it closes. The user interface, the filing windows and a fixed printer
// list are installed before any window is built. Dialogs give their exec result as the exit code,
// while the progress and selection windows are shown and then served by the application's event
// loop. Too few arguments end the program with 2.
int main(int argc, char** argv)
{
    // Qt needs the application object before any widget. It also takes its own options out of argc
    // and argv, so the count checked next covers what is left.
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    const std::string window = argv[1];
    const std::string language = argv[2];
    runtime::setSystemLanguage(language);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    filingui::installQtFilingWindows();
    baseui::setPrintersForTesting({"Oficina", "Planta 2 (color)"}, "Oficina");

    if (window == "impresora" || window == "internet") {
        filing::PrintOptions options;
        options.strIdioma = language;
        // Both names open the same dialog, and this flag is the only option that differs between
        // them.
        options.booImpresion = window == "impresora";
        options.booHabilCompleSustit = true;
        options.booHabilImpHojasInternas = true;
        options.strFicPDF = "/home/usuario/Ostrelo/Inprimaketak/2014T01i12345678_340.PDF";
        options.strValorParametro("FIN", "/home/usuario/Ostrelo/Nubaro/2014T01i12345678.340");
        F_IMPRESORA dialog(options);
        return dialog.exec();
    }
    if (window == "basica") {
        F_IMP_BASICA dialog;
        dialog.strIdioma = language;
        return dialog.exec();
    }
    if (window == "progreso") {
        frmProgreso progress;
        const bool basque = language == "E";
        progress.setTitulo(basque ? "Aurkezpeneko fitxategiak sortzea" : "Generación de los ficheros de la presentación");
        progress.setCancelar(basque ? "&Utzi" : "&Cancelar");
        progress.setHabilitarCancelar(true);
        // Shown before the process line is set, because setProceso has no effect until the window
        // is loaded.
        progress.Mostrar();
        progress.setTotal(200);
        // The bar ends at 60 percent: 120 of 200.
        progress.Incrementar(120, basque ? "Erregistroak egiaztatzen: 120 / 200" : "Comprobando registros: 120 de 200");
        progress.setProceso(basque ? "Aitorpena: 2014 1T" : "Declaración: 2014 1T");
        return application.exec();
    }
    if (window == "mostrar") {
        F_MOSTRAR viewer;
        viewer.strTitulo = language == "E" ? "Akatsak" : "Errores";
        for (int n = 1; n <= 30; ++n)
            viewer.AddMensaje("GRV  " + std::to_string(1000 + n) + "  Registro " + std::to_string(n) +
                              ": NIF del declarado incorrecto");
        return viewer.exec();
    }
    // Any name not matched above also gets here. With both database paths given, everything but
    // "orden" opens the selection screen.
    if (argc < 5) return 2;
    clsGesPresentacion manager;
    manager.strIdioma = language;
    manager.strBD = argv[3];
    manager.strConsulta = "GESTOR_PRESENTACIONES";
    manager.strCaption = language == "E" ? "Aitorpenak aurkeztea" : "Presentación de declaraciones";
    manager.booHabilitarFormaPago = true;
    manager.booCargarConfiguracion(argv[4]);
    if (window == "orden") {
        F_ORDEN dialog(manager);
        return dialog.exec();
    }
    F_SELECCION screen(manager);
    screen.Mostrar();
    return application.exec();
}
