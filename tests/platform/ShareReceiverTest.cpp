/*
 * Sends share requests as JSON text to the desktop Java part and checks the JSON calls it makes
 * back into the native side. The fixture gathers those calls in a vector through a callback given
 * to the Java part, so a test shares first and then searches the gathered texts. The share
 * module's own list of requests and the start of its class by name are checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "platform/DesktopJavaPart.h"
#include "platform/ShareReceiver.h"

namespace {

// The desktop share module, its calls into the native side kept as texts.
class ShareReceiverTest : public ::testing::Test {
protected:
    // The callback writes into nativeCalls, so that vector is declared before javaPart: it is
    // built earlier and destroyed later.
    ShareReceiverTest() : javaPart([this](const std::string& json) { nativeCalls.push_back(json); }) {}

    // The flag goes in as a bare JSON boolean, and the answers are searched for the same unquoted
    // form.
    void share(bool trackLimits) {
        javaPart.receiveCppMessage(
            std::string(R"({"calling_method_name":"showShareScreen","calling_method_params":{)") +
            R"("ndkIdentifier":"ndk-receiver-xplatformshare-module","title":"T","message":"M",)" +
            R"("ShareURL":"https://store.example.invalid/app","trackLimits":)" + (trackLimits ? "true" : "false") +
            "}}");
    }

    engine::testing::Harness harness;
    std::vector<std::string> nativeCalls;
    platform::DesktopJavaPart javaPart;
};

TEST_F(ShareReceiverTest, WithoutAShareSheetEveryShareIsAnsweredAsNotDone) {
    share(true);
    share(false);
    ASSERT_EQ(nativeCalls.size(), 2u);
    EXPECT_NE(nativeCalls[0].find(R"("sharingCompleteCallback")"), std::string::npos);
    EXPECT_NE(nativeCalls[0].find(R"("isShareDone":false)"), std::string::npos);
    EXPECT_NE(nativeCalls[0].find(R"("trackLimits":true)"), std::string::npos);
    EXPECT_NE(nativeCalls[1].find(R"("trackLimits":false)"), std::string::npos);
    const auto requests = javaPart.share().shareRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].at("ShareURL").asString(), "https://store.example.invalid/app");
}

TEST_F(ShareReceiverTest, WhenSetSoThePlayerShares) {
    // Set before sharing, because the answer is already in nativeCalls when share() returns.
    javaPart.share().setSharesDone(true);
    share(true);
    ASSERT_EQ(nativeCalls.size(), 1u);
    EXPECT_NE(nativeCalls[0].find(R"("isShareDone":true)"), std::string::npos);
}

TEST_F(ShareReceiverTest, TheShareModuleClassStarts) {
    EXPECT_TRUE(javaPart.callInstanceVoidMethod(platform::ShareReceiver::kModuleClass, "initialize"));
}

}  // namespace
