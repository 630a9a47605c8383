#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "gamescene/GridStatus.h"
#include "gamescene/StickyTileAndSpinItemPairData.h"
#include "gamescene/StickyTileViewManager.h"
#include "gamescene/TilePositionProvider.h"
#include "levelassets/TileAnimationManager.h"
#include "spin/TilePosition.h"
#include "spin/tiles/SimulationTile.h"

class ExpandedTile;
class GridAnimationManager;
class LevelReelAnimationManager;
class SlotGridStructure;
class SoundEngine;
class SpinItem;
class SpinItemFactory;
class SpinLine;
class SpinSettingsManager;
class Spinner;
class WinAnimationsManager;
struct LevelAssetsData;
struct SlotTileView;
struct TileBorderAnimationData;

namespace engine {
class Action;
class ClippingNode;
class CustomEvent;
class Event;
class EventListener;
class SkeletonNode;
class Touch;
}  // namespace engine

// The reel grid as one view. It holds the reels, owns the seven animation layers that sit over
// them, starts a spin, stops the reels one after another on the outcome the spinner computed
// before they moved (3 s apart from the reel after a near-trigger, with the tension animation),
// fast-stops them on the player's second press, bounces the symbols that land with a "Scale"
// stop effect, and posts "SPIN_ENDED_EVENT" once the whole grid rests.
//
// A reel that was told to stop and has not reported its landing after kStuckReelTimeout is
// completed here, so one lost event cannot keep the level from ever spinning again; the
// diagnostics of the hang go out once as a non-fatal error.
class GridLayer : public engine::Layer {
public:
    static constexpr const char* kSpinEndedEvent = "SPIN_ENDED_EVENT";
    static constexpr const char* kGridTouchedEvent = "GRID_TOUCHED_EVENT";
    static constexpr float kTensionSequenceDelay = 3.0f;
    static constexpr float kFastStopDelay = 0.001f;
    static constexpr float kNudgeDelay = 0.001f;
    static constexpr int kNoSpinLogThreshold = 500;
    static constexpr float kStuckReelTimeout = 5.0f;
    static constexpr float kStencilLineWidth = 2.0f;
    // A single expansion's copies fly this long per row; its tick sounds this far apart.
    static constexpr float kExpandSingleSecondsPerRow = 0.2f;
    // Lets the expansion command start before the reel-high animation is made.
    static constexpr float kExpandNonSingleDelay = 0.01f;
    static constexpr const char* kTransformAnimationName = "tile-transform";
    static constexpr const char* kTransformReplaceEvent = "NextAnimationEvent";

    using SkeletonAnimations = std::vector<engine::SkeletonNode*>;
    using PositionCompletion = std::function<void(const TilePosition&)>;

    // --- Life cycle -------------------------------------------------------------------------
    // Starts the reels' idle animations, then init; null when init fails. Every reference must
    // outlive the layer.
    static GridLayer* create(std::shared_ptr<SlotGridStructure> slotGridStructure,
                             const std::vector<SpinLine*>& spinLines, GridAnimationManager& gridAnimationManager,
                             WinAnimationsManager& winAnimationsManager, Spinner& spinner, SoundEngine& soundEngine,
                             const LevelAssetsData& levelAssetsData, std::shared_ptr<SpinItemFactory> spinItemFactory,
                             LevelReelAnimationManager& levelReelAnimationManager,
                             const SpinSettingsManager& spinSettingsManager);
    bool init() override;
    void initializeAnimationLayers();
    void addStencilToAnimationLayerWithOversizedTileBorderShift(engine::ClippingNode* animationsLayer,
                                                                float shift) const;

    // --- Spin flow --------------------------------------------------------------------------
    void startSpin();
    void fastStopAllReels();
    GridStatus getGridStatus() const { return m_gridStatus; }
    void postLogIfNoSpin();
    void addStickyTileViews(bool fromSlotTile);
    void clearStickyTileContainer();
    void updateCurrentXpPerRuby(int64_t xpPerRuby);

