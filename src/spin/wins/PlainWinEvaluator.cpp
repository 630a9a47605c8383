#include "spin/wins/PlainWinEvaluator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iterator>

#include "level/data/SlotTile.h"
#include "spin/grid/PlaceTileBytes.h"
#include "spin/grid/SlotGrid.h"
#include "spin/rules/IWinRule.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/rules/WinRulePrecise.h"
#include "spin/wins/WinData.h"

namespace {

// The row findRowForCount picks for each count up to maxCount.
std::vector<const PayTableRowByCount*> rowsByCount(const PayTableByCount& rows, size_t maxCount) {
    std::vector<const PayTableRowByCount*> byCount(maxCount + 1, nullptr);
    for (size_t count = 1; count <= maxCount; ++count) {
        for (const PayTableRowByCount& row : rows) {
            if (row.count <= static_cast<int>(count)) {
                byCount[count] = &row;
                break;
            }
        }
    }
    return byCount;
}

// A win of the tile with the row's reward and jackpot over `count` places; positions follow.
WinData& startWin(const PayTableRowByCount& row, const SlotTile* tile, size_t count, std::vector<WinData>& wins) {
    WinData& win = wins.emplace_back();
    win.reward = row.reward;
    win.jackpot = row.jackpot;
    win.slotTile = tile;
    win.tileCount = static_cast<int>(count);
    return win;
}

// Bit i for tile index i: OR-ing a table entry takes one instruction where building the bit
// takes three, on each place of every spin.
constexpr auto kTileBits = [] {
    std::array<uint64_t, 64> bits{};
    for (size_t index = 0; index < bits.size(); ++index) {
        bits[index] = uint64_t{1} << index;
    }
    return bits;
}();

// The tiles shown at `count` places (indexes below 64), four places a step and the last few
// one by one: left to the compiler, the tail became a vector loop whose set-up cost more than
// the grid's fifteen places.
[[gnu::always_inline]] inline uint64_t tilesShownAt(const uint8_t* places, size_t count) {
    uint64_t even = 0;
    uint64_t odd = 0;
    size_t place = 0;
    for (; place + 4 <= count; place += 4) {
        even |= kTileBits[places[place]] | kTileBits[places[place + 2]];
        odd |= kTileBits[places[place + 1]] | kTileBits[places[place + 3]];
    }
    switch (count - place) {
        case 3:
            odd |= kTileBits[places[place + 2]];
            [[fallthrough]];
        case 2:
            even |= kTileBits[places[place + 1]];
            [[fallthrough]];
        case 1:
            odd |= kTileBits[places[place]];
            break;
        default:
            break;
    }
    return even | odd;
}

// The index of the tile `offset` bytes into a set of at most kMaxSetTiles, by a multiply where
// a division would take a wide one: exact for every offset below the set's end, since the
// reciprocal's rounding error times the largest offset stays below one part in 2^32.
constexpr size_t kMaxSetTiles = 64;
constexpr uint64_t kTileReciprocal = ((uint64_t{1} << 32) + sizeof(SlotTile) - 1) / sizeof(SlotTile);
static_assert(kMaxSetTiles * sizeof(SlotTile) * (kTileReciprocal * sizeof(SlotTile) - (uint64_t{1} << 32)) <
                  (uint64_t{1} << 32),
              "the reciprocal must give every tile's index exactly");
inline uint8_t tileIndexAt(uintptr_t offset) {
    return static_cast<uint8_t>((static_cast<uint64_t>(static_cast<uint32_t>(offset)) * kTileReciprocal) >> 32);
}

// Calls `each` with the flat index of each of a reel's places: with Rows, every reel is Rows
// places tall; otherwise the usual heights are unrolled as well, as a spin walks a few reels'
// places several times and a loop of three would cost more than its work.
template <int Rows, typename Each>
[[gnu::always_inline]] inline void forEachPlaceOfReel(size_t first, int rows, Each&& each) {
    if constexpr (Rows != 0) {
        for (size_t row = 0; row < static_cast<size_t>(Rows); ++row) {
            each(first + row);
        }
        return;
    }
    switch (rows) {
        case 3:
            each(first);
            each(first + 1);
            each(first + 2);
            return;
        case 4:
            each(first);
            each(first + 1);
            each(first + 2);
            each(first + 3);
            return;
        default:
            for (size_t place = first; place < first + static_cast<size_t>(rows); ++place) {
                each(place);
            }
            return;
    }
}

}  // namespace

