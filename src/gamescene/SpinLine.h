#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinLineStatus.h"
#include "gamescene/SpinlineData.h"
#include "level/spinsettings/ReelSettingsCascadingSpinMechanic.h"
#include "level/spinsettings/ReelSettingsRegularSpinMechanic.h"
#include "spin/TilePosition.h"
#include "spin/tiles/SimulationTile.h"

class ExpandedTile;
class SimulationGrid;
class SoundEngine;
class SpinItemFactory;
class SpinSettingsManager;
class Spinner;
class TileGenerator;
struct LevelAssetsData;
struct SlotTileView;

namespace engine {
class Action;
class FiniteAction;
class Sprite;
}  // namespace engine

// One reel on screen: a column of spin items, bottom to top, that are also its children. On a
// regular reel the column scrolls down every frame at the reel speed, drops what leaves the
// bottom and refills the top with random tiles; told to stop, it appends the outcome the
// spinner computed before the reels moved and glides exactly onto it. On a cascading reel the
// outcome falls in tile by tile instead, and popped cells refill from above.
//
// The node stands at the reel's anchor (centre x, bottom y of the reel rectangle); every item
// has x = 0 and its y is the centre of its bottom cell. "SPINLINE_STOPPED_EVENT" carries the
// address of this line's own reel index, valid during the synchronous dispatch only.
class SpinLine : public engine::Node {
public:
    static constexpr const char* kSpinLineStoppedEvent = "SPINLINE_STOPPED_EVENT";
    // The item reference counts the top and bottom checks accept lie below this.
    static constexpr int m_maxValidReferenceCount = 50000;
    // Longest frame a reel moves by; a longer one moves by this much only.
    static constexpr float kMaxTimeStep = 0.1f;

    // --- Life cycle -------------------------------------------------------------------------
    // A filled line (initSpinline), at rest. Every reference must outlive the line.
    static SpinLine* createSpinLine(int reelIndex, engine::Sprite* reelBackground,
                                    const SpinSettingsManager& spinSettingsManager, const SpinlineData& spinlineData,
                                    const Spinner& spinner, const SoundEngine& soundEngine,
                                    const LevelAssetsData& levelAssetsData,
                                    std::shared_ptr<SpinItemFactory> spinItemFactory, bool emptySpaceAboveAndBelow);
    void initSpinline();
    void initRegularSpinline();
    void initCascadingSpinline();

    // --- Regular spin -----------------------------------------------------------------------
    void startSpin();
    // Ignored unless spinning. rowsAbove: the largest invisible height over all reels.
    void stopSpin(int rowsAbove);
    void onUpdate(float dt);
    void completeStop(float dt);
    // For a reel that was told to stop but never landed (its node held up): every item takes its
    // outcome place at once and the stopped event goes out, unless it already has.
    void forceCompleteStop();
    int getInvisibleReelHeight() const;
    void equalizeInvisibleReelHeight(int rowsAbove);

    // --- The column ---------------------------------------------------------------------------
    void generateTileAtTheTop();
    void addTileAtTheTop(const SimulationTile& simulationTile);
    SpinItem* createNewSpinItemForSimulationTile(const SimulationTile& simulationTile) const;
    void addFinalOutcomeTiles();
    void removeBottomTile();
    bool removeBottomTilesExceptLast();
    float getTopSpinItemTopCellPositionY() const { return topCellPositionY(checkedEndItem(true)); }
    float getBottomSpinItemTopCellPositionY() const { return topCellPositionY(checkedEndItem(false)); }
    const std::vector<SpinItem*>& getSpinItems() const { return m_spinItems; }
    int getReelHeightInRows() const { return m_reelHeight; }

    // --- Rows at rest (row 0 is the top visible row) ------------------------------------------
    int getSpinItemIndexInSpinItems(int row) const;
    SpinItem* getSpinItemByRow(int row) const;
    int getReelHeight() const;
    void replaceNonStackedSpinItemOnRow(const SimulationTile& simulationTile, int row);

    // --- Cascading spin, pop-and-drop and expansion -------------------------------------------
    void generateCascadingTileAtTheTop();
    void startCascadingSpin();
    // Drops the old tiles below, leaving the visible rows.
    void completeCascadingStop();
    std::vector<engine::FiniteAction*> getCascadingSpinActionsContainer(bool forPopAndDrop) const;
    float getMoveDestinationYForCascadingSpin(unsigned index) const;
    float getMoveDestinationYForPopAndDrop(unsigned index) const;
    engine::FiniteAction* createCascadingMoveToAction(const engine::Vec2& destination, float delay) const;
    // Positions are grid positions of this reel, top row first.
    void popAndDropTiles(const std::vector<TilePosition>& removedTilePositions, std::function<void()> callback);
    std::vector<TilePosition> convertSimulationTilePositionsToSpinItemPositions(
        const std::vector<TilePosition>& positions) const;
    void popAndDropSpinItems(const std::vector<TilePosition>& spinItemPositions);
    void addTilesFromTopOfGrid(int count);
    void startTileDroppingAnimation(std::function<void()> callback);
    void expand(const ExpandedTile& expandedTile, const SlotTileView& tileView);

