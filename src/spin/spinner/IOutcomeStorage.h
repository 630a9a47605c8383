#pragma once

#include <memory>
#include <vector>

class GameMode;
struct TilePosition;
struct TriggerData;
struct WinData;

// Where a spin's detectors record what the spin produced. The live game and the simulation each
// keep their own record behind this interface; nothing in the spin engine knows which one it
// writes to.
class IOutcomeStorage {
public:
    // The wins of the spin; only called when at least one win occurred.
    virtual void addWin(const std::vector<WinData>& wins) = 0;
    // The triggers detected in the spin, also when there are none.
    virtual void addTriggers(const std::vector<TriggerData>& triggers) = 0;
    // The ruby positions of the grid; only called with at least one.
    virtual void addRubies(const std::vector<TilePosition>& positions) = 0;
    virtual void spinIsStarting(long long bet) = 0;
    virtual void spinIsEnded() = 0;
    virtual int getCurrentSpinRubiesCount() const = 0;
    virtual void setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) = 0;
    virtual ~IOutcomeStorage() = default;

protected:
    IOutcomeStorage() = default;
    IOutcomeStorage(const IOutcomeStorage&) = default;
    IOutcomeStorage& operator=(const IOutcomeStorage&) = default;
};
