#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-module-LocalNotification": the device's list of scheduled reminders.
// "registerNotifications" schedules each entry (an entry with a key already scheduled replaces
// it); "cancelAllLocalNotifications" empties the list. A looping reminder repeats every delay.
class LocalNotificationReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-module-LocalNotification";

    struct Scheduled {
        std::string key;
        std::string body;
        double delay = 0;  // seconds from the hand-over
        bool shouldLoop = false;
    };

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    std::vector<Scheduled> scheduled() const;
    int cancelCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Scheduled> m_scheduled;
    int m_cancelCount = 0;
};

}  // namespace platform
