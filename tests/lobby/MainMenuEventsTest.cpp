/*
 * Drives the lobby's main menu through app events, the back key, button touches and social logins,
 * and checks what it shows and which events it sends in return. Each test sets a catalogue with
 * initializeWith(), then calls open(), which leaves the scene and its layer in the fixture.
 * Stimuli go in through post(), the touch harness or NDKHelper, and an EventLog, the click count
 * and the recorded UI events tell what came out. Login state that a new lobby should start from
 * has to be set before open(), because the layer reads it while it is built.
 */
#include <string>
#include <vector>

#include "../support/JackpotFixtures.h"
#include "LobbyTestSupport.h"
#include "core/EventNames.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "platform/Device.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookManager.h"
#include "rewards/JackpotWinNotificationData.h"
#include "rewards/JackpotWonByPlayer.h"

namespace {

using namespace lobbytest;
using engine::testing::expectViolation;

class MainMenuEventsTest : public LobbyTest {
protected:
    // May be called more than once in a test: each call builds another lobby and points scene and
    // layer at it. The messages recorded so far are dropped at the end, so later counts cover only
    // what happens after opening.
    void open(bool isAppLaunch = true) {
        scene = openLobby(isAppLaunch);
        layer = layerOf(scene);
        javaPart->clear();
    }
    engine::Node* node(const std::string& name) const { return harness.find("**/" + name, layer->getHudNode()); }
    engine::Timeline* socialTimeline() const {
        return engine::SceneLoader::getNodeTimeline(node("nodeScoialConnectButton"));
    }
    // The faces of the social button: connect, invite, coins.
    std::vector<bool> faces() const {
        return {node("nodeConnectFacebook")->isVisible(), node("nodeInviteFacebook")->isVisible(),
                node("nodeCoinsFacebook")->isVisible()};
    }

    // The social module started on settings that reward the first login with 25,000 coins.
    void startSocialLogin() {
        // The settings file is written before the module starts, so that it is there to be read. A
        // failed ASSERT in a helper leaves only the helper: the module is then not started, but
        // the test body still goes on.
        const ValueMap record{{"Incentivised", Value(true)}, {"CoinsReward", Value(25000)}};
        ASSERT_TRUE(files()->writeValueMap(ValueMap{{"results", Value(ValueVector{Value(record)})}},
                                           files()->getWritablePath() + "FBLogin.plist"));
        FacebookHandler::initialize(std::make_shared<hudtest::StillPlayer>());
    }
    // The Java part's answers: a login it kept from the last run, and a logout.
    static void keptLogin() {
        NDKHelper::dispatchMessage("onLoginStatusResult", Value(ValueMap{{"accessToken", Value("token")}}));
    }
    static void loggedOut() { NDKHelper::dispatchMessage("onLogoutResult", Value()); }

    // Both are null until open() has run, and the fixture does not own them.
    MainMenuScene* scene = nullptr;
    MainMenuLayer* layer = nullptr;
};

TEST_F(MainMenuEventsTest, ComingBackToTheForegroundRebuildsTheRowAnnouncesTheLobbyAndShowsTheLastGameBeforeTapsCount) {
    ValueVector rows{localRow(1), localRow(2), localRow(3)};
    // With these eight the row has eleven tiles, enough for game 15 to need a scroll before it
    // shows.
    for (int level = 10; level < 18; ++level) {
        rows.push_back(row(level));
    }
    initializeWith(std::move(rows));
    open();
    parts->player.m_lastLoadedLevelId = 15;
    // Kept for its address alone; it is not dereferenced after the rebuild, which may have
    // destroyed the tile.
    const engine::Node* before = tileOf(scene, 1);
    EventLog events({MainMenuScene::kLoadedEvent, EventNames::OPEN_INGAME_SCENE});
    float rowXAtLoaded = 0.0f;
    // Samples the row's position at the moment of the announcement, since by the time post()
    // returns the row has already scrolled. The lambda refers to locals of this test, so the
    // listener is removed before they go.
    engine::CustomEventListener* watcher = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        MainMenuScene::kLoadedEvent, [&](engine::CustomEvent*) { rowXAtLoaded = rowX(scene); });

