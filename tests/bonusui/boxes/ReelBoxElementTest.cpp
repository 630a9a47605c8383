/*
 * Builds reel items from generated scenes and checks that an item's height, glows, reward places
 * and background scale follow from its weight and its designed size. Each test fills the fixture's
 * asset records first, because makeReelBox reads them when it creates the item, and then looks up
 * nodes in the built tree. The last two tests cover scenes that lack nodes and the single report
 * sent when the opening animation ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReelBoxScenes.h"
#include "bonusui/boxes/ReelBoxElement.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Layout.h"

using namespace reel_box_scenes;

namespace {

class ReelBoxElementTest : public box_scenes::BoxSceneFixture {
protected:
    // Writes the scene under a new name on each call, such as "Reel1.csb" and then "Reel2.csb", so
    // that a scene already loaded under an earlier name cannot be used in its place. It overwrites
    // boxAssets.m_csbFile, so a test that needs a scene file of its own must call create directly.
    ReelBoxElement* makeReelBox(const BonusGameBox& logic, bool decorated = true) {
        boxAssets.m_csbFile = reelBoxScene(decorated).write("Reel" + std::to_string(++scenes) + ".csb");
        ReelBoxElement* box = show(ReelBoxElement::create(1000, logic, boxAssets, roundAssets));
        if (box != nullptr) box->setListener(&listener);
        return box;
    }
    static BonusGameBox weighing(int32_t weight) {
        BonusGameBox logic;
        logic.weight = weight;
        return logic;
    }

    // Counts the scene files written by one test; it keeps rising when a test starts another
    // screen, so names do not repeat.
    int scenes = 0;
};

TEST_F(ReelBoxElementTest, AnItemIsAsTallAsItsWeightAndItsGlowsStretchWithIt) {
    for (const engine::Size& frame : {engine::Size(2048, 1152), engine::Size(1136, 640)}) {
        // The same expectations hold on both screens: an item's size comes from its design and its
        // weight, not from the frame.
        start(frame);
        for (int32_t weight : {1, 3}) {
            SCOPED_TRACE(std::to_string(weight) + " at " + std::to_string(frame.width));
            ReelBoxElement* box = makeReelBox(weighing(weight));
            ASSERT_NE(box, nullptr);
            // Weight 3 gives 100 * 3 = 300, and the scene node then sits at (100, 150), the middle
            // of the item.
            const float height = kPanelHeight * static_cast<float>(weight);
            EXPECT_EQ(box->getContentSize(), engine::Size(200, height));
            EXPECT_EQ(box->getTouchPanel()->getContentSize(), engine::Size(200, height));
            EXPECT_EQ(box->getCsbNode()->getPosition(), engine::Vec2(100, height / 2));
            EXPECT_EQ(box->getCsbNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            // The glow is designed at scale 2, and the weight multiplies that scale instead of
            // replacing it: weight 3 gives 6 vertically, while the horizontal scale stays 2.
            EXPECT_FLOAT_EQ(find("**/background_glow", box)->getScaleY(), 2.0f * static_cast<float>(weight));
            EXPECT_FLOAT_EQ(find("**/background_glow", box)->getScaleX(), 2.0f);
            EXPECT_FLOAT_EQ(find("**/inscriptionlightFx", box)->getScaleY(), static_cast<float>(weight));
        }
    }
}

