#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/ActionCommand.h"
#include "commands/FunctionCommand.h"
#include "engine/actions/IntervalActions.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ScratchFolder.h"
#include "commonui/TextUtils.h"
#include "commonui/celebrations/AnimationBigWin.h"
#include "commonui/celebrations/AnimationFivePlusOfKind.h"
#include "commonui/celebrations/AnimationJackpotWin.h"
#include "commonui/celebrations/AnimationMegaRamaWin.h"
#include "commonui/celebrations/AnimationMegaWin.h"
#include "commonui/popups/LevelUpPopup.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "level/modes/GameMode.h"
#include "spin/SpinInputData.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/outcome/BigWinData.h"
#include "spin/wins/WinData.h"
#include "spin/wins/WinManager.h"
#include "gamescene/Level2SceneTest.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::testing::expectViolation;
using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;
using Names = std::vector<std::string>;

constexpr const char* kRespinLine = "GameScene::addRespinSequenceToCommandQueue::tryToSpin()";
constexpr const char* kLevelUpPlacementLine = "PlacementSequenceCommand::process--PlacementType:OnLevelUp,";
constexpr const char* kBigWinPlacementLine = "PlacementSequenceCommand::process--PlacementType:OnBigWin,";
const Names kRespinSequence = {"delayBeforeRespinCommand", "respinCommand", "enableHudButtonsCommand", ""};

// Level 1 entered and idle; outcomes can be drawn without turning the reels.
class GameSceneSequencesTest : public GameSceneTest {
protected:
    void SetUp() override {
        enterScene();
        ASSERT_TRUE(settle());
        parts->javaPart->clear();
    }

    bool fivePlus() const { return parts->outcomes.getFivePlusOfKind().isOccurred(); }
    void startWinSequence() {
        scene->addWinRelatedCommandsToCommandQueue();
        scene->getCommandQueue().start();
    }
    std::string winAmountText() {
        return harness.findAs<engine::ui::BitmapText>("**/txtWinAmount", scene->getHudLayer())->getString();
    }
    LevelUpPopup* levelUpPopup() const {
        for (engine::Node* child : scene->getPopupLayer()->getChildren()) {
            if (auto* popup = dynamic_cast<LevelUpPopup*>(child)) return popup;
        }
        return nullptr;
    }
    void clearPending() {
        parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().clear();
    }
};

// A spin without a win puts the HUD's win field back to empty; a plain win shows its amount at
// once, with nothing over the scene; a five or more of a kind first waits, then celebrates over
// the scene, and its amount shows only after the celebration.
TEST_F(GameSceneSequencesTest, TheWinSequenceShowsWhatTheSpinWon) {
    scene->getHudLayer()->displayTotalWinAmount(1234);
    ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() == 0; }));
    startWinSequence();
    ASSERT_TRUE(settle());
    EXPECT_EQ(winAmountText(), "");

    ASSERT_TRUE(drawOutcomeUntil([this] {
        return spinWin() > 0 && !scene->shouldAddDelayBeforeWinAnimations();
    }));
    startWinSequence();
    EXPECT_EQ(winAmountText(), TextUtils::formatWithCommas(spinWin(), -1));
    EXPECT_TRUE(scene->getPopupLayer()->getChildren().empty());
    ASSERT_TRUE(settle());

    scene->getHudLayer()->displayTotalWinAmount(1234);
    ASSERT_TRUE(drawOutcomeUntil([this] { return fivePlus(); }));
    const std::string amount = TextUtils::formatWithCommas(spinWin(), -1);
    startWinSequence();
    EXPECT_EQ(winAmountText(), "1,234") << "the wait comes first";
    const int celebration = stepUntil([this] { return !scene->getPopupLayer()->getChildren().empty(); });
    EXPECT_GT(celebration, 0);
    EXPECT_EQ(winAmountText(), "1,234") << "the celebration comes before the amount";
    EXPECT_GT(stepUntil([&] { return winAmountText() == amount; }), 0);
    ASSERT_TRUE(settle());
}

