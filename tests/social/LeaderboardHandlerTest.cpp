/*
 * Checks a leaderboard client against a fake HTTP backend: the requests it sends, the rows and
 * ranks it reports, its uploads and deletes, its reminders and its popup's failure path. Typically
 * a test gives the backend a canned answer, calls a static method of the client, pumps with
 * deliver() until the answers have come in, then compares the recorded calls and what the
 * callbacks heard. The client and the services it uses are process-wide instances, so the fixtures
 * tear them down after each test. Callbacks are kept in one slot per kind of request, and several
 * tests hold answers back to pin down who hears what.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LeaderboardBackend.h"
#include "commonui/LocalizationHandler.h"
#include "engine/services/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/services/Value.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"
#include "social/LeaderboardHandler.h"

namespace {

using leaderboard_test::BackendCall;
using leaderboard_test::FakeBackend;

// Builds one backend row as JSON text, for example row("a", 10, 1) gives objectId "a", player_id
// "p-a", 10 coins, 1 star and 0 sessions. The id and date are pasted in unescaped, so a quote or
// backslash in them would break the JSON.
std::string row(const std::string& id, long long coins, int stars = 0, int sessions = 0,
                const std::string& date = "2023-01-01T00:00:00.000Z") {
    return R"({"objectId":")" + id + R"(","player_id":"p-)" + id + R"(","coins":)" + std::to_string(coins) +
           R"(,"stars":)" + std::to_string(stars) + R"(,"sessions_total":)" + std::to_string(sessions) +
           R"(,"game_date_last":{"__type":"Date","iso":")" + date + R"("}})";
}

// Each test gets its own harness and backend, while the handlers are shared instances that the
// constructor and destructor bodies have to set up and clear.
class LeaderboardHandlerTest : public engine::testing::ContractTest {
protected:
    // Members are built before this body runs, so the harness and the backend already exist when
    // the recording Java part goes in.
    LeaderboardHandlerTest() { platform::JavaPart::install(std::make_shared<platform::RecordingJavaPart>()); }
    ~LeaderboardHandlerTest() override {
        // The destructor body runs before the members are destroyed, so the client goes away while
        // the backend and the harness are still alive. The Java part is taken out last.
        LeaderboardHandler::destroyInstance();
        AnalyticsHandler::destroyInstance();
        platform::JavaPart::install(nullptr);
    }
    // A failed ASSERT in a helper returns from the helper only, so the test is marked as failed
    // but its remaining lines still run.
    void deliver() { ASSERT_TRUE(backend.deliverAll(harness)); }
    // Starts the client with the backend answering the player's row and the reminders.
    void start(const std::string& playerRows = "[]") {
        // The rows are captured by value because the backend keeps this function after start() has
        // returned. It goes on answering later requests too, until a test calls answerWith again.
        backend.answerWith([playerRows](const BackendCall& call) {
            return FakeBackend::json(R"({"results":)" + (call.path == "classes/Leaderboard" ? playerRows : "[]") +
                                     "}");
        });
        LeaderboardHandler::initialize("me");
        deliver();
    }

    engine::testing::Harness harness;
    FakeBackend backend;
};

TEST_F(LeaderboardHandlerTest, EachRequestCarriesItsMethodPathAndQuery) {
    // The id holds a quote and a backslash, so the where clause has to escape both: a"b\c must
    // travel as a\"b\\c inside the JSON string.
    LeaderboardHandler::initialize(R"(a"b\c)");
    deliver();
    LeaderboardHandler::loadTopN(5, 10, nullptr);
    deliver();
    LeaderboardHandler::loadTopN(5000, -3, nullptr);  // both clamped, each with its log line
    deliver();
    // A limit of 0 is raised to 1, while an offset of 0 is valid. With the call before it, that
    // makes two complaints about the amount and one about the offset, as counted at the end.
    LeaderboardHandler::loadTopN(0, 0, nullptr);
    deliver();
    LeaderboardHandler::getPlayerRank(1500000, nullptr);
    deliver();
    struct Expected {
        std::string method, path;
        std::map<std::string, std::string> query;
    };
    // Entries stand in sending order, except the first two, which stand in path order to match the
    // sort below. The rank query asks for limit 0 and count 1, so it wants the number of richer
    // rows and not the rows themselves.
    const std::vector<Expected> expected{
        {"GET", "classes/Leaderboard", {{"where", R"({"player_id":"a\"b\\c"})"}}},
        {"GET", "classes/LocalNotifications", {{"where", R"({"module":"Leaderboard"})"}}},
        {"GET", "classes/Leaderboard", {{"order", "-coins"}, {"limit", "5"}, {"skip", "10"}}},
        {"GET", "classes/Leaderboard", {{"order", "-coins"}, {"limit", "1000"}, {"skip", "0"}}},
        {"GET", "classes/Leaderboard", {{"order", "-coins"}, {"limit", "1"}, {"skip", "0"}}},
        {"GET", "classes/Leaderboard", {{"where", R"({"coins":{"$gt":1500000}})"}, {"limit", "0"}, {"count", "1"}}},
    };
    auto calls = backend.calls();
    // This has to stop the test on a mismatch, because the sort takes the first two elements and
    // the loop indexes both lists with the same i.
    ASSERT_EQ(calls.size(), expected.size());
    // The start-up's two requests travel side by side: the backend may see either first.
    std::sort(calls.begin(), calls.begin() + 2,
              [](const BackendCall& a, const BackendCall& b) { return a.path < b.path; });
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, expected[i].method) << i;
        EXPECT_EQ(calls[i].path, expected[i].path) << i;
        EXPECT_EQ(calls[i].query, expected[i].query) << i;
    }
    const auto soft = harness.softAssertions();
    // Counts the log lines that contain the text; a line with the text twice still counts once.
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (const auto& line : soft) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(count("Amount of requested records should be in [1, 1000] regarding Parse API limitation"), 2);
    EXPECT_EQ(count("Request 'offset' parameter can't be negative"), 1);
}

TEST_F(LeaderboardHandlerTest, AnEmptyPlayerIdOrRowIdSendsNothingAndFails) {
    LeaderboardHandler::initialize("");
    deliver();
    // Nothing is pumped between the two calls and the check, so both callbacks must have run
    // before their calls returned. The first entry is "no" only if the flag is false and the row
    // pointer is null.
    std::vector<std::string> heard;
    LeaderboardHandler::loadPlayerData(
        [&](LeaderboardHandler*, const sLeaderboardData* row, bool ok) { heard.push_back(ok || row ? "ok" : "no"); });
    LeaderboardHandler::deleteProgress([&](LeaderboardHandler*, bool ok) { heard.push_back(ok ? "ok" : "no"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"no", "no"}));
    // Only the leaderboard path is ruled out, so a request for the reminders may still be on
    // record.
    for (const auto& call : backend.calls()) {
        EXPECT_NE(call.path, "classes/Leaderboard") << call.method;
    }
    const auto soft = harness.softAssertions();
    EXPECT_NE(std::find_if(soft.begin(), soft.end(),
                           [](const std::string& l) { return l.find("PlayerID is invalid") != std::string::npos; }),
              soft.end());
}

TEST_F(LeaderboardHandlerTest, TheRowTextHasTheMembersInOrderWithTheHandlersIdAndTheUploadTime) {
    LeaderboardHandler::initialize("device-1");
    sLeaderboardData data;
    // This value must not show up in the text: the id given to initialize, "device-1", is sent in
    // its place.
    data.playerId = "not-sent";
    data.fbId = "fb-9";
    // Larger than 32 bits can hold, so the coins must stay 64-bit all the way into the text.
    data.coins = 1234567890123;
    data.stars = 7;
    data.gems = 42;
    data.sessionsTotal = 3;
    data.spinsTotal = 99;
    data.purchases = {"coins_1", "gems\"2"};
    data.addPlatform("android");
    // Adding the same platform again must leave one entry, as the expected "platforms":["android"]
    // shows.
    data.addPlatform("android");
    // The whole text is compared, so member order and escaping count as well. The expected time is
    // a constant, equal to Unix second 1700000000, so the test relies on a fixed clock.
    EXPECT_EQ(LeaderboardHandler::getInstance()->getPostData(data),
              R"({"player_id":"device-1","fb_id":"fb-9","coins":1234567890123,"stars":7,"gems":42,)"
              R"("sessions_total":3,"spins_total":99,"purchases":["coins_1","gems\"2"],"platforms":["android"],)"
              R"("game_date_last":{"__type":"Date","iso":"2023-11-14T22:13:20.000Z"}})");
    // The text was built before the start-up answers came in; they are pumped here so that no
    // request is left open at teardown.
    deliver();
}

TEST_F(LeaderboardHandlerTest, RowsRankByCoinsThenStarsSessionsAndTheLaterUpload) {
    auto make = [](long long coins, int stars, int sessions, const std::string& date) {
        sLeaderboardData r;
        r.coins = coins;
        r.stars = stars;
        r.sessionsTotal = sessions;
        r.gameDateLast = date;
        return r;
    };
    struct Case {
        sLeaderboardData a, b;
        bool aFirst, bFirst;
    };
    // Each pair lets a later field favour the other row, to prove the earlier one decides: in the
    // third case 2 stars beat 1 although b has 9 sessions and the later date. Dates compare as
    // text. Two equal rows must give false both ways, which a comparison used for sorting
    // requires.
    const std::vector<Case> cases{
        {make(2, 0, 0, "a"), make(1, 9, 9, "z"), true, false},
        {make(-1, 0, 0, ""), make(0, 0, 0, ""), false, true},
        {make(5, 2, 0, "a"), make(5, 1, 9, "z"), true, false},
        {make(5, 1, 3, "a"), make(5, 1, 2, "z"), true, false},
        {make(5, 1, 3, "2023-02"), make(5, 1, 3, "2023-01"), true, false},
        {make(5, 1, 3, "2023"), make(5, 1, 3, "2023-01"), false, true},  // a prefix ranks after
        {make(5, 1, 3, "2023"), make(5, 1, 3, "2023"), false, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].a.hasBiggerScoreThen(cases[i].b), cases[i].aFirst) << i;
        EXPECT_EQ(cases[i].b.hasBiggerScoreThen(cases[i].a), cases[i].bFirst) << i;
    }
}

TEST_F(LeaderboardHandlerTest, TheTopListArrivesSortedAndBadRowsOrAnswersFailClearly) {
    start();
    struct Case {
        std::string answer;
        bool success;
        std::vector<std::string> ids;
    };
    // In the first answer e leads with 99 coins. The others tie at 10: a has 1 star and goes last,
    // b has 0 sessions against 5, and d beats c by its later date. An answer without a results
    // array must give an empty list and a false flag.
    const std::vector<Case> cases{
        {R"({"results":[)" + row("a", 10, 1) + "," + row("b", 10, 2) + "," + row("c", 10, 2, 5) + "," +
             row("d", 10, 2, 5, "2024-01-01T00:00:00.000Z") + "," + row("e", 99) + "]}",
         true, {"e", "d", "c", "b", "a"}},
        // A row that is not an object is skipped; members of other types are converted.
        {R"({"results":[7,"x",null,{"objectId":"s","coins":"123","stars":2.9,"purchases":"none"}]})", true, {"s"}},
        {R"({"results":null})", false, {}},
        {R"({"other":1})", false, {}},
        {R"({"results":{"a":1}})", false, {}},
        {R"({"results":[{"objectId":"t")", false, {}},  // truncated
        {R"([1,2])", false, {}},
    };
    for (const Case& c : cases) {
        // Capturing c by reference is fine here because deliver() finishes the request within the
        // same round and cases outlives the loop.
        backend.answerWith([&c](const BackendCall&) { return FakeBackend::json(c.answer); });
        // One entry is added per callback run, so the size check below catches a callback that
        // runs twice or not at all.
        std::vector<std::vector<std::string>> heard;
        std::vector<bool> flags;
        LeaderboardHandler::loadTopN(5, 0, [&](LeaderboardHandler*, const std::vector<sLeaderboardData>& rows, bool ok) {
            std::vector<std::string> ids;
            for (const auto& r : rows) {
                ids.push_back(r.parseId);
            }
            heard.push_back(ids);
            flags.push_back(ok);
        });
        deliver();
        ASSERT_EQ(heard.size(), 1u) << c.answer;
        EXPECT_EQ(flags[0], c.success) << c.answer;
        EXPECT_EQ(heard[0], c.ids) << c.answer;
    }
}

TEST_F(LeaderboardHandlerTest, AThirtySevenRowListKeepsEveryRowAndItsValues) {
    start();
    std::string rows;
    for (int i = 0; i < 37; ++i) {
        // Coins fall as i grows, so the rows are already in rank order and row i stays at index i.
        // The last one, i = 36, has 1000 - 36 = 964 coins and 36 stars.
        rows += (i ? "," : "") + row("r" + std::to_string(i), 1000 - i, i);
    }
    backend.answerWith([&](const BackendCall&) { return FakeBackend::json(R"({"results":[)" + rows + "]}"); });
    std::vector<sLeaderboardData> got;
    LeaderboardHandler::loadTopN(100, 0,
                                 [&](LeaderboardHandler*, const std::vector<sLeaderboardData>& r, bool) { got = r; });
    deliver();
    ASSERT_EQ(got.size(), 37u);
    EXPECT_EQ(got[0].playerId, "p-r0");
    EXPECT_EQ(got[36].coins, 964);
    EXPECT_EQ(got[36].stars, 36);
    EXPECT_EQ(got[36].gameDateLast, "2023-01-01T00:00:00.000Z");
}

TEST_F(LeaderboardHandlerTest, APlayerWithoutARowIsCreatedOnceThenUpdatedAtItsOwnPath) {
    start();
    // The flag is true even though the answer held no row: it tells that the player's data was
    // answered, not that a row exists.
    EXPECT_TRUE(LeaderboardHandler::getInstance()->isPlayerDataGot());
    backend.answerWith([](const BackendCall& call) {
        auto answer = FakeBackend::json(call.method == "POST" ? R"({"createdAt":"2023","objectId":"Row42"})"
                                                              : R"({"updatedAt":"2023"})");
        // Only the POST is held, which keeps the creation in flight while the second upload is
        // made.
        answer.hold = call.method == "POST";
        return answer;
    });
    std::vector<std::string> heard;
    sLeaderboardData data;
    LeaderboardHandler::postProgress(data, [&](LeaderboardHandler*, bool ok) { heard.push_back(ok ? "1:ok" : "1:no"); });
    // Waits until the POST has reached the server. Without this the second upload might come
    // before the request was really under way.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return backend.server.heldCount() == 1; }));
    // No row id is known yet, so this call must not send a second POST, which would create a
    // duplicate row. It only takes over the callback slot, and "1:ok" is never heard.
    LeaderboardHandler::postProgress(data, [&](LeaderboardHandler*, bool ok) { heard.push_back(ok ? "2:ok" : "2:no"); });
    backend.server.release();
    deliver();
    EXPECT_EQ(heard, std::vector<std::string>{"2:ok"});  // the latest callback hears the one POST
    EXPECT_EQ(LeaderboardHandler::getInstance()->getParseId(), "Row42");

    // The id from the POST's answer is now known, so this upload becomes a PUT to Row42.
    LeaderboardHandler::postProgress(data, [&](LeaderboardHandler*, bool ok) { heard.push_back(ok ? "3:ok" : "3:no"); });
    deliver();
    // The reads are left out, so the list shows exactly one creation followed by one update.
    std::vector<std::string> sent;
    for (const auto& call : backend.calls()) {
        if (call.method != "GET") {
            sent.push_back(call.method + " " + call.path);
        }
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"POST classes/Leaderboard", "PUT classes/Leaderboard/Row42"}));
    EXPECT_EQ(heard.back(), "3:ok");

    // After a successful delete the client forgets both the row id and the fact that the player's
    // data was fetched.
    LeaderboardHandler::deleteProgress([&](LeaderboardHandler*, bool ok) { heard.push_back(ok ? "del:ok" : "del:no"); });
    deliver();
    EXPECT_EQ(heard.back(), "del:ok");
    EXPECT_EQ(backend.calls().back().method, "DELETE");
    EXPECT_EQ(backend.calls().back().path, "classes/Leaderboard/Row42");
    EXPECT_EQ(LeaderboardHandler::getInstance()->getParseId(), "");
    EXPECT_FALSE(LeaderboardHandler::getInstance()->isPlayerDataGot());
}

TEST_F(LeaderboardHandlerTest, ARowIdThatIsNotPlainNeverReachesAPath) {
    // The id has path and query characters; pasted into a URL it would address something other
    // than a row. The client must fail the upload and the delete without sending either, so only
    // reads are recorded.
    start(R"([{"objectId":"../x?y","coins":1}])");
    std::vector<bool> heard;
    LeaderboardHandler::postProgress({}, [&](LeaderboardHandler*, bool ok) { heard.push_back(ok); });
    LeaderboardHandler::deleteProgress([&](LeaderboardHandler*, bool ok) { heard.push_back(ok); });
    deliver();
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    for (const auto& call : backend.calls()) {
        EXPECT_EQ(call.method, "GET");
    }
}

TEST_F(LeaderboardHandlerTest, AnUploadBeforeThePlayersRowFetchesItFirstAndAFailedFetchUploadsNothing) {
    // Both start-up requests fail, so the client begins without knowing whether the player has a
    // row.
    backend.answerWith([](const BackendCall&) { return FakeBackend::json("oops", 500); });
    LeaderboardHandler::initialize("me");
    deliver();
    std::vector<bool> heard;
    LeaderboardHandler::postProgress({}, [&](LeaderboardHandler*, bool ok) { heard.push_back(ok); });
    deliver();
    EXPECT_EQ(heard, std::vector<bool>{false});
    const auto calls = backend.calls();
    // Two calls come from the start-up and the third is the upload's own attempt to fetch the row.
    // As that fails too, no POST follows: uploading blindly could create a second row for the
    // player.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].method, "GET");
    EXPECT_EQ(calls[2].query.at("where"), R"({"player_id":"me"})");

    // With the row found, the upload follows the fetch and goes to the row's path.
    backend.answerWith([](const BackendCall& call) {
        // The update is answered with an empty object, which still has to count as success.
        return FakeBackend::json(call.method == "GET" ? R"({"results":[{"objectId":"R1","coins":5}]})" : "{}");
    });
    LeaderboardHandler::postProgress({}, [&](LeaderboardHandler*, bool ok) { heard.push_back(ok); });
    deliver();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(backend.calls().back().method, "PUT");
    EXPECT_EQ(backend.calls().back().path, "classes/Leaderboard/R1");
}

TEST_F(LeaderboardHandlerTest, TwoListRequestsBeforeTheFirstAnswerGiveTheFirstAnswerToTheSecondCaller) {
    start();
    backend.answerWith([&](const BackendCall& call) {
        // The offset tells the two list requests apart. at() would throw for a request without it,
        // but start() has already settled the start-up ones.
        const bool first = call.query.at("skip") == "0";
        auto reply = FakeBackend::json(R"({"results":[)" + row(first ? "first" : "second", 1) + "]}");
        reply.hold = !first;  // the second answer comes last
        return reply;
    });
    std::vector<std::string> heard;
    LeaderboardHandler::loadTopN(3, 0, [&](LeaderboardHandler*, const std::vector<sLeaderboardData>&, bool) {
        heard.push_back("callback 1");
    });
    LeaderboardHandler::loadTopN(3, 1, [&](LeaderboardHandler*, const std::vector<sLeaderboardData>& rows, bool) {
        heard.push_back("callback 2 got " + rows.at(0).parseId);
    });
    // The first answer must be heard before the second is released, which fixes the order of
    // arrival. The list has a single callback slot: the second call replaced the first one's
    // callback, the first answer uses it up, and the second answer finds nobody.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return !heard.empty(); }));
    backend.server.release();
    deliver();
    EXPECT_EQ(heard, std::vector<std::string>{"callback 2 got first"});
}

TEST_F(LeaderboardHandlerTest, TheRankIsOneMoreThanTheRicherRowsAndAFailureIsMinusOne) {
    start();
    // The rank is the count of richer rows plus one, so 149 gives 150 and 0 gives first place. A
    // missing or non-numeric count must give -1 and not pass for 0, which would report rank 1.
    const std::vector<std::pair<std::string, int64_t>> cases{
        {R"({"results":[],"count":0})", 1},
        {R"({"results":[],"count":149})", 150},
        {R"({"results":[]})", -1},
        {R"({"count":"many"})", -1},
        {"not json", -1},
    };
    for (const auto& [answer, expected] : cases) {
        // The init capture is needed because C++17 lambdas can't capture a structured binding by
        // its plain name.
        backend.answerWith([answer = answer](const BackendCall&) { return FakeBackend::json(answer); });
        std::vector<int64_t> heard;
        LeaderboardHandler::getPlayerRank(10, [&](LeaderboardHandler*, int64_t rank) { heard.push_back(rank); });
        deliver();
        EXPECT_EQ(heard, std::vector<int64_t>{expected}) << answer;
    }
}

TEST_F(LeaderboardHandlerTest, InvalidatedSlotsLetLateAnswersReachNobody) {
    start();
    int heard = 0;
    LeaderboardHandler::loadTopN(3, 0, [&](LeaderboardHandler*, const std::vector<sLeaderboardData>&, bool) { ++heard; });
    LeaderboardHandler::loadPlayerData([&](LeaderboardHandler*, const sLeaderboardData*, bool) { ++heard; });
    LeaderboardHandler::getPlayerRank(3, [&](LeaderboardHandler*, int64_t) { ++heard; });
    // Each kind of request has its own slot, so all three are cleared. This happens before
    // anything is pumped, so the answers arrive with no callback left to run.
    LeaderboardHandler::invalidateLeaderboardLoadCallback();
    LeaderboardHandler::invalidatePlayerDataLoadCallback();
    LeaderboardHandler::invalidatePlayerRankCallback();
    deliver();
    EXPECT_EQ(heard, 0);
}

// ---- Reminders -------------------------------------------------------------------------------

class LeaderboardRemindersTest : public LeaderboardHandlerTest {
protected:
    // The reminder texts as the player's language file has them.
    void loadTexts(const std::string& json) {
        // The reset drops texts from an earlier load, and the language is set before loading
        // because it is part of the file name: "Reminders" and "en" give Reminders_en.json.
        LocalizationHandler::reset();
        LocalizationHandler::setDefaultLanguage("en");
        // The folder is joined to the file name by plain concatenation, so it has to end in a
        // slash.
        std::string folder = harness.writablePath();
        if (folder.empty() || folder.back() != '/') {
            folder += '/';
        }
        http_test::writeFile(folder + "Reminders_en.json", json);
        LocalizationHandler::loadCurrentLanguageFile(folder, "Reminders");
    }
    ~LeaderboardRemindersTest() override {
        // A derived destructor runs before its base's, so the texts and the notification handler
        // are gone before the leaderboard client is destroyed.
        LocalizationHandler::reset();
        LocalNotificationHandler::destroyInstance();
    }
    std::map<std::string, std::pair<std::string, double>> registered() const {
        std::map<std::string, std::pair<std::string, double>> out;
        for (const auto& model : LocalNotificationHandler::getInstance()->getNotifications()) {
            // Maps each notification's key to its body text and delay. Models sharing a key would
            // collapse into the last one, so the size counts distinct keys.
            out[model->getKey()] = {model->getBodyText(), model->getDelay()};
        }
        return out;
    }
};

TEST_F(LeaderboardRemindersTest, EachRecordDrawsFromItsOwnTextsWithThePlaceholdersFilledOnce) {
    loadTexts(R"({"LEADERBOARD/NOTIFICATIONS/A":"A __rank__ __level__ __coins__ __rank__",)"
              R"("LEADERBOARD/NOTIFICATIONS/B":"B"})");
    // Two of the six records are usable: the first n1, and n2, which needs no module member. The
    // zero interval, the empty id, the repeated n1 and the bare number are dropped. The first n1
    // wins, so it keeps text A and 60 seconds.
    backend.answerWith([](const BackendCall& call) {
        return FakeBackend::json(call.path == "classes/LocalNotifications"
                                     ? R"({"results":[{"objectId":"n1","texts":["A"],"interval_seconds":60,"module":"Leaderboard"},)"
                                       R"({"objectId":"n2","texts":["B","unknown"],"interval_seconds":120},)"
                                       R"({"objectId":"n3","texts":["A"],"interval_seconds":0},)"
                                       R"({"objectId":"","texts":["A"],"interval_seconds":5},)"
                                       R"({"objectId":"n1","texts":["B"],"interval_seconds":9}, 12]})"
                                     : R"({"results":[]})");
    });
    LeaderboardHandler::initialize("me");
    deliver();
    ASSERT_EQ(LeaderboardHandler::getInstance()->getNotifications().size(), 2u);
    // A record may list several texts, so one round could hide a bad draw. n2 also names
    // "unknown", which has no text in the language file, and must come out as "B" every time.
    for (int round = 0; round < 5; ++round) {
        LeaderboardHandler::scheduleNotifications(12, 7, 1500000);
        const auto got = registered();
        ASSERT_EQ(got.size(), 2u);
        // Only the first __rank__ is replaced by 12; the second stays as it is, since each
        // placeholder is filled once.
        EXPECT_EQ(got.at("n1").first, "A 12 7 1500000 __rank__");
        EXPECT_EQ(got.at("n1").second, 60);
        EXPECT_EQ(got.at("n2").first, "B");
        EXPECT_EQ(got.at("n2").second, 120);
    }
}

TEST_F(LeaderboardRemindersTest, WithoutRecordsBackgroundingRegistersNothingAndAFailedLoadKeepsTheOldOnes) {
    LeaderboardHandler::initialize("me");
    deliver();
    LeaderboardHandler::scheduleNotifications(1, 1, 1);
    EXPECT_TRUE(registered().empty());

    // The second start-up loads one usable record, n2, together with its text.
    loadTexts(R"({"LEADERBOARD/NOTIFICATIONS/B":"B"})");
    backend.answerWith([](const BackendCall& call) {
        return FakeBackend::json(call.path == "classes/LocalNotifications"
                                     ? R"({"results":[{"objectId":"n2","texts":["B"],"interval_seconds":30}]})"
                                     : R"({"results":[]})");
    });
    LeaderboardHandler::initialize("me");
    deliver();
    // The next start-up gets a results member that is not an array. Such an answer must leave the
    // loaded records alone, so n2 is still registered at the end.
    backend.answerWith([](const BackendCall&) { return FakeBackend::json(R"({"results":"broken"})"); });
    LeaderboardHandler::initialize("me");
    deliver();
    LeaderboardHandler::scheduleNotifications(1, 1, 1);
    EXPECT_EQ(registered().size(), 1u);
}

// ---- The dialog's entry ----------------------------------------------------------------------

TEST_F(LeaderboardHandlerTest, ALeaderboardThatCannotLoadReportsTheErrorKeyOnceThenCloses) {
    // The client is not initialized here and nothing is pumped after the popup call, so both
    // callbacks must run before it returns, the error first and the closing second.
    engine::Node* container = harness.runScene();
    std::vector<std::string> calls;
    LeaderboardHandler::showLeaderboardPopup(
        container, 100,
        [&](bool success, const std::string& key) { calls.push_back((success ? "ok " : "error ") + key); },
        [&] { calls.push_back("closed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"error LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD", "closed"}));
    const auto& errors = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    ASSERT_EQ(errors.size(), 1u);
    // The full field map is compared, so an extra field in the event fails the test just as a
    // missing one does.
    const std::map<std::string, std::string> expected{
        {"category", "error"}, {"severity", "warning"}, {"message", LeaderboardHandler::kCantLoadErrorKey}};
    EXPECT_EQ(errors[0].fields, expected);
    // The failed popup must leave nothing behind in the caller's container.
    EXPECT_TRUE(container->getChildren().empty());
}

TEST_F(LeaderboardHandlerTest, ANullContainerIsACallersError) {
    // The failure is expected as a contract violation that names the broken condition, not as a
    // call to the error callback; both callbacks are passed empty.
    engine::testing::expectViolation([] { LeaderboardHandler::showLeaderboardPopup(nullptr, 100, {}, {}); },
                                     "container!=nullptr");
}

}  // namespace
