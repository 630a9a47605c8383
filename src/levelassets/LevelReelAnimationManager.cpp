/*
 * Plays the idle, spin, stop and win animations of each reel. For each kind, init finds a layer,
 * takes the timeline of reel 0's node as a pattern and runs a copy on every reel's node; starts
 * and stops then pick a copy by reel index. A kind without a layer has an empty list, so its calls
 * do nothing, except that a reel stop start still runs its callback. A landing reel goes from spin
 * through stop to idle in startReelStopAnimationSequence. Idle reels share one sound, which
 * m_idleReels keeps track of.
 */
#include "levelassets/LevelReelAnimationManager.h"

#include <algorithm>
#include <utility>

#include "commonui/HandleParticleSystem.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"
#include "levelassets/LevelAnimationSounds.h"
#include "levelassets/SoundEngine.h"

namespace {

using PerReelSounds = LevelAnimationSounds::PerReel;

}  // namespace

const std::string LevelReelAnimationManager::LevelAnimationLayerName = "LevelAnimationLayer";
// The four layer names find nodes under the level's animation layer, while the four animation
// names further down choose what a timeline plays. The scene has to match both, for example a
// layer "Idle" whose pattern timeline has "IdleAnimation".
const std::string LevelReelAnimationManager::m_idleAnimationLayerName = "Idle";
const std::string LevelReelAnimationManager::m_reelSpinAnimationLayerName = "ReelSpin";
const std::string LevelReelAnimationManager::m_reelStopAnimationLayerName = "ReelStop";
const std::string LevelReelAnimationManager::m_winAnimationLayerName = "Win";
const std::string LevelReelAnimationManager::m_idleAnimationName = "IdleAnimation";
const std::string LevelReelAnimationManager::m_reelSpinAnimationName = "ReelSpinAnimation";
const std::string LevelReelAnimationManager::m_reelStopAnimationName = "ReelStopAnimation";
const std::string LevelReelAnimationManager::m_winAnimationName = "WinAnimation";

LevelReelAnimationManager::LevelReelAnimationManager(SoundEngine& soundEngine) : m_soundEngine(soundEngine) {}

void LevelReelAnimationManager::init(engine::Node* levelAnimationLayer, int reelCount) {
    // Clears first, so that a null layer leaves every list empty and each later start or stop
    // finds nothing to act on. It also matters for a repeated init, since the lists are filled by
    // appending.
    reset();
    if (levelAnimationLayer == nullptr) {
        return;
    }
    m_levelAnimationLayer = levelAnimationLayer;
    m_reelCount = reelCount;
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first. The
    // flags have one entry per reel, which lets the idle methods index them after checking only
    // the timeline list.
    m_idleReels.assign(static_cast<size_t>(std::max(reelCount, 0)), false);
    initActionTimelinesAndAnimationNodes(m_idleAnimationLayerName, m_idleAnimationNodes, m_idleActionTimelines);
    initActionTimelinesAndAnimationNodes(m_reelSpinAnimationLayerName, m_reelSpinAnimationNodes,
                                         m_reelSpinActionTimelines);
    initActionTimelinesAndAnimationNodes(m_reelStopAnimationLayerName, m_reelStopAnimationNodes,
                                         m_reelStopActionTimelines);
    initActionTimelinesAndAnimationNodes(m_winAnimationLayerName, m_winAnimationNodes, m_winActionTimelines);
}

// Forgets which reels are idle without stopping the idle sound. Once the flags are gone,
// stopIdleAnimation can no longer do it, so a caller who wants silence stops the idle animations
// before this.
void LevelReelAnimationManager::reset() {
    m_levelAnimationLayer = nullptr;
    m_reelCount = 0;
    m_idleReels.clear();
    for (AnimationNodes* nodes :
         {&m_idleAnimationNodes, &m_reelSpinAnimationNodes, &m_reelStopAnimationNodes, &m_winAnimationNodes}) {
        nodes->clear();
    }
    for (ActionTimelines* timelines :
         {&m_idleActionTimelines, &m_reelSpinActionTimelines, &m_reelStopActionTimelines, &m_winActionTimelines}) {
        timelines->clear();
    }
}

