/*
 * Keeps the live jackpots moving on the device clock, both while the app runs and across the time
 * it was away. Loading builds a handler for each file that parses; the return to the foreground
 * compares the stored check time with now and resets, leaves or advances each cycle. From then on
 * a repeating check stores the time again and ends cycles that are won or have run out. Results
 * leave as custom events for a reset, another player's win or a changed connection. The order
 * matters throughout: state is updated before its event is posted, and the check time is stored
 * before a reload catches up.
 */
#include "rewards/JackpotSystemHandler.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/JackpotHandler.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotParser.h"
#include "rewards/JackpotUtils.h"
#include "rewards/JackpotWinNotificationData.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// The scheduler finds a timer by its name together with its target, so scheduling and unscheduling
// must use the same constant.
constexpr const char* kCheckTimer = "JackpotSystemHandler::_checkJackpotWinStatus";
constexpr const char* kConnectionTimer = "JackpotSystemHandler::_checkConnection";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

void post(const char* event, void* data) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

// The file's text only ever goes in as an argument of these literal formats, cut by the helper.
std::string getJsonDocLog(const rapidjson::Document& document) {
    return CommonModuleUtils::getStdStringWithFormat("HasParseError: %s, ParseError: %d, Json Type: %d, ",
                                                     document.HasParseError() ? "true" : "false",
                                                     static_cast<int>(document.GetParseError()),
                                                     static_cast<int>(document.GetType()));
}

std::string getJsonFileLog(const std::string& fileContent) {
    return CommonModuleUtils::getStdStringWithFormat("FileContentLength: %d, FileContent: %s, ",
                                                     static_cast<int>(fileContent.size()), fileContent.c_str());
}

void postCrashlyticsLog(const rapidjson::Document& document, const std::string& fileContent) {
    AnalyticsHandler::postCrashlyticsCustomLog(getJsonDocLog(document) + getJsonFileLog(fileContent));
}

