/*
 * Ties the transfer windows to the code that opens them and supplies their captions and texts.
 * registerTransferComponents installs callbacks and class identifiers; the windows themselves are
 * created later, when a callback or a component is used. AplicarPantalla and strTexto read the
 * shared state of TQ340_MAIN, and both fall back quietly when a definition or a message is not
 * there. Both also reduce the language to "E" or "C", so an empty or unknown language reads as
 * "C".
 */
#include "transfer/ui/TransferWindows.h"

#include <QApplication>

#include "app/TQ340_MAIN.h"
#include "app/ui/InstallationWindows.h"
#include "app/ui/Mdi.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "platform/ComponentRegistry.h"
#include "runtime/Text.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"
#include "transfer/clsImportador340.h"
#include "transfer/ui/F_IMP340.h"
#include "transfer/ui/F_PROC_DEC.h"
#include "transfer/ui/F_RD340.h"
#include "transfer/ui/QtImportWindows.h"

namespace transferui {

void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma)
{
    const auto& manager = TQ340_MAIN::globales().gobjGestorPantallas;
    if (!manager || !manager->Definiciones) return;
    const runtime::Variant* item = manager->Definiciones->find(p_strPantalla);
    if (!item) return;
    auto definition = item->objectAs<clsDefinicionPantalla>();
    if (definition) screensui::booInicializarPantalla(*definition, p_Form, p_strIdioma == "E" ? "E" : "C", false);
}

std::string strTexto(const std::string& p_strObjeto, std::int32_t p_lngNumero, const std::string& p_strIdioma,
                     const std::string& p_strDefecto)
{
    std::string text = TQ340_MAIN::strObtenerMensaje(p_strObjeto, p_lngNumero, p_strIdioma == "E" ? "E" : "C");
    if (text.empty()) text = p_strDefecto;
    const std::string marker = "{$EJERCICIO$}";
    // Each pass searches from the start again; the loop ends because the year put in does not
    // contain the marker. A default text is filled in the same way as one from the table.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
        text.replace(at, marker.size(), "2014");
    return text;
}

namespace {

// The import into the books window's return: a child window of the main
// window beside the books window, which it may close once the import is done.
void AbrirImportacionLibro(F_FACTURAS& p_Ventana)
{
    auto* form = new F_IMP340;
    // The book and its window are set before the form is shown on either path below.
    form->objLibro = p_Ventana.objLF;
    form->frmLibro = &p_Ventana;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<Mdi*>(top)) {
            frame->MostrarHija(form);
            return;
        }
    // With no main window to take it, the form has no parent, so it must delete itself on closing.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

}  // namespace

bool registerTransferComponents()
{
    bookswindowui::BooksWindowServices& books = bookswindowui::booksWindowServices();
    // A callback already set is kept.
    if (!books.abrirImportacion) books.abrirImportacion = AbrirImportacionLibro;
    transfer::installImportWindows(std::make_shared<QtImportWindows>());
    appui::setDefaultTakeOver([](const std::string& idioma, const std::string& anterior, const std::string& destino) {
        return F_RD340::booMostrar(idioma, anterior, destino);
    });
    // If the first registration fails, the second is not tried and the result is false.
    return platform::ComponentRegistry::registerClass<F_IMP340Component>({"Ostrelo.F_IMP340"}) &&
           platform::ComponentRegistry::registerClass<F_PROC_DECComponent>({"Ostrelo.F_PROC_DEC"});
}

}  // namespace transferui
