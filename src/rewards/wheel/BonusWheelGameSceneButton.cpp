/*
 * Drives the wheel button from the status that BonusGameWheelSpinHandler reports; it is asked anew
 * at each decision, and the last one seen is stored to detect changes. init loads the scene,
 * starts the timeline and the one-second poll, and show then attaches the layer and announces it.
 * The poll turns status changes into animations, while touches switch between the pressed and idle
 * loops. When the wheel is ready, idle arms a delayed attract animation, whose end returns to idle
 * and arms the next. Banner and meter shifts are remembered apart so that each can be undone
 * alone.
 */
#include "rewards/wheel/BonusWheelGameSceneButton.h"

#include <new>
#include <utility>

#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/BonusWheelStatus.h"

namespace {

constexpr const char* kLogTag = "BonusWheelGameSceneButton";
// Timer keys: unschedule finds the attract timer by the string scheduleOnce gave it, so both must
// use the same constant.
constexpr const char* kUpdateKey = "checkAndUpdateButtonState";
constexpr const char* kAttractKey = "playWheelSpinAnimation";

// Animation names played from kTimelineFile; they must match the names defined there.
constexpr const char* kIdleWithCountdown = "IdleWithCountdown";
constexpr const char* kIdleWithoutCountdown = "IdleWithoutCountdown";
constexpr const char* kPressWithCountdown = "PressWithCountdown";
constexpr const char* kPressWithoutCountdown = "PressWithoutCountdown";
constexpr const char* kTransition = "Transition";

int wheelStatus() { return BonusGameWheelSpinHandler::getBonusWheelStatus(); }

}  // namespace

BonusWheelGameSceneButton* BonusWheelGameSceneButton::create(const engine::Vec2& position, TouchCallback onPressed) {
    engine::RefPtr<BonusWheelGameSceneButton> button =
        NodeCreation::adopt(new (std::nothrow) BonusWheelGameSceneButton(std::move(onPressed)));
    if (!button || !button->init(position)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(button);
}

// BUSY as the starting value makes the first check in init treat COUNTDOWN or READY as a change
// and start the matching animation.
BonusWheelGameSceneButton::BonusWheelGameSceneButton(TouchCallback onPressed)
    : m_lastShownStatus(BUSY),
      m_onPressed(std::move(onPressed)),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()) {}

BonusWheelGameSceneButton::~BonusWheelGameSceneButton() {
    // Null when init failed before the timeline was created; otherwise this gives back the
    // reference init retained.
    if (m_timeline != nullptr) {
        m_timeline->release();
    }
}

// --- Life cycle ---------------------------------------------------------------------------------

bool BonusWheelGameSceneButton::init(const engine::Vec2& position) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_rootNode = engine::SceneLoader::createNode(kScene);
    if (m_rootNode == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s cannot be loaded: no wheel button", kScene);
        return false;
    }
    addChild(m_rootNode);

    m_wheelNode = RequiredNode::child<engine::Node>(RequiredNode::child<engine::Node>(m_rootNode, "leftCorner"),
                                                    "wheelNode");
    // Places the inner node and not the layer, so the position counts from leftCorner, and later
    // banner and meter shifts start from it.
    m_wheelNode->setPosition(position);
    engine::Node* holder = RequiredNode::child<engine::Node>(m_wheelNode, "bonusWheelButton");
    m_touchButton = RequiredNode::child<engine::ui::Button>(holder, "bonusWheelButton");
    m_touchButton->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        bonusWheelButtonPressed(sender, type);
    });
    m_buttonSize = m_touchButton->getContentSize();
    engine::Node* description = RequiredNode::child<engine::Node>(
        RequiredNode::child<engine::Node>(holder, "textFieldNode"), "descriptionNode");
    m_countdownText = RequiredNode::child<engine::ui::BitmapText>(description, "descriptionText");

    m_timeline = engine::SceneLoader::createTimeline(kTimelineFile);
    GAME_ASSERT(m_timeline != nullptr, "Timeline for BonusWheelButton_1.csb not found!");
    m_timeline->retain();
    m_rootNode->runAction(m_timeline);

    // Comes last because it uses the timeline and the label; it also fills the label at once
    // instead of after the first interval.
    checkAndUpdateButtonState(0);
    schedule([this](float dt) { checkAndUpdateButtonState(dt); }, kUpdateIntervalSeconds, kUpdateKey);
    return true;
}

void BonusWheelGameSceneButton::show(engine::Node* parent) {
    GAME_ASSERT(parent != nullptr, "Container shouldn't be null");
    parent->addChild(this);
    engine::Size size = m_buttonSize;
    dispatch(kShowsEvent, &size);
    // Syncs the stored status, so the next poll does not take the state shown here for a change
    // and play the ready sound for it.
    m_lastShownStatus = wheelStatus();
    playIdleAnimation();
}

void BonusWheelGameSceneButton::hide() {
    // Removal may drop the last reference; this one keeps the object alive until the method
    // returns.
    engine::RefPtr<BonusWheelGameSceneButton> keep(this);
    dispatch(kHideEvent, nullptr);
    removeFromParent(true);
}

// --- Touch and status ---------------------------------------------------------------------------

