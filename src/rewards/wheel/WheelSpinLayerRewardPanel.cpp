/*
 * Fills the score boxes with the wheel's numbers and leads the player through one collect: the
 * appear animation, an idle loop that waits for a touch or the back key, the coin flight, and the
 * disappear animation, after which the owner's callback runs. No separate state is kept for this:
 * the enabled flag of the collect button tells whether a collect is possible. The timeline is
 * shared with the wheel, so show() and hide() each stop it and set their own last-frame callback
 * before they play.
 */
#include "rewards/wheel/WheelSpinLayerRewardPanel.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

void setAmount(engine::ui::BitmapText* label, int64_t amount) {
    CommonModuleUtils::setCaptionAndFitBounds(label, TextUtils::formatWithCommas(amount, -1), true);
}

}  // namespace

// The labels, the button and the particles are looked up under `parent`, not under the panel, so
// the wheel's scene must already be loaded into it. The one false return of init() comes before
// the button gets its listener, so a panel dropped here leaves no callback to itself behind.
WheelSpinLayerRewardPanel* WheelSpinLayerRewardPanel::create(engine::Node* parent, engine::Timeline* timeline,
                                                             const std::function<void()>& onHidden) {
    engine::RefPtr<WheelSpinLayerRewardPanel> panel =
        NodeCreation::adopt(new (std::nothrow) WheelSpinLayerRewardPanel(timeline));
    if (!panel || !panel->init(parent, onHidden)) {
        return nullptr;
    }
    parent->addChild(panel.get());
    return NodeCreation::autoreleased(panel);
}

WheelSpinLayerRewardPanel::~WheelSpinLayerRewardPanel() = default;

bool WheelSpinLayerRewardPanel::init(engine::Node* parent, const std::function<void()>& onHidden) {
    if (!engine::Node::init()) {
        return false;
    }
    m_onHidden = onHidden;
    m_collectButton = RequiredNode::child<engine::ui::Button>(parent, "btnCollect");
    m_collectButton->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onBtnCollectPressed(sender, type);
    });
    // Stays off until show() has played the appear animation to its end; the back key obeys the
    // same flag.
    m_collectButton->setEnabled(false);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(m_collectButton, "txtCollect"), "WHEEL_SPIN/COLLECT", true);
    engine::Node* score = RequiredNode::child<engine::Node>(parent, "nodeScore");
    engine::Node* spinBox = RequiredNode::child<engine::Node>(score, "spinBonusBox");
    engine::Node* levelBox = RequiredNode::child<engine::Node>(score, "levelBonusBox");
    engine::Node* totalBox = RequiredNode::child<engine::Node>(score, "totalAmountBox");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(spinBox, "txtSpinBonus"), "WHEEL_SPIN/SPIN_BONUS", true);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(levelBox, "txtLevelBonus"), "WHEEL_SPIN/LEVEL_BONUS", true);
    m_spinBonusLabel = RequiredNode::child<engine::ui::BitmapText>(spinBox, "spinBonusAmount");
    m_levelBonusLabel = RequiredNode::child<engine::ui::BitmapText>(levelBox, "levelBonusAmount");
    m_totalLabel = RequiredNode::child<engine::ui::BitmapText>(totalBox, "totalAmount");
    for (engine::ui::BitmapText* label : {m_spinBonusLabel, m_levelBonusLabel, m_totalLabel}) {
        CommonModuleUtils::autofitStringInBounds(label, 0);
    }
    m_coinIcon = RequiredNode::child<engine::Sprite>(totalBox, "coinIcon");
    m_collectParticles = RequiredNode::child<engine::ParticleSystem>(parent, "particleFxCollect");
    // Held back until processHiding() restarts the effect, so nothing sparkles before the player
    // collects.
    m_collectParticles->stopSystem();
    m_collectParticles->setVisible(false);
    return true;
}

// The total is summed here and not passed in, so the three labels agree: 50000 and 30000 give a
// total of 80000.
void WheelSpinLayerRewardPanel::setWins(int64_t spinBonus, int64_t levelBonus) {
    setAmount(m_spinBonusLabel, spinBonus);
    setAmount(m_levelBonusLabel, levelBonus);
    setAmount(m_totalLabel, spinBonus + levelBonus);
}

void WheelSpinLayerRewardPanel::show(int64_t spinBonus, int64_t levelBonus) {
    setWins(spinBonus, levelBonus);
    m_timeline->stop();
    // The callback serves one play only. It is cleared before the looping idle starts, so the end
    // of an idle lap does not run it again.
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        m_timeline->play("collectPopUpIdle", true);
        m_collectButton->setEnabled(true);
    });
    m_timeline->play("collectPopUpAppear", false);
}

void WheelSpinLayerRewardPanel::onBtnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, 0.9f);
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        processHiding();
    }
}

void WheelSpinLayerRewardPanel::backButtonPressed() {
    if (m_collectButton->isEnabled()) {
        processHiding();
    }
}

// Touch and back key both end here. The flight is posted before the wait is scheduled, because the
// posting yields the time to wait.
void WheelSpinLayerRewardPanel::processHiding() {
    // Disabled first: a second press or the back key cannot collect again.
    if (!m_collectButton->isEnabled()) {
        return;
    }
    SoundsHandler::playSfx("btn-click");
    m_collectButton->setEnabled(false);
    m_collectParticles->setVisible(true);
    m_collectParticles->resetSystem();
    const float wait = playCoinsFlowAnimation();
    runAction(engine::Sequence::create(engine::Delay::create(wait), engine::CallFunction::create([this] { hide(); })));
}

float WheelSpinLayerRewardPanel::playCoinsFlowAnimation() {
    // The icon's position is relative to its parent, so the parent converts it to the world point
    // where the coins start.
    IconFlyAnimationEvent flight(IconFlyAnimationEvent::COINS,
                                 m_coinIcon->getParent()->toWorldSpace(m_coinIcon->getPosition()));
    // The node's dispatcher is the global one: one dispatch reaches every listener once.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(IconFlyAnimationEvent::kEventName,
                                                                               &flight);
    // Read after the dispatch, since the event goes out by pointer and a listener can set the
    // duration; 0.8 s would give a wait of 1.6 s. The event lives on this stack frame, so a
    // listener must not keep the pointer.
    return 2.0f * flight.m_flightDuration;
}

// Only animates and reports: the coin flight belongs to processHiding(). The owner hears of the
// end from the last frame, not from this call.
void WheelSpinLayerRewardPanel::hide() {
    m_timeline->stop();
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        if (m_onHidden) {
            m_onHidden();
        }
    });
    m_timeline->play("collectPopUpDisappear", false);
}
