/*
 * Runs the commands that show a route's popup, and the placement sequence, in a command queue,
 * stepping the popup tests frame by frame. A route test first has the route manager take a route
 * for processing, then builds the command with the same id, which ties the two together. The probe
 * pushed behind a command writes "start after" to the journal, which shows when the queue moved
 * on. What became of the route is read back from the manager: marked processed, or queued again.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AfterSpinPopupTestSupport.h"
#include "commands/popups/CollectPopupCommand.h"
#include "commands/popups/InvalidPopupCommand.h"
#include "commands/promotions/PlacementSequenceCommand.h"
#include "commonui/NormalPopup.h"
#include "services/routes/RouteModel.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "services/routes/RouteModelPopupNormal.h"

namespace {

// The collect popup appears, lets the icons fly and leaves within these frames.
constexpr int kCollectFrames = 17 + 66 + 13 + 1;

// Reward routes delivered from outside the game, taken from the route manager as the game
// scene does before it queues their popups.
class RoutePopupCommandsTest : public AfterSpinPopupTest {
public:
    void takeRoute(const std::shared_ptr<RouteModel>& route) {
        routes().getRoutesVector(route->getType()).push_back(route);
        // The manager must hand out the very route just pushed, compared by pointer. A failure
        // here returns from this helper alone, so the calling test runs on.
        ASSERT_EQ(routes().processNextRoute(route->getType()), route);
    }
    CollectPopup::PopupData takeCollectRoute(const std::string& id, long long amount, Currency currency) {
        // The same data goes into the route and, through the return value, into the command, so
        // both name one amount and currency.
        CollectPopup::PopupData data("Gift", "From us", amount, currency);
        takeRoute(RouteModelPopupCollect::create(Route::Type::REWARD, Route::Channel::MESSENGER, id, data));
        return data;
    }
    bool isQueuedAgain(Route::Type type, const std::string& id) {
        // Searches only the list of the given type, so the caller has to pass the type the route
        // was created with.
        const auto& queued = routes().getRoutesVector(type);
        return std::any_of(queued.begin(), queued.end(), [&](const auto& route) { return route->getRouteID() == id; });
    }
    // The routes here are created with the MESSENGER channel while the commands get the text
    // "Messenger"; a command has to arrive at the same channel for its mark to be found.
    bool isProcessed(const std::string& id) { return routes().getWasRouteProcessed(Route::Channel::MESSENGER, id); }
    static RouteManager& routes() { return *RouteManager::getInstance(); }
};

TEST_F(RoutePopupCommandsTest, CollectingPaysTheRoutesCurrencyMarksItProcessedAndCompletes) {
    struct Case {
        Currency currency;
        const char* analytics;
    } cases[] = {
        {Currency::GEMS, "DeeplinkReward 40 GEMS"},
        {Currency::COINS, "DeeplinkReward 40 COINS"},
    };
    for (const Case& c : cases) {
        const std::string id = c.currency == Currency::GEMS ? "gems-1" : "coins-1";
        SCOPED_TRACE(id);
        // The checks below compare the journal and the reward events whole, so nothing from the
        // gems case may remain when the coins case runs.
        javaPart->clear();
        journal.clear();
        const CollectPopup::PopupData data = takeCollectRoute(id, 40, c.currency);
        // Read anew in each case, since the gems case has already paid 40 gems to the same player.
        // For COINS the checks then want credits + 40 and gems + 0.
        const long long credits = player.getCurrentCredits();
        const long long gems = player.getCurrentGems();
        CommandQueue local;
        local.push(factory->createCollectPopupCommand(player, "Messenger", id, data));
        local.push(probe("after", journal));
        local.start();
        harness.step(20);
        EXPECT_EQ(journal, (Journal{})) << "the queue waits for the collect";
        ASSERT_TRUE(harness.tap(harness.find("**/btnCollect")));
        harness.step(kCollectFrames);
        EXPECT_EQ(journal, (Journal{"start after"}));
        EXPECT_EQ(player.getCurrentGems(), gems + (c.currency == Currency::GEMS ? 40 : 0));
        EXPECT_EQ(player.getCurrentCredits(), credits + (c.currency == Currency::COINS ? 40 : 0));
        EXPECT_EQ(rewardEvents(), (std::vector<std::string>{c.analytics}));
        EXPECT_TRUE(isProcessed(id));
        EXPECT_FALSE(isQueuedAgain(Route::Type::REWARD, id));
    }
}

