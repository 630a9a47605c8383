/*
 * Keeps one goal of a shuffled sequence in play; the stored state lives in the progress manager,
 * and the goal just completed in two members beside it. Steps reported by the game go through
 * updateAchievementProgressByValue, which clamps, records a completion, moves on and saves in one
 * call. That call leaves the meter alone: callers refresh it through the meter methods, which do
 * nothing without a meter and an active goal. Completion data stays until it is reset or the next
 * completion replaces it.
 */
#include "rewards/AchievementsHandler.h"

#include <algorithm>
#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "core/AnalyticsConstants.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/achievements/AchievementsParser.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace {

constexpr const char* kLogTag = "AchievementsHandler";
constexpr const char* kNotificationTextFormat = "ACHIEVEMENT_NOTIFICATION_%d";

// Gives a new manager over the key-value store. The constructor makes one so that state queries
// before initialize have something to read, and initialize swaps in another, so nothing held in
// memory is carried over into the loaded state.
std::unique_ptr<AchievementsProgressManager> storedProgress() {
    return std::make_unique<AchievementsProgressManager>(
        std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()));
}

}  // namespace

AchievementsHandler::AchievementsHandler()
    : m_progressManager(storedProgress()),
      m_backgroundListener(ListenerRegistration::addCustomEventListener(
          kBackgroundEvent, [this](engine::CustomEvent*) { registerLocalNotifications(); })) {}

AchievementsHandler::~AchievementsHandler() = default;

// --- Life cycle ------------------------------------------------------------------------------------

void AchievementsHandler::initialize() {
    AchievementsHandler* handler = getInstance();
    // The order counts: set-up compares the stored state with the goals, so both have to be loaded
    // before it runs.
    handler->m_achievements = AchievementsParser::parseAchievements();
    handler->m_progressManager = storedProgress();
    handler->m_progressManager->loadProgressFromBackup();
    handler->setupAchievements();
    handler->m_isInitialized = true;
}

void AchievementsHandler::destroyInstance() {
    if (AchievementsHandler* handler = existingInstance()) {
        // The listener's callback holds a plain pointer to the handler, so it is removed before
        // the handler is destroyed.
        handler->m_backgroundListener.remove();
        if (handler->m_meter) {
            handler->m_meter->removeFromParent(true);
            handler->m_meter.reset();
        }
    }
    Singleton<AchievementsHandler>::destroyInstance();
}

void AchievementsHandler::setupAchievements() {
    AchievementsProgressManager& progress = *m_progressManager;
    // An empty sequence or a level of -1 counts as nothing stored. Without configured goals the
    // sequence drawn below is empty too, so the next start comes this way again and draws a real
    // one once there are goals.
    if (!progress.m_sequence.empty() && progress.m_level != -1) {
        repairStoredProgress();
        return;
    }
    progress.m_sequence = getRandomAchievementIds();
    progress.m_level = 0;
    progress.m_activeIndex = 0;
    progress.m_progress = 0;
    progress.saveCurrentProgress();
}

// Brings the stored state in line with the goals. If the active goal is gone, a new sequence
// starts; if others are gone, they are cut out around it; progress outside the target's range is
// pulled back in. Goals added since the sequence was stored are not inserted: they join when the
// next sequence is drawn. An unchanged state is not written again.
void AchievementsHandler::repairStoredProgress() {
    if (m_achievements.empty()) {
        return;  // nothing to play: what is stored stays for a file that has goals again
    }
    AchievementsProgressManager& progress = *m_progressManager;
    // A reference, not a copy: it follows m_sequence, so whatever is read through it has to come
    // before the assignments to m_sequence below.
    const std::vector<int>& stored = progress.m_sequence;
    const bool hasActive = progress.m_activeIndex >= 0 && static_cast<size_t>(progress.m_activeIndex) < stored.size();
    const int activeId = hasActive ? stored[static_cast<size_t>(progress.m_activeIndex)] : 0;
    std::vector<int> known;
    for (const int id : stored) {
        if (m_achievements.count(id) != 0) {
            known.push_back(id);
        }
    }
    bool changed = known.size() != stored.size();
    if (!hasActive || m_achievements.count(activeId) == 0) {
        // The goal in play is gone: a new round of all goals at the same level.
        engine::log(engine::LogLevel::Warn, kLogTag, "the stored goal is no longer configured: a new sequence starts");
        progress.m_sequence = getRandomAchievementIds();
        progress.m_activeIndex = 0;
        progress.m_progress = 0;
        progress.saveCurrentProgress();
        return;
    }
    if (changed) {
        // The active goal keeps its place among the goals that are left.
        const auto activeEnd = stored.begin() + progress.m_activeIndex + 1;
        // Counts the surviving goals up to and including the active one, less one for the
        // zero-based index. With 5, 2, 9, 1 stored, index 2 on goal 9 and goal 2 gone, 5 and 9 are
        // counted, so the index becomes 1 in 5, 9, 1.
        const int activePosition =
            static_cast<int>(std::count_if(stored.begin(), activeEnd, [this](int id) { return m_achievements.count(id) != 0; })) - 1;
        progress.m_sequence = std::move(known);
        progress.m_activeIndex = activePosition;
    }
    // A target lowered since the progress was stored: the next step completes the goal.
    const int target = m_achievements.at(activeId)->getTargetForLevel(progress.m_level);
    if (progress.m_progress >= target) {
        // With 60 steps stored and a target that is now 50, the progress becomes 49. A target of 0
        // gives 0, not -1.
        progress.m_progress = std::max(0, target - 1);
        changed = true;
    } else if (progress.m_progress < 0) {
        progress.m_progress = 0;
        changed = true;
    }
    if (changed) {
        progress.saveCurrentProgress();
    }
}