    // --- Grid lookups -----------------------------------------------------------------------
    SpinItem* getSpinItem(int reel, int row) const;
    SpinItem* getSpinItemAtPosition(const TilePosition& position) const;
    bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const;
    bool isLocationInGridBoundingBox(const engine::Vec2& worldLocation) const;
    const engine::Size& getCellSize() const { return m_cellSize; }
    engine::Vec2 getWorldPositionFromSlotGridLayer(const TilePosition& position) const;
    engine::Vec2 getInvertedGridPosition(int reel, int row) const;
    engine::Vec2 getStackedTileCoordinatesInGrid(const TilePosition& position, int height) const;

    // --- Steps of the spin (scheduler callbacks and sequence calls) ---------------------------
    void onStartSpin();
    void startRegularSpin();
    void startCascadingSpin();
    void resetSpinningChecker();
    void regularStopSpin(float dt);
    void fastStopSpin(float dt);
    void stopSpin(float dt);
    float getDelayBetweenEachReelStopping() const;
    bool isTensionSequenceEnabled(int reel);
    int getMaxInvisibleReelHeightForGrid() const;
    void onSpinlineStopped(int reel);
    void playTensionSequenceAnimation();
    void stopTensionSequenceAnimationAndSFX();
    void playTensionSequenceFinishSfx();
    void playTensionSequenceOnNextReel();
    void runScaleOnReelStop(int reel, std::function<void()> completion);
    std::vector<SpinItem*> getScaleOnReelStopSpinItems(int reel) const;
    void onReelStopScaleCompleted();
    void endSpin();
    void runNudgeActions(std::function<void()> completion);
    engine::Action* getReelNudgeAction();

    // --- Expansions (the outcome's expanded tiles, as the win manager holds them) -----------
    engine::Action* getExpansionAction();
    std::vector<engine::Action*> getExpandSingleTileAction(SpinItem* spinItem, SpinLine* spinLine,
                                                           const ExpandedTile& expandedTile);
    std::vector<engine::Action*> getExpandNonSingleTileAction(SpinItem* spinItem, SpinLine* spinLine,
                                                              ExpandedTile expandedTile);
    void expandNonSingleTile(SpinItem* spinItem, SpinLine* spinLine, ExpandedTile expandedTile);
    std::string getMultiplierPostfixForExpandedTile(const TilePosition& position) const;
    void playExpansionSound(int tileId, const std::string& soundName);
    bool isUnderExpandedTile(const TilePosition& position) const;
    bool isUnderExpandedNonSingleTile(const TilePosition& position) const;
    const std::vector<ExpandedTile>& getExpandedTiles() const;

