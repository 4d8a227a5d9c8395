// One error code of the catalogue: its texts in both languages (placeholders
// replaced at loading), its display order and its severity as read. The
// severity tests accept the three-letter codes too and ignore case and blanks.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Object.h"

class clsGestorErrores;

class clsDefError : public runtime::Object {
public:
    std::string typeName() const override { return "clsDefError"; }

    std::int32_t lngCodigo = 0;
    std::string strDesCas;
    std::string strDesEus;
    std::int32_t lngOrden = 0;
    std::string strTipo;

    // "GRAVE", "AVISO" or "MENSAJE", after trimming and in any case.
    bool booValidarTipoError(const std::string& p_strTipo) const;
    bool booEsAviso(const clsGestorErrores& p_objGesErrores) const;
    bool booEsGrave(const clsGestorErrores& p_objGesErrores) const;
    bool booEsMensaje(const clsGestorErrores& p_objGesErrores) const;
};
