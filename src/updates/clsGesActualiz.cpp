#include "updates/clsGesActualiz.h"

#include "base/QLG_FINI.h"
#include "base/RegionalForms.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "runtime/Date.h"
#include "runtime/Text.h"
#include "updates/MexlunTexts.h"
#include "updates/UpdateWizardFlow.h"
#include "updates/UpdatesWindows.h"

#include <cstdlib>

namespace {

constexpr const char* kSeccion = "Actualizacion";

bool argumentBoolean(const runtime::Variant& value)
{
    bool out = false;
    value.toBoolean(out);
    return out;
}

std::string argumentText(const runtime::Variant& value)
{
    std::string out;
    value.toString(out);
    return out;
}

std::int32_t argumentLong(const runtime::Variant& value)
{
    std::int32_t out = 0;
    value.toLong(out);
    return out;
}

}  // namespace

clsGesActualiz::clsGesActualiz()
{
    m_operaciones.add("GestionarActualizaciones", 9, [this](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
        bool end = false, backup = false;
        GestionarActualizaciones(argumentBoolean(a[0]), argumentText(a[1]), argumentText(a[2]), argumentLong(a[3]),
                                 argumentLong(a[4]), argumentLong(a[5]), argumentText(a[6]), end, backup);
        a[7] = runtime::Variant(end);
        a[8] = runtime::Variant(backup);
        return true;
    });
    m_operaciones.add("ComprobarActualizaciones", 9, [this](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
        bool found = false;
        std::string message;
        ComprobarActualizaciones(argumentBoolean(a[0]), argumentText(a[1]), argumentText(a[2]), argumentLong(a[3]),
                                 argumentLong(a[4]), argumentLong(a[5]), argumentText(a[6]), found, message);
        a[7] = runtime::Variant(found);
        a[8] = runtime::Variant(message);
        return true;
    });
}

clsGesActualiz::~clsGesActualiz() = default;

bool clsGesActualiz::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                            runtime::Error* error)
{
    return m_operaciones.invoke(operation, arguments, result, error);
}

void clsGesActualiz::CargarParametrosINI(const std::string& p_strINI)
{
    const runtime::Date now = platform::clock().now();
    platform::quietly([&] {
        booAutomat = runtime::trimUpper(QLG_FINI::strLeerClaveIni(p_strINI, kSeccion, "Automatica", "N")) == "S";
    });
    platform::quietly([&] {
        std::int32_t period = 0;
        if (regional::roundToLong(regional::Val(QLG_FINI::strLeerClaveIni(p_strINI, kSeccion, "Periodo", "0")), period))
            lngPeriodo = period;
    });
    platform::quietly([&] {
        strUltimaF = QLG_FINI::strLeerClaveIni(p_strINI, kSeccion, "FechaUltimaComprobacion", now.toDMY());
    });
    platform::quietly([&] {
        strUltimaH = QLG_FINI::strLeerClaveIni(p_strINI, kSeccion, "HoraUltimaComprobacion", now.toTime());
    });
}

void clsGesActualiz::GuardarParametrosINI(const std::string& p_strINI)
{
    platform::quietly([&] { QLG_FINI::EscribirClaveIni(p_strINI, kSeccion, "Automatica", booAutomat ? "S" : "N"); });
    platform::quietly([&] { QLG_FINI::EscribirClaveIni(p_strINI, kSeccion, "Periodo", std::to_string(lngPeriodo)); });
    platform::quietly([&] { QLG_FINI::EscribirClaveIni(p_strINI, kSeccion, "FechaUltimaComprobacion", strUltimaF); });
    platform::quietly([&] { QLG_FINI::EscribirClaveIni(p_strINI, kSeccion, "HoraUltimaComprobacion", strUltimaH); });
}

bool clsGesActualiz::booBusquedaPendiente(const std::string& p_strUltimaF, std::int32_t p_lngPeriodo)
{
    runtime::Date last;
    if (!runtime::Date::parseDMY(runtime::trim(p_strUltimaF), last)) return true;
    const std::int64_t days = std::llabs(std::int64_t(platform::clock().today().dayNumber()) - last.dayNumber());
    return days >= p_lngPeriodo;
}

