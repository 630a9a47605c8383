// What the grid changes after the reels have landed: expansions, transformed positions,
// pop-and-drop, reel backgrounds and the banner's offset.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/base/RefVector.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/FormatText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinItemFactory.h"
#include "gamescene/SpinLine.h"
#include "level/data/SlotTile.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/wins/WinManager.h"

namespace {

constexpr const char* kNonExpandedSingleMessage = "getExpandSingleTileAction called for a non-expanded tile";

// An action list of no actions still has to be one parallel group for the command that runs it.
engine::Action* parallelGroupOf(const std::vector<engine::Action*>& actions) {
    // The zero-length delay stands in for an empty group, so callers can run the result without
    // testing whether there was anything to do.
    if (actions.empty()) {
        return engine::Delay::create(0.0f);
    }
    return engine::Spawn::createWithActions(actions);
}

}  // namespace

// --- Expansions ------------------------------------------------------------------------------------

const std::vector<ExpandedTile>& GridLayer::getExpandedTiles() const {
    // Read from the win manager on every call and not cached here, so the isUnderExpanded checks
    // follow whatever its list holds at that moment.
    return m_spinner.getSpinnerStateContainer().getWinManager().getExpandedTileContainer();
}

// Combines the expansions of all reels into one parallel action. Building it already has visible
// effects: single expansions add their flying copies to m_tileAnimationLayer and change the source
// item's view. Request it only when it is about to be run.
engine::Action* GridLayer::getExpansionAction() {
    std::vector<engine::Action*> actions;
    for (const ExpandedTile& expandedTile : getExpandedTiles()) {
        SpinLine* line = m_spinLines[static_cast<size_t>(expandedTile.getPosition().reel)];
        SpinItem* item = line->getSpinItemByRow(expandedTile.getPosition().row);
        const std::vector<engine::Action*> parts = expandedTile.isSingle()
                                                       ? getExpandSingleTileAction(item, line, expandedTile)
                                                       : getExpandNonSingleTileAction(item, line, expandedTile);
        actions.insert(actions.end(), parts.begin(), parts.end());
    }
    return parallelGroupOf(actions);
}

