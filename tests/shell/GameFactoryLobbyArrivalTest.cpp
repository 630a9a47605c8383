#include <string>
#include <vector>

#include "support/AnalyticsMessages.h"
#include "support/FreeSpinsFixtures.h"
#include "AppEventsTestSupport.h"
#include "commonui/CollectPopup.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "gamescene/GameScene.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "services/routes/RouteModelPopupNormal.h"
#include "shell/links/CollectPopupLink.h"

namespace {

using shelltest::AppEventsTest;

constexpr int64_t kStart = 1'800'000'000'000;  // the manual clock at launch, in milliseconds
constexpr int kCollectSteps = 17 + 66 + 13 + 1;
constexpr int kNormalAppearSteps = 17;
constexpr int kNormalLeaveSteps = 14;

engine::Value table(engine::ValueMap row) {
    return engine::Value(engine::ValueMap{{"results", engine::Value(engine::ValueVector{engine::Value(std::move(row))})}});
}

// Arrivals in the lobby on the manual clock: the Java part's load start time, the common
// settings, the free-spins gift and the version table set as each case needs them before the
// lobby reports itself.
class GameFactoryLobbyArrivalTest : public AppEventsTest {
protected:
    GameFactoryLobbyArrivalTest() : clock(kStart) {}

    // Launch and run the chain up to the lobby, with the given settings applied once the common
    // module and the free-spins module have started.
    void launchWith(bool forcedFreeSpins, bool updateDue) {
        freespinsfixtures::writeGiftTable({engine::Value(freespinsfixtures::giftEntry(
            R"({"LevelIndex": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}})"))});
        launch();
        factory().getGameLoadStartTime(nullptr, engine::Value(engine::ValueMap{
                                                    {"gameLoadStartTime", engine::Value(static_cast<double>(kStart - 2500))}}));
        harness.step(kFramesToLobby - 3);  // every module has started; the lobby is not built yet
        CommonModule::getCommonSettings().parseDataRetrievedSuccess(
            "Settings", table({{"ForceFreeSpin", engine::Value(forcedFreeSpins)}}));
        if (updateDue) {
            VersionUpdateModule::getInstance()->parseDataRetrievedSuccess(
                VersionUpdateModule::kTableName,
                table({{"Platform", engine::Value("android")}, {"Version", engine::Value("9.0.0")}}));
        }
        ASSERT_TRUE(factory().isLobbyArrivalPending());
        javaPart->clear();
        harness.step(4);
        ASSERT_TRUE(ViewManager::isMainMenuSceneLoaded());
        ASSERT_FALSE(factory().isLobbyArrivalPending());
    }
    void addRewardRoute(const std::string& id, long long amount) {
        routes().getRoutesVector(Route::Type::REWARD)
            .push_back(RouteModelPopupCollect::create(Route::Type::REWARD, Route::Channel::MESSENGER, id,
                                                      CollectPopup::PopupData("Gift", "From us", amount,
                                                                              Currency::COINS)));
    }
    void addInvalidRoute(const std::string& id) {
        routes().getRoutesVector(Route::Type::INVALID)
            .push_back(RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::MESSENGER, id));
    }
    static RouteManager& routes() { return *RouteManager::getInstance(); }
    void tap(const std::string& button) { ASSERT_TRUE(harness.tap(harness.find("**/" + button))); }
    // A trip out of the app and back with the lobby up, and the lobby's announcement answered.
    void backgroundAndForeground() {
        app->applicationDidEnterBackground();
        app->applicationWillEnterForeground();
        harness.step(2);
    }

    engine::ManualClock clock;
};

