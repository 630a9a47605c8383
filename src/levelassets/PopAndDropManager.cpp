/*
 * Runs one pop-and-drop step: won tiles play a pop animation, vanish, and their reels drop to fill
 * the gaps. popAndDrop groups the won positions by reel and starts the animations; from there,
 * events inside those animations drive the step. The last tile of each reel starts that reel's
 * drop, and a counter of pending reels decides when the finish callback runs. The listeners
 * capture this object, so it must outlive the pop animations and drops it started.
 */
#include "levelassets/PopAndDropManager.h"

#include "commonui/SoundsHandler.h"
#include "core/ConfigRule.h"
#include "engine/base/Assert.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/FormatText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/SpinItem.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/LevelData.h"
#include "level/properties/PopAndDropProperty.h"
#include "levelassets/AnimationData.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/PopAndDropAnimationData.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

PopAndDropManager::PopAndDropManager(SpinnerStateContainer& spinnerStateContainer, GridProvider& gridProvider,
                                     const GameModeManager& gameModeManager,
                                     const PopAndDropAnimationData& popAndDropAnimationData)
    : m_spinnerStateContainer(spinnerStateContainer),
      m_gridProvider(gridProvider),
      m_gameModeManager(gameModeManager),
      m_popAndDropAnimationData(popAndDropAnimationData) {}

// --- Level check -------------------------------------------------------------------------------

void PopAndDropManager::validateLevel(const std::vector<std::string>& popAndDropGameModeNames,
                                      const PopAndDropAnimationData& popAndDropAnimationData, bool isCascading) {
    // The lookup falls back to the default entry, so a level with just "Default" passes for each
    // mode name.
    for (const std::string& name : popAndDropGameModeNames) {
        // Without an entry of its own or "Default" a step would have nothing to play.
        CONFIG_RULE(popAndDropAnimationData.getPopAndDropAnimationDataForGameMode(name).isConfigured(),
                    "Game mode " + name + " pops and drops, but PopAndDropAnimation has no animation for it");
        // The reels drop only on a cascading grid; elsewhere the first step would stop mid-cascade.
        CONFIG_RULE(isCascading, "Game mode " + name + " pops and drops, but the level does not spin cascading");
    }
}

// Keeps the order of the level's mode list. Modes without properties, without this property, or
// with it set to false are left out.
std::vector<std::string> PopAndDropManager::getPopAndDropGameModeNames(const LevelData& levelData) {
    std::vector<std::string> names;
    for (const std::string& name : levelData.gameModeNames) {
        const auto it = levelData.gameModeNameToGameModeProperties.find(name);
        if (it == levelData.gameModeNameToGameModeProperties.end() ||
            !it->second.hasProperty(GameModeProperty::Type::PopAndDrop)) {
            continue;
        }
        if (it->second.getProperty<PopAndDropProperty>(GameModeProperty::Type::PopAndDrop)->getValue()) {
            names.push_back(name);
        }
    }
    return names;
}

// --- One step ----------------------------------------------------------------------------------

bool PopAndDropManager::isPopAndDropOccurred() const {
    return m_gameModeManager.isPopAndDropEnabledForCurrentGameMode() &&
           m_spinnerStateContainer.getWinManager().isWinOccurred();
}

// May be called only after a win in a mode that pops and drops, and not while an earlier step
// still holds its callback.
void PopAndDropManager::popAndDrop(const Callback& callback) {
    // Cleared for each step, so a removal seen in the previous step cannot satisfy this step's
    // event order check.
    m_isTileRemoved = false;
    setFinishCallback(callback);
    GAME_ASSERT(isPopAndDropOccurred(), "isPopAndDropOccurred()");
    m_gridProvider.popAndDrop();
    // Read before the switch: the reels fill from the next state, the pops belong to this one.
    const auto wonTilePositions = m_spinnerStateContainer.getWinManager().getWonTilePositionSet();
    m_spinnerStateContainer.useNextStoredState();
    const ReelIndexToWonTilePositions reelIndexToWonTilePositions =
        getReelIndexToWonTilePositionContainer(wonTilePositions);
    // Counts reels, not tiles: wins at two tiles of reel 0 and one of reel 2 give 2. Set before
    // the animations start, so the count is ready when the first drop reports back.
    m_spinLineCountToDrop = static_cast<int32_t>(reelIndexToWonTilePositions.size());
    popAndDropTiles(reelIndexToWonTilePositions);
}

