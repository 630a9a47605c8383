/*
 * Plays whole bonus games through BonusGameSimulator::play and checks the coins, rounds and free
 * spins that come out. Games are parsed from JSON text and samples, or built as records with box()
 * and roundOf(). All of them use the bet kBet and the fixture's jackpot source. Draws come from
 * the shared BonusRandom sequence, which BonusPlayTest seeds before a test and resets after it;
 * tests that compare games seed it again themselves.
 */
#include <string>
#include <vector>

#include "BonusPlayTestSupport.h"
#include "bonusengine/simulation/BonusGameSimulator.h"

namespace {

constexpr int64_t kBet = 100;

class BonusGameSimulatorTest : public BonusPlayTest {
protected:
    // Passes the fixture's own jackpot source, so a test can read its restart count after the
    // game.
    GenericBonusGameOutput play(const std::vector<GenericBonusGameData>& rounds) {
        return BonusGameSimulator::play(rounds, kBet, 4, jackpot);
    }

    // Sets the pay and the weight alone; tests that need more, such as extra picks or a level-up,
    // change the returned copy.
    static BonusGameBox box(float betMultiplier, int32_t weight = 1) {
        BonusGameBox b;
        b.bonusReward.betMultiplier = betMultiplier;
        b.weight = weight;
        return b;
    }
    static GenericBonusGameData roundOf(GenericBonusGameType type, int32_t picks, std::vector<BonusGameBox> boxes) {
        GenericBonusGameData round;
        round.gameType = type;
        round.playerPicks = picks;
        round.boxes = std::move(boxes);
        return round;
    }

