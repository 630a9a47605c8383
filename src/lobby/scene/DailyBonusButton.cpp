/*
 * Polls the remaining time to the daily bonus once a second and shows either the ready look or a
 * countdown. m_isBonusReady keeps the last answer, which gates touches and limits animation
 * changes to real changes. A release refreshes that answer and then dispatches the daily bonus
 * event without user data.
 */
#include "lobby/scene/DailyBonusButton.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapText.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"

DailyBonusButton* DailyBonusButton::create() { return build(new (std::nothrow) DailyBonusButton()); }

bool DailyBonusButton::init() {
    if (!AbstractScrollingButton::init(kSceneFile)) {
        return false;
    }
    m_timerLabel = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_rootNode, "txtNexRewardTime");
    checkAndUpdateButton(0.0f);
    schedule([this](float dt) { checkAndUpdateButton(dt); }, 1.0f, kRefreshKey);
    // Starts the first animation even when the check above found the flag unchanged and so played
    // nothing.
    updateButtonAnimation(m_isBonusReady);
    return true;
}

void DailyBonusButton::setButtonName() { setName(kButtonName); }

void DailyBonusButton::onButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    if (m_isBonusReady) {
        AbstractScrollingButton::onButtonPressed(sender, phase);
    }
}

void DailyBonusButton::buttonPressed() {
    checkAndUpdateButton(0.0f);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDailyBonusEvent, nullptr);
}

void DailyBonusButton::checkAndUpdateButton(float /*dt*/) {
    const double seconds = ConsecutiveXDayBonusHandler::getBonusRemainingTimeSeconds();
    // Compared before the cast to int below: 0.4 seconds left still counts as waiting, though the
    // label then gets 0.
    const bool ready = seconds <= 0.0;
    if (ready != m_isBonusReady) {
        updateButtonAnimation(ready);
    }
    // Once ready, the label keeps its last text; only the waiting state writes to it.
    if (!ready && m_timerLabel != nullptr) {
        m_timerLabel->setString(CommonModuleUtils::getFormattedTimeString(static_cast<int>(seconds)));
    }
    m_isBonusReady = ready;
}

// Restarts the loop on every call, so the periodic check calls it only when readiness flips.
void DailyBonusButton::updateButtonAnimation(bool ready) {
    playLooped(ready ? "DailyRewardActive" : "DailyRewardInactive");
    setTextureState(ready);
}
