#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "spin/TilePosition.h"

class AnimationData;
class GameModeManager;
class GridProvider;
class PopAndDropAnimationData;
class SpinItem;
class SpinnerStateContainer;
struct LevelData;

namespace engine {
class SkeletonNode;
struct SkeletonEvent;
}  // namespace engine

// Plays one cascade step of a pop-and-drop game mode: the won tiles of the current spinner state
// pop with the mode's skeletal animation, the state container moves on to the next stored state,
// and each affected reel drops when the pop of its topmost won tile sends "dropStart". The caller
// hears once, when the last reel has dropped.
//
// The won positions are read before the state moves on; the reels then fill from the new state.
// The pop animations stay on their layer until the grid next clears its tile animations.
class PopAndDropManager {
public:
    using Callback = std::function<void()>;
    using ReelIndexToWonTilePositions = std::map<int, std::vector<TilePosition>>;

    static constexpr const char* kPopAnimationName = "tile-pop";
    static constexpr const char* kRemoveTileEvent = "removeTile";
    static constexpr const char* kDropStartEvent = "dropStart";
    static constexpr int kPopAnimationZOrder = 1;

    PopAndDropManager(SpinnerStateContainer& spinnerStateContainer, GridProvider& gridProvider,
                      const GameModeManager& gameModeManager, const PopAndDropAnimationData& popAndDropAnimationData);
    PopAndDropManager(const PopAndDropManager&) = delete;
    PopAndDropManager& operator=(const PopAndDropManager&) = delete;

    // --- Level check (when the scene builds the manager) --------------------------------------
    // Every pop-and-drop game mode needs a pop animation (its own or "Default") and a level that
    // spins cascading. A configuration rule: a downloaded level is refused, a bundled one stops.
    static void validateLevel(const std::vector<std::string>& popAndDropGameModeNames,
                              const PopAndDropAnimationData& popAndDropAnimationData, bool isCascading);
    // The level's game modes whose properties switch pop-and-drop on, in file order.
    static std::vector<std::string> getPopAndDropGameModeNames(const LevelData& levelData);

    // --- One step -----------------------------------------------------------------------------
    // Pop-and-drop is enabled for the current game mode and the current state has a win.
    bool isPopAndDropOccurred() const;
    // One step; `callback` is called once, when every affected reel has dropped.
    void popAndDrop(const Callback& callback);

    void setFinishCallback(const Callback& finishCallback);
    // One reel has finished dropping.
    void onSpinLineDropped();
    void callFinishCallback();

    AnimationData getPopAndDropAnimationDataForGameMode(const std::string& gameModeName) const;

    // --- Steps --------------------------------------------------------------------------------
    // Reels ascending, each reel's positions in the set's order (ascending row).
    static ReelIndexToWonTilePositions getReelIndexToWonTilePositionContainer(
        const std::set<TilePosition, CompareByTileRowThenReel>& wonTilePositions);
    void popAndDropTiles(const ReelIndexToWonTilePositions& reelIndexToWonTilePositions);
    void popAndDropSpinLine(const std::pair<const int, std::vector<TilePosition>>& reelAndPositions);
    engine::SkeletonNode* createPopSkeletonAnimation(const TilePosition& position) const;
    SpinItem* getSpinItemAtPosition(const TilePosition& position) const;
    engine::Vec2 getCustomAnimationPosition(const TilePosition& position, const SpinItem* spinItem) const;
    std::string getAnimationFileName() const;
    void playPopSfx() const;
    void tileRemoveHandler(const engine::SkeletonEvent& event, const TilePosition& position,
                           engine::SkeletonNode* animation) const;
    void dropHandlerForReel(const engine::SkeletonEvent& event, const TilePosition& position,
                            const std::pair<int, std::vector<TilePosition>>& reelAndPositions,
                            engine::SkeletonNode* animation);
    void postEventOrderCrashlyticsCustomLog() const;
    void postEventExistenceCrashlyticsCustomLog() const;

    int getSpinLineCountToDrop() const { return m_spinLineCountToDrop; }
    bool isFinishCallbackPending() const { return m_finishCallback != nullptr; }

private:
    AnimationData currentAnimationData() const;
    void hideSpinItemAtPosition(const TilePosition& position) const;

    SpinnerStateContainer& m_spinnerStateContainer;
    GridProvider& m_gridProvider;
    const GameModeManager& m_gameModeManager;
    const PopAndDropAnimationData& m_popAndDropAnimationData;
    Callback m_finishCallback;
    int32_t m_spinLineCountToDrop = 0;
    bool m_isTileRemoved = false;
};
