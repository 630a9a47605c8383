#pragma once

#include <functional>

#include "commonui/popups/LevelUpOfferActivationType.h"

// Everything the level-up popup shows and whom it tells what the player did; the opener decides
// and pays. Any callback may be empty.
struct LevelUpPopupData {
    int newLevel = 0;
    long long levelUpBonus = 0;  // coins
    long long maxBet = 0;
    int unlockedGameIndex = 0;  // below 1: the level unlocks no game
    bool canPlayUnlockedGame = false;
    LevelUpOfferActivationType offerActivationType = LevelUpOfferActivationType::NoOffer;
    long long offerTimeLeft = 0;  // seconds the multiplier offer still runs
    int multiplier = 1;
    std::function<void()> onOfferClicked;
    std::function<void()> onCollect;  // before the coin flight
    std::function<void(int)> onPlayUnlockedGame;
    std::function<void()> onFinished;  // the whole level-up sequence is over
};
