/*
 * Turns incoming reward messages into routes and follows each one until it is claimed.
 * registerNewRoute only stores the payload; the scheduled callback passes it to takeIn, which
 * filters it, queues the routes, saves the collect ones and dispatches one event. A consumer then
 * calls processNextRoute and has to report back through setWasRouteProcessed, since until then the
 * route sits in m_routesInProgress and in no queue. The key-value store holds the unclaimed routes
 * as one JSON text, a flag per route and a flag per channel.
 */
#include "services/routes/RouteManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "services/bridge/NDKHelper.h"
#include "services/routes/RouteAmount.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "services/routes/RouteModelPopupNormal.h"

namespace {

constexpr const char* kTag = "RouteManager";
constexpr const char* kIntakeKey = "registerNewRouteScheduledCallback";
constexpr const char* kDefaultTitle = "COLLECT_COINS_POPUP/TITLE";
constexpr const char* kDefaultDescription = "COLLECT_COINS_POPUP/DESCRIPTION";

// The static empty value lets a missing member be returned by reference and read like one that is
// present but empty.
const engine::Value& memberOf(const engine::ValueMap& payload, const char* name) {
    static const engine::Value none;
    auto found = payload.find(name);
    return found != payload.end() ? found->second : none;
}

// A reward amount of a route message: missing or empty is 0; text is read from its leading
// characters; a number with a fraction is cut toward zero, as its text would be. Nothing when
// there are no digits or the amount leaves the signed 64-bit range.
std::optional<long long> amountOf(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::None:
            return 0;
        case Type::String: {
            const std::string text = value.asString();
            // Empty text means 0, but text without digits such as "abc" gives nothing and so drops
            // the whole message; "12abc" gives 12.
            return text.empty() ? std::optional<long long>(0) : parseLeadingRouteAmount(text);
        }
        case Type::Byte:
        case Type::Integer:
        case Type::Unsigned:
        case Type::Int64:
            return value.asInt64();
        case Type::Float:
        case Type::Double: {
            // 12.9 becomes 12 and -0.5 becomes 0. NaN and the infinities pass through trunc
            // unchanged, so the check below must come before the cast, which is undefined for
            // them.
            double number = std::trunc(value.asDouble());
            // 2^63 itself is already out of range; every double below it converts exactly.
            if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0) {
                return std::nullopt;
            }
            return static_cast<long long>(number);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

RouteManager* RouteManager::getInstance() {
    if (!hasInstance()) {
        // init runs only on creation; running it again would append the stored routes to the queue
        // a second time.
        createInstance()->init();
    }
    return existingInstance();
}

void RouteManager::destroyInstance() {
    if (hasInstance() && existingInstance()->m_listening) {
        // The selector's lambda holds a raw pointer to this object, so it has to go before the
        // object is released.
        NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    }
    Singleton<RouteManager>::destroyInstance();  // released: its scheduled intake goes with it
}

void RouteManager::setupListners() {
    RouteManager* manager = getInstance();
    // Once: a second registration would take every message in twice.
    if (manager->m_listening) {
        return;
    }
    NDKHelper::addSelector(
        kSelectorGroup, "registerNewRoute",
        [manager](engine::Node* node, const engine::Value& payload) { manager->registerNewRoute(node, payload); },
        nullptr);
    manager->m_listening = true;
}

RouteManager::~RouteManager() = default;

bool RouteManager::init() {
    loadRoutes();
    return true;
}

void RouteManager::registerNewRoute(engine::Node*, const engine::Value& payload) {
    // Every message waits its turn; none replaces another.
    m_pendingPayloads.push_back(payload.asValueMap());
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // One run empties the whole deque, so a message that arrives while a run is already scheduled
    // needs no run of its own.
    if (!scheduler->isScheduled(kIntakeKey, this)) {
        scheduler->schedule([this](float dt) { registerNewRouteScheduledCallback(dt); }, this, 0.0f, 0, 0.0f, false,
                            kIntakeKey);
    }
}

void RouteManager::registerNewRouteScheduledCallback(float) {
    while (!m_pendingPayloads.empty()) {
        engine::ValueMap payload = std::move(m_pendingPayloads.front());
        // The payload leaves the deque before takeIn runs, because takeIn dispatches an event: a
        // listener that registers another message then only adds to the deque, and the loop picks
        // it up.
        m_pendingPayloads.pop_front();
        takeIn(payload);
    }
}

void RouteManager::takeIn(const engine::ValueMap& payload) {
    auto text = [&payload](const char* name) { return memberOf(payload, name).asString(); };

    // A message without a user is accepted on every device; one with a user must name this device.
    const std::string user = text("user");
    if (!user.empty() && user != CommonModuleUtils::getDeviceUniqueIdentifier()) {
        return;
    }
    if (Route::stringToType(text("type")) != Route::Type::REWARD) {
        return;
    }
    const std::string id = text("~id");
    std::optional<long long> coins = amountOf(memberOf(payload, "coins"));
    std::optional<long long> gems = amountOf(memberOf(payload, "gems"));
    // This tests whether the amounts could be read, not whether they are above 0. Both are checked
    // before anything is queued, so coins "100" with gems "x" queues nothing. When both are
    // unreadable the log names "coins".
    if (!coins || !gems) {
        engine::log(engine::LogLevel::Warn, kTag,
                    "route message \"%s\" dropped: \"%s\" is not a decimal amount in the 64-bit range", id.c_str(),
                    coins ? "gems" : "coins");
        return;
    }
    std::string title = text("title");
    std::string description = text("description");
    if (title.empty()) title = kDefaultTitle;
    if (description.empty()) description = kDefaultDescription;
    const Route::Channel channel = Route::stringToChannel(text("~channel"));

    bool queuedAny = false;
    bool queuedInvalid = false;
    // Handles one currency of the message. With id "7", coins 100 and gems 5 it makes "coins-7"
    // and "gems-7", which are claimed separately; with gems 0 only "coins-7" is made. If both were
    // claimed before, the two calls add a single "invalid-7".
    auto queue = [&](long long amount, const char* prefix, Currency currency) {
        if (amount <= 0) {
            return;
        }
        const std::string routeID = prefix + id;
        if (getWasRouteProcessed(channel, routeID) || isRouteCached(routeID)) {
            // Already claimed or still pending: the player is told so, once per message.
            if (!queuedInvalid) {
                getRoutesVector(Route::Type::INVALID)
                    .push_back(RouteModelPopupNormal::create(Route::Type::INVALID, channel, "invalid-" + id));
                queuedInvalid = true;
                queuedAny = true;
            }
            return;
        }
        auto route = RouteModelPopupCollect::create(Route::Type::REWARD, channel, routeID,
                                                    CollectPopup::PopupData(title, description, amount, currency));
        getRoutesVector(Route::Type::REWARD).push_back(route);
        // Saved to the store at once, so the reward survives if the app ends before the player
        // collects it. Invalid routes are not cached and are lost with the process.
        cacheRoute(route);
        queuedAny = true;
    };
    queue(*coins, "coins-", Currency::COINS);
    queue(*gems, "gems-", Currency::GEMS);

    // Dispatched after both currencies are queued, so a listener can already take every route of
    // the message. Nothing is sent when both amounts are 0 or less.
    if (queuedAny) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kNewRouteEvent);
    }
}

