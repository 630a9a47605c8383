/*
 * Drives the login flow through its popups on a test scene, with scripted answers in place of the
 * Java part, and checks what the player sees and in which order things happen. flow() starts a
 * login flow, javaAnswers() or keptLogin() supplies the outcome, and closeWithBack() dismisses the
 * resulting popup. Both the flow's callback and the credit event append to one shared list, so a
 * single comparison covers order, amount and number of calls. The module must have been started
 * before a flow is shown, which the fixture does on construction and restartWith() repeats with
 * other settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FacebookTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/NormalPopup.h"
#include "commonui/popups/ConnectPopup.h"
#include "core/EventNames.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookManager.h"

namespace {

using socialtest::errorAnswer;
using socialtest::userAnswer;
using socialtest::Value;
using socialtest::ValueMap;

// The login flow on the test's scene, with the shell's credit event and the flow's callback
// written into one list, in order.
class FacebookLoginUITest : public socialtest::FacebookTest {
protected:
    FacebookLoginUITest() {
        start();
        credits = engine::CustomEventListener::create(EventNames::REWARD_CREDITS_NOTIFICATION, [this](engine::CustomEvent* event) {
            // The amount travels in the user data pointer itself, not in memory it points to, so
            // it is cast back rather than dereferenced. The suffix records whether the incentive
            // was already marked as delivered at the moment the event arrived.
            const auto amount = static_cast<int32_t>(reinterpret_cast<intptr_t>(event->getUserData()));
            steps.push_back("credits " + std::to_string(amount) + (delivered() ? " (delivered)" : ""));
        });
        dispatcher()->addEventListenerWithFixedPriority(credits, 1);
    }
    // The listener captures the fixture, so it has to leave the dispatcher before the fixture's
    // members are destroyed.
    ~FacebookLoginUITest() override { dispatcher()->removeEventListener(credits); }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static bool delivered() { return FacebookHandler::getInstance()->getFacebookManager()->isIncentiveDelivered(); }
    void flow(bool showConnectOffer) {
        FacebookHandler::showFacebookLoginUI(scene, showConnectOffer, [this] { steps.push_back("callback"); });
    }
    // The registration app events sent to the social module.
    std::vector<std::string> registrations() const {
        std::vector<std::string> found;
        for (const auto& message : sentToFacebook("logCompleteRegistration")) {
            // Comparing the parameters as JSON text covers every field at once, including any
            // unexpected extra one.
            found.push_back(NDKHelper::getJsonTextFromValue(message.params));
        }
        return found;
    }
    // The settings file is written before start() because the module reads it only during
    // start-up.
    void restartWith(const ValueMap& settings) {
        relaunch();
        cachedSettings(settings);
        start();
    }

    std::vector<std::string> steps;
    engine::EventListener* credits = nullptr;
};

TEST_F(FacebookLoginUITest, AnIncentivisedLoginShowsTheCollectPopupAndPaysOnceWhenItCloses) {
    flow(false);
    ASSERT_NE(loadingLayer(), nullptr);
    EXPECT_EQ(sentToFacebook("login").size(), 1u);
    javaAnswers("onLoginResult", Value(userAnswer()));
    EXPECT_EQ(loadingLayer(), nullptr);
    const auto collect = shown<CollectPopup>(scene);
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(collect[0]->getPopupData(),
              (CollectPopup::PopupData{localized("FACEBOOK/LOGIN_SUCCESS/TITLE2"),
                                       localized("FACEBOOK/LOGIN_SUCCESS/MESSAGE"), 25000, Currency::COINS}));
    EXPECT_EQ(collect[0]->getPopupData().description, "Thanks for connecting! Here are your free coins.");
    // An open popup has neither run the callback nor paid; both wait until it closes.
    EXPECT_TRUE(steps.empty());

    closeWithBack();
    // The missing "(delivered)" suffix shows that the credit event goes out before the incentive
    // is marked, while the next check shows the mark is set afterwards.
    EXPECT_EQ(steps, (std::vector<std::string>{"callback", "credits 25000"}));
    EXPECT_TRUE(delivered());

    // A second flow: the plain popup, nothing paid.
    steps.clear();
    flow(false);
    EXPECT_TRUE(shown<CollectPopup>(scene).empty());
    const auto plain = shown<NormalPopup>(scene);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(textIn(plain[0], "txtDescription"), localized("FACEBOOK/LOGIN_SUCCESS/MESSAGE2"));
    closeWithBack();
    EXPECT_EQ(steps, std::vector<std::string>{"callback"});
    EXPECT_EQ(sentToFacebook("login").size(), 1u) << "already logged in: no second login";
}

// A kept login leads straight to the popup. The callback marks the incentive as delivered, after
// which the manager reports a reward of 0, so the 25000 still paid can only come from a value read
// before the callback ran.
TEST_F(FacebookLoginUITest, TheRewardPaidIsTheOneReadBeforeTheCallbackRuns) {
    keptLogin();
    FacebookHandler::showFacebookLoginUI(scene, false, [this] {
        steps.push_back("callback");
        FacebookHandler::getInstance()->getFacebookManager()->markIncentiveDelivered();
    });
    closeWithBack();
    EXPECT_EQ(steps, (std::vector<std::string>{"callback", "credits 25000 (delivered)"}));
}

TEST_F(FacebookLoginUITest, WithoutAPositiveRewardTheLoginIsPlainAndPaysNothing) {
    for (int reward : {0, -100}) {
        SCOPED_TRACE(reward);
        // The incentive flag stays on, so the reward of 0 or -100 is the only thing that makes
        // this login plain.
        restartWith(settingsOf(true, reward));
        steps.clear();
        keptLogin();
        flow(false);
        EXPECT_TRUE(shown<CollectPopup>(scene).empty());
        ASSERT_EQ(shown<NormalPopup>(scene).size(), 1u);
        closeWithBack();
        EXPECT_EQ(steps, std::vector<std::string>{"callback"});
        EXPECT_FALSE(delivered());
    }
}

// The first flow ends in the collect popup and the second in the plain one, yet both send the same
// event: registration is counted per success popup, not per player or per payment.
TEST_F(FacebookLoginUITest, EverySuccessUISendsTheRegistrationToTheSocialModuleOnly) {
    keptLogin();
    flow(false);
    closeWithBack();
    flow(false);
    closeWithBack();
    const std::string event =
        R"({"event_name":"complete_registration","ndkIdentifier":"ndk-receiver-module-Facebook","registration_method":"Facebook"})";
    EXPECT_EQ(registrations(), (std::vector<std::string>{event, event}));
    for (const std::string& name : analyticsEvents()) {
        EXPECT_NE(name, "complete_registration");
    }
}

TEST_F(FacebookLoginUITest, TheConnectOfferLeadsToTheLoginOrEndsTheFlowOnce) {
    flow(true);
    auto offers = shown<ConnectPopup>(scene);
    ASSERT_EQ(offers.size(), 1u);
    closeWithBack();  // declined
    EXPECT_EQ(steps, std::vector<std::string>{"callback"});
    EXPECT_TRUE(sentToFacebook("login").empty());
    // Nothing is kept: a later success without a flow shows nothing.
    loginAnswered(userAnswer());
    EXPECT_TRUE(shown<CollectPopup>(scene).empty());
    EXPECT_TRUE(shown<NormalPopup>(scene).empty());
    EXPECT_EQ(steps.size(), 1u);

    // The login above succeeded, and a logged-in player needs no second login, so the accepted
    // offer is tried after a fresh start.
    relaunch();
    start();
    steps.clear();
    flow(true);
    offers = shown<ConnectPopup>(scene);
    ASSERT_EQ(offers.size(), 1u);
    // Steps past the popup's appearing before the tap; the steps after the tap cover its
    // disappearing, and only then are the loading layer and the login expected.
    harness.step(adstest::kAppearSteps + 1);
    ASSERT_TRUE(harness.tap(harness.find("**/btnFacebook", offers[0])));
    harness.step(adstest::kDisappearSteps + 2);
    EXPECT_NE(loadingLayer(), nullptr);
    // start() clears the recorded messages, so the login sent before the relaunch is not counted
    // here.
    EXPECT_EQ(sentToFacebook("login").size(), 1u);
}

