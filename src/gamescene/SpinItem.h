#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "levelassets/SlotTileView.h"
#include "spin/tiles/SimulationTile.h"

// The sprite that shows one outcome tile on a reel or as a stuck tile. It keeps its own copy of
// the tile (with cloned marks), the tile's view and the reel cell it was made for. Its anchor is
// the centre of its bottom-left cell, the point a reel strip places items by.
class SpinItem : public engine::Sprite {
public:
    // Null when the frame is not cached.
    static SpinItem* create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                            const engine::Size& cellSize, float scale, const std::string& frameName);
    // The same with a view the item shares with others of its tile (a reel builds an item for
    // every tile that scrolls in); the view is never changed through the item.
    static SpinItem* create(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                            const engine::Size& cellSize, float scale, const std::string& frameName);
    // The same with a frame the caller already found in the frame cache.
    static SpinItem* create(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                            const engine::Size& cellSize, float scale, engine::SpriteFrame* frame);

    // A reel makes and drops an item for every tile that scrolls by: the memory of a dropped
    // plain item is kept for the next one (a few blocks, main thread only, as nodes are). Other
    // sizes (the kinds deriving from this) go to the global allocator.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;

    const SimulationTile& getSimulationTile() const { return m_simulationTile; }
    const SlotTile* getTile() const { return m_simulationTile.getTile(); }
    const SlotTileView& getTileView() const { return *m_tileView; }
    void setTileView(const SlotTileView& tileView) { m_tileView = std::make_shared<const SlotTileView>(tileView); }
    const engine::Size& getCellSize() const { return m_cellSize; }

    virtual int getPieceCount() const;
    virtual int getSplitHeight() const;

    // (0.5 ÷ mega width, 0.5 ÷ height): the centre of the bottom-left cell.
    void setSpinItemAnchorPoint();
    float getAnchorPointX() const;
    float getAnchorPointY() const;
    // Reels the tile spans: its mega mark's width, 1 without one.
    int getMegaWidth() const { return megaWidthOf(m_simulationTile); }
    static int megaWidthOf(const SimulationTile& simulationTile);

protected:
    SpinItem(const SimulationTile& simulationTile, const SlotTileView& tileView, const engine::Size& cellSize);
    SpinItem(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
             const engine::Size& cellSize);

    // Shared by the kinds: constructs `T`, runs the sprite's init and then `initialise` on it and autoreleases; null (and
    // the item freed) when initialisation fails.
    template <class T, class Init>
    static T* make(T* item, Init&& initialise) {
        if (item == nullptr || !item->init() || !initialise(item)) {
            delete item;
            return nullptr;
        }
        item->autorelease();
        return item;
    }

    // Anchored on its bottom-left cell and scaled; null stays null.
    static SpinItem* placed(SpinItem* item, float scale);
    // The tile's own "%d_item.png", else the kind's fallback frame; null when neither is cached.
    static engine::SpriteFrame* tileFrameOr(const SimulationTile& simulationTile, const char* fallbackFrameName);
    // Renders the node into a picture of that size, caches it under the name and shows it.
    void showRenderedComposite(engine::Node* node, const engine::Size& size, const std::string& compositeName);
    // Shows the cached composite, flipped as render targets come out upside down.
    void showComposite(const std::string& compositeName);

    SimulationTile m_simulationTile;
    // Never null; replaced whole, never changed in place, so items may share one.
    std::shared_ptr<const SlotTileView> m_tileView;
    engine::Size m_cellSize;
};
