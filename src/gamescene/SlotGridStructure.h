#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "gamescene/SpinlineData.h"
#include "level/settings/GameplaySettingsData.h"

struct SlotTile;

namespace engine::ui {
class Layout;
}

// The numbers of one grid, read once from its editor scene when the grid is built: the size of
// one cell, the scale of every tile picture, the rectangle of every reel and the height of every
// row. The reel strips, the spin item factory and the grid's layers share it read-only.
//
// A tile picture is drawn at `scale` so that a cell is as wide as the scene's optional
// "tileSizeidentifier" node; without one the pictures keep their own size.
class SlotGridStructure {
public:
    using Positions = std::vector<std::vector<engine::Vec2>>;

    static constexpr float kDefaultCellSide = 300.0f;

    // Reads the reels "reelRect0".."reelRectN" of the layout (N + 1 = the size of rowsPerReel,
    // which must outlive the structure) and sizes the cells by the tile set's reference tile.
    SlotGridStructure(engine::ui::Layout* slotgridLayout, const std::vector<int>* rowsPerReel,
                      const std::vector<SlotTile>& tileSet, bool emptySpaceAboveAndBelow,
                      const GameplaySettingsData& gameplaySettings);
    SlotGridStructure(const SlotGridStructure&) = delete;
    SlotGridStructure& operator=(const SlotGridStructure&) = delete;

    // Re-sizes the cells for another tile set; reels and positions stay as built.
    void setCellSize(const std::vector<SlotTile>& tileSet);

    bool isGridRectangular() const;

    engine::ui::Layout* getSlotgridLayout() const { return m_slotgridLayout; }
    const std::vector<int>& getRowCountPerReel() const { return *m_rowCountPerReel; }
    const engine::Size& getCellSize() const { return m_cellSize; }
    float getScale() const { return m_scale; }
    bool hasEmptySpaceAboveAndBelow() const { return m_emptySpaceAboveAndBelow; }
    const std::vector<SpinlineData>& getSpinlineData() const { return m_spinlineData; }
    // Per reel, rows + 1 centres bottom to top (the last one hidden above the top row).
    const Positions& getPositionsMatrix() const { return m_positionsMatrix; }
    // Per reel, one centre per visible row, row 0 (the top row) first.
    const Positions& getInvertedPositionsMatrix() const { return m_invertedPositionsMatrix; }
    const std::vector<engine::Rect>& getGridReelRects() const { return m_gridReelRectVec; }
    const GameplaySettingsData& getGameplaySettingsData() const { return m_gameplaySettings; }

    // The construction steps, in the order the constructor runs them.
    engine::Size getSingleHighTileSize(const std::vector<SlotTile>& tileSet) const;
    void calculateScale(const engine::Size& tileSize);
    engine::Size getDefaultCellSize(const std::vector<SlotTile>& tileSet, const std::string& frameName) const;
    void createGridReelsContainer();
    void populateSpinlineData();
    void populatePositonsMatrix();

    // Crash-report lines that say what a level had loaded when its reference frame was missing.
    void postCrashlyticsLogOfLoadedLevelPlistFileNames() const;
    void postCrashlyticsLogOfAvailableSpinItems(const std::vector<SlotTile>& tileSet) const;
    std::string getStringOfItemNamesInSpriteCache() const;
    std::string getStringOfItemKeysFromTileSet(const std::vector<SlotTile>& tileSet) const;

private:
    engine::ui::Layout* m_slotgridLayout;
    const std::vector<int>* m_rowCountPerReel;
    engine::Size m_cellSize;
    float m_scale = 1.0f;
    bool m_emptySpaceAboveAndBelow;
    std::vector<SpinlineData> m_spinlineData;
    Positions m_positionsMatrix;
    Positions m_invertedPositionsMatrix;
    GameplaySettingsData m_gameplaySettings;
    std::vector<engine::Rect> m_gridReelRectVec;
};
