/*
 * Builds the prompt from its scene and turns the way it closes into one yes or no. A press on the
 * video button records the acceptance and starts the close; the answer goes out in onHideFinished,
 * once the hide animation is over. The flag starts as false, so closing in another way reports a
 * decline.
 */
#include "minigames/doublewin/DoubleWinPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/editor/Timeline.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPressedScale = 0.9f;

}  // namespace

DoubleWinPopup* DoubleWinPopup::create(const std::string& text, DoneCallback done) {
    if (engine::FileUtils::getInstance()->fullPathFor(kScene).empty()) {
        return nullptr;  // no prompt to show; the opener goes on without it
    }
    // The smart pointer holds the popup while init runs, so the early return after a failed init
    // lets it go without a delete.
    engine::RefPtr<DoubleWinPopup> popup = NodeCreation::adopt(new (std::nothrow) DoubleWinPopup(std::move(done)));
    if (!popup || !popup->init(text)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

DoubleWinPopup::~DoubleWinPopup() = default;

bool DoubleWinPopup::init(const std::string& text) {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    adjustPopupScale();
    m_accepted = false;
    // The timeline has to run on the layer for the animations named at the end of init to move its
    // nodes.
    m_popupLayer->runAction(m_timeline);
    engine::Node* popup = RequiredNode::descendant<engine::Node>(m_popupLayer, "popup");
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(popup, "txtDescription"),
                                              text, true);
    initCloseButton(popup, "btnClose");
    auto* watch = RequiredNode::child<engine::ui::Button>(popup, "btnWatchVideo");
    watch->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        activationButtonCallback(sender, type);
    });
    // The button carries three alternative contents; hiding the gem and currency ones leaves the
    // video content.
    RequiredNode::child<engine::Node>(watch, "nodeGemContent")->setVisible(false);
    RequiredNode::child<engine::Node>(watch, "nodeCurrencyContent")->setVisible(false);
    engine::Node* video = RequiredNode::child<engine::Node>(watch, "nodeVideoContent");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(video, "txtWatchVideo"),
                                                       kWatchVideoText, false);
    initDefaultAnimations("appear", "idle", "disappear");
    return true;
}

void DoubleWinPopup::activationButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    // Other touch events only change the button's scale; the answer is taken on release.
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        // Set before closing, because onHideFinished reads it.
        m_accepted = true;
        closePopupImpl();
    }
}

void DoubleWinPopup::onHideFinished() {
    // Calling an empty std::function would throw, so a popup without a callback closes silently.
    if (m_done) {
        m_done(m_accepted);
    }
}
