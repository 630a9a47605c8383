/*
 * Turns a JSON object into an animation and sound pair in three stages: presence and type of each
 * member, then non-empty names, then plain names. Each stage relies on the one before it.
 */
#include "levelassets/AnimationDataParser.h"

#include "level/parser/SettingsJson.h"
#include "levelassets/AssetNameRule.h"
#include "levelassets/LevelAssetsJsonKeys.h"

using namespace level_assets_json_keys;

AnimationData AnimationDataParser::parse(const rapidjson::Value& value) const { return parse(value, "AnimationData"); }

AnimationData AnimationDataParser::parse(const rapidjson::Value& value, const std::string& section) const {
    std::string animationName = parseAnimationFileName(value);
    std::string soundName = parseSoundFileName(value);
    // The constructor refuses empty names, which requirePlainAssetName would let through. The
    // checks below read from `data` because the local strings have been moved from.
    AnimationData data(std::move(animationName), std::move(soundName));
    requirePlainAssetName(data.getAnimationName(), section, kAnimationKey);
    requirePlainAssetName(data.getSoundName(), section, kSoundKey);
    return data;
}

std::string AnimationDataParser::parseAnimationFileName(const rapidjson::Value& value) const {
    const rapidjson::Value* animation = settings_json::findMember(value, kAnimationKey);
    // Presence is checked before type, as the pointer may be null: {} fails here, {"Animation": 5}
    // fails on the next line.
    SETTINGS_RULE(animation != nullptr, "Animation should be defined");
    SETTINGS_RULE(animation->IsString(), "Value for animation file must be type of string");
    return settings_json::stringOf(*animation);
}

std::string AnimationDataParser::parseSoundFileName(const rapidjson::Value& value) const {
    const rapidjson::Value* sound = settings_json::findMember(value, kSoundKey);
    SETTINGS_RULE(sound != nullptr, "Sound should be defined");
    SETTINGS_RULE(sound->IsString(), "Value for sound file must be type of string");
    return settings_json::stringOf(*sound);
}
