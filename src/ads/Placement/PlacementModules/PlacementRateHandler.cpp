#include "ads/Placement/PlacementModules/PlacementRateHandler.h"

#include "ads/RateModule.h"

void PlacementRateHandler::handlePlacementTask(const std::string& /*placementName*/, const std::string& /*taskType*/,
                                               const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    if (!RateModule::shouldShowRatePopup()) {
        report(false, false);
        return;
    }
    // The prompt may outlive this task: it holds the report, not the task.
    RateModule::showRatePopup(parent, [done = callback] { done(false, true); });
}