TEST_F(GameSceneSequencesTest, TheAfterSpinStepsOfAPlainSpinEndWithTheRespinDecision) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() == 0; }));
    // The order is the rule: one command of each step, in the cycle's order; the scene change last.
    Names tail = kRespinSequence;
    tail.push_back("sceneChangeCommand");
    const Names names = built([this] { scene->addAfterSpinCycleCommandsToCommandQueue(); });
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(Names(names.end() - static_cast<long>(tail.size()), names.end()), tail);
    EXPECT_TRUE(inOrder(names, {"activateTransitionNoButtonCommand", "addNewTriggerTransitionsCommand",
                                "TriggeredTileAnimationsCommand", "noWinCommand", "LevelTriggerAnimationStarterCommand",
                                "PlayerTypeChoicePopupCommand", "pickAGameModeCommand",
                                "parallelFreeSpinPopupAndGridChangeCommands", "hiddenSelectionPopupCommand",
                                "GenericTransitionPopupCommand", "changeGameModeCommand", "checkForMaxBetCommand",
                                "LowCoinsPromotionCommand", "checkForAchievementsCommand", "AchievementCompletedCommand",
                                "AchievementCompletePopupCommand", "delayBeforeGameModeStarted",
                                "checkIfTriggerStackIsNotEmpty", "leaderboardNotificationCheckCommand",
                                "checkForSpecialOffersCommand", "MeterActivateButtonUpdateCommand",
                                "MeterButtonTouchTimeoutCommand", "delayBeforeRespinCommand"}));

    // Played out, the losing spin leaves the player in the base game with the HUD handed back.
    const long long credits = parts->player.getCurrentCredits();
    scene->getHudLayer()->enableButtons(false);
    scene->addAfterSpinCycleCommandsToCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(hudEnabled());
    EXPECT_TRUE(scene->getPopupLayer()->getChildren().empty());
    EXPECT_EQ(winAmountText(), "");
    EXPECT_EQ(parts->modes.getActiveTransitionGameMode()->getName(), GameMode::getDefaultGameModeName());
    EXPECT_EQ(parts->player.getCurrentCredits(), credits);
    EXPECT_EQ(crashLines(kRespinLine), 0u);
}

TEST_F(GameSceneSequencesTest, RubiesGiveExperienceAndTheirAnimationWhichNeedsRubySpinItems) {
    const double xpBefore = parts->player.getCurrentXp();
    const int starsBefore = parts->player.getCurrentStars();
    scene->addRubyRelatedCommandsToCommandQueue();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(parts->player.getCurrentXp(), xpBefore);

    // Level 1 has no ruby tiles: a ruby recorded on an ordinary tile is a programming error,
    // met once the queued animation plays.
    parts->outcomes.addRubies({TilePosition{0, 0}, TilePosition{1, 0}});
    scene->addRubyRelatedCommandsToCommandQueue();
    EXPECT_TRUE(parts->player.getCurrentXp() > xpBefore || parts->player.getCurrentStars() > starsBefore);
    EXPECT_FALSE(scene->getCommandQueue().isEmpty());
    expectViolation([this] { scene->getCommandQueue().start(); }, "Invalid ruby spin item");
    scene->getCommandQueue().clear();
}

// A level-up shows its popup and holds the queue until it is collected; then a selected max bet
// is refreshed and the level-up placements are offered.
TEST_F(GameSceneSequencesTest, OnlyALevelUpRewardBringsTheLevelUpCommands) {
    ASSERT_EQ(parts->player.getLevelUpReward().bonusCredits, 0);
    scene->addLevelUpCommandsToCommandQueue();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());

    // Enough experience for the next star level leaves its reward pending.
    const int stars = parts->player.getCurrentStars();
    while (parts->player.getCurrentStars() == stars) {
        parts->player.addXp(parts->experience->getXpLimitForStar(stars + 1));
    }
    ASSERT_GT(parts->player.getLevelUpReward().bonusCredits, 0);
    parts->player.setPlayerCurrentBetIndex(static_cast<int>(parts->player.getCurrentValidBets().size()) - 1);
    scene->getHudLayer()->updateMaxBetCheckboxState();
    ASSERT_TRUE(scene->getHudLayer()->isMaxBetBtnSelected());
    record({HudLayer::kBetChangedEvent});
    scene->addLevelUpCommandsToCommandQueue();
    scene->getCommandQueue().start();
    harness.stepSeconds(2);
    LevelUpPopup* popup = levelUpPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(scene->getCommandQueue().isEmpty()) << "the queue waits for the popup";
    EXPECT_EQ(count(HudLayer::kBetChangedEvent), 0u);
    EXPECT_EQ(crashLines(kLevelUpPlacementLine), 0u);

    popup->performCollect();
    ASSERT_TRUE(settle());
    EXPECT_EQ(levelUpPopup(), nullptr);
    EXPECT_EQ(parts->player.getLevelUpReward().bonusCredits, 0);
    // The collect announces the new bets, then the selected max bet is refreshed.
    EXPECT_EQ(count(HudLayer::kBetChangedEvent), 2u);
    EXPECT_EQ(crashLines(kLevelUpPlacementLine), 1u);
}

