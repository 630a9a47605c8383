/*
 * Walks through the newly unlocked levels, one popup at a time. handlePlacementTask copies the
 * list, and each popup's answer either calls showLevelUnlockCongratulationUI for the next level or
 * opens the chosen one. The list in LevelConfigHandler is cleared only at those two ends, so a
 * walk cut short leaves it in place.
 */
#include "ads/Placement/PlacementModules/PlacementLevelCongratHandler.h"

#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/LevelConfigHandler.h"

void PlacementLevelCongratHandler::handlePlacementTask(const std::string& /*placementName*/,
                                                       const std::string& /*taskType*/,
                                                       const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    const std::vector<int> unlocked = LevelConfigHandler::getUnlockedLevels();
    m_unlockedLevels.assign(unlocked.begin(), unlocked.end());
    if (m_unlockedLevels.empty()) {
        report(false, false);
        return;
    }
    m_parent = parent;
    showLevelUnlockCongratulationUI();
}

void PlacementLevelCongratHandler::showLevelUnlockCongratulationUI() {
    // Without a delegate, -1 stands for no level being played.
    const int32_t playing = m_engineDelegate != nullptr ? m_engineDelegate->getCurrentPlayingLevel() : -1;
    // The index starts at -1, so the first call lands on entry 0. With levels 4, 7, 9 unlocked and
    // 7 being played, the calls show 4, skip to 9, then reach index 3 and finish.
    ++m_index;
    while (m_index < static_cast<int32_t>(m_unlockedLevels.size()) && m_unlockedLevels[m_index] == playing) {
        ++m_index;
    }
    if (m_index >= static_cast<int32_t>(m_unlockedLevels.size())) {
        LevelConfigHandler::clearUnlockedLevels();
        report(false, true);
        return;
    }
    const int32_t levelId = m_unlockedLevels[m_index];
    // The popup keeps this task alive until it answers; a task the scheduler has given up on
    // reports into nothing.
    engine::RefPtr<PlacementLevelCongratHandler> self(this);
    LevelConfigHandler::showLevelUnlockCongratulationUI(
        m_parent,
        [self, levelId](bool play) {
            if (!play) {
                self->showLevelUnlockCongratulationUI();
                return;
            }
            LevelConfigHandler::clearUnlockedLevels();
            // Reported before the event so that the run, with its end callback, is over when the
            // level opens.
            self->report(true, true);
            // The event carries a pointer to this local, so a listener must read it during the
            // dispatch and not keep it.
            int32_t openedLevel = levelId;
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::LEVEL_CONFIG_OPEN_INGAME_SCENE, &openedLevel);
        },
        levelId);
}
