/*
 * Holds the animation records by game mode name and answers lookups with a fallback to the default
 * mode. The constructor checks that the default entry exists; checking names against the level's
 * modes is a separate call, because it needs a list this class does not hold.
 */
#include "levelassets/PopAndDropAnimationData.h"

#include <algorithm>
#include <utility>

#include "level/modes/GameMode.h"
#include "level/parser/SettingsRule.h"

PopAndDropAnimationData::PopAndDropAnimationData(std::map<std::string, AnimationData> gameModeNameToAnimationData)
    : m_gameModeNameToAnimationData(std::move(gameModeNameToAnimationData)) {
    // Checks the member, as the argument has already been moved from.
    validateDefaultAnimation();
}

void PopAndDropAnimationData::validateDefaultAnimation() const {
    SETTINGS_RULE(m_gameModeNameToAnimationData.empty() ||
                      m_gameModeNameToAnimationData.count(GameMode::m_defaultGameModeName) != 0,
                  "Pop and drop animation data for Default game mode is not specified");
}

// The default entry gets no exemption: its name must be in the list too. With entries "Default"
// and "Bonus" and a list of "Default" and "FreeSpins", "Bonus" fails.
void PopAndDropAnimationData::validate(const std::vector<std::string>& gameModeNames) const {
    for (const auto& entry : m_gameModeNameToAnimationData) {
        const bool known = std::find(gameModeNames.begin(), gameModeNames.end(), entry.first) != gameModeNames.end();
        SETTINGS_RULE(known, "Invalid GameModeName in PopAndDropAnimationData");
    }
}

AnimationData PopAndDropAnimationData::getPopAndDropAnimationDataForGameMode(const std::string& gameModeName) const {
    auto it = m_gameModeNameToAnimationData.find(gameModeName);
    if (it == m_gameModeNameToAnimationData.end()) {
        it = m_gameModeNameToAnimationData.find(GameMode::m_defaultGameModeName);
    }
    // Since non-empty data has a default entry, the empty record is returned only when there are
    // no entries at all.
    return it == m_gameModeNameToAnimationData.end() ? AnimationData() : it->second;
}

std::set<std::string> PopAndDropAnimationData::getPopAndDropAnimationNames() const {
    std::set<std::string> names;
    for (const auto& entry : m_gameModeNameToAnimationData) {
        names.insert(entry.second.getAnimationName());
    }
    return names;
}

std::set<std::string> PopAndDropAnimationData::getPopAndDropSoundNames() const {
    std::set<std::string> names;
    for (const auto& entry : m_gameModeNameToAnimationData) {
        names.insert(entry.second.getSoundName());
    }
    return names;
}
