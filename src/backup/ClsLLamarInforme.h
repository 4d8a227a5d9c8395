// Opens the backup contents report over the databases of a restore and waits
// until it is closed: the caller sets the fields, registers the query names
// the report may run, calls MostrarFormularioInforme and reads booAceptar.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <string>

class ClsLLamarInforme : public runtime::Object {
public:
    ClsLLamarInforme();
    std::string typeName() const override { return "ClsLLamarInforme"; }

    std::string strIdioma;
    bool booAceptar = false;
    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strTituloListaElementos;
    std::string strTituloNumElementos;

    void setStrRutaCs(const std::string& p_strRutaCs) { m_strRutaCs = p_strRutaCs; }
    const std::string& strRutaCs() const { return m_strRutaCs; }

    // Registers a query name (item and key); a name registered before, in
    // any case, is refused with its message.
    bool booAgregarConsultas(const std::string& p_strNombreConsultas);
    // Shows the report and returns when it has been closed.
    void MostrarFormularioInforme();

    // The registered names, shared with the report window.
    const runtime::CollectionPtr& colConsultas() const { return m_colConsultas; }

private:
    std::string m_strRutaCs;
    runtime::CollectionPtr m_colConsultas;
};
