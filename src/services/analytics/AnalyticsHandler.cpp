/*
 * Routes analytics calls through one singleton whose GameAnalytics client doubles as the "set up"
 * flag. Custom, business and purchase events check that flag for the client and the Java services,
 * and separately check whether a forwarder is registered. DeltaDNA events check the flag, add the
 * player context, wrap everything in a message map and leave through sendDeltaDNAEvent(). Traffic
 * also runs the other way: the constructor registers a selector through which the Java part can
 * have its own event sent. initialize() has to run before gated calls have any effect.
 */
#include "services/analytics/AnalyticsHandler.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/ModuleNames.h"
#include "engine/base/Log.h"
#include "services/analytics/GameAnalyticsHandler.h"
#include "services/analytics/IAppEventForwarder.h"
#include "services/bridge/NDKHelper.h"
#include "core/AnalyticsConstants.h"
#include "core/IEngineDelegate.h"

using engine::Value;
using engine::ValueMap;

namespace {

constexpr const char* kTag = "Analytics";

bool isSetUp() { return AnalyticsHandler::getInstance()->isInitialized(); }

// Null until setupGameAnalytics() has run, so callers test isSetUp() before using the result.
GameAnalyticsHandler* gameAnalytics() { return AnalyticsHandler::getInstance()->getGameAnalytics(); }

IAppEventForwarder* appEvents() { return AnalyticsHandler::getInstance()->getAppEventForwarder(); }

const char* currencyName(Currency currency) {
    switch (currency) {
        case Currency::COINS:
            return "COINS";
        case Currency::GEMS:
            return "GEMS";
    }
    // Reached by a value outside the two cases, so such a reward is still sent, under a
    // placeholder name.
    return "DEFAULT";
}

const char* currencyType(Currency currency) {
    switch (currency) {
        case Currency::COINS:
            return "GRIND";
        case Currency::GEMS:
            return "PREMIUM_GRIND";
    }
    return "DEFAULT";
}

}  // namespace

AnalyticsHandler::AnalyticsHandler() {
    // The callback captures `this`, which ties its registration to the lifetime of the instance.
    NDKHelper::addSelector(
        kSelectorGroup, "postGeneralEvent",
        [this](engine::Node* node, Value value) { _postGeneralEvent(node, std::move(value)); }, nullptr);
}

AnalyticsHandler::~AnalyticsHandler() {
    // Must happen before the object is gone: a selector left registered would call through a
    // dangling `this`.
    NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    m_delegate.reset();
}

// ---- Life cycle ----------------------------------------------------------------------------------

void AnalyticsHandler::initialize(const std::shared_ptr<IEngineDelegate>& delegate) {
    sendMessageWithParams("initializeAnalytics", Value(), ModuleNames::GAME);
    AnalyticsHandler* handler = getInstance();
    handler->m_delegate = delegate;
    // On a repeated initialize() this returns early, so the delegate is replaced while the client
    // and its session stay as they are.
    handler->setupGameAnalytics();
}

void AnalyticsHandler::setupGameAnalytics() {
    if (m_gameAnalytics) {
        return;  // one client per process: a second one would announce the app and start a session again
    }
    // Created before the identifier is checked, so isInitialized() turns true even without one,
    // and the gated messages to the Java part still go out.
    m_gameAnalytics = std::make_unique<GameAnalyticsHandler>();
    const std::string deviceId = CommonModuleUtils::getDeviceUniqueIdentifier();
    if (!deviceId.empty()) {
        m_gameAnalytics->initGA(deviceId);
    }
}

void AnalyticsHandler::startGameAnalyticsSession() {
    if (isSetUp()) {
        gameAnalytics()->startSession();
    }
}

void AnalyticsHandler::endGameAnalyticsSession() {
    if (isSetUp()) {
        gameAnalytics()->endSession();
    }
}

// ---- Events --------------------------------------------------------------------------------------

void AnalyticsHandler::postCustomEvent(const std::string& name, const std::string& value, bool sendNow) {
    if (isSetUp()) {
        gameAnalytics()->postCustomEvent(name, value, sendNow);
        // The other services take a parameter map, so the value is sent under the event's own
        // name: name "level" with value "5" becomes {"level": "5"}.
        postToOtherAnalytics(name, Params{{name, Value(value)}});
    }
    if (IAppEventForwarder* forwarder = appEvents()) {
        forwarder->postCustomEvent(name, value);
    }
}

void AnalyticsHandler::postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params,
                                       bool sendNow) {
    if (isSetUp()) {
        gameAnalytics()->postCustomEvent(name, params, sendNow);
        // The client and the forwarder take the string map as it is; the Java message needs each
        // string wrapped in a Value.
        Params values;
        for (const auto& [key, value] : params) {
            values.emplace(key, Value(value));
        }
        postToOtherAnalytics(name, values);
    }
    if (IAppEventForwarder* forwarder = appEvents()) {
        forwarder->postCustomEvent(name, params);
    }
}

