// The common transmission format: an ENVIO envelope with its shipment
// header, one DECLAR declaration with its header and the printed boxes
// grouped by page. The header sections are a catalogue of fields, each
// valued from the caller's values by object and property, a literal or a
// code computed when the file is written. Header values are written as XML
// text (every markup character as a reference) in ISO-8859-1, the encoding
// the file declares; a value that has no character there fails the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printengine/clsFicFC_XML.h"
#include "runtime/Collection.h"
#include "xmlformat/clsConversorPartidas.h"

namespace xmlformat {

class FilePass;

class clsGeneradorFtoComun : public printengine::clsGeneradorFtoComun {
public:
    clsGeneradorFtoComun();

    std::string strEjercicio = "2008";
    std::string strPeriodo = "Anual";
    std::string strIdioma = "C";
    std::string strHash = "TEST";
    // Shared with the caller, never copied: later changes are seen.
    runtime::CollectionPtr colValoresObjetoPropiedad;

    void ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun,
                                std::string& p_strTipoComun, std::string& p_strValorErrorConversion) override;
    void ConversionComun_Ardena(std::int32_t p_lngNumParComun, std::int32_t p_lngNumSecComun,
                                std::int32_t& p_lngNumParArdena, std::int32_t& p_lngNumSecArdena,
                                std::string& p_strTipoArdena);
    bool booAgregarSeccion(const std::string& p_strNombre, const std::string& p_strDescripcion);
    // The page data at that path becomes the finished file under the same
    // path (or p_strSalida when given); on any failure the page data stays
    // as it was.
    bool booGenerarFichero(const std::string& p_strFicheroDatos, const std::string& p_strSalida = {});
    // "CABECERA:MODELO" of the values, looked up afresh each time.
    std::string strModelo() const override;

private:
    struct Campo {
        std::string CAM_NOMBRE;
        std::string CAM_DESCRIPCION;
        std::int32_t CAM_TIPO_VALOR;
        std::string CAM_DEF_VALOR;
    };
    struct Seccion {
        std::string SEC_NOMBRE;
        std::string SEC_DESCRIPCION;
        std::vector<Campo> SEC_CAMPOS;
    };

    struct SinDefinir {};
    explicit clsGeneradorFtoComun(SinDefinir);  // with no sections yet
    bool booDefinirFormato();
    bool booAgregarCampo(const std::string& p_strSeccion, const std::string& p_strCampo,
                         const std::string& p_strDescripcion, std::int32_t p_lngTipo, const std::string& p_strDefinicion);
    Seccion* objSeccion(const std::string& p_strNombre);
    bool booValorObjetoPropiedad(const std::string& p_strReferencia, std::string& p_strValor) const;
    bool booValorCodificado(const std::string& p_strCodigo, std::string& p_strValor) const;
    bool booGenerarSeccion(const std::string& p_strNombre, std::vector<std::string>& p_colLineas, int p_intNivel);
    bool booGenerarCampo(const Campo& p_Campo, std::vector<std::string>& p_colLineas, int p_intNivel);
    static void GenerarSeccionVacia(const std::string& p_strNombre, std::vector<std::string>& p_colLineas,
                                    int p_intNivel);
    bool booEscribirLinea(FilePass& p_Salida, const std::string& p_strLinea);
    bool booEscribirLineas(FilePass& p_Salida, const std::vector<std::string>& p_colLineas);
    bool booIncorporarFichero(FilePass& p_Salida, const std::string& p_strFichero, int p_intNivel);

    std::vector<Seccion> colSecciones;
    clsConversorPartidas objConversorPartidas;
};

// 3 × level blanks.
std::string strSangria(int p_intNivel);

}  // namespace xmlformat
