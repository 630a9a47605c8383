/*
 * Decides from the stored time and day of the last claim which day of a repeating reward cycle can
 * be claimed, shows the popup for it and records the claim when the popup reports back. The
 * constructor restores that claim; initialize then readies the reminder texts, the table of days
 * and the reminders. Coins and gems are not credited here: the rewards go to the caller's
 * callback. A fetched table goes to a cache file, which loadBonusConfig tries before the shipped
 * one. Day indexes count from 0, while the table numbers its days from 1.
 */
#include "rewards/ConsecutiveXDayBonusHandler.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "rewards/dailybonus/DaysBonusPopup.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace {

constexpr const char* kLogTag = "ConsecutiveXDayBonusHandler";
// Has to pass readTime, since it stands in when no claim is stored; time 0 then lies more than two
// days back, so the first day is claimable.
constexpr const char* kDefaultClaimTime = "0.0";
// Fields of a row of the days table.
constexpr const char* kDayField = "Day";
constexpr const char* kMultiplierField = "Multiplier";
constexpr const char* kCoinsField = "Coins";
constexpr const char* kGemsField = "Gems";

double secondsPerDay() { return static_cast<double>(CommonModuleUtils::daysToSeconds(1)); }

// An amount of the table, truncated toward zero; one that is not a finite number that fits 64
// bits reads as nothing rather than as an undefined conversion.
int64_t wholeAmount(const engine::ValueMap& row, const char* field) {
    const auto found = row.find(field);
    if (found == row.end()) {
        return 0;
    }
    // 250.9 gives 250 and 0.9 gives 0; parseBonusConfig drops a reward whose amount is not above
    // 0.
    const double amount = found->second.asDouble();
    // 2^63 is the first double beyond int64_t.
    if (!std::isfinite(amount) || amount >= 9223372036854775808.0 || amount < -9223372036854775808.0) {
        return 0;
    }
    return static_cast<int64_t>(amount);
}

// A stored claim time: the whole text must be a finite number.
bool readTime(const std::string& text, double& time) {
    // strtod stops at the start of an empty text, which is also its end, so the whole-text test
    // below would accept it as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // would otherwise reject a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
        return false;
    }
    time = value;
    return true;
}

// A popup's number, so that its report can be told from an older popup's.
uint64_t s_lastPopup = 0;

}  // namespace

ConsecutiveXDayBonusHandler::ConsecutiveXDayBonusHandler() { loadBonusActivationData(); }

ConsecutiveXDayBonusHandler::~ConsecutiveXDayBonusHandler() = default;

// --- What the rest of the game calls ---

void ConsecutiveXDayBonusHandler::initialize() {
    // The texts are filled before scheduleLocalNotification reads them; the other way round the
    // reminders would be registered with empty texts.
    ConsecutiveXDayBonusHandler* handler = getInstance();
    handler->setupNotificationStrings();
    handler->getBonusConfigFromParse();
    handler->loadBonusConfig();
    handler->scheduleLocalNotification();
}

void ConsecutiveXDayBonusHandler::showDaysBonusPopup(engine::Node* parent, const DaysBonusCallback& callback) {
    getInstance()->_showDaysBonusPopup(parent, callback);
}

double ConsecutiveXDayBonusHandler::getBonusRemainingTimeSeconds() { return getInstance()->getRemainingBonusTime(); }

void ConsecutiveXDayBonusHandler::onEnterForeground() { getInstance()->loadBonusActivationData(); }

// --- The claim ---

int ConsecutiveXDayBonusHandler::getCurrentDayIndex() const {
    // With a day of 86400 seconds, a claim of index 2 at time 1000000 gives -1 before 1086400,
    // then 3 until just before 1172800, and 0 from there on. The two-day test has to come first,
    // because the one-day test is true for a broken streak as well. The result is not wrapped to
    // the length of the table.
    const double now = CommonModuleUtils::getCurrentTimeInSeconds();
    const double last = m_lastClaimedTime;
    if (now < last) {
        return -1;  // the clock went back
    }
    if (now >= last + 2 * secondsPerDay()) {
        return 0;  // never claimed, or the streak broke
    }
    if (now >= last + secondsPerDay()) {
        return m_lastClaimedRewardDay + 1;
    }
    return -1;
}

double ConsecutiveXDayBonusHandler::getRemainingBonusTime() const {
    // Ten hours after a claim this is 50400; it is not clamped, so it turns negative once the day
    // has passed and exceeds a full day if the clock was set back.
    return m_lastClaimedTime + secondsPerDay() - CommonModuleUtils::getCurrentTimeInSeconds();
}

