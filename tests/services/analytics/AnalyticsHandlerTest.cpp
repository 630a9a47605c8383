#include <algorithm>
#include <set>

#include "AnalyticsTestSupport.h"
#include "core/SingletonRegistry.h"
#include "platform/JavaMessage.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/GameAnalyticsHandler.h"
#include "social/FacebookHandler.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace ga_test {
namespace {

constexpr const char* kFacebook = "ndk-receiver-module-Facebook";
constexpr const char* kAnalytics = "ndk-receiver-analytics-module";

// Values compared by their JSON text (keys sorted), as the Java part reads them: an integer is an
// integer whatever width the decoder chose for it.
std::string json(const Value& value) { return NDKHelper::getJsonTextFromValue(value); }
std::string json(const ValueMap& map) { return json(Value(map)); }

// Builds the forwarder to Facebook and the delegate anew for each test, so nothing registered on
// the handler carries over from one test to the next.
class AnalyticsHandlerTest : public AnalyticsTest {
protected:
    AnalyticsHandlerTest() : delegate(std::make_shared<FakeEngineDelegate>()) {
        // This already creates the AnalyticsHandler instance, before any test body runs. Without
        // the forwarder the tests that expect Facebook messages would see none.
        FacebookHandler::forwardAnalyticsAppEvents();
    }
    ~AnalyticsHandlerTest() override {
        // Members are destroyed after this body, so the delegate is still alive while the
        // singletons go. The base destructor makes the same call again later.
        SingletonRegistry::destroyAll();
    }

    // Tests that need to see the start-up messages, or that change the device first, call
    // AnalyticsHandler::initialize directly instead. A failed ASSERT_TRUE in here only leaves this
    // helper; the test body itself goes on.
    void initialize() {
        AnalyticsHandler::initialize(delegate);
        ASSERT_TRUE(pump([this] { return gaIdle(); }));
        javaPart->clear();
    }
    // No client counts as idle, so a wait ends at once when GameAnalytics was not created.
    bool gaIdle() const {
        GameAnalyticsHandler* client = AnalyticsHandler::getInstance()->getGameAnalytics();
        return client == nullptr || client->getPendingRequestCount() == 0;
    }
    bool settle() { return pump([this] { return gaIdle(); }); }

    // Method names of the messages to one receiver, in order.
    std::vector<std::string> methodsTo(const std::string& receiver) const {
        std::vector<std::string> methods;
        for (const auto& message : javaPart->messagesTo(receiver)) methods.push_back(message.method);
        return methods;
    }
    // Keeps the order across receivers, which methodsTo() cannot show. An entry is the receiver, a
    // space and the method.
    std::vector<std::string> allMethods() const {
        std::vector<std::string> methods;
        for (const auto& message : javaPart->messages()) methods.push_back(message.receiver + " " + message.method);
        return methods;
    }
    // The parameters of the only message of that name, without the receiver member.
    ValueMap only(const std::string& method) const {
        // The search is by method name over all receivers, so a test that posts twice has to clear
        // the recorder in between.
        const auto messages = javaPart->messagesNamed(method);
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a
        // failed count the result is an empty map for no message, or the last message for several.
        EXPECT_EQ(messages.size(), 1u) << method;
        if (messages.empty()) return {};
        ValueMap params = messages.back().params.asValueMap();
        params.erase("ndkIdentifier");
        return params;
    }
    // The level is the delegate's star count, not getCurrentPlayingLevel(). The figures are read
    // at the call, so a test that changes the delegate must ask again for the new context.
    ValueMap playerContext() const {
        return ValueMap{{"userXP", Value(delegate->xp)}, {"userLevel", Value(int64_t{delegate->stars})}};
    }

