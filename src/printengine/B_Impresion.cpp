// Alignment of printed values and the surface they are drawn on.
#include "printengine/B_Impresion.h"

#include "platform/Failure.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "runtime/Text.h"

#include <cmath>

namespace printengine {

namespace {

// A negative width becomes 0 before the cast, which would otherwise turn -1 into a huge size. The
// alignments then return an empty string.
std::size_t widthOf(std::int16_t length)
{
    return length < 0 ? 0 : static_cast<std::size_t>(length);
}

// The title is held inside the function, so it is built on first use and is ready even for a
// caller that runs during program start. Getter and setter share this one string.
std::string& applicationTitle()
{
    static std::string title;
    return title;
}

}  // namespace

namespace B_Impresion {

// In width 3, "12345" keeps "345" and "7" becomes two blanks and "7". Length is counted in
// characters, not bytes, so accented text lines up too.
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
    // At least 1 here, because the full-width case has returned; width - length cannot wrap below
    // zero.
    const std::size_t missing = width - length;
    // Half the blanks after, the half rounded to even, the rest in front:
    // 3 missing give 1 in front and 2 after, 5 give 3 in front and 2 after.
    const auto after = static_cast<std::size_t>(std::nearbyint(static_cast<double>(missing) / 2.0));
    // The front part is what the rounding left over, so both parts always add up to the missing
    // blanks. With 1 missing, 0.5 rounds to 0 and the blank goes in front.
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
    const std::string code = runtime::trimUpper(p_strAlineacion);
    if (code == "D") return strAlinearDerecha(p_strValor, p_intLongitud);
    if (code == "C") return strAlinearCentro(p_strValor, p_intLongitud);
    return strAlinearIzquierda(p_strValor, p_intLongitud);
}

std::string strTituloAplicacion()
{
    return applicationTitle();
}

void strTituloAplicacion(const std::string& p_strTitulo)
{
    applicationTitle() = p_strTitulo;
}

// Mode 1 is the document writer and does nothing when there is none; mode 2 is the printer.
void AvanzarPagina(ClsProcesadorImpresion& p_objPi)
{
    platform::quietly([&] {
        if (p_objPi.lngModo() == 1) {
            if (F_PROCESADOR_DOC* writer = p_objPi.objProcesadorDOC()) writer->NuevaPagina();
        } else if (p_objPi.lngModo() == 2) {
            // The printer call reports through this flag, and the caller is not told.
            bool ignored = false;
            Impresora_NuevaPagina(ignored);
        }
    });
}

}  // namespace B_Impresion

}  // namespace printengine
