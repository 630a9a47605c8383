/*
 * Runs the stack of active game modes for one level and carries out one transition per step.
 * setLevelData empties everything, pushes the default mode, points the current tiles, triggers,
 * meters, winlines and rows at that mode's data and then queues an external trigger. Each later
 * step takes the next pending transition, counts the spin just played against the active mode,
 * changes the stack and, when a mode started or ended, refreshes the current data and posts the
 * change event. What started, ended, paused or resumed stays readable until a later step or a
 * reset replaces it.
 */
#include "level/modes/GameModeManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "bonusengine/outcome/TransitionReward.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "level/data/ExternalTrigger.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/data/LevelData.h"
#include "level/data/Meter.h"
#include "level/properties/MetersProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/properties/XpMultiplierProperty.h"

namespace {

constexpr const char* kEmptyStackMessage = "Should never be empty.";

using Type = GameModeProperty::Type;

// Hands out the mode's own property, not a copy, so setValue on the result changes that mode.
// Callers make sure first that the mode has a free-spin count.
std::shared_ptr<FreeSpinCountProperty> freeSpinCountOf(const GameMode& gameMode) {
    return gameMode.getProperties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount);
}

}  // namespace

// Takes a transition from the spare pool when there is one and allocates otherwise. The assignment
// overwrites every value left from the spare's earlier use, and the pointer leaves the pool, so
// the caller becomes its sole holder.
std::shared_ptr<TriggerTransition> GameModeManager::copyOf(const TriggerTransition& transition) {
    if (m_spareTransitions.empty()) {
        return std::make_shared<TriggerTransition>(transition);
    }
    std::shared_ptr<TriggerTransition> copy = std::move(m_spareTransitions.back());
    m_spareTransitions.pop_back();
    *copy = transition;
    return copy;
}

// Appends the replaced step's transitions behind the spares already held, then closes the gaps
// left by those that can't be reused. With one spare kept and three appended, of which the second
// is still held elsewhere, the first stays in slot 1, the third moves to slot 2 and the pool
// shrinks to three entries.
void GameModeManager::keepSpareTransitions(UpdatedTransitions& replaced) {
    const size_t kept = m_spareTransitions.size();
    replaced.moveSlotsInto(m_spareTransitions);
    // Only copies nothing else holds are reused; their modes are let go now, as a dropped copy's
    // would be, so that a firing may draw a mode nothing holds again in place.
    size_t next = kept;
    for (size_t index = kept; index < m_spareTransitions.size(); ++index) {
        std::shared_ptr<TriggerTransition>& spare = m_spareTransitions[index];
        // A use count of 1 means that the pool is the last holder. A transition that a reader
        // still keeps must not be reused, or copyOf would overwrite it under that reader. An empty
        // pointer counts 0 and is skipped as well.
        if (spare.use_count() != 1 || next >= kMaxSpareTransitions) {
            continue;
        }
        spare->gameMode.reset();
        spare->gameModeOptions.reset();
        if (next != index) {
            m_spareTransitions[next] = std::move(spare);
        }
        ++next;
    }
    // Cuts off the skipped pointers and the slots emptied by the moves. A transition held
    // elsewhere lives on with its holder.
    m_spareTransitions.resize(next);
}

GameModeManager::GameModeManager() { reset(); }

GameModeManager::~GameModeManager() = default;

// Spare transitions and the level change count are left alone too: the first belong to no level,
// and the second has to keep rising so that a reader can tell one level from the next.
void GameModeManager::reset() {
    m_activeTransitionsStack.clear();
    // Has to follow the clear at once, because m_activeTransition would otherwise point at a
    // destroyed element.
    noteActiveTransition();
    m_pendingTriggerTransitionContainer = PendingTriggerTransitionContainer();
    m_levelData = nullptr;
    m_currentTiles = nullptr;
    m_currentTriggers = nullptr;
    m_currentMeters.reset();
    m_currentWinlines = nullptr;
    m_currentRowCountPerReel = nullptr;
    m_isAnyNudgeTileDefined = false;
    m_updatedTransitions = UpdatedTransitions();
    // The entries hold plain pointers into the level data just forgotten, so none of them may
    // serve the next level, even for a mode of the same name.
    m_modeData.clear();
}

