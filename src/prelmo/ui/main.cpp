// The print module Prelmo: Ostrelo starts it with the path of a parameter
// file; it shows its progress window and tells the outcome by its log and
// its exit status.
#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/QtUserInterface.h"
#include "prelmo/Principal.h"
#include "printrules/clsValidaciones.h"
#include "printservices/ui/InstalarVentanas.h"
#include "printservices/ui/clsGestorProgreso.h"

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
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
