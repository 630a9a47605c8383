#include "spin/Spinner.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/SlotTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/meters/IMeterSerialiser.h"
#include "spin/meters/MeterDetector.h"
#include "spin/spinner/IOutcomeStorage.h"
#include "spin/transform/Transformer.h"
#include "spin/wins/StableSort.h"
#include "spin/wins/WinManager.h"

namespace {
constexpr const char* kLogTag = "Spinner";
constexpr size_t kGridNameWidth = 20;
}  // namespace

Spinner::Spinner(GameModeManager& gameModeManager, IOutcomeStorage& outcomeStorage, IMeterSerialiser& meterSerialiser,
                 MeterDetector& meterDetector, IWonJackpotAmountProvider& wonJackpotAmountProvider, bool isGameSpinner)
    : m_gameModeManager(gameModeManager),
      m_outcomeStorage(outcomeStorage),
      m_meterSerialiser(meterSerialiser),
      m_tileGenerator(),
      m_emptySpacer(),
      // The container is built next; the transform manager only keeps its address.
      m_transformManager(m_spinnerStateContainer, gameModeManager),
      m_spinnerStateContainer(m_tileGenerator, m_emptySpacer, gameModeManager, m_stickyTileProcessor,
                              m_transformManager, wonJackpotAmountProvider),
      m_triggerDetector(outcomeStorage),
      m_meterDetector(meterDetector),
      m_tensionDetector(m_spinnerStateContainer),
      m_rubyDetector(outcomeStorage),
      m_stickyTileProcessor(m_tileGenerator, m_spinnerStateContainer),
      m_nudger(m_spinnerStateContainer, m_tileGenerator),
      m_rigger(m_spinnerStateContainer, gameModeManager, m_stickyTileProcessor),

      m_isGameSpinner(isGameSpinner) {
    // Modes are entered again and again; their tables are forgotten with the level.
    m_tileGenerator.setKeepsLoadedTables(true);
    // Spaced reels show the generator's empty place on every spin: the wins are still found on
    // the mode's tables.
    m_spinnerStateContainer.getWinManager().setKnownOtherTile(&m_tileGenerator.getEmptyTile());
    engine::CustomEventListener* listener = engine::CustomEventListener::create(
        GameModeManager::kGameModeChangedEvent, [this](engine::CustomEvent* event) { onGameModeChanged(event); });
    listener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    m_gameModeChangedListener = listener;
}

Spinner::~Spinner() {
    // Listeners of an engine that is gone were dropped with it; ours stays valid until released.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_gameModeChangedListener);
    }
    m_gameModeChangedListener->release();
}

