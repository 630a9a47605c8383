/*
 * Checks two small records that the desktop receivers keep: how often the push permission was
 * queried, and the last watchdog time. Each test sends the same message twice, which shows that
 * the first record adds up while the second is overwritten.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/testing/Harness.h"
#include "platform/CommonReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "platform/PushNotificationReceiver.h"

namespace {

// The params text follows the receiver's name directly and so needs its own leading comma.
std::string to(const std::string& receiver, const std::string& method, const std::string& params = "") {
    return R"({"calling_method_name":")" + method + R"(","calling_method_params":{"ndkIdentifier":")" + receiver +
           "\"" + params + "}}";
}

TEST(LifeCycleMessages, ThePushReceiverCountsThePermissionQueriesOfEveryReturn) {
    engine::testing::Harness harness;
    platform::DesktopJavaPart javaPart(nullptr);
    EXPECT_EQ(javaPart.push().permissionStatusRequestCount(), 0);
    javaPart.receiveCppMessage(to(platform::PushNotificationReceiver::kName, "getSystemPermissionStatus"));
    javaPart.receiveCppMessage(to(platform::PushNotificationReceiver::kName, "getSystemPermissionStatus"));
    EXPECT_EQ(javaPart.push().permissionStatusRequestCount(), 2);
    // Asking for the status is counted apart from opening the settings app.
    EXPECT_EQ(javaPart.push().settingsAppOpenCount(), 0);
}

TEST(LifeCycleMessages, TheCommonReceiverKeepsTheLastWatchdogTime) {
    engine::testing::Harness harness;
    platform::DesktopJavaPart javaPart(nullptr);
    EXPECT_FALSE(javaPart.common().watchDogTimer().has_value());
    javaPart.receiveCppMessage(to(platform::CommonReceiver::kName, "setWatchDogTimer", R"(,"watchDogTimer":5000)"));
    javaPart.receiveCppMessage(to(platform::CommonReceiver::kName, "setWatchDogTimer", R"(,"watchDogTimer":7000)"));
    // The second time replaces the first: 7000, not 5000 or their sum.
    EXPECT_EQ(javaPart.common().watchDogTimer(), std::optional<int>(7000));
    EXPECT_FALSE(javaPart.common().loadingScreen().has_value());
}

}  // namespace
