// System and fixed clocks.
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Held in a function, so the pointer is built at its first use, whatever the order in which static
// objects are initialised. Null means that no clock is installed.
std::unique_ptr<Clock>& installed() {
    static std::unique_ptr<Clock> implementation;
    return implementation;
}

}  // namespace

runtime::Date SystemClock::now() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    runtime::Date moment;
    // When the time can't be broken down, the caller gets a default-constructed Date.
    if (!::localtime_r(&seconds, &local)) return moment;
    // A leap second (tm_sec 60) is read as the last second of its minute.
    runtime::Date::fromParts(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                             local.tm_sec > 59 ? 59 : local.tm_sec, moment);
    return moment;
}

bool FixedClock::advanceSeconds(std::int64_t seconds) {
    // Through whole days and the seconds of the day, so that no rounding of
    // the serial's fraction creeps in.
    const std::int64_t secondOfDay = moment_.hour() * 3600 + moment_.minute() * 60 + moment_.second();
    std::int64_t total = secondOfDay + seconds;
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    // C++ division rounds toward zero, so going back past midnight leaves a negative rest, which
    // borrows a day. At 00:00:10, advancing by -20 gives total -10, days 0 and rest -10; these
    // become days -1 and rest 86390, which is 23:59:50 of the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    runtime::Date day;
    if (!moment_.datePart().addDays(static_cast<std::int32_t>(days), day)) return false;
    runtime::Date moved;
    if (!runtime::Date::fromParts(day.day(), day.month(), day.year(), static_cast<int>(rest / 3600),
                                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60), moved)) {
        return false;
    }
    // Assigned only after both the day and the time were accepted, so a failed move leaves the
    // clock as it was.
    moment_ = moved;
    return true;
}

Clock& clock() {
    static SystemClock system;
    if (installed()) return *installed();
    return system;
}

std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> implementation) {
    // Ownership of the previous clock passes to the caller, who can install it again later. If the
    // result is dropped, that clock is destroyed, and references to it obtained from clock() are
    // no longer valid.
    return std::exchange(installed(), std::move(implementation));
}

std::uint32_t tickCount() {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits. Unsigned subtraction of two counts stays right across one
    // wrap: from 4294967290 to 4 is 10 milliseconds.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void sleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
