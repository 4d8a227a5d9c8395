// One printed document of the definition: its code, description and the marks
// its pages may give values to.
#pragma once

#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace printengine {

class clsDocumentoImpresion : public runtime::Object {
public:
    std::string typeName() const override { return "clsDocumentoImpresion"; }

    std::string strCodigo;
    std::string strDescripcion;
    // The registered mark names, each under its own name; none until loaded.
    const runtime::CollectionPtr& colMarcasRegistradas() const { return m_colMarcas; }
    bool booAsignarPopiedades(const runtime::Collection& p_Datos);
    bool booMarcaRegistrada(const std::string& p_strMarca) const;

private:
    runtime::CollectionPtr m_colMarcas;
};

}  // namespace printengine