const LevelData& GameModeManager::levelData() const {
    GAME_ASSERT(m_levelData != nullptr, "levelData should not be Null.");
    return *m_levelData;
}

// The order matters. The default mode needs m_levelData and an empty stack; configGameModeData
// needs the filled stack, because its event carries the active mode; the external trigger goes
// into the pending set of the mode configured just before. Listeners therefore hear of the default
// mode before the external trigger is queued, and the trigger starts only with the next
// processNextTriggerTransition.
void GameModeManager::setLevelData(const LevelData* levelData,
                                   const std::shared_ptr<ExternalTrigger>& externalTrigger) {
    reset();
    GAME_ASSERT(levelData != nullptr, "levelData should not be Null.");
    m_levelData = levelData;
    ++m_levelDataChangeCount;
    setDefaultGameMode();
    configGameModeData(GameMode::getDefaultGameModeName());
    addExternalTrigger(externalTrigger);
}

// Pushes the bottom entry that the rest of the class relies on: setTransitions expects at least
// this one to remain after a mode ends. It posts no event and selects no tiles; configGameModeData
// does that afterwards.
void GameModeManager::setDefaultGameMode() {
    const auto& properties = levelData().gameModeNameToGameModeProperties;
    auto found = properties.find(GameMode::getDefaultGameModeName());
    GAME_ASSERT(found != properties.end(), "Game mode properties for the Default mode are not defined");
    GAME_ASSERT(m_activeTransitionsStack.empty(),
                "m_activeTransitionsStack should be empty when adding the default game mode transition to it");
    TriggerTransition defaultTransition;
    defaultTransition.tileId = -1;
    defaultTransition.priority = -1;
    defaultTransition.gameMode = std::make_shared<GameMode>(GameMode::getDefaultGameModeName());
    // Clones keep the level's own properties unchanged, whatever happens to this mode while it is
    // active.
    defaultTransition.gameMode->addPropertyClones(found->second);
    defaultTransition.transitionType = TransitionType::Direct;
    m_activeTransitionsStack.push_back(std::move(defaultTransition));
    noteActiveTransition();
}

// Searches the modes already looked up and adds an entry on the first request for a name. The
// returned reference points into a vector that may move its elements when another mode is added,
// so use it before the next call. An entry is stored only after all its lookups are done.
const GameModeManager::ModeData& GameModeManager::modeDataOf(const std::string& gameModeName) {
    for (const ModeData& known : m_modeData) {
        if (known.name == gameModeName) return known;
    }
    const LevelData& level = levelData();
    ModeData data;
    data.name = gameModeName;

    auto tiles = level.tiles.find(gameModeName);
    GAME_ASSERT(tiles != level.tiles.end(), "GameMode doesn't exist in tiles map.");
    data.tiles = &tiles->second;

    auto triggers = level.triggers.find(gameModeName);
    GAME_ASSERT(triggers != level.triggers.end(), "GameMode doesn't exist in triggers map.");
    data.triggers = &triggers->second;

    auto properties = level.gameModeNameToGameModeProperties.find(gameModeName);
    if (properties != level.gameModeNameToGameModeProperties.end() && properties->second.hasProperty(Type::Meters)) {
        data.meters = properties->second.getProperty<MetersProperty>(Type::Meters)->getMeters();
    }
    // Covers both a mode without a Meters property and a property that gives no list. Readers then
    // get an empty vector, and getCurrentMeters needs no special case for such modes.
    if (data.meters == nullptr) {
        data.meters = std::make_shared<const std::vector<Meter>>();
    }

    auto winlines = level.winlines.find(gameModeName);
    GAME_ASSERT(winlines != level.winlines.end(), "GameMode doesn't exist in winlines map.");
    GAME_ASSERT(winlines->second != nullptr, "m_currentWinlines should not be Null.");
    // Only the address is kept here, as for the row counts below; the level data goes on owning
    // the object.
    data.winlines = winlines->second.get();

    auto rows = level.rowCountsPerReel.find(gameModeName);
    GAME_ASSERT(rows != level.rowCountsPerReel.end(), "GameMode doesn't exist in rowCountsPerReel map.");
    GAME_ASSERT(rows->second != nullptr, "m_currentRowCountPerReel should not be Null.");
    data.rows = rows->second.get();

    auto nudge = level.isAnyNudgeTileDefinedInLevel.find(gameModeName);
    GAME_ASSERT(nudge != level.isAnyNudgeTileDefinedInLevel.end(), "GameMode doesn't exist in Level Nudge map.");
    data.anyNudgeTile = nudge->second;
    return m_modeData.emplace_back(std::move(data));
}

