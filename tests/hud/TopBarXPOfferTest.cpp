/*
 * Checks how the top bar swaps its regular bar for the two offer bars while an experience offer
 * runs, and what those bars then show. The tests put the special offer handler into a state, pause
 * it and post its events by hand on the scene's dispatcher, then read the bar's getters and the
 * nodes under topPanel. An offer set up before the bar is built is picked up at construction,
 * while a later one needs a start event. Time moves by stepping the harness, at 60 steps a second.
 * Captions change part-way through a chain of animations, so tests step past that chain before
 * they rely on the text.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/SpecialOfferTables.h"
#include "HudTestSupport.h"
#include "engine/editor/Timeline.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapText.h"
#include "hud/topbar/ExperienceUpdater.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferEventData.h"

namespace hudtest {
namespace {

using engine::ui::BitmapText;

// Every level completes at 5,000, so the tooltip's limit does not move with the level.
class FlatLimits : public AbstractExperienceManager {
public:
    using AbstractExperienceManager::AbstractExperienceManager;
    double getXpPerSpin(long long betAmount) const override { return static_cast<double>(betAmount); }
    double getXpLimitForStar(int) const override { return 5000.0; }
};

// A game-scene top bar, with or without the experience offer running when it is built; offer
// events are posted as the special offers post them.
class TopBarXPOfferTest : public HudTest {
protected:
    // The handler is a singleton, so it is destroyed here to keep one test's offer from still
    // running when the next test builds its bar.
    ~TopBarXPOfferTest() override { SpecialOfferHandler::destroyInstance(); }

    // The offer has to be running before the bar is created, because this helper posts no start
    // event and the bar must find the offer by itself.
    TopBar* addOfferTopBar(long long secondsLeft, int multiplier) {
        runXpOffer(secondsLeft, multiplier);
        return addTopBar();
    }
    // The experience offer running with that much time left; the test posts its events itself.
    static void runXpOffer(long long secondsLeft, int multiplier) {
        offertables::runOffer(SpecialOfferType::XP_MULTIPLIER, secondsLeft, multiplier, {}, 120);
        // Pausing stops the handler's own scheduled callbacks, so no tick of its own mixes with
        // the posted ones. The bar's schedules are separate targets and keep running.
        engine::Director::getInstance()->getScheduler()->pauseTarget(SpecialOfferHandler::getInstance());
    }
    // The data lives on this stack frame, so a listener must read it during the dispatch and must
    // not keep the pointer.
    void post(const char* eventName, SpecialOfferType type, int secondsLeft, int multiplier = 0) {
        sOfferEventData data{type, secondsLeft, multiplier};
        scene->getEventDispatcher()->dispatchCustomEvent(eventName, &data);
    }
    template <class T>
    T* node(const std::string& path) const {
        // The search starts at topPanel and matches at any depth, so topPanel must be set before
        // the first call. A test that creates its bar without addTopBar assigns it itself.
        return harness.findAs<T>("**/" + path, topPanel);
    }
    // The captions of the narrow and the wide offer bar.
    std::vector<std::string> captions() const {
        return {node<BitmapText>("nodeLevelBlastSmall/txtLevelBlast")->getString(),
                node<BitmapText>("nodeLevelBlastBig/txtLevelBlast")->getString()};
    }
    // The expected value for captions() and animations(): the narrow and the wide bar have to
    // agree, whichever of them is on view.
    std::vector<std::string> both(const std::string& text) const { return {text, text}; }
    // The animation each offer bar's timeline is playing or rests on.
    std::vector<std::string> animations() const {
        std::vector<std::string> names;
        for (const char* bar : {"nodeLevelBlastSmall", "nodeLevelBlastBig"}) {
            engine::Node* blast = node<engine::Node>(bar);
            // A node's timeline runs as an action that carries the node's own tag, which is how it
            // is found here.
            auto* timeline = dynamic_cast<engine::Timeline*>(blast->getActionByTag(blast->getTag()));
            std::string name;
            for (const std::string& candidate : timeline->getAnimationNames()) {
                const engine::TimelineAnimation* animation = timeline->getAnimation(candidate);
                // The timeline is asked for its current frame range rather than a name, so the
                // name is recovered by comparing ranges. With no match the name stays empty, and
                // if two animations shared a range the later one in the list would win.
                if (animation->startFrame == timeline->getStartFrame() && animation->endFrame == timeline->getEndFrame()) {
                    name = candidate;
                }
            }
            names.push_back(name);
        }
        return names;
    }
    bool offerScheduled(TopBar* topBar, bool animation) const {
        // The strings are the keys under which the bar schedules its callbacks: one moves the
        // captions on, the other drives the countdown. Renaming a key in the bar would make these
        // checks read false.
        return topBar->isScheduled(animation ? "scheduleOfferAnimation" : "scheduleOfferTimer");
    }
    // "FirstText" lasts 21 frames, "SecondText" 20 and "IgniteFlame" 30.
    void finishCaptionChange() { harness.step(75); }
};