// The map's ids come out in ascending order, and the shuffle makes the playing order. Each id is
// there once, so a sequence never repeats a goal; without goals the result is empty.
std::vector<int> AchievementsHandler::getRandomAchievementIds() {
    std::vector<int> ids;
    for (const auto& [id, goal] : m_achievements) {
        ids.push_back(id);
    }
    CommonModuleUtils::shuffleVector(ids);
    return ids;
}

// --- State -----------------------------------------------------------------------------------------

bool AchievementsHandler::isAchievementsEnabled() { return CommonModule::isAchievementSystemEnabled(); }

std::shared_ptr<AchievementDataModel> AchievementsHandler::getActiveAchievementDataModel() {
    const AchievementsHandler* handler = getInstance();
    const AchievementsProgressManager& progress = *handler->m_progressManager;
    // Covers the empty sequence as well, since an index of 0 is already past its end. The lookup
    // below uses find, so an id without a goal gives null and adds no entry to the map.
    if (progress.m_activeIndex < 0 || static_cast<size_t>(progress.m_activeIndex) >= progress.m_sequence.size()) {
        return nullptr;
    }
    const auto found = handler->m_achievements.find(progress.m_sequence[static_cast<size_t>(progress.m_activeIndex)]);
    return found != handler->m_achievements.end() ? found->second : nullptr;
}

AchievementType AchievementsHandler::getActiveAchievementType() {
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    return active != nullptr && active->m_rule != nullptr ? active->m_rule->type : AchievementType::NONE;
}

// An update that reaches the target moves on at once and sets the progress to 0. A goal that was
// just finished is therefore found through isCompletedAchievement, not here.
bool AchievementsHandler::isActiveAchievementCompleted() {
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    return active != nullptr && getAchievementProgress() >= active->getTargetForLevel(getAchievementLevel());
}

bool AchievementsHandler::isAllAchievementsCompleted() {
    const AchievementsProgressManager& progress = *getInstance()->m_progressManager;
    // The first test has to stay first: it is true only for an index inside the sequence, so the
    // cast never sees a negative one. In a sequence of four, index 3 is the last.
    return isActiveAchievementCompleted() &&
           static_cast<size_t>(progress.m_activeIndex) + 1 == progress.m_sequence.size();
}

// Steps of another type than the active goal's are dropped, not kept for a later goal. With 48
// steps done, a target of 50 and a value of 5, the sum 53 is cut to 50, the goal completes and the
// next one starts at 0. A negative value takes steps away, down to 0 at the lowest.
void AchievementsHandler::updateAchievementProgressByValue(AchievementType type, int value) {
    AchievementsHandler* handler = getInstance();
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    if (active == nullptr || type != getActiveAchievementType()) {
        return;
    }
    AchievementsProgressManager& progress = *handler->m_progressManager;
    const int target = active->getTargetForLevel(progress.m_level);
    // Counted in 64 bits: a target at the largest int is still reached, never wrapped past.
    const int64_t reached = static_cast<int64_t>(progress.m_progress) + value;
    progress.m_progress = static_cast<int>(std::clamp<int64_t>(reached, 0, target));
    if (progress.m_progress >= target) {
        // Recorded before the level can rise below, because the reward is worked out from the
        // level at which the goal was played.
        handler->m_completedAchievement = active;
        handler->m_completedLevel = progress.m_level;
        AnalyticsHandler::Params params{{BusinessEventParams::EVENT_NAME, engine::Value(BusinessEvents::ACHIEVEMENT_UNLOCKED)},
                                        {BusinessEventParams::DESCRIPTION, engine::Value(active->m_name)}};
        AnalyticsHandler::postBusinessEvent(params, false);
        // The last goal of the sequence, such as index 3 of 4: the level goes up and all goals are
        // shuffled anew. Any other goal just hands over to its neighbour at the same level.
        if (progress.m_sequence.size() == static_cast<size_t>(progress.m_activeIndex) + 1) {
            ++progress.m_level;
            progress.m_sequence = handler->getRandomAchievementIds();
            progress.m_activeIndex = 0;
        } else {
            ++progress.m_activeIndex;
        }
        progress.m_progress = 0;
    }
    // Saved after every counted update, not just after a completion, so a partly done goal is
    // there again at the next start.
    progress.saveCurrentProgress();
}

