/*
 * Runs the configured popups and ads of a named placement one after another, then calls the
 * caller's end callback. Start-up loads three tables: what each placement may run, the order of
 * task types, and how many popups a run may show. A run walks the order from a position stored per
 * placement, creates a task for an entry that passes its checks, and waits for its report.
 * placementCompleteCallback then either goes on to the next entry or ends the run. An order index
 * of -1 means idle, and a task token keeps outdated reports out.
 */
#include "ads/PlacementHandler.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "ads/AdsHandler.h"
#include "ads/ModuleTable.h"
#include "ads/Placement/PlacementModules/PlacementAdsHandler.h"
#include "ads/Placement/PlacementModules/PlacementDailyBonusHandler.h"
#include "ads/Placement/PlacementModules/PlacementFBLoginHandler.h"
#include "ads/Placement/PlacementModules/PlacementFBMessengerBonusHandler.h"
#include "ads/Placement/PlacementModules/PlacementFreeSpinsHandler.h"
#include "ads/Placement/PlacementModules/PlacementIAPPromoHandler.h"
#include "ads/Placement/PlacementModules/PlacementLevelCongratHandler.h"
#include "ads/Placement/PlacementModules/PlacementLevelUnlockUIHandler.h"
#include "ads/Placement/PlacementModules/PlacementRateHandler.h"
#include "ads/Placement/PlacementModules/PlacementSpecialOfferHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ParseHandler.h"
#include "store/SpecialOfferHandler.h"

