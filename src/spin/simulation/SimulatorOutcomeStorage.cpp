/*
 * Books what a simulation run wins into one record per game mode, and its overall totals into a
 * combined record that RTP and win frequency are read from. reset() lays out the pay-table cells
 * and setCurrentGameMode() picks the record that spins are booked to. A spin then goes through
 * spinIsStarting(), addWin() for its evaluations and spinIsEnded(). addWin() fills only the cells
 * by tile, group or exact position; the spin's totals come from the win manager in spinIsEnded().
 */
#include "spin/simulation/SimulatorOutcomeStorage.h"

#include <cstdint>
#include <iterator>

#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/outcome/TransitionReward.h"
#include "engine/base/Assert.h"
#include "level/modes/GameMode.h"
#include "level/data/LevelData.h"
#include "spin/rules/IWinRule.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinData.h"
#include "spin/wins/WinManager.h"

SimulatorOutcomeStorage::SimulatorOutcomeStorage(const SpinnerStateContainer& spinnerStateContainer)
    : m_spinnerStateContainer(spinnerStateContainer) {}

SimulatorOutcomeStorage::~SimulatorOutcomeStorage() = default;

// Leaves no game mode selected, so setCurrentGameMode() has to follow before the first win or spin
// end is booked; currentRecord() asserts otherwise.
void SimulatorOutcomeStorage::reset(long long initCreditsBalance, const LevelData& levelData) {
    m_gameModeNames = levelData.gameModeNames;
    // These remembered records point into the map that the loop below erases from, so they are
    // dropped first.
    m_knownRecords.clear();
    // Records of the level's modes are kept and cleared, so their histograms keep their storage;
    // records made on the fly for other names go.
    for (auto it = m_outputDataPerMode.begin(); it != m_outputDataPerMode.end();) {
        bool inLevel = false;
        for (const std::string& name : m_gameModeNames) {
            inLevel = inLevel || name == it->first;
        }
        it = inLevel ? std::next(it) : m_outputDataPerMode.erase(it);
    }
    m_combinedOutputData.clear();
    for (const std::string& name : m_gameModeNames) {
        SimulatorOutputData& record = m_outputDataPerMode[name];
        record.clear();
        const auto tiles = levelData.tiles.find(name);
        // A mode without tiles still has its cleared record by now, so getOutputDataPerMode()
        // finds it.
        if (tiles == levelData.tiles.end()) {
            continue;
        }
        for (const SlotTile& tile : tiles->second) {
            if (tile.winrule) {
                auto& cells = record.tileWinResults[tile.id];
                // One zeroed cell per count the rule pays: a tile paying for 3, 4 and 5 gets three
                // cells, and cellFor() later picks among them.
                for (int count : tile.winrule->getPayTableWinCounts()) {
                    cells[count] = TileWinResult{tile.name, count, 0, 0, 0};
                }
            }
            if (!tile.winGroup.empty()) {
                const auto table = levelData.winGroupsPaytables.find(tile.winGroup);
                GAME_ASSERT(table != levelData.winGroupsPaytables.end(), "Group paytable not found");
                auto& cells = record.tileGroupWinResults[tile.winGroup];
                // Several tiles may share a group; each writes the same zeroed cells again, which
                // loses nothing because no win has been booked yet.
                for (const PayTableRowByCount& row : table->second) {
                    cells[row.count] = TileGroupWinResult{tile.winGroup, row.count, 0, 0};
                }
            }
        }
    }
    m_totalTriggerCount = 0;
    m_levelUpCoins = 0;
    m_currentBet = 0;
    m_currentSpinRubiesCount = 0;
    m_spinJackpotsBooked = 0;
    m_currentGameMode.reset();
    m_currentRecord = nullptr;
    m_currentIsBonusMode = false;
    m_currentHasFreeSpins = false;
    m_initCreditsBalance = initCreditsBalance;
    m_gameModes.clear();
    // The cells were rebuilt above while records can keep their addresses, so a remembered entry
    // could still match by record and tile yet point to a cell that is gone.
    forgetCells();
}

// The first mode added under a name stays; adding another with the same name changes nothing until
// reset().
void SimulatorOutcomeStorage::addGameMode(const std::shared_ptr<GameMode>& gameMode) {
    GAME_ASSERT(gameMode != nullptr, "Game mode must not be null");
    if (m_gameModes.count(gameMode->getName()) == 0) {
        // A private copy: properties are cloned, so later changes to the live mode stay there.
        m_gameModes.emplace(gameMode->getName(), std::make_shared<GameMode>(gameMode->clone()));
    }
}

