/*
 * Holds meter states in nested maps, from game mode name to meter name to a state with its bet.
 * Selecting a mode points m_currentGameModeMeterData at that mode's inner map, and later writes
 * and reads go there until another mode is selected or clear() runs.
 */
#include "spin/simulation/SimulatorMeterSerialiser.h"

void SimulatorMeterSerialiser::setGameModeName(const std::string& gameModeName) {
    // Map nodes keep their address, so the pointer stays valid as other modes are added.
    m_currentGameModeMeterData = m_knownModes.find(gameModeName);
    // A mode met for the first time gets an empty map from operator[], and its address is
    // remembered for the next switch.
    if (m_currentGameModeMeterData == nullptr) {
        m_currentGameModeMeterData = &m_knownModes.remember(gameModeName, m_meterDataPerGameMode[gameModeName]);
    }
}

std::map<std::string, SimulatorMeterSerialiser::MeterData>& SimulatorMeterSerialiser::current() {
    if (m_currentGameModeMeterData == nullptr) {
        setGameModeName(std::string());
    }
    return *m_currentGameModeMeterData;
}

void SimulatorMeterSerialiser::serialise(const std::string& meterName, int state, int64_t betWhenExitPointReached) {
    current()[meterName] = MeterData{state, betWhenExitPointReached};
}

// Inserts nothing, unlike current(): an unknown mode or meter gives null, which the getters turn
// into the default state and a bet of 0.
const SimulatorMeterSerialiser::MeterData* SimulatorMeterSerialiser::find(const std::string& meterName) const {
    const std::map<std::string, MeterData>* data = m_currentGameModeMeterData;
    if (data == nullptr) {
        const auto unnamed = m_meterDataPerGameMode.find(std::string());
        if (unnamed == m_meterDataPerGameMode.end()) {
            return nullptr;
        }
        data = &unnamed->second;
    }
    const auto entry = data->find(meterName);
    return entry == data->end() ? nullptr : &entry->second;
}

int SimulatorMeterSerialiser::getState(const std::string& meterName, int defaultState) const {
    const MeterData* data = find(meterName);
    return data == nullptr ? defaultState : data->state;
}

int64_t SimulatorMeterSerialiser::getBetWhenExitPointReached(const std::string& meterName) const {
    const MeterData* data = find(meterName);
    return data == nullptr ? 0 : data->bet;
}

IMeterSerialiser::StoredMeter SimulatorMeterSerialiser::getStoredMeter(const std::string& meterName,
                                                                     int defaultState) const {
    const MeterData* data = find(meterName);
    return data == nullptr ? StoredMeter{defaultState, 0} : StoredMeter{data->state, data->bet};
}

// The remembered modes and the current pointer refer to nodes of the first map, so all three must
// be emptied together; a pointer left behind would dangle.
void SimulatorMeterSerialiser::clear() {
    m_meterDataPerGameMode.clear();
    m_knownModes.clear();
    m_currentGameModeMeterData = nullptr;
}
