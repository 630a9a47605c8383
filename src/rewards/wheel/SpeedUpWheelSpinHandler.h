#pragma once

#include <memory>

#include "rewards/wheel/WheelSpinOfferPopup.h"

class BonusGameWheelSpinModel;

// Decides whether the speed-up offer may be made while the wheel counts down, counts bought
// speed-ups (per process and per UTC day) and keeps the bought speed-up in the key-value store:
// from its purchase, for its duration, every wheel period that starts is short. Owned by the
// bonus wheel handler, over its model. Main thread only.
class SpeedUpWheelSpinHandler {
public:
    static constexpr const char* kDayCountKeyPrefix = "SPEEDUP_COUNT_LOGGED_DAY_PREFIX";
    static constexpr const char* kStartTimeKey = "BONUS_WHEELSPIN_SPEEDUP_START_TIME";
    static constexpr const char* kDurationKey = "BONUS_WHEELSPIN_SPEEDUP_DURATION";
    // The wheel period in minutes while a speed-up applies; the wheel reads it.
    static constexpr const char* kTimerKey = "BONUS_WHEELSPIN_SPEEDUP_TIMER";
    static constexpr const char* kDisplayedEvent = "SpeedUpBonusWheelSpecialOffer_Displayed";
    static constexpr const char* kActivatedEvent = "SpeedUpBonusWheelSpecialOffer_Activated";
    static constexpr const char* kClosedEvent = "SpeedUpBonusWheelSpecialOffer_Closed";

    explicit SpeedUpWheelSpinHandler(const BonusGameWheelSpinModel& model) : m_model(model) {}
    virtual ~SpeedUpWheelSpinHandler() = default;
    SpeedUpWheelSpinHandler(const SpeedUpWheelSpinHandler&) = delete;
    SpeedUpWheelSpinHandler& operator=(const SpeedUpWheelSpinHandler&) = delete;

    // The current period does not run on a speed-up, and an enabled offer is within its limits.
    bool shouldShowSpeedUpButton() const;
    bool isSpeedUpValidForLimits() const;
    // The popup in the wheel's parent; false (the wheel ends its action) when it cannot be made.
    bool showSpeedUpOfferPopup();
    // Paid: the speed-up starts with a new period, a success popup, then a spin; declined: the
    // action ends.
    void onSpeedUpOfferPopupClosed(WheelSpinOfferPopup::CloseStatus status, const WheelSpinOfferModel* offer,
                                   WheelSpinOfferModel::ActivationMethod method);
    void activateSpeedUp(int durationHours, int timerMinutes);
    void recordSpeedUpLimits();
    // Within the bought duration of the latest speed-up (wall clock, trusted as the device has it).
    bool isSpeedUpActive() const;

    int getSessionCount() const { return m_sessionCount; }
    static int getTodayCount();

private:
    const BonusGameWheelSpinModel& m_model;
    int m_sessionCount = 0;  // for the life of the process: coming back to the foreground keeps it
    // A popup that ends after this handler went (a teardown) reaches nobody.
    std::shared_ptr<char> m_lifeToken = std::make_shared<char>(0);
};