std::shared_ptr<JackpotHandler> makeHandler(JackpotSystemHandler* owner, std::shared_ptr<JackpotModel> model) {
    // An engine object counted by its references: the map's pointer holds the first one.
    return std::shared_ptr<JackpotHandler>(new JackpotHandler(owner, std::move(model)),
                                           [](JackpotHandler* handler) { handler->release(); });
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------------

JackpotSystemHandler* JackpotSystemHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

void JackpotSystemHandler::destroyInstance() {
    if (JackpotSystemHandler* instance = existingInstance()) {
        // The timers capture a bare pointer to the instance, so they have to go before it does.
        // The director is asked for only while it exists, since shutdown may already have removed
        // it.
        if (engine::Director::hasInstance()) {
            scheduler()->unscheduleAllForTarget(instance);
        }
        // Each handler's destructor cancels its own fake win.
        instance->m_jackpotHandlers.clear();
    }
    // The base class must be named here: an unqualified call would find this method again and
    // recurse.
    Singleton<JackpotSystemHandler>::destroyInstance();
}

JackpotSystemHandler::~JackpotSystemHandler() {
    if (engine::Director::hasInstance()) {
        scheduler()->unscheduleAllForTarget(this);
    }
}

bool JackpotSystemHandler::init() {
    // Connected is the starting assumption, so the first check posts an event only when the device
    // turns out to be offline.
    m_isConnected = true;
    return true;
}

void JackpotSystemHandler::initialize(std::map<int, std::string> jackpotFiles) {
    JackpotSystemHandler* instance = getInstance();
    // The handlers must exist before the catch-up, which walks them and also starts the repeating
    // check. The direct connection check covers the first interval, before the poll fires for the
    // first time.
    instance->_loadJackpotData(jackpotFiles);
    instance->_onEnterForeground();
    instance->_checkConnection(0.0f);
    scheduler()->schedule([instance](float dt) { instance->_checkConnection(dt); }, instance,
                          kConnectionPollInterval, false, kConnectionTimer);
}

void JackpotSystemHandler::reinnitializeJackpots(const std::map<int, std::string>& jackpotFiles) {
    getInstance()->_reinnitializeJackpotData(jackpotFiles);
}

void JackpotSystemHandler::onEnterBackground() { getInstance()->_onEnterBackground(); }

void JackpotSystemHandler::onEnterForeground() {
    JackpotSystemHandler* instance = getInstance();
    instance->_onEnterForeground();
    // Posted last, so that listeners rebuilding their widgets read values that have already caught
    // up.
    instance->_postResetNotification();
}

void JackpotSystemHandler::_loadJackpotData(const std::map<int, std::string>& jackpotFiles) {
    // Everything is dropped before the files are read, so a game missing from the map or with a
    // refused file ends up unconfigured and does not keep its former handler.
    m_jackpotHandlers.clear();
    for (const auto& [gameId, path] : jackpotFiles) {
        // Only the paths of the caller's map are read; an unreadable file is empty text.
        const std::string text = engine::FileUtils::getInstance()->readText(path);
        rapidjson::Document document;
        engine::parseJson(document, text);
        // Logged before the rules are checked, so a refused file leaves its parse state and
        // content in the log as well.
        postCrashlyticsLog(document, text);
        auto model = std::make_shared<JackpotModel>();
        std::string error;
        if (JackpotParser::parseAndMakeJackpotModel(document, model, gameId, error)) {
            m_jackpotHandlers[gameId] = makeHandler(this, std::move(model));
        }
    }
}

void JackpotSystemHandler::_reinnitializeJackpotData(const std::map<int, std::string>& jackpotFiles) {
    _loadJackpotData(jackpotFiles);
    // Storing the time now makes the catch-up below see zero minutes away. Without it, the minutes
    // since the last check would be simulated as an absence although the app was running.
    _saveLastCheckTime();
    scheduler()->unschedule(kCheckTimer, this);
    _onEnterForeground();
    _postResetNotification();
}

void JackpotSystemHandler::_onEnterBackground() {
    // The next catch-up measures the absence from this moment.
    _saveLastCheckTime();
    scheduler()->unschedule(kCheckTimer, this);
}

void JackpotSystemHandler::_onEnterForeground() {
    // Holds a reference to this object until the method ends, in case something called on the way
    // releases it.
    const engine::RefPtr<JackpotSystemHandler> keep(this);
    const double now = JackpotUtils::getCurrentTimeInSeconds();
    // Without a stored time the default is now, which gives zero minutes. The cast cuts toward
    // zero: 150 seconds away count as 2 minutes, and a clock set back by 30 seconds counts as 0.
    // Only a step back of a full minute or more gives a negative number and enters the branch
    // below.
    const double minutes = (now - _getLastCheckTime(now)) / 60.0;
    // Beyond the int range the absence is simply very long (or the clock jumped back that far).
    const int minutesAway = minutes >= 2147483647.0 ? 2147483647 : (minutes <= -2147483648.0 ? -1 : static_cast<int>(minutes));
    if (minutesAway < 0) {
        // The clock went back: every cycle starts anew. The check must run again and the stored
        // time must not stay in the future, or every later catch-up would land here too.
        for (auto& [gameId, handler] : m_jackpotHandlers) {
            handler->resetJackpot(false);
        }
        _saveLastCheckTime();
        _scheduleCheck();
        return;
    }
    for (auto& [gameId, handler] : m_jackpotHandlers) {
        const JackpotModel& model = *handler->getJackpotModel();
        // A start time of 0.0 counts as no running cycle, so a new one begins.
        if (handler->getJackpotStartTime() == 0.0 || !handler->isJackpotValidForCurrentTime(60)) {
            handler->resetJackpot(false);
        } else if (minutesAway == 0) {
            // Less than a whole minute away: there is nothing to simulate, and the cycle's start
            // time stays as it is.
            continue;
        } else if (minutesAway >= handler->getJackpotRemainingTime() / 60) {
            // Remaining seconds are compared as whole minutes: with 600 seconds left, 10 minutes
            // away end the cycle, while 9 go on to the simulation. This keeps the simulated walk
            // shorter than the rest of the cycle.
            handler->resetJackpot(false);
        } else {
            _simulateAndGetCurrentMinutesSpentForJackpot(gameId, model.fakePlayerWinProbability,
                                                         handler->getJackpotTimeSpent() / 60, minutesAway);
        }
    }
    store()->flush();
    _scheduleCheck();
}

void JackpotSystemHandler::_scheduleCheck() {
    scheduler()->schedule([this](float dt) { _checkJackpotWinStatus(dt); }, this, kCheckInterval, false, kCheckTimer);
}

void JackpotSystemHandler::_simulateAndGetCurrentMinutesSpentForJackpot(int gameId, float probability, int minutesSpent,
                                                                        int minutesAway) {
    JackpotHandler* handler = _getJackpotHandler(gameId);
    // One draw serves the whole absence. It is compared with a chance that accumulates over the
    // minutes, so drawing anew for each minute would make a win far more likely.
    const float draw = JackpotUtils::drawUnitFraction();
    // minutesAway is below the cycle's remaining minutes here, so the walk is bounded by the
    // cycle's length; it also ends once the distribution has stopped growing in float, after
    // which no later minute can hit either.
    float previous = -1.0f;
    // The walk continues where the cycle stood: with 30 minutes spent and 5 away it tests minutes
    // 30 to 34.
    for (int k = 0; k < minutesAway; ++k) {
        const float chance = JackpotUtils::getDistributionValueForMinute(probability, minutesSpent + k);
        if (draw <= chance) {
            handler->resetJackpot(false);  // another player won while the app was away
            return;
        }
        if (chance == previous) {
            break;
        }
        previous = chance;
    }
    // The start goes back by the time away once more on top of the minutes already spent: an
    // absence counts twice, as the jackpots have always moved.
    const int64_t minutes = static_cast<int64_t>(minutesSpent) + minutesAway;
    // The sum can reach the end of the cycle although minutesAway alone is below the remaining
    // minutes. In a cycle of 60 minutes, 40 spent and 19 away make 59, which leaves 1 and starts a
    // new cycle; 20 spent and 10 away make 30, and the start moves to 1800 seconds before now. The
    // sum is taken in 64 bits so that it cannot overflow.
    if (minutes == 0 || handler->getJackpotModel()->timeUpMinutes - minutes <= 1) {
        handler->resetJackpot(false);
        return;
    }
    handler->setJackpotStartTime(JackpotUtils::getCurrentTimeInSeconds() - static_cast<double>(minutes) * 60.0, false);
}

void JackpotSystemHandler::_checkJackpotWinStatus(float) {
    const engine::RefPtr<JackpotSystemHandler> keep(this);
    // Stored on every check, so if the process ends without passing through the background, the
    // next start measures from the latest check.
    _saveLastCheckTime();
    // A listener of a win may reload the jackpots: walk a copy and skip what was replaced.
    std::vector<std::pair<int, std::shared_ptr<JackpotHandler>>> handlers(m_jackpotHandlers.begin(),
                                                                          m_jackpotHandlers.end());
    // The copied shared pointers keep a replaced handler alive until the walk is over, so
    // comparing its address with the current one is sound.
    for (const auto& [gameId, handler] : handlers) {
        if (_getJackpotHandler(gameId) != handler.get()) {
            continue;
        }
        if (handler->shouldFakePlayerWin()) {
            handler->scheduleForFakePlayerWin(-1);
        } else if (!handler->isJackpotValidForCurrentTime(60)) {
            // The amount must be read before the reset, since afterwards it would be that of the
            // new cycle.
            const int64_t amount = handler->getCurrentJackpotValue();
            handler->resetJackpot(false);
            _postFakePlayerWonNotification(gameId, amount);
        }
    }
}

void JackpotSystemHandler::_checkConnection(float) {
    const bool connected = CommonModuleUtils::isConnectedToNetwork();
    // Only a change is announced, not every poll. The flag is set before the event, so a listener
    // asking getConnectionState gets the new answer.
    if (connected != m_isConnected) {
        m_isConnected = connected;
        _postInternetStateNotification();
    }
}

void JackpotSystemHandler::_saveLastCheckTime() {
    store()->setString(kLastCheckTimeKey, std::to_string(JackpotUtils::getCurrentTimeInSeconds()));
    store()->flush();
}

double JackpotSystemHandler::_getLastCheckTime(double defaultValue) const {
    const std::string text = store()->getString(kLastCheckTimeKey);
    if (text.empty()) {
        return defaultValue;
    }
    // The time is stored as text with six decimals, but only the whole seconds are read back:
    // "5000.750000" becomes 5000. An absence can therefore come out up to a second too long.
    return static_cast<double>(std::strtoll(text.c_str(), nullptr, 10));
}

void JackpotSystemHandler::_postResetNotification() { post(kJackpotDataResetEvent, nullptr); }

void JackpotSystemHandler::_postInternetStateNotification() { post(kJackpotInternetStateEvent, nullptr); }

void JackpotSystemHandler::_postFakePlayerWonNotification(int gameId, int64_t amount) {
    // The event carries a pointer to this local, which is gone once the method returns. A listener
    // that needs the data later has to copy it.
    JackpotWinNotificationData data;
    data.amount = amount;
    data.gameId = gameId;
    data.playerName = CommonModuleUtils::getStdStringWithFormat("Player%d", 200000 + engine::Random::randomInt(0, 800000));
    post(JackpotWinNotificationData::kJackpotWinEvent, &data);
}

// --- Queries -----------------------------------------------------------------------------------

bool JackpotSystemHandler::getConnectionState() { return getInstance()->m_isConnected; }

bool JackpotSystemHandler::isJackpotConfigured(int gameId) { return getInstance()->_isJackpotConfigured(gameId); }

bool JackpotSystemHandler::_isJackpotConfigured(int gameId) const {
    return m_jackpotHandlers.find(gameId) != m_jackpotHandlers.end();
}

JackpotHandler* JackpotSystemHandler::_getJackpotHandler(int gameId) const {
    // Uses find because operator[] would insert an empty pointer for an unknown game, which the
    // loops over the handlers would then dereference.
    const auto found = m_jackpotHandlers.find(gameId);
    GAME_ASSERT(found != m_jackpotHandlers.end(), "Jackpot is not configured for the game");
    return found->second.get();
}

std::shared_ptr<JackpotModel> JackpotSystemHandler::_getJackpotModel(int gameId) const {
    return _getJackpotHandler(gameId)->getJackpotModel();
}

int64_t JackpotSystemHandler::getCurrentJackpotValue(int gameId) {
    return getInstance()->_getJackpotHandler(gameId)->getCurrentJackpotValue();
}

std::shared_ptr<JackpotModel> JackpotSystemHandler::getJackpotModel(int gameId) {
    // The caller shares ownership, so the model stays valid even after a reload has replaced the
    // game's handler. It then still shows the former rules.
    return getInstance()->_getJackpotModel(gameId);
}

int64_t JackpotSystemHandler::getMinJackpotValue(int gameId) { return getJackpotModel(gameId)->minJackpotValue; }

int64_t JackpotSystemHandler::getMaxJackpotValue(int gameId) { return getJackpotModel(gameId)->maxJackpotValue; }

int JackpotSystemHandler::getJackpotRemainingTime(int gameId) {
    return getInstance()->_getJackpotHandler(gameId)->getJackpotRemainingTime();
}

void JackpotSystemHandler::restartJackpot(int gameId) {
    JackpotSystemHandler* instance = getInstance();
    // The new cycle has to begin before the event, or the widgets built in response would show the
    // jackpot just won. This is the one reset that passes true; the resets by the check and the
    // catch-up pass false.
    instance->_getJackpotHandler(gameId)->resetJackpot(true);
    instance->_postResetNotification();
}
