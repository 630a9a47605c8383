#pragma once

#include <vector>

#include "spin/simulation/MultipleSimulationRunsOutcome.h"

// One summary line per simulation run, reduced to sums, extremes, means, medians and
// deviations once all runs are done.
class SimulatorMultipleRunOutcomeStorage {
public:
    explicit SimulatorMultipleRunOutcomeStorage(long long numberOfRuns);

    void addSimulationOutcome(long long spins, int stars, double rtp, double winForSpecialGameModesPercent,
                              double winFrequencyPercent);
    // Needs at least one run.
    MultipleSimulationRunsOutcome getMultipleSimulationsOutcome() const;
    void clear();

    long long getRunCount() const { return static_cast<long long>(m_spins.size()); }

private:
    std::vector<long long> m_spins;
    std::vector<long long> m_stars;
    std::vector<double> m_rtp;
    std::vector<double> m_winForSpecialGameModesPercent;
    std::vector<double> m_winFrequencyPercent;
};
