#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelassets/AnimationData.h"

// The pop animation and sound of each pop-and-drop game mode of a level; "Default" serves every
// mode without an entry of its own. Empty data (a level without the section) needs no "Default".
class PopAndDropAnimationData {
public:
    PopAndDropAnimationData() = default;
    // Data with any entry must have one for "Default".
    explicit PopAndDropAnimationData(std::map<std::string, AnimationData> gameModeNameToAnimationData);

    void validateDefaultAnimation() const;
    // Every configured game mode must be one of the level's.
    void validate(const std::vector<std::string>& gameModeNames) const;

    // The mode's entry, else the "Default" entry, else a record that is not configured.
    AnimationData getPopAndDropAnimationDataForGameMode(const std::string& gameModeName) const;

    // Sorted, without repeats.
    std::set<std::string> getPopAndDropAnimationNames() const;
    std::set<std::string> getPopAndDropSoundNames() const;

    const std::map<std::string, AnimationData>& getGameModeNameToAnimationData() const {
        return m_gameModeNameToAnimationData;
    }

private:
    std::map<std::string, AnimationData> m_gameModeNameToAnimationData;
};
