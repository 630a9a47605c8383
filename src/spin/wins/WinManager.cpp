/*
 * Turns the wins of a grid into credits for the spin. calculate detects wins, lets reels expand
 * and detects again if any did, then scales each reward by the reward multiplier, the multiplier
 * tiles on its line and the overall win multiplier before converting it to credits with the bet.
 * The steps share the win list and change its rewards in place, so their order matters. Credits
 * and jackpot totals add up over several calls until reset, while checkForWin only detects.
 */
#include "spin/wins/WinManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/wins/ITileStuckChecker.h"
#include "spin/wins/IWonJackpotAmountProvider.h"
#include "spin/wins/StableSort.h"

namespace {

// Rewards and credits are bounded where the level is read, so these hold only for products of
// several multipliers at once or bets past the largest: they saturate instead of wrapping, which
// would turn a win negative and drop it.
int multipliedReward(int reward, int factor) {
    // The builtin returns true on overflow, so product is used only when it is exact.
    int product = 0;
    if (!__builtin_mul_overflow(reward, factor, &product)) {
        return product;
    }
    // Two billion times 2 gives INT_MAX; with one negative factor it gives INT_MIN. A zero factor
    // cannot overflow, so the signs alone decide.
    return (reward < 0) != (factor < 0) ? INT_MIN : INT_MAX;
}

// A sum can overflow only when both operands have the same sign, so the sign of rhs tells which
// limit was passed.
int64_t saturatedSum(int64_t lhs, int64_t rhs) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(lhs, rhs, &sum)) {
        return sum;
    }
    return rhs > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace

// The grid, the stuck checker and the jackpot provider are kept as pointers and not owned, so they
// must outlive the manager.
WinManager::WinManager(const SimulationGrid& simulationGrid, const ITileStuckChecker& stuckChecker,
                       const IWonJackpotAmountProvider& jackpotAmountProvider,
                       const ITileTransformedChecker& transformChecker)
    : m_simulationGrid(&simulationGrid),
      m_stuckChecker(&stuckChecker),
      m_jackpotAmountProvider(&jackpotAmountProvider),
      m_expander(transformChecker, stuckChecker, simulationGrid) {}

// The detector gets the same pointer that winlines() later dereferences. That shared address is
// what lets it use the tables prepared for the mode.
void WinManager::setWinlines(const Winlines* winlines) {
    GAME_ASSERT(winlines != nullptr, "winlines should not be Null.");
    m_winlines = winlines;
    m_winDetector.setModeWinlines(m_winlines);
}

void WinManager::setTiles(const std::vector<SlotTile>* tiles) {
    setTiles(tiles, tiles == nullptr ? TileSetTraits{} : traitsOf(*tiles));
}

// Without a tile set nothing is known about its tiles, so expansion stays possible.
void WinManager::setTiles(const std::vector<SlotTile>* tiles, const TileSetTraits& traits) {
    m_winDetector.setTiles(tiles, traits.groupRules);
    m_mayExpand = tiles == nullptr || traits.mayExpand;
}

// Scans the whole set, up to twice. A caller that keeps the result can pass it to the two-argument
// setTiles and skip the scan on later mode changes.
WinManager::TileSetTraits WinManager::traitsOf(const std::vector<SlotTile>& tiles) {
    TileSetTraits traits;
    traits.mayExpand = std::any_of(tiles.begin(), tiles.end(), [](const SlotTile& tile) {
        return tile.extraFlags.expandingExtraFlag != nullptr || tile.extraFlags.expandingSingleExtraFlag != nullptr;
    });
    traits.groupRules = WinDetector::hasGroupRules(tiles);
    return traits;
}

const Winlines& WinManager::winlines() const {
    GAME_ASSERT(m_winlines != nullptr, "winlines should not be Null.");
    return *m_winlines;
}

// Clears the totals and the jackpot record of the spin. The win list is left alone, as the next
// detection replaces it, and m_winMultiplier keeps its value.
void WinManager::reset() {
    m_bet = 0;
    m_currentSpinWinCredits = 0;
    m_winAdjustment = 0;
    m_spinJackpotCount = 0;
    m_spinJackpotWonAmount = 0;
    // Field by field: the same empty record as WinData(), without building one every spin.
    m_jackpotWinData.winAmount = 0;
    m_jackpotWinData.jackpotAmount = 0;
    m_jackpotWinData.reward = 0;
    m_jackpotWinData.jackpot = 0;
    m_jackpotWinData.multiplier = 1;
    m_jackpotWinData.slotTile = nullptr;
    m_jackpotWinData.groupName.clear();
    m_jackpotWinData.winlineId = -1;
    m_jackpotWinData.tilePositions.clear();
    m_jackpotWinData.tileCount = 0;
}

