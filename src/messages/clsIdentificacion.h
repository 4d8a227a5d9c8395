// A small list of text values under field-name keys, compared after trimming
// and in capitals. Keys and values come back normalised in the caller's
// variables, as they are stored.
#pragma once

#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsIdentificacion : public runtime::Object {
public:
    std::string typeName() const override { return "clsIdentificacion"; }

    // Refuses a key already present (box "Agregar Clave").
    bool booAgregarClave(std::string& p_strCampo, std::string& p_strValorCampo);
    // The value, or "" after the box "Valor Clave" when the key is missing.
    std::string strValorClave(std::string& p_strCampo);

private:
    runtime::Collection m_colClaves;
};
