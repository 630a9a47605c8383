/*
 * Checks the records that collect winnings, without playing a game. GenericBonusGameOutput adds up
 * what boxes award and keeps what passes to the next round, while BonusRoundRewardValues tracks
 * the picks and multiplier of one round. The tests fill BonusGameBox records by hand, apply them
 * in a chosen order and read the totals. Getters that also reset are called twice to show that a
 * carried value is handed over once.
 */
#include "BonusTestSupport.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"

namespace {

BonusGameBox coinsBox(float betMultiplier) {
    BonusGameBox box;
    box.bonusReward.betMultiplier = betMultiplier;
    return box;
}

// With a bet of 1000, a multiplier of 0.0004 gives 0.4 + 0.5 = 0.9, cut to 0 coins. A float cannot
// hold 16777217 and would turn it into 16777216, so the bet must be widened to double before the
// product.
TEST_F(BonusLogicTest, ABoxPaysItsBetMultipleRoundedHalfUpInDouble) {
    const struct {
        int64_t bet;
        float betMultiplier;
        int64_t coins;
    } cases[] = {
        {1000, 2.5f, 2500},
        {1000, 0.0005f, 1},  // 0.5 + 0.5
        {1000, 0.0004f, 0},
        // Beyond 2^24 a float product would lose the last coins.
        {100000001, 2.0f, 200000002},
        {16777217, 1.0f, 16777217},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bet);
        EXPECT_EQ(BonusGameReward::coinsForBet(c.bet, c.betMultiplier), c.coins);
        // A fresh output per row, so its total is this one award and must agree with coinsForBet.
        GenericBonusGameOutput output;
        output.applyAward(c.bet, coinsBox(c.betMultiplier));
        EXPECT_EQ(output.getBonusGameReward().coins, c.coins);
    }
}

// The award is 1000 x 1.001 = 1001 coins. Scaling by 1.5 cuts fractions off instead of rounding
// them as the award does: 1501.5 becomes 1501, 4.5 free spins become 4 and 7.5 carried picks
// become 7. The jackpot index and the game mode are labels, not amounts, and stay as they are.
TEST_F(BonusLogicTest, TheOutcomeMultiplierScalesCurrencyTransitionCountsAndCarriedPicks) {
    GenericBonusGameOutput output;
    BonusGameBox box = coinsBox(1.001f);
    box.transitionReward.freeSpinCount = 3;
    box.nextRoundPicks = 5;
    box.bonusReward.jackpotIndex = 2;
    box.transitionReward.gameMode = "FreeSpins";
    output.applyAward(1000, box);
    output.applyOutcomeMultiplier(1.5f);
    EXPECT_EQ(output.getBonusGameReward().coins, 1501);
    EXPECT_EQ(output.getTransitionReward().freeSpinCount, 4);
    EXPECT_EQ(output.getAndResetNextRoundPicks(), 7);
    EXPECT_EQ(output.getAndResetNextRoundPicks(), 0);
    EXPECT_EQ(output.getBonusGameReward().jackpotIndex, 2);
    EXPECT_EQ(output.getTransitionReward().gameMode, "FreeSpins");

    GenericBonusGameOutput large;
    large.applyJackpotAward(16777217);
    large.applyOutcomeMultiplier(1.5f);
    EXPECT_EQ(large.getBonusGameReward().coins, 25165825) << "a float product would give 25,165,824";
}

TEST_F(BonusLogicTest, AWonJackpotOrGameModeStaysWhenLaterBoxesCarryNone) {
    GenericBonusGameOutput output;
    BonusGameBox jackpot;
    jackpot.bonusReward.jackpotIndex = 1;
    BonusGameBox mode;
    mode.transitionReward.gameMode = "FreeSpins";
    mode.transitionReward.freeSpinCount = 5;
    // Coins and free spins add up, but the jackpot index and game mode are replaced only by a box
    // that has one. The coins box comes last to show that its unset fields erase neither.
    output.applyAward(100, jackpot);
    output.applyAward(100, mode);
    output.applyAward(100, coinsBox(2.0f));
    EXPECT_EQ(output.getBonusGameReward().jackpotIndex, 1);
    EXPECT_EQ(output.getBonusGameReward().coins, 200);
    EXPECT_EQ(output.getTransitionReward().gameMode, "FreeSpins");
    EXPECT_EQ(output.getTransitionReward().freeSpinCount, 5);

    BonusGameBox otherMode;
    otherMode.transitionReward.gameMode = "Respins";
    output.applyAward(100, otherMode);
    EXPECT_EQ(output.getTransitionReward().gameMode, "Respins") << "a later game mode still replaces the first";
}

