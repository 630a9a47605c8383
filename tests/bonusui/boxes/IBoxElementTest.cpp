/*
 * Checks which rewards a box builds from its logic, in what order, and how many coins it shows.
 * Rewards are recognised by their scene files, since each kind has its own. The rules are checked
 * on a full box, on one condition at a time through buildRewards(), and on the text of the coin
 * label. Coin rewards also leave a line in the crash log, which the tests count and compare in
 * position with the line of the visual.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoxScenes.h"

using namespace box_scenes;

namespace {

const char* const kCoinLinePrefix = "BonusGameEngine : IBoxElement Coin Reward ";

class IBoxElementTest : public BoxSceneFixture {
protected:
    IBoxElementTest() { useBoxScene(); }

    static std::vector<std::string> filesOf(const std::vector<IBoxRewardElement*>& rewards) {
        std::vector<std::string> files;
        for (IBoxRewardElement* reward : rewards) files.push_back(reward->getCsbFile());
        return files;
    }
    size_t coinLines() const {
        const auto lines = javaPart->crashLogLines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            // A search that may match only at position 0 is a starts-with test, so a line with the
            // prefix further in is not counted.
            return line.rfind(kCoinLinePrefix, 0) == 0;
        }));
    }
};

TEST_F(IBoxElementTest, ABoxGivingEverythingStacksItsRewardsInTheFixedOrder) {
    BonusGameBox logic;
    // Every field of the logic is set, so each kind of reward appears once and the whole order can
    // be compared at a time.
    logic.transitionReward = {5, 2, 3, "Bonus"};
    logic.bonusReward = {2.5f, 7, 3, 1};
    logic.nextRoundOutcomeMultiplier = 1.5f;
    logic.nextRoundPicks = 2;
    logic.outcomeMultiplier = 2.0f;
    logic.extraPicks = 1;
    logic.winAll = true;
    logic.levelUp = 2;
    logic.completesRound = true;
    // A level-up needs this flag as well as its value in the logic. The flag for extra picks keeps
    // its default, which lets them through.
    roundAssets.m_showLevelUpReward = true;

    PickableBoxElement* box = makeBox(logic);
    ASSERT_NE(box, nullptr);
    const std::vector<std::string> order = {
        "nodeFreeSpinCount.csb",  "nodeMultiplier.csb", "nodeXPMultiplier.csb",
        "nodeGameMode.csb",       "nodeXp.csb",         "nodeNextRoundOutcomeMultiplier.csb",
        "nodeNextRoundPicks.csb", "nodeOutcomeMultiplier.csb", "nodeExtraPicks.csb",
        "nodeGems.csb",           "nodeCoins.csb",      "nodeWinAll.csb",
        "nodeLevelUp.csb",        "nodeJackpot.csb",    "nodeCompletesRound.csb"};
    EXPECT_EQ(filesOf(box->getRewardElements()), order);
    for (IBoxRewardElement* reward : box->getRewardElements()) {
        // A pickable box hangs its rewards directly on the rewards node; the auto-pick box puts
        // its one reward into the panel instead.
        EXPECT_EQ(reward->getParent(), box->getRewardsNode()) << reward->getCsbFile();
    }
    // Positions 9 and 10 of the order above are the gems and the coins: 7 gems as set, and 2.5 x
    // 1000 = 2,500 coins.
    EXPECT_EQ(amountOf(box->getRewardElements()[9]), "7");
    EXPECT_EQ(amountOf(box->getRewardElements()[10]), "2,500");
}

TEST_F(IBoxElementTest, EachRewardIsShownOnlyWhenItsConditionHolds) {
    // Built from empty logic, so it starts without rewards. The cases below use it just to call
    // buildRewards(), with its bet of 1000.
    PickableBoxElement* box = makeBox(BonusGameBox{});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getRewardElements().empty());
    struct Case {
        const char* what;
        BonusGameBox logic;
        bool showExtraPicks;
        bool showLevelUp;
        std::vector<std::string> files;
        size_t coinLines;
    };
    // Starts from empty logic and changes one thing, so whatever reward appears comes from that
    // change.
    auto with = [](auto change) {
        BonusGameBox logic;
        change(logic);
        return logic;
    };
    const std::vector<Case> cases = {
        {"coins at 2.5 bets", with([](auto& b) { b.bonusReward.betMultiplier = 2.5f; }), true, false,
         {"nodeCoins.csb"}, 1},
        {"no coins", BonusGameBox{}, true, false, {}, 0},
        // The outcome's rounding: 0.4 of a coin pays none, 0.5 pays one.
        {"less than half a coin", with([](auto& b) { b.bonusReward.betMultiplier = 0.0004f; }), true, false, {}, 0},
        {"half a coin", with([](auto& b) { b.bonusReward.betMultiplier = 0.0005f; }), true, false,
         {"nodeCoins.csb"}, 1},
        {"extra picks the round hides", with([](auto& b) { b.extraPicks = 2; }), false, false, {}, 0},
        {"extra picks the round shows", with([](auto& b) { b.extraPicks = 2; }), true, false,
         {"nodeExtraPicks.csb"}, 0},
        {"level up the round hides", with([](auto& b) { b.levelUp = 2; }), true, false, {}, 0},
        {"level up the round shows", with([](auto& b) { b.levelUp = 2; }), true, true, {"nodeLevelUp.csb"}, 0},
        {"multipliers too small to count",
         with([](auto& b) { b.outcomeMultiplier = b.nextRoundOutcomeMultiplier = 1e-8f; }), true, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The crash log grows over the cases, so it is emptied to let the count belong to this
        // case alone.
        javaPart->clear();
        roundAssets.m_showExtraPickReward = c.showExtraPicks;
        roundAssets.m_showLevelUpReward = c.showLevelUp;
        // The flags are passed with each call, so changing them after the box was built still
        // takes effect.
        EXPECT_EQ(filesOf(box->buildRewards(c.logic, roundAssets)), c.files);
        // The line appears together with the coin visual: 0.4 of a coin leaves neither, 0.5 leaves
        // both.
        EXPECT_EQ(coinLines(), c.coinLines);
    }
}

TEST_F(IBoxElementTest, CoinsAreTheOutcomesAndAreLoggedBeforeTheirVisualIsBuilt) {
    BonusGameBox logic;
    logic.bonusReward.betMultiplier = 2.5f;
    PickableBoxElement* box = makeBox(logic, 1000);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getRewardElements().size(), 1u);
    EXPECT_EQ(amountOf(box->getRewardElements()[0]), "2,500");
    const auto lines = javaPart->crashLogLines();
    const auto coinLine = std::find(lines.begin(), lines.end(),
                                    "BonusGameEngine : IBoxElement Coin Reward 2500 created for Bet amount 1000");
    const auto visualLine =
        std::find(lines.begin(), lines.end(), "BonusGameEngine : Init IBoxRewardElement Done for nodeCoins.csb");
    ASSERT_NE(coinLine, lines.end());
    ASSERT_NE(visualLine, lines.end());
    // Both iterators point into the same vector, so the smaller one is the earlier line. The two
    // checks before this are needed because a missing line would give end(), which says nothing
    // about order.
    EXPECT_LT(coinLine, visualLine);

    // Above 2^24 a float bet would lose its last coins; the box shows what the outcome pays.
    javaPart->clear();
    logic.bonusReward.betMultiplier = 1.0f;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. Passed through a float it
    // would become 16777216, and the label would be one coin short.
    PickableBoxElement* big = makeBox(logic, 16777217);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(amountOf(big->getRewardElements()[0]), "16,777,217");
    EXPECT_EQ(crashLines("BonusGameEngine : IBoxElement Coin Reward 16777217 created for Bet amount 16777217"), 1u);
}

}  // namespace
