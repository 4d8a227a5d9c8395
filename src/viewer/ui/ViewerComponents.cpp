/*
 * Supplies the viewer's entry class with two callbacks: one shows the viewer window and waits for
 * it, the other asks for a printer and applies the choice. Neither is reachable until
 * installViewerWindows() has registered them. Window and dialog live on the stack, so each is gone
 * when its callback returns.
 */
#include "viewer/ui/ViewerComponents.h"

#include "base/ui/PrinterList.h"
#include "base/ui/QLG_IMP.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "viewer/clsVisor.h"
#include "viewer/ui/F_IMP_SEL.h"
#include "viewer/ui/F_PANTALLA_VISOR.h"

#include <QApplication>
#include <QEventLoop>

namespace viewerui {

namespace {

void mostrarVisor(viewer::clsVisor& p_Visor)
{
    platform::quietly([&] {
        F_PANTALLA_VISOR ventana(&p_Visor, QApplication::activeWindow());
        QEventLoop espera;
        QObject::connect(&ventana, &QDialog::finished, &espera, &QEventLoop::quit);
        ventana.show();
        // show() runs the window's showEvent before returning. If booActivo is false by then,
        // waiting is skipped, as no later finished signal could be counted on to end the loop.
        if (ventana.booActivo) espera.exec();
    });
}

// The chosen printer becomes the current one when it is installed and is
// not already; the copies are kept for the next job.
void establecerImpresora(const std::string& p_strNombre)
{
    platform::guarded("Establecer Impresora", [&] {
        const std::string nombre = runtime::trimUpper(p_strNombre);
        const QStringList instaladas = baseui::installedPrinters();
        if (instaladas.isEmpty() || nombre.empty()) return;
        if (runtime::trimUpper(baseui::currentPrinter().toStdString()) == nombre) return;
        for (const QString& impresora : instaladas)
            if (runtime::trimUpper(impresora.toStdString()) == nombre) {
                // The installed list's own spelling is set, since the match ignores capitals and
                // outer blanks.
                baseui::setCurrentPrinter(impresora);
                return;
            }
    });
}

bool elegirImpresora(viewer::clsVisor& p_Visor, const std::string& p_strTitulo)
{
    F_IMP_SEL dialogo(QApplication::activeWindow());
    dialogo.strIdioma = p_Visor.strIdioma;
    dialogo.strTitulo = p_strTitulo;
    dialogo.exec();
    // Cancelling leaves both printer and copies as they were.
    if (!dialogo.booAceptarPulsado) return false;
    establecerImpresora(dialogo.strImpresora);
    QLG_IMP::Copias(dialogo.lngCopias);
    return true;
}

}  // namespace

void installViewerWindows()
{
    viewer::installViewerWindow(mostrarVisor);
    viewer::installPrinterChoice(elegirImpresora);
}

}  // namespace viewerui
