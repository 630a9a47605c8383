/*
 * Answers time queries from one replaceable millisecond source, using the system clock while the
 * source is empty. The readings in seconds derive from the millisecond one, and ManualClock is the
 * source for its lifetime.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}

std::function<int64_t()>& sourceSlot() {
    static std::function<int64_t()> source;
    return source;
}

int64_t systemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::nowMilliseconds() {
    std::function<int64_t()> source;
    {
        // Copy under the lock but call outside it: a source that calls setSource() would otherwise
        // deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(sourceMutex());
        source = sourceSlot();
    }
    return source ? source() : systemMilliseconds();
}

double Clock::nowSeconds() { return static_cast<double>(nowMilliseconds()) / 1000.0; }

std::time_t Clock::nowTime() {
    // -1 ms gives -((1 + 999) / 1000) = -1, where plain division would give 0.
    int64_t ms = nowMilliseconds();
    // Floor, so that times before the epoch still round down to whole seconds.
    int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return static_cast<std::time_t>(seconds);
}

void Clock::setSource(std::function<int64_t()> millisecondsSinceEpoch) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    sourceSlot() = std::move(millisecondsSinceEpoch);
}

ManualClock::ManualClock(int64_t startMilliseconds) : m_nowMs(static_cast<double>(startMilliseconds)) {
    Clock::setSource([this] { return now(); });
}

// The source captured this, so it must go first. The system clock returns, not any earlier source.
ManualClock::~ManualClock() { Clock::setSource({}); }

void ManualClock::set(int64_t ms) { m_nowMs = static_cast<double>(ms); }

void ManualClock::advance(double seconds) { m_nowMs += seconds * 1000.0; }

// The nudge keeps a rounded sum such as 16.9999999 from flooring to 16.
int64_t ManualClock::now() const { return static_cast<int64_t>(std::floor(m_nowMs + 1e-6)); }

}  // namespace engine
