/*
 * Checks what the desktop social module answers to login, logout, invite and messenger requests,
 * and what it records for the test to read. Messages go in through send() and answers are
 * collected as JSON text, of which lastCallHas() searches the newest. Without a set user, login is
 * answered with an error; setting a user turns the same request into a successful login until the
 * user is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "platform/DesktopJavaPart.h"
#include "platform/FacebookReceiver.h"

namespace {

// The desktop social module, its calls into the native side kept as texts.
class FacebookReceiverTest : public ::testing::Test {
protected:
    FacebookReceiverTest() : javaPart([this](const std::string& json) { nativeCalls.push_back(json); }) {}

    // Here the parameters are given without a leading comma; it is added when they are not empty,
    // so that the object stays valid JSON in both cases.
    void send(const std::string& method, const std::string& params = "") {
        javaPart.receiveCppMessage(R"({"calling_method_name":")" + method + R"(","calling_method_params":{)" +
                                   R"("ndkIdentifier":"ndk-receiver-module-Facebook")" +
                                   (params.empty() ? "" : "," + params) + "}}");
    }
    // Gives false when no call has come yet, so it can be used before the first answer. Older
    // calls are not searched.
    bool lastCallHas(const std::string& part) const {
        return !nativeCalls.empty() && nativeCalls.back().find(part) != std::string::npos;
    }

    engine::testing::Harness harness;
    // Must stay above javaPart, whose callback appends to it.
    std::vector<std::string> nativeCalls;
    platform::DesktopJavaPart javaPart;
};

TEST_F(FacebookReceiverTest, WithoutASocialNetworkEachRequestGetsItsPlainAnswer) {
    const struct {
        const char* method;
        std::vector<std::string> answer;  // parts of the native call
    } cases[] = {
        {"checkLoginStatus", {R"("onLoginStatusResult")", R"({})"}},
        {"login",
         {R"("onLoginResult")", R"("error":"Social login is not available on this device")", R"("code":0)"}},
        {"logout", {R"("onLogoutResult")"}},
        {"showAppInviteDialog", {R"("onAppInviteResult")", R"("error":)", R"("code":0)"}},
        {"FBMessengerInstallStatus", {R"("onFBMessengerInstallStatusResult")", R"("FBMessengerInstallStatus":false)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Answers pile up over the cases, so the count is taken before each request to show that
        // it adds exactly one.
        const size_t before = nativeCalls.size();
        send(c.method);
        ASSERT_EQ(nativeCalls.size(), before + 1);
        for (const std::string& part : c.answer) {
            EXPECT_TRUE(lastCallHas(part)) << nativeCalls.back();
        }
    }
    // The refused login is recorded too; the other four requests do not count as logins.
    EXPECT_EQ(javaPart.facebook().loginRequests().size(), 1u);
}

TEST_F(FacebookReceiverTest, ASetUserLogsInWithItsDataUntilItIsCleared) {
    // The fields go by position: identifier, full name, first name, last name, mail and access
    // token. Swapping two of them would still compile, and the parts below would catch it.
    javaPart.facebook().setLoginUser(platform::FacebookUser{"fb-7", "Ann Lee", "Ann", "Lee", "ann@example.invalid", "tok"});
    send("login", R"("behaviour":1)");
    ASSERT_EQ(nativeCalls.size(), 1u);
    for (const char* part : {R"("userID":"fb-7")", R"("userName":"Ann Lee")", R"("userFirstName":"Ann")",
                             R"("userLastName":"Lee")", R"("userEmail":"ann@example.invalid")", R"("accessToken":"tok")"}) {
        EXPECT_TRUE(lastCallHas(part)) << part;
    }
    EXPECT_FALSE(lastCallHas(R"("error")"));
    const auto requests = javaPart.facebook().loginRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("behaviour").asInt(), 1);
    // The receiver's name served to route the message and is taken out before the request is kept.
    EXPECT_EQ(requests[0].count("ndkIdentifier"), 0u);

    // Clearing the user brings back the error answer for the same request, so no login state stays
    // behind.
    javaPart.facebook().setLoginUser(std::nullopt);
    send("login", R"("behaviour":1)");
    EXPECT_TRUE(lastCallHas(R"("error":"Social login is not available on this device")"));
}

TEST_F(FacebookReceiverTest, AppEventsAreRecordedAndNotAnswered) {
    send("logPurchase", R"("event_name":"purchase","amount":3)");
    send("postCustomEvent", R"("event_name":"spin","event_params":{"a":"1"})");
    send("logCustomEvent", R"("event_name":"spin","event_value":"x")");
    // These three messages are one-way: they land in appEvents() in the order sent, and nothing
    // goes back to the native side.
    EXPECT_TRUE(nativeCalls.empty());
    const auto events = javaPart.facebook().appEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].method, "logPurchase");
    EXPECT_EQ(events[0].params.asValueMap().at("amount").asInt(), 3);
    EXPECT_EQ(events[0].params.asValueMap().count("ndkIdentifier"), 0u);
    EXPECT_EQ(events[1].method, "postCustomEvent");
    EXPECT_EQ(events[2].method, "logCustomEvent");
}

TEST_F(FacebookReceiverTest, TheSocialModuleClassStartsInStaticForm) {
    EXPECT_TRUE(javaPart.callStaticVoidMethod(platform::FacebookReceiver::kModuleClass, "initialize"));
}

}  // namespace