void Spinner::onGameModeChanged(engine::CustomEvent* event) {
    const auto* gameModePointer = static_cast<const GameModePtr*>(event->getUserData());
    GAME_ASSERT(gameModePointer != nullptr && *gameModePointer != nullptr, "Game mode changed without a game mode");
    const GameModePtr gameMode = *gameModePointer;

    const std::vector<SlotTile>& tiles = m_gameModeManager.getCurrentTiles();
    const Row& rows = m_gameModeManager.getCurrentRowCountPerReel();
    const Winlines& winlines = m_gameModeManager.getCurrentWinlines();
    const std::vector<Trigger>& triggers = m_gameModeManager.getCurrentTriggers();

    bool emptySpace = false;
    const GameModePropertyContainer& properties = gameMode->getProperties();
    if (properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow)) {
        emptySpace = properties
                         .getProperty<EmptySpaceAboveAndBelowProperty>(GameModeProperty::Type::EmptySpaceAboveAndBelow)
                         ->getValue();
    }
    m_meterSerialiser.setGameModeName(gameMode->getName());

    m_spinnerStateContainer.getSlotGrid().configure(&rows);
    m_emptySpacer.configure(&winlines, emptySpace);
    m_spinnerStateContainer.getSimulationGrid().configure(&rows);
    m_spinnerStateContainer.getWinManager().setWinlines(&winlines);

    m_triggerDetector.setWinlines(&winlines);
    m_triggerDetector.setTriggers(&triggers);
    // The manager keeps the current mode's meters; the detector gets a non-owning handle.
    const std::shared_ptr<const std::vector<Meter>> meters(std::shared_ptr<const void>(),
                                                           &m_gameModeManager.getCurrentMeters());
    m_meterDetector.setMeters(meters);
    m_tensionDetector.setWinlines(&winlines);
    m_tensionDetector.setTriggers(&triggers);

    if (m_gameModeManager.getLevelDataChangeCount() != m_levelDataChangeCount) {
        // Another level (or the same one given again): its tile lists may sit where the
        // previous level's were.
        m_tileGenerator.forgetLoadedTables();
        m_spinnerStateContainer.getWinManager().forgetModeTables();
        m_triggerDetector.forgetKeptTransitions();
        m_tileListKinds.clear();
        m_levelDataChangeCount = m_gameModeManager.getLevelDataChangeCount();
    }
    m_tileGenerator.setCurrentTiles(&tiles);
    const TileListKinds& kinds = kindsOf(tiles);
    if (kinds.sticky) {
        m_stickyTileProcessor.reset(&rows, &tiles);
    } else {
        m_stickyTileProcessor.resetWithoutStickyTiles(&rows);
    }
    m_modeTileKinds = ModeTileKinds{false, false, false, false, false};
    // The transformation stage reads the manager's active mode; the event names the same one.
    m_modeTileKinds.transformProperty =
        gameMode->hasProperty(GameModeProperty::Type::Transform) ||
        (m_gameModeManager.getActiveTransitionCount() > 0 &&
         m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::Transform));
    m_spinnerStateContainer.getWinManager().setTiles(&tiles, kinds.winTraits);
    m_modeTileKinds.tap = kinds.tap;
    m_modeTileKinds.ruby = kinds.ruby;
    m_modeTileKinds.sticky = kinds.sticky;
    m_modeTileKinds.transformer = kinds.transformer;
    m_summaryTiles = &tiles;
    m_tapTileMask = kinds.tapMask;
    m_rubyTileMask = kinds.rubyMask;
    m_meterTileMask = kinds.meterMask;
    m_summarisesSpinEnd = m_modeTileKinds.tap || m_modeTileKinds.ruby || m_meterTileMask != 0;
    m_nudger.setWinlines(&winlines);

    m_outcomeStorage.setCurrentGameMode(gameMode);
    m_isConfigured = true;
}

const Spinner::TileListKinds& Spinner::kindsOf(const std::vector<SlotTile>& tiles) {
    for (const TileListKinds& known : m_tileListKinds) {
        if (known.tiles == &tiles) return known;
    }
    TileListKinds& kinds = m_tileListKinds.emplace_back();
    kinds.tiles = &tiles;
    for (const SlotTile& tile : tiles) {
        kinds.tap = kinds.tap || tile.extraFlags.tapTileExtraFlag != nullptr;
        kinds.ruby = kinds.ruby || tile.extraFlags.rubyExtraFlag != nullptr;
        kinds.sticky = kinds.sticky || tile.extraFlags.stickyExtraFlag != nullptr;
        kinds.transformer = kinds.transformer || tile.extraFlags.transformerExtraFlag != nullptr;
    }
    kinds.winTraits = WinManager::traitsOf(tiles);
    // Spaced reels show the generator's empty place on every spin: known to the summary too.
    const SlotTile* empty = &m_tileGenerator.getEmptyTile();
    kinds.tapMask = GridTileSummary::maskOf(&tiles, [](const SlotTile& tile) { return tile.extraFlags.tapTileExtraFlag != nullptr; }, empty);
    kinds.rubyMask = GridTileSummary::maskOf(&tiles, [](const SlotTile& tile) { return tile.extraFlags.rubyExtraFlag != nullptr; }, empty);
    kinds.meterMask = GridTileSummary::maskOf(
        &tiles, [](const SlotTile& tile) { return tile.extraFlags.affectedMetersExtraFlag != nullptr; }, empty);
    return kinds;
}

