#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Display texts of amounts.
class TextUtils {
public:
    // The value with "," between groups of three digits and "." as decimal point, whatever the
    // process locale. Floating-point values are written in fixed notation with `precision`
    // decimals (six when the precision is negative); integers ignore the precision; a string is
    // written unchanged. Instantiated for the integer types, float, double and std::string.
    template <class T>
    static std::string formatWithCommas(const T& value, int precision);

    // A short form of large amounts with a power-of-ten suffix ("k", "M", "B", "T", "Q", "E",
    // "Z"): 1234567 with 2 decimals gives "1.23M", 1000 gives "1k". Values below one thousand,
    // zero and negative values included, are written in full with separators.
    static std::string makeShortScaledString(int64_t value, int decimals);

    // The text unchanged when it has at most `maxLength` bytes; otherwise its longest start of
    // whole UTF-8 characters within `maxLength` bytes, followed by the suffix.
    static std::string truncateString(const std::string& text, size_t maxLength, const std::string& suffix);
    // The number with separators and its English ordinal suffix: "1,001st", "22nd", "11th", "0th".
    static std::string makeOrdinalString(int64_t value);
};
