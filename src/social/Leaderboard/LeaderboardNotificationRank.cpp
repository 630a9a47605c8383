/*
 * Builds the rank banner from its scene, writes the message into it and resizes the artwork by how
 * much the text's width changed. All the measuring happens once, in init, so a banner keeps the
 * rank it was created with.
 */
#include "social/Leaderboard/LeaderboardNotificationRank.h"

#include <new>

#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Log.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

LeaderboardNotificationRank* LeaderboardNotificationRank::create(int64_t rank) {
    engine::RefPtr<LeaderboardNotificationRank> banner =
        NodeCreation::adopt(new (std::nothrow) LeaderboardNotificationRank());
    if (!banner || !banner->init(rank)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(banner);
}

LeaderboardNotificationRank::LeaderboardNotificationRank() : BasicNotification(kName) {}

bool LeaderboardNotificationRank::init(int64_t rank) {
    if (!BasicNotification::init(kScene)) {
        return false;
    }
    engine::Node* panel = RequiredNode::child<engine::Node>(m_rootNode, "rankNotificationPanel");
    engine::Node* content = RequiredNode::child<engine::Node>(panel, "allContent");
    auto* background = RequiredNode::child<engine::ui::ImageView>(content, "background");
    auto* label = RequiredNode::child<engine::ui::BitmapText>(content, "txtMessage");
    // The label's width with the scene's own text is the reference, so it must be read before
    // setString replaces that text. It is also the divisor below, hence the check for zero.
    const float w0 = label->getContentSize().width;
    if (w0 <= 0) {
        engine::log(engine::LogLevel::Error, kName, "the message label has no width");
        return false;
    }
    label->setString(LocalizationHandler::getLocalizedValue(kTextKey, 0) + " " +
                     TextUtils::formatWithCommas<int64_t>(rank, -1));
    const float w1 = label->getContentSize().width;
    const float f = w1 / w0;
    if (engine::Node* shine = UIChildCaster::findChildByNameRecursively<engine::Node>(content, "shinePanel")) {
        // A shorter text shrinks the shine in full proportion, a longer one stretches it by three
        // quarters of the growth. From 200 to 300 wide, f is 1.5 and the scale grows by 1.375; at
        // f = 1 both branches agree.
        shine->setScaleX(shine->getScaleX() * (f <= 1 ? f : (f - 1) * 0.75f + 1));
    }
    const engine::Size size = background->getContentSize();
    // The background changes by the difference in width, not the ratio, so the margins around the
    // text stay the same.
    background->setContentSize(engine::Size(size.width + (w1 - w0), size.height));
    m_background = background;
    setAnimations("Appear", "Idle", "Disappear");
    return true;
}

void LeaderboardNotificationRank::alignIntoParentNode(engine::Node* /*parent*/, const engine::Vec2& offset) {
    // The offset is added to the current position, so a second call would move the banner again.
    setPosition(getPosition() + offset);
}
