/*
 * Turns the meter-affecting tiles of a spin into new fills, reached exit points and, on request,
 * trigger transitions. Loading a meter list fills two maps by meter name, the fill and the reached
 * data, and keeps iterators and pointers into them by meter index so that a spin needs few
 * look-ups. A detection lists tile positions, moves fills, registers exit points, records the bet
 * and then stores the changed meters, in that order; reset() has to run before the next one. A
 * registered exit point waits in a third map until it is activated and then taken by
 * utilizeActiveTriggerTransitions().
 */
#include "spin/meters/MeterDetector.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/modes/GameMode.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"
#include "spin/meters/IMeterSerialiser.h"
#include "spin/transitions/TriggerTransition.h"

// Loads nothing yet: m_meters stays null until setMeters(), which has to come before any
// detection.
MeterDetector::MeterDetector(IMeterSerialiser& meterSerialiser, PlayerProgressManager& playerProgressManager)
    : m_meterSerialiser(meterSerialiser), m_playerProgressManager(playerProgressManager) {}

MeterDetector::~MeterDetector() = default;

void MeterDetector::setMeters(std::shared_ptr<const std::vector<Meter>> meters) {
    GAME_ASSERT(meters != nullptr, "meters should not be Null.");
    m_meters = std::move(meters);
    initialize();
}

// Drops what the previous meter list left and rebuilds it from the store. Clearing
// m_meterToFillAmount invalidates the iterators in m_fillOfMeter, so both are emptied here
// together.
void MeterDetector::initialize() {
    m_exitPointsRegistered = false;
    m_meterTilePositions.clear();
    m_meterNameToActivationData.clear();
    resetMeterNameToReachedExitPointData();
    m_meterToFillAmount.clear();
    m_fillOfMeter.clear();
    m_reachedOfMeter.clear();
    // A flag's meter indexes hold for any list of the same names in the same order (a mode
    // entered again, or one sharing the meters).
    m_flagMetersUsable = sameMeterNames(*m_meters, m_flagMetersNames);
    // Has to run before the loop below: it creates each meter's entry in both maps, and the loop
    // dereferences the reached-data look-up without a check.
    deserializeMeterData();
    // The entries stay where they are until the next initialisation: found once, by name.
    for (const Meter& meter : *m_meters) {
        m_fillOfMeter.push_back(m_meterToFillAmount.find(meter.getName()));
        m_reachedOfMeter.push_back(&m_meterNameToReachedExitPointData.find(meter.getName())->second);
    }
    // A stored fill that already lies past an exit point makes that exit point wait again, which
    // is how a waiting meter comes back after a restart. The stored bet is left as it was loaded.
    registerMeterExitPoints();
}

// Takes the meter's start value as the fill when the store has none. Fills may change here, so
// exit points have to be looked at again.
void MeterDetector::deserializeMeterData() {
    m_exitPointsRegistered = false;
    for (const Meter& meter : *m_meters) {
        const IMeterSerialiser::StoredMeter stored = m_meterSerialiser.getStoredMeter(meter.getName(), meter.getStart());
        m_meterToFillAmount[meter.getName()] = stored.state;
        m_meterNameToReachedExitPointData[meter.getName()].betWhenExitPointReached = stored.bet;
        m_reachedDataReset = false;
    }
}

void MeterDetector::registerMeterExitPoints() {
    // Registering again with the same fills and waiting exit points registers nothing: each
    // meter's farthest reached exit point is waiting already.
    if (m_exitPointsRegistered) return;
    const std::vector<Meter>& meters = *m_meters;
    // The two sizes match once initialize() has filled the index list; otherwise each fill is
    // looked up by name. Iterators of a std::map survive later insertions, so the kept ones stay
    // usable.
    const bool fillsKnown = m_fillOfMeter.size() == meters.size();
    for (size_t index = 0; index < meters.size(); ++index) {
        if (fillsKnown) {
            registerReachedExitPoints(meters[index], m_fillOfMeter[index]->second);
        } else {
            registerReachedExitPoints(meters[index]);
        }
    }
    // Set after the loop, because registerNewReachedExitPoint() clears it while the loop runs.
    m_exitPointsRegistered = true;
}

