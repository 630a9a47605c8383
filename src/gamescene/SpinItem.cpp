/*
 * Creates the node that shows one tile on a reel, and recycles the memory of such nodes. The
 * create overloads allocate an item, initialise it from a frame name or a frame, then set its
 * anchor and scale through placed. Each item holds its own SimulationTile, while the tile view can
 * be shared between items. Helpers at the end let derived items find a starting picture and
 * replace it with a composite kept in the sprite frame cache.
 */
#include "gamescene/SpinItem.h"

#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/FormatText.h"
#include "level/data/SlotTile.h"
#include "spin/tiles/MegaTileProperty.h"

namespace {

// Blocks of a plain item's size that dropped items left, for the next items. A reel keeps only
// a handful of items at once, so a few blocks cover the turnover; the rest go back. Under the
// address sanitizer a kept block is poisoned, so a use after the item's end is still caught.
class KeptBlocks {
public:
    static constexpr size_t kMostKept = 64;

    void* take() {
        if (m_count == 0) {
            return nullptr;
        }
        // The block kept last is handed out first. It must be unpoisoned before the caller
        // constructs an item in it.
        void* block = m_blocks[--m_count];
        unpoison(block);
        return block;
    }
    bool keep(void* block) {
        // When full, the block is refused and stays the caller's to free. Nothing here locks, so
        // items have to be created and deleted on one thread.
        if (m_count == kMostKept) {
            return false;
        }
        poison(block);
        m_blocks[m_count++] = block;
        return true;
    }

private:
    static void poison([[maybe_unused]] void* block) {
#if defined(__SANITIZE_ADDRESS__)
        __asan_poison_memory_region(block, sizeof(SpinItem));
#endif
    }
    static void unpoison([[maybe_unused]] void* block) {
#if defined(__SANITIZE_ADDRESS__)
        __asan_unpoison_memory_region(block, sizeof(SpinItem));
#endif
    }

    void* m_blocks[kMostKept] = {};
    size_t m_count = 0;
};

// Never destroyed: an item may still die while the process's statics are being destroyed.
KeptBlocks& keptBlocks() {
    static KeptBlocks* const blocks = new KeptBlocks();
    return *blocks;
}

SimulationTile cloneOf(const SimulationTile& tile) {
    // Rebuilds the tile from its parts, so the item does not depend on the caller's SimulationTile
    // staying alive.
    SimulationTile copy(tile.getTile(), tile.getHeight(), tile.isSplit());
    copy.addPropertyClones(tile.getProperties());
    return copy;
}

}  // namespace

void* SpinItem::operator new(std::size_t size) {
    // Kept blocks have exactly the size of a SpinItem. A derived class of another size goes
    // straight to the global allocator.
    void* block = size == sizeof(SpinItem) ? keptBlocks().take() : nullptr;
    return block != nullptr ? block : ::operator new(size);
}

void* SpinItem::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* block = size == sizeof(SpinItem) ? keptBlocks().take() : nullptr;
    // A null result makes the new expression yield null without running the constructor, since
    // this operator is noexcept.
    return block != nullptr ? block : ::operator new(size, std::nothrow);
}

void SpinItem::operator delete(void* memory, std::size_t size) noexcept {
    // The size tells whether the block fits the store, by the same test as in operator new. Null
    // is filtered out first, or it would be kept as a block.
    if (memory != nullptr && (size != sizeof(SpinItem) || !keptBlocks().keep(memory))) {
        ::operator delete(memory);
    }
}

// A constructor that throws after `new (std::nothrow)`: every block came from the global
// allocator, kept or not.
void SpinItem::operator delete(void* memory, const std::nothrow_t&) noexcept { ::operator delete(memory); }

SpinItem::SpinItem(const SimulationTile& simulationTile, const SlotTileView& tileView, const engine::Size& cellSize)
    : SpinItem(simulationTile, std::make_shared<const SlotTileView>(tileView), cellSize) {}

