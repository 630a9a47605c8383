#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/modes/NamedSlots.h"
#include "spin/simulation/SimulatorOutputData.h"
#include "spin/spinner/IOutcomeStorage.h"

class GameMode;
class GenericBonusGameOutput;
class SpinnerStateContainer;
struct LevelData;
struct SlotTile;
struct TransitionReward;
struct WinData;

// The outcome storage of a simulation run: statistics per game mode and for the whole run,
// read by the simulation report. Records are reused from run to run; the current mode's record
// and its bonus and free-spin nature are looked up once per mode change, not per spin.
class SimulatorOutcomeStorage : public IOutcomeStorage {
public:
    // Pay-table cell of the wins at an exact position, which name neither a tile nor a group.
    static constexpr const char* kPreciseWinName = "Precise";

    explicit SimulatorOutcomeStorage(const SpinnerStateContainer& spinnerStateContainer);
    ~SimulatorOutcomeStorage() override;
    SimulatorOutcomeStorage(const SimulatorOutcomeStorage&) = delete;
    SimulatorOutcomeStorage& operator=(const SimulatorOutcomeStorage&) = delete;

    void reset(long long initCreditsBalance, const LevelData& levelData);
    void addGameMode(const std::shared_ptr<GameMode>& gameMode);

    void addWin(const std::vector<WinData>& wins) override;
    void addTriggers(const std::vector<TriggerData>& triggers) override;
    void addRubies(const std::vector<TilePosition>& positions) override;
    void spinIsStarting(long long bet) override;
    void spinIsEnded() override;
    int getCurrentSpinRubiesCount() const override { return m_currentSpinRubiesCount; }
    void setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) override;

    void addTrigger(const std::string& gameModeName);
    // A generic bonus game ended in the mode with this outcome, `jackpot` of its coins from
    // jackpots; an outcome without coins lists a 0 win (coins are added by addFreeGameWin).
    void addGenericBonusGameWin(const std::string& gameModeName, const GenericBonusGameOutput& output,
                                long long jackpot);
    void addGenericTransitionWin(const std::string& gameModeName, const TransitionReward& reward);
    // Free spins won again inside a running free-spin mode: they add to the spins the mode's
    // triggers won, without counting as a trigger or bringing a multiplier of their own.
    void addRetriggeredFreeSpins(const std::string& gameModeName, int freeSpins);
    void addFreeGameWin(const std::string& gameModeName, long long amount, bool flag);
    void addLevelUpCoins(long long amount);

    void calculateOutputData();

    long long getInitCreditsBalance() const { return m_initCreditsBalance; }
    long long getSpinsCount() const { return m_combinedOutputData.noOfSpins; }
    long long getTotalBet() const { return m_combinedOutputData.totalBet; }
    long long getLevelUpCoins() const { return m_levelUpCoins; }
    double getRtpInPercents() const;
    double getWinFrequencyInPercents() const;
    long long getWinForSpecialGameModes() const;
    double getWinForSpecialGameModesInPercents() const;
    const std::vector<std::string>& getGameModeNames() const { return m_gameModeNames; }
    const std::map<std::string, std::shared_ptr<GameMode>>& getGameModes() const { return m_gameModes; }
    const std::map<std::string, SimulatorOutputData>& getOutputDataPerMode() const { return m_outputDataPerMode; }
    // Throws std::out_of_range for a mode without record.
    const SimulatorOutputData& getOutputDataPerMode(const std::string& gameModeName) const;
    const SimulatorOutputData& getCombinedOutputData() const { return m_combinedOutputData; }
    long long getTotalTriggerCount() const { return m_totalTriggerCount; }

private:
    SimulatorOutputData& recordOf(const std::string& gameModeName);
    SimulatorOutputData& currentRecord();
    void requireNoBonusMode() const;
    TileWinResult& addTileWinResults(int tileId, int count, long long amount, bool isJackpot);
    void addTileGroupWinResults(const std::string& groupName, int count, long long amount);
    TileWinResult& addPreciseWinResults(int count, long long amount, bool isJackpot);
    void recordSpinJackpot();
    // Credits a win that names its tile (a group win: its tile's group) to its pay-table cell in
    // the current record.
    void addTileOrGroupWin(const WinData& win);
    void forgetCells();

    const SpinnerStateContainer& m_spinnerStateContainer;
    std::map<std::string, SimulatorOutputData> m_outputDataPerMode;
    SimulatorOutputData m_combinedOutputData;
    long long m_totalTriggerCount = 0;
    long long m_levelUpCoins = 0;
    long long m_initCreditsBalance = 0;
    long long m_currentBet = 0;
    int m_currentSpinRubiesCount = 0;
    std::vector<std::string> m_gameModeNames;
    std::map<std::string, std::shared_ptr<GameMode>> m_gameModes;
    std::shared_ptr<GameMode> m_currentGameMode;
    // Looked up when the mode changes; map nodes keep their address.
    SimulatorOutputData* m_currentRecord = nullptr;
    // The records found by name so far (the level's few modes, met again at every change).
    NamedSlots<SimulatorOutputData> m_knownRecords;
    bool m_currentIsBonusMode = false;
    bool m_currentHasFreeSpins = false;
    // The jackpot cell credited in this spin and the amount it got. A cascade reports its wins
    // after every step while the spin's jackpot stays recorded; the cell holds the jackpot once.
    // The spin's jackpots already in the pay table.
    int m_spinJackpotsBooked = 0;
    // Recently credited pay-table cells, by record, tile, count and kind: a spin's few wins hit
    // the same cells again and again, and each map walk (a group's by its name) costs far more
    // than this look. Map nodes keep their address until reset() clears the records.
    struct RememberedCell {
        const SimulatorOutputData* record = nullptr;
        const SlotTile* tile = nullptr;
        int count = 0;
        bool group = false;
        void* cell = nullptr;
    };
    static constexpr size_t kRememberedCells = 32;
    RememberedCell m_rememberedCells[kRememberedCells];
};
