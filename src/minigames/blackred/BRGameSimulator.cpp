/*
 * Shuffles the gamble's deck and plays it without a scene, judging choices by the same codes as
 * Card. A play walks the deck from its first entry with one random choice per card, multiplying a
 * factor that starts at 1.
 */
#include "minigames/blackred/BRGameSimulator.h"

#include <cmath>
#include <limits>
#include <numeric>

#include "minigames/MiniGameRandom.h"
#include "minigames/blackred/Card.h"

namespace {

SharedTwister& deckTwister() {
    thread_local SharedTwister twister;
    return twister;
}

constexpr int kChoiceCount = 7;

}  // namespace

void BRGameSimulator::shuffleCards(std::vector<int>& deck) { shuffleWithTwister(deckTwister(), deck); }

UserActions BRGameSimulator::getUserInput() {
    // A draw of 0.5 gives floor(4.5) = 4, Spade; a draw below 1 cannot pass 7.
    return static_cast<UserActions>(static_cast<int>(std::floor(freshCanonical() * kChoiceCount + 1)));
}

std::vector<int> BRGameSimulator::orderedDeck() {
    std::vector<int> deck(Card::kDeckSize);
    std::iota(deck.begin(), deck.end(), 0);
    return deck;
}

int64_t BRGameSimulator::simulate(std::vector<int>& deck) {
    deck = orderedDeck();
    shuffleCards(deck);
    int64_t factor = 1;
    for (int card : deck) {
        const int choice = static_cast<int>(getUserInput());
        const int kind = Card::getCardKindNumber(card);
        // Colour codes (1, 2) and suit codes (4 to 7) never overlap, so a choice matches one test
        // at most; Take (3) matches neither.
        if (choice == Card::getColorOfKind(kind)) {
            factor = multiplyAmount(factor, 2);
        } else if (choice == Card::getTypeOfKind(kind)) {
            factor = multiplyAmount(factor, 4);
        } else {
            return choice == static_cast<int>(UserActions::Take) ? factor : 0;
        }
    }
    return factor;
}

int64_t BRGameSimulator::simulate() {
    std::vector<int> deck;
    return simulate(deck);
}

int64_t BRGameSimulator::multiplyAmount(int64_t amount, int factor) {
    int64_t product = 0;
    if (__builtin_mul_overflow(amount, static_cast<int64_t>(factor), &product)) {
        // An overflow means neither operand is zero, so differing signs mean a negative product.
        return (amount < 0) != (factor < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return product;
}

void BRGameSimulator::resetGenerator() { deckTwister().reset(); }
