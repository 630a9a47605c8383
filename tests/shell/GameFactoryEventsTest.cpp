/*
 * Sends the custom events that the game factory listens to and checks their effects on the wallet,
 * the popup queue, the posted analytics and the running scene. Most tests go to the lobby first,
 * because the listeners are added only when the loading chain is done. Dispatch is synchronous, so
 * effects can be checked on the next line, while queued popups wait for the running task to report
 * its end. The leaderboard tests add a local HTTP server that holds the upload's answer, to try
 * cancel, success and failure in turn.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/AnalyticsMessages.h"
#include "support/ScriptedPlacement.h"
#include "AppEventsTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/GameCommonSettings.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "core/EventNames.h"
#include "engine/base/Clock.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "hud/HudLayer.h"
#include "hud/topbar/DropDownMenu.h"
#include "lobby/scene/MainMenuLayer.h"
#include "platform/CommonReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "platform/Device.h"
#include "platform/PushNotificationReceiver.h"
#include "rewards/PayTablePopup.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "shell/PopUpTask.h"
#include "support/HttpTestSupport.h"
#include "shell/links/PlacementPopupLink.h"

namespace {

using shelltest::AppEventsTest;

// The amount itself travels in the pointer, which points at nothing and must not be dereferenced.
// Going through intptr_t widens with the sign, so -5 comes back as -5.
void* inSlot(int32_t amount) { return reinterpret_cast<void*>(static_cast<intptr_t>(amount)); }

// A task that holds the queue until it is answered by hand.
class HoldingTask : public PopUpTask {
public:
    // Does nothing and, above all, reports no completion, so tasks behind this one stay queued
    // until end() is called.
    void process() override {}
    void end() { notifyCompletion(); }
};

class GameFactoryEventsTest : public AppEventsTest {
protected:
    PlayerProgressManager& player() { return factory().getPlayerProgressManager(); }
    // Looks only at direct children of the popup layer. The list is built anew at each call, so it
    // shows a layer's removal at once.
    std::vector<engine::Node*> loadingLayers() {
        std::vector<engine::Node*> layers;
        for (engine::Node* child : ViewManager::getPopupLayer()->getChildren()) {
            if (dynamic_cast<CommonLoadingLayer*>(child) != nullptr) {
                layers.push_back(child);
            }
        }
        return layers;
    }
    std::string shownText(const std::string& name) {
        auto* text = harness.findAs<engine::ui::BitmapText>("**/" + name, ViewManager::getPopupLayer());
        return text != nullptr ? text->getString() : "<none>";
    }
};

// ---- Registration ------------------------------------------------------------------------------

TEST_F(GameFactoryEventsTest, TheThirtySixListenersComeInTheirOrderAtPriorityOneOnlyOnceTheChainIsDone) {
    launch();
    // Two frames short of the lobby the chain is still working, and no listener may exist yet.
    harness.step(kFramesToLobby - 2);
    EXPECT_EQ(factory().getListenerCount(), 0u);
    // This goes one frame past kFramesToLobby: the two that were left and one more.
    harness.step(3);
    // The whole list is compared, so an added, dropped or moved listener fails here and this list
    // has to change with it.
    const std::vector<std::string> expected = {
        "UNSUPPORTED_LEVEL_SELECTED", "LEVEL_NOT_READY", "APP_COMES_FOREGROUND", "APP_COMES_BACKGROUND",
        "DISPLAY_SHOP_CLOSE_PLACEMENT", "START_PLACEMENT_EVENT", "MANAGED_BACKGROUND_TASK_STARTED",
        "INAPP_PURCHASE_DONE", "MAINMENU_LOADED_EVENT", "NEW_ROUTE_REGISTERED_EVENT", "OPEN_SETTINGS_POPUP",
        "OPEN_NOTIFICATIONS_POPUP", "OPEN_PAY_TABLE_POPUP", "OPEN_PURCHASE_SHOP", "OPEN_FREE_COINS_POPUP",
        "REWARD_CREDITS_NOTIFICATION", "REWARD_GEMS_NOTIFICATION", "OPEN_LEADERBOARD_POPUP",
        "OPEN_PURCHASE_MINI_SHOP", "OPEN_DOWNLOAD_FAILURE_POPUP", "OPEN_DOWNLOAD_FAILURE_RETRY_POPUP",
        "OPEN_INGAME_SCENE", "LEVEL_CONFIG_OPEN_INGAME_SCENE", "OPEN_MAIN_MENU_SCENE",
        "OPEN_LOADING_SCENE_FOR_MAIN_MENU", "START_HOME_WHEEL_SPIN", "START_HOME_DAILY_BONUS", "FirstRunTimeToSpin",
        "ON_PLACEMENT_ENDED", "ON_VERSION_UPDATE_ENDED", "ON_FACEBOOK_LOGIN_PRESSED", "ON_PROMOTION_BUTTON_PRESSED",
        "ON_SPECIAL_OFFER_BUTTON_PRESSED", "LevelUpEvent", "ON_TRIGGER_FREESPIN_POPUP",
        "MODULE_COMMON_SETTINGS_LOADED_EVENT"};
    EXPECT_EQ(factory().getListenedEventNames(), expected);
    for (const auto& listener : factory().getListeners()) {
        // A fixed priority, and the same for each listener.
        EXPECT_EQ(listener->getFixedPriority(), GameFactory::kListenerPriority);
    }
}