std::shared_ptr<RouteModel> RouteManager::processNextRoute(Route::Type type) {
    // Uses find rather than getRoutesVector, so that asking for a type does not create an empty
    // queue.
    auto queue = m_routes.find(Route::typeToString(type));
    if (queue == m_routes.end() || queue->second.empty()) {
        return nullptr;
    }
    std::shared_ptr<RouteModel> route = std::move(queue->second.back());
    queue->second.pop_back();
    // The route leaves its queue but stays in m_cache. A repeated message therefore still counts
    // as pending, and if the app ends before an outcome is reported, loadRoutes queues the route
    // again.
    m_routesInProgress[route->getRouteID()] = route;
    return route;
}

// The channel comes from the caller and becomes part of the stored key. It must be the route's own
// channel, because takeIn looks up the claim under the channel of the message.
void RouteManager::setWasRouteProcessed(Route::Channel channel, const std::string& routeID, bool processed) {
    auto found = m_routesInProgress.find(routeID);
    if (found == m_routesInProgress.end()) {
        return;
    }
    std::shared_ptr<RouteModel> route = std::move(found->second);
    // Removed first, so a second report for the same route finds nothing and changes nothing.
    m_routesInProgress.erase(found);
    engine::KeyValueStore::getInstance()->setBool(routeKey(channel, routeID), processed);
    if (processed) {
        setWasChannelProcessed(channel);
        uncacheRoute(routeID);
    } else {
        // The end of the queue is where processNextRoute takes from, so a route put back is the
        // next one returned unless another is queued after it.
        getRoutesVector(route->getType()).push_back(std::move(route));
    }
}

bool RouteManager::getWasRouteProcessed(Route::Channel channel, const std::string& routeID) const {
    return engine::KeyValueStore::getInstance()->getBool(routeKey(channel, routeID), false);
}

bool RouteManager::getWasChannelProcessed(Route::Channel channel) const {
    return engine::KeyValueStore::getInstance()->getBool(channelKey(channel), false);
}

