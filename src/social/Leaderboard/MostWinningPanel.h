#pragma once

#include <cstdint>

#include "social/Leaderboard/SimulatedLeaderboardPanel.h"

// The biggest winners: not on the backend yet, shown over simulated rows.
class MostWinningPanel : public SimulatedLeaderboardPanel {
public:
    static constexpr const char* kTitleKey = "LEADERBOARD/MOST_WINNING_TITLE";

    // Null when the panel's scene nodes are missing.
    static MostWinningPanel* create(engine::Node* node, int64_t count) {
        return createPanel<MostWinningPanel>(node, count);
    }

protected:
    friend class ILeaderboardPanel;
    explicit MostWinningPanel(int64_t count) : SimulatedLeaderboardPanel(PanelType::MOST_WINNING, count, kTitleKey) {}
};
