/*
 * Runs a badge whose setup steps depend on each other: init loads the scene, findParts looks up
 * its nodes, setTexts prepares the strings, and onDidInit wires the button, the tooltip and the
 * label timer before show adds the layer to a container. A one-second tick recomputes the time
 * text while a separate timer swaps the label through a chain of timeline animations. m_textState
 * and m_isSwitching keep those two from writing over each other, and m_tooltipJustClosed keeps one
 * touch from both closing and reopening the tooltip.
 */
#include "store/SpecialOffer/UI/ISpecialOfferBadge.h"

#include <algorithm>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutComponent.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferHandler.h"

namespace {

// A timer is stopped by the key it was started with, so each schedule call and its unschedule have
// to share one of these strings.
constexpr const char* kUpdateKey = "ISpecialOfferBadge::onUpdate";
constexpr const char* kToggleKey = "ISpecialOfferBadge::scheduleOfferAnimation";
constexpr const char* kTooltipKey = "ISpecialOfferBadge::hideTooltip";
constexpr int kSecondsPerDay = 86400;

}  // namespace

// The offer is held by reference, so the model has to outlive the badge.
ISpecialOfferBadge::ISpecialOfferBadge(const SpecialOfferDataModel& offer)
    : m_offer(offer), m_timeLeft(static_cast<float>(offer.getTimeLeft())) {}

ISpecialOfferBadge::~ISpecialOfferBadge() {
    if (m_touchBlocker != nullptr) {
        // The director and the handler are asked for only while they exist, because a badge can be
        // freed during shutdown.
        if (engine::Director::hasInstance()) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchBlocker);
        }
        m_touchBlocker->release();
    }
    if (m_timeline != nullptr) {
        // The callback captures this. It is cleared before the release because another holder may
        // keep the timeline alive after the badge is gone.
        m_timeline->clearLastFrameCallback();
        m_timeline->release();
    }
    if (SpecialOfferHandler::hasInstance()) {
        SpecialOfferHandler::getInstance()->removeActiveBadge(this);
    }
}

bool ISpecialOfferBadge::init(const std::string& csbFile) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_root = engine::SceneLoader::createNode(csbFile);
    if (m_root == nullptr) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_root->setContentSize(visible);
    engine::ui::applyLayout(m_root);
    addChild(m_root);
    if (engine::Node* panel = UIChildCaster::getChildByName<engine::Node>(m_root, "bottomPanel")) {
        // The panel is scaled to span the screen: a 1280 wide panel on a 1920 wide view gets 1.5.
        // A zero width is skipped because it would be a divisor.
        const float width = panel->getContentSize().width;
        if (width > 0) {
            panel->setScale(visible.width / width);
        }
    }
    // Registration comes after the failure returns, so a badge whose scene did not load is never
    // announced to the handler.
    SpecialOfferHandler::getInstance()->addActiveBadge(this);
    // applyOffset works from this stored anchor, so raising the badge twice does not add up.
    m_rootAnchor = m_root->getAnchorPoint();
    return true;
}

void ISpecialOfferBadge::findParts(const std::string& labelName, const std::string& buttonName,
                                   const std::string& timelineFile, const char* missingTimeline) {
    // Needs m_root from init. A missing label, button or message node stays null and its features
    // are skipped; only the timeline is mandatory.
    m_text = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_root, labelName);
    m_badgeButton = UIChildCaster::findChildByNameRecursively<engine::ui::Button>(m_root, buttonName);
    m_message = UIChildCaster::findChildByNameRecursively<engine::Node>(m_root, "nodeMessage");
    m_timeline = engine::SceneLoader::createTimeline(timelineFile);
    GAME_ASSERT(m_timeline != nullptr, missingTimeline);
    // This reference is the badge's own and is given back in the destructor, so m_timeline does
    // not depend on the running action to stay valid.
    m_timeline->retain();
    runAction(m_timeline);
}

