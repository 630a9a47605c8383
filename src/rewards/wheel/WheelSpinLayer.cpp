/*
 * Runs one spin of the bonus wheel as a chain of timeline callbacks: show, a short wait, spin,
 * stop, win effect, then the reward panel or an automatic collect, and at last the hide, which
 * hands the total to the close callback. During the spin, update changes the speed each frame,
 * moves the clicker and picks the moment to stop. The win is not drawn beforehand: it is read from
 * the angle at which the wheel stops after a random spin time. Other sounds are paused from
 * construction until the hide or the exit from the scene.
 */
#include "rewards/wheel/WheelSpinLayer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "core/ConfigRule.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "rewards/wheel/WheelSpinLayerRewardPanel.h"

namespace {

constexpr const char* kWaitingMusic = "BonusWheel_Waiting_Music";
constexpr const char* kButtonClickSound = "BonusWheel_ButtonClick_Sound";
constexpr const char* kSpinningMusic = "BonusWheel_Spinning_Music";
constexpr const char* kClickSound = "BonusWheel_SpinThroughArrow_Sound";
constexpr const char* kWinSound = "BonusWheel_Win_Sound";

constexpr float kAutoSpinDelay = 2.0f;
// Factors of the full turning rate, changed by one step a frame: from 0.1 to 1.0 takes about 45
// frames, or 0.75 s at 60 frames a second.
constexpr float kStartSpeed = 0.1f;
constexpr float kFullSpeed = 1.0f;
constexpr float kSpeedStep = 0.02f;
constexpr float kDegreesPerSecond = 300.0f;
constexpr int kShortestSpinSeconds = 3;
constexpr int kSpinSecondsChoices = 3;  // 3, 4 or 5 s at speed
// For 16 segments of 22.5 degrees this is 1.125 degrees. At the lowest speed the wheel turns 30
// degrees a second, 0.5 a frame at 60 frames a second, so it does not step over the window; a
// faster creep could.
constexpr double kStopTolerance = 0.05;  // of a segment angle, past a segment edge
constexpr float kClickerDeflection = -16.0f;

}  // namespace

// Entry i is written on the scene node value_(i+1), so the order is that of the wheel's segments.
// Any other table passed to create must have the same 16 entries.
const std::vector<int64_t> WheelSpinLayer::defaultWinAmounts = {
    5000000, 100000, 500000, 100000, 1000000, 100000, 250000, 100000,
    500000,  250000, 100000, 1000000, 250000, 100000, 500000, 250000};

WheelSpinLayer* WheelSpinLayer::create(int64_t levelBonusBase, const engine::ui::ImageView* activationButton,
                                       BonusGameWheelSpinType type, const WheelSpinCloseCB& onClosed) {
    return create(levelBonusBase, activationButton, type, onClosed, defaultWinAmounts, false);
}

