/*
 * Checks the jackpot icon's two looks, an open panel and a hidden tab, together with the
 * eligibility message, the running amount and the offline state. The icon is created for game 7 on
 * a running scene, then driven by frames, taps, wins and changes of connection, while its
 * timelines reveal which animation it was sent to. Whether the panel is open lives in the
 * key-value store, which is read on creation and written by the buttons, so tests set that key
 * before making an icon. The whole set runs once per frame size.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "JackpotTestSupport.h"
#include "RewardsTestSupport.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "rewards/JackpotIcon.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"

namespace {

using jackpottest::post;
using jackpottest::win;
using rewardstest::RewardsTest;

// A frame size that is not the design size, so the panels' scale is not 1.
class JackpotIconTest : public RewardsTest, public ::testing::TestWithParam<engine::Size> {
protected:
    // GetParam() is static in GoogleTest, so it can be used here although the RewardsTest base is
    // built before the TestWithParam base.
    JackpotIconTest() : RewardsTest(GetParam()) { scene = harness.runScene(); }

    // Runs one frame after adding the icon, which counts towards the message's three seconds in
    // the tests that measure them. The icon field then points at the newest icon, which amount()
    // searches.
    JackpotIcon* make(bool eligible) {
        icon = JackpotIcon::create(7, eligible);
        EXPECT_NE(icon, nullptr);
        scene->addChild(icon);
        harness.step();
        return icon;
    }
    void goOnline(bool online) { jackpottest::goOnline(harness, online); }
    std::string amount() const { return harness.findAs<engine::ui::BitmapText>("**/txtRewardAmount", icon)->getString(); }
    // The frames of the animation a timeline plays or rests in.
    static std::pair<int, int> range(engine::Timeline* timeline) {
        return {timeline->getStartFrame(), timeline->getEndFrame()};
    }
    // The bounds of a named animation, to hold against range(): an equal pair means the timeline
    // was sent to that animation.
    static std::pair<int, int> frames(engine::Timeline* timeline, const char* animation) {
        const engine::TimelineAnimation* found = timeline->getAnimation(animation);
        return {found->startFrame, found->endFrame};
    }
    // Reads a missing key as open, so a false result proves that the closed state was really
    // stored.
    static bool storedOpen() { return engine::KeyValueStore::getInstance()->getBool(JackpotIcon::kIconOpenKey, true); }

    // 1,000,000 to 2,000,000 over 100 minutes, 600 seconds in.
    ScopedJackpots jackpots{{{7, "hundred_minutes.json"}, {8, "hundred_minutes.json"}}, 600};
    engine::Scene* scene = nullptr;
    JackpotIcon* icon = nullptr;
};

TEST_P(JackpotIconTest, WithNothingStoredThePanelOpensAndItsMessageClosesAfterThreeSeconds) {
    icon = JackpotIcon::create(7, false);
    ASSERT_NE(icon, nullptr);
    // 600 seconds are 10 of the 100 minutes, a tenth of the way from 1,000,000 to 2,000,000. The
    // icon is not on the scene yet, so the count has not begun and there are no separators.
    EXPECT_EQ(amount(), "1100000") << "the value now, as plain digits";
    scene->addChild(icon);
    harness.step();
    EXPECT_TRUE(icon->getSingleNode()->isVisible());
    EXPECT_FALSE(icon->getHiddenNode()->isVisible());
    EXPECT_EQ(icon->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    // The scale follows the visible width alone, measured against a design width of 2048.
    EXPECT_FLOAT_EQ(harness.find("**/topPanel", icon->getSingleNode())->getScaleX(),
                    engine::Director::getInstance()->getVisibleSize().width / 2048.0f);
    ASSERT_TRUE(icon->isEligibilityOpen());
    // 170 frames fall just short of three seconds and 15 more pass them, which pins the closing to
    // a narrow window.
    harness.step(170);
    EXPECT_TRUE(icon->isEligibilityOpen());
    harness.step(15);
    EXPECT_FALSE(icon->isEligibilityOpen());
    EXPECT_EQ(range(icon->getEligibilityNodeTimeline()), frames(icon->getEligibilityNodeTimeline(), "Disappear_silver"));
}

TEST_P(JackpotIconTest, APanelClosedBeforeComesBackAsTheHiddenTabThatAppearsOnEntering) {
    // Has to be stored before create(), which already picks the visible node from it.
    engine::KeyValueStore::getInstance()->setBool(JackpotIcon::kIconOpenKey, false);
    icon = JackpotIcon::create(7, false);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->getHiddenNode()->isVisible());
    EXPECT_FALSE(icon->getSingleNode()->isVisible());
    scene->addChild(icon);  // the enter transition ends with the scene already running
    // No frame is stepped in between, so entering the scene must itself have started the
    // animation.
    EXPECT_EQ(range(icon->getHiddenNodeTimeline()), frames(icon->getHiddenNodeTimeline(), "Appear_silver"));
    EXPECT_TRUE(icon->getHiddenNodeTimeline()->isPlaying());
}

