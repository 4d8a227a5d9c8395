// One object of the error catalogue (a data-dictionary entity such as
// DECLARANTE): its descriptions, its order among the objects and its fields,
// keyed by field name without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "messages/clsDefCampo.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsDefObjeto : public runtime::Object {
public:
    std::string typeName() const override { return "clsDefObjeto"; }

    // The field of that name (normalised into the caller's variable), or null
    // after the box "Propiedad Obtener Campo".
    std::shared_ptr<clsDefCampo> objCampo(std::string& p_strNombreCampo) const;
    std::shared_ptr<clsDefCampo> objCampo(const std::string& p_strNombreCampo) const;

    std::string strNombre;
    std::string strDesCas;
    std::string strDesEus;
    std::int32_t lngOrden = 0;
    runtime::CollectionPtr colCampos = runtime::Collection::create();
};
