#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "rewards/ConsecutiveDailyRewardData.h"
#include "rewards/dailybonus/ConsecutiveDayBonusModel.h"
#include "services/config/iParseHandler.h"

namespace engine {
class Node;
}

// The consecutive-day bonus: one claim a day. The first claim, and the first after the streak
// broke, is the first day's; a claim 24 to 48 hours after the previous one is the next day's, round
// the configured cycle. The handler keeps the configured days, the time and day of the last claim
// (in the key-value store, read again on every return to the foreground), opens the days popup when
// a day can be claimed, records the claim when the popup reports, and keeps two reminders: one for
// when the next day is due, one repeating from when the streak would break. It pays nothing: the
// claimed rewards go to the caller, who credits them.
//
// The streak trusts the device clock, as the game has no server to ask: a clock set back makes
// nothing claimable until it passes the last claim again by a day, a clock set forward makes the
// next day claimable early or breaks the streak. Main thread only.
class ConsecutiveXDayBonusHandler : public iParseHandler, public Singleton<ConsecutiveXDayBonusHandler> {
public:
    static constexpr const char* kLastClaimedTimeKey = "BONUS_LAST_CLAIMED_TIME";
    static constexpr const char* kLastClaimedRewardDayKey = "BONUS_LAST_CLAIMED_REWARD_DAY";
    static constexpr const char* kNotificationKey = "CONSECUTIVE_DAY_NOTIFICATION_KEY";
    static constexpr const char* kLoopingNotificationKey = "CONSECUTIVE_DAY_NOTIFICATION_LOOPING_KEY";
    // The remote table of the days and the file it is kept in: the cached copy under the
    // writable path first, the copy the game ships second.
    static constexpr const char* kParseClassName = "ConsecutiveDailyBonus";
    static constexpr int kParseRowLimit = 100;
    static constexpr const char* kConfigFileName = "ConsecutiveDayConfig.plist";
    static constexpr const char* kCacheFolder = "ModuleConsecutiveDayBonus/";
    // The reminders' texts, one per day of the shipped week, read once at start-up.
    static constexpr int kNotificationTextCount = 7;
    static constexpr const char* kNotificationTexts[kNotificationTextCount] = {
        "CONSECUTIVE_DAY_1", "CONSECUTIVE_DAY_2", "CONSECUTIVE_DAY_3", "CONSECUTIVE_DAY_4",
        "CONSECUTIVE_DAY_5", "CONSECUTIVE_DAY_6", "CONSECUTIVE_DAY_7"};

    using Days = std::map<int, std::shared_ptr<ConsecutiveDayBonusModel>>;
    using DaysBonusCallback = std::function<void(int dayIndex, const std::vector<ConsecutiveDailyRewardData>&)>;

    // --- What the rest of the game calls ---
    // Start-up: the reminder texts, the request for a fresh table, the table, the reminders.
    static void initialize();
    // Answers once: at once with (-1, nothing) while no day is due, at once with (day, nothing)
    // while a popup is open or no day is configured, otherwise when the popup reports the claim.
    // A popup that goes away without a claim never answers, and lets the next request open one.
    static void showDaysBonusPopup(engine::Node* parent, const DaysBonusCallback& callback);
    // The seconds until the next day is due; 0 or less: a day may be claimed now.
    static double getBonusRemainingTimeSeconds();
    // The store may have changed while the app was away.
    static void onEnterForeground();

    // --- The claim ---
    // The day that may be claimed now (from 0, not yet wrapped round the cycle), or -1.
    int getCurrentDayIndex() const;
    double getRemainingBonusTime() const;
    int getExpectedBonusDay() const { return m_lastClaimedRewardDay + 1; }
    void loadBonusActivationData();
    void saveBonusActivationData(double time, int day);
    double getLastClaimedTime() const { return m_lastClaimedTime; }
    int getLastClaimedRewardDay() const { return m_lastClaimedRewardDay; }
    bool isPopupShown() const { return m_isPopupShown; }

    // --- The configured days ---
    const Days& getRewards() const { return m_rewards; }
    const std::map<int, std::string>& getNotificationTexts() const { return m_notificationTexts; }
    // Reads the table at `path` into the days; false when it is unreadable or its days are not
    // numbered 1 to N, and then nothing is taken from it.
    bool parseBonusConfig(const std::string& path);

    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;

    ConsecutiveXDayBonusHandler(const ConsecutiveXDayBonusHandler&) = delete;
    ConsecutiveXDayBonusHandler& operator=(const ConsecutiveXDayBonusHandler&) = delete;

private:
    friend class Singleton<ConsecutiveXDayBonusHandler>;
    ConsecutiveXDayBonusHandler();
    ~ConsecutiveXDayBonusHandler() override;

    static std::string getCachedConfigPath();
    void setupNotificationStrings();
    void getBonusConfigFromParse();
    void loadBonusConfig();
    void scheduleLocalNotification();
    void _showDaysBonusPopup(engine::Node* parent, const DaysBonusCallback& callback);
    void onPopupClaimed(uint64_t popup, int dayIndex, const std::vector<ConsecutiveDailyRewardData>& rewards,
                        const DaysBonusCallback& callback);
    void onPopupDismissed(uint64_t popup);

    Days m_rewards;
    std::map<int, std::string> m_notificationTexts;
    bool m_isPopupShown = false;
    double m_lastClaimedTime = 0.0;
    int32_t m_lastClaimedRewardDay = -1;
    // Which popup the shown flag stands for: a report or a dismissal of an older one (of an
    // earlier instance, say) must not clear it.
    uint64_t m_shownPopup = 0;
};
