#pragma once

namespace engine {
class Layer;
}

// The player's wallet and progress as the feature modules see them. Held in shared pointers.
class IEngineDelegate {
public:
    virtual ~IEngineDelegate() = default;

    // Changes the player's credits by `amount` (negative to spend); the flags pass through.
    virtual void addCredits(long long amount, bool, bool, bool) = 0;
    virtual long long getCurrentCredits() const = 0;
    virtual void addGems(long long amount, bool, bool, bool) = 0;
    virtual long long getCurrentGems() const = 0;
    // The player has made at least one purchase.
    virtual bool isPayingUser() const = 0;
    // The player's star level.
    virtual int getCurrentStars() const = 0;
    // The layer of the running scene on which popups are shown.
    virtual engine::Layer* getPopupLayer() const = 0;
    // The highest bet currently allowed to the player.
    virtual long long getPlayerMaxBet() const = 0;
    // The level being played.
    virtual int getCurrentPlayingLevel() const = 0;
    // The player's experience points.
    virtual double getCurrentPlayerXP() const = 0;
};
