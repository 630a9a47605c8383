#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"
#include <memory>

class IEngineDelegate;

// The consecutive-day bonus: what the player collects goes to the wallet; nothing collected
// counts as not shown.
class PlacementDailyBonusHandler : public PlacementCommonHandler {
public:
    explicit PlacementDailyBonusHandler(const std::shared_ptr<IEngineDelegate>& engine) : m_engineDelegate(engine) {}
    ~PlacementDailyBonusHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;

private:
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
};