    std::shared_ptr<FakeEngineDelegate> delegate;
};

// ---- Before initialize ---------------------------------------------------------------------------

TEST_F(AnalyticsHandlerTest, BeforeInitializeOnlyTheUngatedDestinationsHearAnything) {
    // Nine gated and ungated calls are made before any initialize, to show which of them get
    // through.
    AnalyticsHandler::postCustomEvent("Spin", "1", true);
    AnalyticsHandler::postCustomEvent("Shop", std::map<std::string, std::string>{{"Open", "1"}}, true);
    AnalyticsHandler::Params purchase{{"event_name", Value("purchase")}, {"amount", Value(0.99)}};
    AnalyticsHandler::postPurchaseEvent(purchase, true);
    AnalyticsHandler::postGeneralEvent("general");
    AnalyticsHandler::postUIEvent("a", "b", "c", "d");
    AnalyticsHandler::postRewardEvent("bonus", {Reward{Currency::COINS, 5}});
    AnalyticsHandler::postErrorEvent({{"message", "m"}}, true);
    AnalyticsHandler::startGameAnalyticsSession();
    AnalyticsHandler::endGameAnalyticsSession();
    EXPECT_FALSE(AnalyticsHandler::getInstance()->isInitialized());
    // The overload decides the Facebook method: a single value gives logCustomEvent and a map
    // gives postCustomEvent. The purchase adds logPurchase, and the other six calls leave no
    // message for this receiver.
    EXPECT_EQ(methodsTo(kFacebook), (std::vector<std::string>{"logCustomEvent", "postCustomEvent", "logPurchase"}));
    EXPECT_TRUE(methodsTo(kAnalytics).empty());

    // These three go to the same receiver that has just been found empty, so it is the kind of
    // call that is gated and not the receiver.
    AnalyticsHandler::postCrashlyticsCustomLog("line");
    AnalyticsHandler::setCrashlyticsCustomKey("k", "v");
    AnalyticsHandler::postNonFatalError({{"reason", Value("r")}});
    EXPECT_EQ(methodsTo(kAnalytics),
              (std::vector<std::string>{"_postCrashlyticsCustomLog", "_setCrashlyticsCustomKey", "_postNonFatalError"}));
    EXPECT_EQ(only("_postNonFatalError"), (ValueMap{{"reason", Value("r")}}));

    // Gives a request started by mistake the time to arrive; checked at once, the count could be
    // zero merely because nothing had been sent yet.
    http_test::pumpFor(harness, 0.2);
    EXPECT_EQ(standIn.requestCount(), 0);
    EXPECT_FALSE(http_test::fileExists(databasePath()));
}

// ---- Life cycle ----------------------------------------------------------------------------------

TEST_F(AnalyticsHandlerTest, InitializeAnnouncesItselfAndStartsGameAnalyticsWithTheDeviceId) {
    // Called directly, because the fixture's initialize() would clear the announcement that is
    // checked next.
    AnalyticsHandler::initialize(delegate);
    const auto game = javaPart->messagesTo("ndk-receiver-game");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].method, "initializeAnalytics");
    // The receiver's own name is the only parameter; the announcement carries no other data.
    EXPECT_EQ(game[0].params, Value(ValueMap{{"ndkIdentifier", Value("ndk-receiver-game")}}));
    ASSERT_TRUE(AnalyticsHandler::getInstance()->isInitialized());
    ASSERT_TRUE(settle());
    EXPECT_EQ(standIn.receivedAt("init").size(), 1u);
    // One user event marks the started session, and its user_id is the identifier that
    // AnalyticsTest gave the device.
    const auto users = standIn.eventsOf("user");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].value.asValueMap().at("user_id").asString(), "device-1");

    // A second initialize keeps the one client and replaces the delegate.
    auto other = std::make_shared<FakeEngineDelegate>();
    other->stars = 99;
    GameAnalyticsHandler* client = AnalyticsHandler::getInstance()->getGameAnalytics();
    AnalyticsHandler::initialize(other);
    EXPECT_EQ(AnalyticsHandler::getInstance()->getGameAnalytics(), client);
    javaPart->clear();
    AnalyticsHandler::postGeneralEvent("g");
    // The first delegate has 7 stars, so 99 can only come from the second one.
    EXPECT_EQ(only("_postDeltaDNAEvent").at("eventParams").asValueMap().at("userLevel").asInt64(), 99);
    ASSERT_TRUE(settle());
    // Still one after another settle(): the second initialize sent no further init request.
    EXPECT_EQ(standIn.receivedAt("init").size(), 1u);
}

