#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "AnalyticsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/GameAnalyticsHandler.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace ga_test {
namespace {

class GameAnalyticsHandlerTest : public AnalyticsTest {
protected:
    GameAnalyticsHandlerTest() = default;
    explicit GameAnalyticsHandlerTest(engine::testing::HarnessOptions options) : AnalyticsTest(std::move(options)) {}
    // The HTTP manager goes first, while the client its requests belong to still exists. This body
    // runs before the base class is torn down, so both are gone by then.
    ~GameAnalyticsHandlerTest() override {
        CHttpManager::destroyInstance();
        client.reset();
    }

    // Returns without waiting, so the init request is normally still open. The assignment builds
    // the new handler, then destroys the one held before, and initGA runs after that: two started
    // clients do not overlap.
    GameAnalyticsHandler& start(const std::string& userId = "device-1") {
        client = std::make_unique<GameAnalyticsHandler>();
        client->initGA(userId);
        return *client;
    }
    // Every request the client has handed over has been answered.
    bool settle(double seconds = 30.0) {
        // Needs a client, so start() comes first. A count of zero also holds when nothing was
        // sent, which is why tests check separately that the expected requests arrived.
        return pump([this] { return client->getPendingRequestCount() == 0; }, seconds);
    }
    // Started, with the init answer in.
    GameAnalyticsHandler& startAndSettle() {
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns a reference.
        start();
        EXPECT_TRUE(settle());
        return *client;
    }

    std::vector<std::string> sessionIds() const {
        std::vector<std::string> ids;
        for (const StoredRow& row : rows()) ids.push_back(row.sessionId);
        return ids;
    }

    // The map belongs to the event, so the event has to outlive the reference. Callers keep the
    // vector from eventsOf() in a variable or finish with the map in the same expression.
    static const ValueMap& fields(const JsonNode& event) { return event.value.asValueMap(); }

