/*
 * Binds to a scene node that is already built: init looks up the labels and photos by name, and
 * setPlayerData later writes one row into them. The widgets are held as plain pointers, so they
 * must stay alive for as long as setPlayerData may be called. It uses them without null checks,
 * which works because create returns no item whose init failed.
 */
#include "social/Leaderboard/LeaderboardRankItem.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "social/Leaderboard/ILeaderboardPanel.h"
#include "social/Leaderboard/LeaderboardUnit.h"

LeaderboardRankItem* LeaderboardRankItem::create(engine::Node* node) {
    // The RefPtr owns the item until it is autoreleased, so the early return after a failed init
    // drops it.
    engine::RefPtr<LeaderboardRankItem> item = NodeCreation::adopt(new (std::nothrow) LeaderboardRankItem());
    if (!item || !item->init(node)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(item);
}

bool LeaderboardRankItem::init(engine::Node* node) {
    if (!engine::Layer::init() || node == nullptr) {
        return false;
    }
    m_name = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(node, "txtName");
    m_rank = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(node, "txtYourRank");
    m_coins = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(node, "txtCoins");
    engine::Node* photoNode = UIChildCaster::findChildByNameRecursively<engine::Node>(node, "photoNode");
    engine::Node* photos = photoNode != nullptr ? UIChildCaster::getChildByName<engine::Node>(photoNode, "photos")
                                                : nullptr;
    auto* defaultPhoto =
        photos != nullptr ? UIChildCaster::getChildByName<engine::ui::ImageView>(photos, "defaultPhoto") : nullptr;
    m_photo = photos != nullptr ? UIChildCaster::getChildByName<engine::ui::ImageView>(photos, "userPhoto") : nullptr;
    if (m_name == nullptr || m_rank == nullptr || m_coins == nullptr || defaultPhoto == nullptr || m_photo == nullptr) {
        return false;
    }
    // Half the default photo's width lets the circle touch its sides: a photo 100 wide gets a
    // radius of 50. This must follow the null check, since the radius is read from defaultPhoto.
    LeaderboardUnit::framePhotosInCircle(photos, defaultPhoto, m_photo,
                                         0.5f * defaultPhoto->getBoundingBox().size.width);
    return true;
}

void LeaderboardRankItem::setPlayerData(const sLeaderboardData& row, int64_t position) {
    CommonModuleUtils::setCaptionAndFitBounds(
        m_name, TextUtils::truncateString(ILeaderboardPanel::getDisplayName(row.playerId), kNameLength, "..."), false);
    // Positions count from 0 and ranks from 1, so position 0 asks for the ordinal of 1.
    const std::string ordinal = CommonModuleUtils::toUpper(TextUtils::makeOrdinalString(position + 1));
    CommonModuleUtils::setCaptionAndFitBounds(
        m_rank, LocalizationHandler::getLocalizedValue("LEADERBOARD/YOUR_CURRENT_RANK_val", 1, ordinal.c_str()), false);
    CommonModuleUtils::setCaptionAndFitBounds(m_coins, TextUtils::formatWithCommas<int64_t>(row.coins, -1), false);
}