void PopAndDropManager::setFinishCallback(const Callback& finishCallback) {
    GAME_ASSERT(finishCallback != nullptr, "finishCallback != nullptr");
    // A callback still stored means the previous step has not finished; replacing it would lose
    // that step's completion.
    GAME_ASSERT(m_finishCallback == nullptr, "m_finishCallback == nullptr");
    m_finishCallback = finishCallback;
}

// Called once per dropped reel. With two reels the count goes 2, 1, 0, and the callback runs on
// the second call.
void PopAndDropManager::onSpinLineDropped() {
    GAME_ASSERT(m_spinLineCountToDrop > 0, "m_spinLineCountToDrop > 0");
    --m_spinLineCountToDrop;
    if (m_spinLineCountToDrop == 0) {
        callFinishCallback();
    }
}

void PopAndDropManager::callFinishCallback() {
    // Emptied before the call: the callback may start the next step.
    Callback callback = std::move(m_finishCallback);
    // A move alone does not promise an empty source, and setFinishCallback requires an empty one
    // if the callback starts another step.
    m_finishCallback = nullptr;
    callback();
}

AnimationData PopAndDropManager::getPopAndDropAnimationDataForGameMode(const std::string& gameModeName) const {
    return m_popAndDropAnimationData.getPopAndDropAnimationDataForGameMode(gameModeName);
}

// --- Steps -------------------------------------------------------------------------------------

PopAndDropManager::ReelIndexToWonTilePositions PopAndDropManager::getReelIndexToWonTilePositionContainer(
    const std::set<TilePosition, CompareByTileRowThenReel>& wonTilePositions) {
    ReelIndexToWonTilePositions reelIndexToWonTilePositions;
    for (const TilePosition& position : wonTilePositions) {
        // Positions keep the set's order within their reel, which settles the tile that comes last
        // and so triggers the drop.
        reelIndexToWonTilePositions[position.reel].push_back(position);
    }
    return reelIndexToWonTilePositions;
}

void PopAndDropManager::popAndDropTiles(const ReelIndexToWonTilePositions& reelIndexToWonTilePositions) {
    GAME_ASSERT(!reelIndexToWonTilePositions.empty(), "!reelIndexToWonTilePositions.empty()");
    // Played once for the whole step, outside the loop, however many reels pop.
    playPopSfx();
    for (const auto& reelAndPositions : reelIndexToWonTilePositions) {
        popAndDropSpinLine(reelAndPositions);
    }
}

void PopAndDropManager::popAndDropSpinLine(const std::pair<const int, std::vector<TilePosition>>& reelAndPositions) {
    const std::vector<TilePosition>& positions = reelAndPositions.second;
    // The listeners fire after the caller's map is gone, so they capture this copy rather than a
    // reference.
    const std::pair<int, std::vector<TilePosition>> reel(reelAndPositions.first, positions);
    for (size_t i = 0; i < positions.size(); ++i) {
        const TilePosition position = positions[i];
        engine::SkeletonNode* animation = createPopSkeletonAnimation(position);
        // Just one tile per reel may start the drop, otherwise the reel would drop and be counted
        // several times. With three won tiles, indexes 0 and 1 only hide theirs, and index 2 also
        // drops the reel.
        if (i + 1 == positions.size()) {
            animation->setEventListener(
                [this, position, reel, animation](engine::SkeletonTrack*, const engine::SkeletonEvent& event) {
                    dropHandlerForReel(event, position, reel, animation);
                });
        } else {
            animation->setEventListener(
                [this, position, animation](engine::SkeletonTrack*, const engine::SkeletonEvent& event) {
                    tileRemoveHandler(event, position, animation);
                });
        }
        // A guard: removed when the expected event arrives, so it fires only for a pop without it.
        animation->setCompleteListener([this](engine::SkeletonTrack*) { postEventExistenceCrashlyticsCustomLog(); });
    }
}

// Needs a spin item at the position, since the placement reads the item's split height and mega
// width.
engine::SkeletonNode* PopAndDropManager::createPopSkeletonAnimation(const TilePosition& position) const {
    const SpinItem* spinItem = getSpinItemAtPosition(position);
    const engine::Vec2 animationPosition = getCustomAnimationPosition(position, spinItem);
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    return gridLayer->getGridAnimationManager().createSkeletonAnimation(
        getAnimationFileName(), animationPosition, gridLayer->getTileSpineAnimationLayer(spinItem, position),
        kPopAnimationZOrder, kPopAnimationName, false);
}

