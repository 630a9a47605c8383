/*
 * Runs the level-up popup and the unlocked-game popup that can follow it through a harness that
 * moves time in exact steps. The fixture fills the popup's data with callbacks that write to one
 * event list, so a test opens a popup, steps to a known point of an animation, taps or presses
 * back, and compares the events, sounds, coin flights and texts. Many checks come in pairs, one
 * step before a moment and one step after, so they depend on the step constants matching the
 * lengths of the animations. The last test looks at the button of a game on its own, without a
 * popup.
 */
#include <string>
#include <vector>

#include "RewardPopupTestSupport.h"
#include "commonui/popups/LevelUpGameUnlockedPopup.h"
#include "commonui/popups/LevelUpOfferNode.h"
#include "commonui/popups/LevelUpPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/tiles/LevelButton.h"

using commonuitest::RewardPopupTest;
using Offer = LevelUpOfferActivationType;

namespace {

// "LevelUpPopup.csb": the appear takes 29 steps, the disappear 19; the coin flight gets 0.8 s.
// "LevelUpGameUnlockedPopup.csb": the appear takes 29 steps, the disappear 14.
constexpr int kAppearSteps = 29;
constexpr int kDisappearSteps = 19;
// 48 steps for 0.8 s means 60 steps to the second, so a change of the flight's wait has to be
// converted at that rate.
constexpr int kFlightWaitSteps = 48;
// Both popups take 29 steps to appear, so kAppearSteps serves for the unlocked-game popup too and
// only the disappear needs its own constant.
constexpr int kUnlockedDisappearSteps = 14;

// Holds the event list and the lookups shared by the tests. The lookups go by node paths, so
// renaming a node in a scene breaks them here.
class LevelUpPopupTest : public RewardPopupTest {
protected:
    // The handler is a shared instance, so it is destroyed after each test to keep it from being
    // carried into the next one.
    ~LevelUpPopupTest() override { LevelConfigHandler::destroyInstance(); }

