#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandQueue.h"
#include "hud/taptile/RewardType.h"
#include "hud/taptile/TapTileGridAccess.h"
#include "spin/TilePosition.h"

class GridAnimationManager;
class GridProvider;
class HudLayer;
class HudLayerBlocker;
class PlayerProgressManager;
class SoundEngine;
class Spinner;
class SpinItem;
class TapATileHandler;

namespace engine {
class Event;
class EventDispatcher;
class Layer;
class SkeletonNode;
class Touch;
class TouchListener;
}  // namespace engine

// The tap-a-tile pick in the game scene. Started after a spin that landed tap tiles, it covers
// each with a skeleton ("start", then "loop"), waits for a touch on one, and runs the reward
// sequence on its own command queue; the commands call back into it for each step. One manager
// lives for the whole app and is lent to every game scene: `start` takes the scene's grid and
// HUD, `stop` forgets them. The queue's cancel keeps the steps that restore the screen, so a
// next spin during the sequence still leaves the HUD and the grid as they were.
class TapTileManager {
public:
    static constexpr const char* tapTileAnimationName = "animations/Tap_A_Tile_For_Bonus_3x3_Regular_Skeleton";
    static constexpr const char* kTouchedEvent = "TAP_TILE_TOUCHED_EVENT";
    static constexpr const char* kCanCancelEvent = "TAP_TILE_CAN_CANCEL_EVENT";
    static constexpr const char* kSequenceCompleteEvent = "TAP_TILE_SEQUENCE_COMPLETE_EVENT";
    static constexpr const char* kRewardFont = "fonts/Impact_GoldWin_font_250.fnt";
    static constexpr const char* kRewardSource = "TapTileReward";

    TapTileManager(Spinner& spinner, GridAnimationManager& gridAnimationManager,
                   PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine, TapTileGridLookup gridLookup);
    ~TapTileManager();
    TapTileManager(const TapTileManager&) = delete;
    TapTileManager& operator=(const TapTileManager&) = delete;

    // --- Called from outside -------------------------------------------------------------------
    void start(GridProvider* gridProvider, HudLayer* hudLayer);
    // Ends the offer and removes every tap-tile animation.
    void stop();
    // Ends the offer and leaves the animations (the next spin clears the grid).
    void reset();
    // One full-screen blocker on the popup layer at most.
    void addTouchBlocker();
    void removeTouchBlocker();

    // --- Steps of the reward sequence ----------------------------------------------------------
    void displayTappedAnimation(std::function<void()> onDone);
    void displayRewardAnimation(RewardType rewardType, std::function<void()> onDone);
    void hideTappedTileCurrentAnimation();
    void completeSpecialOfferSequence();
    void completeTappedTileSequence();
    void makeTapTileCancellable();

    // --- Read access ---------------------------------------------------------------------------
    SpinItem* getTappedSpinItem() const { return m_tappedSpinItem; }
    bool isTapListenerRegistered() const { return m_touchEventListener != nullptr; }
    bool isTouchBlockerShown() const { return m_blockerLayer != nullptr; }
    const CommandQueue& getCommandQueue() const { return m_tapTileCommandQueue; }

private:
    void addTouchEventListener();
    void removeTouchEventListener();
    void startAnimations(const std::vector<TilePosition>& positions);
    void displayStartAnimation(const TilePosition& position);
    engine::SkeletonNode* createTapTileAnimation(SpinItem* spinItem, const TilePosition& position,
                                                 const std::string& animationName) const;
    bool onTouch(engine::Touch* touch, engine::Event* event);
    bool detectTappedTile(const engine::Vec2& location);
    void onTapTileTouched();
    void stopTapTileTapMeSound();
    void removeAnimations(const std::vector<TilePosition>& positions);
    void removeAnimationsExcept(SpinItem* spinItem);
    void removeAllAnimations();
    void cancelRemainingCommands();
    void disableUIParts();
    void enableUIParts();
    void displayAnimationByName(engine::SkeletonNode* animation, const std::string& name, std::function<void()> onDone,
                                bool stopWhenDone);
    void awardReward(RewardType rewardType, engine::SkeletonNode* animation);
    int64_t awardCoinReward(const TapATileHandler& handler);
    int64_t awardGemReward(const TapATileHandler& handler);
    void propagateRewardAmountText(engine::SkeletonNode* animation, int64_t amount);
    void showCoinsFlowAnimation();
    void showGemRewardAnimation();
    void sendIconFlight(int type);
    void dispatch(const char* eventName);

    Spinner& m_spinner;
    GridAnimationManager& m_gridAnimationManager;
    PlayerProgressManager& m_playerProgressManager;
    SoundEngine& m_soundEngine;
    GridProvider* m_gridProvider = nullptr;
    HudLayer* m_hudLayer = nullptr;
    std::shared_ptr<HudLayerBlocker> m_hudLayerBlocker;
    engine::TouchListener* m_touchEventListener = nullptr;
    SpinItem* m_tappedSpinItem = nullptr;
    engine::Layer* m_blockerLayer = nullptr;
    engine::TouchListener* m_blockerTouchEventListener = nullptr;
    engine::EventDispatcher* m_eventDispatcher;
    CommandQueue m_tapTileCommandQueue;
    TapTileGridLookup m_gridLookup;
    TapTileGridAccess m_grid;  // of m_gridProvider while it is set
};
