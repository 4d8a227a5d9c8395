// The shared progress window half-way through, for a look under X:
//   progress_look <C|E>
#include "base/ui/F_AVANCE.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool basque = argc > 1 && std::string(argv[1]) == "E";
    baseui::F_AVANCE window;
    window.strTitulo(basque ? "Fitxategia kargatzen" : "Cargando el fichero");
    window.strMensaje(basque ? "4.200. erregistroa irakurtzen" : "Leyendo el registro 4.200");
    window.strCancelar(basque ? "Utzi" : "Cancelar");
    window.booHabilitarCancelar = true;
    window.show();
    window.Incrementar(45, baseui::F_AVANCE::kSinMensaje);
    return app.exec();
}
