#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Json.h"
#include "levelassets/LevelAnimationSoundsStorage.h"

struct LevelAssetsData;

// Reads the "LevelAnimationSounds" section into the level's animation sound storage. A section
// refused inside a validation scope leaves the storage as it was before the read.
class LevelAnimationSoundsParser {
public:
    explicit LevelAnimationSoundsParser(LevelAssetsData& levelAssetsData);
    LevelAnimationSoundsParser(const LevelAnimationSoundsParser&) = delete;
    LevelAnimationSoundsParser& operator=(const LevelAnimationSoundsParser&) = delete;

    void parseLevelAnimationSounds(const rapidjson::Value& array);

    void parseAnimationSoundNames(const std::string& animationsType, const rapidjson::Value& object);
    // The recognised names among the object's members, walked in ascending name order; members of
    // other names are ignored. At least one must be there.
    std::map<std::string, std::string> getAnimationSoundNames(const rapidjson::Value& object,
                                                              const std::set<std::string>& allowedNames) const;
    // A type may be configured once.
    void setAnimationSoundNames(const std::string& animationsType, std::map<std::string, std::string> animationSoundNames);

private:
    LevelAssetsData& m_levelAssetsData;
    std::set<std::string> m_perReelAnimationNames;
    std::set<std::string> m_commonAnimationNames;
};
