#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/rules/WinRulePrecise.h"
#include "spin/wins/WinDetector.h"

// Left-to-right win lines are passed over when their first place cannot start a match for the
// tile; the wins must be exactly those of walking every line.
namespace {

// The left-to-right walk behind another class: a rule holding it walks every line itself.
class EveryLineLeftToRight : public IWinlineAlgorithm {
public:
    const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                             const Winline& winline, bool isGroupMatch) override {
        return m_walk.getMatchedTilePositions(tile, grid, winline, isGroupMatch);
    }
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override {
        return m_walk.getRiggableTilePositions(provider, tileCount);
    }

private:
    LeftToRightAlgorithm m_walk;
};

const PayTableByCount kFromTwo{{5, 40, 0}, {4, 12, 0}, {3, 4, 0}, {2, 1, 0}};
const PayTableByCount kFromThree{{5, 40, 0}, {4, 12, 0}, {3, 4, 0}};
const PayTableByCount kFromFour{{5, 40, 0}, {4, 12, 0}};
const PayTableByCount kOnlyFive{{5, 40, 0}};

// The tables evaluate the lines from the shortest count any line rule pays, with or without win
// groups; a set of more than 32 tiles (the padding never shown) holds its own and group rules'
// reach apart. Grids of three rows on every reel take their own walk; others the general one.
// Spaced reels show an empty place from outside the set, which matches and pays nothing.
struct TileSetKind {
    bool withGroup;
    const PayTableByCount* table;
    size_t padding = 0;
    std::vector<int> rows{3, 3, 3, 3, 3};
    bool withEmpty = false;
};

// Line tiles A, B, C, a wild W that pays on its own, N that refuses wilds, two tiles of one win
// group (or, without the group, two more line tiles), a scatter, a tile that never pays and one
// that pays on one exact place.
std::vector<SlotTile> tileSet(bool walkEveryLine, const TileSetKind& kind) {
    const auto lineRule = [&](bool isGroupRule) {
        IWinlineAlgorithm* algorithm = walkEveryLine ? static_cast<IWinlineAlgorithm*>(new EveryLineLeftToRight())
                                                     : new LeftToRightAlgorithm();
        return std::make_shared<WinRuleByCountPerWinline>(*kind.table, algorithm, isGroupRule);
    };
    std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::plainTile("B", 2), pinned::plainTile("C", 3),
                                pinned::wildTile("W", 4),  pinned::plainTile("N", 5), pinned::plainTile("G1", 6),
                                pinned::plainTile("G2", 7), pinned::scatterTile("S", 8, {{3, 2, 0}}),
                                pinned::plainTile("X", 9), pinned::plainTile("P", 10)};
    for (size_t pad = 0; pad < kind.padding; ++pad) {
        tiles.push_back(pinned::plainTile("Pad" + std::to_string(pad), 100 + static_cast<int>(pad)));
    }
    tiles[9].winrule = std::make_shared<WinRulePrecise>(PayTablePrecise{{2, 1, 6, 0}}, new PreciseAlgorithm());
    for (size_t index : {0u, 1u, 2u, 3u, 4u}) {
        tiles[index].winrule = lineRule(false);
    }
    tiles[4].extraFlags.notSubstituteWild = true;
    const auto groupRule = lineRule(true);
    for (size_t index : {5u, 6u}) {
        if (kind.withGroup) {
            tiles[index].winGroup = "G";
            tiles[index].groupWinrule = groupRule;
        } else {
            tiles[index].winrule = lineRule(false);
        }
    }
    return tiles;
}

std::string describe(const std::vector<WinData>& wins, const std::vector<SlotTile>& tiles) {
    std::string text;
    for (const WinData& win : wins) {
        text += (win.slotTile != nullptr ? std::to_string(win.slotTile - tiles.data()) : std::string("-")) + "/" +
                win.groupName + "/" + std::to_string(win.winlineId) + "/" + std::to_string(win.reward) + "/" +
                std::to_string(win.tileCount) + ":";
        for (const TilePosition& position : win.tilePositions) {
            text += std::to_string(position.reel) + "," + std::to_string(position.row) + " ";
        }
        text += "\n";
    }
    return text;
}

class LineSelection : public testing::TestWithParam<TileSetKind> {};

