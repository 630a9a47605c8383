#pragma once

#include <cstdint>

#include "social/Leaderboard/ILeaderboardPanel.h"

// The biggest winners: not on the backend yet, shown over simulated rows under its coming-soon cover.
class MostWinningPanel : public ILeaderboardPanel {
public:
    static constexpr const char* kTitleKey = "LEADERBOARD/MOST_WINNING_TITLE";

    // Null when the panel's scene nodes are missing.
    static MostWinningPanel* create(engine::Node* node, int64_t count);
    void requestPlayersData(const PlayersDataCallback& callback) override;
    // The blanket comes back: the panel stays covered over its simulated rows.
    void onAllDataLoaded() override;
    bool init(engine::Node* node) override;

protected:
    explicit MostWinningPanel(int64_t count) : ILeaderboardPanel(PanelType::MOST_WINNING, count) {}
};
