/*
 * Gives a filing its shared behaviour (finding its declarations, counting records against the
 * internet limit, reading the presenter's reference, set-up and teardown) and supplies components
 * that refuse every call where none is installed. The presenter exists from construction, while
 * the managers and the validator are set from outside and must be in place before booInicializar
 * links them. The record count grows through lngIncrNumRegDeclaracion and is later judged by
 * booValidar_NumRegPresentación, which records an excess in the caller's collection. Most steps
 * run under platform::guarded, so a failure there leaves the method's initial result, such as
 * false or an empty text.
 */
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

// What stands behind a seam the program has not filled: every call is told
// to the user and refused, so that no filing is ever made without the real
// validator, outputs and generator.
bool booRechazar(const char* p_strComponente)
{
    platform::MsgBox(runtime::systemText("prelmo.componentNotInstalled", {p_strComponente}), platform::vb::Critical);
    return false;
}

// Every check answers false, so no record can pass as valid. The collections are left untouched:
// no finding is added, and the box shown at each call is the only trace of the refusal.
class clsValidacionesSinInstalar final : public iValidaciones {
public:
    bool booValidarDatosObligatorios(const runtime::Collection&, runtime::Collection&, const std::string&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarTopesImportes(const std::string&, const runtime::Collection&, const std::string&,
                                 runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarImportesDeclarante(const std::string&, runtime::Collection&, runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booFormatearImportes(const std::string&, runtime::Collection&, const std::string&,
                              runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarDeclarante(runtime::Collection&, runtime::Collection&) override { return booRechazar(kNombre); }
    bool booValidarRegistroLibro(runtime::Collection&, runtime::Collection&, const std::string&,
                                 bool& p_booNifDeclaradoCorrecto) override
    {
        // Set before refusing, so that a caller who reads the flag despite the false result does
        // not find a leftover true.
        p_booNifDeclaradoCorrecto = false;
        return booRechazar(kNombre);
    }
    bool booValidarLibro(runtime::Collection&, runtime::Collection&, const std::string&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarExpedidas(const std::string&, runtime::Collection&, const std::string&,
                             runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarRecibidas(const std::string&, runtime::Collection&, const std::string&,
                             runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarInversion(const std::string&, runtime::Collection&, const std::string&,
                             runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booValidarIntracomunitarias(const std::string&, runtime::Collection&, const std::string&,
                                     runtime::Collection&) override
    {
        return booRechazar(kNombre);
    }
    bool booMotivoCalculado(bool, const std::string&, std::string&) override { return booRechazar(kNombre); }

private:
    static constexpr const char* kNombre = "clsValidaciones";
};

// The database pointer is not used, so a null one makes no difference here.
class clsGestorXMLSinInstalar final : public iGestorXML {
public:
    bool booCargarFormato(db::Database*, const std::string&) override { return booRechazar("clsGestor_XML"); }
};

class clsPresentacionSinInstalar final : public iPresentacion {
public:
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return booRechazar(kNombre); }
    bool booObtenerInternet(runtime::Collection&, bool) override { return booRechazar(kNombre); }
    bool booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection&, std::string&) override
    {
        // A refusal is not a cancellation: the flag lets the caller tell the two apart, as both
        // may come with false.
        p_booCancelado = false;
        return booRechazar(kNombre);
    }
    bool booObtenerSalidas(const std::string&) override { return booRechazar(kNombre); }

private:
    static constexpr const char* kNombre = "clsPresentacion";
};

// Whether the findings hold one of that code.
bool booHallazgoRegistrado(const runtime::Collection& p_colErrores, const char* p_strCodigo)
{
    // Entries that are not collections, or have no CODIGO, are passed over. Codes are compared as
    // trimmed text, so " 642" counts as "642".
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
    // A plain pointer back to the owner: it keeps nothing alive, and is valid only while this
    // filing exists.
    objPresentador->objPresentacion = this;
}

// Does not run Terminar: declarations that need their own ending must get it before the filing is
// destroyed.
iPresentacion::~iPresentacion() = default;

// Numbers start at 1: with three declarations, 1 to 3 are valid, and 0 or 4 give null, as does an
// item of another type. The caller does not own the result, which must not be used once Terminar
// has removed the declaration.
clsDeclaracion* iPresentacion::objDeclaracion(std::int32_t p_lngNumero) const
{
    if (p_lngNumero < 1 || p_lngNumero > colDeclaraciones.count()) return nullptr;
    const runtime::Variant* item = colDeclaraciones.find(p_lngNumero);
    return item ? item->objectAs<clsDeclaracion>().get() : nullptr;
}

// Empty when there is no presenter or object manager. A presenter without its PRESENTADOR instance
// is a failure, told by the guard, and also gives an empty text.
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
        // The sum goes to a local first, so an overflow leaves the count as it was: 2147483647
        // plus 1 fails and the count stays 2147483647.
        if (__builtin_add_overflow(m_lngNumRegDeclaracion, p_lngIncremento, &suma))
            throw platform::Failure("Overflow", 6);
        m_lngNumRegDeclaracion = suma;
    });
}

// The limit applies only when F_INTERNET is not blank: 50000 records pass, 50001 do not. The
// result starts as false, so a failure inside the guard also counts as not valid.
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
        // The result is still false here; only the second recording is skipped.
        if (!presentador && booHallazgoRegistrado(p_colErrores, codigo)) return;
        // "GRV" is not "AVI", so ColeccionarError keeps this finding even when MOSTRAR_AVISOS is
        // "N".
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
        // The validator receives the pointers as they are now; if a manager or the validator is
        // replaced later, this must run again.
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
        // An ETIQUETA already present is kept with its values, so the call can be repeated. Having
        // no object manager counts as success.
        if (!clsGestorObjetos || colOtros.find("ETIQUETA")) return true;
        return FuncionesEspecialesObjetos::booAgregarObjeto(*clsGestorObjetos, "ETIQUETA", colOtros);
    });
}

void iPresentacion::Terminar()
{
    // The presenter is emptied but not destroyed. This block is separate from the loop below, so a
    // failure here does not keep the declarations from being ended.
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
        // Outside the quiet block on purpose: a declaration whose Terminar fails is still removed,
        // so the loop always moves on. Each removal makes the next declaration number 1.
        colDeclaraciones.remove(1);
    }
}

// Each call of a factory makes a new object, owned by whoever asked for it.
Factorias factoriasSinInstalar()
{
    Factorias factorias;
    factorias.gestorXML = [] { return std::make_unique<clsGestorXMLSinInstalar>(); };
    factorias.presentacion = [] { return std::make_unique<clsPresentacionSinInstalar>(); };
    factorias.validaciones = [] { return std::make_unique<clsValidacionesSinInstalar>(); };
    return factorias;
}

}  // namespace prelmo
