/*
 * Shows the bonus wheel's button on the HUD and turns its press into the event that starts a wheel
 * spin. Construction tries to show the button and destruction hides it. The button itself belongs
 * to BonusGameWheelSpinHandler, to which the moves for the banner and the meter are passed on.
 */
#include "hud/BonusWheelManager.h"

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "hud/HudLayer.h"
#include "rewards/BonusGameWheelSpinHandler.h"

BonusWheelManager::BonusWheelManager(HudLayer* hudLayer) : m_hudLayer(hudLayer) { showBonusWheelButton(); }

// The button's callback holds a bare pointer to this object, so the button is hidden before the
// object goes.
BonusWheelManager::~BonusWheelManager() { BonusGameWheelSpinHandler::hideBonusWheelGameSceneButton(); }

void BonusWheelManager::showBonusWheelButton() {
    // A key that was never stored reads as false, so no button appears until the speed-up flag is
    // set.
    if (!engine::KeyValueStore::getInstance()->getBool(kSpeedUpActiveKey, false)) {
        return;
    }
    BonusGameWheelSpinHandler::showBonusWheelGameSceneButton(
        m_hudLayer, m_hudLayer->getBonusWheelButtonPosition(),
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { bonusWheelButtonPressed(sender, type); });
}

void BonusWheelManager::hideBonusWheelButton() { BonusGameWheelSpinHandler::hideBonusWheelGameSceneButton(); }

void BonusWheelManager::bonusWheelButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType /*type*/) {
    // The scene button calls back only on a release while the wheel is ready.
    if (m_hudLayer->isMainMenuButtonEnabled()) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::START_HOME_WHEEL_SPIN);
    }
}

void BonusWheelManager::adjustForBannerView(const engine::Vec2& offset) {
    BonusGameWheelSpinHandler::adjustForBannerView(offset);
}

void BonusWheelManager::discardBannerViewAdjustment() { BonusGameWheelSpinHandler::discardBannerViewAdjustment(); }

void BonusWheelManager::adjustForMeterView(const engine::Vec2& offset) {
    BonusGameWheelSpinHandler::adjustForMeterView(offset);
}

void BonusWheelManager::discardMeterViewAdjustment() { BonusGameWheelSpinHandler::discardMeterViewAdjustment(); }
