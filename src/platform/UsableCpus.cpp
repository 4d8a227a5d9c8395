/*
 * Works out how many processors the process can use, never less than one. A valid OSTRELO_WORKERS
 * decides alone; otherwise the result is the smaller of the affinity mask's count and the cgroup
 * quota. For the quota, the lines of /proc/self/cgroup give a path, each folder from there up to
 * the root is read, and the tightest limit wins. A missing file or an unlimited quota becomes
 * nullopt, meaning no limit, so the affinity count then stands. Nothing is cached: each call reads
 * everything again.
 */
#include "platform/UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform {

namespace {

constexpr unsigned kMostByHand = 256;

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// Cuts the word off the front of the caller's view, so successive calls walk through the text; an
// empty result means no word is left.
std::string_view nextWord(std::string_view& text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find_first_of(" \t\r\n"), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

std::optional<long long> number(std::string_view word)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "4x" is refused, and so is the "max" that cpu.max holds
    // when there is no limit.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<unsigned> quotaIn(const std::filesystem::path& folder)
{
    // A cpu.max with content settles the folder, even when it sets no limit; the v1 pair is read
    // only without it.
    if (std::string v2 = fileText(folder / "cpu.max"); !v2.empty()) return cpusOfQuota(v2);
    const std::string quota = fileText(folder / "cpu.cfs_quota_us");
    const std::string period = fileText(folder / "cpu.cfs_period_us");
    if (quota.empty() || period.empty()) return std::nullopt;
    return cpusOfQuota(quota + " " + period);
}

unsigned affinityCpus()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0) return static_cast<unsigned>(count);
    }
    // hardware_concurrency may return 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

// The quota of this process's cgroup: the v2 hierarchy's line ("0::path"),
// else the v1 line of the cpu controller.
std::optional<unsigned> ownCgroupQuota()
{
    std::istringstream lines(fileText("/proc/self/cgroup"));
    std::optional<unsigned> tightest;
    for (std::string line; std::getline(lines, line);) {
        // Only the first two colons split the line: "4:cpu,cpuacct:/a" gives the controllers
        // "cpu,cpuacct" and the path "/a", which may itself hold colons.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        std::optional<unsigned> found;
        if (controllers.empty()) {
            found = cpusOfCgroup("/sys/fs/cgroup", path);
        } else {
            std::istringstream names(controllers);
            for (std::string name; std::getline(names, name, ',');)
                if (name == "cpu") found = cpusOfCgroup("/sys/fs/cgroup/cpu", path);
        }
        if (found && (!tightest || *found < *tightest)) tightest = found;
    }
    return tightest;
}

}  // namespace

std::optional<unsigned> cpusOfQuota(std::string_view quota)
{
    const std::string_view first = nextWord(quota);
    const std::optional<long long> allowed = number(first);
    const std::optional<long long> period = number(nextWord(quota));
    if (!allowed || !period || *allowed <= 0 || *period <= 0) return std::nullopt;
    // Rounds up, so a quota of 150000 in a period of 100000 counts as 2 processors. The v1 value
    // -1, for no limit, has already been turned away above.
    const long long cpus = (*allowed + *period - 1) / *period;
    return static_cast<unsigned>(std::clamp<long long>(cpus, 1, 1 << 16));
}

std::optional<unsigned> cpusOfCgroup(const std::string& root, const std::string& path)
{
    std::optional<unsigned> tightest;
    // The leading "/" must go, since joining an absolute path would discard the root. "/a/b" is
    // then tried as a/b, a and the root itself, because a parent's limit also binds its children.
    std::filesystem::path at = std::filesystem::path(path).relative_path();
    for (;;) {
        const std::optional<unsigned> here = quotaIn(std::filesystem::path(root) / at);
        if (here && (!tightest || *here < *tightest)) tightest = here;
        if (at.empty()) break;
        at = at.parent_path();
    }
    return tightest;
}

unsigned usableCpus()
{
    if (const char* byHand = std::getenv("OSTRELO_WORKERS"); byHand && *byHand) {
        const std::optional<long long> asked = number(byHand);
        // Anything outside 1 to 256, or not a plain number, is ignored and the count is measured
        // instead.
        if (asked && *asked >= 1 && *asked <= kMostByHand) return static_cast<unsigned>(*asked);
    }
    unsigned cpus = affinityCpus();
    if (const std::optional<unsigned> quota = ownCgroupQuota()) cpus = std::min(cpus, *quota);
    return std::max(1u, cpus);
}

}  // namespace platform
