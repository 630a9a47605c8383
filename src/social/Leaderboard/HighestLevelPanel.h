#pragma once

#include <cstdint>

#include "social/Leaderboard/ILeaderboardPanel.h"

// The highest star levels: not on the backend yet, shown over simulated rows under its coming-soon cover.
class HighestLevelPanel : public ILeaderboardPanel {
public:
    static constexpr const char* kTitleKey = "LEADERBOARD/HIGHEST_LEVEL_TITLE";

    // Null when the panel's scene nodes are missing.
    static HighestLevelPanel* create(engine::Node* node, int64_t count);
    void requestPlayersData(const PlayersDataCallback& callback) override;
    // The blanket comes back: the panel stays covered over its simulated rows.
    void onAllDataLoaded() override;
    bool init(engine::Node* node) override;

protected:
    explicit HighestLevelPanel(int64_t count) : ILeaderboardPanel(PanelType::HIGHEST_LEVEL, count) {}
};
