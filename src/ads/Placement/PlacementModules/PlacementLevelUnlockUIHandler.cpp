/*
 * Shows the level unlock offer when there is one and completes on its closing. The closure holds
 * the callback alone, so the offer does not depend on the task.
 */
#include "ads/Placement/PlacementModules/PlacementLevelUnlockUIHandler.h"

#include "lobby/LevelConfigHandler.h"

void PlacementLevelUnlockUIHandler::handlePlacementTask(const std::string& /*placementName*/,
                                                        const std::string& /*taskType*/,
                                                        const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    if (!LevelConfigHandler::shouldShowLevelUnlockUI()) {
        report(false, false);
        return;
    }
    LevelConfigHandler::showLevelUnlockUI(parent, [done = callback] { done(false, true); });
}
