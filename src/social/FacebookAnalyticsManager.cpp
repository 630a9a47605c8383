/*
 * Turns analytics events into messages for the Java part. Business events are looked up in a fixed
 * table to find the method to call, and an unlisted name sends nothing; custom events go out under
 * one of two message names, depending on whether they carry one value or a set of pairs. No state
 * is kept between calls.
 */
#include "social/FacebookAnalyticsManager.h"

#include <utility>

#include "core/AnalyticsConstants.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookHandler.h"

namespace {

// The app-event method for each business event name.
const char* appEventMethodFor(const std::string& eventName) {
    // The table keeps the addresses of the name constants and reads them only when comparing, so
    // building it copies no strings. A new business event needs a row here to be sent at all.
    static const std::pair<const std::string*, const char*> kMethods[] = {
        {&BusinessEvents::ACHIEVEMENT_UNLOCKED, "logAchievementUnlocked"},
        {&BusinessEvents::ADD_TO_CART, "logAddToCart"},
        {&BusinessEvents::COMPLETE_REGISTRATION, "logCompleteRegistration"},
        {&BusinessEvents::CONTENT_VIEW, "logContentView"},
        {&BusinessEvents::INITIATED_CHECKOUT, "logInitiatedCheckout"},
        {&BusinessEvents::LEVEL_ACHIEVED, "logLevelAchieved"},
        {&BusinessEvents::PURCHASE, "logPurchase"},
        {&BusinessEvents::RATE, "logRate"},
    };
    for (const auto& [name, method] : kMethods) {
        if (*name == eventName) {
            return method;
        }
    }
    return nullptr;
}

}  // namespace

void FacebookAnalyticsManager::postBusinessEvent(std::unordered_map<std::string, engine::Value>& params) {
    const auto found = params.find(BusinessEventParams::EVENT_NAME);
    const std::string eventName = found != params.end() && found->second.isString() ? found->second.asString() : "";
    if (const char* method = appEventMethodFor(eventName)) {
        // The parameters are copied, so the caller's map is left as it was; the copy still
        // contains the event name itself.
        sendMessageWithParams(method, engine::Value(engine::ValueMap(params.begin(), params.end())),
                              FacebookHandler::kJavaReceiver);
    }
}

void FacebookAnalyticsManager::postCustomEvent(const std::string& name, const std::string& value) {
    sendMessageWithParams("logCustomEvent",
                          engine::Value(engine::ValueMap{{"event_name", engine::Value(name)},
                                                         {"event_value", engine::Value(value)}}),
                          FacebookHandler::kJavaReceiver);
}

void FacebookAnalyticsManager::postCustomEvent(const std::string& name,
                                               const std::map<std::string, std::string>& params) {
    engine::ValueMap eventParams;
    // Keys of a std::map are unique, so emplace() drops no pair.
    for (const auto& [key, value] : params) {
        eventParams.emplace(key, engine::Value(value));
    }
    sendMessageWithParams("postCustomEvent",
                          engine::Value(engine::ValueMap{{"event_name", engine::Value(name)},
                                                         {"event_params", engine::Value(std::move(eventParams))}}),
                          FacebookHandler::kJavaReceiver);
}

void FacebookAnalyticsManager::postErrorEvent(const std::map<std::string, std::string>& /*params*/) {}