// The spin that levels up is charged the bet selected before it; the new star level's ladder
// and its reward come with the spin's experience, and the spin's record keeps the charged bet.
TEST_F(GameSceneSequencesTest, ASpinThatLevelsUpKeepsTheBetItWasChargedBeforeTheNewLadder) {
    PlayerProgressManager& player = parts->player;
    player.setPlayerCurrentBetIndex(static_cast<int>(player.getCurrentValidBets().size()) - 1);
    const int stars = player.getCurrentStars();
    player.addXp(parts->experience->getXpLimitForStar(stars) - player.getCurrentXp() - 1e-6);
    ASSERT_EQ(player.getCurrentStars(), stars);
    const long long charged = player.getPlayerCurrentBet();
    const long long before = player.getCurrentCredits();

    scene->startSpin();
    ASSERT_GT(player.getCurrentStars(), stars);
    EXPECT_NE(player.getPlayerCurrentBet(), charged) << "the selection followed the new top bet";
    EXPECT_EQ(parts->analytics.getBet(), charged);
    EXPECT_FALSE(parts->analytics.isFreeSpin());
    EXPECT_EQ(player.getCurrentCredits(),
              before - charged + player.getLevelUpReward().bonusCredits + scene->getPaidSpinWin());
    // The level-up popup waits for its collect before the scene is idle again.
    ASSERT_GE(stepUntil([this] { return levelUpPopup() != nullptr; }, 60 * 60), 0);
    levelUpPopup()->performCollect();
    ASSERT_TRUE(settle());
}

TEST_F(GameSceneSequencesTest, HelpersOfTheFeatureSequencesNeedAStartCondition) {
    expectViolation([this] { scene->addHudUpdateCommandToCommandQueue(nullptr); }, "Invalid condition predicate");
    // A HUD update whose condition fails leaves the win field as it is.
    scene->addHudUpdateCommandToCommandQueue([] { return false; });
    EXPECT_FALSE(scene->getCommandQueue().isEmpty());
    scene->getCommandQueue().start();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(winAmountText(), "");

    ASSERT_TRUE(drawOutcomeUntil([this] { return !scene->shouldAddDelayBeforeWinAnimations(); }));
    expectViolation([this] { scene->addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame(nullptr); },
                    "Invalid condition predicate");
    // The pause holds the queue for the settings' duration.
    const float pause = parts->settings->getGameplaySettingsData().delayBeforeWinAnimations.duration;
    scene->addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame([] { return true; });
    scene->getCommandQueue().start();
    const int frames = stepUntil([this] { return scene->getCommandQueue().isEmpty(); });
    EXPECT_GE(frames, static_cast<int>(pause * 60.0f) - 1);
    EXPECT_LE(frames, static_cast<int>(pause * 60.0f) + 2);
    // After a five or more of a kind the win sequence waits already.
    ASSERT_TRUE(drawOutcomeUntil([this] { return fivePlus(); }));
    scene->addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame([] { return true; });
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());

    scene->addTouchBlockerCommandToCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_TRUE(parts->tapTiles.isTouchBlockerShown());
    scene->addRemoveTouchBlockerCommandToCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_FALSE(parts->tapTiles.isTouchBlockerShown());
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
}

