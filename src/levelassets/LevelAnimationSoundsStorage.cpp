/*
 * Keeps a sound map per animations type and answers lookups in two steps, type first and then
 * animation.
 */
#include "levelassets/LevelAnimationSoundsStorage.h"

#include <utility>

void LevelAnimationSoundsStorage::setLevelAnimation(const std::string& animationsType,
                                                    std::map<std::string, std::string> animationSoundNames) {
    // Creates the entry for a new type and replaces the whole map of a known one. Even an empty
    // map makes the type count as present.
    m_levelAnimationTypeToAnimationSounds[animationsType].setAnimationSoundName(std::move(animationSoundNames));
}

bool LevelAnimationSoundsStorage::hasLevelAnimation(const std::string& animationsType) const {
    return m_levelAnimationTypeToAnimationSounds.count(animationsType) != 0;
}

std::string LevelAnimationSoundsStorage::getAnimstionSoundFileName(const std::string& animationsType,
                                                                   const std::string& animationName) const {
    auto it = m_levelAnimationTypeToAnimationSounds.find(animationsType);
    // An unknown type ends here without adding an entry.
    return it == m_levelAnimationTypeToAnimationSounds.end() ? std::string()
                                                              : it->second.getAnimationSoundFileName(animationName);
}
