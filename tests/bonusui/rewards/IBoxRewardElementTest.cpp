/*
 * Checks the behaviour that box rewards share: start-up, animations, required nodes, backgrounds,
 * fitted amounts and stretched panels. Tests describe a scene in code, have the fixture write it
 * to a file, create a reward from it and step the harness to let the timeline advance. Failures
 * are checked from two sides, a null result and a log line that names the scene file. Level-up
 * rewards serve where no amount is needed; game mode, coins and free-spins rewards serve where one
 * is. Scenes with their own timelines are built by hand, while the rest use the common
 * five-animation scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RewardSceneSupport.h"
#include "bonusui/rewards/CoinsBoxRewardElement.h"
#include "bonusui/rewards/FreeSpinsTransBoxRewardElement.h"
#include "bonusui/rewards/GameModeTransBoxRewardElement.h"
#include "bonusui/rewards/LevelUpBoxElement.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/ui/BitmapText.h"

using namespace reward_scenes;

namespace {

// crashLines() compares whole lines, so this must match the reported text exactly. Its count tells
// how many panels were adjusted.
const char* const kAdjustPanelLine = "BonusGameEngine : Inside IBoxRewardElement adjustPanel";

// The two creators return null when creation fails, since show() adds only a non-null element and
// hands back what it was given. Tests must check the result before using it.
class IBoxRewardElementTest : public RewardSceneFixture {
protected:
    // The level-up kind takes nothing but a configuration, which leaves the scene and the
    // background as the only things that vary.
    LevelUpBoxElement* plainReward(const SceneBuilder& scene, const std::string& file,
                                   const std::string& background = "") {
        return show(LevelUpBoxElement::create(configFor(scene, file, background)));
    }
    // A game mode reward shows any text as its amount, which makes it the handiest to drive the
    // amount labels and the panels with.
    GameModeTransBoxRewardElement* amountReward(const SceneBuilder& scene, const std::string& file,
                                                const std::string& amount) {
        return show(GameModeTransBoxRewardElement::create(configFor(scene, file), amount));
    }
    static float width(engine::Node* node) { return node->getContentSize().width; }
};

TEST_F(IBoxRewardElementTest, ANewRewardLoopsIdleAndSaysItIsReady) {
    // The bound node may sit anywhere under "rootNode".
    SceneBuilder scene(
        SceneNodeSpec("Node", "scene")
            .child(SceneNodeSpec("Node", "rootNode")
                       .child(SceneNodeSpec("Node", "frame").child(SceneNodeSpec("Node", "itemBound").size(90, 60)))
                       .child(rewardNode())));
    // Only frames 0 to 10 exist, and they belong to "Idle". The steps below outrun them, so a
    // timeline still playing inside this range must have looped.
    scene.animation("Idle", 0, 10).duration(10);
    CoinsBoxRewardElement* reward = show(CoinsBoxRewardElement::create(configFor(scene, "nodeCoins.csb"), 5));
    ASSERT_NE(reward, nullptr);
    // The line ends with the scene's file name, so the name given to configFor() above has to stay
    // in step with it.
    EXPECT_EQ(crashLines("BonusGameEngine : Init IBoxRewardElement Done for nodeCoins.csb"), 1u);
    ASSERT_NE(reward->getBoundNode(), nullptr);
    // The size 90 by 60 was given to the nested "itemBound", which shows that the search goes
    // deeper than the direct children of "rootNode".
    EXPECT_EQ(reward->getBoundNode()->getContentSize(), engine::Size(90, 60));
    EXPECT_FLOAT_EQ(reward->getMixingWeight(), 1.0f);
    // With ten frames in the animation, 25 steps are enough to pass its end more than once.
    harness->step(25);
    EXPECT_TRUE(reward->getTimeline()->isPlaying());
    EXPECT_LE(reward->getTimeline()->getCurrentFrame(), 10);
}

// Covers both answers of displayReward: true with the timeline stopped on the end of "Open", and
// false with "Idle" left running when the scene has no "Open".
TEST_F(IBoxRewardElementTest, DisplayRewardParksOnTheLastFrameOfOpenWhenThereIsOne) {
    LevelUpBoxElement* withOpen = plainReward(rewardScene(rewardNode()), "WithOpen.csb");
    ASSERT_NE(withOpen, nullptr);
    // Lets "Idle" get going first, so the jump is made from a running animation and not from a
    // fresh timeline.
    harness->step(3);
    EXPECT_TRUE(withOpen->displayReward());
    // More steps must change nothing: frame 20 is the last of "Open", and a timeline that had gone
    // on would have left it or would still be playing.
    harness->step(20);
    EXPECT_EQ(withOpen->getTimeline()->getCurrentFrame(), 20);
    EXPECT_FALSE(withOpen->getTimeline()->isPlaying());

    // Written out by hand because rewardScene() always adds "Open" and the other animations.
    SceneBuilder idleOnly(
        SceneNodeSpec("Node", "scene")
            .child(SceneNodeSpec("Node", "rootNode").child(SceneNodeSpec("Node", "itemBound")).child(rewardNode())));
    idleOnly.animation("Idle", 0, 10).duration(10);
    LevelUpBoxElement* withoutOpen = plainReward(idleOnly, "WithoutOpen.csb");
    ASSERT_NE(withoutOpen, nullptr);
    harness->step(3);
    EXPECT_FALSE(withoutOpen->displayReward());
    int opened = 0;
    // With no "Open" to wait for, the callback runs inside the call itself, so it is counted
    // before any step. The later check makes sure that stepping does not run it a second time.
    withoutOpen->playOpenAnimation([&] { ++opened; }, false);
    EXPECT_EQ(opened, 1);  // at once
    harness->step(20);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(withoutOpen->getTimeline()->isPlaying());  // still "Idle", looping
}

// Each animation is looked at twice, once on the way and once after its end, to tell playing from
// jumping straight to the last frame.
TEST_F(IBoxRewardElementTest, EachRequestPlaysItsAnimationOnceToItsEnd) {
    // The animation name doubles as the trace text and the scene's file name, and it decides below
    // whether a callback is expected.
    struct Case {
        const char* animation;
        int lastFrame;
        std::function<void(IBoxRewardElement*, std::function<void()>)> play;
    };
    // The last frames come from the ranges in rewardScene(): 11 to 20 for "Open", up to 41 to 50
    // for "Visible". setRewardVisible() takes no callback, so that entry ignores the one it is
    // given.
    const std::vector<Case> cases = {
        {"Open", 20, [](IBoxRewardElement* r, std::function<void()> done) { r->playOpenAnimation(done, false); }},
        {"Reveal", 30, [](IBoxRewardElement* r, std::function<void()> done) { r->playRevealAnimation(done); }},
        {"FlashMatched", 40,
         [](IBoxRewardElement* r, std::function<void()> done) { r->playFlashMatchedAnimation(done); }},
        {"Visible", 50, [](IBoxRewardElement* r, std::function<void()>) { r->setRewardVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        LevelUpBoxElement* reward = plainReward(rewardScene(rewardNode()), std::string(c.animation) + ".csb");
        ASSERT_NE(reward, nullptr);
        int done = 0;
        c.play(reward, [&] { ++done; });
        harness->step(5);
        // After five steps the frame must lie strictly inside the animation's own range. For
        // "Reveal" that means above 20 and below 30, so neither "Open" nor the final frame would
        // pass.
        EXPECT_GT(reward->getTimeline()->getCurrentFrame(), c.lastFrame - 10);
        EXPECT_LT(reward->getTimeline()->getCurrentFrame(), c.lastFrame);
        harness->step(20);
        EXPECT_EQ(reward->getTimeline()->getCurrentFrame(), c.lastFrame);
        EXPECT_FALSE(reward->getTimeline()->isPlaying());
        // The count is read well after the end, so a callback that ran twice would show as 2.
        // "Visible" has none and stays at 0.
        EXPECT_EQ(done, std::string(c.animation) == "Visible" ? 0 : 1);
    }
}

// Each scene lacks one node in the place where it is looked for. Creation must return null and log
// one line with both the reason and the file.
TEST_F(IBoxRewardElementTest, ASceneWithoutItsNodesIsNotBuilt) {
    struct Case {
        const char* file;
        SceneNodeSpec root;
        const char* message;
    };
    // Used in the first two scenes, where it sits below "frame". In the second the complaint is
    // about the reward node alone, as the bound node may be nested.
    const SceneNodeSpec bound = SceneNodeSpec("Node", "itemBound");
    const std::vector<Case> cases = {
        {"NoRoot.csb",
         SceneNodeSpec("Node", "scene").child(SceneNodeSpec("Node", "frame").child(bound).child(rewardNode())),
         "'rootNode' is missing"},
        // The reward node must be a direct child of "rootNode".
        {"DeepReward.csb",
         SceneNodeSpec("Node", "scene")
             .child(SceneNodeSpec("Node", "rootNode")
                        .child(SceneNodeSpec("Node", "frame").child(bound).child(rewardNode()))),
         "'nodeReward' is missing"},
        {"NoBound.csb", SceneNodeSpec("Node", "scene").child(SceneNodeSpec("Node", "rootNode").child(rewardNode())),
         "m_boundNode should not be nullptr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture per case keeps the count of 1 from including the messages of earlier
        // scenes.
        engine::testing::LogCapture log;
        SceneBuilder scene(c.root);
        scene.animation("Idle", 0, 10);
        EXPECT_EQ(CoinsBoxRewardElement::create(configFor(scene, c.file), 100), nullptr);
        EXPECT_EQ(linesWith(log, c.message, c.file), 1u);
    }
}

TEST_F(IBoxRewardElementTest, TheBackgroundComesFromASpriteFrameElseAFile) {
    // The frame is 30 by 20 and the picture file is expected to give 8 by 4, so the size of the
    // sprite tells which source was used.
    engine::Texture* texture = engine::Texture::createWithSize(30, 20);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 30, 20)), "rewardGlow");
    struct Case {
        const char* background;
        bool shown;
        engine::Size size;
    };
    // The first name is found in the sprite frame cache, the second is loaded as a file. An empty
    // name and an unknown one both leave the reward without a sprite.
    const std::vector<Case> cases = {
        {"rewardGlow", true, {30, 20}},
        {"rewards/background.png", true, {8, 4}},
        {"", false, {}},
        {"absent.png", false, {}},
    };
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        LevelUpBoxElement* reward =
            plainReward(rewardScene(rewardNode()), "Background" + std::to_string(++scenes) + ".csb", c.background);
        ASSERT_NE(reward, nullptr);  // a missing picture does not stop the reward
        // The reward node has no children in this scene, so a sprite found directly under it can
        // only be the background.
        std::vector<engine::Sprite*> sprites;
        for (engine::Node* child : reward->getRewardNode()->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprites.push_back(sprite);
        }
        // An ASSERT because the lines below read sprites[0], which needs the vector to hold an
        // element.
        ASSERT_EQ(sprites.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(sprites[0]->getContentSize(), c.size);
            EXPECT_EQ(sprites[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        }
    }
    // The cache is reached through a singleton, so the frame is taken out again to keep the name
    // from resolving beyond this test.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrame("rewardGlow");
}

// Bounds only ever shrink a label here, and an icon is placed from the label's width after
// fitting. The expected numbers are the same at both frame sizes, one 16:9 and one 4:3, so the
// layout must not depend on the screen.
TEST_F(IBoxRewardElementTest, AmountsFitTheirBoundsAndIconsStandLeftOfThem) {
    for (const engine::Size frame : {engine::Size(2048, 1152), engine::Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        // Tears down the current harness and builds a new one with a new running scene. It has to
        // come before the reward is shown, and nodes from the previous pass must not be used after
        // it.
        start(frame);
        // "1,234,567" is 90 wide: halved into 45, kept in 200, cut to a third in 30. Icons move
        // with the label beside them; the one without icons only gets its text.
        SceneNodeSpec reward = rewardNode();
        reward.child(label("txtAmount").position(100, 50))
            .child(boundsOf("txtAmount", 45))
            .child(SceneNodeSpec("Node", "openGraphic").size(20, 20).position(0, 7))
            .child(SceneNodeSpec("Node", "plainGroup")
                       .child(label("txtAmount2").position(100, 0))
                       .child(boundsOf("txtAmount2", 200)))
            .child(SceneNodeSpec("Node", "revealGroup")
                       .child(label("txtRevealAmount").position(50, -50))
                       .child(boundsOf("txtRevealAmount", 30))
                       .child(SceneNodeSpec("Node", "revealGraphic").size(40, 10).position(0, -3)));
        FreeSpinsTransBoxRewardElement* element =
            show(FreeSpinsTransBoxRewardElement::create(configFor(rewardScene(reward), "Amounts.csb"), 1234567));
        ASSERT_NE(element, nullptr);
        harness->step();

        struct Expected {
            const char* path;
            float width;
        };
        // The paths reach labels directly under the reward node and inside groups, so one amount
        // is written to all three wherever they sit.
        for (const Expected& e :
             {Expected{"txtAmount", 45}, Expected{"plainGroup/txtAmount2", 90}, Expected{"revealGroup/txtRevealAmount", 30}}) {
            auto* text = dynamic_cast<engine::ui::BitmapText*>(find(e.path, element->getRewardNode()));
            ASSERT_NE(text, nullptr) << e.path;
            EXPECT_EQ(text->getString(), "1,234,567") << e.path;
            // The bounding box takes in the scale of the label: 45 / 90 halves it and 30 / 90 is a
            // third, which has no exact binary value, hence the tolerance. Bounds of 200 leave the
            // text at its natural 90.
            EXPECT_NEAR(text->getBoundingBox().size.width, e.width, 1e-3) << e.path;
        }
        // Left edges: 100 - 45 / 2 and 50 - 30 / 2; the icons keep their heights.
        engine::Node* open = find("openGraphic", element->getRewardNode());
        // The icon stands three quarters of its own width left of the label's edge: 77.5 - 15 =
        // 62.5. It started at x 0, so this also proves that it was moved.
        EXPECT_NEAR(open->getPosition().x, 77.5f - 0.75f * 20, 1e-3);
        EXPECT_FLOAT_EQ(open->getPosition().y, 7);
        engine::Node* revealIcon = find("revealGroup/revealGraphic", element->getRewardNode());
        // The same rule inside a group: 35 - 30 = 5, measured in the group's own coordinates.
        EXPECT_NEAR(revealIcon->getPosition().x, 35.0f - 0.75f * 40, 1e-3);
        EXPECT_FLOAT_EQ(revealIcon->getPosition().y, -3);
    }
}

// The panel changes by the size of the difference between the old and new text widths, and the
// anchor alone decides the sign. From 0.5 upwards the panel widens, below 0.5 it narrows, whether
// the text grew or shrank.
TEST_F(IBoxRewardElementTest, APanelFollowsItsTextsByHowTheyAreAnchored) {
    struct Case {
        const char* label;
        const char* before;
        const char* after;
        float anchorX;
        float panelChange;
    };
    // Widths change by 30 in every case but the last.
    const std::vector<Case> cases = {
        {"centred, shrinking", "ABCDE", "AB", 0.5f, 30},
        {"centred, growing", "AB", "ABCDE", 0.5f, 30},
        {"right, growing", "AB", "ABCDE", 1.0f, 30},
        {"left, growing", "AB", "ABCDE", 0.0f, -30},
        {"left of middle, shrinking", "ABCDE", "AB", 0.25f, -30},
        {"same width", "AB", "CD", 0.5f, 0},
    };
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        javaPart->clear();
        // A game mode reward leaves its panels alone unless the user data asks for it.
        SceneNodeSpec reward = rewardNode("ADJUST_PANEL");
        reward.child(SceneNodeSpec("Node", "panelOpen")
                         .size(200, 60)
                         .child(label("txtAmount", c.before, c.anchorX))
                         .child(boundsOf("txtAmount", 500)));
        // The label holds `before` in the scene file, and creating the reward replaces it with
        // `after`; the panel follows that change.
        auto* element = amountReward(rewardScene(reward), "Panel" + std::to_string(++scenes) + ".csb", c.after);
        ASSERT_NE(element, nullptr);
        engine::Node* panel = find("panelOpen", element->getRewardNode());
        EXPECT_FLOAT_EQ(width(panel), 200 + c.panelChange);
        EXPECT_FLOAT_EQ(panel->getContentSize().height, 60);
        // One line is expected in the last case too, so an adjustment is reported even when the
        // width stays the same.
        EXPECT_EQ(crashLines(kAdjustPanelLine), 1u);
    }
}

TEST_F(IBoxRewardElementTest, AMissingOpenPanelLeavesTheRevealPanelAlone) {
    struct Case {
        const char* label;
        bool openPanel;
        bool revealPanel;
        size_t adjusted;
    };
    // `adjusted` counts the reported adjustments. With only the reveal panel present it is 0,
    // because without "panelOpen" neither panel is handled; the open panel does not need the
    // reveal panel in the same way.
    const std::vector<Case> cases = {
        {"both", true, true, 2},
        {"reveal only", false, true, 0},
        {"open only", true, false, 1},
    };
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        javaPart->clear();
        SceneNodeSpec reward = rewardNode("ADJUST_PANEL");
        if (c.openPanel) {
            reward.child(SceneNodeSpec("Node", "panelOpen")
                             .size(100, 40)
                             .child(label("txtAmount"))
                             .child(boundsOf("txtAmount", 500)));
        }
        if (c.revealPanel) {
            reward.child(SceneNodeSpec("Node", "panelReveal")
                             .size(100, 40)
                             .child(label("txtAmount2"))
                             .child(boundsOf("txtAmount2", 500)));
        }
        auto* element = amountReward(rewardScene(reward), "Panels" + std::to_string(++scenes) + ".csb", "ABC");
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(crashLines(kAdjustPanelLine), c.adjusted);
        if (c.openPanel) {
            EXPECT_FLOAT_EQ(width(find("panelOpen", element->getRewardNode())), 130);
        }
        if (c.revealPanel) {
            // "ABC" is 30 wide and the label began empty, so an adjusted panel goes from 100 to
            // 130. Without the open panel the reveal panel keeps its 100, although its label is
            // there to be filled.
            EXPECT_FLOAT_EQ(width(find("panelReveal", element->getRewardNode())), c.openPanel ? 130 : 100);
        }
    }
}

// A label is fitted into a sibling named after it plus "Bounds", here "txtAmountBounds". Leaving
// that sibling out makes the whole creation fail instead of showing an unfitted text.
TEST_F(IBoxRewardElementTest, AnAmountLabelWithoutItsBoundsIsAContentError) {
    SceneNodeSpec reward = rewardNode();
    reward.child(label("txtAmount"));
    engine::testing::LogCapture log;
    EXPECT_EQ(amountReward(rewardScene(reward), "Unbounded.csb", "ABC"), nullptr);
    EXPECT_EQ(linesWith(log, "text should have a sibling with the name that ends with Bounds", "Unbounded.csb"), 1u);
}

// Both fill methods treat a null parent as a broken contract and not as a reason to skip the text.
// The reward itself is valid, so the null argument is the only cause.
TEST_F(IBoxRewardElementTest, TextsNeedAParentToGoInto) {
    LevelUpBoxElement* reward = plainReward(rewardScene(rewardNode()), "Plain.csb");
    ASSERT_NE(reward, nullptr);
    engine::testing::expectViolation([&] { reward->fillRewardAmount(nullptr, "1"); },
                                     "'parentNode' cannot be null here");
    engine::testing::expectViolation([&] { reward->fillRewardName(nullptr, {"txtName"}, "1"); },
                                     "'parentNode' cannot be null here");
}

}  // namespace