    // Empty until start() or a test fills it. Resetting it stands for the end of the process:
    // memory is lost, the database and the store remain.
    std::unique_ptr<GameAnalyticsHandler> client;
};

// ---- Requests ------------------------------------------------------------------------------------

TEST_F(GameAnalyticsHandlerTest, InitAndTheFirstSessionAreSignedPosts) {
    startAndSettle();

    const auto inits = standIn.receivedAt("init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].path, std::string("/v2/") + kGameKey + "/init");
    EXPECT_EQ(inits[0].contentType, "application/json");
    // Compared as text, so the order of the members and the lack of spaces are part of the
    // expectation.
    EXPECT_EQ(inits[0].body, R"({"platform":"android","sdk_version":"rest api v2","os_version":"android 13"})");
    EXPECT_TRUE(client->isEnabled());

    const auto users = standIn.eventsOf("user");
    ASSERT_EQ(users.size(), 1u);
    // Checks the order in which the members were written, which a lookup by name in the value map
    // cannot show.
    EXPECT_EQ(users[0].memberOrder,
              (std::vector<std::string>{"category", "user_id", "session_num", "client_ts", "os_version",
                                        "sdk_version", "session_id", "platform", "v", "device", "manufacturer"}));
    const ValueMap& user = fields(users[0]);
    EXPECT_EQ(user.at("user_id").asString(), "device-1");
    EXPECT_EQ(user.at("session_num"), Value(int64_t{1}));
    EXPECT_EQ(user.at("client_ts"), Value(int64_t{kStartSeconds}));
    EXPECT_EQ(user.at("os_version").asString(), "android 13");
    EXPECT_EQ(user.at("sdk_version").asString(), "rest api v2");
    EXPECT_EQ(user.at("session_id").asString(), client->getRequestParams().sessionId);
    EXPECT_EQ(user.at("platform").asString(), "android");
    EXPECT_EQ(user.at("v"), Value(int64_t{2}));
    EXPECT_EQ(user.at("device").asString(), "Pixel 7");
    EXPECT_EQ(user.at("manufacturer").asString(), "Google");

    // Covers init and event posts alike. The signature was checked against the body exactly as it
    // arrived.
    for (const Received& request : standIn.received()) {
        EXPECT_TRUE(request.signatureValid) << request.path << " " << request.authorization;
        EXPECT_EQ(request.contentType, "application/json");
    }
    EXPECT_TRUE(rows().empty()) << "events sent at once are not stored";
}

TEST_F(GameAnalyticsHandlerTest, HeadersGoContentTypeFirstThenAuthorization) {
    http_test::RawCapture capture;
    // Has to come before start(), which sends the init request to the configured address.
    configure(capture.url("/v2/"), kGameKey, kSecretKey);
    start();
    ASSERT_TRUE(settle());
    const auto raw = capture.requests();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(raw.empty());
    for (const std::string& request : raw) {
        const size_t contentType = request.find("Content-Type: application/json\r\n");
        const size_t authorization = request.find("Authorization: ");
        ASSERT_NE(contentType, std::string::npos) << request;
        ASSERT_NE(authorization, std::string::npos) << request;
        EXPECT_LT(contentType, authorization);
        // rfind with position 0 can match nowhere but at the start, so this asks whether the
        // request begins with that text.
        EXPECT_EQ(request.rfind("POST /v2/testgamekey/", 0), 0u) << request;
    }
}

TEST_F(GameAnalyticsHandlerTest, AnOsVersionWithQuotesStillMakesValidJson) {
    // The settings are changed before the client starts, because the init body already contains
    // the version.
    platform::DeviceSettings device = platform::Device::settings();
    // Holds quotes and a backslash. Written into JSON unescaped, the first quote would end the
    // string right after "13 ".
    device.osVersion = "13 \"Tiramisu\" \\ beta";
    platform::Device::setSettings(device);
    startAndSettle();
    const auto inits = standIn.receivedAt("init");
    ASSERT_EQ(inits.size(), 1u);
    JsonNode body;
    ASSERT_TRUE(parseJson(inits[0].body, body)) << inits[0].body;
    EXPECT_EQ(body.value.asValueMap().at("os_version").asString(), "android 13 \"Tiramisu\" \\ beta");
    // The signature covers the escaped text that was sent, not the plain version string.
    EXPECT_TRUE(inits[0].signatureValid);
    EXPECT_EQ(fields(standIn.eventsOf("user").at(0)).at("os_version").asString(),
              "android 13 \"Tiramisu\" \\ beta");
}

// ---- Sessions ------------------------------------------------------------------------------------

TEST_F(GameAnalyticsHandlerTest, SessionNumbersCountUpAndSurviveInTheStore) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Makes sure the count begins from nothing; a number left in the store would make the 1 below
    // meaningless.
    ASSERT_FALSE(store->hasKey("GA_SESSION_NO"));
    startAndSettle();
    EXPECT_EQ(client->getRequestParams().sessionNumber, 1);
    EXPECT_EQ(store->getInt("GA_SESSION_NO"), 1);
    const std::string first = client->getRequestParams().sessionId;

    // A start without an end before it is enough to raise the number from 1 to 2, to store it and
    // to draw a new session id.
    client->startSession();
    ASSERT_TRUE(settle());
    EXPECT_EQ(client->getRequestParams().sessionNumber, 2);
    EXPECT_EQ(store->getInt("GA_SESSION_NO"), 2);
    EXPECT_NE(client->getRequestParams().sessionId, first);

    const auto users = standIn.eventsOf("user");
    ASSERT_EQ(users.size(), 2u);
    // Gathered in a set so that the order of arrival does not matter.
    std::set<int64_t> numbers;
    for (const JsonNode& user : users) numbers.insert(fields(user).at("session_num").asInt64());
    EXPECT_EQ(numbers, (std::set<int64_t>{1, 2}));

    // A new process continues from the stored number.
    client.reset();
    // No settle() is needed: the number is read from the store and raised inside initGA, so 3 is
    // there before any answer.
    start();
    EXPECT_EQ(client->getRequestParams().sessionNumber, 3);
}

TEST_F(GameAnalyticsHandlerTest, SessionIdsAreVersion4Uuids) {
    startAndSettle();
    std::set<std::string> ids;
    // Reads the id of the current session and then starts the next one. The first id comes from
    // initGA and the following 19 from startSession; the id made by the last call is not looked
    // at.
    for (int i = 0; i < 20; ++i) {
        const std::string id = client->getRequestParams().sessionId;
        ASSERT_EQ(id.size(), 36u) << id;
        // The text form has groups of 8, 4, 4, 4 and 12 digits, which puts the dashes at 8, 13, 18
        // and 23.
        for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-') << id;
        // The first digit of the third group is the version.
        EXPECT_EQ(id[14], '4') << id;
        // The first digit of the fourth group carries the variant in its top two bits, which are 1
        // and 0. That leaves binary 1000 to 1011, the digits 8, 9, a and b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
        ids.insert(id);
        client->startSession();
    }
    EXPECT_EQ(ids.size(), 20u);
}

// ---- Event contents ------------------------------------------------------------------------------

TEST_F(GameAnalyticsHandlerTest, DesignEventsCarryTheirValueAsANumber) {
    // Values are handed in as text. "3.5" has to arrive as the number 3.5, and text that is no
    // number, such as "abc", as 0.
    startAndSettle();
    client->postCustomEvent("Rate", "3.5", true);
    client->postCustomEvent("Words", "abc", true);
    // A map gives one event and not one per entry. std::map sorts its keys, so "Open" comes before
    // "Zeta" whatever the order written here: the id becomes "Shop:Open", the value 1, and the
    // "Zeta" entry is not sent.
    client->postCustomEvent("Shop", std::map<std::string, std::string>{{"Zeta", "2"}, {"Open", "1"}}, true);
    client->postCustomEvent("Empty", std::map<std::string, std::string>{}, true);
    ASSERT_TRUE(settle());

    const auto design = standIn.eventsOf("design");
    ASSERT_EQ(design.size(), 4u);
    std::map<std::string, ValueMap> byId;
    // Indexed by id, so the checks do not depend on the order in which the posts arrive.
    for (const JsonNode& event : design) byId[fields(event).at("event_id").asString()] = fields(event);
    ASSERT_EQ(byId.count("Rate"), 1u);
    EXPECT_EQ(byId["Rate"].at("value"), Value(3.5));
    EXPECT_EQ(byId["Words"].at("value"), Value(0.0));
    ASSERT_EQ(byId.count("Shop:Open"), 1u) << "the first key in key order";
    EXPECT_EQ(byId["Shop:Open"].at("value"), Value(1.0));
    EXPECT_EQ(byId["Shop:Open"].count("Zeta"), 0u);
    // With an empty map there is no first key. The event still goes out, with an empty event_id
    // and without a value member.
    ASSERT_EQ(byId.count(""), 1u);
    EXPECT_EQ(byId[""].count("value"), 0u);
}

TEST_F(GameAnalyticsHandlerTest, ParametersBecomeMembersByTheirType) {
    startAndSettle();
    // Whole numbers, finite doubles, texts and maps become members. A bool, a list, a
    // single-precision float, a NaN and an empty value are left out, and the rest of the event is
    // still sent.
    GameAnalyticsHandler::Params params{
        {"int", Value(7)},
        {"big", Value(int64_t{5000000000})},
        {"real", Value(2.25)},
        {"text", Value("it's")},
        {"flag", Value(true)},
        {"list", Value(ValueVector{Value(1)})},
        {"single", Value(1.5f)},
        {"notANumber", Value(std::numeric_limits<double>::quiet_NaN())},
        {"none", Value()},
        {"nested", Value(ValueMap{{"n", Value(1)}, {"b", Value(false)}, {"category", Value("inner")}})},
        {"category", Value("mine")},
        {"session_id", Value("forged")},
    };
    client->postEvent(GA_EVENT_DESIGN, client->getRequestParams().sessionId, 1, params, true);
    ASSERT_TRUE(settle());

    const auto design = standIn.eventsOf("design");
    ASSERT_EQ(design.size(), 1u);
    const ValueMap& event = fields(design[0]);
    EXPECT_EQ(event.at("int"), Value(int64_t{7}));
    // Larger than 2147483647, so it would not survive a detour through a 32-bit integer.
    EXPECT_EQ(event.at("big"), Value(int64_t{5000000000}));
    EXPECT_EQ(event.at("real"), Value(2.25));
    EXPECT_EQ(event.at("text").asString(), "it's");
    for (const char* absent : {"flag", "list", "single", "notANumber", "none"}) {
        EXPECT_EQ(event.count(absent), 0u) << absent;
    }
    // The type rule holds inside a map too, so the bool "b" is gone. The inner "category" stays,
    // because it clashes with no default member at its own level.
    EXPECT_EQ(event.at("nested"), Value(ValueMap{{"n", Value(int64_t{1})}, {"category", Value("inner")}}));
    // A parameter named like a default member does not repeat it: the default stays.
    EXPECT_EQ(std::count(design[0].memberOrder.begin(), design[0].memberOrder.end(), "category"), 1);
    EXPECT_EQ(event.at("category").asString(), "design");
    EXPECT_EQ(event.at("session_id").asString(), client->getRequestParams().sessionId);
}

TEST_F(GameAnalyticsHandlerTest, ErrorEventFieldsAreTextsAndCannotReplaceTheCategory) {
    startAndSettle();
    // The caller's "category" would file the event under "other" if it won over the default one.
    client->postErrorEvent({{"severity", "error"}, {"message", "boom"}, {"category", "other"}}, true);
    ASSERT_TRUE(settle());
    const auto errors = standIn.eventsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(fields(errors[0]).at("severity").asString(), "error");
    EXPECT_EQ(fields(errors[0]).at("message").asString(), "boom");
    // Counted in memberOrder because a repeated name would not show in the value map, which keeps
    // just one entry per name.
    EXPECT_EQ(std::count(errors[0].memberOrder.begin(), errors[0].memberOrder.end(), "category"), 1);
    EXPECT_TRUE(standIn.eventsOf("other").empty());
}

TEST_F(GameAnalyticsHandlerTest, BusinessAmountsGoOutAsWholeCents) {
    startAndSettle();
    struct Case {
        const char* id;
        Value amount;  // none: no "amount" entry
        int64_t cents;
    };
    const Case cases[] = {
        {"a", Value(0.99), 99},  {"b", Value(4.99), 499},       {"c", Value(8.15), 815},
        {"d", Value(), 0},       {"e", Value("4.990000"), 499}, {"f", Value(1.0e12), 100000000000000},
        {"g", Value(-2.5), -250},
    };
    for (const Case& c : cases) {
        GameAnalyticsHandler::Params params{{"event_id", Value(c.id)}};
        if (!c.amount.isNull()) params["amount"] = c.amount;
        // The conversion to cents has to work on a copy. If it changed the caller's map, posting
        // the same map twice would multiply the amount twice.
        const GameAnalyticsHandler::Params before = params;
        client->postBusinessEvent(params, true);
        EXPECT_EQ(params, before) << "the caller's map is left as it was";
    }
    ASSERT_TRUE(settle());
    // Keyed by event_id, so that each case finds its own amount whatever the order of arrival.
    std::map<std::string, Value> amounts;
    for (const JsonNode& event : standIn.eventsOf("business")) {
        amounts[fields(event).at("event_id").asString()] = fields(event).at("amount");
    }
    for (const Case& c : cases) {
        // operator[] gives a default value for an id that did not arrive, so the failure is
        // reported under that id and at() cannot throw.
        EXPECT_EQ(amounts[c.id], Value(c.cents)) << c.id;
    }
}

// ---- Clock offset and the init answer ------------------------------------------------------------

TEST_F(GameAnalyticsHandlerTest, AServerClockBehindByTenSecondsOrMoreShiftsEventTimes) {
    struct Case {
        int64_t behind;
        int64_t offset;
    };
    // The offset is the device time minus the server time, used from 10 seconds up. A lag of 9
    // gives 0 and a lag of 10 gives 10. A server ahead of the device, here by 300 seconds, also
    // gives 0; that case follows the one with offset 100, so an offset carried over to the new
    // client would show.
    for (const Case& c : {Case{5, 0}, Case{9, 0}, Case{10, 10}, Case{100, 100}, Case{-300, 0}}) {
        SCOPED_TRACE(c.behind);
        // Set before the start, because the init request goes out from there.
        standIn.answerInit(200, "{\"enabled\":true,\"server_ts\":" + std::to_string(kStartSeconds - c.behind) + "}");
        const size_t before = standIn.eventsOf("design").size();
        startAndSettle();
        EXPECT_EQ(client->getServerOffset(), c.offset);
        client->postCustomEvent("Tick", "1", true);
        ASSERT_TRUE(settle());
        const auto design = standIn.eventsOf("design");
        ASSERT_EQ(design.size(), before + 1);
        // The offset is taken off the device time: with the server 100 seconds behind, the event
        // is stamped kStartSeconds - 100.
        EXPECT_EQ(fields(design.back()).at("client_ts"), Value(kStartSeconds - c.offset));
    }
}

TEST_F(GameAnalyticsHandlerTest, AnInitAnswerThatIsNotAnEnabledObjectLeavesTheClientDisabled) {
    struct Case {
        int status;
        const char* body;
    };
    // In turn: no JSON, an array, "enabled" false, an empty body, a good body under an error
    // status, and an object without "enabled". Enabling takes a successful status together with an
    // object whose "enabled" is true.
    const Case cases[] = {
        {200, "<html>busy</html>"}, {200, "[true]"}, {200, R"({"enabled":false,"server_ts":1})"},
        {200, ""},                  {500, R"({"enabled":true})"}, {200, R"({"server_ts":1700000000})"},
    };
    for (const Case& c : cases) {
        standIn.answerInit(c.status, c.body);
        startAndSettle();
        EXPECT_FALSE(client->isEnabled()) << c.status << " " << c.body;
        // The third case carries a server_ts of 1, which would give an enormous offset if the time
        // were used from an answer that does not enable the client.
        EXPECT_EQ(client->getServerOffset(), 0);
    }
}

// ---- The stored queue ----------------------------------------------------------------------------

TEST_F(GameAnalyticsHandlerTest, QueuedEventsWaitInTheirSessionsRowUntilTheSessionEnds) {
    startAndSettle();
    const std::string session = client->getRequestParams().sessionId;
    // False as the last argument means the event is written to the row of the current session and
    // no request is made.
    client->postCustomEvent("Later", "1", false);
    client->postCustomEvent("Later2", "2", false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(standIn.eventsOf("design").empty());
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sessionId, session);
    // The row carries the time the session started, not the time of an event. The session length
    // is later worked out from it.
    EXPECT_EQ(stored[0].clientTs, kStartSeconds);
    EXPECT_EQ(stored[0].sessionNumber, 1);
    EXPECT_EQ(storedCategories(stored[0]), (std::vector<std::string>{"design", "design"}));

    // Moves the clock between start and end, so the expected length is exactly 42.
    harness.advanceClock(42);
    // Ending sends the session_end event at once and the stored row as a request of its own. The
    // row is deleted when that request has been accepted.
    client->endSession();
    ASSERT_TRUE(settle());
    const auto ends = standIn.eventsOf("session_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(fields(ends[0]).at("length"), Value(int64_t{42}));
    EXPECT_EQ(fields(ends[0]).at("session_id").asString(), session);
    EXPECT_EQ(standIn.eventsOf("design").size(), 2u);
    EXPECT_TRUE(rows().empty()) << "accepted rows are deleted";
    EXPECT_EQ(standIn.badSignatures(), 0);
}

TEST_F(GameAnalyticsHandlerTest, AnOfflineSessionIsEndedAndSentInOneRequestOnceOnline) {
    // Offline before the start, so the "user" event of the first session is queued as well.
    setOnline(false);
    startAndSettle();
    ASSERT_TRUE(client->isEnabled()) << "the init request goes out whatever the device says";
    // Asks for sending at once. With the device offline the event goes into the row instead of
    // being lost.
    client->postCustomEvent("Offline", "1", true);
    GameAnalyticsHandler::Params purchase{{"amount", Value(0.99)}};
    client->postBusinessEvent(purchase, true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(standIn.receivedAt("events").empty());
    // The user, design and business events share the row of their session.
    ASSERT_EQ(rows().size(), 1u);

    setOnline(true);
    client->endSession();
    ASSERT_TRUE(settle());
    const auto batches = standIn.receivedAt("events");
    // One request carries session_end, the other the whole row.
    ASSERT_EQ(batches.size(), 2u);
    std::vector<size_t> sizes;
    for (const Received& batch : batches) {
        JsonNode events;
        ASSERT_TRUE(parseJson(batch.body, events));
        sizes.push_back(events.children.size());
    }
    // The two requests may arrive in either order, so their sizes are sorted before comparing.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 3})) << "session_end at once, the three queued events together";
    EXPECT_EQ(standIn.eventsOf("session_end").size(), 1u);
    EXPECT_EQ(standIn.eventsOf("user").size(), 1u);
    EXPECT_TRUE(rows().empty());
}

TEST_F(GameAnalyticsHandlerTest, ARowStaysUntilItsRequestIsAccepted) {
    struct Case {
        const char* what;
        http_test::ScriptedResponse refusal;
    };
    // The status line says 200 but the connection breaks before the body is complete. The row must
    // not be deleted on the strength of the status alone.
    http_test::ScriptedResponse dropped = http_test::reply(200, std::string(4096, 'x'));
    dropped.mode = http_test::ScriptedResponse::Mode::ChunkedThenDrop;
    const Case cases[] = {{"server error", http_test::reply(500, "{}")},
                          {"bad request", http_test::reply(400, "{}")},
                          {"broken connection", dropped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the refusal left by the pass before, so that the "user" event is accepted and
        // does not add to the counts below.
        standIn.answerEvents(200);
        startAndSettle();
        const std::string session = client->getRequestParams().sessionId;
        client->postCustomEvent("Kept", "1", false);

        const http_test::ScriptedResponse refusal = c.refusal;
        // Applies to both requests that endSession() makes, the session_end event and the stored
        // row.
        standIn.onEvents([refusal](const Received&) { return refusal; });
        client->endSession();
        ASSERT_TRUE(settle());
        auto stored = rows();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].sessionId, session);
        // A start time of 0 marks the row's session as ended. The next pass sees it and sends the
        // events without another session_end.
        EXPECT_EQ(stored[0].clientTs, 0) << "ended once";
        // The refused session_end is not put into the row; what was queued before is all that
        // stays.
        EXPECT_EQ(storedCategories(stored[0]), (std::vector<std::string>{"design"}));

        // The next pass sends the row again, does not end the session twice, and deletes it once accepted.
        standIn.answerEvents(200);
        const size_t endsBefore = standIn.eventsOf("session_end").size();
        const size_t keptBefore = standIn.eventsOf("design").size();
        client->endSession();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(standIn.eventsOf("design").size(), keptBefore + 1);
        EXPECT_EQ(standIn.eventsOf("session_end").size(), endsBefore) << "a session is ended once";
        // The row is gone by now, so the next case begins with an empty table and a new client.
        client.reset();
    }
}

TEST_F(GameAnalyticsHandlerTest, EventsQueuedWhileTheirRowIsOnItsWayStayStored) {
    startAndSettle();
    client->postCustomEvent("First", "1", false);
    http_test::ScriptedResponse held = http_test::reply(200, "{}", "application/json");
    // The server takes the request but keeps the answer back until release(), which leaves time to
    // queue another event meanwhile.
    held.hold = true;
    standIn.onEvents([held](const Received&) { return held; });
    client->endSession();
    // The "user" post from the start counts as one, so the second is a post made by endSession()
    // whose answer is being held.
    ASSERT_TRUE(pump([this] { return standIn.receivedAt("events").size() >= 2; }));

    client->postCustomEvent("Second", "2", false);  // the same session, not yet accepted
    // Requests that arrive from now on get a plain 200; the ones already held are let go by
    // release().
    standIn.answerEvents(200);
    standIn.release();
    ASSERT_TRUE(settle());
    const auto stored = rows();
    // Acceptance removes the events that were sent, not whatever the row holds by then. Deleting
    // the whole row would lose "Second", and leaving it untouched would send "First" again.
    ASSERT_EQ(stored.size(), 1u);
    JsonNode document;
    ASSERT_TRUE(parseJson(stored[0].eventsJson, document));
    const ValueVector& queue = document.value.asValueMap().at("event_queue").asValueVector();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].asValueMap().at("event_id").asString(), "Second");
}

