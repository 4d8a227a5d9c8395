// Each dialog lives for one call; the report is shown without modality and
// waited for until it has finished, the caller's windows staying live.
#include "backup/ui/QtVentanasCopia.h"

#include "backup/ClsLLamarInforme.h"
#include "backup/VentanasCopia.h"
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"
#include "backup/ui/F_INFORME_CS.h"

#include <QApplication>
#include <QEventLoop>

namespace backupui {

namespace {

// Implements the backup module's window interface with the Qt dialogs; installQtVentanasCopia
// hands one instance to that module. Each method creates its dialog on the stack with the active
// window as parent and copies the inputs in before showing it, because the dialogs read them while
// they load. The answer is copied out before the dialog is destroyed at the end of the call.
class QtVentanasCopia : public backup::VentanasCopia {
public:
    bool booElegirArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                          const std::vector<backup::FiltroArchivo>& p_Filtros, std::string& p_strArchivo) override
    {
        F_ELEGIR dialog(QApplication::activeWindow());
        dialog.strIdioma = p_strIdioma;
        dialog.strPathDefecto = p_strPathDefecto;
        for (const backup::FiltroArchivo& filter : p_Filtros) dialog.AddExtension(filter.strExt, filter.strCas, filter.strEus);
        dialog.exec();
        // On cancel the output is overwritten too, with an empty string, so the caller's earlier
        // value does not survive.
        p_strArchivo = dialog.booAceptar ? dialog.strArchivoEscogido() : std::string();
        return dialog.booAceptar;
    }
    bool booGuardarArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                           const std::string& p_strArchivoDefecto, std::string& p_strArchivo) override
    {
        F_GUARDAR dialog(QApplication::activeWindow());
        dialog.strIdioma = p_strIdioma;
        dialog.strPathDefecto = p_strPathDefecto;
        dialog.strArchivoDefecto = p_strArchivoDefecto;
        dialog.exec();
        p_strArchivo = dialog.booAceptar ? dialog.strArchivoEscogido() : std::string();
        return dialog.booAceptar;
    }
    void MostrarInforme(ClsLLamarInforme& p_Informe) override
    {
        F_INFORME_CS form(QApplication::activeWindow());
        form.strBDE = p_Informe.strBDE;
        form.strBDL = p_Informe.strBDL;
        form.strConfiguracion = p_Informe.strConfiguracion;
        form.strRutaCs = p_Informe.strRutaCs();
        form.setStrIdioma(p_Informe.strIdioma);
        form.colConsultas = p_Informe.colConsultas();
        form.setStrTituloListaElementos(p_Informe.strTituloListaElementos);
        form.setStrTituloNumElementos(p_Informe.strTituloNumElementos);
        QEventLoop wait;
        QObject::connect(&form, &QDialog::finished, &wait, &QEventLoop::quit);
        form.show();
        // If the form was already closed while being shown, finished came before the loop ran and
        // its quit had no effect; waiting then would not end.
        if (form.isVisible()) wait.exec();
        // Stays false unless the user answered Yes; the result code that finished carries is not
        // used.
        p_Informe.booAceptar = form.booAceptar;
    }
};

}  // namespace

void installQtVentanasCopia() { backup::installVentanasCopia(std::make_unique<QtVentanasCopia>()); }

}  // namespace backupui
