/*
 * Turns an outcome tile into the sprite item that shows it on a given reel. A tile marked as
 * replaced is first exchanged for its replacement; then its marks and flags are tested in a fixed
 * order and the first match decides the kind of item. Plain items go through a store of found
 * frames and shared tile views, which const methods update and which is checked against the frame
 * cache's revision before use. When no item results, createSpinItemFromSimulationTile logs the
 * tile's details and asserts.
 */
#include "gamescene/SpinItemFactory.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/ClassicNudgeSpinItem.h"
#include "gamescene/EmptySpinItem.h"
#include "gamescene/FormatText.h"
#include "gamescene/RubySpinItem.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SplitSpinItem.h"
#include "gamescene/TapTileSpinItem.h"
#include "level/data/SlotTile.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/SlotTileView.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/MultiplierTileProperty.h"

namespace {

// The flag names of a tile for the crash report, in a fixed order.
std::string extraFlagNames(const ExtraflagsContainer& flags) {
    // Pointer flags count as present when they are set; the three at the end are plain values
    // tested directly.
    const std::pair<bool, const char*> names[] = {
        {flags.rubyExtraFlag != nullptr, "rubyExtraFlag "},
        {flags.tapTileExtraFlag != nullptr, "tapTileExtraFlag "},
        {flags.expandingExtraFlag != nullptr, "expandingExtraFlag "},
        {flags.expandingSingleExtraFlag != nullptr, "expandingSingleExtraFlag "},
        {flags.stickyExtraFlag != nullptr, "stickyExtraFlag "},
        {flags.multiplierExtraFlag != nullptr, "multiplierExtraFlag "},
        {flags.reSpinExtraFlag != nullptr, "reSpinExtraFlag "},
        {flags.stackedExtraFlag != nullptr, "stackedExtraFlag "},
        {flags.stackedSingleExtraFlag != nullptr, "stackedSingleExtraFlag "},
        {flags.reelLocationExtraFlag != nullptr, "reelLocationExtraFlag "},
        {flags.classicNudgExtraFlag != nullptr, "classicNudgExtraFlag "},
        {flags.affectedMetersExtraFlag != nullptr, "affectedMetersExtraFlag "},
        {flags.megaExtraFlag != nullptr, "megaExtraFlag "},
        {flags.transformerExtraFlag != nullptr, "transformerExtraFlag"},
        {flags.isWild, "wildExtraFlag"},
        {flags.isMystery, "mysteryExtraFlag"},
        {flags.notSubstituteWild, "notSubstituteWildExtraFlag"},
    };
    std::string list;
    for (const auto& [present, name] : names) {
        if (present) {
            list += name;
        }
    }
    return list;
}

// Whether the tile shows as another one (after a mystery, transform or transformer replacement).
bool isReplaced(const SimulationTile& simulationTile) {
    // These marks must match the branches of getUpdatedSimulationTile: a mark handled there but
    // not tested here would leave the tile shown unreplaced.
    return simulationTile.hasProperty(TileProperty::Type::ReplacedByMystery) ||
           simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty) ||
           simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile);
}

}  // namespace

// The level assets and the tile generator are held by reference and must outlive the factory. The
// grid structure is shared and is checked for null when used, not here.
SpinItemFactory::SpinItemFactory(const LevelAssetsData& levelAssetsData,
                                 std::shared_ptr<const SlotGridStructure> slotGridStructure,
                                 const TileGenerator& tileGenerator)
    : m_levelAssetsData(levelAssetsData),
      m_slotGridStructure(std::move(slotGridStructure)),
      m_tileGenerator(tileGenerator) {}

SpinItem* SpinItemFactory::createSpinItemFromUpdatedSimulationTile(const SimulationTile& simulationTile,
                                                                   int reelIndex) const {
    // Most tiles that scroll in are shown as they are: they are not copied first.
    if (!isReplaced(simulationTile)) {
        return createSpinItemFromSimulationTile(simulationTile, reelIndex);
    }
    // The replaced tile is a temporary that lives until this call returns; the item has its own
    // copy.
    return createSpinItemFromSimulationTile(getUpdatedSimulationTile(simulationTile), reelIndex);
}

SpinItem* SpinItemFactory::createSpinItemFromSlotTile(const SlotTile* slotTile, int reelIndex) const {
    return createSpinItemFromUpdatedSimulationTile(m_tileGenerator.generateSimulationTileFromSlotTile(slotTile),
                                                   reelIndex);
}