// ---- Small handlers ----------------------------------------------------------------------------

TEST_F(GameFactoryEventsTest, RewardsInTheSlotChangeTheWalletBothWays) {
    launchToLobby();
    // The rows build on one another: credits go 100 - 5 = 95, then 95 + 250 = 345, and gems go 10
    // - 5 = 5, then 5 + 7 = 12. Each row also checks that the other currency stays as it was.
    player().m_playerData.credits = 100;
    player().m_playerData.gems = 10;
    const struct {
        const char* event;
        int32_t amount;
        long long credits;
        long long gems;
    } cases[] = {{"REWARD_CREDITS_NOTIFICATION", -5, 95, 10},
                 {"REWARD_CREDITS_NOTIFICATION", 250, 345, 10},
                 {"REWARD_GEMS_NOTIFICATION", -5, 345, 5},
                 {"REWARD_GEMS_NOTIFICATION", 7, 345, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.amount));
        dispatcher()->dispatchCustomEvent(c.event, inSlot(c.amount));
        EXPECT_EQ(player().m_playerData.credits, c.credits);
        EXPECT_EQ(player().m_playerData.gems, c.gems);
    }
}

TEST_F(GameFactoryEventsTest, PlacementRequestsQueueTheirPlacementUnlessOneRuns) {
    launchToLobby();
    // What the launch itself queued has to be out of the way, or the requests below would wait
    // behind it and not start.
    settle();
    // A start request without a name does nothing, while the shop's closing needs no data because
    // its placement name is fixed. A running placement blocks both. The name with "%s%n" must come
    // through unchanged and not be read as a format.
    const struct {
        const char* event;
        const char* name;  // null: no user data
        bool running;
        std::vector<std::string> started;
    } cases[] = {
        {"START_PLACEMENT_EVENT", nullptr, false, {}},
        {"START_PLACEMENT_EVENT", "onExit", true, {}},
        {"START_PLACEMENT_EVENT", "levelEnd %s%n", false, {"Placement:levelEnd %s%n"}},
        {"DISPLAY_SHOP_CLOSE_PLACEMENT", nullptr, true, {}},
        {"DISPLAY_SHOP_CLOSE_PLACEMENT", nullptr, false, {"Placement:OnShopClose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.name != nullptr ? c.name : " (none)"));
        // The list of started popups grows over all rows, so each row compares only what was added
        // after this count.
        const size_t before = started().size();
        // A placement that runs until its parent leaves the scene.
        auto runEnded = std::make_shared<bool>(false);
        engine::Node* parent = engine::Node::create();
        engine::Director::getInstance()->getRunningScene()->addChild(parent);
        if (c.running) {
            // The callback shares ownership of the flag, so it stays valid even if it runs after
            // this pass of the loop is over.
            scriptedplacement::startScripted(parent, [runEnded] { *runEnded = true; });
            ASSERT_TRUE(PlacementHandler::isPlacementRunning());
        }
        // This event carries a pointer to a std::string, which only has to live until the dispatch
        // returns.
        std::string name = c.name != nullptr ? c.name : "";
        dispatcher()->dispatchCustomEvent(c.event, c.name != nullptr ? &name : nullptr);
        EXPECT_EQ(std::vector<std::string>(started().begin() + static_cast<long>(before), started().end()),
                  c.started);
        parent->removeFromParent();
        if (c.running) {
            // The placement notices the loss of its parent only as time passes, so frames are
            // stepped before its end is checked.
            harness.stepSeconds(1.5);
            EXPECT_TRUE(*runEnded);
            EXPECT_FALSE(PlacementHandler::isPlacementRunning());
        }
        // Leaves the queue empty, so a placement started in this row cannot hold up the next one.
        finishAll();
    }
}

TEST_F(GameFactoryEventsTest, AManagedTaskMarkReadsNoDataAsFalse) {
    launchToLobby();
    bool yes = true;
    bool no = false;
    // True comes before each false row. A handler that left the old value in place would therefore
    // fail on no data as well as on a false flag.
    const struct {
        bool* flag;
        bool skip;
    } cases[] = {{&yes, true}, {nullptr, false}, {&yes, true}, {&no, false}};
    for (const auto& c : cases) {
        dispatcher()->dispatchCustomEvent(EventNames::MANAGED_BACKGROUND_TASK_STARTED, c.flag);
        // The mark itself is set whatever the flag says; only the skipping of the next placement
        // depends on it.
        EXPECT_TRUE(factory().isManagedBackgroundTask());
        EXPECT_EQ(factory().isSkipNextOnLoadPlacement(), c.skip);
    }
}

TEST_F(GameFactoryEventsTest, APurchaseIsAppendedAndTheStoredPlayerHasIt) {
    launchToLobby();
    const std::vector<std::string> before = player().m_playerData.purchases;
    // The quotes inside the name test that the purchase list is escaped when it is stored.
    const char* quoted = "coins.\"pack\"";
    // This event carries a plain C string, not a std::string as placement requests do. The cast is
    // needed because user data is a non-const pointer.
    dispatcher()->dispatchCustomEvent(EventNames::INAPP_PURCHASE_DONE, const_cast<char*>("coins.pack1"));
    dispatcher()->dispatchCustomEvent(EventNames::INAPP_PURCHASE_DONE, const_cast<char*>(quoted));
    std::vector<std::string> expected = before;
    expected.push_back("coins.pack1");
    expected.push_back(quoted);
    EXPECT_EQ(player().m_playerData.purchases, expected);
    // The stored copy reads back with both, the quote intact.
    PlayerProgressManager reread(factory().getGameSettingsManager(), factory().getExperienceManager(),
                                 std::make_shared<UserDefaultsDataStorageManager>(store()), true);
    // A second manager on the same store reads what was saved, so this proves the purchases were
    // written and not only kept in memory.
    EXPECT_EQ(reread.m_playerData.purchases, expected);
}

TEST_F(GameFactoryEventsTest, HandlersGivenNoDataIgnoreItWithOneLogLine) {
    launchToLobby();
    settle();
    // For these events the data says what to do, so a null pointer must be caught before it is
    // read.
    for (const char* event : {"INAPP_PURCHASE_DONE", "OPEN_DOWNLOAD_FAILURE_POPUP", "OPEN_DOWNLOAD_FAILURE_RETRY_POPUP",
                              "OPEN_INGAME_SCENE", "LEVEL_CONFIG_OPEN_INGAME_SCENE", "ON_SPECIAL_OFFER_BUTTON_PRESSED",
                              "LevelUpEvent", "ON_TRIGGER_FREESPIN_POPUP"}) {
        SCOPED_TRACE(event);
        // Cleared for each event, so the one line counted below belongs to this event alone.
        javaPart->clear();
        const size_t purchases = player().m_playerData.purchases.size();
        dispatcher()->dispatchCustomEvent(event, nullptr);
        EXPECT_EQ(javaPart->crashLogLines().size(), 1u);
        EXPECT_TRUE(analyticsmessages::deltaEvents(*javaPart).empty());
        EXPECT_EQ(player().m_playerData.purchases.size(), purchases);
        // Ignoring an event means that no popup is queued and, with the two checks below, that the
        // lobby stays and no scene switch is started.
        EXPECT_TRUE(factory().getPopUpQue().isEmpty());
        EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
        EXPECT_EQ(engine::Director::getInstance()->getPendingScene(), nullptr);
    }
}

TEST_F(GameFactoryEventsTest, SettingsGoToTheFrontOfTheQueueAndShowNext) {
    launchToLobby();
    settle();
    auto running = std::make_shared<HoldingTask>();
    // With a task running, both later requests have to wait, which makes their order in the queue
    // visible.
    factory().getPopUpQue().addTask(running);
    // The temporary string is gone when this statement ends, yet the placement shows under its
    // name later, so the handler has to take a copy.
    dispatcher()->dispatchCustomEvent(MainMenuLayer::kStartPlacementEvent, std::make_unique<std::string>("waiting").get());
    javaPart->clear();

    dispatcher()->dispatchCustomEvent(DropDownMenu::kOpenSettingsPopupEvent);

    // The display event is posted when the request comes in, although the popup has not started
    // yet.
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"DisplaySettings"}));
    EXPECT_TRUE(started().empty());
    running->end();
    // The settings were requested last but start first, ahead of the placement already waiting.
    // The running task is not cut short.
    EXPECT_EQ(started(), (std::vector<std::string>{"Settings"}));
    finish();
    EXPECT_EQ(started(), (std::vector<std::string>{"Settings", "Placement:waiting"}));
    finishAll();
}

