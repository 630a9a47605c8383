#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "spin/tiles/SimulationTile.h"

struct LevelAssetsData;
class SlotGridStructure;
class SpinItem;
class TileGenerator;
struct SlotTile;
struct SlotTileView;

namespace engine {
class SpriteFrame;
}  // namespace engine

// Makes the spin item of an outcome tile: picks its kind from the tile's flags and marks, names
// its frame from the item key and size ("12_item_x3.png", "12_item_3_3.png"), and gives it the
// level's tile view and the reel's cell. A tile whose picture is missing stops the level open.
class SpinItemFactory {
public:
    SpinItemFactory(const LevelAssetsData& levelAssetsData, std::shared_ptr<const SlotGridStructure> slotGridStructure,
                    const TileGenerator& tileGenerator);

    // The item of the tile as it shows after a mystery, transform or transformer replacement.
    SpinItem* createSpinItemFromUpdatedSimulationTile(const SimulationTile& simulationTile, int reelIndex) const;
    // Never null: a tile without an item is reported and stops.
    SpinItem* createSpinItemFromSimulationTile(const SimulationTile& simulationTile, int reelIndex) const;
    SpinItem* createSpinItemFromSlotTile(const SlotTile* slotTile, int reelIndex) const;

    SimulationTile getUpdatedSimulationTile(const SimulationTile& simulationTile) const;
    // Null when the tile's frame is missing.
    SpinItem* getSpinItemFromSimulationTile(const SimulationTile& simulationTile, int reelIndex) const;
    void validateSpinLineData(int reelIndex) const;

    void setCurrentXpPerRuby(int64_t xpPerRuby) { m_currentXpPerRuby = xpPerRuby; }
    int64_t getCurrentXpPerRuby() const { return m_currentXpPerRuby; }

private:
    // What names an item's frame: the tile, its multiplier if any, height and mega width.
    struct PlainFrameKey {
        int tileId;
        bool hasMultiplier;
        int multiplier;
        int height;
        int megaWidth;
        bool operator==(const PlainFrameKey&) const = default;
    };
    struct PlainFrameKeyHash {
        size_t operator()(const PlainFrameKey& key) const;
    };
    static std::string frameNameOf(const PlainFrameKey& key);
    // A frame found for a plain item and the frame cache's revision then: no reference is held,
    // so it is used only while the revision says the cache still holds it under that name.
    // With it, one copy of the level's tile view for the plain items of that kind, checked
    // against the level's view on every use (a copy that no longer matches is replaced, never
    // shown).
    struct KeptFrame {
        engine::SpriteFrame* frame = nullptr;
        uint64_t revision = 0;
        const SlotTileView* levelView = nullptr;
        std::shared_ptr<const SlotTileView> sharedView;
    };
    static std::shared_ptr<const SlotTileView> sharedTileView(KeptFrame& kept, const SlotTileView& view);

    const LevelAssetsData& m_levelAssetsData;
    std::shared_ptr<const SlotGridStructure> m_slotGridStructure;
    const TileGenerator& m_tileGenerator;
    int64_t m_currentXpPerRuby = 0;
    // Most tiles that scroll in are one cell of a tile without a multiplier: theirs are found by
    // the tile's id (below kIdIndexedTiles), the others' by the whole key.
    static constexpr int kIdIndexedTiles = 4096;
    KeptFrame& keptFrameFor(const PlainFrameKey& key) const;
    mutable std::vector<KeptFrame> m_oneCellFrames;
    mutable std::unordered_map<PlainFrameKey, KeptFrame, PlainFrameKeyHash> m_plainFrames;
};
