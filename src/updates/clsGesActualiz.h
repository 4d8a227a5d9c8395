// The update manager: decides at the program's start whether an automatic
// search is due and runs it without any window, or opens the update wizard
// on request. Its settings are keys of section [Actualizacion] of the
// caller's INI file. An automatic search that never came back (a firewall
// that holds the connection) is told to the user at the next due check,
// who may retry it or switch the automatic search off.
#pragma once

#include "platform/Dispatchable.h"
#include "runtime/Object.h"
#include "updates/clsGesMsgDll.h"

#include <cstdint>
#include <memory>
#include <string>

class UpdateWizardFlow;

class clsGesActualiz : public runtime::Object, public platform::Dispatchable {
public:
    clsGesActualiz();
    ~clsGesActualiz() override;

    bool booAutomat = false;
    std::int32_t lngPeriodo = 0;
    std::string strUltimaF;
    std::string strUltimaH;

    void CargarParametrosINI(const std::string& p_strINI);
    void GuardarParametrosINI(const std::string& p_strINI);

    void GestionarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                                  std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor,
                                  std::int32_t p_lngAppRevision, const std::string& p_strCarpetaTrabajo,
                                  bool& p_booTerminarAplicacion, bool& p_booLanzarCopiaSeguridad);
    void ComprobarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                                  std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor,
                                  std::int32_t p_lngAppRevision, const std::string& p_strCarpetaTrabajo,
                                  bool& p_booHayNuevaVersion, std::string& p_strMensajeVersion);

    // Whether the automatic search is due today after a check on the date
    // given ("DD/MM/YYYY"), for the period in days.
    static bool booBusquedaPendiente(const std::string& p_strUltimaF, std::int32_t p_lngPeriodo);

    std::string typeName() const override { return "clsGesActualiz"; }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    void Preparar(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                  std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                  const std::string& p_strCarpetaTrabajo);

    std::shared_ptr<clsGesMsgDll> m_objGesMsg;
    std::unique_ptr<UpdateWizardFlow> m_objFormFTP;
    platform::Dispatcher m_operaciones;
};