void Spinner::spin(const SpinInputData& input) {
    GAME_ASSERT(m_isConfigured, "Spin before the first game mode change");
    m_spinInputData = input;
    onSpinStarting();
    detectRewards();
    // Only cascade modes step again; the others skip the step's set-up.
    if (m_gameModeManager.isPopAndDropEnabledForCurrentGameMode()) {
        popAndDrop();
    } else {
        m_cascadeStepCount = 0;
    }
    onSpinEnding();
}

void Spinner::onSpinStarting() {
    const RigType rigType = m_spinInputData->getRigType();
    m_emptySpacer.setAlignToFirstWinline(rigType != RigType::NONE);
    SimulationGrid& simulationGrid = m_spinnerStateContainer.getSimulationGrid();
    simulationGrid.generateOutcome(m_spinnerStateContainer.getSlotGrid());
    if (m_gameModeManager.isAnyNudgeTileDefined()) {
        m_nudger.applyNudging();
        m_nudgerClearedForReels = -1;
        m_spinnerStateContainer.getSimulationGrid().extractSlotGrid(m_spinnerStateContainer.getSlotGrid());
    } else if (m_nudgerClearedForReels != m_spinnerStateContainer.getSlotGrid().getReelsCount()) {
        // Only nudging changes the directions: once cleared for this grid they stay cleared.
        m_nudger.reset();
        m_nudgerClearedForReels = m_spinnerStateContainer.getSlotGrid().getReelsCount();
    }
    m_stickyTileProcessor.applyExistingStickies();
    // Only nudges, stickies, rigging and transformations change a drawn grid before its wins; a
    // transformation records every place it turns, so the draw stands for every other place.
    m_outcomeAsGenerated = !m_isGameSpinner && !m_gameModeManager.isAnyNudgeTileDefined() && !m_modeTileKinds.sticky &&
                           simulationGrid.getGeneratedTileIndexes() != nullptr;
    if (m_isGameSpinner) {
        m_rigger.reset();
        if (rigType != RigType::NONE) m_rigger.applyRigging(rigType);
        m_tensionDetector.detectTension(m_spinnerStateContainer.getSlotGrid());
    }
    m_spinnerStateContainer.getWinManager().reset();
}

void Spinner::detectRewards() {
    Transformer& transformer = m_spinnerStateContainer.getTransformer();
    WinManager& winManager = m_spinnerStateContainer.getWinManager();
    if (!m_modeTileKinds.transformer && !m_modeTileKinds.transformProperty) {
        // Nothing can turn a tile in this mode: no evaluation before the transformation and no
        // draw, exactly what the transformation stage finds for it.
        transformer.clearTransformerTiles();
        transformer.reset();
        calculateWins();
        return;
    }
    if (m_modeTileKinds.transformer) {
        transformer.detectTransformerTiles();
    } else {
        transformer.clearTransformerTiles();
    }
    if (m_transformManager.isAnyTransformerTile() && transformer.hasAnyWinDependentTransformerTile()) {
        winManager.checkForWin(m_spinnerStateContainer.getSlotGrid(), m_spinInputData->getBet());
    }
    m_transformManager.transform(winManager.getWinData());
    calculateWins();
}

void Spinner::calculateWins() {
    if (m_isGameSpinner) {
        GAME_ASSERT(m_spinInputData->getRewardMultiplier() >= 1, "Reward multiplier shouild be >= 1.");
        m_spinnerStateContainer.getSimulationGrid().normaliseGrid();
    }
    WinManager& winManager = m_spinnerStateContainer.getWinManager();
    // Only the spin's first evaluation can see the grid as drawn: a cascade's refill changes it.
    if (std::exchange(m_outcomeAsGenerated, false)) {
        // Nothing but the transformation has touched the grid since it was drawn, and that only
        // at the places it lists: the drawn tiles' indexes stand for the rest.
        const TurnedTilePositions& turned =
            m_spinnerStateContainer.getTransformer().getTransformedTilePositionContainer();
        winManager.setKnownTileIndexes(m_spinnerStateContainer.getSimulationGrid().getGeneratedTileIndexes(),
                                       m_tileGenerator.getCurrentTiles(), turned.empty() ? nullptr : &*turned.begin(),
                                       turned.size());
    }
    winManager.calculate(m_spinnerStateContainer.getSlotGrid(), m_spinInputData->getRewardMultiplier(),
                         m_spinInputData->getBet());
    if (winManager.isWinOccurred()) {
        if (!winManager.getExpandedTileContainer().empty()) {
            m_spinnerStateContainer.getSimulationGrid().addExpandedPropertiesForExpandedTiles(
                winManager.getExpandedTileContainer());
        }
        m_outcomeStorage.addWin(winManager.getWinData());
    }
}