// Call it after findParts, which finds the label, and before onDidInit, which copies m_description
// into the tooltip.
void ISpecialOfferBadge::setTexts(const std::string& offerKey, const std::string& descriptionKey) {
    const std::string multiplier = TextUtils::formatWithCommas<int>(m_offer.getMultiplier(), -1);
    m_offerText = LocalizationHandler::getLocalizedValue(offerKey, 1, multiplier.c_str());
    m_description = LocalizationHandler::getLocalizedValue(descriptionKey, 1, multiplier.c_str());
    if (m_text != nullptr) {
        m_text->setString(m_offerText);
    }
}

void ISpecialOfferBadge::onDidInit() {
    if (m_badgeButton != nullptr) {
        m_badgeButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnBadgePressed(sender, type); });
    }
    initTooltip();
    if (m_message != nullptr) {
        m_background = UIChildCaster::findChildByNameRecursively<engine::Node>(m_message, "Background");
        addTouchBlocker();
    }
    schedule([this](float elapsed) { scheduleOfferAnimation(elapsed); }, kToggleSeconds, kToggleKey);
}

void ISpecialOfferBadge::initTooltip() {
    if (m_message == nullptr) {
        return;
    }
    if (auto* description = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_message, "txtDescription")) {
        description->setString(m_description);
    }
}

void ISpecialOfferBadge::addTouchBlocker() {
    m_touchBlocker = engine::TouchListener::create();
    m_touchBlocker->retain();
    m_touchBlocker->setSwallowTouches(true);
    // Sees the start of a touch before the button gets its end. With the tooltip open, a touch on
    // the badge button closes it here, raises the flag and passes on; btnBadgePressed then finds
    // the flag and does not open the tooltip again.
    m_touchBlocker->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const bool visible = m_message->isVisible();
        bool inside = false;
        if (m_background != nullptr && m_background->getParent() != nullptr) {
            inside = m_background->getBoundingBox().containsPoint(
                m_background->getParent()->touchToNodeSpace(touch));
        }
        // A touch that starts with the tooltip closed is a fresh one, so a flag left from an
        // earlier close must not swallow its press.
        if (!visible) {
            m_tooltipJustClosed = false;
            return false;
        }
        // An open tooltip closes on any touch; one on the tooltip itself goes no further.
        closeTooltip();
        m_tooltipJustClosed = true;
        return inside;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchBlocker,
                                                                                                m_message);
}

// --- Showing and hiding ----------------------------------------------------------------------------

void ISpecialOfferBadge::show(engine::Node* container) {
    SoundsHandler::playSfx("Default_PopUpsAppear_Sound", false);
    GAME_ASSERT(container != nullptr, "container != nullptr && \"Container shouldn't be null\"");
    container->addChild(this, getZOrder());
    schedule([this](float elapsed) { onUpdate(elapsed); }, kUpdateSeconds, kUpdateKey);
}

void ISpecialOfferBadge::_hide() {
    unschedule(kUpdateKey);
    unschedule(kToggleKey);
    unschedule(kTooltipKey);
    if (m_timeline != nullptr) {
        m_timeline->clearLastFrameCallback();
    }
    // Comes last because leaving the parent may free the badge.
    removeFromParent(true);
}

void ISpecialOfferBadge::adjustForBannerView(const engine::Vec2& offset) {
    if (m_root != nullptr) {
        // Remembered so that discardBannerViewAdjustment can subtract exactly this amount. A
        // second call before the discard would overwrite it and leave the first shift in place.
        m_bannerOffset = offset;
        m_root->setPosition(m_root->getPosition() + offset);
    }
}

void ISpecialOfferBadge::discardBannerViewAdjustment() {
    if (m_root != nullptr) {
        m_root->setPosition(m_root->getPosition() - m_bannerOffset);
        // Zeroed so that a repeated discard moves nothing.
        m_bannerOffset = engine::Vec2();
    }
}

void ISpecialOfferBadge::applyOffset(bool raised) {
    if (m_root != nullptr) {
        m_root->setAnchorPoint(raised ? m_rootAnchor + engine::Vec2(0.0f, kRaisedAnchorOffset) : m_rootAnchor);
    }
}

// --- The tooltip -----------------------------------------------------------------------------------

