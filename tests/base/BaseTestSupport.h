// Small helpers shared by the base library's tests: exact amounts from text
// and the boxes shown through the scripted user interface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TestEnvironment.h"
#include "runtime/Currency.h"

namespace basetest {

inline runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

// Queues an OK for each box the next call is expected to show.
inline void answerBoxes(int count)
{
    for (int i = 0; i < count; ++i) testsupport::ui().answerMessage(platform::vb::OK);
}

inline std::size_t boxCount() { return testsupport::ui().boxes().size(); }

}  // namespace basetest
