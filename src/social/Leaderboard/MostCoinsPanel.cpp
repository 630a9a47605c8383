#include "social/Leaderboard/MostCoinsPanel.h"

#include <new>

#include "commonui/NodeCreation.h"
#include "social/LeaderboardHandler.h"

MostCoinsPanel* MostCoinsPanel::create(engine::Node* node, int64_t count) {
    engine::RefPtr<MostCoinsPanel> panel = NodeCreation::adopt(new (std::nothrow) MostCoinsPanel(count));
    if (!panel || !panel->init(node)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(panel);
}

bool MostCoinsPanel::init(engine::Node* node) {
    if (!ILeaderboardPanel::init(node)) {
        return false;
    }
    m_comingSoon->setVisible(false);
    setTitleKey(kTitleKey);
    return true;
}

void MostCoinsPanel::requestPlayersData(const PlayersDataCallback& callback) {
    LeaderboardHandler::loadTopN(
        m_count, 0, [callback](LeaderboardHandler*, const std::vector<sLeaderboardData>& rows, bool success) {
            callback(rows, success);
        });
}
