/*
 * Drives a FreeCoinsPopup through its three options (video, share, offer wall) on a frame-stepped
 * harness and checks what the player sees and earns. The fixture prepares the ads and share
 * singletons, and each test sets what is ready before it opens the popup, taps an option and plays
 * the Java part's answer by hand. A tap puts the popup aside, a follow-up popup may take its place
 * on the player's popup layer, and then it comes back with refreshed buttons. Credits land in the
 * fake player, messages to Java in the scripted Java part, and closes in the fixture's counter.
 */
#include <memory>
#include <string>
#include <vector>

#include "HubPopupTestSupport.h"
#include "ads/AdsHandler.h"
#include "ads/Share/XPlatformShareUtils.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/CollectPopup.h"
#include "commonui/FreeCoinsPopup.h"
#include "commonui/NormalPopup.h"
#include "core/IEngineDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ParseHandler.h"

using engine::Value;
using engine::ValueMap;

namespace {

// Frames enough for a popup to appear (17) or disappear (13); a collect popup waits 1.1 s for its
// icon flight before it disappears.
constexpr int kSettle = 20;
// 1.1 s at 60 frames a second is 66 frames; the 20 added for the disappearance make 86.
constexpr int kCollectLeaves = 66 + kSettle;

using Player = commonuitest::HubPlayer;

// DaysWait is 0 in the rows built here, so only the session and day caps can hold an ad back.
// limitRow(type, 1, 25) allows one ad a session and 25 a day.
ValueMap limitRow(const char* type, int session, int day) {
    return ValueMap{{"Type", Value(type)}, {"DaysWait", Value(0)}, {"LimitSession", Value(session)},
                    {"LimitDay", Value(day)}};
}

// The ads manager on the shipped network tables, the share sheet paying `kShareReward` with a
// day between counted shares, and the Java part scripted answer by answer.
class FreeCoinsPopupTest : public commonuitest::HubPopupTest {
protected:
    // The label test expects this amount written as "5,000 coins", so a change here has to be made
    // there as well.
    static constexpr int kShareReward = 5000;

    // The base constructor has already made the player and initialized the share handler, and both
    // are needed here. The reward starts at 0, so a test that wants a share to pay must call
    // shareRewards itself.
    FreeCoinsPopupTest() {
        AdsHandler::getInstance()->initializeAds(player);
        shareRewards(0);
    }

    static AdsHandler* ads() { return AdsHandler::getInstance(); }
    static XPlatformShareHandler* shares() { return XPlatformShareHandler::getInstance(); }

    // The Java part's cache snapshot: which kinds hold an ad now.
    static void fill(bool video, bool offerWall) {
        // A kind without an ad is left out of the map rather than sent as false. fill(false,
        // false) thus sends an empty map, and the failure test relies on that to take away the ads
        // of an earlier fill.
        ValueMap status;
        if (video) {
            status["AdMobVideo"] = Value(true);
        }
        if (offerWall) {
            status["FyberOfferWall"] = Value(true);
        }
        NDKHelper::dispatchMessage("setAdsCacheStatus", Value(status));
    }
    static void limitVideos(int perSession) {
        // The table is written to the path the ads manager reads its cached copy from, so the
        // write has to come before the reload. limitVideos(1) caps videos at one a session and 25
        // a day, and leaves the offer wall at 5 and 10.
        engine::FileUtils::getInstance()->writeValueMap(
            ValueMap{{"results", Value(engine::ValueVector{Value(limitRow(AdsHandler::kRewardedVideoLimit, perSession, 25)),
                                                           Value(limitRow(AdsHandler::kOfferWallLimit, 5, 10))})}},
            AdsHandler::cachedTablePath(AdsHandler::kLimitTable));
        ads()->loadParseConfiguration(AdsHandler::kLimitTable);
    }
    // Hands the share handler a one-row table as if the backend had answered. The DaysWait of 1 is
    // what greys the share button after a counted share; the reward is the only part that varies
    // between tests.
    static void shareRewards(int reward) {
        const ValueMap row{{"Platform", Value("all")}, {"Value", Value(reward)}, {"DaysWait", Value(1)},
                           {"Rewarded", Value(true)}, {"Reward", Value("coins")}};
        shares()->parseDataRetrievedSuccess(
            XPlatformShareHandler::kTableName,
            Value(ValueMap{{ParseHandler::kResultsKey, Value(engine::ValueVector{Value(row)})}}));
    }
    // The Java part reporting on an ad; the popup hears it on the next frame.
    void adStarts(unsigned type) {
        NDKHelper::dispatchMessage("adStartedCallback", Value(ValueMap{{"adType", Value(type)}}));
        harness.step();
    }
    void adCloses(unsigned type, bool rewarded) {
        NDKHelper::dispatchMessage("adClosedCallback",
                                   Value(ValueMap{{"adType", Value(type)}, {"giveReward", Value(rewarded)}}));
        harness.step();
    }
    void adFails(unsigned type) {
        NDKHelper::dispatchMessage("adFailedCallback",
                                   Value(ValueMap{{"adType", Value(type)}, {"failEvent", Value(3)}}));
        harness.step();
    }

