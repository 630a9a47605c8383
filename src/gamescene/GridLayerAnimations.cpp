// Tile animations of won, triggered, mystery and multiplier symbols, and their wiping before
// the next spin.

#include <memory>
#include <set>
#include <utility>

#include "commonui/SoundsHandler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/CustomAnimationPostfixes.h"
#include "gamescene/FormatText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinLine.h"
#include "level/data/SlotTile.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/SlotAnimationBank.h"
#include "levelassets/SoundEngine.h"
#include "levelassets/TileBorderAnimationData.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"
#include "spin/sticky/StickyTileProcessor.h"
#include "spin/tiles/MultiplierTileProperty.h"

namespace {

// Gives "_x5" for a tile whose Multiplier property has the value 5, and an empty string for a tile
// without that property, so callers can append the result to an animation name without a check.
std::string multiplierPostfixOf(const SpinItem& item) {
    const auto* multiplier =
        item.getSimulationTile().findProperty<MultiplierTileProperty>(TileProperty::Type::Multiplier);
    return multiplier == nullptr ? std::string() : formatText("_x%d", multiplier->getValue());
}

}  // namespace

// --- Clearing -------------------------------------------------------------------------------------------

void GridLayer::clearAnimationsAndStopSounds() {
    // The mapping goes first, while the skeletons and spin items it was filled with still exist.
    // The steps below remove those skeletons from their layers and give up the references on the
    // items.
    m_gridAnimationManager.clearSpinItemToSpineAnimationMapping();
    m_wonTileAnimationManager.stopAnimations();
    m_triggeredTileAnimationManager.stopAnimations();
    // Holds the reel-high expansion skeletons as well as the flying copies of single expansions.
    // The copies may still be referenced by an unfinished expansion action after this call.
    m_tileAnimationLayer->removeAllChildren();
    // Showing has to come before releasing: the release empties the set, after which nothing here
    // knows which items were hidden, and it may drop the last reference to an item.
    showCustomAnimationTileInBackground();
    releaseCustomAnimationTilesInBackground();
    m_tapTileAnimationLayer->removeAllChildren();
    m_tileSpineAnimationLayer->removeAllChildren();
    m_transformPositionAnimationLayer->removeAllChildren();
    m_stickyTileViewManager.clearAnimationsAndStopSounds();
    stopCustomSounds();
    stopAllExpansionSounds();
}

// Covers only the sounds named by tile views, whose ids playCustomAnimationSfx records. The symbol
// sound which that method also starts through m_soundEngine is not recorded here.
void GridLayer::stopCustomSounds() {
    for (int audioId : m_customAnimationSoundIds) {
        SoundsHandler::stopSfx(audioId);
    }
    m_customAnimationSoundIds.clear();
}

// Stops the sounds in the order playExpansionSound added them, and leaves the queue empty so that
// no id is stopped twice.
void GridLayer::stopAllExpansionSounds() {
    while (!m_expansionSoundIds.empty()) {
        SoundsHandler::stopSfx(m_expansionSoundIds.front());
        m_expansionSoundIds.pop_front();
    }
}

// Undoes the setVisible(false) of the display methods. The set itself stays as it is, so the
// references are still held afterwards.
void GridLayer::showCustomAnimationTileInBackground() {
    for (SpinItem* item : m_customAnimationTilesInBackground) {
        item->setVisible(true);
    }
}

void GridLayer::releaseCustomAnimationTilesInBackground() {
    std::set<SpinItem*> items;
    // The member is emptied before the first release. If a release destroys an item, code that
    // runs as a result finds an empty set and not one that is being iterated.
    items.swap(m_customAnimationTilesInBackground);
    for (SpinItem* item : items) {
        item->release();
    }
}

void GridLayer::addCustomAnimationTileInBackground(SpinItem* spinItem) {
    GAME_ASSERT(spinItem != nullptr, "SpinItem cannot be nullptr");
    // The set ensures one retain per item. An item reached from three positions is inserted once
    // and retained once, which the single release in releaseCustomAnimationTilesInBackground
    // balances. Retaining outside this condition would leak the item.
    if (m_customAnimationTilesInBackground.insert(spinItem).second) {
        spinItem->retain();
    }
}

// Ends the effects and borders started through the won-tile manager. The skeletons in
// m_tileSpineAnimationLayer are created elsewhere and are removed by clearAnimationsAndStopSounds.
void GridLayer::hideAllWonTileAnimations() { m_wonTileAnimationManager.stopAnimations(); }