TEST_F(AnalyticsHandlerTest, SessionsStartAndEndThroughTheDispatcher) {
    initialize();
    // With sendNow false the event waits in the queue. No other call asks for it to be sent, so
    // its arrival below shows that ending the session also delivers what was queued.
    AnalyticsHandler::postCustomEvent("Queued", "1", false);
    AnalyticsHandler::endGameAnalyticsSession();
    ASSERT_TRUE(settle());
    EXPECT_EQ(standIn.eventsOf("session_end").size(), 1u);
    EXPECT_EQ(standIn.eventsOf("design").size(), 1u);
    AnalyticsHandler::startGameAnalyticsSession();
    ASSERT_TRUE(settle());
    EXPECT_EQ(standIn.eventsOf("user").size(), 2u);
}

TEST_F(AnalyticsHandlerTest, WithoutADeviceIdTheClientExistsButSendsNothing) {
    // Only the identifier is changed in a copy of the current settings. The phone stays online, so
    // the missing requests below cannot be put down to the connection.
    platform::DeviceSettings device = platform::Device::settings();
    device.uniqueIdentifier = "";
    platform::Device::setSettings(device);
    AnalyticsHandler::initialize(delegate);
    EXPECT_TRUE(AnalyticsHandler::getInstance()->isInitialized());
    // The client object exists but has not started. The calls that follow must therefore cope with
    // a client in that state, session end and start included.
    EXPECT_FALSE(AnalyticsHandler::getInstance()->getGameAnalytics()->isStarted());

    AnalyticsHandler::postCustomEvent("Spin", "1", true);
    AnalyticsHandler::postCustomEvent("Later", "1", false);
    AnalyticsHandler::Params purchase{{"event_name", Value("purchase")}, {"amount", Value(1.99)}};
    AnalyticsHandler::postPurchaseEvent(purchase, true);
    AnalyticsHandler::postErrorEvent({{"message", "m"}}, true);
    AnalyticsHandler::endGameAnalyticsSession();
    AnalyticsHandler::startGameAnalyticsSession();
    http_test::pumpFor(harness, 0.3);
    EXPECT_EQ(standIn.requestCount(), 0);
    EXPECT_FALSE(http_test::fileExists(databasePath()));
    // The other services still count it as set up.
    EXPECT_EQ(methodsTo(kAnalytics), (std::vector<std::string>{"postCustomEvent", "postCustomEvent",
                                                                "postAppsFlyerPurchaseEvent"}));
}

TEST_F(AnalyticsHandlerTest, DestroyingTheInstanceRemovesItsBridgeSelector) {
    AnalyticsHandler::destroyInstance();  // the fixture's, which carries the app-event forwarder
    // Counted while no instance exists. With the fixture's instance still there, getInstance()
    // would return it and the count would not rise.
    const size_t before = NDKHelper::getSelectorCount();
    AnalyticsHandler::getInstance();
    EXPECT_EQ(NDKHelper::getSelectorCount(), before + 1);
    AnalyticsHandler::destroyInstance();
    EXPECT_EQ(NDKHelper::getSelectorCount(), before);
}

// ---- Custom, business and purchase events --------------------------------------------------------

