// The description of one finding as the screens that list findings read it:
// object, field and additional field with their descriptions in one language,
// the code with its kind and catalogue text, the complementary text and the
// caller's additional values. A new record at every request; it is the caller's.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsPropiedadesError : public runtime::Object {
public:
    std::string typeName() const override { return "clsPropiedadesError"; }

    std::string strObjeto_Nombre;
    std::string strObjeto_Descripcion;
    std::string strObjeto_Index;
    std::string strCampo_Nombre;
    std::string strCampo_Index;
    std::string strCampo_Descripcion;
    std::string strCampo_Valor;
    std::string strCampoAdicional_Nombre;
    std::string strCampoAdicional_Index;
    std::string strCampoAdicional_Descripcion;
    std::string strCampoAdicional_Valor;
    std::string strError_Tipo;
    // The code itself, a number whatever its prefix says.
    std::int32_t strError_Codigo = 0;
    std::string strError_Descripcion;
    std::string strTextoComplementario;
    runtime::CollectionPtr colValoresAdicionales;
};
