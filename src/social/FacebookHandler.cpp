#include "social/FacebookHandler.h"

#include <algorithm>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/IEngineDelegate.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/IAppEventForwarder.h"
#include "services/bridge/NDKHelper.h"
#include "core/AnalyticsConstants.h"

namespace {

// The app-event method for each business event name.
const char* appEventMethodFor(const std::string& eventName) {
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

class AppEventForwarder final : public IAppEventForwarder {
public:
    void postBusinessEvent(std::unordered_map<std::string, engine::Value>& params) override {
        FacebookHandler::postBusinessEvent(params);
    }
    void postCustomEvent(const std::string& name, const std::string& value) override {
        FacebookHandler::postCustomEvent(name, value);
    }
    void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        FacebookHandler::postCustomEvent(name, params);
    }
};

}  // namespace

void FacebookHandler::forwardAnalyticsAppEvents() {
    static AppEventForwarder forwarder;
    AnalyticsHandler::getInstance()->setAppEventForwarder(&forwarder);
}

void FacebookHandler::postBusinessEvent(std::unordered_map<std::string, engine::Value>& params) {
    const auto found = params.find(BusinessEventParams::EVENT_NAME);
    const std::string eventName = found != params.end() ? found->second.asString() : std::string();
    if (const char* method = appEventMethodFor(eventName)) {
        sendMessageWithParams(method, engine::Value(engine::ValueMap(params)), kJavaReceiver);
    }
}

void FacebookHandler::postCustomEvent(const std::string& name, const std::string& value) {
    sendMessageWithParams("logCustomEvent",
                          engine::Value(engine::ValueMap{{"event_name", engine::Value(name)},
                                                         {"event_value", engine::Value(value)}}),
                          kJavaReceiver);
}

void FacebookHandler::postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    engine::ValueMap eventParams;
    for (const auto& [key, value] : params) {
        eventParams.emplace(key, engine::Value(value));
    }
    sendMessageWithParams("postCustomEvent",
                          engine::Value(engine::ValueMap{{"event_name", engine::Value(name)},
                                                         {"event_params", engine::Value(std::move(eventParams))}}),
                          kJavaReceiver);
}

void FacebookHandler::addListener(IFacebookListener* listener) {
    if (listener != nullptr && std::find(s_listeners.begin(), s_listeners.end(), listener) == s_listeners.end()) {
        s_listeners.push_back(listener);
    }
}

void FacebookHandler::removeListener(IFacebookListener* listener) {
    s_listeners.erase(std::remove(s_listeners.begin(), s_listeners.end(), listener), s_listeners.end());
}

void FacebookHandler::setIncentivisedLogin(bool enabled, int reward) {
    s_incentivisedLoginEnabled = enabled;
    s_incentivisedLoginReward = reward;
}

void FacebookHandler::initialize(const std::shared_ptr<IEngineDelegate>& engine) {
    s_engineDelegate = engine;
    CommonModuleUtils::setupEasyNDK("com/modules/facebook/ModuleFacebook", "initialize", false);
}

void FacebookHandler::resetLoginState() {
    s_engineDelegate.reset();
    s_listeners.clear();
    s_userId.clear();
    setIncentivisedLogin(false, 0);
}

void FacebookHandler::showFacebookLoginUI(engine::Node* /*layer*/, bool /*showConnectOffer*/,
                                          const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

void FacebookHandler::askEmailPermission(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}
