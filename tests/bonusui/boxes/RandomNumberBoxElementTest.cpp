/*
 * Builds a random-number box from a logic record inside a shared scene fixture and checks how it
 * looks at rest and how it reports being opened. The fixture's constructor chooses the box scene
 * before a test body runs; makeNumberBox then creates the box, passes it through show and attaches
 * the fixture's listener. Frames advance only through the harness, so callback counts can be
 * checked at exact points of the animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoxScenes.h"
#include "bonusui/boxes/RandomNumberBoxElement.h"
#include "engine/editor/Timeline.h"

namespace {

class RandomNumberBoxElementTest : public box_scenes::BoxSceneFixture {
protected:
    RandomNumberBoxElementTest() { useBoxScene(); }
    RandomNumberBoxElement* makeNumberBox(const BonusGameBox& logic) {
        RandomNumberBoxElement* box = show(RandomNumberBoxElement::create(1000, logic, boxAssets, roundAssets));
        if (box != nullptr) box->setListener(&listener);
        return box;
    }
};

TEST_F(RandomNumberBoxElementTest, ItShowsItsRewardsFromTheStartAndIdles) {
    BonusGameBox logic;
    logic.bonusReward.betMultiplier = 2.0f;
    logic.bonusReward.gems = 4;
    RandomNumberBoxElement* box = makeNumberBox(logic);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(200, 300));
    EXPECT_EQ(box->getCsbNode()->getPosition(), engine::Vec2(100, 150));
    // Two of three designed slots of a panel 300 high, centred: at -50 and 50.
    const auto& rewards = box->getRewardElements();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_FLOAT_EQ(rewards[0]->getPositionY(), -50);
    EXPECT_FLOAT_EQ(rewards[1]->getPositionY(), 50);
    // The multiplier 2.0 applied to the 1000 given to create makes 2,000; the gems take the lower
    // slot.
    EXPECT_EQ(amountOf(rewards[1]), "2,000");
    for (IBoxRewardElement* reward : rewards) {
        EXPECT_EQ(reward->getTimeline()->getCurrentFrame(), 20);
        EXPECT_FALSE(reward->getTimeline()->isPlaying());
    }
    harness->step(25);
    EXPECT_TRUE(box->getTimeline()->isPlaying());
    // After 25 steps a timeline that ran straight on would have passed frame 10, so this shows
    // that it loops.
    EXPECT_LE(box->getTimeline()->getCurrentFrame(), 10);
}

TEST_F(RandomNumberBoxElementTest, AnOpenedBoxReportsItselfOnceAtTheEndOfItsOpen) {
    BonusGameBox logic;
    logic.bonusReward.betMultiplier = 1.0f;
    RandomNumberBoxElement* box = makeNumberBox(logic);
    ASSERT_NE(box, nullptr);
    int done = 0;
    box->openBox([&] { ++done; }, false);
    EXPECT_EQ(box->getState(), IBoxElement::eBoxState::opened);
    // The scene's "RewardShownEvent" is no report for this box: only the end of "Open" is.
    harness->step(box_scenes::kOpenEnd - box_scenes::kOpenStart - 1);
    EXPECT_EQ(listener.opened, 0);
    // The steps above stop one frame short of the end; these two carry the timeline over it.
    harness->step(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(listener.opened, 1);
    harness->step(40);
    EXPECT_EQ(listener.opened, 1);
}

}  // namespace