void Spinner::popAndDrop() {
    m_cascadeStepCount = 0;
    if (!m_gameModeManager.isPopAndDropEnabledForCurrentGameMode()) return;
    while (m_spinnerStateContainer.getWinManager().isWinOccurred()) {
        if (m_cascadeStepCount == m_maxCascadeSteps) {
            // Refills that always win would never end the spin; the outcome keeps what the last
            // evaluation found.
            engine::log(engine::LogLevel::Warn, kLogTag, "cascade stopped after %d steps while still winning",
                        m_maxCascadeSteps);
            break;
        }
        ++m_cascadeStepCount;
        if (m_isGameSpinner) m_spinnerStateContainer.storeState();
        SimulationGrid& simulationGrid = m_spinnerStateContainer.getSimulationGrid();
        simulationGrid.removeReplacedByMysteryAndReplacedByTransformProperties();
        simulationGrid.popAndDropTiles(m_spinnerStateContainer.getWinManager().getWonTilePositionSet());
        simulationGrid.extractSlotGrid(m_spinnerStateContainer.getSlotGrid());
        detectRewards();
    }
}

void Spinner::extractTapTiles() {
    m_tapTilePositions.clear();
    if (!m_modeTileKinds.tap) return;
    m_spinnerStateContainer.getSlotGrid().appendPositionsWhere(
        [](const SlotTile& tile) { return tile.extraFlags.tapTileExtraFlag != nullptr; }, m_tapTilePositions);
}

void Spinner::detectMeters() { detectMeters(true); }

void Spinner::detectMeters(bool mayShowAffectingTiles) {
    m_meterDetector.reset();
    // The current mode's own properties decide; the event's game mode is the manager's current one.
    if (m_gameModeManager.getCurrentMeters().empty()) return;
    m_meterDetector.detectMeterTriggers(m_spinnerStateContainer.getSlotGrid(), mayShowAffectingTiles);
}

void Spinner::onSpinEnding() {
    if (m_summarisesSpinEnd) {
        onSummarisedSpinEnding();
        return;
    }
    extractTapTiles();
    if (m_modeTileKinds.sticky) m_stickyTileProcessor.detectNewStickyTiles();
    const SlotGrid& grid = m_spinnerStateContainer.getSlotGrid();
    if (m_modeTileKinds.ruby) m_rubyDetector.detectRubies(grid);
    // No walk of its own for the triggers, but the win evaluation's may tell them where to look.
    m_triggerDetector.detectTriggers(grid, summariseFromLastWins() ? &m_gridTileSummary : nullptr);
    detectMeters();
}

bool Spinner::summariseFromLastWins() {
    // The last win evaluation read the grid as it ends the spin (nothing changes it after): where
    // it read every place as a tile of this set, it has made the walk already.
    const WinDetector& winDetector = m_spinnerStateContainer.getWinManager().getWinDetector();
    uint64_t shown = 0;
    if (winDetector.getTiles() != m_summaryTiles || !winDetector.getLastShownTiles(shown)) {
        return false;
    }
    size_t placeCount = 0;
    const uint8_t* placeTiles = winDetector.getLastPlaceTiles(placeCount);
    m_gridTileSummary.setShown(m_summaryTiles, shown, &m_tileGenerator.getEmptyTile(), placeTiles, placeCount);
    return true;
}

