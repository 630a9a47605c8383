#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameSettingsManager;
class PlayerProgressManager;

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
    // Runs play side by side on this many threads (default: the cores); the report is the same
    // for every count.
    std::optional<int> threads;
    std::optional<BetChoice> betChoice;
    std::optional<long long> bet;    // with BetChoice::Fixed
    std::optional<long long> initialCredits;
    float rewardMultiplier = 1.0f;   // every spin's rewards are multiplied; the report marks runs above 1
    // The seed of the first run; every later run's seed follows from it and the run's index.
    // A run seeds the spin engine's two generators (NumberUtils with a derived value), the
    // engine's shared generator, the jackpot simulator's lrand48 sequence (the jackpot amounts)
    // and the device seeds of generators that seed themselves. Unset: a device value.
    std::optional<uint32_t> seed;
};

// How far the runs are, for a caller that shows it while they play.
struct SimulationProgress {
    long long spinsDone = 0;
    long long spinsPlanned = 0;  // 0 when the runs play to zero credits
    long long runsDone = 0;
    long long runs = 0;
    double seconds = 0.0;        // since the runs started
    bool finished = false;       // the last report, once every run has ended
};

// Plays simulation runs of one level headless and writes the simulation report.
//
// Each run is played on its own: its own settings, level, player, spinner, storage and report
// section, seeded from the seed and the run's index, on one of the worker threads (each with an
// engine director of its own). The report joins the sections in run order, so it does not
// depend on the number of threads.
//
// Per run: the player's progress restarts from the settings (backups off, nothing stored), the
// level starts in "Default", and each spin is bet (and paid unless the mode gives free spins),
// spun, credited and given its experience as in the game; detected transitions drive the game
// modes, hidden selections pick at random, pick-a-game choices take the option that the
// settings' "PickAGameModeChoiceIndex" names (a random one for -1), waiting meters activate by
// the settings' chance per exit point, and bonus game modes play their games headless at the spin's bet (the wheel
// mini-game is left unplayed); a generic transition plays its game first and enters the free
// spins it won. The report is written before it is validated, so a failed check still leaves
// the figures on disk.
//
// Contract checks must throw (engine::installThrowingAssertionHandler) for failures to come back
// as errors; with the aborting handler they stop the process.
class SimulationDriver {
public:
    // Upper bound on the spins of a run that plays to zero credits without an explicit bound.
    static constexpr long long kDefaultRunsToZeroSpinLimit = 100000000;
    // Progress is told from this long on, every kProgressEverySeconds, and once more at the end.
    static constexpr double kProgressAfterSeconds = 2.0;
    static constexpr double kProgressEverySeconds = 0.5;

    // The seed of run `run` (0 is the first) of a simulation seeded with `baseSeed`.
    static uint32_t runSeed(uint32_t baseSeed, long long run);
    // Seeds every generator a run draws from on the calling thread, as `--seed` does.
    static void seedThread(uint32_t seed);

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
    // Called on the thread that runs run(), while the runs play, once they have taken
    // `afterSeconds`, every `everySeconds` (tests ask for it sooner and more often than a person
    // would, so that a run of any speed is told of before it ends).
    void setProgressListener(std::function<void(const SimulationProgress&)> listener,
                             double afterSeconds = kProgressAfterSeconds, double everySeconds = kProgressEverySeconds) {
        m_progressListener = std::move(listener);
        m_progressAfterSeconds = afterSeconds;
        m_progressEverySeconds = everySeconds;
    }
    // Figures of the last run.
    double getLastRtpInPercents() const { return m_lastRtp; }
    // Figures of every run the report holds: their wins over their bets, and their spins.
    double getRtpInPercents() const;
    long long getTotalSpins() const { return m_totalSpins; }

protected:
    // Takes the bet of a paid spin from the player's credits. Runs on the runs' threads.
    virtual void debitBet(PlayerProgressManager& player, long long bet);

private:
    struct Session;
    struct RunResult;
    // Settings, jackpot and level of a session; an error text when one is unusable.
    std::string loadSession(Session& session) const;
    void createPlayer(Session& session) const;
    // The spinner, storage, report and validator around a loaded session with its player.
    void completeSession(Session& session) const;
    void playRuns(std::vector<RunResult>& results);
    RunResult playRun(long long run);
    void runOnce(Session& s, long long run, RunResult& result);
    void playSpin(Session& s, bool freeSpin, long long bet);
    // Sets and returns the bet of the next spin: the fixed bet, or the ladder's maximum or
    // median for the player's stars.
    long long chooseBet(Session& s);
    long long autoBet(const GameSettingsManager& settings, int stars) const;
    // One step of the game-mode state machine, with what it needs before and records after.
    void stepTransitions(Session& s, bool noSpinPlayed);
    void processTransitions(Session& s, bool noSpinPlayed);
    // Each called only when it has work (the caller asks, as most spins have none): a pending
    // transition, a starting one, a bonus mode active, a meter waiting or fired.
    void prepareNextTransition(Session& s);
    void recordStartingTransition(Session& s);
    void playBonusModes(Session& s);
    void activateWaitingMeters(Session& s);
    void collectLevelUpCoins(Session& s);
    bool fail(const std::string& error);

    // Spins are added to the progress count in batches of this many (a power of two).
    static constexpr long long kProgressBatch = 4096;

    SimulationOptions m_options;
    // The prepared session: its checks ran before any run, and its report gathers the runs'.
    std::unique_ptr<Session> m_session;
    uint32_t m_baseSeed = 0;
    std::string m_error;
    std::vector<std::string> m_notices;
    std::function<void(const SimulationProgress&)> m_progressListener;
    double m_progressAfterSeconds = kProgressAfterSeconds;
    double m_progressEverySeconds = kProgressEverySeconds;
    std::atomic<long long> m_spinsDone{0};
    double m_lastRtp = 0.0;
    long long m_totalSpins = 0;
    long long m_totalBet = 0;
    long long m_totalWin = 0;
};
