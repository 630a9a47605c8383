/*
 * Turns a JSON parts file into the parts description of a game's button. The text is read, parsed
 * and checked as a whole first; only then are its members copied one after another into
 * m_levelPartsModel. Optional members that are absent leave the earlier values in place, while
 * unusable part names are dropped one by one without failing the file.
 */
#include "lobby/LevelConfigModel.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/SharedJsonKeys.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "level/parser/LevelParser.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kLogTag = "LevelConfig";
constexpr const char* kDesignIdKey = "Level_Design_Id";
constexpr const char* kPartsNameKey = "Parts_Name";
constexpr const char* kAnimatedPartsKey = "Animated_Parts";
constexpr const char* kPartsColorKey = "Parts_Color";
constexpr const char* kAnimatedPartNameKey = shared_json_keys::kLowerCaseNameKey;

bool isObjectOfStrings(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return false;
    }
    for (const auto& member : value.GetObject()) {
        if (!member.value.IsString()) {
            return false;
        }
    }
    return true;
}

// An empty array passes, as does an empty object in isObjectOfStrings. An empty "Parts_Name"
// therefore clears the earlier names, whereas leaving the member out keeps them.
bool isArrayOf(const rapidjson::Value& value, bool (*isElement)(const rapidjson::Value&)) {
    if (!value.IsArray()) {
        return false;
    }
    for (const auto& element : value.GetArray()) {
        if (!isElement(element)) {
            return false;
        }
    }
    return true;
}

bool isString(const rapidjson::Value& value) { return value.IsString(); }

// The whole file is checked before anything is taken, so a file of the wrong shape leaves the
// record as it was.
bool hasExpectedTypes(const rapidjson::Document& document) {
    // The design id is the one required member, and IsInt refuses text, fractions and numbers
    // beyond the int range. The object test comes first because HasMember may only be asked of an
    // object.
    if (!document.IsObject() || !document.HasMember(kDesignIdKey) || !document[kDesignIdKey].IsInt()) {
        return false;
    }
    if (document.HasMember(kPartsNameKey) && !isArrayOf(document[kPartsNameKey], isString)) {
        return false;
    }
    if (document.HasMember(kAnimatedPartsKey) && !isArrayOf(document[kAnimatedPartsKey], isObjectOfStrings)) {
        return false;
    }
    return !document.HasMember(kPartsColorKey) || isObjectOfStrings(document[kPartsColorKey]);
}

// The explicit length keeps text whole even when it holds an escaped zero character, which would
// otherwise end the string early. The plain-name check then sees the full name.
std::string stringOf(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }

// Part names become file names of the button's folder: anything but a plain name is dropped.
bool acceptPartName(const std::string& name, int levelId, const std::string& path) {
    if (LevelParser::isPlainFileName(name)) {
        return true;
    }
    AnalyticsHandler::postCrashlyticsCustomLog("Level " + std::to_string(levelId) + ": button part name \"" +
                                               CommonModuleUtils::removeUniCode(name) +
                                               "\" is not a plain file name, dropped from " + path);
    return false;
}

}  // namespace

bool LevelConfigModel::setPartsInfo(const std::string& path) {
    std::string text;
    if (engine::FileUtils::getInstance()->readContents(path, text) != engine::FileStatus::OK) {
        return false;
    }
    rapidjson::Document document;
    const std::string error = engine::parseJson(document, text);
    // Both failures leave before the first assignment, which is what keeps the record unchanged on
    // false. An empty error text at this point means the JSON was valid but had the wrong shape.
    if (!error.empty() || !hasExpectedTypes(document)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "parts file %s is not a valid parts description%s%s", path.c_str(),
                    error.empty() ? "" : ": ", error.c_str());
        return false;
    }

    const int designId = document[kDesignIdKey].GetInt();
    const std::string sceneName = CommonModuleUtils::getStdStringWithFormat("LevelButton_%d.csb", designId);
    // A design without a scene file is stored as 0 and the call still returns true, so success
    // alone does not tell a caller that the design is known.
    m_levelPartsModel.m_designId = engine::FileUtils::getInstance()->fileExists(sceneName) ? designId : 0;

    if (document.HasMember(kPartsNameKey)) {
        // The list is collected apart and moved in at the end, so it replaces the old names
        // instead of adding to them.
        std::vector<std::string> names;
        for (const auto& entry : document[kPartsNameKey].GetArray()) {
            std::string name = stringOf(entry);
            if (acceptPartName(name, m_levelId, path)) {
                names.push_back(std::move(name));
            }
        }
        m_levelPartsModel.m_partsName = std::move(names);
    }
    if (document.HasMember(kAnimatedPartsKey)) {
        std::vector<std::map<std::string, std::string>> parts;
        for (const auto& entry : document[kAnimatedPartsKey].GetArray()) {
            std::map<std::string, std::string> settings;
            for (const auto& member : entry.GetObject()) {
                // A name repeated within one part keeps its first text.
                settings.emplace(stringOf(member.name), stringOf(member.value));
            }
            // The check runs after all settings of the part are collected, since the name may
            // stand anywhere among them. A part without a name is kept; one with an unusable name
            // is dropped with all its settings.
            const auto name = settings.find(kAnimatedPartNameKey);
            if (name == settings.end() || acceptPartName(name->second, m_levelId, path)) {
                parts.push_back(std::move(settings));
            }
        }
        m_levelPartsModel.m_animatedParts = std::move(parts);
    }
    if (document.HasMember(kPartsColorKey)) {
        std::map<std::string, std::vector<std::string>> colours;
        for (const auto& member : document[kPartsColorKey].GetObject()) {
            // Assignment lets the last of two equal colour names win, unlike the animated parts
            // above, where emplace keeps the first.
            colours[stringOf(member.name)] = CommonModuleUtils::tokenizeString(stringOf(member.value), ",");
        }
        m_levelPartsModel.m_partsColor = std::move(colours);
    }
    return true;
}
