/*
 * Plays a slot level over and over without a screen and joins the figures of all runs into one
 * report. prepare() settles and checks the options on a trial session, and run() refuses to start
 * without that session. playRuns() then hands run indices to worker threads, where each playRun()
 * seeds its thread, builds a session of its own and fills its own result slot. Within a run, each
 * spin goes through bet choice, debit, spin, win credit, transitions, bonus games and meters, in
 * that order. Once the workers are joined, run() merges the results by run index, so thread timing
 * doesn't alter the report.
 */
#include "spin/simulation/SimulationDriver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/parsers/BonusGameConfigParser.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusengine/rules/IBonusJackpotSource.h"
#include "bonusengine/simulation/BonusGameSimulator.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Random.h"
#include "engine/services/FileUtils.h"
#include "core/ConfigRule.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/data/LevelData.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/properties/MetersProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/properties/XpMultiplierProperty.h"
#include "bonusengine/outcome/TransitionReward.h"
#include "minigames/BonusGamesManager.h"
#include "minigames/cardflip/DuziZeviGameHandler.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"
#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"
#include "rewards/JackpotSimulator.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/simulation/Logger.h"
#include "spin/simulation/ReportText.h"
#include "spin/simulation/OutcomeStorageForwarder.h"
#include "spin/simulation/ReportValidator.h"
#include "spin/simulation/SimulatorGameSettingsJsonPathProvider.h"
#include "spin/simulation/SimulatorMeterSerialiser.h"
#include "spin/simulation/SimulatorMultipleRunOutcomeStorage.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"
#include "spin/simulation/SimulatorWonJackpotAmountProvider.h"
#include "spin/wins/WinManager.h"

namespace {

using Type = GameModeProperty::Type;

// The fallback of 1 is the neutral factor. playSpin() sets the result before each spin, so a
// factor from an earlier mode doesn't carry over into a mode without one.
int multiplierOf(const GameMode& mode) {
    return mode.hasProperty(Type::Multiplier)
               ? mode.getProperties().propertyAt<MultiplierProperty>(Type::Multiplier).getValue()
               : 1;
}

int xpMultiplierOf(const GameMode& mode) {
    return mode.hasProperty(Type::XpMultiplier)
               ? mode.getProperties().propertyAt<XpMultiplierProperty>(Type::XpMultiplier).getValue()
               : 1;
}

// Has no fallback, unlike the two multipliers: callers must know that the mode has the
// FreeSpinCount property before they ask.
int freeSpinCountOf(const GameMode& mode) {
    return mode.getProperties().propertyAt<FreeSpinCountProperty>(Type::FreeSpinCount).getValue();
}

// The error-code overload turns file system errors into false instead of an exception. A folder
// with that name also gives false.
bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The first exit point of the level's meters without an activation chance in the settings, or -1.
int exitPointWithoutActivationChance(const LevelData& level, const SimulationSettingsData& simulation) {
    for (const auto& [name, properties] : level.gameModeNameToGameModeProperties) {
        if (!properties.hasProperty(Type::Meters)) continue;
        const auto& meters = properties.getProperty<MetersProperty>(Type::Meters)->getMeters();
        if (meters == nullptr) continue;
        for (const Meter& meter : *meters) {
            for (const auto& exitPoint : meter.getExitPointsSortedByDistanceFromStart()) {
                if (simulation.exitPointValueToActivationProbability.count(exitPoint->getExitPoint()) == 0) {
                    return exitPoint->getExitPoint();
                }
            }
        }
    }
    // The caller tests for >= 0, so an exit point with value 0 is still reported as missing its
    // chance.
    return -1;
}

// A feature the simulation cannot play: the run stops with this message.
struct UnsupportedFeature {
    // The type does not derive from std::exception, so the general handlers in playRun() cannot
    // take it for a failed check; it has a handler of its own there.
    std::string message;
};

// The bonus games that are not played by the generic bonus game engine.
bool isMiniGameName(const std::string& name) {
    // The answer steers two places: loadSession() skips the assets check for these names, and
    // playBonusModes() looks for a simulator of their own. A name added here without a branch
    // there would count as played with no coins.
    return name == "PickAnObject" || name == "DuziZevi" || name == "WheelSpin";
}

// The logic file the bonus game loader reads for `name`: the first folder's that exists, else
// where the level's bonus-game folder would hold it. Names that are not plain file names are
// refused by the loader before any path is made of them.
std::string bonusGameFileName(const std::set<std::string>& folders, const std::string& name) {
    // For a refused name the result is just a text that names the game in an error message, not a
    // path. The set of folders must not be empty, as its first element is read without a check.
    if (!BonusGamesManager::isPlainFileName(name)) {
        return *folders.begin() + " bonus game \"" + name + "\"";
    }
    for (const std::string& folder : folders) {
        if (fileExists(folder + name + ".json")) {
            return folder + name + ".json";
        }
    }
    // The set is sorted and the level folder is a prefix of its bonus folder, so "level3/" comes
    // before "level3/BonusGame/" and the last element is the bonus folder.
    return *folders.rbegin() + name + ".json";
}

// The jackpot of a run's bonus games: every won jackpot box pays a simulated amount, and the
// amounts are added up for the report.
class SimulatedBonusJackpot : public IBonusJackpotSource {
public:
    // Keeps a reference, so the simulator must outlive this object. One object serves one bonus
    // game, which makes its total the jackpot of that game alone.
    explicit SimulatedBonusJackpot(const JackpotSimulator& simulator) : m_simulator(simulator) {}

