#pragma once

#include <functional>
#include <memory>

#include "engine/base/RefPtr.h"
#include "rewards/wheel/WheelSpinOfferPopup.h"

class BonusGameWheelSpinModel;
namespace engine {
class EventListener;
}

// Decides whether the re-spin offer may be made after a wheel spin, and counts re-spins against
// the offer's limits: per session (reset each time the app comes back to the foreground), per
// UTC day (in the key-value store) and in a row (since the last regular spin). It shows the
// offer's popup in the wheel's parent, and delivers what was paid: a success popup, then the
// re-spin. Owned by the bonus wheel handler, over its model. Main thread only.
class ReSpinWheelSpinHandler {
public:
    // Followed by CommonModuleUtils::getCurrentDateString(): one counter a day, old days stay.
    static constexpr const char* kDayCountKeyPrefix = "RESPIN_COUNT_LOGGED_DAY_PREFIX";
    static constexpr int kInitialRowLimit = 1;
    static constexpr const char* kDisplayedEvent = "SpinAgain_Displayed";
    static constexpr const char* kActivatedEvent = "SpinAgain_Activated";

    // `openReSpinWheel` opens the wheel for a bought re-spin.
    ReSpinWheelSpinHandler(const BonusGameWheelSpinModel& model, std::function<void()> openReSpinWheel);
    virtual ~ReSpinWheelSpinHandler();
    ReSpinWheelSpinHandler(const ReSpinWheelSpinHandler&) = delete;
    ReSpinWheelSpinHandler& operator=(const ReSpinWheelSpinHandler&) = delete;

    // An enabled offer within its limits and the row not used up; otherwise the row starts over.
    bool shouldShowReSpinOffer();
    bool isReSpinValidForLimits() const;
    bool isReSpinValidForRowLimit() const { return m_rowCount < m_rowLimit; }
    // The popup in the wheel's parent; false (the row starts over, the wheel ends its action)
    // when it cannot be made: no offer, no parent, or no parameters for the method it chose.
    bool showReSpinOfferPopup();
    // Paid: a success popup, then the re-spin; declined: the row starts over and the action ends.
    // A purchase's pending entry goes only once the purchase itself is delivered here.
    void onReSpinOfferPopupClosed(WheelSpinOfferPopup::CloseStatus status, const WheelSpinOfferModel* offer,
                                  WheelSpinOfferModel::ActivationMethod method);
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
    // A popup that ends after this handler went (a teardown) reaches nobody.
    std::shared_ptr<char> m_lifeToken = std::make_shared<char>(0);
};