    post(EventNames::APP_COMES_BACKGROUND);
    EXPECT_TRUE(layer->isInBackground());
    // While the layer is in the background a tap on a tile must open no game and announce nothing.
    harness.tap(tileOf(scene, 1));
    EXPECT_TRUE(events.entries.empty());

    post(EventNames::APP_COMES_FOREGROUND);
    EXPECT_NE(tileOf(scene, 1), before) << "a new row";
    EXPECT_EQ(events.names(), std::vector<std::string>{"MAINMENU_LOADED_EVENT"});
    EXPECT_EQ(rowXAtLoaded, 0.0f) << "announced before it scrolled";
    EXPECT_LT(rowX(scene), 0.0f) << "scrolled to game 15";
    EXPECT_FALSE(layer->isInBackground());

    // A not-ready game from anywhere rebuilds the row the same way.
    post(MainMenuLayer::kLevelNotReadyEvent);
    EXPECT_EQ(events.count(MainMenuScene::kLoadedEvent), 2u);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(watcher);
}

TEST_F(MainMenuEventsTest, AJackpotWonElsewhereNamesTheGameOnlineAndIsIgnoredOffline) {
    initializeWith({localRow(1, {{"LevelName", Value("Gold")}})});
    open();
    const ScopedJackpots jackpots({});
    JackpotWinNotificationData win;
    win.amount = 1234567;
    win.gameId = 1;
    win.playerName = "Ann %s%n";
    // A plain local is enough as user data, because the listeners run before post() returns: the
    // notice is looked up on the very next line.
    post(JackpotWinNotificationData::kJackpotWinEvent, &win);
    auto* notice = dynamic_cast<JackpotWonByPlayer*>(layer->getChildByName("JackpotWonByPlayer"));
    ASSERT_NE(notice, nullptr);
    const auto label = [&](const char* name) {
        return harness.findAs<engine::ui::BitmapText>(std::string("**/") + name, notice)->getString();
    };
    EXPECT_EQ(label("txtPlayerName"), "Ann %s%n") << "the name is never a format";
    EXPECT_EQ(label("txtAmount"), "1,234,567");
    EXPECT_EQ(label("txtVividozaName"), "On Gold");
    // Right-aligned with the lobby, 140 below its place.
    EXPECT_EQ(notice->getPosition(), engine::Vec2(layer->getContentSize().width - notice->getContentSize().width, -140));
    // The first notice has to go, or the lookup by name after the offline event would find it
    // again.
    notice->removeFromParent();

    // The device goes offline and the next poll hears it.
    setDeviceOnline(false);
    // Setting the device offline is not enough: the handler keeps its old answer until its next
    // poll, so a whole interval must pass before the event is posted.
    harness.stepSeconds(JackpotSystemHandler::kConnectionPollInterval);
    ASSERT_FALSE(JackpotSystemHandler::getConnectionState());
    post(JackpotWinNotificationData::kJackpotWinEvent, nullptr);  // not even the user data is looked at
    EXPECT_EQ(layer->getChildByName("JackpotWonByPlayer"), nullptr);
    setDeviceOnline(true);
    harness.stepSeconds(JackpotSystemHandler::kConnectionPollInterval);
    // Online, the same null breaks a contract. Together with the silent offline case this pins the
    // order in the handler: connection first, user data second.
    expectViolation([] { post(JackpotWinNotificationData::kJackpotWinEvent, nullptr); }, "Userdata should not be NULL");
}