// Expects the named mode to be on top of the stack already, since the event reports the stack's
// top and not `gameModeName`. All current data and the pending container are switched before the
// event, so a listener that reads tiles or winlines gets those of the new mode.
void GameModeManager::configGameModeData(const std::string& gameModeName) {
    const ModeData& data = modeDataOf(gameModeName);
    m_currentTiles = data.tiles;
    m_currentTriggers = data.triggers;
    m_currentMeters = data.meters;
    m_currentWinlines = data.winlines;
    m_currentRowCountPerReel = data.rows;
    m_isAnyNudgeTileDefined = data.anyNudgeTile;

    m_pendingTriggerTransitionContainer.initializeGameMode(gameModeName);

    // A copy of the pointer: a listener may change the stack while the event is dispatched.
    GameModePtr activeGameMode = getActiveTransitionGameMode();
    // Made once: the name is longer than a string holds without the heap.
    static const std::string kEventName(kGameModeChangedEvent);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventName, &activeGameMode);
}

// Queues the trigger as an ordinary pending transition, so it starts through the same step as one
// won by a spin. A null trigger is normal and leaves the pending set as it is.
void GameModeManager::addExternalTrigger(const std::shared_ptr<ExternalTrigger>& externalTrigger) {
    if (externalTrigger == nullptr) {
        return;
    }
    const auto& properties = levelData().gameModeNameToGameModeProperties;
    auto found = properties.find(externalTrigger->changeGameModeTo);
    GAME_ASSERT(found != properties.end(),
                "Game mode properties for the game mode of the external trigger are not defined");
    auto gameMode = std::make_shared<GameMode>(externalTrigger->changeGameModeTo);
    gameMode->addPropertyClones(found->second);
    // The trigger's own properties come last, so they win over the level's.
    gameMode->addPropertyClones(externalTrigger->gameModeProperties);

    TriggerTransition transition;
    transition.tileId = -1;
    transition.priority = -1;
    transition.gameMode = std::move(gameMode);
    transition.transitionType = externalTrigger->transitionType;
    transition.rewardOptions = externalTrigger->rewardOptions;
    transition.gameModeOptions = externalTrigger->gameModeOptions;
    m_pendingTriggerTransitionContainer.getCurrentPendingTriggerTranstions().insert(std::move(transition));
}

// --- The state machine step ------------------------------------------------------------------

void GameModeManager::processNextTriggerTransition(bool noSpinPlayed) {
    GAME_ASSERT(m_activeTransition != nullptr, kEmptyStackMessage);
    const bool anyPending = m_pendingTriggerTransitionContainer.isThereAnyPendingTransitions();
    if (!anyPending) {
        // Most steps: nothing waits and the active mode has no count to run down, so nothing
        // starts, ends or changes.
        const GameMode& active = *m_activeTransition->gameMode;
        // After a spin, a mode with a free-spin count or a bonus game takes the full step even
        // with nothing pending, because the spin may end it. On the short path the previous result
        // is emptied; otherwise a start already reported would be reported again, and
        // isStartingTransitionFreeSpin would stay true.
        if (noSpinPlayed || (!active.hasProperty(Type::FreeSpinCount) && !active.hasProperty(Type::BonusGameName))) {
            // Nearly every step: the last one changed nothing either.
            if (!m_updatedTransitions.isEmpty()) keepSpareTransitions(m_updatedTransitions);
            return;
        }
    }
    // Apart, so that the steps above do not pay for the set-up of the one below.
    stepTransitions(anyPending, noSpinPlayed);
}