// Returns actions meant to run side by side: one flight per target row, a finishing sequence that
// updates the reel, and a sequence of ticking sounds. They share the same time per row, which
// keeps sound and movement in step.
std::vector<engine::Action*> GridLayer::getExpandSingleTileAction(SpinItem* spinItem, SpinLine* spinLine,
                                                                  const ExpandedTile& expandedTile) {
    const int reel = expandedTile.getPosition().reel;
    const int origin = expandedTile.getPosition().row;
    const SimulationTile& source = spinItem->getSimulationTile();
    // A separate tile with cloned properties, so the flying items are created from data that does
    // not share its property objects with the source item.
    SimulationTile copy(source.getTile(), source.getHeight(), source.isSplit());
    copy.addPropertyClones(source.getProperties());
    // Tested before any flying item is created, so leaving here adds nothing to the layer. The
    // empty result simply contributes no actions to the group.
    if (!copy.hasProperty(TileProperty::Type::Expanded)) {
        const bool covered = m_stickyTileViewManager.isPositionCoveredByStuckSpinItem(TilePosition(reel, origin));
        AnalyticsHandler::postCrashlyticsCustomLog(formatText(
            "getExpandSingleTileAction called for a non-expanded tile %s \n on position: reel %d row %d \n "
            "properties: %s \n isCoveredBySticky: %s",
            copy.getTile()->name.c_str(), reel, origin, copy.getProperties().getPropertyTypeNames().c_str(),
            covered ? "true" : "false"));
        AnalyticsHandler::postCrashlyticsCustomLog(m_spinner.getGridTileNames());
        GAME_ASSERT(false, kNonExpandedSingleMessage);
        return {};
    }

    const std::vector<engine::Vec2>& column = (*m_tilePositions)[static_cast<size_t>(reel)];
    const engine::Vec2 from = column[static_cast<size_t>(origin)];
    std::vector<engine::Action*> actions;
    // Held by the finishing call, so a clearing before it leaves nothing dangling.
    engine::RefVector<SpinItem> copies;
    float longest = 0.0f;
    for (int target : expandedTile.getRows()) {
        SpinItem* flying = m_spinItemFactory->createSpinItemFromUpdatedSimulationTile(copy, reel);
        // The source item takes on the look the factory chose for the expanded tile, matching the
        // copies that leave it. The finishing call later reads this view back from the item for
        // its sound and for the reel.
        spinItem->setTileView(flying->getTileView());
        flying->setPosition(from);
        m_tileAnimationLayer->addChild(flying);
        copies.pushBack(flying);
        // Flight time grows with distance in either direction. From row 1, a copy for row 3 takes
        // two row times, one for row 0 takes one, and one for row 1 itself takes none.
        const float seconds = static_cast<float>(std::abs(origin - target)) * kExpandSingleSecondsPerRow;
        longest = std::max(longest, seconds);
        actions.push_back(engine::TargetedAction::create(
            flying, engine::MoveTo::create(seconds, column[static_cast<size_t>(target)])));
    }
    // Taken out now because the finishing call runs after the local copy is gone.
    const int tileId = copy.getTile()->id;
    // Waits for the longest flight, so that even the farthest copy has arrived before the reel is
    // changed and the copies are removed.
    actions.push_back(engine::Sequence::create(
        engine::Delay::create(longest),
        engine::CallFunction::create([this, spinItem, spinLine, expandedTile, copies, tileId] {
            playExpansionSound(tileId, spinItem->getTileView().spineAnimationSound);
            // The reel is expanded before the copies are removed, within the same call, so the
            // target cells already have their new content when the copies disappear.
            spinLine->expand(expandedTile, spinItem->getTileView());
            for (SpinItem* flying : copies) {
                flying->removeFromParent();
            }
        })));

    // Counts the rows to the farther end of the reel. With five rows and an origin of 1, the
    // larger of 1 and 3 gives three ticks. The target rows play no part in this. A reel of one row
    // gives zero and stays without ticks.
    const int ticks = std::max(origin, static_cast<int>(column.size()) - 1 - origin);
    if (ticks > 0) {
        std::vector<engine::Action*> steps;
        // Every tick is a sound followed by the time a copy needs for one row, so the first sound
        // comes at the start and the next ones as the copies pass further rows.
        for (int tick = 0; tick < ticks; ++tick) {
            steps.push_back(engine::CallFunction::create(
                [this] { SoundsHandler::playSfx(m_soundEngine.getExpandingSingleSfx()); }));
            steps.push_back(engine::Delay::create(kExpandSingleSecondsPerRow));
        }
        actions.push_back(engine::Sequence::createWithActions(steps));
    }
    return actions;
}

std::vector<engine::Action*> GridLayer::getExpandNonSingleTileAction(SpinItem* spinItem, SpinLine* spinLine,
                                                                     ExpandedTile expandedTile) {
    // Only the delay is prepared here, and nothing on the reel changes until it has passed. The
    // lambda keeps its own copy of expandedTile, because the win manager's list may be different
    // by then.
    return {engine::Sequence::create(engine::Delay::create(kExpandNonSingleDelay),
                                     engine::CallFunction::create([this, spinItem, spinLine, expandedTile] {
                                         expandNonSingleTile(spinItem, spinLine, expandedTile);
                                     }))};
}

// Plays one skeleton for the whole reel in two phases. While "start" plays, the reel keeps its
// tiles. When it ends, the reel is expanded, its items are hidden and "loop" takes over.
void GridLayer::expandNonSingleTile(SpinItem* spinItem, SpinLine* spinLine, ExpandedTile expandedTile) {
    // The same postfix is used for both phases, so a multiplier of 2 plays "start_x2" and then
    // "loop_x2". Neither name has a fallback here.
    const std::string postfix = getMultiplierPostfixForExpandedTile(expandedTile.getPosition());
    const int tileId = expandedTile.getTile()->id;
    // Held by value because the completion listener needs the view after this method has returned.
    const SlotTileView view = m_levelAssetsData.getTileViewPropertiesForTile(tileId).getExpandingTileView();
    spinItem->setTileView(view);
    GAME_ASSERT(!view.spineAnimation.empty(), "Expanding animation name is not defined");
    engine::SkeletonNode* animation =
        m_gridAnimationManager.createSkeletonAnimation(view.spineAnimation, spinLine->getReelCenterPosition(),
                                                       m_tileAnimationLayer, -1, "start" + postfix, false);
    // The sound begins together with the start animation, whereas a single expansion plays its
    // sound once the copies have landed.
    playExpansionSound(tileId, view.spineAnimationSound);
    animation->setCompleteListener([this, animation, spinLine, expandedTile, view, postfix](engine::SkeletonTrack*) {
        spinLine->expand(expandedTile, view);
        animation->setAnimation(0, "loop" + postfix, true);
        // Goes through the reel after expand, so it hides the items that are in place afterwards.
        // Every row is hidden because the loop stands for the entire reel. Adding the items to the
        // background set lets the next clearing show them again.
        for (int row = 0; row < spinLine->getRowCount(); ++row) {
            SpinItem* item = spinLine->getSpinItemByRow(row);
            GAME_ASSERT(item != nullptr, "SpinItem cannot be nullptr");
            item->setVisible(false);
            addCustomAnimationTileInBackground(item);
        }
        m_gridAnimationManager.playAnimationEffectById(animation, view.programmaticAnimationId);
        // The loop runs until the animations are cleared.
        animation->setCompleteListener({});
    });
}