    // --- Transforms, pop-and-drop, reel backgrounds ---------------------------------------------
    void playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                        PositionCompletion completion);
    engine::SkeletonNode* createPositionTransformSkeletonAnimation(const TilePosition& position) const;
    engine::Vec2 getTransformSkeletonAnimationPosition(const TilePosition& position, const SpinItem* spinItem) const;
    void playPositionTransformSfx() const;
    void replaceNonStackedSpinItemAtPosition(const SimulationTile& simulationTile, const TilePosition& position);
    void popAndDropSpinLine(const std::pair<int, std::vector<TilePosition>>& reelAndPositions,
                            std::function<void()> completion) const;
    engine::Action* getSpinlineBgUpdateAction(const std::string& gameModeName) const;

    // --- Banner offset --------------------------------------------------------------------------
    // The banner manager discards before each adjustment, so offsets never add up.
    void adjustForBannerView(const engine::Vec2& offset);
    void discardBannerViewAdjustment();
    void onExit() override;
    const engine::Vec2& getBannerViewAdjustment() const { return m_bannerViewAdjustment; }

    // --- Tile animations ------------------------------------------------------------------------
    // Before every spin: no animation, hidden item or tile sound outlives it.
    void clearAnimationsAndStopSounds();
    void stopCustomSounds();
    void stopAllExpansionSounds();
    void showCustomAnimationTileInBackground();
    void hideAllWonTileAnimations();
    void hideAllTriggeredTileAnimations();
    void displayLevelWinAnimation();
    void displayTileSpineAnimations(const std::vector<TilePosition>& positions, bool loop);
    void displayMultiplierTileSpineAnimations(const std::vector<TilePosition>& positions);
    void displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions, std::function<void()> completion);
    void setAnimationCompleteListener(const SkeletonAnimations& animations, std::function<void()> completion) const;
    void displayWonTileProgrammaticAnimations(const std::vector<TilePosition>& positions);
    void displayTriggeredTileProgrammaticAnimations(const std::vector<TilePosition>& positions);
    void displayWonTileBorderAnimations(const std::vector<TilePosition>& positions);
    // Through the triggered-tile manager, so hiding triggered animations removes these too.
    void displayTriggeredTileBorderAnimations(const std::vector<TilePosition>& positions);
    // The caller hides the item itself; the set holds it until the next clearing.
    void addCustomAnimationTileInBackground(SpinItem* spinItem);
    engine::Node* getTileSpineAnimationLayer(const SpinItem* spinItem, const TilePosition& position) const;
    engine::Vec2 getCustomAnimationPosition(const TilePosition& position, const SpinItem* spinItem) const;
    engine::Node* getTapTileAnimationLayerMutator();
    engine::Vec2 getTapTileAnimationPosition(const TilePosition& position, const SimulationTile& simulationTile) const;

    // Steps of the displays.
    SkeletonAnimations createTileSpineAnimations(SpinItem* spinItem, const std::string& fileName,
                                                 const TilePosition& position, bool loop) const;
    SkeletonAnimations createMultiplierTileSpineAnimations(SpinItem* spinItem, const TilePosition& position) const;
    SkeletonAnimations createSpinItemSectionAnimations(const SpinItem* spinItem, const engine::Vec2& position,
                                                       const std::string& fileName, engine::Node* layer, int zOrder,
                                                       const std::string& animationName, bool loop) const;
    void playCustomAnimationSfx(int tileId, const SlotTileView& tileView);
    std::vector<SpinItem*> getNonExpendedSpinItemContainer(const std::vector<TilePosition>& positions) const;
    std::vector<TilePosition> filterExpendedTilePositions(const std::vector<TilePosition>& positions) const;
    std::vector<SpinItem*> getSpinItemContainerByTilePositions(const std::vector<TilePosition>& positions) const;
    void displayBorderAnimations(const std::vector<TilePosition>& positions, TileAnimationManager& manager);
    std::vector<TileBorderAnimationData> getTileBorderAnimationDataContainer(
        const std::vector<TilePosition>& positions) const;

    bool isCustomAnimationTileInBackground(SpinItem* spinItem) const {
        return m_customAnimationTilesInBackground.count(spinItem) > 0;
    }
    const std::set<SpinItem*>& getCustomAnimationTilesInBackground() const {
        return m_customAnimationTilesInBackground;
    }
    const std::vector<int>& getCustomAnimationSoundIds() const { return m_customAnimationSoundIds; }
    const std::deque<int>& getExpansionSoundIds() const { return m_expansionSoundIds; }
    TileAnimationManager& getWonTileAnimationManager() { return m_wonTileAnimationManager; }
    TileAnimationManager& getTriggeredTileAnimationManager() { return m_triggeredTileAnimationManager; }

    // --- Diagnostics ------------------------------------------------------------------------
    void postSpinLineStoppingActionSequenceCrashlyticsCustomLog(const std::string& note) const;
    void postEventErrorLog();
    std::string getErrorLog() const;
    std::string getReelCompleteStopLog(int reel) const;
    std::string getReelEventDispatchedLog(int reel) const;
    std::string getReelReachedToDestinationLog(int reel) const;
    // A reel told to stop that never landed: complete it and say so once a spin.
    void completeStuckReel(int reel);

    // --- Layers -----------------------------------------------------------------------------
    engine::ClippingNode* getTileAnimationLayer() const { return m_tileAnimationLayer; }
    engine::ClippingNode* getTileSpineAnimationLayer() const { return m_tileSpineAnimationLayer; }
    engine::ClippingNode* getTransformPositionAnimationLayer() const { return m_transformPositionAnimationLayer; }
    engine::ClippingNode* getTapTileAnimationLayer() const { return m_tapTileAnimationLayer; }
    engine::Layer* getTileBorderAnimationLayer() const { return m_tileBorderAnimationLayer; }
    StickyTileViewManager& getStickyTileViewManager() { return m_stickyTileViewManager; }
    const TilePositionProvider& getTilePositionProvider() const { return m_tilePositionProvider; }
    const GridAnimationManager& getGridAnimationManager() const { return m_gridAnimationManager; }
    const std::vector<SpinLine*>& getSpinLines() const { return m_spinLines; }
    int getNoSpinCounter() const { return m_noSpinCounter; }

