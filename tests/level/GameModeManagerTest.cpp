/*
 * Drives a GameModeManager through a fixture level and checks which game mode is active, what the
 * last step reported and which change events it posted. The helpers fix the order: open hands over
 * the level and makes Default active, pend puts a transition into the active mode's pending set,
 * and processNextTriggerTransition carries out one step. Modes pile up on a stack, so a mode that
 * starts inside another pauses it, and one that ends can resume the mode below. Game modes are
 * held by shared pointer, which lets a test change or read one through a copy of its transition.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "ProgressTestSupport.h"
#include "bonusengine/outcome/TransitionReward.h"
#include "engine/testing/Harness.h"
#include "level/data/ExternalTrigger.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/XpMultiplierProperty.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

using Type = GameModeProperty::Type;
using Names = std::vector<std::string>;

// A missing transition becomes an empty string, so that the table below can write "" for one that
// must not be reported.
std::string nameOf(const std::shared_ptr<TriggerTransition>& transition) {
    return transition == nullptr ? "" : transition->gameMode->getName();
}

// Reads the count directly from a mode that need not be active, such as a paused or pending one;
// the mode must have the property.
int freeSpinsOf(const GameMode& gameMode) {
    return gameMode.getProperties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue();
}

// The level of fixtures/l5/levels/level0: "Default" (no properties), "FreeSpins" (10 free spins,
// pop-and-drop), "MoreSpins" (5 free spins, multiplier 3) and "Bonus" (bonus game "Wheel", three
// reels of four rows). Tiles Plain 1 and Scatter 2 everywhere, FreeOnly 3 in FreeSpins only.
class GameModeManagerTest : public ContractTest {
protected:
    // Members are built in declaration order before this body runs, so the parser is ready here.
    // The level is copied into the fixture because the manager is later given its address.
    GameModeManagerTest()
        : events({GameModeManager::kGameModeChangedEvent},
                 [](const std::string&, void* data) {
                     // The event's data points to the shared pointer of the new mode. Only the
                     // name is kept, as text, so a record does not hold on to the mode and cannot
                     // disturb the use counts checked further down.
                     return (*static_cast<GameModeManager::GameModePtr*>(data))->getName();
                 }) {
        parser.parseLevelDataFromText(readFixture("l5/levels/level0/LevelConfig.json"));
        level = parser.getLevelData();
    }

    // May be called repeatedly in a test: it starts again from Default alone. The event of that
    // first activation is dropped, so the records hold only what happens afterwards.
    void open(const std::shared_ptr<ExternalTrigger>& externalTrigger = nullptr) {
        manager.setLevelData(&level, externalTrigger);
        events.records.clear();
    }

    // Puts a transition into `gameMode` into the current pending set.
    GameModeManager::GameModePtr pend(const std::string& gameMode, int priority = 1,
                                      TransitionType type = TransitionType::Direct) {
        TriggerTransition transition;
        transition.priority = priority;
        transition.tileId = 2;
        transition.gameMode = manager.createGameModeWithDefaultGameModeProperties(gameMode);
        transition.transitionType = type;
        // The set stores a copy, so everything but the mode's contents has to be filled in before
        // this.
        manager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        // Still the mode of the stored copy, since both share the pointer; changes made through it
        // reach the pending transition.
        return transition.gameMode;
    }

    // Makes `gameMode` active from "Default" with a spin, then forgets the events.
    void enter(const std::string& gameMode) {
        pend(gameMode);
        // false counts as a played spin, which costs the mode being left one free spin if it has a
        // count.
        manager.processNextTriggerTransition(false);
        ASSERT_EQ(active(), gameMode);
        events.records.clear();
    }

    std::string active() const { return manager.getActiveTransitionGameMode()->getName(); }

    engine::testing::Harness harness;
    GenericBonusGameParser bonusGameParser;
    // Takes the bonus game parser in its initializer, so that member has to stand before it.
    LevelParser parser{bonusGameParser};
    LevelData level;
    GameModeManager manager;
    EventRecorder events;
};

TEST_F(GameModeManagerTest, OpeningALevelMakesDefaultActive) {
    manager.setLevelData(&level, nullptr);
    EXPECT_EQ(events.names(), Names{GameModeManager::kGameModeChangedEvent});
    EXPECT_EQ(events.records[0].data, "Default");
    EXPECT_EQ(active(), "Default");
    // Default was not fired by a tile, so both numbers are -1, as they are for an external
    // trigger.
    EXPECT_EQ(manager.getActiveTransition().priority, -1);
    EXPECT_EQ(manager.getActiveTransition().tileId, -1);
    EXPECT_EQ(manager.getActiveTransitionCount(), 1u);
    EXPECT_EQ(manager.getCurrentReelCount(), 5);
    EXPECT_EQ(manager.getCurrentWinlines().size(), 2u);
    EXPECT_EQ(manager.getCurrentTiles().size(), 2u);
    EXPECT_TRUE(manager.getCurrentMeters().empty());
    EXPECT_TRUE(manager.getCurrentTriggers().empty());
    EXPECT_FALSE(manager.isPopAndDropEnabledForCurrentGameMode());
    // A mode without the property reports 0 here, while getActiveFreeSpinCountProperty stops on
    // it.
    EXPECT_EQ(manager.getCurrentFreeSpinCount(), 0);
    EXPECT_FALSE(manager.getPendingTriggerTransitionContainer().isThereAnyPendingTransitions());
}

// One step from each state, with what it reports and the events it posts.
TEST_F(GameModeManagerTest, TransitionTable) {
    // Each row starts from a fresh Default, may enter a mode and set its count, may add one
    // pending transition, and then takes exactly one step. The expected names are mode names, and
    // an empty one means that nothing may be reported in that role.
    struct Row {
        const char* title;
        const char* before;    // entered from Default; "" stays in Default
        int freeSpinsLeft;     // set on the active free-spin mode; 0 leaves it
        const char* pending;   // "" for none
        int pendingFreeSpins;  // set on the pending game mode; 0 leaves it
        int multiplier;
        // false stands for a meter activation, which must not use up a free spin: 4 left stay 4.
        bool spinPlayed;
        // Expected:
        const char* starting;
        // Paused excludes ended. A bonus won with 4 free spins left pauses them, but on the last
        // one they end, 1 - 1 = 0, and only Default stays below the bonus.
        const char* paused;
        const char* resuming;
        const char* ended;
        const char* activeAfter;
        int freeSpinsAfter;
        // Modes on the stack including Default, so 3 means a mode inside a mode inside Default.
        size_t depthAfter;
        // Only a change of the active mode posts an event; free spins won again in the same mode
        // post none.
        Names changedTo;
    } rows[] = {
        {"plain, nothing pending", "", 0, "", 0, 1, true, "", "", "", "", "Default", 0, 1, {}},
        {"free spins count down", "FreeSpins", 4, "", 0, 1, true, "", "", "", "", "FreeSpins", 3, 2, {}},
        {"last free spin", "FreeSpins", 1, "", 0, 1, true, "", "", "Default", "FreeSpins", "Default", 0, 1,
         {"Default"}},
        {"bonus lasts one processing", "Bonus", 0, "", 0, 1, true, "", "", "Default", "Bonus", "Default", 0, 1,
         {"Default"}},
        {"Default to free spins", "", 0, "FreeSpins", 0, 1, true, "FreeSpins", "Default", "", "", "FreeSpins", 10, 2,
         {"FreeSpins"}},
        {"Default to bonus", "", 0, "Bonus", 0, 1, true, "Bonus", "Default", "", "", "Bonus", 0, 2, {"Bonus"}},
        {"bonus inside free spins", "FreeSpins", 4, "Bonus", 0, 1, true, "Bonus", "FreeSpins", "", "", "Bonus", 0, 3,
         {"Bonus"}},
        {"other free spins inside free spins", "FreeSpins", 4, "MoreSpins", 0, 1, true, "MoreSpins", "FreeSpins", "",
         "", "MoreSpins", 5, 3, {"MoreSpins"}},
        {"bonus on the last free spin", "FreeSpins", 1, "Bonus", 0, 1, true, "Bonus", "", "", "FreeSpins", "Bonus", 0,
         2, {"Bonus"}},
        {"free spins won again", "FreeSpins", 2, "FreeSpins", 5, 2, true, "", "", "", "", "FreeSpins", 11, 2, {}},
        {"free spins after a bonus", "Bonus", 0, "FreeSpins", 0, 1, true, "FreeSpins", "", "", "Bonus", "FreeSpins",
         10, 2, {"FreeSpins"}},
        {"meter activation in free spins", "FreeSpins", 4, "Bonus", 0, 1, false, "Bonus", "FreeSpins", "", "",
         "Bonus", 0, 3, {"Bonus"}},
        {"meter activation without pending", "FreeSpins", 4, "", 0, 1, false, "", "", "", "", "FreeSpins", 4, 2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        open();
        // The manager keeps the multiplier when a level is set again, so every row states its own.
        manager.setFreeSpinCountMultiplier(row.multiplier);
        if (*row.before != '\0') {
            enter(row.before);
        }
        if (row.freeSpinsLeft > 0) {
            manager.getActiveFreeSpinCountProperty()->setValue(row.freeSpinsLeft);
        }
        if (*row.pending != '\0') {
            auto gameMode = pend(row.pending, 3);
            if (row.pendingFreeSpins > 0) {
                // Replaces the 10 that the mode was created with by 5. In that row the step gives
                // 11: 2 left, minus the spin just played, plus 5 times the multiplier 2.
                manager.addFreeSpinCountPropertyToNextGameMode(gameMode, row.pendingFreeSpins);
            }
        }
        // The flag is the reverse of spinPlayed: true leaves the free-spin count alone.
        manager.processNextTriggerTransition(!row.spinPlayed);

        const UpdatedTransitions& updated = manager.getUpdatedTransitions();
        EXPECT_EQ(nameOf(updated.getStartingTransition()), row.starting);
        EXPECT_EQ(nameOf(updated.getPausedTransition()), row.paused);
        EXPECT_EQ(nameOf(updated.getResumingTransition()), row.resuming);
        EXPECT_EQ(nameOf(updated.getEndedTransition()), row.ended);
        EXPECT_EQ(active(), row.activeAfter);
        EXPECT_EQ(manager.getCurrentFreeSpinCount(), row.freeSpinsAfter);
        EXPECT_EQ(manager.getActiveTransitionCount(), row.depthAfter);
        EXPECT_EQ(events.names().size(), row.changedTo.size());
        Names changedTo;
        for (const auto& record : events.records) {
            changedTo.push_back(record.data);
        }
        EXPECT_EQ(changedTo, row.changedTo);
        // Looks at the set of the mode that is active now, which also has to be empty for a mode
        // just started.
        EXPECT_FALSE(manager.getPendingTriggerTransitionContainer().isThereAnyPendingTransitions());
        manager.setFreeSpinCountMultiplier(1);
    }
}

TEST_F(GameModeManagerTest, SameModeTransitionsOutsideFreeSpinsAreRefused) {
    // FreeSpins is left out because a second win there is allowed and adds to the count.
    for (const char* gameMode : {"Default", "Bonus"}) {
        open();
        if (std::string(gameMode) != "Default") {
            enter(gameMode);
        }
        // The pending transition leads back to the mode that is already active. Bonus would end
        // with this very step, but is refused all the same.
        pend(gameMode, 2);
        expectViolation([&] { manager.processNextTriggerTransition(false); },
                        "Bonus -> Bonus or Default -> Default transition is not available.");
    }
}

TEST_F(GameModeManagerTest, MultipliedFreeSpinsRunTheirCountAndResumeDefault) {
    open();
    manager.setFreeSpinCountMultiplier(3);
    pend("FreeSpins");
    // The spin counted here is Default's, so the new mode keeps its full 10.
    manager.processNextTriggerTransition(false);
    ASSERT_TRUE(manager.isStartingTransitionFreeSpin());
    // Has to be asked while the free spins are the starting transition of the last step; later it
    // stops, as the end of the test shows.
    EXPECT_EQ(manager.getCurrentFreeSpinCountWithoutMultiplier(), 10);
    // Entering the mode does not multiply by itself: 10 becomes 30 only with this call.
    manager.applyFreeSpinCountMultiplier();
    EXPECT_EQ(manager.getCurrentFreeSpinCount(), 30);
    EXPECT_EQ(freeSpinsOf(*manager.getUpdatedTransitions().getStartingTransition()->gameMode), 30)
        << "copies of a transition share its game mode";

    // Runs 29 steps, from 30 down to 1, and none of them may leave the mode.
    for (int spin = 1; spin < 30; ++spin) {
        manager.processNextTriggerTransition(false);
        ASSERT_EQ(active(), "FreeSpins") << spin;
    }
    EXPECT_EQ(manager.getCurrentFreeSpinCount(), 1);
    // The step that brings the count to 0 also ends the mode.
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "Default");
    EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getResumingTransition()), "Default");
    // One event on entering FreeSpins and one on returning; the steps between post nothing.
    EXPECT_EQ(events.names().size(), 2u);
    EXPECT_EQ(events.records.back().data, "Default");
    expectViolation([&] { manager.getCurrentFreeSpinCountWithoutMultiplier(); },
                    "This function should be called only when starting transition's game mode is FreeSpin.");
}

TEST_F(GameModeManagerTest, ABonusInsideFreeSpinsResumesThemWithTheCountLeft) {
    open();
    enter("FreeSpins");
    manager.getActiveFreeSpinCountProperty()->setValue(4);
    pend("Bonus");
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "Bonus");
    // The spin that won the bonus is charged to the mode that is paused: 4 becomes 3.
    EXPECT_EQ(freeSpinsOf(*manager.getUpdatedTransitions().getPausedTransition()->gameMode), 3);

    // The step out of Bonus costs no free spin, so 3 are still left below.
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "FreeSpins");
    EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getEndedTransition()), "Bonus");
    EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getResumingTransition()), "FreeSpins");
    EXPECT_EQ(manager.getCurrentFreeSpinCount(), 3);
    EXPECT_EQ(manager.getCurrentTiles().size(), 3u) << "the free-spin mode's tiles are current again";
}

TEST_F(GameModeManagerTest, ABonusOnTheLastFreeSpinReturnsToDefaultAfterwards) {
    open();
    enter("FreeSpins");
    manager.getActiveFreeSpinCountProperty()->setValue(1);
    pend("Bonus");
    manager.processNextTriggerTransition(false);
    // Default and Bonus: the used-up FreeSpins is no longer on the stack.
    EXPECT_EQ(manager.getActiveTransitionCount(), 2u);
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "Default");
    EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getResumingTransition()), "Default");
}

// A step's updated transitions are the manager's copies: one still held elsewhere keeps what it
// said, whatever later steps do, and the copies nothing holds let go of their modes as soon as the
// next step replaces them (a fired mode nothing holds is drawn again in place).
TEST_F(GameModeManagerTest, UpdatedTransitionsStayAsTheyWereAndLetGoOfTheirModesWhenReplaced) {
    open();
    std::vector<std::shared_ptr<TriggerTransition>> held;
    std::vector<std::string> heldNames;
    // Even rounds keep two of the copies, odd rounds keep none, so both outcomes of the use count
    // are seen twice.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // This local pointer counts as one use of the mode for the whole round.
        GameModeManager::GameModePtr bonus = pend("Bonus");
        manager.processNextTriggerTransition(false);
        ASSERT_EQ(active(), "Bonus");
        const UpdatedTransitions& started = manager.getUpdatedTransitions();
        if (round % 2 == 0) {
            // Holding the transition also holds its game mode, which adds the second use in an
            // even round.
            held.push_back(started.getStartingTransition());
            held.push_back(started.getPausedTransition());
            heldNames.push_back(nameOf(held[held.size() - 2]));
            heldNames.push_back(nameOf(held.back()));
        }
        manager.processNextTriggerTransition(false);
        ASSERT_EQ(active(), "Default");
        EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getEndedTransition()), "Bonus");
        EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getResumingTransition()), "Default");
        // A step in Default with nothing pending. Until it replaces the last report, the ended
        // transition there still holds the Bonus mode.
        manager.processNextTriggerTransition(false);
        EXPECT_TRUE(manager.getUpdatedTransitions().getEndedTransition() == nullptr);
        // Held: the first of this round's copies; the stack and the last step's copies let go.
        EXPECT_EQ(bonus.use_count(), round % 2 == 0 ? 2 : 1);
        std::vector<std::string> names;
        for (const std::shared_ptr<TriggerTransition>& transition : held) names.push_back(nameOf(transition));
        EXPECT_EQ(names, heldNames);
    }
    EXPECT_EQ(heldNames, (std::vector<std::string>{"Bonus", "Default", "Bonus", "Default"}));
}

TEST_F(GameModeManagerTest, PendingTransitionsWaitInTheirOwnGameMode) {
    open();
    pend("FreeSpins", 1);
    pend("Bonus", 0);  // carried out first, then FreeSpins waits in Default's set
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "Bonus");
    // The set asked is Bonus's own; FreeSpins is still waiting, but out of sight until Default is
    // active.
    EXPECT_FALSE(manager.getPendingTriggerTransitionContainer().isThereAnyPendingTransitions());
    // Ending Bonus takes up this step, and the waiting transition is left for the next one.
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "Default");
    ASSERT_TRUE(manager.getPendingTriggerTransitionContainer().isThereAnyPendingTransitions());
    manager.processNextTriggerTransition(false);
    EXPECT_EQ(active(), "FreeSpins");
}

TEST_F(GameModeManagerTest, AnExternalTriggerWaitsInDefaultUntilTheFirstProcessing) {
    auto trigger = std::make_shared<ExternalTrigger>();
    trigger->changeGameModeTo = "FreeSpins";
    trigger->transitionType = TransitionType::DirectFreeSpinPopup;
    // Equal bounds make the count certain, and 7 differs from the level's 10, so it shows whose
    // value wins.
    trigger->gameModeProperties.addProperty(std::make_shared<FreeSpinCountProperty>(7, 7));
    manager.setLevelData(&level, trigger);
    EXPECT_EQ(events.names().size(), 1u);

    // A reference to Default's pending set, so it has to be read before the step that starts
    // FreeSpins.
    const auto& pending = manager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.begin()->priority, -1);
    EXPECT_EQ(pending.begin()->tileId, -1);
    EXPECT_EQ(pending.begin()->transitionType, TransitionType::DirectFreeSpinPopup);
    EXPECT_TRUE(pending.begin()->gameMode->hasProperty(Type::PopAndDrop)) << "the level's properties";
    EXPECT_EQ(freeSpinsOf(*pending.begin()->gameMode), 7) << "the trigger's own properties win";

    manager.processNextTriggerTransition(false);  // as the scene opens
    EXPECT_EQ(active(), "FreeSpins");
    EXPECT_EQ(nameOf(manager.getUpdatedTransitions().getPausedTransition()), "Default");
    EXPECT_EQ(events.records.back().data, "FreeSpins");
    EXPECT_EQ(manager.getCurrentFreeSpinCount(), 7) << "the spin counted was Default's";
    EXPECT_TRUE(manager.isPopAndDropEnabledForCurrentGameMode());

    // The mode is looked up already when the level is set, not when the trigger would be carried
    // out.
    auto unknown = std::make_shared<ExternalTrigger>();
    unknown->changeGameModeTo = "Elsewhere";
    expectViolation([&] { manager.setLevelData(&level, unknown); },
                    "Game mode properties for the game mode of the external trigger are not defined");
}

TEST_F(GameModeManagerTest, GenericTransitionRewardsBuildTheNextGameMode) {
    open();
    auto pending = pend("FreeSpins", 1, TransitionType::GenericTransitionPopup);

    // Names no mode, so the pending one is completed: its 10 free spins stay, the multiplier is
    // added and no XP multiplier appears.
    TransitionReward multiplierOnly;
    multiplierOnly.multiplier = 2;
    auto gameMode = manager.createGameModeFromGenericTransition(multiplierOnly);
    EXPECT_EQ(gameMode, pending) << "changed in place";
    EXPECT_EQ(freeSpinsOf(*gameMode), 10);
    EXPECT_EQ(gameMode->getProperties().getProperty<MultiplierProperty>(Type::Multiplier)->getValue(), 2);
    EXPECT_FALSE(gameMode->hasProperty(Type::XpMultiplier));

    // Naming a mode builds a fresh one from the level's properties and puts the reward on top: 5
    // free spins become 8, the multiplier 3 stays since the reward sets none, and the XP
    // multiplier 4 is added.
    TransitionReward named;
    named.gameMode = "MoreSpins";
    named.freeSpinCount = 8;
    named.xpMultiplier = 4;
    auto built = manager.createGameModeFromGenericTransition(named);
    EXPECT_NE(built, pending);
    EXPECT_EQ(built->getName(), "MoreSpins");
    EXPECT_EQ(freeSpinsOf(*built), 8) << "the value replaces the count, it is not added";
    EXPECT_EQ(built->getProperties().getProperty<MultiplierProperty>(Type::Multiplier)->getValue(), 3);
    EXPECT_EQ(built->getProperties().getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue(), 4);

    TransitionReward bonus;
    bonus.gameMode = "Bonus";
    expectViolation([&] { manager.createGameModeFromGenericTransition(bonus); },
                    "Generic Transition functionality is CURRENTLY only available for game modes with free spins");
    TransitionReward unknown;
    unknown.gameMode = "Elsewhere";
    expectViolation([&] { manager.createGameModeFromGenericTransition(unknown); },
                    "There are no default game mode properties defined for the game mode");

    // The lower priority number comes first, so this direct transition is now the next one and
    // stands before the generic one.
    pend("Bonus", 0);
    expectViolation([&] { manager.createGameModeFromGenericTransition(multiplierOnly); },
                    "Next transition type should be GenericTransitionPopup");
}

TEST_F(GameModeManagerTest, HiddenSelectionPrizesLandInThePendingGameMode) {
    struct Case {
        Type type;
        std::function<int(const GameMode&)> read;
    } cases[] = {
        {Type::FreeSpinCount, [](const GameMode& g) { return freeSpinsOf(g); }},
        {Type::Multiplier,
         [](const GameMode& g) {
             return g.getProperties().getProperty<MultiplierProperty>(Type::Multiplier)->getValue();
         }},
        {Type::XpMultiplier,
         [](const GameMode& g) {
             return g.getProperties().getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue();
         }},
    };
    for (const Case& c : cases) {
        open();
        TriggerTransition transition;
        transition.priority = 1;
        transition.transitionType = TransitionType::HiddenSelectionPopup;
        transition.rewardOptions.type = c.type;
        transition.gameMode = manager.createGameModeWithDefaultGameModeProperties("FreeSpins");
        manager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        // Overwrites the 10 free spins, and adds the multipliers that FreeSpins does not have in
        // the level.
        manager.setHiddenSelectionRewardValueForNextTransition(6);
        // The local transition shares its mode with the stored copy, so the prize can be read from
        // here.
        EXPECT_EQ(c.read(*transition.gameMode), 6) << static_cast<int>(c.type);
    }

    open();
    TriggerTransition other;
    other.priority = 1;
    other.transitionType = TransitionType::HiddenSelectionPopup;
    other.rewardOptions.type = Type::PopAndDrop;
    other.gameMode = manager.createGameModeWithDefaultGameModeProperties("FreeSpins");
    manager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(other);
    expectViolation([&] { manager.setHiddenSelectionRewardValueForNextTransition(6); },
                    "Hidden Selection is implemented only for FreeSpinCount, Multiplier and XPMultiplier.");
    // Goes ahead of the hidden selection with its lower number, and its type is then the wrong
    // one.
    pend("Bonus", 0);
    expectViolation([&] { manager.setHiddenSelectionRewardValueForNextTransition(6); },
                    "Next transition type should be HiddenSelectionPopup");
}

TEST_F(GameModeManagerTest, TilesAreLookedUpInTheActiveGameMode) {
    open();
    // Id 3 is FreeOnly, which exists in the level but not in Default.
    expectViolation([&] { manager.getSlotTileById(3); }, "Could not find tile with id in current tiles.");
    EXPECT_EQ(manager.getSlotTileById(2)->name, "Scatter");
    enter("FreeSpins");
    EXPECT_EQ(manager.getSlotTileById(3)->name, "FreeOnly");
    enter("Bonus");  // from FreeSpins now
    EXPECT_EQ(manager.getCurrentReelCount(), 3);
    EXPECT_EQ(manager.getCurrentRowCountPerReel(), (Row{4, 4, 4}));
    EXPECT_EQ(manager.getCurrentWinlines().size(), 1u);
}

TEST_F(GameModeManagerTest, RulesBrokenByCallers) {
    // Works on a copy so that open can still use the complete level.
    LevelData noDefault = level;
    noDefault.gameModeNameToGameModeProperties.erase("Default");
    struct Case {
        const char* title;
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {"no level", [&] { manager.processNextTriggerTransition(false); }, "Should never be empty."},
        {"no level", [&] { manager.getCurrentTiles(); }, "m_currentTiles should not be Null."},
        {"no level", [&] { manager.getCurrentTriggers(); }, "m_currentTriggers should not be Null."},
        {"no level", [&] { manager.getCurrentMeters(); }, "m_currentMeters should not be Null."},
        {"no level", [&] { manager.getCurrentWinlines(); }, "m_currentWinlines should not be Null."},
        {"no level", [&] { manager.getCurrentReelCount(); }, "m_currRowCountPerReel should not be Null."},
        {"no level", [&] { manager.getActiveTransitionGameMode(); }, "Should never be empty."},
        {"null level", [&] { manager.setLevelData(nullptr, nullptr); }, "levelData should not be Null."},
        {"no Default", [&] { manager.setLevelData(&noDefault, nullptr); },
         "Game mode properties for the Default mode are not defined"},
        {"unknown mode", [&] { manager.configGameModeData("Elsewhere"); }, "GameMode doesn't exist in tiles map."},
        {"second default", [&] { manager.setDefaultGameMode(); },
         "m_activeTransitionsStack should be empty when adding the default game mode transition to it"},
        {"multiplier", [&] { manager.setFreeSpinCountMultiplier(0); }, "FreeSpinCountMultiplier value is not valid"},
        {"not starting", [&] { manager.applyFreeSpinCountMultiplier(); },
         "This function should be called only when starting transition's game mode is FreeSpin."},
        {"not free spins", [&] { manager.getActiveFreeSpinCountProperty(); }, "Game mode should be Free spin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Three titles choose an empty manager and the others an opened one, so a new case with
        // another title gets a level first.
        if (std::string(c.title) != "no level" && std::string(c.title) != "null level" &&
            std::string(c.title) != "no Default") {
            open();
        } else {
            manager.reset();
        }
        expectViolation(c.action, c.message);
    }
}

TEST_F(GameModeManagerTest, ResetForgetsTheLevelButKeepsTheMultiplier) {
    open();
    manager.setFreeSpinCountMultiplier(2);
    pend("FreeSpins");
    manager.processNextTriggerTransition(false);
    manager.reset();
    EXPECT_EQ(manager.getActiveTransitionCount(), 0u);
    expectViolation([&] { manager.getCurrentTiles(); }, "m_currentTiles should not be Null.");
    open();
    EXPECT_EQ(active(), "Default");
    enter("FreeSpins");
    // 10 free spins times the multiplier 2 that was set before the reset.
    manager.applyFreeSpinCountMultiplier();
    EXPECT_EQ(manager.getCurrentFreeSpinCount(), 20) << "the multiplier stayed";
}

TEST_F(GameModeManagerTest, UpdatedTransitionsRefuseImpossiblePairs) {
    auto transition = std::make_shared<TriggerTransition>();
    struct Case {
        std::function<void(UpdatedTransitions&)> first;
        std::function<void(UpdatedTransitions&)> second;
        const char* message;
    } cases[] = {
        {[&](UpdatedTransitions& u) { u.setResumingTransition(transition); },
         [&](UpdatedTransitions& u) { u.setStartingTransition(transition); },
         "Cannot have resuming and starting transitions at the same time"},
        {[&](UpdatedTransitions& u) { u.setEndedTransition(transition); },
         [&](UpdatedTransitions& u) { u.setPausedTransition(transition); },
         "Cannot have ended and paused transitions at the same time"},
        {[&](UpdatedTransitions& u) { u.setStartingTransition(transition); },
         [&](UpdatedTransitions& u) { u.setResumingTransition(transition); },
         "Cannot have starting and resuming transitions at the same time"},
        {[&](UpdatedTransitions& u) { u.setPausedTransition(transition); },
         [&](UpdatedTransitions& u) { u.setEndedTransition(transition); },
         "Cannot have paused and ended transitions at the same time"},
    };
    for (const Case& c : cases) {
        // A fresh object per case, since the first call leaves a role filled.
        UpdatedTransitions updated;
        c.first(updated);
        expectViolation([&] { c.second(updated); }, c.message);
    }
    // Starting together with ended is allowed: one mode can end in the step in which another
    // starts, as when free spins follow a bonus.
    UpdatedTransitions both;
    both.setStartingTransition(transition);
    both.setEndedTransition(transition);
    UpdatedTransitions copy;
    copy = both;
    // Assignment copies the pointers, so both objects name the same transition, and roles not set
    // stay null.
    EXPECT_EQ(copy.getStartingTransition(), transition);
    EXPECT_EQ(copy.getEndedTransition(), transition);
    EXPECT_EQ(copy.getPausedTransition(), nullptr);
}

}  // namespace
