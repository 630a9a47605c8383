/*
 * Queues popup links for routes and checks when a route is paid out, marked processed or put back
 * on offer. takeRoute puts a route in its type's vector and has the route manager hand it out; the
 * link built with the same id then shows its popup from the queue. Time moves only through
 * harness.step, so a tap comes after the appear steps and the outcome is read after the leave
 * steps. Dropping the queue's tasks while a popup is up stands for a link cut short before its
 * answer.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "commonui/CollectPopup.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModel.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "services/routes/RouteModelPopupNormal.h"
#include "shell/PopUpQue.h"
#include "shell/links/CollectPopupLink.h"
#include "shell/links/InvalidPopupLink.h"

namespace {

// The collect popup appears in 17 steps, lets the icons fly for 66 and leaves
// in 13.
constexpr int kCollectSteps = 17 + 66 + 13 + 1;
constexpr int kNormalAppearSteps = 17;
constexpr int kNormalLeaveSteps = 14;

// A reward route taken from the route manager, a running scene with a popup
// layer and the sample player, whose links run in a queue.
class RouteLinksTest : public shelltest::ShellTest {
protected:
    RouteLinksTest()
        : settings(std::make_shared<GameSettingsJsonPathProvider>()),
          player(settings, AbstractExperienceManager::create(settings),
                 std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true) {
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        engine::Scene* scene = harness.runScene();
        engine::Layer* layer = engine::Layer::create();
        // ViewManager finds the popup layer by this name among the running scene's children;
        // without it popups have nowhere to go.
        layer->setName(ViewManager::POPUP_LAYER_NAME);
        scene->addChild(layer);
        // The payment checks count from these balances: 1000 credits and 10 gems.
        player.m_playerData.credits = 1000;
        player.m_playerData.gems = 10;
    }
    ~RouteLinksTest() override {
        // A dropped link puts its route back in the manager, so the queue is emptied while the
        // manager and the player still exist.
        queue.clearAllTasks();
        RouteManager::destroyInstance();
        LocalizationHandler::reset();
    }

    // Puts a route of the type in progress, as the lobby does before queueing its
    // link.
    void takeRoute(const std::shared_ptr<RouteModel>& route) {
        // The manager has to hand back this same route: an older one still waiting in the vector
        // would fail the check. A failed ASSERT leaves just this helper, not the test.
        manager().getRoutesVector(route->getType()).push_back(route);
        ASSERT_EQ(manager().processNextRoute(route->getType()), route);
    }
    // Route and link share the id and the popup data, as the link settles its route by channel and
    // id.
    std::shared_ptr<PopUpTask> collectLink(long long amount, Currency currency) {
        CollectPopup::PopupData data("Gift %s", "From us %d", amount, currency);
        takeRoute(RouteModelPopupCollect::create(Route::Type::REWARD, Route::Channel::MESSENGER, "gems-7", data));
        return std::make_shared<CollectPopupLink>(player, "Messenger", "gems-7", data);
    }
    bool isQueuedAgain(Route::Type type, const std::string& id) {
        const auto& routes = manager().getRoutesVector(type);
        return std::any_of(routes.begin(), routes.end(), [&](const auto& r) { return r->getRouteID() == id; });
    }
    static RouteManager& manager() { return *RouteManager::getInstance(); }
    void tap(const std::string& button) { ASSERT_TRUE(harness.tap(harness.find("**/" + button))); }

    // Declared before player, whose constructor takes it: members are initialised in the order
    // they are declared.
    GameSettingsManager settings;
    PlayerProgressManager player;
    PopUpQue queue;
};

// 10 gems plus the 20 collected make 30, and the credits stay at 1000 because the currency decides
// which balance grows.
TEST_F(RouteLinksTest, ACollectedRouteIsPaidAndMarkedProcessedOnce) {
    queue.addImmediateTask(collectLink(20, Currency::GEMS));
    harness.step(17);
    ASSERT_NE(harness.find("**/btnCollect"), nullptr);
    tap("btnCollect");
    harness.step(kCollectSteps);
    EXPECT_EQ(player.m_playerData.gems, 30);
    EXPECT_EQ(player.m_playerData.credits, 1000);
    EXPECT_TRUE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "gems-7"));
    EXPECT_FALSE(isQueuedAgain(Route::Type::REWARD, "gems-7"));
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(RouteLinksTest, ARouteDroppedBeforeItsCollectIsOfferedAgainAndItsLateCollectPaysNothing) {
    queue.addImmediateTask(collectLink(20, Currency::GEMS));
    harness.step(17);
    // Clearing the tasks does not take the popup off the screen, so the button can still be tapped
    // below, with no payment left behind it.
    queue.clearAllTasks();
    EXPECT_FALSE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "gems-7"));
    EXPECT_TRUE(isQueuedAgain(Route::Type::REWARD, "gems-7"));
    tap("btnCollect");
    harness.step(kCollectSteps);
    EXPECT_EQ(player.m_playerData.gems, 10);
    EXPECT_FALSE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "gems-7"));
}

TEST_F(RouteLinksTest, ARouteWithoutAPositiveAmountIsSpentWithoutPopupOrPayment) {
    for (long long amount : {0LL, -5LL}) {
        SCOPED_TRACE(amount);
        // The log is compared as a whole, so the line from the pass before must go.
        javaPart->clear();
        queue.addImmediateTask(collectLink(amount, Currency::COINS));
        // No step is run before these checks: the link finishes inside addImmediateTask.
        EXPECT_TRUE(queue.isEmpty());
        EXPECT_EQ(harness.find("**/btnCollect"), nullptr);
        EXPECT_EQ(player.m_playerData.credits, 1000);
        EXPECT_EQ(javaPart->crashLogLines(), (std::vector<std::string>{CollectPopupLink::kNoAmountLog}));
        EXPECT_TRUE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "gems-7"));
    }
}

TEST_F(RouteLinksTest, AnInvalidRouteIsMarkedProcessedByAnyAnswerAndOfferedAgainWhenDropped) {
    takeRoute(RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::MESSENGER, "invalid-7"));
    queue.addImmediateTask(std::make_shared<InvalidPopupLink>("Messenger", "invalid-7"));
    harness.step(kNormalAppearSteps);
    tap("btnClose");
    harness.step(kNormalLeaveSteps);
    EXPECT_TRUE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "invalid-7"));
    EXPECT_TRUE(queue.isEmpty());

    takeRoute(RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::MESSENGER, "invalid-8"));
    queue.addImmediateTask(std::make_shared<InvalidPopupLink>("Messenger", "invalid-8"));
    harness.step(kNormalAppearSteps);
    // The popup is fully up but unanswered, so the route goes back; the later tap on btnOK no
    // longer marks it processed.
    queue.clearAllTasks();
    EXPECT_TRUE(isQueuedAgain(Route::Type::INVALID, "invalid-8"));
    tap("btnOK");
    harness.step(kNormalLeaveSteps);
    EXPECT_FALSE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "invalid-8"));
}

}  // namespace
