#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/data/PayTableRowByCount.h"
#include "level/data/PayTableRowPrecise.h"
#include "level/data/Winlines.h"
#include "spin/grid/SlotGrid.h"

struct SlotTile;
struct WinData;

// The wins of a game mode whose tiles pay only by their own left-to-right line rule, scatter
// rule or exact-place rule and their win group's left-to-right line rule (no other
// algorithms), found on tables built once per mode: per line the flat places it crosses, per
// tile its pay-table rows for every match count, the tiles it matches (itself; its group's
// tiles) and whether it is or takes a wild. The grid is read once into tile indexes; a line is
// walked from its first place and left at the first place that neither matches nor
// substitutes.
//
// It lists exactly the wins, in exactly the order, that asking every distinct tile of the grid
// its own rule and then its group rule (tiles by their index in the set, each rule's lines in
// line order) and then the detector's filter (WinDetector::filterWinData) list.
class PlainWinEvaluator {
public:
    // Builds the tables for the tiles (not owned) and lines (not owned); false, with nothing
    // kept, when the mode needs the general detection. `knownOther` (not owned, may be null): a
    // tile from outside the set that grids may show (the generator's empty place); where it has
    // no rule of its own or of a group and is no wild, it matches nothing and pays nothing, and
    // a set of at most 63 tiles reads it as index kKnownOtherIndex.
    bool prepare(const std::vector<SlotTile>& tiles, const Winlines& winlines, const SlotTile* knownOther = nullptr);
    void clear();
    bool isPrepared() const { return m_tiles != nullptr; }
    const Winlines* getWinlines() const { return m_winlines; }

    // The index the known other tile is read as (the last one a set of 64 would use).
    static constexpr size_t kKnownOtherIndex = 63;

    // Appends the grid's wins, filtered; false, with nothing appended, when the grid is not the
    // shape the lines were checked against or shows a tile from outside the set (but the known
    // other tile).
    // With `tileIndexes`, the grid's places are known to show these indexes into the tile set,
    // reel by reel and top to bottom, and are not read again, but for the `turnedCount` places
    // at `turned` (grid positions), whose tiles may have changed since and are read.
    bool appendWins(const SlotGrid& grid, std::vector<WinData>& wins, const uint8_t* tileIndexes = nullptr,
                    const TilePosition* turned = nullptr, size_t turnedCount = 0);
    // After an appendWins that returned true: bit i for tile i of the set shown on the grid, and
    // bit kKnownOtherIndex for the known other tile (every place shows one of them).
    uint64_t getShownTiles() const { return m_present; }
    // After an appendWins that returned true: the tile index of each place, reel by reel and top
    // to bottom (`count` of them), until the next appendWins.
    const uint8_t* getPlaceTiles(size_t& count) const {
        count = m_placeCount;
        return m_places;
    }

private:
    static constexpr size_t kMaxTiles = 64;
    static constexpr size_t kMaxLines = 64;
    static constexpr size_t kMaxPlaces = 64;

    enum class RuleKind : uint8_t { None, Line, Scatter, Precise };
    struct TileRule {
        RuleKind kind = RuleKind::None;
        bool takesWilds = true;
        // Row paid for each match count (index), null where nothing is paid.
        std::vector<const PayTableRowByCount*> rowByCount;
        // A precise rule's first row, with its place (null: the rule never pays).
        const PayTableRowPrecise* precise = nullptr;
        // The group rule's rows by match count, and the tiles of the group (bit per index);
        // no group: an empty list.
        std::vector<const PayTableRowByCount*> groupRowByCount;
        uint64_t groupTiles = 0;
    };

    // Whether the line tables fit the grid's shape, rebuilding them for a new shape; false when
    // a line leaves the grid (the general detection reports that place).
    bool fitLinesTo(const SlotGrid& grid) {
        if (&grid == m_fittedGrid && m_fittedShapeId != 0 && grid.getShapeId() == m_fittedShapeId) {
            return m_linesFit;
        }
        return refitLinesTo(grid);
    }
    bool refitLinesTo(const SlotGrid& grid);
    bool readPlaces(const SlotGrid& grid);
    // Without or with (WithOther) the known other tile.
    template <bool WithOther>
    bool readPlacesAs(const SlotGrid& grid);
    // The wins of the places read, for a set with (Groups) or without win groups.
    template <bool Groups>
    void appendReadWins(std::vector<WinData>& wins);

