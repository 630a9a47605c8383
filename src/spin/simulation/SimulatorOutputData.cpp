/*
 * Collects the running totals of a simulation record, then turns its two histograms into mean,
 * median and standard deviation. The adding methods only touch counters, sums and lists, so
 * calculateOutputData has to run after the last of them for the derived figures to match. Jackpot
 * amounts go into the totals but not into the lists, which keeps the list figures about ordinary
 * wins.
 */
#include "spin/simulation/SimulatorOutputData.h"

#include <climits>
#include <cmath>

#include "engine/base/Assert.h"

void SimulatorOutputData::addWin(long long win, long long jackpot, long long bet, int jackpots) {
    ++noOfWins;
    if (win > 0) {
        if (win > maxWin) {
            maxWin = win;
        }
        totalWin += win;
        // A win without a positive bet has no ratio but still enters `wins` below, so the two
        // lists can differ in length and each is evaluated with its own size.
        if (bet > 0) {
            const double ratio = static_cast<double>(win) / static_cast<double>(bet);
            if (ratio > maxWinPerBet) {
                maxWinPerBet = ratio;
            }
            sumWinPerBet += ratio;
            winsPerBet.add(ratio);
        }
        wins.add(win);
        sumOfWins += win;
    }
    // With win 0 and jackpot 500, noOfWins and totalWin rise while both lists and maxWin stay as
    // they were.
    if (jackpot > 0) {
        noOfJackpots += jackpots;
        totalJackpotWin += jackpot;
        totalWin += jackpot;
    }
}

void SimulatorOutputData::addGenericBonusGameResult(bool noCoins, long long gems, int rubies, long long jackpot,
                                                    int roundsPlayed) {
    // The 0 needs no change to sumOfWins but does raise the entry count: a win of 100 and one
    // coinless game give a mean of 50.
    if (noCoins) {
        wins.add(0);
    }
    gemsWon += gems;
    rubiesWon += rubies;
    bonusRoundsPlayed += roundsPlayed;
    if (jackpot != 0) {
        ++noOfJackpots;
        totalJackpotWin += jackpot;
    }
}

void SimulatorOutputData::addGenericTransitionResult(int freeSpins, int multiplier, int xpMultiplier) {
    freeSpinsWon += freeSpins;
    // A transition without a multiplier plays at the plain rate, which is a multiplier of 1.
    multiplierWon += multiplier == 0 ? 1 : multiplier;
    xpMultiplierWon += xpMultiplier == 0 ? 1 : xpMultiplier;
}

void SimulatorOutputData::calculateOutputData() {
    if (wins.empty()) {
        return;
    }
    calculateCommonValues();
    calculatePerBetValues();
}

void SimulatorOutputData::calculateCommonValues() {
    wins.finish();
    const long long n = wins.size();
    if (n == 0) {
        return;
    }
    // The mean is taken over the list itself. The totals also hold level-up coins and wins
    // that never entered the list, which would skew it (even below zero).
    meanWin = sumOfWins / n;
    // Indexes start at 0: five entries take index 2, four entries average indexes 1 and 2. The
    // shift drops the half, so 10 and 15 give 12.
    if (n % 2 == 1) {
        medianWin = wins.at(n / 2);
    } else {
        medianWin = (wins.at(n / 2 - 1) + wins.at(n / 2)) >> 1;
    }
    // Taken anew as a double because meanWin has lost its fraction. Wins 1, 2, 3 and 4 have
    // meanWin 2 but deviate from 2.5; their squares sum to 5, and the root of 5 / 4 is stored as
    // 1.
    const double mean = static_cast<double>(sumOfWins) / static_cast<double>(n);
    double squares = 0.0;
    // Entry by entry in ascending order, so the sum rounds exactly as over a sorted list.
    wins.forEachAscending([&squares, mean](long long value, long long count) {
        const double difference = static_cast<double>(value) - mean;
        const double square = difference * difference;
        for (long long i = 0; i < count; ++i) {
            squares += square;
        }
    });
    stdDevWin = static_cast<long long>(std::sqrt(squares / static_cast<double>(n)));
}

void SimulatorOutputData::calculatePerBetValues() {
    winsPerBet.finish();
    const long long m = winsPerBet.size();
    // Only coinless bonus games: there is no ratio, and the figures stay 0.
    if (m == 0) {
        return;
    }
    meanWinPerBet = sumWinPerBet / static_cast<double>(m);
    if (m % 2 == 1) {
        medianWinPerBet = winsPerBet.at(m / 2);
    } else {
        medianWinPerBet = (winsPerBet.at(m / 2 - 1) + winsPerBet.at(m / 2)) / 2.0;
    }
    double squares = 0.0;
    const double mean = meanWinPerBet;
    winsPerBet.forEachAscending([&squares, mean](double value, long long count) {
        const double difference = value - mean;
        const double square = difference * difference;
        for (long long i = 0; i < count; ++i) {
            squares += square;
        }
    });
    stdDevWinPerBet = std::sqrt(squares / static_cast<double>(m));
}

// Both counts are converted before dividing to keep the fraction: 25 spins over 2 triggers give
// 12.5.
float SimulatorOutputData::getMeanFreeSpin() const {
    return static_cast<float>(freeSpinsWon) / static_cast<float>(noOfTriggers);
}

float SimulatorOutputData::getMeanMultiplier() const {
    return static_cast<float>(multiplierWon) / static_cast<float>(noOfTriggers);
}

float SimulatorOutputData::getMeanXpMultiplier() const {
    return static_cast<float>(xpMultiplierWon) / static_cast<float>(noOfTriggers);
}

void SimulatorOutputData::clear() {
    // Moved out first, since assigning a fresh record would replace the histograms along with
    // their storage.
    ExactHistogram<long long> keptWins = std::move(wins);
    ExactHistogram<double> keptRatios = std::move(winsPerBet);
    *this = SimulatorOutputData{};
    keptWins.clear();
    keptRatios.clear();
    wins = std::move(keptWins);
    winsPerBet = std::move(keptRatios);
}
