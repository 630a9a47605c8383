#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "platform/JavaReceiver.h"

namespace platform {

// A user the desktop's social login reports when it is set to succeed.
struct FacebookUser {
    std::string userId;
    std::string userName;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string accessToken;
};

// "ndk-receiver-module-Facebook": the social network. The desktop has none, so it keeps no login
// ("checkLoginStatus" answers "onLoginStatusResult" {}), fails every "login" ("onLoginResult"
// {"error": kLoginUnavailable, "code": 0}) unless a user is set, whose data it then answers,
// answers "logout" with "onLogoutResult", every invite with an error, and reports no messenger
// app. App events ("logPurchase", "postCustomEvent", ...) are only recorded.
class FacebookReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-module-Facebook";
    static constexpr const char* kModuleClass = "com/modules/facebook/ModuleFacebook";
    static constexpr const char* kLoginUnavailable = "Social login is not available on this device";
    static constexpr const char* kInviteUnavailable = "App invites are not available on this device";

    struct AppEvent {
        std::string method;
        engine::Value params;
    };

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    // Logins succeed as this user from now on; none: they fail again.
    void setLoginUser(std::optional<FacebookUser> user);
    // The parameters of every "login", in order.
    std::vector<engine::ValueMap> loginRequests() const;
    std::vector<AppEvent> appEvents() const;

private:
    engine::Value loginAnswer() const;

    mutable std::mutex m_mutex;
    std::optional<FacebookUser> m_user;
    std::vector<engine::ValueMap> m_loginRequests;
    std::vector<AppEvent> m_appEvents;
};

}  // namespace platform
