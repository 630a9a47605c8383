/*
 * Drives the desktop ads module with JSON messages and checks the calls it makes back into the
 * native side. The fixture's send() builds a message for the ads receiver, the callback stores the
 * answers as text, and calledMethods() cuts the method names out of them. Which answer a show
 * request gets depends on the cache status that the test set beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "platform/AdsReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "platform/JavaMessage.h"

namespace {

using engine::Value;
using engine::ValueMap;

// The desktop ads module, its calls into the native side kept as (method, payload) texts.
class AdsReceiverTest : public ::testing::Test {
protected:
    AdsReceiverTest() : javaPart([this](const std::string& json) { nativeCalls.push_back(json); }) {}

    // The parameters are pasted in right after the receiver's name, so a non-empty text must begin
    // with a comma, as in ,"network":"admob".
    void send(const std::string& method, const std::string& params = "") {
        javaPart.receiveCppMessage(R"({"calling_method_name":")" + method +
                                   R"(","calling_method_params":{"ndkIdentifier":"ndk-receiver-ads-module")" + params +
                                   "}}");
    }
    std::vector<std::string> calledMethods() const {
        std::vector<std::string> methods;
        for (const std::string& call : nativeCalls) {
            const size_t at = call.find(R"("calling_method_name":")");
            // The searched text, from its opening quote to the quote that opens the value, is 23
            // characters long, so this is where the method name starts.
            const size_t from = at + 23;
            // A call without a method name gives "?" and keeps its place, so the list stays in
            // step with nativeCalls.
            methods.push_back(at == std::string::npos ? "?" : call.substr(from, call.find('"', from) - from));
        }
        return methods;
    }

    engine::testing::Harness harness;
    // Declared before javaPart, whose callback writes to it, so it is built earlier and destroyed
    // later.
    std::vector<std::string> nativeCalls;
    platform::DesktopJavaPart javaPart;
};

TEST_F(AdsReceiverTest, NothingIsFilledAndEveryShowFailsUnlessTheHostSaysSo) {
    send("updateAdsCacheStatus");
    ASSERT_EQ(calledMethods(), std::vector<std::string>{"setAdsCacheStatus"});
    // With no status set the answer still comes, carrying an empty object.
    EXPECT_NE(nativeCalls[0].find(R"("calling_method_params":{})"), std::string::npos) << nativeCalls[0];
    send("showVideoAd", R"(,"network":"admob")");
    EXPECT_EQ(calledMethods().back(), "adFailedCallback");
    EXPECT_NE(nativeCalls.back().find(R"("adType":0)"), std::string::npos);
}

TEST_F(AdsReceiverTest, AFilledNetworkPlaysEveryAdItIsAskedForToTheEnd) {
    // Fill is kept for a network and a kind of ad together. Fyber has an offer wall but no video,
    // so the last case below fails although the network is known; an entry set to false fails just
    // like a missing one.
    javaPart.ads().setCacheStatus(ValueMap{{"AdMobVideo", Value(true)}, {"FyberOfferWall", Value(true)},
                                           {"AppLovinInterstitial", Value(false)}});
    send("updateAdsCacheStatus");
    EXPECT_NE(nativeCalls.back().find(R"("AdMobVideo":true)"), std::string::npos);
    nativeCalls.clear();
    const struct {
        const char* method;
        const char* network;
        std::vector<std::string> answers;
        const char* adType;
    } cases[] = {{"showVideoAd", "admob", {"adStartedCallback", "adClosedCallback"}, R"("adType":0)"},
                 {"showOfferWall", "fyber", {"adStartedCallback", "adClosedCallback"}, R"("adType":2)"},
                 {"showInterstitialAd", "applovin", {"adFailedCallback"}, R"("adType":1)"},
                 {"showVideoAd", "fyber", {"adFailedCallback"}, R"("adType":0)"}};
    for (const auto& c : cases) {
        nativeCalls.clear();
        send(c.method, std::string(R"(,"network":")") + c.network + "\"");
        EXPECT_EQ(calledMethods(), c.answers) << c.method << " " << c.network;
        for (const std::string& call : nativeCalls) {
            EXPECT_NE(call.find(c.adType), std::string::npos) << call;
        }
        // Two answers mean that the ad played. The second one, the close, must then grant the
        // reward, for the offer wall as well as for the video.
        if (c.answers.size() == 2) {
            EXPECT_NE(nativeCalls[1].find(R"("giveReward":true)"), std::string::npos);
        }
    }
}

TEST_F(AdsReceiverTest, BannerCallsAreOnlyRecordedAndTheModuleClassStarts) {
    send("showBannerAd", R"(,"network":"admob")");
    send("hideBannerAd", R"(,"network":"admob")");
    // Banners get no answer at all, neither started nor failed; they show up only in the list of
    // received methods.
    EXPECT_TRUE(nativeCalls.empty());
    EXPECT_EQ(javaPart.ads().receivedMethods(), (std::vector<std::string>{"showBannerAd", "hideBannerAd"}));
    EXPECT_TRUE(javaPart.callInstanceVoidMethod(platform::AdsReceiver::kModuleClass, "initialize"));
}

}  // namespace
