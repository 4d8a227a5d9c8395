#include "prelmo/Interfaces.h"

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsPresentador.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace prelmo {

namespace {

// An internet filing holds at most this many records.
constexpr std::int32_t kMaxRegistrosPresentacion = 50000;

class clsValidacionesProvisional final : public iValidaciones {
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

class clsGestorXMLProvisional final : public iGestorXML {
public:
    bool booCargarFormato(db::Database*, const std::string&) override { return true; }
};

class clsPresentacionProvisional final : public iPresentacion {
public:
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
    bool booObtenerInternet(runtime::Collection&, bool) override { return true; }
    bool booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection&, std::string& p_strRutaSoporte) override
    {
        p_booCancelado = false;
        p_strRutaSoporte.clear();
        return true;
    }
    // Nothing is made yet: the filing must not count as done.
    bool booObtenerSalidas(const std::string&) override
    {
        platform::MsgBox(runtime::systemText("prelmo.outputsNotBuilt"), platform::vb::Exclamation);
        return false;
    }
};

// Whether the findings hold one of that code.
bool booHallazgoRegistrado(const runtime::Collection& p_colErrores, const char* p_strCodigo)
{
    for (const runtime::Variant& item : p_colErrores) {
        const runtime::Collection* entrada = item.collectionPtr();
        const runtime::Variant* codigo = entrada ? entrada->find("CODIGO") : nullptr;
        std::string texto;
        if (codigo && codigo->toString(texto) && runtime::trim(texto) == p_strCodigo) return true;
    }
    return false;
}

}  // namespace

iPresentacion::iPresentacion() : objPresentador(std::make_unique<clsPresentador>())
{
    objPresentador->objPresentacion = this;
}

iPresentacion::~iPresentacion() = default;

clsDeclaracion* iPresentacion::objDeclaracion(std::int32_t p_lngNumero) const
{
    if (p_lngNumero < 1 || p_lngNumero > colDeclaraciones.count()) return nullptr;
    const runtime::Variant* item = colDeclaraciones.find(p_lngNumero);
    return item ? item->objectAs<clsDeclaracion>().get() : nullptr;
}

std::string iPresentacion::strReferencia() const
{
    std::string referencia;
    platform::guarded("Referencia", [&] {
        if (!objPresentador || !clsGestorObjetos) return;
        const runtime::Variant* item = objPresentador->colValores.find("PRESENTADOR");
        const runtime::Collection* presentador = item ? item->collectionPtr() : nullptr;
        if (!presentador) throw platform::Failure("Invalid procedure call or argument");
        clsGestorObjetos->RecuperarValor("PRESENTADOR", "REFERENCIA_IMP", referencia, *presentador);
    });
    return referencia;
}

void iPresentacion::lngIncrNumRegDeclaracion(std::int32_t p_lngIncremento)
{
    platform::guarded("Número Reg Declaración", [&] {
        std::int32_t suma = 0;
        if (__builtin_add_overflow(m_lngNumRegDeclaracion, p_lngIncremento, &suma))
            throw platform::Failure("Overflow", 6);
        m_lngNumRegDeclaracion = suma;
    });
}

bool iPresentacion::booValidar_NumRegPresentación(runtime::Collection& p_colErrores)
{
    bool correcto = false;
    platform::guarded("booValidar_NumRegPresentación", [&] {
        if (runtime::trim(clsGestorParametros->strParametro("F_INTERNET")).empty() ||
            m_lngNumRegDeclaracion <= kMaxRegistrosPresentacion) {
            correcto = true;
            return;
        }
        // 641 with a presenter record, 642 without; the declarant's own
        // check may have recorded 642 already, and the run tells it once.
        const bool presentador = objPresentador && objPresentador->colRegistros.count() > 0;
        const char* codigo = presentador ? "641" : "642";
        if (!presentador && booHallazgoRegistrado(p_colErrores, codigo)) return;
        FuncionesEspecialesObjetos::ColeccionarError(*this, codigo, 0, strReferencia(),
                                                     clsGestorParametros->strParametro("IDIOMA"), p_colErrores, "GRV",
                                                     "");
    });
    return correcto;
}

bool iPresentacion::booInicializar()
{
    return platform::guarded("Inicializar Presentacion", [&] {
        if (!objValidador) return;
        objValidador->clsGestorErrores = clsGestorErrores;
        objValidador->clsGestorMensajes = clsGestorMensajes;
        objValidador->clsGestorObjetos = clsGestorObjetos;
        objValidador->clsGestorParametros = clsGestorParametros;
        objValidador->objPresentacion = this;
    });
}

bool iPresentacion::booAsignarValoresPorDefecto()
{
    return platform::guarded("Asignar Valores Por Defecto", [&] {
        if (!clsGestorObjetos || colOtros.find("ETIQUETA")) return true;
        return FuncionesEspecialesObjetos::booAgregarObjeto(*clsGestorObjetos, "ETIQUETA", colOtros);
    });
}

void iPresentacion::Terminar()
{
    platform::quietly([&] {
        if (objPresentador) {
            objPresentador->colValores.clear();
            objPresentador->colRegistros.clear();
        }
        colOtros.clear();
    });
    while (colDeclaraciones.count() > 0) {
        platform::quietly([&] {
            if (clsDeclaracion* declaracion = objDeclaracion(1)) declaracion->Terminar();
        });
        colDeclaraciones.remove(1);
    }
}

Factorias factoriasProvisionales()
{
    Factorias factorias;
    factorias.gestorXML = [] { return std::make_unique<clsGestorXMLProvisional>(); };
    factorias.presentacion = [] { return std::make_unique<clsPresentacionProvisional>(); };
    factorias.validaciones = [] { return std::make_unique<clsValidacionesProvisional>(); };
    return factorias;
}

}  // namespace prelmo
