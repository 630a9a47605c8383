#pragma once

#include <memory>

class GameSettingsManager;

// Turns bets into experience (XP) and says how much XP each star level needs. One manager, chosen
// by the game settings' progression mechanic, is shared by player progress, the HUD and the scenes.
class AbstractExperienceManager {
public:
    explicit AbstractExperienceManager(const GameSettingsManager& gameSettingsManager);
    virtual ~AbstractExperienceManager() = default;
    AbstractExperienceManager(const AbstractExperienceManager&) = delete;
    AbstractExperienceManager& operator=(const AbstractExperienceManager&) = delete;

    // The manager of the settings' progression mechanic: nonlinear for Nonlinear, linear otherwise.
    static std::shared_ptr<AbstractExperienceManager> create(const GameSettingsManager& gameSettingsManager);

    virtual double getXpPerSpin(long long betAmount) const = 0;
    virtual double getXpPerCoin() const;
    virtual double getXpLimitForStar(int stars) const = 0;

    // A ruby is worth the XP of m_spinsPerRuby spins at the bet, times the current multiplier.
    double getXpPerRubyToAdd(long long betAmount) const;
    // The XP multiplier of the current spin; at least 1.
    void setXPMultiplier(int multiplier);
    int getXpMultiplier() const { return m_xpMultiplier; }
    int getSpinsPerRuby() const { return m_spinsPerRuby; }

protected:
    const GameSettingsManager& m_gameSettingsManager;

private:
    int m_spinsPerRuby;
    int m_xpMultiplier;
};
