/*
 * Tests the commands that play level features between spins: mystery reveals, tile
 * transformations, transitions, triggered tiles and the bet update after a level-up. Each test
 * spins the sample level until the outcome it needs turns up, then runs the command in a queue
 * with a probe behind it, whose "start after" line shows when the command ended. The grid layer is
 * a recording double that writes reveals, replacements and turns into the same journal and,
 * depending on its flags, ends them inside the call or when the test says. The expected places are
 * read from the spin's own state rather than fixed, so the tests do not depend on which spin
 * matched.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SpinCycleTestSupport.h"
#include "commands/CommandQueue.h"
#include "commands/FunctionCommand.h"
#include "commands/features/FivePlusOfKindCommand.h"
#include "commands/features/MysteryCommand.h"
#include "commands/features/ShowOnLoadLevelPlacementCommand.h"
#include "commands/features/TransformCommand.h"
#include "commands/features/TransitionInAnimationCommand.h"
#include "commands/features/TransitionOutAnimationCommand.h"
#include "commands/features/TriggeredTileAnimationCommand.h"
#include "commands/features/UpdatePlayerBetAfterLevelUpCommand.h"
#include "commands/spincycle/PopAndDropCommand.h"
#include "commonui/ViewManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "levelassets/AnimationData.h"
#include "levelassets/TriggeredTileAnimationSequenceManager.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/TileProperty.h"
#include "spin/transform/Transformer.h"

namespace {

class FeatureCommandsTest : public SpinCycleTest {
public:
    // The current state's places whose tiles a mystery turned into, with each place's tile.
    std::vector<std::pair<TilePosition, const SimulationTile*>> mysteryPlaces() {
        // Filled in the grid's own walking order, which is also the order in which the tests
        // expect the replacements. The pointers come from the current state's tiles, so use them
        // before spinning again.
        std::vector<std::pair<TilePosition, const SimulationTile*>> places;
        states().getSimulationGrid().iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
            if (tile.hasProperty(TileProperty::Type::ReplacedByMystery)) {
                places.emplace_back(position, &tile);
            }
        });
        return places;
    }
    // The line the grid layer writes for a reveal. All places of one reveal share a single line,
    // so two places give one "reveal" line with two positions, not two lines.
    std::string revealLine(const std::vector<TilePosition>& positions) {
        std::string line = "reveal";
        for (const TilePosition& position : positions) {
            line += " " + text(position);
        }
        return line;
    }
    std::shared_ptr<MysteryCommand> mystery() { return factory->createMysteryCommand(*grid, gridLayer); }
    bool isTransformed() { return !states().getTransformer().getTransformedTilePositionContainer().empty(); }
    // Reads the places from the tile properties, either of which marks a transformed tile, while
    // isTransformed() asks the transformer itself. Sorted because the command's own list is
    // compared with it element by element and the places turn in this order.
    std::vector<TilePosition> transformedPlaces() {
        std::vector<TilePosition> places;
        states().getSimulationGrid().iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
            if (tile.hasProperty(TileProperty::Type::ReplacedByTransformProperty) ||
                tile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)) {
                places.push_back(position);
            }
        });
        std::sort(places.begin(), places.end());
        return places;
    }
    // A transform command over the given level-wide and position animations, without projectiles.
    std::shared_ptr<TransformCommand> transform(const AnimationData& levelWide, const AnimationData& position) {
        // Callers may pass temporaries such as {}, so copies are kept in the fixture, where they
        // outlast the command's run. The next call overwrites them: finish one command before
        // building another.
        m_levelWide = levelWide;
        m_position = position;
        return std::make_shared<TransformCommand>(*grid, states(), transformLayer, soundEngine, m_levelWide,
                                                  m_position, nullptr, nullptr, 1.0f, gridLayer);
    }

private:
    AnimationData m_levelWide;
    AnimationData m_position;
};

// --- Mystery reveal ------------------------------------------------------------------------

TEST_F(FeatureCommandsTest, WithoutMysteriesTheRevealCompletesInsideStartWithoutTheGrid) {
    ASSERT_TRUE(spinUntil([&] { return mysteryPlaces().empty(); }));
    auto command = mystery();
    EXPECT_EQ(command->getName(), "mysteryCommand");
    runInQueue(command);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(FeatureCommandsTest, RevealsThatEndAtOnceStillWaitForTheReplacements) {
    ASSERT_TRUE(spinUntil([&] { return !mysteryPlaces().empty(); }));
    const auto places = mysteryPlaces();
    std::vector<TilePosition> positions;
    Journal expected;
    for (const auto& [position, tile] : places) {
        positions.push_back(position);
    }
    // One reveal line for all places, then one replace line for each, then the probe. With two
    // places that makes four lines: reveal, replace, replace, start after.
    expected.push_back(revealLine(positions));
    for (const TilePosition& position : positions) {
        expected.push_back("replace " + text(position));
    }
    expected.push_back("start after");
    runInQueue(mystery());
    EXPECT_EQ(journal, expected) << "all inside start";
    // Replacements are recorded in the order of places, so the same index can be used for both
    // lists below.
    ASSERT_EQ(gridLayer.replacedTiles.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(gridLayer.replacedTiles[i], places[i].second->getTile()) << "the revealed tile";
    }
}

TEST_F(FeatureCommandsTest, TheRevealCompletesWhenTheGridReportsTheAnimationsEnded) {
    ASSERT_TRUE(spinUntil([&] { return !mysteryPlaces().empty(); }));
    // The grid layer now keeps the command's callback in pendingReveal instead of calling it, so
    // the reveal stays open until the test calls it.
    gridLayer.revealsEndAtOnce = false;
    runInQueue(mystery());
    harness.step(60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start after"), 0);
    // The last replacement is still the latest line after a second of frames: the tiles are
    // swapped without waiting for the animations, and only the completion waits.
    EXPECT_EQ(journal.back(), "replace " + text(mysteryPlaces().back().first)) << "replaced at the start";
    gridLayer.pendingReveal();
    EXPECT_EQ(journal.back(), "start after");
}

TEST_F(FeatureCommandsTest, AMysteryUnderAStuckTileIsNeitherRevealedNorReplaced) {
    // At least two, so that one mystery is left to reveal once the first is covered by a stuck
    // tile.
    ASSERT_TRUE(spinUntil([&] { return mysteryPlaces().size() >= 2; }));
    const auto places = mysteryPlaces();
    gridLayer.stuck = {places.front().first};
    runInQueue(mystery());
    const std::string hidden = text(places.front().first);
    for (const std::string& line : journal) {
        // The leading space matches how the journal joins positions to a line, so the hidden place
        // is looked for as a separate entry.
        EXPECT_EQ(line.find(" " + hidden), std::string::npos) << line;
    }
    EXPECT_EQ(gridLayer.replacedTiles.size(), places.size() - 1);
    EXPECT_EQ(journal.back(), "start after");
}

TEST_F(FeatureCommandsTest, ARevealWithoutAGridLayerStops) {
    ASSERT_TRUE(spinUntil([&] { return !mysteryPlaces().empty(); }));
    gridLayer.present = false;
    auto command = mystery();
    // Started directly rather than by a queue, so the test installs the completion callback
    // itself.
    command->setCompleteCallback([] {});
    expectViolation([&] { command->start(); }, "GridLayer should not be null");
}

// --- Transformations -----------------------------------------------------------------------

TEST_F(FeatureCommandsTest, WithoutTransformationsTheTransformCompletesInsideStart) {
    ASSERT_TRUE(spinUntil([&] { return !isTransformed(); }));
    auto command = factory->createTransformCommand(*grid, transformLayer, gridLayer);
    EXPECT_EQ(command->getName(), "transformCommand");
    EXPECT_TRUE(command->getTransformableTilePositions().empty()) << "detected when built";
    runInQueue(command);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(FeatureCommandsTest, EachTransformedPlaceTurnsInOrderAndTheLastEndCompletesOnce) {
    // With a single place neither the order nor the wait for the last end could be seen.
    ASSERT_TRUE(spinUntil([&] { return isTransformed() && transformedPlaces().size() >= 2; }));
    const std::vector<TilePosition> places = transformedPlaces();
    // Turns that end inside the call are the harder case: the first may end before the second has
    // begun, and the command must not take that for the end of all. Comparing the whole journal
    // also shows that the probe starts once, after every turn.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "turns end inside the call" : "turns end later");
        // The previous round's queue and its probe are destroyed at the end of the loop body and
        // write a "gone" line, which must not count for this round.
        journal.clear();
        gridLayer.turnsEndAtOnce = atOnce;
        auto command = transform({}, {});
        EXPECT_EQ(command->getTransformableTilePositions(), places);
        // A queue for each round, because the probe is never finished and would stay at the front
        // of a shared one, blocking the next command.
        CommandQueue local;
        local.push(command);
        local.push(probe("after", journal));
        local.start();
        Journal expected;
        for (const TilePosition& place : places) expected.push_back("turn " + text(place));
        // Before the ends are reported the journal must hold the turns alone; when they end at
        // once, the probe has already started and there is nothing to report.
        if (!atOnce) {
            EXPECT_EQ(journal, expected);
            gridLayer.endTurns();
        }
        expected.push_back("start after");
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(FeatureCommandsTest, TheLevelWideAnimationStartsThePlacesAtItsFirstNextEventOnly) {
    ASSERT_TRUE(spinUntil([&] { return isTransformed(); }));
    const std::string base = harness.writablePath() + "LevelWideSpell";
    // A skeleton written for this test. At 60 frames a second the event at 0.24 s falls at 14.4
    // frames and is seen on the 15th, and the end at 0.99 s falls at 59.4 and is seen on the 60th.
    // Keeping the times off exact frame boundaries avoids depending on rounding. The "Other" event
    // at 0.1 s comes first, to show that the name matters.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(
        base + ".json", R"({"format": "skeleton/1", "size": [100, 100], "animations": {"level-wide": {"duration": 0.99,
            "events": [{"name": "Other", "time": 0.1}, {"name": "NextAnimationEvent", "time": 0.24},
                       {"name": "NextAnimationEvent", "time": 0.5}]}}})"));
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(base + ".atlas", "\n"));
    const size_t places = transformedPlaces().size();
    auto countTurns = [&] {
        // Searching backwards from position 0 can match only at the start, so this counts the
        // lines that begin with "turn".
        return std::count_if(journal.begin(), journal.end(), [](const std::string& line) { return line.rfind("turn", 0) == 0; });
    };
    struct Case {
        const char* title;
        AnimationData position;
        // The frame on which the places must start to turn; one frame earlier there must be none.
        int framesToTurn;
    } cases[] = {
        {"position animation with a name and a sound: at the first event", {"Puff", "Puff_Sound"}, 15},
        {"no position animation configured: at the end", {}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        journal.clear();
        gridLayer.turnsEndAtOnce = false;
        auto command = transform({base, "Wizard_Spell_Sound"}, c.position);
        CommandQueue local;
        local.push(command);
        local.push(probe("after", journal));
        local.start();
        harness.step(c.framesToTurn - 1);
        EXPECT_EQ(countTurns(), 0);
        harness.step(1);
        EXPECT_EQ(countTurns(), static_cast<long>(places));
        // In the first case this comes at frame 15, while the level-wide animation still has 45
        // frames to go: the command ends with the last turn and does not wait for that animation.
        gridLayer.endTurns();
        EXPECT_EQ(journal.back(), "start after");
        // In the first case this reaches frame 75, past both the second event at frame 30 and the
        // animation's end, neither of which may turn the places again.
        harness.step(60);
        EXPECT_EQ(countTurns(), static_cast<long>(places)) << "the second event starts nothing";
        // Removes what the finished case left in the layer, so that the next one starts with an
        // empty layer.
        transformLayer->removeAllChildren();
    }
}

// --- Small feature commands ------------------------------------------------------------------

TEST_F(FeatureCommandsTest, EveryFeatureCommandIsNamed) {
    // Declared before the table, so it is destroyed after the command built over it.
    TriggeredTileAnimationSequenceManager triggered(*grid, outcomes, soundEngine);
    const struct {
        std::shared_ptr<Command> command;
        const char* name;
    } commands[] = {
        {factory->createPopAndDropCommand(popAndDrop), "PopAndDropCommand"},
        {factory->createTriggeredTileAnimationsCommand(triggered), "TriggeredTileAnimationsCommand"},
        {factory->createTransitionInAnimationCommand(*grid), "TransitionInAnimationCommand"},
        {factory->createTransitionOutAnimationCommand(*grid), "TransitionOutAnimationCommand"},
        {factory->createLevelBackgroundLoopingAnimationCommand("loop"), "loop"},
        {factory->createLevelBackgroundLoopingAnimationCommandWithPredicate(*grid),
         "backgroundAnimationStarterCommandWithPredicate"},
        {factory->createUpdatePlayerBetAfterLevelUpCommand(hud), "UpdatePlayerBetAfterLevelUpCommand"},
        {factory->createOnLevelLoadPlacementCommand(hud), "ShowOnLoadLevelPlacementCommand"},
        {factory->createFivePlusOfKindCommand(), "FivePlusOfKindCommand"},
    };
    for (const auto& entry : commands) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        // Not being cancellable decides what a queue's cancel does with them: they are only asked
        // to end and keep their place, so a feature already showing can play out.
        EXPECT_FALSE(entry.command->isCancellable()) << entry.name;
    }
}

TEST_F(FeatureCommandsTest, APopAndDropWithoutAWinInACascadeStops) {
    // Without a win nothing pops or drops, which breaks the command's precondition.
    ASSERT_TRUE(spinUntil([&] { return !isWin(); }));
    auto command = factory->createPopAndDropCommand(popAndDrop);
    command->setCompleteCallback([] {});
    // The expected text is the checked expression itself, so renaming anything in that check means
    // changing this line too.
    expectViolation([&] { command->start(); }, "m_popAndDropManager.isPopAndDropOccurred()");
}

TEST_F(FeatureCommandsTest, ATransitionInThatTheSpinDoesNotNeedIsSkippedWithOneCallback) {
    // Entering the cascade mode, which has free spins but no transition-in animation.
    enter("Cascade");
    int calls = 0;
    auto command = factory->createTransitionInAnimationCommand(*grid);
    command->setCompleteCallback([&] { ++calls; });
    command->start();
    // A skipped command still reports back, exactly once, although it never becomes complete.
    // Whoever waits for it must go by the callback, since isComplete() stays false.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(command->isComplete()) << "skipped, not run";
}

TEST_F(FeatureCommandsTest, TriggeredTilesCompleteAtOnceAndKeepTheSpinsTriggerPlaces) {
    buildLevelGrid();
    ASSERT_TRUE(spinUntil([&] { return !outcomes.getTriggeredTilePositions().empty(); }));
    TriggeredTileAnimationSequenceManager triggered(*grid, outcomes, soundEngine);
    runInQueue(factory->createTriggeredTileAnimationsCommand(triggered));
    EXPECT_EQ(journal, (Journal{"start after"}));
    // The places remain readable after the command has ended, so they can still be used later in
    // the cycle.
    EXPECT_EQ(triggered.getTriggeredTilePositions(), outcomes.getTriggeredTilePositions());
}

TEST_F(FeatureCommandsTest, WithoutFiveOfAKindItsCommandCompletesInsideStart) {
    ASSERT_TRUE(spinUntil([&] { return !isFivePlusOfKind(); }));
    runInQueue(factory->createFivePlusOfKindCommand());
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(FeatureCommandsTest, AfterALevelUpOnlyAMaxBetOutsideFreeSpinsUpdatesTheBet) {
    std::vector<std::string> events;
    engine::EventListener* listener = scene->getEventDispatcher()->addCustomEventListener(
        HudLayer::kBetChangedEvent, [&](engine::CustomEvent*) { events.push_back("bet"); });
    // The two conditions are varied one at a time: dropping either the max bet or the base game
    // brings the count from 1 to 0.
    struct Case {
        const char* title;
        const char* mode;
        bool maxBet;
        size_t betUpdates;
    } cases[] = {
        {"max bet in the base game", nullptr, true, 1},
        {"a chosen bet in the base game", nullptr, false, 0},
        {"max bet in free spins", "FreeSpins", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reopen();
        // A null mode stays in the base game.
        if (c.mode != nullptr) enter(c.mode);
        harness.findAs<engine::ui::CheckBox>("**/maxBetCheckbox")->setSelected(c.maxBet);
        ASSERT_EQ(hud->isMaxBetBtnSelected(), c.maxBet);
        // Setting the mode and the checkbox may send bet events of its own; these are discarded so
        // that only the command's are counted.
        events.clear();
        journal.clear();
        CommandQueue local;
        local.push(factory->createUpdatePlayerBetAfterLevelUpCommand(hud));
        local.push(probe("after", journal));
        local.start();
        EXPECT_EQ(events.size(), c.betUpdates);
        EXPECT_EQ(journal, (Journal{"start after"}));
    }
    // The listener writes into a vector local to this test, while the scene outlives it, so it
    // must be removed before returning.
    scene->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(FeatureCommandsTest, TheOnLoadPlacementLeavesTheHudButtonsEnabled) {
    engine::Layer* popupLayer = engine::Layer::create();
    scene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
    // Disabled first, so that an enabled spin button at the end can only be the work of the
    // command.
    hud->enableButtons(false);
    runInQueue(factory->createOnLevelLoadPlacementCommand(hud));
    EXPECT_EQ(journal, (Journal{"start after"})) << "no placement to show: the flow ends at once";
    EXPECT_TRUE(harness.findAs<engine::ui::Button>("**/btnSpin")->isEnabled());
    popupLayer->removeFromParent();
}

}  // namespace