// Unlike a purchase, this event does not go to the GameAnalytics client, even when that exists.
void AnalyticsHandler::postBusinessEvent(Params& params, bool /*sendNow*/) {
    auto found = params.find(BusinessEventParams::EVENT_NAME);
    if (found == params.end()) {
        found = params.emplace(BusinessEventParams::EVENT_NAME, Value(std::string())).first;
    }
    // The name is sent twice: as the message's "eventName" and, still in `params`, among the event
    // parameters.
    const std::string eventName = found->second.asString();
    if (isSetUp()) {
        postToOtherAnalytics(eventName, params);
    }
    if (IAppEventForwarder* forwarder = appEvents()) {
        forwarder->postBusinessEvent(params);
    }
}

void AnalyticsHandler::postPurchaseEvent(Params& params, bool sendNow) {
    // Outside the set-up check, so a purchase made before initialize() still reaches the app
    // events.
    if (IAppEventForwarder* forwarder = appEvents()) {
        forwarder->postBusinessEvent(params);
    }
    if (isSetUp()) {
        gameAnalytics()->postBusinessEvent(params, sendNow);
        postAppsFlyerPurchaseEvent(params);
    }
}

void AnalyticsHandler::postAppsFlyerPurchaseEvent(const Params& params) {
    // Builds the message from a copy, so the caller's map stays intact.
    sendMessageWithParams("postAppsFlyerPurchaseEvent", Value(ValueMap(params)), kJavaReceiver);
}

void AnalyticsHandler::postToOtherAnalytics(const std::string& name, const Params& params) {
    sendMessageWithParams("postCustomEvent",
                          Value(ValueMap{{"eventName", Value(name)}, {"eventParams", Value(ValueMap(params))}}),
                          kJavaReceiver);
}

void AnalyticsHandler::postErrorEvent(const std::map<std::string, std::string>& fields, bool sendNow) {
    AnalyticsHandler* handler = getInstance();
    handler->m_errorEvents.push_back(ErrorEvent{fields, sendNow});
    // Trims from the front, so the oldest goes first: with 100 kept, the 101st error pushes out
    // the first. Recording comes before the set-up check, which is why early errors appear in the
    // record although they are not sent.
    while (handler->m_errorEvents.size() > kErrorEventRecordSize) {
        handler->m_errorEvents.pop_front();
    }
    if (handler->isInitialized()) {
        handler->m_gameAnalytics->postErrorEvent(fields, sendNow);
    }
}

void AnalyticsHandler::postNonFatalError(Params params) {
    // Called for its side effect alone: the first use creates the instance, and its constructor
    // registers the Java callback.
    getInstance();
    sendMessageWithParams("_postNonFatalError", Value(ValueMap(std::move(params))), kJavaReceiver);
}

void AnalyticsHandler::setCrashlyticsCustomKey(const std::string& key, const std::string& value) {
    getInstance();
    sendMessageWithParams("_setCrashlyticsCustomKey", Value(ValueMap{{"key", Value(key)}, {"value", Value(value)}}),
                          kJavaReceiver);
}

void AnalyticsHandler::postCrashlyticsCustomLog(const std::string& message) {
    getInstance();
    sendMessageWithParams("_postCrashlyticsCustomLog", Value(ValueMap{{"message", Value(message)}}), kJavaReceiver);
}

// ---- DeltaDNA events -----------------------------------------------------------------------------

void AnalyticsHandler::addPlayerContext(ValueMap& params) const {
    // Without a delegate the event still goes out, just without the two context keys.
    if (!m_delegate) {
        return;
    }
    // Assignment through `[]` overwrites, so a "userXP" or "userLevel" supplied by the caller is
    // replaced by the delegate's current value. The level sent is the result of getCurrentStars().
    params["userXP"] = Value(m_delegate->getCurrentPlayerXP());
    params["userLevel"] = Value(m_delegate->getCurrentStars());
}

// Makes one product map per reward, in order. Two rewards in the same currency stay separate
// entries, and an empty list gives an empty array.
Value AnalyticsHandler::rewardProducts(const std::vector<Reward>& rewards) {
    engine::ValueVector products;
    products.reserve(rewards.size());
    for (const Reward& reward : rewards) {
        // `long long` and `int64_t` can be distinct types of the same width; the cast settles
        // which Value constructor is used.
        products.emplace_back(ValueMap{{"virtualCurrencyAmount", Value(static_cast<int64_t>(reward.amount))},
                                       {"virtualCurrencyName", Value(currencyName(reward.currency))},
                                       {"virtualCurrencyType", Value(currencyType(reward.currency))}});
    }
    return Value(std::move(products));
}

