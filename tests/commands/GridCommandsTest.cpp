/*
 * Runs the commands that act on the visible grid and HUD of level 1: the tap-a-tile pick, the reel
 * backgrounds with the free-spin panel, and the meter views. Many of them compare the game mode
 * the grid provider has stored with the manager's current one, so storing before or after a
 * transition decides whether a grid change is seen. Commands run in a queue ahead of a probe whose
 * journal entry marks the moment the queue goes on. Time advances only through harness steps, and
 * the tap-a-tile events are dispatched by the tests themselves, which lets them place a tap or a
 * cancel on an exact frame.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "CommandTestSupport.h"
#include "ads/AdsHandler.h"
#include "commands/CommandFactory.h"
#include "gamescene/GridLayer.h"
#include "level/modes/GameMode.h"
#include "support/GameSceneFixture.h"
#include "commands/CommandQueue.h"
#include "commands/features/TapTileCommand.h"
#include "commands/gamemodes/ReelBgAndFreeSpinPanelCommand.h"
#include "commands/meters/MeterAwardAnimationCommand.h"
#include "commands/meters/MeterUIFlowCommand.h"
#include "commands/meters/MeterUIShowCommand.h"
#include "core/SingletonRegistry.h"
#include "hud/meters/MeterUI.h"
#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/properties/MetersProperty.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/SimulationTile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapText.h"
#include "hud/taptile/TapATileHandler.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/modes/RespinManager.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

// Level 1 on screen as the game scene factory builds it (its real grid provider, the HUD over
// the grid) and the factory's managers, without the game scene. The tap-a-tile manager's grid
// lookups are counted: each start of the tap-a-tile pick asks once.
class GridCommandsTest : public ::testing::Test {
public:
    // The HUD is added after the grid so that it lies over it, and the respin manager is
    // initialised last because it needs the HUD. The check is an EXPECT because googletest's fatal
    // assertions cannot be used in a constructor.
    GridCommandsTest() {
        harness.runScene();
        harness.find("")->addChild(provider->getGridLayerCsb());
        harness.find("")->addChild(provider->getGridLayer());
        hud = parts->createHud();
        EXPECT_NE(hud, nullptr);
        harness.find("")->addChild(hud);
        respin.initialize(hud);
    }
    // The managers let go of the views before the views disappear: respin was given the HUD, so it
    // is deinitialised before the HUD is removed from the scene.
    ~GridCommandsTest() override {
        meterUIs.reset();  // its listeners hang on the meter views, which go with the grid scene
        respin.deinitialize();
        tapTiles.stop();
        SingletonRegistry::destroyAll();
        hud->removeFromParent(true);
    }

    // The game mode becomes active through a direct trigger, seen from the grid shown before.
    void enter(const std::string& gameMode) {
        // storeCurrentGameMode has to come before the transition is processed. The provider then
        // still holds the old mode while the manager already has the new one, and commands created
        // for this spin see a grid change.
        TriggerTransition transition;
        transition.priority = 1;
        transition.tileId = 1;
        transition.gameMode = modes.createGameModeWithDefaultGameModeProperties(gameMode);
        modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        provider->storeCurrentGameMode();
        modes.processNextTriggerTransition(false);
    }

    // The first free spin after the one that entered free spins: no grid change is due.
    void inFreeSpins() {
        // enter() leaves the provider on the old mode. Storing again and playing a second spin
        // makes both sides agree on "FreeSpins". The respin check matters because the tap-a-tile
        // command waits for a tap only when the next spin comes by itself.
        enter("FreeSpins");
        provider->storeCurrentGameMode();
        modes.processNextTriggerTransition(false);
        ASSERT_TRUE(respin.isRespinNeeded());
    }

    // The probe does not complete, so the queue stops at it and the journal keeps the single entry
    // "start after".
    void runInQueue(const std::shared_ptr<Command>& command) {
        queue.push(command);
        queue.push(probe("after", journal));
        queue.start();
    }
    // Checks before stepping: 0 means the queue went on inside start(), and -1 that the probe had
    // not started within the limit.
    int framesUntilAfter(int limit = 600) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (!journal.empty()) return frame;
            harness.step();
        }
        return -1;
    }
    // Sends the tap-a-tile events by hand, so a test can play the tap and the end of the reward
    // sequence without touching a tile.
    void dispatch(const char* event) { harness.find("")->getEventDispatcher()->dispatchCustomEvent(event); }

    // The tap-a-tile configuration as a backend reply gives it.
    static void setShowVideo(bool showVideo) {
        using engine::Value;
        const engine::ValueMap row{
            {"ShowVideo", Value(showVideo)},
            {"CoinRewardMultiplier", Value(engine::ValueVector{Value(1), Value(5)})},
            {"GemReward", Value(engine::ValueVector{Value(1), Value(3)})},
            {"EligibleSpecialOffers", Value(engine::ValueVector{Value("mysterygift")})},
            {"RewardProbability", Value(R"({"Coins":60,"Gems":40,"SpecialOffer":0})")},
        };
        // The row is wrapped as a reply with one entry in "results". The setting is read back
        // afterwards, so a reply that was not understood fails here and not later in a misleading
        // place.
        TapATileHandler::getInstance()->parseDataRetrievedSuccess(
            TapATileHandler::kClassName, Value(engine::ValueMap{{"results", Value(engine::ValueVector{Value(row)})}}));
        ASSERT_EQ(TapATileHandler::getInstance()->shouldShowVideo(), showVideo);
    }

    // The meter "M1" (exit point 50) in "Default", and a meter layer in the grid scene.
    void addMeter() {
        // The property goes into the fixture's copy of the level before setLevelData opens the
        // level with it. The manager receives the address of that copy, which is why the level is
        // a member and not a local.
        level.gameModeNameToGameModeProperties[GameMode::getDefaultGameModeName()].addProperty(
            std::make_shared<MetersProperty>(std::vector<Meter>{Meter(0, "M1", {MeterExitPoint(50, 1)})}));
        parts->serialiser.initialize(1);
        modes.setLevelData(&level, nullptr);
        engine::Node* meterLayer = engine::Node::create();
        meterLayer->setName(MeterUI::m_meterUILayerName);
        provider->getGridLayerCsb()->addChild(meterLayer);
    }

    // The name follows from the id, so id 90 gives "Tile90", the name the meter flow is expected
    // to carry.
    static SlotTile plainTile(int id) {
        SlotTile tile;
        tile.id = id;
        tile.name = "Tile" + std::to_string(id);
        return tile;
    }

    std::shared_ptr<TapTileCommand> tapTile() { return factory.createTapTileCommand(*provider, hud, respin); }

    int lookups = 0;  // counted by the parts' tap-a-tile manager, so declared before them
    engine::testing::Harness harness{gamescenetest::GameSceneTest::options()};
    // Declared ahead of the references below, which bind to its members while the fixture is being
    // constructed. Replacing the object later would leave them dangling.
    std::unique_ptr<gamescenetest::GameSceneParts> parts = std::make_unique<gamescenetest::GameSceneParts>(
        harness, gamescenetest::GameSceneSetup{.tapTileGridLookup = [this](GridProvider&) {
            // Counting is all that happens here; the pick gets a default-constructed access object
            // back.
            ++lookups;
            return TapTileGridAccess();
        }});
    std::optional<GridProvider>& provider = parts->gridProvider;
    GameModeManager& modes = parts->modes;
    Spinner* spinner = &parts->spinner;
    TapTileManager& tapTiles = parts->tapTiles;
    RespinManager& respin = parts->respin;
    MeterUIManager& meterUIs = parts->meterUI;
    const CommandFactory& factory = parts->factory;
    // A copy of the level's definition that a test may extend.
    LevelData level = parts->levels.getLevelData(1);
    // Null until the constructor has built it.
    HudLayer* hud = nullptr;
    Journal journal;  // outlives the probes of the queue
    // Declared last and so destroyed first, while the journal and the managers its commands refer
    // to still exist.
    CommandQueue queue;
};

// --- Tap-a-tile ----------------------------------------------------------------------------

TEST_F(GridCommandsTest, TheTapTileCommandIsNamedAndStartsOutCancellable) {
    auto command = tapTile();
    EXPECT_EQ(command->getName(), "tapTileCommand");
    // Before a tap there is no reward to protect; the flag changes once the reward sequence runs.
    EXPECT_TRUE(command->isCancellable());
}

TEST_F(GridCommandsTest, WhenThePlayerSpinsByHandThePickStaysOpenAndTheQueueGoesOn) {
    // No respin is due, so the next spin waits for the player. The command opens the pick and ends
    // inside start() without waiting for a tap, which is why no frame is stepped.
    ASSERT_FALSE(respin.isRespinNeeded());
    runInQueue(tapTile());
    EXPECT_EQ(lookups, 1) << "the pick started";
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, TheShowVideoSettingWithoutALoadedAdKeepsThePickClosed) {
    // The lookup count tells whether the pick started. With the video setting on and no ad loaded
    // it stays 0; with an ad loaded, or with the setting off, it is 1. The queue goes on in all
    // three cases.
    const struct {
        bool showVideo;
        bool adLoaded;
        int lookups;
    } cases[] = {{true, false, 0}, {true, true, 1}, {false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("show video ") + (c.showVideo ? "on" : "off") + ", ad " + (c.adLoaded ? "" : "not ") +
                     "loaded");
        setShowVideo(c.showVideo);
        adfill::reportVideo(c.adLoaded);
        lookups = 0;
        journal.clear();
        // A queue for each round, followed by an instant command instead of the probe. That one
        // completes, so the journal also gets "gone after" and the queue runs empty before it is
        // destroyed.
        CommandQueue local;
        local.push(tapTile());
        local.push(instant("after", journal));
        local.start();
        EXPECT_EQ(lookups, c.lookups);
        EXPECT_EQ(journal, (Journal{"start after", "gone after"}));
    }
}

TEST_F(GridCommandsTest, WithoutATapInTimeThePickStopsAndTheQueueGoesOn) {
    inFreeSpins();
    runInQueue(tapTile());
    EXPECT_EQ(lookups, 1);
    // At 60 frames a second, 84 frames make 1.4 seconds.
    EXPECT_EQ(framesUntilAfter(), 84) << "1.4 seconds";
    dispatch(TapTileManager::kTouchedEvent);  // too late: nothing listens
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, ATapJustInTimeWaitsForTheWholeRewardSequence) {
    inFreeSpins();
    auto command = tapTile();
    runInQueue(command);
    // The time limit falls on frame 84, so after 83 steps the tap still counts.
    harness.step(83);
    dispatch(TapTileManager::kTouchedEvent);
    EXPECT_FALSE(command->isCancellable()) << "the reward sequence runs on";
    // Far more frames than the time limit leaves, which shows that the tap has ended the countdown
    // and that only the sequence can release the queue.
    harness.step(300);
    EXPECT_TRUE(journal.empty());
    // This event only makes the command cancellable again; it does not complete it. The queue goes
    // on with the sequence's complete event.
    dispatch(TapTileManager::kCanCancelEvent);
    EXPECT_TRUE(command->isCancellable());
    dispatch(TapTileManager::kSequenceCompleteEvent);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, ACancelDuringTheRewardSequenceOnlyAsksAndTheCommandRunsOn) {
    inFreeSpins();
    runInQueue(tapTile());
    dispatch(TapTileManager::kTouchedEvent);
    // The request reaches the waiting probe as well, hence "request after". The tap-a-tile command
    // is not cancellable after the tap and keeps its place, so "start after" follows only when the
    // sequence completes.
    queue.cancel();
    EXPECT_EQ(journal, (Journal{"request after"})) << "still waiting for the sequence";
    dispatch(TapTileManager::kSequenceCompleteEvent);
    EXPECT_EQ(journal, (Journal{"request after", "start after"}));
}

TEST_F(GridCommandsTest, ACancelWhileWaitingForTheTapStopsThePick) {
    inFreeSpins();
    runInQueue(tapTile());
    // No tap has come yet, so the command is still cancellable and ends at once: the request and
    // the probe's start both appear without a step.
    queue.cancel();
    const Journal cancelled{"request after", "start after"};
    EXPECT_EQ(journal, cancelled);
    // 120 frames go well past the limit of 84, so neither the countdown nor the late events may
    // add a second start.
    harness.step(120);
    dispatch(TapTileManager::kTouchedEvent);
    dispatch(TapTileManager::kSequenceCompleteEvent);
    EXPECT_EQ(journal, cancelled);
}

TEST_F(GridCommandsTest, ATapTileCommandOfASpinThatChangesTheGridIsSkipped) {
    // Entering free spins brings their own grid scene.
    enter("FreeSpins");
    // The provider still holds the mode from before the transition, so the command sees that the
    // grid will change. It calls back once without opening the pick, and the lookup count stays 0.
    int calls = 0;
    auto command = tapTile();
    command->setCompleteCallback([&] { ++calls; });
    command->start();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(command->isComplete()) << "skipped, not run";
    EXPECT_EQ(lookups, 0);
}

// --- Reel backgrounds and the free-spin panel ------------------------------------------------

TEST_F(GridCommandsTest, ReelBackgroundCommandsAreNamedAndRunOnlyAroundFreeSpins) {
    const struct {
        std::shared_ptr<Command> command;
        const char* name;
    } commands[] = {
        {factory.createReelBgAndFreeSpinPanelCommand(hud, *provider, false), "createReelBgAndFreeSpinPanelCommand"},
        {factory.createReelBgAndFreeSpinPanelCommandForFreeSpinGameMode(hud, *provider),
         "ReelBgAndFreeSpinPanelCommandForFreeSpinGameMode"},
        {factory.createReelBgAndFreeSpinPanelCommandForDefaultGameMode(hud, *provider),
         "ReelBgAndFreeSpinPanelCommandForDefaultGameMode"},
    };
    for (const auto& entry : commands) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        EXPECT_FALSE(entry.command->isCancellable());
    }
    // Nothing changed game mode: both conditional ones are skipped.
    int calls = 0;
    // Index 0 is the unconditional command and is left out; the other two run only when free spins
    // start or the default mode returns.
    for (size_t i = 1; i < 3; ++i) {
        commands[i].command->setCompleteCallback([&] { ++calls; });
        commands[i].command->start();
        EXPECT_FALSE(commands[i].command->isComplete());
    }
    EXPECT_EQ(calls, 2);
    // A null HUD is refused when the command is created, not when it starts.
    expectViolation([&] { factory.createReelBgAndFreeSpinPanelCommand(nullptr, *provider, true); },
                    "Pointer should not be null.");
}

TEST_F(GridCommandsTest, EnteringFreeSpinsSwitchesTheReelsAndPanelAndGoesOnWhenBothHaveEnded) {
    // The label is looked up once and then watched, because the command changes the text of the
    // panel that is already on screen.
    auto* multiplier = dynamic_cast<engine::ui::BitmapText*>(harness.find("**/txtMultiplierValue"));
    ASSERT_NE(multiplier, nullptr);
    enter("FreeSpins");
    runInQueue(factory.createReelBgAndFreeSpinPanelCommandForFreeSpinGameMode(hud, *provider));
    EXPECT_EQ(multiplier->getString(), "x2") << "the panel shows the free spins' multiplier";
    EXPECT_TRUE(journal.empty()) << "the animations run first";
    // Only "later than at once" is fixed here, so the lengths of the animations may change without
    // breaking the test.
    EXPECT_GT(framesUntilAfter(), 0);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, TheDefaultGameModeComingBackSwitchesTheReelsBackWithoutResettingThePanel) {
    auto* multiplier = dynamic_cast<engine::ui::BitmapText*>(harness.find("**/txtMultiplierValue"));
    ASSERT_NE(multiplier, nullptr);
    inFreeSpins();
    // The panel is set to 5, a value that differs from the x2 shown when free spins are entered.
    // If the way back reset the panel, the label would no longer read "x5" at the end.
    hud->reinitSpinPanel(5);
    modes.getActiveFreeSpinCountProperty()->setValue(1);
    // Stores "FreeSpins" as the mode shown, then the last spin ends it. The command thus sees the
    // change from free spins back to the default mode.
    provider->storeCurrentGameMode();
    modes.processNextTriggerTransition(false);  // the last free spin
    ASSERT_NE(modes.getUpdatedTransitions().getEndedTransition(), nullptr);
    runInQueue(factory.createReelBgAndFreeSpinPanelCommandForDefaultGameMode(hud, *provider));
    EXPECT_GT(framesUntilAfter(), 0);
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_EQ(multiplier->getString(), "x5");
}