// The pending transition is handled before the count goes down, so free spins won on the last spin
// keep the mode alive: with 1 left, 5 won and a multiplier of 1, the count goes to 6 and then to
// 5. In the other order the mode would end at 0. A mode that starts here isn't on the stack until
// setTransitions, so the spin that won it isn't counted against it.
void GameModeManager::stepTransitions(bool anyPending, bool noSpinPlayed) {
    UpdatedTransitions updated;
    if (anyPending) {
        setPendingTransition(updated);
        // Erased only after setPendingTransition, which reads the entry by reference, and before
        // setTransitions, which may switch the pending container to another mode.
        m_pendingTriggerTransitionContainer.eraseNextTriggerTransition();
    }
    if (!noSpinPlayed) {
        setEndedTransition(updated);
    }
    setTransitions(updated);
    // The new result is published after the stack has changed. While the change event is being
    // dispatched, getUpdatedTransitions still returns the previous step's result.
    std::swap(m_updatedTransitions, updated);
    keepSpareTransitions(updated);
}

// Either extends the active free-spin mode or records a starting transition; the stack itself
// isn't touched. The pending mode must have a free-spin count or a bonus game.
void GameModeManager::setPendingTransition(UpdatedTransitions& updatedTransitions) {
    const TriggerTransition& next = m_pendingTriggerTransitionContainer.getNextTriggerTransition();
    GAME_ASSERT(!m_activeTransitionsStack.empty(), kEmptyStackMessage);
    GameMode& pending = *next.gameMode;
    GameMode& active = *m_activeTransitionsStack.back().gameMode;
    const bool sameGameMode = active.getName() == pending.getName();
    if (sameGameMode) {
        GAME_ASSERT(active.hasProperty(Type::FreeSpinCount),
                    "Bonus -> Bonus or Default -> Default transition is not available.");
    }
    if (pending.hasProperty(Type::FreeSpinCount)) {
        const int count = freeSpinCountOf(pending)->getValue();
        GAME_ASSERT(count >= 0, "Pending Free Spin Count to add should be positive");
        // Keeps the count as won, before any multiplier, for
        // getCurrentFreeSpinCountWithoutMultiplier.
        m_freeSpinCountWithoutMultiplier = count;
        if (sameGameMode) {
            // Free spins won again inside the free-spin mode: they extend it, nothing starts.
            const std::shared_ptr<FreeSpinCountProperty> activeCount = freeSpinCountOf(active);
            // Only the newly won spins are multiplied: 3 left and 5 won at a multiplier of 2 give
            // 3 + 5 * 2 = 13. The sum is formed in long long so that the range check sees the true
            // value instead of an overflowed int.
            const long long extended = static_cast<long long>(activeCount->getValue()) +
                                       static_cast<long long>(count) * m_freeSpinCountMultiplier;
            GAME_ASSERT(extended >= 0 && extended <= std::numeric_limits<int>::max(),
                        "Setting negative value to FreeSpinCount");
            activeCount->setValue(static_cast<int>(extended));
            return;
        }
    } else {
        GAME_ASSERT(pending.hasProperty(Type::BonusGameName), "There is no other case now.");
    }
    // The starting mode's count is still unmultiplied here; applyFreeSpinCountMultiplier raises it
    // once the mode is active.
    updatedTransitions.setStartingTransition(copyOf(next));
}

// Looks at the mode that was active during the spin. A free-spin mode must have at least 1 spin
// left on entry. Having a free-spin count takes precedence over having a bonus game, and a mode
// with neither never ends here.
void GameModeManager::setEndedTransition(UpdatedTransitions& updatedTransitions) {
    const TriggerTransition& top = m_activeTransitionsStack.back();
    const GameMode& gameMode = *top.gameMode;
    if (gameMode.hasProperty(Type::FreeSpinCount)) {
        FreeSpinCountProperty& count = gameMode.getProperties().propertyAt<FreeSpinCountProperty>(Type::FreeSpinCount);
        const int current = count.getValue();
        GAME_ASSERT(current >= 1, "currentFreeSpinCount should be non-negative.");
        count.setValue(current - 1);
        if (current == 1) {
            // Copied after the count was lowered, so the ended transition shows a count of 0.
            updatedTransitions.setEndedTransition(copyOf(top));
        }
    } else if (gameMode.hasProperty(Type::BonusGameName)) {
        // A bonus game mode lasts until the processing after it started.
        updatedTransitions.setEndedTransition(copyOf(top));
    }
}