void PlainWinEvaluator::clear() {
    m_tiles = nullptr;
    m_winlines = nullptr;
    m_rules.clear();
    m_rowsPerReel.clear();
    m_linesFit = false;
    m_fittedGrid = nullptr;
    m_hasGroupRules = false;
    m_knownOther = nullptr;
}

bool PlainWinEvaluator::prepare(const std::vector<SlotTile>& tiles, const Winlines& winlines,
                                const SlotTile* knownOther) {
    clear();
    static_assert(kMaxTiles <= kMaxSetTiles, "a tile's index is found by its offset in the set");
    if (tiles.empty() || tiles.size() > kMaxTiles || winlines.size() > kMaxLines) {
        return false;
    }
    size_t longestLine = 0;
    for (const Winline& winline : winlines) {
        longestLine = std::max(longestLine, winline.size());
    }
    std::vector<TileRule> rules(tiles.size());
    uint64_t wildTiles = 0;
    uint64_t rubyTiles = 0;
    for (size_t index = 0; index < tiles.size(); ++index) {
        const SlotTile& tile = tiles[index];
        TileRule& rule = rules[index];
        rule.takesWilds = !tile.extraFlags.notSubstituteWild;
        wildTiles |= tile.extraFlags.isWild ? uint64_t{1} << index : 0;
        rubyTiles |= tile.extraFlags.rubyExtraFlag ? uint64_t{1} << index : 0;
        if (tile.groupWinrule != nullptr) {
            const WinRuleByCountPerWinline* group = tile.groupWinrule->asLeftToRightGroupLineRule();
            if (group == nullptr) {
                return false;
            }
            rule.groupRowByCount = rowsByCount(group->getPayTable(), longestLine);
            // A group matches every tile holding the same rule object.
            for (size_t other = 0; other < tiles.size(); ++other) {
                if (tiles[other].groupWinrule == tile.groupWinrule) {
                    rule.groupTiles |= uint64_t{1} << other;
                }
            }
        }
        if (tile.winrule == nullptr) {
            continue;
        }
        if (const WinRuleByCountPerWinline* line = tile.winrule->asLeftToRightLineRule()) {
            rule.kind = RuleKind::Line;
            rule.rowByCount = rowsByCount(line->getPayTable(), longestLine);
        } else if (const WinRuleByCountPerGrid* scatter = tile.winrule->asOwnScatterRule()) {
            rule.kind = RuleKind::Scatter;
            rule.rowByCount = rowsByCount(scatter->getPayTable(), kMaxPlaces);
        } else if (const WinRulePrecise* precise = tile.winrule->asPreciseRule()) {
            rule.kind = RuleKind::Precise;
            rule.precise = precise->getPayTable().empty() ? nullptr : &precise->getPayTable().front();
        } else {
            return false;
        }
    }
    // What one shown tile lets a line go on with: itself, and every tile that takes wilds where
    // it is a wild. The shortest paying count of all own line rules bounds where a win can start.
    uint64_t lineTiles = 0;
    uint64_t wildTakers = 0;
    size_t shortestPay = 0;
    for (size_t index = 0; index < tiles.size(); ++index) {
        const TileRule& rule = rules[index];
        wildTakers |= rule.takesWilds ? uint64_t{1} << index : 0;
        if (rule.kind != RuleKind::Line) {
            continue;
        }
        lineTiles |= uint64_t{1} << index;
        for (size_t count = 1; count < rule.rowByCount.size(); ++count) {
            if (rule.rowByCount[count] != nullptr) {
                shortestPay = shortestPay == 0 ? count : std::min(shortestPay, count);
                break;
            }
        }
    }
    for (size_t index = 0; index < tiles.size(); ++index) {
        m_reach[index] = (uint64_t{1} << index) | (((wildTiles >> index) & 1u) != 0 ? wildTakers : 0);
    }
    // The same for group line rules: a shown tile lets every tile of its groups go on, and a
    // shown wild every tile with a group rule that takes wilds; the shortest count any group
    // pays bounds where a group win can start.
    uint64_t groupRuleTiles = 0;
    size_t shortestGroupPay = 0;
    std::fill(std::begin(m_groupReach), std::end(m_groupReach), uint64_t{0});
    for (size_t index = 0; index < tiles.size(); ++index) {
        const TileRule& rule = rules[index];
        if (rule.groupTiles == 0) {
            continue;
        }
        const uint64_t asker = uint64_t{1} << index;
        groupRuleTiles |= asker;
        for (uint64_t members = rule.groupTiles; members != 0; members &= members - 1) {
            m_groupReach[__builtin_ctzll(members)] |= asker;
        }
        for (uint64_t wilds = rule.takesWilds ? wildTiles : 0; wilds != 0; wilds &= wilds - 1) {
            m_groupReach[__builtin_ctzll(wilds)] |= asker;
        }
        for (size_t count = 1; count < rule.groupRowByCount.size(); ++count) {
            if (rule.groupRowByCount[count] != nullptr) {
                shortestGroupPay = shortestGroupPay == 0 ? count : std::min(shortestGroupPay, count);
                break;
            }
        }
    }
    m_groupRuleTiles = groupRuleTiles;
    m_shortestGroupPay = shortestGroupPay;
    m_packsReach = tiles.size() <= kMaxPackedTiles;
    if (m_packsReach) {
        for (size_t index = 0; index < tiles.size(); ++index) {
            m_packedReach[index] = (m_reach[index] & 0xffffffffu) | (m_groupReach[index] << 32);
        }
    }
    m_packedPlaces = shortestPay == 0 ? shortestGroupPay
                     : shortestGroupPay == 0 ? shortestPay
                                             : std::min(shortestPay, shortestGroupPay);
    m_lineTiles = lineTiles;
    m_gridRuleTiles = 0;
    for (size_t index = 0; index < tiles.size(); ++index) {
        const TileRule& rule = rules[index];
        if (rule.kind == RuleKind::Scatter || (rule.kind == RuleKind::Precise && rule.precise != nullptr)) {
            m_gridRuleTiles |= uint64_t{1} << index;
        }
    }
    m_shortestLinePay = shortestPay;
    m_tiles = &tiles;
    m_winlines = &winlines;
    m_hasGroupRules = std::any_of(rules.begin(), rules.end(), [](const TileRule& rule) { return rule.groupTiles != 0; });
    m_rules = std::move(rules);
    m_wildTiles = wildTiles;
    m_rubyTiles = rubyTiles;
    // The known other tile lets no line go on and has no rule to ask.
    m_knownOther = nullptr;
    if (knownOther != nullptr && tiles.size() <= kKnownOtherIndex && knownOther->winrule == nullptr &&
        knownOther->groupWinrule == nullptr && !knownOther->extraFlags.isWild) {
        m_knownOther = knownOther;
        m_reach[kKnownOtherIndex] = 0;
        m_groupReach[kKnownOtherIndex] = 0;
        m_packedReach[kKnownOtherIndex] = 0;
        m_rubyTiles |= uint64_t{1} << kKnownOtherIndex;
    }
    return true;
}