void AnalyticsHandler::sendDeltaDNAEvent(ValueMap message) {
    sendMessageWithParams("_postDeltaDNAEvent", Value(std::move(message)), kJavaReceiver);
}

void AnalyticsHandler::postGeneralEvent(const std::string& name) {
    AnalyticsHandler* handler = getInstance();
    if (!handler->isInitialized()) {
        return;
    }
    ValueMap params;
    handler->addPlayerContext(params);
    sendDeltaDNAEvent(ValueMap{{"eventName", Value(name)}, {"eventParams", Value(std::move(params))}});
}

void AnalyticsHandler::postGeneralEvent(const std::string& name, Params& params) {
    AnalyticsHandler* handler = getInstance();
    if (!handler->isInitialized()) {
        return;
    }
    // `params` belongs to the caller, so the context keys remain in it after the call. Before
    // set-up the method returns above and the map is untouched.
    handler->addPlayerContext(params);
    // Copied rather than moved because the caller may go on using its map.
    sendDeltaDNAEvent(ValueMap{{"eventName", Value(name)}, {"eventParams", Value(ValueMap(params))}});
}

void AnalyticsHandler::postUIEvent(const std::string& uiName, const std::string& uiLocation,
                                   const std::string& uiType, const std::string& uiAction) {
    AnalyticsHandler* handler = getInstance();
    if (!handler->isInitialized()) {
        return;
    }
    ValueMap params{{"UIName", Value(uiName)},
                    {"UILocation", Value(uiLocation)},
                    {"UIType", Value(uiType)},
                    {"UIAction", Value(uiAction)}};
    handler->addPlayerContext(params);
    sendDeltaDNAEvent(ValueMap{{"eventName", Value("uiInteraction")}, {"eventParams", Value(std::move(params))}});
}

void AnalyticsHandler::postRewardEvent(const std::string& rewardName, const std::vector<Reward>& rewards) {
    AnalyticsHandler* handler = getInstance();
    if (!handler->isInitialized()) {
        return;
    }
    ValueMap params;
    handler->addPlayerContext(params);
    // "rewardName" sits beside "eventParams" at the top level of the message, not inside it; the
    // overloads below send no such key and use the caller's event name instead.
    sendDeltaDNAEvent(ValueMap{{"eventName", Value("bonusCollected")},
                               {"rewardName", Value(rewardName)},
                               {"eventParams", Value(std::move(params))},
                               {"rewardProducts", rewardProducts(rewards)}});
}

void AnalyticsHandler::postRewardEvent(const std::string& eventName, Params& params,
                                       const std::vector<Reward>& rewards) {
    AnalyticsHandler* handler = getInstance();
    if (!handler->isInitialized()) {
        return;
    }
    handler->addPlayerContext(params);
    // The explicit copy is what lets sendRewardEvent() consume a map while the caller keeps its
    // own, now with the context keys added.
    sendRewardEvent(eventName, Params(params), rewards);
}

// Chosen for temporaries and for `std::move`. Once set up, the caller's map is moved from and
// should not be read again; before set-up it is left as it was.
void AnalyticsHandler::postRewardEvent(const std::string& eventName, Params&& params,
                                       const std::vector<Reward>& rewards) {
    AnalyticsHandler* handler = getInstance();
    if (!handler->isInitialized()) {
        return;
    }
    handler->addPlayerContext(params);
    sendRewardEvent(eventName, std::move(params), rewards);
}

void AnalyticsHandler::sendRewardEvent(const std::string& eventName, ValueMap&& params,
                                       const std::vector<Reward>& rewards) {
    // Filled entry by entry: a braced list would copy every value, the parameters' map whole.
    ValueMap message;
    message.emplace("eventName", Value(eventName));
    // Takes the map's contents over, so the player context must already be in `params` by this
    // point.
    message.emplace("eventParams", Value(std::move(params)));
    message.emplace("rewardProducts", rewardProducts(rewards));
    sendDeltaDNAEvent(std::move(message));
}

void AnalyticsHandler::_postGeneralEvent(engine::Node* /*node*/, Value value) {
    // Null passes as "no parameters"; a string, number or array is stopped here.
    if (!value.isNull() && !value.isMap()) {
        engine::log(engine::LogLevel::Warn, kTag,
                    "\"postGeneralEvent\" from the Java part carries no parameter map; not forwarded");
        return;
    }
    // The value is itself the whole message, so it must already have the layout the receiver
    // expects: no event name, wrapper or player context is added.
    sendMessageWithParams("_postDeltaDNAEvent", std::move(value), kJavaReceiver);
}