TEST_F(AnalyticsHandlerTest, CustomEventsGoToAllThreeDestinations) {
    initialize();
    AnalyticsHandler::postCustomEvent("Spin", "1", true);
    // The analytics module is told before Facebook, and the exact list also proves that there is
    // no third message.
    EXPECT_EQ(allMethods(), (std::vector<std::string>{std::string(kAnalytics) + " postCustomEvent",
                                                      std::string(kFacebook) + " logCustomEvent"}));
    // A single value becomes a map of one entry whose key is the event name again, so Spin with
    // value 1 arrives as eventParams {Spin: 1}. Facebook gets the same two texts as a name and a
    // value.
    EXPECT_EQ(only("postCustomEvent"),
              (ValueMap{{"eventName", Value("Spin")}, {"eventParams", Value(ValueMap{{"Spin", Value("1")}})}}));
    EXPECT_EQ(only("logCustomEvent"), (ValueMap{{"event_name", Value("Spin")}, {"event_value", Value("1")}}));

    javaPart->clear();
    // In the map form both receivers get every entry, but under different member names:
    // eventParams for the analytics module and event_params for Facebook.
    const std::map<std::string, std::string> params{{"a", "1"}, {"b", "two"}, {"c", "3"}};
    AnalyticsHandler::postCustomEvent("Shop", params, true);
    const ValueMap strings{{"a", Value("1")}, {"b", Value("two")}, {"c", Value("3")}};
    const auto messages = javaPart->messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].receiver, kAnalytics);
    EXPECT_EQ(messages[0].params.asValueMap().at("eventParams"), Value(strings));
    EXPECT_EQ(messages[1].receiver, kFacebook);
    EXPECT_EQ(messages[1].method, "postCustomEvent");
    EXPECT_EQ(messages[1].params.asValueMap().at("event_params"), Value(strings));

    ASSERT_TRUE(settle());
    // Collected in a set, so arrival order and repeated ids do not matter; how many design events
    // came is not checked here.
    std::set<std::string> ids;
    for (const JsonNode& event : standIn.eventsOf("design")) ids.insert(event.value.asValueMap().at("event_id").asString());
    // The id from the map is the event name and the first key joined by a colon. Keys b and c
    // appear in no id.
    EXPECT_EQ(ids, (std::set<std::string>{"Spin", "Shop:a"}));
}

TEST_F(AnalyticsHandlerTest, ABusinessEventWithoutANameGetsAnEmptyOne) {
    initialize();
    // Passed by reference and written to: the handler adds the missing event_name to the caller's
    // own map, which is why the checks look at params as well as at the message.
    AnalyticsHandler::Params params{{"amount", Value(3)}};
    AnalyticsHandler::postBusinessEvent(params, true);
    ASSERT_EQ(params.count("event_name"), 1u);
    EXPECT_EQ(params.at("event_name"), Value(""));
    const ValueMap sent = only("postCustomEvent");
    EXPECT_EQ(sent.at("eventName"), Value(""));
    EXPECT_EQ(json(sent.at("eventParams")), R"({"amount":3,"event_name":""})");
    EXPECT_TRUE(methodsTo(kFacebook).empty()) << "no app event for an unknown name";

    javaPart->clear();
    // The event name selects the Facebook method: level_achieved leads to logLevelAchieved,
    // whereas the empty name above led to none.
    AnalyticsHandler::Params level{{"event_name", Value("level_achieved")}, {"level", Value(5)}};
    AnalyticsHandler::postBusinessEvent(level, true);
    EXPECT_EQ(methodsTo(kFacebook), (std::vector<std::string>{"logLevelAchieved"}));
    EXPECT_EQ(json(only("logLevelAchieved")), R"({"event_name":"level_achieved","level":5})");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(standIn.eventsOf("business").empty()) << "business events are not GameAnalytics events";
}