// --- Meter views ------------------------------------------------------------------------------

TEST_F(GridCommandsTest, TheMetersAreRebuiltAtTheirFillAndTheQueueGoesOnWhenTheyHaveAppeared) {
    addMeter();
    runInQueue(factory.createMeterUIShowCommandOnLevelOpen(*provider));
    // Has to be fatal, since the following checks index the first view.
    ASSERT_EQ(meterUIs.getMeterUIs().size(), 1u);
    EXPECT_TRUE(meterUIs.getMeterUIs()[0]->isRealViewActive());
    EXPECT_TRUE(meterUIs.getMeterUIs()[0]->isShown());
    EXPECT_TRUE(journal.empty()) << "the meter appears first";
    EXPECT_GT(framesUntilAfter(), 0);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, WithoutAnyMeterViewTheShowGoesOnAtOnce) {
    // Level 1 has no meters: the rebuild leaves no view to wait for.
    runInQueue(factory.createMeterUIShowCommand(*provider));
    EXPECT_TRUE(meterUIs.getMeterUIs().empty());
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, AMeterTileFlowsIntoEveryMeterItAffectsThatHasAView) {
    addMeter();
    // The tile affects two meters, but addMeter defined only "M1", so "M2" will have no view.
    SlotTile meterTile = plainTile(90);
    meterTile.extraFlags.affectedMetersExtraFlag = std::make_shared<AffectedMetersExtraFlag>(
        AffectedMetersExtraFlag{{AffectedMeter{"M1", 10}, AffectedMeter{"M2", 5}}});
    SimulationGrid& simulationGrid = spinner->getSpinnerStateContainer().getSimulationGrid();
    // The simulation tile is given the address of meterTile, so that local has to live as long as
    // the grid uses it.
    simulationGrid.replaceSimulationTile(TilePosition(1, 1), SimulationTile(&meterTile, 1));
    const std::vector<TilePosition> positions{TilePosition(1, 1)};

    auto command = std::make_shared<MeterUIFlowCommand>(positions, meterUIs, *provider, simulationGrid);
    const engine::Vec2 where = provider->getGridLayer()->getWorldPositionFromSlotGridLayer(TilePosition(1, 1));
    const MeterUIFlowCommand::WorldPositionToTileName flow{{where, "Tile90"}};
    // The flow map is complete right after construction, before any view exists. Both meters get
    // the same entry: the tile's world position paired with its name.
    EXPECT_EQ(command->getMeterNameToTilePositions(),
              (std::map<std::string, MeterUIFlowCommand::WorldPositionToTileName>{{"M1", flow}, {"M2", flow}}));

    // The views are created after the command but before it starts, which shows that it looks them
    // up at start. Of the two affected meters only one ends up in the container, and the queue
    // waits for that one.
    provider->initMeters();  // only M1 has a view
    runInQueue(command);
    EXPECT_EQ(command->getAffectedMeterUIContainer().size(), 1u);
    EXPECT_GT(framesUntilAfter(), 0) << "after M1's flow";
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(GridCommandsTest, AFlowNeedsMeterTilesThatAffectMetersWithViews) {
    const std::vector<TilePosition> none;
    SimulationGrid& simulationGrid = spinner->getSpinnerStateContainer().getSimulationGrid();
    // Three stages fail in turn: no positions at all, then a tile without the meter flag, both
    // while constructing, and finally a flagged tile whose meter has no view.
    expectViolation([&] { MeterUIFlowCommand(none, meterUIs, *provider, simulationGrid); },
                    "No meter tiles on the grid");
    const std::vector<TilePosition> plain{TilePosition(0, 0)};
    expectViolation([&] { MeterUIFlowCommand(plain, meterUIs, *provider, simulationGrid); },
                    "affectedMetersExtraFlag != nullptr");

    // addMeter is not called in this test, so "M1" has no view. Construction succeeds because the
    // tile carries the flag, and the error comes only from start().
    SlotTile meterTile = plainTile(90);
    meterTile.extraFlags.affectedMetersExtraFlag =
        std::make_shared<AffectedMetersExtraFlag>(AffectedMetersExtraFlag{{AffectedMeter{"M1", 10}}});
    simulationGrid.replaceSimulationTile(TilePosition(0, 0), SimulationTile(&meterTile, 1));
    MeterUIFlowCommand command(plain, meterUIs, *provider, simulationGrid);
    command.setCompleteCallback([] {});
    expectViolation([&] { command.start(); }, "!affectedMeterUIContainer.empty()");
}

// --- Meter award animation -------------------------------------------------------------------

TEST_F(GridCommandsTest, TheMeterAwardGoesOnAfterOnePointTwoSeconds) {
    // Two positions are passed to show that the wait is not added up per tile.
    MeterAwardAnimationCommand command(*provider, {TilePosition(0, 0), TilePosition(2, 1)});
    command.setCompleteCallback([&] { journal.push_back("done"); });
    command.start();
    // 1.2 seconds at 60 frames a second are 72 frames: nothing may happen in the first 71, and the
    // next step completes the command.
    harness.step(71);
    EXPECT_TRUE(journal.empty());
    harness.step();
    EXPECT_EQ(journal, (Journal{"done"}));
}

}  // namespace
