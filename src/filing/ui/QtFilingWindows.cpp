/*
 * Provides the filing code's windows with Qt: dialogs run here until they close, while the
 * progress window and selection screen are handed to the caller, who owns them.
 */
#include "filing/ui/QtFilingWindows.h"

#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_IMP_BASICA.h"
#include "filing/ui/F_MOSTRAR.h"
#include "filing/ui/F_SELECCION.h"
#include "filing/ui/frmProgreso.h"

#include <QApplication>

namespace filingui {

void QtFilingWindows::showPrintOptions(filing::PrintOptions& p_Opciones)
{
    F_IMPRESORA dialog(p_Opciones, QApplication::activeWindow());
    dialog.exec();
}

std::unique_ptr<filing::ProgressWindow> QtFilingWindows::createProgressWindow()
{
    return std::make_unique<frmProgreso>();
}

bool QtFilingWindows::choosePrinter(const std::string& p_strIdioma, std::string& p_strTitulo,
                                    std::string& p_strImpresora, std::int32_t& p_lngCopias)
{
    F_IMP_BASICA dialog(QApplication::activeWindow());
    dialog.strIdioma = p_strIdioma;
    dialog.exec();
    // Without acceptance the output arguments stay as the caller set them.
    if (!dialog.booAceptarPulsado) return false;
    p_strTitulo = dialog.windowTitle().toStdString();
    p_strImpresora = dialog.strImpresora;
    p_lngCopias = dialog.lngCopias;
    return true;
}

void QtFilingWindows::showTextFile(const std::string& p_strFichero)
{
    F_MOSTRAR viewer(QApplication::activeWindow());
    viewer.strFichero = p_strFichero;
    viewer.EstiloTexto();
    viewer.setWindowState(Qt::WindowMaximized);
    viewer.exec();
}

std::unique_ptr<filing::SelectionScreen> QtFilingWindows::createSelectionScreen(clsGesPresentacion& p_Gestor)
{
    return std::make_unique<F_SELECCION>(p_Gestor);
}

// The limit of 50 milliseconds keeps a steady flow of events from holding up the caller.
void QtFilingWindows::processEvents() { QApplication::processEvents(QEventLoop::AllEvents, 50); }

// Qt stacks override cursors, so calls must pair up: true, true, false still shows the wait
// cursor. An extra false does nothing, thanks to the check.
void QtFilingWindows::setBusy(bool p_booOcupado)
{
    if (p_booOcupado) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void installQtFilingWindows() { filing::installFilingWindows(std::make_unique<QtFilingWindows>()); }

}  // namespace filingui
