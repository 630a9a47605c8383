/*
 * Keeps the views of sticky tiles in step with the spin engine. Sticky tiles without a pair get an
 * item in the container; at spin start the items of expired tiles move onto reel items, the
 * remaining ones glide to their new cells, and those with a stuck animation are hidden behind a
 * looping skeleton. That last step fills the animation array, the hidden item array and the sound
 * id, which the stop methods read and reset forgets. The container and the animation layer come
 * from init, which must run before any of this.
 */
#include "gamescene/StickyTileViewManager.h"

#include <algorithm>
#include <cmath>

#include "commonui/SoundsHandler.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/CustomAnimationPostfixes.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinItemFactory.h"
#include "gamescene/SpinLine.h"
#include "gamescene/StickyTileAndSpinItemPairData.h"
#include "gamescene/TilePositionProvider.h"
#include "level/data/SlotTile.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/TileViewProperties.h"
#include "spin/Spinner.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/sticky/StickySlotTile.h"
#include "spin/tiles/TileProperty.h"

namespace {

// A move along one axis only: a tile's horizontal and vertical glides run side by side, and
// each must leave the other coordinate to its partner.
class AxisMoveBy : public engine::MoveBy {
public:
    static AxisMoveBy* create(float seconds, float distance, bool vertical) {
        auto* action = new (std::nothrow) AxisMoveBy(vertical);
        // A failed allocation or init gives null to the caller; deleting a null pointer does
        // nothing, so one branch serves both cases.
        if (action == nullptr ||
            !action->init(seconds, vertical ? engine::Vec2(0, distance) : engine::Vec2(distance, 0))) {
            delete action;
            return nullptr;
        }
        // The autorelease pool takes the ownership, so callers must not delete the result.
        action->autorelease();
        return action;
    }
    AxisMoveBy* clone() const override {
        // By construction only the component on the move's own axis can be non-zero, so the flag
        // picks the distance to hand to create.
        return create(getDuration(), m_vertical ? m_delta.y : m_delta.x, m_vertical);
    }
    void update(float progress) override {
        if (m_target == nullptr) {
            return;
        }
        // From progress 1 on, the full delta is added without scaling, so the tile ends exactly at
        // start + delta and cannot overshoot.
        const engine::Vec2 position = progress >= 1.0f ? m_start + m_delta : m_start + m_delta * progress;
        // Writing the whole position would put the other coordinate back to its m_start value on
        // every update and undo the parallel glide.
        if (m_vertical) {
            m_target->setPositionY(position.y);
        } else {
            m_target->setPositionX(position.x);
        }
    }

private:
    explicit AxisMoveBy(bool vertical) : m_vertical(vertical) {}
    bool m_vertical;
};

}  // namespace

StickyTileViewManager::StickyTileDisplacement StickyTileViewManager::getHorizontalDisplacement(
    const StickySlotTile& stickySlotTile) {
    // The engine keeps the step of the last move and whether that move bounced off an edge.
    return StickyTileDisplacement{stickySlotTile.isReelBounced(), stickySlotTile.getReelStep()};
}

StickyTileViewManager::StickyTileDisplacement StickyTileViewManager::getVerticalDisplacement(
    const StickySlotTile& stickySlotTile) {
    return StickyTileDisplacement{stickySlotTile.isRowBounced(), stickySlotTile.getRowStep()};
}

// The cell size and the inverted positions are read through the m_slotGridStructure member, since
// the parameter is moved from. That member must therefore stay declared ahead of both in the
// class.
StickyTileViewManager::StickyTileViewManager(std::shared_ptr<SlotGridStructure> slotGridStructure,
                                             const std::vector<SpinLine*>& spinLines,
                                             GridAnimationManager& gridAnimationManager, Spinner& spinner,
                                             SoundEngine& soundEngine, const LevelAssetsData& levelAssetsData,
                                             const SpinSettingsManager& spinSettingsManager,
                                             std::shared_ptr<SpinItemFactory> spinItemFactory,
                                             StickyTileAndSpinItemPairData& stickyTileAndSpinItemPairData,
                                             const TilePositionProvider& tilePositionProvider)
    : m_slotGridStructure(std::move(slotGridStructure)),
      m_cellSize(m_slotGridStructure->getCellSize()),
      m_spinLines(spinLines),
      m_gridAnimationManager(gridAnimationManager),
      m_spinner(spinner),
      m_soundEngine(soundEngine),
      m_levelAssetsData(levelAssetsData),
      m_spinSettingsManager(spinSettingsManager),
      m_spinItemFactory(std::move(spinItemFactory)),
      m_invertedPositions(m_slotGridStructure->getInvertedPositionsMatrix()),
      m_stuckTileSoundId(engine::AudioEngine::kInvalidAudioId),
      m_stickyTileAndSpinItemPairData(stickyTileAndSpinItemPairData),
      m_tilePositionProvider(tilePositionProvider) {}

