#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"


// The free-spins gift; taking the spins stops the run (the player goes to play them).
class PlacementFreeSpinsHandler : public PlacementCommonHandler {
public:
    PlacementFreeSpinsHandler() = default;
    ~PlacementFreeSpinsHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
};
