/*
 * Takes its rows from simulateRequest instead of a backend call and sets its own title once the
 * base init has succeeded.
 */
#include "social/Leaderboard/MostWinningPanel.h"

#include <new>

#include "commonui/NodeCreation.h"

MostWinningPanel* MostWinningPanel::create(engine::Node* node, int64_t count) {
    engine::RefPtr<MostWinningPanel> panel = NodeCreation::adopt(new (std::nothrow) MostWinningPanel(count));
    if (!panel || !panel->init(node)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(panel);
}

bool MostWinningPanel::init(engine::Node* node) {
    if (!ILeaderboardPanel::init(node)) {
        return false;
    }
    setTitleKey(kTitleKey);
    return true;
}

void MostWinningPanel::requestPlayersData(const PlayersDataCallback& callback) { simulateRequest(callback); }

void MostWinningPanel::onAllDataLoaded() {
    ILeaderboardPanel::onAllDataLoaded();
    // Comes after the base call, so whatever that does to the blanket, it ends up visible.
    m_blanket->setVisible(true);
}