// Nothing in this class sets the flag back to false.
void RouteManager::setWasChannelProcessed(Route::Channel channel) const {
    engine::KeyValueStore::getInstance()->setBool(channelKey(channel), true);
}

// Compares the ID alone, without the channel: "coins-7" pending from Messenger also makes
// "coins-7" from Compensations count as pending.
bool RouteManager::isRouteCached(const std::string& routeID) const {
    return std::any_of(m_cache.begin(), m_cache.end(), [&routeID](const auto& entry) { return entry.first == routeID; });
}

// Does not look for an existing entry; the caller checks isRouteCached first, as takeIn does. Of
// two entries with one ID, loadRoutes would keep only the first.
void RouteManager::cacheRoute(const std::shared_ptr<RouteModel>& route) {
    m_cache.emplace_back(route->getRouteID(), route->toString());
    saveRoutes();
}

void RouteManager::uncacheRoute(const std::string& routeID) {
    auto found = std::find_if(m_cache.begin(), m_cache.end(),
                              [&routeID](const auto& entry) { return entry.first == routeID; });
    if (found != m_cache.end()) {
        // The last member takes the removed one's place, as a JSON object's member removal does.
        *found = std::move(m_cache.back());
        m_cache.pop_back();
    }
    // Also saves when nothing was removed, as for an "invalid-" route.
    saveRoutes();
}

// The reference stays valid when queues for other types are added, since unordered_map does not
// move its elements.
std::vector<std::shared_ptr<RouteModel>>& RouteManager::getRoutesVector(Route::Type type) {
    return m_routes[Route::typeToString(type)];
}

void RouteManager::saveRoutes() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // Each route text is itself JSON but is written as a string, so its quotes are escaped and
    // loadRoutes parses twice: first the outer object, then each member.
    for (const auto& [routeID, text] : m_cache) {
        writer.Key(routeID.data(), static_cast<rapidjson::SizeType>(routeID.size()));
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    engine::KeyValueStore::getInstance()->setString(kCacheKey, std::string(buffer.GetString(), buffer.GetSize()));
}

// Expects an empty reward queue, as at init: m_cache is cleared here, while the routes are
// appended to whatever the queue holds.
void RouteManager::loadRoutes() {
    m_cache.clear();
    std::vector<std::shared_ptr<RouteModel>>& rewards = getRoutesVector(Route::Type::REWARD);
    // The "{}" default makes a first start an empty object instead of a parse error.
    const std::string stored = engine::KeyValueStore::getInstance()->getString(kCacheKey, "{}");
    rapidjson::Document document;
    engine::parseJson(document, stored);
    if (document.HasParseError() || !document.IsObject()) {
        engine::log(engine::LogLevel::Error, kTag, "stored \"%s\" is not a JSON object; no cached routes", kCacheKey);
        return;
    }
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string routeID(member->name.GetString(), member->name.GetStringLength());
        std::string reason;
        std::shared_ptr<RouteModelPopupCollect> route;
        // The length check is needed because fromString asserts that its text is not empty.
        if (!member->value.IsString() || member->value.GetStringLength() == 0) {
            reason = "not a route text";
        } else {
            route = RouteModelPopupCollect::fromString(
                std::string(member->value.GetString(), member->value.GetStringLength()), &reason);
            // Each test first checks that a route exists, so a reason already given by fromString
            // is kept.
            if (route && route->getType() != Route::Type::REWARD) {
                reason = "not a reward";
                route.reset();
            } else if (route && route->getPopupData().rewardAmount <= 0) {
                reason = "an amount of 0 or less";
                route.reset();
            } else if (route && route->getRouteID() != routeID) {
                reason = "its \"~id\" differs from its name";
                route.reset();
            } else if (route && isRouteCached(routeID)) {
                reason = "stored twice";
                route.reset();
            }
        }
        // A dropped entry is not put in m_cache, so the next saveRoutes removes it from the store.
        if (!route) {
            engine::log(engine::LogLevel::Error, kTag, "cached route \"%s\" dropped: %s", routeID.c_str(),
                        reason.c_str());
            continue;
        }
        m_cache.emplace_back(routeID, std::string(member->value.GetString(), member->value.GetStringLength()));
        rewards.push_back(std::move(route));
    }
}

// Gives for example "RMRoute_Messenger:coins-7", while channelKey gives "RMRoute_Messenger"; the
// part after the colon keeps the two flags apart. Changing either form makes earlier claims
// unreadable.
std::string RouteManager::routeKey(Route::Channel channel, const std::string& routeID) {
    return "RMRoute_" + Route::channelToString(channel) + ":" + routeID;
}

std::string RouteManager::channelKey(Route::Channel channel) { return "RMRoute_" + Route::channelToString(channel); }