WheelSpinLayer* WheelSpinLayer::create(int64_t levelBonusBase, const engine::ui::ImageView* activationButton,
                                       BonusGameWheelSpinType type, const WheelSpinCloseCB& onClosed,
                                       const std::vector<int64_t>& winAmounts, bool autoCollect) {
    GAME_ASSERT(winAmounts.size() == defaultWinAmounts.size(), "Invalid Win amounts count");
    engine::RefPtr<WheelSpinLayer> layer = NodeCreation::adopt(new (std::nothrow) WheelSpinLayer(
        activationButton, type, winAmounts, autoCollect, onClosed, levelBonusBase));
    if (!layer || !layer->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

WheelSpinLayer::WheelSpinLayer(const engine::ui::ImageView* activationButton, BonusGameWheelSpinType type,
                               std::vector<int64_t> winAmounts, bool autoCollect, WheelSpinCloseCB onClosed,
                               int64_t levelBonusBase)
    : m_activationButton(activationButton),
      m_wheelType(type),
      m_winAmounts(std::move(winAmounts)),
      m_closeCallback(std::move(onClosed)),
      m_levelBonusBase(static_cast<int>(levelBonusBase)),
      m_autoCollect(autoCollect) {
    // Everything else falls silent while the wheel shows; the wheel's own sounds play at full
    // volume.
    SoundsHandler::pauseAll();
    SoundsHandler::unmute();
    m_soundsPaused = true;
}

WheelSpinLayer::~WheelSpinLayer() {
    // Still set only when the layer goes in mid-spin; update releases and clears it at a normal
    // stop.
    if (m_speedAction != nullptr) {
        m_speedAction->release();
    }
}

bool WheelSpinLayer::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* centre = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(centre, "popup");
    m_wheelSprite = RequiredNode::child<engine::Sprite>(popup, "wheelSprite");
    setWheelTexts();
    m_clicker = RequiredNode::child<engine::Sprite>(popup, "wheelClicker");
    // The wheel starts by itself.
    RequiredNode::child<engine::ui::Button>(popup, "btnSpin")->setEnabled(false);
    engine::Node* panelArea = RequiredNode::child<engine::Node>(m_popupLayer, "rewardPanel");
    m_rewardPanel = WheelSpinLayerRewardPanel::create(RequiredNode::child<engine::Node>(panelArea, "nodeReward"),
                                                      m_timeline, [this] { hide({}); });
    // Without a panel init fails, so later uses of m_rewardPanel need no null check.
    return m_rewardPanel != nullptr;
}

// Works in two passes: each label is fitted from scale 1 and the smallest result kept, then all
// labels get it. If the longest amount fits at 0.8 and the rest at 1, every label ends at 0.8.
// Labels are never enlarged.
void WheelSpinLayer::setWheelTexts() {
    engine::Node* values = RequiredNode::child<engine::Node>(m_wheelSprite, "nodeValues");
    const engine::Size bounds = RequiredNode::child<engine::Node>(values, "textBounds")->getBoundingBox().size;
    std::vector<engine::ui::BitmapText*> labels;
    float commonScale = 1.0f;
    for (size_t i = 0; i < m_winAmounts.size(); ++i) {
        engine::Node* segment = RequiredNode::child<engine::Node>(values, "value_" + std::to_string(i + 1));
        auto* label = RequiredNode::child<engine::ui::BitmapText>(segment, "text");
        label->setString(TextUtils::formatWithCommas(m_winAmounts[i], -1));
        label->setScale(1.0f);
        CommonModuleUtils::autofitString(label, bounds, 0);
        commonScale = std::min(commonScale, label->getScaleX());
        labels.push_back(label);
    }
    // One size for every segment: the smallest that lets the longest amount fit.
    for (engine::ui::BitmapText* label : labels) {
        label->setScale(commonScale);
    }
}

void WheelSpinLayer::onShowFinished() {
    // The callback removes itself first, since the loop it starts would otherwise reach its last
    // frame and call it again on each round.
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        m_timeline->play("preSpinPress_loop", true);
    });
    m_timeline->play("wheelPopUPIn_loop", false);
    SoundsHandler::playMusic(kWaitingMusic, false);
    runAction(engine::Sequence::create(engine::Delay::create(kAutoSpinDelay),
                                       engine::CallFunction::create([this] { startWheel(); })));
}

void WheelSpinLayer::startWheel() {
    SoundsHandler::playSfx(kButtonClickSound);
    m_timeline->stop();
    m_timeline->setLastFrameCallback([this] { onSpinStarted(); });
    m_timeline->play("spinninsStart", false);
}

