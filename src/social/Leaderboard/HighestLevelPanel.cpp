/*
 * Puts its title over simulated rows: simulateRequest answers the list request at once, and the
 * blanket stays up even after loading.
 */
#include "social/Leaderboard/HighestLevelPanel.h"

#include <new>

#include "commonui/NodeCreation.h"

HighestLevelPanel* HighestLevelPanel::create(engine::Node* node, int64_t count) {
    engine::RefPtr<HighestLevelPanel> panel = NodeCreation::adopt(new (std::nothrow) HighestLevelPanel(count));
    if (!panel || !panel->init(node)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(panel);
}

bool HighestLevelPanel::init(engine::Node* node) {
    if (!ILeaderboardPanel::init(node)) {
        return false;
    }
    setTitleKey(kTitleKey);
    return true;
}

void HighestLevelPanel::requestPlayersData(const PlayersDataCallback& callback) { simulateRequest(callback); }

void HighestLevelPanel::onAllDataLoaded() {
    // The base call hides the blanket, so it must run before the blanket is raised again.
    ILeaderboardPanel::onAllDataLoaded();
    m_blanket->setVisible(true);
}
