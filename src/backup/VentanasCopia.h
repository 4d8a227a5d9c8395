// What the backup manager asks of its windows: the choice of the archive to
// restore (F_ELEGIR), the choice of where to save one (F_GUARDAR) and the
// contents report (F_INFORME_CS). The core shows no window itself: the Qt
// target installs its windows at start-up; until then (batch runs, core
// tests) both choices count as cancelled and the report as not accepted.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ClsLLamarInforme;

namespace backup {

// One filter of the choice of a file: its pattern and both descriptions.
struct FiltroArchivo {
    std::string strExt;
    std::string strCas;
    std::string strEus;
};

class VentanasCopia {
public:
    virtual ~VentanasCopia() = default;
    // F_ELEGIR: True when accepted, with the chosen path.
    virtual bool booElegirArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                                  const std::vector<FiltroArchivo>& p_Filtros, std::string& p_strArchivo);
    // F_GUARDAR: True when accepted, with the chosen path (extension ".XUQ").
    virtual bool booGuardarArchivo(const std::string& p_strIdioma, const std::string& p_strPathDefecto,
                                   const std::string& p_strArchivoDefecto, std::string& p_strArchivo);
    // F_INFORME_CS over the report's values; returns when it has been
    // closed, with the user's answer in booAceptar.
    virtual void MostrarInforme(ClsLLamarInforme& p_Informe);
};

VentanasCopia& ventanasCopia();
// Installs the windows and returns the previous ones (null for the built-in
// ones); null puts the built-in ones back.
std::unique_ptr<VentanasCopia> installVentanasCopia(std::unique_ptr<VentanasCopia> ventanas);

}  // namespace backup
