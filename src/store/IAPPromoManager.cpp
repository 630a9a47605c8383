#include "store/IAPPromoManager.h"

#include <algorithm>

#include "engine/base/Clock.h"

IAPPromoManager::IAPPromoManager(bool isTimeLimited, bool isFirstTime, int durationMinutes)
    : m_isTimeLimited(isTimeLimited), m_isFirstTime(isFirstTime), m_durationMinutes(durationMinutes) {}

void IAPPromoManager::activate() {
    m_isActive = true;
    m_startTime = static_cast<int64_t>(engine::Clock::nowTime());
}

int64_t IAPPromoManager::getPromotionRemainingTimeInSeconds() const {
    if (!m_isStoreItemsValidated) {
        return 0;
    }
    const int64_t elapsed = static_cast<int64_t>(engine::Clock::nowTime()) - m_startTime;
    return std::max<int64_t>(0, static_cast<int64_t>(m_durationMinutes) * 60 - elapsed);
}
