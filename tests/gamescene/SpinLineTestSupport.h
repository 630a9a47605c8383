/*
 * Takes a level file through the steps a reel needs before it can turn: parse, game mode, spinner,
 * a first outcome, grid, item factory, line factory and lines. A test calls open() first, because
 * the spinner and the lines are empty until then. After that spin() and pin() set the outcome,
 * while starting the lines, stepping the harness and stopAll() move the reels. Stop events
 * gathered by listenForStops() and the recorded audio show what the reels did.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "../spin/support/PinnedGrid.h"
#include "../spin/support/QuietSpinnerParts.h"
#include "GridTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinItemFactory.h"
#include "gamescene/SpinLine.h"
#include "gamescene/SpinLineFactory.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/spinner/IOutcomeStorage.h"
#include "spin/wins/IWonJackpotAmountProvider.h"
#include "support/PlayedSounds.h"

namespace spinlinetest {

using spin_support::IgnoredOutcomes;
using spin_support::NoJackpots;

// A sample level opened in its first game mode with the game's spinner, the five-reel fixture
// grid scene (reels of 150 × 450, cells of 150, so bottom centre 75 and top limit 525) and one
// spin line per reel of the level. Every tile has a 150 × 150 frame and a plain view; the reel
// stop sounds are "Reel_Stop" and, on a reel showing a trigger tile, "Scatter_Trigger_Sound".
// Frames run at 1/60 s on the manual clock; both random sources start from fixed seeds.
class SpinLineTest : public gridtest::GridTest {
protected:
    // Three cells of 150 put the visible centres at 75, 225 and 375; the top limit of 525 is the
    // centre of the next cell up, just above the 450 high reel.
    static constexpr float kCell = 150;
    static constexpr float kBottomCentre = 75;
    static constexpr float kTopLimit = 525;

    SpinLineTest() {
        engine::FileUtils::getInstance()->addSearchPath("sfx/");
        RandomNumberGenerator::seed(20240611u);
        NumberUtils::seed(20240611u);
        player.currentLevelIndex = 1;
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", 1);
        for (const char* frame : {"ReelBG_Default.png", "ReelBG_FreeSpins.png"}) {
            addFrame(frame, 150, 450);
        }
    }
    // The seeds, the listener and the sound handler are process-wide, so they are undone here;
    // otherwise the next test in the same run would inherit them.
    ~SpinLineTest() override {
        if (gridScene != nullptr) {
            gridScene->removeFromParent(true);
        }
        // The listener's callback captures this fixture, so it must be gone from the dispatcher
        // before the members it writes to are destroyed.
        if (stoppedListener != nullptr) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(stoppedListener);
        }
        soundEngine.getReelSpinMusic()->clear();
        SoundsHandler::destroyInstance();
        RandomNumberGenerator::seedFromDevice();
        NumberUtils::seedFromDevice();
    }

    // Opens resources/levels/<name>/LevelConfig.json (or the level file a path names) and builds
    // its grid and spin lines.
    void open(const std::string& name, bool cascading = false) {
        // A slash marks a path that is used as it stands; "level1" instead becomes
        // levels/level1/LevelConfig.json below the resources folder.
        const std::string file = name.find('/') != std::string::npos
                                     ? name
                                     : std::string(SLOT_RESOURCES_DIR) + "levels/" + name + "/LevelConfig.json";
        parser.parseLevelDataFromText(engine::FileUtils::getInstance()->readText(file));
        level = parser.getLevelData();
        spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, true);
        // The game modes get the address of the level member, which is declared before them and so
        // is destroyed after them.
        modes.setLevelData(&level, nullptr);
        SoundsBank bank;
        bank.reelSoundNames.reelStop = "Reel_Stop";
        bank.reelSoundNames.specialReelStop = "Scatter_Trigger_Sound";
        soundEngine.applySoundBank(bank);
        // The mechanic has to be in place before buildGrid() hands the spin settings to the line
        // factory and creates the lines.
        if (cascading) {
            SpinSettingsPerType settings;
            settings.setSpinMechanic(SpinMechanic::Cascading);
            spinSettings.setSpinSettingsPerType(settings);
        }
        // Frames are named after the tile id, so tile 1 gets "1_item.png". Both view keys are
        // filled for every tile of the current mode, so a lookup by either key finds a view.
        for (const SlotTile& tile : modes.getCurrentTiles()) {
            addFrame(std::to_string(tile.id) + "_item.png", 150, 150);
            for (TileViewDataKey key : {TileViewDataKey::Default, TileViewDataKey::Multiplier}) {
                assets.tileIdToTileViewPropertiesMap[tile.id].addTileView(key, SlotTileView(), tile.id);
            }
        }
        // The two modes share one background image and differ in their reel background animation,
        // so a test can tell the effect of the animation from that of the picture.
        assets.gameModeNameToGameModeViewData["FreeSpins"] =
            GameModeViewData{"FreeSpins", "ReelBG_FreeSpins.png", ReelBGAnimation::ScaleIn};
        assets.gameModeNameToGameModeViewData["Plain"] = GameModeViewData{"Plain", "ReelBG_FreeSpins.png", ReelBGAnimation::None};
        spin();  // an outcome before the lines exist, as the game has one when a grid is built
        buildGrid();
    }

    // The property is optional: a mode without it counts as having no empty space, and the value
    // is read only after the property is known to exist.
    bool hasEmptySpace() const {
        const GameModePropertyContainer& properties = modes.getActiveTransitionGameMode()->getProperties();
        return properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow) &&
               properties.getProperty<EmptySpaceAboveAndBelowProperty>(GameModeProperty::Type::EmptySpaceAboveAndBelow)
                   ->getValue();
    }

    // Each object here is built from the one before it, so the order is fixed. A failed scene load
    // returns from this function alone, and the calling test goes on without new lines.
    void buildGrid() {
        gridScene = engine::SceneLoader::createNode(std::string(SLOT_TEST_FIXTURES_DIR) + gridFile);
        ASSERT_NE(gridScene, nullptr);
        harness.find("")->addChild(gridScene);
        layout = dynamic_cast<engine::ui::Layout*>(gridScene->getChildByName("slotgrid"));
        // The grid takes a pointer to these counts, which is why they live in a member and not in
        // a local variable.
        rows = modes.getCurrentRowCountPerReel();
        grid = std::make_shared<SlotGridStructure>(layout, &rows, modes.getCurrentTiles(), hasEmptySpace(),
                                                   gridGameplaySettings);
        itemFactory = std::make_shared<SpinItemFactory>(assets, grid, spinner->getTileGenerator());
        lineFactory = std::make_unique<SpinLineFactory>(grid, *spinner, soundEngine, assets, spinSettings,
                                                        hasEmptySpace());
        lines = lineFactory->generateSpinlines(itemFactory);
    }

    // Computes an outcome only; the reels do not move until startSpin() is called on the lines.
    void spin() { spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100)); }

    // The current outcome's visible places then hold exactly the written one-row tiles.
    void pin(const std::vector<std::string>& pinnedRows) {
        // The simulation grid and the slot grid are pinned together so that both describe the same
        // tiles. Call this after the spin() whose outcome it should replace.
        SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
        pinned::pinRows(states.getSimulationGrid(), states.getSlotGrid(), modes.getCurrentTiles(), pinnedRows);
    }

    const SimulationGrid& simulationGrid() const { return spinner->getSpinnerStateContainer().getSimulationGrid(); }

    // Every "SPINLINE_STOPPED_EVENT" from now on, its reel index read during the dispatch.
    void listenForStops() {
        // The event carries a pointer to the reel index, so the number is copied during the
        // dispatch. Call this at most once per test, since the destructor removes the one listener
        // kept here.
        stoppedListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SpinLine::kSpinLineStoppedEvent,
            [this](engine::CustomEvent* event) { stops.push_back(*static_cast<const int*>(event->getUserData())); });
    }

    // Starts every reel, lets them run, stops them all with the largest invisible height and
    // steps until every one has sent its event.
    void spinAndStopAll(int framesBeforeStop = 20) {
        for (SpinLine* line : lines) line->startSpin();
        harness.step(framesBeforeStop);
        stopAll();
        // The limit of 600 frames is 10 s at 1/60 s a frame, so a reel that never stops fails the
        // test instead of hanging it.
        for (int frame = 0; frame < 600 && !allStopped(); ++frame) harness.step();
        ASSERT_TRUE(allStopped());
    }
    void stopAll() {
        // The largest height must be known before the first reel is stopped, hence two loops. With
        // invisible heights of 2, 5 and 3, every line is stopped with 5.
        int rowsAbove = 0;
        for (SpinLine* line : lines) rowsAbove = std::max(rowsAbove, line->getInvisibleReelHeight());
        for (SpinLine* line : lines) line->stopSpin(rowsAbove);
    }
    // A line counts only when it has the stopped status and has also sent its event, so a test
    // that waits for this can read the stops list straight away. With no lines the answer is true.
    bool allStopped() const {
        return std::all_of(lines.begin(), lines.end(), [](const SpinLine* line) {
            return line->getSpinLineStatus() == SpinLineStatus::Stopped && line->isStoppedEventDispatched();
        });
    }

    // The sound files opened for playing, without folder and extension, in order.
    std::vector<std::string> played() {
        return test_support::playedSounds(harness.audio());
    }

    // Heights come in the order of the line's own item list; they are not sorted.
    static std::vector<float> positionsY(const SpinLine* line) {
        std::vector<float> ys;
        for (const SpinItem* item : line->getSpinItems()) ys.push_back(item->getPositionY());
        return ys;
    }

    // Members are initialised in this order and destroyed in reverse, and several take references
    // to earlier ones: the parser needs the bonus parser, the player needs the settings and
    // experience, and the meters need the serialiser and player. Keep each one below what it uses.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelData level;
    GameModeManager modes;
    std::unique_ptr<GameSettingsManager> settings = std::make_unique<GameSettingsManager>(
        std::make_shared<BundledSettingsPath>());
    std::shared_ptr<AbstractExperienceManager> experience = AbstractExperienceManager::create(*settings);
    PlayerProgressManager player{*settings, experience, nullptr, false};
    MeterStateSerialiser serialiser;
    MeterDetector meters{serialiser, player};
    IgnoredOutcomes outcomes;
    NoJackpots jackpots;
    // Empty until open(). It is declared after the modes, outcomes, serialiser, meters and
    // jackpots it is built from, so it goes before they do.
    std::unique_ptr<Spinner> spinner;
    LevelAssetsManager levelAssets{settings->getGameplaySettingsData()};
    SoundEngine soundEngine{levelAssets, player};
    LevelAssetsData assets;
    SpinSettingsManager spinSettings;
    std::vector<int> rows;
    // Read when buildGrid() runs, so a test that wants another scene must change it before open().
    std::string gridFile = "SpinLineGrid.csb";
    GameplaySettingsData gridGameplaySettings = gameplaySettings();
    engine::Node* gridScene = nullptr;
    engine::ui::Layout* layout = nullptr;
    std::shared_ptr<SlotGridStructure> grid;
    std::shared_ptr<SpinItemFactory> itemFactory;
    std::unique_ptr<SpinLineFactory> lineFactory;
    // Plain pointers that this fixture never deletes.
    std::vector<SpinLine*> lines;
    engine::CustomEventListener* stoppedListener = nullptr;
    std::vector<int> stops;
};

}  // namespace spinlinetest
