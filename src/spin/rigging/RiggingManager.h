#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "spin/rigging/RigOption.h"
#include "spin/rigging/RigType.h"
#include "spin/rigging/RiggingConfiguration.h"
#include "spin/rigging/RiggingParser.h"
#include "store/SpecialOfferType.h"

namespace engine {
class EventListener;
class KeyValueStore;
}  // namespace engine

class PlayerProgressManager;
class PlayerTypeManager;

// Decides before every spin whether the spin is rigged, with which rig type and which special
// offer goes with it. Two kinds of rigging exist: low-coins rigging for players who never bought
// anything, in their first days, while their credits lie in a configured range; and spin-number
// rigging, where each configured range of session spins opens once per app run at a random spin
// of its first half, within the day limits (days since installation, sessions per 24-hour
// window, a per-spin chance) or during the first-time user experience. Low-coins rigging wins
// when both apply. Casino players are never rigged.
//
// The configuration is read once, from the app's own "data/RiggingData.json" under the resource
// root: downloaded bundle folders on the search paths cannot replace it.
//
// A session starts at construction and on every "APP_COMES_FOREGROUND". Both managers must
// outlive this one. Main thread only.
class RiggingManager {
public:
    static constexpr const char* kRiggingDataFile = "data/RiggingData.json";
    static constexpr const char* kPerDaySessionCountKey = "PER_DAY_SESSION_COUNT_FOR_RIGGING";
    static constexpr const char* kPerDaySessionStartTimestampKey = "PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING";
    static constexpr float m_rigRangeRatioSelector = 0.5f;

    RiggingManager(const PlayerProgressManager& playerProgressManager, const PlayerTypeManager& playerTypeManager);
    ~RiggingManager();
    RiggingManager(const RiggingManager&) = delete;
    RiggingManager& operator=(const RiggingManager&) = delete;

    RiggingConfiguration loadRiggingConfiguration() const;
    const RiggingConfiguration& getRiggingConfiguration() const { return m_riggingConfiguration; }

    void startSession();
    void startSpin();
    // The current spin's state again, without counting a spin or clearing the offer type.
    void setRiggingState();

    bool isRiggingEnabledForCurrentSpin() const;
    RigType getRigType() const;
    SpecialOfferType getRiggedSpecialOfferType() const;
    // The offer chosen for this spin has been shown; the after-spin offer command clears it.
    void setRiggedSpecialOfferType(SpecialOfferType type) { m_riggedSpecialOfferType = type; }
    // After a spin that was actually rigged: the options covering this session spin are used up.
    void removeRiggedOption();

    int getSessionSpinCount() const { return m_sessionSpinCount; }
    int getPerDaySessionCount() const { return m_perDaySessionCount; }
    const std::vector<RigOption>& getRigOptionContainer() const { return m_rigOptionContainer; }
    bool isLowCoinsRiggingEnabled() const { return m_isLowCoinsRiggingEnabled; }
    bool isSpinNumberRiggingEnabled() const { return m_isSpinNumberRiggingEnabled; }

    static int64_t getCurrentTimestamp();
    static bool isSessionInNewDay(int64_t current, int64_t stored);
    static int getRandomNumberInRangeBySelector(const RiggingRange& range);

private:
    void generateRigOptionContainer();
    void setLowCoinsRiggingState();
    void setSpinNumberRiggingState();
    bool isRigLimitCheckPassed() const;
    bool isDayLimitCheckPassed(const SpinBasedRiggingDatum& spinBasedDatum) const;

    const PlayerProgressManager& m_playerProgressManager;
    const PlayerTypeManager& m_playerTypeManager;
    RiggingParser m_parser;
    RiggingConfiguration m_riggingConfiguration;
    engine::KeyValueStore* m_keyValueStore;
    int m_sessionSpinCount = 0;
    int m_perDaySessionCount = 0;
    std::vector<RigOption> m_rigOptionContainer;
    SpecialOfferType m_riggedSpecialOfferType = SpecialOfferType::NONE;
    RigType m_rigType = RigType::TRIGGER;
    bool m_isLowCoinsRiggingEnabled = false;
    bool m_isSpinNumberRiggingEnabled = false;
    engine::RefPtr<engine::EventListener> m_foregroundListener;
};
