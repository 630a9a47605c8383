#pragma once

#include <functional>

#include "engine/base/RefPtr.h"

class BonusGameWheelSpinModel;
namespace engine {
class EventListener;
}

// Decides whether the re-spin offer may be made after a wheel spin, and counts re-spins against
// the offer's limits: per session (reset each time the app comes back to the foreground), per
// UTC day (in the key-value store) and in a row (since the last regular spin). Owned by the
// bonus wheel handler, over its model. Main thread only.
class ReSpinWheelSpinHandler {
public:
    // Followed by CommonModuleUtils::getCurrentDateString(): one counter a day, old days stay.
    static constexpr const char* kDayCountKeyPrefix = "RESPIN_COUNT_LOGGED_DAY_PREFIX";
    static constexpr int kInitialRowLimit = 1;

    // `openReSpinWheel` opens the wheel for a bought re-spin.
    ReSpinWheelSpinHandler(const BonusGameWheelSpinModel& model, std::function<void()> openReSpinWheel);
    virtual ~ReSpinWheelSpinHandler();
    ReSpinWheelSpinHandler(const ReSpinWheelSpinHandler&) = delete;
    ReSpinWheelSpinHandler& operator=(const ReSpinWheelSpinHandler&) = delete;

    // An enabled offer within its limits and the row not used up; otherwise the row starts over.
    bool shouldShowReSpinOffer();
    bool isReSpinValidForLimits() const;
    bool isReSpinValidForRowLimit() const { return m_rowCount < m_rowLimit; }
    // The offer's popup is not in this build: the offer counts as declined at once (the row
    // starts over) and false tells the wheel to end its action.
    bool showReSpinOfferPopup();
    // A bought re-spin: one more in the row, the wheel opens, the limits count it.
    void showWheelSpinGame();
    void recordReSpinLimits();

    int getSessionCount() const { return m_sessionCount; }
    int getRowCount() const { return m_rowCount; }
    static int getTodayCount();

private:
    const BonusGameWheelSpinModel& m_model;
    std::function<void()> m_openReSpinWheel;
    int m_sessionCount = 0;
    int m_rowCount = 0;
    int m_rowLimit = kInitialRowLimit;
    engine::RefPtr<engine::EventListener> m_sessionResetListener;
};