TEST_F(GameAnalyticsHandlerTest, EventsAfterASessionsEndDoNotEndItAgain) {
    startAndSettle();
    client->postCustomEvent("Before", "1", false);
    client->endSession();
    ASSERT_TRUE(settle());
    // The row that carried the ended mark is gone, so the client has to remember by itself that
    // this session has ended.
    ASSERT_TRUE(rows().empty());
    client->postCustomEvent("After", "1", false);  // still the ended session, before the next start
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // The new row starts out with the ended mark, so the next pass sends "After" without a second
    // session_end.
    EXPECT_EQ(stored[0].clientTs, 0);
    client->endSession();
    ASSERT_TRUE(settle());
    EXPECT_EQ(standIn.eventsOf("session_end").size(), 1u);
    EXPECT_EQ(standIn.eventsOf("design").size(), 2u);
    EXPECT_TRUE(rows().empty());
}

TEST_F(GameAnalyticsHandlerTest, EveryStoredEventLivesInExactlyOneRow) {
    // Offline throughout the first part, so whatever the three sessions produce ends up in the
    // table.
    setOnline(false);
    startAndSettle();
    const std::string first = client->getRequestParams().sessionId;
    client->postCustomEvent("A", "1", false);
    client->endSession();  // offline: ended, kept
    // A new session gets a row of its own, and its "user" event is queued there first.
    client->startSession();
    const std::string second = client->getRequestParams().sessionId;
    client->postCustomEvent("B", "1", false);
    client->endSession();
    client->startSession();
    const std::string third = client->getRequestParams().sessionId;
    client->postCustomEvent("C", "1", false);
    ASSERT_TRUE(settle());

    std::map<std::string, std::vector<std::string>> ids;
    for (const StoredRow& row : rows()) {
        JsonNode document;
        ASSERT_TRUE(parseJson(row.eventsJson, document));
        for (const Value& event : document.value.asValueMap().at("event_queue").asValueVector()) {
            const ValueMap& members = event.asValueMap();
            // The session id inside the event has to agree with the row that holds it.
            EXPECT_EQ(members.at("session_id").asString(), row.sessionId);
            const auto id = members.find("event_id");
            // User and session_end events have no event_id, so their category stands in for it.
            ids[row.sessionId].push_back(id != members.end() ? id->second.asString()
                                                             : members.at("category").asString());
        }
    }
    // The order counts too: events stay in the row in the order in which they were posted.
    EXPECT_EQ(ids[first], (std::vector<std::string>{"user", "A", "session_end"}));
    EXPECT_EQ(ids[second], (std::vector<std::string>{"user", "B", "session_end"}));
    // The third session is still open and therefore has no session_end yet.
    EXPECT_EQ(ids[third], (std::vector<std::string>{"user", "C"}));

    setOnline(true);
    // Ends the third session and sends the rows of all three, not just the current one. Its own
    // session_end goes out directly, which makes three together with the two stored ones.
    client->endSession();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(rows().empty());
    // A multiset, because a plain set would hide an event that was sent twice.
    std::multiset<std::string> sent;
    for (const JsonNode& event : standIn.events()) {
        const auto id = fields(event).find("event_id");
        if (id != fields(event).end()) sent.insert(id->second.asString());
    }
    EXPECT_EQ(sent, (std::multiset<std::string>{"A", "B", "C"})) << "each once";
    EXPECT_EQ(standIn.eventsOf("session_end").size(), 3u);
}