void StickyTileViewManager::init(engine::Node* stickyTileContainer, engine::Node* stickyTileAnimationLayer) {
    GAME_ASSERT(stickyTileContainer != nullptr, "can't be null.");
    GAME_ASSERT(stickyTileAnimationLayer != nullptr, "can't be null.");
    m_stickyTileContainer = stickyTileContainer;
    m_stickyTileAnimationLayer = stickyTileAnimationLayer;
}

// --- Spin start -----------------------------------------------------------------------------------

void StickyTileViewManager::addStickyTileViews(bool fromSlotTile) {
    const SimulationGrid& grid = m_spinner.getSpinnerStateContainer().getSimulationGrid();
    for (const std::shared_ptr<StickySlotTile>& stickySlotTile :
         m_spinner.getStickyTileProcessor().getStickyDataArray()) {
        // Tiles that already have a pair are skipped, so a repeated call adds views only for new
        // sticky tiles.
        if (m_stickyTileAndSpinItemPairData.isStickySlotTileFound(stickySlotTile)) {
            continue;
        }
        const TilePosition& position = stickySlotTile->getPosition();
        // Whichever source is used, the item must show the sticky tile's own slot tile, or the
        // pair's constructor asserts when the two are stored below.
        SpinItem* stuckSpinItem =
            fromSlotTile ? m_spinItemFactory->createSpinItemFromSlotTile(stickySlotTile->getSlotTile(), position.reel)
                         : m_spinItemFactory->createSpinItemFromSimulationTile(
                               grid.getSimulationTileBySlotGridPosition(position), position.reel);
        GAME_ASSERT(stuckSpinItem != nullptr, "Sticked spin item should not be null");
        const int height = stickySlotTile->getHeight();
        // The position holds the top row. On a reel of 5 rows a tile of height 3 may start at row
        // 2 (2 + 3 = 5) but not at row 3, where the bottom row used for its coordinates would lie
        // outside the reel.
        GAME_ASSERT(position.row + height <= m_spinLines[static_cast<size_t>(position.reel)]->getRowCount(),
                    "Invalid row index. Assume the stacked tile to be in grid entirely.");
        stuckSpinItem->setPosition(getStackedTileCoordinatesInGrid(position, height));
        m_stickyTileContainer->addChild(stuckSpinItem);
        GAME_ASSERT(!stuckSpinItem->getSimulationTile().isSplit(), "!stuckSpinItem->getSimulationTile().isSplit()");
        GAME_ASSERT(!stuckSpinItem->getSimulationTile().hasProperty(TileProperty::Type::Expanded),
                    "!stuckSpinItem->getSimulationTile().hasProperty(TileProperty::Type::Expanded)");
        m_stickyTileAndSpinItemPairData.setStickyTileAndSpinItem(stickySlotTile, stuckSpinItem);
    }
}

// The order matters: expired pairs leave the list before the rest glide, and the animations are
// picked from the pairs that remain. Run it while the reels are still at rest, because the
// handover looks up reel items by row.
void StickyTileViewManager::onStarSpin() {
    removeExpiredStickyTileViews();
    moveStickyTileViews();
    playStuckTileSpineAnimations();
}

bool StickyTileViewManager::isStillSticky(const std::shared_ptr<StickySlotTile>& stickySlotTile) const {
    const auto& current = m_spinner.getStickyTileProcessor().getStickyDataArray();
    // Compares pointers, so a tile counts as sticky only while the engine's list holds this very
    // object.
    return std::find(current.begin(), current.end(), stickySlotTile) != current.end();
}

