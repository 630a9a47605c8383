/*
 * Checks what the scene puts into its command queue on entering a level, and how reward and link
 * routes join it. The tests read the queued command names right after entering, or step frames
 * until the queue is settled, and count crash-log lines to see whether the level-load placement
 * was invoked. Routes are pushed straight into the route manager's lists. Those present before
 * entry become popup commands of the opening sequence, while later ones are announced by an event
 * and show at once only if the scene is idle with no popup open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commonui/CollectPopup.h"
#include "core/CrashReportKeys.h"
#include "gamescene/GridLayer.h"
#include "hud/PopupLayer.h"
#include "services/routes/Route.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "services/routes/RouteModelPopupNormal.h"
#include "gamescene/GridStatus.h"
#include "gamescene/WinlineDisplay.h"
#include "gamescene/WinlineLayer.h"
#include "gamescene/WinAnimationBuilder.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;
using Names = std::vector<std::string>;

// The placement handler logs this line when it is invoked for a level load, so counting it tells
// how often that happened.
constexpr const char* kPlacementLine = "PlacementHandler::_showPlacementAt::invoked:onloadlevel,";

class GameSceneEnterTest : public GameSceneTest {
protected:
    // Counts by type, since the popup layer can hold other children as well.
    size_t collectPopups() const {
        size_t popups = 0;
        for (engine::Node* child : scene->getPopupLayer()->getChildren()) {
            popups += dynamic_cast<CollectPopup*>(child) != nullptr ? 1 : 0;
        }
        return popups;
    }
};

TEST_F(GameSceneEnterTest, EnteringQueuesTheOpeningSequenceAndLocksTheHudUntilTheOpeningEnds) {
    enterScene();
    // The order is the rule: the opening animation runs and the rest waits behind it. The
    // game-mode steps of a mode the player left running come between the meters and the respin
    // decision.
    const Names queued = queuedNames();
    EXPECT_TRUE(inOrder(queued, {"startLevelOppeningAnimationCommand", "backgroundAnimationStarterCommand",
                                 "MeterUIShowCommand", "pickAGameModeCommand", "GenericTransitionPopupCommand",
                                 "changeGameModeCommand", "delayBeforeGameModeStarted", "checkIfTriggerStackIsNotEmpty",
                                 "MeterActivateButtonUpdateCommand", "delayBeforeRespinCommand",
                                 "respinCommand", "enableHudButtonsCommand", "", "sceneChangeCommand",
                                 "ShowOnLoadLevelPlacementCommand"}));
    // The exact comparisons pin both ends of the queue: nothing may slip in before the meters or
    // follow the placement.
    EXPECT_EQ(Names(queued.begin(), queued.begin() + 3),
              (Names{"startLevelOppeningAnimationCommand", "backgroundAnimationStarterCommand", "MeterUIShowCommand"}));
    EXPECT_EQ(queued.back(), "ShowOnLoadLevelPlacementCommand");
    EXPECT_FALSE(hudEnabled());
    const std::vector<std::string> modes = parts->javaPart->customKeyValues(CrashReportKeys::GAME_MODE);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back(), "Default");

    const int frames = stepUntil([this] { return hudEnabled(); });
    // More than one frame means the HUD really stayed locked for a while after entering.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(crashLines(kPlacementLine), 1u);
}

// Back from a failed switch to another level: the notice runs once while the sequence is built,
// in place of the level-load placement.
TEST_F(GameSceneEnterTest, APendingLobbyActionRunsOnceInPlaceOfThePlacement) {
    int runs = 0;
    // Has to be set before entering, because the sequence that consumes it is built on entry.
    parts->bundles.setPendingLobbyAction([&runs] { ++runs; });
    enterScene();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(parts->bundles.hasPendingLobbyAction());
    ASSERT_TRUE(settle());
    EXPECT_EQ(crashLines(kPlacementLine), 0u);

    // Building the sequence a second time finds no action left, so the placement takes its normal
    // place again. The count was 0 before, so the single line found below comes from this run.
    scene->addSceneEnterCommandQueue();
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(crashLines(kPlacementLine), 1u);
}

TEST_F(GameSceneEnterTest, TheLevelLoadPlacementShowsInTheDefaultGameModeOnly) {
    enterScene();
    ASSERT_TRUE(settle());
    enterGameMode("FreeSpins");
    // Entering the level in its default mode already logged a placement; clearing the record
    // leaves only what the call below adds.
    parts->javaPart->clear();
    scene->addPlacemenShowCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(crashLines(kPlacementLine), 0u);
}

// Type and channel are fixed here, so the routes of these tests differ only in id and coins.
std::shared_ptr<RouteModel> rewardRoute(const std::string& id, long long coins) {
    return RouteModelPopupCollect::create(Route::Type::REWARD, Route::Channel::MESSENGER, id,
                                          CollectPopup::PopupData("Gift", "", coins, Currency::COINS));
}

// Returns the manager's own list by reference: a push here is seen by the scene, and a route the
// scene takes disappears from it.
std::vector<std::shared_ptr<RouteModel>>& pending(Route::Type type) {
    return RouteManager::getInstance()->getRoutesVector(type);
}

TEST_F(GameSceneEnterTest, PendingRoutesShowAfterTheBackgroundRewardsBeforeInvalidLinksEachOnce) {
    pending(Route::Type::REWARD).push_back(rewardRoute("older", 300));
    pending(Route::Type::REWARD).push_back(rewardRoute("newer", 500));
    pending(Route::Type::INVALID).push_back(
        RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::COMPENSATIONS, "spent"));
    enterScene();
    // The order is the rule: the rewards of the background first, then the links, oldest first.
    const Names queued = queuedNames();
    // Guards the range below, which reads up to the fifth name.
    ASSERT_GE(queued.size(), 5u);
    // Index 0 is the opening animation. Behind the background step come two collect popups for the
    // two rewards, then one popup for the invalid link.
    EXPECT_EQ(Names(queued.begin() + 1, queued.begin() + 5),
              (Names{"backgroundAnimationStarterCommand", "CollectPopupCommand", "CollectPopupCommand",
                     "InvalidPopupCommand"}));
    // The lists are empty as soon as the commands are queued, before the popups have shown, so a
    // later sequence cannot queue the same routes again.
    EXPECT_TRUE(pending(Route::Type::REWARD).empty());
    EXPECT_TRUE(pending(Route::Type::INVALID).empty());
}

// While idle a new route shows at once and leaves the HUD as it was.
TEST_F(GameSceneEnterTest, ARouteArrivingWhileIdleShowsAtOnce) {
    enterScene();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(hudEnabled());
    pending(Route::Type::REWARD).push_back(rewardRoute("idle", 300));
    // Pushing the route shows nothing by itself; the event makes the scene look at the list. No
    // frame is stepped before the checks, so the popup must appear while the event is being
    // handled.
    post(RouteManager::kNewRouteEvent);
    EXPECT_TRUE(pending(Route::Type::REWARD).empty());
    EXPECT_TRUE(hudEnabled());
    EXPECT_EQ(collectPopups(), 1u);

    // A second route while the popup shows waits too.
    pending(Route::Type::REWARD).push_back(rewardRoute("under the popup", 300));
    // The first popup is still open, so the popup count stays at 1 and the new route stays in the
    // list.
    post(RouteManager::kNewRouteEvent);
    EXPECT_EQ(collectPopups(), 1u);
    EXPECT_EQ(pending(Route::Type::REWARD).size(), 1u);
}

TEST_F(GameSceneEnterTest, ARouteArrivingDuringASpinWaitsForTheStepsAfterIt) {
    enterScene();
    ASSERT_TRUE(settle());
    press();
    pending(Route::Type::REWARD).push_back(rewardRoute("spinning", 300));
    post(RouteManager::kNewRouteEvent);
    // The queue is empty while the reels turn, so an empty queue alone does not mean the scene is
    // idle. The event must neither queue the popup nor take the route.
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(pending(Route::Type::REWARD).size(), 1u);
    EXPECT_EQ(collectPopups(), 0u);
    // The wait ends at the first frame with the popup open, and a negative result means it never
    // came. By then the route must have left the list.
    const int frames = stepUntil([this] { return collectPopups() == 1; });
    EXPECT_GE(frames, 0) << "shown by the steps after the spin";
    EXPECT_TRUE(pending(Route::Type::REWARD).empty());
}

}  // namespace