    bool isJackpotConfigured(int32_t) const override { return true; }
    // Each call draws a new amount and adds it to the total. A call made just to look at the value
    // would therefore raise the reported jackpot too.
    int64_t getCurrentJackpotValue(int32_t) override {
        const int64_t amount = m_simulator.simulateJackpot();
        m_total += amount;
        return amount;
    }
    // Each simulated amount is a fresh draw: nothing to restart.
    void restartJackpot(int32_t) override {}
    long long getTotal() const { return m_total; }

private:
    const JackpotSimulator& m_simulator;
    long long m_total = 0;
};

// The level's generic bonus game `name` played at `bet`; `jackpot` gets what its jackpot boxes paid.
GenericBonusGameOutput playGenericBonusGame(const BonusGamesManager& games, const JackpotSimulator& simulator,
                                            int levelIndex, const std::string& name, long long bet,
                                            long long& jackpot) {
    // A new source for each game: `jackpot` is overwritten with this game's sum, not increased,
    // and callers need not clear it between games.
    SimulatedBonusJackpot source(simulator);
    GenericBonusGameOutput output =
        BonusGameSimulator::play(games.getGenericBonusGameData(levelIndex, name), bet, levelIndex, source);
    jackpot = source.getTotal();
    return output;
}

// A bonus game's coins and gems go to the player, its coins to the mode it was played in.
void creditBonusGame(PlayerProgressManager& player, SimulatorOutcomeStorage& storage, const std::string& modeName,
                     const GenericBonusGameOutput& output) {
    // Amounts of zero or less are skipped. The coins are booked twice on purpose, on the player's
    // balance and in the storage, so that the report's wins match the credits; gems change the
    // player alone.
    const BonusGameReward& reward = output.getBonusGameReward();
    if (reward.coins > 0) {
        player.changeCreditsBy(reward.coins, false, false, false);
        storage.addFreeGameWin(modeName, reward.coins, false);
    }
    if (reward.gems > 0) {
        player.changeGemsBy(reward.gems, false, false, false);
    }
}

}  // namespace

// Everything one run works with. It is filled in three steps: loadSession() reads the files,
// createPlayer() adds the player, and completeSession() wires up the spinner, storage, logger and
// validator. Each step uses what the one before it made. Each run builds its own session, so its
// spins need no locks around these objects.
struct SimulationDriver::Session {
    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<AbstractExperienceManager> experience;
    std::unique_ptr<PlayerProgressManager> player;
    std::unique_ptr<JackpotSimulator> jackpot;
    GenericBonusGameParser bonusGameParser;
    std::unique_ptr<BonusGamesManager> bonusGames;
    long long spinBet = 0;  // the bet of the last spin, at which its bonus games pay
    std::vector<TriggerTransition> fired;  // the last spin's transitions, its room kept
    std::unique_ptr<LevelParser> levelParser;
    std::unique_ptr<LevelManager> levels;
    // Not owned. It is null until loadSession() has loaded the level, and it points at what
    // `levels` hands out, so it must not be used once that manager is gone.
    const LevelData* levelData = nullptr;
    GameModeManager modes;
    SimulatorMeterSerialiser meterSerialiser;
    std::unique_ptr<MeterDetector> meterDetector;
    std::unique_ptr<SimulatorWonJackpotAmountProvider> jackpotProvider;
    OutcomeStorageForwarder forwarder;
    std::unique_ptr<Spinner> spinner;
    std::unique_ptr<SimulatorOutcomeStorage> storage;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<ReportValidator> validator;

    ~Session() {
        // The spinner listens to the game-mode manager's events; it goes first.
        spinner.reset();
    }
};

// What one run leaves for the report, played on any of the threads.
struct SimulationDriver::RunResult {
    // The kind decides how much of the report survives in run(). Slots of runs skipped after a
    // failure keep None and empty figures, but run() stops at the failed one before it reaches
    // them.
    enum class Failure {
        None,
        Validation,   // the run's figures failed a check: its section is written, then the error
        Check,        // a check stopped the run: earlier sections are written, then the error
        Unsupported,  // a feature the simulation cannot play: nothing is written
    };
    std::string report;  // the run's section
    long long spins = 0;
    int stars = 0;
    double rtp = 0.0;
    long long totalBet = 0;
    long long totalWin = 0;
    double specialWinPercent = 0.0;
    double winFrequency = 0.0;
    long long finalBet = 0;
    // Empty unless the run ended early in Spins mode because the credits no longer covered the
    // bet.
    std::string notice;
    Failure failure = Failure::None;
    std::string error;
};

SimulationDriver::SimulationDriver(SimulationOptions options) : m_options(std::move(options)) {}

SimulationDriver::~SimulationDriver() = default;

// Gives back false in every case, so that callers can store the message and leave with a single
// return statement.
bool SimulationDriver::fail(const std::string& error) {
    m_error = error;
    return false;
}

// Returns an empty string on success, else a message that names the file at fault. prepare() calls
// it once to find bad input before any thread starts; playRun() calls it again for each run's own
// session.
std::string SimulationDriver::loadSession(Session& session) const {
    const std::string settingsPath =
        SimulatorGameSettingsJsonPathProvider(m_options.settingsFolder).getDefaultGameSettingsJsonPath();
    if (!fileExists(settingsPath)) {
        return "settings file not found: " + settingsPath;
    }
    const std::string levelPath =
        m_options.resourceRoot + "levels/level" + std::to_string(m_options.levelIndex) + "/LevelConfig.json";
    // An index below 1 is refused with the same message as a missing file, before anything is
    // parsed.
    if (m_options.levelIndex < 1 || !fileExists(levelPath)) {
        return "level file not found: " + levelPath;
    }
    // Holds the file being worked on. The handler at the end puts it before the violation's text,
    // so it must be moved on before each new file is read.
    std::string step = settingsPath;
    try {
        session.settings = std::make_unique<GameSettingsManager>(
            std::make_shared<SimulatorGameSettingsJsonPathProvider>(m_options.settingsFolder));
        step = m_options.jackpotFile;
        session.jackpot = std::make_unique<JackpotSimulator>(m_options.jackpotFile);
        // The jackpot simulator can also report a bad file through its state instead of an
        // exception, so it is asked here; the handler below would not notice.
        if (!session.jackpot->isValid()) {
            return m_options.jackpotFile + ": " + session.jackpot->getError();
        }
        step = levelPath;
        session.levelParser = std::make_unique<LevelParser>(session.bonusGameParser);
        session.levels =
            std::make_unique<LevelManager>(*session.levelParser, session.settings->getProgressionMechanic());
        session.levels->load(levelPath, m_options.levelIndex);
        session.levelData = &session.levels->getLevelData(m_options.levelIndex);
        // The level's bonus game files, as the game reads them when the level is selected.
        const std::filesystem::path level = "levels/level" + std::to_string(m_options.levelIndex);
        // The path is made absolute and freed of "." and ".." parts. The slash at the end is
        // needed because file names are appended to the folder by plain concatenation.
        const std::string levelFolder =
            (std::filesystem::absolute(m_options.resourceRoot) / level).lexically_normal().string() + "/";
        const std::set<std::string> folders{levelFolder, levelFolder + "BonusGame/"};
        const ScopedConfigValidation validation;
        session.bonusGames = std::make_unique<BonusGamesManager>(session.bonusGameParser);
        // One game at a time, its assets file checked alone first, so that a refused file is named.
        for (const BonusGameInfo& info : session.levelData->bonusGamesInfo) {
            step = bonusGameFileName(folders, info.name);
            // When no logic file is found, the assets check is skipped and `step` keeps the place
            // where the file was expected, which then names it if the loader throws.
            if (!isMiniGameName(info.name) && fileExists(step)) {
                // Cuts the five characters of ".json" and appends the assets ending: "Pick.json"
                // becomes "Pick-Assets.json".
                step = step.substr(0, step.size() - std::string(".json").size()) + "-Assets.json";
                CONFIG_RULE(fileExists(step), "Bonus game assets json does not exist");
                (void)BonusGameConfigParser().parseString(engine::FileUtils::getInstance()->readText(step));
                // Back to the logic file, so that an error from the loader below is not blamed on
                // the assets file that has just passed.
                step = bonusGameFileName(folders, info.name);
            }
            session.bonusGames->loadBonusGameLayers(folders, {info}, session.levelData->gameModeNames,
                                                    m_options.levelIndex);
        }
    } catch (const engine::ContractViolation& violation) {
        return step + ": " + violation.what();
    }
    return {};
}

