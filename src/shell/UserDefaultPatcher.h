#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads the values that older versions of the app left in the key-value store under their own
// key names. Old values may be damaged: one that is not what its reader expects reads as the
// default. Holds no state of its own.
class UserDefaultPatcher {
public:
    std::string getStringForKey(const char* key, const std::string& defaultValue) const;
    // The default unless the stored value is a whole integer within the int range.
    int getIntegerForKey(const char* key, int defaultValue) const;

    // The integer at the start of `text` as the C library's atoi reads it (blanks, a sign,
    // digits), or nothing when there are no digits or the number does not fit an int. `rest`,
    // when given, receives what follows the number.
    static std::optional<int> leadingInteger(std::string_view text, std::string_view* rest = nullptr);
};
