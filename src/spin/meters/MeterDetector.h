#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/meters/MeterActivationData.h"
#include "spin/meters/ReachedExitPointData.h"

class IMeterSerialiser;
class Meter;
class MeterExitPoint;
class PlayerProgressManager;
class SlotGrid;
struct AffectedMetersExtraFlag;
struct AffectedMeter;
struct TriggerTransition;

// Keeps the fill (0 to 100) of every meter of the current game mode, applies each spin's
// meter-affecting tiles, registers the exit points the fills pass together with the bet they were
// reached at, activates meters on request and turns activated meters into trigger transitions.
// Every change is written through the serialiser, so waiting and half-filled meters survive
// leaving the level and restarting the app.
//
// Exit points are visited in the meter's stored order, farthest from the start first; at most
// one is registered per meter and call, and a waiting exit point is only ever replaced by one
// that lies farther from the start.
//
// The serialiser and the player progress manager must outlive the detector. Main thread only.
class MeterDetector {
public:
    MeterDetector(IMeterSerialiser& meterSerialiser, PlayerProgressManager& playerProgressManager);
    ~MeterDetector();
    MeterDetector(const MeterDetector&) = delete;
    MeterDetector& operator=(const MeterDetector&) = delete;

    // The current game mode's meters, at every game-mode change; reloads their stored state.
    void setMeters(std::shared_ptr<const std::vector<Meter>> meters);
    void initialize();
    void deserializeMeterData();
    void registerMeterExitPoints();

    // Before every detection.
    void reset();
    // Once per spin in game modes with meters.
    void detectMeterTriggers(const SlotGrid& slotGrid);
    // The same, told whether the grid may show a meter-affecting tile at all: false leaves the
    // walk over its places out.
    void detectMeterTriggers(const SlotGrid& slotGrid, bool mayShowAffectingTiles);
    // The same, told the places that show a meter-affecting tile (bit p for place p, reel by reel
    // and top to bottom, a grid of at most 64 places): no walk over the grid.
    void detectMeterTriggersAt(const SlotGrid& slotGrid, uint64_t affectingPlaces);
    void detectAffectingTilePositions(const SlotGrid& slotGrid);
    void applyMeterAffectingTiles(const SlotGrid& slotGrid);
    void updateMeters(const std::vector<AffectedMeter>& affectedMeters);

    void registerReachedExitPoints(const Meter& meter);
    static bool isExitPointReached(int start, int currentFill, int exitPointValue);
    bool wasFartherExitPointReached(const MeterExitPoint& exitPoint, const Meter& meter) const;
    void registerNewReachedExitPoint(const std::shared_ptr<MeterExitPoint>& exitPoint, const Meter& meter);
    void serialiseUpdatedMeters();

    // The player pressed the meter's activate button: the bet goes back to the one the exit point
    // was reached at, then the meter is activated.
    void activateMeter(const std::string& meterName);
    // Every waiting meter at once, for game modes that show no activate button.
    void activateExitPointReachedMeters();
    void activateMeterTransition(const std::string& meterName);
    void initCurrentBetByExitPoint(const std::string& meterName);
    void resetMeter(const std::string& meterName);
    void resetReachedExitPointValue(const std::string& meterName);

    // One transition per activated meter, in name order; those meters stop waiting.
    std::vector<TriggerTransition> utilizeActiveTriggerTransitions();
    static TriggerTransition createTriggerTransition(const MeterExitPoint& exitPoint);

    int getMeterFillPercent(const std::string& meterName) const;
    bool isNewExitPointReached(const std::string& meterName) const;
    int getReachedExitPointStartValue(const std::string& meterName) const;
    bool isAnyExitPointReached(const std::string& meterName) const;
    const std::map<std::string, MeterActivationData>& getMeterNameToActivationData() const {
        return m_meterNameToActivationData;
    }
    const std::vector<TilePosition>& getMeterTilePositions() const { return m_meterTilePositions; }

    void resetMeterNameToReachedExitPointData();
    void resetIsExitPointReachedFlagForMeters();

private:
    // The rules every detection starts under, and what it does once the meter tiles' positions
    // are listed.
    void checkDetectionStart() const;
    void applyListedTiles(const SlotGrid& slotGrid);
    void registerReachedExitPoints(const Meter& meter, int fill);
    // `reached`, when known, is the meter's entry of m_meterNameToReachedExitPointData.
    void noteUpdatedMeter(const std::string& meterName, int fill, const ReachedExitPointData* reached = nullptr);
    // Per affected meter of the tile's flag, the index in m_meters of its meter, worked out on
    // the first tile of the game mode that shows the flag.
    const std::vector<size_t>& meterIndexesOf(const std::shared_ptr<AffectedMetersExtraFlag>& flag);
    // updateMeters with the meters already found by index.
    void updateMetersAt(const std::vector<AffectedMeter>& affectedMeters, const std::vector<size_t>& meterIndexes);
    // Moves the meter's fill by the effect, clamped to 0-100, and notes it for the store.
    void moveFill(std::pair<const std::string, int>& fill, int effectAmount, const ReachedExitPointData* reached);
    const Meter& findMeter(const std::string& meterName) const;

    IMeterSerialiser& m_meterSerialiser;
    PlayerProgressManager& m_playerProgressManager;
    std::shared_ptr<const std::vector<Meter>> m_meters;
    std::map<std::string, int> m_meterToFillAmount;
    // Per meter of m_meters, its entry of m_meterToFillAmount.
    std::vector<std::map<std::string, int>::iterator> m_fillOfMeter;
    std::map<std::string, MeterActivationData> m_meterNameToActivationData;
    // Per meter of m_meters, its entry of m_meterNameToReachedExitPointData (entries are never
    // erased, so the pointers hold while the map lives).
    std::vector<ReachedExitPointData*> m_reachedOfMeter;
    // The meter indexes of each affected-meters flag met in the current game mode. The flag is
    // held, so no other flag can take its address while its entry lives.
    struct FlagMeters {
        std::shared_ptr<AffectedMetersExtraFlag> flag;
        std::vector<size_t> meterIndexes;
    };
    std::vector<FlagMeters> m_flagMeters;
    static constexpr size_t kMaxKnownFlags = 16;
    // The meter names, in order, that m_flagMeters' indexes were worked out for, and whether the
    // current meters have them.
    std::vector<std::string> m_flagMetersNames;
    bool m_flagMetersUsable = false;
    static bool sameMeterNames(const std::vector<Meter>& meters, const std::vector<std::string>& names);
    // Meter name and fill, ascending by name, one entry per meter; the meter's reached data when
    // known, so that serialising finds its bet without a look-up.
    struct UpdatedMeter {
        std::string name;
        int fill = 0;
        const ReachedExitPointData* reached = nullptr;
    };
    std::vector<UpdatedMeter> m_updatedMetersToSerialise;
    std::vector<TilePosition> m_meterTilePositions;
    std::map<std::string, ReachedExitPointData> m_meterNameToReachedExitPointData;
    // Every entry above has its bet, value and new-exit flag at 0 since the last reset of them
    // (an entry added since starts so too); each write of one clears it.
    bool m_reachedDataReset = true;
    // No fill and no waiting exit point has changed since the last registerMeterExitPoints.
    bool m_exitPointsRegistered = false;
};