// Needs the results of loadSession() and createPlayer(), and a bet choice that prepare() has
// settled. The order counts: the spinner takes the meter detector and the jackpot provider, the
// storage takes the spinner's state container, and the logger and validator take the storage.
void SimulationDriver::completeSession(Session& session) const {
    session.meterDetector = std::make_unique<MeterDetector>(session.meterSerialiser, *session.player);
    session.jackpotProvider = std::make_unique<SimulatorWonJackpotAmountProvider>(*session.jackpot, *session.player);
    session.spinner = std::make_unique<Spinner>(session.modes, session.forwarder, session.meterSerialiser,
                                                *session.meterDetector, *session.jackpotProvider, false);
    session.storage = std::make_unique<SimulatorOutcomeStorage>(session.spinner->getSpinnerStateContainer());
    // Closes a circle: the spinner had to be built before the storage, so it was given the
    // forwarder instead. Until this call the forwarder has no storage to pass outcomes to.
    session.forwarder.setTarget(session.storage.get());
    session.logger = std::make_unique<Logger>(m_options.outputFile, *session.settings, *session.storage,
                                              *session.player, session.experience, *session.jackpot);
    session.logger->setRewardMultiplier(m_options.rewardMultiplier);
    // At most one of the two switches is true; with a fixed bet both are false.
    session.logger->setAutoBetSwitches(*m_options.betChoice == SimulationOptions::BetChoice::AutoMax,
                                       *m_options.betChoice == SimulationOptions::BetChoice::AutoMedian);
    session.validator = std::make_unique<ReportValidator>(*session.settings, *session.storage, *session.player);
}

void SimulationDriver::createPlayer(Session& session) const {
    // The session keeps the experience manager as well as handing it to the player, because
    // playSpin() sets the XP multiplier on it directly.
    session.experience = AbstractExperienceManager::create(*session.settings);
    // Backups off: the run starts from the settings and never touches stored progress.
    session.player = std::make_unique<PlayerProgressManager>(*session.settings, session.experience, nullptr, false);
}