// The cases sit on both sides of the day limits. 86,399 seconds is still a clock time, 86,400
// becomes one day, and 172,799 is still one day because part days are dropped. A negative time
// gives an empty text.
TEST_F(TopBarXPOfferTest, CountdownsUnderADayAreClockTimesLongerOnesWholeDays) {
    struct Case {
        int seconds;
        const char* text;
    };
    TopBar* topBar = addOfferTopBar(0, 2);
    // Until the first change is over, a tick is stored but not written to the captions, so the
    // caption check below would see old text without this.
    finishCaptionChange();
    for (const Case& c : {Case{0, "00:00:00"}, Case{86399, "23:59:59"}, Case{86400, "1 DAY LEFT"},
                          Case{172799, "1 DAY LEFT"}, Case{172800, "2 DAYS LEFT"}, Case{-1, ""}}) {
        SCOPED_TRACE(c.seconds);
        post(SpecialOfferHandler::kOfferTimerTickEvent, SpecialOfferType::XP_MULTIPLIER, c.seconds);
        EXPECT_EQ(topBar->getOfferTimeText(), c.text);
        EXPECT_EQ(captions(), both(c.text));
    }
}

TEST_F(TopBarXPOfferTest, AnOfferRunningAtTheStartShowsTheOfferBarWithItsDescriptionAndCountdown) {
    // 3,661 seconds is one hour, one minute and one second, so each field of the clock text is
    // checked with a leading zero.
    TopBar* topBar = addOfferTopBar(3661, 2);
    EXPECT_FALSE(node<engine::Node>("regularNode")->isVisible());
    EXPECT_TRUE(node<engine::Node>("blastNode")->isVisible());
    for (const char* bar : {"nodeLevelBlastBig", "nodeLevelBlastSmall"}) {
        EXPECT_EQ(node<BitmapText>(std::string(bar) + "/**/txtDescription")->getString(),
                  "Earn 2 times the experience on every spin");
    }
    EXPECT_TRUE(offerScheduled(topBar, true));
    EXPECT_TRUE(offerScheduled(topBar, false));
    // The first caption change runs from the start: the countdown is stored, shown at its end.
    EXPECT_EQ(topBar->getXPOfferState(), TopBarXPOfferState::TimeLeft);
    EXPECT_TRUE(topBar->isSwitchingText());
    EXPECT_EQ(topBar->getOfferTimeText(), "01:01:01");
    const std::vector<std::string> before = captions();
    EXPECT_EQ(animations(), both("FirstText"));
    // Nineteen steps still show the old captions and the twentieth swaps them, which pins the swap
    // to the end of "FirstText". Less than a second has passed, so the countdown still reads as it
    // did at the start.
    harness.step(19);
    EXPECT_EQ(captions(), before);
    harness.step();
    EXPECT_FALSE(topBar->isSwitchingText());
    EXPECT_EQ(captions(), both("01:01:01"));
    EXPECT_EQ(animations(), both("SecondText"));
}

