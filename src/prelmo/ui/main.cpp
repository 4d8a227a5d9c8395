// The print module Prelmo: Ostrelo starts it with the path of a parameter
// file; it shows its progress window and tells the outcome by its log and
// its exit status.
#include <QApplication>
#include <QWidget>

#include <csignal>
#include <memory>
#include <string>
#include <utility>

#include "platform/BatchUserInterface.h"
#include "platform/ui/QtUserInterface.h"
#include "prelmo/Principal.h"
#include "printrules/clsValidaciones.h"
#include "printservices/ui/InstalarVentanas.h"
#include "printservices/ui/clsGestorProgreso.h"

namespace {

// Ostrelo's cancel: the run stops as after the Cancel button, writes its log
// and deletes its temporary files.
extern "C" void alTerminar(int)
{
    prelmo::PedirTerminacion();
}

}  // namespace

int main(int argc, char** argv)
{
    struct sigaction accion = {};
    accion.sa_handler = alTerminar;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGTERM, &accion, nullptr);

    QApplication aplicacion(argc, argv);
    // Without a screen nobody can answer a box: each is logged and takes its
    // default button.
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == "offscreen" || plataforma == "minimal")
        platform::installUserInterface(std::make_unique<platform::BatchUserInterface>());
    else
        platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    printservices::instalarVentanasImpresion();
    const std::string lineaComandos = argc > 1 ? std::string(argv[1]) : std::string();
    printservices::clsGestorProgreso progreso;
    prelmo::Factorias factorias = prelmo::factoriasProvisionales();
    factorias.validaciones = printrules::crearValidaciones;
    return prelmo::Main(lineaComandos, std::move(factorias), progreso);
}

// In a sanitizer build a leak report changes the exit status, which Ostrelo
// reads as the run's outcome: leaks inside these system libraries are not
// the module's own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
