#include "filing/RowText.h"

#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Collection.h"

#include <cmath>

namespace filing {

std::string rowText(const runtime::Collection& p_Fila, const std::string& p_strColumna)
{
    runtime::Variant value;
    runtime::Error error;
    platform::check(p_Fila.item(p_strColumna, value, &error), error);
    std::string text;
    platform::check(value.toString(text, &error), error);
    return text;
}

std::int64_t wholeNumber(const std::string& p_strTexto, std::int64_t p_lngMinimo, std::int64_t p_lngMaximo)
{
    const double value = std::nearbyint(regional::Val(p_strTexto));
    if (!std::isfinite(value) || value < static_cast<double>(p_lngMinimo) || value > static_cast<double>(p_lngMaximo))
        platform::raiseFailure(6);
    return static_cast<std::int64_t>(value);
}

}  // namespace filing