// Clears the last spin's tile positions, which checkDetectionStart() insists on. With no meter
// waiting, the bets and reached values go to 0 as well; with one waiting they are kept, since its
// activation still needs the bet, and the new-exit flags alone are cleared.
void MeterDetector::reset() {
    m_meterTilePositions.clear();
    if (m_meterNameToActivationData.empty()) {
        // Most spins wrote none of it since the last reset: nothing to walk.
        if (!m_reachedDataReset) resetMeterNameToReachedExitPointData();
    } else {
        resetIsExitPointReachedFlagForMeters();
    }
}

void MeterDetector::detectMeterTriggers(const SlotGrid& slotGrid) { detectMeterTriggers(slotGrid, true); }

void MeterDetector::checkDetectionStart() const {
    GAME_ASSERT(m_updatedMetersToSerialise.empty(), "Updated meters container should be cleaned after serialisation");
    GAME_ASSERT(m_meterTilePositions.empty(), "m_meterTilePositions should be empty when populating them");
    GAME_ASSERT(m_meters != nullptr, "meters should not be Null.");
}

// With false the position list stays empty and no fill moves, but the steps after it still run, so
// exit points are registered if something changed since the last time.
void MeterDetector::detectMeterTriggers(const SlotGrid& slotGrid, bool mayShowAffectingTiles) {
    checkDetectionStart();
    if (mayShowAffectingTiles) detectAffectingTilePositions(slotGrid);
    applyListedTiles(slotGrid);
}

// Each place given must really show a tile with the affected-meters flag:
// applyMeterAffectingTiles() asserts it for every listed position.
void MeterDetector::detectMeterTriggersAt(const SlotGrid& slotGrid, uint64_t affectingPlaces) {
    checkDetectionStart();
    slotGrid.appendPositionsOfPlaces(affectingPlaces, m_meterTilePositions);
    applyListedTiles(slotGrid);
}

// The order matters: exit points are judged by the moved fills, and the bet must be in the reached
// data before serialiseUpdatedMeters() reads it from there.
void MeterDetector::applyListedTiles(const SlotGrid& slotGrid) {
    applyMeterAffectingTiles(slotGrid);
    registerMeterExitPoints();
    if (!m_meterNameToActivationData.empty()) {
        const long long currentBet = m_playerProgressManager.getPlayerCurrentBet();
        for (const auto& [meterName, activationData] : m_meterNameToActivationData) {
            m_meterNameToReachedExitPointData[meterName].betWhenExitPointReached = currentBet;
            m_reachedDataReset = false;
        }
    }
    serialiseUpdatedMeters();
}

void MeterDetector::detectAffectingTilePositions(const SlotGrid& slotGrid) {
    slotGrid.appendPositionsWhere(
        [](const SlotTile& tile) { return tile.extraFlags.affectedMetersExtraFlag != nullptr; }, m_meterTilePositions);
}

void MeterDetector::applyMeterAffectingTiles(const SlotGrid& slotGrid) {
    for (const TilePosition& position : m_meterTilePositions) {
        const SlotTile* slotTile = slotGrid.getSlotTile(position);
        GAME_ASSERT(slotTile != nullptr && slotTile->extraFlags.affectedMetersExtraFlag != nullptr,
                    "Invalid meter affecting tile.");
        const std::shared_ptr<AffectedMetersExtraFlag>& flag = slotTile->extraFlags.affectedMetersExtraFlag;
        // By index when both lists cover the meters, otherwise by name; the fills come out the
        // same. The index list returned is a reference into m_flagMeters that the next call may
        // invalidate, so it is used up at once.
        if (m_fillOfMeter.size() == m_meters->size() && m_reachedOfMeter.size() == m_meters->size()) {
            updateMetersAt(flag->affectedMeters, meterIndexesOf(flag));
        } else {
            updateMeters(flag->affectedMeters);
        }
    }
}

