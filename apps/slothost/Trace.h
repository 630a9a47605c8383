#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/Assert.h"

namespace slothost {

// The run's narration, one line each: "<engine clock seconds since launch, 3 decimals> <what>".
// It prints what the host saw and never a configuration value or a bridge payload. Each line is
// flushed at once, so a run that is stopped still leaves what it did and the lines keep their
// place among the other output of the stream. A trace written to a file of its own may instead
// be held: its lines are then flushed once `kHeldFor` of wall clock passed since the last flush,
// and whenever the host calls `flush` (before it waits on the wall clock, and at its end), so a
// reader still sees the lines of a run that waits, with one write for many lines.
class Trace {
public:
    static constexpr std::chrono::milliseconds kHeldFor{50};

    // Writes to `out`, which it does not own. A held trace flushes its lines before a broken rule
    // goes on to the assertion handler in place when it was made (abort writes out no buffer, and
    // those last lines say what led there); the handler is put back when the trace goes.
    explicit Trace(std::FILE* out, bool held = false);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Times count from this engine clock reading (milliseconds since the epoch).
    void setOrigin(int64_t milliseconds) { m_originMs = milliseconds; }
    void line(const std::string& what);
    // Hands the lines held so far to the stream's file.
    void flush();

    // "12.345" for 12345 ms after the origin; negative spans keep their sign.
    static std::string seconds(int64_t millisecondsSinceOrigin);
    // A figure with at most three decimals, trailing zeros dropped: "0.04", "7200".
    static std::string decimal(double value);
    // The readable name of a C++ type as typeid gives it ("GameScene", "MainMenuScene").
    static std::string typeName(const char* mangled);

private:
    std::FILE* m_out;
    bool m_held;
    engine::AssertionHandler m_handlerBefore;
    bool m_holding = false;  // lines written since the last flush
    std::chrono::steady_clock::time_point m_flushedAt = std::chrono::steady_clock::now();
    int64_t m_originMs = 0;
};

}  // namespace slothost
