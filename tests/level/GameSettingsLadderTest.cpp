/*
 * Pins the bet ladders a GameSettingsManager derives from its settings, both by star level and by
 * credits, with the queries built on them. SampleLadderTest reads the bundled sample through the
 * path provider, so its expected numbers depend on that file. LadderShapeTest instead edits a
 * settings text and builds a manager from it, which lets each test choose the list, step and
 * divisor that lead to one edge. Refused calls go through expectViolation, which names the rule
 * expected to fail.
 */
#include <vector>

#include "GameSettingsTestSupport.h"
#include "level/settings/GameSettingsJsonPathProvider.h"

namespace {

using Bets = std::vector<long long>;

// The bundled sample: [[100, 0], [200, 0], [500, 2], [1000, 5]], 500 more every 3 star levels.
class SampleLadderTest : public GameSettingsTest {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with a manager that has
    // not answered a query yet; the check for -1 in the cache test relies on that.
    GameSettingsManager manager{std::make_shared<GameSettingsJsonPathProvider>()};
};

// The initial bets open at star levels 0, 0, 2 and 5. After level 5 one bet is added for each 3
// full levels: level 7 adds none, level 8 adds 1500 and level 11 adds 2000.
TEST_F(SampleLadderTest, StarLadderGrowsWithTheStarLevel) {
    const struct {
        int firstStar;
        int lastStar;
        Bets bets;
    } cases[] = {
        {0, 1, {100, 200}},
        {2, 4, {100, 200, 500}},
        {5, 7, {100, 200, 500, 1000}},
        {8, 10, {100, 200, 500, 1000, 1500}},
        {11, 13, {100, 200, 500, 1000, 1500, 2000}},
    };
    for (const auto& range : cases) {
        // Both ends of a range are included, so a bet that opens one level too early or too late
        // fails here.
        for (int star = range.firstStar; star <= range.lastStar; ++star) {
            SCOPED_TRACE(star);
            EXPECT_EQ(manager.getValidBetsForPlayerStarLevel(star), range.bets);
            // The ladder ascends, so its last bet has to be the maximum.
            EXPECT_EQ(manager.getMaxBetForStars(star), range.bets.back());
        }
    }
}

// The cache holds one star level at a time. Asking for 2 replaces 8, so the last query has to
// rebuild the ladder and still give the same bets. -1 can mark the empty cache because negative
// star levels are refused.
TEST_F(SampleLadderTest, RepeatedStarLevelIsServedFromTheCache) {
    EXPECT_EQ(manager.getCachedStarLevel(), -1);
    const Bets first = manager.getValidBetsForPlayerStarLevel(8);
    EXPECT_EQ(manager.getCachedStarLevel(), 8);
    EXPECT_EQ(manager.getValidBetsForPlayerStarLevel(8), first);
    EXPECT_EQ(manager.getValidBetsForPlayerStarLevel(2), (Bets{100, 200, 500}));
    EXPECT_EQ(manager.getCachedStarLevel(), 2);
    EXPECT_EQ(manager.getValidBetsForPlayerStarLevel(8), first);
}

TEST_F(SampleLadderTest, MedianAndMaxBelowValue) {
    EXPECT_EQ(manager.getMedianBetForStars(5), 200);  // [100, 200, 500, 1000]: the lower middle
    EXPECT_EQ(manager.getMedianBetForStars(8), 500);  // five bets: the third
    EXPECT_EQ(manager.getMedianBetForStars(0), 100);
    // The bound is exclusive: with the five bets of star level 8, the value 500 gives 200 and 501
    // gives 500. If no bet is lower, as for 100 or 50, the answer is 0 and not a violation.
    const struct {
        long long value;
        long long expected;
    } below[] = {{100, 0}, {50, 0}, {101, 100}, {500, 200}, {501, 500}, {1000000, 1500}};
    for (const auto& entry : below) {
        SCOPED_TRACE(entry.value);
        EXPECT_EQ(manager.getMaxBetBelowValueForGivenStars(entry.value, 8), entry.expected);
    }
}

TEST_F(SampleLadderTest, SampleValuesAndQueryRules) {
    const GameSettingsData& data = manager.getGameSettingsData();
    EXPECT_EQ(data.startCredits, 1000000);
    EXPECT_EQ(data.startGems, 10);
    EXPECT_EQ(data.progressionMechanic, ProgressionMechanic::Nonlinear);
    // A range begins at its own level: 4 still gives 10 spins, while 5 already gives 20.
    EXPECT_EQ(manager.getLevelUpSpinsAtMaxBet(4), 10);
    EXPECT_EQ(manager.getLevelUpSpinsAtMaxBet(5), 20);
    EXPECT_EQ(manager.getLevelUpSpinsAtMaxBet(10), 40);
    // The limit is the sample's step times 10,000,000, so 500 gives 5,000,000,000. That exceeds 32
    // bits, hence the LL suffix.
    EXPECT_EQ(manager.getMaxBetLimit(), 5000000000LL);
    EXPECT_DOUBLE_EQ(manager.getNonlinearLevelUpRewardFactor(), 1.5);
    const SimulationSettingsData& simulation = manager.getSimulationSettingsData();
    EXPECT_EQ(simulation.simulatedSpinCount, 100000);
    EXPECT_EQ(simulation.simulationBetAmount, 100);
    EXPECT_EQ(simulation.runsTo0CoinsCount, 10);
    EXPECT_FLOAT_EQ(simulation.bigWinDataPercentile.bigWin, 50.0f);
    EXPECT_FLOAT_EQ(simulation.bigWinDataPercentile.megaramaWin, 10.0f);
    EXPECT_TRUE(manager.getGameplaySettingsData().delayBeforeWinAnimations.isCancelable);
    EXPECT_FLOAT_EQ(manager.getGameplaySettingsData().delayBeforeWinAnimations.duration, 0.5f);
    const SpinSettingsPerType& spin = manager.getGameplaySettingsData().spinSettingsPerType;
    EXPECT_EQ(spin.getSpinMechanic(), SpinMechanic::Regular);
    EXPECT_FLOAT_EQ(spin.getRegularSpinSettingsRegularSpinMechanic().getReelSettings().speed, 3000.0f);
    EXPECT_FLOAT_EQ(spin.getFastSpinSettingsRegularSpinMechanic().getReelSettings().speed, 4500.0f);
    // Star level 40 lies 35 levels past the last initial bet, which makes 11 full steps and a top
    // bet of 6500, so the check covers generated bets as well as listed ones.
    for (long long bet : manager.getValidBetsForPlayerStarLevel(40)) {
        EXPECT_EQ(bet % 10, 0) << bet;
    }

    expectViolation([&] { manager.getValidBetsForPlayerStarLevel(-1); }, "Player Star Level can't be negative");
    expectViolation([&] { manager.getValidBetCountForLevel(-1); }, "Level Number can't be negative");
    expectViolation([&] { manager.getMaxBetForStars(-1); }, "Player stars can't be negative");
    expectViolation([&] { manager.getMedianBetForStars(-1); }, "Player stars can't be negative");
    // A value of 0 is refused, whereas a positive value below the lowest bet is answered with 0.
    expectViolation([&] { manager.getMaxBetBelowValueForGivenStars(0, 1); }, "Max bet value should be positive");
    // An exit point missing from the settings is a violation; no default probability stands in for
    // it.
    expectViolation([&] { manager.getMeterActivationProbabilityForExitPoint(3); },
                    "No probability of meter activation is defined for exit point value 3");
    // The bound itself is already too large, so the highest count allowed is one less.
    expectViolation([&] { manager.getBetsOfCount(GameSettingsManager::m_maxValidBetCount); },
                    "Bet count size is too large");
    // A star level so high that its count passes the bound meets the bound's rule.
    expectViolation([&] { manager.getValidBetsForPlayerStarLevel(2000000000); }, "Bet count size is too large");
}

// Each test starts from a SettingsText whose defaults form valid settings and replaces just the
// parts that matter to it.
class LadderShapeTest : public GameSettingsTest {};

TEST_F(LadderShapeTest, WithoutIncrementTheLadderStopsAtTheInitialList) {
    SettingsText text;
    text.validBets = R"({"InitialList": [[100, 0], [200, 3]]})";
    auto manager = managerFor(text.str());
    EXPECT_EQ(manager->getValidBetsForPlayerStarLevel(2), (Bets{100}));
    EXPECT_EQ(manager->getValidBetsForPlayerStarLevel(3), (Bets{100, 200}));
    EXPECT_EQ(manager->getValidBetsForPlayerStarLevel(500), (Bets{100, 200}));
    // With no increment there is nothing to grow by, so a request for 7 bets returns the two
    // listed ones and breaks no rule.
    EXPECT_EQ(manager->getBetsOfCount(7), (Bets{100, 200}));
}

TEST_F(LadderShapeTest, BelowEveryMinimumStarLevelTheLadderIsEmpty) {
    SettingsText text;
    // StartingStars is 2 because the parser demands at least one bet at the starting level, and
    // the first bet here opens at 2. With a start of 0 the settings would be refused before the
    // test could ask for an empty ladder.
    text.common = R"("StartCredits": 1000, "StartGems": 5, "StartingStars": 2, "StartingXp": 0,
                     "LevelUpBetAmountPercentage": 10.0)";
    text.validBets = R"({"InitialList": [[100, 2], [200, 4]]})";
    auto manager = managerFor(text.str());
    EXPECT_TRUE(manager->getValidBetsForPlayerStarLevel(1).empty());
    EXPECT_EQ(manager->getValidBetsForPlayerStarLevel(2), (Bets{100}));
    // An empty ladder is a proper answer to the ladder query, but the median and the maximum have
    // no value without a bet, so they refuse it.
    expectViolation([&] { manager->getMedianBetForStars(0); }, "!validBets.empty()");
    expectViolation([&] { manager->getMaxBetForStars(1); }, "!validBets.empty()");
}

