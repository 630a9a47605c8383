#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FactoryTestSupport.h"
#include "commands/CommandQueuePool.h"
#include "commands/features/IGridLayerOperations.h"
#include "commands/spincycle/IWinAnimationBuilder.h"
#include "commands/spincycle/SpinCycleCommandQueueBuilder.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "commonui/LocalizationHandler.h"
#include "engine/editor/SceneLoader.h"
#include "engine/services/FileUtils.h"
#include "gamescene/GridLayer.h"
#include "level/bundles/BundleManager.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/winanimations/WinAnimationsManager.h"
#include "engine/textures/SpriteFrameCache.h"
#include "hud/HudLayer.h"
#include "level/settings/ISetIsFastSpin.h"
#include "level/data/SlotTile.h"
#include "levelassets/PopAndDropAnimationData.h"
#include "levelassets/PopAndDropManager.h"
#include "spin/SpinInputData.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/wins/WinManager.h"

// Win presentation as the spin cycle drives it: calls are journalled, and the endless cycle
// counts the wins it shows, one a second.
class RecordingWinAnimationBuilder : public IWinAnimationBuilder {
public:
    explicit RecordingWinAnimationBuilder(Journal& journal) : m_journal(journal) {}
    void onStartSpin() override {
        m_journal.push_back("onStartSpin");
        if (onStart) {
            onStart();
        }
    }
    void runWinAnimations() override { m_journal.push_back("runWinAnimations"); }
    engine::Action* createCycleThroughEachWinAnimation() override {
        return engine::RepeatForever::create(
            engine::Sequence::create(engine::CallFunction::create([this] { ++shownWins; }), engine::Delay::create(1.0f)));
    }
    int shownWins = 0;
    std::function<void()> onStart;

private:
    Journal& m_journal;
};

inline std::string text(const TilePosition& position) {
    return std::to_string(position.reel) + "," + std::to_string(position.row);
}

// The grid layer's operations: a node under a parent in the scene, an expansion of 0.5 s, stuck
// places the test names, and reveals and transform animations that end at once or when the test
// says. Calls are journalled ("reveal 0,1 2,1", "replace 0,1", "turn 0,1").
class RecordingGridLayer : public IGridLayerOperations {
public:
    RecordingGridLayer(engine::Node* parent, Journal& journal) : m_journal(journal) {
        node = engine::Node::create();
        parent->addChild(node);
    }

    engine::Node* getGridLayer() const override { return present ? node : nullptr; }
    engine::FiniteAction* getExpansionAction() override {
        return hasExpansion ? engine::Delay::create(kExpansionSeconds) : nullptr;
    }
    bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const override {
        return stuck.count(position) > 0;
    }
    void displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions,
                                           const Callback& onEnd) override {
        std::string line = "reveal";
        for (const TilePosition& position : positions) {
            line += " " + text(position);
        }
        m_journal.push_back(line);
        if (revealsEndAtOnce) {
            onEnd();
        } else {
            pendingReveal = onEnd;
        }
    }
    void replaceNonStackedSpinItemAtPosition(const SimulationTile& tile, const TilePosition& position) override {
        m_journal.push_back("replace " + text(position));
        replacedTiles.push_back(tile.getTile());
    }
    engine::Vec2 getSlotGridWorldPosition() const override { return engine::Vec2(300, 200); }
    void playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                        const PositionCallback& onEnd) override {
        m_journal.push_back("turn " + text(positionAndTile.first));
        if (turnsEndAtOnce) {
            onEnd(positionAndTile.first);
        } else {
            pendingTurns.emplace_back(positionAndTile.first, onEnd);
        }
    }
    void endTurns() {
        auto turns = std::move(pendingTurns);
        pendingTurns.clear();
        for (auto& [position, onEnd] : turns) {
            onEnd(position);
        }
    }

    static constexpr float kExpansionSeconds = 0.5f;

    engine::Node* node = nullptr;
    bool present = true;
    bool hasExpansion = true;
    bool revealsEndAtOnce = true;
    bool turnsEndAtOnce = true;
    std::set<TilePosition> stuck;
    Callback pendingReveal;
    std::vector<std::pair<TilePosition, PositionCallback>> pendingTurns;
    std::vector<const SlotTile*> replacedTiles;

private:
    Journal& m_journal;
};

class NoFastSpin : public ISetIsFastSpin {
public:
    void setIsFastSpin(bool) override {}
};