// Auto-spin, or a free-spin mode without it: the next spin starts 0.01 s later, the HUD stays locked.
TEST_F(GameSceneSequencesTest, ARespinStartsTheNextSpinAfterAHundredthOfASecond) {
    struct Case {
        const char* label;
        bool autoSpin;
    };
    for (const Case& c : {Case{"auto-spin", true}, Case{"free spins", false}}) {
        SCOPED_TRACE(c.label);
        if (c.autoSpin) {
            scene->getHudLayer()->activateAutoSpin(true);
        } else {
            scene->getHudLayer()->activateAutoSpin(false);
            enterGameMode("FreeSpins");
            ASSERT_TRUE(scene->isInFreeSpinMode());
        }
        scene->getHudLayer()->enableButtons(false);
        parts->javaPart->clear();
        scene->addRespinSequenceToCommandQueue();
        scene->getCommandQueue().start();
        EXPECT_EQ(crashLines(kRespinLine), 0u);
        harness.step();  // 1/60 s passes the hundredth
        EXPECT_EQ(crashLines(kRespinLine), 1u);
        EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
        EXPECT_TRUE(scene->getCommandQueue().isEmpty());
        EXPECT_FALSE(hudEnabled());
        scene->getHudLayer()->activateAutoSpin(false);
        // The free-spin mode spins on by itself; the test ends it with the scene.
        if (c.autoSpin) {
            ASSERT_TRUE(settle());
        }
    }
}

TEST_F(GameSceneSequencesTest, WithoutARespinTheHudIsHandedBack) {
    scene->getHudLayer()->enableButtons(false);
    scene->addRespinSequenceToCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_TRUE(hudEnabled());
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(crashLines(kRespinLine), 0u);
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Stopped);
}

// The order is the rule: a pending transition comes first even in auto-spin. The HUD is enabled
// and the pending sequence, which ends with the decision again, is appended.
TEST_F(GameSceneSequencesTest, APendingTransitionIsHandledBeforeAnyRespin) {
    scene->getHudLayer()->activateAutoSpin(true);
    scene->getHudLayer()->enableButtons(false);
    pend("FreeSpins");
    scene->addRespinSequenceToCommandQueue();
    Names queuedWhenHandled;
    // Stands for the game-mode change, which takes the transition from the pending set.
    scene->getCommandQueue().push(parts->factory.createFunctionCommand(
        [&] {
            queuedWhenHandled = queuedNames();
            clearPending();
        },
        "takePendingTransition"));
    scene->getCommandQueue().start();
    EXPECT_TRUE(hudEnabled());
    // The pending transition's sequence, ending with the decision again.
    Names expected = {"takePendingTransition", "changeGameModeCommand"};
    expected.insert(expected.end(), kRespinSequence.begin(), kRespinSequence.end());
    expected.push_back("sceneChangeCommand");
    EXPECT_TRUE(inOrder(queuedWhenHandled, expected));
    ASSERT_FALSE(queuedWhenHandled.empty());
    EXPECT_EQ(queuedWhenHandled.front(), "takePendingTransition");
    EXPECT_EQ(queuedWhenHandled.back(), "sceneChangeCommand");
    harness.step();
    EXPECT_EQ(crashLines(kRespinLine), 1u) << "the decision taken again, with nothing pending";
    scene->getHudLayer()->activateAutoSpin(false);
    ASSERT_TRUE(settle());
}

TEST_F(GameSceneSequencesTest, ANewSequenceNeedsAnEmptyQueue) {
    auto hold = parts->factory.createActionCommand(scene.get(), engine::Delay::create(100.0f), "hold");
    hold->setCancellable(true);
    scene->getCommandQueue().push(hold);
    scene->getCommandQueue().start();
    expectViolation([this] { scene->addSceneEnterCommandQueue(); }, GameScene::kEmptyQueueMessage);
    expectViolation([this] { scene->updateGraphicsAfterSpin(); }, GameScene::kEmptyQueueMessage);
    scene->getCommandQueue().cancel();
    ASSERT_TRUE(settle());
}

// The scene of level 2 (big-win thresholds, jackpot tiles, a cascading "Cascade" mode) entered
// and idle: a drawn outcome's win sequence plays out on it.
class GameSceneLevel2SequencesTest : public gamescenetest::Level2SceneTest {
protected:
    bool jackpot() const { return parts->spinner.getSpinnerStateContainer().getWinManager().isJackpotWinOccurred(); }
    bool bigWin() const { return parts->outcomes.isAnyOfBigWinsOccurred(); }
    bool fivePlus() const { return parts->outcomes.getFivePlusOfKind().isOccurred(); }
    std::string winAmountText() {
        return harness.findAs<engine::ui::BitmapText>("**/txtWinAmount", scene->getHudLayer())->getString();
    }
};