bool PlainWinEvaluator::refitLinesTo(const SlotGrid& grid) {
    m_fittedGrid = &grid;
    m_fittedShapeId = grid.getShapeId();
    const int reels = grid.getReelsCount();
    bool sameShape = static_cast<int>(m_rowsPerReel.size()) == reels;
    for (int reel = 0; sameShape && reel < reels; ++reel) {
        sameShape = m_rowsPerReel[static_cast<size_t>(reel)] == grid.getRowsCountForReel(reel);
    }
    if (sameShape) {
        return m_linesFit;
    }
    m_rowsPerReel.clear();
    std::vector<size_t> reelStart;
    size_t places = 0;
    for (int reel = 0; reel < reels; ++reel) {
        reelStart.push_back(places);
        m_rowsPerReel.push_back(grid.getRowsCountForReel(reel));
        places += static_cast<size_t>(m_rowsPerReel.back());
    }
    m_linesFit = false;
    m_reelStarts = reelStart;
    m_uniformRows = 0;
    if (!m_rowsPerReel.empty() && std::all_of(m_rowsPerReel.begin(), m_rowsPerReel.end(),
                                              [&](int rows) { return rows == m_rowsPerReel.front(); })) {
        m_uniformRows = m_rowsPerReel.front();
    }
    if (places > kMaxPlaces) {
        return false;
    }
    m_placeCount = places;
    const Winlines& winlines = *m_winlines;
    m_lineStride = static_cast<size_t>(reels);
    m_linePlaces.assign(winlines.size() * m_lineStride, 0);
    m_lineLengths.assign(winlines.size(), 0);
    m_lineFirstPlaces.assign(winlines.size(), 0);
    m_nonEmptyLines = 0;
    for (size_t line = 0; line < winlines.size(); ++line) {
        const Winline& winline = winlines[line];
        if (winline.size() > m_lineStride) {
            return false;
        }
        for (size_t reel = 0; reel < winline.size(); ++reel) {
            const int row = winline[reel];
            if (row < 0 || row >= m_rowsPerReel[reel]) {
                return false;
            }
            m_linePlaces[line * m_lineStride + reel] = static_cast<uint8_t>(reelStart[reel] + static_cast<size_t>(row));
        }
        m_lineLengths[line] = static_cast<uint8_t>(winline.size());
        // An empty line matches nothing.
        if (!winline.empty()) {
            m_lineFirstPlaces[line] = m_linePlaces[line * m_lineStride];
            m_nonEmptyLines |= uint64_t{1} << line;
        }
    }
    // A precise place off the grid is left to the general detection, which reports it.
    for (const TileRule& rule : m_rules) {
        if (rule.precise != nullptr &&
            (rule.precise->reel < 0 || rule.precise->reel >= reels || rule.precise->row < 0 ||
             rule.precise->row >= m_rowsPerReel[static_cast<size_t>(rule.precise->reel)])) {
            return false;
        }
    }
    // Lines shorter than the shortest paying count never pay an own line rule.
    m_payableLines = 0;
    m_groupPayableLines = 0;
    for (size_t line = 0; line < winlines.size(); ++line) {
        if (m_shortestLinePay != 0 && m_lineLengths[line] >= m_shortestLinePay) {
            m_payableLines |= uint64_t{1} << line;
        }
        if (m_shortestGroupPay != 0 && m_lineLengths[line] >= m_shortestGroupPay) {
            m_groupPayableLines |= uint64_t{1} << line;
        }
    }
    // Per place, the lines crossing it (each line crosses reel r at its r-th place).
    std::fill(std::begin(m_linesAtPlace), std::end(m_linesAtPlace), uint64_t{0});
    for (uint64_t lines = m_nonEmptyLines; lines != 0; lines &= lines - 1) {
        const size_t line = static_cast<size_t>(__builtin_ctzll(lines));
        for (size_t reel = 0; reel < m_lineLengths[line]; ++reel) {
            m_linesAtPlace[m_linePlaces[line * m_lineStride + reel]] |= uint64_t{1} << line;
        }
    }
    m_linesFit = true;
    return true;
}