TEST_P(LineSelection, WinsEqualAWalkOfEveryLine) {
    const std::vector<SlotTile> selecting = tileSet(false, GetParam());
    const std::vector<SlotTile> walking = tileSet(true, GetParam());
    std::mt19937 random(31337);
    // Five reels; the first line is empty and matches nothing, a few are shorter than the grid
    // (some shorter than the shortest paying count).
    const std::vector<int>& rows = GetParam().rows;
    Winlines lines{{}};
    for (int line = 0; line < 40; ++line) {
        Winline winline;
        const int length = line % 8 == 3 ? 2 + line % 3 : 5;
        for (int reel = 0; reel < length; ++reel) {
            winline.push_back(std::uniform_int_distribution<int>(0, rows[static_cast<size_t>(reel)] - 1)(random));
        }
        lines.push_back(winline);
    }
    WinDetector selectingDetector;
    selectingDetector.setTiles(&selecting);
    WinDetector walkingDetector;
    walkingDetector.setTiles(&walking);
    // With the mode's lines, the detector evaluates on its per-mode tables.
    const std::vector<SlotTile> tabled = tileSet(false, GetParam());
    WinDetector tablesDetector;
    tablesDetector.setTiles(&tabled);
    tablesDetector.setModeWinlines(&lines);
    SlotTile empty;
    empty.id = -1;
    empty.name = "Empty";
    empty.isEmptyTile = true;
    tablesDetector.setKnownOtherTile(&empty);
    int winningGrids = 0;
    for (int round = 0; round < 400; ++round) {
        SlotGrid selectingGrid;
        SlotGrid walkingGrid;
        SlotGrid tabledGrid;
        selectingGrid.configure(&rows);
        walkingGrid.configure(&rows);
        tabledGrid.configure(&rows);
        bool showsEmpty = false;
        // Wilds are frequent, so lines start with runs of them.
        std::discrete_distribution<size_t> pick{3, 3, 3, 4, 2, 2, 2, 1, 2, 1};
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < rows[static_cast<size_t>(reel)]; ++row) {
                const size_t index = pick(random);
                const TilePosition position(reel, row);
                if (GetParam().withEmpty && std::uniform_int_distribution<int>(0, 4)(random) == 0) {
                    selectingGrid.setSlotTile(&empty, position);
                    walkingGrid.setSlotTile(&empty, position);
                    tabledGrid.setSlotTile(&empty, position);
                    showsEmpty = true;
                    continue;
                }
                selectingGrid.setSlotTile(&selecting[index], position);
                walkingGrid.setSlotTile(&walking[index], position);
                tabledGrid.setSlotTile(&tabled[index], position);
            }
        }
        const std::string expected = describe(walkingDetector.checkForWin(walkingGrid, lines), walking);
        ASSERT_EQ(describe(selectingDetector.checkForWin(selectingGrid, lines), selecting), expected) << round;
        ASSERT_EQ(describe(tablesDetector.checkForWin(tabledGrid, lines), tabled), expected) << round;
        // ... and on its tables, empty places included.
        uint64_t shown = 0;
        ASSERT_TRUE(tablesDetector.getLastShownTiles(shown)) << round;
        EXPECT_EQ((shown >> PlainWinEvaluator::kKnownOtherIndex) & 1u, showsEmpty ? 1u : 0u) << round;
        winningGrids += expected.empty() ? 0 : 1;
        // The rule on its own, outside a detector, selects its lines the same way.
        for (size_t index = 0; index < 5; ++index) {
            ASSERT_EQ(describe(selecting[index].winrule->getWin(&selecting[index], selectingGrid, lines), selecting),
                      describe(walking[index].winrule->getWin(&walking[index], walkingGrid, lines), walking))
                << round << " tile " << index;
        }
    }
    // Long line wins are rare, and empty places break lines; the grid wins still come often.
    const bool shortWins = GetParam().table == &kFromTwo || GetParam().table == &kFromThree;
    EXPECT_GT(winningGrids, !shortWins ? 40 : GetParam().withEmpty ? 100 : 200);
}

