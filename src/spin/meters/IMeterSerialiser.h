#pragma once

#include <cstdint>
#include <string>

// Where meter fills and the bets at which their exit points were reached are kept between
// spins, level visits and app runs, per game mode and meter name.
class IMeterSerialiser {
public:
    virtual ~IMeterSerialiser() = default;

    // Selects the game mode under which all following reads and writes happen.
    virtual void setGameModeName(const std::string& gameModeName) = 0;
    // Stores both values; state 0 to 100, bet 0 or more (0 means no bet is kept).
    virtual void serialise(const std::string& meterName, int state, int64_t betWhenExitPointReached) = 0;
    // The stored state, or `defaultState` when none is stored.
    virtual int getState(const std::string& meterName, int defaultState) const = 0;
    // The stored bet, or 0.
    virtual int64_t getBetWhenExitPointReached(const std::string& meterName) const = 0;
    // Both of the above for one meter, as a game-mode change reads them.
    struct StoredMeter {
        int state = 0;
        int64_t bet = 0;
    };
    virtual StoredMeter getStoredMeter(const std::string& meterName, int defaultState) const {
        return StoredMeter{getState(meterName, defaultState), getBetWhenExitPointReached(meterName)};
    }

protected:
    IMeterSerialiser() = default;
    IMeterSerialiser(const IMeterSerialiser&) = default;
    IMeterSerialiser& operator=(const IMeterSerialiser&) = default;
};
