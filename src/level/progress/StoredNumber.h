#pragma once

// Arithmetic for the counters and balances that player progress and player actions keep in the
// key-value store. Internal to src/level.

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace stored_number {

// A whole stored text as a base-10 integer; false for an empty, partial or out-of-range text.
inline bool parseInteger(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Sums past the 64-bit range stay at its end instead of wrapping into a negative balance.
inline long long saturatingAdd(long long a, long long b) {
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    }
    return sum;
}

}  // namespace stored_number
