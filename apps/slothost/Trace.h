#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace slothost {

// The run's narration, one line each: "<engine clock seconds since launch, 3 decimals> <what>".
// Each line is flushed at once, so a run that is stopped still leaves what it did. It prints what
// the host saw and never a configuration value or a bridge payload.
class Trace {
public:
    // Writes to `out`, which it does not own.
    explicit Trace(std::FILE* out) : m_out(out) {}
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Times count from this engine clock reading (milliseconds since the epoch).
    void setOrigin(int64_t milliseconds) { m_originMs = milliseconds; }
    void line(const std::string& what);

    // "12.345" for 12345 ms after the origin; negative spans keep their sign.
    static std::string seconds(int64_t millisecondsSinceOrigin);
    // A figure with at most three decimals, trailing zeros dropped: "0.04", "7200".
    static std::string decimal(double value);
    // The readable name of a C++ type as typeid gives it ("GameScene", "MainMenuScene").
    static std::string typeName(const char* mangled);

private:
    std::FILE* m_out;
    int64_t m_originMs = 0;
};

}  // namespace slothost