SpinItem::SpinItem(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                   const engine::Size& cellSize)
    : m_simulationTile(cloneOf(simulationTile)), m_tileView(std::move(tileView)), m_cellSize(cellSize) {
    // Checks the member, because the parameter has already been moved from and is null here.
    GAME_ASSERT(m_tileView != nullptr, "A spin item needs a tile view");
}

SpinItem* SpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                           const engine::Size& cellSize, float scale, const std::string& frameName) {
    return create(simulationTile, std::make_shared<const SlotTileView>(tileView), cellSize, scale, frameName);
}

SpinItem* SpinItem::create(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                           const engine::Size& cellSize, float scale, const std::string& frameName) {
    GAME_ASSERT(!frameName.empty(), "File name could not be empty string");
    return placed(make(new (std::nothrow) SpinItem(simulationTile, std::move(tileView), cellSize),
                       [&](SpinItem* created) { return created->initWithFrameName(frameName); }),
                  scale);
}

SpinItem* SpinItem::create(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                           const engine::Size& cellSize, float scale, engine::SpriteFrame* frame) {
    return placed(make(new (std::nothrow) SpinItem(simulationTile, std::move(tileView), cellSize),
                       [&](SpinItem* created) { return created->initWithFrame(frame); }),
                  scale);
}

SpinItem* SpinItem::placed(SpinItem* item, float scale) {
    // A failed creation passes through as null, so callers of create must check the result.
    if (item != nullptr) {
        item->setSpinItemAnchorPoint();
        item->setScale(scale);
    }
    return item;
}

int SpinItem::getPieceCount() const {
    GAME_ASSERT(!m_simulationTile.isSplit(), "!m_simulationTile.isSplit()");
    return 1;
}

int SpinItem::getSplitHeight() const { return m_simulationTile.getHeight(); }

int SpinItem::megaWidthOf(const SimulationTile& simulationTile) {
    // A tile without the mega property is one reel wide.
    const auto* mega = simulationTile.findProperty<MegaTileProperty>(MegaTileProperty::kType);
    return mega != nullptr ? mega->getReelCount() : 1;
}

void SpinItem::setSpinItemAnchorPoint() { setAnchorPoint(engine::Vec2(getAnchorPointX(), getAnchorPointY())); }

// Puts the anchor at the centre of the picture's first column. A tile three reels wide gets 1/6,
// half of one third, so placing it at a cell's centre lines it up with that reel and extends it to
// the right.
float SpinItem::getAnchorPointX() const { return 0.5f / static_cast<float>(getMegaWidth()); }

// The same for rows: a height of 2 gives 0.25, the centre of the lowest row, and the picture
// extends upwards. The height must be at least 1.
float SpinItem::getAnchorPointY() const { return 0.5f / static_cast<float>(m_simulationTile.getHeight()); }

engine::SpriteFrame* SpinItem::tileFrameOr(const SimulationTile& simulationTile, const char* fallbackFrameName) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = cache->getSpriteFrame(formatText("%d_item.png", simulationTile.getTile()->id));
    // The fallback is looked up only when the tile has no frame of its own, such as 7_item.png for
    // id 7.
    return frame != nullptr ? frame : cache->getSpriteFrame(fallbackFrameName);
}

void SpinItem::showRenderedComposite(engine::Node* node, const engine::Size& size, const std::string& compositeName) {
    engine::RefPtr<engine::RenderTexture> target(
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    if (target == nullptr) {
        return;  // nothing to draw on: the item keeps its tile picture
    }
    target->begin();
    target->draw(node);
    target->end();
    // The frame has to be in the cache before showComposite, which finds it by name. Later items
    // can then show it without rendering.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(target->getTexture(), engine::Rect(engine::Vec2(), size)), compositeName);
    showComposite(compositeName);
}

void SpinItem::showComposite(const std::string& compositeName) {
    setSpriteFrame(compositeName);
    // A picture drawn into a render texture is stored upside down, so it is flipped upright. Use
    // this only for frames made that way.
    setFlippedY(true);
}