void WheelSpinLayer::onSpinStarted() {
    m_spinSoundId = SoundsHandler::playMusic(kSpinningMusic, true);
    m_timeline->clearLastFrameCallback();
    scheduleUpdate();
    m_speedFactor = kStartSpeed;
    m_speedAction = engine::Speed::create(
        engine::RepeatForever::create(engine::RotateBy::create(1.0f, kDegreesPerSecond)), m_speedFactor);
    // The layer keeps a raw pointer that update uses each frame, so it holds its own reference,
    // given back in update or the destructor.
    m_speedAction->retain();
    m_wheelSprite->runAction(m_speedAction);
    const int extraSeconds = CommonModuleUtils::getRandomInt(0, kSpinSecondsChoices);
    runAction(engine::Sequence::create(engine::Delay::create(static_cast<float>(kShortestSpinSeconds + extraSeconds)),
                                       engine::CallFunction::create([this] { stopWheel(); })));
    m_timeline->play("spinning", true);
}

void WheelSpinLayer::stopWheel() {
    // Only flips the phase: update does the slowing, and the wheel turns on until it may stop.
    m_accelerating = false;
    m_decelerating = true;
}

void WheelSpinLayer::update(float /*dt*/) {
    // Per frame, not per second: the motion is the same at any frame time the engine keeps.
    if (m_accelerating && m_speedFactor < kFullSpeed) {
        m_speedFactor += kSpeedStep;
    }
    if (m_decelerating && m_speedFactor > kStartSpeed) {
        m_speedFactor -= kSpeedStep;
        // Held at the lowest speed, not at zero: the wheel must creep on until a segment edge
        // comes round, and only from now on may it stop.
        if (m_speedFactor < kStartSpeed) {
            m_speedFactor = kStartSpeed;
            m_readyToStop = true;
        }
    }
    m_speedAction->setSpeed(m_speedFactor);

    const double wheelAngle = std::fmod(static_cast<double>(m_wheelSprite->getRotation()), 360.0);
    const int count = static_cast<int>(m_winAmounts.size());
    const double segmentAngle = 360.0 / count;
    updateClickerRotation(wheelAngle, segmentAngle, kClickerDeflection);
    // The wheel stops at the first frame within the tolerance past a multiple of the segment
    // angle: at 45.5 degrees the remainder is 0.5 and passes, at 50 it is 5 and the wheel turns
    // on.
    if (!m_readyToStop || std::fmod(wheelAngle, segmentAngle) > kStopTolerance * segmentAngle) {
        return;
    }
    unscheduleUpdate();
    // Stopped before this layer's reference goes, then cleared so that the destructor does not
    // release it again.
    m_wheelSprite->stopAction(m_speedAction);
    m_speedAction->release();
    m_speedAction = nullptr;
    // The pointer sits above the wheel, which turns clockwise: segment k past the top is the
    // k-th from the end.
    const int passed = static_cast<int>(wheelAngle / segmentAngle + 0.5);
    // At 45.5 degrees passed is 2, and index 14 of the default table gives 500000. The modulo
    // turns a passed of 0 into index 0 instead of 16, one past the end. The settle below adds up
    // to zero degrees, so the wheel comes to rest on the segment chosen here.
    m_selectedWin = m_winAmounts[static_cast<size_t>((count - passed) % count)];
    m_timeline->setLastFrameCallback([this] { onWheelStopped(); });
    m_timeline->play("wheelStop", false);
    // The settle: a swing past the pointer and back, ending where it began.
    m_wheelSprite->runAction(engine::Sequence::create(
        {engine::RotateBy::create(0.67f, 15.38f), engine::RotateBy::create(0.25f, -24.59f),
         engine::CallFunction::create([] { SoundsHandler::playSfx(kClickSound); }),
         engine::RotateBy::create(0.22f, 12.59f), engine::RotateBy::create(0.20f, -4.38f),
         engine::RotateBy::create(0.08f, 1.00f)}));
}

