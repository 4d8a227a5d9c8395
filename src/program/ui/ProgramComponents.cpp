/*
 * Runs the set-up call of every library the program is built from, one after another on the
 * calling thread, and holds no state of its own. The main function calls it before runOstrelo, so
 * whatever the start-up looks up has been registered by then.
 */
#include "program/ui/ProgramComponents.h"

#include "app/ui/BooksWindowComponent.h"
#include "app/ui/DeclarantWindows.h"
#include "app/ui/ReturnsComponents.h"
#include "backup/ClsConversionBD.h"
#include "backup/ui/QtVentanasCopia.h"
#include "data/DataComponents.h"
#include "documents/ui/DocumentsWindows.h"
#include "filing/ui/QtPresentationWindows.h"
#include "formats/FormatsComponents.h"
#include "help/ui/F_INTERNET.h"
#include "importer/clsGestorMarImpTQ.h"
#include "importer/ui/F_IMPORTAR.h"
#include "listings/ui/ListingsComponents.h"
#include "messages/MessagesComponents.h"
#include "objects/ObjectsComponents.h"
#include "transfer/UserDatabaseReturns.h"
#include "transfer/ui/TransferWindows.h"
#include "updates/ui/UpdatesComponents.h"
#include "validation/ValidationComponents.h"
#include "xmlformat/clsFicFC_XML.h"

namespace program {

// Nothing is returned or caught here: an exception from one call skips the calls below it and
// reaches the caller. A new library needs both its include above and its call in this list.
void registerProgramComponents()
{
    data::registerDataComponents();
    objects::registerObjectsComponents();
    messages::registerMessagesComponents();
    formats::registerFormatsComponents();
    validation::registerValidationComponents();
    backup::registerComponents();
    backupui::installQtVentanasCopia();
    importer::registerComponents();
    importerui::registerComponents();
    listingsui::registerListingsComponents();
    appui::registerBooksWindowComponent();
    filingui::installQtPresentationWindows();
    appui::registerDeclarantWindows();
    appui::registerReturnsComponents();
    transferui::registerTransferComponents();
    transfer::installUserDatabaseReturns();
    help::registerHelpComponents();
    updatesui::registerUpdatesComponents();
    documentsui::registerDocumentsComponents();
    xmlformat::installCommonFormatWriter();
}

}  // namespace program