// The drawn tiles' indexes stand for the grid but for the places turned since, which are read
// again; a turned place showing a tile from outside the set sends the grid to the general
// detection.
TEST(LineSelectionTest, KnownIndexesWithTurnedPlacesFindTheWinsOfTheGridAsItIs) {
    const TileSetKind kind{true, &kFromThree};
    const std::vector<SlotTile> walking = tileSet(true, kind);
    const std::vector<SlotTile> tabled = tileSet(false, kind);
    const std::vector<int> rows{3, 3, 3, 3, 3};
    std::mt19937 random(4242);
    Winlines lines;
    for (int line = 0; line < 20; ++line) {
        Winline winline;
        for (int reel = 0; reel < 5; ++reel) winline.push_back(std::uniform_int_distribution<int>(0, 2)(random));
        lines.push_back(winline);
    }
    WinDetector walkingDetector;
    walkingDetector.setTiles(&walking);
    WinDetector tablesDetector;
    tablesDetector.setTiles(&tabled);
    tablesDetector.setModeWinlines(&lines);
    const SlotTile stranger = pinned::plainTile("Stranger", 99);
    std::discrete_distribution<size_t> pick{3, 3, 3, 4, 2, 2, 2, 1, 2, 1};
    int changedWins = 0;
    for (int round = 0; round < 300; ++round) {
        SlotGrid walkingGrid;
        SlotGrid tabledGrid;
        walkingGrid.configure(&rows);
        tabledGrid.configure(&rows);
        std::vector<uint8_t> drawn;
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                const size_t index = pick(random);
                drawn.push_back(static_cast<uint8_t>(index));
                walkingGrid.setSlotTile(&walking[index], TilePosition(reel, row));
                tabledGrid.setSlotTile(&tabled[index], TilePosition(reel, row));
            }
        }
        const std::string asDrawn = describe(walkingDetector.checkForWin(walkingGrid, lines), walking);
        // One to three places turn into other tiles after the draw; the indexes stay as drawn.
        std::vector<uint8_t> shown = drawn;
        std::vector<TilePosition> turned;
        const bool toStranger = round % 10 == 9;
        for (int count = 1 + round % 3; count > 0; --count) {
            const TilePosition position(std::uniform_int_distribution<int>(0, 4)(random),
                                        std::uniform_int_distribution<int>(0, 2)(random));
            const size_t index = pick(random);
            turned.push_back(position);
            shown[static_cast<size_t>(position.reel * 3 + position.row)] = static_cast<uint8_t>(index);
            const bool strange = toStranger && count == 1;
            walkingGrid.setSlotTile(strange ? &stranger : &walking[index], position);
            tabledGrid.setSlotTile(strange ? &stranger : &tabled[index], position);
        }
        const std::string expected = describe(walkingDetector.checkForWin(walkingGrid, lines), walking);
        tablesDetector.setKnownTileIndexes(drawn.data(), &tabled, turned.data(), turned.size());
        ASSERT_EQ(describe(tablesDetector.checkForWin(tabledGrid, lines), tabled), expected) << round;
        uint64_t tiles = 0;
        if (toStranger) {
            EXPECT_FALSE(tablesDetector.getLastShownTiles(tiles)) << round;
            continue;
        }
        EXPECT_TRUE(tablesDetector.getLastShownTiles(tiles)) << round;
        size_t count = 0;
        const uint8_t* places = tablesDetector.getLastPlaceTiles(count);
        ASSERT_NE(places, nullptr) << round;
        EXPECT_EQ(std::vector<uint8_t>(places, places + count), shown) << round;
        changedWins += expected != asDrawn ? 1 : 0;
    }
    // The turns change what a good share of the grids pay.
    EXPECT_GT(changedWins, 30);
}

INSTANTIATE_TEST_SUITE_P(TileSets, LineSelection,
                         testing::Values(TileSetKind{true, &kFromTwo}, TileSetKind{false, &kFromTwo},
                                         TileSetKind{false, &kFromThree}, TileSetKind{true, &kFromThree},
                                         TileSetKind{true, &kOnlyFive}, TileSetKind{true, &kFromThree, 30},
                                         TileSetKind{true, &kFromFour}, TileSetKind{false, &kFromFour},
                                         TileSetKind{true, &kFromThree, 0, {3, 4, 2, 4, 3}},
                                         TileSetKind{false, &kFromTwo, 0, {4, 4, 4, 4, 4}},
                                         TileSetKind{true, &kFromFour, 0, {2, 3, 4, 3, 2}},
                                         TileSetKind{true, &kFromTwo, 0, {3, 3, 3, 3, 3}, true},
                                         TileSetKind{false, &kFromThree, 0, {3, 4, 2, 4, 3}, true}),
                         [](const testing::TestParamInfo<TileSetKind>& info) {
                             const std::string pays = info.param.table == &kFromTwo     ? "PaysFromTwo"
                                                      : info.param.table == &kFromThree ? "PaysFromThree"
                                                      : info.param.table == &kFromFour  ? "PaysFromFour"
                                                                                        : "PaysOnlyFive";
                             const std::vector<int>& rows = info.param.rows;
                             const bool threeRows =
                                 std::all_of(rows.begin(), rows.end(), [](int count) { return count == 3; });
                             const bool even =
                                 std::all_of(rows.begin(), rows.end(), [&](int count) { return count == rows[0]; });
                             return std::string(info.param.withGroup ? "Group" : "NoGroup") + pays +
                                    (info.param.padding != 0 ? "ManyTiles" : "") +
                                    (threeRows ? "" : even ? "FourRows" : "MixedRows") +
                                    (info.param.withEmpty ? "WithEmptyPlaces" : "");
                         });

}  // namespace
