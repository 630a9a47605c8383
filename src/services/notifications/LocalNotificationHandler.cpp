/*
 * Keeps reminders in memory and hands them to the Java side through the native bridge when the
 * register event fires. The cancel event sends a cancel-all message but leaves the list as it is,
 * so the next register event sends the remaining reminders again. The static methods reach the
 * single instance through getInstance, which also installs the two listeners on first use. Since
 * time passes between adding a reminder and sending it, the delay sent is worked out afresh from
 * the stored time stamp.
 */
#include "services/notifications/LocalNotificationHandler.h"

#include <algorithm>
#include <cmath>

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"
#include "services/notifications/LocalNotificationModel.h"

namespace {
// The returned listener carries a reference of its own, which the destructor gives back.
engine::EventListener* listen(const char* event, int priority, std::function<void()> reaction) {
    engine::CustomEventListener* listener =
        engine::CustomEventListener::create(event, [reaction = std::move(reaction)](engine::CustomEvent*) { reaction(); });
    listener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    return listener;
}
}  // namespace

LocalNotificationHandler* LocalNotificationHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

bool LocalNotificationHandler::init() {
    m_cancelListener = listen(kCancelEvent, 1, [] { cancelAllLocalNotifications(); });
    m_registerListener = listen(kRegisterEvent, 5, [] {
        // Read when the event fires, so a changed setting counts from the next event on; with
        // nothing stored, reminders are on.
        if (engine::KeyValueStore::getInstance()->getBool(kEnabledKey, true)) {
            registerLocalNotificationsOnDevice();
        }
    });
    return true;
}

LocalNotificationHandler::~LocalNotificationHandler() {
    for (engine::EventListener* listener : {m_cancelListener, m_registerListener}) {
        if (listener == nullptr) {
            continue;
        }
        // Listeners of an engine that is gone were dropped with it; ours stay valid until released.
        if (engine::Director::hasInstance()) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
        listener->release();
    }
}

void LocalNotificationHandler::initialize() {
    getInstance()->setupEasyNDK();
    cancelAllLocalNotifications();
}

void LocalNotificationHandler::setupEasyNDK() const {
    CommonModuleUtils::setupEasyNDK("com/modules/localnotification/ModuleLocalNotification", "initialize", true);
}

void LocalNotificationHandler::cancelAllLocalNotifications() {
    // Called for its effect alone: it makes sure that the instance and its listeners exist.
    getInstance();
    sendMessageWithParams("cancelAllLocalNotifications", engine::Value(), kJavaReceiver);
}

// Nothing reaches the device here; the entry waits for the next registration. An entry with the
// same key is replaced, and its time starts anew. The delay must be above zero because
// remainingDelay takes a remainder by it.
void LocalNotificationHandler::registerLocalNotification(const std::string& key, const std::string& bodyText,
                                                         double delay, bool shouldLoop) {
    GAME_ASSERT(delay > 0, "Delay should be greater then 0");
    GAME_ASSERT(!key.empty(), "Notification Key cant be Empty String");
    LocalNotificationHandler* handler = getInstance();
    handler->removeNotificationModelForKey(key);
    auto model = std::make_shared<LocalNotificationModel>();
    model->setKey(key);
    model->setBodyText(bodyText);
    model->setTimeStamp(handler->getCurrentTimeInSeconds());
    model->setDelay(delay);
    model->setShouldLoop(shouldLoop);
    handler->m_notifications.push_back(std::move(model));
}

// Takes the entry off the list only and sends no message to the device.
void LocalNotificationHandler::cancelNotification(const std::string& key) {
    GAME_ASSERT(!key.empty(), "Notification Key cant be Empty String");
    getInstance()->removeNotificationModelForKey(key);
}

void LocalNotificationHandler::removeNotificationModelForKey(const std::string& key) {
    std::erase_if(m_notifications, [&key](const auto& model) { return model->getKey() == key; });
}

void LocalNotificationHandler::filterExpiredNotifications() {
    const double now = static_cast<double>(getCurrentTimeInSeconds());
    // A one-time reminder stamped 1000 with delay 60 is kept at 1059 and dropped at 1060, the
    // moment its remaining delay would reach zero. Looping ones stay until cancelled or replaced.
    std::erase_if(m_notifications, [now](const auto& model) {
        return !model->getShouldLoop() && now - static_cast<double>(model->getTimeStamp()) >= model->getDelay();
    });
}

// For a looping reminder stamped 1000 with delay 60: at 1020 the first showing is 40 away; at 1150
// the elapsed 150 leaves a remainder of 30, so 30 remain; at 1120 the remainder is 0 and the
// answer is 60.
double LocalNotificationHandler::remainingDelay(const LocalNotificationModel& model, long now) {
    const double elapsed = static_cast<double>(now) - static_cast<double>(model.getTimeStamp());
    const double delay = model.getDelay();
    if (!model.getShouldLoop() || elapsed < delay) {
        return delay - elapsed;
    }
    // A looping reminder whose first showing has passed: the device repeats it every delay, so
    // the next showing is the rest of the current period (a whole period when exactly on one).
    return delay - std::fmod(elapsed, delay);
}

void LocalNotificationHandler::registerLocalNotificationsOnDevice() {
    LocalNotificationHandler* handler = getInstance();
    // Filtering comes before the empty test, so a list of nothing but expired reminders sends no
    // message at all.
    handler->filterExpiredNotifications();
    if (handler->m_notifications.empty()) {
        return;
    }
    // Copies the list but shares the models; the entries stay in m_notifications after sending.
    const std::vector<std::shared_ptr<LocalNotificationModel>> entries = handler->m_notifications;
    engine::ValueVector notifications;
    notifications.reserve(entries.size());
    for (const auto& model : entries) {
        const long now = handler->getCurrentTimeInSeconds();
        notifications.push_back(engine::Value(engine::ValueMap{
            {"NOTIFICATION_KEY", engine::Value(model->getKey())},
            {"NOTIFICATION_BODY", engine::Value(model->getBodyText())},
            {"NOTIFICATION_DELAY", engine::Value(remainingDelay(*model, now))},
            {"NOTIFICATION_SHOULD_LOOP", engine::Value(model->getShouldLoop())},
        }));
    }
    engine::ValueMap params{{"notifications", engine::Value(std::move(notifications))}};
    sendMessageWithParams("registerNotifications", engine::Value(std::move(params)), kJavaReceiver);
}

// The cast drops fractions, so time stamps and elapsed times are whole seconds.
long LocalNotificationHandler::getCurrentTimeInSeconds() const { return static_cast<long>(engine::Clock::nowTime()); }
