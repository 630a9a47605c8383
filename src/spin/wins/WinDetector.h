#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "level/data/Winlines.h"
#include "spin/wins/PlainWinEvaluator.h"
#include "spin/wins/UniqueTileExtractor.h"

class IWinRule;
class SlotGrid;
struct SlotTile;
struct WinData;

// Finds the wins of a grid: every distinct tile asks its own rule, then its group rule, and the
// result keeps at most one win per win line.
//
// Order is deterministic: tiles are asked by their index in the current game mode's tile set
// (setTiles; see UniqueTileExtractor), and the win-line sort of the filter is stable, so wins
// that tie keep the order in which they were found, on every run and on every machine.
class WinDetector {
public:
    // The current game mode's tiles (not owned); null leaves tiles in grid order.
    void setTiles(const std::vector<SlotTile>* tiles);
    // The same, with whether the set holds a tile of a group rule (hasGroupRules) known.
    void setTiles(const std::vector<SlotTile>* tiles, bool groupRules);
    static bool hasGroupRules(const std::vector<SlotTile>& tiles);
    // The current game mode's lines (not owned): for exactly these lines and the current tiles,
    // checkForWin builds the per-mode tables of the plain evaluation on its first call, where
    // the mode allows it, and keeps them for the next time the same tiles and lines are current.
    // The game mode's tiles and lines are fixed while it is current.
    void setModeWinlines(const Winlines* winlines) {
        m_modeWinlines = winlines;
        m_plainEvaluators.current = nullptr;
    }
    // Drops the kept tables: the tiles and lines they were built for are gone (another level),
    // and new ones may sit at the same addresses.
    void forgetModeTables() {
        m_plainEvaluators.entries.clear();
        m_plainEvaluators.current = nullptr;
    }
    // A tile from outside every tile set that grids may show (not owned; null: none): the tile
    // generator's empty place. Where it matches and pays nothing, the plain evaluation reads it
    // too (see PlainWinEvaluator::prepare) instead of leaving such grids to the general one.
    void setKnownOtherTile(const SlotTile* tile) {
        if (tile != m_knownOtherTile) {
            m_knownOtherTile = tile;
            forgetModeTables();
        }
    }
    // For the next checkForWin only: the grid shows, at every place (reel by reel, top to
    // bottom), the tile of `tiles` at these indexes, so the places need not be read, but for the
    // `turnedCount` places at `turned` (not owned), which are read. Ignored unless `tiles` are the
    // current tiles.
    void setKnownTileIndexes(const uint8_t* indexes, const std::vector<SlotTile>* tiles,
                             const TilePosition* turned = nullptr, size_t turnedCount = 0) {
        m_knownTileIndexes = tiles == m_tiles ? indexes : nullptr;
        m_knownTurned = turned;
        m_knownTurnedCount = turnedCount;
    }
    // Off: every grid goes through the general detection (the plain evaluation finds the same
    // wins; tests compare the two).
    void setPlainEvaluationEnabled(bool enabled) { m_plainEvaluationEnabled = enabled; }
    const std::vector<SlotTile>* getTiles() const { return m_tiles; }
    // Whether the last checkForWin read every place as a tile of the current tiles or the known
    // other tile, and then which of them (bit i for tile i, bit
    // PlainWinEvaluator::kKnownOtherIndex for the other tile) the grid showed.
    bool getLastShownTiles(uint64_t& shown) const {
        shown = m_lastShownTiles;
        return m_lastShownKnown;
    }
    // With getLastShownTiles true: the index into the tiles of every place it read, reel by reel
    // and top to bottom (`count` of them), until the next checkForWin; null otherwise.
    const uint8_t* getLastPlaceTiles(size_t& count) const {
        count = m_lastPlaceCount;
        return m_lastShownKnown ? m_lastPlaceTiles : nullptr;
    }

    // Replaces the list with the filtered wins of the grid, reusing its storage.
    void checkForWin(const SlotGrid& grid, const Winlines& winlines, std::vector<WinData>& wins);
    std::vector<WinData> checkForWin(const SlotGrid& grid, const Winlines& winlines);

    // At most one win per win line, in place: wins sorted by win line, largest first (stable;
    // wins without a line, -1, last and all kept); on a shared line a regular tile's win beats
    // a wild tile's even when it pays less, and between equals the larger reward stays, the
    // earlier one on a tie. Only wins on a win line have their tiles compared.
    static void filterWinData(std::vector<WinData>& wins);

private:
    // Sorts the lines by what their first place shows, once per grid, for the tiles' own
    // left-to-right rules: a line can only pay a tile shown there, or any tile taking wilds when
    // a wild is shown there. False when the lines or the tile set do not allow it.
    bool selectLinesByFirstPlace(const SlotGrid& grid, const Winlines& winlines);
    // After selectLinesByFirstPlace: the lines a tile's left-to-right group rule may pay.
    uint64_t linesStartingWithGroup(const SlotTile& tile) const;

    const std::vector<SlotTile>* m_tiles = nullptr;
    const Winlines* m_modeWinlines = nullptr;
    // The tables of each tile set and lines met so far; an entry that is not prepared tells
    // that its mode needs the general detection.
    struct KeptEvaluator {
        const std::vector<SlotTile>* tiles;
        size_t tileCount;
        const Winlines* winlines;
        size_t lineCount;
        PlainWinEvaluator evaluator;
    };
    // A copy keeps the tables and finds its current entry again on its first grid.
    struct KeptEvaluators {
        KeptEvaluators() = default;
        KeptEvaluators(const KeptEvaluators& other) : entries(other.entries) {}
        KeptEvaluators& operator=(const KeptEvaluators& other) {
            entries = other.entries;
            current = nullptr;
            return *this;
        }
        std::deque<KeptEvaluator> entries;  // a deque: entries stay where they are as it grows
        PlainWinEvaluator* current = nullptr;  // null until the first grid of a mode
    };
    // The entry of the current tiles and lines, found or built on the first grid.
    PlainWinEvaluator& currentPlainEvaluator();

    KeptEvaluators m_plainEvaluators;
    const SlotTile* m_knownOtherTile = nullptr;
    const uint8_t* m_knownTileIndexes = nullptr;
    const TilePosition* m_knownTurned = nullptr;
    size_t m_knownTurnedCount = 0;
    bool m_plainEvaluationEnabled = true;
    uint64_t m_lastShownTiles = 0;
    bool m_lastShownKnown = false;
    const uint8_t* m_lastPlaceTiles = nullptr;
    size_t m_lastPlaceCount = 0;
    UniqueTileExtractor m_uniqueTileExtractor;
    // Bit i for line i: by the index in m_tiles of the tile on the line's first place; lines
    // starting with a wild; lines whose first place is off the grid or missing.
    std::vector<uint64_t> m_linesByFirstTile;
    uint64_t m_linesStartingWild = 0;
    uint64_t m_linesOffTheGrid = 0;
    // Per line, the group rule of the tile on its first place (null: none, or no tile); kept
    // only where a tile of the set has a group rule.
    std::vector<const IWinRule*> m_firstPlaceGroupRules;
    bool m_tilesHaveGroupRules = false;
};
