// One element definition of the internet filing file, as a row of the
// definition table gives it: its name, the counter of its value, a fixed
// value, its printable and processed marks, the detail table that repeats it
// and whether it is written at all.
#pragma once

#include <cstdint>
#include <string>

namespace transmission {

class clsCampo_XML {
public:
    std::string strNombre;
    std::int32_t lngLongitud = 0;
    std::int32_t lngContador = 0;
    std::string strVDefecto;
    std::string strObjeto;
    std::string strPropiedad;
    bool booImprimible = false;
    bool booTratable = false;
    std::string strFTO_XML;
    std::string strTabla;
    std::string strFormatoNombre;
    bool booGenerable = false;
    bool booBiling = false;

    bool booCampoTabla() const { return !strTabla.empty(); }
};

}  // namespace transmission
