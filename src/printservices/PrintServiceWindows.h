// What the print module's services ask of its windows, so that the services
// stay free of Qt: the parameter dialog, the folder picker and the progress
// window the copier reports to. The Qt side installs the first two at
// start-up (printservices/ui/InstalarVentanas.h); tests install stand-ins.
#pragma once

#include <functional>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace printservices {

class clsGestorMensajes;

// Shows the parameter dialog over the definitions. False when its controls
// could not be built (it was then not shown); otherwise `booAceptar` says
// whether the user accepted.
using DialogoParametros =
    std::function<bool(const runtime::Collection& p_colPlantillaForm, bool p_booValdef, bool& p_booAceptar)>;
void installParameterDialog(DialogoParametros dialog);
const DialogoParametros& parameterDialog();

// Shows the folder picker; true with the chosen folder when the user accepted.
using SelectorCarpeta =
    std::function<bool(clsGestorMensajes* p_GestorMensajes, const std::string& p_strIdioma, std::string& p_strPath)>;
void installFolderPicker(SelectorCarpeta picker);
const SelectorCarpeta& folderPicker();

// The parameter dialog's own file, "~FicPar.ini" in the per-user settings
// folder (the program folder is read-only).
std::string strFicheroDialogoParametros();

// The progress window as the copier and the print module's run drive it.
// The run polls booCancelado; ProcesarEventos lets the window repaint and its
// Cancel button work between records.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void strProcesoEnCurso(const std::string& p_strTexto) = 0;
    virtual void strProcesoGeneral(const std::string& p_strTexto) = 0;
    virtual void curProgreso(runtime::Currency p_curPorcentaje) = 0;
    virtual runtime::Currency curProgreso() const { return runtime::Currency(); }
    virtual void strIdioma(const std::string&) {}
    virtual void strTituloProceso(const std::string&) {}
    virtual void strMensajeCancelacion(const std::string&) {}
    virtual void Mostrar() {}
    virtual bool booCancelado() const { return false; }
    virtual void ProcesarEventos() {}
};

}  // namespace printservices
