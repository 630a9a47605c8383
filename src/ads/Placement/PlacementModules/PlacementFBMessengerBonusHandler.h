#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"


// The messenger bonus invitation, while its route channel is unprocessed, the device online,
// the messenger app installed and a messenger link configured; shown once the popup has hidden.
class PlacementFBMessengerBonusHandler : public PlacementCommonHandler {
public:
    PlacementFBMessengerBonusHandler() = default;
    ~PlacementFBMessengerBonusHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
};