void StickyTileViewManager::removeExpiredStickyTileViews() {
    // Collected first because removing a pair while looping over getPairs would invalidate the
    // loop. The copies also keep the sticky tiles alive until their handover is done.
    std::vector<StickyTileAndSpinItemPair> expired;
    for (const StickyTileAndSpinItemPair& pair : m_stickyTileAndSpinItemPairData.getPairs()) {
        if (!isStillSticky(pair.m_stickySlotTile)) {
            expired.push_back(pair);
        }
    }
    for (const StickyTileAndSpinItemPair& pair : expired) {
        const TilePosition& position = pair.m_stickySlotTile->getPosition();
        SpinItem* target = m_spinLines[static_cast<size_t>(position.reel)]->getSpinItemByRow(position.row);
        SpinItem* stuck = pair.m_spinItem;
        // Taken while the item still has its old parent, whose coordinate space is needed for the
        // conversion.
        const engine::Vec2 world = stuck->getParent()->toWorldSpace(stuck->getPosition());
        // The reel item carries the image away at the next spin, where it shows on screen now.
        stuck->retain();
        // Leaving the container drops its reference; the retain before this keeps the item alive
        // until the target holds it, and the release below balances that retain.
        stuck->removeFromParent(false);
        // A child's scale is multiplied by its parent's. An item at 0.9 moving onto a target at
        // 0.6 gets 1.5, and 0.6 × 1.5 is 0.9 again.
        stuck->setScale(stuck->getScale() / target->getScale());
        target->addChild(stuck);
        stuck->setPosition(target->toNodeSpace(world));
        stuck->release();
        // The argument belongs to the local copy, so it stays valid while the list's own pair is
        // erased.
        m_stickyTileAndSpinItemPairData.removeStickySlotTile(pair.m_stickySlotTile);
    }
}

void StickyTileViewManager::moveStickyTileViews() {
    const std::vector<engine::Rect>& reels = m_slotGridStructure->getGridReelRects();
    const float halfWidth = m_cellSize.width * 0.5f;
    const float halfHeight = m_cellSize.height * 0.5f;
    // The outermost centres a one-cell tile can have, lowest index first. Reels spanning x from 0
    // to 500 with cells 100 wide give 50 and 450. The vertical pair starts with the top edge,
    // since rows are counted downwards while y grows upwards.
    const std::pair<float, float> horizontalEdges(reels.front().getMinX() + halfWidth,
                                                  reels.back().getMaxX() - halfWidth);
    const std::pair<float, float> verticalEdges(reels.front().getMaxY() - halfHeight,
                                                reels.back().getMinY() + halfHeight);
    const StickyTileProcessor::StickyTiles current = m_spinner.getStickyTileProcessor().getStickyDataArray();
    for (const StickyTileAndSpinItemPair& pair : m_stickyTileAndSpinItemPairData.getPairs()) {
        // A tile the engine no longer lists has no new cell to glide to. After
        // removeExpiredStickyTileViews no such pair is left, so this counts when the method is
        // called by itself.
        if (std::find(current.begin(), current.end(), pair.m_stickySlotTile) == current.end()) {
            continue;
        }
        const StickySlotTile& tile = *pair.m_stickySlotTile;
        const engine::Vec2 from = pair.m_spinItem->getPosition();
        const engine::Vec2 to = getStackedTileCoordinatesInGrid(tile.getPosition(), tile.getHeight());
        const StickyTileDisplacement horizontal = getHorizontalDisplacement(tile);
        const StickyTileDisplacement vertical = getVerticalDisplacement(tile);
        // Equal positions alone do not prove that the tile stayed put: one cell from the edge with
        // a step of 2, it goes out and comes back to the same cell, and that trip still has to be
        // shown.
        if (from == to && !horizontal.isTurnAround && !vertical.isTurnAround) {
            continue;
        }
        // Both axes take the same total time, so the two glides end together. An axis without
        // movement gets a move of distance zero.
        pair.m_spinItem->runAction(engine::Spawn::create(createMoveAction(horizontal, horizontalEdges, from.x, to.x, false),
                                                         createMoveAction(vertical, verticalEdges, from.y, to.y, true)));
    }
}

engine::FiniteAction* StickyTileViewManager::createMoveAction(const StickyTileDisplacement& displacement,
                                                              const std::pair<float, float>& edges, float from,
                                                              float to, bool vertical) const {
    const float delay = m_spinSettingsManager.isCascadingSpin()
                            ? m_spinSettingsManager.getDelayBetweenEachReelSpinning()
                            : m_spinSettingsManager.getDelayBetweenEachReelFastStopping();
    // One delay per reel: 5 reels with a delay of 0.2 seconds make a glide of 1 second.
    const float duration = static_cast<float>(m_spinLines.size()) * delay;
    // A bounced move of a single step has no separate leg to the edge; it falls through to the
    // straight glide at the end.
    if (displacement.isTurnAround && std::abs(displacement.directedSteps) > 1) {
        const bool forward = displacement.directedSteps > 0;
        const float edge = forward ? edges.second : edges.first;
        const float a = std::abs(from - edge);
        const float b = std::abs(to - edge);
        // Time is shared out by distance, so the speed is the same before and after the bounce:
        // with a = 100, b = 200 and 1.2 seconds, the way out takes 0.4 and the way back 0.8. When
        // both distances are zero, the check avoids dividing by zero.
        const float firstPart = a + b > 0 ? duration * a / (a + b) : 0.0f;
        // Forward is right along the reels but down along the rows.
        const float sign = (forward != vertical) ? 1.0f : -1.0f;
        // Both legs are relative moves. Going right from 350 to 250 with the edge at 450, the
        // first adds 100 and the second takes off 200, which ends at 250.
        return engine::Sequence::create(AxisMoveBy::create(firstPart, sign * a, vertical),
                                        AxisMoveBy::create(duration - firstPart, -sign * b, vertical));
    }
    return AxisMoveBy::create(duration, to - from, vertical);
}

