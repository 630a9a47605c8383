#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "services/notifications/LocalNotificationModel.h"
#include "services/notifications/PushNotificationManager.h"
#include "ServicesTestSupport.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using servicestest::ServicesTest;

namespace {

using Handler = LocalNotificationHandler;

class NotificationsTest : public ServicesTest {
protected:
    void goToBackground() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Handler::kRegisterEvent);
    }
    // The "notifications" of every "registerNotifications" message sent so far.
    std::vector<ValueVector> handedOver() const {
        std::vector<ValueVector> result;
        for (const auto& message : javaPart->messagesNamed("registerNotifications")) {
            EXPECT_EQ(message.receiver, Handler::kJavaReceiver);
            result.push_back(message.params.asValueMap().at("notifications").asValueVector());
        }
        return result;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& model : Handler::getInstance()->getNotifications()) result.push_back(model->getKey());
        return result;
    }
};

TEST_F(NotificationsTest, BrokenPreconditionsReportTheirRule) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"zero delay", [] { Handler::registerLocalNotification("k", "b", 0, false); }, "Delay should be greater then 0"},
        {"negative delay", [] { Handler::registerLocalNotification("k", "b", -5, true); }, "Delay should be greater then 0"},
        {"empty key", [] { Handler::registerLocalNotification("", "b", 10, false); }, "Notification Key cant be Empty String"},
        {"cancel with empty key", [] { Handler::cancelNotification(""); }, "Notification Key cant be Empty String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no contract violation";
        } catch (const engine::ContractViolation& violation) {
            EXPECT_STREQ(violation.what(), c.message);
        }
    }
    EXPECT_TRUE(Handler::getInstance()->getNotifications().empty());
}

TEST_F(NotificationsTest, InitializeStartsTheJavaModuleAndCancelsEveryDeviceNotification) {
    Handler::initialize();
    auto calls = javaPart->methodCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, "com/modules/localnotification/ModuleLocalNotification");
    EXPECT_EQ(calls[0].method, "initialize");
    EXPECT_TRUE(calls[0].isStatic);
    auto messages = javaPart->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              R"({"calling_method_name":"cancelAllLocalNotifications","calling_method_params":{"ndkIdentifier":"ndk-receiver-module-LocalNotification"}})");
}

TEST_F(NotificationsTest, ARegisteredKeyKeepsOnlyTheNewerEntryAtTheEnd) {
    Handler::registerLocalNotification("a", "first", 50, false);
    harness.advanceClock(10);
    Handler::registerLocalNotification("b", "other", 50, false);
    harness.advanceClock(10);
    Handler::registerLocalNotification("a", "second", 80, true);

    EXPECT_EQ(keys(), (std::vector<std::string>{"b", "a"}));
    const auto& newer = *Handler::getInstance()->getNotifications().back();
    EXPECT_EQ(newer.getBodyText(), "second");
    EXPECT_EQ(newer.getDelay(), 80);
    EXPECT_TRUE(newer.getShouldLoop());
    EXPECT_EQ(newer.getTimeStamp(), static_cast<long>(engine::Clock::nowTime()));

    Handler::cancelNotification("missing");  // changes nothing, sends nothing
    Handler::cancelNotification("b");
    EXPECT_EQ(keys(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(javaPart->messages().empty());
}

TEST_F(NotificationsTest, TheHandOverCarriesTheRemainingDelay) {
    Handler::registerLocalNotification("bonus", "Your bonus is ready", 100, false);
    harness.advanceClock(30);
    goToBackground();

    auto lists = handedOver();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0], Value(ValueMap{{"NOTIFICATION_KEY", Value("bonus")},
                                          {"NOTIFICATION_BODY", Value("Your bonus is ready")},
                                          {"NOTIFICATION_DELAY", Value(70.0)},
                                          {"NOTIFICATION_SHOULD_LOOP", Value(false)}}));
    // The list stays: the next trip out hands the same reminder over with less time left.
    harness.advanceClock(20);
    goToBackground();
    ASSERT_EQ(handedOver().size(), 2u);
    EXPECT_EQ(handedOver()[1][0].asValueMap().at("NOTIFICATION_DELAY"), Value(50.0));
}

