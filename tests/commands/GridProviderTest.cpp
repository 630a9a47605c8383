/*
 * Checks how GridProvider answers questions about the scene node stored for each game mode:
 * whether there is one, which transitions it has and whether two modes share it. Comparisons are
 * made against the stored game mode, which moves on only through storeCurrentGameMode(). The
 * scenes are reference counted, and the tests follow that count through adding, copying and
 * unloading.
 */
#include <memory>

#include "GameModeTestSupport.h"

namespace {

using GridProviderTest = GameModeTest;

TEST_F(GridProviderTest, AnswersForTheGameModesWithAScene) {
    EXPECT_EQ(grid->getCurrentGameMode()->getName(), "Default") << "the current game mode when built";
    EXPECT_TRUE(grid->isGridLayerCsbForGameModeSpecified("PlainSpins"));
    EXPECT_FALSE(grid->isGridLayerCsbForGameModeSpecified("NoGridSpins"));
    EXPECT_TRUE(grid->isGameModeCsbEqualToCurrent("Default"));
    EXPECT_TRUE(grid->isGameModeCsbEqualToCurrent("SharedSpins")) << "the same scene node";
    EXPECT_FALSE(grid->isGameModeCsbEqualToCurrent("PlainSpins")) << "a scene of its own, whatever it holds";

    struct Flags {
        const char* gameMode;
        bool transitionIn;
        bool transitionOut;
    } flags[] = {{"FreeSpins", true, true}, {"PlainSpins", false, false}, {"NoGridSpins", false, false}};
    for (const Flags& expected : flags) {
        SCOPED_TRACE(expected.gameMode);
        EXPECT_EQ(grid->isTransitionInAnimationDefined(expected.gameMode), expected.transitionIn);
        EXPECT_EQ(grid->isTransitionOutAnimationDefined(expected.gameMode), expected.transitionOut);
    }

    // One transition only; and a scene without a level animation layer has neither.
    grid->addGameModeGrid("OtherSpins", gridScene(false, true));
    EXPECT_FALSE(grid->isTransitionInAnimationDefined("OtherSpins"));
    EXPECT_TRUE(grid->isTransitionOutAnimationDefined("OtherSpins"));
    // Adding under a name already in use replaces its scene, so the transition out found just
    // above is gone afterwards.
    grid->addGameModeGrid("OtherSpins", engine::Node::create());
    EXPECT_FALSE(grid->isTransitionOutAnimationDefined("OtherSpins"));
    EXPECT_EQ(grid->getLevelAnimationNodeForGameMode("OtherSpins"), nullptr);
    EXPECT_NE(grid->getLevelAnimationNodeForGameMode("FreeSpins"), nullptr);
}

TEST_F(GridProviderTest, StoresOnlyGameModesWithAScene) {
    enter("NoGridSpins");
    grid->storeCurrentGameMode();
    EXPECT_EQ(grid->getCurrentGameMode()->getName(), "Default") << "the previous game mode stays";
    reopen();
    enter("PlainSpins");
    // Storing moves the base of the comparison too: "Default" was equal to the current scene
    // before and is not any more.
    grid->storeCurrentGameMode();
    EXPECT_EQ(grid->getCurrentGameMode()->getName(), "PlainSpins");
    EXPECT_TRUE(grid->isGameModeCsbEqualToCurrent("PlainSpins"));
    EXPECT_FALSE(grid->isGameModeCsbEqualToCurrent("Default"));
}

TEST_F(GridProviderTest, CopiesShareTheScenesWithoutRetainingThem) {
    engine::Node* scene = gridScene(false, false);
    const unsigned before = scene->getReferenceCount();
    grid->addGameModeGrid("PlainSpins", scene);
    // Still autoreleased from its creation: the pool lets go at the end of the frame.
    EXPECT_EQ(scene->getReferenceCount(), before + 1) << "retained once";
    {
        // The copy takes no reference, so its destruction must not release one either. Otherwise
        // the count after unloading would be one below `before`.
        GridProvider copy = *grid;
        EXPECT_EQ(scene->getReferenceCount(), before + 1);
        EXPECT_FALSE(copy.isGameModeCsbEqualToCurrent("PlainSpins"));
    }
    grid->unloadGameModesGrids();
    EXPECT_EQ(scene->getReferenceCount(), before);
    EXPECT_FALSE(grid->isGridLayerCsbForGameModeSpecified("PlainSpins"));
}

TEST_F(GridProviderTest, ComparingNeedsASceneForTheStoredGameMode) {
    // Built without any scenes, so both lookups by game mode end at the map's end, which is the
    // condition each violation names.
    GridProvider empty(manager);
    expectViolation([&] { empty.isGameModeCsbEqualToCurrent("Default"); },
                    "currentGameModeCsbIt != m_gridLayerCsbMap.cend()");
    expectViolation([&] { empty.getLevelAnimationNodeForGameMode("Default"); },
                    "gridLayerIt != m_gridLayerCsbMap.end()");
}

}  // namespace
