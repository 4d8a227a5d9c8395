// The name code of a natural person for the payment records: the first
// letters of the first three words of the name that are not particles,
// after the name has been written in capitals, without accents, with the Ñ
// older data lost put back and the common abbreviations written out.
#pragma once

#include <string>

class clsConvAnagr {
public:
    // Up to eight characters (four, three and one of the three words); True
    // also when no word is left. An empty or blank name gives False quietly.
    bool booGenerarAnagrama(const std::string& p_strNombreOrig, std::string& p_strAnagrama);

    bool booDescomponerNombre(const std::string& p_strNombre, std::string& p_strTercera, std::string& p_strPrimera,
                              std::string& p_strSegunda);
    // "" after a failure.
    std::string strSustituirNombres(const std::string& p_strNombre);
    std::string strEquivalencias(const std::string& p_strTexto);
};