TEST_F(GameAnalyticsHandlerTest, DisabledKeepsStoredSessionsButSendsImmediateEvents) {
    // The answer is valid but switches the client off. That holds back the stored rows; events
    // posted for sending at once still go out.
    standIn.answerInit(200, R"({"enabled":false})");
    startAndSettle();
    client->postCustomEvent("Stored", "1", false);
    client->postCustomEvent("Now", "1", true);
    // session_end counts as an event to send at once, so it leaves although the client is
    // disabled. The row stays, marked as ended.
    client->endSession();
    ASSERT_TRUE(settle());
    const auto design = standIn.eventsOf("design");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(fields(design[0]).at("event_id").asString(), "Now");
    EXPECT_EQ(standIn.eventsOf("session_end").size(), 1u);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].clientTs, 0);
    EXPECT_EQ(storedCategories(stored[0]), (std::vector<std::string>{"design"}));
}

TEST_F(GameAnalyticsHandlerTest, QuotesAndSqlInParametersAreStoredAndSentUnchanged) {
    // The quote and bracket would close a text literal and its statement if the event were pasted
    // into SQL as it is.
    const std::string hostile = "it's'); drop table events;--";
    startAndSettle();
    // Used as the event name and as the key, so the id becomes the text twice with a colon
    // between.
    client->postCustomEvent(hostile, std::map<std::string, std::string>{{hostile, "1"}}, false);
    GameAnalyticsHandler::Params params{{"note", Value(hostile)}, {"event_id", Value("x")}};
    client->postEvent(GA_EVENT_DESIGN, client->getRequestParams().sessionId, 1, params, false);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // JSON has no need to escape a single quote, so the text has to be found in the row exactly as
    // given.
    EXPECT_NE(stored[0].eventsJson.find("it's'); drop table events;--"), std::string::npos);

    client->endSession();
    ASSERT_TRUE(settle());
    // Three different texts are expected: the id from the map, the plain id "x", and the note.
    std::set<std::string> seen;
    for (const JsonNode& event : standIn.eventsOf("design")) {
        const ValueMap& members = fields(event);
        seen.insert(members.at("event_id").asString());
        if (members.count("note") > 0) seen.insert(members.at("note").asString());
    }
    EXPECT_EQ(seen, (std::set<std::string>{hostile + ":" + hostile, "x", hostile}));
    EXPECT_TRUE(rows().empty());
    // The table is still there and still works.
    client->postCustomEvent("After", "1", false);
    EXPECT_EQ(rows().size(), 1u);
}