void GridLayer::hideAllTriggeredTileAnimations() { m_triggeredTileAnimationManager.stopAnimations(); }

void GridLayer::displayLevelWinAnimation() { m_levelReelAnimationManager.stopPlayingAnimationsAndStartWinAnimation(); }

// --- Skeletal displays ------------------------------------------------------------------------------------

void GridLayer::displayTileSpineAnimations(const std::vector<TilePosition>& positions, bool loop) {
    // Several positions can lead to the same tall item. Membership in the background set lets only
    // the first of them through, so an item gets one group of skeletons until the next clearing,
    // even across separate calls.
    for (const TilePosition& position : positions) {
        SpinItem* item = getSpinItemAtPosition(position);
        const SlotTileView& view = item->getTileView();
        // A reel-high expansion's loop stands for every symbol of its reel.
        if (view.spineAnimation.empty() || isCustomAnimationTileInBackground(item) ||
            isUnderExpandedNonSingleTile(position)) {
            continue;
        }
        // Registering the item is what allows the clearing to make it visible again, so it goes
        // together with hiding it. The skeletons created next take the item's place on screen.
        addCustomAnimationTileInBackground(item);
        item->setVisible(false);
        const SkeletonAnimations animations = createTileSpineAnimations(item, view.spineAnimation, position, loop);
        m_gridAnimationManager.mapSpinItemToSpineAnimations(item, animations);
        playCustomAnimationSfx(item->getTile()->id, view);
    }
}

// Stricter than displayTileSpineAnimations: a position under a single-tile expansion is skipped
// too, not only one on a reel with a reel-high expansion. Each remaining tile must carry the
// Multiplier property, because its value becomes part of the animation names.
void GridLayer::displayMultiplierTileSpineAnimations(const std::vector<TilePosition>& positions) {
    for (const TilePosition& position : positions) {
        SpinItem* item = getSpinItemAtPosition(position);
        if (item->getTileView().spineAnimation.empty() || isUnderExpandedTile(position)) {
            continue;
        }
        const SimulationTile& tile = item->getSimulationTile();
        // Checked before the test for already animated items, so a wrong position is reported even
        // if its item is in the background set. The details are logged ahead of the assertion. If
        // execution continues past it, the return drops the remaining positions, while those
        // already handled keep their animations.
        if (!tile.hasProperty(TileProperty::Type::Multiplier)) {
            AnalyticsHandler::postCrashlyticsCustomLog(formatText(
                "displayMultiplierTileSpineAnimations called for a non-active multiplier tile %s \n on position: "
                "reel %d row %d \n properties: %s \n isCoveredBySticky: %s",
                tile.getTile()->name.c_str(), position.reel, position.row,
                tile.getProperties().getPropertyTypeNames().c_str(),
                isPositionCoveredByStuckSpinItem(position) ? "true" : "false"));
            AnalyticsHandler::postCrashlyticsCustomLog(m_spinner.getGridTileNames());
            GAME_ASSERT(false, "displayCustomMultiplierAnimations called for a non-active multiplier tile");
            return;
        }
        if (isCustomAnimationTileInBackground(item)) {
            continue;
        }
        addCustomAnimationTileInBackground(item);
        item->setVisible(false);
        const SkeletonAnimations animations = createMultiplierTileSpineAnimations(item, position);
        m_gridAnimationManager.mapSpinItemToSpineAnimations(item, animations);
        playCustomAnimationSfx(item->getTile()->id, item->getTileView());
    }
}

// Plays each mystery item's animation once and calls completion when all of them have ended.
// Unlike the two methods above, it neither hides the items nor adds them to the background set, so
// the symbols stay visible beneath their skeletons.
void GridLayer::displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions,
                                                  std::function<void()> completion) {
    SkeletonAnimations all;
    // Filters repeated items within this call only, since the background set is not used here. A
    // later call can animate the same item again.
    std::set<const SpinItem*> handled;
    for (const TilePosition& position : positions) {
        SpinItem* item = getSpinItemAtPosition(position);
        GAME_ASSERT(item->getTile()->extraFlags.isMystery, "Spin item has to be a mystery tile");
        const SlotTileView& view = item->getTileView();
        if (view.spineAnimation.empty() || !handled.insert(item).second) {
            continue;
        }
        const SkeletonAnimations animations = createTileSpineAnimations(item, view.spineAnimation, position, false);
        // Pieces of different items are pooled so that one completion covers them all. An item of
        // one piece and another of three give four skeletons to wait for.
        all.insert(all.end(), animations.begin(), animations.end());
        playCustomAnimationSfx(item->getTile()->id, view);
    }
    setAnimationCompleteListener(all, std::move(completion));
}

