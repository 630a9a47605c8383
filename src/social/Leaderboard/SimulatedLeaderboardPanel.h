#pragma once

#include <cstdint>

#include "social/Leaderboard/ILeaderboardPanel.h"

// A panel the backend has no table for yet: it fills itself with simulated rows at once and
// stays under its blanket, its coming-soon node as the scene has it.
class SimulatedLeaderboardPanel : public ILeaderboardPanel {
public:
    void requestPlayersData(const PlayersDataCallback& callback) override { simulateRequest(callback); }
    // The blanket comes back: the panel stays covered over its simulated rows.
    void onAllDataLoaded() override {
        ILeaderboardPanel::onAllDataLoaded();
        m_blanket->setVisible(true);
    }

protected:
    using ILeaderboardPanel::ILeaderboardPanel;
};