TEST_F(GameFactoryEventsTest, TheFirstTimeToSpinCountsWholeSecondsSinceTheFirstArrival) {
    // Set before the launch, because the first arrival in the lobby is when the counting starts.
    engine::ManualClock clock(1'800'000'000'000);
    launchToLobby();
    clock.advance(37.9);
    javaPart->clear();
    dispatcher()->dispatchCustomEvent("FirstRunTimeToSpin");
    // The part of a second is cut off and not rounded: 37.9 seconds give 37, sent with six
    // decimals.
    EXPECT_EQ(postedWithValues(), (std::vector<std::string>{"FirstRunTimeToSpin=37.000000"}));
}

TEST_F(GameFactoryEventsTest, ALevelUpPostsItsCoinsRewardEvent) {
    launchToLobby();
    javaPart->clear();
    // The reward travels as a pointer to a long long, unlike the rewards that are put in the
    // pointer itself.
    long long reward = 5000;
    dispatcher()->dispatchCustomEvent("LevelUpEvent", &reward);
    const auto sent = analyticsmessages::deltaEvents(*javaPart);
    ASSERT_EQ(sent.size(), 1u);
    const engine::ValueMap& event = sent[0];
    EXPECT_EQ(event.at("eventName").asString(), "levelUp");
    EXPECT_EQ(event.at("eventParams").asValueMap().at("levelUpName").asString(), "LevelUp");
    const engine::ValueVector& products = event.at("rewardProducts").asValueVector();
    ASSERT_EQ(products.size(), 1u);
    // The amount reaches the reward product unchanged as a 64-bit number.
    EXPECT_EQ(products[0].asValueMap().at("virtualCurrencyAmount").asInt64(), 5000);
}

