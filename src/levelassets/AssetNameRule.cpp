#include "levelassets/AssetNameRule.h"

#include "level/parser/LevelParser.h"
#include "level/parser/SettingsRule.h"

namespace {

// A refusal is a C string in the end (a log line, an exception text): a NUL in the name is shown
// as "\0" so that the rest of the message survives.
std::string shown(const std::string& name) {
    std::string text;
    for (char c : name) {
        text += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    return text;
}

}  // namespace

void requirePlainAssetName(const std::string& name, const std::string& section, const std::string& key) {
    if (name.empty() || LevelParser::isPlainFileName(name)) {
        return;
    }
    SETTINGS_RULE(false, section + ": " + key + " \"" + shown(name) + "\" should be a plain file name");
}