// Order counts as well as content, because the remembered indexes are positions in the list: names
// A, B and names B, A do not match.
bool MeterDetector::sameMeterNames(const std::vector<Meter>& meters, const std::vector<std::string>& names) {
    if (meters.size() != names.size()) return false;
    for (size_t index = 0; index < names.size(); ++index) {
        if (meters[index].getName() != names[index]) return false;
    }
    return true;
}

// Finds the entry by the flag's address, not its content, so two equal flags in separate objects
// get an entry each. The returned reference holds until the next call, which may grow or clear the
// list.
const std::vector<size_t>& MeterDetector::meterIndexesOf(const std::shared_ptr<AffectedMetersExtraFlag>& flag) {
    // The remembered indexes belong to another meter list: drop them and note the current names,
    // which initialize() compares with the next list.
    if (!m_flagMetersUsable) {
        m_flagMeters.clear();
        m_flagMetersNames.clear();
        for (const Meter& meter : *m_meters) m_flagMetersNames.push_back(meter.getName());
        m_flagMetersUsable = true;
    }
    for (const FlagMeters& known : m_flagMeters) {
        if (known.flag == flag) return known.meterIndexes;
    }
    // A game mode's tiles hold a few flags; tiles made on the fly bring new ones, which must not
    // pile up.
    if (m_flagMeters.size() >= kMaxKnownFlags) m_flagMeters.clear();
    FlagMeters found{flag, {}};
    for (const AffectedMeter& affected : flag->affectedMeters) {
        const auto fill = m_meterToFillAmount.find(affected.meterName);
        GAME_ASSERT(fill != m_meterToFillAmount.end(), "Meter name doesn't exist in meter to fill amount container");
        // The position of the fill's iterator in m_fillOfMeter is the meter's index, since that
        // list was filled in the order of m_meters.
        const auto meter = std::find(m_fillOfMeter.begin(), m_fillOfMeter.end(), fill);
        GAME_ASSERT(meter != m_fillOfMeter.end(), "Meter name doesn't exist in meters container");
        found.meterIndexes.push_back(static_cast<size_t>(meter - m_fillOfMeter.begin()));
    }
    m_flagMeters.push_back(std::move(found));
    return m_flagMeters.back().meterIndexes;
}

// Both lists run in step: meterIndexes[i] is the meter that affectedMeters[i] changes, as
// meterIndexesOf() built them.
void MeterDetector::updateMetersAt(const std::vector<AffectedMeter>& affectedMeters,
                                   const std::vector<size_t>& meterIndexes) {
    m_exitPointsRegistered = false;
    for (size_t index = 0; index < affectedMeters.size(); ++index) {
        const size_t meter = meterIndexes[index];
        moveFill(*m_fillOfMeter[meter], affectedMeters[index].effectAmount, m_reachedOfMeter[meter]);
    }
}

void MeterDetector::updateMeters(const std::vector<AffectedMeter>& affectedMeters) {
    m_exitPointsRegistered = false;
    for (const AffectedMeter& affected : affectedMeters) {
        const auto fill = m_meterToFillAmount.find(affected.meterName);
        GAME_ASSERT(fill != m_meterToFillAmount.end(), "Meter name doesn't exist in meter to fill amount container");
        // No reached data is passed on, so serialiseUpdatedMeters() finds the bet by name.
        moveFill(*fill, affected.effectAmount, nullptr);
    }
}

void MeterDetector::moveFill(std::pair<const std::string, int>& fill, int effectAmount,
                             const ReachedExitPointData* reached) {
    // In 64 bits, so no effect amount can overflow before the clamp.
    const long long sum = static_cast<long long>(fill.second) + effectAmount;
    // A fill of 95 with effect 10 gives 105 and is kept as 100; a fill of 5 with effect -20 gives
    // -15 and is kept as 0.
    fill.second = static_cast<int>(std::clamp(sum, 0LL, 100LL));
    noteUpdatedMeter(fill.first, fill.second, reached);
}