// Fills each unset option except the seed, so that later code can read those options without
// asking whether they hold a value. The filled values stay in the options if this is called again.
// The session is stored just at the very end: after a failed call it is null and run() stops on
// its assertion.
bool SimulationDriver::prepare() {
    m_error.clear();
    m_session.reset();
    // Without a seed the runs still replay from one: a device value.
    m_baseSeed = m_options.seed ? *m_options.seed : RandomNumberGenerator::getDeviceSeed();
    auto session = std::make_unique<Session>();
    if (std::string error = loadSession(*session); !error.empty()) {
        return fail(error);
    }

    const SimulationSettingsData& simulation = session->settings->getSimulationSettingsData();
    // Waiting meters activate by these chances; a missing one would stop the run halfway.
    if (const int exitPoint = exitPointWithoutActivationChance(*session->levelData, simulation); exitPoint >= 0) {
        return fail(SimulatorGameSettingsJsonPathProvider(m_options.settingsFolder).getDefaultGameSettingsJsonPath() +
                    ": MeterActivationProbabilitiesPerExitPoints has no chance for exit point " +
                    std::to_string(exitPoint));
    }
    // An explicit choice wins, then a given bet, then the settings' switches with the maximum
    // before the median, and last the fixed bet. For example, a given bet of 100 is played as
    // Fixed even if the settings have the automatic maximum bet on.
    if (!m_options.betChoice) {
        if (m_options.bet) {
            m_options.betChoice = SimulationOptions::BetChoice::Fixed;
        } else if (simulation.isAutoMaxBetOn) {
            m_options.betChoice = SimulationOptions::BetChoice::AutoMax;
        } else if (simulation.isAutoMedianBetOn) {
            m_options.betChoice = SimulationOptions::BetChoice::AutoMedian;
        } else {
            m_options.betChoice = SimulationOptions::BetChoice::Fixed;
        }
    }
    // Must come after the bet choice is settled. If the settings' amount were filled in first, it
    // would look like a given bet and the automatic switches would never be reached.
    if (!m_options.bet) m_options.bet = simulation.simulationBetAmount;
    if (!m_options.runs) {
        m_options.runs = m_options.mode == SimulationOptions::Mode::RunsToZero ? simulation.runsTo0CoinsCount : 1;
    }
    // For runs to zero the spin count is merely a ceiling, since such a run is meant to end when
    // the credits run out.
    if (!m_options.spins) {
        m_options.spins = m_options.mode == SimulationOptions::Mode::RunsToZero ? kDefaultRunsToZeroSpinLimit
                                                                                : simulation.simulatedSpinCount;
    }
    if (!m_options.initialCredits) m_options.initialCredits = session->settings->getGameSettingsData().startCredits;
    // hardware_concurrency() may return 0 when the number is unknown; the maximum turns that into
    // one thread.
    if (!m_options.threads) m_options.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    // Checked after the defaults are filled in, so that values from the settings file pass the
    // same tests as given ones.
    if (*m_options.spins < 1) return fail("the number of spins must be at least 1");
    if (*m_options.runs < 1) return fail("the number of runs must be at least 1");
    if (*m_options.threads < 1) return fail("the number of threads must be at least 1");
    if (*m_options.initialCredits < 0) return fail("the initial credits must not be negative");
    // Written as a negated comparison so that NaN is refused as well: with NaN, a plain `< 1`
    // would be false and let it through.
    if (!(m_options.rewardMultiplier >= 1.0f)) return fail("the reward multiplier must be at least 1");

    try {
        createPlayer(*session);
        long long firstBet = 0;
        // A fixed bet must be a multiple of 10 and stand on the ladder of the starting stars: 25
        // fails at once, as 25 % 10 is 5. An automatic bet is taken from the settings for those
        // stars and skips both tests.
        if (*m_options.betChoice == SimulationOptions::BetChoice::Fixed) {
            firstBet = *m_options.bet;
            if (firstBet <= 0 || firstBet % 10 != 0) return fail("the bet must be a positive multiple of 10");
            if (!session->player->getCurrentValidBets().contains(firstBet)) {
                return fail("the bet " + std::to_string(firstBet) +
                            " is not on the bet ladder of the starting star level");
            }
        } else {
            firstBet = autoBet(*session->settings, session->player->getCurrentStars());
        }
        // Credits equal to the first bet are enough, which matches the test before each paid spin
        // in runOnce().
        if (*m_options.initialCredits < firstBet) {
            return fail("the initial credits do not cover the first bet of " + std::to_string(firstBet));
        }
        // Builds the rest here so that a violation in any constructor comes up before threads
        // exist. The logger made here is also the one in which run() gathers the sections of all
        // runs.
        completeSession(*session);
    } catch (const engine::ContractViolation& violation) {
        return fail(violation.what());
    }
    m_session = std::move(session);
    return true;
}

