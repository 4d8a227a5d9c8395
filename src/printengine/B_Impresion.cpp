// Alignment of printed values and the surface they are drawn on.
#include "printengine/B_Impresion.h"

#include "runtime/Text.h"

#include <cmath>

namespace printengine {

namespace {

std::shared_ptr<PrinterSurface>& surface()
{
    static std::shared_ptr<PrinterSurface> current = std::make_shared<PrinterSurfaceRecorder>();
    return current;
}

std::size_t widthOf(std::int16_t length)
{
    return length < 0 ? 0 : static_cast<std::size_t>(length);
}

}  // namespace

std::shared_ptr<PrinterSurface> installPrinterSurface(std::shared_ptr<PrinterSurface> next)
{
    std::shared_ptr<PrinterSurface> previous = surface();
    surface() = next ? std::move(next) : std::make_shared<PrinterSurfaceRecorder>();
    return previous;
}

PrinterSurface& printerSurface()
{
    return *surface();
}

namespace B_Impresion {

std::string strAlinearDerecha(const std::string& p_strValor, std::int16_t p_intLongitud)
{
    const std::size_t width = widthOf(p_intLongitud);
    const std::size_t length = runtime::charCount(p_strValor);
    if (length >= width) return std::string(runtime::rightChars(p_strValor, width));
    return std::string(width - length, ' ') + p_strValor;
}

std::string strAlinearCentro(const std::string& p_strValor, std::int16_t p_intLongitud)
{
    const std::size_t width = widthOf(p_intLongitud);
    const std::size_t length = runtime::charCount(p_strValor);
    if (length >= width) return std::string(runtime::leftChars(p_strValor, width));
    const std::size_t missing = width - length;
    // Half the blanks after, the half rounded to even, the rest in front:
    // 3 missing give 1 in front and 2 after, 5 give 3 in front and 2 after.
    const auto after = static_cast<std::size_t>(std::nearbyint(static_cast<double>(missing) / 2.0));
    return std::string(missing - after, ' ') + p_strValor + std::string(after, ' ');
}

std::string strAlinearIzquierda(const std::string& p_strValor, std::int16_t p_intLongitud)
{
    const std::size_t width = widthOf(p_intLongitud);
    const std::size_t length = runtime::charCount(p_strValor);
    if (length >= width) return std::string(runtime::leftChars(p_strValor, width));
    return p_strValor + std::string(width - length, ' ');
}

std::string Alinear(const std::string& p_strValor, const std::string& p_strAlineacion, std::int16_t p_intLongitud)
{
    if (p_strAlineacion == "D") return strAlinearDerecha(p_strValor, p_intLongitud);
    if (p_strAlineacion == "C") return strAlinearCentro(p_strValor, p_intLongitud);
    return strAlinearIzquierda(p_strValor, p_intLongitud);
}

void Impresora_ImprimirValor(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngX, std::int32_t p_lngY,
                             const std::string& p_strTipo, const std::string& p_strValor)
{
    printerSurface().ImprimirValor(p_objPi, p_lngX, p_lngY, p_strTipo, p_strValor);
}

}  // namespace B_Impresion

}  // namespace printengine
