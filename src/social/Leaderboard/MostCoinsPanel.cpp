/*
 * Loads the top m_count rows through LeaderboardHandler and passes them on with the success flag;
 * the coming-soon node is hidden only once the base init has succeeded.
 */
#include "social/Leaderboard/MostCoinsPanel.h"

#include "social/LeaderboardHandler.h"

bool MostCoinsPanel::init(engine::Node* node) {
    if (!ILeaderboardPanel::init(node)) {
        return false;
    }
    m_comingSoon->setVisible(false);
    return true;
}

void MostCoinsPanel::requestPlayersData(const PlayersDataCallback& callback) {
    LeaderboardHandler::loadTopN(
        m_count, 0, [callback](LeaderboardHandler*, const std::vector<sLeaderboardData>& rows, bool success) {
            callback(rows, success);
        });
}