// A look ahead that changes nothing. The type is not checked, so the caller has to know that the
// steps are of the active goal's type.
bool AchievementsHandler::isActiveAchievementCompletedBy(int value) {
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    return active != nullptr &&
           static_cast<int64_t>(getAchievementProgress()) + value >= active->getTargetForLevel(getAchievementLevel());
}

// Takes the active goal back to 0 steps; its place in the sequence and the level stay.
void AchievementsHandler::resetActiveAchievement() {
    AchievementsProgressManager& progress = *getInstance()->m_progressManager;
    progress.m_progress = 0;
    progress.saveCurrentProgress();
}

// Clears the record once the callers have read both goal and level; the level goes back to 0,
// which is also a real level, so isCompletedAchievement is the test for a record.
void AchievementsHandler::resetCompletedAchievementData() {
    AchievementsHandler* handler = getInstance();
    handler->m_completedAchievement.reset();
    handler->m_completedLevel = 0;
}

bool AchievementsHandler::isCompletedAchievement() { return getInstance()->m_completedAchievement != nullptr; }

std::shared_ptr<AchievementDataModel> AchievementsHandler::getCompletedAchievementDataModel() {
    return getInstance()->m_completedAchievement;
}

int AchievementsHandler::getCompletedAchievementLevel() { return getInstance()->m_completedLevel; }

// --- Meter -----------------------------------------------------------------------------------------

AchievementMeter::DisplayData AchievementsHandler::activeDisplayData(int progress) const {
    const AchievementsProgressManager& state = *m_progressManager;
    // Callers make sure that a goal is active before they come here.
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    AchievementMeter::DisplayData data;
    data.name = active->m_name;
    data.level = state.m_level;
    data.target = active->getTargetForLevel(state.m_level);
    // Keeps the pair within 0 to target, which setDisplayData asserts.
    data.progress = std::clamp(progress, 0, data.target);
    data.reward = active->getRewardForLevel(state.m_level);
    return data;
}

void AchievementsHandler::showAchievementMeter(engine::Node* parent) {
    AchievementsHandler* handler = getInstance();
    // One meter at a time: while one exists, a further call changes nothing, not even its parent.
    if (handler->m_meter || parent == nullptr || getActiveAchievementDataModel() == nullptr) {
        return;
    }
    AchievementMeter* meter = AchievementMeter::create();
    if (meter == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the achievement meter cannot be built: none is shown");
        return;
    }
    // Held right away, since create hands out an autoreleased node. The data is set before the
    // meter joins the scene, so it never appears with the scene file's own texts.
    handler->m_meter = meter;
    meter->setDisplayData(handler->activeDisplayData(getAchievementProgress()));
    meter->setPosition(engine::Vec2(0, 0));
    parent->addChild(meter);
    // A meter the player tucked away just flashes here; otherwise it comes up and stays.
    if (meter->isHiddenByUser()) {
        meter->display({}, false);
    } else {
        meter->show({});
    }
}

void AchievementsHandler::hideAchievementMeter() {
    AchievementsHandler* handler = getInstance();
    if (handler->m_meter) {
        // The parent holds the node as well, so dropping the handler's reference alone would leave
        // the meter on screen.
        handler->m_meter->removeFromParent(true);
        handler->m_meter.reset();
    }
}

engine::Size AchievementsHandler::getAchievementMeterSize() {
    const AchievementMeter* meter = getInstance()->m_meter.get();
    if (meter == nullptr || meter->getBackground() == nullptr) {
        return engine::Size(0, 0);
    }
    return meter->getBackground()->getContentSize();
}

// Draws the active goal with 0 steps and leaves the stored progress as it is; the next refresh
// shows the real count again.
void AchievementsHandler::emptyAchievementMeter() {
    AchievementsHandler* handler = getInstance();
    if (handler->m_meter && getActiveAchievementDataModel() != nullptr) {
        handler->m_meter->setDisplayData(handler->activeDisplayData(0));
    }
}

