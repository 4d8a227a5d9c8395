// The caption under which a routine of a module of general functions shows a
// failed step, "module:routine". Those routines run on every value a screen,
// a file or a database hands over, so the caption is joined once per routine
// and kept, not built again on each call: `routineTitle<kModulo, "name">()`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace base {

// A text known when the program is built, usable as a template argument.
template <std::size_t N>
struct FixedText {
    consteval FixedText(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

template <FixedText Module, FixedText Routine>
const std::string& routineTitle()
{
    static const std::string title = std::string(Module.chars) + ":" + Routine.chars;
    return title;
}

}  // namespace base
