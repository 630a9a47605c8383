/*
 * Plays whole wheel rounds and checks how landings, payments and the end of the round follow the
 * sectors' weights and whether they may be selected again. The fixture writes the sector, border
 * and round scenes from code, puts the sector's picture into the frame cache and makes both random
 * sources repeatable. A test then sets the boxes and the number of picks, calls play() and steps
 * the time until the delegate has its reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StrategyScenes.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusengine/strategies/CircularWheelSpinStrategy.h"
#include "engine/base/Random.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"

using namespace strategy_scenes;

namespace {

// A wheel round without a HUD: three sectors of one look on a round scene whose grid node holds
// "nodeDynamic" > "nodePieItems".
class CircularWheelSpinStrategyTest : public StrategyFixture {
protected:
    CircularWheelSpinStrategyTest() {
        // Both random sources are set before a round exists, so the spins come out the same on
        // each run.
        BonusRandom::seed(11);
        engine::Random::setDeviceSeedSource([] { return 5u; });
        // Stored under the name that m_background gives below, so the look needs no picture file.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(engine::Texture::createWithSize(20, 20), engine::Rect(0, 0, 20, 20)),
            "sectorBg");
        SceneNodeSpec panel("Layout", "touchPanel");
        panel.size(200, 300)
            .child(SceneNodeSpec("Sprite", "nodeBG").size(200, 300))
            .child(SceneNodeSpec("Node", "nodeClipper").position(100, 0))
            .child(SceneNodeSpec("Node", "nodeClipped"));
        SceneNodeSpec rewards("Node", "nodeReward");
        rewards.position(100, 150).child(SceneNodeSpec("Layout", "rewardsPanel").size(150, 300));
        SceneNodeSpec root("Node", "rootNode");
        root.child(std::move(panel)).child(std::move(rewards));
        // The "Open" animation and the reward event use the shared box_scenes frames, and the
        // scene lasts exactly until the opening ends.
        boxAssets.m_csbFile = SceneBuilder(SceneNodeSpec("Node", "sector").size(200, 300).child(std::move(root)))
                                  .animation("Idle", 0, 10)
                                  .animation("Open", box_scenes::kOpenStart, box_scenes::kOpenEnd)
                                  .event("", box_scenes::kRewardShownFrame, "RewardShownEvent")
                                  .duration(box_scenes::kOpenEnd)
                                  .write("WheelSector.csb");
        boxAssets.m_background = "sectorBg";
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL;
        roundAssets.m_gridConfig.m_wheelConfigs.assign(1, BonusGameGridWheelConfig{});
        roundAssets.m_gridConfig.m_wheelConfigs[0].m_pieBorderCsb =
            SceneBuilder(SceneNodeSpec("Node", "border").size(4, 300)).animation("Open", 0, 10).duration(10).write(
                "WheelBorder.csb");
        // One look, so all sectors share the scene and background set above.
        useLooks(1);
        SceneNodeSpec items("Node", "nodePieItems");
        items.position(screen().width / 2, screen().height / 2);
        SceneNodeSpec gridNode("Node", "gridNode");
        gridNode.size(screen().width, screen().height).child(SceneNodeSpec("Node", "nodeDynamic").child(std::move(items)));
        fixedRound = BasicCSBElement::create(
            SceneBuilder(SceneNodeSpec("Node", "round").child(gridNode)).duration(10).write("WheelRound.csb"));
        scene->addChild(fixedRound);
        // Points into fixedRound and is valid only as long as that scene is.
        host = harness->find("**/gridNode", fixedRound);
    }
    // Both sources are global; left as they are, they would carry this test's seeds into the tests
    // that follow.
    ~CircularWheelSpinStrategyTest() override {
        engine::Random::setDeviceSeedSource({});
        BonusRandom::reset();
    }
};

TEST_F(CircularWheelSpinStrategyTest, AWheelLandingTwiceOnASectorPaysTwiceAndEndsWithoutARevealOrPause) {
    BonusGameBox winner = coinBox(1.0f);
    // Needed for a second spin: this is the one sector with any weight, and without reselection
    // nothing would be left to land on.
    winner.allowReselection = true;
    BonusGameBox never = coinBox(5.0f);
    // A weight of 0 keeps a sector from being drawn. Its five bets would show up in the coins at
    // once if it were.
    never.weight = 0;
    round.boxes = {never, winner, never};
    round.playerPicks = 2;
    auto strategy = play<CircularWheelSpinStrategy>();
    ASSERT_NE(strategy, nullptr);
    ASSERT_EQ(strategy->getGrid()->getBoxes().size(), 3u);
    for (int second = 0; second < 60 && delegate.reports.size() < 2; ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "over"}));
    // Two landings of one bet each, at 100 coins a bet.
    EXPECT_EQ(coins(), 200);
    EXPECT_FALSE(executed("ShowUnrevealedBoxesCommand"));
    const auto names = executed();
    EXPECT_EQ(std::count(names.begin(), names.end(), "DelayCommand"), 2);  // one before each box applies
    // The two sectors without weight stay closed to the end, and no reveal opens them.
    EXPECT_EQ(count(*strategy->getGrid(), IBoxElement::eBoxState::closed), 2u);
    // Two spins, but one round.
    EXPECT_EQ(outcome.getRoundsPlayed(), 1);
}

TEST_F(CircularWheelSpinStrategyTest, AWheelWithNoSectorLeftToLandOnEndsAsIfItsSpinsWereUsed) {
    BonusGameBox never = coinBox(1.0f, 3);
    never.weight = 0;
    round.boxes = {never};
    round.playerPicks = 2;
    auto strategy = play<CircularWheelSpinStrategy>();
    ASSERT_NE(strategy, nullptr);
    ASSERT_EQ(strategy->getGrid()->getBoxes().size(), 3u);
    harness->stepSeconds(kSettle);
    // The single report is "over", with no "goes on" before it, although two picks were allowed.
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(outcome.getRoundsPlayed(), 1);
}

}  // namespace
