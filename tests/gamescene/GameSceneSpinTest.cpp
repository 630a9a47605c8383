/*
 * Presses the spin button on an idle level 1 scene and checks what the press does to the reels,
 * the command queue, the credits, the HUD and the records kept of the spin. Spins run for real:
 * the outcome is drawn and paid at the press, the reels then turn frame by frame, and the
 * spin-ended event leads on to the showing of the win. The last two tests turn no reels; they pass
 * hand-built UpdatedTransitions straight to the scene and look at the free-spin count it
 * broadcasts and the fixed bet it leaves on the player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/SpecialOfferTables.h"
#include "commands/ActionCommand.h"
#include "commonui/TextUtils.h"
#include "core/EventNames.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "hud/PopupLayer.h"
#include "level/progress/PlayerProgressManager.h"
#include "services/analytics/AnalyticsCollector.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "hud/HudLayer.h"
#include "level/properties/FixedBetProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/settings/GameSettingsManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"
#include "store/SpecialOfferHandler.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;

// The tests tell the three answers to a spin request apart by counting these crash-log lines, so a
// change to the wording logged by the scene shows up here as a wrong count.
constexpr const char* kFastStopLine = "GameScene::spinButtonTouched CalledCase: m_gridLayer->fastStopAllReels()";
constexpr const char* kTryToSpinLine = "GameScene::spinButtonTouched CalledCase: tryToSpin()";
constexpr const char* kCancelLine = "GameScene::spinButtonTouched CalledCase: m_commandQueue.cancel()";

// Level 1 entered and idle: the scene-enter sequence has run and handed the HUD to the player.
class GameSceneSpinTest : public GameSceneTest {
protected:
    void SetUp() override {
        enterScene();
        ASSERT_TRUE(settle());
        // Cleared last, so that lines logged while the scene was entered do not count towards a
        // test's own presses.
        parts->javaPart->clear();
    }

    long long credits() const { return parts->player.getCurrentCredits(); }
    // Credits can only be changed by a difference here, which may be negative: going from 150 to
    // 50 passes -100.
    void setCredits(long long amount) { parts->player.changeCreditsBy(amount - credits(), false, false, false); }
    // Holds the queue with a command that lasts until cancelled.
    void holdQueue() {
        // The delay is far longer than a test steps through, so the queue stays busy until
        // something cancels it; the command is marked cancellable so that a spin press can do so.
        auto hold = parts->factory.createActionCommand(scene.get(), engine::Delay::create(100.0f), "hold");
        hold->setCancellable(true);
        scene->getCommandQueue().push(hold);
        scene->getCommandQueue().start();
    }
};

// The line counts add up over the whole test: the spin line staying at 1 shows that neither the
// fast stop nor the cancel also started a spin.
TEST_F(GameSceneSpinTest, ASpinRequestFastStopsMovingReelsCancelsABusyQueueAndOtherwiseSpins) {
    press();
    EXPECT_EQ(crashLines(kTryToSpinLine), 1u);
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
    // The win is credited with the press, while the reels are still turning, so it is already part
    // of the balance.
    EXPECT_EQ(credits(), GameSceneParts::kStartCredits - GameSceneParts::kBet + spinWin());

    // Ten frames, a sixth of a second, get the reels under way. The touch on the grid then goes
    // through the same request handling as the button.
    harness.step(10);
    post(GridLayer::kGridTouchedEvent);
    EXPECT_EQ(crashLines(kFastStopLine), 1u);
    EXPECT_NE(gridLayer()->getGridStatus(), GridStatus::Spinning);
    EXPECT_EQ(crashLines(kTryToSpinLine), 1u) << "no second spin is queued";
    ASSERT_TRUE(settle());

    // With the reels at rest, the held queue is what the press meets. The press is used up by the
    // cancel, so the grid stays stopped.
    holdQueue();
    press();
    EXPECT_EQ(crashLines(kCancelLine), 1u);
    EXPECT_EQ(crashLines(kTryToSpinLine), 1u);
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Stopped);
    ASSERT_TRUE(settle());
}

// Credits against the bet: what a press does. Free spins cost nothing, so they spin on 0 credits.
TEST_F(GameSceneSpinTest, ASpinStartsWhenTheCreditsCoverTheBetOrInFreeSpinsOtherwiseTheShopOrTheLowCoinsOfferAnswers) {
    // `deducted` is read only in the cases that spin and `shop` only in those that do not. A
    // balance of 150 is short of the current bet but covers a lower one, so the popup answers; 50
    // covers none, so the shop does.
    struct Case {
        const char* label;
        long long credits;
        bool freeSpins;
        bool spins;
        long long deducted;
        bool shop;  // no bet affordable: the mini shop opens; else the low-coins popup
    };
    // Free spins last: with them the next spin starts by itself.
    const std::vector<Case> cases = {
        {"exactly the bet", GameSceneParts::kBet, false, true, GameSceneParts::kBet, false},
        {"a lower bet affordable", 150, false, false, 0, false},
        {"nothing affordable", 50, false, false, 0, true},
        {"free spins on nothing", 0, true, true, 0, false},
    };
    record({HudLayer::kResetSpinButtonEvent, EventNames::OPEN_PURCHASE_MINI_SHOP});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.freeSpins) {
            enterGameMode("FreeSpins");
        }
        setCredits(c.credits);
        // Recording is set up once for all cases, so anything posted by earlier cases or by this
        // one's preparation is dropped before the press.
        events.clear();
        const size_t popupsBefore = scene->getPopupLayer()->getChildrenCount();
        // Disabled first, so that the enabled HUD after a refused spin shows that the refusal
        // handed it back.
        scene->getHudLayer()->enableButtons(false);
        press();
        EXPECT_EQ(gridLayer()->getGridStatus() == GridStatus::Spinning, c.spins);
        if (c.spins) {
            // With exactly the bet, the charge brings the balance to 0 and the win alone remains;
            // free spins on 0 credits end with the win alone too, as nothing is deducted.
            EXPECT_EQ(credits(), c.credits - c.deducted + spinWin());
            EXPECT_EQ(parts->analytics.isFreeSpin(), c.freeSpins);
            // The recorded bet is the selected one even in free spins, where it is not charged.
            EXPECT_EQ(parts->analytics.getBet(), GameSceneParts::kBet);
            // In free spins the scene does not come to rest by itself, so waiting for it to settle
            // would fail.
            if (!c.freeSpins) {
                ASSERT_TRUE(settle());
            }
        } else {
            EXPECT_EQ(credits(), c.credits);
            EXPECT_EQ(count(HudLayer::kResetSpinButtonEvent), 1u);
            EXPECT_EQ(count(EventNames::OPEN_PURCHASE_MINI_SHOP), c.shop ? 1u : 0u);
            // The popup count must grow exactly when the shop stays shut: each refused spin gets
            // one of the two answers.
            EXPECT_EQ(scene->getPopupLayer()->getChildrenCount() > popupsBefore, !c.shop) << "low-coins popup";
            EXPECT_TRUE(hudEnabled());
            scene->getPopupLayer()->removeAllChildren();
        }
    }
}

TEST_F(GameSceneSpinTest, TheFirstSpinRequestOfEachAppVersionIsAnnouncedOnceWhetherOrNotItSpins) {
    record({GameScene::kFirstRunTimeToSpinEvent});
    // Without credits the press is refused, yet it still uses up the announcement for this
    // version.
    setCredits(0);
    press();
    EXPECT_EQ(count(GameScene::kFirstRunTimeToSpinEvent), 1u);
    scene->getPopupLayer()->removeAllChildren();
    setCredits(GameSceneParts::kStartCredits);
    press();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(GameScene::kFirstRunTimeToSpinEvent), 1u);
    // The default is true, so reading false proves that the flag was really stored under this
    // version's key.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBool("FirstRunTimeToSpin_1.0.0", true));

    // Loading a configuration with another version changes the key the flag is kept under. Nothing
    // is stored under the new key yet, so the next press announces again and the count reaches 2.
    const std::string configuration = harness.writablePath() + "Next.plist";
    engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", engine::Value("1.1.0")}}, configuration);
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(configuration);
    press();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(GameScene::kFirstRunTimeToSpinEvent), 2u);
}

TEST_F(GameSceneSpinTest, TheSpinStartTakesTheMultipliersOfModeAndOffersAndRecordsTheOutcome) {
    // Both offers have to be running before the press, because the spin takes its multipliers when
    // it starts.
    offertables::runOffer(SpecialOfferType::WIN_MULTIPLIER, 600, 3);
    offertables::runOffer(SpecialOfferType::XP_MULTIPLIER, 600, 2, {engine::Value(offertables::offerRow("WinMultiplier", 3, 30))});
    const double xpBefore = parts->player.getCurrentXp();
    const int starsBefore = parts->player.getCurrentStars();
    press();
    const SpinnerStateContainer& states = parts->spinner.getSpinnerStateContainer();
    // Level 1's base mode has neither multiplier property: the offers' alone.
    EXPECT_EQ(states.getWinManager().getWinMultiplier(), 3);
    EXPECT_EQ(parts->experience->getXpMultiplier(), 2);
    // This is the star level from before the spin's experience was added, so it holds even if the
    // spin levels the player up.
    EXPECT_EQ(scene->getStarLevelAtSpinStart(), starsBefore);
    // A change in either value counts, so the check also holds when the experience brings a new
    // star level.
    EXPECT_TRUE(parts->player.getCurrentXp() != xpBefore || parts->player.getCurrentStars() != starsBefore);
    // The last value is the latest grid recorded. It is also checked for not being empty, since
    // two empty strings would compare equal.
    const std::vector<std::string> grids = parts->javaPart->customKeyValues(GameScene::kSlotGridCrashKey);
    ASSERT_FALSE(grids.empty());
    EXPECT_EQ(grids.back(), parts->spinner.getGridTileNames());
    EXPECT_FALSE(grids.back().empty());
    ASSERT_TRUE(settle());
}

// The spin is counted with its press, in the same stored step as its bet and win; its end adds
// nothing to the count.
TEST_F(GameSceneSpinTest, TheSpinEndQueuesTheSpinCyclesAndTheAfterSpinStepsOfASpinCountedAtItsPress) {
    bool ended = false;
    engine::EventListener* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        GridLayer::kSpinEndedEvent, [&](engine::CustomEvent*) { ended = true; });
    // A win keeps the spin cycle running past the event's frame, behind it the step that appends
    // the rest.
    const unsigned int spinsBefore = parts->player.m_playerData.totalSpins;
    ASSERT_TRUE(pressUntilWin());
    const unsigned int counted = parts->player.m_playerData.totalSpins;
    // Losing spins may come before the winning one and are counted too, so the total can rise by
    // more than one.
    EXPECT_GT(counted, spinsBefore);
    ended = false;  // losing spins before ended too
    const int frames = stepUntil([&] { return ended; });
    // The listener writes to a local variable, so it is removed before the next assertion can
    // leave the test.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    ASSERT_GE(frames, 0);
    EXPECT_FALSE(scene->getCommandQueue().isEmpty()) << "the win is still to be shown";
    EXPECT_FALSE(hudEnabled());
    EXPECT_EQ(parts->player.m_playerData.totalSpins, counted);
    // Played out, the spin shows its win and hands the HUD back.
    const long long win = spinWin();
    ASSERT_TRUE(settle());
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtWinAmount", scene->getHudLayer())->getString(),
              TextUtils::formatWithCommas(win, -1));
    // The sum covers the winning press alone: one bet out, one win in.
    EXPECT_EQ(parts->player.getCurrentCredits(), creditsBeforePress - GameSceneParts::kBet + win);
    EXPECT_TRUE(hudEnabled());
    EXPECT_EQ(parts->player.m_playerData.totalSpins, counted);
}

// A transition into a game mode of the given name with the given properties.
std::shared_ptr<TriggerTransition> into(const std::string& name, int freeSpins = -1, long long fixedBet = 0) {
    auto gameMode = std::make_shared<GameMode>(name);
    // A count of 0 still adds the free-spin property; only a negative one leaves it out, while a
    // fixed bet needs a value above 0. So into("Default") carries neither property and
    // into("FreeSpins", 8) carries a count of 8.
    if (freeSpins >= 0) {
        auto count = std::make_shared<FreeSpinCountProperty>(freeSpins, freeSpins);
        count->setValue(freeSpins);
        gameMode->addProperty(count);
    }
    if (fixedBet > 0) {
        gameMode->addProperty(std::make_shared<FixedBetProperty>(fixedBet));
    }
    auto transition = std::make_shared<TriggerTransition>();
    transition->gameMode = gameMode;
    return transition;
}

// The count shown is the free spins of the mode left behind; nothing left behind is no mode,
// which counted none.
TEST_F(GameSceneSpinTest, TheFreeSpinCountAfterAChangeIsThatOfTheModeLeftBehind) {
    // No case expects -1, so a value left at -1 means that no event arrived. It is reset before
    // each broadcast for the same reason.
    int shown = -1;
    engine::EventListener* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        HudLayer::kUpdateFreeSpinCountEvent,
        [&shown](engine::CustomEvent* event) { shown = *static_cast<const int*>(event->getUserData()); });
    struct Case {
        const char* label;
        std::function<void(UpdatedTransitions&)> fill;
        int expected;
    };
    // In the second case the mode to come has 8 free spins and the ended one 3: the broadcast must
    // say 3. A paused base mode has no count property and gives 0.
    const std::vector<Case> cases = {
        {"free spins start from the base mode",
         [](UpdatedTransitions& u) {
             u.setStartingTransition(into("FreeSpins", 8));
             u.setPausedTransition(into("Default"));
         },
         0},
        {"free spins start over ended free spins",
         [](UpdatedTransitions& u) {
             u.setStartingTransition(into("FreeSpins", 8));
             u.setEndedTransition(into("OtherSpins", 3));
         },
         3},
        {"a mode resumes after ended free spins",
         [](UpdatedTransitions& u) {
             u.setResumingTransition(into("Default"));
             u.setEndedTransition(into("FreeSpins", 2));
         },
         2},
        {"nothing left behind", [](UpdatedTransitions& u) { u.setStartingTransition(into("FreeSpins", 8)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UpdatedTransitions updated;
        c.fill(updated);
        shown = -1;
        scene->broadcastFreeSpinCountAfterSpin(updated);
        EXPECT_EQ(shown, c.expected);
    }
    // Empty transitions mean that the mode did not change, so the count comes from the active
    // mode. The check for more than 0 keeps a missing event or a zero count from passing.
    enterGameMode("FreeSpins");
    parts->modes.getActiveFreeSpinCountProperty()->setValue(6);
    shown = -1;
    scene->broadcastFreeSpinCountAfterSpin(UpdatedTransitions());
    EXPECT_EQ(shown, parts->modes.getCurrentFreeSpinCount()) << "no change: the current count";
    EXPECT_GT(shown, 0);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(GameSceneSpinTest, AFixedBetIsSetEnteringItsModeFromAnotherClearedWithoutItAndKeptWithinIt) {
    const long long fixed = parts->settings->getValidBets().front();
    struct Case {
        const char* label;
        std::function<void(UpdatedTransitions&)> fill;
        long long before;
        long long after;
    };
    // The case that returns to the same fixed-bet mode starts with the bet cleared on purpose: had
    // it started with the fixed bet, setting it again would look the same as leaving it alone.
    const std::vector<Case> cases = {
        {"no change", [](UpdatedTransitions&) {}, fixed, fixed},
        {"into a mode without a fixed bet",
         [](UpdatedTransitions& u) { u.setStartingTransition(into("FreeSpins", 8)); }, fixed, 0},
        {"into a fixed-bet mode from another",
         [fixed](UpdatedTransitions& u) {
             u.setStartingTransition(into("Fixed", -1, fixed));
             u.setPausedTransition(into("Default"));
         },
         0, fixed},
        {"back into the same fixed-bet mode",
         [fixed](UpdatedTransitions& u) {
             u.setResumingTransition(into("Fixed", -1, fixed));
             u.setEndedTransition(into("Fixed", -1, fixed));
         },
         0, 0},
        {"into a fixed-bet mode with nothing left behind",
         [fixed](UpdatedTransitions& u) { u.setStartingTransition(into("Fixed", -1, fixed)); }, 0, fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The player is shared by all cases, so each one first puts its own fixed bet in place; 0
        // stands for none.
        if (c.before > 0) {
            parts->player.setFixedBet(c.before);
        } else {
            parts->player.clearFixedBet();
        }
        UpdatedTransitions updated;
        c.fill(updated);
        scene->updateFixedBetValue(updated);
        EXPECT_EQ(parts->player.getFixedBet(), c.after);
    }
}

}  // namespace