SpinItem* PopAndDropManager::getSpinItemAtPosition(const TilePosition& position) const {
    return m_gridProvider.getGridLayer()->getTilePositionProvider().getSpinItemAtPosition(position);
}

engine::Vec2 PopAndDropManager::getCustomAnimationPosition(const TilePosition& position,
                                                           const SpinItem* spinItem) const {
    // Uses the same layer that the animation is attached to, so the coordinates match its parent.
    const GridLayer* gridLayer = m_gridProvider.getGridLayer();
    return gridLayer->getTilePositionProvider().getPositionByAnimationLayer(
        gridLayer->getTileSpineAnimationLayer(spinItem, position), position, spinItem->getSplitHeight(),
        spinItem->getMegaWidth());
}

// Looked up afresh on each call, by the name of the active transition game mode, which must exist.
AnimationData PopAndDropManager::currentAnimationData() const {
    return getPopAndDropAnimationDataForGameMode(m_gameModeManager.getActiveTransitionGameMode()->getName());
}

std::string PopAndDropManager::getAnimationFileName() const { return currentAnimationData().getAnimationName(); }

void PopAndDropManager::playPopSfx() const {
    const std::string soundName = currentAnimationData().getSoundName();
    // A sound still running from an earlier step is stopped first, so it restarts instead of
    // overlapping itself.
    if (SoundsHandler::isSfxPlaying(soundName)) {
        SoundsHandler::stopSfx(soundName);
    }
    SoundsHandler::playSfx(soundName, false);
}

// Changes visibility only; the item itself stays where it is.
void PopAndDropManager::hideSpinItemAtPosition(const TilePosition& position) const {
    getSpinItemAtPosition(position)->setVisible(false);
}

void PopAndDropManager::tileRemoveHandler(const engine::SkeletonEvent& event, const TilePosition& position,
                                          engine::SkeletonNode* animation) const {
    if (event.name != kRemoveTileEvent) {
        return;
    }
    hideSpinItemAtPosition(position);
    // The expected event has arrived, so the completion guard is no longer needed.
    animation->setCompleteListener(nullptr);
}

// Handles a reel's last won tile, whose animation must send the remove event and then the drop
// event. Other event names are ignored.
void PopAndDropManager::dropHandlerForReel(const engine::SkeletonEvent& event, const TilePosition& position,
                                           const std::pair<int, std::vector<TilePosition>>& reelAndPositions,
                                           engine::SkeletonNode* animation) {
    if (event.name == kRemoveTileEvent) {
        hideSpinItemAtPosition(position);
        m_isTileRemoved = true;
    } else if (event.name == kDropStartEvent) {
        // Receives all the reel's won positions, not just this tile's. Each finished drop lowers
        // the pending count.
        m_gridProvider.getGridLayer()->popAndDropSpinLine(reelAndPositions, [this] { onSpinLineDropped(); });
        // The guard stays until the drop event, so an animation that only removes its tile is
        // still reported on completion.
        animation->setCompleteListener(nullptr);
        postEventOrderCrashlyticsCustomLog();
    }
}

void PopAndDropManager::postEventOrderCrashlyticsCustomLog() const {
    if (m_isTileRemoved) {
        return;
    }
    // Logged before the assertion, so the report naming the file is made even if the assertion
    // halts the program.
    AnalyticsHandler::postCrashlyticsCustomLog(
        formatText("FileName: %s.  Pop and drop animation should have removeTile event defined before dropStart event.",
                   getAnimationFileName().c_str()));
    GAME_ASSERT(false, "Pop and drop animation should have removeTile event defined before dropStart event.");
}

// Reached when a pop completes with its guard still set: no remove event for an ordinary tile, no
// drop event for a reel's last one.
void PopAndDropManager::postEventExistenceCrashlyticsCustomLog() const {
    AnalyticsHandler::postCrashlyticsCustomLog(
        formatText("FileName: %s.  Pop and drop animation should have removeTile event and dropStart event defined.",
                   getAnimationFileName().c_str()));
    GAME_ASSERT(false, "Pop and drop animation should have removeTile event and dropStart event defined.");
}
