/*
 * Collects the section's members into one map by game mode name, then compares sizes to detect
 * repeated names.
 */
#include "levelassets/PopAndDropAnimationDataParser.h"

#include <map>
#include <string>

#include "level/parser/SettingsJson.h"
#include "levelassets/LevelAssetsJsonKeys.h"

using namespace level_assets_json_keys;

PopAndDropAnimationData PopAndDropAnimationDataParser::parse(const rapidjson::Value& root) const {
    using namespace settings_json;
    const rapidjson::Value* section = findMember(root, kPopAndDropAnimationKey);
    if (section == nullptr) {
        // No section is valid and skips the checks below.
        return PopAndDropAnimationData();
    }
    SETTINGS_RULE(section->IsArray(), "PopAndDropAnimation has to be an array");
    std::map<std::string, AnimationData> gameModeNameToAnimationData;
    for (const rapidjson::Value& element : section->GetArray()) {
        for (const auto& member : objectValue(element, "PopAndDropAnimation element").GetObject()) {
            const std::string gameModeName = stringOf(member.name);
            SETTINGS_RULE(!gameModeName.empty(), "!gameModeName.empty()");
            // Assignment lets a repeated name replace the earlier record, which leaves the map
            // smaller than the array.
            gameModeNameToAnimationData[gameModeName] =
                m_animationDataParser.parse(member.value, std::string(kPopAndDropAnimationKey) + " " + gameModeName);
        }
    }
    // Two elements both naming "Default" give 2 against 1 and fail; so does one element with two
    // modes, 1 against 2. An empty array gives 0 and 0 and passes.
    SETTINGS_RULE(section->Size() == gameModeNameToAnimationData.size(), "Invalid format for pop and drop animation");
    return PopAndDropAnimationData(std::move(gameModeNameToAnimationData));
}
