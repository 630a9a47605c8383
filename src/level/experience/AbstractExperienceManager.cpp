/*
 * Holds what the progression mechanics share: the ruby conversion, the spin multiplier and the
 * choice of subclass. The ruby formula calls the virtual getXpPerSpin, so each subclass's coin
 * rate feeds into it.
 */
#include "level/experience/AbstractExperienceManager.h"

#include "engine/base/Assert.h"
#include "level/settings/GameSettingsManager.h"
#include "level/experience/LinearExperienceManager.h"
#include "level/experience/NonlinearExperienceManager.h"

// Only a reference to the settings is kept, so they must outlive the manager.
AbstractExperienceManager::AbstractExperienceManager(const GameSettingsManager& gameSettingsManager)
    : m_gameSettingsManager(gameSettingsManager), m_spinsPerRuby(300), m_xpMultiplier(1) {}

double AbstractExperienceManager::getXpPerCoin() const { return 1.0; }

double AbstractExperienceManager::getXpPerRubyToAdd(long long betAmount) const {
    GAME_ASSERT(betAmount >= 0, "Negative bet amount");
    // With one XP per coin, a bet of 100 and multiplier 2, a ruby gives 2 * (100 * 300) = 60000
    // XP.
    return static_cast<double>(m_xpMultiplier) * (getXpPerSpin(betAmount) * static_cast<double>(m_spinsPerRuby));
}

void AbstractExperienceManager::setXPMultiplier(int multiplier) {
    GAME_ASSERT(multiplier >= 1, "Invalid xp multipler value");
    m_xpMultiplier = multiplier;
}

std::shared_ptr<AbstractExperienceManager> AbstractExperienceManager::create(
    const GameSettingsManager& gameSettingsManager) {
    if (gameSettingsManager.getProgressionMechanic() == ProgressionMechanic::Nonlinear) {
        return std::make_shared<NonlinearExperienceManager>(gameSettingsManager);
    }
    return std::make_shared<LinearExperienceManager>(gameSettingsManager);
}
