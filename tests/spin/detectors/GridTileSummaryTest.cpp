#include <iterator>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "spin/detectors/GridTileSummary.h"

namespace {

uint64_t bitsOf(std::initializer_list<size_t> indexes) {
    uint64_t mask = 0;
    for (size_t index : indexes) mask |= uint64_t{1} << index;
    return mask;
}

// A summary may answer "may show" too often, never too rarely: a grid holding a tile of the mask
// is always reported, and only a grid of the set's own tiles lacking every tile of it is not.
TEST(GridTileSummary, TellsWhichTilesOfTheSetTheGridShows) {
    const std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::plainTile("B", 2), pinned::plainTile("C", 3),
                                      pinned::plainTile("D", 4)};
    struct Case {
        std::vector<std::string> rows;
        uint64_t mask;
        bool mayShow;
    };
    const Case cases[] = {
        {{"A A B", "B A A"}, bitsOf({2, 3}), false},
        {{"A A B", "B A C"}, bitsOf({2, 3}), true},
        {{"D A B", "B A A"}, bitsOf({3}), true},
        {{"A A A", "A A A"}, bitsOf({0}), true},
        {{"A A A", "A A A"}, 0, false},
        // Places below a shorter reel hold no tile.
        {{"A B -", "B -  -"}, bitsOf({2}), false},
    };
    GridTileSummary summary;
    for (const Case& entry : cases) {
        const SlotGrid grid = pinned::slotGrid(tiles, entry.rows);
        summary.summarise(grid, &tiles);
        EXPECT_EQ(summary.mayShow(entry.mask), entry.mayShow) << entry.rows[0] << " / " << entry.rows[1];
        EXPECT_EQ(summary.getTiles(), &tiles);
    }

    // A tile from outside the set, even one equal to a tile of it, may be any tile.
    const std::vector<SlotTile> others{pinned::plainTile("C", 3)};
    SlotGrid grid = pinned::slotGrid(tiles, {"A A", "A A"});
    grid.setSlotTile(&others[0], TilePosition(1, 1));
    summary.summarise(grid, &tiles);
    EXPECT_TRUE(summary.mayShow(bitsOf({3})));
    // The one tile from outside the set that is named known (the generator's empty place) is
    // told apart like a tile of the set; unnamed, it may be any tile.
    const SlotTile known = pinned::plainTile("E", 9);
    SlotGrid spaced = pinned::slotGrid(tiles, {"A A", "A A"});
    spaced.setSlotTile(&known, TilePosition(0, 1));
    summary.summarise(spaced, &tiles, &known);
    EXPECT_FALSE(summary.mayShow(bitsOf({3})));
    EXPECT_TRUE(summary.mayShow(bitsOf({GridTileSummary::kKnownOtherBit})));
    summary.summarise(spaced, &tiles);
    EXPECT_TRUE(summary.mayShow(bitsOf({3})));
    // So may every tile when there is no set to summarise over.
    summary.summarise(pinned::slotGrid(tiles, {"A A"}), nullptr);
    EXPECT_TRUE(summary.mayShow(bitsOf({3})));
}

// Counting needs every place's tile from the walk that made the summary; its own walk keeps none.
TEST(GridTileSummary, CountsThePlacesShowingTilesOfAMaskOnlyWhenGivenEveryPlace) {
    const std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::plainTile("B", 2), pinned::plainTile("C", 3)};
    const uint8_t places[] = {0, 1, 1, 2, 1, 0};
    GridTileSummary summary;
    summary.setShown(&tiles, bitsOf({0, 1, 2}), nullptr, places, std::size(places));
    ASSERT_TRUE(summary.countsPlaces());
    EXPECT_EQ(summary.countPlaces(bitsOf({1})), 3u);
    EXPECT_EQ(summary.countPlaces(bitsOf({0, 2})), 3u);
    EXPECT_EQ(summary.countPlaces(0), 0u);
    summary.summarise(pinned::slotGrid(tiles, {"A B", "C B"}), &tiles);
    EXPECT_FALSE(summary.countsPlaces());
    EXPECT_FALSE(summary.listsPlaces());
    summary.setShown(&tiles, bitsOf({0}));
    EXPECT_FALSE(summary.countsPlaces());
    // A grid of more places than a word's bits is counted but not listed.
    const std::vector<uint8_t> many(65, 1);
    summary.setShown(&tiles, bitsOf({1}), nullptr, many.data(), many.size());
    EXPECT_EQ(summary.countPlaces(bitsOf({1})), 65u);
    EXPECT_FALSE(summary.listsPlaces());
}