// Leaves the lists of a kind either empty or with one entry per reel, never partly filled.
// isDefined relies on this when it takes the list size as the range of valid reels.
void LevelReelAnimationManager::initActionTimelinesAndAnimationNodes(const std::string& layerName,
                                                                     AnimationNodes& nodes,
                                                                     ActionTimelines& timelines) {
    engine::Node* layer = m_levelAnimationLayer->getChildByName(layerName);
    if (layer == nullptr) {
        return;
    }
    initAnimationNodes(layer, nodes);
    // A reel without its node could neither lend the timeline nor play a copy of it; such a
    // scene is refused here rather than when that reel first animates.
    for (size_t reel = 0; reel < nodes.size(); ++reel) {
        GAME_ASSERT(nodes[reel] != nullptr,
                    "Reel animation layer " + layerName + " has no node for reel " + std::to_string(reel));
    }
    initActionTimelines(nodes, timelines);
}

void LevelReelAnimationManager::initAnimationNodes(engine::Node* layer, AnimationNodes& nodes) const {
    for (int reel = 0; reel < m_reelCount; ++reel) {
        // Nodes are named by reel index, so five reels need children "0" to "4". A missing child
        // is stored as null to keep positions and reel numbers in step, and the caller then
        // rejects it.
        nodes.push_back(layer->getChildByName(std::to_string(reel)));
    }
}

// Only the first node's timeline is read, so a change to the animation has to be made on reel 0;
// timelines on the other nodes are not looked at.
void LevelReelAnimationManager::initActionTimelines(const AnimationNodes& nodes, ActionTimelines& timelines) const {
    // Also fails when the layer exists but the reel count is 0, as there is no first node to take
    // the pattern from.
    GAME_ASSERT(!nodes.empty(), "animationNodes shouldn't be empty");
    engine::Node* first = nodes.front();
    engine::Timeline* pattern = engine::SceneLoader::getNodeTimeline(first);
    GAME_ASSERT(pattern != nullptr, "ActionTimeline not found");
    for (int reel = 0; reel < m_reelCount; ++reel) {
        // Reels start and stop at different times, so each needs a timeline with its own position.
        // Reel 0 gets a copy too.
        engine::Timeline* copy = pattern->clone();
        nodes[static_cast<size_t>(reel)]->runAction(copy);
        // The resting state: frame 0 and not playing. The stop methods bring a reel back to the
        // same state.
        copy->pauseAtFrame(0);
        timelines.emplace_back(copy);
        HandleParticleSystem::setFrameEventCallFunc(copy);
    }
}

void LevelReelAnimationManager::callFunctionForEachReel(const std::function<void(int)>& function) const {
    for (int reel = 0; reel < m_reelCount; ++reel) {
        function(reel);
    }
}

// False for an index out of range and also for a kind without a layer, whose list is empty. The
// sign is checked before the cast.
bool LevelReelAnimationManager::isDefined(const ActionTimelines& timelines, int reelIndex) {
    return reelIndex >= 0 && static_cast<size_t>(reelIndex) < timelines.size();
}

// Expects an index that isDefined has accepted, since it reads the list without a range check.
engine::Timeline* LevelReelAnimationManager::timelineForReel(const ActionTimelines& timelines, int reelIndex) {
    engine::Timeline* actionTimelineForReel = timelines[static_cast<size_t>(reelIndex)].get();
    GAME_ASSERT(actionTimelineForReel != nullptr, "actionTimelineForReel shouldn't be null");
    return actionTimelineForReel;
}

