#include "rewards/wheel/ReSpinWheelSpinHandler.h"

#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"

namespace {

std::string todayKey() {
    return std::string(ReSpinWheelSpinHandler::kDayCountKeyPrefix) + CommonModuleUtils::getCurrentDateString();
}

}  // namespace

ReSpinWheelSpinHandler::ReSpinWheelSpinHandler(const BonusGameWheelSpinModel& model,
                                               std::function<void()> openReSpinWheel)
    : m_model(model), m_openReSpinWheel(std::move(openReSpinWheel)) {
    engine::CustomEventListener* listener =
        engine::CustomEventListener::create(EventNames::RESPIN_SESSION_RESET, [this](engine::CustomEvent*) {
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
    m_rowCount = 0;
    return false;
}

bool ReSpinWheelSpinHandler::isReSpinValidForLimits() const {
    return m_model.isOfferValidForLimits(WheelSpinOfferModel::OfferType::RESPIN, m_sessionCount, getTodayCount());
}

bool ReSpinWheelSpinHandler::showReSpinOfferPopup() {
    m_rowCount = 0;
    return false;
}

void ReSpinWheelSpinHandler::showWheelSpinGame() {
    ++m_rowCount;
    if (m_openReSpinWheel) {
        m_openReSpinWheel();
    }
    recordReSpinLimits();
}

void ReSpinWheelSpinHandler::recordReSpinLimits() {
    ++m_sessionCount;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(todayKey(), getTodayCount() + 1);
    store->flush();
}

int ReSpinWheelSpinHandler::getTodayCount() { return engine::KeyValueStore::getInstance()->getInt(todayKey(), 0); }
