#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"


// The rate prompt, when its rules allow it in this launch; shown when it is over.
class PlacementRateHandler : public PlacementCommonHandler {
public:
    PlacementRateHandler() = default;
    ~PlacementRateHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
};
