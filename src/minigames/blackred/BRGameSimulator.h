#pragma once

#include <cstdint>
#include <vector>

#include "minigames/blackred/UserActions.h"

// The black/red gamble's deck shuffle and a headless play of it. The shuffle draws from one
// twister per thread, seeded with a device seed at its first draw, so a seeded run deals the
// same decks.
class BRGameSimulator {
public:
    // Shuffles the entries in place.
    static void shuffleCards(std::vector<int>& deck);
    // A choice of 1 to 7 with equal chances, from a twister seeded for it alone.
    static UserActions getUserInput();
    // One play of random choices on a fresh deck (left in `deck`): the product of the payout
    // factors up to a take, or 0 after a wrong guess. A play that outlasts the deck stops there
    // with what it has.
    static int64_t simulate(std::vector<int>& deck);
    static int64_t simulate();
    // The next shuffle seeds the twister again, as at process start.
    static void resetGenerator();
    // amount x factor, held at the 64-bit limits instead of passing them.
    static int64_t multiplyAmount(int64_t amount, int factor);
    // The deck 0 to 51 in order.
    static std::vector<int> orderedDeck();
};