namespace {
// Both timers have this object as target; separate keys let the watch be stopped while the
// disposal stays scheduled.
constexpr const char* kDisposeKey = "PlacementHandler.disposeTasks";
constexpr const char* kWatchKey = "PlacementHandler.watchTask";
constexpr const char* kPopupsPerPlacementKey = "PopupsPerPlacement";
constexpr const char* kNameKey = "Placement";
// The priority of an order row is read from its "all" member.
constexpr const char* kPriorityKey = "all";

void crashLog(const std::string& line) { AnalyticsHandler::postCrashlyticsCustomLog(line); }

// The line's literal format with the remote names as arguments only.
template <class... A>
std::string formatLine(const char* format, A... arguments) {
    // The first pass only measures. "%s%s" with "ab" and "cd" gives 4, the string gets 4
    // characters, and the second pass may write 5 because the closing null lands on the string's
    // own terminator. Arguments go through C varargs, so a std::string must be passed as c_str().
    const int size = std::snprintf(nullptr, 0, format, arguments...);
    std::string line(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    std::snprintf(line.data(), line.size() + 1, format, arguments...);
    return line;
}

engine::Scheduler* scheduler() {
    // Null once the director is gone, which callers check, so shutting down does not create it
    // again.
    return engine::Director::hasInstance() ? engine::Director::getInstance()->getScheduler() : nullptr;
}

// The rows of a table document, or none when "results" is missing or not a list.
const engine::ValueVector* rowsOf(const engine::ValueMap& root) {
    // The pointer leads into `root`, so the map must outlive its use.
    const auto results = root.find(ParseHandler::kResultsKey);
    return results != root.end() && results->second.isVector() ? &results->second.asValueVector() : nullptr;
}

// Each row of a table that is a dictionary; other rows are passed over.
template <typename OnRow>
void forEachRow(const engine::ValueMap& root, OnRow onRow) {
    const engine::ValueVector* rows = rowsOf(root);
    if (rows == nullptr) {
        return;
    }
    for (const engine::Value& row : *rows) {
        if (row.isMap()) {
            onRow(row.asValueMap());
        }
    }
}

// Task types ignoring case only for the two promotions.
bool matchesType(const std::string& taskType, const char* name, bool ignoreCase) {
    // "iappromo1" finds its promotion when case is ignored, while "rate" does not match "Rate".
    return ignoreCase ? CommonModuleUtils::toLower(taskType) == CommonModuleUtils::toLower(name) : taskType == name;
}
}  // namespace

// --- Life cycle ---------------------------------------------------------------------------------

PlacementHandler* PlacementHandler::getInstance() { return createInstance(); }

void PlacementHandler::destroyInstance() { Singleton<PlacementHandler>::destroyInstance(); }

PlacementHandler::~PlacementHandler() {
    // The scheduled closures capture this object and must not fire after it is gone.
    if (engine::Scheduler* timers = scheduler()) {
        timers->unscheduleAllForTarget(this);
    }
}

bool PlacementHandler::init() {
    m_currentPlacementOrderIndex = -1;
    m_shownCount = 0;
    m_parent = engine::WeakRef<engine::Node>();
    return true;
}

void PlacementHandler::initializePlacement(const std::shared_ptr<IEngineDelegate>& engine) {
    PlacementHandler* handler = getInstance();
    // Requests fresh tables; the loads below read whatever files are on disk.
    handler->getPlacementConfigFromParse();
    handler->m_engineDelegate = engine;
    // A second start-up (a restarted game) reads the tables afresh: nothing of the first stays.
    handler->m_placements.clear();
    handler->m_placementOrder.clear();
    // Must be reset here, because the settings reader returns early when the table has no rows.
    // With 0 a run still starts, but ends after its first finished task.
    handler->m_popupsPerPlacement = 0;
    handler->loadPlacementConfig();
    handler->loadPlacementOrderConfig();
    handler->loadPlacementSettingsConfig();
    // Sorting comes after the order table is loaded, since the rotation relies on sorted
    // positions.
    handler->sortPlacementOrderConfigs();
}

const std::shared_ptr<IEngineDelegate>& PlacementHandler::getEngineDelegate() {
    // Gives the returned reference something to refer to when there is no handler, so that asking
    // for the delegate does not create one.
    static const std::shared_ptr<IEngineDelegate> none;
    return hasInstance() ? getInstance()->m_engineDelegate : none;
}

// --- Running placements ---------------------------------------------------------------------------

void PlacementHandler::showPlacementAt(const std::string& placementName, engine::Node* parent,
                                       const PlacementsEndFuncCB& onEnd) {
    // Lower-cased here because parsePlacementConfig stores its keys that way, and _showPlacementAt
    // looks the name up as given.
    getInstance()->_showPlacementAt(CommonModuleUtils::toLower(placementName), parent, onEnd);
}

bool PlacementHandler::isPlacementRunning() { return getInstance()->m_currentPlacementOrderIndex != -1; }

// Starts a run, or calls onEnd at once when one is already going, the order is empty or the
// placement is unknown. The caller thus gets its callback in the refused cases too. An accepted
// run can also end inside this call, if its tasks report immediately.
void PlacementHandler::_showPlacementAt(const std::string& name, engine::Node* parent,
                                        const PlacementsEndFuncCB& onEnd) {
    crashLog(formatLine("PlacementHandler::_showPlacementAt::invoked:%s,", name.c_str()));
    if (m_currentPlacementOrderIndex != -1) {
        // The running placement keeps its popups and its own end; this request ends here.
        const size_t position = static_cast<size_t>(m_currentPlacementOrderIndex);
        const std::string type =
            position < m_placementOrder.size() ? m_placementOrder[position]->getPlacementName() : std::string();
        crashLog(formatLine(
            "PlacementHandler::_showPlacementAt::Another Placement running Crash::PlacementIndex:%d, PlacementType:%s",
            m_currentPlacementOrderIndex, type.c_str()));
        if (onEnd) {
            onEnd();
        }
        return;
    }
    if (m_placementOrder.empty()) {
        crashLog("PlacementHandler::_showPlacementAt::END:: No data in placement order model");
        if (onEnd) {
            onEnd();
        }
        return;
    }
    if (m_placements.find(name) == m_placements.end()) {
        crashLog("PlacementHandler::_showPlacementAt::END:: No Placement for this location");
        if (onEnd) {
            onEnd();
        }
        return;
    }
    crashLog("PlacementHandler::_showPlacementAt::started placements");
    // All of the run's state is set before the first check, because that check can start a task,
    // finish it and end the run before it returns.
    m_currentPlacementOrderIndex = 0;
    m_shownCount = 0;
    m_parent = parent;
    m_onEnd = onEnd;
    m_currentPlacementName = name;
    _checkAndShowPlacementAt(name);
}

// Tries order entries until one yields a task, then leaves; the task's report brings control back.
// m_currentPlacementOrderIndex counts the entries tried in this run, while the position in the
// order comes from the store. A run therefore tries at most one full round, starting where the
// last run of this placement left off.
void PlacementHandler::_checkAndShowPlacementAt(const std::string& name) {
    const auto found = m_placements.find(name);
    if (found == m_placements.end()) {
        // The tables were read again while this run waited: its placement is no longer there.
        m_currentPlacementOrderIndex = static_cast<int32_t>(m_placementOrder.size());
        placementCompleteCallback(true, false);
        return;
    }
    // Holds a reference of its own, so the model stays alive if the map is cleared while the task
    // starts.
    const engine::RefPtr<PlacementModel> model = found->second;
    const bool videoFill = AdsHandler::getInstance()->isVideoAdFill();
    const size_t count = m_placementOrder.size();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string key = formatLine("%s%s", kIndexKeyPrefix, name.c_str());
    while (static_cast<size_t>(m_currentPlacementOrderIndex) < count) {
        const auto stored = static_cast<uint32_t>(store->getInt(key, 0));
        // A stored position past the end, left from a longer table, restarts at 0. A negative
        // value becomes a huge unsigned one and restarts as well.
        const size_t position = stored < count ? stored : 0;
        // Advanced and flushed before the task runs, so the next attempt moves on even if the app
        // ends during this one. With 3 entries, position 2 is used and 0 is stored.
        store->setInt(key, static_cast<int>((position + 1) % count));
        store->flush();

        // Kept by value: a start-up while the task runs may replace the order list.
        const std::string taskType = m_placementOrder[position]->getPlacementName();
        std::string logLine;
        PlacementCommonHandler* task = createTaskFor(taskType, *model, name, videoFill, logLine);
        if (task != nullptr) {
            startTask(task, taskType, logLine);
            return;
        }
        // Below the last attempt the loop goes on. On the last one the run is completed here,
        // since no task exists that could report.
        if (static_cast<size_t>(m_currentPlacementOrderIndex) + 1 < count) {
            ++m_currentPlacementOrderIndex;
        } else {
            placementCompleteCallback(false, false);
            return;
        }
    }
}

// Picks the task for an order entry, or returns null when the type is unknown, its flag is off,
// the draw fails or an extra condition does not hold. The new object carries its creation count,
// which startTask takes over. A null result leaves logLine untouched.
PlacementCommonHandler* PlacementHandler::createTaskFor(const std::string& taskType, const PlacementModel& model,
                                                        const std::string& name, bool videoFill,
                                                        std::string& logLine) const {
    using Flag = PlacementModel::Flag;
    // Paying users get no "Ad" or "VideoAd" task; without a delegate the player counts as not
    // paying.
    const bool paying = m_engineDelegate != nullptr && m_engineDelegate->isPayingUser();
    // The draw comes after the name and flag match and before the row's own condition.
    const auto allowed = [&](const char* type, Flag flag, bool ignoreCase = false) {
        // The order of the tests matters: the type names differ, so an entry passes the name test
        // in one branch at most and is drawn for once at most.
        return matchesType(taskType, type, ignoreCase) && model.isFlagSet(flag) && canRunPlacement(name);
    };
    PlacementCommonHandler* task = nullptr;
    if (allowed("Ad", Flag::AD) && !paying) {
        logLine = "handlePlacementTask PLACEMENT_ADS";
        task = new PlacementAdsHandler();
    } else if (allowed("VideoAd", Flag::VIDEO_AD) && !paying) {
        logLine = "handlePlacementTask PLACEMENT_VIDEOAD";
        task = new PlacementAdsHandler();
    } else if (allowed("FBLogin", Flag::FB_LOGIN)) {
        logLine = "handlePlacementTask PLACEMENT_FBLogin";
        task = new PlacementFBLoginHandler();
    } else if (allowed("IAPPromo1", Flag::IAP_PROMO_1, true)) {
        logLine = "handlePlacementTask PLACEMENT_IAP_PROMO_1";
        task = new PlacementIAPPromoHandler("IAPPromo1");
    } else if (allowed("IAPPromo2", Flag::IAP_PROMO_2, true)) {
        logLine = "handlePlacementTask PLACEMENT_IAP_PROMO_2";
        task = new PlacementIAPPromoHandler("IAPPromo2");
    } else if (allowed("Rate", Flag::RATE)) {
        logLine = "handlePlacementTask PLACEMENT_RATE";
        task = new PlacementRateHandler();
    } else if (allowed("LevelUnlockUI", Flag::LEVEL_UNLOCK_UI)) {
        logLine = "handlePlacementTask PLACEMENT_LEVELUNLOCKUI";
        task = new PlacementLevelUnlockUIHandler();
    } else if (allowed("XPMultiplier", Flag::XP_MULTIPLIER)) {
        logLine = "handlePlacementTask PLACEMENT_XP_MULTIPLIER";
        task = new PlacementSpecialOfferHandler(SpecialOfferType::XP_MULTIPLIER);
    } else if (allowed("WinMultiplier", Flag::WIN_MULTIPLIER)) {
        logLine = "handlePlacementTask PLACEMENT_WIN_MULTIPLIER";
        task = new PlacementSpecialOfferHandler(SpecialOfferType::WIN_MULTIPLIER);
    } else if (allowed("FreeSpinsMultiplier", Flag::FREE_SPINS_MULTIPLIER)) {
        logLine = "handlePlacementTask PLACEMENT_FREESPINS_MULTIPLIER";
        task = new PlacementSpecialOfferHandler(SpecialOfferType::FREE_SPINS_MULTIPLIER);
    } else if (allowed("MysteryGift", Flag::MYSTERY_GIFT) && videoFill &&
               SpecialOfferHandler::isSpecialOfferActivationMethodVideoAd(SpecialOfferType::MYSTERY_GIFT)) {
        logLine = "handlePlacementTask PLACEMENT_MYSTERY_GIFT";
        task = new PlacementSpecialOfferHandler(SpecialOfferType::MYSTERY_GIFT);
    } else if (allowed("FreeSpins", Flag::FREE_SPINS)) {
        logLine = "handlePlacementTask PLACEMENT_FREESPINS";
        task = new PlacementFreeSpinsHandler();
    } else if (allowed("DailyBonus", Flag::DAILY_BONUS)) {
        logLine = "handlePlacementTask PLACEMENT_DAILY_BONUS";
        task = new PlacementDailyBonusHandler(m_engineDelegate);
    } else if (allowed("LevelCongrats", Flag::LEVEL_CONGRATS)) {
        logLine = "handlePlacementTask PLACEMENT_LEVELCONGRATS_UI";
        task = new PlacementLevelCongratHandler(m_engineDelegate);
    } else if (allowed("FBMessengerBonus", Flag::FB_MESSENGER_BONUS)) {
        logLine = "handlePlacementTask PLACEMENT_FB_MESSENGER_BONUS";
        task = new PlacementFBMessengerBonusHandler();
    }
    return task;
}

// Makes the task current, arms the watch timer and hands the task its completion callback. All of
// this must be in place before handlePlacementTask, which may report before it returns.
void PlacementHandler::startTask(PlacementCommonHandler* task, const std::string& taskType,
                                 const std::string& logLine) {
    crashLog(logLine);
    m_currentTask = task;
    task->release();  // the new object's own count: m_currentTask holds it now
    // A new number per task. The completion callback keeps its own copy and compares it when the
    // answer comes.
    const uint64_t token = ++m_taskToken;
    m_taskSeconds = 0.0f;
    if (engine::Scheduler* timers = scheduler()) {
        timers->schedule([this](float delta) { watchTask(delta); }, this, 1.0f, false, kWatchKey);
    }
    // Reports reach the scheduler only while this task is the current one of this scheduler.
    const CurrentPlacementEndCB completion = [token](bool stop, bool shown) {
        // A task started with token 5 that answers after the watch has ended it finds 6 or more
        // and is ignored. hasInstance comes first so that a late answer does not create the
        // handler again.
        if (hasInstance() && getInstance()->m_taskToken == token && getInstance()->m_currentTask) {
            getInstance()->placementCompleteCallback(stop, shown);
        }
    };
    // A second reference for the length of the call: a report from inside it empties m_currentTask
    // and may start the next task there. Nothing after the call may assume that this task is still
    // the current one.
    engine::RefPtr<PlacementCommonHandler> running = m_currentTask;
    running->handlePlacementTask(m_currentPlacementName, taskType, completion, m_parent.get());
}

// Adds up the time the current task has taken and ends the whole run, not just the task, when it
// has lost its parent or used up its time.
void PlacementHandler::watchTask(float delta) {
    m_taskSeconds += delta;
    // A popup that left with its parent, or an owner that never answers, must not hold the
    // run (and the HUD the caller disabled) forever.
    if (m_currentTask && (m_parent.expired() || m_taskSeconds >= kTaskTimeoutSeconds)) {
        crashLog("PlacementHandler::placementCompleteCallback::task gave no answer");
        placementCompleteCallback(true, false);
    }
}

// Draws whether a placement may run. The exit placement skips the draw and an unknown one does not
// run.
bool PlacementHandler::canRunPlacement(const std::string& placementName, const std::string&) const {
    if (placementName == kExitPlacement) {
        return true;
    }
    const auto found = m_placements.find(placementName);
    if (found == m_placements.end()) {
        return false;
    }
    std::mt19937 generator(engine::Random::deviceSeed());
    const double r = std::generate_canonical<double, 53>(generator);
    // For r below 1 this gives a whole number from 1 to 99, so a probability of 0 fails and 99 or
    // more passes. With r = 0.5 the value is 50.5, cut to 50: a probability of 50 passes and 49
    // does not.
    const auto threshold = static_cast<int32_t>(r * 99.0 + 1.0);
    return found->second->getProbability() >= threshold;
}

// Closes the current task, if there is one, and decides whether the run goes on. It is also called
// without a task, when the last entry gave none or the placement has vanished from the tables.
void PlacementHandler::placementCompleteCallback(bool stop, bool shown) {
    if (m_currentTask) {
        // The report usually comes from inside the task's own method, so the task is parked here
        // and released later by disposeFinishedTasks.
        m_finishedTasks.push_back(std::move(m_currentTask));
        m_currentTask = nullptr;
        // Makes a second answer from the same task stale at once, before another task takes a new
        // number.
        ++m_taskToken;
        if (engine::Scheduler* timers = scheduler()) {
            timers->unschedule(kWatchKey, this);
            timers->schedule([this](float) { disposeFinishedTasks(); }, this, 0.0f, 0, 0.0f, false, kDisposeKey);
        }
    }
    ++m_currentPlacementOrderIndex;
    if (shown) {
        ++m_shownCount;
    }
    // The run goes on while popups are left to show, entries are left to try and nobody asked to
    // stop. With a limit of 1, a task that showed nothing is followed by the next one, while a
    // shown one ends the run.
    if (m_shownCount < m_popupsPerPlacement &&
        static_cast<uint32_t>(m_currentPlacementOrderIndex) < m_placementOrder.size() && !stop) {
        _checkAndShowPlacementAt(m_currentPlacementName);
        return;
    }
    // The state goes back to idle before the end callback, so the callback may start another
    // placement without being refused as already running.
    m_currentPlacementOrderIndex = -1;
    m_shownCount = 0;
    m_parent = engine::WeakRef<engine::Node>();
    // Moved out and cleared first, so that a run started from inside the callback can store its
    // own without this one overwriting it.
    PlacementsEndFuncCB onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    if (onEnd) {
        crashLog("PlacementHandler::placementCompleteCallback::Done");
        onEnd();
    } else {
        crashLog("PlacementHandler::placementCompleteCallback::No callback Configured");
    }
    engine::KeyValueStore::getInstance()->flush();
}

void PlacementHandler::disposeFinishedTasks() {
    // Swapped into a local so that the member is already empty while the task destructors run; a
    // task finished meanwhile goes into a fresh list.
    std::vector<engine::RefPtr<PlacementCommonHandler>> finished;
    finished.swap(m_finishedTasks);
}

// --- Configuration --------------------------------------------------------------------------------

void PlacementHandler::getPlacementConfigFromParse() {
    for (const char* table : {kPlacementTable, kOrderTable, kSettingsTable}) {
        // These names are also what parseDataRetrievedSuccess compares to choose the cache file.
        ParseHandler::getParseClassData(table, this, kTableRowLimit);
    }
}

std::string PlacementHandler::chooseFile(const char* fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Must be put together from the same parts as the path that parseDataRetrievedSuccess writes,
    // or the stored copy is not found. Without a copy, the bare name is left to the file search.
    const std::string cached = files->getWritablePath() + kCacheFolder + fileName;
    return files->fileExists(cached) ? cached : std::string(fileName);
}

void PlacementHandler::loadPlacementConfig() {
    parsePlacementConfig(engine::FileUtils::getInstance()->readValueMap(chooseFile(kPlacementFile)));
}

void PlacementHandler::loadPlacementOrderConfig() {
    parsePlacementOrderConfig(engine::FileUtils::getInstance()->readValueMap(chooseFile(kOrderFile)));
}

void PlacementHandler::loadPlacementSettingsConfig() {
    parsePlacementSettingsConfig(engine::FileUtils::getInstance()->readValueMap(chooseFile(kSettingsFile)));
}

void PlacementHandler::parsePlacementConfig(const engine::ValueMap& root) {
    forEachRow(root, [this](const engine::ValueMap& row) {
        PlacementModel* model = PlacementModel::createFromRow(row);
        // A row without an active flag is dropped, so it does not replace an earlier row of the
        // same name. Among usable rows whose names differ only in case, the last one stays.
        if (!model->isUselessObject()) {
            m_placements[CommonModuleUtils::toLower(ModuleTable::textOf(row, kNameKey))] = model;
        }
    });
}

void PlacementHandler::parsePlacementOrderConfig(const engine::ValueMap& root) {
    forEachRow(root, [this](const engine::ValueMap& row) {
        PlacementOrderModel* model = PlacementOrderModel::create();
        // A row without a name or priority is kept as "" with 0. It starts no task, but takes up a
        // place in the rotation.
        model->setPlacementName(ModuleTable::textOf(row, kNameKey));
        model->setPriority(ModuleTable::integerOf(row, kPriorityKey));
        m_placementOrder.emplace_back(model);
    });
}

void PlacementHandler::parsePlacementSettingsConfig(const engine::ValueMap& root) {
    const engine::ValueVector* rows = rowsOf(root);
    // The emptiness check must precede front(), which is undefined on an empty list. Only the
    // first row is read.
    if (rows == nullptr || rows->empty()) {
        return;
    }
    const engine::Value& first = rows->front();
    m_popupsPerPlacement = first.isMap() ? ModuleTable::integerOf(first.asValueMap(), kPopupsPerPlacementKey) : 0;
}

void PlacementHandler::sortPlacementOrderConfigs() {
    std::sort(m_placementOrder.begin(), m_placementOrder.end(),
              [](const engine::RefPtr<PlacementOrderModel>& left, const engine::RefPtr<PlacementOrderModel>& right) {
                  // Strictly less, as std::sort requires. Entries of equal priority may end up in
                  // any order among themselves.
                  return left->getPriority() < right->getPriority();
              });
}

void PlacementHandler::parseDataRetrievedSuccess(const std::string& table, const engine::Value& value) {
    const char* fileName = table == kPlacementTable ? kPlacementFile
                           : table == kOrderTable   ? kOrderFile
                           : table == kSettingsTable ? kSettingsFile
                                                     : nullptr;
    // Answers for other tables are passed over, and the shape check guarantees that asValueMap
    // below is called on a map.
    if (fileName == nullptr || !ModuleTable::isTableAnswer(table, value)) {
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder is created before the write; ModuleTable::write adds the writable path itself, so
    // it is given the relative name.
    files->createDirectory(files->getWritablePath() + kCacheFolder);
    // Written atomically: a failed write leaves the earlier copy whole. Used from the next launch.
    ModuleTable::write(std::string(kCacheFolder) + fileName, value.asValueMap());
}

// A failed request changes nothing: the loaded tables and the stored files stay as they are.
void PlacementHandler::parseDataRetrievedFailed(const std::string& /*message*/) {}
