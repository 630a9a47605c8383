#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace apps {

// One option of an app's command line. A flag (no `read`) calls `set`; a valued option hands
// the next argument to `read`, which answers the error line when the value is unusable.
struct Option {
    const char* name;
    std::function<void()> set;
    std::function<std::optional<std::string>(const std::string& value)> read;
};

inline Option flag(const char* name, std::function<void()> set) { return {name, std::move(set), {}}; }
inline Option valued(const char* name, std::function<std::optional<std::string>(const std::string&)> read) {
    return {name, {}, std::move(read)};
}

// Reads the arguments in order against the table. "--help" or "-h" sets `help` and stops the
// reading; otherwise the first unusable argument gives its error line ("unknown option: X",
// "option X needs a value", or what the option's `read` answers) and stops it.
std::optional<std::string> readOptions(int argc, const char* const* argv, const std::vector<Option>& table,
                                       bool& help);

// The whole text as a number of type T; false for an empty text, trailing characters or a
// value out of the type's range.
template <typename T>
bool parseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace apps
