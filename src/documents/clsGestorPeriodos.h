// The period manager of a letter: the models with their years and periods,
// the tax concepts and the tax body, read once from the caller's reference
// database (periods from the component's definitions) and then answered from
// memory. It fills the three lists of a header form (concept, year, period)
// through ListasCabecera, so the same code serves the three header forms.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace data {
class clsInterfazAlmacDAO36;
}

namespace documents {

// The list control array cbo of a header form: 0 concepts, 1 years, 2
// periods (item data: the period's order number). Positions count from 0.
class ListasCabecera {
public:
    enum { Conceptos = 0, Ejercicios = 1, Periodos = 2 };
    virtual ~ListasCabecera() = default;
    virtual void Limpiar(int p_intLista) = 0;
    // Adds an entry at the end; its position.
    virtual int lngAgregar(int p_intLista, const std::string& p_strTexto, std::int32_t p_lngDato) = 0;
    virtual int lngEntradas(int p_intLista) const = 0;
    virtual std::string strTexto(int p_intLista, int p_intPosicion) const = 0;
    virtual std::int32_t lngDato(int p_intLista, int p_intPosicion) const = 0;
    // Selects the entry; a selection runs the form's list handler.
    virtual void Seleccionar(int p_intLista, int p_intPosicion) = 0;
};

class clsGestorPeriodos : public runtime::Object {
public:
    std::string typeName() const override { return "clsGestorPeriodos"; }

    // Reads everything at once; each query that fails counts as one without rows.
    void Inicializar(data::clsInterfazAlmacDAO36& p_objInterfazBaseDatos, const std::string& p_strIdioma);
    std::string strDescripcionConcepto(const std::string& p_strConceptoOrigen, const std::string& p_strIdioma);
    std::string strDescripcionOrgano(const std::string& p_strIdioma);
    // The model of the concept at that position of the concept list (0 first).
    std::string strObtenerModeloporIndice(std::int32_t p_lngIndex);

    void CargarListaEjercicios(ListasCabecera& p_Form, const std::string& p_strEjercicio,
                               const std::string& p_strModelo);
    void CargarListaPeriodos(ListasCabecera& p_Form, const std::string& p_strPeriodo, const std::string& p_strModelo,
                             const std::string& p_strEjercicio);
    void CargarListaConceptos(ListasCabecera& p_Form, const std::string& p_strModelo, const std::string& p_strIdioma);
    void MostrarValoresCombo(ListasCabecera& p_Form, const std::string& p_strModelo, const std::string& p_strEjercicio,
                             const std::string& p_strPeriodo, bool p_booSinEjercicioyPeriodo);
    // The digits of the trimmed text, in order ("Modelo 340" gives "340").
    static std::string strObtenerModelo(const std::string& p_strTexto);

private:
    runtime::CollectionPtr colEjercicios = runtime::Collection::create();
    runtime::CollectionPtr colPeriodos = runtime::Collection::create();
    runtime::CollectionPtr colConceptos = runtime::Collection::create();
    std::string strOrganoCas;
    std::string strOrganoEus;
};

}  // namespace documents