bool PlainWinEvaluator::readPlaces(const SlotGrid& grid) {
    // Grids with the known other tile take a walk of their own: the check for it would slow
    // the walk of every other grid. Modes that show it show it on most grids, so the last grid
    // tells which walk to try first.
    if (m_knownOther == nullptr) {
        return readPlacesAs<false>(grid);
    }
    if (!m_lastShowedOther && readPlacesAs<false>(grid)) {
        return true;
    }
    const bool read = readPlacesAs<true>(grid);
    m_lastShowedOther = read && ((m_present >> kKnownOtherIndex) & 1u) != 0;
    return read;
}

template <bool WithOther>
bool PlainWinEvaluator::readPlacesAs(const SlotGrid& grid) {
    // One unsigned comparison tells a tile of the set from null or any other tile. The indexes
    // are gathered on the stack and copied once: a byte stored into this object could be any
    // field, and each would be read again after it.
    const uintptr_t first = reinterpret_cast<uintptr_t>(m_tiles->data());
    const uintptr_t span = m_tiles->size() * sizeof(SlotTile);
    const SlotTile* const knownOther = m_knownOther;
    uint8_t read[kMaxPlaces];
    size_t place = 0;
    uint64_t present = 0;
    const size_t reels = m_rowsPerReel.size();
    for (size_t reel = 0; reel < reels; ++reel) {
        const std::vector<const SlotTile*>& tiles = grid.getReelTiles(static_cast<int>(reel));
        // The fitted shape bounds the places (at most kMaxPlaces).
        if (tiles.size() != static_cast<size_t>(m_rowsPerReel[reel])) {
            return false;
        }
        const SlotTile* const* at = tiles.data();
        const SlotTile* const* const end = at + tiles.size();
        for (; at != end; ++at) {
            uintptr_t offset = reinterpret_cast<uintptr_t>(*at) - first;
            if (offset >= span) {
                if (!WithOther || *at != knownOther) {
                    return false;
                }
                // Where its index would sit in a set of 64.
                offset = kKnownOtherIndex * sizeof(SlotTile);
            }
            const uint8_t index = tileIndexAt(offset);
            read[place++] = index;
            present |= kTileBits[index];
        }
    }
    std::copy_n(read, place, m_places);
    m_present = present;
    return true;
}

