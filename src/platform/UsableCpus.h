// How many threads a job may keep busy at once. Every pool of workers sizes
// itself from this one figure, so that a process held to two CPUs (an
// affinity mask, a container's quota) does not start the workers of fifteen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// OSTRELO_WORKERS when it is a number from 1 to 256 (to set it by hand);
// otherwise the fewer of the CPUs the affinity mask lets this process run on
// and its cgroup's CPU quota, rounded up. At least 1.
unsigned usableCpus();

// A quota as cgroup v2 writes it in cpu.max ("150000 100000"), or as cgroup
// v1's cpu.cfs_quota_us and cpu.cfs_period_us read one after the other, in
// whole CPUs rounded up; none when it is unlimited ("max", -1) or unreadable.
std::optional<unsigned> cpusOfQuota(std::string_view quota);

// The tightest quota on the way from the cgroup at `path` up to the root of
// the hierarchy mounted at `root` (v2: cpu.max; v1: the cfs pair).
std::optional<unsigned> cpusOfCgroup(const std::string& root, const std::string& path);

}  // namespace platform
