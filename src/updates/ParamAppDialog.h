// What the application settings dialog holds and does, apart from its
// window: the values of its four pages read from the program INI, the checks
// of its accept button, and the one write of the INI that accepting makes
// (all keys together, through a temporary file renamed over the old one, so
// a failed write leaves the file as it was). The main program reads these
// keys only at its next start.
#pragma once

#include "updates/clsGesMsgDll.h"

#include <cstdint>
#include <memory>
#include <string>

class ParamAppDialog {
public:
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booHabilitarCSA = true;
    std::string strBaseDatosEscritura;
    std::string strBaseDatosRed;
    std::string strIni;
    std::string strArchivoExe;
    std::int32_t lngAppMajor = 0;
    std::int32_t lngAppMinor = 0;
    std::int32_t lngAppRevision = 0;

    enum Comprobar { Siempre = 0, CadaDias = 1, Nunca = 2 };
    int intComprobar = Nunca;
    std::string strIntervalo;
    bool booRed = false;
    std::string strCarpetaRed;
    bool booCSA = false;
    int intPagina = 0;

    // Reads the settings into the values above.
    void Cargar();
    // The program line of the header ("" when the program file is not there).
    std::string strLineaPrograma() const;
    // What the interval box shows once it loses the focus.
    static std::string strNormalizarIntervalo(const std::string& p_strTexto);
    // The accept button: true when the settings were written and the dialog
    // closes; false, with the page of the fault selected, after its message.
    bool booAceptar();
    // The delete button of the automatic-backup page.
    void BorrarArchivoCSA();

    std::string strTexto(std::int32_t p_lngCodigo) const;
    std::string strTitulo() const { return strTexto(1); }

private:
    bool booGuardar();
};
