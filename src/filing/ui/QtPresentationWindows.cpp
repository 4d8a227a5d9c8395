/*
 * Runs the error tree and payment dialogs as modal windows on the stack: each call stays in exec()
 * until the dialog closes, and the dialog is destroyed on return. The online-service question goes
 * to a static call of its form, whose answer is returned unchanged. Installing hands a new object
 * to each of two separate seams.
 */
#include "filing/ui/QtPresentationWindows.h"

#include "filing/clsArbolErrores.h"
#include "filing/ui/F_ARBOL_ERRORES.h"
#include "filing/ui/F_AVISOFORMAPAGO.h"
#include "filing/ui/F_CAMBIARFP.h"
#include "filing/ui/F_NUBARO.h"

#include <QApplication>

namespace filingui {

namespace {

class QtErrorTreeWindow : public filing::ErrorTreeWindow {
public:
    void show(const clsGesMSG& p_objGesMensajes, const runtime::CollectionPtr& p_colErrores,
              const std::string& p_strModelo) override
    {
        // The model is set before exec(), which returns only after the window has closed.
        F_ARBOL_ERRORES window(p_objGesMensajes, p_colErrores);
        window.strModelo(p_strModelo);
        window.exec();
    }
};

}  // namespace

bool QtPresentationWindows::askOnlineService(const std::string& p_strIdioma, const std::string& p_strPregunta,
                                             const std::string& p_strCheck, const std::string& p_strAviso,
                                             const std::string& p_strFicheroIni)
{
    return F_NUBARO::booConectarNubaro(p_strIdioma, p_strPregunta, p_strCheck, p_strAviso, p_strFicheroIni);
}

void QtPresentationWindows::showPaymentNotice(filing::AvisoFormaPago& p_Aviso)
{
    // With no active window the parent is null and the notice opens as a top-level window.
    F_AVISOFORMAPAGO notice(p_Aviso, QApplication::activeWindow());
    notice.exec();
}

void QtPresentationWindows::showChangePaymentForm(filing::CambioFormaPago& p_Cambio)
{
    F_CAMBIARFP dialog(p_Cambio, QApplication::activeWindow());
    dialog.exec();
}

void installQtPresentationWindows()
{
    filing::installFilingWindows(std::make_unique<QtPresentationWindows>());
    filing::installErrorTreeWindow(std::make_unique<QtErrorTreeWindow>());
}

}  // namespace filingui