// Run 0 keeps the base seed itself, so a later run can be replayed alone by giving its derived
// value as the seed of a single run. For the others, the base fills the upper 32 bits and the run
// index is added below: base 1 with run 2 starts from 0x100000002, base 2 with run 1 from
// 0x200000001, before the constant is added and the bits are mixed.
uint32_t SimulationDriver::runSeed(uint32_t baseSeed, long long run) {
    if (run == 0) {
        return baseSeed;
    }
    // SplitMix64 of the seed and the run index: neighbouring runs get unrelated sequences.
    uint64_t z = (static_cast<uint64_t>(baseSeed) << 32) + static_cast<uint64_t>(run) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

// Must be called on the thread that plays the run. A worker plays several runs in turn, so each
// generator is set again here; one left out would carry the state of the thread's previous run
// into the next.
void SimulationDriver::seedThread(uint32_t seed) {
    // Every generator a run draws from is its thread's own or its session's; seeded before the
    // session is built, the run plays the same spins on whichever thread it lands.
    auto deviceSeeds = std::make_shared<std::mt19937>(seed ^ 0x9e3779b9u);
    // The twister is held by a shared pointer captured by value. It outlives this function, and
    // copies of the lambda go on drawing from the same sequence instead of repeating it.
    RandomNumberGenerator::setDeviceSeedSource([deviceSeeds] { return static_cast<uint32_t>((*deviceSeeds)()); });
    RandomNumberGenerator::seed(seed);
    // A different value, so that the two generators do not repeat each other's draws.
    NumberUtils::seed(seed ^ 0x5bd1e995u);
    engine::Random::seed(seed);
    // The bonus games' twisters take their seeds from the engine's device seeds: a stream of its own.
    auto bonusSeeds = std::make_shared<std::mt19937>(seed ^ 0x85ebca6bu);
    engine::Random::setDeviceSeedSource([bonusSeeds] { return static_cast<uint32_t>((*bonusSeeds)()); });
    DuziZeviBonusGameSimulator::resetGenerator();
    BonusGamePickAnObjectSimulator::resetGenerators();
    BonusRandom::seed(static_cast<long>(seed));
}

// Runs on a worker thread, where an escaping exception would end the whole program; the handlers
// below turn checks, standard exceptions and unsupported features into a failure kind and a
// message. The session dies on return, so each figure the report needs is copied out first.
SimulationDriver::RunResult SimulationDriver::playRun(long long run) {
    RunResult result;
    try {
        const uint32_t seed = runSeed(m_baseSeed, run);
        seedThread(seed);
        Session session;
        if (std::string error = loadSession(session); !error.empty()) {
            result.failure = RunResult::Failure::Check;
            // prepare() has already loaded the same files, so this mainly catches files that
            // changed or vanished since then.
            result.error = error;
            return result;
        }
        // The jackpot simulator belongs to the session and so does not exist yet when seedThread()
        // runs. It is seeded here, before the first draw of the run.
        session.jackpot->seedDraws(static_cast<long>(seed));
        createPlayer(session);
        completeSession(session);
        runOnce(session, run, result);
        // Comes before the report is written and the totals are read, since it works out the
        // output data they rely on.
        session.storage->calculateOutputData();
        session.logger->displayReport(m_options.mode == SimulationOptions::Mode::RunsToZero,
                                      *m_options.betChoice != SimulationOptions::BetChoice::Fixed);
        result.report = session.logger->getReport();
        result.spins = session.storage->getSpinsCount();
        result.stars = session.player->getCurrentStars();
        result.rtp = session.storage->getRtpInPercents();
        result.totalBet = session.storage->getTotalBet();
        result.totalWin = session.storage->getCombinedOutputData().totalWin;
        result.specialWinPercent = session.storage->getWinForSpecialGameModesInPercents();
        result.winFrequency = session.storage->getWinFrequencyInPercents();
        result.finalBet = session.player->getPlayerCurrentBet();
        // Checked now, while the run's figures are there; reported once the file is written.
        try {
            // Has its own handler because the run is complete by now: its section and figures are
            // kept. In the outer handler the violation would count as Check, and run() would drop
            // the section.
            session.validator->validateReport();
        } catch (const engine::ContractViolation& violation) {
            result.failure = RunResult::Failure::Validation;
            result.error = violation.what();
        }
    } catch (const UnsupportedFeature& unsupported) {
        result.failure = RunResult::Failure::Unsupported;
        result.error = unsupported.message;
    } catch (const engine::ContractViolation& violation) {
        result.failure = RunResult::Failure::Check;
        result.error = violation.what();
    } catch (const std::exception& error) {
        result.failure = RunResult::Failure::Check;
        result.error = error.what();
    }
    return result;
}

// Fills one slot per run. The vector already has its final size and each index is handed to one
// worker, so the slots need no lock; joining the threads makes them visible to the caller.
void SimulationDriver::playRuns(std::vector<RunResult>& results) {
    const long long runs = static_cast<long long>(results.size());
    // No more threads than runs: with 8 threads and 3 runs, 3 are started.
    const int threads = static_cast<int>(std::min<long long>(*m_options.threads, runs));
    std::atomic<long long> nextRun{0};
    // Runs after the first failed one are not needed: the report ends there.
    std::atomic<long long> firstFailed{runs};
    std::atomic<long long> runsDone{0};
    std::atomic<int> workersLeft{threads};
    std::mutex mutex;
    std::condition_variable finished;
    auto work = [&] {
        {
            // Engine objects of the runs (listeners, the events of the game modes) stay on this thread.
            engine::Director::ThreadScope engineScope;
            // The counter hands out each index once, in rising order. If run 5 fails, runs from 5
            // upwards that have not started are skipped and those under way play to their end.
            // Runs 0 to 4 were handed out earlier and still pass the test, so no gap can arise
            // before the first failure.
            for (long long run = nextRun++; run < runs && run < firstFailed.load(); run = nextRun++) {
                results[static_cast<size_t>(run)] = playRun(run);
                if (results[static_cast<size_t>(run)].failure != RunResult::Failure::None) {
                    long long failed = firstFailed.load();
                    // Keeps the smallest failed index. A failed exchange reloads `failed`, so the
                    // loop ends as soon as a smaller one is stored: after run 7, a failing run 4
                    // replaces it, while a run 9 leaves it alone.
                    while (run < failed && !firstFailed.compare_exchange_weak(failed, run)) {
                    }
                }
                ++runsDone;
            }
        }
        // Taken after the inner block, so the thread's engine scope is closed before the worker
        // counts as finished. The count changes under the mutex so that the waiting thread cannot
        // miss the wake-up between its test and its sleep.
        std::lock_guard<std::mutex> lock(mutex);
        --workersLeft;
        finished.notify_all();
    };
    // Must be reset before the workers start, or spins already counted would be lost.
    m_spinsDone = 0;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) workers.emplace_back(work);

    const auto start = std::chrono::steady_clock::now();
    // 4 runs of 1000 spins give 4000 planned spins. Runs to zero have no known length, which is
    // passed on as 0.
    const long long planned = m_options.mode == SimulationOptions::Mode::Spins ? runs * *m_options.spins : 0;
    bool reported = false;
    // The lower limit of one millisecond keeps a zero or negative interval from turning the wait
    // below into a busy loop.
    const auto every = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(m_progressEverySeconds, 0.001)));
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Gives false when the interval passes with workers still busy, which is when progress is
        // told; it gives true as soon as none is left. The listener runs on the calling thread
        // with the mutex held, so a slow one holds up workers that are signing off, but not the
        // runs.
        while (!finished.wait_for(lock, every, [&] { return workersLeft == 0; })) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (m_progressListener && seconds >= m_progressAfterSeconds) {
                m_progressListener(SimulationProgress{m_spinsDone.load(), planned, runsDone.load(), runs, seconds});
                reported = true;
            }
        }
    }
    // Needed even though no worker is left by count: a thread may still be leaving its last lock,
    // and the mutex it uses is local to this function.
    for (std::thread& worker : workers) worker.join();
    // The closing call, with the last argument true, is made just when progress was told before,
    // so a short simulation stays silent.
    if (reported) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_progressListener(SimulationProgress{m_spinsDone.load(), planned, runsDone.load(), runs, seconds, true});
    }
}

double SimulationDriver::getRtpInPercents() const {
    // Works in double, so neither the integer division nor the factor 100 can spoil the result: a
    // win of 1900 on bets of 2000 gives 95.0. With nothing bet it gives 0 instead of dividing by
    // zero.
    return m_totalBet == 0 ? 0.0 : static_cast<double>(m_totalWin) * 100.0 / static_cast<double>(m_totalBet);
}

