/*
 * Builds a sound's path from the common folder, the meter's name and the sound's name, and hands
 * it to SoundsHandler; setMeterName must come first, because getSoundPath asserts a non-empty
 * name.
 */
#include "hud/meters/MeterSoundManager.h"

#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"

void MeterSoundManager::setMeterName(const std::string& name) {
    GAME_ASSERT(!name.empty(), "Correct meter name should be set");
    m_meterName = name;
}

// For a meter "Gold" and a sound "Win" the result is "MeterSounds/Gold/Win"; no file extension is
// added.
std::string MeterSoundManager::getSoundPath(const std::string& soundName) const {
    GAME_ASSERT(!m_meterName.empty(), "Meter name should be set");
    return std::string(m_meterSoundsFolderName) + "/" + m_meterName + "/" + soundName;
}

void MeterSoundManager::playMeterSoundByName(const std::string& soundName) const {
    SoundsHandler::playSfx(getSoundPath(soundName), false);
}
