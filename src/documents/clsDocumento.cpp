// The letter's members, person values, show operation and calls by name.
// Storage and validation are in clsDocumentoDatos.cpp.
#include "documents/clsDocumento.h"

#include "documents/PRINCIPAL.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"

namespace documents {

namespace {

VentanaDocumento& ventanaInstalada()
{
    static VentanaDocumento window;
    return window;
}

bool booArgumentoTexto(const runtime::Variant& p_Valor, std::string& p_strTexto, runtime::Error* p_Error)
{
    if (p_Valor.isObject()) return runtime::fail(p_Error, runtime::err::TypeMismatch);
    return p_Valor.toString(p_strTexto, p_Error);
}

bool booArgumentoLogico(const runtime::Variant& p_Valor, bool& p_booValor, runtime::Error* p_Error)
{
    if (p_Valor.isObject()) return runtime::fail(p_Error, runtime::err::TypeMismatch);
    return p_Valor.toBoolean(p_booValor, p_Error);
}

}  // namespace

void InstalarVentanaDocumento(VentanaDocumento p_Ventana) { ventanaInstalada() = std::move(p_Ventana); }

clsDocumento::clsDocumento(TipoDocumento p_Tipo) : m_Definicion(definicion(p_Tipo))
{
    // Texts and flags are read with no argument and written with one.
    auto text = [this](const char* name, std::string clsDocumento::*member) {
        m_Operaciones.add(name, -1, [this, member](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
            if (a.empty()) return r = runtime::Variant(this->*member), true;
            return a.size() == 1 && booArgumentoTexto(a[0], this->*member, e);
        });
    };
    auto flag = [this](const char* name, bool clsDocumento::*member) {
        m_Operaciones.add(name, -1, [this, member](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
            if (a.empty()) return r = runtime::Variant(this->*member), true;
            return a.size() == 1 && booArgumentoLogico(a[0], this->*member, e);
        });
    };
    text("strBDProgramaAyuda", &clsDocumento::strBDProgramaAyuda);
    text("strBDEscrituraTQ", &clsDocumento::strBDEscrituraTQ);
    flag("booPrimeraVez", &clsDocumento::booPrimeraVez);
    flag("booVariosModelos", &clsDocumento::booVariosModelos);
    flag("booSinEjercicioyPeriodo", &clsDocumento::booSinEjercicioyPeriodo);
    m_Operaciones.add("lngSecuencia", -1, [this](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
        if (a.empty()) return r = runtime::Variant(lngSecuencia), true;
        return a.size() == 1 && a[0].toLong(lngSecuencia, e);
    });
    const char* show = m_Definicion.tipo == TipoDocumento::Requerimiento   ? "MostrarRequerimiento"
                       : m_Definicion.tipo == TipoDocumento::Rectificacion ? "MostrarRectificacion"
                                                                           : "MostrarRecurso";
    m_Operaciones.add(show, 3, [this](platform::Arguments& a, runtime::Variant&, runtime::Error* e) {
        std::string language, model;
        bool tests = false;
        if (!booArgumentoTexto(a[0], language, e) || !booArgumentoTexto(a[1], model, e) ||
            !booArgumentoLogico(a[2], tests, e))
            return false;
        Mostrar(language, model, tests);
        return true;
    });
    using Let = void (clsDocumento::*)(bool, const std::string&);
    const std::pair<const char*, Let> lets[] = {
        {"AsignarNIF", &clsDocumento::AsignarNIF},           {"AsignarNombre", &clsDocumento::AsignarNombre},
        {"AsignarDomicilio", &clsDocumento::AsignarDomicilio}, {"AsignarNumero", &clsDocumento::AsignarNumero},
        {"AsignarPiso", &clsDocumento::AsignarPiso},         {"AsignarEscalera", &clsDocumento::AsignarEscalera},
        {"AsignarPuerta", &clsDocumento::AsignarPuerta},     {"AsignarCPO", &clsDocumento::AsignarCPO},
        {"AsignarMunicipio", &clsDocumento::AsignarMunicipio}, {"AsignarProvincia", &clsDocumento::AsignarProvincia},
        {"AsignarTelefono", &clsDocumento::AsignarTelefono}, {"AsignarEmail", &clsDocumento::AsignarEmail}};
    for (const auto& [name, let] : lets) {
        m_Operaciones.add(name, 2, [this, let = let](platform::Arguments& a, runtime::Variant&, runtime::Error* e) {
            bool representative = false;
            std::string value;
            if (!booArgumentoLogico(a[0], representative, e) || !booArgumentoTexto(a[1], value, e)) return false;
            (this->*let)(representative, value);
            return true;
        });
    }
}

clsDocumento::~clsDocumento() = default;

bool clsDocumento::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                          runtime::Error* error)
{
    return m_Operaciones.invoke(operation, arguments, result, error);
}