// A failure runs the callback but does not use up the flow. The later successful login, asked for
// without a new flow() call, therefore still shows the collect popup.
TEST_F(FacebookLoginUITest, AFailedLoginCallsTheCallbackAndKeepsTheFlow) {
    flow(false);
    javaAnswers("onLoginResult", Value(errorAnswer("Cancelled by user")));
    EXPECT_EQ(loadingLayer(), nullptr);
    EXPECT_EQ(steps, std::vector<std::string>{"callback"});
    EXPECT_TRUE(shown<CollectPopup>(scene).empty());
    loginAnswered(userAnswer());
    EXPECT_EQ(shown<CollectPopup>(scene).size(), 1u) << "the flow was still stored";
}

TEST_F(FacebookLoginUITest, ASecondFlowWhileOneWaitsKeepsTheShownLoadingLayer) {
    flow(false);
    CommonLoadingLayer* first = loadingLayer();
    ASSERT_NE(first, nullptr);
    flow(false);
    EXPECT_EQ(shown<CommonLoadingLayer>(scene).size(), 1u);
    // One failed answer for each flow() call; the layer is expected to be gone once both have
    // arrived.
    javaAnswers("onLoginResult", Value(errorAnswer("Network down")));
    javaAnswers("onLoginResult", Value(errorAnswer("Network down")));
    EXPECT_TRUE(shown<CommonLoadingLayer>(scene).empty());
}

// Here the login result answers the email permission request. Its own callback is released once,
// while the popup and the registration event, which belong to a login flow, stay away.
TEST_F(FacebookLoginUITest, ASuccessWithoutAFlowShowsNothing) {
    keptLogin();
    int released = 0;
    FacebookHandler::askEmailPermission([&] { ++released; });
    javaAnswers("onLoginResult", Value(userAnswer()));
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(shown<CollectPopup>(scene).empty());
    EXPECT_TRUE(shown<NormalPopup>(scene).empty());
    EXPECT_TRUE(registrations().empty());
}

// The flow hangs on a screen of its own, removed before the answer comes. The callback must still
// run so that the caller is not left waiting, but with no popup to collect from, nothing is paid
// and the incentive stays undelivered.
TEST_F(FacebookLoginUITest, AFlowWhoseScreenWentEndsWithoutAPopup) {
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    FacebookHandler::showFacebookLoginUI(screen, false, [this] { steps.push_back("callback"); });
    screen->removeFromParent();
    harness.step();
    javaAnswers("onLoginResult", Value(userAnswer()));
    EXPECT_EQ(steps, std::vector<std::string>{"callback"});
    EXPECT_FALSE(delivered());
}

}  // namespace
