// The program's clock, injectable so that tests fix the date (they run in
// 2014). Today and now are read from here, never from the system directly.
// The tick count and sleep are real time and are not injected.
#pragma once

#include "runtime/Date.h"

#include <cstdint>
#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time, to the second.
    virtual runtime::Date now() const = 0;
    runtime::Date today() const { return now().datePart(); }
};

// The system's local time.
class SystemClock : public Clock {
public:
    runtime::Date now() const override;
};

// A clock that stands still until it is set or advanced.
class FixedClock : public Clock {
public:
    explicit FixedClock(runtime::Date moment) : moment_(moment) {}
    runtime::Date now() const override { return moment_; }
    void set(runtime::Date moment) { moment_ = moment; }
    // Moves on by whole seconds (false, unchanged, when that leaves the calendar).
    bool advanceSeconds(std::int64_t seconds);

private:
    runtime::Date moment_;
};

// The installed clock (the system clock until another is installed).
Clock& clock();
// Installs a clock and returns the previous one (null for the built-in one);
// null restores the system clock.
std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> implementation);

// Milliseconds since the system started, wrapping at 2^32 as the system's
// tick count does.
std::uint32_t tickCount();
// Suspends the calling thread.
void sleepMilliseconds(std::uint32_t milliseconds);

}  // namespace platform
