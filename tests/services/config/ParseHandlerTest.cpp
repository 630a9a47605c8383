/*
 * Runs ParseHandler against a local HTTP server and checks the requests it sends, the answers its
 * listener gets and the reports that go to the crash log and the error events. The fixture sets up
 * a recording Java part and a configuration with a version; a test then uses the backend after
 * initialize(), or the file server after useFileServer() as well. Answers that need a transfer
 * arrive later, so a test scripts the server, makes the call, pumps the harness until the listener
 * has enough answers and then compares. Singletons are destroyed after each test, so settings made
 * in one do not reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/SingletonRegistry.h"
#include "support/HttpTestSupport.h"
#include "commonui/CommonModule.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/config/iParseHandler.h"
#include "services/http/CHttpManager.h"

namespace {

using engine::Value;
using engine::testing::LogCapture;
using engine::ValueMap;
using http_test::RecordedRequest;
using http_test::reply;

// One callback as the listener got it. A success fills name and value, a failure fills error
// alone.
struct Answer {
    bool success = false;
    std::string name;
    Value value;
    std::string error;
};

class RecordingListener : public iParseHandler {
public:
    void parseDataRetrievedSuccess(const std::string& name, const Value& value) override {
        // Recorded before the hook runs, so the hook can decide by the number of answers, this one
        // included.
        answers.push_back({true, name, value, ""});
        if (also) {
            also();
        }
    }
    void parseDataRetrievedFailed(const std::string& error) override {
        answers.push_back({false, "", Value(), error});
        if (also) {
            also();
        }
    }
    std::vector<Answer> answers;
    // Optional, and run inside the callback itself, which lets a test call ParseHandler again
    // while an answer is being delivered.
    std::function<void()> also;
};

// Holds a list and an integer, so the comparison after the trip through a property list covers
// nesting and number type.
const ValueMap kPlacementTable{{"placements", Value(engine::ValueVector{Value("lobby"), Value("spin")})},
                               {"interval", Value(3)}};

class ParseHandlerTest : public ::testing::Test {
protected:
    ParseHandlerTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        // Installed before the configuration is loaded, so that messages sent from here on are
        // recorded. Whatever the loading sends is cleared at the end, and the tests count their
        // own messages only.
        platform::JavaPart::install(javaPart);
        const std::string file = harness.writablePath() + "Configurations.plist";
        // This version becomes a folder in the file server's address, as in
        // "/files/3.1.0/Configs/Placement.plist".
        engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", Value("3.1.0")}}, file);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(file);
        javaPart->clear();
    }
    // Runs before the members are destroyed, so the singletons go while the server, the listener
    // and the installed Java part still exist. The Java part is taken out last.
    ~ParseHandlerTest() override {
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
    }

    // The address ends with a slash because request paths are added right behind it: "/parse/" and
    // "classes/Placement".
    void initialize() { ParseHandler::initialize("app-id", "rest-key", server.url("/parse/")); }
    // Affects getParseClassData from the next call on. Nothing here switches back, so a test that
    // needs both sources must use the backend first.
    void useFileServer() {
        CommonModule::getInstance()->setUseFileServer(true);
        CommonModule::getInstance()->setFileServerPath(server.url("/files/"));
    }
    // Counts every answer the listener holds, old ones included. A loop must clear the answers
    // before each call, or the previous one would end the wait at once.
    bool awaitAnswers(size_t count) {
        return http_test::pumpUntil(harness, [&] { return listener.answers.size() >= count; });
    }

    // Crash-report lines only count when they reach the analytics receiver, which forwards them
    // to Crashlytics, so every read checks where each went.
    std::vector<std::string> crashLogLines() const {
        for (const auto& message : javaPart->messagesNamed("_postCrashlyticsCustomLog")) {
            EXPECT_EQ(message.receiver, "ndk-receiver-analytics-module");
        }
        return javaPart->crashLogLines();
    }
    // Lists the context values in the order they were sent. Other custom keys are left out, but
    // their receiver is checked too.
    std::vector<std::string> parseContexts() const {
        std::vector<std::string> values;
        for (const auto& message : javaPart->messagesNamed("_setCrashlyticsCustomKey")) {
            EXPECT_EQ(message.receiver, "ndk-receiver-analytics-module");
            const ValueMap& params = message.params.asValueMap();
            if (params.at("key").asString() == "ParseServiceContext") {
                values.push_back(params.at("value").asString());
            }
        }
        return values;
    }
    std::vector<std::string> errorEventMessages() const {
        std::vector<std::string> messages;
        for (const auto& event : AnalyticsHandler::getInstance()->getPostedErrorEvents()) {
            EXPECT_EQ(event.fields.at("category"), "error");
            EXPECT_EQ(event.fields.at("severity"), "warning");
            // With the two fields above and the message below, three means that nothing else is
            // attached.
            EXPECT_EQ(event.fields.size(), 3u);
            EXPECT_FALSE(event.sendNow);
            messages.push_back(event.fields.at("message"));
        }
        return messages;
    }

    // Declared first, so it is built before the server, the Java part and the listener, and
    // destroyed after them.
    engine::testing::Harness harness;
    http_test::TestServer server;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    RecordingListener listener;
};

TEST_F(ParseHandlerTest, FileServerFetchesTheVersionedPropertyList) {
    // Needed although the backend is not asked: getParseClassData insists on it for the file
    // server too.
    initialize();
    useFileServer();
    server.answer(reply(200, engine::plist::write(Value(kPlacementTable)), "application/xml"));
    // The limit of 100 has no place in a file request, and the target checked below carries no
    // query.
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/files/3.1.0/Configs/Placement.plist");
    // The backend's id and key never go to the file server.
    EXPECT_FALSE(requests[0].hasHeader("X-Parse-Application-Id"));
    EXPECT_FALSE(requests[0].hasHeader("X-Parse-REST-API-Key"));

    ASSERT_TRUE(listener.answers[0].success);
    EXPECT_EQ(listener.answers[0].name, "Placement");
    EXPECT_EQ(listener.answers[0].value, Value(kPlacementTable));
    EXPECT_EQ(crashLogLines(), std::vector<std::string>{"RequestCompleted::Placement"});
    // Requests to the backend set a context; a file download leaves none.
    EXPECT_TRUE(parseContexts().empty());
    EXPECT_TRUE(errorEventMessages().empty());
}

TEST_F(ParseHandlerTest, BackendQueryCarriesTheBackendHeaders) {
    initialize();
    server.answer(reply(200, R"({"results":[{"objectId":"a1","weight":7}],"count":3000000000})", "application/json"));
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/parse/classes/Placement?limit=100");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[0].header("X-Parse-Application-Id"), "app-id");
    EXPECT_EQ(requests[0].header("X-Parse-REST-API-Key"), "rest-key");

    ASSERT_TRUE(listener.answers[0].success);
    EXPECT_EQ(listener.answers[0].name, "Placement");
    // 7 comes back as an integer, but 3000000000 is above the 32-bit limit of 2147483647 and is
    // expected as a double.
    const ValueMap expected{
        {"results", Value(engine::ValueVector{Value(ValueMap{{"objectId", Value("a1")}, {"weight", Value(7)}})})},
        {"count", Value(3000000000.0)}};
    EXPECT_EQ(listener.answers[0].value, Value(expected));
    // The method text and the request's name are joined without a space, so "Get Request" and
    // "Placement" give one word at the end.
    EXPECT_EQ(parseContexts(), std::vector<std::string>{"Get RequestPlacement"});
    EXPECT_EQ(crashLogLines(), std::vector<std::string>{"RequestCompleted::Placement"});
}

TEST_F(ParseHandlerTest, AnAnswerForAHandlerDestroyedMeanwhileReachesNoOne) {
    initialize();
    server.answer(reply(200, R"({"results":[]})", "application/json"));
    auto gone = std::make_unique<RecordingListener>();
    ParseHandler::getParseClassData("Placement", gone.get(), 100);
    // The destroyed listener can't report anything, so this second request gives the test an
    // answer to wait for.
    ParseHandler::getParseClassData("Placement", &listener, 100);
    gone.reset();
    ASSERT_TRUE(awaitAnswers(1));
    // The wait above ends with the live listener's answer. Pumping on gives the other answer its
    // chance to arrive, so that a wrong delivery would show.
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_EQ(listener.answers.size(), 1u);
}

TEST_F(ParseHandlerTest, BackendAnswersThatAreNoTableGiveTheirReason) {
    initialize();
    // The status is judged first: 500 fails even with a proper table in the body. With 200, an
    // empty body gives the status as the reason, text that is no JSON object gives "JSON error",
    // and an object with an "error" member gives "Server error".
    const struct {
        int status;
        const char* body;
        const char* reason;
    } cases[] = {
        {200, R"({"error":"unauthorized","code":101})", "Server error"},
        {200, "<html>gateway</html>", "JSON error"},
        {200, "[1,2]", "JSON error"},  // a table answer is an object
        {200, "42", "JSON error"},
        {200, "", "200"},
        {500, R"({"results":[]})", "500"},
        {404, "", "404"},
    };
    for (const auto& c : cases) {
        server.answer(reply(c.status, c.body, "application/json"));
        listener.answers.clear();
        ParseHandler::getParseClassData("Placement", &listener, 200);
        ASSERT_TRUE(awaitAnswers(1)) << c.body;
        ASSERT_FALSE(listener.answers[0].success) << c.body;
        EXPECT_EQ(listener.answers[0].error, std::string("{\"error\":\"") + c.reason + "\", \"tag\":\"Placement\"}")
            << c.body;
    }
    // "RequestCompleted::" lines belong to successes, so after these failures there must be none.
    EXPECT_TRUE(crashLogLines().empty());

    // No connection at all: no status was received.
    ParseHandler::initialize("app-id", "rest-key", "http://127.0.0.1:" + std::to_string(http_test::refusedPort()) + "/");
    listener.answers.clear();
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));
    EXPECT_EQ(listener.answers[0].error, R"({"error":"0", "tag":"Placement"})");

    // An empty object is an empty table.
    initialize();
    // Two characters are enough for a success, unlike the empty body in the list above, which
    // fails with "200".
    server.answer(reply(200, "{}", "application/json"));
    listener.answers.clear();
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));
    ASSERT_TRUE(listener.answers[0].success);
    EXPECT_EQ(listener.answers[0].value, Value(ValueMap{}));
}

TEST_F(ParseHandlerTest, AnswerNestedDeeperThanTheLimitIsAJsonErrorNamingTheTable) {
    initialize();
    // The root object is one level, "results" holds the rest.
    auto nested = [](int depth) {
        return R"({"results":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The prefix is 11 characters long, so the brackets start at offset 11. The root is level 1
    // and the 64th bracket would be level 65; it stands at 11 + 63 = 74, the offset the message
    // must name.
    const std::string refused = "answer for \"Placement\" is not a JSON object: nested deeper than 64 levels at offset " +
                                std::to_string(std::string(R"({"results":)").size() + 63);
    // 64 is the first depth refused. 100000 must stop at the same offset, which shows that the
    // reader gives up at the limit instead of following the nesting down.
    for (int depth : {64, 100000}) {
        SCOPED_TRACE(depth);
        // A new capture for each depth, so the count of 1 below belongs to this round.
        LogCapture log;
        server.answer(reply(200, nested(depth), "application/json"));
        listener.answers.clear();
        ParseHandler::getParseClassData("Placement", &listener, 100);
        ASSERT_TRUE(awaitAnswers(1));
        EXPECT_EQ(listener.answers[0].error, R"({"error":"JSON error", "tag":"Placement"})");
        EXPECT_EQ(log.countContaining(refused), 1u);
    }
    // 63 brackets and the root make exactly 64 levels, the deepest answer still accepted.
    server.answer(reply(200, nested(63), "application/json"));
    listener.answers.clear();
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));
    ASSERT_TRUE(listener.answers[0].success);
    EXPECT_TRUE(listener.answers[0].value.asValueMap().at("results").isVector());
}

TEST_F(ParseHandlerTest, ErrorTextStaysValidJsonWhateverTheTableName) {
    initialize();
    // Put into the error text unescaped, the quote would end the string early and the last
    // backslash would swallow the closing quote.
    const std::string name = "Place\"ment\\";
    // The backend has to come first, since useFileServer() stays in force once called.
    for (bool fileServer : {false, true}) {
        SCOPED_TRACE(fileServer);
        if (fileServer) {
            useFileServer();
        }
        server.answer(reply(404, ""));
        listener.answers.clear();
        ParseHandler::getParseClassData(name, &listener, 100);
        ASSERT_TRUE(awaitAnswers(1));
        rapidjson::Document error;
        // An empty result means the text was parsed. The assertion stops the test before members
        // of a broken document are read.
        ASSERT_EQ(engine::parseJson(error, listener.answers[0].error), "") << listener.answers[0].error;
        ASSERT_TRUE(error.IsObject());
        EXPECT_EQ(error["tag"].GetString(), name);
        // The two sources word the same failure differently: the backend gives the bare number,
        // the file server puts "HTTP status" in front.
        EXPECT_EQ(error["error"].GetString(), std::string(fileServer ? "HTTP status 404" : "404"));
    }
}

TEST_F(ParseHandlerTest, FileServerFailuresPostAnErrorEvent) {
    initialize();
    useFileServer();
    // Bad statuses and empty bodies name the status in the event, while unusable content is
    // reported as "json error". A JSON object is refused because this source must send a property
    // list, and the last case is a proper list whose root is an array, not a dictionary.
    const struct {
        int status;
        const char* body;
        const char* event;
        const char* error;
    } cases[] = {
        {404, "missing", "Config_download_failure_[HttpStatus = 404, tag = Placement]",
         R"({"error":"HTTP status 404", "tag":"Placement"})"},
        {500, "", "Config_download_failure_[HttpStatus = 500, tag = Placement]",
         R"({"error":"HTTP status 500", "tag":"Placement"})"},
        {200, "", "Config_download_failure_[HttpStatus = 200, tag = Placement]",
         R"({"error":"empty answer, HTTP status 200", "tag":"Placement"})"},
        {200, "{\"a\":1}", "Config_download_failure_[json error, tag = Placement]",
         R"({"error":"JSON error", "tag":"Placement"})"},
        {200, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
         "Config_download_failure_[json error, tag = Placement]", R"({"error":"JSON error", "tag":"Placement"})"},
    };
    for (const auto& c : cases) {
        server.answer(reply(c.status, c.body));
        listener.answers.clear();
        // Posted events pile up in the handler. Clearing them lets each round expect a list of
        // exactly one.
        AnalyticsHandler::getInstance()->clearPostedErrorEvents();
        ParseHandler::getParseClassData("Placement", &listener, 100);
        ASSERT_TRUE(awaitAnswers(1)) << c.event;
        ASSERT_FALSE(listener.answers[0].success) << c.event;
        EXPECT_EQ(listener.answers[0].error, c.error) << c.event;
        EXPECT_EQ(errorEventMessages(), std::vector<std::string>{c.event});
    }

    // Without a connection the two reports differ: the event shows status 0, while the listener
    // gets "7" as its error. The backend gives "0" in the same situation.
    CommonModule::getInstance()->setFileServerPath("http://127.0.0.1:" + std::to_string(http_test::refusedPort()) +
                                                   "/");
    listener.answers.clear();
    AnalyticsHandler::getInstance()->clearPostedErrorEvents();
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));
    EXPECT_EQ(listener.answers[0].error, R"({"error":"7", "tag":"Placement"})");
    EXPECT_EQ(errorEventMessages(), std::vector<std::string>{"Config_download_failure_[HttpStatus = 0, tag = Placement]"});
    EXPECT_TRUE(crashLogLines().empty());
}

TEST_F(ParseHandlerTest, BackendRequestsUseTheirMethodAndNameTheirContext) {
    initialize();
    // The server sends the request's method back, so each answer can be matched to the call that
    // caused it.
    server.setScript([](const RecordedRequest& r) { return reply(200, "{\"method\":\"" + r.method + "\"}"); });
    ParseHandler::performPostRequest("classes/Score", {{"w", "a b"}}, R"({"score":5})", "Score", &listener);
    ParseHandler::performPutRequest("classes/Score/x1", {}, R"({"score":6})", "ScoreUpdate", &listener);
    ParseHandler::performDeleteRequest("classes/Score/x1", {}, "ScoreDelete", &listener);
    ParseHandler::performGetRequest("classes/Score", {{"where", "{}"}}, "ScoreList", &listener,
                                    IHttpTransfer::PRIORITY_HIGH);
    ASSERT_TRUE(awaitAnswers(4));
    // The contexts are expected in the order of the calls, whatever order the four transfers
    // finish in.
    EXPECT_EQ(parseContexts(), (std::vector<std::string>{"Post RequestScore", "Put RequestScoreUpdate",
                                                         "Delete RequestScoreDelete", "Get RequestScoreList"}));
    const struct {
        const char* method;
        const char* target;
        const char* body;
    } expected[] = {
        {"POST", "/parse/classes/Score?w=a%20b", R"({"score":5})"},
        {"PUT", "/parse/classes/Score/x1", R"({"score":6})"},
        {"DELETE", "/parse/classes/Score/x1", ""},
        {"GET", "/parse/classes/Score?where=%7B%7D", ""},
    };
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& e : expected) {
        // Requests may arrive in any order, so each is looked up by its method, which occurs once
        // among the four.
        auto it = std::find_if(requests.begin(), requests.end(),
                               [&](const RecordedRequest& r) { return r.method == e.method; });
        ASSERT_NE(it, requests.end()) << e.method;
        EXPECT_EQ(it->target, e.target);
        EXPECT_EQ(it->body, e.body);
        EXPECT_EQ(it->header("X-Parse-REST-API-Key"), "rest-key");
    }
    for (const Answer& answer : listener.answers) {
        ASSERT_TRUE(answer.success);
        // Joins the method the server saw with the name the listener got. The PUT call must give
        // "PUTScoreUpdate"; an answer handed over under another call's name would give something
        // like "POSTScoreUpdate".
        EXPECT_EQ(answer.value.asValueMap().at("method").asString() + answer.name,
                  answer.name == "Score"         ? "POSTScore"
                  : answer.name == "ScoreUpdate" ? "PUTScoreUpdate"
                  : answer.name == "ScoreDelete" ? "DELETEScoreDelete"
                                                 : "GETScoreList");
    }
}

TEST_F(ParseHandlerTest, EveryRequestNeedsInitializeFirst) {
    // Each entry is a separate way in, so each must do the check itself. They are stored as
    // functions to be run one by one inside the try block.
    const std::function<void()> calls[] = {
        [&] { ParseHandler::getParseClassData("Placement", &listener, 100); },
        [&] { ParseHandler::performGetRequest("p", {}, "n", &listener); },
        [&] { ParseHandler::performPostRequest("p", {}, "{}", "n", &listener); },
        [&] { ParseHandler::performPutRequest("p", {}, "{}", "n", &listener); },
        [&] { ParseHandler::performDeleteRequest("p", {}, "n", &listener); },
    };
    useFileServer();
    for (const auto& call : calls) {
        try {
            call();
            // Reached when the call returned without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "no assertion";
        } catch (const engine::ContractViolation& violation) {
            EXPECT_STREQ(violation.what(), "initialize() shoud be called first");
        }
    }
    // The check must come before any HTTP work: a refused call does not even create the manager.
    EXPECT_FALSE(CHttpManager::hasInstance());
}

TEST_F(ParseHandlerTest, SecondInitializeReplacesTheHeaders) {
    initialize();
    ParseHandler::initialize("other-id", "other-key", server.url("/v2/"));
    // Three headers, not six: a second call replaces the list instead of adding to it. Order and
    // spacing are compared exactly.
    EXPECT_EQ(ParseHandler::getInstance()->getHeaders(),
              (std::vector<std::string>{"Content-Type:application/json; charset=utf-8",
                                        "X-Parse-Application-Id: other-id", "X-Parse-REST-API-Key: other-key"}));
    server.answer(reply(200, "{}"));
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));
    // The address is replaced together with the headers, so the request goes to "/v2/" and not to
    // "/parse/".
    EXPECT_EQ(server.requests()[0].target, "/v2/classes/Placement?limit=100");
}

TEST_F(ParseHandlerTest, ListenerMayAskForTheNextTableFromItsCallback) {
    initialize();
    server.setScript([](const RecordedRequest& r) { return reply(200, "{\"path\":\"" + r.path + "\"}"); });
    listener.also = [&] {
        // Asks again after the first answer only. Without this condition the second answer would
        // start a third request, and so on.
        if (listener.answers.size() == 1) {
            ParseHandler::getParseClassData("Second", &listener, 100);
        }
    };
    ParseHandler::getParseClassData("First", &listener, 100);
    ASSERT_TRUE(awaitAnswers(2));
    EXPECT_EQ(listener.answers[0].name, "First");
    EXPECT_EQ(listener.answers[1].name, "Second");
    // The server returns the path it was asked for, which proves that the second answer comes from
    // a request of its own.
    EXPECT_EQ(listener.answers[1].value, Value(ValueMap{{"path", Value("/parse/classes/Second")}}));
}

}  // namespace

namespace {

// The shipped configuration leaves the backend address empty: a transfer would read "classes/..."
// as a host name, so each request fails inside the call, as a transfer without an answer would,
// and the module keeps its shipped copy. The file server is not concerned.
TEST_F(ParseHandlerTest, WithoutAnHttpBackendAddressEveryRequestFailsAtOnceWithoutATransfer) {
    for (const char* base : {"", "classes/", "ftp://backend.invalid/", "127.0.0.1/"}) {
        SCOPED_TRACE(base);
        ParseHandler::initialize("app-id", "rest-key", base);
        listener.answers.clear();
        ParseHandler::getParseClassData("Placement", &listener, 100);
        // Nothing is pumped between the call and this check, so the listener must have been told
        // before getParseClassData returned.
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].error, R"({"error":"0", "tag":"Placement"})");
        ParseHandler::performPostRequest("classes/Player", {}, "{}", "Player", nullptr);  // nobody to tell
    }
    // Neither a waiting transfer nor a request at the server: the calls failed before anything was
    // sent.
    EXPECT_EQ(CHttpManager::getInstance()->getPendingCount(), 0u);
    EXPECT_EQ(server.requestCount(), 0);

    // The last unusable backend address is still set, yet the table arrives, because a file
    // download uses the file server's own path.
    useFileServer();
    server.answer(reply(200, engine::plist::write(Value(kPlacementTable)), "application/xml"));
    listener.answers.clear();
    ParseHandler::getParseClassData("Placement", &listener, 100);
    ASSERT_TRUE(awaitAnswers(1));
    EXPECT_TRUE(listener.answers[0].success);
}

}  // namespace
