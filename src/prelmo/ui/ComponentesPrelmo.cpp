/*
 * Connects the module to its libraries in two steps: InstalarComponentes makes the registrations,
 * and factoriasPrelmo returns the makers a run is given. The XML maker looks its component up by
 * name only when called, so that name must be registered by then.
 */
#include "prelmo/ui/ComponentesPrelmo.h"

#include <QDesktopServices>
#include <QUrl>

#include <string>

#include "base/B_API.h"
#include "platform/ComponentRegistry.h"
#include "printengine/PrintEngineComponents.h"
#include "printengine/ui/PrintEngineUi.h"
#include "printengine/ui/QtPrinterSurface.h"
#include "printoutputs/ProcesadorMotor.h"
#include "printoutputs/clsPresentacion.h"
#include "printrules/clsValidaciones.h"
#include "transmission/printmodule/GeneradorModuloImpresion.h"
#include "xmlformat/clsFicFC_XML.h"

namespace prelmoui {

std::shared_ptr<printengineui::QtPrinterSurface> InstalarComponentes()
{
    // The forms print through the engine on the system's queues or into a
    // PDF, which the desktop's viewer opens when the parameters ask.
    auto superficie = printengineui::installPrintEngineUi();
    printengine::registerPrintEngineComponents();
    transmission::registerTransmissionComponents();
    xmlformat::installCommonFormatWriter();
    // fromLocalFile takes the text as a path, so a '#' or '%' in a file name is not read as URL
    // syntax. The second argument is left untouched; failure shows only in the result.
    B_API::installDesktopOpener([](const std::string& p_strDocumento, std::string&) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(p_strDocumento)));
    });
    return superficie;
}

prelmo::Factorias factoriasPrelmo()
{
    prelmo::Factorias factorias = prelmo::factoriasSinInstalar();
    factorias.validaciones = printrules::crearValidaciones;
    // The environment is obtained here, once, not at each use of the maker.
    factorias.presentacion = printoutputs::factoriaPresentacion(printoutputs::entornoPrograma());
    factorias.gestorXML = []() -> std::shared_ptr<prelmo::iGestorXML> {
        std::shared_ptr<prelmo::iGestorXML> generador;
        platform::ComponentRegistry::createAs("Xemlin.clsGestor_XML", generador);
        return generador;
    };
    return factorias;
}

}  // namespace prelmoui