TEST_F(MainMenuEventsTest, TheBackKeyAsksOnceForTheExitPlacementsAndOnlyClicksAfterwards) {
    initializeWith({localRow(1)});
    open();
    EventLog events({MainMenuLayer::kStartPlacementEvent});
    layer->onKeyReleased(static_cast<engine::KeyCode>(7), nullptr);
    EXPECT_EQ(clicks(), 0u) << "other keys are ignored";
    // Two presses give two click sounds but one placement request, and input stays blocked from
    // then on.
    harness.pressBack();
    harness.pressBack();
    EXPECT_EQ(events.names(), std::vector<std::string>{"START_PLACEMENT_EVENT:onExit"});
    EXPECT_EQ(clicks(), 2u);
    EXPECT_TRUE(layer->isInputBlocked());
    harness.tap(tileOf(scene, 1));
    EXPECT_EQ(clicks(), 2u) << "no game opens after the exit was asked for";
}

TEST_F(MainMenuEventsTest, TheLeaderboardButtonGrowsItsContentWhilePressedAndOpensOnARelease) {
    initializeWith({localRow(1)});
    open();
    EventLog events({EventNames::OPEN_LEADERBOARD_POPUP});
    auto* button = harness.findAs<engine::ui::Button>("**/btnLeaderBoard", layer->getHudNode());
    ASSERT_NE(button, nullptr);
    // The loops over the children below would pass without checking anything on a button that had
    // none.
    ASSERT_GE(button->getChildrenCount(), 2u);
    // Touches are given in world coordinates, so a point inside the button, in its own space, is
    // converted first.
    const engine::Vec2 centre = button->toWorldSpace(engine::Vec2(100, 100));
    harness.touchDown(1, centre);
    // The children carry the pressed scale of 1.1; the drag off the button below has to bring them
    // back to 1.0 even though no click results.
    for (engine::Node* child : button->getChildren()) {
        EXPECT_FLOAT_EQ(child->getScale(), 1.1f);
    }
    harness.touchMove(1, centre + engine::Vec2(0, 600));
    harness.touchUp(1, centre + engine::Vec2(0, 600));
    for (engine::Node* child : button->getChildren()) {
        EXPECT_FLOAT_EQ(child->getScale(), 1.0f);
    }
    EXPECT_TRUE(events.entries.empty()) << "dragged off: cancelled";
    EXPECT_TRUE(uiEvents().empty());

    harness.tap(button);
    EXPECT_EQ(events.names(), std::vector<std::string>{"OPEN_LEADERBOARD_POPUP"});
    EXPECT_EQ(uiEvents(), std::vector<std::string>{"leaderboard_button/main_menu/button/click"});
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(MainMenuEventsTest, TheSocialButtonShowsTheFaceOfTheLoginStateAndItsReward) {
    initializeWith({localRow(1)});
    startSocialLogin();
    // One login state with the look expected from a lobby opened in it. The coins face shows only
    // while logged out with the reward still unpaid; the coin text is checked even when that face
    // is hidden.
    struct Case {
        const char* what;
        bool loggedIn;
        bool delivered;  // the first login's reward was paid
        std::vector<bool> faces;
        const char* coins;
        const char* animation;  // playing, or "" for none
    };
    // The paid case stands last because nothing here takes back markIncentiveDelivered(): any case
    // after it would start with the reward already paid.
    for (const Case& c : {Case{"logged out, rewarded", false, false, {true, false, true}, "25,000", "connectAnimation"},
                          Case{"logged in", true, false, {false, true, false}, "25,000", "inviteAnimation"},
                          Case{"logged out, reward paid", false, true, {true, false, false}, "0", ""}}) {
        SCOPED_TRACE(c.what);
        // The state changes before open(), so this covers how a new layer picks its face. Changes
        // under an open lobby are the subject of the next test.
        c.loggedIn ? keptLogin() : loggedOut();
        if (c.delivered) {
            FacebookHandler::getInstance()->getFacebookManager()->markIncentiveDelivered();
        }
        open();
        EXPECT_EQ(faces(), c.faces);
        EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtCoins", layer->getHudNode())->getString(), c.coins);
        EXPECT_TRUE(harness.findAs<engine::ui::Button>("**/btnSocialConnect", layer->getHudNode())->isEnabled());
        engine::Timeline* timeline = socialTimeline();
        ASSERT_NE(timeline, nullptr);
        // An empty animation name means that the timeline must stand still.
        EXPECT_EQ(timeline->isPlaying(), std::string(c.animation) != "");
        if (timeline->isPlaying()) {
            // The connect and invite animations share one timeline, so the start frame is what
            // tells which of them is playing.
            EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimation(c.animation)->startFrame);
        }
    }
}