void BonusWheelGameSceneButton::bonusWheelButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    using Type = engine::ui::Widget::TouchEventType;
    const int status = wheelStatus();
    if (type == Type::Began) {
        playPressedAnimation();
        return;
    }
    if (type != Type::Ended && type != Type::Canceled) {
        return;
    }
    playIdleAnimation();
    // Canceled ends the press visually but asks for nothing; a release during the countdown stops
    // here too.
    if (type != Type::Ended || status != READY) {
        return;
    }
    // The owner may hide the button from its callback.
    engine::RefPtr<BonusWheelGameSceneButton> keep(this);
    SoundsHandler::playSfx(kClickSound, false);
    checkAndUpdateButtonState(0);
    if (m_onPressed) {
        m_onPressed(sender, Type::Ended);
    }
}

void BonusWheelGameSceneButton::checkAndUpdateButtonState(float /*dt*/) {
    const int status = wheelStatus();
    // Acts on changes alone: going from COUNTDOWN to READY plays the sound and the transition
    // once, while the next poll, READY again, just refreshes the label and leaves the running
    // animation alone.
    if (status != m_lastShownStatus) {
        if (status == COUNTDOWN) {
            playIdleAnimation();
        } else if (status == READY) {
            SoundsHandler::playSfx(kReadySound, false);
            m_timeline->stop();
            m_timeline->setLastFrameCallback([this] {
                // Cleared so that it serves the transition alone and not the idle loop that starts
                // next.
                m_timeline->clearLastFrameCallback();
                playIdleAnimation();
            });
            m_timeline->play(kTransition, false);
        }
    }
    // BUSY is stored too, so the sequence READY, BUSY, READY counts as becoming ready again.
    m_lastShownStatus = status;
    // While an action runs the countdown would say nothing true: the label keeps its text.
    if (status != BUSY) {
        m_countdownText->setString(BonusGameWheelSpinHandler::getWheelTimerString());
    }
}

// --- Animations ---------------------------------------------------------------------------------

void BonusWheelGameSceneButton::playIdleAnimation() {
    // The loop is chosen by the current status; BUSY and COUNTDOWN_WITH_SPEEDUP match no branch,
    // so the timeline stays stopped.
    const int status = wheelStatus();
    m_timeline->stop();
    if (status == COUNTDOWN) {
        m_timeline->play(kIdleWithCountdown, true);
    } else if (status == READY) {
        m_timeline->play(kIdleWithoutCountdown, true);
        // Idle and attract feed each other: 15 s of idle, the attract animation, idle again,
        // another 15 s.
        scheduleOnce([this](float dt) { playWheelSpinAnimation(dt); }, kAttractDelaySeconds, kAttractKey);
    }
}

void BonusWheelGameSceneButton::playPressedAnimation() {
    // The attract animation must not cut into a held press; the release calls playIdleAnimation,
    // which starts the 15 s afresh if the wheel is ready.
    unschedule(kAttractKey);
    const int status = wheelStatus();
    m_timeline->stop();
    if (status == COUNTDOWN) {
        m_timeline->play(kPressWithCountdown, true);
    } else if (status == READY) {
        m_timeline->play(kPressWithoutCountdown, true);
    }
}

void BonusWheelGameSceneButton::playWheelSpinAnimation(float /*dt*/) {
    // The status may have changed during the delay since the timer was set.
    if (wheelStatus() != READY) {
        return;
    }
    dispatch(kAnimationEvent, nullptr);
    m_timeline->stop();
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        playIdleAnimation();
        // A marker, not an address: the listeners only tell the end from the start.
        dispatch(kAnimationEvent, reinterpret_cast<void*>(kAnimationEndedMarker));
    });
    m_timeline->play(kTransition, false);
}

// --- Room for banners and meters ----------------------------------------------------------------

void BonusWheelGameSceneButton::adjustForBannerView(const engine::Vec2& offset) {
    // Remembered for the discard: a wheel at (100, 50) with offset (0, -30) goes to (100, 20), and
    // the discard adds (0, 30) to bring it back. A second call replaces the remembered value, so a
    // discard belongs between two adjustments.
    m_bannerOffset = offset;
    moveWheel(offset, false);
}

void BonusWheelGameSceneButton::discardBannerViewAdjustment() {
    moveWheel(engine::Vec2(0, 0) - m_bannerOffset, false);
    // With zero stored, a repeated discard moves nothing.
    m_bannerOffset = engine::Vec2(0, 0);
}

void BonusWheelGameSceneButton::adjustForMeterView(const engine::Vec2& offset, bool animated) {
    m_meterOffset = offset;
    moveWheel(offset, animated);
}

void BonusWheelGameSceneButton::discardMeterViewAdjustment(bool animated) {
    moveWheel(engine::Vec2(0, 0) - m_meterOffset, animated);
    m_meterOffset = engine::Vec2(0, 0);
}

void BonusWheelGameSceneButton::moveWheel(const engine::Vec2& offset, bool animated) {
    // Both paths move relative to where the wheel is, so banner and meter offsets add up and can
    // be taken back in either order.
    if (animated) {
        m_wheelNode->runAction(engine::MoveBy::create(kMeterMoveSeconds, offset));
    } else {
        m_wheelNode->setPosition(m_wheelNode->getPosition() + offset);
    }
}

void BonusWheelGameSceneButton::dispatch(const char* name, void* data) const {
    m_eventDispatcher->dispatchCustomEvent(name, data);
}
