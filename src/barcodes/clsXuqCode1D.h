// The three records of a payment document (identification F01, receipt F02,
// accounting data F03) and their EAN-128 bitmaps. The layouts are built in;
// XUQCODE1D.INI of the settings folder may change their constants. The
// bitmaps are drawn by a renderer that the forms library installs; their
// names are given here.
#pragma once

#include "runtime/Currency.h"
#include "runtime/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class clsXuqCode1D : public runtime::Object {
public:
    // Draws a record as an EAN-128 picture into the file p_strBMP (a name
    // ending in ".bmp", already made), the control p_lngAncho twips wide.
    class Renderer {
    public:
        virtual ~Renderer() = default;
        virtual bool booObtenerCodigoBarras(const std::string& p_strRegistro, const std::string& p_strBMP,
                                            std::int32_t p_lngAncho) = 0;
    };
    // The renderer every instance uses; returns the previous one.
    static std::shared_ptr<Renderer> installRenderer(std::shared_ptr<Renderer> renderer);

    clsXuqCode1D();
    std::string typeName() const override { return "clsXuqCode1D"; }

    bool booGenerarEtiquetas(const std::string& p_strModelo, const std::string& p_strNif, bool p_booPF,
                             const std::string& p_strNombre, std::int32_t p_lngEjDevengo,
                             const std::string& p_strPeriodo, runtime::Currency p_curResultado,
                             std::string& p_strIdentificativo_REG, std::string& p_strIdentificativo_BMP,
                             std::string& p_strJustificante_REG, std::string& p_strJustificante_BMP,
                             std::string& p_strDatosContables_REG, std::string& p_strDatosContables_BMP);
    // Any record as a bitmap named with its printed size in twips (third and
    // fourth "_" fields); p_strArchivo is the file written, unchanged on failure.
    bool booObtenerBMP_EAN128(const std::string& p_strRegistro, std::string& p_strArchivo,
                              std::int32_t p_lngAnchoImpresion, std::int32_t p_lngAltoImpresion,
                              std::int32_t p_lngAnchoOCX);

    // The record of a format from the values (by field name); "" after a box.
    std::string strGenerarRegistro(const std::string& p_strFormato,
                                   const std::map<std::string, std::string>& p_colValores) const;
    std::string strValorDefecto(const std::string& p_strFormato, const std::string& p_strCampo) const;

    struct Campo {
        std::string NOMBRE;
        std::int32_t LONGITUD;
        std::int16_t ALINEACION;
        std::int16_t TIPO;
        bool VALOR_CONSTANTE;
        std::string VALOR_DEFECTO;
    };
    struct Formato {
        std::string NOMBRE;
        std::string CODIGO_BMP;
        std::int32_t ANCHO_BMP;
        std::int32_t ALTO_BMP;
        std::int32_t ANCHO_OCX;
        std::vector<Campo> CAMPOS;
    };

private:
    bool booObtenerBMP(const std::string& p_strFormato, const std::string& p_strJustificante8,
                       const std::string& p_strRegistro, std::string& p_strArchivo);
    // Names the file, has the renderer draw it, deletes it on failure.
    bool booDibujar(const std::string& titulo, const std::string& base, const std::string& p_strRegistro,
                    std::int32_t anchoOcx, std::string& p_strArchivo);
    void CargarFormatos();
    void AgregarFormato(const std::string& nombre, const std::string& codigo, std::int32_t ancho, std::int32_t alto,
                        std::int32_t anchoOcx);
    void AgregarCampo(const std::string& formato, const std::string& campo, std::int32_t longitud,
                      std::int16_t alineacion, std::int16_t tipo, const std::string& defecto, bool constante);

    std::string strRutaIni_;
    std::map<std::string, Formato> colFormatos_;
};

namespace barcodes {
// The receipt number's check digit: "1".."7" (a remainder of 0 gives "7").
std::string strDigitoControl(const std::string& p_strBase12, const std::string& p_strEmisor);
// IMPORTE: the whole hundredths of a positive amount ("" for none or a
// negative one); false when they need more than twelve digits.
bool booImporte(runtime::Currency p_curImporte, std::string& p_strDigitos);
// The receipt number: the last n decimal digits of the digest's hex text.
std::string strDigitosFinales(const std::string& p_strDigest, std::size_t n);
}  // namespace barcodes
