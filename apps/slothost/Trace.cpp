/*
 * Writes timed lines to a stream it does not own, flushing each at once or, when held, in batches.
 * A held trace also stands in front of the assertion handler from construction to destruction, so
 * held lines get out before a failure is passed on.
 */
#include "Trace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Clock.h"

namespace slothost {

Trace::Trace(std::FILE* out, bool held) : m_out(out), m_held(held) {
    if (!m_held) return;
    m_handlerBefore = engine::getAssertionHandler();
    engine::setAssertionHandler([this](const engine::AssertionInfo& info) {
        flush();
        if (m_handlerBefore) {
            m_handlerBefore(info);
            return;
        }
        // The default handler logs the rule's message and aborts.
        engine::setAssertionHandler({});
        // The handler was cleared first, so this call cannot come back into the lambda and loop.
        engine::assertionFailed(info.condition, info.message, info.file, info.line, info.function);
    });
}

Trace::~Trace() {
    if (m_held) engine::setAssertionHandler(m_handlerBefore);
}

void Trace::line(const std::string& what) {
    const std::string text = seconds(engine::Clock::nowMilliseconds() - m_originMs) + " " + what + "\n";
    std::fputs(text.c_str(), m_out);
    if (!m_held) {
        std::fflush(m_out);
        return;
    }
    m_holding = true;
    // Checked only when a line is written: with no further line, held text waits for a flush call.
    if (std::chrono::steady_clock::now() - m_flushedAt >= kHeldFor) flush();
}

void Trace::flush() {
    if (!m_holding) return;
    std::fflush(m_out);
    m_holding = false;
    m_flushedAt = std::chrono::steady_clock::now();
}

std::string Trace::seconds(int64_t millisecondsSinceOrigin) {
    const bool negative = millisecondsSinceOrigin < 0;
    // Negated as unsigned, so even the smallest int64_t has a defined magnitude; -1500 gives
    // "-1.500".
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(millisecondsSinceOrigin)
                                        : static_cast<uint64_t>(millisecondsSinceOrigin);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%llu.%03llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 1000), static_cast<unsigned long long>(magnitude % 1000));
    return buffer;
}

std::string Trace::decimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // "7200.000" loses its zeros, then its point. Text without a point, such as "inf", is left
    // alone.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.0001 rounds to "-0.000" and is cut to "-0".
    return text == "-0" ? "0" : text;
}

std::string Trace::typeName(const char* mangled) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace slothost
