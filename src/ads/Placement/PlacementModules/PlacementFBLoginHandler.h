#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"


// The social login prompt, once the login status is known and the player is logged out.
class PlacementFBLoginHandler : public PlacementCommonHandler {
public:
    PlacementFBLoginHandler() = default;
    ~PlacementFBLoginHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
};