void Spinner::onSummarisedSpinEnding() {
    // The detectors only read the grid: one walk tells which of them can find anything.
    const SlotGrid& grid = m_spinnerStateContainer.getSlotGrid();
    if (!summariseFromLastWins()) {
        m_gridTileSummary.summarise(grid, m_summaryTiles, &m_tileGenerator.getEmptyTile());
    }
    if (m_gridTileSummary.mayShow(m_tapTileMask)) {
        if (m_gridTileSummary.listsPlaces()) {
            m_tapTilePositions.clear();
            grid.appendPositionsOfPlaces(m_gridTileSummary.placesShowing(m_tapTileMask), m_tapTilePositions);
        } else {
            extractTapTiles();
        }
    } else {
        m_tapTilePositions.clear();
    }
    if (m_modeTileKinds.sticky) m_stickyTileProcessor.detectNewStickyTiles();
    if (m_modeTileKinds.ruby && m_gridTileSummary.mayShow(m_rubyTileMask)) {
        if (m_gridTileSummary.listsPlaces()) {
            m_rubyDetector.detectRubiesAt(grid, m_gridTileSummary.placesShowing(m_rubyTileMask));
        } else {
            m_rubyDetector.detectRubies(grid);
        }
    }
    m_triggerDetector.detectTriggers(grid, &m_gridTileSummary);
    if (m_gridTileSummary.mayShow(m_meterTileMask) && m_gridTileSummary.listsPlaces()) {
        m_meterDetector.reset();
        if (m_gameModeManager.getCurrentMeters().empty()) return;
        m_meterDetector.detectMeterTriggersAt(grid, m_gridTileSummary.placesShowing(m_meterTileMask));
        return;
    }
    detectMeters(m_gridTileSummary.mayShow(m_meterTileMask));
}

void Spinner::removeReplacedByMysteryAndReplacedByTransformProperties() {
    m_spinnerStateContainer.getSimulationGrid().removeReplacedByMysteryAndReplacedByTransformProperties();
}

std::string Spinner::getGridTileNames() const {
    const SlotGrid& grid = m_spinnerStateContainer.getSlotGrid();
    std::string text;
    for (int row = 0; row < grid.getMaxRows(); ++row) {
        if (row > 0) text += '\n';
        // Only the row number goes through the format; names are appended as data.
        char label[32];
        std::snprintf(label, sizeof label, "row %d ", row + 1);
        text += label;
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            if (row >= grid.getRowsCountForReel(reel)) continue;
            const SlotTile* tile = grid.getSlotTile(TilePosition(reel, row));
            std::string name = tile != nullptr ? tile->name : std::string();
            name.resize(kGridNameWidth, ' ');
            text += name;
        }
    }
    return text;
}

std::vector<TriggerTransition> Spinner::getTriggerTransitions() const {
    std::vector<TriggerTransition> transitions;
    appendTriggerTransitions(transitions);
    return transitions;
}

void Spinner::appendFiredTransitions(std::vector<TriggerTransition>& transitions) const {
    std::vector<TriggerTransition> meterTransitions = m_meterDetector.utilizeActiveTriggerTransitions();
    // Nearly every spin fires nothing: then there is nothing to gather or sort.
    if (m_triggerDetector.getTriggerTransitions().empty() && meterTransitions.empty()) {
        return;
    }
    const size_t first = transitions.size();
    const std::vector<TriggerTransition>& fired = m_triggerDetector.getTriggerTransitions();
    transitions.insert(transitions.end(), fired.begin(), fired.end());
    transitions.insert(transitions.end(), std::make_move_iterator(meterTransitions.begin()),
                       std::make_move_iterator(meterTransitions.end()));
    // A stable sort of a few entries in place, with no buffer taken from the heap.
    win_sort_detail::stableSort(
        transitions.begin() + static_cast<std::ptrdiff_t>(first), transitions.end(),
        [](const TriggerTransition& a, const TriggerTransition& b) { return a.priority > b.priority; });
}

void Spinner::setTeaserStripMultiplier(double multiplier) {
    m_tileGenerator.setTeaserStripMultiplier(multiplier);
    m_tileGenerator.setCurrentTiles(&m_gameModeManager.getCurrentTiles());
}

void Spinner::onSceneEnter() { m_rigger.reset(); }

void Spinner::setSpecialisedPathsEnabled(bool enabled) {
    m_spinnerStateContainer.getSimulationGrid().setOneRowGenerationEnabled(enabled);
    m_spinnerStateContainer.getWinManager().setPlainEvaluationEnabled(enabled);
}
