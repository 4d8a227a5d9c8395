// The arithmetic of the control binder's proportional layout, apart from Qt:
// a registered position or size moved by the window's change of size divided
// by the control's proportion, in twips.
#pragma once

#include <cstdint>

namespace controllayout {

// registered - difference / proportion, brought to the nearest integer with
// halves to the even one. False when the result is 0 or less (not applied)
// or the proportion is 0 (a failure the caller reports).
bool newValue(std::int32_t registered, std::int32_t difference, std::int32_t proportion, std::int32_t& out,
              bool* divisionFailed = nullptr);

}  // namespace controllayout
