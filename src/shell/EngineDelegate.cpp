/*
 * Answers the feature modules' wallet and progress requests by forwarding them to the player
 * progress manager, except the popup layer, which the view manager supplies. No value is cached
 * here, so a reader gets what the manager holds at the moment of the call.
 */
#include "shell/EngineDelegate.h"

#include "commonui/ViewManager.h"
#include "level/progress/PlayerProgressManager.h"

EngineDelegate::EngineDelegate(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(&playerProgressManager) {}

void EngineDelegate::addCredits(long long amount, bool animate, bool showParticles, bool notify) {
    // Credits granted through this interface carry the fixed label "delegate" as their first
    // argument; the gem call below passes no such label.
    m_playerProgressManager->rewardCredits("delegate", amount, animate, showParticles, notify);
}

long long EngineDelegate::getCurrentCredits() const { return m_playerProgressManager->getCurrentCredits(); }

void EngineDelegate::addGems(long long amount, bool animate, bool showParticles, bool notify) {
    m_playerProgressManager->changeGemsBy(amount, animate, showParticles, notify);
}

long long EngineDelegate::getCurrentGems() const { return m_playerProgressManager->getCurrentGems(); }

// One recorded purchase is enough, whatever it was; an empty list means not paying.
bool EngineDelegate::isPayingUser() const { return !m_playerProgressManager->m_playerData.purchases.empty(); }

int EngineDelegate::getCurrentStars() const { return m_playerProgressManager->getCurrentStars(); }

engine::Layer* EngineDelegate::getPopupLayer() const { return ViewManager::getPopupLayer(); }

long long EngineDelegate::getPlayerMaxBet() const { return m_playerProgressManager->getPlayerMaxBet(); }

int EngineDelegate::getCurrentPlayingLevel() const { return m_playerProgressManager->currentLevelIndex; }

double EngineDelegate::getCurrentPlayerXP() const { return m_playerProgressManager->getCurrentXp(); }
