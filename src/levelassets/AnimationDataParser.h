#pragma once

#include <string>

#include "engine/base/Json.h"
#include "levelassets/AnimationData.h"

// Reads the object form of an animation data record: {"Animation": name, "Sound": name}, both
// required, non-empty plain names; other members are left to the caller. Stateless.
class AnimationDataParser {
public:
    AnimationData parse(const rapidjson::Value& value) const;
    // The same; `section` names where the object stands in refusals of its names.
    AnimationData parse(const rapidjson::Value& value, const std::string& section) const;

    std::string parseAnimationFileName(const rapidjson::Value& value) const;
    std::string parseSoundFileName(const rapidjson::Value& value) const;
};
