// Registration of the letters with their windows.
#include "documents/ui/DocumentsWindows.h"

#include <QApplication>

#include "documents/DocumentsComponents.h"
#include "documents/clsDocumento.h"
#include "documents/ui/DocumentForms.h"
#include "documents/ui/F_IMPRESORA.h"
#include "documents/ui/VentanaCarta.h"
#include "printengine/ui/PrintEngineUi.h"

namespace documentsui {

// Puts the window, Tab sender, print dialog and print engine hooks in place first and registers
// the classes last, so a letter created by identifier already finds its window installed. Only the
// outcome of the class registration is returned.
bool registerDocumentsComponents()
{
    documents::InstalarVentanaDocumento([](documents::clsDocumento& p_objCarta,
                                           const runtime::CollectionPtr& p_colContribuyente,
                                           const runtime::CollectionPtr& p_colRepresentante,
                                           const std::string& p_strIdioma, const std::string& p_strModelo) {
        // The window lives inside this handler and exec blocks until it closes, so the letter and
        // the collections passed by reference outlast it.
        VentanaCarta window(p_objCarta.Definicion().tipo, QApplication::activeWindow());
        window.Inicializar(p_objCarta, p_colContribuyente, p_colRepresentante, p_strIdioma, p_strModelo);
        window.exec();
    });
    InstalarEnvioTabulador();
    InstalarDialogoImpresion();
    printengineui::installPrintEngineUi();
    return documents::registerDocumentsComponents();
}

}  // namespace documentsui