    // Returns once the popup has fully appeared, since 20 steps cover its 17 frames. The pointer
    // is not retained for the caller: a test that looks at the popup after it may have left the
    // layer has to hold it in a RefPtr. The close callback captures the fixture, which therefore
    // has to outlive the popup.
    FreeCoinsPopup* open() {
        FreeCoinsPopup* popup = FreeCoinsPopup::create(player, [this] { ++closes; });
        if (popup != nullptr) {
            popup->showPopup(player->popupLayer);
            harness.step(kSettle);
        }
        return popup;
    }
    engine::Node* options(FreeCoinsPopup* popup) {
        return harness.find("centerContainer/popup/nodeOptions", popup->getPopupLayer());
    }
    engine::ui::Button* button(FreeCoinsPopup* popup, const std::string& path) {
        return harness.findAs<engine::ui::Button>(path, options(popup));
    }
    bool tapOption(FreeCoinsPopup* popup, const std::string& path) { return harness.tap(button(popup, path)); }
    // Enabled, and white rather than grey.
    bool usable(FreeCoinsPopup* popup, const std::string& path) {
        engine::ui::Button* found = button(popup, path);
        EXPECT_NE(found, nullptr) << path;
        if (found == nullptr) {
            return false;
        }
        const engine::Color3B colour = found->getColor();
        // The expected colour follows from the enabled state, so a button that is disabled but
        // still white fails the test even where the caller expects false.
        const engine::Color3B expected = found->isEnabled() ? engine::Color3B(255, 255, 255) : FreeCoinsPopup::kDisabledColour;
        EXPECT_TRUE(colour.r == expected.r && colour.g == expected.g && colour.b == expected.b) << path;
        return found->isEnabled();
    }
    // The popup of that class on the popup layer, or null.
    template <class P>
    P* followUp() const {
        // Takes the first child that matches, and the dynamic_cast accepts subclasses too. It
        // looks only at direct children of the layer, so a popup nested deeper is not found.
        for (engine::Node* child : player->popupLayer->getChildren()) {
            if (auto* popup = dynamic_cast<P*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
    // On screen and taking touches again: the back key closes it.
    static bool isBack(FreeCoinsPopup* popup) {
        return popup->getParent() != nullptr && popup->isVisible() && popup->isBackButtonEnabled();
    }
    // Counts runs of the callback given to create. Stepping aside for an ad or a share, or being
    // removed from the parent directly, must leave it alone.
    int closes = 0;
};

TEST_F(FreeCoinsPopupTest, TheOptionsTellTheirRewardsAndTheShareButtonItsLabel) {
    // The reward has to be in place before open(), as the label is read without any refresh in
    // between. The 300,000 of the video line is the amount the next test sees credited.
    shareRewards(kShareReward);
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    engine::Node* root = options(popup.get());
    EXPECT_EQ(textAt(root, "nodeWatchVideo/txtWatchVideo"), "Watch a video and win 300,000 coins");
    EXPECT_EQ(textAt(root, "nodeShareGame/txtShareGame"), "Share the game with friends and win 5,000 coins");
    EXPECT_EQ(textAt(root, "nodeSpecialOffer/txtSpecialOffer"), localized("FREECOINS_POPUP/SPECIAL_OFFER_PROMPT"));
    EXPECT_EQ(textAt(root, "nodeShareGame/btnShareGame/label"), localized("FREE_COINS_POPUP/SHARE"));
    EXPECT_EQ(textAt(popup->getPopupLayer(), "centerContainer/popup/txtTitle"), localized("FREE_COINS_POPUP/TITLE"));
}

TEST_F(FreeCoinsPopupTest, ACompletedVideoPaysItsRewardOnceAfterTheCollectAndComesBackWithinItsLimit) {
    // With one video a session, the video started below uses up the whole allowance. That
    // separates the limit from the ad cache as the reason for the grey button at the end.
    limitVideos(1);
    fill(true, false);
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(usable(popup.get(), "nodeWatchVideo/btnWatchVideo"));

    ASSERT_TRUE(tapOption(popup.get(), "nodeWatchVideo/btnWatchVideo"));
    EXPECT_EQ(sent("showVideoAd"), 0u);  // the request waits for the next frame
    harness.step();
    EXPECT_EQ(sent("showVideoAd"), 1u);
    adStarts(IAdListener::VIDEO);
    fill(true, false);  // a next video is ready: only the limit can take the button away now
    adCloses(IAdListener::VIDEO, true);

    harness.step(kSettle);
    CollectPopup* collect = followUp<CollectPopup>();
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->getPopupData().rewardAmount, 300000);
    EXPECT_EQ(collect->getPopupData().title, localized("COLLECT_COINS_POPUP/TITLE"));
    EXPECT_FALSE(isBack(popup.get()));
    EXPECT_TRUE(player->credits.empty());  // not before the player collects

    // The collect popup exists by now but is still appearing; these steps let it finish before its
    // button is tapped.
    harness.step(kSettle);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", collect)));
    harness.step(kCollectLeaves);
    // The comparison covers the flags as well: animate on, particles off, notify on. A second
    // credit would also fail it, because the whole list is compared.
    EXPECT_EQ(player->credits, (std::vector<Player::Credit>{{300000, true, false, true}}));
    harness.step(kSettle);
    EXPECT_TRUE(isBack(popup.get()));
    // One video started this session, one allowed.
    EXPECT_FALSE(usable(popup.get(), "nodeWatchVideo/btnWatchVideo"));
    EXPECT_EQ(closes, 0);  // stepping aside is no close

    adCloses(IAdListener::VIDEO, true);  // a stray second answer: no longer listening
    harness.step(kSettle);
    EXPECT_EQ(followUp<CollectPopup>(), nullptr);
    EXPECT_EQ(player->credits.size(), 1u);
}

TEST_F(FreeCoinsPopupTest, AVideoClosedEarlyPaysNothingAndOnlyRefreshesTheButtons) {
    // This is the only fill, and limitVideos is not called, so the button ends up grey for want of
    // an ad and not because of a tight session limit.
    fill(true, false);
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(tapOption(popup.get(), "nodeWatchVideo/btnWatchVideo"));
    harness.step();
    adStarts(IAdListener::VIDEO);
    adCloses(IAdListener::VIDEO, false);
    harness.step(kSettle);
    EXPECT_EQ(followUp<CollectPopup>(), nullptr);
    EXPECT_TRUE(player->credits.empty());
    EXPECT_TRUE(isBack(popup.get()));
    // The ad it showed was used up, and no other is ready.
    EXPECT_FALSE(usable(popup.get(), "nodeWatchVideo/btnWatchVideo"));
}

TEST_F(FreeCoinsPopupTest, ARewardedOfferWallShowsItsMessageThenComesBackWithoutCreditingHere) {
    fill(false, true);
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(usable(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
    ASSERT_TRUE(tapOption(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
    // No step comes between the tap and this check: unlike a video, the offer wall is asked for
    // during the tap itself.
    EXPECT_EQ(sent("showOfferWall"), 1u);
    adStarts(IAdListener::OFFER_WALL);
    adCloses(IAdListener::OFFER_WALL, true);
    harness.step(kSettle);
    NormalPopup* message = followUp<NormalPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textAt(message, "**/txtTitle"), localized("WALL_OFFER_POPUP/TITLE"));
    harness.step(kSettle);
    ASSERT_TRUE(harness.tap(harness.find("**/btnOK", message)));
    // Two popups move in turn here. The message takes 13 frames to disappear and the free coins
    // popup 17 to appear, 30 in all, which fits in 40.
    harness.step(2 * kSettle);
    EXPECT_TRUE(isBack(popup.get()));
    EXPECT_TRUE(player->credits.empty());
    EXPECT_EQ(closes, 0);
}

TEST_F(FreeCoinsPopupTest, AFailedAdOfAnyKindStepsAsideForTheFailureMessageAndComesBackRefreshed) {
    for (unsigned type : {IAdListener::VIDEO, IAdListener::INTERSTITIAL, IAdListener::OFFER_WALL}) {
        SCOPED_TRACE(type);
        fill(true, true);
        engine::RefPtr<FreeCoinsPopup> popup = open();
        ASSERT_TRUE(popup);
        // The offer wall is tapped in each round whatever type fails afterwards. The popup is then
        // waiting for an answer and has to react to a failure of a video or an interstitial just
        // the same.
        ASSERT_TRUE(tapOption(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
        fill(false, false);  // nothing ready any more when it comes back
        adFails(type);
        harness.step(kSettle);
        EXPECT_FALSE(isBack(popup.get()));
        // Looked up by name and not by class, because the name is what the ads manager goes by
        // when it decides whether a failure message is already up.
        engine::Node* message = player->popupLayer->getChildByName(AdsHandler::kAdsFailPopupName);
        ASSERT_NE(message, nullptr);
        harness.step(kSettle);
        ASSERT_TRUE(harness.tap(harness.find("**/btnOK", message)));
        harness.step(2 * kSettle);
        EXPECT_TRUE(isBack(popup.get()));
        EXPECT_FALSE(usable(popup.get(), "nodeWatchVideo/btnWatchVideo"));
        EXPECT_FALSE(usable(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
        // Clears the layer for the next round. This is no close, so the counter checked after the
        // loop stays at 0.
        popup->removeFromParent(true);
    }
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(player->credits.empty());
}

// When the ads manager can show no failure message (another of that name is up, or there is no
// popup layer at all), the popup must not stay aside with its blocker swallowing every touch.
TEST_F(FreeCoinsPopupTest, AFailureWithNoMessageToShowStillBringsThePopupBack) {
    for (const char* why : {"another message is up", "no popup layer"}) {
        SCOPED_TRACE(why);
        fill(true, true);
        engine::RefPtr<FreeCoinsPopup> popup = open();
        ASSERT_TRUE(popup);
        engine::RefPtr<engine::Node> other;
        if (std::string(why) == "another message is up") {
            // A bare node is enough to occupy the name. The RefPtr keeps it alive until it is
            // removed at the end of the round, and a null value marks the other case.
            other = engine::Node::create();
            other->setName(AdsHandler::kAdsFailPopupName);
            player->popupLayer->addChild(other.get());
        }
        ASSERT_TRUE(tapOption(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
        // Only the player's pointer is cleared, and only after the popup is open. The layer itself
        // stays in the scene with the popup on it, so the popup can still come back there.
        engine::Layer* layer = player->popupLayer;
        if (other == nullptr) {
            player->popupLayer = nullptr;
        }
        fill(false, true);
        adFails(IAdListener::OFFER_WALL);
        harness.step(2 * kSettle);
        EXPECT_TRUE(isBack(popup.get()));
        EXPECT_TRUE(usable(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
        // Has to be restored before the next round, because open() shows its popup on this layer.
        player->popupLayer = layer;
        popup->removeFromParent(true);
        if (other != nullptr) {
            other->removeFromParent(true);
        }
    }
}

TEST_F(FreeCoinsPopupTest, AShareComesBackAtOnceWithoutRewardAndThroughACollectWithOne) {
    // Only a finished share with a reward set leads to a credit. A finished share at reward 0 and
    // a cancelled one at 5,000 both end without a collect popup.
    const struct {
        int reward;
        bool done;
        long long credited;  // 0: nothing, and no collect popup
    } cases[] = {{0, true, 0}, {kShareReward, false, 0}, {kShareReward, true, kShareReward}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + (c.done ? " shared" : " not shared"));
        player->credits.clear();
        // The stored share time would outlive the round, and with a wait of one day the share
        // button could be grey when the next round needs to tap it.
        engine::KeyValueStore::getInstance()->remove(XPlatformShareUtils::kShareTimeKey);
        shareRewards(c.reward);
        engine::RefPtr<FreeCoinsPopup> popup = open();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(usable(popup.get(), "nodeShareGame/btnShareGame"));
        ASSERT_TRUE(tapOption(popup.get(), "nodeShareGame/btnShareGame"));
        harness.step(kSettle);
        EXPECT_EQ(sent("showShareScreen"), 1u);
        EXPECT_EQ(shares()->getPendingParent(), player->popupLayer);
        shares()->sharingCompleteCallback(
            nullptr, Value(ValueMap{{"isShareDone", Value(c.done)}, {"trackLimits", Value(true)}}));
        if (c.credited == 0) {
            EXPECT_EQ(followUp<CollectPopup>(), nullptr);
            harness.step(kSettle);
            EXPECT_TRUE(isBack(popup.get()));
            EXPECT_TRUE(player->credits.empty());
        } else {
            // Looked up without a step first: the collect popup is already on the layer when the
            // share callback returns.
            CollectPopup* collect = followUp<CollectPopup>();
            ASSERT_NE(collect, nullptr);
            EXPECT_EQ(collect->getPopupData().rewardAmount, c.credited);
            harness.step(kSettle);
            ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", collect)));
            // 86 frames let the collect popup pay and leave, and 20 more let the free coins popup
            // appear again, 106 in all.
            harness.step(kCollectLeaves + kSettle);
            EXPECT_EQ(player->credits, (std::vector<Player::Credit>{{c.credited, true, false, true}}));
            EXPECT_TRUE(isBack(popup.get()));
            // A counted share waits its day before the next one.
            EXPECT_FALSE(usable(popup.get(), "nodeShareGame/btnShareGame"));
        }
        popup->removeFromParent(true);
        // Forgets the messages of this round, so that the next one can again expect exactly one
        // showShareScreen.
        javaPart->clear();
    }
    EXPECT_EQ(closes, 0);
}

TEST_F(FreeCoinsPopupTest, AShareSheetThatNeverAnswersStillLetsThePopupComeBack) {
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(tapOption(popup.get(), "nodeShareGame/btnShareGame"));
    harness.step(kSettle);
    // Stops just short of the timeout. The 20 frames above are a third of a second, so about two
    // thirds of a second are still to run and the popup has to be aside. The next full second
    // crosses the limit.
    harness.stepSeconds(FreeCoinsPopup::kShareAnswerTimeoutSeconds - 1);
    EXPECT_FALSE(isBack(popup.get()));
    harness.stepSeconds(1);
    harness.step(kSettle);
    EXPECT_TRUE(isBack(popup.get()));
    // An answer that comes after all still shows its reward, once, from the popup on screen.
    shareRewards(kShareReward);
    // The reward was 0 when the share was tapped and was raised only just now, so the amount in
    // the collect popup shows that it is read when the answer arrives.
    shares()->sharingCompleteCallback(nullptr,
                                      Value(ValueMap{{"isShareDone", Value(true)}, {"trackLimits", Value(true)}}));
    harness.step(kSettle);
    CollectPopup* collect = followUp<CollectPopup>();
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->getPopupData().rewardAmount, kShareReward);
    EXPECT_EQ(closes, 0);
}

TEST_F(FreeCoinsPopupTest, WithoutFilledAdsBothAdButtonsAreGreyAndInertAndTheShareFollowsItsWait) {
    fill(false, false);
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(usable(popup.get(), "nodeWatchVideo/btnWatchVideo"));
    EXPECT_FALSE(usable(popup.get(), "nodeSpecialOffer/btnSpecialOffer"));
    EXPECT_TRUE(usable(popup.get(), "nodeShareGame/btnShareGame"));  // never shared
    tapOption(popup.get(), "nodeWatchVideo/btnWatchVideo");  // the popup takes it, the button not
    tapOption(popup.get(), "nodeSpecialOffer/btnSpecialOffer");
    // A video request goes out one frame after its tap, so without these steps the zero below
    // would prove nothing for the video button.
    harness.step(2);
    EXPECT_EQ(sent("showVideoAd") + sent("showOfferWall"), 0u);
    EXPECT_TRUE(isBack(popup.get()));
    popup->removeFromParent(true);

    // Shared a moment ago, with a day to wait.
    shares()->showShareScreen(nullptr, [](int, const std::string&) {}, true);
    shares()->sharingCompleteCallback(nullptr,
                                      Value(ValueMap{{"isShareDone", Value(true)}, {"trackLimits", Value(true)}}));
    // A new popup is opened because the wait is to be seen from the start, not through a refresh.
    // The assignment also drops the reference to the removed one.
    popup = open();
    EXPECT_FALSE(usable(popup.get(), "nodeShareGame/btnShareGame"));
}

TEST_F(FreeCoinsPopupTest, OnlyClosingRunsTheCloseCallbackOnce) {
    for (const char* how : {"close button", "back key"}) {
        SCOPED_TRACE(how);
        closes = 0;
        engine::RefPtr<FreeCoinsPopup> popup = open();
        ASSERT_TRUE(popup);
        if (std::string(how) == "back key") {
            harness.pressBack();
        } else {
            ASSERT_TRUE(harness.tap(popup->getCloseButton()));
        }
        harness.step(kSettle);
        EXPECT_EQ(closes, 1);
        // The RefPtr keeps the popup alive after it has left the layer, which is what allows it to
        // be asked for its parent here.
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

// The tap only schedules the video request for the next frame. Closing within the same frame has
// to cancel it, or an ad would play for a popup that is gone.
TEST_F(FreeCoinsPopupTest, APopupClosedBeforeItsVideoIsAskedForAsksForNone) {
    fill(true, false);
    engine::RefPtr<FreeCoinsPopup> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(tapOption(popup.get(), "nodeWatchVideo/btnWatchVideo"));
    ASSERT_TRUE(harness.tap(popup->getCloseButton()));  // in the same frame
    harness.step(kSettle);
    EXPECT_EQ(sent("showVideoAd"), 0u);
    EXPECT_EQ(closes, 1);
}

TEST_F(FreeCoinsPopupTest, APopupDestroyedWhileWaitingForItsAdHearsNothingOfIt) {
    fill(true, false);
    // A raw pointer on purpose: a RefPtr would keep the popup alive and it would never be
    // destroyed. After the removal and the step below, the pointer must not be used any more.
    FreeCoinsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapOption(popup, "nodeWatchVideo/btnWatchVideo"));
    harness.step();  // listening now
    popup->removeFromParent(true);
    harness.step();  // the last reference goes with the frame's pool
    adStarts(IAdListener::VIDEO);
    adCloses(IAdListener::VIDEO, true);
    harness.step(kSettle);
    EXPECT_EQ(followUp<CollectPopup>(), nullptr);
    EXPECT_TRUE(player->credits.empty());
    EXPECT_EQ(closes, 0);
}

}  // namespace
