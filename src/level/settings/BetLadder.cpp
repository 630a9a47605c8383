/*
 * Builds, searches, compares and prints ladders, working out stepped bets by arithmetic where it
 * can.
 */
#include "level/settings/BetLadder.h"

#include <algorithm>
#include <ostream>

#include "engine/base/Assert.h"

BetLadder BetLadder::withSteps(std::vector<long long> listed, long long step, size_t steps) {
    GAME_ASSERT(steps == 0 || (!listed.empty() && step > 0), "A stepped bet ladder needs a first bet and a step");
    BetLadder ladder(std::move(listed));
    ladder.m_step = step;
    ladder.m_steps = steps;
    return ladder;
}

size_t BetLadder::indexOf(long long bet) const {
    const auto listed = std::find(m_listed.begin(), m_listed.end(), bet);
    if (listed != m_listed.end()) {
        return static_cast<size_t>(listed - m_listed.begin());
    }
    // Without steps this returns before m_listed.back() is read on an empty ladder or m_step
    // divides as zero.
    if (m_steps == 0 || bet <= m_listed.back()) {
        return size();
    }
    const long long above = bet - m_listed.back();
    if (above % m_step != 0 || static_cast<unsigned long long>(above / m_step) > m_steps) {
        return size();
    }
    // With {100, 200, 500} and three steps of 500, bet 1500 is 1000 above the last listed one, so
    // its index is 3 - 1 + 2 = 4.
    return m_listed.size() - 1 + static_cast<size_t>(above / m_step);
}

bool operator==(const BetLadder& lhs, const BetLadder& rhs) {
    if (lhs.size() != rhs.size()) {
        return false;
    }
    if (lhs.m_listed == rhs.m_listed && (lhs.m_steps == 0 || lhs.m_step == rhs.m_step)) {
        return true;
    }
    // Differently stored ladders can still match: {100, 200, 300} equals {100} with two steps of
    // 100.
    for (size_t i = 0; i < lhs.size(); ++i) {
        if (lhs[i] != rhs[i]) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const BetLadder& ladder) {
    // Long ladders show their ends only.
    constexpr size_t kShown = 8;
    out << "{";
    for (size_t i = 0; i < ladder.size(); ++i) {
        // For 20 bets this prints indexes 0 to 7, "4 more", then 12 to 19.
        if (ladder.size() > 2 * kShown && i == kShown) {
            out << ", ... " << ladder.size() - 2 * kShown << " more";
            i = ladder.size() - kShown;
        }
        out << (i == 0 ? "" : ", ") << ladder[i];
    }
    return out << "}";
}
