/*
 * Defines the animation name keys and a lookup from such a key to its sound. The map is filled in
 * one go and then only read, and it accepts whatever keys it is given.
 */
#include "levelassets/LevelAnimationSounds.h"

#include <utility>

// These strings may be built at run time during start-up, so a static object in another source
// file must not read them in its own initialisation.
const std::string LevelAnimationSounds::Common::levelOpenAnimation = "levelOpenAnimation";
const std::string LevelAnimationSounds::Common::backgroundLoopingAnimation = "backgroundLoopingAnimation";
const std::string LevelAnimationSounds::Common::randomAnimation = "randomAnimation";
const std::string LevelAnimationSounds::Common::triggerAnimation = "triggerAnimation";
const std::string LevelAnimationSounds::Common::transitionInAnimation = "transitionInAnimation";
const std::string LevelAnimationSounds::Common::transitionOutAnimation = "transitionOutAnimation";
const std::string LevelAnimationSounds::PerReel::idleAnimation = "idleAnimation";
const std::string LevelAnimationSounds::PerReel::reelSpinAnimation = "reelSpinAnimation";
const std::string LevelAnimationSounds::PerReel::reelStopAnimation = "reelStopAnimation";
const std::string LevelAnimationSounds::PerReel::winAnimation = "winAnimation";

void LevelAnimationSounds::setAnimationSoundName(std::map<std::string, std::string> animationSoundNameToFileName) {
    m_animationSoundNameToFileName = std::move(animationSoundNameToFileName);
}

std::string LevelAnimationSounds::getAnimationSoundFileName(const std::string& animationName) const {
    // Uses find because operator[] would insert and cannot be called on a const map.
    auto it = m_animationSoundNameToFileName.find(animationName);
    return it == m_animationSoundNameToFileName.end() ? std::string() : it->second;
}
