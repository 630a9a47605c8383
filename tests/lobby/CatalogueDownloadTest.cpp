/*
 * Exercises LevelConfigHandler's static calls for bundles, lobby taps, graphics and the unlock
 * prompt. Each test sets up stored versions, files and scripted answers, loads a table with
 * initializeWith(), makes its calls, and compares what the callbacks recorded with the posted
 * events and the requests the server saw. Held answers keep a transfer open so that a second call
 * can meet a download in progress; server.release() then lets it finish. A check made without
 * pumping frames first proves that the result came inside the call itself.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "DownloadTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "lobby/LevelButtonDownloader.h"

namespace {

using namespace cataloguetest;

// Games whose bundles come from the loopback server: each part is a small archive.
class CatalogueDownloadTest : public DownloadTest {
protected:
    using Ready = std::tuple<int, bool, bool>;

    // The returned callback keeps a reference to the vector, so the vector has to live until the
    // download has ended or its callback was replaced or dropped.
    LevelConfigHandler::DownloadCallback recordInto(std::vector<Ready>& calls) {
        return [&calls](int levelId, bool success, bool downloaded) { calls.emplace_back(levelId, success, downloaded); };
    }
    // A bundle of version 4 on the device, graphics folder included.
    void storeCurrentBundle(int levelId) {
        store()->setInt(LevelBundleDownloader::kBundleVersionKeyPrefix + std::to_string(levelId), 4);
        files()->createDirectory(writable("ModuleLevelConfig/Level" + std::to_string(levelId) + "/gfx/HDR/"));
    }
};

TEST_F(CatalogueDownloadTest, ACurrentBundleReportsInsideTheCallWithoutARequest) {
    storeCurrentBundle(2);
    initializeWith({bundleRow(2)});
    std::vector<Ready> calls;
    LevelConfigHandler::downloadLevelBundle(2, recordInto(calls), IHttpTransfer::PRIORITY_NORMAL);
    EXPECT_EQ(calls, (std::vector<Ready>{{2, true, true}}));
    EXPECT_EQ(bundleEvents, (std::vector<Result>{{2, true}}));
    // The handler gives no model for a level while its bundle downloads, as the tap test below
    // shows with a null for level 2. A model here therefore means that no download is running.
    EXPECT_NE(LevelConfigHandler::getLevelConfigModel(2), nullptr) << "no download runs";
    EXPECT_TRUE(appEvents.named("DebugLevelDownloadTime").empty());
    EXPECT_EQ(requestsFor("/l2/gfx.zip"), 0);
}

// Nothing is downloaded for a game the catalogue does not list or one shipped with the app, so
// whoever waits (the loading chain of a tapped game) hears the result inside the call.
TEST_F(CatalogueDownloadTest, AGameWithNothingToDownloadAnswersItsCallerAtOnce) {
    initializeWith({bundleRow(2), cataloguetest::row(1, {{"isResourceLocal", Value(true)}})});
    struct Case {
        int levelId;
        Ready expected;
    };
    // Level 7 is not in the table and reports failure; level 1 ships with the app and reports
    // success. Neither posts a bundle event, unlike the current bundle in the test above.
    for (const Case& c : {Case{7, {7, false, false}}, Case{1, {1, true, true}}}) {
        SCOPED_TRACE(c.levelId);
        std::vector<Ready> calls;
        LevelConfigHandler::downloadLevelBundle(c.levelId, recordInto(calls), IHttpTransfer::PRIORITY_NORMAL);
        EXPECT_EQ(calls, std::vector<Ready>{c.expected});
        EXPECT_EQ(LevelConfigHandler::getRunningDownloadCount(), 0u);
    }
    EXPECT_TRUE(bundleEvents.empty());
}

// Ids 2 and 5 only: the walk over every game starts the downloads of those two and reports no
// unknown game for the ids between.
TEST_F(CatalogueDownloadTest, TheWalkOverEveryGameVisitsTheRecordsOnly) {
    storeCurrentBundle(2);
    // Level 2 is stored at version 4 and level 5 at 3, so only level 5 is behind the version 4 its
    // row offers.
    store()->setInt("LEVEL_BUNDLE_VERSION_5", 3);
    initializeWith({bundleRow(2), bundleRow(5)});
    javaPart->clear();
    LevelConfigHandler::downloadLevelsGraphics();
    finishDownloads();
    for (const std::string& line : crashLogLines()) {
        EXPECT_EQ(line.find("throwAssertForInvalidValue"), std::string::npos) << line;
    }
    EXPECT_EQ(requestsFor("/l2/gfx.zip"), 0) << "its bundle is current";
    EXPECT_EQ(requestsFor("/l5/gfx.zip"), 1) << "its bundle is out of date";
    EXPECT_EQ(storedVersion(5), 4);
}

// One transfer at a time, the first answer held: the tapped game's queued parts overtake the
// other game's background parts, and only the latest callback hears the one result.
TEST_F(CatalogueDownloadTest, ATapMovesTheGamesQueuedPartsAheadAndReplacesTheCallback) {
    // With a single transfer slot, the held answer for level 1 keeps every later part in the
    // queue, where its order can still change.
    limitTransfers(1);
    initializeWith({bundleRow(1), bundleRow(2)});
    answers["/l1/gfx.zip"].hold = true;
    std::vector<Ready> first;
    std::vector<Ready> second;
    LevelConfigHandler::downloadLevelBundle(1, nullptr, IHttpTransfer::PRIORITY_NORMAL);
    LevelConfigHandler::downloadLevelBundle(2, recordInto(first), IHttpTransfer::PRIORITY_NORMAL);
    // The tap must come only after level 1's graphics occupy the slot; otherwise it would not be
    // certain which request reaches the server first.
    ASSERT_TRUE(pump([this] { return server.heldCount() == 1; }));
    EXPECT_EQ(LevelConfigHandler::getLevelConfigModel(2), nullptr) << "its download runs";
    // The second call for level 2 starts no new download. It raises the parts already queued and
    // puts its callback in place of the first one.
    LevelConfigHandler::downloadLevelBundle(2, recordInto(second), IHttpTransfer::PRIORITY_HIGH);
    server.release();
    ASSERT_TRUE(pump([] { return LevelConfigHandler::getRunningDownloadCount() == 0; }));

    std::vector<std::string> order;
    for (const auto& request : server.requests()) {
        if (request.path.rfind("/l", 0) == 0) {
            order.push_back(request.path);
        }
    }
    // Three parts for each of two games, so six requests also show that the second call fetched
    // nothing twice. The assertion has to stop the test on a shorter list, because the iterators
    // below reach up to position 4.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "/l1/gfx.zip");
    // The raised parts run side by side, so they may reach the server in any order among themselves.
    std::vector<std::string> overtaking(order.begin() + 1, order.begin() + 4);
    std::sort(overtaking.begin(), overtaking.end());
    EXPECT_EQ(overtaking, (std::vector<std::string>{"/l2/common.zip", "/l2/gfx.zip", "/l2/sfx.zip"}));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Ready>{{2, true, true}}));
    // Level 1 posts its own event as well, so the entries for level 2 are counted instead of
    // comparing the whole list.
    EXPECT_EQ(std::count(bundleEvents.begin(), bundleEvents.end(), Result{2, true}), 1);
}

TEST_F(CatalogueDownloadTest, ALobbyTapLocksOpensOrDownloads) {
    storeCurrentBundle(3);
    initializeWith({bundleRow(1), bundleRow(2, {{"UnlockStars", Value(5)}}), bundleRow(3),
                    row(4, {{"isResourceLocal", Value(true)}})});
    std::vector<std::pair<int, LevelUnlockStatus>> locked;
    std::vector<std::pair<int, bool>> decisions;
    std::vector<Ready> ready;
    const auto onLocked = [&locked](int id, LevelUnlockStatus status) { locked.emplace_back(id, status); };
    const auto onDecision = [&decisions](int id, bool needed) { decisions.emplace_back(id, needed); };

    // The row asks for 5 stars and the call passes 1, so only onLocked is called: no decision, no
    // ready callback and no download.
    LevelConfigHandler::openAndStartLevel(2, 1, onLocked, onDecision, recordInto(ready));
    EXPECT_EQ(locked, (std::vector<std::pair<int, LevelUnlockStatus>>{{2, LevelUnlockStatus::LockedByStars}}));
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(ready.empty());

    for (int open : {3, 4}) {  // a current download and a shipped game
        LevelConfigHandler::openAndStartLevel(open, 10, onLocked, onDecision, recordInto(ready));
    }
    EXPECT_EQ(decisions, (std::vector<std::pair<int, bool>>{{3, false}, {4, false}}));
    // The last value is false here because nothing had to be downloaded, whereas
    // downloadLevelBundle() reports true for a current bundle. No bundle event is posted on this
    // path either.
    EXPECT_EQ(ready, (std::vector<Ready>{{3, true, false}, {4, true, false}}));
    EXPECT_TRUE(bundleEvents.empty());

    // Without onLocked a locked game goes on; its bundle is missing, so it downloads.
    decisions.clear();
    ready.clear();
    LevelConfigHandler::openAndStartLevel(2, 1, nullptr, onDecision, recordInto(ready));
    EXPECT_EQ(decisions, (std::vector<std::pair<int, bool>>{{2, true}}));
    ASSERT_TRUE(pump([&ready] { return !ready.empty(); }));
    EXPECT_EQ(bundleEvents, (std::vector<Result>{{2, true}}));
    EXPECT_EQ(ready, (std::vector<Ready>{{2, true, true}}));
    EXPECT_EQ(storedVersion(2), 4);

    // A dropped callback hears nothing.
    ready.clear();
    LevelConfigHandler::openAndStartLevel(1, 10, onLocked, onDecision, recordInto(ready));
    // The callback is dropped before any frame is pumped, so it cannot have been called yet.
    LevelConfigHandler::invalidateLevelDownloadCallbackForLevel(1);
    // Level 2 posted the first event, so a second one means that level 1's download has ended.
    // Only then does the empty list prove that the callback stayed silent.
    ASSERT_TRUE(pump([this] { return bundleEvents.size() == 2; }));
    EXPECT_TRUE(ready.empty());
}

TEST_F(CatalogueDownloadTest, GraphicsRunTwiceStartOneDownloadOfEachKind) {
    answers["/b/button.png"] = http_test::reply(200, "picture");
    answers["/b/button.png"].hold = true;
    answers["/b/jackpot.json"] = http_test::reply(200, "{}");
    answers["/b/jackpot.json"].hold = true;
    initializeWith({row(1, {{"LevelButton_HDR", fileObject(server.url("/b/button.png"))},
                            {"jackpot_json", fileObject(server.url("/b/jackpot.json"))}})});
    // Both requests are now open at the server, so the refresh below meets two downloads in
    // progress.
    ASSERT_TRUE(pump([this] { return server.heldCount() == 2; }));
    LevelConfigHandler::refreshLevelConfig();
    // Gives a wrongly started second request time to reach the server and be counted before the
    // first ones are released.
    http_test::pumpFor(harness, 0.3);
    server.release();
    finishDownloads();
    EXPECT_EQ(requestsFor("/b/button.png"), 1);
    EXPECT_EQ(requestsFor("/b/jackpot.json"), 1);
    EXPECT_EQ(buttonEvents, (std::vector<Result>{{1, true}}));
}

TEST_F(CatalogueDownloadTest, ANewPartsFileReloadsTheRecordAndADamagedOneIsDeleted) {
    writeFile(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(4),
              R"({"Level_Design_Id": 5, "Parts_Name": ["old.png"]})");
    answers["/b/parts.zip"] = zipAnswer(
        {{"Level_Button_Parts_Info.json", R"({"Level_Design_Id": 5, "Parts_Name": ["new.png"]})"}});
    initializeWith({row(4, {{"LevelButtonParts_HDR", fileObject(server.url("/b/parts.zip"))},
                            {"updatedAt", Value("s1")}})});
    // Read before frames are pumped, so the record still shows the file planted above. The new
    // name appears only after the download has finished.
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(4), (std::vector<std::string>{"old.png"}));
    finishDownloads();
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(4), (std::vector<std::string>{"new.png"}));

    // Parts_Name is a number instead of a list, which makes the file damaged although the archive
    // and the JSON are readable. The new stamp s2 makes the download due.
    answers["/b/parts.zip"] = zipAnswer({{"Level_Button_Parts_Info.json", R"({"Parts_Name": 7})"}});
    storeTable({row(4, {{"LevelButtonParts_HDR", fileObject(server.url("/b/parts.zip"))}, {"updatedAt", Value("s2")}})});
    LevelConfigHandler::refreshLevelConfig();
    finishDownloads();
    // The record keeps the last good names even though the damaged file is deleted from disk.
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(4), (std::vector<std::string>{"new.png"}));
    EXPECT_FALSE(http_test::fileExists(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(4)));
}

// A day-locked game with two prompts a day: twice today, again after UTC midnight.
TEST_F(CatalogueDownloadTest, TheUnlockPromptIsRationedPerUtcDay) {
    const auto dayLocked = [](int limit) {
        return ValueMap{{"UnlockDaysIsConsecutive", Value(true)}, {"UnlockDays", Value(3)},
                        {"UnlockPopupLimit", Value(limit)}, {"LevelBundle_Common", fileObject("b/common.zip")}};
    };
    // Each level lacks something different: level 1 may prompt five times but has no picture,
    // level 2 has a picture but a limit of 0, and level 3 has a picture and a limit of 2. Only
    // level 3 can come up.
    writeFile(LevelButtonDownloader::getLevelButtonGraphicsPath(2), "picture");
    writeFile(LevelButtonDownloader::getLevelButtonGraphicsPath(3), "picture");
    initializeWith({row(1, dayLocked(5)), row(2, dayLocked(0)), row(3, dayLocked(2))});
    int done = 0;
    const auto onDone = [&done] { ++done; };
    for (int shown = 0; shown < 2; ++shown) {
        EXPECT_TRUE(LevelConfigHandler::shouldShowLevelUnlockUI());
        LevelConfigHandler::showLevelUnlockUI(nullptr, onDone);
    }
    // The counter's key holds the current date and the level id, so it has to be built before the
    // clock moves to the next day.
    const std::string key = "LEVEL_UNLOCK_LIMIT_DAY_" + CommonModuleUtils::getCurrentDateString() + "_3";
    EXPECT_EQ(store()->getInt(key, 0), 2);
    EXPECT_FALSE(LevelConfigHandler::shouldShowLevelUnlockUI()) << "1 has no picture, 2 has no prompts";
    // A third call still runs onDone, which makes three in all, but it must not count as a prompt:
    // the counter stays at 2.
    LevelConfigHandler::showLevelUnlockUI(nullptr, onDone);
    EXPECT_EQ(done, 3) << "onDone at once: without a parent no prompt can show";
    EXPECT_EQ(store()->getInt(key, 0), 2);

    // 86400 seconds are one full day, so the date changes whatever the time was. The key for the
    // new day has no count yet, and level 3 may prompt again.
    harness.advanceClock(86400);
    EXPECT_TRUE(LevelConfigHandler::shouldShowLevelUnlockUI());
}

}  // namespace
