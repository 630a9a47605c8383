/*
 * Drives the Facebook handler from both ends: tests call its static functions, read the messages
 * recorded for Java, and play Java's answers back through javaAnswers. loginAnswered both asks for
 * a login and answers it, while javaAnswers alone delivers an answer nobody may have asked for;
 * several tests rest on that difference. The handler's state is static, so table tests relaunch
 * before each case. What listeners hear is kept as short text lines, which lets a test check
 * order, count and content at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FacebookTestSupport.h"
#include "support/HttpTestSupport.h"
#include "ads/SubscriptionManager.h"
#include "services/bridge/NDKHelper.h"
#include "services/http/CHttpManager.h"

namespace {

using socialtest::errorAnswer;
using socialtest::userAnswer;
using socialtest::Value;
using socialtest::ValueMap;

class FacebookHandlerTest : public socialtest::FacebookTest {
protected:
    FacebookHandlerTest() {
        start();
        // The handler keeps a bare pointer, so the destructor has to take the listener out before
        // the member is destroyed.
        FacebookHandler::addListener(&listener);
    }
    ~FacebookHandlerTest() override { FacebookHandler::removeListener(&listener); }

    static bool emailRequested() { return store()->getBool(FacebookHandler::kEmailRequestedKey, false); }
    // The "socialConnection" analytics events' parameters, in order.
    std::vector<ValueMap> socialConnections() const {
        // Analytics events share one Java method. The event is told by "eventName", and its own
        // values lie one level deeper, in "eventParams".
        std::vector<ValueMap> found;
        for (const auto& message : sent("_postDeltaDNAEvent")) {
            const ValueMap& params = message.params.asValueMap();
            if (params.at("eventName").asString() == FacebookHandler::kSocialConnectionEvent) {
                found.push_back(params.at("eventParams").asValueMap());
            }
        }
        return found;
    }

    socialtest::HeardListener listener;
};

TEST_F(FacebookHandlerTest, StartUpStartsTheStaticJavaClassAndAsksForTheKeptLoginAndTheMessenger) {
    // Calls initialize directly, not start(), so that the requests of the start-up itself are seen
    // with no answer given yet. That is why the status check is still open at the end.
    relaunch();
    FacebookHandler::initialize(player);
    bool started = false;
    for (const auto& call : javaPart->methodCalls()) {
        // Class, method and the static flag have to match on one and the same call, not spread
        // over several.
        started = started || (call.classPath == FacebookHandler::kJavaClass && call.method == "initialize" && call.isStatic);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(sentToFacebook("checkLoginStatus").size(), 1u);
    EXPECT_EQ(sentToFacebook("FBMessengerInstallStatus").size(), 1u);
    EXPECT_FALSE(FacebookHandler::isLoginStatusCheckDone());
}

TEST_F(FacebookHandlerTest, EachLoginAnswerSetsTheLoginDataAsItSays) {
    struct Case {
        const char* what;
        bool loggedInBefore;
        ValueMap answer;
        bool loggedIn;
        sFBLoginData data;
        std::string heard;
    };
    const sFBLoginData full{"fb-1", "Ann Lee", "Ann", "Lee", "ann@example.invalid", "token-fb-1"};
    // What is left after a failed login: user id, full name and token are cleared, while first
    // name, last name and address stay from the earlier login.
    const sFBLoginData keptNames{"", "", "Ann", "Lee", "ann@example.invalid", ""};
    // A cancel leaves an existing login as it was, but another failure ends it. Keys missing from
    // an answer become empty fields, and a missing error code is heard as 0.
    const Case cases[] = {
        {"success", false, userAnswer(), true, full, "login ok fb-1"},
        {"success with keys missing", false,
         ValueMap{{"userID", Value("fb-2")}, {"accessToken", Value("t2")}}, true,
         sFBLoginData{"fb-2", "", "", "", "", "t2"}, "login ok fb-2"},
        {"cancel while logged in", true, errorAnswer("Cancelled by user", 4), true, full, "login error 4 Cancelled by user"},
        {"other failure while logged in", true, errorAnswer("Network down", 7), false, keptNames,
         "login error 7 Network down"},
        {"failure without a code", false, ValueMap{{"error", Value("Denied")}}, false, sFBLoginData{},
         "login error 0 Denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        start();
        // Added for each launch. Should it still be registered, it would be told once all the
        // same.
        FacebookHandler::addListener(&listener);
        if (c.loggedInBefore) {
            loginAnswered(userAnswer());
        }
        // Set back after the earlier login, which sets the flag too, so that the check below shows
        // what this answer did. Failures set it as well.
        store()->setBool(FacebookHandler::kEmailRequestedKey, false);
        listener.heard.clear();
        // The layer is added by hand because loginAnswered does not go through the login screen;
        // the answer has to remove it whatever it says.
        FacebookHandler::getInstance()->addLoadingLayer(scene);
        ASSERT_NE(loadingLayer(), nullptr);

        loginAnswered(c.answer);
        EXPECT_EQ(FacebookHandler::isLoggedIn(), c.loggedIn);
        const sFBLoginData data = FacebookHandler::getLoginData();
        EXPECT_EQ(data.userId, c.data.userId);
        EXPECT_EQ(data.userName, c.data.userName);
        EXPECT_EQ(data.firstName, c.data.firstName);
        EXPECT_EQ(data.lastName, c.data.lastName);
        EXPECT_EQ(data.email, c.data.email);
        EXPECT_EQ(data.accessToken, c.data.accessToken);
        EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
        EXPECT_TRUE(emailRequested());
        EXPECT_TRUE(FacebookHandler::isLoginStatusCheckDone());
        EXPECT_EQ(loadingLayer(), nullptr);
    }
}

TEST_F(FacebookHandlerTest, ASuccessfulLoginIsReportedToAnalyticsAndSubscribesTheAddress) {
    http_test::TestServer server;
    // One answer serves whatever path is asked for; the test later picks the requests by path.
    server.answer(http_test::reply(200, R"({"id":"member"})", "application/json"));
    // Every request of this launch stays on the loopback server: the backend's table, the
    // analytics service's and the mailing list's.
    configuration = ValueMap{{"MAILCHIMP_URL", Value(server.url("/lists/1/members"))},
                             {"GA_BASE_URL", Value(server.url("/ga"))}};
    relaunch();
    CHttpManager::destroyInstance();
    AnalyticsHandler::destroyInstance();
    ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
    start();
    AnalyticsHandler::initialize(player);
    FacebookHandler::addListener(&listener);
    // Stays -1 if no login message is sent, which differs from a login sent with no background
    // task announced.
    int tasksAtLogin = -1;
    // The count is taken at the moment the message goes out. Read after the login, it could not
    // show which of the two came first.
    javaPart->setOnMessage([&](const platform::RecordingJavaPart::Message& message) {
        if (message.method == "login") {
            tasksAtLogin = backgroundTasks;
        }
    });
    loginAnswered(userAnswer());
    const auto logins = sentToFacebook("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].params.asValueMap().at("behaviour").asInt(), 1);
    // A plain login carries no "forced" key, unlike the one asked for by askEmailPermission.
    EXPECT_EQ(logins[0].params.asValueMap().count("forced"), 0u);
    EXPECT_EQ(tasksAtLogin, 1);  // the trip to the background is announced first
    const auto connections = socialConnections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].at("networkName").asString(), "Facebook");
    EXPECT_EQ(connections[0].at("socialID").asString(), "fb-1");
    // The address goes to the mailing list, with the names the login reported.
    ASSERT_TRUE(http_test::pumpUntil(harness, [] { return SubscriptionManager::isSubscribed("ann@example.invalid"); }));
    std::vector<std::string> bodies;
    for (const auto& request : server.requests()) {
        // The server also stands in for the backend and the analytics service, so their requests
        // are left out here.
        if (request.path == "/lists/1/members") {
            bodies.push_back(request.body);
        }
    }
    EXPECT_EQ(bodies, std::vector<std::string>{
                          SubscriptionManager::subscriptionDataToString("ann@example.invalid", "Ann", "Lee")});
    // Neither the token nor the address reached a log.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("token-fb-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("ann@example.invalid"), std::string::npos) << line;
    }
    CHttpManager::destroyInstance();  // its kept connections would hold the server's stop
}

// Three kinds of bad answer are played in turn: one nobody asked for, one of the wrong type, and
// one without its token. The first two are dropped with a log line, and just the last ends the
// waiting login. User "fb-1" stays logged in throughout.
TEST_F(FacebookHandlerTest, ALoginAnswerThatCannotBeTrustedChangesNothing) {
    loginAnswered(userAnswer("fb-1"));
    listener.heard.clear();
    const size_t logs = logLines.size();

    // Nobody asked: ignored.
    javaAnswers("onLoginResult", Value(userAnswer("fb-evil")));
    javaAnswers("onLoginResult", Value(errorAnswer("Network down")));
    EXPECT_EQ(FacebookHandler::getLoginData().userId, "fb-1");
    EXPECT_TRUE(listener.heard.empty());
    // One line for the success and one for the failure: neither gets through without a login
    // waiting.
    EXPECT_EQ(countLogLines("without a login asked for"), 2u);

    // Asked, but not a dictionary: ignored; the login still waits for its answer.
    FacebookHandler::login(eFBLoginBehaviour::STANDARD);
    javaAnswers("onLoginResult", Value("userID=fb-evil"));
    EXPECT_EQ(countLogLines("not a dictionary"), 1u);
    // The text did not use up the request, so the next answer still belongs to it.
    EXPECT_TRUE(FacebookHandler::getInstance()->isLoginPending());

    // A success without the access token: a failure that keeps the login data.
    javaAnswers("onLoginResult", Value(ValueMap{{"userID", Value("fb-evil")}}));
    // The listeners hear a failure, with code 0 as the answer has none, although Java reported a
    // success.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"login error 0 Social login answer is incomplete"});
    EXPECT_EQ(FacebookHandler::getLoginData().userId, "fb-1");
    EXPECT_TRUE(FacebookHandler::isLoggedIn());
    EXPECT_FALSE(FacebookHandler::getInstance()->isLoginPending());
    EXPECT_GT(logLines.size(), logs);
}

TEST_F(FacebookHandlerTest, ALoginThatIsNeverAnsweredEndsAfterItsTimeOut) {
    std::vector<std::string> calls;
    // The callback is the flow's way to go on; it has to run even if Java stays silent.
    FacebookHandler::showFacebookLoginUI(scene, false, [&] { calls.push_back("flow"); });
    ASSERT_NE(loadingLayer(), nullptr);
    // The bridge drops a text that is not JSON: the native side never hears of it.
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(R"({"calling_method_name":"onLoginResult",)");
    // One second short of the limit, nothing may have ended yet. The two seconds after it lead one
    // past the limit, where the layer goes, the callback runs once and the listeners hear the
    // error.
    harness.stepSeconds(FacebookHandler::kLoginTimeoutSeconds - 1);
    EXPECT_NE(loadingLayer(), nullptr);
    EXPECT_TRUE(calls.empty());
    harness.stepSeconds(2);
    EXPECT_EQ(loadingLayer(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"flow"});
    EXPECT_EQ(listener.heard, std::vector<std::string>{"login error 0 Social login timed out"});
    EXPECT_FALSE(FacebookHandler::isLoggedIn());
    // A late answer reaches nobody.
    javaAnswers("onLoginResult", Value(userAnswer()));
    EXPECT_FALSE(FacebookHandler::isLoggedIn());
}

TEST_F(FacebookHandlerTest, AStatusAnswerSetsOnlyTheToken) {
    engine::testing::expectViolation([] { FacebookHandler::getUserFbID(); },
                                     "User not loged in to facebook. Should not ask for user id");
    // A kept login brings a token but no user data: the user counts as logged in while the id is
    // still empty. A full login answer fills it in with "fb-9".
    keptLogin();
    EXPECT_TRUE(FacebookHandler::isLoginStatusCheckDone());
    EXPECT_TRUE(FacebookHandler::isLoggedIn());
    EXPECT_EQ(FacebookHandler::getUserFbID(), "");
    // A status answer is not a login result, so the listeners hear nothing.
    EXPECT_TRUE(listener.heard.empty());
    loginAnswered(userAnswer("fb-9"));
    EXPECT_EQ(FacebookHandler::getUserFbID(), "fb-9");

    relaunch();
    start();
    // The check counts as done even when the answer holds no token; done and logged in are
    // separate states.
    javaAnswers("onLoginStatusResult", Value(ValueMap()));  // no kept login
    EXPECT_TRUE(FacebookHandler::isLoginStatusCheckDone());
    EXPECT_FALSE(FacebookHandler::isLoggedIn());
}

TEST_F(FacebookHandlerTest, ALogoutAnswerClearsTheSessionAndTellsTheListeners) {
    loginAnswered(userAnswer());
    listener.heard.clear();
    FacebookHandler::logout();
    EXPECT_EQ(sentToFacebook("logout").size(), 1u);
    EXPECT_TRUE(FacebookHandler::isLoggedIn()) << "only the answer logs out";
    javaAnswers("onLogoutResult", Value());
    EXPECT_FALSE(FacebookHandler::isLoggedIn());
    // A logout ends the session but keeps the address of the last login.
    EXPECT_EQ(FacebookHandler::getLoginData().email, "ann@example.invalid");
    EXPECT_EQ(listener.heard, std::vector<std::string>{"logout"});
}

// The caller's callback runs exactly once per ask: at once when there is no reason to ask,
// otherwise with the login answer.
TEST_F(FacebookHandlerTest, TheEmailPermissionAsksOnlyWhenNothingIsKnown) {
    const struct {
        const char* what;
        bool requestedBefore;
        bool loggedIn;
        bool emailKnown;
        bool asks;
    } cases[] = {
        {"already requested", true, true, false, false},
        {"logged out", false, false, false, false},
        {"address known", false, true, true, false},
        {"nothing known", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        start();
        if (c.emailKnown) {
            loginAnswered(userAnswer());
        } else if (c.loggedIn) {
            // Logs in with a token only, which is the way to be logged in while the address is
            // unknown.
            keptLogin();
        }
        // Has to come after the login above, whose answer sets this flag itself. The record is
        // cleared next, so that login's message is not counted as a request made here.
        store()->setBool(FacebookHandler::kEmailRequestedKey, c.requestedBefore);
        javaPart->clear();
        int called = 0;
        FacebookHandler::askEmailPermission([&] { ++called; });
        const auto logins = sentToFacebook("login");
        EXPECT_EQ(called, c.asks ? 0 : 1);
        ASSERT_EQ(logins.size(), c.asks ? 1u : 0u);
        if (!c.asks) {
            continue;
        }
        EXPECT_TRUE(emailRequested());
        EXPECT_EQ(NDKHelper::getJsonTextFromValue(logins[0].params),
                  R"({"behaviour":1,"forced":true,"ndkIdentifier":"ndk-receiver-module-Facebook"})");
        javaAnswers("onLoginResult", Value(userAnswer()));
        EXPECT_EQ(called, 1);
        // The callback was let go with the first answer, so the count stays at 1.
        javaAnswers("onLoginResult", Value(userAnswer()));
        EXPECT_EQ(called, 1);
        // The flag is now set, so this ask calls back at once without a new login: the count goes
        // from 1 to 2.
        FacebookHandler::askEmailPermission([&] { ++called; });
        EXPECT_EQ(called, 2) << "asked once per installation";
    }
}

// Whoever asked for the address waits for the callback, so a refusal must release it just as a
// success does. A later login must not run it a second time.
TEST_F(FacebookHandlerTest, AFailedOrCancelledEmailLoginStillReleasesItsCaller) {
    for (const char* text : {"Cancelled by user", "Permission denied"}) {
        SCOPED_TRACE(text);
        relaunch();
        start();
        keptLogin();
        // Set to false so that the ask really sends a login; with the flag set, the callback would
        // run at once and the check for 0 would fail.
        store()->setBool(FacebookHandler::kEmailRequestedKey, false);
        int called = 0;
        FacebookHandler::askEmailPermission([&] { ++called; });
        ASSERT_EQ(called, 0);
        javaAnswers("onLoginResult", Value(errorAnswer(text)));
        EXPECT_EQ(called, 1);
        loginAnswered(userAnswer());
        EXPECT_EQ(called, 1);
    }
}

TEST_F(FacebookHandlerTest, InviteAnswersReachTheListenersAsTheyCame) {
    FacebookHandler::showAppInviteDialog(sFBAppInviteData{"https://img.example.invalid/p.png",
                                                          "https://app.example.invalid", "Title", "Message"});
    const auto invites = sentToFacebook("showAppInviteDialog");
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(NDKHelper::getJsonTextFromValue(invites[0].params),
              R"({"appInviteMessage":"Message","appInvitePreviewImageURL":"https://img.example.invalid/p.png",)"
              R"("appInviteTitle":"Title","appLinkURL":"https://app.example.invalid",)"
              R"("ndkIdentifier":"ndk-receiver-module-Facebook"})");
    // An answer that is no dictionary is heard as a cancel. Of the numbers, 1 means completed and
    // 2 does not, and a missing gesture is heard as an empty text, which leaves the trailing
    // space.
    const struct {
        Value answer;
        const char* heard;
    } cases[] = {
        {Value("done"), "invite ok 0 cancel"},
        {Value(), "invite ok 0 cancel"},
        {Value(ValueMap{{"didComplete", Value(1)}, {"completionGesture", Value("post")}}), "invite ok 1 post"},
        {Value(ValueMap{{"didComplete", Value(2)}}), "invite ok 0 "},
        {Value(ValueMap{{"error", Value("No network")}, {"code", Value(5)}}), "invite error 5 No network"},
    };
    for (const auto& c : cases) {
        listener.heard.clear();
        javaAnswers("onAppInviteResult", c.answer);
        EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
    }
}

TEST_F(FacebookHandlerTest, APositiveMessengerAnswerIsFinal) {
    auto foreground = [this] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            FacebookHandler::kMessengerForegroundEvent);
    };
    // After a no, coming to the foreground asks again, hence the one message. After a yes, neither
    // a later no nor an empty answer changes the state, and the foreground event sends nothing
    // more, so the count is still 1.
    javaAnswers("onFBMessengerInstallStatusResult", Value(ValueMap{{"FBMessengerInstallStatus", Value(false)}}));
    foreground();
    EXPECT_EQ(sentToFacebook("FBMessengerInstallStatus").size(), 1u);
    javaAnswers("onFBMessengerInstallStatusResult", Value(ValueMap{{"FBMessengerInstallStatus", Value(true)}}));
    EXPECT_TRUE(FacebookHandler::isFBMessengerInstalled());
    javaAnswers("onFBMessengerInstallStatusResult", Value(ValueMap{{"FBMessengerInstallStatus", Value(false)}}));
    javaAnswers("onFBMessengerInstallStatusResult", Value(ValueMap()));
    foreground();
    EXPECT_TRUE(FacebookHandler::isFBMessengerInstalled());
    EXPECT_EQ(sentToFacebook("FBMessengerInstallStatus").size(), 1u);
}

TEST_F(FacebookHandlerTest, ListenersAreToldOnceAndMayLeaveWhileTold) {
    socialtest::HeardListener second;
    socialtest::HeardListener third;
    FacebookHandler::addListener(&listener);  // a second time: still once
    FacebookHandler::addListener(&second);
    FacebookHandler::addListener(&third);
    FacebookHandler::removeListener(nullptr);
    // Runs while the listeners are being told. The third, registered after the one that leaves,
    // must still hear this login.
    second.also = [&second] { FacebookHandler::removeListener(&second); };
    loginAnswered(userAnswer());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"login ok fb-1"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"login ok fb-1"});
    EXPECT_EQ(third.heard, std::vector<std::string>{"login ok fb-1"});
    loginAnswered(userAnswer());
    // From the second login on, the one that left hears nothing: one line for it, two for the
    // third.
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(third.heard.size(), 2u);
    // The third is a local and would leave a dangling pointer in the list. What remains also shows
    // that the doubly added listener is held once.
    FacebookHandler::removeListener(&third);
    EXPECT_EQ(FacebookHandler::getListeners(), std::vector<IFacebookListener*>{&listener});
}

TEST_F(FacebookHandlerTest, OfflineNothingIsSentAndTheConnectionErrorIsShownOnThePopupLayer) {
    setOnline(false);
    std::vector<std::string> calls;
    // Offline, the popup takes the place of the request and the loading layer. The callback waits
    // until the player closes it, so the flow does not run on behind the message.
    FacebookHandler::showFacebookLoginUI(scene, false, [&] { calls.push_back("flow"); });
    EXPECT_TRUE(sentToFacebook("login").empty());
    EXPECT_EQ(loadingLayer(), nullptr);
    const auto popups = shown<NormalPopup>(popupLayer);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(textIn(popups[0], "txtTitle"), "No connection");
    EXPECT_EQ(textIn(popups[0], "txtDescription"), "Connect to the internet to log in with Facebook.");
    EXPECT_TRUE(calls.empty());
    closeWithBack();
    EXPECT_EQ(calls, std::vector<std::string>{"flow"});

    // The flow stays: a later login that succeeds still ends it with its success popup.
    setOnline(true);
    loginAnswered(userAnswer());
    EXPECT_EQ(shown<CollectPopup>(scene).size(), 1u);
}

}  // namespace