    // A win the detector's filter would keep; row null: the tile's precise win.
    struct Candidate {
        uint8_t tile;
        uint8_t count;
        bool group;  // won by the tile's group rule
        const PayTableRowByCount* row;
    };
    // The wins found on the places read before they are written: the one kept per line, and the
    // grid wins in tile order. Left unset but for the counts: a spin fills only what it finds.
    struct FoundWins {
        Candidate lineWins[kMaxLines];
        uint64_t linesWon = 0;
        Candidate gridWins[kMaxTiles];
        size_t gridWinCount = 0;
    };
    // The steps of appendReadWins, in the order it takes them. Always inlined into both of its
    // forms: they run on every spin, and as calls they would keep the found wins in memory.
    template <bool Group>
    [[gnu::always_inline]] inline void offerLineWins(FoundWins& found, uint8_t index, uint64_t matching,
                                                     uint64_t lines, bool takesWilds,
                                                     const std::vector<const PayTableRowByCount*>& rowByCount) const;
    template <bool Groups>
    [[gnu::always_inline]] inline void offerReachableLineWins(FoundWins& found, uint64_t present) const;
    template <size_t Steps, bool Packed, int Rows>
    void offerSteppedLineWins(FoundWins& found, uint64_t present) const;
    [[gnu::always_inline]] inline void offerLineCandidates(FoundWins& found, size_t line, uint64_t own,
                                                           uint64_t group) const;
    [[gnu::always_inline]] inline void offerGridWins(FoundWins& found, uint64_t present) const;
    [[gnu::always_inline]] inline void writeLineWins(FoundWins& found, std::vector<WinData>& wins) const;
    [[gnu::always_inline]] inline void writeGridWins(const FoundWins& found, std::vector<WinData>& wins) const;
    void takePlaces(const uint8_t* tileIndexes);
    // takePlaces with the turned places read from the grid; false, with nothing kept, when one
    // is off the fitted shape or shows a tile from outside the set.
    bool takePlacesTurnedAt(const uint8_t* tileIndexes, const SlotGrid& grid, const TilePosition* turned,
                            size_t turnedCount);
    // The places read that show the tile.
    size_t countPlacesShowing(uint8_t index) const;
    // Matching tiles are the tile itself, or (Group) the tiles of the mask: its group's tiles.
    template <bool Group>
    size_t countOnLine(uint64_t matching, size_t line, bool takesWilds) const {
        const uint8_t* places = &m_linePlaces[line * m_lineStride];
        const size_t length = m_lineLengths[line];
        const uint64_t substitutes = takesWilds ? m_wildTiles : 0;
        bool realMatch = false;
        size_t reel = 0;
        for (; reel < length; ++reel) {
            const uint8_t shown = m_places[places[reel]];
            if (Group ? ((matching >> shown) & 1u) != 0 : shown == matching) {
                realMatch = true;
            } else if (((substitutes >> shown) & 1u) == 0) {
                break;
            }
        }
        return realMatch ? reel : 0;
    }

    const std::vector<SlotTile>* m_tiles = nullptr;
    const Winlines* m_winlines = nullptr;
    std::vector<TileRule> m_rules;
    uint64_t m_wildTiles = 0;
    uint64_t m_rubyTiles = 0;  // never asked for wins (rubies, and the known other tile's bit)
    const SlotTile* m_knownOther = nullptr;  // read as kKnownOtherIndex; null: none
    bool m_lastShowedOther = false;          // the last grid read showed it
    uint64_t m_lineTiles = 0;  // tiles with an own line rule
    uint64_t m_gridRuleTiles = 0;  // tiles with an own scatter rule, or an exact-place rule that pays
    // Per tile index shown, the tiles a line may go on with there (see prepare): by their own
    // line rule, and by their group's line rule.
    uint64_t m_reach[kMaxTiles] = {};
    uint64_t m_groupReach[kMaxTiles] = {};
    uint64_t m_groupRuleTiles = 0;  // tiles with a group line rule
    size_t m_shortestLinePay = 0;   // 0: no own line rule ever pays
    size_t m_shortestGroupPay = 0;  // 0: no group line rule ever pays
    uint64_t m_payableLines = 0;
    uint64_t m_groupPayableLines = 0;
    // Sets of at most 32 tiles walk both kinds of rule at once: per tile index shown, its own
    // rules' reach in the low half and its group rules' in the high half, stepped over the
    // places both kinds need, the shorter of the two counts.
    static constexpr size_t kMaxPackedTiles = 32;
    bool m_packsReach = false;
    uint64_t m_packedReach[kMaxTiles] = {};  // up to kMaxPackedTiles, and the known other's
    size_t m_packedPlaces = 0;
    bool m_hasGroupRules = false;
    // The grid shape the lines were checked against: rows per reel; the lines' places as
    // flat indexes (reel by reel, row by row), line after line, with each line's length.
    std::vector<int> m_rowsPerReel;
    std::vector<uint8_t> m_linePlaces;
    std::vector<uint8_t> m_lineLengths;
    std::vector<uint8_t> m_lineFirstPlaces;
    std::vector<size_t> m_reelStarts;  // the flat index of each reel's first place
    int m_uniformRows = 0;             // the rows of every reel where all have as many, else 0
    // Per flat place, the lines crossing it.
    uint64_t m_linesAtPlace[kMaxPlaces] = {};
    uint64_t m_nonEmptyLines = 0;
    size_t m_lineStride = 0;
    bool m_linesFit = false;
    // The grid and shape the tables were last fitted to (its shape id says when to look again).
    const SlotGrid* m_fittedGrid = nullptr;
    uint64_t m_fittedShapeId = 0;
    // Scratch: the tile index of every place of the grid being evaluated.
    uint8_t m_places[kMaxPlaces] = {};
    size_t m_placeCount = 0;
    uint64_t m_present = 0;  // bit per tile index shown on the grid
};