TEST_F(GameFactoryEventsTest, OnlyTheExitResultOfAPlacementEndsTheApp) {
    launchToLobby();  // its "onLoad" placement is queued and has not ended
    ASSERT_TRUE(factory().isOnLoadPlacementActive());
    // The comparison is exact, so "onexit" does not end the app. The row that does end it comes
    // last, since the rows before it need a running app.
    const struct {
        const char* result;  // null: no user data
        bool exits;
    } cases[] = {{nullptr, false}, {"onLoad", false}, {"onexit", false}, {"onExit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result != nullptr ? c.result : "(none)");
        std::string result = c.result != nullptr ? c.result : "";
        dispatcher()->dispatchCustomEvent(PlacementPopupLink::kEndedEvent, c.result != nullptr ? &result : nullptr);
        // Any ended placement clears this mark, even one that gives no result.
        EXPECT_FALSE(factory().isOnLoadPlacementActive());
        harness.step();
        EXPECT_EQ(engine::Director::getInstance()->isEnding(), c.exits);
    }
}

TEST_F(GameFactoryEventsTest, TheLoadedCommonSettingsSendTheWatchdogTimeAsAnInteger) {
    // The test swaps in the desktop Java part to see the value arrive at its receiver, then puts
    // the recording one back to see the message itself.
    auto desktop = std::make_shared<platform::DesktopJavaPart>(nullptr);
    launchToLobby();
    platform::JavaPart::install(desktop);
    engine::ValueMap row{{"ANRTimer", engine::Value(7000)}};
    // Parsing the settings successfully raises the loaded event, which is why the desktop part has
    // the time without a dispatch by this test.
    CommonModule::getCommonSettings().parseDataRetrievedSuccess(
        "Settings", engine::Value(engine::ValueMap{{"results", engine::Value(engine::ValueVector{engine::Value(row)})}}));
    EXPECT_EQ(desktop->common().watchDogTimer(), std::optional<int>(7000));
    // The recording part was not installed during the parse, so the event is dispatched once more
    // for it to see.
    platform::JavaPart::install(javaPart);
    dispatcher()->dispatchCustomEvent(GameCommonSettings::kLoadedEvent);
    const auto sent = javaPart->messagesTo(platform::CommonReceiver::kName);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "setWatchDogTimer");
    EXPECT_EQ(sent[0].params.asValueMap().at("watchDogTimer"), engine::Value(7000));
}

