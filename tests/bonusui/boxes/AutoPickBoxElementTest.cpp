/*
 * Checks a box that shows its single reward from the start and that a tap cannot pick. The fixture
 * writes a box scene, an opening sound and a coin scene, and makeAutoBox() puts the box on the
 * running scene with the recording listener attached. A box whose logic gives no reward or more
 * than one, or whose scene lacks a needed node, is refused with a log line and a null result.
 * Opening reports to the listener at the end of "Open", after the caller's completion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxScenes.h"
#include "bonusui/boxes/AutoPickBoxElement.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/Layout.h"

using namespace box_scenes;

namespace {

class AutoPickBoxElementTest : public BoxSceneFixture {
protected:
    AutoPickBoxElementTest() {
        useBoxScene();
        boxAssets.m_openSfx = "open_box";
        writeSound("open_box");
        useCoinsScene();
    }
    // Coins with their "Visible" look, an "itemBound" of 120 x 80.
    void useCoinsScene() {
        boxAssets.m_rewardsConfig.m_coinsReward = configFor(
            reward_scenes::rewardScene(reward_scenes::rewardNode("FORMAT_WITH_COMMAS")
                                           .child(reward_scenes::label("txtAmount"))
                                           .child(reward_scenes::boundsOf("txtAmount", 1000))),
            "AutoPickCoins.csb");
    }
    // With the bet of 1000 that makeAutoBox() passes, a multiplier of 1 pays 1,000 coins, which is
    // the one reward this box kind accepts.
    static BonusGameBox coins() {
        BonusGameBox logic;
        logic.bonusReward.betMultiplier = 1.0f;
        return logic;
    }
    AutoPickBoxElement* makeAutoBox(const BonusGameBox& logic) {
        AutoPickBoxElement* box = show(AutoPickBoxElement::create(1000, logic, boxAssets, roundAssets));
        // create() gives null for a box it refuses, and the refusal test relies on that null being
        // passed on.
        if (box != nullptr) box->setListener(&listener);
        return box;
    }
};

TEST_F(AutoPickBoxElementTest, ItsOneRewardShowsFromTheStartFittedIntoThePanel) {
    AutoPickBoxElement* box = makeAutoBox(coins());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(200, 300));
    ASSERT_EQ(box->getRewardElements().size(), 1u);
    IBoxRewardElement* reward = box->getRewardElements()[0];
    EXPECT_EQ(amountOf(reward), "1,000");
    EXPECT_EQ(reward->getParent()->getName(), "rewardsPanel");
    // The 120 x 80 bound into the 150 x 300 panel: the width decides.
    EXPECT_FLOAT_EQ(reward->getScaleX(), 150.0f / 120);
    // The factors are 150 / 120 = 1.25 for the width and 300 / 80 = 3.75 for the height. The
    // smaller one is used on both axes, which keeps the reward's proportions and keeps it inside
    // the panel.
    EXPECT_FLOAT_EQ(reward->getScaleY(), 150.0f / 120);
    // The middle of the 150 x 300 panel, in the panel's own coordinates.
    EXPECT_EQ(reward->getPosition(), engine::Vec2(75, 150));
    EXPECT_EQ(reward->getTimeline()->getStartFrame(), 41);  // "Visible"
    EXPECT_TRUE(reward->getTimeline()->isPlaying());
    // No idle loop and no frame events of its own.
    EXPECT_FALSE(box->getTimeline()->isPlaying());
}

TEST_F(AutoPickBoxElementTest, ABoxThatCannotShowExactlyOneRewardIsNotBuilt) {
    struct Case {
        const char* message;
        BonusGameBox logic;
        BoxSceneParts parts;
    };
    BonusGameBox two = coins();
    // The completes-round mark counts as a reward next to the coins, which makes two.
    two.completesRound = true;
    BoxSceneParts noRewardsNode;
    noRewardsNode.rewardsNode = false;
    BoxSceneParts noPanel;
    noPanel.rewardsPanel = false;
    BoxSceneParts noTouchPanel;
    noTouchPanel.touchPanel = false;
    const std::vector<Case> cases = {
        {"only one reward supported", two, {}},
        {"the box gives no reward to show", BonusGameBox{}, {}},
        {"rewardsNode cannot be nullptr here", coins(), noRewardsNode},
        {"'rewardsPanel' is missing", coins(), noPanel},
        {"'touchPanel' is missing", coins(), noTouchPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Gives each case a scene file of its own, so that the log line can be matched to this box
        // by file name.
        useBoxScene(c.parts);
        engine::testing::LogCapture log;
        EXPECT_EQ(makeAutoBox(c.logic), nullptr);
        EXPECT_EQ(linesWith(log, c.message, boxAssets.m_csbFile), 1u);
        harness->step();
    }
}

TEST_F(AutoPickBoxElementTest, ItReportsItselfOpenedAtTheEndOfOpenAfterItsCompletion) {
    AutoPickBoxElement* box = makeAutoBox(coins());
    ASSERT_NE(box, nullptr);
    std::vector<std::string> order;
    // The text records how many reports the listener had when the completion ran, so "opened 0"
    // proves that the completion comes first.
    box->openBox([&] { order.push_back("done, opened " + std::to_string(listener.opened)); }, true);
    EXPECT_EQ(timesPlayed("open_box"), 1u);
    EXPECT_EQ(box->getState(), IBoxElement::eBoxState::opened);
    EXPECT_TRUE(box->isOpenedWithoutPick());
    // "RewardShownEvent" comes and goes: this box does not listen to it.
    harness->step(kRewardShownFrame - kOpenStart + 1);
    // Fifteen steps from frame 11 pass the event at 25, where a PickableBoxElement would already
    // have reported.
    EXPECT_EQ(listener.opened, 0);
    // Five more steps make 20 in all, enough to go from 11 to the end at 30.
    harness->step(kOpenEnd - kRewardShownFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"done, opened 0"}));
    EXPECT_EQ(listener.opened, 1);
    // More frames must bring neither a second report nor a move away from the last frame of
    // "Open".
    harness->step(20);
    EXPECT_EQ(box->getTimeline()->getCurrentFrame(), kOpenEnd);
    EXPECT_EQ(listener.opened, 1);
}

TEST_F(AutoPickBoxElementTest, ATapPicksNothing) {
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        SCOPED_TRACE(frameSize.height);
        // The scenes are written again after each start, before a box is built from them.
        start(frameSize);
        useBoxScene();
        useCoinsScene();
        AutoPickBoxElement* box = makeAutoBox(coins());
        ASSERT_NE(box, nullptr);
        box->setPosition(engine::Vec2(300, 200));
        // Clears the counts of the previous lap. The box keeps a valid pointer, because the
        // assignment changes the listener's contents and not its address.
        listener = RecordingListener{};
        engine::ui::Layout* panel = box->getTouchPanel();
        // (100, 150) is the middle of the 200 x 300 touch panel, turned into world coordinates so
        // that the tap lands on it at either frame size.
        harness->tapAt(panel->toWorldSpace(engine::Vec2(100, 150)));
        EXPECT_EQ(listener.picked, 0);
        EXPECT_EQ(box->getState(), IBoxElement::eBoxState::closed);
    }
}

}  // namespace
