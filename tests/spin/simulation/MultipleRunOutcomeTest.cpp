/*
 * Checks how the figures of several simulation runs are reduced to minimum, maximum, mean, median,
 * standard deviation and sum. Each test adds runs to a storage built for a given number of them
 * and then reads the reduced outcome. Asking for an outcome with no run stored is a contract
 * violation.
 */
#include <gtest/gtest.h>

#include <string>

#include "../SpinTestSupport.h"
#include "engine/base/Assert.h"
#include "spin/simulation/SimulatorMultipleRunOutcomeStorage.h"

namespace {

class SimulatorMultipleRunOutcomeStorageTest : public ContractTest {};

TEST_F(SimulatorMultipleRunOutcomeStorageTest, ReducesEachListOverTheRuns) {
    SimulatorMultipleRunOutcomeStorage storage(2);
    storage.addSimulationOutcome(1000, 3, 95.0, 10.0, 30.0);
    storage.addSimulationOutcome(1001, 4, 97.0, 20.0, 31.0);
    const MultipleSimulationRunsOutcome out = storage.getMultipleSimulationsOutcome();
    EXPECT_EQ(out.noOfRuns, 2);
    EXPECT_DOUBLE_EQ(out.rtp.min, 95.0);
    EXPECT_DOUBLE_EQ(out.rtp.max, 97.0);
    EXPECT_DOUBLE_EQ(out.rtp.mean, 96.0);
    EXPECT_DOUBLE_EQ(out.rtp.median, 96.0);
    // The deviation divides by the number of runs, not by one less: 95 and 97 lie 1 away from the
    // mean 96, giving 1.0, where a sample deviation would give about 1.41.
    EXPECT_DOUBLE_EQ(out.rtp.standardDeviation, 1.0);
    EXPECT_DOUBLE_EQ(out.rtp.sum, 192.0);
    EXPECT_EQ(out.spins.sum, 2001);
    EXPECT_DOUBLE_EQ(out.spins.median, 1000.5);  // integer sum halved in double
    EXPECT_DOUBLE_EQ(out.spins.standardDeviation, 0.5);
    EXPECT_EQ(out.stars.min, 3);
    EXPECT_EQ(out.stars.max, 4);
    EXPECT_DOUBLE_EQ(out.winForSpecialGameModesPercent.mean, 15.0);
    EXPECT_DOUBLE_EQ(out.winFrequencyPercent.median, 30.5);
}

TEST_F(SimulatorMultipleRunOutcomeStorageTest, OddRunCountTakesTheMiddleOfTheSortedList) {
    SimulatorMultipleRunOutcomeStorage storage(3);
    storage.addSimulationOutcome(30, 1, 99.0, 0.0, 1.0);
    storage.addSimulationOutcome(10, 1, 90.0, 0.0, 1.0);
    storage.addSimulationOutcome(20, 1, 100.0, 0.0, 1.0);
    const MultipleSimulationRunsOutcome out = storage.getMultipleSimulationsOutcome();
    // The runs are added out of order so that sorting matters. The middle entries as added are 10
    // spins and 90.0 percent, while the sorted middles are 20 and 99.0.
    EXPECT_DOUBLE_EQ(out.spins.median, 20.0);
    EXPECT_DOUBLE_EQ(out.rtp.median, 99.0);
    EXPECT_EQ(out.spins.min, 10);
    EXPECT_DOUBLE_EQ(out.stars.standardDeviation, 0.0);
}

TEST_F(SimulatorMultipleRunOutcomeStorageTest, NeedsARunAndClearsForTheNextSet) {
    SimulatorMultipleRunOutcomeStorage storage(1);
    storage.addSimulationOutcome(1, 1, 1.0, 1.0, 1.0);
    storage.clear();
    EXPECT_EQ(storage.getRunCount(), 0);
    try {
        // After clear() the storage is as empty as one never filled, so there is nothing to reduce
        // and the call has to throw before it returns.
        storage.getMultipleSimulationsOutcome();
        FAIL() << "expected an assertion";
    } catch (const engine::ContractViolation& e) {
        EXPECT_NE(std::string(e.what()).find("At least one simulation run is needed"), std::string::npos);
    }
}

}  // namespace
