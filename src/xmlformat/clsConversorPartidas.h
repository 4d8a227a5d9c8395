// Box numbers between the treasury's own printed forms and the common
// format. The table is fixed and depends on the model: rows for "220", rows
// for every other model, and rows for all. The first line of the 2025-2029
// list of model 220 goes to the single boxes 2020-2024 only once per
// converter: after box 2029 of it has been converted, it passes unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace xmlformat {

class clsConversorPartidas {
public:
    struct Conversion {
        std::int32_t NP_ARDENA = 0;
        std::int32_t NS_ARDENA = 0;
        std::string TP_ARDENA;
        std::int32_t NP_COMUN = 0;
        std::int32_t NS_COMUN = 0;
        std::string TP_COMUN;
        std::string VEC_COMUN;
        bool GENERABLE_ARDENA = true;
        bool CONVERSION_UNICA = false;
        bool ULTIMO_INDICADOR = false;
    };

    bool booAgregada = false;

    void AgregarConversiones(const std::string& p_strModelo);
    void ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun,
                                std::string& p_strTipoComun, std::string& p_strVecComun);
    void ConversionComun_Ardena(std::int32_t p_lngNumParComun, std::int32_t p_lngNumSecComun,
                                std::int32_t& p_lngNumParArdena, std::int32_t& p_lngNumSecArdena,
                                std::string& p_strTipoArdena, bool& p_booGenerable);

    static std::string strClaveConversion(std::int32_t p_lngPartida, std::int32_t p_lngSecuencia);
    std::size_t lngFilas() const { return m_filas.size(); }

private:
    void AgregarConversion(std::int32_t p_NP_ARDENA, std::int32_t p_NS_ARDENA, const std::string& p_TP_ARDENA,
                           std::int32_t p_NP_COMUN, std::int32_t p_NS_COMUN, const std::string& p_TP_COMUN,
                           const std::string& p_VEC_COMUN, bool p_GENERABLE_ARDENA = true,
                           bool p_CONVERSION_UNICA = false, bool p_ULTIMO_INDICADOR = false);
    const Conversion* buscar(const std::unordered_map<std::string, const Conversion*>& p_col, std::int32_t p_lngPartida,
                             std::int32_t p_lngSecuencia) const;

    std::vector<std::unique_ptr<Conversion>> m_filas;
    std::unordered_map<std::string, const Conversion*> colConversionesArdena;
    std::unordered_map<std::string, const Conversion*> colConversionesComun;
    bool booConversionUnicaCompletada = false;
};

}  // namespace xmlformat
