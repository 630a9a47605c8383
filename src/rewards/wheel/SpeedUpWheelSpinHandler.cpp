/*
 * Gates, sells and stores the wheel's speed-up. showSpeedUpOfferPopup opens the popup with a
 * callback into onSpeedUpOfferPopupClosed, which on payment stores the speed-up, counts it,
 * restarts the wheel period and, after a success popup, opens the wheel for a spin. The day count
 * and the bought speed-up live in the key-value store and outlast the process, while the session
 * count is a plain member. A close that delivers nothing sends the action-finished callback
 * instead.
 */
#include "rewards/wheel/SpeedUpWheelSpinHandler.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "hud/BonusWheelManager.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"
#include "rewards/wheel/OfferSuccessPopup.h"
#include "rewards/wheel/SpeedUpOfferPopup.h"
#include "rewards/wheel/WheelOfferDelivery.h"
#include "rewards/wheel/WheelSpinSpeedUpOffer.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kLogTag = "SpeedUpWheelSpinHandler";
constexpr int64_t kSecondsPerHour = 3600;
using CloseStatus = WheelSpinOfferPopup::CloseStatus;

// The date is part of the key, so a new day starts from a missing key that reads as 0 and needs no
// reset.
std::string todayKey() {
    return std::string(SpeedUpWheelSpinHandler::kDayCountKeyPrefix) + CommonModuleUtils::getCurrentDateString();
}

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

bool SpeedUpWheelSpinHandler::shouldShowSpeedUpButton() const {
    // Asks the wheel manager's stored flag rather than isSpeedUpActive: the flag tells of the
    // period now running, the other of the bought duration, and the two can differ.
    return !store()->getBool(BonusWheelManager::kSpeedUpActiveKey, false) &&
           m_model.isOfferEnabled(WheelSpinOfferModel::OfferType::SPEEDUP) && isSpeedUpValidForLimits();
}

bool SpeedUpWheelSpinHandler::isSpeedUpValidForLimits() const {
    return m_model.isOfferValidForLimits(WheelSpinOfferModel::OfferType::SPEEDUP, m_sessionCount, getTodayCount());
}

void SpeedUpWheelSpinHandler::activateSpeedUp(int durationHours, int timerMinutes) {
    // Each activation overwrites the last, so durations do not add up. The time is kept as decimal
    // text, which isSpeedUpActive parses back.
    store()->setString(kStartTimeKey, std::to_string(static_cast<double>(engine::Clock::nowTime())));
    store()->setInt(kDurationKey, durationHours);
    store()->setInt(kTimerKey, timerMinutes);
    store()->flush();
}

void SpeedUpWheelSpinHandler::recordSpeedUpLimits() {
    ++m_sessionCount;
    store()->setInt(todayKey(), getTodayCount() + 1);
    store()->flush();
}

bool SpeedUpWheelSpinHandler::isSpeedUpActive() const {
    // A stored text that is no number reads as 0: no speed-up.
    const double start = std::strtod(store()->getString(kStartTimeKey, "0").c_str(), nullptr);
    // Written as a negation so that a stored NaN, which fails every such comparison, also counts
    // as no speed-up.
    if (!(start > 0)) {
        return false;
    }
    const double elapsed = static_cast<double>(engine::Clock::nowTime()) - start;
    // Times are in seconds and the end is exclusive: 24 hours last while elapsed is under 86400.
    return elapsed < static_cast<double>(store()->getInt(kDurationKey, 0)) * 3600.0;
}

int SpeedUpWheelSpinHandler::getTodayCount() { return store()->getInt(todayKey(), 0); }

bool SpeedUpWheelSpinHandler::showSpeedUpOfferPopup() {
    const WheelSpinOfferModel* offer = m_model.getOfferModel(WheelSpinOfferModel::OfferType::SPEEDUP);
    engine::Node* parent = BonusGameWheelSpinHandler::getParentNode();
    // The weak token does not keep the handler alive; the callback tests it before using the
    // captured raw this.
    const std::weak_ptr<char> alive = m_lifeToken;
    SpeedUpOfferPopup* popup =
        offer == nullptr || parent == nullptr
            ? nullptr
            : SpeedUpOfferPopup::create(offer, BonusGameWheelSpinHandler::getEngineDelegate(),
                                        [this, alive](CloseStatus status, const WheelSpinOfferModel* closed,
                                                      WheelSpinOfferModel::ActivationMethod method) {
                                            if (!alive.expired()) {
                                                onSpeedUpOfferPopupClosed(status, closed, method);
                                            }
                                        });
    if (popup == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the speed-up offer cannot be made: the action ends");
        return false;
    }
    popup->showDialog(parent);
    AnalyticsHandler::postCustomEvent(kDisplayedEvent, "1", true);
    return true;
}

void SpeedUpWheelSpinHandler::onSpeedUpOfferPopupClosed(CloseStatus status, const WheelSpinOfferModel* offer,
                                                        WheelSpinOfferModel::ActivationMethod method) {
    // Three statuses mean that something was paid; any other, such as too few gems, counts as
    // declined.
    if (status != CloseStatus::VIDEO_AD_WATCHED && status != CloseStatus::PAID_WITH_GEMS &&
        status != CloseStatus::PURCHASED) {
        AnalyticsHandler::postCustomEvent(kClosedEvent, "1", true);
        BonusGameWheelSpinHandler::sendActionFinishedCallback();
        return;
    }
    const auto* speedUp = dynamic_cast<const WheelSpinSpeedUpOffer*>(offer);
    if (speedUp == nullptr || speedUp->m_params.count(method) == 0) {
        // Nothing says what was bought; a purchase stays pending for a table that does.
        engine::log(engine::LogLevel::Error, kLogTag, "no speed-up parameters for method %d: the action ends",
                    static_cast<int>(method));
        BonusGameWheelSpinHandler::sendActionFinishedCallback();
        return;
    }
    const WheelSpinSpeedUpOffer::sParams& params = speedUp->m_params.at(method);
    AnalyticsHandler::postCustomEvent(kActivatedEvent, "1", true);
    // Order matters: the speed-up is stored and flushed before the new wheel period starts, and
    // both are done before a purchase leaves the pending list. If the app stops in between, the
    // purchase is still pending.
    activateSpeedUp(params.duration, params.timer);
    recordSpeedUpLimits();
    BonusGameWheelSpinHandler::setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime()));
    if (status == CloseStatus::PURCHASED) {
        wheeloffers::completePendingPurchase(*offer);
    }
    const std::weak_ptr<char> alive = m_lifeToken;
    // kSecondsPerHour is 64-bit, so the product is too: 48 hours are passed as 172800. The spin
    // waits for the popup's callback.
    OfferSuccessPopup::showThen(BonusGameWheelSpinHandler::getParentNode(), params.duration * kSecondsPerHour,
                                [alive] {
                                    if (!alive.expired()) {
                                        BonusGameWheelSpinHandler::getInstance()->showWheelSpinGame(
                                            BonusGameWheelSpinType::SPEEDUP);
                                    }
                                });
}