void PlainWinEvaluator::takePlaces(const uint8_t* tileIndexes) {
    // The set holds at most kMaxTiles tiles, so every index has its bit. The places are copied
    // as their bits are gathered, eight a step as one word and the rest one by one: a copy of
    // a count known only at run time went through a call to memcpy.
    const size_t count = m_placeCount;
    uint8_t* const places = m_places;
    uint64_t even = 0;
    uint64_t odd = 0;
    size_t place = 0;
    for (; place + 8 <= count; place += 8) {
        const uint8_t* const at = tileIndexes + place;
        even |= kTileBits[at[0]] | kTileBits[at[2]] | kTileBits[at[4]] | kTileBits[at[6]];
        odd |= kTileBits[at[1]] | kTileBits[at[3]] | kTileBits[at[5]] | kTileBits[at[7]];
        std::memcpy(places + place, at, 8);
    }
    const uint8_t* const rest = tileIndexes + place;
    switch (count - place) {
        case 7:
            places[place + 6] = rest[6];
            even |= kTileBits[rest[6]];
            [[fallthrough]];
        case 6:
            places[place + 5] = rest[5];
            odd |= kTileBits[rest[5]];
            [[fallthrough]];
        case 5:
            places[place + 4] = rest[4];
            even |= kTileBits[rest[4]];
            [[fallthrough]];
        case 4:
            places[place + 3] = rest[3];
            odd |= kTileBits[rest[3]];
            [[fallthrough]];
        case 3:
            places[place + 2] = rest[2];
            even |= kTileBits[rest[2]];
            [[fallthrough]];
        case 2:
            places[place + 1] = rest[1];
            odd |= kTileBits[rest[1]];
            [[fallthrough]];
        case 1:
            places[place] = rest[0];
            even |= kTileBits[rest[0]];
            break;
        default:
            break;
    }
    m_present = even | odd;
}

bool PlainWinEvaluator::takePlacesTurnedAt(const uint8_t* tileIndexes, const SlotGrid& grid,
                                           const TilePosition* turned, size_t turnedCount) {
    // A handful of places against the whole grid read back: the indexes are copied and only the
    // turned places looked up, each checked as readPlacesAs checks a place.
    const uintptr_t first = reinterpret_cast<uintptr_t>(m_tiles->data());
    const uintptr_t span = m_tiles->size() * sizeof(SlotTile);
    const size_t count = m_placeCount;
    const size_t reels = m_rowsPerReel.size();
    uint8_t read[kMaxPlaces];
    std::copy_n(tileIndexes, count, read);
    for (const TilePosition* at = turned; at != turned + turnedCount; ++at) {
        const size_t reel = static_cast<size_t>(at->reel);
        if (at->reel < 0 || reel >= reels || at->row < 0 || at->row >= m_rowsPerReel[reel]) {
            return false;
        }
        const std::vector<const SlotTile*>& tiles = grid.getReelTiles(at->reel);
        const size_t row = static_cast<size_t>(at->row);
        if (row >= tiles.size()) {
            return false;
        }
        const uintptr_t offset = reinterpret_cast<uintptr_t>(tiles[row]) - first;
        if (offset >= span) {
            return false;
        }
        read[m_reelStarts[reel] + row] = tileIndexAt(offset);
    }
    std::copy_n(read, count, m_places);
    m_present = tilesShownAt(read, count);
    return true;
}