// Detection only: rewards stay unscaled and no credits are added to the spin.
void WinManager::checkForWin(SlotGrid& grid, int64_t bet) {
    m_bet = bet;
    m_winDetector.checkForWin(grid, winlines(), m_winData);
}

void WinManager::calculate(SlotGrid& grid, float rewardMultiplier, int64_t bet) {
    m_bet = bet;
    m_winDetector.checkForWin(grid, winlines(), m_winData);
    // Done before the early return, so a grid without wins does not keep the expanded tiles of an
    // earlier evaluation.
    m_expander.clearExpandedTiles();
    if (m_winData.empty()) {
        // Nothing won: credits and the jackpot record stay as they are, and no multiplier data
        // of an earlier evaluation is left to describe wins that no longer exist.
        m_winLineMultiplierDataContainer.clear();
        return;
    }
    // Best-paying wins first, so that a reel expands for the most valuable win through it.
    win_sort_detail::stableSort(m_winData.begin(), m_winData.end(),
                                [](const WinData& lhs, const WinData& rhs) { return lhs.reward > rhs.reward; });
    if (m_mayExpand) m_expander.expandGridIfNecessary(grid, m_winData);
    // Expansion can change what the grid shows, so the wins are found afresh. The list is then
    // back in the detector's order, no longer sorted by reward.
    if (!m_expander.getExpandedTileContainer().empty()) {
        m_winDetector.checkForWin(grid, winlines(), m_winData);
    }
    // A factor of 1 or less leaves the rewards as they are.
    if (rewardMultiplier > 1.0f) {
        applyRewardMultiplier(rewardMultiplier);
    }
    applyWinMultipliers(grid);
    completeWinDataCalculation();
}

void WinManager::applyRewardMultiplier(float rewardMultiplier) {
    for (WinData& win : m_winData) {
        // A double holds every int exactly, and the limit is tested before the cast because
        // converting a value outside the range of int is undefined. The fraction is cut off: 15
        // times 1.5 is 22.5 and becomes 22.
        const double reward = static_cast<double>(win.reward) * static_cast<double>(rewardMultiplier);
        win.reward = reward >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(reward);
    }
}

void WinManager::applyWinMultipliers(const SlotGrid& grid) {
    // Must run first: it fills the container searched below with one entry for each win on a line.
    detectActiveMultipliers(grid);
    if (m_multiplierTiles.empty()) {
        return;  // every line multiplies by 1
    }
    for (WinData& win : m_winData) {
        if (win.winlineId == -1) {
            continue;
        }
        // The detector keeps at most one win per line, so the entry found by line id was built
        // from this very win.
        auto data = std::find_if(m_winLineMultiplierDataContainer.begin(), m_winLineMultiplierDataContainer.end(),
                                 [&](const WinLineMultiplierData& entry) { return entry.winlineId == win.winlineId; });
        GAME_ASSERT(data != m_winLineMultiplierDataContainer.end(), "No multiplier data is detected for winline");
        if (data->multiplier >= 2) {
            win.multiplier = data->multiplier;
            // A reward of 40 on a line with multiplier tiles of 2 and 3 becomes 240, and
            // win.multiplier records the 6.
            win.reward = multipliedReward(win.reward, data->multiplier);
        }
    }
}

void WinManager::detectActiveMultipliers(const SlotGrid& grid) {
    m_winLineMultiplierDataContainer.clear();
    const bool anyWinOnALine =
        std::any_of(m_winData.begin(), m_winData.end(), [](const WinData& win) { return win.winlineId != -1; });
    // With no win on a line the grid is not searched for multiplier tiles, and applyWinMultipliers
    // then skips every win.
    if (!anyWinOnALine) {
        return;
    }
    buildMultiplierTileContainer(grid);
    if (m_multiplierTiles.empty()) {
        for (const WinData& win : m_winData) {
            if (win.winlineId != -1) {
                // The defaults already say multiplier 1 and no positions, so each winning line
                // still has its entry without its places being walked.
                m_winLineMultiplierDataContainer.emplace_back().winlineId = win.winlineId;
            }
        }
        return;
    }
    for (const WinData& win : m_winData) {
        if (win.winlineId != -1) {
            m_winLineMultiplierDataContainer.push_back(getWinLineMultiplierData(win.winlineId, win));
        }
    }
}

