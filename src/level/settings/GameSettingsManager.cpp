/*
 * Loads the game settings once, at construction, and afterwards answers questions about valid
 * bets, meter probabilities and level-ups from them. There are two bet ladders: one grows with the
 * star level, as a count of bets turned into a list, and the other grows with the credits, as a
 * limit filled up with steps. Both start from the same initial list and use the same increment,
 * bet limit and bound on the number of bets. The list for the last star level asked about is
 * cached.
 */
#include "level/settings/GameSettingsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "level/settings/AbstractGameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsParser.h"
#include "level/parser/SettingsRule.h"

// The optional lets this struct exist before the gameplay part is parsed. load() fills it before
// returning, and the constructor relies on that when it dereferences it.
struct GameSettingsManager::LoadedSettings {
    GameSettingsData gameSettings;
    SimulationSettingsData simulationSettings;
    std::optional<GameplaySettingsData> gameplaySettings;
};

namespace {

constexpr const char* kLogTag = "GameSettings";

// Why a file cannot be used; empty when it was read and parsed.
std::string readDocument(const std::string& path, rapidjson::Document& document, bool& missing) {
    std::string text;
    const engine::FileStatus status = engine::FileUtils::getInstance()->readContents(path, text);
    // Every status other than OK counts as missing, so load() leaves a downloaded copy that could
    // not be read in place instead of removing it.
    missing = status != engine::FileStatus::OK;
    if (missing) {
        return "cannot be read, file status " + std::to_string(static_cast<int>(status));
    }
    const std::string jsonError = engine::parseJson(document, text);
    return jsonError.empty() ? jsonError : "is not valid JSON: " + jsonError;
}

// Runs while the constructor's arguments are evaluated, so a null provider is caught before load()
// receives a reference to it.
const AbstractGameSettingsJsonPathProvider& requireProvider(
    const std::shared_ptr<AbstractGameSettingsJsonPathProvider>& pathProvider) {
    GAME_ASSERT(pathProvider != nullptr, "GameSettingsManager needs a path provider");
    return *pathProvider;
}

}  // namespace

// The provider is needed only during loading and is not kept. Loading finishes before any member
// is set, so the members always come from one complete file.
GameSettingsManager::GameSettingsManager(std::shared_ptr<AbstractGameSettingsJsonPathProvider> pathProvider)
    : GameSettingsManager(load(requireProvider(pathProvider))) {}

GameSettingsManager::GameSettingsManager(LoadedSettings&& loaded)
    : m_gameSettingsData(std::move(loaded.gameSettings)),
      m_simulationSettingsData(std::move(loaded.simulationSettings)),
      m_gameplaySettingsData(std::move(*loaded.gameplaySettings)) {}

GameSettingsManager::~GameSettingsManager() = default;

