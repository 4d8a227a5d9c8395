// The program's random numbers, injectable so that tests fix the draws.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number 0 <= x < 1, as the system's Rnd gives.
    virtual double next() = 0;
    // A whole number low <= n <= high (low when high < low).
    std::int32_t between(std::int32_t low, std::int32_t high);
};

// A generator seeded from the system at creation.
class SystemRandomSource : public RandomSource {
public:
    SystemRandomSource();
    double next() override;

private:
    std::mt19937_64 engine_;
};

// The given numbers, in turn and then again from the first; each is clamped
// into 0 <= x < 1. An empty list gives 0.
class SequenceRandomSource : public RandomSource {
public:
    explicit SequenceRandomSource(std::vector<double> values) : values_(std::move(values)) {}
    double next() override;

private:
    std::vector<double> values_;
    std::size_t at_ = 0;
};

RandomSource& randomSource();
// Installs a source and returns the previous one; null restores the system one.
std::unique_ptr<RandomSource> installRandomSource(std::unique_ptr<RandomSource> implementation);

}  // namespace platform
