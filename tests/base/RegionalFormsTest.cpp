// Whole numbers in the fixed regional form of the windows' counters.
#include "base/RegionalForms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(RegionalForms, GroupsWholeNumbersByThousands)
{
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1234567, "1.234.567"},
        {-1234, "-1.234"},
        {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) EXPECT_EQ(regional::groupedWhole(c.value), c.text) << c.value;
}

}  // namespace
