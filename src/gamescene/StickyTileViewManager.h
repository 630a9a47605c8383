#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "spin/TilePosition.h"

class GridAnimationManager;
class SlotGridStructure;
class SoundEngine;
class SpinItem;
class SpinItemFactory;
class SpinLine;
class SpinSettingsManager;
class Spinner;
class StickySlotTile;
class StickyTileAndSpinItemPairData;
class TilePositionProvider;
struct LevelAssetsData;
struct SlotTileView;

namespace engine {
class FiniteAction;
class Node;
class SkeletonNode;
}  // namespace engine

// The stuck spin items of the spin engine's sticky tiles: they live in a container over the
// reels, so the reels spin underneath them. At each spin start the manager hands the items of
// expired tiles back to the reel (keeping their place and size on screen), glides moved tiles to
// their new cells and plays the looping "stuck" animation and its one sound over stuck tiles.
class StickyTileViewManager {
public:
    // One axis of a sticky tile's last move: whether it bounced off the grid's edge, and its
    // signed step (towards higher reels, or towards higher rows, i.e. down on screen).
    struct StickyTileDisplacement {
        bool isTurnAround = false;
        int directedSteps = 0;
    };
    static StickyTileDisplacement getHorizontalDisplacement(const StickySlotTile& stickySlotTile);
    static StickyTileDisplacement getVerticalDisplacement(const StickySlotTile& stickySlotTile);

    // Every reference must outlive the manager.
    StickyTileViewManager(std::shared_ptr<SlotGridStructure> slotGridStructure, const std::vector<SpinLine*>& spinLines,
                          GridAnimationManager& gridAnimationManager, Spinner& spinner, SoundEngine& soundEngine,
                          const LevelAssetsData& levelAssetsData, const SpinSettingsManager& spinSettingsManager,
                          std::shared_ptr<SpinItemFactory> spinItemFactory,
                          StickyTileAndSpinItemPairData& stickyTileAndSpinItemPairData,
                          const TilePositionProvider& tilePositionProvider);
    StickyTileViewManager(const StickyTileViewManager&) = delete;
    StickyTileViewManager& operator=(const StickyTileViewManager&) = delete;

    void init(engine::Node* stickyTileContainer, engine::Node* stickyTileAnimationLayer);

    // --- Spin start ---------------------------------------------------------------------------
    void addStickyTileViews(bool fromSlotTile);
    void onStarSpin();
    void removeExpiredStickyTileViews();
    void moveStickyTileViews();
    engine::FiniteAction* createMoveAction(const StickyTileDisplacement& displacement,
                                           const std::pair<float, float>& edges, float from, float to,
                                           bool vertical) const;

    // --- Stuck animations and their sound -----------------------------------------------------
    void playStuckTileSpineAnimations();
    std::vector<TilePosition> getStuckSpinItems() const;
    void displayStuckTileSpineAnimations(const std::vector<TilePosition>& positions);
    void playStuckTileAnimationSound(const std::vector<TilePosition>& positions);
    engine::SkeletonNode* createStuckTileSpineAnimation(const TilePosition& position) const;
    void hideSpinItemUnderStuckTileSpineAnimation(const TilePosition& position);
    void stopStuckTileAnimations() const;
    void hideStuckTileAnimations() const;
    void showStuckSpinItems() const;
    void stopStuckTileAnimationSounds() const;
    void reset();
    void clearAnimationsAndStopSounds();
    void clearStickyTileContainer();

    // --- Lookups ------------------------------------------------------------------------------
    engine::Node* getStickyTileAnimationLayer() const { return m_stickyTileAnimationLayer; }
    engine::Node* getStickyTileContainer() const { return m_stickyTileContainer; }
    bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const;
    SpinItem* getSpinItemAtPosition(const TilePosition& position) const;
    bool isReelSpinningStuckAnimationDefined(const SpinItem* spinItem) const;
    const SlotTileView& getDefaultSlotTileView(const SpinItem* spinItem) const;
    engine::Vec2 getCustomAnimationPosition(const TilePosition& position, const SpinItem* spinItem) const;
    engine::Vec2 getStackedTileCoordinatesInGrid(const TilePosition& position, int height) const;
    engine::Vec2 getInvertedGridPosition(int reel, int row) const;
    int getStuckTileSoundId() const { return m_stuckTileSoundId; }
    const std::vector<engine::SkeletonNode*>& getStuckAnimations() const { return m_stuckAnimationsArray; }

private:
    bool isStillSticky(const std::shared_ptr<StickySlotTile>& stickySlotTile) const;

    std::shared_ptr<SlotGridStructure> m_slotGridStructure;
    engine::Size m_cellSize;
    const std::vector<SpinLine*>& m_spinLines;
    GridAnimationManager& m_gridAnimationManager;
    Spinner& m_spinner;
    SoundEngine& m_soundEngine;
    const LevelAssetsData& m_levelAssetsData;
    const SpinSettingsManager& m_spinSettingsManager;
    std::shared_ptr<SpinItemFactory> m_spinItemFactory;
    const std::vector<std::vector<engine::Vec2>>& m_invertedPositions;
    int m_stuckTileSoundId;
    engine::Node* m_stickyTileContainer = nullptr;
    engine::Node* m_stickyTileAnimationLayer = nullptr;
    std::vector<engine::SkeletonNode*> m_stuckAnimationsArray;
    std::vector<SpinItem*> m_stuckSpinItemArray;
    StickyTileAndSpinItemPairData& m_stickyTileAndSpinItemPairData;
    const TilePositionProvider& m_tilePositionProvider;
};
