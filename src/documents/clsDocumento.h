// The one design of the three letters: its public members in the order of
// its interface, the person values a caller may preset, the show operation,
// and the letter's storage and validation. clsRequerimiento,
// clsRectificacion and clsRecurso are this class with their kind; callers
// create them by class identifier and reach them by member name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "documents/DocumentTypes.h"
#include "documents/clsGestorPeriodos.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace documents {

class clsDocumento;

// The letter's main window, shown modally: the letter, its two person
// collections, the one-letter language and the model. The forms library
// installs it; without it the show operation shows no window.
using VentanaDocumento =
    std::function<void(clsDocumento& p_objCarta, const runtime::CollectionPtr& p_colContribuyente,
                       const runtime::CollectionPtr& p_colRepresentante, const std::string& p_strIdioma,
                       const std::string& p_strModelo)>;
void InstalarVentanaDocumento(VentanaDocumento p_Ventana);

class clsDocumento : public runtime::Object, public platform::Dispatchable {
public:
    explicit clsDocumento(TipoDocumento p_Tipo);
    ~clsDocumento() override;
    std::string typeName() const override { return m_Definicion.strClase; }

    const DefinicionDocumento& Definicion() const { return m_Definicion; }

    bool booPrimeraVez = true;
    std::int32_t lngSecuencia = 0;
    bool booVariosModelos = false;
    std::string strBDProgramaAyuda;
    std::string strBDEscrituraTQ;
    bool booSinEjercicioyPeriodo = false;
    std::shared_ptr<clsGestorPeriodos> objPeriodo = std::make_shared<clsGestorPeriodos>();

    void AsignarNIF(bool p_booRepre, const std::string& p_strNif);
    void AsignarNombre(bool p_booRepre, const std::string& p_strNombre);
    void AsignarDomicilio(bool p_booRepre, const std::string& p_strDom);
    void AsignarNumero(bool p_booRepre, const std::string& p_strNum);
    void AsignarPiso(bool p_booRepre, const std::string& p_strPiso);
    void AsignarEscalera(bool p_booRepre, const std::string& p_strEscalera);
    void AsignarPuerta(bool p_booRepre, const std::string& p_strPuerta);
    void AsignarCPO(bool p_booRepre, const std::string& p_strCPO);
    void AsignarMunicipio(bool p_booRepre, const std::string& p_strMun);
    void AsignarProvincia(bool p_booRepre, const std::string& p_strPro);
    void AsignarTelefono(bool p_booRepre, const std::string& p_strTel);
    void AsignarEmail(bool p_booRepre, const std::string& p_strEmail);

    // MostrarRequerimiento, MostrarRectificacion or MostrarRecurso.
    void Mostrar(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);

    // p_colDatos becomes a fresh instance of the letter's object.
    bool booNuevo(runtime::Collection& p_colDatos);
    // Stores one section through the connection: an insert while the letter
    // is new (a new letter takes its key inside the insert's transaction:
    // the highest stored one plus 1), an update otherwise.
    bool booMEM_BAS(runtime::Collection& p_colDatos, const std::string& p_strIdioma,
                    const std::string& p_strConexion, bool p_booAlta, bool p_booPersona);
    // The letter stored under lngSecuencia, with its persons.
    bool booBAS_MEM(runtime::Collection& p_colDatos);
    // Checks one section ("" the whole letter) and shows the first finding.
    bool booValidar(runtime::Collection& p_colDatos, const std::string& p_strIdioma, std::string& p_strCampo,
                    const std::string& p_strForm);
    // The derived texts printed with the letter, in the language.
    void ObtenerValoresCalculados(runtime::Collection& p_colDatos, const std::string& p_strIdioma);

    const runtime::CollectionPtr& colContribuyente() const { return m_colContribuyente; }
    const runtime::CollectionPtr& colRepresentante() const { return m_colRepresentante; }
    bool booContribuyenteAsignado() const { return m_booContribuyenteAsignado; }
    bool booRepresentanteAsignado() const { return m_booRepresentanteAsignado; }
    // The model handed to the show operation (the appeal keeps it).
    const std::string& strModelo() const { return m_strModelo; }
    void strModelo(const std::string& p_strModelo) { m_strModelo = p_strModelo; }

    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    void AsignarCampo(bool p_booRepre, const char* p_strClave, const std::string& p_strValor, const char* p_strTitulo);
    // The next free key of the kind's table; false when it cannot be read.
    bool booSiguienteSecuencia(std::int32_t& p_lngSecuencia);
    void BooleanToCheck(const std::string& p_strPropiedad, runtime::Collection& p_colInstancia);

    const DefinicionDocumento& m_Definicion;
    runtime::CollectionPtr m_colContribuyente = runtime::Collection::create();
    runtime::CollectionPtr m_colRepresentante = runtime::Collection::create();
    bool m_booContribuyenteAsignado = false;
    bool m_booRepresentanteAsignado = false;
    std::string m_strModelo;
    platform::Dispatcher m_Operaciones;
};

// The letter's instance in a data collection; raises when it is missing.
runtime::Collection& instancia(runtime::Collection& p_colDatos, const std::string& p_strObjeto);

class clsRequerimiento : public clsDocumento {
public:
    clsRequerimiento() : clsDocumento(TipoDocumento::Requerimiento) {}
};

class clsRectificacion : public clsDocumento {
public:
    clsRectificacion() : clsDocumento(TipoDocumento::Rectificacion) {}
};

class clsRecurso : public clsDocumento {
public:
    clsRecurso() : clsDocumento(TipoDocumento::Recurso) {}
};

}  // namespace documents
