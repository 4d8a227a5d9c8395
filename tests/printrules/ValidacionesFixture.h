// What the validator's tests share: the run's managers loaded from the
// reference database, a filing object holding the code lists and one
// declaration, and records written field by field into their fixed width,
// then split by the format engine as the driver splits them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/clsValidaciones.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Collection.h"

namespace printrulestest {

// Field name of the record format and its value; a value as wide as the
// field goes in as it stands, any other is padded as the field's type asks.
using Campos = std::vector<std::pair<std::string, std::string>>;

// A filing object with nothing to make: the validator only reads it.
class PresentacionPrueba final : public prelmo::iPresentacion {
public:
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
    bool booObtenerInternet(runtime::Collection&, bool) override { return true; }
    bool booSeleccionarUnidad(bool&, runtime::Collection&, std::string&) override { return true; }
    bool booObtenerSalidas(const std::string&) override { return true; }
};

class ValidacionesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The record of format p_strFormato ("1" declarant, "2" to "5" books):
    // every field blank (zeros for numbers) but the ones given.
    std::string strRegistro(const std::string& p_strFormato, const Campos& p_Campos) const;
    // A valid record of the kind, changed by p_Cambios.
    std::string strDeclarante(const Campos& p_Cambios = {}) const;
    std::string strLibro(const std::string& p_strFormato, const Campos& p_Cambios = {}) const;
    // The record split into its values per object (texts, as read).
    runtime::Collection colMAO(const std::string& p_strRegistro, const std::string& p_strFormato) const;
    // The record's object instances, as the driver copies them into memory
    // (its amounts formatted first).
    runtime::Collection colInstancias(const std::string& p_strRegistro, const std::string& p_strFormato);
    // The declaration in process takes this declarant record.
    void Declarante(const Campos& p_Cambios);

    // The presenter's instance of a presenter record. The dictionary gives
    // the presenter no period and no representative, which its checks read:
    // here it gets both, as the declarant has them.
    runtime::Collection colPresentador(const Campos& p_Cambios, const std::string& p_strPeriodo);
    // The presenter record as loaded before the declarants.
    void PresentadorCargado(const runtime::Collection& p_colPresentador);

    // One value of an instance, written as the copy into memory would hold it.
    void Asignar(runtime::Collection& p_colInstancias, const std::string& p_strObjeto,
                 const std::string& p_strPropiedad, const runtime::Variant& p_Valor);
    // The code list without one of its codes, for the rest of the test.
    void ListaSin(prelmo::Lista p_Lista, const std::string& p_strCodigo);

    void Idioma(const std::string& p_strIdioma);
    void Parametro(const std::string& p_strNombre, const std::string& p_strValor);
    // Writes the parameter file's own section (XUQ, MOTIVO).
    void FicheroParametros(const std::string& p_strXUQ, const std::string& p_strMotivo);

    // The findings so far: codes in order, and one finding's text.
    std::vector<std::string> codigos() const;
    std::string texto(int p_lngPosicion) const;  // from 1
    std::string campo(int p_lngPosicion, const char* p_strCampo) const;
    std::string tipo(int p_lngPosicion) const { return campo(p_lngPosicion, "TIPO"); }
    int numero(int p_lngPosicion) const;

    std::unique_ptr<db::Database> m_Dtb;
    std::unique_ptr<db::Database> m_DtbDiccionario;
    formats::clsProcesadorFicheros m_Procesador;
    objects::clsgestorObjetos m_Objetos;
    printservices::clsGestorMensajes m_Mensajes;
    printservices::clsGestorParametros m_Parametros;
    std::unique_ptr<printservices::ClsGestorErrores> m_Errores;
    std::vector<prelmo::clsLstDescrip> m_Listas;
    std::vector<std::unique_ptr<prelmo::clsLstDescrip>> m_ListasCambiadas;
    std::unique_ptr<PresentacionPrueba> m_Presentacion;
    printrules::clsValidaciones* v = nullptr;  // owned by the filing object
    runtime::Collection errores;
};

}  // namespace printrulestest