protected:
    GridLayer(std::shared_ptr<SlotGridStructure> slotGridStructure, const std::vector<SpinLine*>& spinLines,
              GridAnimationManager& gridAnimationManager, WinAnimationsManager& winAnimationsManager, Spinner& spinner,
              SoundEngine& soundEngine, const LevelAssetsData& levelAssetsData,
              std::shared_ptr<SpinItemFactory> spinItemFactory, LevelReelAnimationManager& levelReelAnimationManager,
              const SpinSettingsManager& spinSettingsManager);
    ~GridLayer() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

private:
    void onSpinlineStoppedEvent(engine::CustomEvent* event);
    engine::ClippingNode* addClippedLayer(float shift);
    void stopReel(int reel);
    static std::string stuckReelKey(int reel);
    void moveGridSceneBy(const engine::Vec2& offset);
    void releaseCustomAnimationTilesInBackground();

    std::shared_ptr<SlotGridStructure> m_slotGridStructure;
    engine::Size m_cellSize;
    engine::Node* m_slotGridLayout;
    std::vector<SpinLine*> m_spinLines;
    bool m_isFastStop = false;
    int m_stoppedSpinLinesCount = 0;
    GridStatus m_gridStatus = GridStatus::Stopped;
    GridAnimationManager& m_gridAnimationManager;
    Spinner& m_spinner;
    SoundEngine& m_soundEngine;
    const LevelAssetsData& m_levelAssetsData;
    const SpinSettingsManager& m_spinSettingsManager;
    bool m_isStartSpinOnTappingGridEnabled;
    std::shared_ptr<SpinItemFactory> m_spinItemFactory;
    const std::vector<std::vector<engine::Vec2>>* m_tilePositions;
    engine::ClippingNode* m_tileAnimationLayer = nullptr;
    engine::ClippingNode* m_tileSpineAnimationLayer = nullptr;
    engine::ClippingNode* m_transformPositionAnimationLayer = nullptr;
    engine::ClippingNode* m_tapTileAnimationLayer = nullptr;
    engine::Layer* m_tileBorderAnimationLayer;  // retained from construction to destruction
    TileAnimationManager m_wonTileAnimationManager;
    TileAnimationManager m_triggeredTileAnimationManager;
    std::vector<engine::EventListener*> m_eventListeners;  // each retained until the destructor
    std::vector<int> m_customAnimationSoundIds;
    // Each item retained while listed: a reel may drop an item (pop-and-drop, a replacement)
    // before the next clearing shows it again.
    std::set<SpinItem*> m_customAnimationTilesInBackground;
    LevelReelAnimationManager& m_levelReelAnimationManager;
    engine::Vec2 m_bannerViewAdjustment;
    // Not owned; null whenever no stop sequence runs (found again by its tag).
    engine::Action* m_spinLineStoppingActionSequence = nullptr;
    int m_reelStopScaleCompletedCount = 0;
    StickyTileAndSpinItemPairData m_stickyTileAndSpinItemPairData;
    TilePositionProvider m_tilePositionProvider;
    StickyTileViewManager m_stickyTileViewManager;
    int m_maxInvisibleReelHeight = 0;
    bool m_isMaxInvisibleReelHeightCalculated = false;
    std::deque<int> m_expansionSoundIds;
    bool m_isCascadingSpin;
    std::list<int> m_spinningSpinLineIndices;
    int m_noSpinCounter = 0;
    bool m_isStuckReelErrorPosted = false;
};
