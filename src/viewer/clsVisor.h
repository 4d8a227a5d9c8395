// The file viewer's entry class. A host sets the configuration, loads the
// definitions once with booInicializar (messages, record formats, record
// types, read from the definitions database, which is closed again) and
// shows the viewer window with Mostrar. The windows call back here for the
// format and field values of a record and for the choice of printer.
#pragma once

#include "base/clsGesMSG.h"
#include "formats/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "viewer/ClsGestorTipos.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace db {
class Database;
}

namespace viewer {

struct CabecerasListado;

class clsVisor : public runtime::Object {
public:
    clsVisor();
    std::string typeName() const override { return "clsVisor"; }

    std::string strIdioma = "C";
    std::string strFicheroConfiguracion;
    std::string strTablaFormatoEntrada;
    std::shared_ptr<db::Database> objBDatos;  // the host's; held, never read
    std::string strMascaraFicDisquete;
    std::string strMascaraFicInternet;
    std::string strBDL;
    std::string strFormatoDesconocido;
    std::shared_ptr<formats::clsProcesadorFicheros> GesFicheros;
    std::int32_t lngTamaño = 7;
    std::shared_ptr<ClsGestorTipos> objGesTipos;
    std::shared_ptr<clsGesMSG> objGesMsg;
    std::string strNombre = "VISOR";
    std::string strRutaFicImp;
    bool booImprimiraFic = false;
    bool booPosibilidadElegirImpresora = false;
    // The password of online-filing archives, from the host's settings; it
    // is never written to a log or shown.
    std::string strClaveArchivo;
    // The listing's heading of each format listed, kept while the formats
    // stay as they are (see booListarFichero).
    std::shared_ptr<CabecerasListado> cabecerasListado;

    bool booInicializar();
    // Shows the viewer window and returns once it is closed.
    void Mostrar();
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, runtime::Collection& p_Col);
    std::string strObtenerCampoContenido(const std::string& p_strTipo);
    std::string strObtenerDescripcion(const std::string& p_strTipo);
    std::string strObtenerTipoPadre(const std::string& p_strTipo);
    bool booExclusivoColectivas(const std::string& p_strTipo);
    // The record format under which the viewer shows a record line; empty
    // when none.
    std::string strObtenerFormato(const std::string& p_strReg);
    std::string strObtenerValorCampo(const std::string& p_strReg, const std::string& p_strCampo);
    // Lets the user choose the printer and copies; a cancel sets
    // p_booCancelado, nothing ever clears it.
    void ElegirImpresora(const std::string& p_strTitulo, bool& p_booCancelado);
};

// The windows the core reaches through the UI layer, which installs them.
using ViewerWindow = std::function<void(clsVisor& p_Visor)>;
ViewerWindow installViewerWindow(ViewerWindow window);
// The print-selection dialog and the change of printer: false when the user
// cancelled.
using PrinterChoice = std::function<bool(clsVisor& p_Visor, const std::string& p_strTitulo)>;
PrinterChoice installPrinterChoice(PrinterChoice choice);

// Registers "Lomtra.clsVisor".
void registerComponents();

}  // namespace viewer
