/*
 * Polls the wheel's status once a second and turns it into an animation, a face and a timer text.
 * m_wheelStatus holds the last status seen: it decides whether touches pass and whether the look
 * has to change. A release refreshes the state first and then dispatches the event that asks for
 * the wheel.
 */
#include "lobby/scene/BonusWheelSpinButton.h"

#include <new>

#include "commonui/UIChildCaster.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "rewards/BonusGameWheelSpinHandler.h"

namespace {

// The wheel's statuses.
constexpr int kReady = 0;
constexpr int kWaiting = 1;
constexpr int kSpeedUpOffered = 2;

}  // namespace

BonusWheelSpinButton* BonusWheelSpinButton::create() { return build(new (std::nothrow) BonusWheelSpinButton()); }

// The status is known before init, so the first check there usually sees no change and starts no
// animation.
BonusWheelSpinButton::BonusWheelSpinButton() : m_wheelStatus(BonusGameWheelSpinHandler::getBonusWheelStatus()) {}

bool BonusWheelSpinButton::init() {
    if (!AbstractScrollingButton::init(kSceneFile)) {
        return false;
    }
    m_timerLabel = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_rootNode, "txtSpinInTime");
    // Fills the timer label at once; the scheduled check would leave the scene's own text for the
    // first second.
    checkAndUpdateSpinNowButton(0.0f);
    schedule([this](float dt) { checkAndUpdateSpinNowButton(dt); }, 1.0f, kRefreshKey);
    // Needed although the check ran above, since that check only animates on a change.
    updateButtonAnimation(m_wheelStatus);
    return true;
}

void BonusWheelSpinButton::setButtonName() { setName(kButtonName); }

void BonusWheelSpinButton::onButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    // Tests the last polled status, which can be up to about a second old.
    if (m_wheelStatus == kReady || m_wheelStatus == kSpeedUpOffered) {
        AbstractScrollingButton::onButtonPressed(sender, phase);
    }
}

void BonusWheelSpinButton::buttonPressed() {
    checkAndUpdateSpinNowButton(0.0f);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::START_HOME_WHEEL_SPIN,
                                                                               m_activeState);
}

void BonusWheelSpinButton::checkAndUpdateSpinNowButton(float /*dt*/) {
    const int status = BonusGameWheelSpinHandler::getBonusWheelStatus();
    // Only on a change: playLooped stops and restarts the timeline, so calling it every second
    // would keep cutting the loop short.
    if (status != m_wheelStatus) {
        updateButtonAnimation(status);
    }
    if ((status == kWaiting || status == kSpeedUpOffered) && m_timerLabel != nullptr) {
        m_timerLabel->setString(BonusGameWheelSpinHandler::getWheelTimerString());
    }
    // Stored last, because the comparison above needs the previous status.
    m_wheelStatus = status;
}

void BonusWheelSpinButton::updateButtonAnimation(int status) {
    switch (status) {
        case kReady:
            playLooped("SpinNowAnimation");
            setTextureState(true);
            break;
        case kWaiting:
            playLooped("SpinInAnimation");
            setTextureState(false);
            break;
        case kSpeedUpOffered:
            playLooped("SpeedUpAnimation");
            setTextureState(true);
            break;
        default:
            break;  // not available: the button stays as it is
    }
}
