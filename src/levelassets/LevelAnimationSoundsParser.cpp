/*
 * Turns the section's array into stored sound maps, one element at a time. Each element's type
 * picks the set of names allowed for it, the sounds under those names are collected and checked,
 * and the result is stored last. The array reader alone undoes earlier elements when a later one
 * fails.
 */
#include "levelassets/LevelAnimationSoundsParser.h"

#include <utility>

#include "level/parser/SettingsJson.h"
#include "levelassets/AssetNameRule.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsJsonKeys.h"

using namespace level_assets_json_keys;

// The sets copy the key strings, so those must already be initialised when a parser is built.
LevelAnimationSoundsParser::LevelAnimationSoundsParser(LevelAssetsData& levelAssetsData)
    : m_levelAssetsData(levelAssetsData),
      m_perReelAnimationNames{LevelAnimationSounds::PerReel::idleAnimation,
                              LevelAnimationSounds::PerReel::reelSpinAnimation,
                              LevelAnimationSounds::PerReel::reelStopAnimation,
                              LevelAnimationSounds::PerReel::winAnimation},
      m_commonAnimationNames{LevelAnimationSounds::Common::levelOpenAnimation,
                             LevelAnimationSounds::Common::backgroundLoopingAnimation,
                             LevelAnimationSounds::Common::randomAnimation,
                             LevelAnimationSounds::Common::triggerAnimation,
                             LevelAnimationSounds::Common::transitionInAnimation,
                             LevelAnimationSounds::Common::transitionOutAnimation} {}

void LevelAnimationSoundsParser::parseLevelAnimationSounds(const rapidjson::Value& array) {
    using namespace settings_json;
    LevelAnimationSoundsStorage& storage = m_levelAssetsData.levelAnimationSoundsStorage;
    // A full copy, because elements are stored as they are read. With Common, PerReel and a second
    // Common, the first two are already in the storage when the third is refused.
    const LevelAnimationSoundsStorage before = storage;
    try {
        for (const rapidjson::Value& element : arrayValue(array, kLevelAnimationSoundsKey).GetArray()) {
            const rapidjson::Value* type = findMember(element, kAnimationsTypeKey);
            SETTINGS_RULE(type != nullptr, "Level animation should have AnimationsType");
            const std::string animationsType = stringValue(*type, kAnimationsTypeKey);
            const rapidjson::Value* names = findMember(element, kAnimationSoundNamesKey);
            SETTINGS_RULE(names != nullptr, "Level animation should have AnimationsSoundNames");
            parseAnimationSoundNames(animationsType, *names);
        }
    } catch (...) {
        // Catches every exception type, restores the copy and rethrows the same exception, so the
        // caller still sees the cause.
        storage = before;
        throw;
    }
}

void LevelAnimationSoundsParser::parseAnimationSoundNames(const std::string& animationsType,
                                                          const rapidjson::Value& object) {
    // Stays null for an unknown type, which the rule below refuses. The comparison is exact, so
    // "common" does not match "Common".
    const std::set<std::string>* allowedNames = nullptr;
    if (animationsType == LevelAnimationSounds::Common::kAnimationsType) {
        allowedNames = &m_commonAnimationNames;
    } else if (animationsType == LevelAnimationSounds::PerReel::kAnimationsType) {
        allowedNames = &m_perReelAnimationNames;
    }
    SETTINGS_RULE(allowedNames != nullptr, "Animations Type isn't valid");
    // The names are read and checked before the store begins, so an element that fails there adds
    // nothing, even when this method is called directly.
    setAnimationSoundNames(animationsType, getAnimationSoundNames(object, *allowedNames));
}

std::map<std::string, std::string> LevelAnimationSoundsParser::getAnimationSoundNames(
    const rapidjson::Value& object, const std::set<std::string>& allowedNames) const {
    using namespace settings_json;
    // The result is not used; the call is here for its check of the value before members are
    // looked up in it.
    objectValue(object, kAnimationSoundNamesKey);
    std::map<std::string, std::string> soundNames;
    // Goes through the allowed names rather than the object's members, so a "winAnimation" under
    // "Common" is never looked at. If it is the only member, the map stays empty and the rule at
    // the end refuses the element.
    for (const std::string& name : allowedNames) {
        const rapidjson::Value* sound = findMember(object, name.c_str());
        if (sound == nullptr) {
            continue;
        }
        std::string soundName = stringValue(*sound, name.c_str());
        requirePlainAssetName(soundName, kLevelAnimationSoundsKey, name);
        soundNames.emplace(name, std::move(soundName));
    }
    SETTINGS_RULE(!soundNames.empty(), "Animation sound names is empty");
    return soundNames;
}

void LevelAnimationSoundsParser::setAnimationSoundNames(const std::string& animationsType,
                                                        std::map<std::string, std::string> animationSoundNames) {
    LevelAnimationSoundsStorage& storage = m_levelAssetsData.levelAnimationSoundsStorage;
    // Needed because the storage would silently replace the earlier map. It also sees types stored
    // before this read, so reading the same section twice into one storage is refused.
    SETTINGS_RULE(!storage.hasLevelAnimation(animationsType), "Animation type duplicated");
    storage.setLevelAnimation(animationsType, std::move(animationSoundNames));
}