void ISpecialOfferBadge::btnBadgePressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended || m_message == nullptr) {
        return;
    }
    // This press began by closing the tooltip, so it is used up here.
    if (m_tooltipJustClosed) {
        m_tooltipJustClosed = false;
        return;
    }
    if (!m_message->isVisible()) {
        showTooltip();
    } else {
        closeTooltip();
        m_tooltipJustClosed = true;
    }
}

void ISpecialOfferBadge::showTooltip() {
    if (m_message == nullptr) {
        return;
    }
    m_message->setVisible(true);
    scheduleOnce([this](float elapsed) { hideTooltip(elapsed); }, kTooltipSeconds, kTooltipKey);
}

void ISpecialOfferBadge::hideTooltip(float /*elapsed*/) {
    closeTooltip();
    // The timer closed the tooltip, not a touch; the next touch to start finds it hidden and
    // clears the flag.
    m_tooltipJustClosed = true;
}

void ISpecialOfferBadge::closeTooltip() {
    // An early close must also drop the timer. Opened at 0 s, closed at 1 s and reopened at 2 s,
    // the tooltip would otherwise vanish at 3 s instead of 5 s.
    unschedule(kTooltipKey);
    if (m_message != nullptr) {
        m_message->setVisible(false);
    }
}

// --- The label -------------------------------------------------------------------------------------

void ISpecialOfferBadge::scheduleOfferAnimation(float /*elapsed*/) {
    playSwitchTextAnimation(m_textState == SpecialOfferState::ShowOffer ? SpecialOfferState::ShowTime
                                                                       : SpecialOfferState::ShowOffer);
}

void ISpecialOfferBadge::playSwitchTextAnimation(SpecialOfferState state) {
    if (state == m_textState) {
        return;
    }
    m_isSwitching = true;
    // The state changes at once, but the old text stays until FirstText ends. m_isSwitching covers
    // that gap, so onUpdate does not put the time on the label too early.
    m_textState = state;
    m_timeline->stop();
    m_timeline->setLastFrameCallback([this] { endAnimation(); });
    m_timeline->play("FirstText", false);
}

// Runs when FirstText has played out: swaps the string between the two halves of the animation,
// then chains SecondText and, after it, IgniteFlame.
void ISpecialOfferBadge::endAnimation() {
    m_timeline->clearLastFrameCallback();
    if (m_text != nullptr) {
        if (m_textState == SpecialOfferState::ShowTime) {
            m_isSwitching = false;
            m_text->setString(m_timeLeftText);
        } else {
            m_text->setString(m_offerText);
        }
        // The two texts differ in length, so the fit is redone after each swap.
        CommonModuleUtils::autofitStringInBounds(m_text, 0);
    }
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        m_timeline->play("IgniteFlame", false);
    });
    m_timeline->play("SecondText", false);
}

void ISpecialOfferBadge::onUpdate(float /*elapsed*/) {
    m_timeLeft = static_cast<float>(m_offer.getTimeLeft());
    if (m_text == nullptr) {
        return;
    }
    // A finished offer may report a negative time; it is shown as zero.
    const int64_t seconds = std::max<int64_t>(0, m_offer.getTimeLeft());
    std::string text;
    // Whole days are rounded down: 86399 s is still a clock time, 86400 s and 172799 s give "1 DAY
    // LEFT", and 172800 s gives "2 DAYS LEFT".
    if (seconds > kSecondsPerDay - 1) {
        const int days = static_cast<int>(seconds / kSecondsPerDay);
        text = CommonModuleUtils::getStdStringWithFormat(days < 2 ? "%d DAY LEFT" : "%d DAYS LEFT", days);
    } else {
        text = CommonModuleUtils::getFormattedTimeString(static_cast<int>(seconds));
    }
    m_timeLeftText = text;
    // The text is refreshed on every tick, but the label takes it only while it shows the time;
    // otherwise endAnimation picks up the latest value.
    if (m_textState == SpecialOfferState::ShowTime && !m_isSwitching) {
        m_text->setString(m_timeLeftText);
    }
}
