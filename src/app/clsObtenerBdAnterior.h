// Finds the previous year's user database: through the installed program
// registered in XUQ.INI under one of the given codes (its network folder for
// a network installation), else, when the user agrees, through the file
// chooser. A file is taken only when it is a user database of the expected
// layout.
#pragma once

#include "runtime/Object.h"

#include <deque>
#include <string>

class clsObtenerBdAnterior : public runtime::Object {
public:
    std::string typeName() const override { return "clsObtenerBdAnterior"; }

    std::string strBaseDatosEscritura;
    std::string StrFicheroINI;
    std::string strRutaInstalacionDefecto;
    std::string strTituloAplicacion;
    // Codes tried in order; the search consumes them.
    std::deque<std::string> colCodigos;
    bool booOmitirPregunta = false;

    bool booObtenerBdEjAnterior(std::string& p_strBD);

private:
    std::string strRutaCandidata(const std::string& p_strCodigo);
};
