/*
 * Checks the lobby's reward buttons, first one at a time on a plain scene, then as the row that
 * ScrollingButtons builds and CircularScroller moves. A test sets the wheel status or the bonus
 * time before it creates a button, then reads back the looping animation, the visible face and the
 * timer text. Taps are followed to the UI event, the click sound and the event asking the shell
 * for the reward. Time has two sources here: advanceClock moves the clock the countdowns use,
 * while step runs the frames in which buttons and carousel update, sixty to a second.
 */
#include <cmath>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "core/EventNames.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "lobby/scene/BonusWheelSpinButton.h"
#include "lobby/scene/CircularScroller.h"
#include "lobby/scene/DailyBonusButton.h"
#include "lobby/scene/FreeCoinsButton.h"
#include "lobby/scene/ScrollingButtons.h"

namespace {

using namespace lobbytest;

// The reward buttons on a plain running scene, with the wheel and the daily bonus as a test sets them.
class SideButtonsTest : public LobbyTest {
protected:
    SideButtonsTest() { scene = harness.runScene(); }

    // A claim made so that the next day is due in `seconds`.
    static void nextBonusIn(double seconds) {
        // The claim is dated one day ago plus the wanted wait: for 60 seconds it was made 86340
        // seconds ago, so the day is full in 60. With 0 it is exactly a day old and the next bonus
        // is due now.
        ConsecutiveXDayBonusHandler::getInstance()->saveBonusActivationData(
            CommonModuleUtils::getCurrentTimeInSeconds() - static_cast<double>(CommonModuleUtils::daysToSeconds(1)) +
                seconds,
            0);
    }

    template <class T>
    T* add(T* button) {
        EXPECT_NE(button, nullptr);
        if (button != nullptr) {
            // Buttons share this one position, so a test removes the first before it taps a
            // second.
            button->setPosition(engine::Vec2(600, 400));
            scene->addChild(button);
        }
        return button;
    }
    // The animation the button's timeline loops now, or "" when it plays none.
    static std::string playing(const AbstractScrollingButton* button) {
        engine::Timeline* timeline = button->getTimeline();
        if (!timeline->isPlaying()) {
            return "";
        }
        // The timeline is asked for its current frame range, which is compared with the range of
        // each named animation. "?" means it plays a range that has no name, which keeps that case
        // apart from "", not playing.
        for (const std::string& name : timeline->getAnimationNames()) {
            const auto* animation = timeline->getAnimation(name);
            if (animation->startFrame == timeline->getStartFrame() && animation->endFrame == timeline->getEndFrame()) {
                return name;
            }
        }
        return "?";
    }
    // "active" or "inactive": the face shown.
    static std::string look(const AbstractScrollingButton* button) {
        // The active face counts only together with its border glow. Both faces at once, or
        // neither, give "mixed", so a half-finished switch fails a comparison with either word.
        const bool active = button->getActiveState()->isVisible() && button->getBorderGlow()->isVisible();
        const bool inactive = button->getInactiveState()->isVisible();
        return active && !inactive ? "active" : !active && inactive ? "inactive" : "mixed";
    }
    static std::string timer(const BonusWheelSpinButton* button) { return button->getTimerLabel()->getString(); }