TEST_F(GameFactoryEventsTest, ThePayTableShowsOnThePopupLayerOutsideTheQueue) {
    launchToLobby();
    settle();
    ASSERT_TRUE(factory().getBundleManager().selectLevel(1));  // as inside a level
    // A held queue shows that the pay table does not wait for it.
    auto running = std::make_shared<HoldingTask>();
    factory().getPopUpQue().addTask(running);
    javaPart->clear();

    dispatcher()->dispatchCustomEvent(HudLayer::kOpenPayTablePopupEvent);

    PayTablePopup* payTable = nullptr;
    for (engine::Node* child : ViewManager::getPopupLayer()->getChildren()) {
        // Keeps the first match and goes on through the other children without replacing it.
        payTable = payTable != nullptr ? payTable : dynamic_cast<PayTablePopup*>(child);
    }
    ASSERT_NE(payTable, nullptr);
    EXPECT_TRUE(payTable->isVisible());
    EXPECT_EQ(payTable->getLevelPath(), factory().getBundleManager().getCurrentLevelPath());
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"DisplayPaytable"}));
    // Still only the holding task, so the pay table was not added behind it.
    EXPECT_EQ(factory().getPopUpQue().getTaskCount(), 1u);
    running->end();
}

TEST_F(GameFactoryEventsTest, APayTableThatCannotBeBuiltShowsNothingAndPostsNothing) {
    launchToLobby();
    ASSERT_TRUE(factory().getBundleManager().selectLevel(1));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The full list is kept, because the search paths are shared by the whole process and have to
    // be put back.
    std::vector<std::string> paths = files->getSearchPaths();
    std::vector<std::string> without;
    for (const std::string& path : files->getSearchPaths()) {
        // Drops each path that holds the pay table's scene file, so building the popup fails as it
        // would with the file missing.
        if (!files->fileExists(path + PayTablePopup::kScene)) {
            without.push_back(path);
        }
    }
    files->setSearchPaths(without);
    javaPart->clear();
    dispatcher()->dispatchCustomEvent(HudLayer::kOpenPayTablePopupEvent);
    // Put back before the checks, so that a failing check cannot leave the paths cut down.
    files->setSearchPaths(paths);
    EXPECT_TRUE(customEvents().empty());
    // The failure leaves one line in the crash log and no "DisplayPaytable" event, since nothing
    // was displayed.
    EXPECT_EQ(javaPart->crashLogLines(), (std::vector<std::string>{"Pay table popup could not be created"}));
}

// ---- Leaderboard -------------------------------------------------------------------------------