// Works for meters that fill up and for meters that run down. Start 0, exit point 50 and fill 50
// count as reached; so do start 100, exit point 40 and fill 30. An exit point equal to the start
// is not reached by any fill, as both comparisons with the start are strict.
bool MeterDetector::isExitPointReached(int start, int currentFill, int exitPointValue) {
    return (start < exitPointValue && exitPointValue <= currentFill) ||
           (currentFill <= exitPointValue && exitPointValue < start);
}

bool MeterDetector::wasFartherExitPointReached(const MeterExitPoint& exitPoint, const Meter& meter) const {
    if (m_meterNameToActivationData.empty()) {
        return false;
    }
    const auto waiting = m_meterNameToActivationData.find(meter.getName());
    if (waiting == m_meterNameToActivationData.end() || waiting->second.exitPoint == nullptr) {
        return false;
    }
    // An equal distance counts too, so the exit point that is already waiting is not registered a
    // second time. Distances are absolute, which lets one rule serve both directions.
    return std::abs(waiting->second.exitPoint->getExitPoint() - meter.getStart()) >=
           std::abs(exitPoint.getExitPoint() - meter.getStart());
}

void MeterDetector::registerReachedExitPoints(const Meter& meter) {
    registerReachedExitPoints(meter, m_meterToFillAmount.at(meter.getName()));
}

// Takes the first exit point in the stored order that is reached and lies farther out than the
// waiting one. With start 0, exit points 100, 50, 25 and fill 60, the 100 is not reached and the
// 50 is registered. On the next call with the same fill, 50 is as far as the waiting one and 25 is
// nearer, so nothing happens.
void MeterDetector::registerReachedExitPoints(const Meter& meter, int fill) {
    const int start = meter.getStart();
    for (const std::shared_ptr<MeterExitPoint>& exitPoint : meter.getExitPointsSortedByDistanceFromStart()) {
        if (!isExitPointReached(start, fill, exitPoint->getExitPoint()) ||
            wasFartherExitPointReached(*exitPoint, meter)) {
            continue;
        }
        registerNewReachedExitPoint(exitPoint, meter);
        return;
    }
}

// Replaces a nearer exit point that was waiting for the same meter, and the new entry starts out
// not activated. The bet is not touched here; applyListedTiles() writes it afterwards.
void MeterDetector::registerNewReachedExitPoint(const std::shared_ptr<MeterExitPoint>& exitPoint, const Meter& meter) {
    m_exitPointsRegistered = false;
    m_meterNameToActivationData[meter.getName()] = MeterActivationData{exitPoint, false};
    ReachedExitPointData& reached = m_meterNameToReachedExitPointData[meter.getName()];
    m_reachedDataReset = false;
    reached.reachedExitPointValue = exitPoint->getExitPoint();
    reached.startValue = meter.getStart();
    reached.isNewExitPointReached = true;
    if (meter.getExitPointsSortedByDistanceFromStart().size() == 1) {
        // A meter with one exit point never shows more than it.
        m_meterToFillAmount[meter.getName()] = exitPoint->getExitPoint();
    }
}

void MeterDetector::noteUpdatedMeter(const std::string& meterName, int fill, const ReachedExitPointData* reached) {
    // Kept in name order with one entry per meter, as a map would keep them; the list keeps its
    // storage from spin to spin.
    const auto at = std::lower_bound(m_updatedMetersToSerialise.begin(), m_updatedMetersToSerialise.end(), meterName,
                                     [](const UpdatedMeter& entry, const std::string& name) {
                                         return entry.name < name;
                                     });
    // A second change to the same meter in one spin overwrites the first: from 40, two tiles of
    // +10 leave one entry with 60. A null pointer does not wipe out one that is already known.
    if (at != m_updatedMetersToSerialise.end() && at->name == meterName) {
        at->fill = fill;
        if (reached != nullptr) at->reached = reached;
    } else {
        m_updatedMetersToSerialise.emplace(at, meterName, fill, reached);
    }
}

