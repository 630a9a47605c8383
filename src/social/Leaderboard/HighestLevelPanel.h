#pragma once

#include <cstdint>

#include "social/Leaderboard/SimulatedLeaderboardPanel.h"

// The highest star levels: not on the backend yet, shown over simulated rows.
class HighestLevelPanel : public SimulatedLeaderboardPanel {
public:
    static constexpr const char* kTitleKey = "LEADERBOARD/HIGHEST_LEVEL_TITLE";

    // Null when the panel's scene nodes are missing.
    static HighestLevelPanel* create(engine::Node* node, int64_t count) {
        return createPanel<HighestLevelPanel>(node, count);
    }

protected:
    friend class ILeaderboardPanel;
    explicit HighestLevelPanel(int64_t count) : SimulatedLeaderboardPanel(PanelType::HIGHEST_LEVEL, count, kTitleKey) {}
};
