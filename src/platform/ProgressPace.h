// The pace at which a long job tells a window of its progress. A window told
// of every record spends far more on its repaints and event passes than the
// job spends on the record, so the job tells it a few times a second: at the
// first record, then once the interval has passed since it last told. The
// job tells the whole count once more at its end, whatever the pace.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class ProgressPace {
public:
    using Interval = std::chrono::steady_clock::duration;
    // About ten tellings a second: the count moves, and a click on Cancelar
    // is seen within a tenth of a second.
    static constexpr Interval kInterval = std::chrono::milliseconds(100);

    explicit ProgressPace(Interval interval = kInterval) : m_interval(interval) {}

    // True when the progress is to be told now. The clock is read only once
    // in a while: a record costs a microsecond or two.
    bool due()
    {
        if (m_calls++ % kCallsPerLook != 0) return false;
        const auto now = std::chrono::steady_clock::now();
        if (m_told && now - m_last < m_interval) return false;
        m_told = true;
        m_last = now;
        return true;
    }

private:
    static constexpr std::uint32_t kCallsPerLook = 16;
    Interval m_interval;
    std::chrono::steady_clock::time_point m_last{};
    std::uint32_t m_calls = 0;
    bool m_told = false;
};

}  // namespace platform
