#include "spin/simulation/SimulationDriver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bonusengine/GenericBonusGameParser.h"
#include "engine/base/Assert.h"
#include "engine/base/Random.h"
#include "level/AbstractExperienceManager.h"
#include "level/FreeSpinCountProperty.h"
#include "level/GameMode.h"
#include "level/GameModeManager.h"
#include "level/GameSettingsManager.h"
#include "level/LevelManager.h"
#include "level/LevelParser.h"
#include "level/LevelData.h"
#include "level/Meter.h"
#include "level/MeterExitPoint.h"
#include "level/MetersProperty.h"
#include "level/MultiplierProperty.h"
#include "level/PlayerProgressManager.h"
#include "level/XpMultiplierProperty.h"
#include "bonusengine/TransitionReward.h"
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

int multiplierOf(const GameMode& mode) {
    return mode.hasProperty(Type::Multiplier)
               ? mode.getProperties().getProperty<MultiplierProperty>(Type::Multiplier)->getValue()
               : 1;
}

int xpMultiplierOf(const GameMode& mode) {
    return mode.hasProperty(Type::XpMultiplier)
               ? mode.getProperties().getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue()
               : 1;
}

int freeSpinCountOf(const GameMode& mode) {
    return mode.getProperties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue();
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

const char* transitionTypeName(TransitionType type) {
    return type == TransitionType::PickAGameModePopup ? "PickAGameModePopup" : "GenericTransitionPopup";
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
    return -1;
}

// A feature the simulation cannot play: the run stops with this message.
struct UnsupportedFeature {
    std::string message;
};

}  // namespace

struct SimulationDriver::Session {
    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<AbstractExperienceManager> experience;
    std::unique_ptr<PlayerProgressManager> player;
    std::unique_ptr<JackpotSimulator> jackpot;
    GenericBonusGameParser bonusGameParser;
    std::unique_ptr<LevelParser> levelParser;
    std::unique_ptr<LevelManager> levels;
    const LevelData* levelData = nullptr;
    GameModeManager modes;
    SimulatorMeterSerialiser meterSerialiser;
    std::unique_ptr<MeterDetector> meterDetector;
    std::unique_ptr<SimulatorWonJackpotAmountProvider> jackpotProvider;
    OutcomeStorageForwarder forwarder;
    std::unique_ptr<Spinner> spinner;
    std::unique_ptr<SimulatorOutcomeStorage> storage;
    std::unique_ptr<SimulatorMultipleRunOutcomeStorage> runs;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<ReportValidator> validator;

    ~Session() {
        // The spinner listens to the game-mode manager's events; it goes first.
        spinner.reset();
    }
};

SimulationDriver::SimulationDriver(SimulationOptions options) : m_options(std::move(options)) {}

SimulationDriver::~SimulationDriver() = default;

bool SimulationDriver::fail(const std::string& error) {
    m_error = error;
    return false;
}