void WinManager::buildMultiplierTileContainer(const SlotGrid& grid) {
    m_multiplierTiles.clear();
    // Most outcomes show no multiplier tile: then no place has one, whatever the grid's size.
    if (m_simulationGrid->isWindowWithoutProperties() ||
        !m_simulationGrid->mayHoldProperty(TileProperty::Type::Multiplier) || !m_simulationGrid->anyVisibleTile(
            [](const SimulationTile& tile) { return tile.hasProperty(TileProperty::Type::Multiplier); })) {
        // With both sizes at 0, findMultiplierTile returns null before it reads the index table,
        // which may still hold an earlier grid's entries.
        m_placeReels = 0;
        m_placeRows = 0;
        return;
    }
    m_placeReels = grid.getReelsCount();
    m_placeRows = std::max(grid.getMaxRows(), 0);
    // One entry per place, reel by reel, with -1 for no multiplier tile. With 3 rows, reel 2 and
    // row 1 land at 2 * 3 + 1 = 7.
    m_multiplierTileIndexByPlace.assign(static_cast<size_t>(m_placeReels) * static_cast<size_t>(m_placeRows), -1);
    m_simulationGrid->visitAll([this](const SimulationTile& tile, const TilePosition& position) {
        const auto* multiplier = tile.findProperty<MultiplierTileProperty>(TileProperty::Type::Multiplier);
        // The table is sized from the slot grid while the visit runs over the simulation grid, so
        // places beyond the table are dropped here rather than written past its end.
        if (multiplier == nullptr || position.reel >= m_placeReels || position.row >= m_placeRows) {
            return;
        }
        // A sticky multiplier tile has multiplied once already; it never multiplies again.
        if (m_stuckChecker->isTileAtPositionStuck(position)) {
            return;
        }
        // Stays null for a tile that is not a piece of a mega tile. Pieces carry the mega tile of
        // their origin, so that a line crossing several of them can tell they belong together.
        std::shared_ptr<MegaTileProperty> megaTile;
        if (const auto* piece = tile.findProperty<PieceOfMegaTileProperty>(TileProperty::Type::PieceOfMega)) {
            megaTile = piece->getMegaOriginMegaTile();
        }
        const size_t place = static_cast<size_t>(position.reel) * static_cast<size_t>(m_placeRows) +
                             static_cast<size_t>(position.row);
        // Takes the size before the tile is appended, which is the index it is about to get, so
        // these two lines must keep their order.
        m_multiplierTileIndexByPlace[place] = static_cast<int>(m_multiplierTiles.size());
        m_multiplierTiles.emplace_back(multiplier->getValue(), multiplier->isInvolvedInWin(), std::move(megaTile));
    });
}

// The pointer leads into m_multiplierTiles and holds only until that container is next rebuilt. A
// line may reach past the reels or rows of the table, and such a place counts as having no
// multiplier tile.
const MultiplierTile* WinManager::findMultiplierTile(const TilePosition& position) const {
    if (position.reel >= m_placeReels || position.row >= m_placeRows) {
        return nullptr;
    }
    const int index = m_multiplierTileIndexByPlace[static_cast<size_t>(position.reel) * static_cast<size_t>(m_placeRows) +
                                                   static_cast<size_t>(position.row)];
    return index < 0 ? nullptr : &m_multiplierTiles[static_cast<size_t>(index)];
}

WinLineMultiplierData WinManager::getWinLineMultiplierData(int winlineId, const WinData& win) {
    WinLineMultiplierData data;
    data.winlineId = winlineId;
    const Winlines& lines = winlines();
    // An id outside the line list gives the default record, which multiplies by 1.
    if (winlineId < 0 || static_cast<size_t>(winlineId) >= lines.size()) {
        return data;
    }
    if (m_multiplierTiles.empty()) {
        return data;  // no multiplier tile anywhere: the line multiplies by 1
    }
    const Winline& winline = lines[static_cast<size_t>(winlineId)];
    // Cleared for each line: a mega tile counts once on a line, however many of its pieces the
    // line crosses, but counts again on another line.
    m_megaDuplicationDetector.clear();
    // Walks the whole line and not just the matched places, so a tile that need not take part in
    // the win multiplies it from further along the line too.
    for (size_t reel = 0; reel < winline.size(); ++reel) {
        const TilePosition position(static_cast<int>(reel), winline[reel]);
        const MultiplierTile* tile = findMultiplierTile(position);
        if (tile == nullptr || m_megaDuplicationDetector.isTileAlreadyAdded(*tile)) {
            continue;
        }
        // A tile that multiplies only wins it takes part in must be one of the win's places.
        if (tile->involvedInWin && !win.tilePositions.contains(position)) {
            continue;
        }
        data.tilePositions.push_back(position);
        m_megaDuplicationDetector.addMultiplierTile(*tile);
        // The values multiply rather than add: tiles of 2, 3 and 5 give 30.
        data.multiplier = multipliedReward(data.multiplier, tile->multiplierValue);
    }
    return data;
}