// --- Stuck animations and their sound ------------------------------------------------------------

void StickyTileViewManager::playStuckTileSpineAnimations() {
    // The two steps below assert an invalid sound id and empty arrays. Clearing only forgets the
    // earlier nodes and sound, so an earlier run has to be ended with stopStuckTileAnimations
    // beforehand.
    m_stuckTileSoundId = engine::AudioEngine::kInvalidAudioId;
    m_stuckAnimationsArray.clear();
    m_stuckSpinItemArray.clear();
    const std::vector<TilePosition> positions = getStuckSpinItems();
    displayStuckTileSpineAnimations(positions);
    playStuckTileAnimationSound(positions);
}

std::vector<TilePosition> StickyTileViewManager::getStuckSpinItems() const {
    std::vector<TilePosition> positions;
    m_spinner.getSpinnerStateContainer().getSimulationGrid().iterateWith(
        [&](const SimulationTile&, const TilePosition& position) {
            // Coverage is tested first, so the item lookup runs only for cells that a stuck item
            // covers.
            if (isPositionCoveredByStuckSpinItem(position) &&
                isReelSpinningStuckAnimationDefined(getSpinItemAtPosition(position))) {
                positions.push_back(position);
            }
        });
    return positions;
}

void StickyTileViewManager::displayStuckTileSpineAnimations(const std::vector<TilePosition>& positions) {
    GAME_ASSERT(m_stuckAnimationsArray.empty(), "m_stuckAnimationsArray.empty()");
    GAME_ASSERT(m_stuckSpinItemArray.empty(), "m_stuckSpinItemArray.empty()");
    for (const TilePosition& position : positions) {
        // The skeleton and the hidden item are stored in step, so entry i of one array belongs to
        // entry i of the other.
        m_stuckAnimationsArray.push_back(createStuckTileSpineAnimation(position));
        hideSpinItemUnderStuckTileSpineAnimation(position);
    }
}

void StickyTileViewManager::playStuckTileAnimationSound(const std::vector<TilePosition>& positions) {
    GAME_ASSERT(m_stuckTileSoundId == engine::AudioEngine::kInvalidAudioId,
                "m_stuckTileSoundId == AudioEngine::INVALID_AUDIO_ID");
    if (positions.empty()) {
        return;
    }
    // One looping sound serves the whole group, and the first position decides which. If that tile
    // names no sound, the id stays invalid and nothing plays, whatever the later tiles define.
    const SlotTileView& view = getDefaultSlotTileView(getSpinItemAtPosition(positions.front()));
    if (!view.spineAnimationSoundStateStuck.empty()) {
        m_stuckTileSoundId = SoundsHandler::playSfx(view.spineAnimationSoundStateStuck, true);
    }
}

engine::SkeletonNode* StickyTileViewManager::createStuckTileSpineAnimation(const TilePosition& position) const {
    const SpinItem* spinItem = getSpinItemAtPosition(position);
    const engine::Vec2 where = getCustomAnimationPosition(position, spinItem);
    const SlotTileView& view = getDefaultSlotTileView(spinItem);
    // The name depends on the item's dimensions, so a skeleton needs a loop for every size in
    // which its tile can stick.
    const std::string name =
        "loop" + CustomAnimationPostfixes::getCustomAnimationNameDimensionPostfix(*spinItem) + "_sticky_spin";
    return m_gridAnimationManager.createSkeletonAnimation(view.spineAnimationStateStuckFileName, where,
                                                          m_stickyTileAnimationLayer, 1, name, true);
}

void StickyTileViewManager::hideSpinItemUnderStuckTileSpineAnimation(const TilePosition& position) {
    SpinItem* spinItem = getSpinItemAtPosition(position);
    // Hidden rather than removed, so the item keeps its place and its pair, and showStuckSpinItems
    // can bring it back.
    spinItem->setVisible(false);
    m_stuckSpinItemArray.push_back(spinItem);
}

