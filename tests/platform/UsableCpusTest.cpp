// The one count of CPUs every pool sizes itself by: a quota in either
// cgroup form, the tightest quota up the hierarchy, the affinity mask and
// the setting by hand.
#include "platform/UsableCpus.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Quota over period, rounded up: 150000 / 100000 is 1.5 and gives 2, 50000 / 100000 is 0.5 and
// gives 1. Text that sets no limit gives nullopt: no period, "max", a negative quota, a malformed
// number or a zero period.
TEST(UsableCpus, AQuotaIsWholeCpusRoundedUp)
{
    const struct {
        const char* quota;
        std::optional<unsigned> cpus;
    } cases[] = {
        {"200000 100000\n", 2u}, {"150000 100000", 2u}, {"50000 100000", 1u}, {"100000", std::nullopt},
        {"max 100000\n", std::nullopt}, {"-1 100000", std::nullopt}, {"", std::nullopt},
        {"2x0000 100000", std::nullopt}, {"200000 0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::cpusOfQuota(c.quota), c.cpus) << c.quota;
}

TEST(UsableCpus, TheTightestQuotaUpTheHierarchyHolds)
{
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "cgroups";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "v2/slice/job");
    std::filesystem::create_directories(root / "v1/box");
    // The temporary stream closes at the end of the statement, so each file is complete on disk
    // before cpusOfCgroup reads it.
    const auto write = [](const std::filesystem::path& file, const char* text) { std::ofstream(file) << text; };
    write(root / "v2/cpu.max", "max 100000\n");
    // The one real limit of this tree stands in the middle: job itself says "max", so the 3
    // expected for /slice/job can only come from its parent.
    write(root / "v2/slice/cpu.max", "300000 100000\n");
    write(root / "v2/slice/job/cpu.max", "max 100000\n");
    write(root / "v1/cpu.cfs_quota_us", "-1\n");
    write(root / "v1/cpu.cfs_period_us", "100000\n");
    write(root / "v1/box/cpu.cfs_quota_us", "150000\n");
    write(root / "v1/box/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(platform::cpusOfCgroup((root / "v2").string(), "/slice/job"), 3u);
    // From "/" just the root's own "max" applies; the limit of a child must not leak upwards.
    EXPECT_EQ(platform::cpusOfCgroup((root / "v2").string(), "/"), std::nullopt);
    // In the two-file form a quota of -1 means no limit, so the root adds nothing and the box's
    // 1.5 CPUs round up to 2.
    EXPECT_EQ(platform::cpusOfCgroup((root / "v1").string(), "/box"), 2u);
    EXPECT_EQ(platform::cpusOfCgroup((root / "missing").string(), "/box"), std::nullopt);
    std::filesystem::remove_all(root);
}

TEST(UsableCpus, TheAffinityMaskBoundsItAndTheSettingByHandOverridesIt)
{
    // The mask belongs to the running thread and would outlast this test, so it is kept here and
    // put back below.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    // A value left in the environment would override the mask and hide what is tested.
    unsetenv("OSTRELO_WORKERS");
    cpu_set_t one;
    CPU_ZERO(&one);
    // The one CPU is picked out of the present mask, because CPU 0 may not be among those allowed.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(platform::usableCpus(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_LE(platform::usableCpus(), static_cast<unsigned>(CPU_COUNT(&before)));

    // An expected 0 marks a setting that is ignored: zero, 300 and a word all fall back to the
    // detected count.
    for (const auto& [set, expected] : {std::pair{"6", 6u}, {"1", 1u}, {"0", 0u}, {"300", 0u}, {"two", 0u}}) {
        setenv("OSTRELO_WORKERS", set, 1);
        const unsigned cpus = platform::usableCpus();
        if (expected) EXPECT_EQ(cpus, expected) << set;
        else EXPECT_LE(cpus, static_cast<unsigned>(CPU_COUNT(&before))) << set;  // ignored
    }
    unsetenv("OSTRELO_WORKERS");
}

}  // namespace