bool SimulationDriver::prepare() {
    m_error.clear();
    m_session.reset();
    if (m_options.seed) {
        const uint32_t seed = *m_options.seed;
        RandomNumberGenerator::seed(seed);
        // A different value, so that the two generators do not repeat each other's draws.
        NumberUtils::seed(seed ^ 0x5bd1e995u);
        engine::Random::seed(seed);
    }
    const std::string settingsPath =
        SimulatorGameSettingsJsonPathProvider(m_options.settingsFolder).getDefaultGameSettingsJsonPath();
    if (!fileExists(settingsPath)) {
        return fail("settings file not found: " + settingsPath);
    }
    const std::string levelPath =
        m_options.resourceRoot + "levels/level" + std::to_string(m_options.levelIndex) + "/LevelConfig.json";
    if (m_options.levelIndex < 1 || !fileExists(levelPath)) {
        return fail("level file not found: " + levelPath);
    }
    auto session = std::make_unique<Session>();
    std::string step = settingsPath;
    try {
        session->settings = std::make_unique<GameSettingsManager>(
            std::make_shared<SimulatorGameSettingsJsonPathProvider>(m_options.settingsFolder));
        step = m_options.jackpotFile;
        session->jackpot = std::make_unique<JackpotSimulator>(m_options.jackpotFile);
        if (!session->jackpot->isValid()) {
            return fail(m_options.jackpotFile + ": " + session->jackpot->getError());
        }
        if (m_options.seed) session->jackpot->seedDraws(static_cast<long>(*m_options.seed));
        step = levelPath;
        session->levelParser = std::make_unique<LevelParser>(session->bonusGameParser);
        session->levels =
            std::make_unique<LevelManager>(*session->levelParser, session->settings->getProgressionMechanic());
        session->levels->load(levelPath, m_options.levelIndex);
        session->levelData = &session->levels->getLevelData(m_options.levelIndex);
    } catch (const engine::ContractViolation& violation) {
        return fail(step + ": " + violation.what());
    }

    const SimulationSettingsData& simulation = session->settings->getSimulationSettingsData();
    // Waiting meters activate by these chances; a missing one would stop the run halfway.
    if (const int exitPoint = exitPointWithoutActivationChance(*session->levelData, simulation); exitPoint >= 0) {
        return fail(settingsPath + ": MeterActivationProbabilitiesPerExitPoints has no chance for exit point " +
                    std::to_string(exitPoint));
    }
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
    if (!m_options.bet) m_options.bet = simulation.simulationBetAmount;
    if (!m_options.runs) {
        m_options.runs = m_options.mode == SimulationOptions::Mode::RunsToZero ? simulation.runsTo0CoinsCount : 1;
    }
    if (!m_options.spins) {
        m_options.spins = m_options.mode == SimulationOptions::Mode::RunsToZero ? kDefaultRunsToZeroSpinLimit
                                                                                : simulation.simulatedSpinCount;
    }
    if (!m_options.initialCredits) m_options.initialCredits = session->settings->getGameSettingsData().startCredits;

    if (*m_options.spins < 1) return fail("the number of spins must be at least 1");
    if (*m_options.runs < 1) return fail("the number of runs must be at least 1");
    if (*m_options.initialCredits < 0) return fail("the initial credits must not be negative");
    if (!(m_options.rewardMultiplier >= 1.0f)) return fail("the reward multiplier must be at least 1");

    try {
        session->experience = AbstractExperienceManager::create(*session->settings);
        // Backups off: the run starts from the settings and never touches stored progress.
        session->player =
            std::make_unique<PlayerProgressManager>(*session->settings, session->experience, nullptr, false);
        long long firstBet = 0;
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
        if (*m_options.initialCredits < firstBet) {
            return fail("the initial credits do not cover the first bet of " + std::to_string(firstBet));
        }

        session->meterDetector = std::make_unique<MeterDetector>(session->meterSerialiser, *session->player);
        session->jackpotProvider =
            std::make_unique<SimulatorWonJackpotAmountProvider>(*session->jackpot, *session->player);
        session->spinner = std::make_unique<Spinner>(session->modes, session->forwarder, session->meterSerialiser,
                                                     *session->meterDetector, *session->jackpotProvider, false);
        session->storage = std::make_unique<SimulatorOutcomeStorage>(session->spinner->getSpinnerStateContainer());
        session->forwarder.setTarget(session->storage.get());
        session->runs = std::make_unique<SimulatorMultipleRunOutcomeStorage>(*m_options.runs);
        session->logger = std::make_unique<Logger>(m_options.outputFile, *session->settings, *session->storage,
                                                   *session->player, session->experience, *session->jackpot);
        session->logger->setRewardMultiplier(m_options.rewardMultiplier);
        session->logger->setAutoBetSwitches(*m_options.betChoice == SimulationOptions::BetChoice::AutoMax,
                                            *m_options.betChoice == SimulationOptions::BetChoice::AutoMedian);
        session->validator = std::make_unique<ReportValidator>(*session->settings, *session->storage, *session->player);
    } catch (const engine::ContractViolation& violation) {
        return fail(violation.what());
    }
    m_session = std::move(session);
    return true;
}