// Looks in the simulation grid and not at the spin item, and the tile found there must have the
// Expanded property. A multiplier of 3 gives "_x3", and a tile without one gives an empty string.
std::string GridLayer::getMultiplierPostfixForExpandedTile(const TilePosition& position) const {
    const SimulationTile& tile =
        m_spinner.getSpinnerStateContainer().getSimulationGrid().getSimulationTileBySlotGridPosition(position);
    GAME_ASSERT(tile.hasProperty(TileProperty::Type::Expanded), "Tile has to be expanded");
    if (const auto* multiplier = tile.findProperty<MultiplierTileProperty>(TileProperty::Type::Multiplier)) {
        return formatText("_x%d", multiplier->getValue());
    }
    return std::string();
}

// Used by both kinds of expansion. Valid ids are queued so that stopAllExpansionSounds can cut the
// sounds short, while a failed start leaves nothing to stop.
void GridLayer::playExpansionSound(int tileId, const std::string& soundName) {
    const int audioId = m_soundEngine.playExpansionSound(tileId, soundName);
    if (audioId != engine::AudioEngine::kInvalidAudioId) {
        m_expansionSoundIds.push_back(audioId);
    }
}

bool GridLayer::isUnderExpandedTile(const TilePosition& position) const {
    const std::vector<ExpandedTile>& tiles = getExpandedTiles();
    return std::any_of(tiles.begin(), tiles.end(), [&](const ExpandedTile& tile) {
        if (tile.getPosition().reel != position.reel) {
            return false;
        }
        const std::vector<int>& rows = tile.getRows();
        // A reel-high expansion covers every row of its reel, a single one just the rows it lists.
        // With a single expansion on reel 2 for rows 0 and 2, position (2, 2) is covered and (2,
        // 1) is not.
        return !tile.isSingle() || std::find(rows.begin(), rows.end(), position.row) != rows.end();
    });
}

// Ignores single expansions on purpose of its callers: tiles under those still get their own
// skeletal loops and one-cell borders, while a reel-high expansion replaces both with something
// spanning the reel.
bool GridLayer::isUnderExpandedNonSingleTile(const TilePosition& position) const {
    const std::vector<ExpandedTile>& tiles = getExpandedTiles();
    return std::any_of(tiles.begin(), tiles.end(), [&](const ExpandedTile& tile) {
        return tile.getPosition().reel == position.reel && !tile.isSingle();
    });
}

// --- Transform of one position -----------------------------------------------------------------------

void GridLayer::playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                               PositionCompletion completion) {
    // Both values are copied because the listeners below run after the caller's pair may be gone.
    const TilePosition position = positionAndTile.first;
    const SimulationTile tile = positionAndTile.second;
    // Without a configured animation the tile is swapped and completion is called before this
    // method returns, so callers must be ready for an immediate callback.
    if (!m_levelAssetsData.transformPositionAnimation.isConfigured()) {
        replaceNonStackedSpinItemAtPosition(tile, position);
        completion(position);
        return;
    }
    engine::SkeletonNode* animation = createPositionTransformSkeletonAnimation(position);
    // The swap happens at a named event inside the animation, which lets the effect cover the
    // change. The completion listener does not swap anything, so the animation has to contain this
    // event for the tile to change.
    animation->setEventListener([this, position, tile](engine::SkeletonTrack*, const engine::SkeletonEvent& event) {
        if (event.name == kTransformReplaceEvent) {
            replaceNonStackedSpinItemAtPosition(tile, position);
        }
    });
    // Reports the position back, so one callback can serve several transforms running at once. The
    // hidden skeleton stays in its layer until the clearing.
    animation->setCompleteListener([animation, position, completion = std::move(completion)](engine::SkeletonTrack*) {
        animation->setVisible(false);
        completion(position);
    });
    playPositionTransformSfx();
}

