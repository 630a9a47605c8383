/*
 * Checks a progress bar that clips a decoration to the shape of its own picture. The fixture
 * builds one bar, 200 by 20, in the harness's running scene, and each test starts from that fresh
 * bar, setting a percentage or calling initialize with or without a decoration. The last test also
 * loads a scene file to see that the bar is created there under its own class.
 */
#include <gtest/gtest.h>

#include "engine/editor/SceneLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/ui/NineSliceSprite.h"
#include "commonui/ClippingProgressBar.h"

namespace {

class ClippingProgressBarTest : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        return options;
    }
    // harness is constructed before this body runs, so the scene it supplies is ready here. The
    // search path comes before loadTexture, which names the picture without a folder.
    ClippingProgressBarTest() : harness(options()) {
        engine::FileUtils::getInstance()->addSearchPath("gfx/");
        engine::Scene* scene = harness.runScene();
        bar = ClippingProgressBar::create();
        bar->loadTexture("TopBar_barFill.png");
        bar->setScale9Enabled(true);
        bar->setContentSize(engine::Size(200, 20));
        scene->addChild(bar);
    }

    engine::testing::Harness harness;
    ClippingProgressBar* bar = nullptr;
};

TEST_F(ClippingProgressBarTest, TheProgressWidthIsTheFilledShareOfTheTotalLength) {
    struct Case {
        float percent, width;
    };
    // With a length of 200, 37 percent gives 200 * 0.37 = 74, while 150 percent stops at 200
    // instead of growing to 300.
    for (const Case& c : {Case{0, 0}, Case{37, 74}, Case{100, 200}, Case{150, 200}}) {
        SCOPED_TRACE(c.percent);
        bar->setPercent(c.percent);
        EXPECT_FLOAT_EQ(bar->getProgressWidth(), c.width);
    }
}

TEST_F(ClippingProgressBarTest, TheDecorationMovesIntoAClippingNodeStenciledByTheBarsPicture) {
    engine::Node* holder = engine::Node::create();
    engine::Node* glow = engine::Node::create();
    glow->setPositionX(12);
    glow->setContentSize(engine::Size(400, 20));  // wider than the bar: only the bar's picture shows it
    holder->addChild(glow);
    harness.find("")->addChild(holder);

    bar->initialize(glow);
    auto* clipping = dynamic_cast<engine::ClippingNode*>(glow->getParent());
    ASSERT_NE(clipping, nullptr);
    EXPECT_EQ(clipping->getParent(), bar);
    EXPECT_EQ(clipping->getStencil(), bar->getBarRenderer()->getSprite());
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0);
    // The decoration is moved, not copied: its old parent ends up empty, and its own x offset of
    // 12 survives the move.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(glow->getPositionX(), 12);
}

TEST_F(ClippingProgressBarTest, WithoutDecorationTheClippingNodeStaysEmptyAndScenesCreateTheBarByItsClass) {
    bar->initialize(nullptr);
    ASSERT_EQ(bar->getChildrenCount(), 2u);  // the bar picture and the clipping node
    engine::Node* root = engine::SceneLoader::createNode("CSB/TopBarLevelBlastBig.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<ClippingProgressBar*>(root->getChildByName("rubyProgressBarBlastBig")), nullptr);
}

}  // namespace