// An end without a start resumes the mode underneath, and a start without an end pauses the
// current one. When both happen, the new mode replaces the old one and nothing is paused or
// resumed: with Default and a free-spin mode on its last spin, a pending bonus leaves Default and
// the bonus on the stack. With neither, as when free spins are only extended, no event is posted.
void GameModeManager::setTransitions(UpdatedTransitions& updatedTransitions) {
    const bool ended = updatedTransitions.getEndedTransition() != nullptr;
    const bool starting = updatedTransitions.getStartingTransition() != nullptr;
    if (ended) {
        m_activeTransitionsStack.pop_back();
        noteActiveTransition();
        GAME_ASSERT(!m_activeTransitionsStack.empty(), "Default Mode should always be in this stack.");
        if (!starting) {
            updatedTransitions.setResumingTransition(copyOf(m_activeTransitionsStack.back()));
        }
    }
    if (starting) {
        if (!ended) {
            // Has to come before the push, while back() is still the mode being paused.
            updatedTransitions.setPausedTransition(copyOf(m_activeTransitionsStack.back()));
        }
        // The stack gets a transition object of its own, so reusing the reported one later as a
        // spare can't overwrite the active entry.
        m_activeTransitionsStack.push_back(*updatedTransitions.getStartingTransition());
        noteActiveTransition();
    }
    if (starting || ended) {
        // Copied: configGameModeData must not read through a reference into the stack.
        const std::string name = m_activeTransitionsStack.back().gameMode->getName();
        configGameModeData(name);
    }
}

// --- Free spins ------------------------------------------------------------------------------

std::shared_ptr<FreeSpinCountProperty> GameModeManager::getActiveFreeSpinCountProperty() const {
    // The returned property is the live one, so a value set through it changes the spins left in
    // the active mode.
    const GameMode& active = *getActiveTransitionGameMode();
    GAME_ASSERT(active.hasProperty(Type::FreeSpinCount), "Game mode should be Free spin");
    return freeSpinCountOf(active);
}

// Each call builds a separate mode and leaves both the stack and the pending transitions as they
// are. Values drawn from a range are drawn anew for every clone, so two calls with the same name
// can give different numbers.
GameModeManager::GameModePtr GameModeManager::createGameModeWithDefaultGameModeProperties(
    const std::string& gameModeName) const {
    const auto& properties = levelData().gameModeNameToGameModeProperties;
    auto found = properties.find(gameModeName);
    GAME_ASSERT(found != properties.end(), "There are no default game mode properties defined for the game mode");
    auto gameMode = std::make_shared<GameMode>(gameModeName);
    gameMode->addPropertyClones(found->second);
    return gameMode;
}

// Doesn't rescale a count that is already running; the factor enters where spins are added to the
// active mode and in applyFreeSpinCountMultiplier.
void GameModeManager::setFreeSpinCountMultiplier(int multiplier) {
    GAME_ASSERT(multiplier >= 1, "FreeSpinCountMultiplier value is not valid");
    m_freeSpinCountMultiplier = multiplier;
}

// Call it once per start, after the step that started the mode and before the next one: every call
// multiplies again. A start with 5 spins at a multiplier of 2 becomes 10, and a second call would
// make it 20.
void GameModeManager::applyFreeSpinCountMultiplier() {
    assertIsFreeSpinStarting();
    const std::shared_ptr<FreeSpinCountProperty> count = freeSpinCountOf(*getActiveTransitionGameMode());
    const long long multiplied = static_cast<long long>(count->getValue()) * m_freeSpinCountMultiplier;
    GAME_ASSERT(multiplied >= 0 && multiplied <= std::numeric_limits<int>::max(),
                "Setting negative value to FreeSpinCount");
    count->setValue(static_cast<int>(multiplied));
}