// Returns false with the error stored for any failed run, but the kind of failure decides what is
// written: nothing for an unsupported feature, the earlier sections for a stopped run, and the
// failing section too for a failed validation.
bool SimulationDriver::run() {
    GAME_ASSERT(m_session != nullptr, "The simulation is not prepared");
    m_error.clear();
    m_notices.clear();
    m_totalSpins = 0;
    m_totalBet = 0;
    m_totalWin = 0;
    std::vector<RunResult> results(static_cast<size_t>(*m_options.runs));
    playRuns(results);

    // The report holds the runs in their order, up to the first that failed.
    Logger& logger = *m_session->logger;
    SimulatorMultipleRunOutcomeStorage summaries(*m_options.runs);
    const RunResult* failed = nullptr;
    for (const RunResult& result : results) {
        // Leaves before any export, so no file is written even if sections of earlier runs are
        // already in the logger.
        if (result.failure == RunResult::Failure::Unsupported) {
            return fail(result.error);
        }
        // The figures of a stopped run may be half done, so the loop ends before they are added. A
        // run that failed validation is complete and is added first; its test stands at the end of
        // the loop body.
        if (result.failure == RunResult::Failure::Check) {
            failed = &result;
            break;
        }
        logger.appendReport(result.report);
        m_totalSpins += result.spins;
        // Ends up as the rate of the last run added, whereas the sums beside it give the rate over
        // all bets of all runs.
        m_lastRtp = result.rtp;
        m_totalBet += result.totalBet;
        m_totalWin += result.totalWin;
        if (!result.notice.empty()) m_notices.push_back(result.notice);
        summaries.addSimulationOutcome(result.spins, result.stars, result.rtp, result.specialWinPercent,
                                       result.winFrequency);
        if (result.failure == RunResult::Failure::Validation) {
            failed = &result;
            break;
        }
    }
    // A summary over several runs makes sense just for more than one, and just when none of them
    // is missing.
    if (failed == nullptr && results.size() > 1) {
        logger.displayMultipleRunReport(summaries.getMultipleSimulationsOutcome(),
                                        *m_options.betChoice == SimulationOptions::BetChoice::AutoMax,
                                        results.back().finalBet);
    }
    if (failed != nullptr && failed->failure == RunResult::Failure::Check) {
        // Whatever the report holds so far (earlier runs) is kept for inspection.
        if (!logger.getReport().empty()) logger.exportOutputLogFile();
        return fail(failed->error);
    }
    if (!logger.exportOutputLogFile()) {
        return fail("cannot write the report to " + m_options.outputFile);
    }
    // The validation error is returned after the export, so that the figures that failed the check
    // can be read in the file.
    if (failed != nullptr) {
        return fail(failed->error);
    }
    return true;
}

// Plays one run from the initial credits until the spin limit is reached or a paid spin can't be
// covered. The credits must be set before the storage is reset, because it takes them as its
// starting balance, and the level must be set before the active mode is asked for.
void SimulationDriver::runOnce(Session& s, long long run, RunResult& result) {
    PlayerProgressManager& player = *s.player;
    player.reset();
    player.resetLevelUpReward();
    player.clearFixedBet();
    // The change is the difference to what the reset left: with 5000 credits there and 1000
    // wanted, it is -4000.
    player.changeCreditsBy(*m_options.initialCredits - player.getCurrentCredits(), false, false, false);
    s.meterSerialiser.clear();
    s.storage->reset(player.getCurrentCredits(), *s.levelData);
    s.modes.setLevelData(s.levelData, nullptr);
    s.storage->addGameMode(s.modes.getActiveTransitionGameMode());

    long long spins = 0;
    long long uncoveredBet = 0;
    while (spins < *m_options.spins) {
        const bool freeSpin = s.modes.getActiveTransitionGameMode()->hasProperty(Type::FreeSpinCount);
        const long long bet = chooseBet(s);
        // Free spins go on even when the credits are below the bet, as they cost nothing. Without
        // that exception a player could lose free spins already won.
        if (!freeSpin && player.getCurrentCredits() < bet) {
            uncoveredBet = bet;
            break;
        }
        playSpin(s, freeSpin, bet);
        // Told in batches: one shared counter for every spin of every thread would cost more.
        if ((++spins & (kProgressBatch - 1)) == 0) m_spinsDone += kProgressBatch;
    }
    m_spinsDone += spins & (kProgressBatch - 1);
    // Running out of credits is the expected end in the other mode, so a notice is made for Spins
    // mode alone.
    if (m_options.mode == SimulationOptions::Mode::Spins && uncoveredBet > 0) {
        result.notice = "run " + std::to_string(run + 1) + " stopped after " + ReportText::groupDigits(spins) +
                        " of " + ReportText::groupDigits(*m_options.spins) +
                        " spins: the credits no longer cover the bet of " + ReportText::groupDigits(uncoveredBet);
    }
}

// Asked before every spin because the stars can rise during a run and move an automatic bet. After
// a change it returns the bet the player then holds, so the amount debited and the place on the
// ladder agree.
long long SimulationDriver::chooseBet(Session& s) {
    PlayerProgressManager& player = *s.player;
    const long long bet = *m_options.betChoice == SimulationOptions::BetChoice::Fixed
                              ? *m_options.bet
                              : autoBet(*s.settings, player.getCurrentStars());
    // Through the ladder, so that jackpot eligibility sees the bet's place on it.
    if (player.getPlayerCurrentBet() != bet) {
        player.setPlayerCurrentBetIndexFromBetAmount(bet);
        return player.getPlayerCurrentBet();
    }
    return bet;
}

long long SimulationDriver::autoBet(const GameSettingsManager& settings, int stars) const {
    // Any choice other than AutoMax gives the median, so it must be called for automatic bets
    // only; both callers rule out Fixed first.
    return *m_options.betChoice == SimulationOptions::BetChoice::AutoMax ? settings.getMaxBetForStars(stars)
                                                                          : settings.getMedianBetForStars(stars);
}

void SimulationDriver::debitBet(PlayerProgressManager& player, long long bet) {
    player.changeCreditsBy(-bet, false, false, false);
}

// Plays one spin and all that follows from it. The multipliers are set and the bet taken before
// the reels turn, and wins are credited after. A free spin skips the debit alone: it still earns
// XP and pays at `bet`.
void SimulationDriver::playSpin(Session& s, bool freeSpin, long long bet) {
    PlayerProgressManager& player = *s.player;
    const GameMode& mode = *s.modes.getActiveTransitionGameMode();
    WinManager& winManager = s.spinner->getSpinnerStateContainer().getWinManager();
    winManager.setWinMultiplier(multiplierOf(mode));
    s.experience->setXPMultiplier(xpMultiplierOf(mode));

    s.storage->spinIsStarting(bet);
    // Kept for the bonus games this spin leads to, which are played later without the bet being
    // passed along.
    s.spinBet = bet;
    if (!freeSpin) {
        debitBet(player, bet);
    }
    player.addXpForSpin(bet);
    // Collected right after each XP grant, since collecting also clears the reward; the grant for
    // rubies further down has a collection of its own.
    collectLevelUpCoins(s);
    s.spinner->spin(SpinInputData(RigType::NONE, m_options.rewardMultiplier, bet));
    s.storage->spinIsEnded();
    const long long credits = winManager.getCurrentSpinWinCredits();
    if (credits != 0) {
        player.changeCreditsBy(credits, false, false, false);
    }
    const int rubies = s.storage->getCurrentSpinRubiesCount();
    if (rubies > 0) {
        // The XP for rubies grows with the bet: 3 rubies at a bet of 200 count as 600.
        player.addXpForRubies(static_cast<long long>(rubies) * bet);
        collectLevelUpCoins(s);
    }

    PrioritizedTransitionSet& pending =
        s.modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    s.fired.clear();
    s.spinner->appendTriggerTransitions(s.fired);
    for (const TriggerTransition& transition : s.fired) {
        pending.insert(transition);
    }
    // The argument false says that a spin was played, which stepTransitions() needs to count
    // retriggered free spins. Meters come afterwards, so the spin's own transitions are under way
    // first.
    processTransitions(s, false);
    // Most spins of most levels leave no meter waiting or fired: nothing to draw or carry out.
    if (!s.meterDetector->getMeterNameToActivationData().empty()) {
        activateWaitingMeters(s);
    }
}

