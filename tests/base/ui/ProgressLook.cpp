// The shared progress window half-way through, for a look under X:
//   progress_look <C|E> [--close]
// It waits for its window to be closed; with --close it runs the bar to its
// end and closes the window itself after a moment, for a run without a screen.
#include "base/ui/F_AVANCE.h"

#include <QApplication>
#include <QTimer>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool basque = argc > 1 && std::string(argv[1]) == "E";
    const bool closeByItself = argc > 2 && std::string(argv[2]) == "--close";
    baseui::F_AVANCE window;
    window.strTitulo(basque ? "Fitxategia kargatzen" : "Cargando el fichero");
    window.strMensaje(basque ? "4.200. erregistroa irakurtzen" : "Leyendo el registro 4.200");
    window.strCancelar(basque ? "Utzi" : "Cancelar");
    window.booHabilitarCancelar = true;
    window.show();
    window.Incrementar(45, baseui::F_AVANCE::kSinMensaje);
    if (closeByItself)
        QTimer::singleShot(300, &window, [&window] {
            window.Descargar(true);
            QApplication::quit();
        });
    return app.exec();
}