    EventLog events{{EventNames::START_HOME_WHEEL_SPIN, DailyBonusButton::kDailyBonusEvent,
                     FreeCoinsButton::kFreeCoinsEvent}};
    engine::Scene* scene = nullptr;
};

TEST_F(SideButtonsTest, TheWheelButtonShowsEachWheelStatus) {
    struct Case {
        int status;
        const char* animation;
        const char* look;
        const char* timer;
    };
    // Status 1 waits and shows the hour left on the inactive face; status 2 shows the same hour
    // but is active, as it can be tapped. Status 3 plays nothing and has no time to show.
    for (const Case& c : {Case{0, "SpinNowAnimation", "active", ""}, Case{1, "SpinInAnimation", "inactive", "01:00:00"},
                          Case{2, "SpeedUpAnimation", "active", "01:00:00"}, Case{3, "", "active", ""}}) {
        SCOPED_TRACE(c.status);
        putWheelInStatus(c.status, scene);
        BonusWheelSpinButton* button = add(BonusWheelSpinButton::create());
        EXPECT_EQ(button->getName(), "bonus_wheel_spin_button");
        EXPECT_EQ(playing(button), c.animation);
        EXPECT_EQ(look(button), c.look);
        EXPECT_EQ(timer(button), c.timer);
        button->removeFromParent();
    }
}

TEST_F(SideButtonsTest, AWheelThatBecomesReadyShowsItWithinASecondAndKeepsItsLastTime) {
    putWheelInStatus(1, scene);
    // 3599 of the hour's 3600 seconds pass before the button exists, so its first label reads
    // 00:00:01.
    harness.advanceClock(3599);
    BonusWheelSpinButton* button = add(BonusWheelSpinButton::create());
    harness.advanceClock(1);  // the hour is over; the button asks once a second
    // Thirty frames are half a second, too early for the button's next look at the wheel; 31 more
    // make 61, just over one second.
    harness.step(30);
    EXPECT_EQ(playing(button), "SpinInAnimation");
    harness.step(31);
    EXPECT_EQ(playing(button), "SpinNowAnimation");
    EXPECT_EQ(look(button), "active");
    // The label is not brought to zero: it keeps the time shown before the wheel became ready.
    EXPECT_EQ(timer(button), "00:00:01");

    // An unavailable wheel leaves the button as it was.
    putWheelInStatus(3, scene);
    harness.step(61);
    EXPECT_EQ(playing(button), "SpinNowAnimation");
    // The button did take in the new status; it is the animation that stays.
    EXPECT_EQ(button->getWheelStatus(), 3);
}

TEST_F(SideButtonsTest, AWaitingWheelAndAnUnreadyBonusTakeNoTouch) {
    // Both rewards are made to wait: the wheel by status 1, the bonus by a day that is due in a
    // minute.
    putWheelInStatus(1, scene);
    nextBonusIn(60.0);
    BonusWheelSpinButton* wheel = add(BonusWheelSpinButton::create());
    // These buttons show the inactive face even untouched, so the face alone proves little; the
    // missing clicks and events at the end show that the touch was not taken.
    harness.touchDown(1, wheel->toWorldSpace(engine::Vec2(200, 120)));
    EXPECT_EQ(look(wheel), "inactive");
    harness.touchUp(1, wheel->toWorldSpace(engine::Vec2(200, 120)));
    EXPECT_EQ(look(wheel), "inactive");
    wheel->removeFromParent();
    DailyBonusButton* bonus = add(DailyBonusButton::create());
    harness.touchDown(1, bonus->toWorldSpace(engine::Vec2(200, 120)));
    EXPECT_EQ(look(bonus), "inactive");
    harness.touchUp(1, bonus->toWorldSpace(engine::Vec2(200, 120)));
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(uiEvents().empty());
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(SideButtonsTest, APressShowsTheInactiveFaceAndACancelRestoresTheActiveOneWithoutAnything) {
    putWheelInStatus(0, scene);
    BonusWheelSpinButton* wheel = add(BonusWheelSpinButton::create());
    const engine::Vec2 centre = wheel->toWorldSpace(engine::Vec2(200, 120));
    harness.touchDown(1, centre);
    EXPECT_EQ(look(wheel), "inactive");
    // 500 points up is well off the button, so letting go there cancels the press instead of
    // completing it.
    harness.touchMove(1, centre + engine::Vec2(0, 500));
    harness.touchUp(1, centre + engine::Vec2(0, 500));
    EXPECT_EQ(look(wheel), "active");
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(uiEvents().empty());
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(SideButtonsTest, AReleasedButtonPostsItsUiEventClicksAndAsksTheShellForItsReward) {
    // Status 2 still counts down, yet a tap on it asks for the spin like a ready wheel.
    putWheelInStatus(2, scene);
    BonusWheelSpinButton* wheel = add(BonusWheelSpinButton::create());
    harness.tap(wheel);
    ASSERT_EQ(events.names(), std::vector<std::string>{"START_HOME_WHEEL_SPIN"});
    EXPECT_EQ(events.entries[0].userData, wheel->getActiveState()) << "the wheel flies from the button's face";
    wheel->removeFromParent();

    // No claim was saved in this test, and the bonus can be taken at once.
    DailyBonusButton* bonus = add(DailyBonusButton::create());
    harness.tap(bonus);
    bonus->removeFromParent();
    FreeCoinsButton* coins = add(FreeCoinsButton::create());
    EXPECT_EQ(playing(coins), "Idle");
    harness.tap(coins);
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"START_HOME_WHEEL_SPIN", "START_HOME_DAILY_BONUS", "OPEN_FREE_COINS_POPUP"}));
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"bonus_wheel_spin_button/main_menu/button/click",
                                                    "daily_bonus_button/main_menu/button/click",
                                                    "free_coins_button/main_menu/button/click"}));
    EXPECT_EQ(clicks(), 3u);
}

