// Named text variables and their replacement in texts read from the reference
// database: {$NAME$} becomes the value, {$NAME+n$} and {$NAME-n$} the value
// plus or minus n as numbers ({$EJERCICIO-1$} is the year before the fiscal
// year). Names are stored trimmed and in capitals and matched exactly.
#pragma once

#include <string>
#include <vector>

#include "runtime/Collection.h"

class clsGestorVariables {
public:
    clsGestorVariables();

    // Registers a variable; a name already registered is refused with a box
    // titled "booAgregarVariable" and keeps its first value.
    bool booAgregarVariable(const std::string& p_strNombre, const std::string& p_strValor);
    // The text with the references of the registered variables replaced; the
    // text unchanged when a step fails (shown under "strReemplazarVariables").
    std::string strReemplazarVariables(const std::string& p_strCadena) const;

private:
    // Records with "NOMBRE" and "VALOR", in order of registration, keyed by name.
    runtime::Collection m_colVariables;
    // The operators tried for each variable, in this order.
    std::vector<std::string> m_colOperadores;
};