GameSettingsManager::LoadedSettings GameSettingsManager::load(
    const AbstractGameSettingsJsonPathProvider& pathProvider) {
    // Parses into a fresh object, so a file that breaks a rule halfway leaves none of its values
    // behind for the fallback.
    auto parseAll = [](const rapidjson::Document& document) {
        const GameSettingsParser parser;
        LoadedSettings loaded;
        loaded.gameSettings = parser.parseGameSettingsData(document);
        loaded.simulationSettings = parser.parseSimulationData(document);
        loaded.gameplaySettings.emplace(parser.parseGameplayData(document));
        return loaded;
    };

    const std::string path = pathProvider.getGameSettingsJsonPath();
    const std::string defaultPath = pathProvider.getDefaultGameSettingsJsonPath();
    // When both paths are equal there is nothing to fall back from, and the file is read once,
    // below.
    if (path != defaultPath) {
        // A downloaded copy is remote content: whatever is wrong with it, the bundled file takes
        // over and the copy goes, so that one bad download cannot stop every later start. Any
        // other file was chosen on purpose (the simulation's own) and only falls back when it
        // does not parse.
        const bool isDownloadedCopy = path == GameSettingsJsonPathProvider::getDownloadedGameSettingsJsonPath();
        rapidjson::Document document;
        bool missing = false;
        std::string reason = readDocument(path, document, missing);
        // A downloaded copy may have vanished since the provider looked, which is tolerated; a
        // missing file of any other kind stops the load.
        GAME_ASSERT(!missing || isDownloadedCopy, "Game Settings JSON file is missing.");
        if (reason.empty()) {
            // Parsed outside the try block: a broken rule in a deliberately chosen file is not
            // turned into a fallback, unlike broken JSON.
            if (!isDownloadedCopy) {
                return parseAll(document);
            }
            try {
                // Lives only as long as the parsing of the downloaded copy; the bundled file below
                // is parsed without it.
                ScopedSettingsValidation validation;
                return parseAll(document);
            } catch (const engine::ContractViolation& violation) {
                reason = std::string("breaks a rule: ") + violation.what();
            }
        }
        engine::log(engine::LogLevel::Warn, kLogTag, "%s %s; reading %s instead", path.c_str(), reason.c_str(),
                    defaultPath.c_str());
        if (isDownloadedCopy && !missing) {
            engine::FileUtils::getInstance()->removeFile(path);
        }
    }

    rapidjson::Document document;
    bool missing = false;
    const std::string reason = readDocument(defaultPath, document, missing);
    // Logged before the checks because their messages do not carry the reason. A missing file has
    // a reason too, so the missing check must come first to give the more precise message.
    if (!reason.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s %s", defaultPath.c_str(), reason.c_str());
    }
    GAME_ASSERT(!missing, "Game Settings JSON file is missing.");
    GAME_ASSERT(reason.empty(), "Game Settings JSON file contains error.");
    return parseAll(document);
}

// Returns a copy, which stays valid when another star level replaces the cached list.
std::vector<long long> GameSettingsManager::getValidBetsForPlayerStarLevel(int starLevel) const {
    return cachedValidBetsForPlayerStarLevel(starLevel);
}

// The returned reference shows the single cached list, so its content changes with the next call
// for a different star level. Use it at once, as the max and median methods do.
const std::vector<long long>& GameSettingsManager::cachedValidBetsForPlayerStarLevel(int starLevel) const {
    GAME_ASSERT(starLevel >= 0, "Player Star Level can't be negative");
    if (starLevel != m_cachedStarLevel) {
        // The new list is complete before either cache field changes; a rule broken on the way
        // cannot pair the new level with the old list.
        std::vector<long long> bets = getBetsOfCount(getValidBetCountForLevel(starLevel));
        m_cachedValidBets = std::move(bets);
        m_cachedStarLevel = starLevel;
    }
    return m_cachedValidBets;
}

// Up to the last listed minimum level this counts the bets already unlocked; beyond it, one more
// bet comes with every betCountIncrement levels. With minimum levels {0, 0, 1, 3} and an increment
// of 2, level 1 gives 3 bets and level 8 gives 4 + floor(5 / 2) = 6.
int GameSettingsManager::getValidBetCountForLevel(int starLevel) const {
    GAME_ASSERT(starLevel >= 0, "Level Number can't be negative");
    const std::vector<int>& minStarLevels = m_gameSettingsData.initialValidBetMinStarLevels;
    if (!minStarLevels.empty() && minStarLevels.back() < starLevel) {
        // Single precision, as the ladder has always been counted. A count beyond the ladder bound
        // is clamped before it becomes an int, so that a huge star level meets the bound's rule
        // instead of an overflowing conversion.
        const float levelsPastLast = static_cast<float>(starLevel - minStarLevels.back());
        const float count = static_cast<float>(minStarLevels.size()) +
                            std::floor(levelsPastLast / static_cast<float>(m_gameSettingsData.betCountIncrement));
        // The clamped count is itself refused by getBetsOfCount(), which wants a count strictly
        // below the bound.
        return count >= static_cast<float>(m_maxValidBetCount) ? m_maxValidBetCount : static_cast<int>(count);
    }
    return static_cast<int>(std::count_if(minStarLevels.begin(), minStarLevels.end(),
                                          [starLevel](int minStarLevel) { return minStarLevel <= starLevel; }));
}