TEST_F(MainMenuEventsTest, ALoginOrLogoutRefreshesTheSocialButtonAndItsReleaseSharesOrAsksForTheLogin) {
    initializeWith({localRow(1)});
    startSocialLogin();
    XPlatformShareHandler::getInstance()->setupLocalization();  // the share texts, as start-up loads them
    open();
    // Records from here to the end of the test, which lets the later size check prove that a tap
    // after the login asks for no second one.
    EventLog events({MainMenuLayer::kFacebookLoginEvent});
    auto* button = harness.findAs<engine::ui::Button>("**/btnSocialConnect", layer->getHudNode());
    harness.tap(button);
    EXPECT_EQ(events.names(), std::vector<std::string>{"ON_FACEBOOK_LOGIN_PRESSED"});
    EXPECT_EQ(crashLogLines(), std::vector<std::string>{"Main Menu FBLogin button clicked"});
    EXPECT_EQ(uiEvents(), std::vector<std::string>{"facebook_login_button/main_menu/button/click"});

    // The login answer arrives through the listener.
    ASSERT_EQ(FacebookHandler::getListeners(), std::vector<IFacebookListener*>{layer});
    // The device is put online before login() is called; the answer that the Java part would give
    // is then dispatched by hand.
    platform::DeviceSettings online;
    online.connectedToInternet = true;
    platform::Device::setSettings(online);
    FacebookHandler::login(eFBLoginBehaviour::STANDARD);
    NDKHelper::dispatchMessage("onLoginResult",
                               Value(ValueMap{{"userID", Value("fb-1")}, {"accessToken", Value("token")}}));
    // The button changes on the open lobby, without a rebuild, once the answer has come in.
    EXPECT_EQ(faces(), (std::vector<bool>{false, true, false}));
    // The same button now shares: the login event count stays at one, and a share screen is
    // requested with the layer as its parent.
    harness.tap(button);
    EXPECT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(javaPart->messagesNamed("showShareScreen").size(), 1u);
    EXPECT_EQ(XPlatformShareHandler::getInstance()->getPendingParent(), layer);

    loggedOut();
    EXPECT_EQ(faces(), (std::vector<bool>{true, false, true}));
    // The device settings are static and would otherwise carry over into the next test.
    platform::Device::reset();
}

TEST_F(MainMenuEventsTest, TheLayerStopsListeningWhenItGoes) {
    initializeWith({localRow(1)});
    open();
    // Shows that the lobby had registered, so that the empty list below means something.
    ASSERT_EQ(FacebookHandler::getListeners().size(), 1u);
    // Running an empty scene replaces the lobby; scene and layer are not used after this.
    harness.runScene(engine::Scene::create());
    EXPECT_TRUE(FacebookHandler::getListeners().empty());
    JackpotWinNotificationData win;
    win.amount = 5;
    win.gameId = 1;
    win.playerName = "Ann";
    // The data is complete, so a listener left behind would act on it. Getting through both posts
    // is the whole check, and no expectation follows.
    post(JackpotWinNotificationData::kJackpotWinEvent, &win);  // nobody hears it any more
    post(EventNames::APP_COMES_FOREGROUND);
}

}  // namespace