// Swaps the skeletons back for the items. The skeletons stay children of the layer and the arrays
// stay filled; clearAnimationsAndStopSounds and reset take care of those.
void StickyTileViewManager::stopStuckTileAnimations() const {
    hideStuckTileAnimations();
    showStuckSpinItems();
    stopStuckTileAnimationSounds();
}

void StickyTileViewManager::hideStuckTileAnimations() const {
    for (engine::SkeletonNode* animation : m_stuckAnimationsArray) {
        animation->setVisible(false);
    }
}

void StickyTileViewManager::showStuckSpinItems() const {
    for (SpinItem* spinItem : m_stuckSpinItemArray) {
        spinItem->setVisible(true);
    }
}

void StickyTileViewManager::stopStuckTileAnimationSounds() const {
    // The id is invalid when there were no stuck positions or the first tile named no sound. It
    // keeps its value after the stop, until reset or the next run clears it.
    if (m_stuckTileSoundId != engine::AudioEngine::kInvalidAudioId) {
        SoundsHandler::stopSfx(m_stuckTileSoundId, false);
    }
}

// Touches neither nodes nor sound. Call it after stopStuckTileAnimations, which needs these arrays
// and the id; otherwise hidden items stay hidden and the loop can no longer be stopped from here.
void StickyTileViewManager::reset() {
    m_stuckTileSoundId = engine::AudioEngine::kInvalidAudioId;
    m_stuckAnimationsArray.clear();
    m_stuckSpinItemArray.clear();
}

// The animation array still points at the removed skeletons, so reset must follow before it is
// read again. The looping sound is ended by stopStuckTileAnimationSounds.
void StickyTileViewManager::clearAnimationsAndStopSounds() { m_stickyTileAnimationLayer->removeAllChildren(); }

void StickyTileViewManager::clearStickyTileContainer() {
    // Items hidden behind an animation are listed in m_stuckSpinItemArray too, so
    // showStuckSpinItems must not run on that list after this; reset empties it.
    m_stickyTileContainer->removeAllChildren();
    // The pairs pointed at the removed items; the next addStickyTileViews makes them anew.
    const std::vector<StickyTileAndSpinItemPair> pairs = m_stickyTileAndSpinItemPairData.getPairs();
    // Runs over a copy because the removal erases from the very list that getPairs refers to.
    for (const StickyTileAndSpinItemPair& pair : pairs) {
        m_stickyTileAndSpinItemPairData.removeStickySlotTile(pair.m_stickySlotTile);
    }
}

// --- Lookups ----------------------------------------------------------------------------------------

bool StickyTileViewManager::isPositionCoveredByStuckSpinItem(const TilePosition& position) const {
    return m_stickyTileAndSpinItemPairData.isPositionCoveredByStuckSpinItem(position);
}

SpinItem* StickyTileViewManager::getSpinItemAtPosition(const TilePosition& position) const {
    return m_tilePositionProvider.getSpinItemAtPosition(position);
}

bool StickyTileViewManager::isReelSpinningStuckAnimationDefined(const SpinItem* spinItem) const {
    // An empty file name marks a tile without a stuck animation; getStuckSpinItems leaves it out,
    // so its item stays visible during the spin.
    return !getDefaultSlotTileView(spinItem).spineAnimationStateStuckFileName.empty();
}

const SlotTileView& StickyTileViewManager::getDefaultSlotTileView(const SpinItem* spinItem) const {
    return m_levelAssetsData.getTileViewPropertiesForTile(spinItem->getTile()->id).getDefaultTileView();
}

engine::Vec2 StickyTileViewManager::getCustomAnimationPosition(const TilePosition& position,
                                                               const SpinItem* spinItem) const {
    return m_tilePositionProvider.getPositionByAnimationLayer(m_stickyTileAnimationLayer, position,
                                                               spinItem->getSplitHeight(), spinItem->getMegaWidth());
}

engine::Vec2 StickyTileViewManager::getStackedTileCoordinatesInGrid(const TilePosition& position, int height) const {
    // A tall item is placed by its bottom row: top row 1 with height 3 uses the cell of row 3, and
    // height 1 uses its own row.
    return getInvertedGridPosition(position.reel, position.row + height - 1);
}

engine::Vec2 StickyTileViewManager::getInvertedGridPosition(int reel, int row) const {
    // Reel first, then row, without a range check; callers must pass indices inside the grid.
    return m_invertedPositions[static_cast<size_t>(reel)][static_cast<size_t>(row)];
}
