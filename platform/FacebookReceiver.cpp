/*
 * Sorts incoming messages by method name: event methods are recorded without an answer, "login" is
 * recorded and answered, and the other known methods get fixed answers. Answers go out through
 * javaPart.callNative before onMessage returns. The mutex guards the user, the login requests and
 * the events, and no answer is sent while it is held. A user given to setLoginUser counts for
 * logins handled afterwards, because loginAnswer reads it at that moment.
 */
#include "platform/FacebookReceiver.h"

#include <utility>

#include "platform/DesktopJavaPart.h"

namespace platform {

namespace {

using engine::Value;
using engine::ValueMap;

constexpr const char* kReceiverKey = "ndkIdentifier";

// The app-event methods ("logPurchase", "logCustomEvent", ...) and the parameter-map form; "login"
// and "logout" are requests of their own.
bool isAppEvent(const std::string& method) {
    // rfind with position 0 is a prefix test. onMessage asks this first, so without the two
    // exclusions "login" and "logout" would be recorded as events and never answered. A new
    // request whose name starts with "log" needs an exclusion as well.
    return (method.rfind("log", 0) == 0 && method != "login" && method != "logout") || method == "postCustomEvent";
}

ValueMap failure(const char* text) { return ValueMap{{"error", Value(text)}, {"code", Value(0)}}; }

}  // namespace

void FacebookReceiver::setLoginUser(std::optional<FacebookUser> user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_user = std::move(user);
}

std::vector<engine::ValueMap> FacebookReceiver::loginRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loginRequests;
}

std::vector<FacebookReceiver::AppEvent> FacebookReceiver::appEvents() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_appEvents;
}

// Reads m_user without locking: the caller must already hold m_mutex, which is not recursive.
engine::Value FacebookReceiver::loginAnswer() const {
    if (!m_user) {
        return Value(failure(kLoginUnavailable));
    }
    return Value(ValueMap{{"userID", Value(m_user->userId)},
                          {"userName", Value(m_user->userName)},
                          {"userFirstName", Value(m_user->firstName)},
                          {"userLastName", Value(m_user->lastName)},
                          {"userEmail", Value(m_user->email)},
                          {"accessToken", Value(m_user->accessToken)}});
}

bool FacebookReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    const std::string& method = message.method;
    if (isAppEvent(method)) {
        ValueMap params = message.params.isMap() ? message.params.asValueMap() : ValueMap();
        // Works on a copy of the parameters; the receiver's address served for routing and is not
        // part of what the event reports.
        params.erase(kReceiverKey);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_appEvents.push_back(AppEvent{method, Value(std::move(params))});
        return true;
    }
    if (method == "login") {
        ValueMap params = message.params.isMap() ? message.params.asValueMap() : ValueMap();
        params.erase(kReceiverKey);
        Value answer;
        {
            // The lock covers recording the request and choosing the answer, and ends before
            // callNative, so native code reacting to the result can call this receiver again
            // without deadlock.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loginRequests.push_back(std::move(params));
            answer = loginAnswer();
        }
        javaPart.callNative("onLoginResult", answer);
        return true;
    }
    if (method == "checkLoginStatus") {
        javaPart.callNative("onLoginStatusResult", Value(ValueMap()));
    } else if (method == "logout") {
        javaPart.callNative("onLogoutResult", Value(ValueMap()));
    } else if (method == "showAppInviteDialog") {
        javaPart.callNative("onAppInviteResult", Value(failure(kInviteUnavailable)));
    } else if (method == "FBMessengerInstallStatus") {
        javaPart.callNative("onFBMessengerInstallStatusResult",
                            Value(ValueMap{{"FBMessengerInstallStatus", Value(false)}}));
    } else {
        return false;
    }
    return true;
}

}  // namespace platform
