#pragma once

// An inclusive range of star levels and the number of spins at the maximum bet that completes
// each of them.
class LevelUpSpinsAtMaxBetStarRange {
public:
    // Requires start >= 0, end >= start and spins >= 1.
    LevelUpSpinsAtMaxBetStarRange(int start, int end, int levelUpSpinsAtMaxBet);

    int getStart() const { return m_start; }
    int getEnd() const { return m_end; }
    int getLevelUpSpinsAtMaxBet() const { return m_levelUpSpinsAtMaxBet; }
    bool contains(int starLevel) const { return m_start <= starLevel && starLevel <= m_end; }

private:
    int m_start;
    int m_end;
    int m_levelUpSpinsAtMaxBet;
};