// Routes take the front of the queue (the second behind the first, which shows at once); the
// greeting's own links follow in their order at the back.
TEST_F(GameFactoryLobbyArrivalTest, AFreshInstallIsGreetedByRoutesThenPermissionsFreeSpinsVersionAndPurchases) {
    addRewardRoute("coins-1", 20);
    addInvalidRoute("invalid-1");
    launchWith(true, true);

    EXPECT_EQ(postedWithValues(),
              (std::vector<std::string>{"FirstRunLoadTime=2500.000000", "DisplayMainMenuFirstEver=1"}));
    EXPECT_FALSE(store()->getBool(GameFactory::firstRunLoadTimeKey(), true));
    EXPECT_FALSE(factory().isOnLoadPlacementActive());
    EXPECT_TRUE(factory().isFreeSpinLinkQueued());

    EXPECT_TRUE(started().empty());
    ASSERT_NE(harness.find("**/btnCollect"), nullptr);  // the reward route shows first
    harness.step(17);
    tap("btnCollect");
    harness.step(kCollectSteps);
    EXPECT_TRUE(started().empty());
    harness.step(kNormalAppearSteps);  // then the invalid route
    tap("btnClose");
    harness.step(kNormalLeaveSteps);
    finishAll();
    EXPECT_EQ(started(), (std::vector<std::string>{"FacebookPermissions", "FreeSpins(forced)", "VersionUpdate",
                                                   "PendingPurchase"}));
    EXPECT_TRUE(factory().isVersionUpdateHandled());
}

TEST_F(GameFactoryLobbyArrivalTest, APlayedForcedFreeSpinGameLeavesTheOnLoadPlacementInstead) {
    store()->setBool(GameScene::kForcedFreeSpinFlagKey, true);
    launchWith(true, false);
    finishAll();
    EXPECT_EQ(started(), (std::vector<std::string>{"FacebookPermissions", "Placement:onLoad", "PendingPurchase"}));
    EXPECT_FALSE(factory().isFreeSpinLinkQueued());
}

// Without the Java part's answer the difference would be the whole epoch; a start after now is
// no load time either.
TEST_F(GameFactoryLobbyArrivalTest, AnUnknownLoadStartIsNotPostedButCountsAsPosted) {
    for (double start : {0.0, static_cast<double>(kStart + 1000)}) {
        SCOPED_TRACE(start);
        store()->remove(GameFactory::firstRunLoadTimeKey());
        javaPart->clear();
        if (app == nullptr) {
            launch();
            factory().getGameLoadStartTime(
                nullptr, engine::Value(engine::ValueMap{{"gameLoadStartTime", engine::Value(start)}}));
            harness.step(kFramesToLobby + 1);
        } else {
            factory().getGameLoadStartTime(
                nullptr, engine::Value(engine::ValueMap{{"gameLoadStartTime", engine::Value(start)}}));
            backgroundAndForeground();  // the lobby's next arrival runs the first-arrival steps again
        }
        EXPECT_FALSE(posted("FirstRunLoadTime"));
        EXPECT_EQ(countOf(javaPart->crashLogLines(), "First run load time unknown; not posted"), 1u);
        EXPECT_FALSE(store()->getBool(GameFactory::firstRunLoadTimeKey(), true));
    }
}

TEST_F(GameFactoryLobbyArrivalTest, AReturnFromAGameSkipsTheFirstArrivalSteps) {
    launchWith(false, false);
    settle();
    clock.advance(30);
    javaPart->clear();

    returnToLobby();
    finishAll();
    // The lobby asks for its own placement on the way back; the greeting adds no other.
    EXPECT_EQ(started(),
              (std::vector<std::string>{"Placement:onReturnToMainMenu", "FacebookPermissions", "PendingPurchase"}));
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"DisplayMainMenuFirstEver"}));
    EXPECT_EQ(factory().getLobbyFirstShownTime(), kStart / 1000.0);

    // After the first trip to the background of this version the lobby is no longer a first.
    backgroundAndForeground();
    javaPart->clear();
    returnToLobby();
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"DisplayMainMenu"}));
}

