/*
 * Checks that a BonusGameBasicLayer takes on the visible size and puts its scene at the centre of
 * the visible area, whatever the window's shape. The main test runs once per view case: it starts
 * a harness with that view, writes a scene, adds the layer and compares it with what the director
 * reports. A separate test covers a missing scene file.
 */
#include <gtest/gtest.h>

#include <string>

#include "bonusengine/ui/BonusGameBasicLayer.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/SceneBuilder.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

struct ViewCase {
    engine::Size frame;
    engine::ResolutionPolicy policy;
};

// The fixture holds no harness because its options depend on the parameter, so the test body
// builds it.
class BonusGameBasicLayerTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(BonusGameBasicLayerTest, TheSceneSitsAtTheVisibleCentreOfALayerOfTheVisibleSize) {
    engine::testing::HarnessOptions options;
    options.frameSize = GetParam().frame;
    options.policy = GetParam().policy;
    engine::testing::Harness harness(options);
    engine::Scene* scene = harness.runScene();
    // The odd position (7, 9) is there to be overwritten; a layer that left its scene where the
    // file puts it would fail below.
    const std::string file = SceneBuilder(SceneNodeSpec("Node", "root").size(2048, 1152).position(7, 9))
                                 .animation("Idle", 0, 10)
                                 .write("Layer.csb");
    BonusGameBasicLayer* layer = BonusGameBasicLayer::create(file);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    harness.step();

    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    EXPECT_EQ(layer->getContentSize(), visible);
    engine::Node* root = layer->getCsbNode();
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The visible area need not start at zero, so its origin is added; half the size alone would
    // be off by that amount.
    EXPECT_FLOAT_EQ(root->getPosition().x, origin.x + visible.width / 2);
    EXPECT_FLOAT_EQ(root->getPosition().y, origin.y + visible.height / 2);
    EXPECT_TRUE(layer->playAnimationSafe("Idle", nullptr, false));
}

// The three windows have different proportions, about 1.78, 1.33 and 2.22 to 1, so centring that
// only works for one shape is caught.
INSTANTIATE_TEST_SUITE_P(ViewSizes, BonusGameBasicLayerTest,
                         ::testing::Values(ViewCase{{2048, 1152}, engine::ResolutionPolicy::FixedHeight},
                                           ViewCase{{1024, 768}, engine::ResolutionPolicy::FixedHeight},
                                           ViewCase{{2400, 1080}, engine::ResolutionPolicy::NoBorder}));

// This has a suite name of its own because GoogleTest does not allow TEST and TEST_P to share one.
TEST(BonusGameBasicLayerContentTest, ALayerWithoutItsSceneIsNotBuilt) {
    engine::testing::Harness harness;
    EXPECT_EQ(BonusGameBasicLayer::create("Missing.csb"), nullptr);
}

}  // namespace
