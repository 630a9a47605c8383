/*
 * Turns a bet and multipliers into prizes, shuffles them for the layer and plays picks without a
 * view. The layer and the simulation shuffle with separate per-thread generators, so simulated
 * picks do not shift the order the layer deals next.
 */
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"

#include <cmath>
#include <utility>

#include "minigames/MiniGameRandom.h"

namespace {

SharedTwister& layerShuffleTwister() {
    thread_local SharedTwister twister;
    return twister;
}

SharedTwister& simulationShuffleTwister() {
    thread_local SharedTwister twister;
    return twister;
}

}  // namespace

const std::vector<float>& BonusGamePickAnObjectSimulator::builtInMultipliers() {
    static const std::vector<float> multipliers = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f};
    return multipliers;
}

std::vector<int64_t> BonusGamePickAnObjectSimulator::makePrizes(int64_t bet, const std::vector<float>& multipliers) {
    const std::vector<float>& used = multipliers.empty() ? builtInMultipliers() : multipliers;
    std::vector<int64_t> prizes;
    prizes.reserve(used.size());
    for (float multiplier : used) {
        // The cast drops the fraction: 15 x 2.5 = 37.5 pays 37. A float holds whole numbers
        // exactly only up to 16,777,216, so larger bets may be rounded before the multiplication.
        prizes.push_back(static_cast<int64_t>(static_cast<float>(bet) * multiplier));
    }
    return prizes;
}

void BonusGamePickAnObjectSimulator::shuffle(std::vector<int64_t>& prizes) {
    shuffleWithTwister(layerShuffleTwister(), prizes);
}

int64_t BonusGamePickAnObjectSimulator::simulate(std::vector<int64_t> prizes) {
    if (prizes.empty()) {
        return 0;
    }
    shuffleWithTwister(simulationShuffleTwister(), prizes);
    // Relies on a draw of at least 0 and below 1: with five prizes, 0.73 x 5 = 3.65 gives index 3.
    const size_t index = static_cast<size_t>(std::floor(freshCanonical() * static_cast<double>(prizes.size())));
    return prizes[index];
}

int64_t BonusGamePickAnObjectSimulator::simulate(int64_t bet, const std::vector<float>& multipliers) {
    return simulate(makePrizes(bet, multipliers));
}

// Resets only the calling thread's pair of generators.
void BonusGamePickAnObjectSimulator::resetGenerators() {
    layerShuffleTwister().reset();
    simulationShuffleTwister().reset();
}
