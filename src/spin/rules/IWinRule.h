#pragma once

#include <vector>

#include "level/data/Winlines.h"

class IRiggingAlgorithm;
class SlotGrid;
class WinRuleByCountPerGrid;
class WinRuleByCountPerWinline;
class WinRulePrecise;
struct SlotTile;
struct WinData;

// A win rule turns the matches of one tile into wins, from its pay table and its one match
// algorithm. A tile's own rule belongs to that tile; a group rule is one object shared by every
// tile of a win group. Rules are read-only after the level is built, but evaluations use the
// algorithm's member result lists, so two evaluations must not interleave on one rule.
class IWinRule {
public:
    virtual ~IWinRule();

    // The wins of the tile on the grid (credits still 0).
    std::vector<WinData> getWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const;
    // The same wins appended to a list the caller reuses from spin to spin.
    virtual void appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                           std::vector<WinData>& wins) const = 0;

    // The rows' tile counts in table order (empty for a precise rule).
    virtual std::vector<int> getPayTableWinCounts() const = 0;
    // The reward of the first (largest-count) row of a per-win-line rule; 0 for the others.
    virtual int getFirstRewardInPayTable() const = 0;
    // The largest reward among the rule's rows.
    virtual int getHighestRewardInPayTable() const = 0;
    // How many tiles rigging places to force a win: the first row's count of a per-win-line
    // rule; 0 (cannot be rigged) for the others.
    virtual int getTileCountForRiggingWin() const = 0;
    // The rule's algorithm, which rigging also uses to place tiles.
    virtual IRiggingAlgorithm& getAlgorithm() const = 0;

    // The rule itself when it is a tile's own left-to-right win-line rule, whose lines a win
    // detector may pre-select (WinRuleByCountPerWinline::appendWinOnLines); null otherwise.
    virtual const WinRuleByCountPerWinline* asLeftToRightLineRule() const { return nullptr; }
    // The rule itself when it is a win group's left-to-right win-line rule; null otherwise.
    virtual const WinRuleByCountPerWinline* asLeftToRightGroupLineRule() const { return nullptr; }
    // The rule itself when it is a tile's own scatter rule (by count on the whole grid); null
    // otherwise.
    virtual const WinRuleByCountPerGrid* asOwnScatterRule() const { return nullptr; }
    // The rule itself when it pays a tile at one exact place; null otherwise.
    virtual const WinRulePrecise* asPreciseRule() const { return nullptr; }

protected:
    IWinRule() = default;
    IWinRule(const IWinRule&) = default;
    IWinRule& operator=(const IWinRule&) = default;
};