bool SimulationDriver::run() {
    GAME_ASSERT(m_session != nullptr, "The simulation is not prepared");
    m_error.clear();
    m_notices.clear();
    std::string validationError;
    m_totalSpins = 0;
    Session& s = *m_session;
    const bool runsToZero = m_options.mode == SimulationOptions::Mode::RunsToZero;
    const bool isAutoBet = *m_options.betChoice != SimulationOptions::BetChoice::Fixed;
    try {
        for (long long run = 0; run < *m_options.runs; ++run) {
            runOnce(run);
            s.storage->calculateOutputData();
            s.logger->displayReport(runsToZero, isAutoBet);
            m_lastRtp = s.storage->getRtpInPercents();
            s.runs->addSimulationOutcome(s.storage->getSpinsCount(), s.player->getCurrentStars(), m_lastRtp,
                                         s.storage->getWinForSpecialGameModesInPercents(),
                                         s.storage->getWinFrequencyInPercents());
            // Checked now, while the run's figures are there; reported once the file is written.
            try {
                s.validator->validateReport();
            } catch (const engine::ContractViolation& violation) {
                validationError = violation.what();
                break;
            }
        }
        if (validationError.empty() && *m_options.runs > 1) {
            s.logger->displayMultipleRunReport(s.runs->getMultipleSimulationsOutcome(),
                                               *m_options.betChoice == SimulationOptions::BetChoice::AutoMax,
                                               s.player->getPlayerCurrentBet());
        }
    } catch (const UnsupportedFeature& unsupported) {
        return fail(unsupported.message);
    } catch (const engine::ContractViolation& violation) {
        // Whatever the report holds so far (earlier runs) is kept for inspection.
        if (!s.logger->getReport().empty()) s.logger->exportOutputLogFile();
        return fail(violation.what());
    }
    if (!s.logger->exportOutputLogFile()) {
        return fail("cannot write the report to " + m_options.outputFile);
    }
    if (!validationError.empty()) {
        return fail(validationError);
    }
    return true;
}

void SimulationDriver::runOnce(long long run) {
    Session& s = *m_session;
    PlayerProgressManager& player = *s.player;
    player.reset();
    player.resetLevelUpReward();
    player.clearFixedBet();
    player.changeCreditsBy(*m_options.initialCredits - player.getCurrentCredits(), false, false, false);
    s.meterSerialiser.clear();
    s.storage->reset(player.getCurrentCredits(), *s.levelData);
    s.modes.setLevelData(s.levelData, nullptr);
    s.storage->addGameMode(s.modes.getActiveTransitionGameMode());

    m_runSpins = 0;
    long long uncoveredBet = 0;
    while (m_runSpins < *m_options.spins) {
        const bool freeSpin = s.modes.getActiveTransitionGameMode()->hasProperty(Type::FreeSpinCount);
        const long long bet = chooseBet();
        if (!freeSpin && player.getCurrentCredits() < bet) {
            uncoveredBet = bet;
            break;
        }
        playSpin(freeSpin, bet);
    }
    if (m_options.mode == SimulationOptions::Mode::Spins && uncoveredBet > 0) {
        m_notices.push_back("run " + std::to_string(run + 1) + " stopped after " +
                            ReportText::groupDigits(m_runSpins) + " of " + ReportText::groupDigits(*m_options.spins) +
                            " spins: the credits no longer cover the bet of " +
                            ReportText::groupDigits(uncoveredBet));
    }
    m_totalSpins += m_runSpins;
}

long long SimulationDriver::chooseBet() {
    Session& s = *m_session;
    PlayerProgressManager& player = *s.player;
    const long long bet = *m_options.betChoice == SimulationOptions::BetChoice::Fixed
                              ? *m_options.bet
                              : autoBet(*s.settings, player.getCurrentStars());
    // Through the ladder, so that jackpot eligibility sees the bet's place on it.
    if (player.getPlayerCurrentBet() != bet) {
        player.setPlayerCurrentBetIndexFromBetAmount(bet);
    }
    return player.getPlayerCurrentBet();
}

long long SimulationDriver::autoBet(const GameSettingsManager& settings, int stars) const {
    return *m_options.betChoice == SimulationOptions::BetChoice::AutoMax ? settings.getMaxBetForStars(stars)
                                                                          : settings.getMedianBetForStars(stars);
}

void SimulationDriver::debitBet(long long bet) { m_session->player->changeCreditsBy(-bet, false, false, false); }

void SimulationDriver::playSpin(bool freeSpin, long long bet) {
    Session& s = *m_session;
    PlayerProgressManager& player = *s.player;
    const GameMode& mode = *s.modes.getActiveTransitionGameMode();
    WinManager& winManager = s.spinner->getSpinnerStateContainer().getWinManager();
    winManager.setWinMultiplier(multiplierOf(mode));
    s.experience->setXPMultiplier(xpMultiplierOf(mode));

    s.storage->spinIsStarting(bet);
    if (!freeSpin) {
        debitBet(bet);
    }
    player.addXpForSpin(bet);
    collectLevelUpCoins();
    s.spinner->spin(SpinInputData(RigType::NONE, m_options.rewardMultiplier, bet));
    s.storage->spinIsEnded();
    const long long credits = winManager.getCurrentSpinWinCredits();
    if (credits != 0) {
        player.changeCreditsBy(credits, false, false, false);
    }
    const int rubies = s.storage->getCurrentSpinRubiesCount();
    if (rubies > 0) {
        player.addXpForRubies(static_cast<long long>(rubies) * bet);
        collectLevelUpCoins();
    }
    ++m_runSpins;

    PrioritizedTransitionSet& pending =
        s.modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    for (const TriggerTransition& transition : s.spinner->getTriggerTransitions()) {
        pending.insert(transition);
    }
    processTransitions(false);
    activateWaitingMeters();
}