// Looks up the record and the two properties once per change of mode, so that booking a spin needs
// no search by name. The flags are a snapshot: a property added to the mode later counts only
// after the mode is set again. Null deselects the mode.
void SimulatorOutcomeStorage::setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) {
    m_currentGameMode = gameMode;
    if (gameMode == nullptr) {
        m_currentRecord = nullptr;
        m_currentIsBonusMode = false;
        m_currentHasFreeSpins = false;
        return;
    }
    m_currentRecord = &recordOf(gameMode->getName());
    m_currentIsBonusMode = gameMode->hasProperty(GameModeProperty::Type::BonusGameName);
    m_currentHasFreeSpins = gameMode->hasProperty(GameModeProperty::Type::FreeSpinCount);
}

// Creates a record for a name the level does not list. Such a record gets no pay-table cells, and
// the next reset() removes it.
SimulatorOutputData& SimulatorOutcomeStorage::recordOf(const std::string& gameModeName) {
    if (SimulatorOutputData* known = m_knownRecords.find(gameModeName)) return *known;
    return m_knownRecords.remember(gameModeName, m_outputDataPerMode[gameModeName]);
}

SimulatorOutputData& SimulatorOutcomeStorage::currentRecord() {
    GAME_ASSERT(m_currentRecord != nullptr, "Current game mode is not set");
    return *m_currentRecord;
}

// Guards the bookings that go to the current mode's record; those that take a mode name, such as
// addGenericBonusGameWin(), do not pass through here.
void SimulatorOutcomeStorage::requireNoBonusMode() const {
    GAME_ASSERT(!m_currentIsBonusMode, "Game Mode can not be bonus game");
}

namespace {

// The cell of the longest pay-table entry not above the count.
template <typename Cells>
typename Cells::mapped_type& cellFor(Cells& cells, int count) {
    // With entries 3, 4 and 5, a count of 4 gives cell 4 and a count of 7 gives cell 5, while a
    // count of 2 lies before the first entry and asserts. An entry for count 0 is refused too.
    auto it = cells.upper_bound(count);
    GAME_ASSERT(it != cells.begin() && std::prev(it)->first > 0, "There have to be a win");
    return std::prev(it)->second;
}

}  // namespace

// The reward decides whether a win is booked at all, but winAmount is what gets added. A tile
// takes precedence over a group name, and a win with neither counts as an exact-position win.
void SimulatorOutcomeStorage::addWin(const std::vector<WinData>& wins) {
    for (const WinData& win : wins) {
        if (win.reward <= 0) {
            continue;
        }
        if (win.slotTile != nullptr) {
            addTileOrGroupWin(win);
        } else if (!win.groupName.empty()) {
            addTileGroupWinResults(win.groupName, win.tileCount, win.winAmount);
        } else {
            addPreciseWinResults(win.tileCount, win.winAmount, false);
        }
    }
    // Runs even when the list held no win, because the jackpot is read from the win manager.
    recordSpinJackpot();
}

// Finds the cell through a small table of recently used cells, so that repeated wins of the same
// tile and count skip the map searches.
void SimulatorOutcomeStorage::addTileOrGroupWin(const WinData& win) {
    requireNoBonusMode();
    const SlotTile* const tile = win.slotTile;
    const bool group = !win.groupName.empty();
    SimulatorOutputData& current = currentRecord();
    const SimulatorOutputData* const record = &current;
    const uintptr_t key = reinterpret_cast<uintptr_t>(tile) ^ reinterpret_cast<uintptr_t>(record) ^
                          (static_cast<uintptr_t>(static_cast<unsigned>(win.tileCount)) << 7) ^
                          static_cast<uintptr_t>(group);
    // The shift leaves the top five bits of the 64-bit product, a number from 0 to 31, before the
    // modulo picks the slot.
    RememberedCell& remembered = m_rememberedCells[((key * 0x9e3779b97f4a7c15ull) >> 59) % kRememberedCells];
    // Different wins can share a slot, so every part of the key is compared; a mismatch costs a
    // fresh search and replaces the entry, but cannot book to the wrong cell.
    if (remembered.cell == nullptr || remembered.record != record || remembered.tile != tile ||
        remembered.count != win.tileCount || remembered.group != group) {
        // A group win's name is its tile's group (every rule names it so), so the tile, count
        // and kind stand for the cell.
        void* cell = group ? static_cast<void*>(&cellFor(current.tileGroupWinResults[win.groupName], win.tileCount))
                           : static_cast<void*>(&cellFor(current.tileWinResults[tile->id], win.tileCount));
        remembered = RememberedCell{record, tile, win.tileCount, group, cell};
    }
    // The cell is stored without its type, and the group flag, just compared, tells which cast is
    // right.
    if (group) {
        TileGroupWinResult& cell = *static_cast<TileGroupWinResult*>(remembered.cell);
        ++cell.winCount;
        cell.totalWin += win.winAmount;
    } else {
        TileWinResult& cell = *static_cast<TileWinResult*>(remembered.cell);
        ++cell.winCount;
        cell.totalWin += win.winAmount;
    }
}