void ConsecutiveXDayBonusHandler::loadBonusActivationData() {
    const engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string text = store->getString(kLastClaimedTimeKey, kDefaultClaimTime);
    double time = 0.0;
    if (!readTime(text, time)) {
        engine::log(engine::LogLevel::Error, kLogTag, "the stored claim time \"%s\" is not a number: no claim",
                    text.c_str());
        // Time and day are reset together, to the same state as a player without a stored claim,
        // so the cycle starts again at index 0.
        m_lastClaimedTime = 0.0;
        m_lastClaimedRewardDay = -1;
        return;
    }
    const int day = store->getInt(kLastClaimedRewardDayKey, -1);
    // The next day is this one plus one: a day that cannot have one reads as no day claimed.
    if (day < -1 || day == std::numeric_limits<int>::max()) {
        engine::log(engine::LogLevel::Error, kLogTag, "the stored claimed day %d is no day: no claim", day);
        m_lastClaimedTime = 0.0;
        m_lastClaimedRewardDay = -1;
        return;
    }
    m_lastClaimedTime = time;
    m_lastClaimedRewardDay = day;
}

// Memory and store change together, and the flush follows both writes. to_string writes plain
// decimals such as 1700000000.250000, which readTime accepts whole.
void ConsecutiveXDayBonusHandler::saveBonusActivationData(double time, int day) {
    m_lastClaimedTime = time;
    m_lastClaimedRewardDay = day;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setString(kLastClaimedTimeKey, std::to_string(time));
    store->setInt(kLastClaimedRewardDayKey, day);
    store->flush();
}

void ConsecutiveXDayBonusHandler::_showDaysBonusPopup(engine::Node* parent, const DaysBonusCallback& callback) {
    // Reports an outcome without a claim: the reward list is empty, and -1 means no day is due.
    // The callback is captured by reference because this runs only before the method returns; the
    // popup's lambda outlives the call and takes a copy.
    const auto answer = [&callback](int day) {
        if (callback) {
            callback(day, {});
        }
    };
    int day = getCurrentDayIndex();
    if (day == -1) {
        answer(-1);
        return;
    }
    // An empty table has to leave here, as the modulo below would divide by zero.
    if (m_isPopupShown || m_rewards.empty()) {
        answer(day);
        return;
    }
    // Wraps the streak into the table: with 7 days, index 6 is followed by 7 % 7 = 0. It also
    // brings a stored day from a longer table back into range.
    day %= static_cast<int>(m_rewards.size());
    const uint64_t popupNumber = ++s_lastPopup;
    DaysBonusPopup* popup = DaysBonusPopup::create(
        day, m_rewards, [popupNumber, callback](int dayIndex, const std::vector<ConsecutiveDailyRewardData>& rewards) {
            getInstance()->onPopupClaimed(popupNumber, dayIndex, rewards, callback);
        });
    if (popup == nullptr || parent == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the days popup cannot be shown: nothing is claimed");
        answer(day);
        return;
    }
    // hasInstance is asked first, so a popup dismissed after the handler is gone does not reach
    // for it.
    popup->setDismissCallback([popupNumber] {
        if (hasInstance()) {
            getInstance()->onPopupDismissed(popupNumber);
        }
    });
    // Number and flag are set before the popup is shown, so a report made while it opens already
    // matches and can clear the flag.
    m_shownPopup = popupNumber;
    m_isPopupShown = true;
    popup->showPopup(parent);
}

void ConsecutiveXDayBonusHandler::onPopupClaimed(uint64_t popup, int dayIndex,
                                                 const std::vector<ConsecutiveDailyRewardData>& rewards,
                                                 const DaysBonusCallback& callback) {
    // Only the popup shown last may clear the flag; a late report from an older one still records
    // its claim below.
    if (popup == m_shownPopup) {
        m_isPopupShown = false;
    }
    // The claim counts from the moment the popup reports, after its animations.
    saveBonusActivationData(CommonModuleUtils::getCurrentTimeInSeconds(), dayIndex);
    // The claim is already saved here, so a callback that asks again finds the new state.
    if (callback) {
        callback(dayIndex, rewards);
    }
    // Has to follow the save: before it the day still counts as claimable and no reminder would be
    // registered.
    scheduleLocalNotification();
}

void ConsecutiveXDayBonusHandler::onPopupDismissed(uint64_t popup) {
    if (popup == m_shownPopup) {
        m_isPopupShown = false;
    }
}

void ConsecutiveXDayBonusHandler::scheduleLocalNotification() {
    if (getCurrentDayIndex() != -1) {
        return;  // a day is claimable now: the player needs no reminder
    }
    const double remaining = getRemainingBonusTime();
    // The clock is read a second time here, so the day may have run out since the check above.
    if (remaining <= 0) {
        return;
    }
    const auto text = [this](int index) {
        const auto found = m_notificationTexts.find(index);
        return found != m_notificationTexts.end() ? found->second : std::string();
    };
    // Right after a claim of index 2, the first reminder is due in 86400 seconds with text 3
    // (modulo the number of texts), and the repeating one in 172800 with text 0, the index a
    // broken streak restarts at.
    LocalNotificationHandler::registerLocalNotification(
        kNotificationKey, text((m_lastClaimedRewardDay + 1) % kNotificationTextCount), remaining, false);
    // From the moment the streak would break, every day.
    LocalNotificationHandler::registerLocalNotification(kLoopingNotificationKey, text(0),
                                                        std::trunc(remaining + secondsPerDay()), true);
}

