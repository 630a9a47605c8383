/*
 * Checks what the grid layer sets up when it is created and how it answers taps. Creation adds
 * seven animation layers to the grid scene, most of them clipped to the reels, and passes tension
 * and teaser settings from the level's assets to the spinner. Those settings therefore have to be
 * in place before the layer is created, and several tests open the level first, change something
 * and only then build the layer. Expected coordinates follow from the fixture scene, whose reels
 * are 150 wide and start 160 apart.
 */
#include <string>
#include <vector>

#include "GridLayerTestSupport.h"
#include "engine/scene/ClippingNode.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/scene/DrawNode.h"

namespace {

using engine::testing::expectViolation;
using gridlayertest::GridLayerTest;

// --- Layers and initialisation ------------------------------------------------------------------

TEST_F(GridLayerTest, SevenLayersFollowTheGridSceneInOrderWithStencilsOverTheReels) {
    openGrid("level1");
    const auto& children = layout->getChildren();
    ASSERT_GE(children.size(), 7u);
    // Counted from the end, so it does not matter how many children the scene had before. The size
    // check above keeps the iterator from running past the beginning.
    std::vector<engine::Node*> layers(children.end() - 7, children.end());
    EXPECT_EQ(layers[0], gridLayer->getTileAnimationLayer());
    EXPECT_EQ(layers[1], gridLayer->getTapTileAnimationLayer());
    EXPECT_EQ(layers[2], gridLayer->getTileSpineAnimationLayer());
    EXPECT_EQ(layers[3], gridLayer->getTransformPositionAnimationLayer());
    EXPECT_EQ(layers[4], gridLayer->getStickyTileViewManager().getStickyTileContainer());
    EXPECT_EQ(layers[5], gridLayer->getStickyTileViewManager().getStickyTileAnimationLayer());
    EXPECT_EQ(layers[6], gridLayer->getTileBorderAnimationLayer());
    EXPECT_EQ(dynamic_cast<engine::ClippingNode*>(layers[6]), nullptr) << "the border layer is not clipped";

    // A rectangular grid widens every stencil but the transform layer's by half a cell.
    const std::vector<float> shifts = {75, 75, 75, 0, 75, 75};
    // The list has six entries, which leaves out the seventh layer, the border layer without a
    // stencil.
    for (size_t index = 0; index < shifts.size(); ++index) {
        SCOPED_TRACE(index);
        auto* clip = dynamic_cast<engine::ClippingNode*>(layers[index]);
        ASSERT_NE(clip, nullptr);
        auto* stencil = dynamic_cast<engine::DrawNode*>(clip->getStencil());
        ASSERT_NE(stencil, nullptr);
        EXPECT_FLOAT_EQ(stencil->getLineWidth(), 2.0f);
        const auto& rects = stencil->getPrimitives();
        ASSERT_EQ(rects.size(), 5u);
        for (size_t reel = 0; reel < rects.size(); ++reel) {
            const float minX = 160.0f * static_cast<float>(reel);
            EXPECT_EQ(rects[reel].kind, engine::DrawNode::Primitive::Kind::SolidRect);
            // Points 0 and 2 are opposite corners. For reel 1 the reel spans 160 to 310; with a
            // shift of 75 its rectangle runs from 85 to 385 and so overlaps its neighbours, while
            // with 0 it stays on the reel.
            EXPECT_FLOAT_EQ(rects[reel].points[0].x, minX - shifts[index]);
            EXPECT_FLOAT_EQ(rects[reel].points[0].y, 0);
            EXPECT_FLOAT_EQ(rects[reel].points[2].x, minX + 150 + shifts[index]);
            EXPECT_FLOAT_EQ(rects[reel].points[2].y, 450);
            EXPECT_EQ(rects[reel].color.g, 1.0f);
            EXPECT_EQ(rects[reel].color.r + rects[reel].color.b, 0.0f);
        }
    }
}

TEST_F(GridLayerTest, AnUnevenGridKeepsItsStencilsToTheReels) {
    gridFile = "GridLayer5.csb";
    // Uses open instead of openGrid, because the uneven structure has to replace the grid before
    // the layer is built on it.
    open("level1");
    rows = {3, 2, 3, 3, 3};
    grid = std::make_shared<SlotGridStructure>(layout, &rows, modes.getCurrentTiles(), false, gameplaySettings());
    createGridLayer();
    auto* stencil = dynamic_cast<engine::DrawNode*>(gridLayer->getTileAnimationLayer()->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_FLOAT_EQ(stencil->getPrimitives()[0].points[0].x, 0);
    // Reel 4 starts at 4 * 160 = 640 and ends at 790. With the half-cell shift the edges would be
    // at -75 and 865.
    EXPECT_FLOAT_EQ(stencil->getPrimitives()[4].points[2].x, 790);
}

TEST_F(GridLayerTest, RefusesAGridWithoutReelsAndANullClippingLayer) {
    openGrid("level1");
    const std::vector<SpinLine*> none;
    expectViolation([&] {
        GridLayer::create(grid, none, gridAnimations, winAnimations, *spinner, soundEngine, assets, itemFactory,
                          reelAnimations, spinSettings);
    }, "There should be at least one reel.");
    expectViolation([&] { gridLayer->addStencilToAnimationLayerWithOversizedTileBorderShift(nullptr, 0); },
                    "animationsLayer should not be nullptr");
}

TEST_F(GridLayerTest, InitHandsTheTensionFlagAndOnlyATeaserMultiplierAboveOne) {
    struct Case {
        bool tension;
        float multiplier;
        double handed;
    };
    for (const Case& c : {Case{true, 2.0f, 2.0}, Case{false, 1.0f, 1.0}, Case{true, 3.5f, 3.5}}) {
        SCOPED_TRACE(c.multiplier);
        if (gridLayer != nullptr) {
            gridLayer->removeFromParent(true);
            gridLayer = nullptr;
        }
        if (spinner == nullptr) open("level1");
        // The cases share one spinner. Without this reset the second case would still read the 2.0
        // handed over by the first, since a multiplier of 1.0 is not passed on.
        spinner->setTeaserStripMultiplier(1.0);
        assets.hasTensionSequence = c.tension;
        assets.teaserStripMultiplier = c.multiplier;
        createGridLayer();
        EXPECT_EQ(spinner->getTensionDetector().isTensionSequenceEnabled(), c.tension);
        EXPECT_DOUBLE_EQ(spinner->getTileGenerator().getTeaserStripMultiplier(), c.handed);
    }
}

// --- Touches ---------------------------------------------------------------------------------------

TEST_F(GridLayerTest, ATapOnAStoppedReelAsksForASpinWhileATapOnAMovingOneIsSwallowed) {
    // Set before openGrid, so that the grid and the layer are built with tapping switched on.
    gridGameplaySettings.enableStartSpinOnTappingGrid = true;
    openGrid("level1");
    // Despite its name this also registers the listener that counts grid touches; without it
    // touched would stay 0.
    listenForEnds();
    // Reel 2 covers x from 320 to 470, so this is its middle. The point below, at 155, lies in the
    // 10 wide gap between reel 0, ending at 150, and reel 1, starting at 160.
    const engine::Vec2 onReel2 = layout->toWorldSpace(engine::Vec2(320 + 75, 200));
    const engine::Vec2 betweenReels = layout->toWorldSpace(engine::Vec2(155, 200));
    EXPECT_TRUE(harness.tapAt(onReel2));
    EXPECT_EQ(touched, 1);
    EXPECT_FALSE(harness.tapAt(betweenReels));
    EXPECT_EQ(touched, 1);
    EXPECT_TRUE(gridLayer->isLocationInGridBoundingBox(onReel2));
    EXPECT_FALSE(gridLayer->isLocationInGridBoundingBox(betweenReels));

    startSpin();
    // At 0.5 s no reel has been told to stop, so the tapped one is moving. The tap is still
    // claimed, but no touch event follows.
    stepTo(0.5);
    EXPECT_TRUE(harness.tapAt(onReel2)) << "claimed and swallowed";
    EXPECT_EQ(touched, 1);
    stepUntilEnded();
}

TEST_F(GridLayerTest, WithoutTappingTheGridNoTouchIsClaimed) {
    openGrid("level1");
    listenForEnds();
    // The middle of reel 0, a spot that would be claimed with tapping enabled. Here the tap goes
    // unclaimed and raises no event.
    EXPECT_FALSE(harness.tapAt(layout->toWorldSpace(engine::Vec2(75, 200))));
    EXPECT_EQ(touched, 0);
}

}  // namespace