TEST_F(RoutePopupCommandsTest, ARoutePopupCommandThatGoesUnfinishedGivesItsRouteBack) {
    const CollectPopup::PopupData data = takeCollectRoute("gems-2", 40, Currency::GEMS);
    // Both routes are taken before either command is destroyed. Their types differ, so each is
    // looked up in a list of its own.
    takeRoute(RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::MESSENGER, "invalid-2"));
    struct Case {
        std::shared_ptr<Command> command;
        Route::Type type;
        const char* id;
        const char* button;
    } cases[] = {
        {factory->createCollectPopupCommand(player, "Messenger", "gems-2", data), Route::Type::REWARD, "gems-2",
         "btnCollect"},
        {factory->createInvalidPopupCommand("Messenger", "invalid-2"), Route::Type::INVALID, "invalid-2", "btnOK"},
    };
    // Read once for both cases: tapping btnCollect after its command is gone must not pay the 40
    // gems.
    const long long gems = player.getCurrentGems();
    for (Case& c : cases) {
        SCOPED_TRACE(c.id);
        {
            CommandQueue local;
            // Moved, not copied: a reference left in the table would keep the command alive past
            // the end of this block.
            local.push(std::move(c.command));
            local.start();
            harness.step(20);
        }  // the queue goes with its command while the popup still shows
        EXPECT_TRUE(isQueuedAgain(c.type, c.id));
        EXPECT_FALSE(isProcessed(c.id));
        // The popup outlives its command and calls nobody when it closes.
        ASSERT_TRUE(harness.tap(harness.find(std::string("**/") + c.button)));
        harness.step(kCollectFrames);
        EXPECT_TRUE(popupLayer->getChildren().empty());
        EXPECT_FALSE(isProcessed(c.id));
    }
    EXPECT_EQ(player.getCurrentGems(), gems);
}

TEST_F(RoutePopupCommandsTest, AnyAnswerToTheInvalidLinkPopupMarksTheRouteProcessedAndCompletes) {
    for (const char* button : {"btnOK", "btnClose"}) {
        SCOPED_TRACE(button);
        // Each button gets an id of its own, such as "invalid-btnOK", so the processed mark from
        // the first pass can't satisfy the check in the second.
        const std::string id = std::string("invalid-") + button;
        journal.clear();
        takeRoute(RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::MESSENGER, id));
        CommandQueue local;
        local.push(factory->createInvalidPopupCommand("Messenger", id));
        local.push(probe("after", journal));
        local.start();
        // No frame has been stepped yet, so the popup has to be there as soon as start() returns.
        ASSERT_EQ(popupsOf<NormalPopup>().size(), 1u);
        harness.step(20);
        EXPECT_EQ(journal, (Journal{})) << "the queue waits for the answer";
        ASSERT_TRUE(harness.tap(harness.find(std::string("**/") + button)));
        harness.step(30);
        EXPECT_EQ(journal, (Journal{"start after"}));
        EXPECT_TRUE(isProcessed(id));
        EXPECT_FALSE(isQueuedAgain(Route::Type::INVALID, id));
    }
}

// --- Placements --------------------------------------------------------------------------

TEST_F(RoutePopupCommandsTest, APlacementSequenceLogsItsKeyAndEndsWithThePlacementFlow) {
    runInQueue(factory->createPlacementSequenceCommand("OnLevelUp", "placementSequenceCommandOnLevelUp"));
    EXPECT_EQ(journal, (Journal{"start after"})) << "nothing is scheduled there: the flow ends at once";
    // Taking front() also checks the order: the command's own line has to come before any other
    // line that mentions Placement.
    EXPECT_EQ(crashLogLinesWith("Placement").front(), "PlacementSequenceCommand::process--PlacementType:OnLevelUp,");
    EXPECT_EQ(crashLogLinesWith("PlacementHandler::_showPlacementAt::invoked:onlevelup,").size(), 1u);
}

}  // namespace