    // The numbers are picked for their visible results: 50000 times 3 counts up to "150,000", and
    // 3600 seconds show as "01:00:00". No unlocked game is set, so by default nothing follows this
    // popup. The callbacks capture the fixture and must not run after it is gone.
    LevelUpPopupData dataFor(Offer offer) {
        LevelUpPopupData data;
        data.newLevel = 12;
        data.levelUpBonus = 50000;
        data.maxBet = 25000;
        data.offerActivationType = offer;
        data.offerTimeLeft = 3600;
        data.multiplier = 3;
        data.onOfferClicked = [this] { events.push_back("offer"); };
        data.onCollect = [this] { events.push_back("collect"); };
        // The index is part of the entry, so a test sees which game was asked for: game 7 gives
        // "play 7".
        data.onPlayUnlockedGame = [this](int game) { events.push_back("play " + std::to_string(game)); };
        data.onFinished = [this] { events.push_back("finished"); };
        return data;
    }
    // Callers keep the result in a RefPtr, because the popup takes itself off the scene when it
    // has left and is still examined afterwards.
    LevelUpPopup* open(const LevelUpPopupData& data) { return attachAndShow(LevelUpPopup::create(data)); }
    engine::Node* popupNode(BasicPopup* popup) { return harness.find("centerContainer/popup", popup->getPopupLayer()); }
    engine::Node* offer(LevelUpPopup* popup) { return harness.find("nodeSpecialOffer", popupNode(popup)); }
    engine::ui::BitmapText* coins(LevelUpPopup* popup) {
        return harness.findAs<engine::ui::BitmapText>("nodeTexts/txtCoins", popupNode(popup));
    }
    engine::ui::BitmapText* timer(LevelUpPopup* popup) {
        return harness.findAs<engine::ui::BitmapText>("specialOfferWithTimer/txtTime", offer(popup));
    }
    // The coin picture's x where it stands at the left end of the amount shown now.
    float leftEndOfCoins(LevelUpPopup* popup) {
        // The text's position is taken as its middle, so half the width shown leads to its left
        // end: at x 100 with a width of 80 that is 60. The result changes with the amount, as a
        // longer text begins further left.
        return coins(popup)->getPositionX() - coins(popup)->getBoundingBox().size.width / 2;
    }
    // The coin node and the amount are both children of "nodeTexts", so this x can be compared
    // directly with leftEndOfCoins().
    float coinX(LevelUpPopup* popup) { return harness.find("nodeTexts/coinNode", popupNode(popup))->getPositionX(); }
    // Looks through the direct children of the scene and gives null while no such popup is
    // attached, which tests also use to show that none followed.
    LevelUpGameUnlockedPopup* unlockedPopup() {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<LevelUpGameUnlockedPopup*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
    // Collects by the button, then waits for the flight and the hide.
    void collectAndLeave(LevelUpPopup* popup) {
        // The two waits add up to 48 + 19 = 67 steps, after which the popup is off the scene. Call
        // it once the appear has ended.
        harness.tap(harness.find("btnCollect", popupNode(popup)));
        harness.step(kFlightWaitSteps + kDisappearSteps);
    }

    // Entries stand in the order of the calls, so comparing the whole list also catches a repeated
    // or an early callback.
    std::vector<std::string> events;
};

// Opens the popup once per offer type and compares what is visible at once, what has sounded by
// the end of the appear and whether the timeline goes on playing.
TEST_F(LevelUpPopupTest, EachOfferTypeShowsItsPictureSoundsAndRestingState) {
    const struct {
        Offer offer;
        const char* name;
        // At most one of the three pictures is shown, and with no offer none is.
        bool clapper, specialOffer, withTimer;
        // Compared as a whole list, so order and number count as well. The gift sound belongs to
        // the active offer alone, whose bonus starts counting without a tap.
        std::vector<std::string> sounds;
        bool idles;  // loops the idle animation after the appear
    } cases[] = {
        {Offer::NoOffer, "no offer", false, false, false, {"Level_Up_Start_Sound"}, false},
        {Offer::OfferActive, "active", false, false, true,
         {"Level_Up_Start_Sound", "Level_Up_SpecialOffer_Sound", "LevelUpBonus_Gift_Sound"}, false},
        {Offer::OfferByVideo, "video", true, false, false,
         {"Level_Up_Start_Sound", "Level_Up_SpecialOffer_Sound"}, true},
        {Offer::OfferBySpecialOffer, "special offer", false, true, false,
         {"Level_Up_Start_Sound", "Level_Up_SpecialOffer_Sound"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The harness is shared by the cases, so sounds of the case before would otherwise be
        // counted here.
        harness.audio().clear();
        engine::RefPtr<LevelUpPopup> popup = open(dataFor(c.offer));
        ASSERT_TRUE(popup);
        // Checked before any step, so the picture has to be chosen while the popup opens and not
        // by the appear animation.
        EXPECT_EQ(visibleAt(offer(popup.get()), "movieClipper"), c.clapper);
        EXPECT_EQ(visibleAt(offer(popup.get()), "specialOffer"), c.specialOffer);
        EXPECT_EQ(visibleAt(offer(popup.get()), "specialOfferWithTimer"), c.withTimer);
        harness.step(kAppearSteps);
        EXPECT_EQ(soundsPlayed(), c.sounds);
        EXPECT_EQ(popup->getTimeline()->isPlaying(), c.idles);
        // An idling timeline has already moved on into its loop, so a fixed frame can be expected
        // only of one that rests.
        if (!c.idles) {
            EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 29);  // the appear's last frame
        }
        EXPECT_EQ(textAt(popupNode(popup.get()), "nodeLevelUp/txtLevelNumber"), "12");
        EXPECT_EQ(textAt(popupNode(popup.get()), "nodeTexts/txtMaxBet"), localized("TEXT_LEVELUP_MAX_BET") + "25,000");
        EXPECT_EQ(textAt(popupNode(popup.get()), "btnCollect/label"), localized("TEXT_LEVELUP_COLLECT_BUTTON"));
        // This text and the next one lie beside the "popup" node, not below it, so their search
        // starts at the popup layer.
        EXPECT_EQ(textAt(popup->getPopupLayer(), "centerContainer/txtLevelUp"), localized("TEXT_LEVELUP_REWARD"));
        EXPECT_EQ(textAt(popup->getPopupLayer(), "centerContainer/txtTapAny"), localized("TEXT_LEVELUP_TAP_MSG"));
        // Taken off by hand, since nothing was collected and the next case needs a scene without
        // this popup.
        popup->removeFromParent(true);
    }
}

TEST_F(LevelUpPopupTest, AnActiveOfferCountsTheBonusUpRightAfterTheAppearWithTheCoinAtTheFinalAmount) {
    engine::RefPtr<LevelUpPopup> popup = open(dataFor(Offer::OfferActive));
    EXPECT_EQ(coins(popup.get())->getString(), "50,000");
    EXPECT_EQ(timer(popup.get())->getString(), "01:00:00");
    // After 28 steps the gift sound must still be silent; the 29th step ends the appear and starts
    // the count.
    harness.step(kAppearSteps - 1);
    EXPECT_EQ(countSound("LevelUpBonus_Gift_Sound"), 0u);
    harness.step();
    EXPECT_EQ(countSound("LevelUpBonus_Gift_Sound"), 1u);
    // The count has only begun, so the old amount is still shown although the sound has played.
    EXPECT_EQ(coins(popup.get())->getString(), "50,000");
    const float coinAtStart = coinX(popup.get());
    EXPECT_LT(coinAtStart, leftEndOfCoins(popup.get()));  // already where the longer amount begins

    harness.stepSeconds(LevelUpPopup::kCountUpSeconds);
    // One step past the nominal length, so the check does not hang on the exact step in which the
    // count ends.
    harness.step();
    EXPECT_EQ(coins(popup.get())->getString(), "150,000");
    // The coin stays put during the count: it was placed for "150,000" beforehand, so the growing
    // text meets it at the end instead of pushing it along.
    EXPECT_FLOAT_EQ(coinX(popup.get()), coinAtStart);
    EXPECT_FLOAT_EQ(coinX(popup.get()), leftEndOfCoins(popup.get()));
    popup->removeFromParent(true);
}

// Starts with 3 seconds, shows 2 after the first and reaches zero after two more.
TEST_F(LevelUpPopupTest, TheOfferTimerShowsTheTimeLeftAndEndsOnceAtZero) {
    LevelUpPopupData data = dataFor(Offer::OfferActive);
    data.offerTimeLeft = 3;
    engine::RefPtr<LevelUpPopup> popup = open(data);
    EXPECT_EQ(timer(popup.get())->getString(), "00:00:03");
    harness.stepSeconds(1);
    EXPECT_EQ(timer(popup.get())->getString(), "00:00:02");
    harness.stepSeconds(2);
    EXPECT_EQ(timer(popup.get())->getString(), "00:00:00");
    EXPECT_EQ(countSound(LevelUpOfferNode::kFinishSound), 1u);
    // No running action is left on the text, so the ticking itself has stopped; the three further
    // seconds confirm that the finish sound is not repeated.
    EXPECT_EQ(timer(popup.get())->getNumberOfRunningActions(), 0u);
    harness.stepSeconds(3);
    EXPECT_EQ(countSound(LevelUpOfferNode::kFinishSound), 1u);
    popup->removeFromParent(true);
}

// The time left has to follow the clock, not the number of ticks. Two ticks alone would lead from
// 5 to 3, but the clock has moved 1 + 30 + 1 = 32 seconds, 27 past the end, and the text must stop
// at zero instead of going below it.
TEST_F(LevelUpPopupTest, ALateTickAfterAClockJumpPastTheEndStillEndsTheTimerAtZero) {
    LevelUpPopupData data = dataFor(Offer::OfferActive);
    data.offerTimeLeft = 5;
    engine::RefPtr<LevelUpPopup> popup = open(data);
    harness.stepSeconds(1);
    EXPECT_EQ(timer(popup.get())->getString(), "00:00:04");
    harness.advanceClock(30);  // the app was paused
    harness.stepSeconds(1);
    EXPECT_EQ(timer(popup.get())->getString(), "00:00:00");
    EXPECT_EQ(countSound(LevelUpOfferNode::kFinishSound), 1u);
    EXPECT_EQ(timer(popup.get())->getNumberOfRunningActions(), 0u);
    harness.stepSeconds(5);
    EXPECT_EQ(timer(popup.get())->getString(), "00:00:00");
    EXPECT_EQ(countSound(LevelUpOfferNode::kFinishSound), 1u);
    popup->removeFromParent(true);
}

// Covers the two offers that need an action first. The tap is only reported through
// onOfferClicked; the amount waits for a call of multiplyLevelUpBonusAmount().
TEST_F(LevelUpPopupTest, AnOfferToActivateIdlesAndReportsATapOnTheCorner) {
    for (Offer type : {Offer::OfferByVideo, Offer::OfferBySpecialOffer}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The list outlives a pass of the loop, so the entry of the first type would spoil the
        // comparison for the second.
        events.clear();
        engine::RefPtr<LevelUpPopup> popup = open(dataFor(type));
        harness.step(kAppearSteps);
        EXPECT_TRUE(harness.tap(harness.find("touchPanel", offer(popup.get()))));
        EXPECT_EQ(events, std::vector<std::string>{"offer"});
        EXPECT_EQ(coins(popup.get())->getString(), "50,000");  // nothing multiplied yet
        popup->removeFromParent(true);
    }
}

// Makes the call that follows a completed offer. The video's picture is hidden and no timer comes,
// while the special offer's picture gives way to the timer.
TEST_F(LevelUpPopupTest, MultiplyingAfterTheOfferStopsTheIdleAndCountsUp) {
    const struct {
        Offer offer;
        const char* picture;  // hidden by the activation
        bool timer;
    } cases[] = {{Offer::OfferByVideo, "movieClipper", false}, {Offer::OfferBySpecialOffer, "specialOffer", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        engine::RefPtr<LevelUpPopup> popup = open(dataFor(c.offer));
        // Ten steps beyond the appear bring the timeline into its idle loop, so the call has
        // something to stop.
        harness.step(kAppearSteps + 10);
        popup->multiplyLevelUpBonusAmount();
        EXPECT_FALSE(popup->getTimeline()->isPlaying());
        EXPECT_FALSE(visibleAt(offer(popup.get()), c.picture));
        EXPECT_EQ(visibleAt(offer(popup.get()), "specialOfferWithTimer"), c.timer);
        // The one action is the ticking; where the timer is not shown it must not run unseen
        // either.
        EXPECT_EQ(timer(popup.get())->getNumberOfRunningActions(), c.timer ? 1u : 0u);
        if (c.timer) {
            EXPECT_EQ(timer(popup.get())->getString(), "01:00:00");
        }
        // The call starts the count but does not jump to the result.
        EXPECT_EQ(coins(popup.get())->getString(), "50,000");
        harness.stepSeconds(LevelUpPopup::kCountUpSeconds);
        harness.step();
        EXPECT_EQ(coins(popup.get())->getString(), "150,000");
        // The corner takes no second tap.
        EXPECT_FALSE(harness.findAs<engine::ui::Widget>("touchPanel", offer(popup.get()))->isTouchEnabled());
        popup->removeFromParent(true);
    }
    // The lines are counted over both cases together, so a total of one also shows that the
    // special offer writes none.
    size_t videoLines = 0;
    for (const std::string& line : crashLogLines()) {
        videoLines += line == "Multiplying Level up bonus amount after watching video Ad" ? 1 : 0;
    }
    EXPECT_EQ(videoLines, 1u);
}

// Runs the same collect three ways and follows it through the 48 steps of the flight and the 19 of
// the disappear, trying to disturb it in both phases.
TEST_F(LevelUpPopupTest, CollectingByButtonBlanketOrBackKeyHappensOnceFliesCoinsAndLeavesAfterTheFlight) {
    const struct {
        const char* how;
        const char* path;  // below the scene root; null: the back key
    } ways[] = {{"collect button", "centerContainer/popup/btnCollect"}, {"blanket", "blanket"}, {"back key", nullptr}};
    // Not reset between the ways, so the zero expected below holds for the whole run up to that
    // point.
    int backsBehind = 0;
    listenForBackBehind(&backsBehind);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        events.clear();
        flights.clear();
        harness.audio().clear();
        engine::RefPtr<LevelUpPopup> popup = open(dataFor(Offer::NoOffer));
        harness.step(kAppearSteps);
        engine::Node* coinIcon = harness.find("nodeTexts/coinNode/coinIcon", popupNode(popup.get()));
        // Taken before the collect, as the flight has to start where the coin stood at that
        // moment.
        const engine::Vec2 coinWorld = worldPositionOf(coinIcon);
        if (way.path != nullptr) {
            EXPECT_TRUE(harness.tap(harness.find(way.path, popup->getPopupLayer())));
        } else {
            harness.pressBack();
        }
        EXPECT_EQ(events, std::vector<std::string>{"collect"});
        // Stops the test here if no flight was recorded, since the next lines read the first
        // entry.
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights[0].type, IconFlyAnimationEvent::COINS);
        EXPECT_EQ(flights[0].start, coinWorld);

        // A second collect of any kind during the wait does nothing, and the back key never
        // reaches the screen behind while the popup leaves.
        harness.step(10);
        harness.tap(harness.find("blanket", popup->getPopupLayer()));
        harness.tap(harness.find("centerContainer/popup/btnCollect", popup->getPopupLayer()));
        harness.pressBack();
        // 10 + 37 = 47 steps of the flight are over, one too few for the popup to begin leaving;
        // the next step is the 48th.
        harness.step(kFlightWaitSteps - 11);
        EXPECT_EQ(countSound("Default_PopUpsDisapear_Sound"), 0u);
        harness.step();
        EXPECT_EQ(countSound("Default_PopUpsDisapear_Sound"), 1u);
        // 19 / 2 gives 9 steps, the back key is pressed in the middle, and 19 - 1 - 9 = 9 more
        // make 18. The disappear is then one step short of its end, so "finished" must not have
        // come yet.
        harness.step(kDisappearSteps / 2);
        harness.pressBack();
        harness.step(kDisappearSteps - 1 - kDisappearSteps / 2);
        EXPECT_EQ(events, std::vector<std::string>{"collect"});
        harness.step();
        EXPECT_EQ(events, (std::vector<std::string>{"collect", "finished"}));
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(flights.size(), 1u);
        EXPECT_EQ(backsBehind, 0);
        EXPECT_EQ(unlockedPopup(), nullptr);
    }
}

// Follows the hand-over from the first popup to the second and the four ways out of the second.
// The play callback comes only from the play button, while "finished" comes in all four.
TEST_F(LevelUpPopupTest, AnUnlockedGameFollowsWithItsButtonAndPlayOnlyWhenAllowed) {
    const struct {
        const char* how;
        bool canPlay;
        const char* tap;  // below the unlocked popup's scene root; null: the back key
        std::vector<std::string> after;
    } cases[] = {
        {"play", true, "centerContainer/popup/btnPlay", {"collect", "play 7", "finished"}},
        {"tap anywhere", true, "blanket", {"collect", "finished"}},
        {"back key", true, nullptr, {"collect", "finished"}},
        {"not allowed to play", false, "blanket", {"collect", "finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        events.clear();
        harness.audio().clear();
        LevelUpPopupData data = dataFor(Offer::NoOffer);
        data.unlockedGameIndex = 7;
        data.canPlayUnlockedGame = c.canPlay;
        engine::RefPtr<LevelUpPopup> popup = open(data);
        harness.step(kAppearSteps);
        collectAndLeave(popup.get());
        EXPECT_EQ(popup->getParent(), nullptr);
        engine::RefPtr<LevelUpGameUnlockedPopup> unlocked = unlockedPopup();
        ASSERT_TRUE(unlocked);
        // The first popup has gone, but "finished" is held back until the second has left too.
        EXPECT_EQ(events, std::vector<std::string>{"collect"});
        EXPECT_EQ(countSound("Level_Unlocked_Start_Sound"), 1u);
        engine::Node* root = unlocked->getPopupLayer();
        EXPECT_EQ(visibleAt(root, "centerContainer/popup/btnPlay"), c.canPlay);
        if (c.canPlay) {
            EXPECT_EQ(textAt(root, "centerContainer/popup/btnPlay/label"), localized("TEXT_LEVELUP_PLAY_BUTTON"));
        }
        EXPECT_EQ(textAt(root, "centerContainer/txtCongratulations"),
                  localized("TEXT_LEVELUP_GAME_UNLOCKED_CONGRATULATIONS"));
        EXPECT_EQ(textAt(root, "centerContainer/popup/txtNewGame"), localized("TEXT_LEVELUP_GAME_UNLOCKED_TITLE"));
        EXPECT_EQ(textAt(root, "centerContainer/txtTapAnyWhere"), localized("TEXT_LEVELUP_TAP_MSG"));

        // The game's button fills the height of its place.
        auto* place = harness.findAs<engine::ui::Layout>("**/levelButtonLayout", root);
        ASSERT_NE(place, nullptr);
        ASSERT_EQ(place->getChildrenCount(), 1u);
        auto* button = dynamic_cast<LevelButton*>(place->getChildren().front());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getLevelId(), 7);
        // Scale times own height must equal the height of the place: a button 300 high in a place
        // 150 high would need a scale of 0.5.
        EXPECT_FLOAT_EQ(button->getScale() * button->getMainContentSize().height, place->getContentSize().height);

        harness.step(kAppearSteps);
        if (c.tap != nullptr) {
            EXPECT_TRUE(harness.tap(harness.find(c.tap, root)));
        } else {
            harness.pressBack();
        }
        // After 13 of the 14 steps even the play button has reported nothing. The last step brings
        // "play 7" and "finished" together, in that order.
        harness.step(kUnlockedDisappearSteps - 1);
        EXPECT_EQ(events, std::vector<std::string>{"collect"});
        harness.step();
        EXPECT_EQ(events, c.after);
        EXPECT_EQ(unlocked->getParent(), nullptr);
    }
}

// Uses the popup's own disappear and appear as a pause, for instance around an offer, and checks
// that it can still be multiplied and collected afterwards.
TEST_F(LevelUpPopupTest, SteppingAsideCallsBackOnceAndTheAppearBringsThePopupBack) {
    engine::RefPtr<LevelUpPopup> popup = open(dataFor(Offer::OfferByVideo));
    harness.step(kAppearSteps + 5);
    int calls = 0;
    popup->playDisappearAnimation([&calls] { ++calls; });
    harness.step(kDisappearSteps - 1);
    EXPECT_EQ(calls, 0);
    harness.step();
    EXPECT_EQ(calls, 1);
    // Unlike the hide after a collect, this disappear leaves the popup on the scene, which is what
    // lets the appear bring it back.
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_TRUE(events.empty());  // neither collected nor finished

    popup->playAppearAnimation();
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 0);
    harness.step(kAppearSteps + 5);
    EXPECT_EQ(calls, 1);
    // The video offer idled after its first appear, but after this one the timeline rests on the
    // last frame.
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 29);
    EXPECT_FALSE(popup->getTimeline()->isPlaying());

