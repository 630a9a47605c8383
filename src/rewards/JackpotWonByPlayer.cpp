/*
 * Builds the banner from its scene once, keeps pointers to the three labels that change, and fills
 * them when a win is announced. A caller runs create first and then onJackpotWon, which writes the
 * texts before it asks for the display, so the banner appears with its final captions.
 * alignIntoParentNode works out the placement from the position the banner already has.
 */
#include "rewards/JackpotWonByPlayer.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/TextUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"

JackpotWonByPlayer* JackpotWonByPlayer::create() {
    engine::RefPtr<JackpotWonByPlayer> banner = NodeCreation::adopt(new (std::nothrow) JackpotWonByPlayer());
    if (!banner || !banner->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(banner);
}

JackpotWonByPlayer::JackpotWonByPlayer() : BasicNotification("JackpotWonByPlayer") {}

bool JackpotWonByPlayer::init() {
    if (!BasicNotification::init(kScene)) {
        return false;
    }
    setName(m_notificationName);
    engine::Node* panel = RequiredNode::child<engine::Node>(m_rootNode, "jackpotNotificationPanel");
    engine::Node* content = RequiredNode::child<engine::Node>(panel, "allContent");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(content, "txtJackpotWon"), kTitleKey, false);
    m_playerNameText = RequiredNode::child<engine::ui::BitmapText>(content, "txtPlayerName");
    m_viviDozaNameText = RequiredNode::child<engine::ui::BitmapText>(content, "txtVividozaName");
    m_amountText = RequiredNode::child<engine::ui::BitmapText>(content, "txtAmount");
    m_background = RequiredNode::child<engine::ui::ImageView>(content, "background");
    addTouchesBlocker(m_background);
    setAnimations("Appear", "Idle", "Disappear");
    setSfxs(kShowSfx, kHideSfx);
    return true;
}

void JackpotWonByPlayer::onJackpotWon(const JackpotWonByPlayerData& data) {
    CommonModuleUtils::setCaptionAndFitBounds(m_playerNameText, data.playerName, false);
    CommonModuleUtils::setCaptionAndFitBounds(m_viviDozaNameText, data.viviDozaName, false);
    CommonModuleUtils::setCaptionAndFitBounds(m_amountText, TextUtils::formatWithCommas(data.amount, -1), false);
    // offsetY counts downwards, while alignIntoParentNode adds its offset upwards, so the sign is
    // turned here: 140 becomes -140.
    displayAtParent(data.parent, [] {}, engine::Vec2(0.0f, -data.offsetY), true);
}

void JackpotWonByPlayer::alignIntoParentNode(engine::Node* parent, const engine::Vec2& offset) {
    // A banner 400 wide in a parent 1000 wide gives -600, and subtracting that moves it 600 to the
    // right; a banner wider than its parent moves left instead. The shift is relative to the
    // current position, so a second call would move the banner again.
    const float excess = getContentSize().width - parent->getContentSize().width;
    setPosition(getPositionX() - excess, getPositionY() + offset.y);
}