    // --- Sound, settings, nudge and background ------------------------------------------------
    void playReelStopSfx() const;
    const ReelSettingsRegularSpinMechanic& getReelSettingsRegularSpinMechanic() const;
    const ReelSettingsCascadingSpinMechanic& getReelSettingsCascadingSpinMechanic() const;
    float getNudgeShiftAmount() const;
    engine::Action* getNudgeAction();
    engine::Action* getReelBgAnimation(const std::string& gameModeName);
    engine::Sprite* getReelBackground() const { return m_reelBackground; }

    // --- Read access and diagnostics ------------------------------------------------------------
    engine::Vec2 getReelCenterPosition() const;
    int getRowCount() const { return m_rowCount; }
    int getReelIndex() const { return m_reelIndex; }
    SpinLineStatus getSpinLineStatus() const { return m_spinLineStatus; }
    bool isCascading() const { return m_isCascading; }
    const engine::Size& getCellSize() const { return m_cellSize; }
    float getBottomCellCentre() const { return m_bottomCellCentre; }
    float getTopLimit() const { return m_topLimit; }
    bool isSpinItemsReachedDestinationPoints() const;
    const std::map<SpinItem*, engine::Vec2>& getSpinItemToDestinationPoint() const { return m_spinItemToDestinationPoint; }
    void resetSpinItemToDestinationPointMapContainer() { m_spinItemToDestinationPoint.clear(); }
    void resetDebugData();
    bool isCompleteStopCalled() const { return m_isCompleteStopCalled; }
    bool isStoppedEventDispatched() const { return m_isStoppedEventDispatched; }

    void update(float dt) override { onUpdate(dt); }

protected:
    SpinLine(int reelIndex, engine::Sprite* reelBackground, const SpinSettingsManager& spinSettingsManager,
             const SpinlineData& spinlineData, const Spinner& spinner, const SoundEngine& soundEngine,
             const LevelAssetsData& levelAssetsData, std::shared_ptr<SpinItemFactory> spinItemFactory,
             bool emptySpaceAboveAndBelow);

private:
    const SimulationGrid& simulationGrid() const;
    int highestRowIndex() const;
    // Asserts the column has a live item at that end. Inline, as the ends are checked several
    // times a frame while the reel turns.
    SpinItem* checkedEndItem(bool top) const {
        GAME_ASSERT(!m_spinItems.empty(), "m_spinItems should not be 0");
        SpinItem* item = top ? m_spinItems.back() : m_spinItems.front();
        GAME_ASSERT(item != nullptr, "SpinItem is null.");
        const unsigned references = item->getReferenceCount();
        GAME_ASSERT(references > 0 && references < static_cast<unsigned>(m_maxValidReferenceCount),
                    "spinItem->getReferenceCount() > 0 && spinItem->getReferenceCount() < m_maxValidReferenceCount");
        return item;
    }
    static float topCellPositionY(const SpinItem* item) {
        return item->getPositionY() +
               item->getCellSize().height * static_cast<float>(item->getSimulationTile().getHeight() - 1);
    }
    static bool isEmptyTile(const SimulationTile& simulationTile);
    // The outcome's visible rows, bottom row first: a cascading reel shows no hidden rows.
    void addVisibleOutcomeTiles();
    void dispatchStoppedEvent();

    const SpinSettingsManager* m_spinSettingsManager;
    int m_reelIndex;
    engine::Sprite* m_reelBackground;
    int m_rowCount;
    const Spinner* m_spinner;
    const TileGenerator* m_tileGenerator;
    const SoundEngine* m_soundEngine;
    SpinLineStatus m_spinLineStatus = SpinLineStatus::Stopped;
    // A vector, not a deque: the items are walked every frame and their ends checked several
    // times, while an item leaves the bottom only every few frames (a short move of pointers).
    std::vector<SpinItem*> m_spinItems;
    int m_reelHeight = 0;
    engine::Size m_reelSize;
    engine::Size m_cellSize;
    float m_bottomCellCentre;
    float m_topLimit;
    const LevelAssetsData* m_levelAssetsData;
    std::shared_ptr<SpinItemFactory> m_spinItemFactory;
    bool m_generatWithEmptySpaceAboveAndBelow;
    bool m_isCascading;
    std::map<SpinItem*, engine::Vec2> m_spinItemToDestinationPoint;
    bool m_isCompleteStopCalled = false;
    bool m_isStoppedEventDispatched = false;
};
