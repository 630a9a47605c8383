#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameSettingsManager;

// What one simulation session plays. Unset values come from the game settings' "SimulationSettings"
// and "StartCredits".
struct SimulationOptions {
    enum class Mode {
        Spins,       // each run plays a fixed number of spins (free ones count), or until the credits
                     // no longer cover the bet
        RunsToZero,  // each run plays until the credits no longer cover the bet
    };
    enum class BetChoice {
        Fixed,      // the same bet every spin
        AutoMax,    // the highest bet of the ladder for the player's stars
        AutoMedian  // its median
    };

    std::string resourceRoot;    // holds "levels/level<N>/LevelConfig.json"; ends in '/'
    int levelIndex = 1;
    std::string settingsFolder;  // holds "GameSettings.json"; ends in '/'
    std::string jackpotFile;
    std::string outputFile;
    Mode mode = Mode::Spins;
    std::optional<long long> spins;  // per run; for RunsToZero an upper bound
    std::optional<long long> runs;
    std::optional<BetChoice> betChoice;
    std::optional<long long> bet;    // with BetChoice::Fixed
    std::optional<long long> initialCredits;
    float rewardMultiplier = 1.0f;   // every spin's rewards are multiplied; the report marks runs above 1
    // Seeds the spin engine's two generators (NumberUtils with a derived value), the engine's
    // shared generator and the jackpot simulator's lrand48 sequence (the jackpot amounts).
    std::optional<uint32_t> seed;
};

// Plays simulation runs of one level headless and writes the simulation report.
//
// Per run: the player's progress restarts from the settings (backups off, nothing stored), the
// level starts in "Default", and each spin is bet (and paid unless the mode gives free spins),
// spun, credited and given its experience as in the game; detected transitions drive the game
// modes, hidden selections pick at random, waiting meters activate by the settings' chance per
// exit point, and bonus game modes are entered and left without being played (no bonus engine
// yet). The report is written before it is validated, so a failed check still leaves the figures
// on disk.
//
// Contract checks must throw (engine::installThrowingAssertionHandler) for failures to come back
// as errors; with the aborting handler they stop the process.
class SimulationDriver {
public:
    // Upper bound on the spins of a run that plays to zero credits without an explicit bound.
    static constexpr long long kDefaultRunsToZeroSpinLimit = 100000000;

    explicit SimulationDriver(SimulationOptions options);
    virtual ~SimulationDriver();
    SimulationDriver(const SimulationDriver&) = delete;
    SimulationDriver& operator=(const SimulationDriver&) = delete;

    // Seeds, reads the settings, the jackpot file and the level, and checks the options; false
    // with getError() set when any of them is unusable. Nothing is written.
    bool prepare();
    // Plays every run, writes the report, then validates each run's figures; false with
    // getError() set when a check failed (the report is written), the report cannot be written or
    // the level needs a feature the simulation cannot play. Needs a successful prepare().
    bool run();

    const std::string& getError() const { return m_error; }
    // What the caller should hear of a run that succeeded, one line each: a run of a fixed
    // number of spins that stopped early because the credits no longer covered the bet.
    const std::vector<std::string>& getNotices() const { return m_notices; }
    // Figures of the last run.
    double getLastRtpInPercents() const { return m_lastRtp; }
    long long getTotalSpins() const { return m_totalSpins; }

protected:
    // Takes the bet of a paid spin from the player's credits.
    virtual void debitBet(long long bet);

private:
    struct Session;
    void runOnce(long long run);
    void playSpin(bool freeSpin, long long bet);
    // Sets and returns the bet of the next spin: the fixed bet, or the ladder's maximum or
    // median for the player's stars.
    long long chooseBet();
    long long autoBet(const GameSettingsManager& settings, int stars) const;
    // One step of the game-mode state machine, with what it needs before and records after.
    void stepTransitions(bool noSpinPlayed);
    void processTransitions(bool noSpinPlayed);
    void prepareNextTransition();
    void recordStartingTransition();
    void playBonusModes();
    void activateWaitingMeters();
    void collectLevelUpCoins();
    bool fail(const std::string& error);

    SimulationOptions m_options;
    std::unique_ptr<Session> m_session;
    std::string m_error;
    std::vector<std::string> m_notices;
    double m_lastRtp = 0.0;
    long long m_totalSpins = 0;
    long long m_runSpins = 0;
};
