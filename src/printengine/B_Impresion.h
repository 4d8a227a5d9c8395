// What printed fields need of the printer output: the alignment of a value in
// its box and the drawing of a value. The drawing goes to the printer surface
// installed here; the printer output library installs the real one, and until
// then a recorder of the values drawn stands in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace printengine {

class ClsProcesadorImpresion;

class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;
    virtual void ImprimirValor(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngX, std::int32_t p_lngY,
                               const std::string& p_strTipo, const std::string& p_strValor) = 0;
};

// The stand-in: keeps every value it is asked to draw.
class PrinterSurfaceRecorder : public PrinterSurface {
public:
    struct Drawn {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::string tipo;
        std::string valor;
    };
    std::vector<Drawn> valores;
    void ImprimirValor(ClsProcesadorImpresion&, std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strTipo,
                       const std::string& p_strValor) override
    {
        valores.push_back({p_lngX, p_lngY, p_strTipo, p_strValor});
    }
};

// Installs the surface values are drawn on (null: the recorder); returns the
// previous one.
std::shared_ptr<PrinterSurface> installPrinterSurface(std::shared_ptr<PrinterSurface> surface);
PrinterSurface& printerSurface();

namespace B_Impresion {

// Widths count characters. A value at least as long as the width keeps its
// last (right) or first (centre, left) characters; a shorter one is filled
// with blanks, the odd blank of a centred value placed by rounding half to even.
std::string strAlinearDerecha(const std::string& p_strValor, std::int16_t p_intLongitud);
std::string strAlinearCentro(const std::string& p_strValor, std::int16_t p_intLongitud);
std::string strAlinearIzquierda(const std::string& p_strValor, std::int16_t p_intLongitud);
// By alignment code: "D" right, "C" centre, anything else left.
std::string Alinear(const std::string& p_strValor, const std::string& p_strAlineacion, std::int16_t p_intLongitud);

// Draws one value on the installed printer surface.
void Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngX, std::int32_t p_lngY,
                             const std::string& p_strTipo, const std::string& p_strValor);

}  // namespace B_Impresion

}  // namespace printengine
