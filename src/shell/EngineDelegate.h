#pragma once

#include "core/IEngineDelegate.h"

class PlayerProgressManager;

// The player's wallet and progress for the feature modules, over the player progress manager.
// The manager is not owned: the game factory's outlives every delegate.
class EngineDelegate : public IEngineDelegate {
public:
    explicit EngineDelegate(PlayerProgressManager& playerProgressManager);

    // The three flags pass through to the manager unchanged.
    void addCredits(long long amount, bool animate, bool showParticles, bool notify) override;
    long long getCurrentCredits() const override;
    void addGems(long long amount, bool animate, bool showParticles, bool notify) override;
    long long getCurrentGems() const override;
    bool isPayingUser() const override;
    int getCurrentStars() const override;
    // The view manager's popup layer of the running scene.
    engine::Layer* getPopupLayer() const override;
    // The last of the player's current valid bets; the list must not be empty.
    long long getPlayerMaxBet() const override;
    int getCurrentPlayingLevel() const override;
    double getCurrentPlayerXP() const override;

private:
    PlayerProgressManager* m_playerProgressManager;
};
