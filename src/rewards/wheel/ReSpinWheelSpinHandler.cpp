/*
 * Carries a re-spin from offer to wheel: shouldShowReSpinOffer tests the limits,
 * showReSpinOfferPopup makes the offer, and its close callback either ends the wheel action or,
 * once paid, shows a confirmation and then opens the re-spin wheel. Three counts are kept: the row
 * count, cleared when a chain of re-spins ends, the session count, cleared by an event, and the
 * day count, held in the key-value store under a dated key. Popup callbacks may come after this
 * object is gone, so they check m_lifeToken before touching it.
 */
#include "rewards/wheel/ReSpinWheelSpinHandler.h"

#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"
#include "rewards/wheel/OfferSuccessPopup.h"
#include "rewards/wheel/WheelOfferDelivery.h"
#include "rewards/wheel/WheelSpinAgainPopup.h"
#include "rewards/wheel/WheelSpinRespinOffer.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kLogTag = "ReSpinWheelSpinHandler";
using CloseStatus = WheelSpinOfferPopup::CloseStatus;

// The date is part of the key, so a new day reads a key not yet written and starts from the
// default 0.
std::string todayKey() {
    return std::string(ReSpinWheelSpinHandler::kDayCountKeyPrefix) + CommonModuleUtils::getCurrentDateString();
}

}  // namespace

ReSpinWheelSpinHandler::ReSpinWheelSpinHandler(const BonusGameWheelSpinModel& model,
                                               std::function<void()> openReSpinWheel)
    : m_model(model), m_openReSpinWheel(std::move(openReSpinWheel)) {
    engine::CustomEventListener* listener =
        engine::CustomEventListener::create(EventNames::RESPIN_SESSION_RESET, [this](engine::CustomEvent*) {
            // Starts a new session count; the row and day counts stay as they are.
            m_sessionCount = 0;
        });
    m_sessionResetListener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}

ReSpinWheelSpinHandler::~ReSpinWheelSpinHandler() {
    // Only our own listener goes: others may listen to the same event.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_sessionResetListener.get());
    }
}

bool ReSpinWheelSpinHandler::shouldShowReSpinOffer() {
    if (m_model.isOfferEnabled(WheelSpinOfferModel::OfferType::RESPIN) && isReSpinValidForLimits() &&
        isReSpinValidForRowLimit()) {
        return true;
    }
    // A refusal ends the chain, so the next one counts its re-spins from 0.
    m_rowCount = 0;
    return false;
}

bool ReSpinWheelSpinHandler::isReSpinValidForLimits() const {
    return m_model.isOfferValidForLimits(WheelSpinOfferModel::OfferType::RESPIN, m_sessionCount, getTodayCount());
}

bool ReSpinWheelSpinHandler::showReSpinOfferPopup() {
    const WheelSpinOfferModel* offer = m_model.getOfferModel(WheelSpinOfferModel::OfferType::RESPIN);
    engine::Node* parent = BonusGameWheelSpinHandler::getParentNode();
    // Captured weakly, so the popup's callback can tell that the handler is gone without keeping
    // the token alive itself.
    const std::weak_ptr<char> alive = m_lifeToken;
    // The popup stays null when the offer or the parent is missing, so a non-null popup below also
    // means that offer can be dereferenced.
    WheelSpinAgainPopup* popup =
        offer == nullptr || parent == nullptr
            ? nullptr
            : WheelSpinAgainPopup::create(offer, BonusGameWheelSpinHandler::getEngineDelegate(),
                                          [this, alive](CloseStatus status, const WheelSpinOfferModel* closed,
                                                        WheelSpinOfferModel::ActivationMethod method) {
                                              if (!alive.expired()) {
                                                  onReSpinOfferPopupClosed(status, closed, method);
                                              }
                                          });
    // What the player would pay must be known to give something for it.
    if (popup == nullptr || !offer->hasParamsFor(popup->getPreferredMethod())) {
        engine::log(engine::LogLevel::Error, kLogTag, "the re-spin offer cannot be made: the action ends");
        m_rowCount = 0;
        return false;
    }
    popup->showDialog(parent);
    AnalyticsHandler::postCustomEvent(kDisplayedEvent, "1", true);
    return true;
}

void ReSpinWheelSpinHandler::onReSpinOfferPopupClosed(CloseStatus status, const WheelSpinOfferModel* offer,
                                                      WheelSpinOfferModel::ActivationMethod method) {
    const bool paid = status == CloseStatus::VIDEO_AD_WATCHED || status == CloseStatus::PAID_WITH_GEMS ||
                      status == CloseStatus::PURCHASED;
    // A null offer or one of another type gives null here and counts as unknown, like a method
    // absent from m_params.
    const auto* reSpin = dynamic_cast<const WheelSpinRespinOffer*>(offer);
    const bool known = reSpin != nullptr && reSpin->m_params.count(method) > 0;
    if (paid && !known) {
        // Nothing says how many re-spins were bought; a purchase stays pending for a table that does.
        engine::log(engine::LogLevel::Error, kLogTag, "no re-spin parameters for method %d: the action ends",
                    static_cast<int>(method));
    }
    // Closing without payment and payment without parameters end alike: the chain is cleared and
    // the wheel action is reported as finished.
    if (!paid || !known) {
        m_rowCount = 0;
        BonusGameWheelSpinHandler::sendActionFinishedCallback();
        return;
    }
    // at() cannot throw here, because known has confirmed an entry for this method.
    m_rowLimit = reSpin->m_params.at(method).spinsInRow;
    // Gems and videos leave the shop's pending purchases alone: only this purchase is delivered.
    if (status == CloseStatus::PURCHASED) {
        wheeloffers::completePendingPurchase(*offer);
    }
    AnalyticsHandler::postCustomEvent(kActivatedEvent, "1", true);
    const std::weak_ptr<char> alive = m_lifeToken;
    // Duration 0 selects the plain confirmation. Without a parent or a scene showThen runs the
    // callback at once, so the paid re-spin still opens.
    OfferSuccessPopup::showThen(BonusGameWheelSpinHandler::getParentNode(), 0, [this, alive] {
        if (!alive.expired()) {
            showWheelSpinGame();
        }
    });
}

void ReSpinWheelSpinHandler::showWheelSpinGame() {
    // Raised before the wheel opens, so code run by the callback already finds this re-spin in the
    // row count.
    ++m_rowCount;
    if (m_openReSpinWheel) {
        m_openReSpinWheel();
    }
    recordReSpinLimits();
}

// Counts re-spins opened, not offers shown. With a day limit of 3 and 2 stored, 3 is written; the
// next test, 3 < 3, fails, and no further offer is made that day.
void ReSpinWheelSpinHandler::recordReSpinLimits() {
    ++m_sessionCount;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(todayKey(), getTodayCount() + 1);
    // Flushed with each re-spin because the day count, unlike the session count in memory, has to
    // outlast this object.
    store->flush();
}

int ReSpinWheelSpinHandler::getTodayCount() { return engine::KeyValueStore::getInstance()->getInt(todayKey(), 0); }