// Requires a callable completion. With no animations it runs at once, before this method returns,
// so a caller must have its own state ready before calling.
void GridLayer::setAnimationCompleteListener(const SkeletonAnimations& animations,
                                             std::function<void()> completion) const {
    GAME_ASSERT(static_cast<bool>(completion), "completeCallback should not be nullptr");
    if (animations.empty()) {
        completion();
        return;
    }
    // The counter is shared by all listeners and outlives this method. With three animations it
    // goes from 3 to 2 to 1 to 0, and the listener that reaches 0 calls completion.
    auto remaining = std::make_shared<size_t>(animations.size());
    for (engine::SkeletonNode* animation : animations) {
        animation->setCompleteListener([animation, remaining, completion](engine::SkeletonTrack*) {
            // The finished skeleton is only hidden. It remains a child of its layer until that
            // layer is cleared.
            animation->setVisible(false);
            // The first test stops the unsigned counter from wrapping below zero, and keeps
            // completion from running a second time if a listener fires again after the end.
            if (*remaining > 0 && --*remaining == 0) {
                completion();
            }
        });
    }
}

GridLayer::SkeletonAnimations GridLayer::createTileSpineAnimations(SpinItem* spinItem, const std::string& fileName,
                                                                   const TilePosition& position, bool loop) const {
    // The animation name begins with "loop" even when the loop argument is false. Mystery tiles
    // use it that way, playing the same animation a single time. The row serves as z-order, so
    // skeletons of different rows in one layer get different z-orders.
    return createSpinItemSectionAnimations(
        spinItem, getCustomAnimationPosition(position, spinItem), fileName,
        getTileSpineAnimationLayer(spinItem, position), position.row,
        "loop" + CustomAnimationPostfixes::getCustomAnimationNameDimensionPostfix(*spinItem), loop);
}

// Chains two animations on each skeleton: a start that plays once, then a loop that runs until the
// clearing. Both names are built from the multiplier and the item's dimension postfix.
GridLayer::SkeletonAnimations GridLayer::createMultiplierTileSpineAnimations(SpinItem* spinItem,
                                                                             const TilePosition& position) const {
    const std::string& fileName = spinItem->getTileView().spineAnimation;
    const std::string dimension = CustomAnimationPostfixes::getCustomAnimationNameDimensionPostfix(*spinItem);
    const std::string multiplier = multiplierPostfixOf(*spinItem);
    std::string start = formatText("start%s%s", multiplier.c_str(), dimension.c_str());
    // A start made for the specific multiplier is optional. For a value of 3 and an empty
    // dimension postfix, "start_x3" is tried first, and "start" is used if the file does not
    // contain it.
    if (!SlotAnimationBank::isSkeletonAnimationFoundInFile(fileName, start)) {
        start = formatText("start%s", dimension.c_str());
    }
    // There is no fallback for this name. Even after a plain "start", the skeleton goes on with
    // "loop_x3", so the file has to provide a loop for each multiplier value in use.
    const std::string loop = formatText("loop%s%s", multiplier.c_str(), dimension.c_str());
    const SkeletonAnimations animations =
        createSpinItemSectionAnimations(spinItem, getCustomAnimationPosition(position, spinItem), fileName,
                                        getTileSpineAnimationLayer(spinItem, position), position.row, start, false);
    for (engine::SkeletonNode* animation : animations) {
        // The loop name is captured by value because the local string is gone by the time the
        // start animation ends.
        animation->setCompleteListener([animation, loop](engine::SkeletonTrack*) {
            animation->setAnimation(0, loop, true);
            // The switch to the loop is needed once, so the listener removes itself. Keep this as
            // the last statement, since replacing the listener may destroy the lambda along with
            // its captured values.
            animation->setCompleteListener({});
        });
    }
    return animations;
}

