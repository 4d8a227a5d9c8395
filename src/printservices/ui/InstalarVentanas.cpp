/*
 * Installs the printers, then registers two callbacks for the print services to call later. Each
 * callback builds its dialog as a local, runs it modally and answers through its reference
 * parameters, so no window outlives a call.
 */
#include "printservices/ui/InstalarVentanas.h"

#include "base/ui/F_SELECDIRECT.h"
#include "base/ui/PrinterList.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/ui/frmCargarParametros.h"

#include <QApplication>
#include <QDir>

namespace printservices {

void instalarVentanasImpresion()
{
    baseui::installSystemPrinters();
    installParameterDialog([](const runtime::Collection& p_colPlantillaForm, bool p_booValdef, bool& p_booAceptar) {
        frmCargarParametros dialog;
        dialog.booValdef = p_booValdef;
        // The dialog keeps only this pointer, and booCrearControles fails while it is null.
        dialog.colPlantillaForm = &p_colPlantillaForm;
        if (!dialog.booCrearControles()) return false;
        dialog.exec();
        // Cancelling is reported here, not by the result: the callback returns false only when the
        // controls could not be built.
        p_booAceptar = dialog.booAceptar;
        return true;
    });
    installFolderPicker([](clsGestorMensajes* p_GestorMensajes, const std::string& p_strIdioma, std::string& p_strPath) {
        F_SELECDIRECT picker;
        picker.strIdioma = p_strIdioma;
        // Drives are folders here: the picker opens on the user's own folder.
        picker.strArchivoDefecto = QDir::homePath().toStdString();
        if (p_GestorMensajes) {
            picker.strTitulo = p_GestorMensajes->strMensaje("301", "MEN", p_strIdioma);
            picker.strTextoAceptar = p_GestorMensajes->strMensaje("302", "MEN", p_strIdioma);
            picker.strTextoCancelar = p_GestorMensajes->strMensaje("303", "MEN", p_strIdioma);
        }
        // Puts an arrow over a wait cursor that may be in force; the restore below removes just
        // this one.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        picker.exec();
        QApplication::processEvents();
        QApplication::restoreOverrideCursor();
        // On cancel the caller's path is left untouched.
        if (!picker.booAceptado) return false;
        p_strPath = picker.strPath;
        return true;
    });
}

}  // namespace printservices