TEST_F(SideButtonsTest, TheDailyBonusCountsDownInWholeSecondsAndShowsWhenItIsReady) {
    // 3725.9 seconds are 1 hour (3600), 2 minutes (120) and 5.9 seconds; the fraction is dropped,
    // not rounded up, which gives 01:02:05.
    nextBonusIn(3725.9);
    DailyBonusButton* bonus = add(DailyBonusButton::create());
    EXPECT_EQ(bonus->getName(), "daily_bonus_button");
    EXPECT_EQ(bonus->getTimerLabel()->getString(), "01:02:05");
    EXPECT_EQ(playing(bonus), "DailyRewardInactive");
    EXPECT_EQ(look(bonus), "inactive");

    nextBonusIn(0.0);
    // One frame more than a second, so the button has noticed the new claim time.
    harness.step(61);
    EXPECT_TRUE(bonus->isBonusReady());
    EXPECT_EQ(playing(bonus), "DailyRewardActive");
    EXPECT_EQ(look(bonus), "active");
    EXPECT_EQ(bonus->getTimerLabel()->getString(), "01:02:05") << "the last time stays";
}

TEST_F(SideButtonsTest, TheCarouselHoldsSixButtonsWithOrWithoutFreeCoins) {
    ScrollingButtons buttons;
    const auto names = [](const std::deque<engine::Node*>& row) {
        std::vector<std::string> all;
        for (engine::Node* button : row) {
            all.push_back(button->getName());
        }
        return all;
    };
    const std::string wheel = "bonus_wheel_spin_button";
    const std::string daily = "daily_bonus_button";
    const std::string coins = "free_coins_button";
    // Two kinds repeat three times and three kinds twice, so the row has the same length either
    // way: at 430 apart, 6 * 430 = 2580.
    EXPECT_EQ(names(buttons.createButtons(false)), (std::vector<std::string>{wheel, daily, wheel, daily, wheel, daily}));
    EXPECT_EQ(names(buttons.createButtons(true)), (std::vector<std::string>{wheel, coins, daily, wheel, coins, daily}));
}

TEST_F(SideButtonsTest, TheCarouselFillsTheScrollingPanelAndOffersFreeCoinsWhereTheAppDoes) {
    // init() is not told about free coins, so the setting has to be in place before it is called.
    CommonModule::getInstance()->setFreeCoinsButtonNeeded(true);
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setName("scrollingPanel");
    panel->setContentSize(engine::Size(860, 260));
    engine::Node* holder = engine::Node::create();
    holder->addChild(panel);
    scene->addChild(holder);
    ScrollingButtons buttons;
    // The holder is passed, not the panel: init() finds the panel below it by the name
    // "scrollingPanel".
    buttons.init(holder);
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    auto* carousel = dynamic_cast<CircularScroller*>(panel->getChildren().at(0));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->getContentSize(), engine::Size(860, 260));
    std::vector<std::string> names;
    for (engine::Node* button : carousel->getItems()) {
        names.push_back(button->getName());
    }
    EXPECT_EQ(names[1], "free_coins_button");
    // Half of the panel's 860 width, so two buttons fit in view at a time.
    EXPECT_EQ(carousel->getItems()[1]->getPositionX() - carousel->getItems()[0]->getPositionX(), 430.0f);
}

