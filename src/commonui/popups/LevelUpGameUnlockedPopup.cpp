/*
 * Assembles a popup around a lobby button built for the given game and reports how the player left
 * it. Two touch targets, the play button and the blanket, both end in closePopupImpl and differ
 * only in whether m_playPressed was set before. The result callback is stored at construction and
 * called from onHideFinished, so the opener hears nothing until the popup has gone.
 */
#include "commonui/popups/LevelUpGameUnlockedPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "lobby/tiles/LevelButton.h"

namespace {

constexpr float kPressedScale = 0.9f;

}  // namespace

LevelUpGameUnlockedPopup* LevelUpGameUnlockedPopup::create(int gameIndex, bool canPlay,
                                                           const std::function<void(bool)>& resultCallback) {
    engine::RefPtr<LevelUpGameUnlockedPopup> popup =
        NodeCreation::adopt(new (std::nothrow) LevelUpGameUnlockedPopup(resultCallback));
    // A failed init returns null here, and the result callback is not called in that case.
    if (!popup || !popup->init(gameIndex, canPlay)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

LevelUpGameUnlockedPopup::LevelUpGameUnlockedPopup(const std::function<void(bool)>& resultCallback)
    : m_resultCallback(resultCallback) {}

LevelUpGameUnlockedPopup::~LevelUpGameUnlockedPopup() = default;

bool LevelUpGameUnlockedPopup::init(int gameIndex, bool canPlay) {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    // The timeline has to run as an action on the popup layer before the default animations can
    // play on it.
    m_popupLayer->runAction(m_timeline);

    engine::Node* container = RequiredNode::descendant<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::descendant<engine::Node>(container, "popup");
    engine::Node* newLevelNode = RequiredNode::descendant<engine::Node>(popup, "newLevelNode");
    const struct {
        const char* text;
        const char* key;
    } texts[] = {{"txtCongratulations", "TEXT_LEVELUP_GAME_UNLOCKED_CONGRATULATIONS"},
                 {"txtNewGame", "TEXT_LEVELUP_GAME_UNLOCKED_TITLE"},
                 {"txtTapAnyWhere", "TEXT_LEVELUP_TAP_MSG"}};
    // These labels are searched for from the container, at any depth below it, so they may sit
    // outside the popup node.
    for (const auto& text : texts) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(
            RequiredNode::descendant<engine::ui::BitmapText>(container, text.text), text.key, false);
    }

    // The game's lobby button, as tall as its place.
    auto* layout = RequiredNode::child<engine::ui::Layout>(newLevelNode, "levelButtonLayout");
    LevelButton* button = LevelButton::create(gameIndex);
    // Without a lobby button the whole popup fails, and create returns null.
    if (button == nullptr) {
        return false;
    }
    const engine::Size content = button->getMainContentSize();
    // A layout 150 high and a button 300 high give a scale of 0.5. The y position is then 0.5 *
    // 300 * 0.5 = 75, the middle of the layout.
    const float scale = layout->getContentSize().height / content.height;
    button->adjustMainSpriteForPopUps();
    button->setScale(scale);
    button->setPosition(content.width * 0.5f, scale * content.height * 0.5f);
    layout->addChild(button);

    auto* play = RequiredNode::child<engine::ui::Button>(popup, "btnPlay");
    if (canPlay) {
        play->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnPlayPressed(sender, type); });
        CommonModuleUtils::setButtonLocalizedLabel(play, "TEXT_LEVELUP_PLAY_BUTTON");
    } else {
        // The hidden button gets no listener either, so m_playPressed stays false and the answer
        // can only be no.
        play->setVisible(false);
    }

    auto* blanket = RequiredNode::descendant<engine::ui::Layout>(m_popupLayer, "blanket");
    // Layouts do not take touches by default, so without this a tap outside the button would not
    // close the popup.
    blanket->setTouchEnabled(true);
    blanket->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { blanketPressed(sender, type); });

    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void LevelUpGameUnlockedPopup::btnPlayPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    // The flag comes before the close, since the callback receives its value once hiding is over.
    m_playPressed = true;
    closePopupImpl();
}

// Closes on release and leaves m_playPressed alone. A finger going down or moving on the blanket
// does nothing.
void LevelUpGameUnlockedPopup::blanketPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        closePopupImpl();
    }
}

// Replaces the appear sound of the base popup with the unlock sound, played once.
void LevelUpGameUnlockedPopup::playPopupAppearSFX() { SoundsHandler::playSfx("Level_Unlocked_Start_Sound", false); }

void LevelUpGameUnlockedPopup::onHideFinished() {
    // An empty callback is allowed, and the popup then closes without reporting.
    if (m_resultCallback) {
        m_resultCallback(m_playPressed);
    }
}
