#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "level/data/Row.h"
#include "level/modes/UpdatedTransitions.h"
#include "level/data/Winlines.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"

class FreeSpinCountProperty;
class GameMode;
class Meter;
struct ExternalTrigger;
struct LevelData;
struct SlotTile;
struct Trigger;
struct TransitionReward;

// The run-time state machine of a level's game modes while its game scene is open.
//
// A stack of active transitions holds the transition into "Default" at the bottom and the active
// game mode on top. The pending transitions that spins, meters and external triggers produce wait
// per game mode; after every spin (or meter activation) processNextTriggerTransition carries out
// the next one, counts free spins down, ends free-spin and bonus modes and resumes the mode
// underneath. Each change of the active game mode posts "GAME_MODE_CHANGED_EVENT" with the
// address of a GameModePtr to the new active mode as user data, valid during the dispatch.
//
// The level data must outlive its use here. Main thread only.
class GameModeManager {
public:
    using GameModePtr = std::shared_ptr<GameMode>;

    static constexpr const char* kGameModeChangedEvent = "GAME_MODE_CHANGED_EVENT";

    GameModeManager();
    ~GameModeManager();
    GameModeManager(const GameModeManager&) = delete;
    GameModeManager& operator=(const GameModeManager&) = delete;

    // Forgets the level: empty stack and pending sets, no current data. The free-spin multiplier
    // and the last free-spin count without it stay.
    void reset();
    // Starts the level in "Default", with the external trigger (may be null) pending there.
    void setLevelData(const LevelData* levelData, const std::shared_ptr<ExternalTrigger>& externalTrigger);
    void setDefaultGameMode();
    void configGameModeData(const std::string& gameModeName);
    void addExternalTrigger(const std::shared_ptr<ExternalTrigger>& externalTrigger);

    // One step of the state machine; `noSpinPlayed` is true only for a meter activation, which
    // counts no free spin and ends nothing.
    void processNextTriggerTransition(bool noSpinPlayed);

    std::shared_ptr<FreeSpinCountProperty> getActiveFreeSpinCountProperty() const;
    GameModePtr createGameModeWithDefaultGameModeProperties(const std::string& gameModeName) const;

    // The factor for free spins won from now on (the special-offer multiplier); at least 1.
    void setFreeSpinCountMultiplier(int multiplier);
    // Multiplies the count of the free-spin mode that has just started.
    void applyFreeSpinCountMultiplier();
    void assertIsFreeSpinStarting() const;
    bool isStartingTransitionFreeSpin() const;
    int getCurrentFreeSpinCount() const;
    int getCurrentFreeSpinCountWithoutMultiplier() const;
    bool isPopAndDropEnabledForCurrentGameMode() const;

    // The game mode that a generic transition's reward builds; the caller puts it into the
    // pending transition.
    GameModePtr createGameModeFromGenericTransition(const TransitionReward& transitionReward) const;
    // Puts the prize of a hidden selection into the next pending transition's game mode.
    void setHiddenSelectionRewardValueForNextTransition(int value);
    // Each sets the property on `gameMode`, adding it first when the mode lacks it; the value
    // replaces the previous one.
    void addFreeSpinCountPropertyToNextGameMode(const GameModePtr& gameMode, int value) const;
    void addMultiplierPropertyToNextGameMode(const GameModePtr& gameMode, int value) const;
    void addXpMultiplierPropertyToNextGameMode(const GameModePtr& gameMode, int value) const;

    const SlotTile* getSlotTileById(int tileId) const;

    // The active game mode's part of the level.
    const std::vector<SlotTile>& getCurrentTiles() const;
    const std::vector<Trigger>& getCurrentTriggers() const;
    const std::vector<Meter>& getCurrentMeters() const;
    const Winlines& getCurrentWinlines() const;
    const Row& getCurrentRowCountPerReel() const;
    int getCurrentReelCount() const;
    // Inline: the spin path asks for the active mode several times a spin.
    const TriggerTransition& getActiveTransition() const {
        GAME_ASSERT(m_activeTransition != nullptr, "Should never be empty.");
        return *m_activeTransition;
    }
    const GameModePtr& getActiveTransitionGameMode() const { return getActiveTransition().gameMode; }
    PendingTriggerTransitionContainer& getPendingTriggerTransitionContainer() {
        return m_pendingTriggerTransitionContainer;
    }
    const PendingTriggerTransitionContainer& getPendingTriggerTransitionContainer() const {
        return m_pendingTriggerTransitionContainer;
    }
    const UpdatedTransitions& getUpdatedTransitions() const { return m_updatedTransitions; }
    bool isAnyNudgeTileDefined() const { return m_isAnyNudgeTileDefined; }
    // Counts the levels given so far (setLevelData): a reader that keeps what it built from a
    // level's tiles and lines builds it again when the count moves.
    unsigned long long getLevelDataChangeCount() const { return m_levelDataChangeCount; }
    // Depth of the stack of active transitions; 0 without a level.
    size_t getActiveTransitionCount() const { return m_activeTransitionsStack.size(); }

private:
    void setPendingTransition(UpdatedTransitions& updatedTransitions);
    void setEndedTransition(UpdatedTransitions& updatedTransitions);
    void setTransitions(UpdatedTransitions& updatedTransitions);
    const LevelData& levelData() const;

    const LevelData* m_levelData = nullptr;
    const std::vector<SlotTile>* m_currentTiles = nullptr;
    const std::vector<Trigger>* m_currentTriggers = nullptr;
    std::shared_ptr<const std::vector<Meter>> m_currentMeters;
    const Winlines* m_currentWinlines = nullptr;
    const Row* m_currentRowCountPerReel = nullptr;
    PendingTriggerTransitionContainer m_pendingTriggerTransitionContainer;
    std::deque<TriggerTransition> m_activeTransitionsStack;  // back() is the top
    // Copies handed out in the updated transitions and held by nothing else since, kept for the
    // next copies: a mode change hands out two or three.
    static constexpr size_t kMaxSpareTransitions = 4;
    std::vector<std::shared_ptr<TriggerTransition>> m_spareTransitions;
    std::shared_ptr<TriggerTransition> copyOf(const TriggerTransition& transition);
    // Takes the updated transitions a step replaced back, leaving `replaced` empty.
    void keepSpareTransitions(UpdatedTransitions& replaced);
    // processNextTriggerTransition's step when something may start, end or change.
    void stepTransitions(bool anyPending, bool noSpinPlayed);
    // The stack's top (null while it is empty), noted at each change: a deque's elements stay
    // where they are while others come and go at its ends.
    const TriggerTransition* m_activeTransition = nullptr;
    void noteActiveTransition() {
        m_activeTransition = m_activeTransitionsStack.empty() ? nullptr : &m_activeTransitionsStack.back();
    }
    int m_freeSpinCountMultiplier = 1;
    int m_freeSpinCountWithoutMultiplier = 0;
    bool m_isAnyNudgeTileDefined = false;
    unsigned long long m_levelDataChangeCount = 0;
    UpdatedTransitions m_updatedTransitions;
    // What configGameModeData looks up for each mode of the level, found once per level: modes
    // are entered again and again.
    struct ModeData {
        std::string name;
        const std::vector<SlotTile>* tiles = nullptr;
        const std::vector<Trigger>* triggers = nullptr;
        std::shared_ptr<const std::vector<Meter>> meters;
        const Winlines* winlines = nullptr;
        const Row* rows = nullptr;
        bool anyNudgeTile = false;
    };
    const ModeData& modeDataOf(const std::string& gameModeName);
    std::vector<ModeData> m_modeData;
};
