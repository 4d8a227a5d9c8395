// Boxes added to the XML print file from the reinvestment table: a page that
// carries one of a year's four data boxes gets that year's label and
// coefficient boxes right after it, once per page. The table covers boxes
// 1814 to 1993, six a year; only the data boxes are ever printed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace xmlformat {

class clsGenDatRein {
public:
    clsGenDatRein();

    std::string strModelo;

    void ClearRegistroPagina() { colRegistroPagina.clear(); }
    // p_colPartida: the inner lines of one PARTIDA element, trimmed; the
    // lines of the elements to add are appended to p_colRegistrosExtras.
    void ControlDatosReinvesion(const std::vector<std::string>& p_colPartida,
                                std::vector<std::string>& p_colRegistrosExtras);

    // The tag and value of one line ("<CODIGO>1815</CODIGO>": CODIGO, 1815).
    static void LeerEtiquetaXML(const std::string& p_strLinea, std::string& p_strEtiqueta, std::string& p_strValor);
    // A number read from the start of a text, rounded half to even; 0 when none.
    static std::int32_t lngNumero(const std::string& p_strTexto);

private:
    struct Entrada {
        std::int32_t PARTIDA_ORIGEN;
        std::int32_t PARTIDA_A_GENERAR;
        std::string VALOR;
        std::string TIPO;
    };
    using InfoGenerable = std::unordered_map<std::int32_t, std::vector<Entrada>>;
    // The boxes each data box brings are the same for every file: the table
    // is built once and shared, not again for each file closed.
    static const InfoGenerable& infoGenerable();
    static void ConfigurarInfoGenerable(InfoGenerable& p_colInfo);
    static void AgregarCON(InfoGenerable& p_colInfo, const std::string& p_strEtiqueta,
                           std::int32_t p_lngPartidaEtiqueta, const std::string& p_strTipoEtiqueta,
                           const std::string& p_strCoeficiente, std::int32_t p_lngPartidaCoeficiente,
                           const std::string& p_strTipoCoeficiente, const std::string& p_strDatos);
    void GenerarPartida(const Entrada& p_Entrada, std::vector<std::string>& p_colLineas);

    const InfoGenerable* colInfoGenerable;
    std::unordered_set<std::int32_t> colRegistroPagina;
};

}  // namespace xmlformat
