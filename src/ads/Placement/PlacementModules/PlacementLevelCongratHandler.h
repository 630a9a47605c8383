#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"
#include <cstdint>
#include <memory>
#include <vector>

class IEngineDelegate;

// One congratulation per level unlocked since the list was last cleared, except the level being
// played. Choosing to play one stops the run before that level opens.
class PlacementLevelCongratHandler : public PlacementCommonHandler {
public:
    explicit PlacementLevelCongratHandler(const std::shared_ptr<IEngineDelegate>& engine) : m_engineDelegate(engine) {}
    ~PlacementLevelCongratHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
    // Shows the next congratulation, or ends the task past the last one.
    void showLevelUnlockCongratulationUI();

private:
    int32_t m_index = -1;
    std::vector<int32_t> m_unlockedLevels;
    engine::Node* m_parent = nullptr;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
};