// --- The configured days ---

void ConsecutiveXDayBonusHandler::setupNotificationStrings() {
    for (int i = 0; i < kNotificationTextCount; ++i) {
        const char* key = kNotificationTexts[i];
        if (LocalizationHandler::hasLocalizedValue(key)) {
            m_notificationTexts[i] = LocalizationHandler::getLocalizedValue(key, 0);
        } else {
            engine::log(engine::LogLevel::Warn, kLogTag, "no text for the reminder %s", key);
            m_notificationTexts[i] = std::string();
        }
    }
}

void ConsecutiveXDayBonusHandler::getBonusConfigFromParse() {
    ParseHandler::getParseClassData(kParseClassName, this, kParseRowLimit);
}

std::string ConsecutiveXDayBonusHandler::getCachedConfigPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kCacheFolder + kConfigFileName;
}

void ConsecutiveXDayBonusHandler::loadBonusConfig() {
    const std::string cached = getCachedConfigPath();
    // A cached table that is refused falls through to the shipped one.
    if (engine::FileUtils::getInstance()->fileExists(cached) && parseBonusConfig(cached)) {
        return;
    }
    if (!parseBonusConfig(kConfigFileName)) {
        engine::log(engine::LogLevel::Error, kLogTag, "no table of days could be read: no day can be claimed");
    }
}

bool ConsecutiveXDayBonusHandler::parseBonusConfig(const std::string& path) {
    const engine::ValueMap table = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = table.find(ParseHandler::kResultsKey);
    if (results == table.end() || !results->second.isVector()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "%s holds no table of days", path.c_str());
        return false;
    }
    Days days;
    for (const engine::Value& entry : results->second.asValueVector()) {
        const engine::ValueMap& row = entry.asValueMap();
        auto model = std::make_shared<ConsecutiveDayBonusModel>();
        const auto day = row.find(kDayField);
        model->day = day != row.end() ? day->second.asInt() : 0;
        const auto multiplier = row.find(kMultiplierField);
        model->multiplier = multiplier != row.end() && multiplier->second.asBool();
        if (const int64_t coins = wholeAmount(row, kCoinsField); coins > 0) {
            model->rewards.push_back({ConsecutiveDailyRewardData::kCoins, coins});
        }
        if (const int64_t gems = wholeAmount(row, kGemsField); gems > 0) {
            model->rewards.push_back({ConsecutiveDailyRewardData::kGems, gems});
        }
        // A row without a positive amount is left out, which can cost the whole table: if day 2 of
        // 1, 2, 3 pays nothing, the check below meets 3 while expecting 2 and refuses it. Dropping
        // the last row merely shortens the cycle.
        if (!model->rewards.empty()) {
            days[model->day] = model;  // a repeated day keeps the later row
        }
    }
    // The popup shows the days 1 to N in order; any other numbering would leave it a day short.
    int expected = 1;
    for (const auto& [number, model] : days) {
        if (number != expected++) {
            engine::log(engine::LogLevel::Error, kLogTag, "%s: the days are not numbered 1 to %zu; the table is refused",
                        path.c_str(), days.size());
            return false;
        }
    }
    // Replaced only once the whole table has passed, so a refused one leaves the current days
    // untouched.
    m_rewards = std::move(days);
    return true;
}

void ConsecutiveXDayBonusHandler::parseDataRetrievedSuccess(const std::string& /*className*/,
                                                            const engine::Value& value) {
    // Kept for the next start; the days shown now stay as they are.
    const auto& table = value.asValueMap();
    const auto results = table.find(ParseHandler::kResultsKey);
    // Only the outer shape is checked before the cache is overwritten; rows and numbering are
    // judged by parseBonusConfig when the file is loaded.
    if (!value.isMap() || results == table.end() || !results->second.isVector()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "the remote table of days is not a table: cached copy kept");
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder has to exist before the write, and a failure to create it skips the write.
    if (!files->createDirectory(files->getWritablePath() + kCacheFolder) ||
        !files->writeValueMap(table, getCachedConfigPath())) {
        engine::log(engine::LogLevel::Error, kLogTag, "the remote table of days could not be cached");
        return;
    }
    ContextLogManager::getInstance()->postWriteToFileLogs(kConfigFileName);
}

// Nothing to undo: the days were loaded without waiting for the fetch, and the cached copy stays.
void ConsecutiveXDayBonusHandler::parseDataRetrievedFailed(const std::string& /*error*/) {}
