/*
 * Holds one parameter dialog and one folder picker for the whole process, each replaced by its
 * install call and handed out by reference.
 */
#include "printservices/PrintServiceWindows.h"

#include "base/QLG_FIC.h"
#include "platform/Folders.h"

namespace printservices {

namespace {

// Built on first use, so installing works even during static initialisation; before that the
// getter gives a default-constructed object.
DialogoParametros& dialogSlot()
{
    static DialogoParametros dialog;
    return dialog;
}

SelectorCarpeta& pickerSlot()
{
    static SelectorCarpeta picker;
    return picker;
}

}  // namespace

void installParameterDialog(DialogoParametros dialog) { dialogSlot() = std::move(dialog); }
const DialogoParametros& parameterDialog() { return dialogSlot(); }

void installFolderPicker(SelectorCarpeta picker) { pickerSlot() = std::move(picker); }
const SelectorCarpeta& folderPicker() { return pickerSlot(); }

std::string strFicheroDialogoParametros()
{
    return QLG_FIC::strComponerRuta(platform::settingsFolder(), "~FicPar.ini");
}

}  // namespace printservices