// ---- Bad input -----------------------------------------------------------------------------------

TEST_F(GameAnalyticsHandlerTest, AFileThatIsNoDatabaseIsMovedAsideAndEventsStayInMemory) {
    const std::string garbage = "this is not an SQLite database, it only has its name\n" + std::string(600, 'z');
    http_test::writeFile(databasePath(), garbage);
    // Starts before the client does, because the error is logged while the database is being
    // opened.
    LogCapture log;
    startAndSettle();
    EXPECT_TRUE(client->isDatabaseInMemory());
    // One error in total, and it names the file: falling back to memory must not add further ones.
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_EQ(log.errorsContaining("GA_events.db3"), 1u);
    EXPECT_EQ(http_test::readFile(databasePath() + ".bad"), garbage) << "kept, not deleted";
    EXPECT_FALSE(http_test::fileExists(databasePath()));

    // The database in memory behaves like the one on disk: the event waits in its row and is sent
    // when the session ends.
    client->postCustomEvent("Remembered", "1", false);
    EXPECT_TRUE(standIn.eventsOf("design").empty());
    client->endSession();
    ASSERT_TRUE(settle());
    const auto design = standIn.eventsOf("design");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(fields(design[0]).at("event_id").asString(), "Remembered");

    // The next run starts a fresh file; an earlier ".bad" file is not overwritten.
    client.reset();
    // Different content from the first time, so the checks can tell which file became ".bad" and
    // which ".bad.1".
    http_test::writeFile(databasePath(), garbage + "again");
    // The file is moved aside inside initGA, so there is nothing to wait for.
    start();
    EXPECT_EQ(http_test::readFile(databasePath() + ".bad"), garbage);
    EXPECT_EQ(http_test::readFile(databasePath() + ".bad.1"), garbage + "again");
}