std::vector<long long> GameSettingsManager::getBetsOfCount(int count) const {
    GAME_ASSERT(count >= 0, "Bet count can't be negative");
    GAME_ASSERT(count < m_maxValidBetCount, "Bet count size is too large");
    const std::vector<long long>& initial = m_gameSettingsData.initialValidBetList;
    if (initial.size() >= static_cast<size_t>(count)) {
        return std::vector<long long>(initial.begin(), initial.begin() + count);
    }
    // With no increment the result may be shorter than asked: a count of 6 over four initial bets
    // returns those four.
    if (m_gameSettingsData.betIncrement == 0) {
        return initial;
    }
    return getExtendedBets(count);
}

// Appends whole increments until the count is reached: {100, 200, 500} with an increment of 500
// and a count of 5 becomes 100, 200, 500, 1000, 1500.
std::vector<long long> GameSettingsManager::getExtendedBets(int count) const {
    const std::vector<long long>& initial = m_gameSettingsData.initialValidBetList;
    GAME_ASSERT(!initial.empty(), "Initial list of valid bets is empty");
    GAME_ASSERT(m_gameSettingsData.betIncrement > 0, "BetSequenceIncrement should be positive number");
    std::vector<long long> bets = initial;
    const long long increment = m_gameSettingsData.betIncrement;
    const long long fitting = (getMaxBetLimit() - initial.back()) / increment;
    // Capping by what fits under the bet limit keeps the loop from running past it. If that leaves
    // fewer bets than asked, the size check below fails instead of returning a short list.
    const long long added = std::min(fitting, static_cast<long long>(count) - static_cast<long long>(initial.size()));
    for (long long i = 0; i < added; ++i) {
        bets.push_back(bets.back() + increment);
    }
    GAME_ASSERT(bets.size() == static_cast<size_t>(count), "bets.size() == count");
    return bets;
}

// With 11000 credits, a divisor of 10 and a higher overall bet limit, the limit is 1100. Initial
// bets {100, 200, 500} and an increment of 250 then give 100, 200, 500, 750, 1000.
BetLadder GameSettingsManager::getValidBetsForCredits(long long credits) const {
    GAME_ASSERT(credits > 0LL, "credits > 0LL");
    GAME_ASSERT(m_gameSettingsData.maxBetCreditsDivisor > 0.0f, "maxBetCreditsDivisor > 0.0f");
    const long long limit = getMaxBetForCredits(credits);
    std::vector<long long> bets = getInitialValidBetsUnderLimit(limit);
    if (bets.back() == limit) {
        return bets;
    }
    return getExtendedBetsForCredits(bets, limit);
}

// The check on the first bet guarantees a result that is not empty, and getValidBetsForCredits()
// relies on that when it reads the last bet.
std::vector<long long> GameSettingsManager::getInitialValidBetsUnderLimit(long long limit) const {
    const std::vector<long long>& initial = m_gameSettingsData.initialValidBetList;
    GAME_ASSERT(!initial.empty(), "Initial list of valid bets is empty");
    GAME_ASSERT(initial.front() <= limit, "Credit based valid bet max value is lower than min valid bet");
    GAME_ASSERT(std::is_sorted(initial.begin(), initial.end()), "initialValidBetList should be sorted");
    // The binary search needs the sorted order checked above. It ends after the last bet equal to
    // the limit, so a bet exactly at the limit stays valid.
    auto end = std::upper_bound(initial.begin(), initial.end(), limit);
    return std::vector<long long>(initial.begin(), end);
}

