#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"


// The offer to unlock a level, when the catalogue has one to offer; shown when it closes.
class PlacementLevelUnlockUIHandler : public PlacementCommonHandler {
public:
    PlacementLevelUnlockUIHandler() = default;
    ~PlacementLevelUnlockUIHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
};