TEST_F(GameAnalyticsHandlerTest, ARowWhoseEventsDoNotParseIsSkippedAndKept) {
    {
        // The block closes this connection before the client opens the same file.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &database), SQLITE_OK);
        // Uses the handler's own statement, so the columns here cannot drift from the ones it
        // expects: session id, start time, session number and events as JSON.
        ASSERT_EQ(sqlite3_exec(database, GameAnalyticsHandler::kCreateTableStatement, nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The JSON of "broken" stops in the middle of an event. "good" is complete and has a start
        // time other than 0, so its session has not been ended yet.
        const char* insert =
            "insert into events values('broken',1699990000,7,'{\"event_queue\":[{\"category\":'),"
            "('good',1699990000,8,'{\"client_ts_offset\":0,\"enabled\":true,\"session_id\":\"good\","
            "\"event_queue\":[{\"category\":\"design\",\"session_id\":\"good\",\"event_id\":\"Old\",\"client_ts\":1699990001}]}')";
        ASSERT_EQ(sqlite3_exec(database, insert, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }
    LogCapture log;
    startAndSettle();
    // Also deals with sessions left by earlier runs, which is how "good" gets its session_end and
    // is sent.
    client->endSession();
    ASSERT_TRUE(settle());

    const auto stored = rows();
    // The bad row neither blocks the good one nor is deleted, and its start time is unchanged.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sessionId, "broken");
    EXPECT_EQ(stored[0].clientTs, 1699990000) << "not ended either";
    EXPECT_GE(log.errorsContaining("broken"), 1u);

    const auto design = standIn.eventsOf("design");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(fields(design[0]).at("event_id").asString(), "Old");
    bool goodEnded = false;
    // The current session ends as well, so the one belonging to "good" has to be picked out by its
    // id.
    for (const JsonNode& end : standIn.eventsOf("session_end")) {
        if (fields(end).at("session_id").asString() == "good") {
            goodEnded = true;
            // Number and start time come from the stored row, not from the running session. The
            // length runs from 1699990000 to the present clock.
            EXPECT_EQ(fields(end).at("session_num"), Value(int64_t{8}));
            EXPECT_EQ(fields(end).at("length"), Value(int64_t{kStartSeconds - 1699990000}));
        }
    }
    EXPECT_TRUE(goodEnded);
}

// ---- Secrets and the started state ---------------------------------------------------------------

// With the key-value store on disk, so that everything the client keeps can be searched.
class GameAnalyticsSecretTest : public GameAnalyticsHandlerTest {
protected:
    // Static, because it is called for the argument of the base constructor, before the fixture
    // itself exists. It takes the usual options and changes just the store.
    static engine::testing::HarnessOptions fileStoreOptions() {
        engine::testing::HarnessOptions options = harnessOptions();
        options.memoryOnlyStore = false;
        return options;
    }
    GameAnalyticsSecretTest() : GameAnalyticsHandlerTest(fileStoreOptions()) {}
};

TEST_F(GameAnalyticsSecretTest, TheSecretKeyLeavesNoTrace) {
    LogCapture log;
    // Refusals first, so that the failure path with its log lines and kept rows is searched too.
    standIn.answerEvents(500);
    startAndSettle();
    client->postCustomEvent("Stored", "1", false);
    client->postErrorEvent({{"message", "m"}}, true);
    client->endSession();
    ASSERT_TRUE(settle());
    standIn.answerEvents(200);
    client->startSession();
    client->postCustomEvent("Stored", "2", false);
    client->endSession();
    ASSERT_TRUE(settle());
    // Writes the store to disk; otherwise the search below could miss values still in memory.
    ASSERT_TRUE(engine::KeyValueStore::getInstance()->flush());
    EXPECT_GT(standIn.requestCount(), 3);
    // Correct signatures show that the key was really in use during the run.
    EXPECT_EQ(standIn.badSignatures(), 0);

    EXPECT_FALSE(log.anyContains(kSecretKey));
    // Every file in the writable path but the configuration the test wrote: the database and
    // its journal files, the key-value store.
    size_t searched = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(harness.writablePath())) {
        if (!entry.is_regular_file() || entry.path().filename() == "Configurations.plist") continue;
        ++searched;
        EXPECT_EQ(http_test::readFile(entry.path().string()).find(kSecretKey), std::string::npos) << entry.path();
    }
    // Guards against a search that passes because it found no files: the database and the store
    // should both be there.
    EXPECT_GE(searched, 2u);
    for (const Received& request : standIn.received()) {
        EXPECT_EQ(request.body.find(kSecretKey), std::string::npos);
        EXPECT_EQ(request.path.find(kSecretKey), std::string::npos);
    }
}

TEST_F(GameAnalyticsHandlerTest, AClientNeverStartedDoesNothing) {
    // Built by hand, because start() would call initGA.
    client = std::make_unique<GameAnalyticsHandler>();
    GameAnalyticsHandler::Params params{{"amount", Value(1.0)}};
    client->postBusinessEvent(params, true);
    client->postCustomEvent("x", "1", false);
    client->postErrorEvent({{"message", "m"}}, true);
    client->startSession();
    client->endSession();
    // Waits for a fixed time, since settle() would return at once with no request open and a late
    // one would be missed.
    http_test::pumpFor(harness, 0.3);
    EXPECT_EQ(standIn.requestCount(), 0);
    // Neither the constructor nor the posts may create the database or a session number; both
    // belong to the start.
    EXPECT_FALSE(http_test::fileExists(databasePath()));
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->hasKey("GA_SESSION_NO"));
}

TEST_F(GameAnalyticsHandlerTest, AnswersForADestroyedClientAreDropped) {
    http_test::ScriptedResponse held = http_test::reply(200, R"({"enabled":true})", "application/json");
    held.hold = true;
    standIn.onInit([held](const Received&) { return held; });
    start();
    // Makes sure the request has reached the server, so that the client is destroyed with an
    // answer still due.
    ASSERT_TRUE(pump([this] { return standIn.receivedAt("init").size() == 1; }));
    // From here on, an answer handler that touched the client would reach freed memory.
    client.reset();
    standIn.release();
    // The answer arrives with nobody to take it.
    EXPECT_TRUE(http_test::pumpUntilDelivered(harness));
}

}  // namespace
}  // namespace ga_test