// The leaderboard's uploads go to a loopback backend whose POST answer the test releases.
class LeaderboardFlowTest : public GameFactoryEventsTest {
protected:
    // This body runs before the server member is destroyed, which is the order needed here. The
    // device settings are static and would otherwise last into the next test.
    ~LeaderboardFlowTest() override {
        CHttpManager::destroyInstance();  // its kept connections would hold the server's stop
        platform::Device::reset();
    }
    void openLeaderboard(int postStatus = 200) {
        platform::DeviceSettings device;
        device.uniqueIdentifier = "device-7";
        platform::Device::setSettings(device);
        launchToLobby();
        settle();
        CHttpManager::destroyInstance();
        ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
        // A GET is answered at once with no rows, so the game goes on to upload one. The POST is
        // held with the status the test chose, which leaves the popup waiting at a known point.
        server.setScript([postStatus](const http_test::RecordedRequest& request) {
            if (request.method == "GET") {
                return http_test::reply(200, R"({"results":[]})", "application/json");
            }
            auto reply = http_test::reply(postStatus, R"({"createdAt":"x","objectId":"Row1"})", "application/json");
            reply.hold = true;
            return reply;
        });
        recordEvents({"LEADERBOARD_CLOSE_NOTIFICATION"});
        javaPart->clear();
        dispatcher()->dispatchCustomEvent(EventNames::OPEN_LEADERBOARD_POPUP);
        ASSERT_EQ(customEvents(), (std::vector<std::string>{"DisplayLeaderboard"}));
        ASSERT_EQ(loadingLayers().size(), 1u);
        // On return the upload is at the server and its answer is held, so each test starts from
        // the same moment.
        ASSERT_TRUE(http_test::pumpUntil(harness, [this] { return server.heldCount() == 1; }));
    }
    // Lets the upload's answer through and waits until the game has heard it.
    void answer() {
        server.release();
        ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    }
    // Needs a loading layer on screen, because front() may not be called on an empty list. The
    // Ended touch is the one that counts as a press.
    void cancel() { static_cast<CommonLoadingLayer*>(loadingLayers().front())->closeButtonPressed(
        nullptr, engine::ui::Widget::TouchEventType::Ended); }

    http_test::TestServer server;
};

TEST_F(LeaderboardFlowTest, ACancelBeforeThePostReturnsClosesAndTheLateAnswerShowsNothing) {
    openLeaderboard();
    // The answer is still held at this point, so the layer goes away on the player's wish alone
    // and the close notice is sent once.
    cancel();
    EXPECT_TRUE(loadingLayers().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"LEADERBOARD_CLOSE_NOTIFICATION"}));
    // The answer arrives with no layer left to serve. It must not open the dialog on a player who
    // has cancelled.
    answer();
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(factory().getPopUpQue().isEmpty());
}

TEST_F(LeaderboardFlowTest, ASuccessfulPostOpensTheDialogAndTheLayerWaitsForItsReport) {
    openLeaderboard();
    answer();
    EXPECT_EQ(started(), (std::vector<std::string>{"Leaderboard:100"}));
    // The layer stays up over the start of the dialog and goes only when the dialog reports that
    // it is shown.
    EXPECT_EQ(loadingLayers().size(), 1u);
    leaderboardDialog(true, "");
    EXPECT_TRUE(loadingLayers().empty());
    EXPECT_EQ(factory().getLoadingLayer(), nullptr);
    finishAll();
    EXPECT_TRUE(factory().getPopUpQue().isEmpty());
    // No close notice on success; it belongs to the cancel.
    EXPECT_TRUE(events.empty());
}

TEST_F(LeaderboardFlowTest, AFailedPostEndsInTheFailurePopup) {
    openLeaderboard(500);
    answer();
    EXPECT_TRUE(loadingLayers().empty());
    EXPECT_EQ(factory().getLoadingLayer(), nullptr);
    // The failure popup is queued like others and needs a frame before its texts can be found.
    harness.step();
    EXPECT_EQ(shownText("txtTitle"), "Leaderboard unavailable");
    EXPECT_EQ(shownText("txtDescription"), "The leaderboard could not be loaded. Please try again later.");
    // A failure is not a cancel, so the close notice is not sent here either.
    EXPECT_TRUE(events.empty());
}

TEST_F(LeaderboardFlowTest, ADialogThatFailsEndsInTheFailurePopupWithItsOwnMessage) {
    openLeaderboard();
    answer();
    // The dialog reports a text key, which appears on screen as its text "Leaderboard unavailable"
    // in place of the general description used for a failed upload.
    leaderboardDialog(false, "Leaderboard_error");
    EXPECT_TRUE(loadingLayers().empty());
    finish();  // the dialog's link ends; the failure link shows the dialog's message
    harness.step();
    EXPECT_EQ(shownText("txtDescription"), "Leaderboard unavailable");
    // A second report of the dialog finds no layer and queues nothing more.
    const size_t queued = factory().getPopUpQue().getTaskCount();
    leaderboardDialog(false, "Leaderboard_error");
    EXPECT_EQ(factory().getPopUpQue().getTaskCount(), queued);
}

}  // namespace