void clsDocumento::AsignarCampo(bool p_booRepre, const char* p_strClave, const std::string& p_strValor,
                                const char* p_strTitulo)
{
    platform::guarded(p_strTitulo, [&] {
        runtime::Collection& person = p_booRepre ? *m_colRepresentante : *m_colContribuyente;
        (p_booRepre ? m_booRepresentanteAsignado : m_booContribuyenteAsignado) = true;
        platform::guarded("AsignarCampo", [&] {
            runtime::Error error;
            platform::check(person.add(runtime::Variant(p_strValor), p_strClave, &error), error);
        });
    });
}

void clsDocumento::AsignarNIF(bool p_booRepre, const std::string& p_strNif)
{
    AsignarCampo(p_booRepre, "NIF", p_strNif, "Asignar Nif");
}
void clsDocumento::AsignarNombre(bool p_booRepre, const std::string& p_strNombre)
{
    AsignarCampo(p_booRepre, "NOM", p_strNombre, "Asignar Nombre");
}
void clsDocumento::AsignarDomicilio(bool p_booRepre, const std::string& p_strDom)
{
    AsignarCampo(p_booRepre, "VIA", p_strDom, "Asignar domicilio");
}
void clsDocumento::AsignarNumero(bool p_booRepre, const std::string& p_strNum)
{
    AsignarCampo(p_booRepre, "NUM", p_strNum, "Asignar número");
}
void clsDocumento::AsignarPiso(bool p_booRepre, const std::string& p_strPiso)
{
    AsignarCampo(p_booRepre, "PISO", p_strPiso, "Asignar Piso");
}
void clsDocumento::AsignarEscalera(bool p_booRepre, const std::string& p_strEscalera)
{
    AsignarCampo(p_booRepre, "ESC", p_strEscalera, "Asignar Escalera");
}
void clsDocumento::AsignarPuerta(bool p_booRepre, const std::string& p_strPuerta)
{
    AsignarCampo(p_booRepre, "PTA", p_strPuerta, "Asignar Puerta");
}
void clsDocumento::AsignarCPO(bool p_booRepre, const std::string& p_strCPO)
{
    AsignarCampo(p_booRepre, "CPO", p_strCPO, "Asignar CPO");
}
void clsDocumento::AsignarMunicipio(bool p_booRepre, const std::string& p_strMun)
{
    AsignarCampo(p_booRepre, "MUN", p_strMun, "Asignar municipio");
}
void clsDocumento::AsignarProvincia(bool p_booRepre, const std::string& p_strPro)
{
    AsignarCampo(p_booRepre, "PRO", p_strPro, "Asignar provincia");
}
void clsDocumento::AsignarTelefono(bool p_booRepre, const std::string& p_strTel)
{
    AsignarCampo(p_booRepre, "TEL", p_strTel, "Asignar Teléfono");
}
void clsDocumento::AsignarEmail(bool p_booRepre, const std::string& p_strEmail)
{
    AsignarCampo(p_booRepre, "EMAIL", p_strEmail, "Asignar email");
}

void clsDocumento::Mostrar(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas)
{
    const char* title = m_Definicion.strTituloMostrar;
    bool started = false;
    platform::guarded(title, [&] {
        started = PRINCIPAL::booInicializarComponente(p_booPruebas, m_Definicion.strDocumento, p_strIdioma, *this);
    });
    if (started) {
        // A new letter takes its key when it is first stored, inside that
        // insert's transaction, so two letters opened at once never share one.
        platform::guarded(title, [&] { lngSecuencia = 0; });
        platform::guarded(title, [&] {
            if (m_booContribuyenteAsignado) PRINCIPAL::CompletarPersona(*m_colContribuyente);
            if (m_booRepresentanteAsignado) PRINCIPAL::CompletarPersona(*m_colRepresentante);
        });
        platform::guarded(title, [&] {
            if (m_Definicion.tipo == TipoDocumento::Recurso) m_strModelo = p_strModelo;
        });
        platform::guarded(title, [&] {
            if (ventanaInstalada())
                ventanaInstalada()(*this, m_colContribuyente, m_colRepresentante, p_strIdioma.substr(0, 1),
                                   p_strModelo);
        });
    }
    PRINCIPAL::LiberarObjetosGlobales();
}

runtime::Collection& instancia(runtime::Collection& p_colDatos, const std::string& p_strObjeto)
{
    const runtime::Variant* item = p_colDatos.find(p_strObjeto);
    runtime::Collection* instance = item ? item->collectionPtr() : nullptr;
    if (!instance) platform::raiseFailure(runtime::err::InvalidCall);
    return *instance;
}

}  // namespace documents