void clsGesActualiz::Preparar(bool p_booPruebas, const std::string& p_strIdioma, const std::string& p_strArchivoINI,
                              std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                              const std::string& p_strCarpetaTrabajo)
{
    platform::guarded("objFormFTP", [&] {
        m_objGesMsg = std::make_shared<clsGesMsgDll>();
        m_objGesMsg->strIdioma = p_strIdioma;
        platform::guarded("CargarMensajes",
                          [&] { updates::CargarTextos(*m_objGesMsg, "GESACTS", updates::textosGesActs()); });
        CargarParametrosINI(p_strArchivoINI);
        m_objFormFTP.reset();
        m_objFormFTP = std::make_unique<UpdateWizardFlow>();
        UpdateWizardFlow& wizard = *m_objFormFTP;
        wizard.strArchivoINI = p_strArchivoINI;
        wizard.lngAppMajor = p_lngAppMajor;
        wizard.lngAppMinor = p_lngAppMinor;
        wizard.lngAppRevision = p_lngAppRevision;
        wizard.strCarpetaTrabajo = p_strCarpetaTrabajo;
        wizard.strArchivoActualizaciones = QLG_FINI::strLeerClaveIni(p_strArchivoINI, "GesAct", "Archivo", "");
        wizard.booLogActivado = true;
        wizard.booPruebas = p_booPruebas;
        wizard.objGesMsg = m_objGesMsg;
        wizard.objGesActualiz = this;
    });
}

void clsGesActualiz::GestionarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                              const std::string& p_strArchivoINI, std::int32_t p_lngAppMajor,
                                              std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                                              const std::string& p_strCarpetaTrabajo, bool& p_booTerminarAplicacion,
                                              bool& p_booLanzarCopiaSeguridad)
{
    p_booTerminarAplicacion = false;
    platform::guarded("GestionarActualizaciones", [&] {
        Preparar(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision,
                 p_strCarpetaTrabajo);
        if (!m_objFormFTP) return;
        if (updates::UpdatesWindows* windows = updates::ventanas()) windows->MostrarAsistente(*m_objFormFTP);
        p_booTerminarAplicacion = m_objFormFTP->booTerminarAplicacion();
        p_booLanzarCopiaSeguridad = m_objFormFTP->booLanzarCopiaSeguridad();
    });
    m_objFormFTP.reset();
}

void clsGesActualiz::ComprobarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                              const std::string& p_strArchivoINI, std::int32_t p_lngAppMajor,
                                              std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                                              const std::string& p_strCarpetaTrabajo, bool& p_booHayNuevaVersion,
                                              std::string& p_strMensajeVersion)
{
    p_booHayNuevaVersion = false;
    p_strMensajeVersion.clear();
    platform::guarded("ComprobarActualizaciones", [&] {
        CargarParametrosINI(p_strArchivoINI);
        if (!booAutomat) return;
        bool due = false;
        platform::quietly([&] { due = booBusquedaPendiente(strUltimaF, lngPeriodo); });
        if (!due) return;
        Preparar(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision,
                 p_strCarpetaTrabajo);
        if (!m_objFormFTP || !m_objGesMsg) return;
        const std::string previous =
            runtime::trimUpper(QLG_FINI::strLeerClaveIni(p_strArchivoINI, kSeccion, "CheckAuto", "S"));
        if (previous == "N") {
            int option = 0;
            if (updates::UpdatesWindows* windows = updates::ventanas()) option = windows->MostrarAviso(*m_objGesMsg);
            if (option == 1) {
                booAutomat = false;
                QLG_FINI::EscribirClaveIni(p_strArchivoINI, kSeccion, "Automatica", "N");
                return;
            }
        } else {
            QLG_FINI::EscribirClaveIni(p_strArchivoINI, kSeccion, "CheckAuto", "N");
        }
        std::string found;
        m_objFormFTP->ProcesoBusqueda(true, p_booHayNuevaVersion, found);
        p_strMensajeVersion = m_objGesMsg->strMensaje(62, "Tiene disponible una nueva versión de la aplicación") +
                              "\r\n\r\n" + found + "\r\n\r\n" +
                              m_objGesMsg->strMensaje(63,
                                                      "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?");
        QLG_FINI::EscribirClaveIni(p_strArchivoINI, kSeccion, "CheckAuto", "S");
    });
    m_objFormFTP.reset();
}
