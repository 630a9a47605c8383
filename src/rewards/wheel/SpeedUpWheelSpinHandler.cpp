#include "rewards/wheel/SpeedUpWheelSpinHandler.h"

#include <cstdlib>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "hud/BonusWheelManager.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"

namespace {

std::string todayKey() {
    return std::string(SpeedUpWheelSpinHandler::kDayCountKeyPrefix) + CommonModuleUtils::getCurrentDateString();
}

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

bool SpeedUpWheelSpinHandler::shouldShowSpeedUpButton() const {
    return !store()->getBool(BonusWheelManager::kSpeedUpActiveKey, false) &&
           m_model.isOfferEnabled(WheelSpinOfferModel::OfferType::SPEEDUP) && isSpeedUpValidForLimits();
}

bool SpeedUpWheelSpinHandler::isSpeedUpValidForLimits() const {
    return m_model.isOfferValidForLimits(WheelSpinOfferModel::OfferType::SPEEDUP, m_sessionCount, getTodayCount());
}

void SpeedUpWheelSpinHandler::activateSpeedUp(int durationHours, int timerMinutes) {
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
    if (!(start > 0)) {
        return false;
    }
    const double elapsed = static_cast<double>(engine::Clock::nowTime()) - start;
    return elapsed < static_cast<double>(store()->getInt(kDurationKey, 0)) * 3600.0;
}

int SpeedUpWheelSpinHandler::getTodayCount() { return store()->getInt(todayKey(), 0); }
