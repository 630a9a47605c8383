/*
 * Reads and writes property-list tables whose rows sit in a list under ParseHandler::kResultsKey.
 * isTableAnswer checks the shape of a remote answer before write stores it, and readPlatformRow
 * later picks a single row out of a file. The member readers then turn a missing or wrongly typed
 * value into a neutral one, so callers need no checks of their own. No state is kept between
 * calls.
 */
#include "ads/ModuleTable.h"

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"

namespace {
constexpr const char* kLogTag = "ModuleTable";
constexpr const char* kPlatformKey = "Platform";
}  // namespace

std::optional<engine::ValueMap> ModuleTable::readPlatformRow(const std::string& path) {
    // Held in a named local because `results` and the rows walked below point into it.
    const engine::ValueMap document = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        return std::nullopt;
    }
    // Stays empty until an "all" row is met, so a list without a usable row gives an empty map,
    // while a file without a list gives no value.
    engine::ValueMap taken;
    for (const engine::Value& entry : results->second.asValueVector()) {
        if (!entry.isMap()) {
            continue;
        }
        // A row without a text platform reads as "" and matches neither case. For rows All, ios,
        // all, Android the fourth is returned; without the fourth it would be the third, since a
        // later "all" replaces an earlier one.
        const std::string platform = CommonModuleUtils::toLower(textOf(entry.asValueMap(), kPlatformKey));
        if (platform == "android") {
            return entry.asValueMap();
        }
        if (platform == "all") {
            taken = entry.asValueMap();
        }
    }
    return taken;
}

bool ModuleTable::isTableAnswer(const std::string& tableName, const engine::Value& answer) {
    if (answer.isMap()) {
        const auto results = answer.asValueMap().find(ParseHandler::kResultsKey);
        if (results != answer.asValueMap().end() && results->second.isVector()) {
            return true;
        }
    }
    engine::log(engine::LogLevel::Warn, kLogTag, "%s answer without a results list, ignored", tableName.c_str());
    return false;
}

bool ModuleTable::write(const std::string& fileName, const engine::ValueMap& table) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->writeValueMap(table, files->getWritablePath() + fileName)) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s could not be written; the earlier copy stays",
                    fileName.c_str());
        return false;
    }
    // Logged after the write has succeeded, so a failed write leaves only the error line above.
    ContextLogManager::getInstance()->postWriteToFileLogs(fileName);
    return true;
}

int ModuleTable::integerOf(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && found->second.isNumber() ? found->second.asInt() : 0;
}

bool ModuleTable::flagOf(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && found->second.asBool();
}

std::string ModuleTable::textOf(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && found->second.isString() ? found->second.asString() : std::string();
}