// A big win plays its celebration over the scene and offers the big-win placements; a jackpot
// plays its own instead and announces the player's win; the HUD shows the amount after them.
TEST_F(GameSceneLevel2SequencesTest, BigWinsAndJackpotsTakeTheirCelebrationsInTheWinSequence) {
    ASSERT_TRUE(scene->isAnyBigWinDataConfigured());
    startJackpotOfLevel2();
    parts->jackpots.amount = 50000;
    struct Case {
        const char* label;
        std::function<bool()> outcome;
        bool celebrated;
        bool bigWinPlacement;
        bool jackpotAnnounced;
    };
    const std::vector<Case> cases = {
        {"a win below the big-win threshold", [this] { return spinWin() > 0 && !bigWin() && !jackpot(); }, false,
         false, false},
        {"a big win", [this] { return bigWin() && !jackpot(); }, true, true, false},
        {"a jackpot, big win or not", [this] { return jackpot(); }, true, false, true},
    };
    record({JackpotWinNotificationData::kPlayerWinEvent});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(drawOutcomeUntil(c.outcome, 20000));
        events.clear();
        parts->javaPart->clear();
        const std::string amount = TextUtils::formatWithCommas(spinWin(), -1);
        scene->addWinRelatedCommandsToCommandQueue();
        scene->getCommandQueue().start();
        const bool celebration =
            stepUntil([this] { return !scene->getPopupLayer()->getChildren().empty(); }, 20 * 60) >= 0;
        // A five or more of a kind celebrates over the scene too.
        EXPECT_EQ(celebration, c.celebrated || fivePlus());
        ASSERT_TRUE(settle(600 * 60));
        EXPECT_EQ(winAmountText(), amount);
        EXPECT_EQ(crashLines(kBigWinPlacementLine), c.bigWinPlacement ? 1u : 0u);
        EXPECT_EQ(count(JackpotWinNotificationData::kPlayerWinEvent), c.jackpotAnnounced ? 1u : 0u);
    }
}

