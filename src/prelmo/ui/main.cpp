// The print module Prelmo: Ostrelo starts it with the path of a parameter
// file; it shows its progress window and tells the outcome by its log and
// its exit status.
#include <QApplication>
#include <QWidget>

#include <malloc.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/QLG_FIC.h"
#include "platform/BatchUserInterface.h"
#include "platform/Folders.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/QtUserInterface.h"
#include "prelmo/Principal.h"
#include "prelmo/ui/ComponentesPrelmo.h"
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
    // Each record worker allocates from an arena of its own, which the C
    // library otherwise makes writable one page at a time as it grows: some
    // 1,600 mprotect calls in a large filing, each taking the process's
    // memory map lock while the other workers fault pages in. Set before
    // any thread starts, every new arena begins with its pages writable;
    // the pages are still only backed by memory once touched. What the
    // blocks free is kept for the next ones, not given back to the system
    // and faulted in again (large buffers included); a large filing's peak
    // grows by about two megabytes.
    mallopt(M_TOP_PAD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    struct sigaction accion = {};
    accion.sa_handler = alTerminar;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGTERM, &accion, nullptr);

    // The print module lies in VEXDIR of the program folder; what it reads
    // from the program folder (the marking key of the internet file) is
    // above it.
    if (!std::getenv("OSTRELO_PROGRAM_DIR"))
        ::setenv("OSTRELO_PROGRAM_DIR", QLG_FIC::strCarpetaPadre(platform::executableFolder()).c_str(), 1);

    QApplication aplicacion(argc, argv);
    platform::installProgramStyle();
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
    progreso.AtenderTerminacion(prelmo::booTerminacionPedida);
    const auto superficie = prelmoui::InstalarComponentes();
    return prelmo::Main(lineaComandos, prelmoui::factoriasPrelmo(), progreso);
}

// In a sanitizer build a leak report changes the exit status, which Ostrelo
// reads as the run's outcome: leaks inside these system libraries are not
// the module's own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
