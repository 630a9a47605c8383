#pragma once

#include <memory>
#include <vector>

#include "level/settings/BetLadder.h"
#include "level/settings/GameSettingsData.h"
#include "level/settings/GameplaySettingsData.h"
#include "level/settings/SimulationSettingsData.h"

class AbstractGameSettingsJsonPathProvider;

// The game-wide settings, loaded once at start-up and kept for the life of the application, and
// the bet-ladder queries that player progress and the experience managers build on.
//
// The ladder of a star level starts with the initial bets whose minimum star level has been
// reached; beyond the last initial entry it gains one bet of `betIncrement` more every
// `betCountIncrement` star levels, never above the maximum bet limit. The credits ladder is the
// same list cut at the bet that the player's credits allow.
class GameSettingsManager {
public:
    // Reads the provider's file; a downloaded copy that does not parse or breaks a rule is removed
    // and the default file read instead. The default file's rules are contract checks.
    explicit GameSettingsManager(std::shared_ptr<AbstractGameSettingsJsonPathProvider> pathProvider);
    ~GameSettingsManager();
    GameSettingsManager(const GameSettingsManager&) = delete;
    GameSettingsManager& operator=(const GameSettingsManager&) = delete;

    // The last ladder asked for is cached, so repeated queries for the player's star level are cheap.
    std::vector<long long> getValidBetsForPlayerStarLevel(int starLevel) const;
    int getValidBetCountForLevel(int starLevel) const;
    std::vector<long long> getBetsOfCount(int count) const;
    std::vector<long long> getExtendedBets(int count) const;

    // The stepped part of a credits ladder is computed, not stored (BetLadder): at a large
    // balance it holds millions of bets.
    BetLadder getValidBetsForCredits(long long credits) const;
    std::vector<long long> getInitialValidBetsUnderLimit(long long limit) const;
    BetLadder getExtendedBetsForCredits(const std::vector<long long>& bets, long long limit) const;

    long long getMaxBetLimit() const;  // betIncrement x 10,000,000
    long long getMaxBetForCredits(long long credits) const;
    long long getMaxBetForStars(int stars) const;
    // The lower middle of an even-length ladder.
    long long getMedianBetForStars(int stars) const;
    // The last bet of the star level's ladder strictly below `value`; 0 when there is none.
    long long getMaxBetBelowValueForGivenStars(long long value, int stars) const;

    int getMeterActivationProbabilityForExitPoint(int exitPointValue) const;
    int getLevelUpSpinsAtMaxBet(int starLevel) const;
    const std::vector<long long>& getValidBets() const { return m_gameSettingsData.initialValidBetList; }

    const GameSettingsData& getGameSettingsData() const { return m_gameSettingsData; }
    const SimulationSettingsData& getSimulationSettingsData() const { return m_simulationSettingsData; }
    const GameplaySettingsData& getGameplaySettingsData() const { return m_gameplaySettingsData; }
    ProgressionMechanic getProgressionMechanic() const { return m_gameSettingsData.progressionMechanic; }
    // Player progress multiplies the new maximum bet with it at a nonlinear level-up.
    double getNonlinearLevelUpRewardFactor() const { return m_nonlinearLevelUpRewardFactor; }
    // The star level whose ladder is cached; -1 before the first query.
    int getCachedStarLevel() const { return m_cachedStarLevel; }

    // Upper bound on the length of any ladder (exclusive).
    static constexpr int m_maxValidBetCount = 11000000;
    static constexpr long long m_maxBetLimitMultiplier = 10000000;

private:
    struct LoadedSettings;
    explicit GameSettingsManager(LoadedSettings&& loaded);
    static LoadedSettings load(const AbstractGameSettingsJsonPathProvider& pathProvider);
    // The cached ladder itself, for the queries that read one entry of it on every spin.
    const std::vector<long long>& cachedValidBetsForPlayerStarLevel(int starLevel) const;

    GameSettingsData m_gameSettingsData;
    SimulationSettingsData m_simulationSettingsData;
    GameplaySettingsData m_gameplaySettingsData;
    mutable int m_cachedStarLevel = -1;
    mutable std::vector<long long> m_cachedValidBets;
    const double m_nonlinearLevelUpRewardFactor = 1.5;
};
