#pragma once

#include <string>

// Plays the sounds of one meter from its own folder, "MeterSounds/<meter>/". One manager serves
// every meter of a scene and each view sets its name while it is built; a copy keeps the name it
// had when copied, which is how each meter's flow animation keeps its own folder.
class MeterSoundManager {
public:
    static constexpr const char* m_meterSoundsFolderName = "MeterSounds";
    static constexpr const char* m_meterEmptySoundName = "MeeterSystem_MeterEmpty_Sound";
    static constexpr const char* m_meterActivateSoundName = "MeeterSystem_ButtonActivate_Sound";
    static constexpr const char* m_meterSectionFullSoundName = "MeeterSystem_SectionFullLight_Sound";
    static constexpr const char* m_meterFullSoundName = "MeeterSystem_MeterFullLight_Sound";

    MeterSoundManager() = default;

    // The name must be a plain file name that the caller accepted: it becomes a folder name.
    void setMeterName(const std::string& name);
    std::string getSoundPath(const std::string& soundName) const;

    void playMeterEmptySound() const { playMeterSoundByName(m_meterEmptySoundName); }
    void playMeterActivateSound() const { playMeterSoundByName(m_meterActivateSoundName); }
    void playMeterSectionFullSound() const { playMeterSoundByName(m_meterSectionFullSoundName); }
    void playMeterFullSound() const { playMeterSoundByName(m_meterFullSoundName); }
    // A sound that resolves to no file plays nothing.
    void playMeterSoundByName(const std::string& soundName) const;

private:
    std::string m_meterName;
};
