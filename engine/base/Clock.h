#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

// Wall-clock time. Game code reads the time only here, so tests can set it.
class Clock {
public:
    static int64_t nowMilliseconds();  // since the epoch
    static double nowSeconds();        // since the epoch, with fraction
    static std::time_t nowTime();      // whole seconds
    static void setSource(std::function<int64_t()> millisecondsSinceEpoch);  // empty = system clock
};

// Installs itself as the clock source while it lives.
class ManualClock {
public:
    explicit ManualClock(int64_t startMilliseconds);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void set(int64_t ms);
    void advance(double seconds);
    int64_t now() const;

private:
    // Fractional milliseconds are kept so that many small advances add up exactly.
    double m_nowMs;
};

}  // namespace engine
