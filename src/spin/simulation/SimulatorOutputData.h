#pragma once

#include <climits>
#include <map>
#include <string>

#include "engine/base/Assert.h"
#include "spin/simulation/ExactHistogram.h"
#include "spin/simulation/TileWinResult.h"

// The statistics of one game mode, or of a whole run. Counters are 64-bit: a long simulation
// passes the int range long before memory or time run out. The win and win-per-bet lists are
// kept as exact histograms; every figure read from them equals the one a sorted list gives.
struct SimulatorOutputData {
    long long noOfSpins = 0;
    long long noOfWins = 0;      // spins that won credits or a jackpot
    long long noOfJackpots = 0;
    long long noOfTriggers = 0;  // times the mode was triggered (a bonus mode: games played)
    long long totalBet = 0;
    long long totalWin = 0;      // jackpots included; the combined record also holds direct credits
    long long totalJackpotWin = 0;
    long long maxWin = 0;
    long long meanWin = 0;
    long long medianWin = 0;
    long long stdDevWin = 0;
    long long gemsWon = 0;
    long long rubiesWon = 0;
    long long bonusRoundsPlayed = 0;
    double sumWinPerBet = 0.0;
    double maxWinPerBet = 0.0;
    double meanWinPerBet = 0.0;
    double medianWinPerBet = 0.0;
    double stdDevWinPerBet = 0.0;
    ExactHistogram<long long> wins;  // one entry per winning spin (jackpot aside), 0 per coinless bonus game
    long long sumOfWins = 0;         // running sum of the entries of `wins`
    long long freeSpinsWon = 0;
    long long multiplierWon = 0;
    long long xpMultiplierWon = 0;
    ExactHistogram<double> winsPerBet;  // win / bet of every winning spin with a positive bet
    std::map<int, std::map<int, TileWinResult>> tileWinResults;
    std::map<std::string, std::map<int, TileGroupWinResult>> tileGroupWinResults;
    // Wins at an exact position name neither a tile nor a group; they are kept by tile count so
    // that the pay-table shares still add up to the mode's total.
    std::map<int, TileWinResult> preciseWinResults;

    // `jackpot` is the sum of `jackpots` jackpots (a cascade can win one per evaluation).
    // Inline up to the win: most spins win nothing, and a call would save every register first.
    void addWinResult(long long win, long long jackpot, long long bet, bool countBet, bool countSpin,
                      int jackpots = 1) {
        if (countSpin) {
            // Checked before counting: an overflowed signed counter is already undefined.
            GAME_ASSERT(noOfSpins < LLONG_MAX, "noOfSpins is greater than max_int");
            ++noOfSpins;
        }
        if (countBet) {
            totalBet += bet;
        }
        if (win > 0 || jackpot > 0) {
            addWin(win, jackpot, bet, jackpots);
        }
    }
    void addGenericBonusGameResult(bool noCoins, long long gems, int rubies, long long jackpot, int roundsPlayed);
    void addGenericTransitionResult(int freeSpins, int multiplier, int xpMultiplier);

    // Finishes the figures read from the lists; does nothing while `wins` is empty.
    void calculateOutputData();
    void calculateCommonValues();
    void calculatePerBetValues();

    float getMeanFreeSpin() const;
    float getMeanMultiplier() const;
    float getMeanXpMultiplier() const;

    // Back to a fresh record; the histograms keep their storage for the next run.
    void clear();

private:
    // The part of addWinResult for a spin that won credits or a jackpot.
    void addWin(long long win, long long jackpot, long long bet, int jackpots);
};
