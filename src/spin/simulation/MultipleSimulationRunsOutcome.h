#pragma once

// One figure reduced over several runs. The mean and the deviation divide by the number of
// runs (a population deviation): the runs are the whole set being described.
template <typename T>
struct OutcomeComponent {
    T sum{};
    T max{};
    T min{};
    double mean = 0.0;
    double median = 0.0;
    double standardDeviation = 0.0;
};

struct MultipleSimulationRunsOutcome {
    long long noOfRuns = 0;
    OutcomeComponent<long long> spins;
    OutcomeComponent<long long> stars;
    OutcomeComponent<double> rtp;
    OutcomeComponent<double> winForSpecialGameModesPercent;
    OutcomeComponent<double> winFrequencyPercent;
};
