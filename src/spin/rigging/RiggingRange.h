#pragma once

// An inclusive range of spins, days or credits.
class RiggingRange {
public:
    // 0 <= start <= end.
    RiggingRange(int start, int end);

    int getStart() const { return m_start; }
    int getEnd() const { return m_end; }
    bool contains(long long value) const { return m_start <= value && value <= m_end; }

private:
    int m_start;
    int m_end;
};
