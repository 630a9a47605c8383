#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spin/SpinInputData.h"
#include "spin/TilePosition.h"
#include "spin/detectors/GridTileSummary.h"
#include "spin/detectors/RubyDetector.h"
#include "spin/detectors/TensionDetector.h"
#include "spin/detectors/TriggerDetector.h"
#include "spin/features/Nudger.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/meters/MeterDetector.h"
#include "spin/random/TileGenerator.h"
#include "spin/rigging/Rigger.h"

#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/sticky/StickyTileProcessor.h"
#include "spin/transform/TransformManager.h"
#include "spin/transitions/TriggerTransition.h"

class GameModeManager;
class IMeterSerialiser;
class IOutcomeStorage;
class IWonJackpotAmountProvider;
namespace engine {
class CustomEvent;
class EventListener;
}  // namespace engine

// Computes one spin end to end in a fixed order and reconfigures itself on every game-mode
// change ("GAME_MODE_CHANGED_EVENT", fixed priority 1, from construction to destruction).
// The game's spinner also rigs, detects tension, checks the reward multiplier, normalises the
// grid and keeps the state before every cascade step for the view; a simulation spinner does
// none of these.
class Spinner {
public:
    // Cascades stop after this many refills even while they keep winning.
    static constexpr int kDefaultMaxCascadeSteps = 100;

    Spinner(GameModeManager& gameModeManager, IOutcomeStorage& outcomeStorage, IMeterSerialiser& meterSerialiser,
            MeterDetector& meterDetector, IWonJackpotAmountProvider& wonJackpotAmountProvider, bool isGameSpinner);
    ~Spinner();
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;

    void spin(const SpinInputData& input);

    void onSpinStarting();
    void detectRewards();
    void calculateWins();
    void popAndDrop();
    void extractTapTiles();
    void detectMeters();
    void onSpinEnding();

    void removeReplacedByMysteryAndReplacedByTransformProperties();
    const std::vector<TilePosition>& getTapTilePositionsContainer() const { return m_tapTilePositions; }
    // One line per row ("row 1 ", ...), each name padded or cut to 20 characters.
    std::string getGridTileNames() const;
    // Trigger transitions, then meter transitions, larger priority numbers first; ties keep
    // that order.
    std::vector<TriggerTransition> getTriggerTransitions() const;
    // The same, appended to `transitions`: a caller asking every spin keeps one list's room.
    void appendTriggerTransitions(std::vector<TriggerTransition>& transitions) const {
        // Nearly every spin fires nothing and leaves no meter that could be active.
        if (m_triggerDetector.getTriggerTransitions().empty() && m_meterDetector.getMeterNameToActivationData().empty()) {
            return;
        }
        appendFiredTransitions(transitions);
    }
    void setTeaserStripMultiplier(double multiplier);
    void onSceneEnter();

    void setMaxCascadeSteps(int steps) { m_maxCascadeSteps = steps; }
    // Off: every spin takes the general steps where plain modes have shorter ones (one-pass
    // generation of one-row reels, win tables per mode). Both give the same spins; tests
    // compare them.
    void setSpecialisedPathsEnabled(bool enabled);
    int getCascadeStepCount() const { return m_cascadeStepCount; }

    const TileGenerator& getTileGenerator() const { return m_tileGenerator; }
    const TriggerDetector& getTriggerDetector() const { return m_triggerDetector; }
    const StickyTileProcessor& getStickyTileProcessor() const { return m_stickyTileProcessor; }
    // Per reel, how the last spin nudged it (none for every reel before the first spin).
    const std::vector<ReelNudgeDirection>& getReelNudgeDirections() const { return m_nudger.getNudgingDirections(); }
    TensionDetector& getTensionDetector() { return m_tensionDetector; }
    const Rigger& getRigger() const { return m_rigger; }
    MeterDetector& getMeterDetector() const { return m_meterDetector; }
    SpinnerStateContainer& getSpinnerStateContainer() { return m_spinnerStateContainer; }
    const SpinnerStateContainer& getSpinnerStateContainer() const { return m_spinnerStateContainer; }

private:
    // appendTriggerTransitions once a trigger fired or a meter may be active.
    void appendFiredTransitions(std::vector<TriggerTransition>& transitions) const;
    void onGameModeChanged(engine::CustomEvent* event);
    // detectMeters, told whether the grid may show a meter-affecting tile at all.
    void detectMeters(bool mayShowAffectingTiles);
    // The grid's summary taken from the last win evaluation, when it read this grid's every place.
    bool summariseFromLastWins();
    // onSpinEnding in modes with tap, ruby or meter tiles: the grid's summary first.
    void onSummarisedSpinEnding();

    GameModeManager& m_gameModeManager;
    IOutcomeStorage& m_outcomeStorage;
    IMeterSerialiser& m_meterSerialiser;
    TileGenerator m_tileGenerator;
    EmptySpacer m_emptySpacer;
    TransformManager m_transformManager;
    SpinnerStateContainer m_spinnerStateContainer;
    TriggerDetector m_triggerDetector;
    MeterDetector& m_meterDetector;
    TensionDetector m_tensionDetector;
    RubyDetector m_rubyDetector;
    StickyTileProcessor m_stickyTileProcessor;
    Nudger m_nudger;
    Rigger m_rigger;

    bool m_isGameSpinner;
    // Which rare tiles the current game mode has at all. Every tile on its grid is one of the
    // mode's tiles (or the empty tile), so a detector looking for a tile kind the mode lacks
    // would find nothing and is not asked.
    struct ModeTileKinds {
        bool tap = true;
        bool ruby = true;
        bool sticky = true;
        bool transformer = true;
        bool transformProperty = true;  // the mode's own transform property
    };
    ModeTileKinds m_modeTileKinds;
    // The mode's tiles of each kind the end of a spin looks for, as GridTileSummary masks, and
    // the summary of the final grid, so that a detector whose tiles the grid lacks is not asked.
    const std::vector<SlotTile>* m_summaryTiles = nullptr;
    uint64_t m_tapTileMask = 0;
    uint64_t m_rubyTileMask = 0;
    uint64_t m_meterTileMask = 0;
    bool m_summarisesSpinEnd = false;
    // What the two blocks above read of each tile list of the level, worked out at its first
    // game mode change and kept with the level (modes are entered again and again).
    struct TileListKinds {
        const std::vector<SlotTile>* tiles = nullptr;
        bool tap = false;
        bool ruby = false;
        bool sticky = false;
        bool transformer = false;
        WinManager::TileSetTraits winTraits;
        uint64_t tapMask = 0;
        uint64_t rubyMask = 0;
        uint64_t meterMask = 0;
    };
    const TileListKinds& kindsOf(const std::vector<SlotTile>& tiles);
    std::vector<TileListKinds> m_tileListKinds;
    GridTileSummary m_gridTileSummary;
    std::vector<TilePosition> m_tapTilePositions;
    engine::EventListener* m_gameModeChangedListener = nullptr;
    std::optional<SpinInputData> m_spinInputData;
    bool m_isConfigured = false;
    unsigned long long m_levelDataChangeCount = 0;
    // The reel count the nudger's directions were last cleared for; -1 after a nudge.
    int m_nudgerClearedForReels = -1;
    // The slot grid still shows the tiles as the one-row generation drew them but at the places
    // the transformation lists (this spin's first evaluation has not run yet).
    bool m_outcomeAsGenerated = false;
    int m_maxCascadeSteps = kDefaultMaxCascadeSteps;
    int m_cascadeStepCount = 0;
};