TEST_F(LadderShapeTest, MaximumBetLimitCutsTheStarLadderShort) {
    // Limit 10 x 10,000,000: the ladder cannot reach the count the star level asks for.
    SettingsText text;
    // One step from 99,999,990 lands exactly on the limit of 100,000,000, which is still allowed.
    // Star level 2 asks for a third bet, 100,000,010, which would pass it.
    text.validBets = R"({"InitialList": [[99999990, 0]], "BetSequenceIncrement": 10, "BetIncrementAfterLevels": 1})";
    auto manager = managerFor(text.str());
    EXPECT_EQ(manager->getValidBetsForPlayerStarLevel(1), (Bets{99999990, 100000000}));
    // Here the shortfall is a violation, unlike a ladder without an increment, which simply stays
    // short.
    expectViolation([&] { manager->getValidBetsForPlayerStarLevel(2); }, "bets.size() == count");
}

TEST_F(LadderShapeTest, CreditsLadder) {
    // Divisor 10: the credits give the limit credits / 10.
    SettingsText text;
    // All minimum star levels are 0, because the credits ladder is bounded by the credits alone.
    // Steps of 300 start from the last initial bet that fits the limit: 8000 credits give 800, so
    // 1000 is dropped and 500 + 300 closes the ladder.
    text.validBets = R"({"InitialList": [[100, 0], [200, 0], [500, 0], [1000, 0]], "BetSequenceIncrement": 300,
                         "BetIncrementAfterLevels": 1, "MaxBetCreditsDivisor": 10.0})";
    auto manager = managerFor(text.str());
    const struct {
        long long credits;
        Bets bets;
    } cases[] = {
        {8000, {100, 200, 500, 800}},
        {5000, {100, 200, 500}},  // the limit equals an initial bet: the ladder ends there
        {5999, {100, 200, 500}},  // 599: one step more would pass it
        {16000, {100, 200, 500, 1000, 1300, 1600}},
        {1000, {100}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.credits);
        EXPECT_EQ(manager->getValidBetsForCredits(entry.credits), entry.bets);
    }
    EXPECT_EQ(manager->getMaxBetForCredits(8000), 800);
    // Beyond the maximum bet limit (300 x 10,000,000) the limit caps the credits' share.
    EXPECT_EQ(manager->getMaxBetForCredits(1000000000000LL), 3000000000LL);

    expectViolation([&] { manager->getValidBetsForCredits(0); }, "credits > 0LL");
    // 999 credits give a limit of 99, below the lowest bet of 100. That is refused instead of
    // giving an empty ladder.
    expectViolation([&] { manager->getValidBetsForCredits(999); },
                    "Credit based valid bet max value is lower than min valid bet");
}

