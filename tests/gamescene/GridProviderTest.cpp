/*
 * Drives a grid provider through its life on level 1: preloading a scene per game mode, building
 * the grid into the stored mode's scene, switching modes, updating, stopping and unloading. The
 * fixture opens the level but leaves the provider out, so a test can still change the assets
 * config or the frame cache before build() creates it. Results are read from the scene graph, the
 * reference counts and the recorded crash log lines. Reference counts are read after a harness
 * step, because pending autoreleases would otherwise still be counted.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GridProviderTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/testing/ContractAssertions.h"
#include "gamescene/SpinLine.h"
#include "gamescene/SpinLineFactory.h"

namespace {

using engine::testing::expectViolation;
using gridprovidertest::GridProviderTest;

TEST_F(GridProviderTest, PreloadsOneRetainedSceneOfTheVisibleSizePerGameModeWithItsTransitionFlags) {
    build();
    harness.step();  // the scenes' autoreleases are gone: only the provider holds them
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    struct Case {
        const char* gameMode;
        bool transitions;
    } cases[] = {{"Default", false}, {"FreeSpins", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameMode);
        ASSERT_TRUE(provider->isGridLayerCsbForGameModeSpecified(c.gameMode));
        engine::Node* scene = sceneOf(c.gameMode);
        // The one reference is the provider's own, so the unload below destroys the scene and this
        // pointer must not be used after it.
        EXPECT_EQ(scene->getReferenceCount(), 1u);
        EXPECT_EQ(scene->getContentSize().width, visible.width);
        EXPECT_EQ(scene->getContentSize().height, visible.height);
        EXPECT_EQ(provider->isTransitionInAnimationDefined(c.gameMode), c.transitions);
        EXPECT_EQ(provider->isTransitionOutAnimationDefined(c.gameMode), c.transitions);
    }
    // The level was opened in Default: FreeSpins is preloaded here without being the current mode.
    EXPECT_FALSE(provider->isGameModeCsbEqualToCurrent("FreeSpins"));

    provider->unloadGameModesGrids();
    EXPECT_FALSE(provider->isGridLayerCsbForGameModeSpecified("Default"));
    EXPECT_FALSE(provider->isGridLayerCsbForGameModeSpecified("FreeSpins"));
    provider.reset();  // the scenes are gone; nothing is released twice
}

TEST_F(GridProviderTest, ReleasesEveryPreloadedSceneOnceWhenUnloading) {
    build();
    harness.step();
    engine::Node* freeSpins = sceneOf("FreeSpins");
    freeSpins->retain();  // kept alive to read its count
    // One reference is the provider's and one the test's. Unloading has to take exactly one away,
    // 2 to 1, which leaves the last for the release below.
    EXPECT_EQ(freeSpins->getReferenceCount(), 2u);
    provider->unloadGameModesGrids();
    EXPECT_EQ(freeSpins->getReferenceCount(), 1u);
    freeSpins->release();
}

TEST_F(GridProviderTest, TwoGameModesNamingOneFileGetTwoScenesThatAreToldApart) {
    // The list has no entry for Default, which still gets its scene from GridLayer.csb, so both
    // modes end up with the same file.
    useGridLayerData(R"([{"GameModeName": "FreeSpins", "GridLayerCSBFileName": "GridLayer"}])");
    build();
    EXPECT_NE(sceneOf("Default"), sceneOf("FreeSpins"));
    // The check has to tell nodes apart, not file names: by name, FreeSpins would count as current
    // too.
    EXPECT_TRUE(provider->isGameModeCsbEqualToCurrent("Default"));
    EXPECT_FALSE(provider->isGameModeCsbEqualToCurrent("FreeSpins")) << "same file, separately loaded";
}

// Level 1's "BG" is a sprite of its reel background frame: narrower than the screen it is
// scaled to the screen's width, wider it keeps the scale the scene gives it.
TEST_F(GridProviderTest, ABackgroundNarrowerThanTheScreenIsScaledToItsWidth) {
    struct Case {
        int frameWidth;
        float scaleX;
        float scaleY;
    } cases[] = {{150, 2048.0f / 150.0f, 2048.0f / 150.0f}, {4096, 13.6f, 2.56f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        // The frame has to be cached before build(), since the background is scaled while the
        // scenes are preloaded.
        addFrame("ReelBG_Default.png", c.frameWidth, 450);
        build();
        engine::Node* background = sceneOf("Default")->getChildByName("BG");
        // A 150 wide frame on the 2048 wide screen gets 2048 / 150 = 13.65 on both axes, so its
        // proportions stay. At 4096 it is wider than the screen, and the scene's unequal 13.6 and
        // 2.56 show that neither axis was touched.
        EXPECT_FLOAT_EQ(background->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(background->getScaleY(), c.scaleY);
        EXPECT_EQ(provider->getBackground(), background);
        // The next case needs a newly built provider, because this one's scene was scaled for the
        // old frame.
        provider->unloadGameModesGrids();
        provider.reset();
    }
}

TEST_F(GridProviderTest, PostsTheLoadedLevelSheetsAndTheSpinItemFramesOfTheCache) {
    // A sheet that does not belong to the level: the plist line expected below must name
    // level1.plist alone.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("wheelAnimation.plist");
    addFrame("12_item_3.png", 10, 10);
    // Holds both "_item" and ".png" but does not end in ".png", so a search for the parts alone
    // would list it wrongly.
    addFrame("1_item.png.bak", 10, 10);
    build();
    const std::vector<std::string> lines = javaPart->crashLogLines();
    // rfind with position 0 tests for a prefix without searching the rest of the line.
    auto lineStarting = [&](const std::string& start) {
        auto found = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& line) { return line.rfind(start, 0) == 0; });
        // A missing line becomes readable text in the failure message instead of a dereferenced
        // end iterator. It is also long enough for the substr at the end of the test.
        return found != lines.end() ? *found : std::string("(none)");
    };
    EXPECT_EQ(lineStarting("Loaded level plist file names: "), "Loaded level plist file names: level1.plist  ");
    const std::string items = lineStarting("Spin items in sprite cache after preload: ");
    // The names come in character order, not by number: "12_item_3" precedes "1_item" because '2'
    // sorts before '_'.
    EXPECT_EQ(items.rfind("Spin items in sprite cache after preload: 12_item_3.png  1_item.png  2_item.png  ", 0), 0u)
        << items;
    EXPECT_EQ(items.find("bak"), std::string::npos);
    EXPECT_EQ(items.find("ReelBG"), std::string::npos);
    // Two spaces follow each name, the last one included.
    EXPECT_EQ(items.substr(items.size() - 2), "  ");
}

TEST_F(GridProviderTest, BuildsTheGridOfTheStoredGameModeIntoItsScene) {
    build();
    engine::Node* scene = sceneOf("Default");
    EXPECT_EQ(provider->getGridLayerCsb(), scene);
    ASSERT_NE(provider->getGridLayer(), nullptr);
    EXPECT_EQ(provider->getGridLayer()->getSpinLines().size(), 5u);
    ASSERT_NE(provider->getWinlineLayer(), nullptr);
    EXPECT_EQ(provider->getWinlineLayer()->getParent(), slotGridOf(scene));
    EXPECT_EQ(provider->getWinlineLayer()->getWinlineDisplays().size(), modes.getCurrentWinlines().size());
    EXPECT_NE(slotGridOf(scene)->getChildByName(SpinLineFactory::kClipperName), nullptr);
    EXPECT_EQ(reelAnimations.getReelCount(), 5);
    EXPECT_FLOAT_EQ(gridAnimations.getAnimationScale(), 1.0f) << "cells as wide as the scene's identifier";
    EXPECT_EQ(commonAnimations.getTransitionOutAnimationDuration(), 0.0f) << "Default's layer has none";
    // The step drops the autorelease reference, so the count that remains is the provider's.
    harness.step();
    EXPECT_EQ(provider->getGridLayer()->getReferenceCount(), 1u) << "held until the game scene adds it";

    // Storing a mode selects it; the grid and its scene change with the createGrid() that follows.
    provider->storeGameMode(gameMode("FreeSpins"));
    provider->createGrid();
    EXPECT_EQ(provider->getGridLayerCsb(), sceneOf("FreeSpins"));
    EXPECT_GT(commonAnimations.getTransitionOutAnimationDuration(), 0.0f) << "initialised with FreeSpins' layer";
}

TEST_F(GridProviderTest, AGameModeWithoutASceneKeepsThePreviousGridAndTheNextUpdateRebuildsIt) {
    useGridLayerData("[]");
    build();
    EXPECT_FALSE(provider->isGridLayerCsbForGameModeSpecified("FreeSpins"));
    // With the scene root as its parent, the first layer outlives its replacement, so it can still
    // be compared and removed at the end.
    addGridToScene();
    GridLayer* first = provider->getGridLayer();
    provider->storeGameMode(gameMode("FreeSpins"));
    // Storing a mode that has no scene is refused without a violation, and Default stays current.
    EXPECT_EQ(provider->getCurrentGameMode()->getName(), "Default");
    provider->updateGridWithoutStopGridActions();
    EXPECT_EQ(provider->getGridLayerCsb(), sceneOf("Default"));
    EXPECT_NE(provider->getGridLayer(), first) << "a new grid for the same game mode";
    first->removeFromParent(true);
}

TEST_F(GridProviderTest, BuildingNeedsASceneForTheStoredGameMode) {
    build();
    provider->unloadGameModesGrids();
    // Unloading emptied the scene map while the stored mode stayed, so the lookup for that mode
    // finds nothing.
    expectViolation([&] { provider->createGrid(); },
                    "gridLayerCsbIt != m_gridLayerCsbMap.cend() && gridLayerCsb != nullptr");
    // Built from the game modes alone, this provider has no managers to build with and must refuse
    // before it looks for a scene.
    GridProvider queriesOnly(modes);
    expectViolation([&] { queriesOnly.createGrid(); }, "This grid provider only answers queries; it builds no grid");
}

// Every return to a game mode builds into its kept scene again: what the previous grid added to
// the scene's "slotgrid" (reel clipper, seven animation layers, win lines) is taken out first.
TEST_F(GridProviderTest, ReturningToAGameModeLeavesOneGridsNodesInItsScene) {
    build();
    engine::Node* defaultGrid = slotGridOf(sceneOf("Default"));
    const size_t oneGrid = defaultGrid->getChildren().size();
    EXPECT_EQ(oneGrid, 5u + 1u + 1u + 7u + 1u) << "reels, identifier, clipper, animation layers, win lines";
    // Default is built three times in all and FreeSpins twice. Each build adds 9 nodes (clipper, 7
    // animation layers, win lines) to the 6 of the scene file, so without the clearing Default
    // would end at 33 children instead of 15 and FreeSpins at 24.
    for (const char* next : {"FreeSpins", "Default", "FreeSpins", "Default"}) {
        provider->storeGameMode(gameMode(next));
        provider->createGrid();
    }
    EXPECT_EQ(defaultGrid->getChildren().size(), oneGrid);
    EXPECT_EQ(slotGridOf(sceneOf("FreeSpins"))->getChildren().size(), oneGrid);
    EXPECT_EQ(provider->getWinlineLayer()->getParent(), defaultGrid);
}

TEST_F(GridProviderTest, AGridSceneWithoutSlotGridStopsNamingItsFileAfterTheLookupsLine) {
    build();
    engine::Node* bare = engine::Node::create();
    // Takes the place of the preloaded Default scene, so createGrid() finds a valid node and fails
    // later, at the "slotgrid" lookup.
    provider->addGameModeGrid("Default", bare);
    expectViolation([&] { provider->createGrid(); }, "Grid layer scene GridLayer.csb has no \"slotgrid\" layout");
    const std::vector<std::string> lines = javaPart->crashLogLines();
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "UIChildCaster::getChildByName") << "the lookup's own line";
    EXPECT_EQ(lines.back(), "Grid layer scene GridLayer.csb has no \"slotgrid\" layout");
}

TEST_F(GridProviderTest, AMissingSceneFileFailsInTheBundleManager) {
    useGridLayerData(R"([{"GameModeName": "Default", "GridLayerCSBFileName": "NoSuchGrid"}])");
    // The violation comes out of build() itself: a missing file is found while preloading, not
    // when the mode is first played.
    expectViolation([&] { build(); }, "Could not find csb file for grid csb name");
}

// A damaged scene file (cut short) is no node: the provider stops there, builds no grid and names
// the file; the scenes loaded before it are released once when unloading.
TEST_F(GridProviderTest, ASceneThatCannotBeBuiltLeavesNoGridAndNamesItsFile) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string whole = files->readText(std::string(SLOT_RESOURCES_DIR) + "levels/level1/GridLayerFreeSpins.csb");
    // Makes sure the real file was read, so that its first half is a damaged scene and not an
    // empty one.
    ASSERT_GT(whole.size(), 20u);
    ASSERT_TRUE(files->writeText(harness.writablePath() + "CutGrid.csb", whole.substr(0, whole.size() / 2)));
    files->addSearchPath(harness.writablePath(), true);
    useGridLayerData(R"([{"GameModeName": "FreeSpins", "GridLayerCSBFileName": "CutGrid"}])");
    build();
    harness.step();
    EXPECT_EQ(provider->getUnloadableScene(), "CutGrid.csb");
    // No grid is built even though Default, the current mode, has a usable scene.
    EXPECT_EQ(provider->getGridLayer(), nullptr);
    EXPECT_EQ(provider->getGridLayerCsb(), nullptr);
    EXPECT_TRUE(provider->isGridLayerCsbForGameModeSpecified("Default"));
    EXPECT_FALSE(provider->isGridLayerCsbForGameModeSpecified("FreeSpins"));
    const std::vector<std::string> lines = javaPart->crashLogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Grid layer scene CutGrid.csb cannot be built"), 1);
    engine::Node* defaultScene = sceneOf("Default");
    // The extra reference keeps the scene readable after the unload; a second release by the
    // provider would show as a count below 1.
    defaultScene->retain();
    provider->unloadGameModesGrids();
    EXPECT_EQ(defaultScene->getReferenceCount(), 1u);
    defaultScene->release();
}

// Sticky tiles survive a cascade step's stop but not a grid change's.
TEST_F(GridProviderTest, PopAndDropKeepsStickyTilesAndStoppingTheGridClearsThem) {
    build();
    addGridToScene();
    GridLayer* grid = provider->getGridLayer();
    engine::Node* stickyTiles = grid->getStickyTileViewManager().getStickyTileContainer();
    stickyTiles->addChild(engine::Node::create());
    provider->getWinlineLayer()->displayWinline(0);
    // A ten second action that cannot end by itself here, as no frame is stepped; a count of 0
    // therefore means it was stopped.
    grid->runAction(engine::Delay::create(10));

    provider->popAndDrop();
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(provider->getWinlineLayer()->getWinlineDisplays()[0]->isVisible());
    EXPECT_EQ(stickyTiles->getChildren().size(), 1u);

    // popAndDrop() removed the first delay, so stopGridActions() needs a new one to prove itself
    // on.
    grid->runAction(engine::Delay::create(10));
    provider->stopGridActions();
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(stickyTiles->getChildren().empty());
}

TEST_F(GridProviderTest, ShowingAndHidingTheGridTogglesTheLayerAndTheScene) {
    build();
    // The grid layer and the scene are separate nodes, so each needs its own visibility change.
    provider->hideGrid();
    EXPECT_FALSE(provider->getGridLayer()->isVisible());
    EXPECT_FALSE(provider->getGridLayerCsb()->isVisible());
    provider->showGrid();
    EXPECT_TRUE(provider->getGridLayer()->isVisible());
    EXPECT_TRUE(provider->getGridLayerCsb()->isVisible());
}

}  // namespace
