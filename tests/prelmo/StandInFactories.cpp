#include "prelmo/StandInFactories.h"

#include "runtime/Text.h"

namespace prelmotest {
namespace {

class clsValidacionesQueAcepta final : public prelmo::iValidaciones {
public:
    bool booValidarDatosObligatorios(const runtime::Collection&, runtime::Collection&, const std::string&) override
    {
        return true;
    }
    bool booValidarTopesImportes(const std::string&, const runtime::Collection&, const std::string&,
                                 runtime::Collection&) override
    {
        return true;
    }
    bool booValidarImportesDeclarante(const std::string&, runtime::Collection&, runtime::Collection&) override
    {
        return true;
    }
    bool booFormatearImportes(const std::string&, runtime::Collection&, const std::string&,
                              runtime::Collection&) override
    {
        return true;
    }
    bool booValidarDeclarante(runtime::Collection&, runtime::Collection&) override { return true; }
    bool booValidarRegistroLibro(runtime::Collection&, runtime::Collection&, const std::string&,
                                 bool& p_booNifDeclaradoCorrecto) override
    {
        p_booNifDeclaradoCorrecto = true;
        return true;
    }
    bool booValidarLibro(runtime::Collection&, runtime::Collection&, const std::string&) override { return true; }
    bool booValidarExpedidas(const std::string&, runtime::Collection&, const std::string&,
                             runtime::Collection&) override
    {
        return true;
    }
    bool booValidarRecibidas(const std::string&, runtime::Collection&, const std::string&,
                             runtime::Collection&) override
    {
        return true;
    }
    bool booValidarInversion(const std::string&, runtime::Collection&, const std::string&,
                             runtime::Collection&) override
    {
        return true;
    }
    bool booValidarIntracomunitarias(const std::string&, runtime::Collection&, const std::string&,
                                     runtime::Collection&) override
    {
        return true;
    }
    bool booMotivoCalculado(bool p_booXUQ, const std::string& p_strPeriodo, std::string& p_strMotivo) override
    {
        if (p_booXUQ) {
            p_strMotivo.clear();
            return true;
        }
        if (p_strPeriodo.find('T') != std::string::npos) {
            p_strMotivo = "V";
            return true;
        }
        const std::string periodo = runtime::trim(p_strPeriodo);
        if (!periodo.empty() && periodo.find_first_not_of("0123456789") == std::string::npos) {
            p_strMotivo = "D";
            return true;
        }
        return false;
    }
};

class clsGestorXMLQueAcepta final : public prelmo::iGestorXML {
public:
    bool booCargarFormato(db::Database*, const std::string&) override { return true; }
};

class clsPresentacionQueAcepta final : public prelmo::iPresentacion {
public:
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
    bool booObtenerInternet(runtime::Collection&, bool) override { return true; }
    bool booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection&, std::string& p_strRutaSoporte) override
    {
        p_booCancelado = false;
        p_strRutaSoporte.clear();
        return true;
    }
    // Makes nothing; the run goes on as without a failure of the outputs.
    bool booObtenerSalidas(const std::string&) override { return false; }
};

}  // namespace

prelmo::Factorias factoriasQueAceptan()
{
    prelmo::Factorias factorias;
    factorias.gestorXML = [] { return std::make_unique<clsGestorXMLQueAcepta>(); };
    factorias.presentacion = [] { return std::make_unique<clsPresentacionQueAcepta>(); };
    factorias.validaciones = [] { return std::make_unique<clsValidacionesQueAcepta>(); };
    return factorias;
}

}  // namespace prelmotest