// The bet is read now and not when the change was noted, because a detection sets it in between.
// The list must end up empty, or the assertion at the next detection's start fails.
void MeterDetector::serialiseUpdatedMeters() {
    for (const UpdatedMeter& updated : m_updatedMetersToSerialise) {
        long long bet = 0;
        if (updated.reached != nullptr) {
            bet = updated.reached->betWhenExitPointReached;
        } else if (const auto reached = m_meterNameToReachedExitPointData.find(updated.name);
                   reached != m_meterNameToReachedExitPointData.end()) {
            bet = reached->second.betWhenExitPointReached;
        }
        m_meterSerialiser.serialise(updated.name, updated.fill, bet);
    }
    m_updatedMetersToSerialise.clear();
}

void MeterDetector::activateMeter(const std::string& meterName) {
    initCurrentBetByExitPoint(meterName);
    activateMeterTransition(meterName);
}

// Works on the meter's reached data alone, so it asserts on an unknown name but does not need the
// meter to be waiting.
void MeterDetector::initCurrentBetByExitPoint(const std::string& meterName) {
    const auto reachedExitPointDataIt = m_meterNameToReachedExitPointData.find(meterName);
    GAME_ASSERT(reachedExitPointDataIt != m_meterNameToReachedExitPointData.cend(),
                "reachedExitPointDataIt != m_meterNameToReachedExitPointData.cend()");
    const long long bet = reachedExitPointDataIt->second.betWhenExitPointReached;
    // 0 means no bet was kept with the exit point; the player's current bet then stays.
    if (bet <= 0) {
        return;
    }
    if (!m_playerProgressManager.getCurrentValidBets().contains(bet)) {
        // The ladder changed since the exit point was reached (a new star level, new settings):
        // the meter's reward must not be lost over it, so it plays at the current bet.
        engine::log(engine::LogLevel::Warn, "MeterDetector",
                    "meter %s was reached at bet %lld, which is no longer a valid bet; the current bet stays",
                    meterName.c_str(), bet);
        return;
    }
    m_playerProgressManager.setPlayerCurrentBetIndexFromBetAmount(bet);
}

// Unlike activateMeter(), this does not bring back the bet of the exit point; the meters play at
// the current bet. The names are gathered first, so the map is not being walked while the
// activations run.
void MeterDetector::activateExitPointReachedMeters() {
    std::vector<std::string> names;
    for (const auto& [meterName, activationData] : m_meterNameToActivationData) {
        names.push_back(meterName);
    }
    for (const std::string& meterName : names) {
        activateMeterTransition(meterName);
    }
}

// The meter must be waiting, or the assertion fails. Its entry stays in the map, marked as
// activated, until utilizeActiveTriggerTransitions() takes it, while the fill goes back to the
// start and is stored right away.
void MeterDetector::activateMeterTransition(const std::string& meterName) {
    const auto activatedMeterDataIt = m_meterNameToActivationData.find(meterName);
    GAME_ASSERT(activatedMeterDataIt != m_meterNameToActivationData.cend(),
                "activatedMeterDataIt != m_meterNameToActivationData.cend()");
    activatedMeterDataIt->second.isActivated = true;
    m_exitPointsRegistered = false;
    resetMeter(meterName);
    const auto reachedExitPointIt = m_meterNameToReachedExitPointData.find(meterName);
    // Checked before the reset below, which would otherwise quietly add an entry for an unknown
    // name.
    GAME_ASSERT(reachedExitPointIt != m_meterNameToReachedExitPointData.cend(),
                "reachedExitPointIt != m_meterNameToReachedExitPointData.cend()");
    resetReachedExitPointValue(meterName);
    serialiseUpdatedMeters();
}

const Meter& MeterDetector::findMeter(const std::string& meterName) const {
    GAME_ASSERT(m_meters != nullptr, "meters should not be Null.");
    const auto found = std::find_if(m_meters->begin(), m_meters->end(),
                                    [&meterName](const Meter& meter) { return meter.getName() == meterName; });
    GAME_ASSERT(found != m_meters->end(), "Meter name doesn't exist in meters container");
    return *found;
}

