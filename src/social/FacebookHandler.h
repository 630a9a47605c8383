#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/Value.h"

class IEngineDelegate;
class IFacebookListener;

namespace engine {
class Node;
}

// The social module's app-event forwarding: analytics events logged as Facebook app events by
// the Java part (receiver "ndk-receiver-module-Facebook"), and what the lobby asks of the login:
// its listeners, whether a user is logged in and the reward of a first login. No login runs
// here: the login state is what the host or a test sets.
class FacebookHandler {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-module-Facebook";

    // Start-up: keeps the player's wallet as the social login sees it and asks the Java part's
    // social class to initialise ("initialize" of "com/modules/facebook/ModuleFacebook").
    static void initialize(const std::shared_ptr<IEngineDelegate>& engine);
    static const std::shared_ptr<IEngineDelegate>& getEngineDelegate() { return s_engineDelegate; }

    // Business events whose "event_name" is one of the eight business event names go out as
    // the matching app-event method with the whole map; any other name sends nothing.
    static void postBusinessEvent(std::unordered_map<std::string, engine::Value>& params);
    // "logCustomEvent" with {"event_name": name, "event_value": value}.
    static void postCustomEvent(const std::string& name, const std::string& value);
    // "postCustomEvent" with {"event_name": name, "event_params": the pairs as strings}.
    static void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params);

    // Makes the analytics entry point forward its app events here (the social login module
    // does this when it loads; tests that expect app events do it too).
    static void forwardAnalyticsAppEvents();

    // --- Login state ---------------------------------------------------------------------
    // A listener is added once; removing an unknown one is ignored.
    static void addListener(IFacebookListener* listener);
    static void removeListener(IFacebookListener* listener);
    static const std::vector<IFacebookListener*>& getListeners() { return s_listeners; }
    // True when the login data holds a non-empty user id.
    static bool isLoggedIn() { return !s_userId.empty(); }
    static void setLoggedInUserId(const std::string& userId) { s_userId = userId; }
    // Whether the first login is rewarded, and with how many coins (the Facebook settings).
    static bool isIncentivisedLoginEnabled() { return s_incentivisedLoginEnabled; }
    static int getIncentivisedLoginReward() { return s_incentivisedLoginReward; }
    static void setIncentivisedLogin(bool enabled, int reward);
    // Logged out, no reward, no listeners, no engine delegate.
    static void resetLoginState();

    // --- Login flows -------------------------------------------------------------------------
    // No login can start, so each flow ends at once, inside the call, showing and sending
    // nothing: the login UI as after a failed login, the e-mail permission as when nothing needs
    // asking.
    static void showFacebookLoginUI(engine::Node* layer, bool showConnectOffer, const std::function<void()>& callback);
    static void askEmailPermission(const std::function<void()>& callback);

private:
    static inline std::shared_ptr<IEngineDelegate> s_engineDelegate;
    static inline std::vector<IFacebookListener*> s_listeners;
    static inline std::string s_userId;
    static inline bool s_incentivisedLoginEnabled = false;
    static inline int s_incentivisedLoginReward = 0;
};