void GameModeManager::assertIsFreeSpinStarting() const {
    GAME_ASSERT(isStartingTransitionFreeSpin(),
                "This function should be called only when starting transition's game mode is FreeSpin.");
}

// Judges by the result of the last finished step, so it turns false again with the next step
// unless that one starts free spins too. Extending a running free-spin mode doesn't count as a
// start.
bool GameModeManager::isStartingTransitionFreeSpin() const {
    const auto& starting = m_updatedTransitions.getStartingTransition();
    return starting != nullptr && starting->gameMode != nullptr &&
           starting->gameMode->hasProperty(Type::FreeSpinCount);
}

// Returns 0 for a mode without free spins instead of asserting, so it can be asked in any mode
// while a level is set.
int GameModeManager::getCurrentFreeSpinCount() const {
    const GameMode& active = *getActiveTransitionGameMode();
    if (!active.hasProperty(Type::FreeSpinCount)) {
        return 0;
    }
    const int count = freeSpinCountOf(active)->getValue();
    GAME_ASSERT(count >= 0, "freeSpinCount must be positive");
    return count;
}

int GameModeManager::getCurrentFreeSpinCountWithoutMultiplier() const {
    assertIsFreeSpinStarting();
    return m_freeSpinCountWithoutMultiplier;
}

bool GameModeManager::isPopAndDropEnabledForCurrentGameMode() const {
    // A mode without the property counts as disabled; its value is read only when it is there.
    const GameMode& active = *getActiveTransitionGameMode();
    return active.hasProperty(Type::PopAndDrop) &&
           active.getProperties().propertyAt<PopAndDropProperty>(Type::PopAndDrop).getValue();
}

// --- Rewards for the next game mode ----------------------------------------------------------

GameModeManager::GameModePtr GameModeManager::createGameModeFromGenericTransition(
    const TransitionReward& transitionReward) const {
    // Without a mode name in the reward, the result is the pending transition's own mode, changed
    // in place. With a name, it is a new mode and the pending one stays as it was until the caller
    // replaces it.
    const TriggerTransition& next = m_pendingTriggerTransitionContainer.getNextTriggerTransition();
    GAME_ASSERT(next.transitionType == TransitionType::GenericTransitionPopup,
                "Next transition type should be GenericTransitionPopup");
    GameModePtr gameMode = next.gameMode;
    if (!transitionReward.gameMode.empty()) {
        gameMode = createGameModeWithDefaultGameModeProperties(transitionReward.gameMode);
        GAME_ASSERT(gameMode->hasProperty(Type::FreeSpinCount),
                    "Generic Transition functionality is CURRENTLY only available for game modes with free spins");
    }
    // A reward value of 0 or less means that the reward doesn't set it: with 10 free spins and a
    // multiplier of 0, the count becomes 10 and the mode keeps the multiplier it had, if any.
    if (transitionReward.freeSpinCount > 0) {
        addFreeSpinCountPropertyToNextGameMode(gameMode, transitionReward.freeSpinCount);
    }
    if (transitionReward.multiplier > 0) {
        addMultiplierPropertyToNextGameMode(gameMode, transitionReward.multiplier);
    }
    if (transitionReward.xpMultiplier > 0) {
        addXpMultiplierPropertyToNextGameMode(gameMode, transitionReward.xpMultiplier);
    }
    return gameMode;
}

// Changes the pending mode directly, so it has to run before the step that starts that mode. Which
// property receives the value depends on the transition's reward options, and the value is passed
// on as given, 0 and negative numbers included.
void GameModeManager::setHiddenSelectionRewardValueForNextTransition(int value) {
    const TriggerTransition& next = m_pendingTriggerTransitionContainer.getNextTriggerTransition();
    GAME_ASSERT(next.transitionType == TransitionType::HiddenSelectionPopup,
                "Next transition type should be HiddenSelectionPopup");
    switch (next.rewardOptions.type) {
        case Type::XpMultiplier:
            addXpMultiplierPropertyToNextGameMode(next.gameMode, value);
            return;
        case Type::Multiplier:
            addMultiplierPropertyToNextGameMode(next.gameMode, value);
            return;
        case Type::FreeSpinCount:
            addFreeSpinCountPropertyToNextGameMode(next.gameMode, value);
            return;
        default:
            break;
    }
    GAME_ASSERT(false, "Hidden Selection is implemented only for FreeSpinCount, Multiplier and XPMultiplier.");
}