BetLadder GameSettingsManager::getExtendedBetsForCredits(const std::vector<long long>& bets, long long limit) const {
    GAME_ASSERT(!bets.empty(), "Initial list of valid bets is empty");
    const long long increment = m_gameSettingsData.betIncrement;
    // Without a step the ladder cannot grow (and would never stop growing).
    if (increment <= 0) {
        return BetLadder(bets);
    }
    // As many steps as fit from the last bet up to the limit: the bets that adding the step
    // while the next bet stays within the limit would append.
    const long long last = bets.back();
    // From 500 to a limit of 1100 with steps of 250 this is 600 / 250 = 2. The comparison yields
    // zero when not even one step fits.
    const long long steps = last <= limit - increment ? (limit - last) / increment : 0;
    GAME_ASSERT(static_cast<long long>(bets.size()) + steps < m_maxValidBetCount, "Valid bet size is too large");
    return BetLadder::withSteps(bets, increment, static_cast<size_t>(steps));
}

long long GameSettingsManager::getMaxBetLimit() const {
    // Saturated: an absurd increment must not overflow into a negative limit.
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    // Divides instead of multiplying, so that the test itself cannot overflow.
    if (m_gameSettingsData.betIncrement > kLargest / m_maxBetLimitMultiplier) {
        return kLargest;
    }
    return m_gameSettingsData.betIncrement * m_maxBetLimitMultiplier;
}

long long GameSettingsManager::getMaxBetForCredits(long long credits) const {
    GAME_ASSERT(m_gameSettingsData.maxBetCreditsDivisor > 0.0f, "maxBetCreditsDivisor > 0");
    // Single precision, as the credits ladder has always been cut; large balances lose their low
    // digits here, which only moves the limit within one float step.
    const float quotient = std::floor(static_cast<float>(credits) / m_gameSettingsData.maxBetCreditsDivisor);
    const long long limit = getMaxBetLimit();
    // Compared as floats before the conversion, so a quotient too large for a long long yields the
    // limit and is never converted. With 12345 credits and a divisor of 10 the result is 1234.
    if (quotient >= static_cast<float>(limit)) {
        return limit;
    }
    return static_cast<long long>(quotient);
}

// Takes the last bet as the highest, which relies on an ascending list. A star level that unlocks
// no bet fails the check for an empty list.
long long GameSettingsManager::getMaxBetForStars(int stars) const {
    GAME_ASSERT(stars >= 0, "Player stars can't be negative");
    const std::vector<long long>& validBets = cachedValidBetsForPlayerStarLevel(stars);
    GAME_ASSERT(!validBets.empty(), "!validBets.empty()");
    return validBets.back();
}

long long GameSettingsManager::getMedianBetForStars(int stars) const {
    GAME_ASSERT(stars >= 0, "Player stars can't be negative");
    const std::vector<long long>& validBets = cachedValidBetsForPlayerStarLevel(stars);
    GAME_ASSERT(!validBets.empty(), "!validBets.empty()");
    // An even number of bets gives the lower of the two middle ones: index 1 of 4, index 2 of 5.
    return validBets[(validBets.size() - 1) / 2];
}

// Strictly below: among 100, 200 and 500, a value of 500 gives 200, and a value of 100 gives 0,
// meaning that no bet is lower. Stopping at the first bet that is too high relies on ascending
// order.
long long GameSettingsManager::getMaxBetBelowValueForGivenStars(long long value, int stars) const {
    GAME_ASSERT(value > 0, "Max bet value should be positive");
    long long below = 0;
    for (long long bet : getValidBetsForPlayerStarLevel(stars)) {
        if (bet >= value) {
            break;
        }
        below = bet;
    }
    return below;
}

// Matches the exit point value exactly; a value not listed in the simulation settings breaks the
// rule instead of taking a neighbour's probability.
int GameSettingsManager::getMeterActivationProbabilityForExitPoint(int exitPointValue) const {
    const std::map<int, int>& probabilities = m_simulationSettingsData.exitPointValueToActivationProbability;
    auto it = probabilities.find(exitPointValue);
    GAME_ASSERT(it != probabilities.end(),
                "No probability of meter activation is defined for exit point value " + std::to_string(exitPointValue));
    return it->second;
}

int GameSettingsManager::getLevelUpSpinsAtMaxBet(int starLevel) const {
    return m_gameSettingsData.levelUpData.getLevelUpSpinsAtMaxBet(starLevel);
}
