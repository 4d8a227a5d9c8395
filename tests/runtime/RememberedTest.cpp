// A remembered value is served as kept; in a debug build, one that no longer
// matches what it is worked out from stops the run, naming it.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Remembered.h"

namespace {

TEST(Remembered, ServesTheKeptValueAndStopsAtAStaleOneInDebugBuilds)
{
    std::string source = "2014";
    const std::string kept = source;
    int workedOut = 0;
    const auto fromSource = [&] {
        ++workedOut;
        return source;
    };
    EXPECT_EQ(&runtime::remembered(kept, fromSource, "the year"), &kept);
    source = "2015";
#ifndef NDEBUG
    EXPECT_EQ(workedOut, 1);
    EXPECT_DEATH(runtime::remembered(kept, fromSource, "the year"), "out of date: the year");
#else
    EXPECT_EQ(workedOut, 0);  // nothing worked out again in a release build
    EXPECT_EQ(runtime::remembered(kept, fromSource, "the year"), "2014");
#endif
}

}  // namespace
