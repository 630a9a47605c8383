/*
 * Builds a ready-to-show banner. create allocates it and runs init, which loads the scene, fills
 * in the text and the icon and names the three animations; alignIntoParentNode later shifts the
 * banner within its parent. It is handed out autoreleased, so the caller has to attach or retain
 * it to keep it.
 */
#include "commonui/NotificationMessage.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

NotificationMessage* NotificationMessage::create(const std::string& message, const std::string& iconTexture) {
    engine::RefPtr<NotificationMessage> banner = NodeCreation::adopt(new (std::nothrow) NotificationMessage());
    if (!banner || !banner->init(message, iconTexture)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(banner);
}

NotificationMessage::NotificationMessage() : BasicNotification("NotificationMessage") {}

bool NotificationMessage::init(const std::string& message, const std::string& iconTexture) {
    if (!BasicNotification::init(kScene)) {
        return false;
    }
    auto* panel = RequiredNode::child<engine::ui::Layout>(m_rootNode, "messageNotificationPanel");
    engine::Node* content = RequiredNode::child<engine::Node>(panel, "allContent");
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(content, "txtMessage"),
                                              message, false);
    m_background = RequiredNode::child<engine::ui::ImageView>(content, "background");
    // The icon sits three levels below the content node, and each lookup covers direct children
    // only, so the chain must match the scene's nesting.
    auto* glow = RequiredNode::child<engine::Sprite>(content, "iconBaseGlow_left");
    auto* base = RequiredNode::child<engine::Sprite>(glow, "iconBase");
    RequiredNode::child<engine::Sprite>(base, "giftIcon")->setTexture(iconTexture);
    setAnimations("Appear", "Idle", "Disappear");
    return true;
}

void NotificationMessage::alignIntoParentNode(engine::Node* parent, const engine::Vec2& offset) {
    // Half the width difference is taken off x: a banner 600 wide in a parent 1000 wide has an
    // excess of -400 and moves 200 to the right.
    const float excess = getContentSize().width - parent->getContentSize().width;
    setPosition(getPositionX() - 0.5f * excess, getPositionY() + offset.y);
}
