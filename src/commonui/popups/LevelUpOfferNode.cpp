/*
 * Drives the multiplier offer inside pictures that belong to the popup's scene. init() finds the
 * pictures, hides them all and lets updateUI() show what the activation type calls for. A finished
 * tap only calls the gift callback; the display changes when multiplyLevelUpBonusAmount() is
 * called later. An offer already active, or a special offer once activated, goes to startTimer(),
 * which relies on updateTimer() for both the first text and each tick.
 */
#include "commonui/popups/LevelUpOfferNode.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// Ticks only refresh the text; the time left comes from the clock, so a longer tick would make the
// display coarser but not the countdown slower.
constexpr float kTickSeconds = 1.0f;

}  // namespace

LevelUpOfferNode* LevelUpOfferNode::create(engine::Node* hostNode, long long timeLeft,
                                           const std::function<void()>& giftCallback,
                                           LevelUpOfferActivationType activationType) {
    engine::RefPtr<LevelUpOfferNode> node =
        NodeCreation::adopt(new (std::nothrow) LevelUpOfferNode(hostNode, timeLeft, giftCallback, activationType));
    // A failed allocation and a failed init() both end here as null.
    if (!node || !node->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(node);
}

LevelUpOfferNode::LevelUpOfferNode(engine::Node* hostNode, long long timeLeft,
                                   const std::function<void()>& giftCallback, LevelUpOfferActivationType activationType)
    : m_activationType(activationType), m_hostNode(hostNode), m_giftCallback(giftCallback), m_timeLeft(timeLeft) {}

LevelUpOfferNode::~LevelUpOfferNode() = default;

bool LevelUpOfferNode::init() {
    if (!engine::Node::init() || m_hostNode == nullptr) {
        return false;
    }
    m_touchPanel = RequiredNode::child<engine::ui::Layout>(m_hostNode, "touchPanel");
    m_movieClipper = RequiredNode::child<engine::Node>(m_hostNode, "movieClipper");
    m_specialOffer = RequiredNode::child<engine::Node>(m_hostNode, "specialOffer");
    m_specialOfferWithTimer = RequiredNode::child<engine::Node>(m_hostNode, "specialOfferWithTimer");
    m_txtTime = RequiredNode::child<engine::ui::BitmapText>(m_specialOfferWithTimer, "txtTime");
    // updateUI() only shows pictures and hides none, so all three must be hidden before it runs.
    m_movieClipper->setVisible(false);
    m_specialOffer->setVisible(false);
    m_specialOfferWithTimer->setVisible(false);
    updateUI();
    return true;
}

void LevelUpOfferNode::updateUI() {
    // Shared by the two offers that wait for a tap; the other types switch the panel's touch off.
    auto tappable = [this] {
        m_touchPanel->setTouchEnabled(true);
        m_touchPanel->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { giftButtonPressed(sender, type); });
    };
    switch (m_activationType) {
        case LevelUpOfferActivationType::OfferActive:
            m_touchPanel->setTouchEnabled(false);
            startTimer();
            break;
        case LevelUpOfferActivationType::OfferByVideo:
            m_movieClipper->setVisible(true);
            tappable();
            break;
        case LevelUpOfferActivationType::OfferBySpecialOffer:
            m_specialOffer->setVisible(true);
            tappable();
            break;
        case LevelUpOfferActivationType::NoOffer:
            m_touchPanel->setTouchEnabled(false);
            break;
    }
}

void LevelUpOfferNode::giftButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // The callback may be empty, and then a tap does nothing. The panel stays enabled after a tap,
    // until multiplyLevelUpBonusAmount() turns it off.
    if (type == engine::ui::Widget::TouchEventType::Ended && m_giftCallback) {
        m_giftCallback();
    }
}

void LevelUpOfferNode::multiplyLevelUpBonusAmount() {
    m_touchPanel->setTouchEnabled(false);
    if (m_activationType == LevelUpOfferActivationType::OfferBySpecialOffer) {
        m_specialOffer->setVisible(false);
        startTimer();
    } else if (m_activationType == LevelUpOfferActivationType::OfferByVideo) {
        AnalyticsHandler::postCrashlyticsCustomLog("Multiplying Level up bonus amount after watching video Ad");
        m_movieClipper->setVisible(false);
    }
}

void LevelUpOfferNode::startTimer() {
    // Must be set before updateTimer(), which measures elapsed time from it. m_timeLeft is not
    // reduced while ticking, so a new start counts the whole duration again.
    m_timerStart = CommonModuleUtils::getCurrentTimeInSeconds();
    m_specialOfferWithTimer->setVisible(true);
    m_txtTime->stopAllActions();  // one ticking, also when started again
    // With no time left at the start, the text shows zero, the finish sound plays and no ticking
    // is scheduled.
    if (!updateTimer()) {
        return;
    }
    // Runs on the time text, so stopAllActions() on that text ends it. The result of updateTimer()
    // can be ignored here because it stops the ticking itself.
    m_txtTime->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(kTickSeconds), engine::CallFunction::create([this] { updateTimer(); }))));
}

bool LevelUpOfferNode::updateTimer() {
    // Elapsed time is cut to whole seconds: with 90 to run, 30.7 s after the start leaves 90 - 30
    // = 60, and 89.9 s still leaves 1.
    const long long left =
        m_timeLeft - static_cast<long long>(CommonModuleUtils::getCurrentTimeInSeconds() - m_timerStart);
    if (left > 0) {
        m_txtTime->setString(CommonModuleUtils::getFormattedTimeString(static_cast<int>(left)));
        return true;
    }
    // A late tick lands past the end: the offer is over all the same.
    m_txtTime->setString(CommonModuleUtils::getFormattedTimeString(0));
    SoundsHandler::playSfx(kFinishSound, false);
    m_txtTime->stopAllActions();
    return false;
}