SpinItem* SpinItemFactory::createSpinItemFromSimulationTile(const SimulationTile& simulationTile, int reelIndex) const {
    SpinItem* item = getSpinItemFromSimulationTile(simulationTile, reelIndex);
    if (item == nullptr) {
        // The details are posted before the assertion, so the log already holds them when it
        // fires.
        const SlotTile* tile = simulationTile.getTile();
        AnalyticsHandler::postCrashlyticsCustomLog(formatText(
            "SpinItem was not created for TileID: %d TileName: %s Width: %d Height: %d properties: %s extraFlags: %s",
            tile->id, tile->name.c_str(), SpinItem::megaWidthOf(simulationTile), simulationTile.getHeight(),
            simulationTile.getProperties().getPropertyTypeNames().c_str(), extraFlagNames(tile->extraFlags).c_str()));
        GAME_ASSERT(false, "SpinItem was not created");
    }
    return item;
}

// At most one replacement is applied: mystery first, then transform property, then transformer. A
// tile with none of these marks comes back as a copy.
SimulationTile SpinItemFactory::getUpdatedSimulationTile(const SimulationTile& simulationTile) const {
    if (simulationTile.hasProperty(TileProperty::Type::ReplacedByMystery)) {
        return m_tileGenerator.generateReplacedMysteryTile(simulationTile);
    }
    if (simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)) {
        return m_tileGenerator.generateReplacedByTransformProperty(simulationTile);
    }
    if (simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)) {
        return m_tileGenerator.generateReplacedByTransformerTile(simulationTile);
    }
    return simulationTile;
}

SpinItem* SpinItemFactory::getSpinItemFromSimulationTile(const SimulationTile& simulationTile, int reelIndex) const {
    // Has to come first: the next statement reads the reel's data by index without a check of its
    // own.
    validateSpinLineData(reelIndex);
    const engine::Vec2& reelCell = m_slotGridStructure->getSpinlineData()[static_cast<size_t>(reelIndex)].m_reelCellSize;
    const engine::Size cellSize(reelCell.x, reelCell.y);
    const float scale = m_slotGridStructure->getScale();
    const SlotTile* tile = simulationTile.getTile();

    // A piece of a mega tile that lacks the Mega mark itself gets an empty item, so the picture
    // comes from the marked piece alone.
    const bool coveredByMega = simulationTile.hasProperty(TileProperty::Type::PieceOfMega) &&
                               !simulationTile.hasProperty(TileProperty::Type::Mega);
    if (coveredByMega || tile->isEmptyTile) {
        return EmptySpinItem::create(simulationTile, m_levelAssetsData.emptyTileView, cellSize, scale);
    }

    const SlotTileView& view = m_levelAssetsData.getTileViewPropertiesForTile(tile->id).getTileView(simulationTile);
    const ExtraflagsContainer& flags = tile->extraFlags;
    // The order of the tests matters: a tile with both the ruby and the tap flag becomes a ruby
    // item. The ruby amount is the one last set on the factory, 0 until then.
    if (flags.rubyExtraFlag) {
        return RubySpinItem::create(simulationTile, view, cellSize, m_currentXpPerRuby);
    }
    if (flags.tapTileExtraFlag) {
        return TapTileSpinItem::create(simulationTile, view, cellSize);
    }
    const auto* multiplier = simulationTile.findProperty<MultiplierTileProperty>(MultiplierTileProperty::kType);
    GAME_ASSERT(multiplier == nullptr || flags.multiplierExtraFlag != nullptr,
                "SimulationTile for a non-multiplier slot tile is a multiplier");
    // Presence and value are kept apart, so a multiplier of 0 and no multiplier give different
    // keys and names.
    const PlainFrameKey key{tile->id, multiplier != nullptr, multiplier != nullptr ? multiplier->getValue() : 0,
                            simulationTile.getHeight(), SpinItem::megaWidthOf(simulationTile)};
    // Tile 12 with multiplier 3 and height 2 asks for "12_item_x3.png" when split, but for
    // "12_item_x3_2.png" as a plain item.
    if (simulationTile.isSplit()) {
        // A split item's sections carry the height; its own name does not.
        return SplitSpinItem::create(simulationTile, view, cellSize, scale,
                                     frameNameOf(PlainFrameKey{key.tileId, key.hasMultiplier, key.multiplier, 1, 1}));
    }
    if (flags.classicNudgExtraFlag) {
        return ClassicNudgeSpinItem::create(simulationTile, view, cellSize, scale, frameNameOf(key));
    }
    // A reel makes a plain item for nearly every tile that scrolls in: the frame found for its
    // kind is used again while the frame cache has neither removed nor replaced a frame since.
    KeptFrame& kept = keptFrameFor(key);
    // Read before the item is made: if making it changes the frame cache, the revision stored
    // below is already out of date and the next call looks the frame up by name again.
    const uint64_t revision = engine::SpriteFrameCache::revision();
    if (kept.frame != nullptr && kept.revision == revision) {
        return SpinItem::create(simulationTile, sharedTileView(kept, view), cellSize, scale, kept.frame);
    }
    SpinItem* item = SpinItem::create(simulationTile, sharedTileView(kept, view), cellSize, scale, frameNameOf(key));
    // A failed creation stores null, which sends the next call for this key back to the lookup by
    // name.
    kept.frame = item != nullptr ? item->getSpriteFrame() : nullptr;
    kept.revision = revision;
    return item;
}