TEST_F(LadderShapeTest, ALongCreditsLadderIsComputedBetByBet) {
    // Divisor 20, step 500: 342 billion credits reach the limit 500 x 10,000,000, ten million
    // bets, each the one before plus the step.
    SettingsText text;
    text.validBets = R"({"InitialList": [[100, 0], [200, 0], [500, 0], [1000, 0]], "BetSequenceIncrement": 500,
                         "BetIncrementAfterLevels": 1, "MaxBetCreditsDivisor": 20.0})";
    auto manager = managerFor(text.str());
    const BetLadder ladder = manager->getValidBetsForCredits(342000000000LL);
    // 1000 to 5,000,000,000 in steps of 500 makes 9,999,998 bets after the four initial ones.
    // ASSERT stops the test on a wrong size, before the lines below index into the ladder.
    ASSERT_EQ(ladder.size(), 4u + 9999998u);
    EXPECT_EQ(ladder[2], 500);
    EXPECT_EQ(ladder[3], 1000);
    EXPECT_EQ(ladder[4], 1500);
    EXPECT_EQ(ladder[ladder.size() - 2], 4999999500LL);
    EXPECT_EQ(ladder.back(), 5000000000LL);
    // Indexes 0 to 3 are the initial bets, 4 is 1500 and 5 is 2000. A value that is not on a step,
    // such as 2100, yields the size as its index, so callers must compare with size() before using
    // the result.
    EXPECT_EQ(ladder.indexOf(2000), 5u);
    EXPECT_EQ(ladder.indexOf(2100), ladder.size());
    // The same ladder as the short one of a smaller balance, up to where that one ends.
    const BetLadder shorter = manager->getValidBetsForCredits(60000);
    // 60000 / 20 gives the limit 3000, which falls on a step and is therefore the last bet.
    EXPECT_EQ(shorter, (Bets{100, 200, 500, 1000, 1500, 2000, 2500, 3000}));
    for (size_t i = 0; i < shorter.size(); ++i) EXPECT_EQ(ladder[i], shorter[i]) << i;
}