// Only notes the new fill for the store. A caller has to follow with serialiseUpdatedMeters(), or
// the next detection asserts on the leftover entry.
void MeterDetector::resetMeter(const std::string& meterName) {
    m_exitPointsRegistered = false;
    // Looked up first, so an unknown name asserts before the map access below could create a fill
    // for it.
    const Meter& meter = findMeter(meterName);
    m_meterToFillAmount[meterName] = meter.getStart();
    noteUpdatedMeter(meterName, meter.getStart());
}

// The bet, the start value and the new-exit flag are left alone.
void MeterDetector::resetReachedExitPointValue(const std::string& meterName) {
    m_meterNameToReachedExitPointData[meterName].reachedExitPointValue = 0;
    m_reachedDataReset = false;
}

// Gives each activation out once, since its entry is erased with it; meters that wait without
// being activated stay.
std::vector<TriggerTransition> MeterDetector::utilizeActiveTriggerTransitions() {
    std::vector<TriggerTransition> transitions;
    for (auto it = m_meterNameToActivationData.begin(); it != m_meterNameToActivationData.end();) {
        if (it->second.isActivated) {
            // Built before the erase, because the map entry may hold the last reference to the
            // exit point.
            transitions.push_back(createTriggerTransition(*it->second.exitPoint));
            it = m_meterNameToActivationData.erase(it);
            m_exitPointsRegistered = false;
        } else {
            ++it;
        }
    }
    return transitions;
}

TriggerTransition MeterDetector::createTriggerTransition(const MeterExitPoint& exitPoint) {
    TriggerTransition transition = makeTriggerTransition(exitPoint, -1, exitPoint.getPriority());
    transition.gameMode->addPropertyClones(exitPoint.getGameModeProperties());
    return transition;
}

int MeterDetector::getMeterFillPercent(const std::string& meterName) const {
    GAME_ASSERT(!m_meterToFillAmount.empty(), "m_meterToFillAmount shouldn't be empty when calling this method");
    const auto found = m_meterToFillAmount.find(meterName);
    GAME_ASSERT(found != m_meterToFillAmount.end(), "Wrong Meter");
    return found->second;
}

// True from the registration until the next reset(), and also right after loading a stored fill
// that lies past an exit point.
bool MeterDetector::isNewExitPointReached(const std::string& meterName) const {
    const auto found = m_meterNameToReachedExitPointData.find(meterName);
    GAME_ASSERT(found != m_meterNameToReachedExitPointData.end(), "Wrong Meter Name");
    return found->second.isNewExitPointReached;
}

// The value is written when an exit point is registered and no reset clears it, so it belongs to
// the meter's latest registration.
int MeterDetector::getReachedExitPointStartValue(const std::string& meterName) const {
    const auto found = m_meterNameToReachedExitPointData.find(meterName);
    GAME_ASSERT(found != m_meterNameToReachedExitPointData.end(), "Wrong Meter Name");
    return found->second.startValue;
}

// Answers from the waiting entries, not from the fill: still true after activation, when the fill
// is already back at the start, until the transition has been taken.
bool MeterDetector::isAnyExitPointReached(const std::string& meterName) const {
    return m_meterNameToActivationData.count(meterName) != 0;
}

// Sets values to 0 but keeps the entries, because m_reachedOfMeter points at them.
void MeterDetector::resetMeterNameToReachedExitPointData() {
    for (auto& [meterName, reached] : m_meterNameToReachedExitPointData) {
        reached.betWhenExitPointReached = 0;
        reached.reachedExitPointValue = 0;
        reached.isNewExitPointReached = false;
    }
    m_reachedDataReset = true;
}

// Leaves m_reachedDataReset as it is: bets and reached values may still be set, so the full reset
// stays due.
void MeterDetector::resetIsExitPointReachedFlagForMeters() {
    for (auto& [meterName, reached] : m_meterNameToReachedExitPointData) {
        reached.isNewExitPointReached = false;
    }
}
