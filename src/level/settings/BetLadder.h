#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <vector>

// The player's ladder of valid bets, ascending: bets listed one by one, then (for the ladders
// that grow with the credits) any number of further bets, each a fixed step above the one
// before. The stepped part is computed from its index, never stored, so a ladder of millions
// of bets costs no more memory than its listed part, and copying it on a level-up stays cheap.
class BetLadder {
public:
    BetLadder() = default;
    // Every bet listed, as the star ladders and explicit lists such as {100, 200, 500} are.
    BetLadder(std::vector<long long> bets) : m_listed(std::move(bets)) {}
    BetLadder(std::initializer_list<long long> bets) : m_listed(bets) {}
    // `listed` (not empty when `steps` > 0) followed by `steps` bets, each `step` above the last.
    static BetLadder withSteps(std::vector<long long> listed, long long step, size_t steps);

    size_t size() const { return m_listed.size() + m_steps; }
    bool empty() const { return size() == 0; }
    // The bet at `index` (below size()).
    long long operator[](size_t index) const {
        if (index < m_listed.size()) {
            return m_listed[index];
        }
        return m_listed.back() + m_step * static_cast<long long>(index - m_listed.size() + 1);
    }
    long long front() const { return (*this)[0]; }
    long long back() const { return (*this)[size() - 1]; }
    // The index of the first bet equal to `bet`; size() when the ladder does not hold it.
    size_t indexOf(long long bet) const;
    bool contains(long long bet) const { return indexOf(bet) < size(); }

    // The same bets in the same order, however each ladder holds them.
    friend bool operator==(const BetLadder& lhs, const BetLadder& rhs);
    friend std::ostream& operator<<(std::ostream& out, const BetLadder& ladder);

private:
    std::vector<long long> m_listed;
    long long m_step = 0;
    size_t m_steps = 0;
};
