#pragma once

// Whether the spin paid a win line with at least `numberOfKind` matching tiles (5 to 10).
class FivePlusOfKind {
public:
    // The number of kind must lie in 5..10 ("Number of kind must be in 5 to 10 range").
    FivePlusOfKind(int numberOfKind, bool occurred);

    int getNumberOfKind() const { return m_numberOfKind; }
    bool isOccurred() const { return m_occurred; }

    // The value clamped into 5..10: narrow levels still ask for five, wide ones at most ten.
    static int calculateFivePlusOfKindValue(int value);

private:
    int m_numberOfKind;
    bool m_occurred;
};