TEST_F(SideButtonsTest, AButtonThatCannotBeBuiltIsLeftOutAndWithoutAnyThereIsNoCarousel) {
    // A broken wheel scene in front of the app's.
    const std::string broken = harness.writablePath() + "broken/";
    writeFile(broken + "WheelSpinButton.csb", R"({"format": "scene/0"})");
    // The true puts this folder ahead of the app's own, so the broken file is found first under
    // the same name and the wheel button cannot be created.
    files()->addSearchPath(broken, true);
    ScrollingButtons buttons;
    std::vector<std::string> names;
    for (engine::Node* button : buttons.createButtons(false)) {
        names.push_back(button->getName());
    }
    // Of the six places the three wheels drop out, and nothing is put in their stead.
    EXPECT_EQ(names, (std::vector<std::string>(3, "daily_bonus_button")));

    writeFile(broken + "DailyRewardButton.csb", R"({"format": "scene/0"})");
    // The daily button's scene was already loaded from the app's folder above; without the purge
    // that earlier result could still be used and the broken file never read.
    files()->purgeCache();
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setName("scrollingPanel");
    panel->setContentSize(engine::Size(860, 260));
    engine::Node* holder = engine::Node::create();
    holder->addChild(panel);
    scene->addChild(holder);
    LogCapture logs;
    buttons.init(holder);
    // With no button left the panel stays empty, and a log line tells why.
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(logs.countContaining("no side button could be built"), 1u);
}

// The carousel as the lobby builds it: six buttons 430 apart in an 860 wide view.
class CarouselTest : public SideButtonsTest {
protected:
    // The ScrollingButtons object ends with this constructor, while the buttons live on in the
    // carousel. The one step lets the scroller settle before a test takes its starting position.
    CarouselTest() {
        ScrollingButtons buttons;
        carousel = CircularScroller::create(engine::Size(860, 260), buttons.createButtons(false), 430.0f);
        scene->addChild(carousel);
        harness.step();
    }
    // Falls as the row moves left, so the tests subtract the later value from the earlier one to
    // get a positive distance.
    float x() const { return carousel->getInnerContainer()->getPositionX(); }
    CircularScroller* carousel = nullptr;
};

TEST_F(CarouselTest, ItDriftsLeftAtAbout110PointsASecond) {
    // The row starts in the middle, with room to move both ways.
    EXPECT_NEAR(carousel->getScrollerPercentage(), 50.0f, 0.01);
    const float start = x();
    harness.step(60);
    EXPECT_NEAR(start - x(), 110.0f, 1.0f);
}

TEST_F(CarouselTest, AFlingMovesAboutHalfItsVelocityThenTheDriftResumes) {
    const float start = x();
    // A velocity of -1000 carries the row 500 points left in a second. The tolerance of 5 also
    // rules out the drift running alongside, which would make about 610.
    carousel->startInertiaScroll(engine::Vec2(-1000.0f, 0.0f));
    harness.step(60);
    EXPECT_NEAR(start - x(), 500.0f, 5.0f);
    const float afterFling = x();
    harness.step(60);
    EXPECT_NEAR(afterFling - x(), 110.0f, 5.0f) << "drifting again";
}

TEST_F(CarouselTest, AHeldFingerStopsTheDriftUntilItLetsGo) {
    const engine::Vec2 point = carousel->toWorldSpace(engine::Vec2(100, 130));
    harness.touchDown(1, point);
    // Read after the touch began and compared exactly below: while the finger rests, the row must
    // not move at all.
    const float held = x();
    harness.step(60);
    EXPECT_EQ(x(), held);
    harness.touchUp(1, point);
    harness.step(60);
    EXPECT_NEAR(held - x(), 110.0f, 5.0f);
}

TEST_F(CarouselTest, ReachingAnEndOfItsContainerReCentresTheRow) {
    // Just short of the end, near enough for the next frame to treat it as reached and put the row
    // back in the middle.
    carousel->jumpToPercentHorizontal(99.95f);
    harness.step();
    EXPECT_NEAR(carousel->getScrollerPercentage(), 50.0f, 0.01);
    harness.step(60);
    // This percentage goes down while the row drifts left, so a value below 50 shows that the jump
    // back did not stop the drift.
    EXPECT_LT(carousel->getScrollerPercentage(), 50.0f) << "and drifts on";
}

}  // namespace