// Gives the store entry for a key, creating an empty one if needed. Negative ids, ids from 4096
// up, multipliers and larger tiles go to the map.
SpinItemFactory::KeptFrame& SpinItemFactory::keptFrameFor(const PlainFrameKey& key) const {
    if (!key.hasMultiplier && key.height == 1 && key.megaWidth == 1 && key.tileId >= 0 &&
        key.tileId < kIdIndexedTiles) {
        const size_t index = static_cast<size_t>(key.tileId);
        if (index >= m_oneCellFrames.size()) {
            // Id 12 grows the vector to 13 entries. Growing may move the entries, so a reference
            // returned earlier must not be kept across calls.
            m_oneCellFrames.resize(index + 1);
        }
        return m_oneCellFrames[index];
    }
    return m_plainFrames[key];
}

std::string SpinItemFactory::frameNameOf(const PlainFrameKey& key) {
    // Built without printf: a name for every tile that scrolls onto a reel whose frame is not kept.
    std::string name = std::to_string(key.tileId) + "_item";
    if (key.hasMultiplier) {
        name += "_x" + std::to_string(key.multiplier);
    }
    // Sizes of 1 are left out of the name, so a one-cell tile 12 without a multiplier is
    // "12_item.png".
    if (key.height >= 2) {
        name += "_" + std::to_string(key.height);
    }
    if (key.megaWidth >= 2) {
        name += "_" + std::to_string(key.megaWidth);
    }
    return name + ".png";
}

size_t SpinItemFactory::PlainFrameKeyHash::operator()(const PlainFrameKey& key) const {
    size_t hash = std::hash<int>()(key.tileId);
    for (int part : {key.hasMultiplier ? 1 : 0, key.multiplier, key.height, key.megaWidth}) {
        // Unsigned arithmetic wraps on overflow, which does no harm here; keys that share a hash
        // are told apart by operator==.
        hash = hash * 31 + static_cast<size_t>(part);
    }
    return hash;
}

std::shared_ptr<const SlotTileView> SpinItemFactory::sharedTileView(KeptFrame& kept, const SlotTileView& view) {
    // One key can meet different views, as the view is picked from the whole tile, so both the
    // source address and the content are compared. A replaced copy lives on in the items that
    // still share it.
    if (kept.levelView != &view || kept.sharedView == nullptr || !(*kept.sharedView == view)) {
        kept.levelView = &view;
        kept.sharedView = std::make_shared<const SlotTileView>(view);
    }
    return kept.sharedView;
}

void SpinItemFactory::validateSpinLineData(int reelIndex) const {
    if (m_slotGridStructure == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog(
            formatText("In reel with index %d slotGridStructure is null", reelIndex));
        GAME_ASSERT(false, "slotGridStructure is null");
    }
    // With five reels, indices 0 to 4 pass. The count is made signed so that a negative index
    // compares correctly.
    const int reelCount = static_cast<int>(m_slotGridStructure->getSpinlineData().size());
    if (reelIndex < 0 || reelIndex >= reelCount) {
        AnalyticsHandler::postCrashlyticsCustomLog(formatText("Incorrect reel index: %d", reelIndex));
        GAME_ASSERT(false, "Reel Index is invalid");
    }
}
