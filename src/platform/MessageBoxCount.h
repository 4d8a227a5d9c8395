// How many boxes MsgBox has put up in this process: a caller that keeps the
// result of a step for later records can tell that the step showed none.
#pragma once

#include <cstdint>

namespace platform {

std::uint64_t messageBoxesShown();

}  // namespace platform