TEST_F(AnalyticsHandlerTest, PurchasesGoToFacebookThenGameAnalyticsThenAppsFlyer) {
    initialize();
    // Queued (sendNow false), the GameAnalytics event is in the database the moment it is made.
    std::vector<std::string> order;
    // The callback runs as each message is recorded and reads the database at that moment, which
    // turns the order of the three destinations into something that can be compared.
    javaPart->setOnMessage([this, &order](const platform::RecordingJavaPart::Message& message) {
        size_t stored = 0;
        // Each call of rows() opens the file afresh, so the count is what is stored right now. It
        // is 0 when Facebook is told and 1 when AppsFlyer is told, which places GameAnalytics
        // between them.
        for (const StoredRow& row : rows()) {
            for (const std::string& category : storedCategories(row)) stored += category == "business" ? 1 : 0;
        }
        order.push_back(message.method + " after " + std::to_string(stored) + " business");
    });
    AnalyticsHandler::Params params{{"event_name", Value("purchase")}, {"amount", Value(4.99)},
                                    {"currency", Value("USD")}};
    AnalyticsHandler::postPurchaseEvent(params, false);
    // The callback holds a reference to the local order, while the recorder outlives this test
    // body. It has to be removed before order goes out of scope.
    javaPart->setOnMessage({});
    EXPECT_EQ(order, (std::vector<std::string>{"logPurchase after 0 business", "postAppsFlyerPurchaseEvent after 1 business"}));
    EXPECT_EQ(only("postAppsFlyerPurchaseEvent"),
              (ValueMap{{"event_name", Value("purchase")}, {"amount", Value(4.99)}, {"currency", Value("USD")}}));
    EXPECT_EQ(params.at("amount"), Value(4.99)) << "the caller's map keeps its price";

    AnalyticsHandler::endGameAnalyticsSession();
    ASSERT_TRUE(settle());
    const auto business = standIn.eventsOf("business");
    ASSERT_EQ(business.size(), 1u);
    // GameAnalytics gets the price as a whole number of hundredths: 4.99 becomes 499. The
    // conversion must stay out of the caller's map, because AppsFlyer is served from it afterwards
    // and expects 4.99.
    EXPECT_EQ(business[0].value.asValueMap().at("amount"), Value(int64_t{499}));
    EXPECT_EQ(business[0].value.asValueMap().at("currency").asString(), "USD");
}

TEST_F(AnalyticsHandlerTest, ErrorEventsReachOnlyGameAnalytics) {
    initialize();
    AnalyticsHandler::postErrorEvent({{"severity", "warning"}, {"message", "disk"}}, true);
    EXPECT_TRUE(javaPart->messages().empty());
    ASSERT_TRUE(settle());
    const auto errors = standIn.eventsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].value.asValueMap().at("message").asString(), "disk");
    // An event that was sent is kept in the handler's record too, so the record already holds one
    // entry before the loop.
    ASSERT_EQ(AnalyticsHandler::getInstance()->getPostedErrorEvents().size(), 1u);

    // With N for the record size, N + 5 more events make N + 6 in all. The record stays at N
    // entries, and the newest, numbered N + 4, is at the back, so the oldest were dropped.
    for (size_t i = 0; i < AnalyticsHandler::kErrorEventRecordSize + 5; ++i) {
        AnalyticsHandler::postErrorEvent({{"message", std::to_string(i)}}, false);
    }
    const auto& record = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    EXPECT_EQ(record.size(), AnalyticsHandler::kErrorEventRecordSize);
    EXPECT_EQ(record.back().fields.at("message"), std::to_string(AnalyticsHandler::kErrorEventRecordSize + 4));
}

// ---- DeltaDNA events -----------------------------------------------------------------------------

TEST_F(AnalyticsHandlerTest, GeneralAndUiEventsCarryThePlayerContextReadAtTheCall) {
    initialize();
    AnalyticsHandler::postGeneralEvent("plain");
    EXPECT_EQ(json(only("_postDeltaDNAEvent")),
              json(ValueMap{{"eventName", Value("plain")}, {"eventParams", Value(playerContext())}}));

    javaPart->clear();
    // Changed after initialize(), to show that the handler asks the delegate at each event and
    // keeps no copy from the start.
    delegate->xp = 99.25;
    delegate->stars = 12;
    // The stale userXP is a text that must be overwritten by 99.25, while extra has to survive
    // untouched.
    AnalyticsHandler::Params params{{"userXP", Value("stale")}, {"extra", Value("x")}};
    AnalyticsHandler::postGeneralEvent("with", params);
    EXPECT_EQ(params, (AnalyticsHandler::Params{{"userXP", Value(99.25)}, {"userLevel", Value(12)},
                                                {"extra", Value("x")}}))
        << "the caller's map gets the context";
    ValueMap expected = playerContext();
    expected["extra"] = Value("x");
    EXPECT_EQ(json(only("_postDeltaDNAEvent").at("eventParams")), json(expected));

    javaPart->clear();
    // The four texts land in UIName, UILocation, UIType and UIAction in that order; four different
    // values make a swapped pair visible.
    AnalyticsHandler::postUIEvent("SpinButton", "HUD", "Button", "Tap");
    expected = playerContext();
    expected.insert({{"UIName", Value("SpinButton")}, {"UILocation", Value("HUD")}, {"UIType", Value("Button")},
                     {"UIAction", Value("Tap")}});
    EXPECT_EQ(json(only("_postDeltaDNAEvent")),
              json(ValueMap{{"eventName", Value("uiInteraction")}, {"eventParams", Value(expected)}}));
}

