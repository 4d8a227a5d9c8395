#include "viewer/clsVisor.h"

#include "base/QLG_FIC.h"
#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/Text.h"

#include <utility>

namespace viewer {

namespace {

ViewerWindow& viewerWindow()
{
    static ViewerWindow window;
    return window;
}

PrinterChoice& printerChoice()
{
    static PrinterChoice choice;
    return choice;
}

}  // namespace

ViewerWindow installViewerWindow(ViewerWindow window) { return std::exchange(viewerWindow(), std::move(window)); }
PrinterChoice installPrinterChoice(PrinterChoice choice) { return std::exchange(printerChoice(), std::move(choice)); }

clsVisor::clsVisor()
    : GesFicheros(std::make_shared<formats::clsProcesadorFicheros>()),
      objGesTipos(std::make_shared<ClsGestorTipos>()),
      objGesMsg(std::make_shared<clsGesMSG>())
{
}

bool clsVisor::booInicializar()
{
    if (runtime::trim(strMascaraFicDisquete).empty() && runtime::trim(strMascaraFicInternet).empty()) {
        platform::MsgBox("Debe consignar al menos una de las máscaras.", platform::vb::Information, "XUQ");
        return false;
    }
    if (!QLG_FIC::booExisteFichero(strBDL)) {
        platform::MsgBox("Falta (o no existe) la base de datos de lectura.'" + strBDL + "'", platform::vb::Information,
                         "XUQ");
        return false;
    }
    bool ok = false;
    platform::guarded("", [&] {
        db::Database database;
        db::Error error;
        if (!database.open(strBDL, db::OpenOptions{false, true}, error)) platform::raiseFailure(error);
        objGesMsg->strIdioma = strIdioma;
        objGesMsg->strTabla = strNombre + "_MENSAJES";
        objGesMsg->strCampoCodigo = "TAG";
        if (!objGesMsg->booCargar(database)) return;
        if (!GesFicheros->booFormatos_Cargar(&database, strTablaFormatoEntrada)) return;
        objGesTipos->strIdioma = strIdioma;
        objGesTipos->strNombre = strNombre;
        if (!objGesTipos->booCargar(&database)) return;
        ok = true;
    });
    return ok;
}

void clsVisor::Mostrar()
{
    if (viewerWindow()) viewerWindow()(*this);
}

bool clsVisor::booFTO_CamposValoresCOL(const std::string& p_strRegistro, runtime::Collection& p_Col)
{
    bool ok = false;
    platform::guarded("Campo Valor COl", [&] { ok = GesFicheros->booFTO_CamposValoresCOL(p_strRegistro, p_Col); });
    return ok;
}

std::string clsVisor::strObtenerCampoContenido(const std::string& p_strTipo)
{
    std::string text;
    platform::guarded("Obtener Campo Contenido", [&] { text = objGesTipos->strObtenerCampoContenido(p_strTipo); });
    return text;
}

std::string clsVisor::strObtenerDescripcion(const std::string& p_strTipo)
{
    std::string text;
    platform::guarded("Obtener Descripcion", [&] { text = objGesTipos->strObtenerDescripcion(p_strTipo); });
    return text;
}

std::string clsVisor::strObtenerTipoPadre(const std::string& p_strTipo)
{
    std::string text;
    platform::guarded("Obtener Tipo Padre", [&] { text = objGesTipos->strObtenerTipoPadre(p_strTipo); });
    return text;
}

bool clsVisor::booExclusivoColectivas(const std::string& p_strTipo)
{
    bool exclusive = false;
    platform::guarded("Exclusivo Colectivas", [&] { exclusive = objGesTipos->tipo(p_strTipo).booExclusivoColectivas; });
    return exclusive;
}

std::string clsVisor::strObtenerFormato(const std::string& p_strReg)
{
    std::string result;
    platform::guarded("", [&] {
        runtime::Collection notes;
        std::string format;
        if (GesFicheros->booVerificarRegistro_Extendida(p_strReg, notes, format)) {
            if (notes.count() == 0 && objGesTipos->colTipos.find(format) != nullptr) {
                // The key ignores case; the type's own name must be the same.
                if (objGesTipos->tipo(format).strTipo == format) result = format;
            }
            return;
        }
        format = strFormatoDesconocido;
        if (runtime::trim(format).empty()) {
            result = format;
            return;
        }
        // An empty line has no first character to replace.
        if (p_strReg.empty()) platform::raiseFailure(runtime::err::InvalidCall);
        std::string copy = p_strReg;
        copy[0] = format[0];
        runtime::Collection others;
        if (GesFicheros->booVerificarRegistro_Extendida(copy, others, format)) result = format;
    });
    return result;
}

std::string clsVisor::strObtenerValorCampo(const std::string& p_strReg, const std::string& p_strCampo)
{
    std::string value;
    platform::guarded("", [&] { value = GesFicheros->strFTO_ExtraerCampo(p_strReg, p_strCampo, std::string(), 0); });
    return value;
}

void clsVisor::ElegirImpresora(const std::string& p_strTitulo, bool& p_booCancelado)
{
    if (!booPosibilidadElegirImpresora) return;
    platform::guarded("Elegir Impresora", [&] {
        if (printerChoice() && !printerChoice()(*this, p_strTitulo)) p_booCancelado = true;
    });
}

void registerComponents()
{
    platform::ComponentRegistry::registerClassUnder<clsVisor>({"Lomtra"}, "clsVisor");
}

}  // namespace viewer