// Takes the signed distance to the nearest click point, which lies a tenth of a segment before
// each segment edge. With 22.5-degree segments, a wheel at 18 has 2.25 degrees to go, and the
// clicker stands at -16 * 2.25 / 11.25 = -3.2. At 2 the distance is -4.25: the point has gone by,
// and the clicker swings back to 0.
void WheelSpinLayer::updateClickerRotation(double wheelAngle, double segmentAngle, float deflection) {
    const double pointer = std::fmod(wheelAngle + 0.1 * segmentAngle, 360.0);
    const double toClickPoint = segmentAngle * std::trunc(pointer / segmentAngle + 0.5) - pointer;
    if (toClickPoint >= 0) {
        m_clickerReleased = false;
        // Ends a return swing still running, which would fight with the rotation set here.
        m_clicker->stopAllActions();
        m_clicker->setRotation(static_cast<float>(deflection * toClickPoint / (0.5 * segmentAngle)));
        return;
    }
    if (!m_clickerReleased) {
        // A click point has just gone by: one click each.
        m_clicker->runAction(engine::RotateTo::create(0.1f, 0.0f));
        SoundsHandler::playSfx(kClickSound);
        m_clickerReleased = true;
    }
}

void WheelSpinLayer::onWheelStopped() {
    m_timeline->clearLastFrameCallback();
    if (m_spinSoundId != -1) {
        SoundsHandler::stopMusic(m_spinSoundId);
        m_spinSoundId = -1;
    }
    SoundsHandler::playSfx(kWinSound);
    m_timeline->setLastFrameCallback([this] { updateScores(); });
    m_timeline->play("particlesFX", false);
}

void WheelSpinLayer::updateScores() {
    m_timeline->clearLastFrameCallback();
    // In 64 bits: a star level times the bonus per star does not fit an int.
    const int64_t levelBonus = static_cast<int64_t>(m_levelBonusBase) * kLevelBonusPerStar;
    // Fixed before the branch, since both ways lead to the hide, and onHideFinished passes this
    // member to the callback.
    m_totalWin = m_selectedWin + levelBonus;
    if (m_autoCollect) {
        processCollectButton();
    } else {
        m_rewardPanel->show(m_selectedWin, levelBonus);
    }
}

void WheelSpinLayer::processCollectButton() {
    if (m_activationButton != nullptr) {
        // The button's position is in its parent's space, hence the conversion through the parent.
        // The event lives on the stack, so listeners must take what they need during the dispatch.
        IconFlyAnimationEvent flight(IconFlyAnimationEvent::COINS, m_activationButton->getParent()->toWorldSpace(
                                                                       m_activationButton->getPosition()));
        flight.m_iconCount = 20;
        flight.m_flightDuration = 1.5f;
        flight.m_isWideSpread = true;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(IconFlyAnimationEvent::kEventName,
                                                                                   &flight);
    }
    hide({});
}

void WheelSpinLayer::onHideFinished() {
    BasicPopup::onHideFinished();
    // Copied: the callback may open the next wheel, which may replace what this one holds.
    const WheelSpinCloseCB onClosed = m_closeCallback;
    if (onClosed) {
        onClosed(m_totalWin, m_wheelType);
    }
    // Comes after the callback: a wheel created there has by then added its own pause, so ending
    // this one does not let other sounds through between the two.
    resumeSounds();
}

// Covers a layer taken off the scene without a finished hide: sounds come back, but the close
// callback is not called from here. The instance check allows for a teardown in which the sounds
// handler is already gone.
void WheelSpinLayer::onExit() {
    BasicPopup::onExit();
    if (SoundsHandler::hasInstance()) {
        resumeSounds();
    }
}

// Reached from both onHideFinished and onExit; the flag set in the constructor lets the first call
// act and the other do nothing.
void WheelSpinLayer::resumeSounds() {
    // Once: the pause nests, so a second resume would wake sounds someone else paused.
    if (m_soundsPaused) {
        m_soundsPaused = false;
        SoundsHandler::resumeAll();
    }
}

// The press goes to the reward panel alone; the base popup's own handling is not called.
void WheelSpinLayer::onBackButtonPressed() { m_rewardPanel->backButtonPressed(); }
