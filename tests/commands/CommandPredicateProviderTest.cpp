#include <functional>
#include <map>
#include <set>
#include <string>

#include "GameModeTestSupport.h"
#include "commands/CommandPredicateProvider.h"

namespace {

using Names = std::set<std::string>;
using Predicate = std::function<bool(const CommandPredicateProvider&, const GridProvider&)>;

// Every condition of the provider by a short name; the table below lists those that hold.
const std::map<std::string, Predicate>& predicates() {
    using P = CommandPredicateProvider;
    static const std::map<std::string, Predicate> all = {
        {"transitionIn", [](const P& p, const GridProvider& g) { return p.getTransitionInPredicate(g)(); }},
        {"transitionOut", [](const P& p, const GridProvider& g) { return p.getTransitionOutPredicate(g)(); }},
        {"gridUpdate", [](const P& p, const GridProvider& g) { return p.getGridUpdatePredicate(g)(); }},
        {"gridUpdateIn",
         [](const P& p, const GridProvider& g) { return p.getGridUpdateWithTransitionInAnimationPredicate(g)(); }},
        {"gridUpdateOut",
         [](const P& p, const GridProvider& g) { return p.getGridUpdateWithTransitionOutAnimationPredicate(g)(); }},
        {"gridUpdateDirect",
         [](const P& p, const GridProvider& g) { return p.getGridUpdateWithDirectFreeSpinPopupPredicate(g)(); }},
        {"hiddenSelection",
         [](const P& p, const GridProvider& g) { return p.getGridChangePredicateForHiddenSelection(g)(); }},
        {"updateForStarting", [](const P& p, const GridProvider& g) { return p.shouldUpdateForStartingGameMode(g); }},
        {"updateForEnded", [](const P& p, const GridProvider& g) { return p.shouldUpdateForEndedGameMode(g); }},
        {"updateGrid", [](const P& p, const GridProvider& g) { return p.shouldUpdateGrid(g); }},
        {"startingFreeSpins", [](const P& p, const GridProvider& g) { return p.isStartingFreeSpinMode(g); }},
        {"freeSpinsStartingOrResuming",
         [](const P& p, const GridProvider&) { return p.getFreeSpinGameModeStartingOrResumingPredicate()(); }},
        {"freeSpinsEndedOrPaused",
         [](const P& p, const GridProvider&) { return p.getFreeSpinGameModeEndedOrPausedPredicate()(); }},
        {"meterModeChange", [](const P& p, const GridProvider&) { return p.getChangeToMeterGameModePredicate()(); }},
        {"hasMeters", [](const P& p, const GridProvider&) { return p.getHasGameModeMeterPropertyPredicate()(); }},
    };
    return all;
}

class CommandPredicateProviderTest : public GameModeTest {
protected:
    explicit CommandPredicateProviderTest(const std::string& levelFile = "levels/modes.json")
        : GameModeTest(levelFile) {}

    Names holding() const {
        Names result;
        for (const auto& [name, predicate] : predicates()) {
            if (predicate(provider, *grid)) {
                result.insert(name);
            }
        }
        return result;
    }