TEST_F(NotificationsTest, ExpiryOfPlainAndLoopingReminders) {
    struct Case {
        double delay;
        double elapsed;
        bool loop;
        double expectedDelay;  // negative: not handed over, dropped from the list
    };
    const Case cases[] = {
        {100, 99, false, 1},     {100, 100, false, -1},  {100, 250, false, -1},
        {100, 30, true, 70},     {100, 100, true, 100},  {100, 250, true, 50},
        {10, 0, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delay " << c.delay << " elapsed " << c.elapsed << " loop " << c.loop);
        Handler::destroyInstance();
        javaPart->clear();
        Handler::registerLocalNotification("k", "b", c.delay, c.loop);
        harness.advanceClock(c.elapsed);
        goToBackground();
        if (c.expectedDelay < 0) {
            EXPECT_TRUE(handedOver().empty());  // not even an empty list
            EXPECT_TRUE(Handler::getInstance()->getNotifications().empty());
        } else {
            ASSERT_EQ(handedOver().size(), 1u);
            EXPECT_EQ(handedOver()[0][0].asValueMap().at("NOTIFICATION_DELAY"), Value(c.expectedDelay));
            EXPECT_EQ(keys(), (std::vector<std::string>{"k"}));
        }
    }
}

TEST_F(NotificationsTest, OnlyLiveEntriesAreHandedOverInListOrder) {
    Handler::registerLocalNotification("short", "s", 5, false);
    Handler::registerLocalNotification("long", "l", 500, false);
    Handler::registerLocalNotification("loop", "o", 60, true);
    harness.advanceClock(5);
    goToBackground();
    auto lists = handedOver();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[0][0].asValueMap().at("NOTIFICATION_KEY"), Value("long"));
    EXPECT_EQ(lists[0][1].asValueMap().at("NOTIFICATION_KEY"), Value("loop"));
    EXPECT_EQ(lists[0][1].asValueMap().at("NOTIFICATION_SHOULD_LOOP"), Value(true));
}

TEST_F(NotificationsTest, SwitchedOffNotificationsSendNothingAndKeepTheList) {
    Handler::registerLocalNotification("k", "b", 100, false);
    engine::KeyValueStore::getInstance()->setBool(Handler::kEnabledKey, false);
    goToBackground();
    EXPECT_TRUE(javaPart->messages().empty());
    EXPECT_EQ(keys(), (std::vector<std::string>{"k"}));

    engine::KeyValueStore::getInstance()->setBool(Handler::kEnabledKey, true);
    goToBackground();
    EXPECT_EQ(handedOver().size(), 1u);
}

TEST_F(NotificationsTest, ComingBackCancelsTheDeviceCopiesAndKeepsTheList) {
    Handler::registerLocalNotification("k", "b", 100, false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Handler::kCancelEvent);
    EXPECT_EQ(javaPart->messagesNamed("cancelAllLocalNotifications").size(), 1u);
    EXPECT_EQ(keys(), (std::vector<std::string>{"k"}));
}