TEST_F(TopBarXPOfferTest, WithoutTheOfferTheRegularBarStaysAndNothingIsScheduled) {
    TopBar* topBar = addTopBar();
    EXPECT_TRUE(node<engine::Node>("regularNode")->isVisible());
    EXPECT_FALSE(node<engine::Node>("blastNode")->isVisible());
    EXPECT_FALSE(offerScheduled(topBar, true));
    EXPECT_FALSE(offerScheduled(topBar, false));
    // A later start of the experience offer shows it with the event's multiplier.
    runXpOffer(50, 3);
    // A start event of another offer type must not open the offer bar, even though the experience
    // offer is already running in the handler.
    post(SpecialOfferHandler::kOfferStartEvent, SpecialOfferType::WIN_MULTIPLIER, 50, 3);
    EXPECT_FALSE(node<engine::Node>("blastNode")->isVisible());
    // The handler holds a multiplier of 3 and the event carries 1500, so the description shows
    // which of the two is used. It also shows the thousands separator.
    post(SpecialOfferHandler::kOfferStartEvent, SpecialOfferType::XP_MULTIPLIER, 50, 1500);
    EXPECT_TRUE(node<engine::Node>("blastNode")->isVisible());
    EXPECT_EQ(node<BitmapText>("nodeLevelBlastBig/**/txtDescription")->getString(),
              "Earn 1,500 times the experience on every spin");
    EXPECT_EQ(topBar->getOfferTimeText(), "00:00:50");
}

TEST_F(TopBarXPOfferTest, CaptionsCycleEverySixSecondsOnBothBarsAndCountdownsWaitForTheirTurn) {
    TopBar* topBar = addOfferTopBar(100, 2);
    finishCaptionChange();
    // No tick was posted, so the second that came off the 100 was counted without an event.
    EXPECT_EQ(captions(), both("00:01:39")) << "read a second and a quarter after the start";
    EXPECT_EQ(animations(), both("IgniteFlame"));

    struct Step {
        TopBarXPOfferState state;
        const char* caption;
    };
    // The 75 frames already stepped are taken off, so this ends exactly 360 frames after the first
    // change and the next single step starts a new one.
    harness.stepSeconds(6.0 - 75.0 / 60);
    for (const Step& step : {Step{TopBarXPOfferState::Title, "LEVEL BLAST"}, Step{TopBarXPOfferState::Progress, "0%"},
                             Step{TopBarXPOfferState::Multiplier, "XP X2"},
                             Step{TopBarXPOfferState::TimeLeft, "00:00:30"}}) {
        SCOPED_TRACE(static_cast<int>(step.state));
        // Taken before the step that starts the change, to prove that the old text stays up while
        // "FirstText" plays.
        const std::vector<std::string> before = captions();
        harness.step();
        EXPECT_EQ(topBar->getXPOfferState(), step.state);
        EXPECT_EQ(animations(), both("FirstText"));
        // Countdowns during the change, and in any caption but the countdown, are only stored.
        runXpOffer(30, 2);
        post(SpecialOfferHandler::kOfferTimerTickEvent, SpecialOfferType::XP_MULTIPLIER, 30);
        EXPECT_EQ(topBar->getOfferTimeText(), "00:00:30");
        EXPECT_EQ(captions(), before);
        harness.step(21);
        EXPECT_EQ(captions(), both(step.caption));
        // For the countdown the switching flag drops as soon as its text is in place, which lets
        // later ticks write to the caption. For the other three it stays set, so ticks cannot
        // overwrite them.
        EXPECT_EQ(topBar->isSwitchingText(), step.state != TopBarXPOfferState::TimeLeft);
        EXPECT_EQ(animations(), both("SecondText"));
        harness.step(21);
        EXPECT_EQ(animations(), both("IgniteFlame"));
        // One step and two runs of 21 make 43 frames. Taking them off keeps a round at 360 frames,
        // so the first step of the next round again meets the caption change.
        harness.stepSeconds(6.0 - 43.0 / 60);
    }
}

