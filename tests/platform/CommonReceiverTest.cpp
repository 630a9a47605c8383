/*
 * Sends the common module messages about the loading screen and feedback mail, then reads what the
 * receiver recorded. The loading screen test walks one state through its order: progress before a
 * show, show, progress, removal, late progress and a second show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "platform/CommonReceiver.h"
#include "platform/DesktopJavaPart.h"

namespace {

// A non-empty params text must start with a comma, since it follows the receiver's name inside the
// same object.
std::string toCommonModule(const std::string& method, const std::string& params = "") {
    return R"({"calling_method_name":")" + method +
           R"(","calling_method_params":{"ndkIdentifier":"ndk-receiver-common-module")" + params + "}}";
}

TEST(CommonReceiver, KeepsTheNativeLoadingScreenFromShowToRemoval) {
    engine::testing::Harness harness;
    // The callback is left null: the checks read the receiver's state and look at no native call.
    platform::DesktopJavaPart javaPart(nullptr);
    const platform::CommonReceiver& common = javaPart.common();

    javaPart.receiveCppMessage(toCommonModule("setLoadingUIProgress", R"(,"progress":5)"));
    EXPECT_FALSE(common.loadingScreen().has_value());  // nothing shown yet, nothing moves

    javaPart.receiveCppMessage(toCommonModule(
        "showLoadingUI",
        R"(,"xPos":998,"yPos":446,"width":600,"height":200,"screenWidth":2560,"screenHeight":1080)"));
    ASSERT_TRUE(common.isLoadingScreenShown());
    auto screen = common.loadingScreen();
    EXPECT_EQ(screen->xPos, 998);
    EXPECT_EQ(screen->yPos, 446);
    EXPECT_EQ(screen->width, 600);
    EXPECT_EQ(screen->height, 200);
    EXPECT_EQ(screen->screenWidth, 2560);
    EXPECT_EQ(screen->screenHeight, 1080);
    // Progress is unset after a show, which is different from a progress of 0.
    EXPECT_FALSE(screen->progress.has_value());

    javaPart.receiveCppMessage(toCommonModule("setLoadingUIProgress", R"(,"progress":42)"));
    javaPart.receiveCppMessage(toCommonModule("setLoadingUIProgress", R"(,"progress":97)"));
    EXPECT_EQ(common.loadingScreen()->progress, 97);

    // Removal keeps the record and marks it removed. The 100 that comes afterwards is dropped, so
    // the last value seen while shown, 97, stays.
    javaPart.receiveCppMessage(toCommonModule("removeLoadingUI"));
    javaPart.receiveCppMessage(toCommonModule("setLoadingUIProgress", R"(,"progress":100)"));
    EXPECT_FALSE(common.isLoadingScreenShown());
    EXPECT_TRUE(common.loadingScreen()->removed);
    EXPECT_EQ(common.loadingScreen()->progress, 97);

    // A new screen starts afresh.
    javaPart.receiveCppMessage(toCommonModule("showLoadingUI", R"(,"xPos":1,"yPos":2,"width":3,"height":4)"));
    EXPECT_TRUE(common.isLoadingScreenShown());
    EXPECT_FALSE(common.loadingScreen()->progress.has_value());
    // The second show leaves out the screen size. It reads as 0 and not as the earlier 2560, so
    // nothing carries over from the removed screen.
    EXPECT_EQ(common.loadingScreen()->screenWidth, 0);
}

TEST(CommonReceiver, RecordsEveryFeedbackMailAskedFor) {
    engine::testing::Harness harness;
    platform::DesktopJavaPart javaPart(nullptr);
    javaPart.receiveCppMessage(toCommonModule("sendFeedbackByMail", R"(,"email":"support@example.invalid")"));
    // A request without an address is still recorded, as an empty string, so the list length
    // equals the number of requests.
    javaPart.receiveCppMessage(toCommonModule("sendFeedbackByMail"));
    EXPECT_EQ(javaPart.common().feedbackMails(),
              (std::vector<std::string>{"support@example.invalid", ""}));
}

}  // namespace