void SimulationDriver::collectLevelUpCoins() {
    PlayerProgressManager& player = *m_session->player;
    // Player progress has already credited the bonus; the storage counts it apart from the wins.
    const long long bonus = player.getLevelUpReward().bonusCredits;
    if (bonus > 0) {
        m_session->storage->addLevelUpCoins(bonus);
    }
    player.resetLevelUpReward();
}

void SimulationDriver::prepareNextTransition() {
    GameModeManager& modes = m_session->modes;
    const PendingTriggerTransitionContainer& pending = modes.getPendingTriggerTransitionContainer();
    if (!pending.isThereAnyPendingTransitions()) {
        return;
    }
    const TriggerTransition& next = pending.getNextTriggerTransition();
    switch (next.transitionType) {
        case TransitionType::HiddenSelectionPopup: {
            const std::vector<int>& values = next.rewardOptions.values;
            GAME_ASSERT(!values.empty(), "Hidden selection without reward values");
            const int pick = RandomNumberGenerator::getRandomInteger(0, static_cast<int>(values.size()) - 1);
            modes.setHiddenSelectionRewardValueForNextTransition(values[static_cast<size_t>(pick)]);
            break;
        }
        case TransitionType::PickAGameModePopup:
        case TransitionType::GenericTransitionPopup:
            throw UnsupportedFeature{std::string(transitionTypeName(next.transitionType)) +
                                     " transitions are not supported yet"};
        default:
            break;
    }
}

void SimulationDriver::recordStartingTransition() {
    Session& s = *m_session;
    const auto& starting = s.modes.getUpdatedTransitions().getStartingTransition();
    if (starting == nullptr) {
        return;
    }
    const std::shared_ptr<GameMode>& gameMode = starting->gameMode;
    s.storage->addGameMode(gameMode);
    s.storage->addTrigger(gameMode->getName());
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

void SimulationDriver::stepTransitions(bool noSpinPlayed) {
    prepareNextTransition();
    GameModeManager& modes = m_session->modes;
    // Free spins won again in their own mode start nothing: the running count grows instead.
    const std::shared_ptr<GameMode> active = modes.getActiveTransitionGameMode();
    const PendingTriggerTransitionContainer& pending = modes.getPendingTriggerTransitionContainer();
    const bool retrigger = active->hasProperty(Type::FreeSpinCount) && pending.isThereAnyPendingTransitions() &&
                           pending.getNextTriggerTransition().gameMode->getName() == active->getName();
    const int countBefore = retrigger ? freeSpinCountOf(*active) : 0;
    modes.processNextTriggerTransition(noSpinPlayed);
    if (retrigger) {
        const int won = freeSpinCountOf(*active) - countBefore + (noSpinPlayed ? 0 : 1);
        m_session->storage->addRetriggeredFreeSpins(active->getName(), won);
    }
    recordStartingTransition();
}

void SimulationDriver::processTransitions(bool noSpinPlayed) {
    stepTransitions(noSpinPlayed);
    playBonusModes();
}

void SimulationDriver::playBonusModes() {
    Session& s = *m_session;
    // No bonus engine yet: a bonus game counts as played without a reward and ends at once.
    while (s.modes.getActiveTransitionGameMode()->hasProperty(Type::BonusGameName)) {
        const std::string name = s.modes.getActiveTransitionGameMode()->getName();
        s.storage->addGenericBonusGameWin(name, 0, 0, 0, 0, 0);
        stepTransitions(false);
    }
}

void SimulationDriver::activateWaitingMeters() {
    Session& s = *m_session;
    MeterDetector& meters = *s.meterDetector;
    std::vector<std::string> waiting;
    for (const auto& [name, data] : meters.getMeterNameToActivationData()) {
        if (!data.isActivated && data.exitPoint != nullptr) {
            waiting.push_back(name);
        }
    }
    for (const std::string& name : waiting) {
        const auto& data = meters.getMeterNameToActivationData().at(name);
        const int chance = s.settings->getMeterActivationProbabilityForExitPoint(data.exitPoint->getExitPoint());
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
    processTransitions(true);
}