    CommandPredicateProvider provider{manager};
};

TEST_F(CommandPredicateProviderTest, TruthTable) {
    using T = CommandPredicateProviderTest;
    constexpr TransitionType kHidden = TransitionType::HiddenSelectionPopup;
    struct Row {
        const char* title;
        std::function<void(T&)> play;
        Names expected;
    } rows[] = {
        {"a spin that changes nothing", [](T& t) { t.spin(); }, {}},
        {"free spins start with a transition-in",
         [](T& t) { t.enter("FreeSpins"); },
         {"transitionIn", "gridUpdate", "gridUpdateIn", "updateForStarting", "updateGrid", "startingFreeSpins",
          "freeSpinsStartingOrResuming"}},
        {"free spins start without transition animations",
         [](T& t) { t.enter("PlainSpins"); },
         {"gridUpdate", "gridUpdateDirect", "updateForStarting", "updateGrid", "startingFreeSpins",
          "freeSpinsStartingOrResuming"}},
        {"hidden-selection free spins start: no direct free-spin grid update",
         [](T& t) { t.enter("PlainSpins", kHidden); },
         {"gridUpdate", "updateForStarting", "updateGrid", "startingFreeSpins", "freeSpinsStartingOrResuming"}},
        {"free spins start on the grid already shown",
         [](T& t) { t.enter("SharedSpins"); },
         {"gridUpdate", "updateForStarting", "startingFreeSpins", "freeSpinsStartingOrResuming"}},
        {"free spins without a grid of their own start",
         [](T& t) { t.enter("NoGridSpins"); },
         {"startingFreeSpins", "freeSpinsStartingOrResuming"}},
        {"free spins end with a transition-out",
         [](T& t) {
             t.enter("FreeSpins");
             t.lastFreeSpinComing();
             t.spin();
         },
         {"transitionOut", "gridUpdate", "gridUpdateOut", "updateForEnded", "updateGrid", "freeSpinsEndedOrPaused"}},
        {"free spins end and free spins with a transition-in start",
         [](T& t) {
             t.enter("FreeSpins");
             t.lastFreeSpinComing();
             t.pend("OtherSpins");
             t.spin();
         },
         {"transitionIn", "transitionOut", "gridUpdate", "gridUpdateIn", "updateForStarting", "updateForEnded",
          "updateGrid", "startingFreeSpins", "freeSpinsStartingOrResuming", "freeSpinsEndedOrPaused"}},
        {"free spins end and free spins without a transition-in start",
         [](T& t) {
             t.enter("FreeSpins");
             t.lastFreeSpinComing();
             t.pend("PlainSpins");
             t.spin();
         },
         {"transitionOut", "gridUpdate", "gridUpdateOut", "updateForStarting", "updateForEnded", "updateGrid",
          "startingFreeSpins", "freeSpinsStartingOrResuming", "freeSpinsEndedOrPaused"}},
        {"a bonus game starts", [](T& t) { t.enter("Bonus"); }, {}},
        {"a bonus game starts inside free spins",
         [](T& t) {
             t.enter("FreeSpins");
             t.enter("Bonus");
         },
         {"gridUpdate", "updateForEnded", "freeSpinsEndedOrPaused"}},
        {"free spins resume after a bonus game",
         [](T& t) {
             t.enter("FreeSpins");
             t.enter("Bonus");
             t.spin();
         },
         {"gridUpdate", "updateForStarting", "freeSpinsStartingOrResuming"}},
        {"free spins resume after other free spins",
         [](T& t) {
             t.enter("FreeSpins");
             t.enter("PlainSpins");
             t.lastFreeSpinComing();
             t.spin();
         },
         {"gridUpdate", "gridUpdateDirect", "updateForStarting", "updateForEnded", "updateGrid",
          "freeSpinsStartingOrResuming", "freeSpinsEndedOrPaused"}},
        {"a meter starts free spins inside a bonus game",
         [](T& t) {
             t.enter("Bonus");
             t.pend("PlainSpins");
             t.meterActivation();
         },
         {"gridUpdate", "updateForStarting", "startingFreeSpins", "freeSpinsStartingOrResuming"}},
        {"free spins with meters start",
         [](T& t) { t.enter("MeterSpins"); },
         {"startingFreeSpins", "freeSpinsStartingOrResuming", "meterModeChange", "hasMeters"}},
        {"free spins with meters go on",
         [](T& t) {
             t.enter("MeterSpins");
             t.spin();
         },
         {"hasMeters"}},
        {"a hidden selection onto another grid waits", [](T& t) { t.pend("PlainSpins", kHidden); }, {"hiddenSelection"}},
        {"a hidden selection into a transition-in waits", [](T& t) { t.pend("FreeSpins", kHidden); }, {}},
        {"a hidden selection onto the shown grid waits", [](T& t) { t.pend("SharedSpins", kHidden); }, {}},
        {"a hidden selection into a mode without a grid waits", [](T& t) { t.pend("NoGridSpins", kHidden); }, {}},
        {"a direct transition waits", [](T& t) { t.pend("PlainSpins"); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        reopen();
        row.play(*this);
        EXPECT_EQ(holding(), row.expected);
    }
}

TEST_F(CommandPredicateProviderTest, ConditionsReadTheStateWhenEvaluatedAndTheGridWhenBuilt) {
    const CommandConditionPredicate direct = provider.getGridUpdateWithDirectFreeSpinPopupPredicate(*grid);
    EXPECT_FALSE(direct());
    enter("PlainSpins");
    EXPECT_TRUE(direct()) << "the game-mode change is seen when the condition runs";

    // The grid change stores the new game mode; a condition built before it still compares
    // with the grid it was built with.
    grid->storeCurrentGameMode();
    EXPECT_TRUE(direct());
    EXPECT_FALSE(provider.getGridUpdateWithDirectFreeSpinPopupPredicate(*grid)());
}

TEST_F(CommandPredicateProviderTest, MissingTransitionOrGameModeIsAProgrammingError) {
    expectViolation([&] { provider.isTransitionToFreeSpin(nullptr); }, "transition != nullptr");
    expectViolation([&] { provider.isGridProviderAbleToChangeGrid(*grid, nullptr); }, "gameMode != nullptr");

    enter("PlainSpins");
    EXPECT_TRUE(provider.isTransitionToFreeSpin(manager.getUpdatedTransitions().getStartingTransition()));
    EXPECT_FALSE(provider.isTransitionToFreeSpin(manager.getUpdatedTransitions().getPausedTransition()));
}

// A level whose default game mode itself has free spins.
class DefaultFreeSpinsPredicateTest : public CommandPredicateProviderTest {
protected:
    DefaultFreeSpinsPredicateTest() : CommandPredicateProviderTest("levels/default_free_spins.json") {}
};

TEST_F(DefaultFreeSpinsPredicateTest, FreeSpinsNamedLikeTheDefaultNeverBringTheirOwnGrid) {
    enter("Bonus");
    spin();
    ASSERT_NE(manager.getUpdatedTransitions().getResumingTransition(), nullptr);
    EXPECT_TRUE(provider.isFreeSpinGameModeStartingOrResuming());
    EXPECT_TRUE(grid->isGridLayerCsbForGameModeSpecified("Default"));
    EXPECT_FALSE(provider.shouldUpdateForStartingGameMode(*grid));
}

}  // namespace