void AchievementsHandler::hideMeterThen(AchievementMeter* meter, const Callback& then) {
    // A flash still waiting would otherwise hide the meter a second time, after it has been shown
    // again.
    meter->stopIdle();
    meter->hide(
        [meter, then] {
            // The scene may have let the meter go meanwhile; a stale one is left alone.
            if (hasInstance() && getInstance()->m_meter.get() == meter && then) {
                then();
            }
        },
        false);
}

// Without animation the data changes in place and the callback runs at once. With it, a shown
// meter hides, takes the new data and shows again, while a hidden one takes the data and flashes.
// Without a meter or an active goal the callback is not run, so a caller must not depend on it
// there.
void AchievementsHandler::updateAchievementMeterProgress(const Callback& callback, bool animate) {
    AchievementsHandler* handler = getInstance();
    AchievementMeter* meter = handler->m_meter.get();
    if (meter == nullptr || getActiveAchievementDataModel() == nullptr) {
        return;
    }
    if (!animate) {
        meter->setDisplayData(handler->activeDisplayData(getAchievementProgress()));
        if (callback) {
            callback();
        }
        return;
    }
    if (meter->m_isShown) {
        handler->hideMeterThen(meter, [meter, callback] {
            // Read after the hide, not before, so steps counted in the meantime are included.
            meter->setDisplayData(getInstance()->activeDisplayData(getAchievementProgress()));
            meter->show(callback);
        });
        return;
    }
    meter->setDisplayData(handler->activeDisplayData(getAchievementProgress()));
    meter->display(callback, false);
}

void AchievementsHandler::flashAchievementMeter(const Callback& callback) {
    AchievementMeter* meter = getInstance()->m_meter.get();
    if (meter == nullptr || getActiveAchievementDataModel() == nullptr) {
        return;
    }
    // A meter that is already up needs no flash, so the callback runs at once.
    if (meter->m_isShown) {
        if (callback) {
            callback();
        }
        return;
    }
    meter->display(callback, false);
}

// Shows the data handed in, which need not be the active goal's; a completed goal can be shown
// full although the next one is already in play. The delay counts just for a meter that is up,
// where no flash would run the callback; a hidden meter flashes for its own time and ignores it.
void AchievementsHandler::displayAchievementMeterWithData(const AchievementMeter::DisplayData& data,
                                                          const Callback& callback, float delay) {
    AchievementMeter* meter = getInstance()->m_meter.get();
    if (meter == nullptr || getActiveAchievementDataModel() == nullptr) {
        return;
    }
    meter->setDisplayData(data);
    if (!meter->m_isShown) {
        meter->display(callback, false);
        return;
    }
    meter->runAction(engine::Sequence::create(engine::Delay::create(delay), engine::CallFunction::create([callback] {
                                                  if (callback) {
                                                      callback();
                                                  }
                                              })));
}

// --- Reminders -------------------------------------------------------------------------------------

std::string AchievementsHandler::getNotificationStringForKey(int key) {
    const std::shared_ptr<AchievementDataModel> active = getActiveAchievementDataModel();
    const std::string textKey = CommonModuleUtils::getStdStringWithFormat(kNotificationTextFormat, key);
    if (active == nullptr || (key != 1 && key != 2) || !LocalizationHandler::hasLocalizedValue(textKey)) {
        return std::string();
    }
    const int progress = getAchievementProgress();
    const int target = active->getTargetForLevel(getAchievementLevel());
    if (key == 1) {
        const std::string done = CommonModuleUtils::getStringFromInt(progress);
        const std::string needed = CommonModuleUtils::getStringFromInt(target);
        // The number after the key is the count of texts that follow. With 30 of 120 steps done,
        // key 1 passes 30, the name and 120, and key 2 passes 90 and the name.
        return LocalizationHandler::getLocalizedValue(textKey, 3, done.c_str(), active->m_name.c_str(), needed.c_str());
    }
    const std::string left = CommonModuleUtils::getStringFromInt(target - progress);
    return LocalizationHandler::getLocalizedValue(textKey, 2, left.c_str(), active->m_name.c_str());
}

void AchievementsHandler::registerLocalNotifications() {
    if (getActiveAchievementDataModel() == nullptr) {
        return;  // no goal to remind of
    }
    std::vector<int> keys{1, 2};
    // The shuffle decides which text goes with which time, and each is used once: 2, 1 puts the
    // steps left into the thirty-minute reminder and the progress into the one-day one.
    CommonModuleUtils::shuffleVector(keys);
    LocalNotificationHandler::registerLocalNotification(kThirtyMinutesNotificationKey,
                                                        getNotificationStringForKey(keys[0]), kThirtyMinutesDelay,
                                                        false);
    LocalNotificationHandler::registerLocalNotification(kOneDayNotificationKey, getNotificationStringForKey(keys[1]),
                                                        kOneDayDelay, false);
}