TEST_F(AnalyticsHandlerTest, RewardProductsNameEachCurrencyAndKeepExactAmounts) {
    initialize();
    // Five thousand million does not fit in 32 bits, so a narrowed amount would show. The value 2
    // is given the DEFAULT name and type, and the negative amount must pass through with its sign.
    AnalyticsHandler::postRewardEvent("dailyBonus", {Reward{Currency::COINS, 5000000000LL},
                                                     Reward{Currency::GEMS, 3},
                                                     Reward{static_cast<Currency>(2), -7}});
    const ValueMap sent = only("_postDeltaDNAEvent");
    // In this overload the event name is fixed and the caller's text goes to rewardName. In the
    // overload with a map, used below, the text is the event name itself and rewardName is absent.
    EXPECT_EQ(sent.at("eventName"), Value("bonusCollected"));
    EXPECT_EQ(sent.at("rewardName"), Value("dailyBonus"));
    EXPECT_EQ(json(sent.at("eventParams")), json(playerContext()));
    // The type is derived from the currency: COINS is GRIND and GEMS is PREMIUM_GRIND.
    const auto product = [](int64_t amount, const char* name, const char* type) {
        return Value(ValueMap{{"virtualCurrencyAmount", Value(amount)},
                              {"virtualCurrencyName", Value(name)},
                              {"virtualCurrencyType", Value(type)}});
    };
    EXPECT_EQ(json(sent.at("rewardProducts")),
              json(ValueVector{product(5000000000LL, "COINS", "GRIND"), product(3, "GEMS", "PREMIUM_GRIND"),
                                product(-7, "DEFAULT", "DEFAULT")}));

    javaPart->clear();
    AnalyticsHandler::Params params{{"level", Value(4)}};
    AnalyticsHandler::postRewardEvent("levelUp", params, {});
    EXPECT_EQ(params.count("userXP"), 1u);
    const ValueMap withMap = only("_postDeltaDNAEvent");
    EXPECT_EQ(withMap.at("eventName"), Value("levelUp"));
    EXPECT_EQ(withMap.count("rewardName"), 0u);
    // No rewards give an empty list; the member itself is still sent.
    EXPECT_EQ(json(withMap.at("rewardProducts")), "[]");
}

TEST_F(AnalyticsHandlerTest, TheJavaPartsGeneralEventGoesOutUnchanged) {
    AnalyticsHandler::getInstance();  // not initialized: this route is not gated
    const ValueMap params{{"eventName", Value("javaEvent")},
                          {"eventParams", Value(ValueMap{{"n", Value(1)}, {"s", Value("x")}})}};
    // Enters through the native function that the Java part calls, with the call encoded as text,
    // so decoding and the lookup of the selector by name are exercised too.
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(
        platform::encodeNativeCall("postGeneralEvent", Value(params)).c_str());
    // One frame runs before the check, so that a call waiting for the engine's loop has had its
    // turn.
    harness.step();
    const auto sent = javaPart->messagesNamed("_postDeltaDNAEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].receiver, kAnalytics);
    ValueMap received = sent[0].params.asValueMap();
    received.erase("ndkIdentifier");
    EXPECT_EQ(json(received), json(params));

    // Parameters that are no map have no message form: dropped, with a warning.
    LogCapture log;
    javaPart->clear();
    // Called directly on the instance with a bare number in place of a map, leaving out the
    // encoding step.
    AnalyticsHandler::getInstance()->_postGeneralEvent(nullptr, Value(5));
    EXPECT_TRUE(javaPart->messages().empty());
    EXPECT_TRUE(log.anyContains("postGeneralEvent"));
}

}  // namespace
}  // namespace ga_test
