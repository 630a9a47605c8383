/*
 * Fills one top place from a scene node in a single pass: init finds the widgets under "rootNode",
 * writes the row into them and keeps no pointers, so showing another row takes another init. Any
 * missing widget makes init fail, and create then returns null; widgets changed before the failure
 * stay changed. The photo framing is static and uses no state of the unit, so other rows can share
 * it.
 */
#include "social/Leaderboard/LeaderboardUnit.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "social/Leaderboard/ILeaderboardPanel.h"

namespace {

template <class T>
T* find(const engine::Node* parent, const char* name) {
    return UIChildCaster::findChildByNameRecursively<T>(parent, name);
}

}  // namespace

LeaderboardUnit* LeaderboardUnit::create(engine::Node* node, int64_t position, const sLeaderboardData& row,
                                         size_t nameLength) {
    engine::RefPtr<LeaderboardUnit> unit = NodeCreation::adopt(new (std::nothrow) LeaderboardUnit());
    if (!unit || !unit->init(node, position, row, nameLength)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(unit);
}

bool LeaderboardUnit::init(engine::Node* node, int64_t position, const sLeaderboardData& row, size_t nameLength) {
    if (!engine::Node::init() || node == nullptr) {
        return false;
    }
    engine::Node* root = find<engine::Node>(node, "rootNode");
    if (root == nullptr) {
        return false;
    }
    const char* medals[] = {"imgGold", "imgSilver", "imgBronze"};
    // Each medal must exist, even the two that end up hidden. Position 1 shows only the silver
    // one, with the caption 2; a position of 3 or more hides all three.
    for (int64_t place = 0; place < 3; ++place) {
        auto* medal = find<engine::ui::ImageView>(root, medals[place]);
        auto* rank = medal != nullptr ? find<engine::ui::BitmapText>(medal, "txtRank") : nullptr;
        if (rank == nullptr) {
            return false;
        }
        medal->setVisible(place == position);
        CommonModuleUtils::setCaptionAndFitBounds(rank, TextUtils::formatWithCommas<int64_t>(place + 1, -1), true);
    }
    engine::Node* coinNode = find<engine::Node>(root, "nodeCoin");
    auto* coins = coinNode != nullptr ? find<engine::ui::BitmapText>(coinNode, "txtCoinNumber") : nullptr;
    engine::Node* coin = coinNode != nullptr ? find<engine::Node>(coinNode, "coin") : nullptr;
    auto* name = find<engine::ui::BitmapText>(root, "txtName");
    engine::Node* photos = find<engine::Node>(root, "photosNode");
    auto* defaultPhoto = photos != nullptr ? find<engine::ui::ImageView>(photos, "userDefaultPhoto") : nullptr;
    auto* realPhoto = photos != nullptr ? find<engine::ui::ImageView>(photos, "userRealPhoto") : nullptr;
    if (coins == nullptr || coin == nullptr || name == nullptr || defaultPhoto == nullptr || realPhoto == nullptr) {
        return false;
    }
    CommonModuleUtils::setCaptionAndFitBounds(
        coins, CommonModuleUtils::toUpper(TextUtils::makeShortScaledString(row.coins, 2)), true);
    // Needs the coins caption to be set first, because the label's width depends on it. The coin
    // goes half that width left of the label's position: a label at x 200 and 60 wide puts it at
    // 170.
    coin->setPositionX(coins->getPositionX() - 0.5f * coins->getBoundingBox().size.width);
    CommonModuleUtils::setCaptionAndFitBounds(
        name, TextUtils::truncateString(ILeaderboardPanel::getDisplayName(row.playerId), nameLength, "..."), true);

    // A smaller circle than half the width, so the photo's sides are cut: a default photo 100 wide
    // gets a radius of 40.
    framePhotosInCircle(photos, defaultPhoto, realPhoto, 0.4f * defaultPhoto->getBoundingBox().size.width);
    return true;
}

// All three nodes must be non-null, which both callers check before the call. Calling it twice for
// the same photos moves them into a second clipping node and leaves the first one in the parent.
void LeaderboardUnit::framePhotosInCircle(engine::Node* parent, engine::Node* first, engine::Node* second, float radius) {
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidCircle(engine::Vec2(0, 0), radius, 0, 30, engine::Color4F(1, 1, 1, 1));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    for (engine::Node* photo : {first, second}) {
        // Leaving the old parent drops that parent's reference, which may be the last one. The
        // extra reference keeps the photo alive until the clipping node holds it.
        photo->retain();
        photo->removeFromParent(false);
        photo->setPosition(engine::Vec2(0, 0));
        clip->addChild(photo);
        photo->release();
    }
    parent->addChild(clip);
}