bool PlainWinEvaluator::appendWins(const SlotGrid& grid, std::vector<WinData>& wins, const uint8_t* tileIndexes,
                                   const TilePosition* turned, size_t turnedCount) {
    if (m_tiles == nullptr || !fitLinesTo(grid)) {
        return false;
    }
    bool known = tileIndexes != nullptr;
    if (known && turnedCount == 0) {
        takePlaces(tileIndexes);
    } else if (known) {
        known = takePlacesTurnedAt(tileIndexes, grid, turned, turnedCount);
    }
    if (!known && !readPlaces(grid)) {
        return false;
    }
    if (m_hasGroupRules) {
        appendReadWins<true>(wins);
    } else {
        appendReadWins<false>(wins);
    }
    return true;
}

template <bool Groups>
void PlainWinEvaluator::appendReadWins(std::vector<WinData>& wins) {
    const uint64_t present = m_present & ~m_rubyTiles;
    FoundWins found;
    offerReachableLineWins<Groups>(found, present);
    offerGridWins(found, present);
    writeLineWins(found, wins);
    writeGridWins(found, wins);
}

// Each line's candidates in the order the detector finds them, kept as its filter keeps them:
// the first found, replaced by a later one (tiles are asked in index order) that is not wild
// where it was, or pays more where both are alike. An own rule matches the tile (its index), a
// group rule the tiles of its mask.
template <bool Group>
void PlainWinEvaluator::offerLineWins(FoundWins& found, uint8_t index, uint64_t matching, uint64_t lines,
                                      bool takesWilds, const std::vector<const PayTableRowByCount*>& rowByCount) const {
    const bool group = Group;
    const bool wild = ((m_wildTiles >> index) & 1u) != 0;
    for (; lines != 0; lines &= lines - 1) {
        const size_t line = static_cast<size_t>(__builtin_ctzll(lines));
        const size_t count = countOnLine<Group>(matching, line, takesWilds);
        const PayTableRowByCount* row = rowByCount[count];
        if (row == nullptr) {
            continue;
        }
        const uint64_t bit = uint64_t{1} << line;
        if ((found.linesWon & bit) != 0) {
            const Candidate& stayed = found.lineWins[line];
            const bool stayedWild = ((m_wildTiles >> stayed.tile) & 1u) != 0;
            if (!((stayedWild && !wild) || (stayedWild == wild && row->reward > stayed.row->reward))) {
                continue;
            }
        }
        found.lineWins[line] = Candidate{index, static_cast<uint8_t>(count), group, row};
        found.linesWon |= bit;
    }
}

// A line's candidates are the tiles shown that reach the shortest paying count of their own
// line rule or (Groups) of their group's line rule, asked in index order as the detector asks
// them, each tile's own rule before its group's; on most lines there is none. Rubies are never
// asked, but may carry a line of their group.
template <bool Groups>
void PlainWinEvaluator::offerReachableLineWins(FoundWins& found, uint64_t present) const {
    if (!Groups || m_packsReach) {
        // The usual paying counts on reels of three rows get a walk of their own, unrolled.
        const bool threeRows = m_uniformRows == 3;
        switch (Groups ? m_packedPlaces : m_shortestLinePay) {
            case 2:
                threeRows ? offerSteppedLineWins<2, Groups, 3>(found, present)
                          : offerSteppedLineWins<2, Groups, 0>(found, present);
                return;
            case 3:
                threeRows ? offerSteppedLineWins<3, Groups, 3>(found, present)
                          : offerSteppedLineWins<3, Groups, 0>(found, present);
                return;
            case 4:
                threeRows ? offerSteppedLineWins<4, Groups, 3>(found, present)
                          : offerSteppedLineWins<4, Groups, 0>(found, present);
                return;
            default:
                offerSteppedLineWins<0, Groups, 0>(found, present);
                return;
        }
    }
    // Group rules in a set of more than 32 tiles: the two reaches apart.
    const uint8_t* const shown = m_places;
    uint64_t placeReach[kMaxPlaces];
    uint64_t placeGroupReach[kMaxPlaces];
    for (size_t place = 0; place < m_placeCount; ++place) {
        placeReach[place] = m_reach[shown[place]];
        placeGroupReach[place] = m_groupReach[shown[place]];
    }
    const uint64_t askable = present & m_lineTiles;
    const uint64_t groupAskable = present & m_groupRuleTiles;
    for (uint64_t lines = m_payableLines | m_groupPayableLines; lines != 0; lines &= lines - 1) {
        const size_t line = static_cast<size_t>(__builtin_ctzll(lines));
        const uint64_t bit = uint64_t{1} << line;
        const uint8_t* places = &m_linePlaces[line * m_lineStride];
        uint64_t reach = (m_payableLines & bit) != 0 ? askable : 0;
        for (size_t reel = 0; reach != 0 && reel < m_shortestLinePay; ++reel) {
            reach &= placeReach[places[reel]];
        }
        uint64_t groupReach = (m_groupPayableLines & bit) != 0 ? groupAskable : 0;
        for (size_t reel = 0; groupReach != 0 && reel < m_shortestGroupPay; ++reel) {
            groupReach &= placeGroupReach[places[reel]];
        }
        offerLineCandidates(found, line, reach, groupReach);
    }
}

