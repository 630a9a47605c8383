#pragma once

#include <cstdint>

#include "social/Leaderboard/ILeaderboardPanel.h"

// The richest players, from the backend's top list.
class MostCoinsPanel : public ILeaderboardPanel {
public:
    static constexpr const char* kTitleKey = "LEADERBOARD/RATING_TITLE";

    // Null when the panel's scene nodes are missing.
    static MostCoinsPanel* create(engine::Node* node, int64_t count) { return createPanel<MostCoinsPanel>(node, count); }
    void requestPlayersData(const PlayersDataCallback& callback) override;
    // The real list: the coming-soon node goes.
    bool init(engine::Node* node) override;

protected:
    friend class ILeaderboardPanel;
    explicit MostCoinsPanel(int64_t count) : ILeaderboardPanel(PanelType::MOST_COINS, count, kTitleKey) {}
};