// The item is looked up only for its size. The swap takes place later, so the skeleton is placed
// according to the item that is about to be replaced.
engine::SkeletonNode* GridLayer::createPositionTransformSkeletonAnimation(const TilePosition& position) const {
    const SpinItem* item = m_tilePositionProvider.getSpinItemAtPosition(position);
    const engine::Vec2 place = getTransformSkeletonAnimationPosition(position, item);
    return m_gridAnimationManager.createSkeletonAnimation(
        m_levelAssetsData.transformPositionAnimation.getAnimationName(), place, m_transformPositionAnimationLayer, 1,
        kTransformAnimationName, false);
}

engine::Vec2 GridLayer::getTransformSkeletonAnimationPosition(const TilePosition& position,
                                                              const SpinItem* spinItem) const {
    return m_tilePositionProvider.getPositionByAnimationLayer(m_transformPositionAnimationLayer, position,
                                                              spinItem->getSplitHeight(), spinItem->getMegaWidth());
}

void GridLayer::playPositionTransformSfx() const {
    const std::string& sound = m_levelAssetsData.transformPositionAnimation.getSoundName();
    // A running instance is stopped first, so when transforms follow closely the sound restarts
    // and does not pile up.
    if (SoundsHandler::isSfxPlaying(sound)) {
        SoundsHandler::stopSfx(sound);
    }
    SoundsHandler::playSfx(sound);
}

void GridLayer::replaceNonStackedSpinItemAtPosition(const SimulationTile& simulationTile,
                                                    const TilePosition& position) {
    m_spinLines[static_cast<size_t>(position.reel)]->replaceNonStackedSpinItemOnRow(simulationTile, position.row);
}

// --- Pop-and-drop and reel backgrounds -----------------------------------------------------------------

void GridLayer::popAndDropSpinLine(const std::pair<int, std::vector<TilePosition>>& reelAndPositions,
                                   std::function<void()> completion) const {
    // Handles a single reel, the first of the pair. The completion is handed on to that reel,
    // which decides when to run it.
    m_spinLines[static_cast<size_t>(reelAndPositions.first)]->popAndDropTiles(reelAndPositions.second,
                                                                              std::move(completion));
}

engine::Action* GridLayer::getSpinlineBgUpdateAction(const std::string& gameModeName) const {
    std::vector<engine::Action*> actions;
    // Every reel contributes an action for the same game mode, and the parallel group starts them
    // together.
    for (SpinLine* line : m_spinLines) {
        actions.push_back(line->getReelBgAnimation(gameModeName));
    }
    return parallelGroupOf(actions);
}

// --- Banner offset ---------------------------------------------------------------------------------------

void GridLayer::moveGridSceneBy(const engine::Vec2& offset) {
    // Shifts the children of the layout's parent one by one and leaves the parent where it is, so
    // everything beside the grid in that scene moves along with it. A layout without a parent is
    // left alone.
    engine::Node* gridScene = m_slotGridLayout->getParent();
    if (gridScene == nullptr) {
        return;
    }
    for (engine::Node* child : gridScene->getChildren()) {
        child->setPosition(child->getPosition() + offset);
    }
}

void GridLayer::adjustForBannerView(const engine::Vec2& offset) {
    // Only the latest offset is remembered, not a sum. An earlier adjustment must be discarded
    // before a new one is applied, or discardBannerViewAdjustment can undo just the last.
    m_bannerViewAdjustment = offset;
    moveGridSceneBy(offset);
}

void GridLayer::discardBannerViewAdjustment() {
    moveGridSceneBy(engine::Vec2(-m_bannerViewAdjustment.x, -m_bannerViewAdjustment.y));
    // Resetting to zero makes a repeated discard move everything by nothing, so onExit can call it
    // whether or not a banner offset is active.
    m_bannerViewAdjustment = engine::Vec2(0.0f, 0.0f);
}

void GridLayer::onExit() {
    // The offset was applied to sibling nodes too, which may outlast this layer's time on stage,
    // so it is taken back before leaving. Otherwise a later adjustment would add to it.
    discardBannerViewAdjustment();
    engine::Layer::onExit();
}