void SimulatorOutcomeStorage::forgetCells() {
    for (RememberedCell& remembered : m_rememberedCells) {
        remembered = RememberedCell{};
    }
}

void SimulatorOutcomeStorage::recordSpinJackpot() {
    const WinManager& winManager = m_spinnerStateContainer.getWinManager();
    // The jackpot record outlives the evaluation that won it: only a jackpot this evaluation
    // added to the spin's count is new. Each evaluation wins one at most.
    if (winManager.getSpinJackpotCount() <= m_spinJackpotsBooked) {
        return;
    }
    const WinData& jackpot = winManager.getJackpotWinData();
    if (jackpot.slotTile != nullptr) {
        addTileWinResults(jackpot.slotTile->id, jackpot.tileCount, jackpot.jackpotAmount, true);
    } else {
        addPreciseWinResults(jackpot.tileCount, jackpot.jackpotAmount, true);
    }
    // If three evaluations of a spin see counts 0, 1 and 1, only the second books: 0 is not above
    // 0, 1 is above 0, and then 1 is not above the booked 1.
    m_spinJackpotsBooked = winManager.getSpinJackpotCount();
}

// A jackpot goes to a sum of its own and does not raise winCount, so totalWin over winCount stays
// the average win without jackpots.
TileWinResult& SimulatorOutcomeStorage::addTileWinResults(int tileId, int count, long long amount, bool isJackpot) {
    requireNoBonusMode();
    TileWinResult& cell = cellFor(currentRecord().tileWinResults[tileId], count);
    if (isJackpot) {
        cell.totalJackpotWin += amount;
    } else {
        ++cell.winCount;
        cell.totalWin += amount;
    }
    return cell;
}

// Serves group wins that carry no tile; without a tile there is no key for the remembered cells,
// so the cell is searched by name each time.
void SimulatorOutcomeStorage::addTileGroupWinResults(const std::string& groupName, int count, long long amount) {
    requireNoBonusMode();
    TileGroupWinResult& cell = cellFor(currentRecord().tileGroupWinResults[groupName], count);
    ++cell.winCount;
    cell.totalWin += amount;
}

TileWinResult& SimulatorOutcomeStorage::addPreciseWinResults(int count, long long amount, bool isJackpot) {
    requireNoBonusMode();
    // Exact-position wins have no pay table by count: each tile count gets a cell of its own.
    TileWinResult& cell = currentRecord().preciseWinResults[count];
    // The look-up may just have created the cell, so its name and count are filled in on each
    // booking.
    cell.tileName = kPreciseWinName;
    cell.count = count;
    if (isJackpot) {
        cell.totalJackpotWin += amount;
    } else {
        ++cell.winCount;
        cell.totalWin += amount;
    }
    return cell;
}

void SimulatorOutcomeStorage::addTriggers(const std::vector<TriggerData>& /*triggers*/) {}

// The count goes to the named mode, which need not be the current one.
void SimulatorOutcomeStorage::addTrigger(const std::string& gameModeName) {
    ++recordOf(gameModeName).noOfTriggers;
    ++m_totalTriggerCount;
}

// Sets the count rather than adding to it, so a second call within a spin replaces the first.
void SimulatorOutcomeStorage::addRubies(const std::vector<TilePosition>& positions) {
    m_currentSpinRubiesCount = static_cast<int>(positions.size());
}

// Has to run before the spin's first evaluation: a booked count of 1 left from the spin before
// would hide this spin's first jackpot.
void SimulatorOutcomeStorage::spinIsStarting(long long bet) {
    m_currentBet = bet;
    m_currentSpinRubiesCount = 0;
    m_spinJackpotsBooked = 0;
}

void SimulatorOutcomeStorage::spinIsEnded() {
    requireNoBonusMode();
    const WinManager& winManager = m_spinnerStateContainer.getWinManager();
    // The spin's credits already hold the adjustment and every jackpot of its evaluations.
    const long long jackpot = winManager.getSpinJackpotWonAmount();
    const int jackpots = winManager.getSpinJackpotCount();
    // Taking the jackpot out keeps the two sums apart: 500 credits with a jackpot of 300 are
    // booked as a win of 200 and a jackpot of 300.
    const long long win = winManager.getCurrentSpinWinCredits() - jackpot;
    currentRecord().addWinResult(win, jackpot, m_currentBet, true, true, jackpots);
    // Differs from the mode's booking only in the fourth argument, which is false while the
    // current mode gives free spins, as those are not paid for.
    m_combinedOutputData.addWinResult(win, jackpot, m_currentBet, !m_currentHasFreeSpins, true, jackpots);
}