// The sample level with cascades, mysteries, expansions, sticky and transformer tiles, its
// presentation assets, and everything a spin cycle is built from: the pool, the queue builder
// with recording win presentation and grid layer, the pop-and-drop manager and the HUD. Spins
// are seeded; the grid shows the game mode a spin is played in.
class SpinCycleTest : public CommandFactoryTest {
public:
    static constexpr long long kBet = 100;

    SpinCycleTest()
        : CommandFactoryTest("../../../resources/levels/level2/LevelConfig.json", "levels/level2/LevelAssetsConfig.json") {
        RandomNumberGenerator::seed(20261231u);
        NumberUtils::seed(20261231u);
        // The spinner was built after the level had opened; opening it again configures it.
        reopen();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"", "gfx/CSB/", "gfx/", "sfx/"}) {
            files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
        }
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        // The store's texts too ("shop_success"), as its start-up loads them.
        LocalizationHandler::loadCurrentLanguageFile("ModuleInappPurchaseResources/InappData/", "localizable");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
        hud = HudLayer::create(player, soundEngine, experience, fastSpin);
        scene->addChild(hud);
    }
    ~SpinCycleTest() override {
        if (m_isLevelGridBuilt) {
            grid->getGridLayer()->removeFromParent(true);
            grid->getGridLayerCsb()->removeFromParent(true);
        }
        hud->removeFromParent();
        LocalizationHandler::reset();
        RandomNumberGenerator::seedFromDevice();
        NumberUtils::seedFromDevice();
    }

    SpinnerStateContainer& states() { return spinner.getSpinnerStateContainer(); }

    // The level's own grid in place of the scenes-only provider, built over a spin as the game
    // scene factory builds it and shown in the scene: what the steps that play on the reels (the
    // cascade's pops and drops, the triggered tiles) need.
    void buildLevelGrid() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"levels/level2/gfx/HDR/", "levels/level2/"}) {
            files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder, true);
        }
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("level2.plist");
        bundles.setSceneNodeCreator([](const std::string& path) { return engine::SceneLoader::createNode(path); });
        spinSettings.setSpinSettingsPerType(levelAssets.getLevelAssetsData(1).spinSettingsPerType);
        winAnimationsManager.emplace();
        popAndDropData = levelAssets.getLevelAssetsData(1).popAndDropAnimationData;
        playSpin();
        grid->unloadGameModesGrids();
        grid.emplace(bundles, manager, player, levelAssets, *settings, gridAnimations, spinner, soundEngine,
                     spinSettings, reelAnimations, commonAnimations, meterUI, *winAnimationsManager);
        scene->addChild(grid->getGridLayer());
        scene->addChild(grid->getGridLayerCsb());
        m_isLevelGridBuilt = true;
    }

    // One spin as the game scene plays it, up to the reels stopping on the first state.
    void playSpin() {
        grid->storeCurrentGameMode();
        outcomes.spinIsStarting(kBet);
        spinner.spin(SpinInputData(RigType::NONE, 1.0f, kBet));
        states().useNextStoredState();
    }
    // Spins until the first state satisfies `wanted`; fails after many spins.
    bool spinUntil(const std::function<bool()>& wanted, int maxSpins = 3000) {
        for (int i = 0; i < maxSpins; ++i) {
            playSpin();
            if (wanted()) {
                return true;
            }
        }
        return false;
    }
    bool isWin() { return states().getWinManager().isWinOccurred(); }
    bool hasExpansions() { return !states().getWinManager().getExpandedTileContainer().empty(); }
    bool isFivePlusOfKind() { return outcomes.getFivePlusOfKind().isOccurred(); }

    NoFastSpin fastSpin;
    CommandQueuePool pool;
    RecordingWinAnimationBuilder winAnimations{journal};
    engine::Node* gridParent = addNode();
    RecordingGridLayer gridLayer{gridParent, journal};
    engine::Node* transformLayer = addNode();
    PopAndDropAnimationData popAndDropData;
    PopAndDropManager popAndDrop{spinner.getSpinnerStateContainer(), *grid, manager, popAndDropData};
    SpinCycleCommandQueueBuilder queueBuilder{*factory, pool,       *grid,          spinner.getSpinnerStateContainer(),
                                              popAndDrop, winAnimations, outcomes, transformLayer,
                                              gridLayer};
    HudLayer* hud = nullptr;
    BundleManager bundles{"HDR", levels, levelAssets, player, bonusGames};
    SpinSettingsManager spinSettings;
    LevelReelAnimationManager reelAnimations{soundEngine};
    std::optional<WinAnimationsManager> winAnimationsManager;  // reads the game's data when the grid is built

private:
    bool m_isLevelGridBuilt = false;
};
