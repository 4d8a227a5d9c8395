// System and scripted random sources.
#include "platform/RandomSource.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

// Draws fractions in [0, 1) from a seeded generator or a given list, and scales them to whole
// numbers in between(). randomSource() prefers the installed source and otherwise gives a
// generator built on its first call. installRandomSource() passes ownership of the previous source
// to the caller, so references to that source last only while the returned pointer is kept.
std::unique_ptr<RandomSource>& installed() {
    static std::unique_ptr<RandomSource> implementation;
    return implementation;
}

}  // namespace

std::int32_t RandomSource::between(std::int32_t low, std::int32_t high) {
    if (high <= low) return low;
    // Counted in double because the full range holds 2^32 values, too many for an int32. For 1 to
    // 6 the span is 6, and a draw of 0.5 gives offset 3, so 4.
    const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
    double offset = std::floor(next() * span);
    if (offset >= span) offset = span - 1.0;
    if (offset < 0) offset = 0;
    return static_cast<std::int32_t>(static_cast<double>(low) + offset);
}

SystemRandomSource::SystemRandomSource() {
    std::random_device device;
    engine_.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

double SystemRandomSource::next() {
    // 53 random bits make every double in [0, 1) of that grid equally likely.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double SequenceRandomSource::next() {
    if (values_.empty()) return 0.0;
    double value = values_[at_];
    at_ = (at_ + 1) % values_.size();
    if (!(value >= 0.0)) value = 0.0;  // NaN too
    // The largest double below 1.
    if (value >= 1.0) value = std::nextafter(1.0, 0.0);
    return value;
}

RandomSource& randomSource() {
    static SystemRandomSource system;
    if (installed()) return *installed();
    return system;
}

std::unique_ptr<RandomSource> installRandomSource(std::unique_ptr<RandomSource> implementation) {
    return std::exchange(installed(), std::move(implementation));
}

}  // namespace platform