TEST_P(JackpotIconTest, APopupKeepsTheMessageUntilTheLastOneIsGone) {
    make(false);
    icon->lockSchedule();
    icon->deactivateEligibilitySchedule();
    // Far longer than three seconds, so a countdown that was still running would have closed the
    // message.
    harness.stepSeconds(10.0);
    EXPECT_TRUE(icon->isEligibilityOpen());
    icon->activateEligibilitySchedule();  // still locked: nothing restarts
    harness.stepSeconds(4.0);
    EXPECT_TRUE(icon->isEligibilityOpen());
    icon->unlockSchedule();
    // Unlocking is followed by an explicit activation, and the countdown begins again from the
    // full three seconds: the message outlasts another 170 frames.
    icon->activateEligibilitySchedule();
    harness.step(170);
    EXPECT_TRUE(icon->isEligibilityOpen());
    harness.step(15);
    EXPECT_FALSE(icon->isEligibilityOpen());
}

TEST_P(JackpotIconTest, ATouchOnTheMessageClosesItOnlyWhileItIsOpen) {
    make(false);
    engine::Node* message = harness.find("**/messageBg", icon);
    EXPECT_FALSE(harness.tapAt(engine::Vec2(5, 5))) << "outside the message: not claimed";
    EXPECT_TRUE(icon->isEligibilityOpen());
    EXPECT_TRUE(harness.tap(message));
    EXPECT_FALSE(icon->isEligibilityOpen());
    // Lets the closing animation finish before the second tap on the same spot.
    harness.step(30);
    EXPECT_FALSE(harness.tap(message)) << "a closed message claims nothing";
}

TEST_P(JackpotIconTest, BecomingEligibleChangesTheLookAndBringsTheMessageBackGold) {
    make(false);
    icon->runEligibilityCloseAnimation();
    harness.step(30);
    icon->updateEligible(true);
    EXPECT_EQ(range(icon->getSingleNodeTimeline()), frames(icon->getSingleNodeTimeline(), "Eligibility_off_to_on"));
    EXPECT_TRUE(icon->isEligibilityOpen());
    EXPECT_EQ(range(icon->getEligibilityNodeTimeline()), frames(icon->getEligibilityNodeTimeline(), "Appear_gold"));
    harness.step(10);  // the message is in: the countdown starts
    // Slightly more than the three seconds, counted from when the message has finished appearing
    // and not from the change of eligibility.
    harness.stepSeconds(3.2);
    EXPECT_FALSE(icon->isEligibilityOpen());

    // The same eligibility again changes nothing; losing it lands the tab on the silver look.
    icon->updateEligible(true);
    EXPECT_FALSE(icon->isEligibilityOpen());
    // Unlike the repeated true above, this is a real change, so the message opens again.
    icon->updateEligible(false);
    harness.step(2);
    EXPECT_EQ(icon->getSingleNodeTimeline()->getCurrentFrame(), JackpotIcon::kNotEligibleFrame);
    EXPECT_TRUE(icon->isEligibilityOpen());
}

