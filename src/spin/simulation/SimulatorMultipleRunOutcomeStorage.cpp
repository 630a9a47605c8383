/*
 * Collects five figures per run in parallel vectors and reduces each vector on its own when the
 * outcome is asked for. Every run weighs the same in the means, whatever its number of spins,
 * because only the finished percentages are stored.
 */
#include "spin/simulation/SimulatorMultipleRunOutcomeStorage.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"

namespace {

// Half the sum of the two middle entries: integers are summed exactly before the halving.
double middleOfTwo(long long a, long long b) { return static_cast<double>(a + b) / 2.0; }
double middleOfTwo(double a, double b) { return (a + b) / 2.0; }

// Takes the values by copy, as sorting for the median would otherwise reorder the stored runs. The
// vector must not be empty: front() and the divisions by the count rely on it.
template <typename T>
OutcomeComponent<T> reduce(std::vector<T> values) {
    OutcomeComponent<T> out;
    const size_t count = values.size();
    out.max = values.front();
    out.min = values.front();
    for (const T value : values) {
        out.sum += value;
        out.max = std::max(out.max, value);
        out.min = std::min(out.min, value);
    }
    out.mean = static_cast<double>(out.sum) / static_cast<double>(count);
    std::sort(values.begin(), values.end());
    // After sorting, {3, 9, 4} gives index 1 of 3, 4, 9, so 4; {2, 3, 5, 10} gives (3 + 5) / 2 =
    // 4.
    out.median = count % 2 == 1 ? static_cast<double>(values[count / 2])
                                : middleOfTwo(values[count / 2 - 1], values[count / 2]);
    double squares = 0.0;
    for (const T value : values) {
        const double difference = static_cast<double>(value) - out.mean;
        squares += difference * difference;
    }
    // Divides by the count, not the count less one: {2, 4} has mean 3 and deviation 1, and a
    // single run has deviation 0.
    out.standardDeviation = std::sqrt(squares / static_cast<double>(count));
    return out;
}

}  // namespace

SimulatorMultipleRunOutcomeStorage::SimulatorMultipleRunOutcomeStorage(long long numberOfRuns) {
    // A negative count cast to size_t would ask for a huge reservation, so it reserves nothing.
    const size_t reserved = numberOfRuns > 0 ? static_cast<size_t>(numberOfRuns) : 0;
    m_spins.reserve(reserved);
    m_stars.reserve(reserved);
    m_rtp.reserve(reserved);
    m_winForSpecialGameModesPercent.reserve(reserved);
    m_winFrequencyPercent.reserve(reserved);
}

void SimulatorMultipleRunOutcomeStorage::addSimulationOutcome(long long spins, int stars, double rtp,
                                                              double winForSpecialGameModesPercent,
                                                              double winFrequencyPercent) {
    m_spins.push_back(spins);
    m_stars.push_back(stars);
    m_rtp.push_back(rtp);
    m_winForSpecialGameModesPercent.push_back(winForSpecialGameModesPercent);
    m_winFrequencyPercent.push_back(winFrequencyPercent);
}

MultipleSimulationRunsOutcome SimulatorMultipleRunOutcomeStorage::getMultipleSimulationsOutcome() const {
    // One check covers all five vectors, since they grow and are cleared together.
    GAME_ASSERT(!m_spins.empty(), "At least one simulation run is needed");
    MultipleSimulationRunsOutcome out;
    out.noOfRuns = static_cast<long long>(m_spins.size());
    out.spins = reduce(m_spins);
    out.stars = reduce(m_stars);
    out.rtp = reduce(m_rtp);
    out.winForSpecialGameModesPercent = reduce(m_winForSpecialGameModesPercent);
    out.winFrequencyPercent = reduce(m_winFrequencyPercent);
    return out;
}

void SimulatorMultipleRunOutcomeStorage::clear() {
    m_spins.clear();
    m_stars.clear();
    m_rtp.clear();
    m_winForSpecialGameModesPercent.clear();
    m_winFrequencyPercent.clear();
}
