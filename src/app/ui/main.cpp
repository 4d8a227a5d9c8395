// The main program takes no command line. Every library whose classes are
// created by class identifier registers them here, before the start-up; the
// filing windows are put behind the presentation manager's seam.
#include "app/ui/BooksWindowComponent.h"
#include "app/ui/DeclarantWindows.h"
#include "app/ui/OstreloMain.h"
#include "app/ui/ReturnsComponents.h"
#include "backup/ClsConversionBD.h"
#include "data/DataComponents.h"
#include "filing/ui/QtPresentationWindows.h"
#include "formats/FormatsComponents.h"
#include "importer/clsGestorMarImpTQ.h"
#include "listings/ui/ListingsComponents.h"
#include "messages/MessagesComponents.h"
#include "objects/ObjectsComponents.h"
#include "validation/ValidationComponents.h"

// The import and export of returns lies above the shell; its library is
// linked into the program and registers its windows itself.
namespace transferui {
bool registerTransferComponents();
}

int main(int argc, char** argv)
{
    data::registerDataComponents();
    objects::registerObjectsComponents();
    messages::registerMessagesComponents();
    formats::registerFormatsComponents();
    validation::registerValidationComponents();
    backup::registerComponents();
    importer::registerComponents();
    listingsui::registerListingsComponents();
    appui::registerBooksWindowComponent();
    filingui::installQtPresentationWindows();
    appui::registerDeclarantWindows();
    appui::registerReturnsComponents();
    transferui::registerTransferComponents();
    return runOstrelo(argc, argv);
}