TEST_F(ReelBoxElementTest, RewardsShareTheItemByWeightAndShrinkButNeverGrowToTheirShare) {
    // Gems below coins, each half of an item 200 high; the gems' bound is 250 high.
    boxAssets.m_rewardsConfig.m_gemsReward.m_csbFile = box_scenes::writeRewardScene("TallGems.csb", 250);
    BonusGameBox logic = weighing(2);
    logic.bonusReward.gems = 5;
    logic.bonusReward.betMultiplier = 1.0f;
    ReelBoxElement* box = makeReelBox(logic);
    ASSERT_NE(box, nullptr);
    const auto& rewards = box->getRewardElements();
    ASSERT_EQ(rewards.size(), 2u);
    // Each reward gets a share 100 high. Positions are measured from the middle of the item, so
    // the shares are centred at -50 and 50.
    EXPECT_FLOAT_EQ(rewards[0]->getPositionY(), -50);
    // The gems' bound of 250 must fit a share of 100, hence 100 / 250 = 0.4.
    EXPECT_FLOAT_EQ(rewards[0]->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(rewards[1]->getPositionY(), 50);
    EXPECT_FLOAT_EQ(rewards[1]->getScale(), 1.0f);
    EXPECT_EQ(amountOf(rewards[1]), "1,000");
    for (IBoxRewardElement* reward : rewards) {
        EXPECT_EQ(reward->getParent(), box->getRewardsNode());
        // Shown from the start: resting on the last frame of its "Open".
        EXPECT_EQ(reward->getTimeline()->getCurrentFrame(), 20);
        EXPECT_FALSE(reward->getTimeline()->isPlaying());
    }
}

TEST_F(ReelBoxElementTest, TheBackgroundCoversTheItemWithoutShrinking) {
    // The expected scale is the largest of 200 / width, 300 / height and 1. For "smallBg" that is
    // max(4, 3, 1) = 4, so the height overshoots; for "largeBg" both ratios are 0.5 and the 1
    // wins.
    struct Case {
        const char* frame;
        engine::Size size;
        float scale;
    };
    // The item is 200 x 300.
    const std::vector<Case> cases = {
        {"narrowBg", {100, 300}, 2.0f},
        {"lowBg", {200, 60}, 5.0f},
        {"smallBg", {50, 100}, 4.0f},
        {"largeBg", {400, 600}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        engine::Texture* texture =
            engine::Texture::createWithSize(static_cast<int>(c.size.width), static_cast<int>(c.size.height));
        // The frame has to be in the cache before the item is created, because the item is given
        // only the frame's name.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, c.size.width, c.size.height)), c.frame);
        boxAssets.m_background = c.frame;
        // Weight 3 makes the item 300 high, the height that the expected scales are worked out
        // from.
        ReelBoxElement* box = makeReelBox(weighing(3));
        ASSERT_NE(box, nullptr);
        const engine::Node* background = find("**/background", box);
        ASSERT_EQ(background->getChildrenCount(), 1u);
        const auto* sprite = dynamic_cast<const engine::Sprite*>(background->getChildren().front());
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale);
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(background->getContentSize().width / 2,
                                                      background->getContentSize().height / 2));
        // The cache is shared, so each case takes its own frame out again.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrame(c.frame);
    }
    // No such image: nothing is added, the item is still built.
    boxAssets.m_background = "absent.png";
    ReelBoxElement* box = makeReelBox(weighing(1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(find("**/background", box)->getChildrenCount(), 0u);
}

TEST_F(ReelBoxElementTest, AnItemWithoutItsOptionalNodesIsBuiltAndWithoutTheRewardsNodeIsNot) {
    boxAssets.m_background = "absent.png";
    BonusGameBox logic = weighing(2);
    logic.bonusReward.betMultiplier = 1.0f;
    // Without decoration the scene has only the touch panel and the reward node, so background,
    // glow and inscription light are all absent.
    ReelBoxElement* box = makeReelBox(logic, false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(200, 200));
    EXPECT_EQ(box->getRewardElements().size(), 1u);

    boxAssets.m_csbFile = box_scenes::boxScene({.rewardsNode = false}).write("NoRewardsNode.csb");
    engine::testing::LogCapture log;
    // Called directly because makeReelBox would replace the scene file set above. The scene's name
    // is part of the expected line, which ties the message to this file.
    EXPECT_EQ(ReelBoxElement::create(1000, logic, boxAssets, roundAssets), nullptr);
    EXPECT_EQ(linesWith(log, "rewardsNode cannot be nullptr here", "NoRewardsNode.csb"), 1u);
}

TEST_F(ReelBoxElementTest, AnOpenedItemReportsItselfAtTheEndOfItsOpen) {
    boxAssets.m_openSfx = "open_box";
    // The sound file must exist before the box is opened, as the count below is taken before any
    // frame has run.
    writeSound("open_box");
    ReelBoxElement* box = makeReelBox(weighing(1));
    ASSERT_NE(box, nullptr);
    int done = 0;
    box->openBox([&] { ++done; }, false);
    EXPECT_EQ(box->getState(), IBoxElement::eBoxState::opened);
    EXPECT_EQ(timesPlayed("open_box"), 1u);
    // Stops one frame before the end of "Open": the state is already opened, but the listener has
    // not been told yet.
    harness->step(box_scenes::kOpenEnd - box_scenes::kOpenStart - 1);
    EXPECT_EQ(listener.opened, 0);
    harness->step(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(listener.opened, 1);
    harness->step(30);
    EXPECT_EQ(listener.opened, 1);
}

}  // namespace