TEST_F(TopBarXPOfferTest, OnlyThePercentageCaptionFollowsTheOfferBarsOwnUpdates) {
    TopBar* topBar = addOfferTopBar(100, 2);
    // Left scheduled, the cycle would replace the chosen caption during the three-second waits
    // below.
    topBar->unschedule("scheduleOfferAnimation");  // the captions are chosen here
    finishCaptionChange();
    ExperienceUpdater* offerBars = topBar->getBlastExperienceUpdater();
    topBar->playSwitchTextAnimation(TopBarXPOfferState::Title);
    finishCaptionChange();
    // 500 points show as 50% later, so level 0 takes 1,000 points here. The three seconds let the
    // bar's progress run to its end while the title is up, and the title must not change.
    offerBars->update(0, 500);  // half of level 0
    harness.stepSeconds(3.0);
    EXPECT_EQ(captions(), both("LEVEL BLAST"));

    topBar->playSwitchTextAnimation(TopBarXPOfferState::Progress);
    finishCaptionChange();
    // The progress made behind the title was not lost: the percentage caption opens on the current
    // value and not on the one from before the update.
    EXPECT_EQ(captions(), both("50%"));
    offerBars->update(0, 800);
    harness.stepSeconds(3.0);
    EXPECT_EQ(captions(), both("80%"));
    EXPECT_FALSE(topBar->getBlastExperienceUpdater()->m_isPercentageTextFrozen);
}

TEST_F(TopBarXPOfferTest, TheEndOfTheExperienceOfferAloneShowsTheRegularBarAndStopsTheSchedules) {
    TopBar* topBar = addOfferTopBar(100, 2);
    for (SpecialOfferType other : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER,
                                   SpecialOfferType::LEVEL_UP_MULTIPLIER}) {
        // Neither the end nor the tick of another offer may reach the bar. If the tick did, the
        // text would read seven seconds instead of the 100 it started with.
        post(SpecialOfferHandler::kOfferEndEvent, other, 0);
        post(SpecialOfferHandler::kOfferTimerTickEvent, other, 7);
    }
    EXPECT_TRUE(node<engine::Node>("blastNode")->isVisible());
    EXPECT_TRUE(offerScheduled(topBar, true));
    EXPECT_EQ(topBar->getOfferTimeText(), "00:01:40");

    post(SpecialOfferHandler::kOfferEndEvent, SpecialOfferType::XP_MULTIPLIER, 0);
    EXPECT_TRUE(node<engine::Node>("regularNode")->isVisible());
    EXPECT_FALSE(node<engine::Node>("blastNode")->isVisible());
    EXPECT_FALSE(offerScheduled(topBar, true));
    EXPECT_FALSE(offerScheduled(topBar, false));

    // The same switch is driven directly, without an event, to show that turning the offer on
    // starts the caption schedule and turning it off clears the countdown schedule.
    topBar->switchXPOffer(true);
    EXPECT_TRUE(node<engine::Node>("blastNode")->isVisible());
    EXPECT_TRUE(offerScheduled(topBar, true));
    topBar->switchXPOffer(false);
    EXPECT_FALSE(offerScheduled(topBar, false));
    finishCaptionChange();
}

TEST_F(TopBarXPOfferTest, OfferEventsWithoutUserDataAreRefused) {
    addTopBar();
    // The names are written out instead of taken from the handler's constants, so a changed event
    // string fails here too: nobody would be listening and no violation would be raised.
    for (const char* name : {"OFFER_START", "OFFER_END", "OFFER_TIMER_TICK"}) {
        SCOPED_TRACE(name);
        expectViolation([&] { scene->getEventDispatcher()->dispatchCustomEvent(name, nullptr); },
                        "Userdata should not be NULL");
    }
    finishCaptionChange();
}

