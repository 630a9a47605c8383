/*
 * Runs the placement handler from its tables to its end callback, checking which tasks start, in
 * what order, and when the run ends. Each case puts its tables in place first, with configure or
 * with cache and initializePlacement, and then requests a placement by name. Results are read back
 * from the logged lines, the `ends` counter and the handler's getters. Lines and counter pile up
 * over a test, so cases that loop over inputs clear javaPart, and reset `ends` where they check
 * it, before each request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlacementTestSupport.h"
#include "ads/Placement/PlacementModel.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/services/FileUtils.h"

namespace {

using namespace placementtest;

// Logged when a run completes. Cases count this line to tell a single completion from a repeated
// one.
constexpr const char* kDone = "PlacementHandler::placementCompleteCallback::Done";

// A started video keeps its run open until videoCloses, so a case can look at the handler, or
// change its tables, in the middle of a run.
class PlacementHandlerTest : public PlacementTest {
protected:
    static void videoReady() { scriptedplacement::videoReady(); }
    // The outcome, with the next video already cached; heard on the next frame.
    void videoCloses(bool rewarded) {
        // Has to come before the close: hearing the outcome moves the run to its next entry, and a
        // video entry can start only while a video is cached.
        adfill::reportVideo(true);
        scriptedplacement::videoCloses(rewarded);
        harness.step(2);
    }
    // A task that is handed control and then refuses, like the login before its status check,
    // still leaves a line. The count is therefore of tasks tried, not of popups shown.
    std::vector<std::string> taskLines() const { return crashLines("handlePlacementTask "); }
};

TEST_F(PlacementHandlerTest, AFlagIsActiveWhenItsTextNamesAllAndroidOrAmazon) {
    PlacementModel* model = PlacementModel::createFromRow({});
    // Case is ignored and the word may sit inside a longer list, so "iOS, Android" is active. The
    // whole word has to occur, so "androi" is not, and an empty text means inactive.
    const struct {
        const char* text;
        bool active;
    } cases[] = {{"All platforms", true}, {"iOS, Android", true}, {"ALL", true},   {"amazon", true},
                 {"androi", false},       {"ios", false},         {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(model->isFlagActiveForCurrentPlatform(c.text), c.active) << c.text;
    }
}

TEST_F(PlacementHandlerTest, TheTablesLoadAsRecordsKeyedByTheLowerCaseNameAndAnOrderByPriority) {
    // The two onLoad rows differ only in case and share one key. The later one replaces the
    // earlier whole, so 30 becomes 70 and the Ad flag is lost rather than merged. Entries that are
    // not rows, the text and the 3, are skipped, and the priorities arrive as 5, 1, 3 to show that
    // the order is sorted.
    configure({placementRow("onLoad", 30, {{"Ad", "all"}}), Value("not a row"),
               placementRow("ONLOAD", 70, {{"Rate", "android"}}),
               placementRow("onExit", 10, {{"Ad", "ios"}, {"Rate", "iOS"}, {"VideoAd", ""}}),
               placementRow("OnBigWin", 0, {{"VideoAd", "all"}})},
              {orderRow("FreeSpins", 5), Value(3), orderRow("Ad", 1), orderRow("Rate", 3)}, 2);
    const auto& records = placements()->getPlacements();
    ASSERT_EQ(records.size(), 2u);  // "onexit" is inactive on every flag here
    const PlacementModel& onLoad = *records.at("onload");
    EXPECT_EQ(onLoad.getProbability(), 70);  // the later row
    EXPECT_TRUE(onLoad.isFlagSet(PlacementModel::RATE));
    EXPECT_FALSE(onLoad.isFlagSet(PlacementModel::AD));
    // A probability of 0 does not drop a record at loading; having no active flag does.
    EXPECT_TRUE(records.count("onbigwin"));

    std::vector<std::string> order;
    for (const auto& entry : placements()->getPlacementOrder()) {
        order.push_back(entry->getPlacementName() + ":" + std::to_string(entry->getPriority()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Ad:1", "Rate:3", "FreeSpins:5"}));
    EXPECT_EQ(placements()->getPopupsPerPlacement(), 2);
}

TEST_F(PlacementHandlerTest, ANonNumericProbabilityReadsZeroAndAnEmptySettingsTableKeepsZero) {
    cache(PlacementHandler::kPlacementFile,
          document({Value(ValueMap{{"Placement", Value("onLoad")}, {"Probability", Value("lots")},
                                   {"Rate", Value("all")}})}));
    // A cached table without rows is still used, so the count stays 0. With no cached table the
    // shipped one applies and gives 1, as the next case shows.
    cache(PlacementHandler::kSettingsFile, document({}));
    PlacementHandler::initializePlacement(wallet);
    EXPECT_EQ(placements()->getPlacements().at("onload")->getProbability(), 0);
    EXPECT_EQ(placements()->getPopupsPerPlacement(), 0);
}

TEST_F(PlacementHandlerTest, TheShippedTablesAreUsedWithoutADownloadedCopy) {
    PlacementHandler::initializePlacement(wallet);
    for (const char* name : {"onload", "onloadlevel", "onexit", "onbigwin"}) {
        EXPECT_TRUE(placements()->getPlacements().count(name)) << name;
    }
    EXPECT_FALSE(placements()->getPlacementOrder().empty());
    EXPECT_EQ(placements()->getPopupsPerPlacement(), 1);
}

TEST_F(PlacementHandlerTest, ARemoteOrderTableIsCachedForTheNextLaunchAndTheLoadedOrderStays) {
    configure({placementRow("onLoad", 100, {{"Rate", "all"}})}, {orderRow("Rate", 1)}, 1);
    placements()->parseDataRetrievedSuccess(PlacementHandler::kOrderTable,
                                            Value(document({orderRow("Ad", 1), orderRow("VideoAd", 2)})));
    // Still the one entry from configure, not the two that were downloaded: those reach the file
    // only and wait for a later start-up to read them.
    ASSERT_EQ(placements()->getPlacementOrder().size(), 1u);
    const std::string cached = engine::FileUtils::getInstance()->getWritablePath() + "ModulePlacement/PlacementOrderConfig.plist";
    const ValueMap written = engine::FileUtils::getInstance()->readValueMap(cached);
    ASSERT_TRUE(written.count("results"));
    EXPECT_EQ(written.at("results").asValueVector().size(), 2u);

    // An answer without rows leaves the cached copy whole.
    placements()->parseDataRetrievedSuccess(PlacementHandler::kOrderTable, Value(ValueMap{}));
    EXPECT_EQ(engine::FileUtils::getInstance()->readValueMap(cached).at("results").asValueVector().size(), 2u);
}

TEST_F(PlacementHandlerTest, AnotherStartUpReplacesTheLoadedTablesInsteadOfAddingToThem) {
    // Both tables start with two entries and get one each from the second start-up, so anything
    // left over shows in the sizes below.
    configure({placementRow("onLoad", 100, {{"Rate", "all"}}), placementRow("onExit", 100, {{"Ad", "all"}})},
              {orderRow("Rate", 1), orderRow("Ad", 2)}, 2);
    cache(PlacementHandler::kPlacementFile, document({placementRow("OnBigWin", 40, {{"VideoAd", "all"}})}));
    cache(PlacementHandler::kOrderFile, document({orderRow("VideoAd", 1)}));
    // No rows here either, so the 2 of the first start-up has to fall back to 0 instead of
    // surviving.
    cache(PlacementHandler::kSettingsFile, ValueMap());
    PlacementHandler::initializePlacement(wallet);

    const auto& records = placements()->getPlacements();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.at("onbigwin")->getProbability(), 40);
    ASSERT_EQ(placements()->getPlacementOrder().size(), 1u);
    EXPECT_EQ(placements()->getPlacementOrder()[0]->getPlacementName(), "VideoAd");
    EXPECT_EQ(placements()->getPopupsPerPlacement(), 0);
    // This name was known to the first start-up. The refusal shows that requests, too, see only
    // the new records.
    run("onLoad");
    EXPECT_EQ(crashLines("END::"), (std::vector<std::string>{
                                       "PlacementHandler::_showPlacementAt::END:: No Placement for this location"}));
}

TEST_F(PlacementHandlerTest, ARunWhosePlacementAnotherStartUpRemovedEndsOnceWithoutAnotherTask) {
    videoReady();
    // Two entries and a limit of 2, so the run still wants another task after its first video.
    configure({placementRow("onLoad", 100, {{"VideoAd", "all"}})}, {orderRow("VideoAd", 1), orderRow("VideoAd", 2)}, 2);
    run("onLoad");
    cache(PlacementHandler::kPlacementFile, document({placementRow("onExit", 100, {{"VideoAd", "all"}})}));
    PlacementHandler::initializePlacement(wallet);
    // The rewarded video is 1 of 2, so the handler goes looking for the next task under "onload",
    // whose record is gone by now. It ends the run there, and the caller is still told.
    videoCloses(true);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(taskLines().size(), 1u);
    EXPECT_FALSE(PlacementHandler::isPlacementRunning());
}

TEST_F(PlacementHandlerTest, AnEntryItsFlagAllowsDrawsEvenWhenThePlayerPaysOrNoVideoIsReady) {
    // The first draw fails and the second passes: an entry that skipped its draw would hand the
    // failing one to the login after it.
    const struct {
        const char* name;
        const char* type;
        bool paying;
    } cases[] = {{"a paying player's interstitial", "Ad", true},
                 {"a paying player's video", "VideoAd", true},
                 {"a mystery gift without a video", "MysteryGift", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        javaPart->clear();
        wallet->paying = c.paying;
        videoReady();
        // The std::string makes this compare characters; two plain char pointers would compare
        // addresses.
        adfill::reportVideo(c.type != std::string("MysteryGift"));
        configure({placementRow("onLoad", 50, {{c.type, "all"}, {"FBLogin", "all"}})},
                  {orderRow(c.type, 1), orderRow("FBLogin", 2)}, 1);
        const std::vector<uint32_t> seeds{seedForThreshold(99), seedForThreshold(1)};
        // Shared so that the copy of the lambda kept by Random and the check below use one
        // counter, which stays alive as long as the source does.
        auto draws = std::make_shared<size_t>(0);
        // Against a probability of 50, the draw of 99 fails and the draw of 1 passes. Past the end
        // the last seed repeats, so a surplus draw shows up in the count instead of reading
        // outside the list.
        engine::Random::setDeviceSeedSource([seeds, draws] { return seeds[std::min((*draws)++, seeds.size() - 1)]; });
        ends = 0;
        run("onLoad");
        EXPECT_EQ(*draws, 2u);
        EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_FBLogin"}));
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(PlacementHandlerTest, WhatTheCallerChangesWhenTheRunEndsIsWrittenWithTheRun) {
    // A store kept in its file, as on a phone: the next instance is no longer memory-only.
    engine::KeyValueStore::destroyInstance();
    // The login cannot run before its status check: the run ends inside the request.
    configure({placementRow("onLoad", 100, {{"FBLogin", "all"}})}, {orderRow("FBLogin", 1)}, 1);
    // The caller writes inside its end callback, so the store has to be saved after that callback;
    // a save before it would leave this key out of the file.
    PlacementHandler::showPlacementAt("onLoad", scene, [this] {
        engine::KeyValueStore::getInstance()->setBool("written by the caller when the run ended", true);
        ends++;
    });
    ASSERT_EQ(ends, 1);
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + "KeyValueStore.plist";
    // Read from the file, because the store itself would hold the key whether or not it had been
    // saved.
    EXPECT_TRUE(engine::FileUtils::getInstance()->readValueMap(file).count("written by the caller when the run ended"));
}

TEST_F(PlacementHandlerTest, ARequestThatCannotStartEndsAtOnceWithItsReason) {
    const struct {
        ValueVector order;
        const char* name;
        const char* reason;
    } cases[] = {{{}, "onLoad", "PlacementHandler::_showPlacementAt::END:: No data in placement order model"},
                 {{orderRow("Rate", 1)}, "OnShopClose", "PlacementHandler::_showPlacementAt::END:: No Placement for this location"}};
    for (const auto& c : cases) {
        javaPart->clear();
        configure({placementRow("onLoad", 100, {{"Rate", "all"}})}, c.order, 1);
        ends = 0;
        run(c.name);
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_FALSE(PlacementHandler::isPlacementRunning());
        // The prefix matches both the request line and the reason, so equality also rules out
        // further lines of that kind. The name is logged in lower case: "OnShopClose" appears as
        // "onshopclose".
        EXPECT_EQ(crashLines("PlacementHandler::_showPlacementAt::"),
                  (std::vector<std::string>{
                      "PlacementHandler::_showPlacementAt::invoked:" + CommonModuleUtils::toLower(c.name) + ",",
                      c.reason}))
            << c.name;
    }
}

TEST_F(PlacementHandlerTest, TheRotationContinuesFromTheStoredPositionAndAdvancesPerAttempt) {
    // Positions count from 0. Stored 1 starts at the login, goes round the three entries and comes
    // back to 1. Stored 7 lies outside the list and restarts at 0; a remainder, 7 % 3 = 1, would
    // have begun with the login instead.
    const struct {
        int stored;
        std::vector<std::string> tasks;
        int storedAfter;
    } cases[] = {
        {1,
         {"handlePlacementTask PLACEMENT_FBLogin", "handlePlacementTask PLACEMENT_FREESPINS",
          "handlePlacementTask PLACEMENT_ADS"},
         1},
        {7,
         {"handlePlacementTask PLACEMENT_ADS", "handlePlacementTask PLACEMENT_FBLogin",
          "handlePlacementTask PLACEMENT_FREESPINS"},
         0},
    };
    for (const auto& c : cases) {
        javaPart->clear();
        configure({placementRow("onLoad", 100, {{"Ad", "all"}, {"FBLogin", "all"}, {"FreeSpins", "all"}})},
                  {orderRow("Ad", 1), orderRow("FBLogin", 2), orderRow("FreeSpins", 3)}, 1);
        // The key ends in the lower-case placement name, the same form the records are keyed by.
        engine::KeyValueStore::getInstance()->setInt("PLACEMENT_INDEX_KEY_onload", c.stored);
        ends = 0;
        run("onLoad");
        // None of the three can run now (no interstitial, no login status yet, no free spins).
        EXPECT_EQ(taskLines(), c.tasks) << c.stored;
        // A refused task moves the position on as well, so one full round of three attempts
        // returns to where it began.
        EXPECT_EQ(storedPosition("onload"), c.storedAfter) << c.stored;
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(crashLines(kDone).size(), 1u);
    }
}

TEST_F(PlacementHandlerTest, TheProbabilityDecidesEachAttemptButTheExitPlacementAlwaysRuns) {
    // A draw passes when it is not above the probability: at 50, a draw of 50 runs and 51 does
    // not. onExit runs even with probability 0 and a draw of 99, while onLoad with 0 fails on a
    // draw as low as 1.
    const struct {
        const char* name;
        int probability;
        int threshold;
        bool runs;
    } cases[] = {{"onLoad", 100, 99, true}, {"onLoad", 50, 1, true},  {"onLoad", 50, 50, true},
                 {"onLoad", 50, 51, false}, {"onLoad", 50, 99, false}, {"onExit", 0, 99, true},
                 {"onLoad", 0, 1, false}};
    for (const auto& c : cases) {
        javaPart->clear();
        configure({placementRow(c.name, c.probability, {{"Rate", "all"}})}, {orderRow("Rate", 1)}, 1);
        alwaysDraw(c.threshold);
        run(c.name);
        EXPECT_EQ(taskLines().size(), c.runs ? 1u : 0u) << c.name << " " << c.probability << " at " << c.threshold;
    }
}

TEST_F(PlacementHandlerTest, APayingPlayerGetsNoAdsWhateverTheFlags) {
    wallet->paying = true;
    videoReady();
    // The video is cached and its flag is on, so only the paying state can keep it out. The rate
    // prompt is no ad and still gets its turn.
    configure({placementRow("onLoad", 100, {{"Ad", "all"}, {"VideoAd", "all"}, {"Rate", "all"}})},
              {orderRow("Ad", 1), orderRow("VideoAd", 2), orderRow("Rate", 3)}, 1);
    run("onLoad");
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_RATE"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementHandlerTest, ARunIsOneTaskAtATimeUntilEnoughWereShown) {
    videoReady();
    // One entry more than the limit of 2, leaving room for a video that does not count.
    configure({placementRow("onLoadLevel", 100, {{"VideoAd", "all"}})},
              {orderRow("VideoAd", 1), orderRow("VideoAd", 2), orderRow("VideoAd", 3)}, 2);
    // Starts as true, so the check below fails both when the callback is not called and when the
    // handler still counts as running while it calls back.
    bool runningAtEnd = true;
    PlacementHandler::showPlacementAt("onLoadLevel", scene, [&] {
        runningAtEnd = PlacementHandler::isPlacementRunning();
        ends++;
    });
    EXPECT_TRUE(PlacementHandler::isPlacementRunning());
    EXPECT_EQ(taskLines().size(), 1u);

    // A second request while this one runs ends at once; the running one goes on.
    int secondEnds = 0;
    // The refused request calls its own callback and leaves that of the running one alone; `ends`
    // stays 0 until the videos are done.
    PlacementHandler::showPlacementAt("onLoad", scene, [&] { secondEnds++; });
    EXPECT_EQ(secondEnds, 1);
    EXPECT_EQ(crashLines("Another Placement running").size(), 1u);
    // The index and type describe the run that is in the way, here at its first entry, and not the
    // request being refused.
    EXPECT_EQ(crashLines("Another Placement running").front(),
              "PlacementHandler::_showPlacementAt::Another Placement running Crash::PlacementIndex:0, PlacementType:VideoAd");
    EXPECT_TRUE(PlacementHandler::isPlacementRunning());

    videoCloses(false);  // not rewarded: does not count as shown
    EXPECT_EQ(taskLines().size(), 2u);
    // This is 1 of 2 shown, so the third entry starts; the next rewarded video makes 2 and ends
    // the run.
    videoCloses(true);
    EXPECT_EQ(taskLines().size(), 3u);
    EXPECT_EQ(ends, 0);
    videoCloses(true);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(runningAtEnd);
    EXPECT_FALSE(PlacementHandler::isPlacementRunning());
    EXPECT_EQ(crashLines(kDone).size(), 1u);
}

TEST_F(PlacementHandlerTest, WithoutASettingsTableARunEndsAfterItsFirstStartedTask) {
    // The -1 stands for no settings table, which leaves the limit at 0.
    configure({placementRow("onLoad", 100, {{"Rate", "all"}, {"FreeSpins", "all"}})},
              {orderRow("Rate", 1), orderRow("FreeSpins", 2)}, -1);
    EXPECT_EQ(placements()->getPopupsPerPlacement(), 0);
    run("onLoad");
    // A limit of 0 does not mean no task: the first one starts, and the limit is already met when
    // it is done, so the free spins get no turn.
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_RATE"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementHandlerTest, TypeNamesMatchExactlyExceptThePromotions) {
    // "iapPROMO1" still finds the IAPPromo1 type, while "videoad" matches no type and is passed
    // over without a task line.
    configure({placementRow("onLoad", 100, {{"IAPPromo1", "all"}, {"VideoAd", "all"}})},
              {orderRow("iapPROMO1", 1), orderRow("videoad", 2)}, 1);
    run("onLoad");
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_IAP_PROMO_1"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementHandlerTest, ATaskThatNeverAnswersEndsTheRunOnceItsBoundHasPassed) {
    videoReady();
    configure({placementRow("onLoad", 100, {{"VideoAd", "all"}})}, {orderRow("VideoAd", 1)}, 1);
    run("onLoad");
    ASSERT_TRUE(PlacementHandler::isPlacementRunning());
    // Stops two seconds short of the bound; the three seconds that follow end one second past it.
    // The margins keep the rounding of frame times from deciding the result.
    harness.stepSeconds(PlacementHandler::kTaskTimeoutSeconds - 2.0f);
    EXPECT_EQ(ends, 0);
    harness.stepSeconds(3.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(PlacementHandler::isPlacementRunning());
    // The late outcome reaches no one: the run does not end twice.
    videoCloses(true);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementHandlerTest, ARunWhoseParentLeavesEndsWithoutWaitingForTheBound) {
    videoReady();
    configure({placementRow("onLoad", 100, {{"VideoAd", "all"}})}, {orderRow("VideoAd", 1)}, 1);
    // A node of its own, so that the parent can leave while the scene stays up.
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    PlacementHandler::showPlacementAt("onLoad", parent, [this] { ends++; });
    parent->removeFromParent();
    // The video has not answered and the bound is still ahead, so only the missing parent can have
    // ended the run.
    harness.stepSeconds(1.5f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
