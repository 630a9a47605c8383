#include "levelassets/PopAndDropAnimationDataParser.h"

#include <map>
#include <string>

#include "level/parser/SettingsJson.h"

namespace {

constexpr const char* kSectionKey = "PopAndDropAnimation";

}  // namespace

PopAndDropAnimationData PopAndDropAnimationDataParser::parse(const rapidjson::Value& root) const {
    using namespace settings_json;
    const rapidjson::Value* section = findMember(root, kSectionKey);
    if (section == nullptr) {
        return PopAndDropAnimationData();
    }
    SETTINGS_RULE(section->IsArray(), "PopAndDropAnimation has to be an array");
    std::map<std::string, AnimationData> gameModeNameToAnimationData;
    for (const rapidjson::Value& element : section->GetArray()) {
        for (const auto& member : objectValue(element, "PopAndDropAnimation element").GetObject()) {
            const std::string gameModeName = stringOf(member.name);
            SETTINGS_RULE(!gameModeName.empty(), "!gameModeName.empty()");
            gameModeNameToAnimationData[gameModeName] =
                m_animationDataParser.parse(member.value, std::string(kSectionKey) + " " + gameModeName);
        }
    }
    SETTINGS_RULE(section->Size() == gameModeNameToAnimationData.size(), "Invalid format for pop and drop animation");
    return PopAndDropAnimationData(std::move(gameModeNameToAnimationData));
}