// Celebration scenes that load without their timeline: each celebration is skipped with one
// crash line naming its scene, its command completes and the cycle plays out to its end, where
// the HUD is handed back with the win shown.
TEST_F(GameSceneLevel2SequencesTest, ACelebrationThatCannotBeCreatedHoldsNothingUpInTheCycle) {
    const engine::ScratchFolder untimed("untimedcelebrations");
    for (const char* name : {AnimationBigWin::kScene, AnimationMegaWin::kScene, AnimationMegaRamaWin::kScene,
                             AnimationJackpotWin::kScene, AnimationFivePlusOfKind::kScene}) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(
            untimed.path() + name,
            R"({"format": "scene/1", "root": {"type": "Node", "name": "Untimed", "size": [2048, 1152]}})"));
    }
    engine::FileUtils::getInstance()->addSearchPath(untimed.path(), true);
    startJackpotOfLevel2();
    parts->jackpots.amount = 50000;
    parts->playerTypes.setPlayerTypeChoiceAsMade();

    WinManager& wins = parts->spinner.getSpinnerStateContainer().getWinManager();
    const BigWinData& tiers = parts->outcomes.getBigWinDataForPlayer();
    // The reels are not turned: nothing of the cycle may need the drawn tiles on the grid.
    const auto plainGrid = [this] {
        return parts->spinner.getTapTilePositionsContainer().empty() &&
               parts->outcomes.getCurrentSpinRubiesCount() == 0;
    };
    // A losing spin on a plain grid, replayed as one that won `ratio` times the bet.
    const auto winTimesBet = [&](float ratio) {
        return [&, ratio] {
            if (spinWin() != 0 || !plainGrid()) return false;
            WinData win;
            win.reward = 1;
            win.winAmount = static_cast<long long>(ratio * static_cast<float>(GameSceneParts::kBet));
            parts->outcomes.addWin({win});
            wins.adjustCurrentSpinWinAmount(win.winAmount);
            return true;
        };
    };
    const auto onPlainGrid = [&](const std::function<bool()>& wanted) {
        return [&, wanted] { return wanted() && plainGrid(); };
    };
    // The crash lines the celebrations left.
    const auto celebrationLines = [this] {
        Names lines;
        for (const std::string& line : parts->javaPart->crashLogLines()) {
            if (line.rfind("AnimationsContainer:", 0) == 0) lines.push_back(line);
        }
        return lines;
    };
    const auto skipped = [](const char* scene) {
        return std::string("AnimationsContainer: the celebration ") + scene + " could not be created";
    };
    struct Case {
        const char* label;
        std::function<bool()> outcome;
        Names lines;
    };
    // The level's jackpot is five jackpot tiles on a line: it always comes with five of a kind.
    const std::vector<Case> cases = {
        {"big win", winTimesBet((tiers.bigWin + tiers.megaWin) / 2), {skipped(AnimationBigWin::kScene)}},
        {"mega win", winTimesBet((tiers.megaWin + tiers.megaramaWin) / 2), {skipped(AnimationMegaWin::kScene)}},
        {"megarama win", winTimesBet(tiers.megaramaWin * 2), {skipped(AnimationMegaRamaWin::kScene)}},
        {"jackpot win", onPlainGrid([this] { return jackpot(); }),
         {skipped(AnimationFivePlusOfKind::kScene), skipped(AnimationJackpotWin::kScene)}},
        {"five of a kind", onPlainGrid([this] { return fivePlus() && !jackpot() && !bigWin(); }),
         {skipped(AnimationFivePlusOfKind::kScene)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(drawOutcomeUntil(c.outcome, 20000));
        parts->javaPart->clear();
        const std::string amount = TextUtils::formatWithCommas(spinWin(), -1);
        scene->getHudLayer()->enableButtons(false);
        scene->addAfterSpinCycleCommandsToCommandQueue();
        scene->getCommandQueue().start();
        ASSERT_TRUE(settle(600 * 60));
        EXPECT_EQ(celebrationLines(), c.lines);
        for (engine::Node* child : scene->getPopupLayer()->getChildren()) {
            EXPECT_EQ(dynamic_cast<AnimationBaseLayer*>(child), nullptr) << "nothing celebrates";
        }
        EXPECT_EQ(winAmountText(), amount);
        EXPECT_TRUE(hudEnabled());
        wins.adjustCurrentSpinWinAmount(0);
    }
}

TEST_F(GameSceneLevel2SequencesTest, ACascadingModesWinSequenceLeavesTheFivePlusCelebrationToTheSpinCycle) {
    enterGameMode("Cascade");
    ASSERT_TRUE(drawOutcomeUntil([this] { return fivePlus() && !bigWin() && !jackpot(); }, 20000));
    const std::string amount = TextUtils::formatWithCommas(spinWin(), -1);
    scene->addWinRelatedCommandsToCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_LT(stepUntil([this] { return !scene->getPopupLayer()->getChildren().empty(); }, 20 * 60), 0)
        << "nothing celebrates over the scene";
    ASSERT_TRUE(settle(600 * 60));
    EXPECT_EQ(winAmountText(), amount);
}

// A cascade's whole win goes into the credits at the spin's start while the scene shows its steps
// one by one: the paid win is what the credits took, not the win of the step on show.
TEST_F(GameSceneLevel2SequencesTest, ACascadeSpinPaysItsWholeWinWhileTheFirstStepShows) {
    parts->playerTypes.setPlayerTypeChoiceAsMade();
    bool stepShown = false;
    for (int spin = 0; spin < 200 && !stepShown; ++spin) {
        enterGameMode("Cascade");
        const long long before = parts->player.getCurrentCredits();
        scene->startSpin();
        const long long gained = parts->player.getCurrentCredits() - before;
        EXPECT_EQ(scene->getPaidSpinWin(), gained);
        stepShown = parts->spinner.getCascadeStepCount() > 0 && scene->getCurrentSpinWin() != gained;
        ASSERT_TRUE(settle(600 * 60));
    }
    EXPECT_TRUE(stepShown) << "no cascade whose steps win apart in 200 spins";
}

}  // namespace