// The reward counts tenths of the bet: a reward of 25 on a bet of 200 pays 20 * 25 = 500 credits.
int64_t WinManager::getWinAmountFromRewardAndBet(int reward, int64_t bet) {
    GAME_ASSERT(bet % 10 == 0, "Bet is not divisible by 10");
    // The bet is a multiple of 10, so dividing first gives the same amount without overflowing
    // for large bets.
    int64_t amount = 0;
    if (__builtin_mul_overflow(bet / 10, static_cast<int64_t>(reward), &amount)) {
        return (bet < 0) != (reward < 0) ? INT64_MIN : INT64_MAX;
    }
    return amount;
}

void WinManager::completeWinDataCalculation() {
    for (const WinData& win : m_winData) {
        // Checked for the whole list before any amount is set, on rewards that do not yet include
        // m_winMultiplier.
        GAME_ASSERT(win.reward > 0 || win.jackpot > 0, "There must be a win or jackpot win");
    }
    // The best jackpot win is copied once, as it stood when it was met (its amount not yet set):
    // most spins have none, and a record built for every winning spin would be wasted.
    const WinData* bestJackpotWin = nullptr;
    int64_t bestJackpotWinAmount = 0;
    int64_t total = 0;
    for (WinData& win : m_winData) {
        win.reward = multipliedReward(win.reward, m_winMultiplier);
        // The strict comparison keeps the first of equal jackpots, and starting from 0 passes over
        // wins that have none. The pointer stays valid because the list does not grow or shrink in
        // this loop.
        if (win.jackpot > (bestJackpotWin != nullptr ? bestJackpotWin->jackpot : 0)) {
            bestJackpotWin = &win;
            bestJackpotWinAmount = win.winAmount;
        }
        // A win that pays only a jackpot has reward 0 and keeps its winAmount; its credits come in
        // through jackpotAmount below.
        if (win.reward > 0) {
            win.winAmount = getWinAmountFromRewardAndBet(win.reward, m_bet);
            total = saturatedSum(total, win.winAmount);
        }
    }
    // Eligibility is asked only for a jackpot win: it reads the player's bet through the model.
    if (bestJackpotWin != nullptr && m_jackpotAmountProvider->isJackpotEligible()) {
        m_jackpotWinData = *bestJackpotWin;
        // The loop has since set winAmount on the win itself, so the value read earlier is put
        // back into the copy. The copied reward does include m_winMultiplier.
        m_jackpotWinData.winAmount = bestJackpotWinAmount;
        m_jackpotWinData.jackpotAmount = m_jackpotAmountProvider->getWonJackpotAmount(bestJackpotWin->jackpot);
        // At most one jackpot is paid per evaluation, even when several wins carry one.
        total = saturatedSum(total, m_jackpotWinData.jackpotAmount);
        ++m_spinJackpotCount;
        m_spinJackpotWonAmount = saturatedSum(m_spinJackpotWonAmount, m_jackpotWinData.jackpotAmount);
    }
    // Added to what earlier evaluations of the same spin won, not put in its place.
    m_currentSpinWinCredits = saturatedSum(m_currentSpinWinCredits, total);
}

// A place shared by several wins appears once: two lines of 3 matched places that cross in one
// give 5 positions.
std::set<TilePosition, CompareByTileRowThenReel> WinManager::getWonTilePositionSet() const {
    std::set<TilePosition, CompareByTileRowThenReel> positions;
    for (const WinData& win : m_winData) {
        GAME_ASSERT(!win.tilePositions.empty(), "!winData.tilePositions.empty()");
        positions.insert(win.tilePositions.begin(), win.tilePositions.end());
    }
    return positions;
}