// A line's candidates by their own rule (`own`) and their group's (`group`), in index order.
void PlainWinEvaluator::offerLineCandidates(FoundWins& found, size_t line, uint64_t own, uint64_t group) const {
    const uint64_t bit = uint64_t{1} << line;
    for (uint64_t askers = own | group; askers != 0; askers &= askers - 1) {
        const uint8_t index = static_cast<uint8_t>(__builtin_ctzll(askers));
        const TileRule& rule = m_rules[index];
        if (((own >> index) & 1u) != 0) {
            offerLineWins<false>(found, index, index, bit, rule.takesWilds, rule.rowByCount);
        }
        if (((group >> index) & 1u) != 0) {
            offerLineWins<true>(found, index, rule.groupTiles, bit, rule.takesWilds, rule.groupRowByCount);
        }
    }
}

// The reach over the first Steps places (0: the count read at run time), taken tile by tile
// rather than line by line: a tile can start a line only where each of the first Steps reels
// lets it through at some place, which on most spins leaves a tile or two, and each of those
// finds its lines as the lines crossing the places that let it through, reel after reel. Packed:
// a set of at most 32 tiles with group rules, both reaches in one mask over the shorter count's
// places (the walk of each candidate settles the rest); otherwise own rules only. Tiles are
// offered in index order, each one's own rule before its group's, so that each line sees its
// candidates in the detector's order. Rows: every reel that many places tall (0: any heights).
template <size_t Steps, bool Packed, int Rows>
void PlainWinEvaluator::offerSteppedLineWins(FoundWins& found, uint64_t present) const {
    const size_t steps = Steps != 0 ? Steps : Packed ? m_packedPlaces : m_shortestLinePay;
    const size_t reels = m_rowsPerReel.size();
    const uint64_t ownLines = m_payableLines;
    const uint64_t groupLines = Packed ? m_groupPayableLines : 0;
    // A paying count longer than the grid leaves no payable line.
    if ((ownLines | groupLines) == 0 || steps > reels) {
        return;
    }
    const size_t* const reelStarts = m_reelStarts.data();
    const int* const reelRows = m_rowsPerReel.data();
    const auto firstPlaceOf = [&](size_t reel) { return Rows != 0 ? reel * static_cast<size_t>(Rows) : reelStarts[reel]; };
    const uint8_t* const shown = m_places;
    const uint64_t* const reachOf = Packed ? m_packedReach : m_reach;
    uint64_t candidates =
        Packed ? (present & m_lineTiles) | ((present & m_groupRuleTiles) << 32) : present & m_lineTiles;
    for (size_t reel = 0; reel < steps; ++reel) {
        uint64_t through = 0;
        forEachPlaceOfReel<Rows>(firstPlaceOf(reel), reelRows[reel],
                                 [&](size_t place) { through |= reachOf[shown[place]]; });
        candidates &= through;
    }
    if (candidates == 0) {
        return;
    }
    // The lines on which the reach's bit goes through every stepped reel.
    const auto linesThrough = [&](size_t bit) {
        uint64_t lines = ~uint64_t{0};
        for (size_t reel = 0; reel < steps; ++reel) {
            uint64_t crossing = 0;
            forEachPlaceOfReel<Rows>(firstPlaceOf(reel), reelRows[reel], [&](size_t place) {
                crossing |= m_linesAtPlace[place] & (uint64_t{0} - ((reachOf[shown[place]] >> bit) & 1u));
            });
            lines &= crossing;
        }
        return lines;
    };
    for (uint64_t tiles = Packed ? (candidates | (candidates >> 32)) & 0xffffffffu : candidates; tiles != 0;
         tiles &= tiles - 1) {
        const size_t index = static_cast<size_t>(__builtin_ctzll(tiles));
        const TileRule& rule = m_rules[index];
        if (((candidates >> index) & 1u) != 0) {
            if (const uint64_t lines = ownLines & linesThrough(index)) {
                offerLineWins<false>(found, static_cast<uint8_t>(index), index, lines, rule.takesWilds,
                                     rule.rowByCount);
            }
        }
        if (Packed && ((candidates >> (index + 32)) & 1u) != 0) {
            if (const uint64_t lines = groupLines & linesThrough(index + 32)) {
                offerLineWins<true>(found, static_cast<uint8_t>(index), rule.groupTiles, lines, rule.takesWilds,
                                    rule.groupRowByCount);
            }
        }
    }
}

