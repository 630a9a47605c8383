/*
 * Drives a TileAnimationManager through its two kinds of work, effects on won tiles and borders
 * around them, and checks what it remembers and what a stop leaves behind. A test builds a
 * SlotTileView, hands it over through a spin item or a TileBorderAnimationData, then reads the
 * manager's two lists, the nodes' running actions and the layer's children. For a skeletal tile,
 * the nodes must be mapped to its spin item in the grid before the effect is played. Play calls
 * add to the lists and a stop that succeeds empties them, the tile list and the border list each
 * having a stop of its own.
 */
#include <functional>
#include <string>
#include <vector>

#include "AnimationBankTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/testing/ContractAssertions.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/TileAnimationManager.h"
#include "levelassets/TileBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderAnimationView.h"
#include "levelassets/winanimations/WinAnimationsManager.h"

namespace {

using engine::testing::expectViolation;

// An empty animation makes a plain symbol, whose effect runs on the spin item itself; a name makes
// a skeletal one, whose effect goes to the nodes mapped to it. The border is either a skeleton
// file or the name "MagicalLightning", and each needs its own play method.
SlotTileView viewOf(ProgrammaticAnimationId effect, const std::string& animation = "", const std::string& border = "") {
    SlotTileView view;
    view.programmaticAnimationId = effect;
    view.spineAnimation = animation;
    view.spineWinBorderAnimationFileName = border;
    return view;
}

// The won-tile manager of a grid of 150 × 150 cells, drawing borders into its own layer.
class TileAnimationManagerTest : public AnimationBankTest {
protected:
    // Members are initialised before the constructor's body, so the layer exists here. As a child
    // of the scene it is held beyond the end of the first frame.
    TileAnimationManagerTest() { scene->addChild(layer); }

    // Only creates the node under the scene. The call knows nothing of a spin item, so a test has
    // to map the node to one itself.
    engine::SkeletonNode* animation(const std::string& file, const std::string& name = "loop") {
        return grid.createSkeletonAnimation(file, engine::Vec2(), scene, 0, name, true);
    }

