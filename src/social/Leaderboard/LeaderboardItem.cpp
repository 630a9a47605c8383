/*
 * Builds one list row from its scene and fills it with a place, coins and a name. The static
 * create runs init, which finds the row's nodes and then passes the data to setPlayerData. The
 * overload with an index writes the place and leaves the rest to the overload without one, which
 * can also refresh a row whose place stays the same.
 */
#include "social/Leaderboard/LeaderboardItem.h"

#include <new>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "social/Leaderboard/ILeaderboardPanel.h"

LeaderboardItem* LeaderboardItem::create(int64_t index, const sLeaderboardData& row) {
    // The RefPtr holds the row while init runs, so a failed init lets it go on return.
    engine::RefPtr<LeaderboardItem> item = NodeCreation::adopt(new (std::nothrow) LeaderboardItem());
    if (!item || !item->init(index, row)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(item);
}

bool LeaderboardItem::init(int64_t index, const sLeaderboardData& row) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_root = engine::SceneLoader::createNode(kScene);
    if (m_root == nullptr) {
        return false;
    }
    addChild(m_root);
    setContentSize(m_root->getContentSize());
    m_coins = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_root, "txtCoins");
    m_name = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_root, "txtName");
    m_rankNumber = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_root, "txtRankNumber");
    m_photo = UIChildCaster::findChildByNameRecursively<engine::ui::ImageView>(m_root, "userPhoto");
    // The scene counts medals from one: m_medals[0] is the node "rank1".
    for (int medal = 0; medal < 3; ++medal) {
        m_medals[medal] = UIChildCaster::findChildByNameRecursively<engine::Node>(
            m_root, "rank" + std::to_string(medal + 1));
    }
    // setPlayerData uses these nodes without null checks, so the row is refused here, before any
    // data is set.
    if (m_coins == nullptr || m_name == nullptr || m_rankNumber == nullptr || m_photo == nullptr ||
        m_medals[0] == nullptr || m_medals[1] == nullptr || m_medals[2] == nullptr) {
        return false;
    }
    setPlayerData(index, row);
    return true;
}

void LeaderboardItem::setPlayerData(int64_t index, const sLeaderboardData& row) {
    // The index starts at zero: index 2 lights only the third medal and hides the number, while
    // index 3 shows no medal and the number 4.
    CommonModuleUtils::setCaptionAndFitBounds(m_rankNumber, TextUtils::formatWithCommas<int64_t>(index + 1, -1), true);
    m_rankNumber->setVisible(index >= 3);
    for (int64_t medal = 0; medal < 3; ++medal) {
        m_medals[medal]->setVisible(medal == index);
    }
    setPlayerData(row);
}

void LeaderboardItem::setPlayerData(const sLeaderboardData& row) {
    CommonModuleUtils::setCaptionAndFitBounds(m_coins, TextUtils::formatWithCommas<int64_t>(row.coins, -1), true);
    CommonModuleUtils::setCaptionAndFitBounds(
        m_name, TextUtils::truncateString(ILeaderboardPanel::getDisplayName(row.playerId), kNameLength, "..."), false);
    m_photo->setVisible(false);
}
