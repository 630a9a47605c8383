#pragma once

#include <optional>
#include <string>

namespace slothost {

// The road's accounts of the player's credits as its trace tells them: the balance it started
// from, the bets the spins charged, the wins they paid and every other credit (prizes, rewards,
// a gamble's result). A reader who adds up the trace's spin, win and reward lines gets the same
// figures; the end must be what they give and what the store holds.
class Ledger {
public:
    void open(long long credits) { m_start = credits; }
    void charge(long long bet) { m_bets += bet; }
    void pay(long long win) { m_wins += win; }
    void reward(long long coins) { m_rewards += coins; }

    long long start() const { return m_start; }
    long long bets() const { return m_bets; }
    long long wins() const { return m_wins; }
    long long rewards() const { return m_rewards; }
    // start - bets + wins + rewards, worked out without overflow; empty where it leaves 64 bits.
    std::optional<long long> replayed() const;

    // "ledger start <c0> bet <B> win <W> rewards <R> end <c1>".
    std::string line(long long end) const;
    // Empty when `end` is what the accounts give and `stored` is `end`; else why not. `stored` is
    // empty when the store holds no number.
    std::string disagreement(long long end, std::optional<long long> stored) const;

private:
    long long m_start = 0;
    long long m_bets = 0;
    long long m_wins = 0;
    long long m_rewards = 0;
};

}  // namespace slothost
