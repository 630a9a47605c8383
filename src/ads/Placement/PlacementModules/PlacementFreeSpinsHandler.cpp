/*
 * Offers the free-spins popup when FreeSpinsHandler allows it. The player's answer becomes the
 * stop argument: accepting ends the whole run, declining lets the next task follow.
 */
#include "ads/Placement/PlacementModules/PlacementFreeSpinsHandler.h"

#include "rewards/FreeSpinsHandler.h"

void PlacementFreeSpinsHandler::handlePlacementTask(const std::string& /*placementName*/, const std::string& /*taskType*/,
                                                    const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    if (!FreeSpinsHandler::shouldShowFreeSpinsPopup()) {
        report(false, false);
        return;
    }
    FreeSpinsHandler::showFreeSpinsPopup(parent, [done = callback](bool accepted) { done(accepted, true); }, false);
}