// Grids of every size up to three words of places, where tiles of the mask stand first, last and
// at the seams of eight places: each place is counted and listed once, whatever the grid's length.
TEST(GridTileSummary, CountsEveryPlaceOnceForAnyNumberOfPlaces) {
    std::vector<SlotTile> tiles;
    for (int index = 0; index < 64; ++index) tiles.push_back(pinned::plainTile("T" + std::to_string(index), index + 1));
    const std::vector<uint64_t> masks{bitsOf({5}), bitsOf({0}), bitsOf({63}), bitsOf({5, 63}), bitsOf({1, 2, 5}), 0};
    for (size_t count = 0; count <= 24; ++count) {
        std::vector<uint8_t> places(count);
        for (size_t place = 0; place < count; ++place) {
            // 5 at every seventh place and at both ends, 63 at every fifth, the rest spread over the set.
            places[place] = place % 7 == 0 || place + 1 == count ? 5 : place % 5 == 0 ? 63 : static_cast<uint8_t>((place * 13) % 64);
        }
        GridTileSummary summary;
        summary.setShown(&tiles, ~uint64_t{0}, nullptr, places.data(), places.size());
        ASSERT_TRUE(count == 0 || summary.listsPlaces());  // no places, no pointer to them
        for (const uint64_t mask : masks) {
            size_t expected = 0;
            uint64_t expectedPlaces = 0;
            for (size_t place = 0; place < count; ++place) {
                expected += (mask >> places[place]) & 1u;
                expectedPlaces |= ((mask >> places[place]) & 1u) << place;
            }
            EXPECT_EQ(summary.countPlaces(mask), expected) << count << " places, mask " << mask;
            EXPECT_EQ(summary.placesShowing(mask), expectedPlaces) << count << " places, mask " << mask;
        }
    }
}

TEST(GridTileSummary, MasksNameTheTilesOfTheSetThatHoldTheRuleAndNoneOfATooLargeSet) {
    const std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::wildTile("W", 2), pinned::plainTile("B", 3),
                                      pinned::wildTile("V", 4)};
    const auto isWild = [](const SlotTile& tile) { return tile.extraFlags.isWild; };
    EXPECT_EQ(GridTileSummary::maskOf(&tiles, isWild), bitsOf({1, 3}));
    EXPECT_EQ(GridTileSummary::maskOf(nullptr, isWild), 0u);
    // The known tile from outside the set has its own bit when the rule holds for it.
    const SlotTile wildOther = pinned::wildTile("X", 9);
    const SlotTile plainOther = pinned::plainTile("Y", 10);
    EXPECT_EQ(GridTileSummary::maskOf(&tiles, isWild, &wildOther), bitsOf({1, 3, GridTileSummary::kKnownOtherBit}));
    EXPECT_EQ(GridTileSummary::maskOf(&tiles, isWild, &plainOther), bitsOf({1, 3}));

    std::vector<SlotTile> many;
    for (int id = 1; id <= 65; ++id) many.push_back(pinned::wildTile("W" + std::to_string(id), id));
    EXPECT_EQ(GridTileSummary::maskOf(&many, isWild), 0u);
    // A set too large for the masks: every question answers "may show".
    GridTileSummary summary;
    summary.summarise(pinned::slotGrid(many, {"W1 W1"}), &many);
    EXPECT_TRUE(summary.mayShow(0));
}

}  // namespace