    // The source pays its amounts in turn, indexed modulo their number, so a single entry makes
    // each jackpot worth 25000. The list must not be empty, or that modulo would divide by zero.
    FixedJackpotSource jackpot{{25000}};
};

// The slots within a round are alike, so the result is the same whichever one the draw opens. The
// level-up game earns nothing in round 0 and 3 x 100 in round 1. The two picks with no level-up
// pay 2 x 100 and the wheel after them is not played. The win-all pays its three slots 100 each,
// counting the picked one once.
TEST_F(BonusGameSimulatorTest, FixedGamesPayExactly) {
    const struct Case {
        const char* name;
        std::string text;
        bool isTransition;
        int64_t coins;
        int32_t rounds;
        int32_t freeSpins;
    } cases[] = {
        {"one pick over equal boxes of 2.0 pays twice the bet",
         game({picks(1, R"([{"BetMultiplier": 2.0, "Instances": 6}])")}), false, 2 * kBet, 1, 0},
        {"a level-up box leads to the round it names",
         game({picks(1, R"([{"LevelUp": 1, "Instances": 3}])"), wheel(1, R"([{"BetMultiplier": 3}])")}), false,
         3 * kBet, 2, 0},
        {"a round that names no next round ends the game",
         game({picks(2, R"([{"BetMultiplier": 1, "Instances": 4}])"), wheel(1, R"([{"BetMultiplier": 3}])")}), false,
         2 * kBet, 1, 0},
        {"a jackpot box adds the source's amount once",
         game({wheel(1, R"([{"Jackpot": 1, "Instances": 3}])")}), false, 25000, 1, 0},
        {"a transition game yields its free spins",
         game({wheel(1, R"([{"FreeSpinCountProperty": 8, "Instances": 2}])")}), true, 0, 1, 8},
        {"a win-all pays every slot once",
         game({picks(1, R"([{"WinAll": true, "BetMultiplier": 1, "Instances": 3}])")}), false, 3 * kBet, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source lives through the whole loop and its counter only grows, so it is cleared
        // before a game.
        jackpot.restarts = 0;
        const GenericBonusGameOutput output = play(parse(c.text, c.isTransition));
        EXPECT_EQ(output.getBonusGameReward().coins, c.coins);
        EXPECT_EQ(output.getRoundsPlayed(), c.rounds);
        EXPECT_EQ(output.getTransitionReward().freeSpinCount, c.freeSpins);
        // Only the jackpot row expects 25000 coins, so that amount also marks the one game that
        // must restart the jackpot.
        EXPECT_EQ(jackpot.restarts, c.coins == 25000 ? 1 : 0);
    }
}

TEST_F(BonusGameSimulatorTest, PickRoundsOpenClosedSlotsAlikeWheelsDrawByWeight) {
    // Weight 9 on the 3x box: ignored by a pick round (the player sees closed boxes only),
    // followed by a wheel.
    constexpr int kGames = 4000;
    // Two closed slots are equally likely, which gives the 3x box 50 percent; a wheel gives it 9 /
    // (1 + 9) = 90 percent.
    const struct {
        GenericBonusGameType type;
        double share;
    } cases[] = {{GenericBonusGameType::PlayerPicks, 50.0}, {GenericBonusGameType::WheelSpin, 90.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::vector<GenericBonusGameData> rounds = {roundOf(c.type, 1, {box(1.0f), box(3.0f, 9)})};
        int high = 0;
        for (int i = 0; i < kGames; ++i) {
            high += play(rounds).getBonusGameReward().coins == 3 * kBet ? 1 : 0;
        }
        // Over 4000 games the standard deviation is about 0.8 points for a 50 percent share and
        // less for 90, so 2.5 leaves room for chance while still telling the two shares apart.
        EXPECT_NEAR(100.0 * high / kGames, c.share, 2.5);
    }
}

TEST_F(BonusGameSimulatorTest, ASeedReplaysTheSameGames) {
    const std::vector<GenericBonusGameData> rounds = parse(fixture("PlayerPicks.json"));
    std::vector<int64_t> first;
    std::vector<int64_t> second;
    for (std::vector<int64_t>* list : {&first, &second}) {
        // Seeded once per list and not per game, so the twenty games run on along one sequence and
        // have to consume the same number of draws both times.
        BonusRandom::seed(5);
        for (int i = 0; i < 20; ++i) list->push_back(play(rounds).getBonusGameReward().coins);
    }
    EXPECT_EQ(first, second);
}

// Games follow one another on a thread with the rounds' lists of the last one still there: a game
// of any kind or size played between leaves the next game's outcome what it is from the start.
TEST_F(BonusGameSimulatorTest, AGamePaysTheSameWhateverGamesWerePlayedBefore) {
    const char* const kinds[] = {"PlayerPicks.json", "PlayerMatches.json", "PlayerPicksUntilRoundOver.json",
                                 "AutoPick.json",    "WheelSpin.json",     "LevelUpChain.json"};
    std::vector<std::vector<GenericBonusGameData>> games;
    for (const char* kind : kinds) games.push_back(parse(fixture(kind)));
    // One pick opens all forty slots, so the game that follows it finds long lists with every slot
    // open.
    games.push_back(parse(game({picks(2, R"([{"WinAll": true, "BetMultiplier": 1, "Instances": 40}])")})));
    // Seeding right before the game leaves earlier games as the only thing that could change its
    // outcome.
    auto outcomeOf = [&](size_t index, unsigned seed) {
        BonusRandom::seed(seed);
        const GenericBonusGameOutput output = play(games[index]);
        return std::vector<int64_t>{output.getBonusGameReward().coins, output.getRoundsPlayed()};
    };
    for (size_t index = 0; index < games.size(); ++index) {
        SCOPED_TRACE(index);
        for (unsigned seed = 1; seed <= 5; ++seed) {
            const std::vector<int64_t> alone = outcomeOf(index, seed);
            for (size_t before = 0; before < games.size(); ++before) {
                // The result is dropped, as only what the game leaves behind matters. Seeds 101 to
                // 105 give it other draws than the compared game, which uses 1 to 5.
                outcomeOf(before, seed + 100);
                EXPECT_EQ(outcomeOf(index, seed), alone) << "after game " << before;
            }
        }
    }
}

TEST_F(BonusGameSimulatorTest, AWeightedRoundWhoseSelectorRunsDryEndsAsIfItsPicksWereUsed) {
    // The first pick can only draw this box, as the other weighs 0, and pays 100. It may not be
    // drawn again, so nothing is left for the second pick: the round ends normally with two of its
    // three picks unused.
    BonusGameBox once = box(1.0f);
    once.allowReselection = false;
    const GenericBonusGameOutput output =
        play({roundOf(GenericBonusGameType::AutoPick, 3, {once, box(5.0f, 0)})});
    EXPECT_EQ(output.getBonusGameReward().coins, kBet);
    EXPECT_EQ(output.getRoundsPlayed(), 1);
}

TEST_F(BonusGameSimulatorTest, GamesThatCannotEndStopWithAnError) {
    // Landing here uses one pick and gives one back, and the other sector weighs 0, so the count
    // of picks does not run out and the limit has to stop the round.
    BonusGameBox extra = box(0.0f);
    extra.extraPicks = 1;
    // Used in both rounds, so round 1 names itself; a third round would exceed the two that are
    // defined.
    BonusGameBox levelUp = box(0.0f);
    levelUp.levelUp = 1;
    // Both boxes need two copies, but the round holds one of each, so all slots open without a
    // match.
    BonusGameBox a = box(1.0f);
    a.playerMatches = 2;
    BonusGameBox b = box(2.0f);
    b.playerMatches = 2;
    const struct Case {
        const char* name;
        std::vector<GenericBonusGameData> rounds;
        std::string message;
    } cases[] = {
        {"a wheel landing on extra spins for ever",
         {roundOf(GenericBonusGameType::WheelSpin, 1, {extra, box(1.0f, 0)})},
         "A bonus round did not end within 100000 picks"},
        {"a round that names itself again and again",
         {roundOf(GenericBonusGameType::PlayerPicks, 1, {levelUp}), roundOf(GenericBonusGameType::PlayerPicks, 1,
                                                                           {levelUp})},
         "Rounds played cannot be more then the number of rounds defined"},
        {"a match round that opens every box without a match",
         {roundOf(GenericBonusGameType::PlayerMatches, 0, {a, b})}, "'matchedBoxes' cannot be empty here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::expectViolation([&] { play(c.rounds); }, c.message);
    }
}

}  // namespace
