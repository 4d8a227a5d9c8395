// The binder's layout value: computed in double precision and rounded as the
// runtime's CLng rounds.
#include "base/ControlLayout.h"

#include "base/RegionalForms.h"

namespace controllayout {

bool newValue(std::int32_t registered, std::int32_t difference, std::int32_t proportion, std::int32_t& out,
              bool* divisionFailed)
{
    if (divisionFailed) *divisionFailed = proportion == 0;
    if (proportion == 0) return false;
    const double value = double(registered) - double(difference) / double(proportion);
    std::int32_t rounded = 0;
    if (!regional::roundToLong(value, rounded) || rounded <= 0) return false;
    out = rounded;
    return true;
}

}  // namespace controllayout
