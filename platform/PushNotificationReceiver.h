#pragma once

#include <mutex>
#include <string>

#include "engine/services/Value.h"
#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-pushmanager": the push service's view of this player, its tags and whether
// it is subscribed (it is until told otherwise).
class PushNotificationReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-pushmanager";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    engine::ValueMap tags() const;
    bool isSubscribed() const;
    // How often the app asked to open its system settings page ("openSettingsApp").
    int settingsAppOpenCount() const;
    // How often the app asked for the system's notification permission ("getSystemPermissionStatus").
    int permissionStatusRequestCount() const;

private:
    mutable std::mutex m_mutex;
    engine::ValueMap m_tags;
    bool m_subscribed = true;
    int m_settingsAppOpenCount = 0;
    int m_permissionStatusRequestCount = 0;
};

}  // namespace platform
