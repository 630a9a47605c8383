/*
 * Plays whole bonus games through the layer, from the first tap to the outcome and the layer's
 * removal, and checks the slot's calls, the sounds and the logs on the way. Each test first
 * describes its content in the fixture's rounds and assets, then creates or shows the game, since
 * the layer is built from them. Outcomes gather in finished and calls to the slot in placer. Loops
 * call resetGame before each case so that these counts start from nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "commonui/SoundsHandler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/testing/LogCapture.h"

using namespace game_scenes;
using strategy_scenes::coinBox;

namespace {

class BonusGameLayerTest : public BonusGameFixture {
protected:
    // A 1x coin box that also names the round to enter next. The number is an index from zero, so
    // 1 means the second round.
    static BonusGameBox levelUpBox(int32_t round) {
        BonusGameBox box = coinBox(1.0f);
        box.levelUp = round;
        return box;
    }
    size_t contextLines(const std::string& ending) const {
        size_t count = 0;
        for (const std::string& line : javaPart->crashLogLines()) {
            // The length is compared before the subtraction, which would wrap around for a line
            // shorter than the ending. Each matching line adds 1, any other adds 0.
            count += line.rfind("UIContext : ", 0) == 0 && line.size() >= ending.size() &&
                     line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
        }
        return count;
    }
    // The game's timeline last played its "Disappear" (frames 21 to 30).
    static bool disappeared(const BonusGameLayer& layer) { return layer.getTimeline()->getEndFrame() == 30; }
    // Plays the round shown now with `picks` picks, then lets its end sequence run.
    void playRound(BonusGameLayer& layer, int picks) {
        for (int i = 0; i < picks; ++i) pickIn(layer);
        harness->stepSeconds(2.0);
    }
};

TEST_F(BonusGameLayerTest, AOneRoundGamePlaysByTapsAndHandsItsOutcomeOverOnceThenLeavesAFrameLater) {
    // One wide frame (16:9) and one tall frame (4:3), since the same game has to play through on
    // both.
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        SCOPED_TRACE(frameSize.height);
        startAt(frameSize);
        resetGame();
        assets.m_showHudTopBar = true;
        addPickRound({coinBox(1.0f, 2), coinBox(3.0f, 2)}, 2);
        BonusGameLayer* layer = showGame();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getCurrentRoundIndex(), 0);
        playRound(*layer, 2);
        ASSERT_NE(collectButton(), nullptr);
        EXPECT_TRUE(finished.empty());
        collect();
        // Goes frame by frame and stops at the frame that delivers the outcome. A longer fixed
        // wait would run past the removal, which has to come one frame later and is checked on its
        // own below.
        for (int frame = 0; frame < 120 && finished.empty(); ++frame) harness->step();
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].getBonusGameReward().coins, kBet * 1 + kBet * 1);  // slots 0 and 1: the 1x boxes
        // The slot is shown again before the outcome is handed over, and the removal is not among
        // the calls yet.
        EXPECT_EQ(callsAtFinish, (std::vector<std::string>{"place with top bar", "hide", "show"}));
        harness->step();
        EXPECT_EQ(placer->calls.back(), "remove no transition");
        // Another second shows that neither the outcome nor the removal is repeated.
        harness->stepSeconds(1.0);
        EXPECT_EQ(finished.size(), 1u);
        EXPECT_EQ(std::count(placer->calls.begin(), placer->calls.end(), "remove no transition"), 1);
    }
}

TEST_F(BonusGameLayerTest, AWonLevelUpSwitchesRoundsAtTheSwitchEventOrAtTheEndOfTheSwitch) {
    for (const bool switchEvent : {true, false}) {
        SCOPED_TRACE(switchEvent);
        resetGame();
        GameSceneParts parts;
        // Without the event in the animation, the switch has to happen when the animation ends, so
        // both cases must give the same result.
        parts.switchEvent = switchEvent;
        assets.m_csbFile = writeGameScene(next("Game"), parts);
        // The single pick opens slot 0, the level-up box. It pays its own 1x as well, so with the
        // 5x of the second round the total is 6 times the bet.
        addPickRound({levelUpBox(1), coinBox(1.0f)}, 1);
        addPickRound({coinBox(5.0f, 2)}, 1);
        BonusGameLayer* layer = showGame();
        ASSERT_NE(layer, nullptr);
        playRound(*layer, 1);
        EXPECT_EQ(layer->getCurrentRoundIndex(), 1);
        playRound(*layer, 1);
        collect();
        harness->stepSeconds(1.0);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].getBonusGameReward().coins, kBet * 1 + kBet * 5);
        EXPECT_EQ(finished[0].getRoundsPlayed(), 2);
        // One "hide" comes with each round shown: two here, against one in a game of a single
        // round.
        EXPECT_EQ(callsAtFinish, (std::vector<std::string>{"place without top bar", "hide", "hide", "show"}));
    }
}

TEST_F(BonusGameLayerTest, AFirstRoundWithoutALevelUpEndsTheGameWhateverTheRoundsAfterIt) {
    addPickRound({coinBox(1.0f, 2)}, 1);
    // This round is configured but can't be reached, because the box picked before it names no
    // next round. Only one round is counted and only one "hide" is recorded.
    addPickRound({coinBox(5.0f, 2)}, 1);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    playRound(*layer, 1);
    collect();
    harness->stepSeconds(1.0);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].getRoundsPlayed(), 1);
    EXPECT_EQ(std::count(placer->calls.begin(), placer->calls.end(), "hide"), 1);
}

TEST_F(BonusGameLayerTest, ALevelUpNamingARoundAlreadyPlayedEndsTheGameWithALogLine) {
    engine::testing::LogCapture log;
    addPickRound({levelUpBox(1), coinBox(1.0f)}, 1);
    // The second round has index 1 and its box names 1 again. Following it would play the same
    // round without end, so the game finishes after two rounds and logs the reason once.
    addPickRound({levelUpBox(1), coinBox(1.0f)}, 1);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    playRound(*layer, 1);
    playRound(*layer, 1);
    collect();
    harness->stepSeconds(1.0);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].getRoundsPlayed(), 2);
    EXPECT_EQ(linesWith(log, "names round 1 as the next one", assets.m_csbFile), 1u);
}

TEST_F(BonusGameLayerTest, TheDisappearAnimationPlaysBeforeThePopupOrAfterItClosesAsConfigured) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before);
        resetGame();
        assets.m_successPopupConfig.m_showAfterEndTransition = before;
        addPickRound({coinBox(1.0f, 2)}, 1);
        BonusGameLayer* layer = showGame();
        ASSERT_NE(layer, nullptr);
        // The layer leaves the scene by itself after the outcome. This reference keeps it alive so
        // that its timeline can still be read.
        engine::RefPtr<BonusGameLayer> keep(layer);
        pickIn(*layer);
        harness->stepSeconds(1.0);
        ASSERT_NE(collectButton(), nullptr);
        // The game's own timeline rests on its disappear animation only when it played first.
        EXPECT_EQ(disappeared(*layer), before);
        // With the flag off, the disappear animation starts only after this tap closes the popup,
        // so by the end it has played in both cases.
        collect();
        harness->stepSeconds(1.0);
        EXPECT_TRUE(disappeared(*layer));
        EXPECT_EQ(finished.size(), 1u);
    }
}

TEST_F(BonusGameLayerTest, AnEmptyPopupSceneSkipsThePopupAndWithoutTheEndTransitionPlaysNoDisappear) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before);
        resetGame();
        // With no popup scene the outcome arrives without a tap on a collect button. If the flag
        // is off as well, the disappear animation that would follow the popup is left out too.
        assets.m_successPopupConfig.m_csbFile.clear();
        assets.m_successPopupConfig.m_showAfterEndTransition = before;
        addPickRound({coinBox(1.0f, 2)}, 1);
        BonusGameLayer* layer = showGame();
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<BonusGameLayer> keep(layer);
        pickIn(*layer);
        harness->stepSeconds(1.0);
        EXPECT_EQ(collectButton(), nullptr);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(disappeared(*layer), before);
    }
}

TEST_F(BonusGameLayerTest, AnOutcomeWithNothingToListEndsWithoutThePopup) {
    engine::testing::LogCapture log;
    // The box pays 0 coins and only doubles the outcome, and twice 0 is still 0. The popup is
    // skipped although its scene is configured, and a log line says so.
    BonusGameBox doubler = coinBox(0.0f, 2);
    doubler.outcomeMultiplier = 2.0f;
    addPickRound({doubler}, 1);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    pickIn(*layer);
    harness->stepSeconds(1.0);
    EXPECT_EQ(collectButton(), nullptr);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(linesWith(log, "won no reward to show", assets.m_successPopupConfig.m_csbFile), 1u);
}

TEST_F(BonusGameLayerTest, TheTransitionFlagIsSetOnlyForFreeSpinsOrAGameMode) {
    const struct {
        int32_t freeSpins;
        const char* gameMode;
        int32_t multiplier;
        // Five free spins or a named game mode each ask for a transition, while a multiplier of 2
        // alone does not.
        const char* removal;
    } cases[] = {{5, "", 0, "remove transition"}, {0, "FreeSpins", 0, "remove transition"}, {0, "", 2, "remove no transition"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removal);
        resetGame();
        BonusGameBox box;
        box.transitionReward.freeSpinCount = c.freeSpins;
        box.transitionReward.gameMode = c.gameMode;
        box.transitionReward.multiplier = c.multiplier;
        box.instances = 2;
        addPickRound({box}, 1);
        BonusGameLayer* layer = showGame();
        ASSERT_NE(layer, nullptr);
        pickIn(*layer);
        harness->stepSeconds(1.0);
        collect();
        harness->stepSeconds(1.0);
        ASSERT_EQ(finished.size(), 1u);
        // The removal is the last call the slot receives, so the end of the list tells which kind
        // it was.
        EXPECT_EQ(placer->calls.back(), c.removal);
    }
}

TEST_F(BonusGameLayerTest, ShowPausesTheSlotsSoundsAndMusicStartsWhenTheAppearSoundEnds) {
    writeSound("slot_music");
    writeSound("game_music");
    writeSound("game_appear");
    SoundsHandler::playMusic("slot_music", true);
    for (const bool withAppearSound : {true, false}) {
        SCOPED_TRACE(withAppearSound);
        resetGame();
        assets.m_backgroundMusic = "game_music";
        assets.m_appearSfx = withAppearSound ? "game_appear" : "";
        addPickRound({coinBox(1.0f, 2)}, 1);
        BonusGameLayer* layer = create();
        ASSERT_NE(layer, nullptr);
        // The count keeps growing over both passes of the loop, so each pass compares against its
        // own starting value.
        const size_t before = timesPlayed("game_music");
        layer->show();
        // Right after show the music has started only if there is no appear sound to wait for.
        EXPECT_EQ(timesPlayed("game_music") - before, withAppearSound ? 0u : 1u);
        // Pausing the slot's sounds must not mute the handler, through which the game plays its
        // own.
        EXPECT_FALSE(SoundsHandler::isMuted());
        // Long enough for the appear sound to end. From then on both cases have started the music
        // exactly once.
        harness->stepSeconds(3.0);
        EXPECT_EQ(timesPlayed("game_music") - before, 1u);
        layer->removeFromParent(true);
        harness->step();
    }
}

TEST_F(BonusGameLayerTest, TheSlotsMusicIsPausedWhileTheGameIsUpAndResumedWhenItGoes) {
    writeSound("slot_music");
    // The id is kept because the state of this one sound is followed through pause and resume.
    const int slotMusic = SoundsHandler::playMusic("slot_music", true);
    addPickRound({coinBox(1.0f, 2)}, 1);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(engine::AudioEngine::getState(slotMusic), engine::AudioEngine::AudioState::Paused);
    layer->removeFromParent(true);
    // The resumed state is read one frame after the removal.
    harness->step();
    EXPECT_EQ(engine::AudioEngine::getState(slotMusic), engine::AudioEngine::AudioState::Playing);
    // The test started this sound itself, so it also stops it.
    engine::AudioEngine::stop(slotMusic);
}

TEST_F(BonusGameLayerTest, TheNextRoundsMusicPlaysWhenTheFinishedRoundLeftNone) {
    writeSound("second_music");
    addPickRound({levelUpBox(1), coinBox(1.0f)}, 1);
    // The call returns the new round's configuration, so the music can be set on it directly. The
    // first round has none, which leaves nothing to carry over.
    addPickRound({coinBox(5.0f, 2)}, 1).m_backgroundMusic = "second_music";
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(timesPlayed("second_music"), 0u);
    pickIn(*layer);
    // Enough time for the pick, the end of the first round and the showing of the second.
    harness->stepSeconds(0.3);
    // The game's copy from the end of round 0, then the round's own once it is shown.
    EXPECT_EQ(timesPlayed("second_music"), 2u);
    layer->removeFromParent(true);
    harness->step();
}

TEST_F(BonusGameLayerTest, TheContextLogRecordsTheGameOpenedAndClosed) {
    addPickRound({coinBox(1.0f, 2)}, 1);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(contextLines("BonusGameLayer[Opened]"), 1u);
    layer->removeFromParent(true);
    // Read without another frame in between, so the closing line has to be written during the
    // removal itself.
    EXPECT_EQ(contextLines("BonusGameLayer[Closed]"), 1u);
}

TEST_F(BonusGameLayerTest, DestroyingTheGameMidRoundLeavesNothingRunning) {
    // Four boxes and three picks, so the round is still open after the single tap below.
    addPickRound({coinBox(1.0f, 4)}, 3);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    BonusGameRoundLayer* round = layer->getRoundLayers()[0].get();
    ASSERT_TRUE(tap(round->getStrategy()->getGrid()->getBoxes()[0]));
    harness->step(3);  // the pick's commands are running
    layer->removeFromParent(true);
    harness->stepSeconds(kSettle);
    EXPECT_TRUE(finished.empty());
    // A game removed from outside reports no outcome, does not show the slot again and does not
    // ask for its own removal.
    EXPECT_EQ(placer->calls, (std::vector<std::string>{"place without top bar", "hide"}));
    // The harness fails the test at its end if an action, timer or listener is left behind.
}

TEST_F(BonusGameLayerTest, EachLayerWritesTheBonusLogAnew) {
    addPickRound({coinBox(1.0f, 2)}, 1);
    const std::string file = harness->writablePath() + "/bonusgame.log";
    {
        // Old text is put in the file first, since a missing or empty file would prove nothing.
        // Creating the layer has to cut it to 0 bytes, even before the game is shown.
        std::FILE* stale = std::fopen(file.c_str(), "w");
        ASSERT_NE(stale, nullptr);
        std::fputs("stale\n", stale);
        std::fclose(stale);
    }
    engine::RefPtr<BonusGameLayer> layer(create());
    ASSERT_TRUE(layer);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST_F(BonusGameLayerTest, UnbuildableContentGivesNoLayerAndLeavesTheSlotAlone) {
    // Each case leaves out one node the build depends on. Creation must then return null and log
    // the message once together with the game's scene file, and the slot must receive no call,
    // because a half-built game would otherwise have hidden it.
    const struct {
        const char* what;
        GameSceneParts game;
        RoundSceneParts round;
        const char* message;
    } cases[] = {
        {"no rounds container", {false, true}, {}, "no rounds container 'nodeRound'"},
        {"no centre container", {}, {0, false, false, true, false}, "round 0 cannot be built"},
        {"no grid host", {}, {0, false, false, false, true}, "round 0 cannot be built"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame();
        engine::testing::LogCapture log;
        assets.m_csbFile = writeGameScene(next("Game"), c.game);
        addPickRound({coinBox(1.0f, 2)}, 1, c.round);
        EXPECT_EQ(create(), nullptr);
        EXPECT_EQ(linesWith(log, c.message, assets.m_csbFile), 1u);
        EXPECT_TRUE(placer->calls.empty());
    }
}

TEST_F(BonusGameLayerTest, BrokenGameRulesStopWithTheirMessages) {
    // No round has been added yet, so this is the check for an empty list.
    engine::testing::expectViolation([&] { create(); }, "'roundsData' has no rounds specified");
    addPickRound({coinBox(1.0f, 2)}, 1);
    // Two configurations now face one round. The copy is taken off again below, so that a valid
    // layer can be built for the remaining checks.
    assets.m_roundConfigs.push_back(assets.m_roundConfigs[0]);
    engine::testing::expectViolation([&] { create(); },
                                     "rounds count defined in assets doesn't match rounds count in bonus game");
    assets.m_roundConfigs.pop_back();
    engine::RefPtr<BonusGameLayer> layer(create());
    ASSERT_TRUE(layer);
    // With one round the only valid index is 0, so 1 is the first value that must be refused.
    engine::testing::expectViolation([&] { layer->enterRound(1); }, "Cannot play Round that is out of bounds");
    // The layer was created but not shown, so no round has been entered. Even its own first round
    // is therefore not the current one.
    BonusGameRoundLayer* stranger = layer->getRoundLayers()[0].get();
    engine::testing::expectViolation([&] { layer->onRoundFinished(stranger, -1); },
                                     "finished round is not current round. Check the logic");
}

TEST_F(BonusGameLayerTest, EnteringTheRoundShownNowDoesNothing) {
    addPickRound({coinBox(1.0f, 2)}, 1);
    BonusGameLayer* layer = showGame();
    ASSERT_NE(layer, nullptr);
    engine::Node* container = harness->find("**/nodeRound");
    ASSERT_NE(container, nullptr);
    // The number of children would give away a round that was added a second time.
    const size_t children = container->getChildrenCount();
    layer->enterRound(0);
    EXPECT_EQ(container->getChildrenCount(), children);
    EXPECT_EQ(layer->getCurrentRoundIndex(), 0);
}

}  // namespace