// The scatter and exact-place rules of the tiles shown, in index order.
void PlainWinEvaluator::offerGridWins(FoundWins& found, uint64_t present) const {
    const uint8_t* const shown = m_places;
    // Most tiles shown have a line rule or none: only the few with a grid rule are looked at.
    for (uint64_t tiles = present & m_gridRuleTiles; tiles != 0; tiles &= tiles - 1) {
        const uint8_t index = static_cast<uint8_t>(__builtin_ctzll(tiles));
        const TileRule& rule = m_rules[index];
        if (rule.kind == RuleKind::Scatter) {
            const size_t count = countPlacesShowing(index);
            if (const PayTableRowByCount* row = rule.rowByCount[count]) {
                found.gridWins[found.gridWinCount++] = Candidate{index, static_cast<uint8_t>(count), false, row};
            }
        } else {
            const size_t place =
                m_reelStarts[static_cast<size_t>(rule.precise->reel)] + static_cast<size_t>(rule.precise->row);
            if (shown[place] == index) {
                found.gridWins[found.gridWinCount++] = Candidate{index, 1, false, nullptr};
            }
        }
    }
}

// Line wins from the highest line down, each over the places its count covers.
void PlainWinEvaluator::writeLineWins(FoundWins& found, std::vector<WinData>& wins) const {
    const Winlines& winlines = *m_winlines;
    const SlotTile* first = m_tiles->data();
    while (found.linesWon != 0) {
        const size_t line = static_cast<size_t>(63 - __builtin_clzll(found.linesWon));
        found.linesWon &= ~(uint64_t{1} << line);
        const Candidate& candidate = found.lineWins[line];
        WinData& win = startWin(*candidate.row, first + candidate.tile, candidate.count, wins);
        if (candidate.group) {
            win.groupName = first[candidate.tile].winGroup;
        }
        win.winlineId = static_cast<int>(line);
        const Winline& winline = winlines[line];
        for (size_t reel = 0; reel < candidate.count; ++reel) {
            win.tilePositions.push_back(TilePosition(static_cast<int>(reel), winline[reel]));
        }
    }
}

size_t PlainWinEvaluator::countPlacesShowing(uint8_t index) const {
    return place_tile_bytes::countShowing(m_places, m_placeCount, index);
}

// Grid wins after all line wins, in tile order, each over every place showing its tile.
void PlainWinEvaluator::writeGridWins(const FoundWins& found, std::vector<WinData>& wins) const {
    const SlotTile* first = m_tiles->data();
    const uint8_t* const shown = m_places;
    for (size_t index = 0; index < found.gridWinCount; ++index) {
        const Candidate& candidate = found.gridWins[index];
        if (candidate.row == nullptr) {
            // As the precise rule records it: no slot tile, the one place.
            const PayTableRowPrecise& precise = *m_rules[candidate.tile].precise;
            WinData& win = wins.emplace_back();
            win.reward = precise.reward;
            win.jackpot = precise.jackpot;
            win.tilePositions.push_back(TilePosition(precise.reel, precise.row));
            win.tileCount = 1;
            continue;
        }
        WinData& win = startWin(*candidate.row, first + candidate.tile, candidate.count, wins);
        size_t place = 0;
        for (size_t reel = 0; reel < m_rowsPerReel.size(); ++reel) {
            for (int rowIndex = 0; rowIndex < m_rowsPerReel[reel]; ++rowIndex, ++place) {
                if (shown[place] == candidate.tile) {
                    win.tilePositions.push_back(TilePosition(static_cast<int>(reel), rowIndex));
                }
            }
        }
    }
}