void SimulationDriver::collectLevelUpCoins(Session& s) {
    PlayerProgressManager& player = *s.player;
    // Player progress has already credited the bonus; the storage counts it apart from the wins.
    const long long bonus = player.getLevelUpReward().bonusCredits;
    if (bonus > 0) {
        s.storage->addLevelUpCoins(bonus);
    }
    // Cleared even when the bonus is zero, so that the next call cannot count an old reward again.
    player.resetLevelUpReward();
}

// Makes the choice a player would make in a popup, or plays the game the popup stands for, and
// stores the result for the next transition. It does not carry the transition out:
// stepTransitions() does so right after. Something must be pending, and other transition types
// need no preparation.
void SimulationDriver::prepareNextTransition(Session& s) {
    GameModeManager& modes = s.modes;
    const PendingTriggerTransitionContainer& pending = modes.getPendingTriggerTransitionContainer();
    const TriggerTransition& next = pending.getNextTriggerTransition();
    switch (next.transitionType) {
        case TransitionType::HiddenSelectionPopup: {
            const std::vector<int>& values = next.rewardOptions.values;
            GAME_ASSERT(!values.empty(), "Hidden selection without reward values");
            // Both bounds are included: four values give a pick from 0 to 3. The assertion above
            // is needed because an empty list would ask for the range 0 to -1.
            const int pick = RandomNumberGenerator::getRandomInteger(0, static_cast<int>(values.size()) - 1);
            modes.setHiddenSelectionRewardValueForNextTransition(values[static_cast<size_t>(pick)]);
            break;
        }
        case TransitionType::GenericTransitionPopup: {
            // Its game is played before the transition; what it wins becomes the free-spin mode
            // the transition enters. A copy: the pending transition is replaced.
            TriggerTransition transition = next;
            long long jackpot = 0;
            const GenericBonusGameOutput output =
                playGenericBonusGame(*s.bonusGames, *s.jackpot, m_options.levelIndex,
                                     transition.genericTransitionJson, s.spinBet, jackpot);
            // The transition has not happened yet, so these coins go to the mode that is still
            // active, not to the free-spin mode about to start.
            creditBonusGame(*s.player, *s.storage, modes.getActiveTransitionGameMode()->getName(), output);
            GAME_ASSERT(output.getTransitionReward().isValidReward(), "Generic transition reward is not valid.");
            transition.gameMode = modes.createGameModeFromGenericTransition(output.getTransitionReward());
            GAME_ASSERT(transition.gameMode->hasProperty(Type::FreeSpinCount),
                        "Generic Transition is implemented only for FreeSpin game mode");
            modes.getPendingTriggerTransitionContainer().updateNextTriggerTransition(transition);
            break;
        }
        case TransitionType::PickAGameModePopup: {
            // The settings' fixed choice, or a random one; the chosen mode replaces the one the
            // transition was triggered with. A copy: the pending transition is replaced.
            TriggerTransition transition = next;
            GAME_ASSERT(transition.gameModeOptions != nullptr && !transition.gameModeOptions->empty(),
                        "Trigger with TransitionType: PickAGameMode should have GameModeOptions defined");
            const std::vector<std::string>& options = *transition.gameModeOptions;
            const int count = static_cast<int>(options.size());
            int choice = s.settings->getSimulationSettingsData().pickAGameModeChoice;
            // -1 asks for a random option; any other value from the settings is the index of the
            // option to take in every such transition.
            if (choice == -1) {
                choice = RandomNumberGenerator::getRandomInteger(0, count - 1);
            }
            // Just a fixed choice can get here: with 3 options the indices are 0 to 2, so a
            // setting of 3 stops the run as unsupported and no report is written.
            if (choice >= count) {
                throw UnsupportedFeature{"PickAGameModeChoiceIndex " + std::to_string(choice) + " is not one of the " +
                                         std::to_string(count) + " game mode options of the transition"};
            }
            transition.gameMode = modes.createGameModeWithDefaultGameModeProperties(options[static_cast<size_t>(choice)]);
            GAME_ASSERT(transition.gameMode->hasProperty(Type::FreeSpinCount),
                        "PickAGameMode functionality is CURRENTLY only available for game modes with free spins");
            transition.genericTransitionJson.clear();
            modes.getPendingTriggerTransitionContainer().updateNextTriggerTransition(transition);
            break;
        }
        default:
            break;
    }
}

// Must be called only when the last step started a mode, as the starting transition is read
// without a null test.
void SimulationDriver::recordStartingTransition(Session& s) {
    const std::shared_ptr<GameMode>& gameMode = s.modes.getUpdatedTransitions().getStartingTransition()->gameMode;
    s.storage->addGameMode(gameMode);
    s.storage->addTrigger(gameMode->getName());
    // Modes with a bonus game are left out because their reward is not known until
    // playBonusModes() has played the game and recorded it.
    if (!gameMode->hasProperty(Type::BonusGameName)) {
        // What the transition awarded, for the mode's averages per trigger.
        TransitionReward reward;
        if (gameMode->hasProperty(Type::FreeSpinCount)) {
            reward.freeSpinCount = freeSpinCountOf(*gameMode);
        }
        reward.multiplier = multiplierOf(*gameMode);
        reward.xpMultiplier = xpMultiplierOf(*gameMode);
        s.storage->addGenericTransitionWin(gameMode->getName(), reward);
    }
}

