/*
 * Checks that the tile generator's fast table lookups draw the same tiles as a plain walk over
 * running weight totals, and that loading a tile list applies its weighting rules. A test builds a
 * list, hands its address to setCurrentTiles, and then draws or inspects the tables made from it.
 * Results point back into that list, so it has to outlive the draws. Two ways of drawing are
 * compared by starting both from the same random state, either by seeding again or by copying and
 * restoring the shared engine. RecordedDraws listens to the random calls while it is in scope,
 * which lets a test tie a result to the number behind it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "level/extraflags/StackedSingleExtraFlag.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "spin/tiles/ReplacedByTransformProperty.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/TransformerTileProperty.h"
#include "SpinTestSupport.h"

namespace {

using Type = TileProperty::Type;

// Holds the reference answer for a draw and the list of numbers worth trying, so each comparison
// with the generator uses the same definition of a correct pick.
class TileGeneratorTest : public SeededSpinTest {
protected:
    // The walk a draw must agree with: first tile whose running total exceeds r, else the last.
    static size_t walk(const ProbabilitieContainer& weights, double r) {
        // The sum runs in double over the stored weights in list order. Another order or a
        // narrower type would round differently and move the boundaries being compared.
        double total = 0.0;
        for (size_t i = 0; i < weights.size(); ++i) {
            total += weights[i].second;
            // The comparison is strict, so a number equal to a running total belongs to a later
            // tile. With weights 1, 0, 2 and r = 1.0, the first two totals are both 1 and are
            // passed over, and index 2 is returned. A zero weight therefore never wins here.
            if (r < total) {
                return i;
            }
        }
        // Reached when r is at or past the totals, or is NaN, since no comparison with NaN is
        // true. The weights must not be empty, because size() - 1 would wrap around.
        return weights.size() - 1;
    }

    // Where a draw is most likely to leave the walk: every running total exactly and a hair
    // either side, the ends of the range, and a NaN.
    static std::vector<double> edgeValues(const ProbabilitieContainer& weights, double sum) {
        // The value just below the sum is the largest number a draw short of the sum can give, and
        // the sum itself should fall through to the last tile when the totals only rise.
        std::vector<double> edges{0.0, sum, std::nextafter(sum, 0.0), std::nan("")};
        double total = 0.0;
        for (const auto& weight : weights) {
            total += weight.second;
            // 1e9 only gives nextafter an upward direction for the finite totals used here. An
            // infinite total steps down to the largest finite double instead.
            edges.insert(edges.end(), {total, std::nextafter(total, 0.0), std::nextafter(total, 1e9)});
        }
        return edges;
    }

    // Starts without tiles, so each test loads its own list before drawing from it.
    TileGenerator generator;
};

// Awkward float weights, zero teaser weights (the mega tile), boosted teaser weights and a
// negatively boosted one that makes the running totals fall, on reels of different lengths.
TEST_F(TileGeneratorTest, BinarySearchDrawsEqualTheWalk) {
    // At 1.0 the mega tile still weighs nothing in the teaser table. At -0.5 reel 0 has teaser
    // weights of about -0.05, 0, 0.333, -0.00000005 and 2.2, so the totals start below zero and
    // dip again at the fourth tile, where a plain binary search over them could go wrong.
    for (double multiplier : {1.0, 2.5, -0.5}) {
        SCOPED_TRACE(multiplier);
        std::vector<SlotTile> tiles{
            makeTile(1, "A", {0.1f, 3.7f, 1e-3f}),
            makeMegaTile(2, "Giant", {12.0f, 0.0f, 0.333f}, 2, 2),
            makeTile(3, "B", {0.333f, 0.0f, 7.25f}),
            makeTile(4, "C", {1e-7f, 5.5f, 0.9f}),
            makeTile(5, "D", {2.2f, 0.01f, 3.0f}),
        };
        // These marks have to be set before setCurrentTiles, which computes the teaser weights. C
        // is boosted on all three reels as a wild, A only on reels 0 and 2.
        tiles[3].extraFlags.isWild = true;
        tiles[0].isMostHighValueSymbol = {true, false, true};
        // The multiplier goes in before the tiles, because the teaser weights are worked out while
        // the list is loaded.
        generator.setTeaserStripMultiplier(multiplier);
        generator.setCurrentTiles(&tiles);
        const SlotTileProbabilities& probabilities = generator.getSlotTileProbabilities();
        for (int reel = 0; reel < 3; ++reel) {
            for (bool teaser : {false, true}) {
                const ProbabilitieContainer& weights = probabilities.getProbabilityContainerForReel(reel, teaser);
                const double sum = probabilities.getSumOfProbabilitiesForReel(reel, teaser);
                std::vector<double> edges = edgeValues(weights, sum);
                // Twice the sum lies beyond the last total, so the search must end on the last
                // index and not run off the table.
                edges.push_back(sum * 2.0);  // past the end
                for (double r : edges) {
                    EXPECT_EQ(probabilities.findTileIndex(reel, teaser, r), walk(weights, r)) << reel << " " << r;
                }
                // Seeding again before the second draw gives both ways the same random number, so
                // any difference comes from the lookup. The results are compared as pointers,
                // which also shows that both refer to the same tile object.
                for (uint32_t seed = 0; seed < 300; ++seed) {
                    RandomNumberGenerator::seed(seed);
                    const SlotTile* drawn = generator.generateTile(reel, teaser, probabilities);
                    RandomNumberGenerator::seed(seed);
                    EXPECT_EQ(drawn,
                              TileGenerator::generateRandomTile(probabilities.getTilesForReel(reel), sum, weights));
                }
            }
        }
    }
}

// The bit table of a reel picks what the floating draw picks from the same two outputs: at
// every step and either side of it, at both ends and at many numbers between, for awkward
// weights, a zero weight and a reel of one tile.
TEST_F(TileGeneratorTest, DrawsReadFromTheOutputBitsEqualTheFloatingDraws) {
    std::vector<SlotTile> tiles{
        makeTile(1, "A", {0.1f, 3.7f, 5.0f}),     makeTile(2, "B", {12.0f, 0.0f, 0.0f}),
        makeTile(3, "C", {0.333f, 1e-7f, 0.0f}),  makeTile(4, "D", {1e-7f, 5.5f, 0.0f}),
        makeTile(5, "E", {2.2f, 0.01f, 0.0f}),
    };
    // Weights of 0 keep a tile off that reel, so reel 1 draws from A, C, D and E, and reel 2 from
    // A alone.
    generator.setCurrentTiles(&tiles);
    const std::vector<TileGenerator::ReelDraws>& reels = generator.getReelDraws();
    ASSERT_EQ(reels.size(), 3u);
    // Splits a 64-bit number into the two 32-bit outputs a draw consumes, low half first: 1 << 63
    // becomes {0, 0x80000000}. Comparing addresses demands the very same table entry, not merely
    // an equal one.
    auto same = [](const TileGenerator::ReelDraws& draws, uint64_t number) {
        const uint32_t outputs[2] = {static_cast<uint32_t>(number), static_cast<uint32_t>(number >> 32)};
        return &TileGenerator::drawEntryFromOutputBits(draws, outputs) ==
               &TileGenerator::drawEntryFromOutputs(draws, outputs);
    };
    for (size_t reel = 0; reel < reels.size(); ++reel) {
        SCOPED_TRACE(reel);
        const TileGenerator::ReelDraws& draws = reels[reel];
        // Asserted rather than expected, because the loop below dereferences the pointer.
        ASSERT_NE(draws.bits, nullptr);
        // The smallest and largest numbers and the one with only the top bit set, where a wrong
        // shift or a signed comparison would show.
        std::vector<uint64_t> numbers{0, 1, ~uint64_t{0}, ~uint64_t{0} - 1, uint64_t{1} << 63};
        for (size_t step = 0; step < draws.bits->stepCount; ++step) {
            const uint64_t at = draws.bits->tops[step];
            // The arithmetic is unsigned, so a step at 0 or at the maximum wraps to the opposite
            // end, which is still a valid number to try.
            numbers.insert(numbers.end(), {at, at - 1, at + 1});
        }
        // A fixed seed keeps the 20000 extra numbers the same on each run, so a failure can be
        // repeated.
        std::mt19937_64 random(7);
        for (int i = 0; i < 20000; ++i) numbers.push_back(random());
        for (uint64_t number : numbers) {
            EXPECT_TRUE(same(draws, number)) << number;
        }
    }
    EXPECT_EQ(reels[2].bits->stepCount, 0u);  // only A can be drawn there
}

// Reels longer than a short list (searched rather than counted), a reel with a falling total and
// one whose total is infinite (a draw there can be NaN, which the walk answers with the last tile).
TEST_F(TileGeneratorTest, LongReelsAndUnusualTotalsDrawAsTheWalk) {
    // Infinity enters one running total and stays there: the total is infinite from index 3 onward
    // on reel 2.
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<SlotTile> tiles;
    for (int index = 0; index < 24; ++index) {
        // The weights cycle from 0.01 to 2.23, and the added 0.01 keeps index % 7 == 0 from
        // producing a zero weight. On reel 1 the total reaches about 3.75 after index 4 and falls
        // to about 3.55 at index 5.
        const float weight = 0.37f * static_cast<float>(index % 7) + 0.01f;
        tiles.push_back(makeTile(index + 1, "T" + std::to_string(index),
                                 {weight, index == 5 ? -0.2f : weight, index == 3 ? infinity : weight}));
    }
    // Filled by hand instead of through a generator, so these totals reach the search without the
    // checks made by setCurrentTiles. The reels are set up first, since the additions below
    // address them by index.
    SlotTileProbabilities probabilities;
    probabilities.resetProbabilityContainers(3);
    for (const SlotTile& tile : tiles) {
        for (size_t reel = 0; reel < 3; ++reel) {
            probabilities.addSlotTileProbabilityToReel(reel, tile, tile.probabilities[reel]);
        }
    }
    for (int reel = 0; reel < 3; ++reel) {
        SCOPED_TRACE(reel);
        const ProbabilitieContainer& weights = probabilities.getProbabilityContainerForReel(reel, false);
        const double sum = probabilities.getSumOfProbabilitiesForReel(reel, false);
        // On the infinite reel the largest finite double picks index 3, the first infinite total.
        // Infinity itself is not below infinity, so it falls through to index 23, as NaN does.
        for (double r : edgeValues(weights, sum)) {
            EXPECT_EQ(probabilities.findTileIndex(reel, false, r), walk(weights, r)) << r;
        }
    }
}

TEST_F(TileGeneratorTest, AMegaTilePaysIntoOutcomesButNotIntoTeaserStrips) {
    std::vector<SlotTile> tiles{
        makeTile(1, "Plain", {1.0f, 1.0f}),
        makeMegaTile(2, "Giant", {2.0f, 2.0f}, 2, 2),
        makeTile(3, "Wild", {2.0f, 2.0f}),
        makeStackedTile(4, "Flat", {1.0f, 1.0f}, {1}),
    };
    // The wild and the stacked tile count as teaser tiles on both reels, while Plain counts only
    // on reel 1, where it is marked as most valuable.
    tiles[2].extraFlags.isWild = true;
    tiles[0].isMostHighValueSymbol = {false, true};
    generator.setTeaserStripMultiplier(3.0);
    generator.setCurrentTiles(&tiles);
    const SlotTileProbabilities& all = generator.getSlotTileProbabilities();
    // Plain outcomes use the weights as given, the mega tile included: 1 + 2 + 2 + 1 = 6.
    EXPECT_EQ(all.getProbabilityContainerForReel(0, false),
              (ProbabilitieContainer{{1, 1.0f}, {2, 2.0f}, {3, 2.0f}, {4, 1.0f}}));
    // On reel 0 Plain keeps 1, Giant drops to 0, Wild becomes 2 * 3 = 6 and Flat 1 * 3 = 3, which
    // adds up to 10. Giant keeps its place with weight 0, so indices match the plain table.
    EXPECT_EQ(all.getProbabilityContainerForReel(0, true),
              (ProbabilitieContainer{{1, 1.0f}, {2, 0.0f}, {3, 6.0f}, {4, 3.0f}}));
    // Plain is a most valuable symbol on this reel, so its weight is tripled here as well.
    EXPECT_EQ(all.getProbabilityContainerForReel(1, true),
              (ProbabilitieContainer{{1, 3.0f}, {2, 0.0f}, {3, 6.0f}, {4, 3.0f}}));
    EXPECT_EQ(all.getSumOfProbabilitiesForReel(0, false), 6.0);
    EXPECT_EQ(all.getSumOfProbabilitiesForReel(0, true), 10.0);
    EXPECT_EQ(all.getReelIndicesWithTeaserStripTiles(), (std::set<size_t>{0, 1}));
    // The multiplier passed in is 2.0, not the stored 3.0: a mega tile gets 0 whatever the boost.
    EXPECT_EQ(generator.getTeaserStripProbabiltyForTile(tiles[1], 0, 2.0), 0.0);
    // Fillers: only tiles that are never taller than one row.
    const SlotTileProbabilities& fillers = generator.getShortSlotTileProbabilities();
    // Giant is two rows high and is left out altogether rather than given weight 0. Flat stays
    // although it carries a stacked flag, because its only height is 1.
    EXPECT_EQ(fillers.getProbabilityContainerForReel(1, false),
              (ProbabilitieContainer{{1, 1.0f}, {3, 2.0f}, {4, 1.0f}}));
    // Repeated because the draws are random: a single one could miss Giant by luck even if its
    // weight were not 0.
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(generator.generateSimulationTile(0, true).getTile(), &tiles[1]);
        EXPECT_EQ(generator.generateShortSimulationTile(1, false).getHeight(), 1);
    }
}

TEST_F(TileGeneratorTest, MultiplierOneBoostsNothingAndStillValidates) {
    std::vector<SlotTile> tiles{makeTile(1, "Plain", {1.0f, 2.0f}), makeTile(2, "Wild", {3.0f, 1.0f})};
    tiles[1].extraFlags.isWild = true;
    tiles[0].isMostHighValueSymbol = {true, true};
    // No multiplier is set, so this also fixes the default at 1. Wild and most valuable tiles are
    // present, yet no reel is listed as having teaser tiles, and the equal sums are accepted
    // because the rule against them applies only to other multipliers.
    generator.setCurrentTiles(&tiles);
    const SlotTileProbabilities& all = generator.getSlotTileProbabilities();
    EXPECT_TRUE(all.getReelIndicesWithTeaserStripTiles().empty());
    for (int reel = 0; reel < 2; ++reel) {
        EXPECT_EQ(all.getSumOfProbabilitiesForReel(reel, true), all.getSumOfProbabilitiesForReel(reel, false));
    }
}

TEST_F(TileGeneratorTest, TileSetsBreakingTheRulesStopLoading) {
    // Each case names a tile list, the multiplier to load it with and the message expected. The
    // list comes from a function so that a case can adjust flags after building its tiles.
    struct Case {
        const char* what;
        std::function<std::vector<SlotTile>()> tiles;
        double multiplier;
        const char* message;
    };
    const Case cases[] = {
        {"empty reel",
         [] {
             // Reel 1 has a single tile of weight 0, so nothing could be drawn there.
             return std::vector<SlotTile>{makeTile(1, "A", {1.0f, 0.0f})};
         },
         1.0, "Sum of probabilities should be greater than 0.0."},
        {"no one-row tile on a reel",
         [] {
             // Reel 1 has a plain sum of 1, but its only tile is two rows high. The table of
             // one-row fillers is therefore empty for that reel, and the same message is raised
             // for it.
             return std::vector<SlotTile>{makeTile(1, "A", {1.0f, 0.0f}), makeStackedTile(2, "T", {1.0f, 1.0f}, {2})};
         },
         1.0, "Sum of probabilities should be greater than 0.0."},
        {"only mega tiles on a reel",
         [] {
             // This mega tile is two wide but one row high, so it satisfies both the plain and the
             // filler sums. Only the teaser sum of reel 1 is 0.
             return std::vector<SlotTile>{makeTile(1, "A", {1.0f, 0.0f}), makeMegaTile(2, "G", {1.0f, 1.0f}, 2, 1)};
         },
         1.0, "Sum of teaser probabilities should be greater than 0.0."},
        {"boosted and plain sums equal",
         [] {
             // The boost and the mega tile's loss cancel out: the plain sum is 1 + 1 + 1 = 3 and
             // the teaser sum is 1 + 2 + 0 = 3.
             std::vector<SlotTile> tiles{makeTile(1, "A", {1.0f}), makeTile(2, "W", {1.0f}),
                                         makeMegaTile(3, "G", {1.0f}, 1, 1)};
             tiles[1].extraFlags.isWild = true;
             return tiles;
         },
         2.0,
         "Sum of teaser probabilities and sum of probabilities should not be equal for non 1 teaser multiplier if any "
         "tile with teaser strip on reel."},
        {"mystery without a replacer",
         [] {
             // The mystery tile cannot replace itself, and the notSubstituteWild flag rules out
             // the other tile, so no candidate is left.
             std::vector<SlotTile> tiles{makeMysteryTile(1, "M", {1.0f}), makeTile(2, "R", {1.0f})};
             tiles[1].extraFlags.notSubstituteWild = true;
             return tiles;
         },
         1.0, "Sum of mystery replacing tile probabilities should be greater than 0.0."},
        {"replacer without weight",
         [] {
             // Both reels have a positive sum thanks to A. It is Z, with no weight on either reel,
             // that is refused.
             return std::vector<SlotTile>{makeTile(1, "A", {1.0f, 1.0f}), makeTile(2, "Z", {0.0f, 0.0f})};
         },
         1.0, "Tiles which has 0 probability for all reels should be excluded from tile set during parsing."},
        {"no tiles", [] { return std::vector<SlotTile>{}; }, 1.0, "currTiles should not be empty"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const std::vector<SlotTile> tiles = testCase.tiles();
        // A new generator for each case, so nothing loaded or set by an earlier case can affect
        // the result.
        TileGenerator fresh;
        fresh.setTeaserStripMultiplier(testCase.multiplier);
        expectViolation([&] { fresh.setCurrentTiles(&tiles); }, testCase.message);
    }
    // A null list has its own message, separate from that of an empty one.
    expectViolation([&] { generator.setCurrentTiles(nullptr); }, "currTiles should not be Null.");
}

TEST_F(TileGeneratorTest, DrawsWithBrokenArgumentsStop) {
    std::vector<SlotTile> tiles{makeTile(1, "A", {1.0f}), makeTile(2, "B", {1.0f})};
    // Kept out of the loaded list on purpose: without a mystery tile among the current tiles no
    // replacer has been chosen, so converting this one must stop.
    const SlotTile mystery = makeMysteryTile(3, "M", {1.0f});
    generator.setCurrentTiles(&tiles);
    // Matches the ids 1 and 2 in order. The cases below break one argument at a time against it.
    const std::vector<const SlotTile*> two{&tiles[0], &tiles[1]};
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { generator.generateSimulationTileFromSlotTile(nullptr); },
         "generateSimulationTileFromSlotTile is called with nullptr"},
        {[&] { generator.generateSimulationTileFromSlotTile(&mystery); }, "No any mystery tile in the grid"},
        {[&] {
             TileGenerator::generateRandomTile({}, 1.0, {{1, 1.0f}});
         },
         "currTiles should not be empty"},
        {[&] { TileGenerator::generateRandomTile(two, 1.0, {}); }, "currTiles should not be empty"},
        {[&] {
             TileGenerator::generateRandomTile(two, 1.0, {{1, 1.0f}});
         },
         "currTiles and  probabilitieContainer should have same size"},
        {[&] {
             // The sizes and the sum are right and only the order is swapped. Tiles and weights
             // are paired by position, so the ids must line up; otherwise a weight would be
             // applied to the wrong tile.
             TileGenerator::generateRandomTile(two, 2.0, {{2, 1.0f}, {1, 1.0f}});
         },
         "Tile id should be the same as stored in probabilities container."},
        {[&] { generator.generateSimulationTile(1, false); }, "Reel index is out of range"},
    };
    // The last case asks for reel 1 while the tiles have weights for reel 0 only, which is the
    // first index out of range.
    for (const auto& [action, message] : cases) {
        SCOPED_TRACE(message);
        expectViolation(action, message);
    }
}

// One replacer per outcome, each replaced place with its own drawn height; the result shows split
// when the mystery tile is split.
TEST_F(TileGeneratorTest, AllMysteryTilesOfAnOutcomeBecomeOneReplacer) {
    std::vector<SlotTile> tiles{makeMysteryTile(1, "Mask", {1.0f, 1.0f}), makeTile(2, "Lute", {2.0f, 1.0f}),
                                makeTile(3, "Harp", {1.0f, 2.0f})};
    // The heights and the split belong to the mystery tile. Lute and Harp are plain, so a height
    // above 1 or a split in the results can only come from here.
    tiles[0].extraFlags.stackedSingleExtraFlag =
        std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{1, 2, 3}});
    generator.setCurrentTiles(&tiles);
    // Loading already picks a replacer, so a mystery tile can be drawn before the first
    // regeneration.
    ASSERT_NE(generator.getCurrentMysteryReplacingSlotTile(), nullptr);
    std::set<const SlotTile*> replacers;
    std::set<int> heights;
    for (int outcome = 0; outcome < 40; ++outcome) {
        // The one call that changes the replacer. The six places that follow must all show the
        // tile chosen here, while their heights may differ.
        generator.reGenerateMysteryReplacingSlotTile();
        const SlotTile* replacer = generator.getCurrentMysteryReplacingSlotTile();
        replacers.insert(replacer);
        for (int place = 0; place < 6; ++place) {
            const SimulationTile tile = generator.generateSimulationTileFromSlotTile(&tiles[0]);
            EXPECT_EQ(tile.getTile(), replacer);
            EXPECT_TRUE(tile.isSplit());
            // Goes the other way: from the replaced tile back to the mystery tile it covered, with
            // the height drawn for it, so both views fill the same rows.
            const SimulationTile mystery = generator.generateReplacedMysteryTile(tile);
            EXPECT_EQ(mystery.getTile(), &tiles[0]);
            EXPECT_EQ(mystery.getHeight(), tile.getHeight());
            heights.insert(tile.getHeight());
        }
    }
    // Over 40 outcomes and 240 places both replacers and all three heights are expected to turn
    // up, so the equalities above are not met by one repeated result.
    EXPECT_EQ(replacers, (std::set<const SlotTile*>{&tiles[1], &tiles[2]}));
    EXPECT_EQ(heights, (std::set<int>{1, 2, 3}));
    // The mystery tile itself is missing from the candidates, and the rest keep their order in the
    // loaded list.
    EXPECT_EQ(generator.getMysteryReplacingTiles(), (std::vector<const SlotTile*>{&tiles[1], &tiles[2]}));
}

// Many replacers of awkward weights: the replacer read through the totals' table (no recorder)
// is the one the walk over the totals gives (a recorder listening), from the same draws, with
// the generator's refills falling anywhere among them.
TEST_F(TileGeneratorTest, TheMysteryReplacerReadFromItsOutputsIsTheWalksReplacer) {
    std::vector<SlotTile> tiles{makeMysteryTile(1, "Mask", {1.0f, 1.0f, 1.0f})};
    // The last tile has weight on one reel only. That is enough to load it and to make it a
    // possible replacer.
    const std::vector<std::vector<float>> weights{{0.1f, 3.7f, 5.0f}, {12.0f, 0.0f, 0.0f}, {0.333f, 1e-7f, 0.0f},
                                                  {1e-7f, 5.5f, 0.0f}, {2.2f, 0.01f, 7.0f}, {0.0f, 0.0f, 0.5f}};
    for (size_t tile = 0; tile < weights.size(); ++tile) {
        tiles.push_back(makeTile(static_cast<int>(tile) + 2, "T" + std::to_string(tile), weights[tile]));
    }
    generator.setCurrentTiles(&tiles);
    std::set<const SlotTile*> replacers;
    for (int outcome = 0; outcome < 3000; ++outcome) {
        // Copies the engine by value, so the second way can start from exactly the state the first
        // one had.
        const random_detail::Mt19937 before = random_detail::sharedEngine;
        generator.reGenerateMysteryReplacingSlotTile();
        const SlotTile* fromOutputs = generator.getCurrentMysteryReplacingSlotTile();
        random_detail::Mt19937 afterOutputs = random_detail::sharedEngine;
        // Without this the recorded draw would continue from later outputs and the two replacers
        // could differ by chance.
        random_detail::sharedEngine = before;
        {
            // The inner scope ends the recorder before the next outcome, whose first draw must run
            // with no recorder listening.
            RecordedDraws recorded;
            generator.reGenerateMysteryReplacingSlotTile();
            ASSERT_EQ(recorded.draws.size(), 1u);
        }
        ASSERT_EQ(fromOutputs, generator.getCurrentMysteryReplacingSlotTile()) << "outcome " << outcome;
        // Equal next outputs show that both ways consumed the same amount of randomness. The call
        // also moves the shared engine on by one output, which carries into the next outcome.
        ASSERT_EQ(afterOutputs.next(), random_detail::sharedEngine.next()) << "outcome " << outcome;
        replacers.insert(fromOutputs);
    }
    // All six candidates must have come up, so agreement was tested for each of them.
    EXPECT_EQ(replacers.size(), weights.size());
}

// A drawn tile written over a column's tile (which may still carry the marks of its last draw)
// is the tile built aside, with the same draws, for every kind of tile a reel can draw.
TEST_F(TileGeneratorTest, TilesDrawnOverAnotherAreTheTilesBuiltAside) {
    std::vector<SlotTile> tiles{makeMysteryTile(1, "Mask", {1.0f}),
                                makeMultiplierTile(2, "Double", {1.0f}, {{2, 60}, {3, 20}}),
                                makeTransformerTile(3, "Wizard", {1.0f}, 50, 5), makeTile(4, "Lute", {1.0f}),
                                makeStackedTile(5, "Tower", {1.0f}, {1, 2, 3})};
    // The mystery tile is split with height 1 or 2, and Lute is split with height 1 only, so an
    // overwrite has to set and clear the split as well as the marks.
    tiles[0].extraFlags.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{1, 2}});
    tiles[3].extraFlags.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{1}});
    generator.setCurrentTiles(&tiles);
    // Flattens a tile into text so that two separately built tiles can be compared by content, for
    // example "Double x1 marks 0". Marks are shared objects, and comparing their pointers would
    // fail even for equal tiles.
    const auto describe = [](const SimulationTile& tile) {
        std::string text = tile.getTile()->name + " x" + std::to_string(tile.getHeight()) +
                           (tile.isSplit() ? " split" : "") + " marks " + std::to_string(tile.getProperties().getTypeMask());
        if (const auto* multiplier = tile.findProperty<MultiplierTileProperty>(Type::Multiplier)) {
            text += " times " + std::to_string(multiplier->getValue());
        }
        if (const auto* mystery = tile.findProperty<ReplacedByMysteryProperty>(Type::ReplacedByMystery)) {
            const SimulationTile& shown = mystery->getMysteryTile();
            text += " over " + shown.getTile()->name + " x" + std::to_string(shown.getHeight()) +
                    (shown.isSplit() ? " split" : "");
        }
        return text;
    };
    const TileGenerator::ReelDraws& draws = generator.getReelDraws().at(0);
    // One entry per loaded tile, so the loop below covers each kind.
    ASSERT_EQ(draws.view.count, tiles.size());
    // Declared outside the loops so that each overwrite lands on the tile left by the previous
    // one: Double over what Mask became, Wizard over Double, and in the next round Mask over
    // Tower.
    SimulationTile column(&generator.getEmptyTile(), 1, false);
    std::set<std::string> seen;
    for (int round = 0; round < 300; ++round) {
        // Changes what the Mask entry turns into from round to round.
        generator.reGenerateMysteryReplacingSlotTile();
        for (size_t entry = 0; entry < draws.view.count; ++entry) {
            const random_detail::Mt19937 before = random_detail::sharedEngine;
            const SimulationTile built = generator.buildDrawnTile(draws.entries[entry]);
            random_detail::Mt19937 afterBuilt = random_detail::sharedEngine;
            // Rewinds the engine so the overwrite sees the same random numbers as the tile built
            // aside.
            random_detail::sharedEngine = before;
            generator.overwriteWithDrawnTile(draws.entries[entry], column);
            ASSERT_EQ(describe(column), describe(built)) << "round " << round;
            ASSERT_EQ(afterBuilt.next(), random_detail::sharedEngine.next()) << "round " << round;
            seen.insert(describe(built));
        }
    }
    // Marked and unmarked tiles of each kind came up, so the overwrites cleared marks too.
    for (const char* expected : {"Double x1 marks 0", "Wizard x1 marks 0", "Lute x1 split marks 0"}) {
        EXPECT_EQ(seen.count(expected), 1u) << expected;
    }
    // Without counting Mask, nine results are possible: three for Double, two for Wizard, one for
    // Lute and three for Tower.
    EXPECT_GT(seen.size(), 8u);
}

// {2: 30}: a draw below 30 gives 2, the other 70 percent give 1 and leave no mark.
TEST_F(TileGeneratorTest, MultiplierValuesFollowTheirPercentages) {
    // The last argument turns off involvement in wins, which is read back from the mark below.
    std::vector<SlotTile> tiles{makeMultiplierTile(1, "X", {1.0f}, {{2, 30}}, false),
                                makeMultiplierTile(2, "Y", {1.0f}, {{5, 70}, {3, 30}})};
    generator.setCurrentTiles(&tiles);
    std::map<int, int> counts;
    for (int i = 0; i < 400; ++i) {
        // Made anew in each round, so draws[0] is the number behind this round's tile. It is read
        // before the second multiplier draw adds another entry.
        RecordedDraws recorded;
        const SimulationTile tile = generator.generateSimulationTileFromSlotTileWithHeight(&tiles[0], 1);
        // Exactly one draw: the height is passed in, so no random number goes to it.
        ASSERT_EQ(recorded.calls(), (std::vector<std::string>{"N 0 100"}));
        const int expected = recorded.draws[0].result < 30.0 ? 2 : 1;
        ++counts[expected];
        ASSERT_EQ(tile.hasProperty(Type::Multiplier), expected == 2);
        if (expected == 2) {
            const auto multiplier = tile.getProperty<MultiplierTileProperty>(Type::Multiplier);
            EXPECT_EQ(multiplier->getValue(), 2);
            EXPECT_FALSE(multiplier->isInvolvedInWin());
        }
        // Ascending values: below 30 is the 3, the rest the 5; never 1.
        const int other = TileGenerator::generateMultiplierValue(&tiles[1]);
        EXPECT_TRUE(other == 3 || other == 5);
    }
    // About 280 ones and 120 twos are expected in 400 rounds, so the order of the counts is a
    // loose check that does not hang on exact numbers.
    EXPECT_GT(counts[1], counts[2]);
    EXPECT_GT(counts[2], 0);
}

TEST_F(TileGeneratorTest, TransformerActivationFollowsItsProbability) {
    // The fourth argument is the chance of activation in percent and the fifth the id of the tile
    // to transform into. 100, 0 and 50 cover both ends and a case that depends on the draw.
    std::vector<SlotTile> tiles{makeTransformerTile(1, "Always", {1.0f}, 100, 9),
                                makeTransformerTile(2, "Never", {1.0f}, 0, 9),
                                makeTransformerTile(3, "Half", {1.0f}, 50, 9)};
    generator.setCurrentTiles(&tiles);
    int activated = 0;
    for (int i = 0; i < 300; ++i) {
        const SimulationTile always = generator.generateSimulationTileFromSlotTileWithHeight(&tiles[0], 1);
        ASSERT_TRUE(always.hasProperty(Type::Transformer));
        EXPECT_FALSE(
            generator.generateSimulationTileFromSlotTileWithHeight(&tiles[1], 1).hasProperty(Type::Transformer));
        // Placed after the first two tiles are generated, so its first entry belongs to the Half
        // tile.
        RecordedDraws recorded;
        const bool half =
            generator.generateSimulationTileFromSlotTileWithHeight(&tiles[2], 1).hasProperty(Type::Transformer);
        // The probability must exceed the draw: 49.9 activates and exactly 50 does not. By the
        // same comparison a probability of 0 cannot exceed a draw from 0 upward.
        EXPECT_EQ(half, 50 > recorded.draws.at(0).result);
        activated += half ? 1 : 0;
        // These details do not depend on the draw, so looking at them once is enough.
        if (i == 0) {
            const auto transformer = always.getProperty<TransformerTileProperty>(Type::Transformer);
            EXPECT_EQ(transformer->getTransformerTileId(), 1);
            EXPECT_EQ(transformer->getTileTransformationProbability(), 40);
            EXPECT_EQ(transformer->getTransformToTileId(), 9);
            EXPECT_TRUE(transformer->isWinDependent());
            EXPECT_FALSE(transformer->affectsNeighborsOnly());
        }
    }
    EXPECT_GT(activated, 0);
    EXPECT_LT(activated, 300);
}

TEST_F(TileGeneratorTest, HeightsAreDrawnEvenWhenThereIsOnlyOne) {
    RecordedDraws recorded;
    // An empty list means height 1 and uses no random number.
    EXPECT_EQ(TileGenerator::selectRandomTileHeight({}), 1);
    EXPECT_TRUE(recorded.draws.empty());
    EXPECT_EQ(TileGenerator::selectRandomTileHeight({3}), 3);
    // The list of one height still draws an index from 0 to 0. Skipping that draw as pointless
    // would shift the random numbers of everything drawn after it.
    EXPECT_EQ(recorded.calls(), (std::vector<std::string>{"I 0 0"}));
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(TileGenerator::selectRandomTileHeight({1, 2, 4}));
    }
    // The draw picks a position in the list and not a number in a range, so 3 must not appear.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 4}));
}

// A game mode entered again draws from the tables built when it was first entered, exactly as
// from freshly built ones; once they are forgotten, a list changed in place gets new tables.
TEST_F(TileGeneratorTest, ModesEnteredAgainDrawAsWhenFirstEntered) {
    std::vector<SlotTile> base{makeTile(1, "A", {1.0f, 2.0f}), makeTile(2, "B", {3.0f, 0.5f})};
    std::vector<SlotTile> other{makeTile(3, "C", {2.0f, 2.0f}), makeTile(4, "D", {0.25f, 5.0f})};
    // Seeds before drawing, so two generators with equal tables give equal id lists. i % 2
    // alternates the reels, which covers both tables of a mode.
    const auto draws = [](const TileGenerator& drawing) {
        RandomNumberGenerator::seed(99);
        std::vector<int> ids;
        for (int i = 0; i < 200; ++i) ids.push_back(drawing.generateSimulationTile(i % 2, false).getTile()->id);
        return ids;
    };
    TileGenerator fresh;
    fresh.setCurrentTiles(&base);
    const std::vector<int> expected = draws(fresh);

    // Switched on before the first list is loaded, so that the tables of both modes are kept.
    generator.setKeepsLoadedTables(true);
    generator.setCurrentTiles(&base);
    generator.setCurrentTiles(&other);
    // Returns to the first list after another was active, the case where leftover tables of the
    // other mode would show up as ids 3 and 4.
    generator.setCurrentTiles(&base);
    EXPECT_EQ(draws(generator), expected);
    EXPECT_EQ(generator.getSlotTileProbabilities().getSumOfProbabilitiesForReel(1, false), 2.5);

    generator.setCurrentTiles(&other);
    base[0].probabilities = {0.0f, 9.0f};
    generator.setCurrentTiles(&base);
    // The list was changed in place, but its kept tables still answer: 2 + 0.5 = 2.5 and not 9.5.
    // Entering a mode again does not look at the weights, so whoever edits a list must have the
    // tables forgotten.
    EXPECT_EQ(generator.getSlotTileProbabilities().getSumOfProbabilitiesForReel(1, false), 2.5) << "kept";
    generator.forgetLoadedTables();
    // Forgetting must be followed by loading the list again, which builds the tables from the new
    // weights.
    generator.setCurrentTiles(&base);
    // A now has weight 0 on reel 0 and is left out there, so B remains alone. Reel 1 adds up to 9
    // + 0.5 = 9.5.
    EXPECT_EQ(generator.getSlotTileProbabilities().getTilesForReel(0).size(), 1u);
    EXPECT_EQ(generator.getSlotTileProbabilities().getSumOfProbabilitiesForReel(1, false), 9.5);
}

TEST_F(TileGeneratorTest, TheEmptyTileAndTheReplacedViews) {
    std::vector<SlotTile> tiles{makeTile(1, "Frog", {1.0f}), makeStackedTile(2, "Tower", {1.0f}, {1, 3})};
    generator.setCurrentTiles(&tiles);
    RecordedDraws recorded;
    const SimulationTile empty = generator.generateEmptySimulationTile();
    EXPECT_TRUE(recorded.draws.empty());
    // The generated tile points at the generator's own empty tile rather than at a copy, so it can
    // be recognised by address.
    EXPECT_EQ(empty.getTile(), &generator.getEmptyTile());
    EXPECT_EQ(empty.getTile()->id, -1);
    EXPECT_EQ(empty.getTile()->name, "Empty Tile");
    EXPECT_TRUE(empty.getTile()->isEmptyTile);
    EXPECT_EQ(empty.getHeight(), 1);
    EXPECT_TRUE(empty.getProperties().empty());

    // Marks are added by hand, so each view is tested without first playing out a transformation.
    SimulationTile transformed(&tiles[0], 1);
    transformed.addProperty(std::make_shared<ReplacedByTransformProperty>(&tiles[0]));
    EXPECT_EQ(generator.generateReplacedByTransformProperty(transformed).getTile(), &tiles[0]);
    SimulationTile byTransformer(&tiles[0], 1);
    byTransformer.addProperty(std::make_shared<ReplacedByTransformerTile>(&tiles[1], TilePosition(0, 1)));
    EXPECT_EQ(generator.generateReplacedByTransformerTile(byTransformer).getTile(), &tiles[1]);
    // Each view accepts only its own kind of mark. This tile carries the other one and is refused
    // for that.
    expectViolation([&] { generator.generateReplacedByTransformerTile(transformed); },
                    "!sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)");
    expectViolation([&] { generator.generateReplacedByTransformProperty(byTransformer); },
                    "sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)");
    // With both marks present the required one is found, so this time the refusal comes from the
    // check that the other is absent.
    transformed.addProperty(std::make_shared<ReplacedByTransformerTile>(&tiles[1], TilePosition(0, 1)));
    expectViolation([&] { generator.generateReplacedByTransformProperty(transformed); },
                    "!sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)");
}

}  // namespace
