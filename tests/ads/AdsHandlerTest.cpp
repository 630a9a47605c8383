/*
 * Follows an ad request from the show call to what the listener hears. A cache status from the
 * Java part fills networks, a show call sends a message for the first filled one, and answers come
 * back as started, closed or failed. Answers wait until harness.step() runs the next frame, so a
 * check before the step sees none of them. One request is on its way at a time, and it ends with
 * an answer, the 60 second time-out or the loss of its layer. Ad types are numbers: 0 video, 1
 * interstitial, 2 offer wall, 3 banner.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "AdsHandlerTestSupport.h"
#include "commonui/NormalPopup.h"
#include "../support/AnalyticsMessages.h"

namespace {

using namespace adshandlertest;

// The shipped tables loaded, a listener registered; a network is filled by the Java part's
// cache status.
class AdsHandlerTest : public AdsTest {
protected:
    // Clearing comes last, so that nothing the start-up sent counts in sentMethods() or
    // showRequests().
    AdsHandlerTest() {
        startAds();
        ads()->registerListener(&listener);
        javaPart->clear();
    }
    // Runs before the base destructor destroys the handler and while the listener member still
    // exists; left registered, the handler would hold a pointer to a dead object. The
    // hasInstance() check keeps ads() from creating a handler just to unregister.
    ~AdsHandlerTest() override {
        if (AdsHandler::hasInstance()) {
            ads()->unregisterListener(&listener);
        }
    }
    // A status is a whole snapshot: networks it does not name lose their fill, so fill({}) empties
    // them all.
    void fill(const ValueMap& status) {
        javaSays("setAdsCacheStatus", Value(status));
        harness.step();
    }
    std::vector<ValueMap> adWatchedEvents() const {
        std::vector<ValueMap> events;
        for (const ValueMap& event : analyticsmessages::deltaEvents(*javaPart, "adWatched")) {
            events.push_back(event.at("eventParams").asValueMap());
        }
        return events;
    }
    // Gives lines such as "showVideoAd admob"; a message without a network gives its method name
    // alone.
    std::vector<std::string> showRequests() const {
        std::vector<std::string> requests;
        for (const auto& message : javaPart->messagesTo(AdsHandler::kJavaReceiver)) {
            const ValueMap& params = message.params.asValueMap();
            requests.push_back(message.method + (params.count("network") ? " " + params.at("network").asString() : ""));
        }
        return requests;
    }
    RecordingAdListener listener;
};

TEST_F(AdsHandlerTest, AVideoWithoutFillFailsOnTheNextFrameAfterItsLoadingLayerCameAndWent) {
    // No status was sent, so no network is filled. The failure comes a frame later, so the caller
    // is not called back from inside its own show call.
    ads()->showVideoAd();
    EXPECT_EQ(popupLayerChildren(), 1u);  // the loading layer
    EXPECT_TRUE(listener.heard.empty());
    harness.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed 0 0"});
    EXPECT_EQ(popupLayerChildren(), 0u);
    EXPECT_TRUE(sentMethods().empty());
    EXPECT_EQ(adsCrashLines(), (std::vector<std::string>{"AdsHandler::forceAdFail", "AdsHandler::adFailedCallback::Video"}));
}

TEST_F(AdsHandlerTest, AnOfferWallWithoutFillFailsWithoutALoadingLayer) {
    ads()->showOfferWall();
    EXPECT_EQ(popupLayerChildren(), 0u);
    harness.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed 2 0"});
    EXPECT_EQ(popupLayerChildren(), 0u);
    EXPECT_TRUE(sentMethods().empty());
}

TEST_F(AdsHandlerTest, AFilledVideoIsAskedForAtItsNetworkWhoseAdIsThenUsedUp) {
    std::vector<bool> managed;
    // The callback holds references to this test's locals, so the listener must be removed before
    // the test returns.
    engine::EventListener* background = engine::CustomEventListener::create(
        EventNames::MANAGED_BACKGROUND_TASK_STARTED, [&](engine::CustomEvent* event) {
            managed.push_back(event->getUserData() != nullptr && *static_cast<bool*>(event->getUserData()));
        });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(background, 1);
    fill({{"AdMobVideo", Value(true)}, {"UnityAdsVideo", Value(true)}});
    // The request uses up admob's fill at once, before any answer arrives.
    ads()->showVideoAd();
    EXPECT_EQ(showRequests(), std::vector<std::string>{"showVideoAd admob"});
    EXPECT_TRUE(ads()->isVideoAdFill());  // unityads still holds one
    EXPECT_EQ(managed, std::vector<bool>{true});
    EXPECT_EQ(crashLines().back(), "VideoAd is shown from admob network");
    EXPECT_EQ(popupLayerChildren(), 1u);
    // The close ends the first request; without it the second show call would be refused.
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    harness.step();
    ads()->showVideoAd();
    EXPECT_EQ(showRequests(), (std::vector<std::string>{"showVideoAd admob", "showVideoAd unityads"}));
    EXPECT_FALSE(ads()->isVideoAdFill());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(background);
}

TEST_F(AdsHandlerTest, InterstitialsAndOfferWallsGoToTheirFirstFilledNetwork) {
    fill({{"AppLovinInterstitial", Value(true)}, {"FyberOfferWall", Value(true)}});
    ads()->showInterstitialAd();
    javaSays("adFailedCallback", Value(ValueMap{{"adType", Value(1)}, {"failEvent", Value(7)}}));
    harness.step();
    ads()->showOfferWall();
    EXPECT_EQ(showRequests(), (std::vector<std::string>{"showInterstitialAd applovin", "showOfferWall fyber"}));
    // Asking for an interstitial does not use up its fill, unlike a video.
    EXPECT_TRUE(ads()->isInterstitialFill());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed 1 7"});
    EXPECT_EQ(popupLayerChildren(), 1u);  // the offer wall's layer
}

TEST_F(AdsHandlerTest, WithoutAnAnswerIn60SecondsTheRequestFailsAndALateAnswerIsDropped) {
    fill({{"AdMobVideo", Value(true)}});
    ads()->showVideoAd();
    // 59 seconds stay just inside the limit of 60; the 2 seconds added below make 61 and run past
    // it.
    harness.stepSeconds(59);
    EXPECT_EQ(popupLayerChildren(), 1u);
    EXPECT_TRUE(listener.heard.empty());
    harness.stepSeconds(2);
    EXPECT_EQ(popupLayerChildren(), 0u);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed 0 0"});
    // The listener has already been told of a failure. Passing this close on as well would give
    // one request two endings, the second with a reward.
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    harness.step(2);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed 0 0"});
    // The next request's answers count again.
    ads()->showOfferWall();
    harness.step();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed 0 0", "failed 2 0"}));
}

TEST_F(AdsHandlerTest, AStartedAdStopsTheTimeOutAndKeepsItsLayerUntilItCloses) {
    fill({{"AdMobVideo", Value(true)}});
    ads()->showVideoAd();
    javaSays("adStartedCallback", Value(ValueMap{{"adType", Value(0)}}));
    harness.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"started 0"});
    // Twice the time-out goes by without a failure, so the start has cancelled it.
    harness.stepSeconds(120);
    EXPECT_EQ(popupLayerChildren(), 1u);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"started 0"});
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(false)}}));
    harness.step();
    EXPECT_EQ(popupLayerChildren(), 0u);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"started 0", "closed 0 false"}));
}

TEST_F(AdsHandlerTest, AClosedAdIsReportedToAnalyticsAndToEveryListenerButABannerOnlyToAnalytics) {
    RecordingAdListener second;
    ads()->registerListener(&second);
    ads()->registerListener(&listener);  // twice: told once
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(3)}, {"giveReward", Value(false)}}));
    harness.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"closed 0 true"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"closed 0 true"});
    const std::vector<ValueMap> events = adWatchedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("adType").asString(), "Video");
    EXPECT_TRUE(events[0].at("givesReward").asBool());
    EXPECT_EQ(events[1].at("adType").asString(), "Banner");
    EXPECT_EQ(adsCrashLines(), (std::vector<std::string>{"AdsHandler::AdClosedCallback::Video::Completed",
                                                         "AdsHandler::AdClosedCallback::Video::Completed"}));
    // This listener is a local and the handler outlives it, so it has to be taken off the list
    // here.
    ads()->unregisterListener(&second);
}

TEST_F(AdsHandlerTest, AListenerThatLeavesWhileToldDoesNotKeepTheOthersFromHearing) {
    RecordingAdListener second;
    // The listener leaves the list while the handler is telling its listeners. The other one was
    // registered later, so a loop that lost its place through the removal could pass it over.
    listener.onClosed = [this] { ads()->unregisterListener(&listener); };
    ads()->registerListener(&second);
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(2)}, {"giveReward", Value(true)}}));
    harness.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"closed 2 true"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"closed 2 true"});
    ads()->unregisterListener(&second);
}

TEST_F(AdsHandlerTest, EveryAnswerBeforeTheNextFrameIsHandledInArrivalOrder) {
    javaSays("adStartedCallback", Value(ValueMap{{"adType", Value(0)}}));
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(false)}}));
    // A second close of the same type in one frame: keeping just the latest answer per type would
    // lose the first.
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    javaSays("adFailedCallback", Value(ValueMap{{"adType", Value(1)}, {"failEvent", Value(4)}}));
    javaSays("adFailedCallback", Value("not a dictionary"));
    javaSays("adClosedCallback", Value(ValueMap{}));  // members missing: a video, not watched
    harness.step();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"started 0", "closed 0 false", "closed 0 true", "failed 1 4",
                                                        "closed 0 false"}));
}

TEST_F(AdsHandlerTest, ASecondRequestWhileOneIsOnItsWayIsRefused) {
    // An interstitial and a second video network are filled on purpose, so the refusals below come
    // from the pending request and not from a lack of fill.
    fill({{"AdMobVideo", Value(true)}, {"UnityAdsVideo", Value(true)}, {"AdMobInterstitial", Value(true)}});
    ads()->showVideoAd();
    ads()->showInterstitialAd();
    ads()->showVideoAd();
    EXPECT_EQ(popupLayerChildren(), 1u);
    EXPECT_EQ(showRequests(), std::vector<std::string>{"showVideoAd admob"});
    harness.step();
    // Refused requests fail on the next frame in the order they were made, the interstitial (1)
    // before the video (0). Neither reaches the Java part, and the first request keeps its layer.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed 1 0", "failed 0 0"}));
    EXPECT_EQ(popupLayerChildren(), 1u);  // the first request still waits
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    harness.step();
    EXPECT_EQ(listener.heard.back(), "closed 0 true");
    EXPECT_EQ(popupLayerChildren(), 0u);
}

TEST_F(AdsHandlerTest, OfferWallCoinsAddUpUntilClearedAndOnlyCountsOfCoinsCount) {
    // 50 and 70 are added up to 120. The negative count, the number in a string and the fraction
    // are ignored.
    for (const Value& reward : {Value(50), Value(70), Value(-5), Value("30"), Value(2.5)}) {
        javaSays("offerWallRewardReceivedCallback", Value(ValueMap{{"reward", reward}}));
    }
    javaSays("offerWallRewardReceivedCallback", Value(ValueVector{}));
    harness.step();
    EXPECT_EQ(AdsHandler::getPendingOffersReward(), 120);
    // 120 plus 5000000000 does not fit in 32 bits, so the total stops at INT32_MAX, 2147483647,
    // instead of wrapping around.
    javaSays("offerWallRewardReceivedCallback", Value(ValueMap{{"reward", Value(int64_t{5000000000})}}));
    harness.step();
    EXPECT_EQ(AdsHandler::getPendingOffersReward(), INT32_MAX);
    AdsHandler::clearPendingOffersReward();
    EXPECT_EQ(AdsHandler::getPendingOffersReward(), 0);
}

TEST_F(AdsHandlerTest, TheAdsFailedPopupShowsOnceAndRunsEveryCallersFunctionOnceWhenItCloses) {
    std::vector<std::string> ran;
    ads()->showAdsFailPopUp([&] { ran.push_back("first"); });
    ads()->showAdsFailPopUp([&] { ran.push_back("second"); });
    ads()->showAdsFailPopUp(nullptr);
    ASSERT_EQ(popupLayerChildren(), 1u);
    auto* popup = dynamic_cast<NormalPopup*>(player->popupLayer->getChildByName(AdsHandler::kAdsFailPopupName));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ran.empty());
    harness.stepSeconds(2);
    harness.pressBack();
    harness.stepSeconds(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(player->popupLayer->getChildByName(AdsHandler::kAdsFailPopupName), nullptr);
    // Without a popup layer nothing can be shown: the function runs at once.
    player->popupLayer->removeFromParent();
    // getPopupLayer() hands out this pointer as it is, so it must be null once the layer has left
    // the scene. From here on popupLayerChildren() cannot be called, because it dereferences the
    // pointer.
    player->popupLayer = nullptr;
    ads()->showAdsFailPopUp([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran.back(), "at once");
}

TEST_F(AdsHandlerTest, ABannerNeedsAFreePlayerTheDaysItWaitsAndAReadyNetwork) {
    const engine::Size none(0, 0);
    fill({{"AdMobBanner", Value(ValueMap{{"cached", Value(true)}, {"width", Value(320)}, {"height", Value(50)}})}});
    // A network is ready by now, so the empty size comes from the player paying.
    player->paying = true;
    EXPECT_EQ(ads()->showBannerAd(), none);
    EXPECT_TRUE(sentMethods().empty());
    player->paying = false;
    EXPECT_EQ(ads()->showBannerAd(), engine::Size(320, 50));
    EXPECT_TRUE(ads()->hideBannerAd());
    EXPECT_EQ(showRequests(), (std::vector<std::string>{"showBannerAd admob", "hideBannerAd admob"}));
    // With no fill left, showing gives a size of 0 by 0 and hiding gives false.
    fill({});
    EXPECT_EQ(ads()->showBannerAd(), none);
    EXPECT_FALSE(ads()->hideBannerAd());
}

TEST_F(AdsHandlerTest, DestroyingTheHandlerLeavesNothingOfItsRequestsBehind) {
    fill({{"AdMobVideo", Value(true)}});
    ads()->showVideoAd();
    javaSays("adStartedCallback", Value(ValueMap{{"adType", Value(0)}}));
    harness.step();
    // This close is still waiting for a frame when the handler is destroyed, so it must not reach
    // the listener.
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    AdsHandler::destroyInstance();
    EXPECT_EQ(popupLayerChildren(), 0u);
    harness.stepSeconds(61);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"started 0"});
    // The next launch starts clean.
    startAds();
    EXPECT_FALSE(ads()->isVideoAdFill());
    javaSays("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    harness.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"started 0"});
}

TEST_F(AdsHandlerTest, ARequestWhoseScreenWentAwayNoLongerHoldsTheNextOneBack) {
    fill({{"AdMobVideo", Value(true)}, {"UnityAdsVideo", Value(true)}});
    ads()->showVideoAd();
    // Keeps the layer alive after it leaves the scene; otherwise the player's plain pointer could
    // dangle when the second request uses it.
    const engine::RefPtr<engine::Layer> kept(player->popupLayer);
    player->popupLayer->removeFromParent();  // the scene's layers go, the time-out with them
    ads()->showVideoAd();
    // The first request got neither an answer nor its time-out, yet the second goes out at once.
    // It goes to unityads because admob's ad is used up.
    EXPECT_EQ(showRequests(), (std::vector<std::string>{"showVideoAd admob", "showVideoAd unityads"}));
}

}  // namespace