// Carries out one step of the mode changes: prepare the pending transition, note whether it is a
// retrigger, let the manager process it, then record what came of it. The retrigger facts must be
// read before processing, which uses up the pending transition and changes the count.
void SimulationDriver::stepTransitions(Session& s, bool noSpinPlayed) {
    GameModeManager& modes = s.modes;
    // Asked here first: most steps have nothing pending, and the call alone costs more than that.
    if (modes.getPendingTriggerTransitionContainer().isThereAnyPendingTransitions()) {
        prepareNextTransition(s);
    }
    // Free spins won again in their own mode start nothing: the running count grows instead.
    const GameModePtr& current = modes.getActiveTransitionGameMode();
    const PendingTriggerTransitionContainer& pending = modes.getPendingTriggerTransitionContainer();
    // Compared by name, and after the preparation above, because that can replace the mode the
    // transition leads to.
    const bool retrigger = current->hasProperty(Type::FreeSpinCount) && pending.isThereAnyPendingTransitions() &&
                           pending.getNextTriggerTransition().gameMode->getName() == current->getName();
    // Held across the step only when it is read after it: a shared copy on every spin costs two
    // atomic operations.
    const GameModePtr active = retrigger ? current : nullptr;
    const int countBefore = retrigger ? freeSpinCountOf(*active) : 0;
    modes.processNextTriggerTransition(noSpinPlayed);
    if (retrigger) {
        // A played spin uses up one free spin in the same step, so it is added back. With 5 left
        // and 10 won the count becomes 14, and 14 - 5 + 1 gives 10; without a spin it becomes 15,
        // and 15 - 5 gives 10.
        const int won = freeSpinCountOf(*active) - countBefore + (noSpinPlayed ? 0 : 1);
        s.storage->addRetriggeredFreeSpins(active->getName(), won);
    }
    if (modes.getUpdatedTransitions().getStartingTransition() != nullptr) {
        recordStartingTransition(s);
    }
}

// Bonus games are played to their end here, so on return the active mode is no bonus game and the
// next spin can start.
void SimulationDriver::processTransitions(Session& s, bool noSpinPlayed) {
    stepTransitions(s, noSpinPlayed);
    if (s.modes.getActiveTransitionGameMode()->hasProperty(Type::BonusGameName)) {
        playBonusModes(s);
    }
}

void SimulationDriver::playBonusModes(Session& s) {
    // Every game plays headless at the spin's bet but the wheel, which counts as played without
    // a reward and ends at once.
    while (s.modes.getActiveTransitionGameMode()->hasProperty(Type::BonusGameName)) {
        // An owning copy, because the name below is a reference into this mode's properties and
        // both are used until the step at the end of the loop.
        const std::shared_ptr<GameMode> mode = s.modes.getActiveTransitionGameMode();
        const std::string& game =
            mode->getProperties().getProperty<BonusGameNameProperty>(Type::BonusGameName)->getValue();
        const long long bet = s.spinBet;
        if (isMiniGameName(game)) {
            long long coins = 0;
            if (game == "PickAnObject") {
                coins = BonusGamePickAnObjectHandler::simulate(bet,
                                                               s.bonusGames->getPickAnObjectData(m_options.levelIndex));
            } else if (game == "DuziZevi") {
                coins = DuziZeviGameHandler::simulate(bet, s.bonusGames->getDuziZeviData(m_options.levelIndex)).first;
            }
            // A win is credited to the player and booked as coins of the mode. A game without one,
            // which includes the wheel, is recorded with an empty output and no jackpot.
            if (coins > 0) {
                s.player->changeCreditsBy(coins, false, false, false);
                s.storage->addFreeGameWin(mode->getName(), coins, false);
            } else {
                s.storage->addGenericBonusGameWin(mode->getName(), GenericBonusGameOutput(), 0);
            }
        } else {
            long long jackpot = 0;
            const GenericBonusGameOutput output =
                playGenericBonusGame(*s.bonusGames, *s.jackpot, m_options.levelIndex, game, bet, jackpot);
            creditBonusGame(*s.player, *s.storage, mode->getName(), output);
            s.storage->addGenericBonusGameWin(mode->getName(), output, jackpot);
        }
        // Leaves the finished game's mode, perhaps for another bonus game. Without this step the
        // loop would play the same game for ever.
        stepTransitions(s, false);
    }
}

// Works in two passes: the names are gathered first, because activating a meter acts on the
// detector whose map would otherwise still be iterated.
void SimulationDriver::activateWaitingMeters(Session& s) {
    MeterDetector& meters = *s.meterDetector;
    std::vector<std::string> waiting;
    for (const auto& [name, data] : meters.getMeterNameToActivationData()) {
        // A meter waits when it stands at an exit point but has not been activated yet.
        if (!data.isActivated && data.exitPoint != nullptr) {
            waiting.push_back(name);
        }
    }
    for (const std::string& name : waiting) {
        const auto& data = meters.getMeterNameToActivationData().at(name);
        const int chance = s.settings->getMeterActivationProbabilityForExitPoint(data.exitPoint->getExitPoint());
        // The chance is in percent: at 25, the draws 1 to 25 of 100 activate the meter; 0 never
        // does and 100 always does. prepare() has made sure that every exit point of the level has
        // a chance.
        if (RandomNumberGenerator::getRandomInteger(1, 100) <= chance) {
            meters.activateMeterTransition(name);
        }
    }
    const std::vector<TriggerTransition> transitions = meters.utilizeActiveTriggerTransitions();
    if (transitions.empty()) {
        return;
    }
    PrioritizedTransitionSet& pending =
        s.modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    for (const TriggerTransition& transition : transitions) {
        pending.insert(transition);
    }
    // The argument true says that no spin belongs to this step. The spin was already counted in
    // playSpin(), and counting it again would give one free spin too many for a retrigger.
    processTransitions(s, true);
}
