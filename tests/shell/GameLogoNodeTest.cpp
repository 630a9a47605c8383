/*
 * Builds the logo node from a scene file and looks at its children, its timeline and the scale of
 * its sprite. Creating the node attaches the timeline without starting it, so the caller decides
 * when to play it. Two failure levels are told apart: a logo scene without a timeline still gives
 * a usable node, while a missing logo scene gives no node at all.
 */
#include "ShellTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Scene.h"
#include "shell/GameLogoNode.h"
#include "shell/LoadingSceneWithEngineUI.h"

namespace {

using GameLogoNodeTest = shelltest::ShellTest;

TEST_F(GameLogoNodeTest, TheLogoTreeIsTheOnlyChildWithItsTimelineAttachedButNotPlaying) {
    engine::RefPtr<GameLogoNode> logo = GameLogoNode::create();
    ASSERT_TRUE(logo);
    ASSERT_EQ(logo->getChildrenCount(), 1u);
    engine::Node* tree = logo->getChildren().at(0);
    EXPECT_EQ(tree, logo->getLogoNode());
    EXPECT_NE(harness.find("logo", tree), nullptr);
    engine::Timeline* timeline = logo->getTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getOriginalTarget(), tree);
}

TEST_F(GameLogoNodeTest, OnTheLaunchScreenItsTimelineAnimatesTheLogoOncePlayed) {
    GameLogoNode* logo = GameLogoNode::create();
    ASSERT_NE(logo, nullptr);
    harness.runScene(LoadingSceneWithEngineUI::create(logo, nullptr));
    engine::Node* sprite = harness.find("logo", logo->getLogoNode());
    // Ten frames pass before the scale is read, so a timeline that started by itself would have
    // had time to change it.
    harness.step(10);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);  // attached, not started
    logo->getTimeline()->play("Idle", true);
    harness.step(30);
    EXPECT_GT(sprite->getScale(), 1.0f);
}

TEST_F(GameLogoNodeTest, ALogoSceneWithoutATimelineGivesALogoThatStandsStill) {
    useFixtureScenes("still-logo");
    engine::RefPtr<GameLogoNode> logo = GameLogoNode::create();
    ASSERT_TRUE(logo);
    EXPECT_NE(harness.find("logo", logo->getLogoNode()), nullptr);
    // Callers must test the timeline for null before playing it.
    EXPECT_EQ(logo->getTimeline(), nullptr);
}

TEST(GameLogoNodeWithoutItsFile, IsNotCreated) {
    engine::testing::Harness harness;  // the fixtures folder, which has no logo scene
    EXPECT_EQ(GameLogoNode::create(), nullptr);
}

}  // namespace
