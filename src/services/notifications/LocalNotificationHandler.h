#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace engine {
class EventListener;
}

class LocalNotificationModel;

// Keeps the reminders that game features register while the app runs and hands them to the
// device when the app goes to the background ("LOCAL_NOTIFICATION_REGISTER", only while the
// stored "areNotificationsEnabled" is true); the device's copies are cancelled at start-up and
// on "LOCAL_NOTIFICATION_CANCEL". The list is never stored. Main thread only.
class LocalNotificationHandler : public Singleton<LocalNotificationHandler> {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-module-LocalNotification";
    static constexpr const char* kCancelEvent = "LOCAL_NOTIFICATION_CANCEL";
    static constexpr const char* kRegisterEvent = "LOCAL_NOTIFICATION_REGISTER";
    static constexpr const char* kEnabledKey = "areNotificationsEnabled";

    static LocalNotificationHandler* getInstance();

    // Start-up: the Java module's initialisation, then every device notification is cancelled.
    static void initialize();
    void setupEasyNDK() const;

    static void cancelAllLocalNotifications();
    // Replaces any entry of the same key; the new one goes to the end of the list.
    static void registerLocalNotification(const std::string& key, const std::string& bodyText, double delay,
                                          bool shouldLoop);
    static void cancelNotification(const std::string& key);
    static void registerLocalNotificationsOnDevice();

    void removeNotificationModelForKey(const std::string& key);
    // Drops every reminder whose delay has passed. A looping one stays: it is handed over again
    // with the time left to its next showing.
    void filterExpiredNotifications();
    long getCurrentTimeInSeconds() const;

    const std::vector<std::shared_ptr<LocalNotificationModel>>& getNotifications() const { return m_notifications; }

    virtual ~LocalNotificationHandler();
    virtual bool init();

protected:
    friend class Singleton<LocalNotificationHandler>;
    LocalNotificationHandler() = default;

private:
    // Seconds until the entry is shown next, counted from `now`.
    static double remainingDelay(const LocalNotificationModel& model, long now);

    std::vector<std::shared_ptr<LocalNotificationModel>> m_notifications;
    engine::EventListener* m_cancelListener = nullptr;    // retained
    engine::EventListener* m_registerListener = nullptr;  // retained
};