    popup->multiplyLevelUpBonusAmount();
    harness.stepSeconds(LevelUpPopup::kCountUpSeconds);
    harness.step();
    EXPECT_EQ(coins(popup.get())->getString(), "150,000");
    collectAndLeave(popup.get());
    EXPECT_EQ(events, (std::vector<std::string>{"collect", "finished"}));
}

}  // namespace

namespace {

// The button is held by a RefPtr as it is never added to a scene. The body starts at its middle,
// 400 / 2 and 300 / 2, and the adjustment for popups moves only y, from 150 to 0.
TEST_F(LevelUpPopupTest, AGameWithoutACataloguePictureShowsThePlainBodyAtItsOwnSize) {
    engine::RefPtr<LevelButton> button = LevelButton::create(7);
    ASSERT_TRUE(button);
    auto* body = harness.findAs<engine::Sprite>("**/LB_Main_Body", button.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getContentSize(), engine::Size(400, 300));
    EXPECT_EQ(button->getMainContentSize(), engine::Size(400, 300));
    EXPECT_EQ(button->getContentSize(), engine::Size(400, 300));
    EXPECT_EQ(button->getBodyPosition(), engine::Vec2(200, 150));
    button->adjustMainSpriteForPopUps();
    EXPECT_EQ(button->getBodyPosition(), engine::Vec2(200, 0));
}

}  // namespace