// Passes on only whether the reward had no coins, not how many. The combined record takes just the
// jackpot, and a jackpot of 0 does not raise its jackpot count.
void SimulatorOutcomeStorage::addGenericBonusGameWin(const std::string& gameModeName,
                                                     const GenericBonusGameOutput& output, long long jackpot) {
    const BonusGameReward& reward = output.getBonusGameReward();
    if (jackpot != 0) {
        ++m_combinedOutputData.noOfJackpots;
        m_combinedOutputData.totalJackpotWin += jackpot;
    }
    recordOf(gameModeName).addGenericBonusGameResult(reward.coins == 0, reward.gems, reward.rubies, jackpot,
                                                     output.getRoundsPlayed());
}

// Touches the named mode's record only: free spins and multipliers are no credits, so the combined
// totals stay as they are.
void SimulatorOutcomeStorage::addGenericTransitionWin(const std::string& gameModeName,
                                                      const TransitionReward& reward) {
    recordOf(gameModeName).addGenericTransitionResult(reward.freeSpinCount, reward.multiplier, reward.xpMultiplier);
}

void SimulatorOutcomeStorage::addRetriggeredFreeSpins(const std::string& gameModeName, int freeSpins) {
    recordOf(gameModeName).freeSpinsWon += freeSpins;
}

// With the flag, the amount is booked to both records through addWinResult(), together with the
// win manager's jackpot. Without it, the jackpot is booked as 0 and the combined record gains only
// the amount, with its spin and win counts unchanged. The bet is the one last given to
// spinIsStarting().
void SimulatorOutcomeStorage::addFreeGameWin(const std::string& gameModeName, long long amount, bool flag) {
    SimulatorOutputData& record = recordOf(gameModeName);
    if (flag) {
        const long long jackpot = m_spinnerStateContainer.getWinManager().getJackpotWonAmount();
        record.addWinResult(amount, jackpot, m_currentBet, true, true);
        m_combinedOutputData.addWinResult(amount, jackpot, m_currentBet, false, true);
    } else {
        record.addWinResult(amount, 0, m_currentBet, true, false);
        m_combinedOutputData.totalWin += amount;
    }
}

// These coins belong to no game mode, so only the combined win grows. They raise the RTP but not
// the win frequency: with 1000 bet and 900 won, 50 coins lift the RTP from 90 to 95.
void SimulatorOutcomeStorage::addLevelUpCoins(long long amount) {
    m_levelUpCoins += amount;
    m_combinedOutputData.totalWin += amount;
}

void SimulatorOutcomeStorage::calculateOutputData() {
    m_combinedOutputData.calculateOutputData();
    // Includes the records made on the fly for names outside the level.
    for (auto& entry : m_outputDataPerMode) {
        entry.second.calculateOutputData();
    }
}

double SimulatorOutcomeStorage::getRtpInPercents() const {
    GAME_ASSERT(m_combinedOutputData.totalBet != 0, "Division by 0");
    return static_cast<double>(m_combinedOutputData.totalWin) * 100.0 /
           static_cast<double>(m_combinedOutputData.totalBet);
}

double SimulatorOutcomeStorage::getWinFrequencyInPercents() const {
    // Needs at least one booked spin; 250 wins in 1000 spins then give 25.
    GAME_ASSERT(m_combinedOutputData.noOfSpins != 0, "Division by 0");
    return static_cast<double>(m_combinedOutputData.noOfWins) * 100.0 /
           static_cast<double>(m_combinedOutputData.noOfSpins);
}

// Adds up the records of all modes but the default one; level-up coins are in none of them.
long long SimulatorOutcomeStorage::getWinForSpecialGameModes() const {
    long long total = 0;
    for (const auto& entry : m_outputDataPerMode) {
        if (entry.first != GameMode::getDefaultGameModeName()) {
            total += entry.second.totalWin;
        }
    }
    return total;
}

double SimulatorOutcomeStorage::getWinForSpecialGameModesInPercents() const {
    // A run that won nothing is a normal result, so it gives 0 instead of asserting. Otherwise 300
    // of 1200 credits won give 25, and the 1200 include the level-up coins.
    if (m_combinedOutputData.totalWin <= 0) {
        return 0.0;
    }
    return static_cast<double>(getWinForSpecialGameModes()) * 100.0 /
           static_cast<double>(m_combinedOutputData.totalWin);
}

// Throws std::out_of_range for a name without a record; after reset() every mode of the level has
// one.
const SimulatorOutputData& SimulatorOutcomeStorage::getOutputDataPerMode(const std::string& gameModeName) const {
    return m_outputDataPerMode.at(gameModeName);
}