// Does nothing for an undefined reel. The sound is requested for each reel that starts, so
// starting five reels asks for it five times; the idle animation has its own method to avoid that.
void LevelReelAnimationManager::startAnimationIfDefined(const ActionTimelines& timelines,
                                                        const std::string& animationName,
                                                        const std::string& soundKey, int reelIndex,
                                                        bool soundLooping) {
    if (!isDefined(timelines, reelIndex)) {
        return;
    }
    engine::Timeline* timeline = timelineForReel(timelines, reelIndex);
    m_soundEngine.playLevelAnimationSoundByName(PerReelSounds::kAnimationsType, soundKey, soundLooping);
    // The animation loops whatever soundLooping says, so it runs until the matching stop call.
    timeline->play(animationName, true);
}

void LevelReelAnimationManager::stopAnimationIfDefined(const ActionTimelines& timelines, const std::string& soundKey,
                                                       int reelIndex) {
    if (!isDefined(timelines, reelIndex)) {
        return;
    }
    engine::Timeline* timeline = timelineForReel(timelines, reelIndex);
    // The sound is stopped by its key alone; the reel index is not passed on.
    m_soundEngine.stopLevelAnimationSoundByName(PerReelSounds::kAnimationsType, soundKey);
    timeline->pauseAtFrame(0);
}

int LevelReelAnimationManager::idleReelCount() const {
    return static_cast<int>(std::count(m_idleReels.begin(), m_idleReels.end(), true));
}

void LevelReelAnimationManager::startIdleAnimation(int reelIndex) {
    if (!isDefined(m_idleActionTimelines, reelIndex)) {
        return;
    }
    engine::Timeline* timeline = timelineForReel(m_idleActionTimelines, reelIndex);
    // Taken before the flag is set, as afterwards the count could never be 0. The first idle reel
    // finds 0 and starts the looping sound; the second finds 1 and only plays its timeline.
    // Starting the same reel again finds at least 1, so the sound isn't doubled.
    const bool firstIdleReel = idleReelCount() == 0;
    m_idleReels[static_cast<size_t>(reelIndex)] = true;
    if (firstIdleReel) {
        m_soundEngine.playLevelAnimationSoundByName(PerReelSounds::kAnimationsType, PerReelSounds::idleAnimation, true);
    }
    timeline->play(m_idleAnimationName, true);
}

void LevelReelAnimationManager::stopIdleAnimation(int reelIndex) {
    if (!isDefined(m_idleActionTimelines, reelIndex)) {
        return;
    }
    engine::Timeline* timeline = timelineForReel(m_idleActionTimelines, reelIndex);
    const bool wasIdle = m_idleReels[static_cast<size_t>(reelIndex)];
    m_idleReels[static_cast<size_t>(reelIndex)] = false;
    // With reels 0 and 1 idle, stopping reel 0 leaves a count of 1 and the sound goes on; stopping
    // reel 1 brings it to 0 and ends it. Stopping reel 1 once more has wasIdle false, so no second
    // stop is sent.
    if (wasIdle && idleReelCount() == 0) {
        m_soundEngine.stopLevelAnimationSoundByName(PerReelSounds::kAnimationsType, PerReelSounds::idleAnimation);
    }
    timeline->pauseAtFrame(0);
}

// The sound plays once although the animation loops, as the last argument concerns the sound only.
// The win animation works the same way.
void LevelReelAnimationManager::startReelSpinAnimation(int reelIndex) {
    startAnimationIfDefined(m_reelSpinActionTimelines, m_reelSpinAnimationName, PerReelSounds::reelSpinAnimation,
                            reelIndex, false);
}

void LevelReelAnimationManager::stopReelSpinAnimation(int reelIndex) {
    stopAnimationIfDefined(m_reelSpinActionTimelines, PerReelSounds::reelSpinAnimation, reelIndex);
}

void LevelReelAnimationManager::startWinAnimation(int reelIndex) {
    startAnimationIfDefined(m_winActionTimelines, m_winAnimationName, PerReelSounds::winAnimation, reelIndex, false);
}

