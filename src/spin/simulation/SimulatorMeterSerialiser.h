#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "level/modes/NamedSlots.h"
#include "spin/meters/IMeterSerialiser.h"

// The meter states of a simulation run, kept in memory per game mode; nothing reaches the
// device. Switching the game mode keeps the other modes' states.
class SimulatorMeterSerialiser : public IMeterSerialiser {
public:
    struct MeterData {
        int state = 0;
        int64_t bet = 0;
    };

    SimulatorMeterSerialiser() = default;

    // Forgets every game mode's states, for the next run.
    void clear();

    void setGameModeName(const std::string& gameModeName) override;
    // Before the first game mode is selected, writes go to the mode with the empty name and
    // reads see what was written there.
    void serialise(const std::string& meterName, int state, int64_t betWhenExitPointReached) override;
    int getState(const std::string& meterName, int defaultState) const override;
    int64_t getBetWhenExitPointReached(const std::string& meterName) const override;
    // One look-up for both.
    StoredMeter getStoredMeter(const std::string& meterName, int defaultState) const override;

private:
    const MeterData* find(const std::string& meterName) const;
    std::map<std::string, MeterData>& current();

    std::map<std::string, std::map<std::string, MeterData>> m_meterDataPerGameMode;
    std::map<std::string, MeterData>* m_currentGameModeMeterData = nullptr;
    // The modes' states found by name so far; each change of mode meets one of them again.
    NamedSlots<std::map<std::string, MeterData>> m_knownModes;
};