TEST_F(GameFactoryLobbyArrivalTest, OfferWallCoinsAreCreditedOnceAndCleared) {
    launchWith(false, false);
    settle();
    PlayerProgressManager& player = factory().getPlayerProgressManager();
    const struct {
        int pending;
        long long credited;
        bool rewardEvent;
    } cases[] = {{0, 0, false}, {-20, 0, false}, {500, 500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        store()->setInt(AdsHandler::kOffersRewardKey, c.pending);
        const long long before = player.getCurrentCredits();
        javaPart->clear();
        factory().checkAndAwardOffersCoins();
        EXPECT_EQ(player.getCurrentCredits(), before + c.credited);
        EXPECT_EQ(store()->getInt(AdsHandler::kOffersRewardKey, -1), c.rewardEvent ? 0 : c.pending);
        const auto sent = analyticsmessages::deltaEvents(*javaPart);
        ASSERT_EQ(sent.size(), c.rewardEvent ? 1u : 0u);
        if (c.rewardEvent) {
            const engine::ValueMap& event = sent[0];
            EXPECT_EQ(event.at("rewardName").asString(), "OffersReward");
            EXPECT_EQ(event.at("rewardProducts").asValueVector()[0].asValueMap().at("virtualCurrencyAmount").asInt64(),
                      500);
        }
    }
}

TEST_F(GameFactoryLobbyArrivalTest, ALateVersionAnswerInTheLobbyQueuesItsLinkOncePerRun) {
    launchWith(false, false);
    settle();
    PopupLinkHandlers::current().showUpdateAlert = PopupLinkHandlers::defaults().showUpdateAlert;
    recordEvents({"ON_VERSION_UPDATE_ENDED"});

    factory().onUpdateAlertLoaded(false);

    // No alert is due: the link completes at once without a popup.
    EXPECT_TRUE(factory().isVersionUpdateHandled());
    EXPECT_EQ(events, (std::vector<std::string>{"ON_VERSION_UPDATE_ENDED"}));
    EXPECT_TRUE(factory().getPopUpQue().isEmpty());
    factory().onUpdateAlertLoaded(true);
    returnToLobby();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(GameFactoryLobbyArrivalTest, AVersionAnswerOutsideTheLobbyWaitsUnlessAnAlertIsDueInAGame) {
    launchWith(false, false);
    settle();
    harness.runScene(engine::Scene::create());
    harness.step();
    ASSERT_FALSE(ViewManager::isMainMenuSceneLoaded());
    factory().onUpdateAlertLoaded(true);  // neither lobby nor game scene
    EXPECT_FALSE(factory().isVersionUpdateHandled());
    EXPECT_TRUE(factory().getPopUpQue().isEmpty());
}

TEST_F(GameFactoryLobbyArrivalTest, RoutesArrivingOutsideTheLobbyWaitForTheNextArrival) {
    launchWith(false, false);
    settle();
    harness.runScene(engine::Scene::create());
    harness.step();
    addRewardRoute("coins-2", 40);
    dispatcher()->dispatchCustomEvent(RouteManager::kNewRouteEvent);
    EXPECT_EQ(routes().getRoutesVector(Route::Type::REWARD).size(), 1u);
    EXPECT_TRUE(factory().getPopUpQue().isEmpty());

    returnToLobby();
    EXPECT_TRUE(routes().getRoutesVector(Route::Type::REWARD).empty());
    // The lobby's own placement runs already; the route's popup comes right behind it.
    EXPECT_EQ(started(), (std::vector<std::string>{"Placement:onReturnToMainMenu"}));
    EXPECT_EQ(harness.find("**/btnCollect"), nullptr);
    finish();
    EXPECT_NE(harness.find("**/btnCollect"), nullptr);
    EXPECT_EQ(started().size(), 1u);
    factory().getPopUpQue().clearAllTasks();
}

TEST_F(GameFactoryLobbyArrivalTest, AVideoTripSkipsTheNextOnLoadPlacementOnlyOnce) {
    launchWith(false, false);
    settle();  // the first "onLoad" placement has ended
    ASSERT_FALSE(factory().isOnLoadPlacementActive());
    factory().managedBackgroundEventStarted(true);
    backgroundAndForeground();  // managed: the first-arrival steps are not re-armed
    EXPECT_TRUE(factory().isSkipNextOnLoadPlacement());
    finishAll();

    backgroundAndForeground();
    finishAll();
    EXPECT_EQ(started(), (std::vector<std::string>{"FacebookPermissions", "PendingPurchase", "FacebookPermissions",
                                                   "PendingPurchase"}));
    EXPECT_FALSE(factory().isSkipNextOnLoadPlacement());

    backgroundAndForeground();
    finishAll();
    EXPECT_EQ(std::vector<std::string>(started().end() - 3, started().end()),
              (std::vector<std::string>{"FacebookPermissions", "Placement:onLoad", "PendingPurchase"}));
}

}  // namespace