TEST_F(NotificationsTest, ListenersHaveTheirFixedPriorities) {
    // A listener registered before the handler at the handler's priority runs before it, one at the
    // next priority runs after it: together they pin the handler's priority exactly.
    struct Case {
        const char* event;
        int priority;
        const char* method;
    };
    const Case cases[] = {{Handler::kCancelEvent, 1, "cancelAllLocalNotifications"},
                          {Handler::kRegisterEvent, 5, "registerNotifications"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Handler::destroyInstance();
        javaPart->clear();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        size_t seenBefore = 99;
        size_t seenAfter = 99;
        auto* same = engine::CustomEventListener::create(
            c.event, [&](engine::CustomEvent*) { seenBefore = javaPart->messagesNamed(c.method).size(); });
        auto* next = engine::CustomEventListener::create(
            c.event, [&](engine::CustomEvent*) { seenAfter = javaPart->messagesNamed(c.method).size(); });
        dispatcher->addEventListenerWithFixedPriority(same, c.priority);
        dispatcher->addEventListenerWithFixedPriority(next, c.priority + 1);
        Handler::registerLocalNotification("k", "b", 100, false);  // creates the handler
        dispatcher->dispatchCustomEvent(c.event);
        EXPECT_EQ(seenBefore, 0u);
        EXPECT_EQ(seenAfter, 1u);
        dispatcher->removeEventListener(same);
        dispatcher->removeEventListener(next);
    }
}

TEST_F(NotificationsTest, TheDesktopJavaPartSchedulesAndCancelsWhatItGets) {
    auto desktop = std::make_shared<platform::DesktopJavaPart>(nullptr);
    platform::JavaPart::install(desktop);
    Handler::initialize();
    Handler::registerLocalNotification("a", "A", 100, false);
    Handler::registerLocalNotification("b", "B", 60, true);
    harness.advanceClock(10);
    goToBackground();
    auto scheduled = desktop->localNotifications().scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].key, "a");
    EXPECT_EQ(scheduled[0].delay, 90.0);
    EXPECT_EQ(scheduled[1].key, "b");
    EXPECT_TRUE(scheduled[1].shouldLoop);
    goToBackground();  // the same keys again replace what is scheduled
    EXPECT_EQ(desktop->localNotifications().scheduled().size(), 2u);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Handler::kCancelEvent);
    EXPECT_TRUE(desktop->localNotifications().scheduled().empty());
    EXPECT_EQ(desktop->localNotifications().cancelCount(), 2);
    EXPECT_EQ(desktop->initializedModules(),
              (std::vector<std::string>{"com/modules/localnotification/ModuleLocalNotification.initialize"}));
}

// ---- Push subscription -------------------------------------------------------------------------

TEST_F(NotificationsTest, PushMessagesGoToThePushManager) {
    PushNotificationManager::deleteTags({"PLAYER_COINS", "PLAYER_GEMS", "PLAYER_COINS"});
    PushNotificationManager::postTags({});
    PushNotificationManager::postTags({{"PLAYER_COINS", Value("1200")}});
    PushNotificationManager::resubscribeNotifications();
    PushNotificationManager::unsubscribeNotifications();

    auto messages = javaPart->messages();
    ASSERT_EQ(messages.size(), 5u);
    const char* prefix = R"({"calling_method_name":)";
    EXPECT_EQ(messages[0].text, std::string(prefix) +
                                    R"("_deleteTags","calling_method_params":{"PLAYER_COINS":"delete","PLAYER_GEMS":"delete","ndkIdentifier":"ndk-receiver-pushmanager"}})");
    EXPECT_EQ(messages[1].text,
              std::string(prefix) + R"("_sendTags","calling_method_params":{"ndkIdentifier":"ndk-receiver-pushmanager"}})");
    EXPECT_EQ(messages[2].text, std::string(prefix) +
                                    R"("_sendTags","calling_method_params":{"PLAYER_COINS":"1200","ndkIdentifier":"ndk-receiver-pushmanager"}})");
    EXPECT_EQ(messages[3].method, "resubscribeNotifications");
    EXPECT_EQ(messages[4].method, "unsubscribeNotifications");
    EXPECT_EQ(messages[4].params, Value(ValueMap{{"ndkIdentifier", Value("ndk-receiver-pushmanager")}}));
}

TEST_F(NotificationsTest, TheDesktopPushServiceKeepsTagsAndSubscription) {
    auto desktop = std::make_shared<platform::DesktopJavaPart>(nullptr);
    platform::JavaPart::install(desktop);
    PushNotificationManager::postTags({{"PLAYER_COINS", Value("1")}, {"PLAYER_GEMS", Value("2")}});
    PushNotificationManager::postTags({{"PLAYER_COINS", Value("3")}});
    PushNotificationManager::deleteTags({"PLAYER_GEMS"});
    PushNotificationManager::unsubscribeNotifications();
    EXPECT_EQ(desktop->push().tags(), (ValueMap{{"PLAYER_COINS", Value("3")}}));
    EXPECT_FALSE(desktop->push().isSubscribed());
    PushNotificationManager::resubscribeNotifications();
    EXPECT_TRUE(desktop->push().isSubscribed());
}

}  // namespace
