/*
 * Reads stored strings and turns them into integers strictly, falling back to the caller's
 * default. The integer reader lets the parser take the leading number, then checks that only
 * blanks follow it.
 */
#include "shell/UserDefaultPatcher.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "engine/services/KeyValueStore.h"

namespace {
// isspace is undefined for negative values, which a plain char can hold, hence the cast.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view withoutLeadingBlanks(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}
}  // namespace

std::string UserDefaultPatcher::getStringForKey(const char* key, const std::string& defaultValue) const {
    return engine::KeyValueStore::getInstance()->getString(key, defaultValue);
}

int UserDefaultPatcher::getIntegerForKey(const char* key, int defaultValue) const {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!store->hasKey(key)) {
        return defaultValue;
    }
    std::string_view rest;
    const std::string text = store->getString(key);
    const std::optional<int> value = leadingInteger(text, &rest);
    // "42 " reads as 42, while "42x" leaves "x" over and gives the default.
    return value && withoutLeadingBlanks(rest).empty() ? *value : defaultValue;
}

std::optional<int> UserDefaultPatcher::leadingInteger(std::string_view text, std::string_view* rest) {
    text = withoutLeadingBlanks(text);
    size_t digitsStart = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        digitsStart = 1;
    }
    size_t end = digitsStart;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (rest != nullptr) {
        *rest = text.substr(end);
    }
    // Covers empty text and a lone sign; past this check text[0] exists.
    if (end == digitsStart) {
        return std::nullopt;
    }
    // from_chars takes a minus but no plus sign.
    const size_t from = text[0] == '+' ? 1 : 0;
    int value = 0;
    const auto [ptr, error] = std::from_chars(text.data() + from, text.data() + end, value);
    // A number beyond the int range, such as 2147483648, fails here, though `rest` has already
    // been set.
    if (error != std::errc() || ptr != text.data() + end) {
        return std::nullopt;
    }
    return value;
}