void GameModeManager::addFreeSpinCountPropertyToNextGameMode(const GameModePtr& gameMode, int value) const {
    if (!gameMode->hasProperty(Type::FreeSpinCount)) {
        gameMode->addProperty(std::make_shared<FreeSpinCountProperty>(value, value));
    }
    // Runs for a newly added property as well, so both paths end with exactly `value`. The change
    // shows to everyone who shares this mode.
    freeSpinCountOf(*gameMode)->setValue(value);
}

void GameModeManager::addMultiplierPropertyToNextGameMode(const GameModePtr& gameMode, int value) const {
    if (!gameMode->hasProperty(Type::Multiplier)) {
        gameMode->addProperty(std::make_shared<MultiplierProperty>(value, value));
    }
    gameMode->getProperties().getProperty<MultiplierProperty>(Type::Multiplier)->setValue(value);
}

void GameModeManager::addXpMultiplierPropertyToNextGameMode(const GameModePtr& gameMode, int value) const {
    if (!gameMode->hasProperty(Type::XpMultiplier)) {
        gameMode->addProperty(std::make_shared<XpMultiplierProperty>(value));
    }
    gameMode->getProperties().getProperty<XpMultiplierProperty>(Type::XpMultiplier)->setValue(value);
}

// --- Readers ---------------------------------------------------------------------------------

const SlotTile* GameModeManager::getSlotTileById(int tileId) const {
    // Searches the active mode's tiles alone, so an id that exists only in another mode isn't
    // found. If an id occurs twice, the first tile is returned. The pointer leads into the level
    // data and is valid no longer than that data.
    const std::vector<SlotTile>& tiles = getCurrentTiles();
    auto found = std::find_if(tiles.begin(), tiles.end(), [tileId](const SlotTile& tile) { return tile.id == tileId; });
    GAME_ASSERT(found != tiles.end(), "Could not find tile with id in current tiles.");
    return &*found;
}

const std::vector<SlotTile>& GameModeManager::getCurrentTiles() const {
    // The current pointers are null before setLevelData and after reset. A reference obtained here
    // still shows the old mode's tiles after a mode change, so ask again then.
    GAME_ASSERT(m_currentTiles != nullptr, "m_currentTiles should not be Null.");
    return *m_currentTiles;
}

const std::vector<Trigger>& GameModeManager::getCurrentTriggers() const {
    GAME_ASSERT(m_currentTriggers != nullptr, "m_currentTriggers should not be Null.");
    return *m_currentTriggers;
}

const std::vector<Meter>& GameModeManager::getCurrentMeters() const {
    GAME_ASSERT(m_currentMeters != nullptr, "m_currentMeters should not be Null.");
    // The lookup entry in m_modeData shares the vector, so the reference outlasts a change of
    // mode; reset lets go of both.
    return *m_currentMeters;
}

const Winlines& GameModeManager::getCurrentWinlines() const {
    GAME_ASSERT(m_currentWinlines != nullptr, "m_currentWinlines should not be Null.");
    return *m_currentWinlines;
}

const Row& GameModeManager::getCurrentRowCountPerReel() const {
    GAME_ASSERT(m_currentRowCountPerReel != nullptr, "m_currRowCountPerReel should not be Null.");
    return *m_currentRowCountPerReel;
}

int GameModeManager::getCurrentReelCount() const {
    const Row& rows = getCurrentRowCountPerReel();
    // The reel count is the number of entries, not their sum: row counts of 3, 4 and 5 mean 3
    // reels.
    GAME_ASSERT(!rows.empty(), "m_currRowCountPerReel should not be empty.");
    return static_cast<int>(rows.size());
}