    // grid, winAnimations and layer stand before manager because members are initialised in the
    // order of their declaration and manager's initialiser uses all three.
    GridAnimationManager grid;
    WinAnimationsManager winAnimations;  // the fixture's copy of the sample file
    engine::Layer* layer = engine::Layer::create();
    TileAnimationManager manager{grid, winAnimations, layer, engine::Size(150, 150)};
    std::string tileFile = writeSkeleton("Wild", {"loop"});
    // Only the sizes 1, 1 and 2, 1 have an animation in this file, which makes 3, 1 the size that
    // a border cannot be played for.
    std::string borderFile = writeSkeleton("Frame", {"border_1_1", "border_2_1"});
};

TEST_F(TileAnimationManagerTest, APlainSymbolPlaysItsEffectOnItselfAndASkeletalOneOnItsMappedAnimations) {
    SpinItem* plain = spinItem(viewOf(ProgrammaticAnimationId::Scale));
    SpinItem* skeletal = spinItem(viewOf(ProgrammaticAnimationId::Flash, "Wild"));
    engine::SkeletonNode* front = animation(tileFile);
    engine::SkeletonNode* back = animation(tileFile);
    grid.mapSpinItemToSpineAnimations(skeletal, {front, back});

    manager.playSpinItemAnimations({plain, skeletal});
    // Two symbols give three targets: the plain one stands for itself, the skeletal one is
    // replaced by its two nodes in the order they were mapped.
    EXPECT_EQ(manager.getTileAnimationTargets(), (std::vector<engine::Node*>{plain, front, back}));
    EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
    // The effect of the skeletal symbol must not run on the spin item as well, only on front and
    // back.
    EXPECT_EQ(skeletal->getNumberOfRunningActions(), 0u);
    harness.step(12);
    EXPECT_EQ(front->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(back->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_LT(plain->getScale(), 1.0f);

    manager.stopTileAnimations();
    EXPECT_TRUE(manager.getTileAnimationTargets().empty());
    for (engine::Node* node : std::vector<engine::Node*>{plain, front, back}) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(front->getParent(), scene);  // the skeletal animations themselves go on
}

// The list records what was handed over, not what moves: None starts no action, yet the item is
// one entry in it.
TEST_F(TileAnimationManagerTest, ASymbolWithoutAnEffectIsStillRememberedForTheStop) {
    SpinItem* item = spinItem(viewOf(ProgrammaticAnimationId::None));
    manager.playAnimationForSpinItem(item);
    EXPECT_EQ(manager.getTileAnimationTargets(), std::vector<engine::Node*>{item});
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

// A reel may drop a won symbol, and the border layer be emptied, before the animations stop.
TEST_F(TileAnimationManagerTest, SymbolsAndBordersGoneFromTheScreenBeforeTheStopAreStillStoppedSafely) {
    SpinItem* item = spinItem(viewOf(ProgrammaticAnimationId::Scale));
    manager.playAnimationForSpinItem(item);
    // The border data takes the view by address, so the view has to be a named object that lives
    // through the call.
    const SlotTileView view = viewOf(ProgrammaticAnimationId::None, "", borderFile);
    manager.playSpineWinBorderAnimationForSpinItem(TileBorderAnimationData{&view, engine::Vec2(75, 75), 1, 1});
    ASSERT_EQ(manager.getBorderViews().size(), 1u);
    // Both parents let go of their nodes before the frame ends. The stop still has to work on the
    // item and the border, so it depends on the manager's lists keeping them alive.
    item->removeFromParent();
    layer->removeAllChildren();
    harness.step();  // the frame's end frees what nothing holds
    manager.stopAnimations();
    EXPECT_TRUE(manager.getTileAnimationTargets().empty());
    EXPECT_TRUE(manager.getBorderViews().empty());
}

// The failure comes before anything is stored or started, so a refused play leaves neither a
// target to stop nor an action on the item.
TEST_F(TileAnimationManagerTest, ASkeletalSymbolWithNothingMappedFailsInsteadOfFallingBackToItself) {
    SpinItem* item = spinItem(viewOf(ProgrammaticAnimationId::Scale, "Wild"));
    expectViolation([&] { manager.playAnimationForSpinItem(item); }, "spinItem doesn't exist in container");
    EXPECT_TRUE(manager.getTileAnimationTargets().empty());
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

// Targets are not made unique. The stop therefore meets the item a second time when its actions
// are already gone, and that must not be logged as an error.
TEST_F(TileAnimationManagerTest, PlayingTheSameSymbolTwiceStoresAndStopsItTwice) {
    SpinItem* item = spinItem(viewOf(ProgrammaticAnimationId::Blink));
    manager.playAnimationForSpinItem(item);
    manager.playAnimationForSpinItem(item);
    EXPECT_EQ(manager.getTileAnimationTargets(), (std::vector<engine::Node*>{item, item}));
    manager.stopAnimations();
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(crashLines().empty());
}

TEST_F(TileAnimationManagerTest, ASkeletalBorderPlaysTheAnimationOfTheSymbolsSizeUnderTheSymbols) {
    // The scale is set on the grid after the manager was built and before the border is played,
    // and the border still gets 0.8.
    grid.setAnimationScale(0.8f);
    const SlotTileView view = viewOf(ProgrammaticAnimationId::None, "", borderFile);
    // The two numbers after the position are the symbol's height and width in cells. They also
    // form the animation's name, so 2, 1 plays "border_2_1".
    manager.playSpineWinBorderAnimationForSpinItem(TileBorderAnimationData{&view, engine::Vec2(75, 375), 2, 1});
    ASSERT_EQ(manager.getBorderViews().size(), 1u);
    auto* border = dynamic_cast<engine::SkeletonNode*>(manager.getBorderViews().front());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getParent(), layer);
    // Below zero, so the border is drawn under siblings that have the default order of 0.
    EXPECT_EQ(border->getLocalZOrder(), -1);
    EXPECT_EQ(border->getPosition(), engine::Vec2(75, 375));  // the top cell's centre
    EXPECT_EQ(border->getScale(), 0.8f);
    EXPECT_EQ(border->getCurrent(0)->animation, "border_2_1");
    EXPECT_TRUE(border->getCurrent(0)->loop);

    // Size 3, 1 asks for "border_3_1", which the file lacks. The log line names both the animation
    // and the file.
    expectViolation(
        [&] { manager.playSpineWinBorderAnimationForSpinItem(TileBorderAnimationData{&view, engine::Vec2(), 3, 1}); },
        "Animation missing in spine project");
    EXPECT_EQ(crashLines().back(), "Animation with name border_3_1 was not found in the animation file " + borderFile);

    manager.stopTileBorderAnimations();
    EXPECT_TRUE(manager.getBorderViews().empty());
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // only the refused one is left over
}

TEST_F(TileAnimationManagerTest, TheMagicalLightningBorderIsDrawnByTwoCircularViewsThatTheStopRemoves) {
    const SlotTileView view = viewOf(ProgrammaticAnimationId::None, "", "MagicalLightning");
    manager.playOldBorderAnimationForSpinItem(TileBorderAnimationData{&view, engine::Vec2(75, 375), 3, 2});
    ASSERT_EQ(manager.getBorderViews().size(), 2u);
    for (engine::Node* node : manager.getBorderViews()) {
        auto* border = dynamic_cast<CircularWinBorderAnimationView*>(node);
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->getParent(), layer);
        // The position handed over is the centre of the top left cell, while the view sits at the
        // centre of the whole area. With 3 rows and 2 columns of 150 that is half a cell right, 75
        // + 75 = 150, and one cell down, 375 - 150 = 225.
        EXPECT_EQ(border->getPosition(), engine::Vec2(150, 225));
        EXPECT_FLOAT_EQ(border->getFrameTime(), 1.0f / (2 * 5 + 6 + 3));  // drawn in 1.0 s
        EXPECT_EQ(border->getNumberOfRunningActions(), 1u);                // playing
    }
    harness.step(30);
    manager.stopTileBorderAnimations();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Goes on for another 60 frames, so that anything still scheduled for the two removed views
    // would run here.
    harness.step(60);

    const SlotTileView skeletal = viewOf(ProgrammaticAnimationId::None, "", borderFile);
    // This method accepts the one built-in border name and nothing else. A skeleton file is
    // refused before a view is stored.
    expectViolation(
        [&] { manager.playOldBorderAnimationForSpinItem(TileBorderAnimationData{&skeletal, engine::Vec2(), 1, 1}); },
        "spineWinBorderAnimationFileName == \"MagicalLightning\"");
    EXPECT_TRUE(manager.getBorderViews().empty());
}

// A pair built without views is skipped quietly: no violation is expected, unlike with a wrong
// border name.
TEST_F(TileAnimationManagerTest, AnIncompleteBorderPairIsNeitherPlayedNorKept) {
    manager.playBorderAnimation(CombinedIWinBorderAnimationView());
    EXPECT_TRUE(manager.getBorderViews().empty());
}

TEST_F(TileAnimationManagerTest, AStoredNodeThatIsNullOrCorruptStopsTheStopNamingTheOperation) {
    // Storing accepts the null without complaint; it is noticed when the stop walks the list.
    manager.storeTileAnimationSpinItem({nullptr});
    expectViolation([&] { manager.stopTileAnimations(); }, "Animation node should not be nullptr.");
    EXPECT_EQ(crashLines().back(), "TileAnimationManager::stopTileAnimations Animation node is null");

    const SlotTileView view = viewOf(ProgrammaticAnimationId::None, "", borderFile);
    manager.playSpineWinBorderAnimationForSpinItem(TileBorderAnimationData{&view, engine::Vec2(), 1, 1});
    engine::Node* border = manager.getBorderViews().front();
    SpinItem* item = spinItem(viewOf(ProgrammaticAnimationId::Scale));
    // This manager has a list of its own, so its stop reaches the item without meeting the null
    // stored above.
    TileAnimationManager triggered(grid, winAnimations, layer, engine::Size(150, 150));
    triggered.playAnimationForSpinItem(item);
    struct Case {
        const char* operation;
        engine::Node* node;
        std::function<void()> stop;
    };
    const std::vector<Case> cases = {
        {"stopTileAnimations", item, [&] { triggered.stopTileAnimations(); }},
        {"stopTileBorderAnimations", border, [&] { manager.stopTileBorderAnimations(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const unsigned start = c.node->getReferenceCount();
        // Retains until the count equals the limit, so the limit itself already counts as invalid.
        // From a start of 2, the loop adds the limit minus 2 references.
        for (unsigned count = start; count < GridAnimationManager::m_maxValidReferenceCount; ++count) {
            c.node->retain();
        }
        expectViolation(c.stop, "Ref count is not correct.");
        EXPECT_EQ(crashLines().back(), std::string("TileAnimationManager::") + c.operation + " Invalid reference count");
        // Takes back just the added references. The ones held before the loop stay, and the node
        // is valid again for the second stop.
        while (c.node->getReferenceCount() > start) {
            c.node->release();
        }
        // It also shows that the refused stop kept the node in its list, since the checks after
        // the loop need this call to find it.
        c.stop();  // a sound node stops
    }
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

}  // namespace