void LevelReelAnimationManager::stopWinAnimation(int reelIndex) {
    stopAnimationIfDefined(m_winActionTimelines, PerReelSounds::winAnimation, reelIndex);
}

void LevelReelAnimationManager::stopReelStopAnimation(int reelIndex) {
    stopAnimationIfDefined(m_reelStopActionTimelines, PerReelSounds::reelStopAnimation, reelIndex);
}

void LevelReelAnimationManager::startReelStopAnimation(int reelIndex, std::function<void()> callback) {
    // Without a reel stop layer the callback still has to run, or the landing sequence would never
    // reach its idle step.
    if (m_reelStopActionTimelines.empty()) {
        callback();
        return;
    }
    m_soundEngine.playLevelAnimationSoundByName(PerReelSounds::kAnimationsType, PerReelSounds::reelStopAnimation,
                                                false);
    // Other starts ignore a bad index, but doing so here would silently lose the callback and
    // whatever waits for it.
    GAME_ASSERT(isDefined(m_reelStopActionTimelines, reelIndex), "reelIndex < m_reelStopActionTimelines.size()");
    engine::Timeline* timeline = timelineForReel(m_reelStopActionTimelines, reelIndex);
    // Played once, unlike the other kinds, because the end of this animation is what moves the
    // reel on.
    timeline->play(m_reelStopAnimationName, false);
    timeline->setLastFrameCallback(std::move(callback));
}

// This and the other methods for all reels can be called on a level that lacks the layer, since
// the call for a single reel returns early.
void LevelReelAnimationManager::startAllIldeAnimations() {
    callFunctionForEachReel([this](int reel) { startIdleAnimation(reel); });
}

void LevelReelAnimationManager::stopAllIldeAnimations() {
    callFunctionForEachReel([this](int reel) { stopIdleAnimation(reel); });
}

void LevelReelAnimationManager::startAllReelSpinAnimations() {
    callFunctionForEachReel([this](int reel) { startReelSpinAnimation(reel); });
}

void LevelReelAnimationManager::stopAllReelStopAnimations() {
    callFunctionForEachReel([this](int reel) { stopReelStopAnimation(reel); });
}

void LevelReelAnimationManager::startAllWinAnimations() {
    callFunctionForEachReel([this](int reel) { startWinAnimation(reel); });
}

void LevelReelAnimationManager::stopAllWinAnimations() {
    callFunctionForEachReel([this](int reel) { stopWinAnimation(reel); });
}

// Takes one landed reel from spinning to idle. The spin animation ends at once, and the idle one
// waits for the last frame of the stop animation. On a level without a reel stop layer the
// callback runs immediately: its first call does nothing and the reel goes straight to idle.
void LevelReelAnimationManager::startReelStopAnimationSequence(int stoppedReelIndex) {
    GAME_ASSERT(stoppedReelIndex >= 0, "stoppedReelIndex should not be negative");
    stopReelSpinAnimation(stoppedReelIndex);
    // The callback keeps a plain pointer to the manager, which therefore has to outlive the stop
    // animation.
    startReelStopAnimation(stoppedReelIndex, [this, stoppedReelIndex]() {
        stopReelStopAnimation(stoppedReelIndex);
        startIdleAnimation(stoppedReelIndex);
    });
}

// Stops only the idle animations, the state reels are in once their stop sequence has finished.
// Clearing the last idle flag also ends the shared idle sound before the win sounds start.
void LevelReelAnimationManager::stopPlayingAnimationsAndStartWinAnimation() {
    stopAllIldeAnimations();
    startAllWinAnimations();
}

// The next spin can begin while reels show a win, idle or still play their stop animation, so all
// three are put back to frame 0 before the spin animations start.
void LevelReelAnimationManager::stopPlayingAnimationsAndStartReelSpinsAnimations() {
    stopAllWinAnimations();
    stopAllIldeAnimations();
    stopAllReelStopAnimations();
    startAllReelSpinAnimations();
}