GridLayer::SkeletonAnimations GridLayer::createSpinItemSectionAnimations(const SpinItem* spinItem,
                                                                         const engine::Vec2& position,
                                                                         const std::string& fileName,
                                                                         engine::Node* layer, int zOrder,
                                                                         const std::string& animationName,
                                                                         bool loop) const {
    SkeletonAnimations animations;
    // Each piece of the item gets its own skeleton, one cell height further along y. With a
    // position of y = 100, a cell height of 80 and three pieces, they stand at 100, 180 and 260.
    // All of them share the animation name and z-order.
    for (int piece = 0; piece < spinItem->getPieceCount(); ++piece) {
        const engine::Vec2 place(position.x, position.y + static_cast<float>(piece) * m_cellSize.height);
        animations.push_back(
            m_gridAnimationManager.createSkeletonAnimation(fileName, place, layer, zOrder, animationName, loop));
    }
    return animations;
}

void GridLayer::playCustomAnimationSfx(int tileId, const SlotTileView& tileView) {
    const std::string& sound = tileView.spineAnimationSound;
    // When several winning tiles share a sound, the first one starts it and the others find it
    // playing, so it is not layered over itself.
    if (!sound.empty() && !SoundsHandler::isSfxPlaying(sound)) {
        const int audioId = SoundsHandler::playSfx(sound);
        // A sound that could not be started has no id to stop later, so it is not recorded.
        if (audioId != engine::AudioEngine::kInvalidAudioId) {
            m_customAnimationSoundIds.push_back(audioId);
        }
    }
    // Called whether or not the view names a sound of its own.
    m_soundEngine.playSymbolAnimationSfx(tileId);
}

// --- Programmatic effects ------------------------------------------------------------------------------------

void GridLayer::displayWonTileProgrammaticAnimations(const std::vector<TilePosition>& positions) {
    m_wonTileAnimationManager.playSpinItemAnimations(getNonExpendedSpinItemContainer(positions));
}

void GridLayer::displayTriggeredTileProgrammaticAnimations(const std::vector<TilePosition>& positions) {
    m_triggeredTileAnimationManager.playSpinItemAnimations(getNonExpendedSpinItemContainer(positions));
}

// Positions under an expansion are removed before the lookup, so the effect managers never receive
// the items at those positions.
std::vector<SpinItem*> GridLayer::getNonExpendedSpinItemContainer(const std::vector<TilePosition>& positions) const {
    return getSpinItemContainerByTilePositions(filterExpendedTilePositions(positions));
}

// Keeps the order of the remaining positions and drops those under expansions of either kind,
// single or reel-high.
std::vector<TilePosition> GridLayer::filterExpendedTilePositions(const std::vector<TilePosition>& positions) const {
    std::vector<TilePosition> kept;
    for (const TilePosition& position : positions) {
        if (!isUnderExpandedTile(position)) {
            kept.push_back(position);
        }
    }
    return kept;
}

// Returns one entry per position in the same order. Nothing is filtered, so an item that covers
// two of the positions appears twice.
std::vector<SpinItem*> GridLayer::getSpinItemContainerByTilePositions(
    const std::vector<TilePosition>& positions) const {
    std::vector<SpinItem*> items;
    items.reserve(positions.size());
    for (const TilePosition& position : positions) {
        items.push_back(getSpinItemAtPosition(position));
    }
    return items;
}

// --- Borders ---------------------------------------------------------------------------------------------------

void GridLayer::displayWonTileBorderAnimations(const std::vector<TilePosition>& positions) {
    displayBorderAnimations(positions, m_wonTileAnimationManager);
}

void GridLayer::displayTriggeredTileBorderAnimations(const std::vector<TilePosition>& positions) {
    displayBorderAnimations(positions, m_triggeredTileAnimationManager);
}

// Shared by won and triggered tiles. The manager passed in decides which stopAnimations call ends
// the borders.
void GridLayer::displayBorderAnimations(const std::vector<TilePosition>& positions, TileAnimationManager& manager) {
    for (const TileBorderAnimationData& data : getTileBorderAnimationDataContainer(positions)) {
        const std::string& winBorderAnimationFileName = data.getSlotTileView().spineWinBorderAnimationFileName;
        // getTileBorderAnimationDataContainer has already left out tiles without a border file, so
        // an empty name here means that the two methods no longer agree.
        GAME_ASSERT(!winBorderAnimationFileName.empty(), "!winBorderAnimationFileName.empty()");
        // This name is a marker that selects the older border effect. Other names are passed on as
        // skeleton border animations.
        if (winBorderAnimationFileName == TileAnimationManager::kCircularBorderName) {
            manager.playOldBorderAnimationForSpinItem(data);
        } else {
            manager.playSpineWinBorderAnimationForSpinItem(data);
        }
    }
}