TEST_P(JackpotIconTest, OfflineTheAmountSaysNoInternetAndAnyEligibilityCallOpensTheMessage) {
    make(true);
    // Longer than one second of change plus three of countdown, so the message is closed before
    // the network goes.
    harness.stepSeconds(4.0);  // the change to gold, then the countdown
    ASSERT_FALSE(icon->isEligibilityOpen());
    goOnline(false);
    EXPECT_EQ(amount(), "NO INTERNET");
    // The child with tag 0 exists while online; it is removed here and is back after the
    // reconnection below.
    EXPECT_EQ(icon->getChildByTag(0), nullptr);
    EXPECT_TRUE(harness.find("**/nodeEligibilityNoNetworkOn", icon)->getParent()->isVisible());
    icon->updateEligible(true);
    EXPECT_TRUE(icon->isEligibilityOpen()) << "unchanged, but offline";
    win(7, JackpotWinNotificationData::kPlayerWinEvent);
    EXPECT_EQ(amount(), "NO INTERNET") << "wins are ignored offline";
    // Changes the device's state alone. The icon learns of it through the handler's poll, called
    // by hand here instead of waiting for its schedule.
    setDeviceOnline(true);
    JackpotSystemHandler::getInstance()->_checkConnection(0.0f);  // the poll finds the network
    // Compared with the handler's present value, as time has passed since the jackpots were set
    // up.
    EXPECT_EQ(amount(), std::to_string(JackpotSystemHandler::getCurrentJackpotValue(7)));
    EXPECT_NE(icon->getChildByTag(0), nullptr);
    EXPECT_FALSE(harness.find("**/nodeEligibilityNoNetworkOn", icon)->getParent()->isVisible());
}

TEST_P(JackpotIconTest, OnlyItsOwnGamesWinRestartsTheCount) {
    make(true);
    harness.stepSeconds(1.0);
    const std::string counting = amount();
    // A comma marks an amount that is being counted up; one set directly is in plain digits.
    ASSERT_NE(counting.find(','), std::string::npos);
    // Game 8 uses the same jackpot file as game 7, so only the game's id can make the icon ignore
    // this win.
    win(8);
    EXPECT_EQ(amount(), counting);
    // The jackpot goes back to its minimum before the win is posted, because the icon reads the
    // current value on hearing of it.
    JackpotSystemHandler::restartJackpot(7);
    win(7, JackpotWinNotificationData::kPlayerWinEvent);
    EXPECT_EQ(amount(), "1000000");
    try {
        // Posted without user data, which must break the contract; the line after it is reached
        // just when nothing was thrown.
        post(JackpotWinNotificationData::kJackpotWinEvent);
        ADD_FAILURE() << "a win without its record was taken";
    } catch (const engine::ContractViolation& violation) {
        EXPECT_NE(std::string(violation.what()).find("Userdata should not be NULL"), std::string::npos);
    }
}

TEST_P(JackpotIconTest, TheButtonsOpenAndCloseThePanelAndRememberIt) {
    for (const bool eligible : {true, false}) {
        SCOPED_TRACE(eligible);
        // The first pass ends closed as well, but setting the key makes each pass independent of
        // that.
        engine::KeyValueStore::getInstance()->setBool(JackpotIcon::kIconOpenKey, false);
        make(eligible);
        // Gives the tab time to slide in, so that its button can be tapped.
        harness.step(20);
        ASSERT_TRUE(harness.tap(harness.find("**/btnShowJackpotPanel", icon)));
        harness.step(40);
        EXPECT_TRUE(icon->getSingleNode()->isVisible());
        EXPECT_FALSE(icon->getHiddenNode()->isVisible());
        EXPECT_TRUE(storedOpen());
        engine::Timeline* single = icon->getSingleNodeTimeline();
        // The gold look goes on from appearing to a looping idle animation, while the silver one
        // rests at the end of its appearance.
        if (eligible) {
            EXPECT_EQ(range(single), frames(single, "Idle_gold"));
            EXPECT_TRUE(single->isPlaying()) << "it loops";
        } else {
            EXPECT_EQ(range(single), frames(single, "Appear_silver"));
            EXPECT_FALSE(single->isPlaying());
        }
        ASSERT_TRUE(harness.tap(harness.find("**/btnHideJackpotPanel", icon)));
        harness.step(40);
        EXPECT_FALSE(icon->getSingleNode()->isVisible());
        EXPECT_TRUE(icon->getHiddenNode()->isVisible());
        EXPECT_FALSE(storedOpen());
        // Takes this icon off the scene, so the next pass has a single icon to receive its taps.
        icon->removeFromParent();
    }
}

// Equal widths with different heights, 16:9 and 4:3, so a layout that depends on height shows up.
INSTANTIATE_TEST_SUITE_P(FrameSizes, JackpotIconTest,
                         ::testing::Values(engine::Size(2048, 1152), engine::Size(2048, 1536)));

}  // namespace