TEST_F(TopBarXPOfferTest, TheTooltipOpensOnTheBarClosesOnTheNextTouchOrAfterThreeSeconds) {
    player->updatePlayerStarLevel(7);
    // The fraction checks the rounding: 1,234.6 points must show as 1,234, cut off and not rounded
    // up.
    player->addXp(1234.6);
    runXpOffer(100, 2);
    topPanel = addTopPanel();
    // The bar is created by hand because addTopBar takes no experience manager, and the fixed
    // limit is needed for the "5,000" below. The offer is already running at this point, so the
    // offer bar is the one on view.
    TopBar::create(topPanel, *player, std::make_shared<FlatLimits>(*settings), TopBarType::InGame);
    finishCaptionChange();
    engine::Node* bigTooltip = node<engine::Node>("nodeLevelBlastBig/nodeMessage");
    engine::Node* smallTooltip = node<engine::Node>("nodeLevelBlastSmall/nodeMessage");
    engine::Node* bar = node<engine::Node>("rubyProgressBarBlastBig");
    engine::Node* background = node<engine::Node>("nodeLevelBlastBig/nodeMessage/Background");

    // The result of a tap tells whether something took the touch. The wide bar is tapped, yet both
    // tooltips open and close together.
    EXPECT_TRUE(harness.tap(bar));
    EXPECT_TRUE(bigTooltip->isVisible());
    EXPECT_TRUE(smallTooltip->isVisible());
    for (const char* tooltip : {"nodeLevelBlastBig", "nodeLevelBlastSmall"}) {
        EXPECT_EQ(node<BitmapText>(std::string(tooltip) + "/**/txtAchievedXpPoints")->getString(), "1,234 / 5,000");
        EXPECT_EQ(node<BitmapText>(std::string(tooltip) + "/**/txtNextLevel")->getString(), "NEXT LEVEL: 8");
    }
    EXPECT_TRUE(harness.tap(bar));  // a second touch on the bar closes it
    EXPECT_FALSE(bigTooltip->isVisible());
    EXPECT_FALSE(smallTooltip->isVisible());

    EXPECT_TRUE(harness.tap(bar));
    EXPECT_TRUE(harness.tap(background));  // closed and taken
    EXPECT_FALSE(bigTooltip->isVisible());
    EXPECT_FALSE(harness.tap(background));  // nothing to close: passed on

    EXPECT_TRUE(harness.tap(bar));
    EXPECT_FALSE(harness.tapAt(engine::Vec2(5, 5)));  // elsewhere: closed, passed on
    EXPECT_FALSE(bigTooltip->isVisible());

    EXPECT_TRUE(harness.tap(bar));
    // The two waits stand just before and just after the limit, at 2.9 and 3.05 seconds since the
    // tap.
    harness.stepSeconds(2.9);
    EXPECT_TRUE(bigTooltip->isVisible());
    harness.stepSeconds(0.15);
    EXPECT_FALSE(bigTooltip->isVisible());
    EXPECT_FALSE(smallTooltip->isVisible());
}

TEST_F(TopBarXPOfferTest, TheHiddenOfferBarTakesNoTouch) {
    addTopBar();
    finishCaptionChange();
    // The offer bar exists even without an offer, so its touch handling has to respect that it is
    // hidden. Otherwise it would swallow touches meant for the regular bar.
    EXPECT_FALSE(harness.tap(node<engine::Node>("rubyProgressBarBlastBig")));
    EXPECT_FALSE(node<engine::Node>("nodeLevelBlastBig/nodeMessage")->isVisible());
}

TEST_F(TopBarXPOfferTest, LeavingTheSceneStopsBothOfferSchedules) {
    TopBar* topBar = addOfferTopBar(100, 2);
    // Removal from the parent drops the parent's reference, so this one keeps the bar alive for
    // the checks that follow.
    engine::RefPtr<TopBar> keep(topBar);
    // Passing false skips the node's general cleanup, so the schedules can be gone just because
    // the bar itself stops them when it leaves the scene.
    topBar->removeFromParent(false);
    EXPECT_FALSE(offerScheduled(topBar, true));
    EXPECT_FALSE(offerScheduled(topBar, false));
    // What the skipped cleanup would have removed is cleared by hand before the last reference
    // goes.
    topBar->unscheduleAllCallbacks();
    topBar->stopAllActions();
}

}  // namespace
}  // namespace hudtest