// Turns each position into the cell range its border must enclose. Positions whose tile names no
// border file produce no entry, so the result can be shorter than the input.
std::vector<TileBorderAnimationData> GridLayer::getTileBorderAnimationDataContainer(
    const std::vector<TilePosition>& positions) const {
    std::vector<TileBorderAnimationData> container;
    for (const TilePosition& position : positions) {
        SpinItem* item = getSpinItemAtPosition(position);
        if (item->getTileView().spineWinBorderAnimationFileName.empty()) {
            continue;
        }
        const int rows = m_spinLines[static_cast<size_t>(position.reel)]->getRowCount();
        int firstRow = position.row;
        int rowCount = 1;
        // A tile of height 1 normally gets a border of one cell. If a reel-high expansion covers
        // its reel, the border spans the whole reel: for row 2 on a reel of four rows, firstRow
        // becomes 0 and rowCount 4.
        if (item->getSimulationTile().getHeight() == 1) {
            if (isUnderExpandedNonSingleTile(position)) {
                firstRow = 0;
                rowCount = rows;
            }
        } else {
            // For taller tiles the rows that really show this item are counted, so a tile partly
            // outside the reel gets a border around its visible part only. The scan runs
            // downwards, leaving firstRow at the lowest index. An item on rows 1 and 2 of four
            // ends with rowCount 2 and firstRow 1.
            rowCount = 0;
            for (int row = rows - 1; row >= 0; --row) {
                if (getSpinItemAtPosition(TilePosition(position.reel, row)) == item) {
                    ++rowCount;
                    firstRow = row;
                }
            }
        }
        TileBorderAnimationData data;
        // This points into the spin item and is no copy, so the data must be used while the item
        // lives. displayBorderAnimations uses it straight away.
        data.view = &item->getTileView();
        // Built from firstRow and not from the listed row, so the border of a tall item starts at
        // the same place whichever of its rows was passed in.
        data.position = getInvertedGridPosition(position.reel, firstRow);
        data.height = rowCount;
        data.width = item->getMegaWidth();
        container.push_back(data);
    }
    return container;
}

// --- Layers and places -------------------------------------------------------------------------------------------

engine::Node* GridLayer::getTileSpineAnimationLayer(const SpinItem* spinItem, const TilePosition& position) const {
    // Both conditions are needed: the tile type must have the sticky flag and the tile must be
    // stuck at this very position. Skeletons in the sticky layer are not reached by emptying
    // m_tileSpineAnimationLayer, which is why the clearing also calls m_stickyTileViewManager.
    if (spinItem->getTile()->extraFlags.stickyExtraFlag != nullptr &&
        m_spinner.getStickyTileProcessor().isTileAtPositionStuck(position)) {
        return m_stickyTileViewManager.getStickyTileAnimationLayer();
    }
    return m_tileSpineAnimationLayer;
}

// Takes the split height and mega width of the item, so a skeleton is placed for the size the item
// has and not for a single cell.
engine::Vec2 GridLayer::getCustomAnimationPosition(const TilePosition& position, const SpinItem* spinItem) const {
    return m_tilePositionProvider.getPositionByAnimationLayer(m_tileSpineAnimationLayer, position,
                                                              spinItem->getSplitHeight(), spinItem->getMegaWidth());
}

// Callers add their own nodes to this layer. clearAnimationsAndStopSounds removes them with the
// rest, so they must not be expected to survive it.
engine::Node* GridLayer::getTapTileAnimationLayerMutator() { return m_tapTileAnimationLayer; }

// Works from a simulation tile, so no spin item is needed. It therefore uses the tile's height,
// where getCustomAnimationPosition uses the split height of the item.
engine::Vec2 GridLayer::getTapTileAnimationPosition(const TilePosition& position,
                                                    const SimulationTile& simulationTile) const {
    return m_tilePositionProvider.getPositionByAnimationLayer(m_tapTileAnimationLayer, position,
                                                              simulationTile.getHeight(),
                                                              SpinItem::megaWidthOf(simulationTile));
}