TEST_F(LadderShapeTest, CreditsLadderNeedsSortedBetsAndADivisor) {
    SettingsText text;
    // 500 stands before 200. The manager is still built from this list; the order is checked when
    // a credits ladder is asked for.
    text.validBets = R"({"InitialList": [[100, 0], [500, 0], [200, 0]], "BetSequenceIncrement": 100,
                         "BetIncrementAfterLevels": 1, "MaxBetCreditsDivisor": 10.0})";
    auto unsorted = managerFor(text.str());
    expectViolation([&] { unsorted->getValidBetsForCredits(10000); }, "initialValidBetList should be sorted");

    // The default text has no divisor, which is read as 0. Both credits queries divide by it, so
    // both must refuse it first.
    auto withoutDivisor = managerFor(SettingsText().str());
    expectViolation([&] { withoutDivisor->getValidBetsForCredits(10000); }, "maxBetCreditsDivisor > 0.0f");
    expectViolation([&] { withoutDivisor->getMaxBetForCredits(10000); }, "maxBetCreditsDivisor > 0");
}

TEST_F(LadderShapeTest, CreditsLimitDividesInSinglePrecision) {
    // 16,777,217 is the first whole number a float cannot hold: it reads as 16,777,216.
    SettingsText text;
    // Divisor 1.0 leaves the rounding as the sole change to the number, and the limit of 10 x
    // 10,000,000 is too high to cap it. The result, 16,777,216, is not a multiple of 10, so this
    // query returns the credits' share itself and not the nearest bet.
    text.validBets = R"({"InitialList": [[10, 0]], "BetSequenceIncrement": 10, "BetIncrementAfterLevels": 1,
                         "MaxBetCreditsDivisor": 1.0})";
    auto manager = managerFor(text.str());
    EXPECT_EQ(manager->getMaxBetForCredits(16777217), 16777216);
}

}  // namespace