TEST_F(BonusLogicTest, TheLastLevelUpBoxOfARoundNamesTheNextRound) {
    GenericBonusGameOutput output;
    BonusGameBox toTwo;
    toTwo.levelUp = 2;
    BonusGameBox toThree;
    toThree.levelUp = 3;
    output.startRound();
    EXPECT_FALSE(output.isCurrentRoundResultValid());
    // The box naming round 3 comes first and the one naming round 2 last, so 2 is expected. The
    // plain box after them names no round and must not clear the index.
    output.applyAward(100, toThree);
    output.applyAward(100, toTwo);
    output.applyNextRoundAward(BonusGameBox{});
    EXPECT_TRUE(output.hasValidNextRoundIndex());
    EXPECT_EQ(output.getNextRoundIndexToPlay(), 2);
    EXPECT_TRUE(output.isCurrentRoundResultValid());
    output.finishRound();
    // Starting a round clears the named index, so an old level-up cannot lead on from the new
    // round. The count of rounds played grows on finish, not on start: two starts and one finish
    // give 1.
    output.startRound();
    EXPECT_FALSE(output.hasValidNextRoundIndex());
    EXPECT_EQ(output.getRoundsPlayed(), 1);

    BonusGameBox carried;
    carried.nextRoundOutcomeMultiplier = 2.0f;
    // The second box builds on the first instead of replacing it, leaving 4.0. After the read, 0
    // stands for no carried multiplier.
    output.applyNextRoundAward(carried);
    output.applyNextRoundAward(carried);
    EXPECT_EQ(output.getAndResetNextRoundOutcomeMultiplier(), 4.0f);
    EXPECT_EQ(output.getAndResetNextRoundOutcomeMultiplier(), 0.0f);
}

TEST_F(BonusLogicTest, RewardsAreValidWithAnyOneThingWon) {
    BonusGameReward jackpotOnly;
    jackpotOnly.jackpotIndex = 1;
    EXPECT_TRUE(jackpotOnly.isValidReward());
    EXPECT_FALSE(BonusGameReward{}.isValidReward());
    TransitionReward modeOnly;
    modeOnly.gameMode = "FreeSpins";
    EXPECT_TRUE(modeOnly.isValidReward());
    EXPECT_FALSE(TransitionReward{}.isValidReward());

    GenericBonusGameOutput output;
    engine::testing::expectViolation([&] { output.applyJackpotAward(0); }, "Coins have to be positive");
    engine::testing::expectViolation([&] { output.applyJackpotAward(-5); }, "Coins have to be positive");
    BonusGameReward reward;
    engine::testing::expectViolation([&] { reward.setCoins(0); }, "Coins have to be positive");
    // The total is exactly 5000, so the two refused calls above left nothing behind.
    output.applyJackpotAward(5000);
    EXPECT_EQ(output.getBonusGameReward().coins, 5000);
}

// Zero is refused along with negative values. The checks sit in the setters: code that writes the
// fields directly, as the boxes in these tests do, does not pass through them.
TEST_F(BonusLogicTest, BoxRewardSettersRefuseValuesThatAreNotPositive) {
    BonusGameBoxReward reward;
    engine::testing::expectViolation([&] { reward.setBetMultiplier(0.0f); }, "betMultiplier has to be positive");
    engine::testing::expectViolation([&] { reward.setGems(-1); }, "Gems has to be positive");
    engine::testing::expectViolation([&] { reward.setRubies(0); }, "Rubies has to be positive");
    engine::testing::expectViolation([&] { reward.setJackpotIndex(0); }, "JackpotIndex has to be positive");
    reward.setGems(7);
    EXPECT_EQ(reward.getGems(), 7);
}

TEST_F(BonusLogicTest, ARoundCountsItsPickOnlyWhilePicksAreLeft) {
    BonusRoundRewardValues values;
    EXPECT_EQ(values.currentPick, 1);
    values.picksLeft = 1;
    values.completesRoundLeft = 2;

    values.picksLeft -= 1;  // the strategy takes the pick before the reward
    BonusGameBox plain;
    plain.completesRound = true;
    // With picksLeft already at 0 the pick number stays at 1, while the completing box still
    // counts down from 2 to 1.
    values.applyBoxReward(plain);
    EXPECT_EQ(values.currentPick, 1) << "no pick left";
    EXPECT_EQ(values.completesRoundLeft, 1);

    BonusGameBox extra;
    extra.extraPicks = 2;
    extra.outcomeMultiplier = 1.5f;
    // The two extra picks are added before the pick number is decided, so picks are left again and
    // it moves from 1 to 2.
    values.applyBoxReward(extra);
    EXPECT_EQ(values.picksLeft, 2);
    EXPECT_EQ(values.totalPicks, 2);
    EXPECT_EQ(values.currentPick, 2);
    EXPECT_EQ(values.outcomeMultiplier, 1.5f);
}

}  // namespace
