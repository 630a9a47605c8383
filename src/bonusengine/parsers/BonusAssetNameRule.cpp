#include "bonusengine/parsers/BonusAssetNameRule.h"

#include "core/ConfigRule.h"

namespace {

bool hasParentSegment(const std::string& name) {
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(begin, end - begin, "..") == 0) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

// The message ends up as a C string (log line, exception text): a NUL is written as "\0" so that
// the rest of the message survives.
std::string printable(const std::string& name) {
    std::string text;
    text.reserve(name.size());
    for (char c : name) {
        if (c == '\0') {
            text += "\\0";
        } else {
            text.push_back(c);
        }
    }
    return text;
}

}  // namespace

void requireBonusAssetName(const std::string& name, std::string_view key) {
    const bool insideBundle = name.empty() || (name.front() != '/' && name.find('\\') == std::string::npos &&
                                               name.find('\0') == std::string::npos && !hasParentSegment(name));
    CONFIG_RULE(insideBundle, "'" + std::string(key) + "' \"" + printable(name) +
                                  "\" should name a file inside the bundle (no '..' part, leading '/', backslash or NUL)");
}
