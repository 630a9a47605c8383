/*
 * Tests how symbols on the grid turn into a target symbol, either by a chance that belongs to the
 * game mode or through transformer tiles standing on the grid. A typical case opens a mode, pins a
 * written grid, calls transform() with the spin's wins and then reads the slot grid, the
 * transformed places and the recorded random draws. Pinning generates a new grid, so marks go on
 * after it, and transformers must be detected before the transform. Several cases run more than
 * one spin because the manager carries an unsuccessful attempt over to the next. Others question
 * the eligibility provider or the transformer processor directly.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/SpinnerStateFixture.h"
#include "level/properties/TransformProperty.h"
#include "spin/tiles/BlankTileProperty.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "spin/tiles/ReplacedByTransformProperty.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/TransformerTileProperty.h"
#include "spin/transform/TransformEligibleTilePositionProvider.h"
#include "spin/transform/Transformer.h"
#include "spin/transform/TransformerTileProcessor.h"

namespace {

using Rows = std::vector<std::string>;
using Strings = std::vector<std::string>;
using pinned::positions;

// The id of Z. Tiles that already have the target's id are not eligible, so Z doubles as a symbol
// that cannot turn.
constexpr int kTarget = 9;

std::vector<SlotTile> transformTiles() {
    SlotTile wild = pinned::plainTile("W", 4);
    wild.extraFlags.isWild = true;
    return {pinned::plainTile("A", 1), pinned::plainTile("B", 2), pinned::plainTile("X", 3), wild,
            pinned::plainTile("Z", kTarget)};
}

// Both chances are percentages: the first decides whether the spin transforms at all, the second
// is tried for each eligible place.
GameModePropertyContainer transformProperty(int perSpin, int perTile) {
    GameModePropertyContainer properties;
    properties.addProperty(std::make_shared<TransformProperty>(perSpin, perTile, kTarget));
    return properties;
}

// The transformation's own draws; building the new tiles draws heights from the other source.
Strings chanceDraws(const RecordedDraws& draws) {
    Strings calls;
    const Strings all = draws.calls();
    // The texts from calls() run parallel to the draws, so one index serves both lists.
    for (size_t index = 0; index < draws.draws.size(); ++index) {
        if (draws.draws[index].source == RandomDraw::Source::NumberUtils) {
            calls.push_back(all[index]);
        }
    }
    return calls;
}

// The same selection as chanceDraws, but keeping the records, for tests that need the number a
// draw returned and not just its range.
std::vector<RandomDraw> chanceDrawRecords(const RecordedDraws& draws) {
    std::vector<RandomDraw> records;
    for (const RandomDraw& draw : draws.draws) {
        if (draw.source == RandomDraw::Source::NumberUtils) {
            records.push_back(draw);
        }
    }
    return records;
}

// A win over exactly these places. Win-dependent transformers are judged by whether their own
// place is among them.
WinData winAt(std::vector<TilePosition> places) {
    WinData win;
    win.reward = 10;
    win.tilePositions.assign(places.begin(), places.end());
    win.tileCount = static_cast<int>(places.size());
    return win;
}

// Three reels of three rows; A and B are plain symbols, X the transformer symbol, W a wild and
// Z the target.
class TransformTest : public spin_support::SpinnerStateTest {
protected:
    // Without properties the mode has no chance of its own, so only transformer tiles can change
    // the grid.
    void openMode(GameModePropertyContainer properties = {}) {
        open({transformTiles(), {3, 3, 3}, {{1, 1, 1}}, std::move(properties)});
    }

    // Every X of the grid becomes an activated transformer.
    void pinWithTransformers(const Rows& rows, int perTile, bool winDependent, bool neighborsOnly) {
        // Pinning has to come first: it overwrites every visible place with a new tile, which
        // would drop marks made earlier.
        pin(rows);
        pinned::forEachPlace(rows, [&](const TilePosition& position, const std::string& name) {
            if (name == "X") {
                mark(position,
                     std::make_shared<TransformerTileProperty>(3, perTile, kTarget, winDependent, neighborsOnly));
            }
        });
        // Collects the marks just made; the processor's data would otherwise still describe the
        // previous grid.
        transformer().detectTransformerTiles();
    }

    Transformer& transformer() { return container().getTransformer(); }
    // The transformed places of the latest spin, copied to a vector so that they compare with
    // positions(). They come out row by row, unlike eligible places, which are listed reel by
    // reel.
    std::vector<TilePosition> transformed() {
        const auto& set = transformer().getTransformedTilePositionContainer();
        return std::vector<TilePosition>(set.begin(), set.end());
    }
};

TEST_F(TransformTest, APerSpinChanceOfZeroNeverTransformsAndDrawsNothing) {
    openMode(transformProperty(0, 100));
    pin({"A A A", "A A A", "A A A"});
    // Recording starts after the pin, because this test looks at the unfiltered draws and
    // generating a grid makes draws too.
    RecordedDraws draws;
    transformManager.transform({});
    EXPECT_TRUE(draws.draws.empty());
    EXPECT_TRUE(transformed().empty());
    // A spin that was not chosen is not a failed attempt, so nothing carries over to the next one.
    EXPECT_FALSE(transformManager.shouldAttemptToTransformUntillSuccess());
    EXPECT_EQ(slotRows(), (Rows{"A A A", "A A A", "A A A"}));
}

TEST_F(TransformTest, AChosenSpinTurnsEachEligiblePlaceWithItsChance) {
    // With both chances at 100 every draw from 1 to 100 succeeds, so the outcome does not depend
    // on the seed.
    openMode(transformProperty(100, 100));
    pin({"A Z B", "W A Z", "B B A"});
    RecordedDraws draws;
    transformManager.transform({});
    // The spin's chance, then one per eligible place, each a percentage from 1 to 100.
    EXPECT_EQ(chanceDraws(draws), Strings(1 + 6, "W 1 101"));
    // Six of the nine places turn: the wild at (0,1) stays, and the Zs at (1,0) and (2,1) were the
    // target already, so they are missing from the transformed places below.
    EXPECT_EQ(slotRows(), (Rows{"Z Z Z", "W Z Z", "Z Z Z"}));
    EXPECT_EQ(transformed(), positions({{0, 0}, {2, 0}, {1, 1}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(transformManager.isTileOnPositionTransformed(TilePosition(2, 2)));
    EXPECT_FALSE(transformManager.isTileOnPositionTransformed(TilePosition(0, 1)));

    // The simulation grid holds fresh target tiles that remember what stood there.
    const SimulationTile& turned =
        container().getSimulationGrid().getSimulationTileBySlotGridPosition(TilePosition(2, 0));
    EXPECT_EQ(turned.getTile(), tile("Z"));
    EXPECT_EQ(turned.getProperty<ReplacedByTransformProperty>(TileProperty::Type::ReplacedByTransformProperty)
                  ->getReplacedSlotTile(),
              tile("B"));
}

TEST_F(TransformTest, NothingEligibleKeepsTryingWithoutTheSpinDrawUntilOneTurns) {
    // The spin is certain to be chosen, so the only thing that can stop a transformation is a grid
    // without eligible places.
    openMode(transformProperty(100, 100));
    pin({"Z Z Z", "Z W Z", "Z Z Z"});
    // The spin is chosen here but finds only Zs and a wild, which leaves the attempt open.
    transformManager.transform({});
    EXPECT_TRUE(transformed().empty());
    EXPECT_TRUE(transformManager.shouldAttemptToTransformUntillSuccess());

    // Still nothing eligible: no draw at all, and the attempts go on.
    RecordedDraws draws;
    transformManager.transform({});
    EXPECT_TRUE(draws.draws.empty());
    EXPECT_TRUE(transformManager.shouldAttemptToTransformUntillSuccess());

    pin({"Z Z Z", "Z A Z", "Z Z Z"});
    // Drops the draws made while pinning, leaving those of the next transform.
    draws.clear();
    transformManager.transform({});
    // One draw, for the A at (1,1). The spin's own chance is skipped because the earlier attempt
    // is still open, and the success then closes it.
    EXPECT_EQ(chanceDraws(draws), Strings{"W 1 101"});
    EXPECT_EQ(transformed(), positions({{1, 1}}));
    EXPECT_FALSE(transformManager.shouldAttemptToTransformUntillSuccess());

    // The next spin draws its chance again.
    draws.clear();
    pin({"Z Z Z", "Z B Z", "Z Z Z"});
    transformManager.transform({});
    // Two draws again: the spin's chance, then the one for B. Pinning after the clear adds nothing
    // here, since chanceDraws leaves out the source that fills the grid.
    EXPECT_EQ(chanceDraws(draws), (Strings{"W 1 101", "W 1 101"}));
}

TEST_F(TransformTest, AGameModeChangeEndsTheAttempts) {
    openMode(transformProperty(100, 100));
    pin({"Z Z Z", "Z Z Z", "Z Z Z"});
    transformManager.transform({});
    ASSERT_TRUE(transformManager.shouldAttemptToTransformUntillSuccess());
    // Configuring the mode that is already current counts as a change as well and closes the open
    // attempt.
    gameModeManager.configGameModeData(GameMode::getDefaultGameModeName());
    EXPECT_FALSE(transformManager.shouldAttemptToTransformUntillSuccess());

    RecordedDraws draws;
    pin({"Z Z Z", "Z A Z", "Z Z Z"});
    transformManager.transform({});
    // The first draw is the spin's chance, which an attempt still open would have skipped; the
    // second is for the A.
    EXPECT_EQ(chanceDraws(draws), (Strings{"W 1 101", "W 1 101"}));
}

TEST_F(TransformTest, AManagerStopsListeningWhenItGoes) {
    openMode(transformProperty(100, 100));
    // A second manager on the same game mode manager, so that one listener can go while the
    // fixture's own stays.
    auto other = std::make_unique<TransformManager>(container(), gameModeManager);
    other.reset();
    // A listener left behind would reach the destroyed manager here.
    gameModeManager.configGameModeData(GameMode::getDefaultGameModeName());
    EXPECT_FALSE(transformManager.shouldAttemptToTransformUntillSuccess());
}

TEST_F(TransformTest, ATinyPerTileChanceStillTurnsExactlyOnePlaceAnyOneOfThem) {
    // A draw from 1 to 100 never passes a chance of 0, so each round fails at both eligible places
    // and ends in the fallback that turns one at random.
    openMode(transformProperty(100, 0));
    std::set<TilePosition> picked;
    for (int round = 0; round < 60; ++round) {
        pin({"A Z Z", "Z Z Z", "Z Z B"});
        RecordedDraws draws;
        transformManager.transform({});
        // In order: the spin's chance, one draw each for A and B, and the fallback's index, 0 or
        // 1, into the two eligible places.
        ASSERT_EQ(chanceDraws(draws), (Strings{"W 1 101", "W 1 101", "W 1 101", "W 0 2"}));
        const std::vector<TilePosition> eligible = positions({{0, 0}, {2, 2}});
        ASSERT_EQ(transformed().size(), 1u);
        // The fourth draw is the index itself: a result of 0 must turn (0,0) and a result of 1
        // must turn (2,2).
        EXPECT_EQ(transformed()[0], eligible[static_cast<size_t>(chanceDrawRecords(draws)[3].result)]);
        picked.insert(transformed()[0]);
    }
    // The last eligible place is picked as well as the first.
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(TransformTest, ThePerSpinChanceIsAPercentage) {
    // A chance of 99 percent still misses now and then.
    openMode(transformProperty(99, 100));
    int chosen = 0;
    const int spins = 3000;
    for (int spin = 0; spin < spins; ++spin) {
        pin({"Z Z Z", "Z A Z", "Z Z Z"});
        transformManager.transform({});
        chosen += transformed().empty() ? 0 : 1;
    }
    EXPECT_LT(chosen, spins);
    // Allows 2940 to 3000 chosen spins around the expected 2970, while the check above rules out a
    // chance that never misses.
    EXPECT_NEAR(static_cast<double>(chosen) / spins, 0.99, 0.01);
}

TEST_F(TransformTest, TransformerTilesTurnTheirPairsWithoutAFallback) {
    openMode();
    pinWithTransformers({"A A A", "X A A", "A A A"}, 0, false, false);
    RecordedDraws draws;
    transformManager.transform({});
    // Eight draws for the eight As and none for the spin. All fail against 0, and no index draw
    // follows, so transformer tiles, unlike the mode's chance, may leave the grid unchanged.
    EXPECT_EQ(chanceDraws(draws), Strings(8, "W 1 101"));
    EXPECT_TRUE(transformed().empty());

    pinWithTransformers({"A B Z", "X W Z", "Z Z Z"}, 100, false, false);
    transformManager.transform({});
    // Only A and B were eligible. The transformer itself stays an X, even next to a place it
    // turned.
    EXPECT_EQ(slotRows(), (Rows{"Z Z Z", "X W Z", "Z Z Z"}));
    const SimulationTile& turned =
        container().getSimulationGrid().getSimulationTileBySlotGridPosition(TilePosition(1, 0));
    // This route leaves another mark than the mode's chance does: besides the replaced tile it
    // names the transformer that caused the change.
    const auto mark = turned.getProperty<ReplacedByTransformerTile>(TileProperty::Type::ReplacedByTransformerTile);
    EXPECT_EQ(mark->getReplacedSlotTile(), tile("B"));
    EXPECT_EQ(mark->getTransformerPosition(), TilePosition(0, 1));
}

TEST_F(TransformTest, EachSpinFindsOnlyItsOwnTransformers) {
    openMode();
    const TransformerTileProcessor& processor = transformer().getTransformerTileProcessor();
    pinWithTransformers({"X A A", "A A A", "A A X"}, 100, false, false);
    // Each X carries a property object of its own, yet both fall under one entry, so transformers
    // are grouped by equal settings and not by object.
    ASSERT_EQ(processor.getTransformerTileData().size(), 1u);
    EXPECT_EQ(processor.getTransformerTileData().begin()->second, positions({{0, 0}, {2, 2}}));

    pinWithTransformers({"A A A", "A A A", "A A A"}, 100, false, false);
    // Detecting on a grid without transformers empties the data; the two places found before do
    // not linger.
    EXPECT_TRUE(processor.getTransformerTileData().empty());
    EXPECT_FALSE(transformManager.isAnyTransformerTile());

    pinWithTransformers({"A A A", "A X A", "A A A"}, 0, true, true);
    ASSERT_EQ(processor.getTransformerTileData().size(), 1u);
    const auto& [property, places] = *processor.getTransformerTileData().begin();
    EXPECT_EQ(places, positions({{1, 1}}));
    EXPECT_TRUE(property->isWinDependent());
    EXPECT_TRUE(property->affectsNeighborsOnly());
}

TEST_F(TransformTest, AWinDependentTransformerActsOnlyFromInsideAWin) {
    openMode();
    pinWithTransformers({"A A A", "X A A", "A A A"}, 100, true, false);
    EXPECT_TRUE(transformManager.isAnyTransformerTile());
    EXPECT_TRUE(transformer().hasAnyWinDependentTransformerTile());
    // A win along the top row, which misses the transformer at (0,1).
    const std::vector<WinData> outside{winAt(positions({{0, 0}, {1, 0}, {2, 0}}))};
    EXPECT_FALSE(transformManager.isCurrentSpinTransformable(outside));
    EXPECT_FALSE(transformManager.isCurrentSpinTransformable({}));
    transformManager.transform(outside);
    EXPECT_TRUE(transformed().empty());

    const std::vector<WinData> inside{winAt(positions({{0, 1}, {1, 1}, {2, 1}}))};
    transformManager.transform(inside);
    // The middle row's win contains (0,1), which releases the transformer for the whole grid: all
    // eight As turn, not just the two in the win.
    EXPECT_EQ(transformed().size(), 8u);
    EXPECT_EQ(slotRows(), (Rows{"Z Z Z", "X Z Z", "Z Z Z"}));
}

TEST_F(TransformTest, NeighboursOnlyReachOneReelAndOneRowAround) {
    openMode();
    pinWithTransformers({"A A A", "X A A", "A A A"}, 100, false, true);
    transformManager.transform({});
    // The transformer at (0,1) reaches (0,0), (1,0), (1,1), (0,2) and (1,2), diagonals included.
    // The last reel is two reels away and keeps its As.
    EXPECT_EQ(slotRows(), (Rows{"Z Z A", "X Z A", "Z Z A"}));

    const std::vector<TilePosition> eligible = positions({{0, 0}, {1, 1}, {2, 2}, {0, 2}});
    const auto pairs = transformer().getTransformerTileProcessor().getTransformerNeighborTilePositions(
        eligible, positions({{2, 1}, {1, 2}}));
    // Eligible places are taken from the last to the first, and each goes to the first listed
    // transformer within reach. (1,1) and (2,2) touch both and get (2,1); (0,2) touches only
    // (1,2); (0,0) touches neither and is left out.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].position, TilePosition(0, 2));
    EXPECT_EQ(pairs[0].transformerPosition, TilePosition(1, 2));
    EXPECT_EQ(pairs[1].position, TilePosition(2, 2));
    EXPECT_EQ(pairs[1].transformerPosition, TilePosition(2, 1));
    EXPECT_EQ(pairs[2].position, TilePosition(1, 1));
    EXPECT_EQ(pairs[2].transformerPosition, TilePosition(2, 1));
}

TEST_F(TransformTest, EligiblePlacesAreHandedToTheTransformersInTurnFromTheLast) {
    openMode();
    // Eligible in visiting order: (0,0) (0,2) (1,1) (2,0) (2,2); transformers (0,1) then (1,0).
    pinWithTransformers({"A X A", "X A Z", "A Z A"}, 100, false, false);
    const auto data = transformer().getTransformerTileProcessor().getTransformationData({});
    // Two transformers with equal settings share one entry, whose pairs name the transformer
    // responsible for each place.
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].probability, 100);
    EXPECT_EQ(data[0].targetTileId, kTarget);
    std::vector<std::pair<TilePosition, TilePosition>> pairs;
    for (const TransformationPositionData& pair : data[0].positions) {
        pairs.emplace_back(pair.position, pair.transformerPosition);
    }
    const TilePosition first(0, 1);
    const TilePosition second(1, 0);
    // Five places over two transformers: taken from the last place, they alternate first, second,
    // first, second, first, so each place is paired once.
    EXPECT_EQ(pairs, (std::vector<std::pair<TilePosition, TilePosition>>{{TilePosition(2, 2), first},
                                                                         {TilePosition(2, 0), second},
                                                                         {TilePosition(1, 1), first},
                                                                         {TilePosition(0, 2), second},
                                                                         {TilePosition(0, 0), first}}));
}

TEST_F(TransformTest, OnlyPlainSymbolsThatAreFreeToChangeAreEligible) {
    openMode();
    pin({"A A A", "A W Z", "A A A"});
    // Five of the As are ruled out, each for a different reason: stuck, blank, part of a mega
    // tile, put there by a mystery, or itself a transformer.
    stuckPositions.extra.insert(TilePosition(0, 0));
    mark(TilePosition(1, 0), std::make_shared<BlankTileProperty>());
    mark(TilePosition(2, 0), std::make_shared<PieceOfMegaTileProperty>(std::make_shared<MegaTileProperty>(2)));
    mark(TilePosition(0, 2), std::make_shared<ReplacedByMysteryProperty>(SimulationTile(tile("B"), 1)));
    mark(TilePosition(1, 2), std::make_shared<TransformerTileProperty>(1, 50, kTarget, false, false));
    // Tiles from outside the mode's set (as rigging may put) are judged by their own flags.
    SlotTile outsideWild = pinned::plainTile("V", 7);
    outsideWild.extraFlags.isWild = true;
    const SlotTile outsidePlain = pinned::plainTile("P", 8);
    // Each swap reverses the answer for its place: the wild V replaces an eligible A, and the
    // plain P replaces a wild. The grid refers to both tiles by address, so they must outlive the
    // checks below.
    container().getSimulationGrid().replaceSimulationTile(TilePosition(0, 1), SimulationTile(&outsideWild, 1));
    container().getSimulationGrid().replaceSimulationTile(TilePosition(1, 1), SimulationTile(&outsidePlain, 1));
    // Without the tile generator every tile's flags are looked at; with it the set's tiles are
    // told by their bits, worked out again for another target.
    const TileGenerator* const generators[] = {nullptr, &tileGenerator};
    for (const TileGenerator* generator : generators) {
        SCOPED_TRACE(generator != nullptr);
        const TransformEligibleTilePositionProvider provider(container().getSimulationGrid(), stuckPositions, generator);
        // Left: (1,1) the plain P and (2,2) a plain A; the wilds and the target Z are not either.
        EXPECT_EQ(provider.getTransformEligibleTilePositions(kTarget), positions({{1, 1}, {2, 2}}));
        // Another target makes Z eligible and A not.
        EXPECT_EQ(provider.getTransformEligibleTilePositions(1), positions({{1, 1}, {2, 1}}));
        // Asking for the first target again shows that the answer for target 1 does not stay
        // behind in the provider.
        EXPECT_EQ(provider.getTransformEligibleTilePositions(kTarget), positions({{1, 1}, {2, 2}}));
    }
}

TEST_F(TransformTest, EveryEligiblePlaceIsListedReelByReelOnGridsOfAnySize) {
    // 9 places, and 66: more places than a 64-bit word holds.
    const struct {
        size_t reels;
        size_t rows;
    } shapes[] = {{3, 3}, {11, 6}};
    // Counted reel by reel from 0, place (10,4) of the larger grid is number 64, the first beyond
    // one word, and it is eligible.
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.reels * shape.rows);
        open({transformTiles(), std::vector<int>(shape.reels, static_cast<int>(shape.rows)),
              {std::vector<int>(shape.reels, 1)}});
        Rows grid(shape.rows);
        for (size_t row = 0; row < shape.rows; ++row) {
            for (size_t reel = 0; reel < shape.reels; ++reel) {
                const bool target = reel == 2 && row == 1;
                const bool wild = reel + 1 == shape.reels && row + 1 == shape.rows;
                // Z stands at (2,1) and W in the last corner; the rest alternates A and B by reel.
                grid[row] += std::string(reel == 0 ? "" : " ") + (target ? "Z" : wild ? "W" : reel % 2 == 0 ? "A" : "B");
            }
        }
        pin(grid);
        stuckPositions.extra = {TilePosition(1, 0)};
        std::vector<TilePosition> expected;
        for (size_t reel = 0; reel < shape.reels; ++reel) {
            for (size_t row = 0; row < shape.rows; ++row) {
                const TilePosition place(static_cast<int>(reel), static_cast<int>(row));
                // The target, the wild and the stuck place drop out, leaving 6 places of 9 and 63
                // of 66.
                const bool kept = (reel == 2 && row == 1) || (reel + 1 == shape.reels && row + 1 == shape.rows) ||
                                  (reel == 1 && row == 0);
                if (!kept) expected.push_back(place);
            }
        }
        const TileGenerator* const generators[] = {nullptr, &tileGenerator};
        for (const TileGenerator* generator : generators) {
            SCOPED_TRACE(generator != nullptr);
            const TransformEligibleTilePositionProvider provider(container().getSimulationGrid(), stuckPositions,
                                                                 generator);
            EXPECT_EQ(provider.getTransformEligibleTilePositions(kTarget), expected);
        }
        stuckPositions.extra.clear();
    }
}

TEST_F(TransformTest, ContractRules) {
    openMode();
    pinWithTransformers({"X A A", "A A A", "A A A"}, 100, false, false);
    // This mark's settings differ from those of the X, so detection would need a second entry, and
    // one grid may hold transformers of only one kind.
    mark(TilePosition(2, 2), std::make_shared<TransformerTileProperty>(1, 50, kTarget, false, false));
    expectViolation([&] { transformer().detectTransformerTiles(); },
                    "m_transformerTileData.empty() || m_transformerTileData.size() == 1");

    expectViolation(
        [&] {
            transformer().getTransformerTileProcessor().getAllTransformerAffectedPositions(positions({{0, 0}}), {});
        },
        "!transfomerTilePositions.empty()");

    pin({"A A A", "A A A", "A A A"});
    // Turns one place directly, so the random fallback below meets a container that is not empty.
    // It may run only when no place has turned.
    transformer().transformTileOnCurrentPosition(TilePosition(0, 0), tile("Z"));
    expectViolation(
        [&] {
            transformer().transformATileOnRandomPosition(positions({{1, 1}}), tile("Z"));
        },
        "Position container should be empty if there were transform eligible tile but none of has been "
        "transformed");
    transformer().reset();
    EXPECT_FALSE(transformManager.isTileOnPositionTransformed(TilePosition(0, 0)));
}

}  // namespace

TEST_F(TransformTest, EligiblePlacesAcrossModeChangesAreThoseAFreshLoadFinds) {
    openMode();
    pin({"A A A", "B W Z", "B B B"});
    std::vector<SlotTile>& modeTiles = level.tiles[GameMode::getDefaultGameModeName()];
    std::vector<SlotTile> otherMode = spin_support::weighted(transformTiles(), 3);
    // The reference answer: a new provider without a generator reads the flags of the tiles
    // themselves and has nothing stored from before.
    const auto freshAnswer = [&] {
        const TransformEligibleTilePositionProvider fresh(container().getSimulationGrid(), stuckPositions, nullptr);
        return fresh.getTransformEligibleTilePositions(kTarget);
    };
    // One provider lives through all the mode changes below, so anything it remembers about the
    // tile set is put to the test.
    const TransformEligibleTilePositionProvider provider(container().getSimulationGrid(), stuckPositions,
                                                         &tileGenerator);
    const TilePosition bPlace(0, 1);
    // The other mode, then this one again: what is found now.
    const auto afterAModeTurn = [&] {
        tileGenerator.setCurrentTiles(&otherMode);
        tileGenerator.setCurrentTiles(&modeTiles);
        return provider.getTransformEligibleTilePositions(kTarget);
    };
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps);
        tileGenerator.setKeepsLoadedTables(keeps);
        // Later turns return to a list that was loaded before, which is where kept tables come
        // into play.
        for (int turn = 0; turn < 3; ++turn) {
            const std::vector<TilePosition> found = afterAModeTurn();
            EXPECT_EQ(found, freshAnswer());
            // Nine places less the wild and the Z.
            EXPECT_EQ(found.size(), 7u);
            EXPECT_NE(std::find(found.begin(), found.end(), bPlace), found.end());
        }
        // The mode's B becomes a wild; once its list is loaded afresh (kept tables forgotten
        // first), the Bs are no longer eligible.
        for (SlotTile& tile : modeTiles) tile.extraFlags.isWild = tile.name == "B" || tile.name == "W";
        if (keeps) tileGenerator.forgetLoadedTables();
        const std::vector<TilePosition> found = afterAModeTurn();
        EXPECT_EQ(found, freshAnswer());
        // The three As of the top row; the four Bs dropped out.
        EXPECT_EQ(found.size(), 3u);
        EXPECT_EQ(std::find(found.begin(), found.end(), bPlace), found.end());
        // Makes B plain again, so that the second pass also starts from seven eligible places.
        for (SlotTile& tile : modeTiles) tile.extraFlags.isWild = tile.name == "W";
    }
}
