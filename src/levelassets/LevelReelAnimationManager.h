#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"

class SoundEngine;

namespace engine {
class Node;
class Timeline;
}  // namespace engine

// The per-reel timeline animations of a grid scene: idle while a reel rests, spin while it
// spins, stop when it lands, win while a win is shown. Each kind is a layer of the level
// animation layer ("Idle", "ReelSpin", "ReelStop", "Win") holding one node per reel named "0",
// "1", ...; reel 0's node carries the kind's timeline, and every reel plays its own copy of it.
// Every kind is optional. Sounds come from the level's "PerReel" animation sounds.
//
// The idle sound loops as music; it is one sound for the whole grid, started when the first
// reel becomes idle and stopped when the last one leaves idle, so five reels never play five
// copies of it out of phase.
class LevelReelAnimationManager {
public:
    static const std::string LevelAnimationLayerName;        // "LevelAnimationLayer"
    static const std::string m_idleAnimationLayerName;       // "Idle"
    static const std::string m_reelSpinAnimationLayerName;   // "ReelSpin"
    static const std::string m_reelStopAnimationLayerName;   // "ReelStop"
    static const std::string m_winAnimationLayerName;        // "Win"
    static const std::string m_idleAnimationName;            // "IdleAnimation"
    static const std::string m_reelSpinAnimationName;        // "ReelSpinAnimation"
    static const std::string m_reelStopAnimationName;        // "ReelStopAnimation"
    static const std::string m_winAnimationName;             // "WinAnimation"

    using AnimationNodes = std::vector<engine::Node*>;
    using ActionTimelines = std::vector<engine::WeakRef<engine::Timeline>>;

    explicit LevelReelAnimationManager(SoundEngine& soundEngine);
    LevelReelAnimationManager(const LevelReelAnimationManager&) = delete;
    LevelReelAnimationManager& operator=(const LevelReelAnimationManager&) = delete;

    // --- Finding the animations ----------------------------------------------------------
    // A present kind layer must hold a node for every reel; a scene that lacks one is refused.
    void init(engine::Node* levelAnimationLayer, int reelCount);
    void reset();
    void initActionTimelinesAndAnimationNodes(const std::string& layerName, AnimationNodes& nodes,
                                              ActionTimelines& timelines);
    void initAnimationNodes(engine::Node* layer, AnimationNodes& nodes) const;
    // Gives every reel its own clone of reel 0's timeline, paused at frame 0.
    void initActionTimelines(const AnimationNodes& nodes, ActionTimelines& timelines) const;
    void callFunctionForEachReel(const std::function<void(int)>& function) const;

    // --- One reel (an index outside the reels does nothing) ------------------------------
    void startIdleAnimation(int reelIndex);
    void stopIdleAnimation(int reelIndex);
    void startReelSpinAnimation(int reelIndex);
    void stopReelSpinAnimation(int reelIndex);
    void startWinAnimation(int reelIndex);
    void stopWinAnimation(int reelIndex);
    void stopReelStopAnimation(int reelIndex);
    // Plays once; the callback runs at its last frame, or at once without reel-stop animations.
    void startReelStopAnimation(int reelIndex, std::function<void()> callback);

    // --- All reels -----------------------------------------------------------------------
    void startAllIldeAnimations();
    void stopAllIldeAnimations();
    void startAllReelSpinAnimations();
    void stopAllReelStopAnimations();
    void startAllWinAnimations();
    void stopAllWinAnimations();

    // --- What the grid reports -----------------------------------------------------------
    // A reel landed: its spin animation ends, its stop animation plays, then it rests idle.
    void startReelStopAnimationSequence(int stoppedReelIndex);
    void stopPlayingAnimationsAndStartWinAnimation();
    void stopPlayingAnimationsAndStartReelSpinsAnimations();

    int getReelCount() const { return m_reelCount; }
    const ActionTimelines& getIdleActionTimelines() const { return m_idleActionTimelines; }
    const ActionTimelines& getReelSpinActionTimelines() const { return m_reelSpinActionTimelines; }
    const ActionTimelines& getReelStopActionTimelines() const { return m_reelStopActionTimelines; }
    const ActionTimelines& getWinActionTimelines() const { return m_winActionTimelines; }

private:
    static bool isDefined(const ActionTimelines& timelines, int reelIndex);
    static engine::Timeline* timelineForReel(const ActionTimelines& timelines, int reelIndex);
    void startAnimationIfDefined(const ActionTimelines& timelines, const std::string& animationName,
                                 const std::string& soundKey, int reelIndex, bool soundLooping);
    void stopAnimationIfDefined(const ActionTimelines& timelines, const std::string& soundKey, int reelIndex);
    int idleReelCount() const;

    AnimationNodes m_idleAnimationNodes;
    AnimationNodes m_reelSpinAnimationNodes;
    AnimationNodes m_reelStopAnimationNodes;
    AnimationNodes m_winAnimationNodes;
    ActionTimelines m_idleActionTimelines;
    ActionTimelines m_reelSpinActionTimelines;
    ActionTimelines m_reelStopActionTimelines;
    ActionTimelines m_winActionTimelines;
    // Which reels play their idle animation, for the one idle sound of the grid.
    std::vector<bool> m_idleReels;
    engine::Node* m_levelAnimationLayer = nullptr;
    int m_reelCount = 0;
    SoundEngine& m_soundEngine;
};
