/*
 * Runs the local HTTP stub that stands in for the game's backend, analytics service and download
 * server, and checks its answers over real connections. Each test builds the stub from the
 * fixture's options and starts it through the fixture, which hooks up the route log and points a
 * client at the port. Requests then go through one helper, and the tests compare the answers, the
 * log of routes with their statuses, and the stub's own counters. The last tests cover which level
 * index may be offered as a download.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackStub.h"
#include "StubTestSupport.h"
#include "engine/base/Json.h"
#include "social/LeaderboardHandler.h"

namespace {

using namespace stubtest;
using slothost::LoopbackStub;
using slothost::StubOptions;

class LoopbackStubTest : public ::testing::Test {
protected:
    StubOptions options(std::optional<int> downloadLevel = std::nullopt) {
        StubOptions stubOptions;
        stubOptions.resources = resources();
        stubOptions.downloadLevel = downloadLevel;
        stubOptions.workFolder = work.path();
        // Reads the fixture's clock at each call through this, so a stub must not outlive the
        // fixture; the tests keep theirs as locals, which go first.
        stubOptions.clockSeconds = [this] { return clock.load(); };
        return stubOptions;
    }
    void start(LoopbackStub& stub) {
        // Attached before the start so that the log can hold the very first request.
        log.attach(stub);
        std::string error;
        ASSERT_TRUE(stub.start(error)) << error;
        // The port is known only once the stub has started, which is why the client is an optional
        // filled in here.
        client.emplace("127.0.0.1", stub.port());
    }
    // A method other than POST, PUT or DELETE is sent as GET. The body goes out with POST and PUT
    // only.
    httplib::Result send(const std::string& method, const std::string& path, const std::string& body = "") {
        if (method == "POST") {
            return client->Post(path.c_str(), body, "application/json");
        }
        if (method == "PUT") {
            return client->Put(path.c_str(), body, "application/json");
        }
        if (method == "DELETE") {
            return client->Delete(path.c_str());
        }
        return client->Get(path.c_str());
    }
    // A request that got no answer is parsed as empty text, which fails the expectation here
    // instead of reading through an empty result.
    static rapidjson::Document json(const httplib::Result& result) {
        rapidjson::Document document;
        EXPECT_EQ(engine::parseJson(document, result ? result->body : std::string()), "");
        return document;
    }

    TempFolder work;
    // Atomic because the stub's callback reads it while answering, as the test's own thread waits
    // on the client. The fraction shows how the time is rounded.
    std::atomic<double> clock{1700000123.75};
    RouteLog log;
    std::optional<httplib::Client> client;
};

// Without a download level every table is missing, so each module keeps its shipped copy; the
// analytics service always takes what it is sent.
TEST_F(LoopbackStubTest, EachRouteAnswersWithItsFixedStatus) {
    LoopbackStub stub(options());
    start(stub);
    // An analytics route needs POST, exactly one key between ga and the action, and the action's
    // whole name: a missing key, an empty one, an extra piece or eventsx falls through to other. A
    // table path counts as table whatever the method.
    const struct {
        const char* method;
        const char* path;
        const char* route;
        int status;
    } cases[] = {
        {"POST", "/ga/dummy-ga-key/init", "ga init", 200},
        {"POST", "/ga/dummy-ga-key/events", "ga events", 200},
        {"GET", "/ga/dummy-ga-key/init", "other", 404},
        {"POST", "/ga/init", "other", 404},
        {"POST", "/ga//events", "other", 404},
        {"POST", "/ga/key/more/events", "other", 404},
        {"POST", "/ga/dummy-ga-key/eventsx", "other", 404},
        {"GET", "/parse/classes/GameSettings?limit=200", "table", 404},
        {"GET", "/parse/classes/Levels?limit=200", "table", 404},
        {"POST", "/parse/classes/Levels", "table", 404},
        {"PUT", "/parse/functions/anything", "table", 404},
        {"GET", "/files/level9/LevelBundle_HDR.zip", "other", 404},
        {"DELETE", "/files/../etc/passwd", "other", 404},
        {"GET", "/", "other", 404},
    };
    // Filled in sending order, so the log must agree in order and length as well as in each
    // status.
    std::vector<RouteLog::Entry> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const httplib::Result result = send(c.method, c.path, "[]");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.status);
        expected.emplace_back(c.route, c.status);
    }
    EXPECT_EQ(log.entries(), expected);
    EXPECT_EQ(stub.requestCount(), static_cast<int>(std::size(cases)));
    // A 404 is an ordinary answer; only requests turned away over the limit count as refused.
    EXPECT_EQ(stub.refusedCount(), 0);
}

// The leaderboard keeps the rows the game sends for the run, and answers as the backend does.
TEST_F(LoopbackStubTest, TheLeaderboardTableKeepsTheRowsOfTheRun) {
    LoopbackStub stub(options());
    start(stub);
    // The filter is JSON, whose quotes and braces have to be percent-encoded to travel in a query.
    const auto where = [](const std::string& json) { return httplib::detail::encode_query_param(json); };
    const std::string table = std::string("/parse/") + LeaderboardHandler::kTablePath;
    EXPECT_EQ(send("GET", table + "?where=" + where(R"({"player_id":"slothost"})"))->body, R"({"results":[]})");
    const httplib::Result created = send("POST", table, R"({"player_id":"slothost","coins":1500})");
    ASSERT_EQ(created->status, 201);
    // The stub hands out the id; the later PUT and DELETE address the row by it.
    const std::string id = json(created)["objectId"].GetString();
    ASSERT_EQ(send("POST", table, R"({"player_id":"other","coins":9000})")->status, 201);
    EXPECT_EQ(send("POST", table, "not json")->status, 400);

    // The filter leaves out the row of the other player, though it has more coins.
    rapidjson::Document mine = json(send("GET", table + "?where=" + where(R"({"player_id":"slothost"})")));
    ASSERT_EQ(mine["results"].Size(), 1u);
    EXPECT_EQ(std::string(mine["results"][0]["objectId"].GetString()), id);
    // The minus sorts from the highest down: of 1500 and 9000 coins, a limit of one leaves the
    // 9000.
    rapidjson::Document top = json(send("GET", table + "?order=-coins&limit=1&skip=0"));
    ASSERT_EQ(top["results"].Size(), 1u);
    EXPECT_EQ(top["results"][0]["coins"].GetInt(), 9000);
    // A rank is asked for as the number of rows with more coins. Above 1500 there is only the
    // 9000, so the count is 1; limit=0 asks for the count without the rows.
    rapidjson::Document rank =
        json(send("GET", table + "?where=" + where(R"({"coins":{"$gt":1500}})") + "&limit=0&count=1"));
    EXPECT_EQ(rank["count"].GetInt(), 1);

    // The new value replaces 1500. The comparison is strict, so asking for more than 20000 does
    // not count the player's own row and gives 0.
    EXPECT_EQ(send("PUT", table + "/" + id, R"({"player_id":"slothost","coins":20000})")->status, 200);
    rank = json(send("GET", table + "?where=" + where(R"({"coins":{"$gt":20000}})") + "&limit=0&count=1"));
    EXPECT_EQ(rank["count"].GetInt(), 0);
    EXPECT_EQ(send("DELETE", table + "/" + id)->status, 200);
    // The row went with the DELETE, so its id is unknown now.
    EXPECT_EQ(send("PUT", table + "/" + id, "{}")->status, 404);
    EXPECT_EQ(send("GET", "/parse/classes/LocalNotifications?where=x")->body, R"({"results":[]})");
    for (const auto& entry : log.entries()) {
        EXPECT_TRUE(entry.first == "leaderboard" || entry.first == "notifications") << entry.first;
    }
}

TEST_F(LoopbackStubTest, GameAnalyticsInitGivesTheCallersClockInWholeSeconds) {
    LoopbackStub stub(options());
    start(stub);
    const rapidjson::Document first = json(send("POST", "/ga/key/init", "[]"));
    ASSERT_TRUE(first.IsObject());
    EXPECT_TRUE(first["enabled"].GetBool());
    // The fraction is cut off, not rounded: 1700000123.75 gives 1700000123, where rounding would
    // give 1700000124.
    EXPECT_EQ(first["server_ts"].GetInt64(), 1700000123);

    // The clock is read for each request, so a change shows in the next answer without a restart.
    // This request also has no body, which init accepts.
    clock = 1700000200.0;
    EXPECT_EQ(json(send("POST", "/ga/key/init"))["server_ts"].GetInt64(), 1700000200);
}

// With a limit of 3 the first three requests pass and the fourth and fifth get 503. Refused
// requests still count as requests, hence 5 in all and 2 refused.
TEST_F(LoopbackStubTest, PastTheLimitEveryRequestIsRefusedAndCounted) {
    StubOptions limited = options();
    limited.maxRequests = 3;
    LoopbackStub stub(std::move(limited));
    start(stub);
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) {
        const httplib::Result result = send("POST", "/ga/key/events", "[]");
        ASSERT_TRUE(result);
        statuses.push_back(result->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 503, 503}));
    EXPECT_EQ(stub.requestCount(), 5);
    EXPECT_EQ(stub.refusedCount(), 2);
    EXPECT_EQ(log.count("refused"), 2);
}

// A client's connection stays open for its next request, in order; a connection opened while it
// sits open is answered too, not left waiting for it to close.
TEST_F(LoopbackStubTest, AKeptConnectionCarriesItsRequestsInOrderAndAnotherIsServedBesideIt) {
    LoopbackStub stub(options());
    start(stub);
    httplib::Client kept("127.0.0.1", stub.port());
    // Without this the client would close its connection after each request, and nothing would be
    // kept open.
    kept.set_keep_alive(true);
    const std::string table = std::string("/parse/") + LeaderboardHandler::kTablePath;
    std::vector<std::string> ids;
    for (const char* player : {"p1", "p2"}) {
        const httplib::Result created =
            kept.Post(table.c_str(), std::string(R"({"player_id":")") + player + R"(","coins":5})", "application/json");
        ASSERT_TRUE(created);
        EXPECT_EQ(created->status, 201);
        EXPECT_NE(created->get_header_value("Connection"), "close");
        ids.push_back(json(created)["objectId"].GetString());
    }
    // Row ids count up in the order the rows were created, so they also show the order in which
    // the two requests were handled.
    EXPECT_EQ(ids, (std::vector<std::string>{"hostRow1", "hostRow2"}));
    ASSERT_TRUE(kept.is_socket_open());

    // If the stub served one connection at a time, this request would wait on the kept one; the
    // short limit turns that into a quick failure.
    client->set_read_timeout(2);
    const httplib::Result beside = send("POST", "/ga/key/events", "[]");
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->status, 200);
    EXPECT_TRUE(kept.is_socket_open());
    const httplib::Result again = kept.Get((table + "?count=1").c_str());
    ASSERT_TRUE(again);
    // Both rows of the kept connection are still there after the other client's request.
    EXPECT_EQ(json(again)["count"].GetInt(), 2);
    EXPECT_EQ(log.entries(), (std::vector<RouteLog::Entry>{
                                 {"leaderboard", 201}, {"leaderboard", 201}, {"ga events", 200}, {"leaderboard", 200}}));
}

TEST_F(LoopbackStubTest, ItListensOnTheLoopbackAddressAlone) {
    LoopbackStub stub(options());
    start(stub);
    EXPECT_EQ(stub.baseUrl(), "http://127.0.0.1:" + std::to_string(stub.port()));
    EXPECT_GT(stub.port(), 0);
    // Another address of the loopback interface reaches a server bound to every address.
    httplib::Client other("127.0.0.2", stub.port());
    other.set_connection_timeout(2);
    EXPECT_FALSE(other.Get("/"));
    // The stub does answer at its own address, so the failure above is due to the other address
    // and not to a stub that is down.
    EXPECT_TRUE(send("GET", "/"));

    stub.stop();
    // A second stop must do no harm.
    stub.stop();
    EXPECT_FALSE(send("GET", "/"));
}

TEST_F(LoopbackStubTest, TheLevelsTableIsTheShippedCatalogueAndTheDownloadRecord) {
    LoopbackStub stub(options(9));
    start(stub);
    const httplib::Result result = send("GET", "/parse/classes/Levels?limit=200");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const rapidjson::Document table = json(result);
    ASSERT_TRUE(table.IsObject() && table.HasMember("results"));
    std::vector<int> levels;
    // Points into the table's own array, so it holds only as long as the table lives, unchanged,
    // to the end of the test.
    const rapidjson::Value* record = nullptr;
    for (const auto& row : table["results"].GetArray()) {
        levels.push_back(row["level"].GetInt());
        if (levels.back() == 9) {
            record = &row;
        } else {
            EXPECT_TRUE(row["isResourceLocal"].GetBool());
        }
    }
    // The shipped rows keep their order and the download's record comes after them.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 9}));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE((*record)["isResourceLocal"].GetBool());
    EXPECT_EQ((*record)["MinRequiredEngineVersion"].GetString(), std::string("1.0.0"));

    // Each file column names a URL of the stub that serves the part it stands for.
    const struct {
        const char* column;
        const char* route;
        std::string bytes;
    } files[] = {
        {"LevelBundle_HDR", "part 1/3", readBytes(work.path() / "gfx.zip")},
        {"LevelBundle_Common", "part 2/3", readBytes(work.path() / "common.zip")},
        {"sfx_android", "part 3/3", readBytes(work.path() / "sfx.zip")},
        {"LevelButton_HDR", "button", readBytes(resources() / "levels/level1/gfx/HDR/level_button.png")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.column);
        ASSERT_TRUE(record->HasMember(file.column));
        const std::string url = (*record)[file.column]["url"].GetString();
        ASSERT_EQ(url.rfind(stub.baseUrl() + "/", 0), 0u) << url;
        // The column holds a full address, while the client already knows host and port, so only
        // the path is sent.
        const httplib::Result served = send("GET", url.substr(stub.baseUrl().size()));
        ASSERT_TRUE(served);
        EXPECT_EQ(served->status, 200);
        // Two empty bodies would match and prove nothing.
        EXPECT_FALSE(file.bytes.empty());
        EXPECT_EQ(served->body, file.bytes);
        EXPECT_EQ(log.count(file.route), 1);
    }
    EXPECT_EQ(log.count("levels"), 1);
}

// The bounds are tried from just outside, at -1 and 10000. Index 0 is free, as no bundled level
// uses it.
TEST_F(LoopbackStubTest, OnlyAFreeIndexTakesTheDownload) {
    const struct {
        int level;
        bool free;
        const char* reason;
    } cases[] = {
        {9, true, ""},
        {0, true, ""},
        {1, false, "level 1 is bundled"},
        {4, false, "level 4 is bundled"},
        {-1, false, "level -1 lies outside 0 to 9999"},
        {10000, false, "level 10000 lies outside 0 to 9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::string why;
        EXPECT_EQ(LoopbackStub::isDownloadIndexFree(resources(), c.level, why), c.free);
        // Compares only the start of the reason, since the full text may go on, for instance with
        // the folder of the bundled level. For a free index the expected text is empty, so the
        // reason is not checked there.
        EXPECT_EQ(why.substr(0, std::string(c.reason).size()), c.reason);
    }
}

// A row of the shipped catalogue keeps its index even without a folder; a row without an id is game 0.
TEST_F(LoopbackStubTest, ARowOfTheShippedCatalogueUsesItsIndex) {
    // Here the work folder plays the resources, with a catalogue but no level folders, so only the
    // catalogue can take an index.
    const fs::path catalogue = work.path() / "ModuleLevelConfigResources/LevelsConfig.plist";
    writeBytes(catalogue, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>results</key><array>
<dict><key>level</key><integer>7</integer></dict>
<dict><key>LevelName</key><string>no id</string></dict>
</array></dict></plist>)");
    std::string why;
    EXPECT_FALSE(LoopbackStub::isDownloadIndexFree(work.path(), 7, why));
    EXPECT_EQ(why, "level 7 is in the shipped catalogue");
    // The second row has a name but no level, and so occupies index 0.
    EXPECT_FALSE(LoopbackStub::isDownloadIndexFree(work.path(), 0, why));
    EXPECT_TRUE(LoopbackStub::isDownloadIndexFree(work.path(), 8, why));

    writeBytes(catalogue, "not a property list");
    // Index 8 was free a moment ago; a catalogue that cannot be read makes it taken, since nothing
    // then tells which indexes are in use.
    EXPECT_FALSE(LoopbackStub::isDownloadIndexFree(work.path(), 8, why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
}

// Level 2 is bundled, so the start fails with the reason after its own prefix. No port is opened,
// which reads as -1, and no archive is left in the work folder.
TEST_F(LoopbackStubTest, AUsedDownloadIndexStartsNothing) {
    LoopbackStub stub(options(2));
    std::string error;
    EXPECT_FALSE(stub.start(error));
    EXPECT_EQ(error, "download level 2: level 2 is bundled ('" + (resources() / "levels/level2").string() + "')");
    EXPECT_EQ(stub.port(), -1);
    EXPECT_TRUE(fs::is_empty(work.path()));
}

}  // namespace
