/*
 * Checks how table documents become lists of networks and how a cache status then marks those
 * networks filled. Tests write a document to the cache path, let the handler load it and compare
 * the list it hands out; others go through the start-up or a remote answer. Tables have to be
 * loaded before a status is sent, since a status can only mark networks that are already listed. A
 * table that arrives later replaces the list, and its networks start unfilled.
 */
#include <gtest/gtest.h>

#include "AdsHandlerTestSupport.h"

namespace {

using namespace adshandlertest;

// Puts name and priority in one string, such as "admob 1", so that a single comparison checks
// names, priorities and order together.
std::vector<std::string> namesWithPriorities(const std::vector<AdNetworkModels>& list) {
    std::vector<std::string> names;
    for (const AdNetworkModels& network : list) {
        names.push_back(network.m_name + " " + std::to_string(network.m_priority));
    }
    return names;
}

class AdsHandlerTablesTest : public AdsTest {
protected:
    // Tests that use loaded() do not run startAds(), so the search path is added here.
    AdsHandlerTablesTest() { ads()->addSearchPath(); }
    // Writes the rows as the cached copy and loads that, so the shipped table plays no part. A
    // second call with the same name overwrites the file and replaces the list.
    std::vector<std::string> loaded(const std::string& tableName, const std::vector<ValueMap>& rows) {
        cacheTable(tableName, table(rows));
        ads()->loadParseConfiguration(tableName);
        return namesWithPriorities(ads()->getNetworks(tableName));
    }
};

// A row's priority is its Android value if it has one, otherwise its all value; 0, or neither
// column, leaves the network out. With all 2 and Android 0 the result is 0 and fyber is dropped,
// while all 0 and Android 3 give "fyber 3".
TEST_F(AdsHandlerTablesTest, RowsGiveTheNetworksOfTheirKindInTheOrderTheyAreAsked) {
    using Names = std::vector<std::string>;
    const struct Case {
        const char* what;
        const char* tableName;
        std::vector<ValueMap> rows;
        Names expected;
    } cases[] = {
        {"an Android 0 switches an all 2 off", AdsHandler::kVideoTable,
         {ValueMap{{"Network", Value("fyber")}, {"all", Value(2)}, {"Android", Value(0)}}}, Names{}},
        {"Android replaces all", AdsHandler::kVideoTable,
         {ValueMap{{"Network", Value("fyber")}, {"all", Value(0)}, {"Android", Value(3)}}}, Names{"fyber 3"}},
        {"neither column", AdsHandler::kVideoTable, {ValueMap{{"Network", Value("fyber")}}}, Names{}},
        {"names are lower-cased", AdsHandler::kVideoTable, {network("AdMob", 1)}, Names{"admob 1"}},
        {"videos smallest priority first", AdsHandler::kVideoTable,
         {network("vungle", 3), network("admob", 1), network("fyber", 2)}, Names{"admob 1", "fyber 2", "vungle 3"}},
        {"a negative priority before 1", AdsHandler::kInterstitialTable, {network("admob", 1), network("fyber", -1)},
         Names{"fyber -1", "admob 1"}},
        {"banners keep table order", AdsHandler::kBannerTable, {network("facebookad", 3), network("admob", 1)},
         Names{"facebookad 3", "admob 1"}},
        {"an empty table empties the list", AdsHandler::kOfferWallTable, {}, Names{}},
    };
    // The video table is loaded several times in a row, so a list that grew instead of being
    // replaced would fail the next case.
    for (const Case& c : cases) {
        EXPECT_EQ(loaded(c.tableName, c.rows), c.expected) << c.what;
    }
}

TEST_F(AdsHandlerTablesTest, RowsThatAreNoDictionariesAreSkipped) {
    ValueMap document = table({network("admob", 1)});
    ValueVector rows = document.at("results").asValueVector();
    // The stray string goes first: a parser that gave up at the first bad row would return an
    // empty list here.
    rows.insert(rows.begin(), Value("admob"));
    cacheTable(AdsHandler::kVideoTable, ValueMap{{"results", Value(rows)}});
    ads()->loadParseConfiguration(AdsHandler::kVideoTable);
    EXPECT_EQ(namesWithPriorities(ads()->getNetworks(AdsHandler::kVideoTable)), std::vector<std::string>{"admob 1"});
}

TEST_F(AdsHandlerTablesTest, AMixedCaseNameIsMatchedByItsCacheStatusKeyAndAnEmptyTableIsNeverFilled) {
    loaded(AdsHandler::kVideoTable, {network("AdMob", 1)});
    // The list holds "admob" while the key starts with "AdMob", so a plain comparison of the two
    // would leave the network unfilled.
    ads()->setAdsCacheStatus(nullptr, Value(ValueMap{{"AdMobVideo", Value(true)}}));
    EXPECT_TRUE(ads()->isVideoAdFill());
    loaded(AdsHandler::kVideoTable, {});
    ads()->setAdsCacheStatus(nullptr, Value(ValueMap{{"AdMobVideo", Value(true)}}));
    EXPECT_FALSE(ads()->isVideoAdFill());
}

TEST_F(AdsHandlerTablesTest, TheShippedTablesAreLoadedAtStartAndACopyWithoutResultsFallsBackToThem) {
    // The copy has to be in place before startAds(), which loads the tables. It is a valid
    // dictionary, but without "results" it cannot serve as a table.
    cacheTable(AdsHandler::kVideoTable, ValueMap{{"rows", Value(ValueVector{})}});
    startAds();
    for (const char* name : {AdsHandler::kInterstitialTable, AdsHandler::kVideoTable, AdsHandler::kOfferWallTable,
                             AdsHandler::kBannerTable}) {
        EXPECT_FALSE(ads()->getNetworks(name).empty()) << name;
    }
    EXPECT_EQ(ads()->getNetworks(AdsHandler::kVideoTable).front().m_name, "admob");
    for (const char* type : {AdsHandler::kRewardedVideoLimit, AdsHandler::kOfferWallLimit,
                             AdsHandler::kPlacementAdsLimit, AdsHandler::kBannerAdsLimit}) {
        EXPECT_NE(ads()->getAdLimit(type), nullptr) << type;
    }
    // The Java part's ads module is started, as an instance.
    bool started = false;
    for (const auto& call : javaPart->methodCalls()) {
        // Stays true once a call has matched; class, method and the instance flag must all fit the
        // same call.
        started = started || (call.classPath == AdsHandler::kJavaModuleClass && call.method == "initialize" && !call.isStatic);
    }
    EXPECT_TRUE(started);
}

TEST_F(AdsHandlerTablesTest, ARemoteAnswerIsCachedAndTakesEffectAtOnceWithEveryNetworkUnfilled) {
    startAds();
    // The network is filled first, otherwise the unfilled check after the new table would prove
    // nothing.
    ads()->setAdsCacheStatus(nullptr, Value(ValueMap{{"AdMobVideo", Value(true)}}));
    ASSERT_TRUE(ads()->isVideoAdFill());
    ads()->parseDataRetrievedSuccess(AdsHandler::kVideoTable, Value(table({network("admob", 4), network("fyber", 2)})));
    EXPECT_EQ(namesWithPriorities(ads()->getNetworks(AdsHandler::kVideoTable)),
              (std::vector<std::string>{"fyber 2", "admob 4"}));
    EXPECT_FALSE(ads()->isVideoAdFill());
    // The file name is spelled out to pin where the copy lies on disk; cachedTablePath() would
    // hide a changed name.
    const ValueMap cached =
        engine::FileUtils::getInstance()->readValueMap(engine::FileUtils::getInstance()->getWritablePath() +
                                                       "ModuleAdsConfiguration-Videos.plist");
    EXPECT_EQ(cached.at("results").asValueVector().size(), 2u);
    // An answer that is no table leaves the cache and the list as they are.
    ads()->parseDataRetrievedSuccess(AdsHandler::kVideoTable, Value("oops"));
    ads()->parseDataRetrievedSuccess(AdsHandler::kVideoTable, Value(ValueMap{{"error", Value("x")}}));
    EXPECT_EQ(ads()->getNetworks(AdsHandler::kVideoTable).size(), 2u);
    EXPECT_EQ(engine::FileUtils::getInstance()
                  ->readValueMap(AdsHandler::cachedTablePath(AdsHandler::kVideoTable))
                  .at("results")
                  .asValueVector()
                  .size(),
              2u);
}

TEST_F(AdsHandlerTablesTest, ACacheStatusIsAWholeSnapshotOfEveryKind) {
    loaded(AdsHandler::kVideoTable, {network("admob", 1), network("fyber", 2), network("othernet", 3)});
    loaded(AdsHandler::kBannerTable, {network("admob", 1), network("facebookad", 2)});
    loaded(AdsHandler::kOfferWallTable, {network("fyber", 1)});
    ads()->setAdsCacheStatus(nullptr, Value(ValueMap{{"AdMobVideo", Value(true)}, {"FyberVideo", Value(true)},
                                                      {"FyberOfferWall", Value(true)}}));
    // This status no longer names FyberVideo and FyberOfferWall, so both lose the fill that the
    // first one gave them. AdMobVideo is named again and stays filled.
    ads()->setAdsCacheStatus(nullptr, Value(ValueMap{{"AdMobVideo", Value(true)},
                                                      {"FacebookAdBanner", Value(ValueMap{{"cached", Value(true)}})}}));
    std::vector<bool> filled;
    for (const AdNetworkModels& n : ads()->getNetworks(AdsHandler::kVideoTable)) {
        filled.push_back(n.m_filled);
    }
    EXPECT_EQ(filled, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(ads()->isOfferWallFill());
    const AdNetworkModels& facebook = ads()->getNetworks(AdsHandler::kBannerTable).at(1);
    EXPECT_TRUE(facebook.m_filled);
    // A banner's status is a dictionary rather than a plain true; without width and height in it
    // the size stays 0 by 0.
    EXPECT_EQ(facebook.m_size.width, 0);
    EXPECT_EQ(facebook.m_size.height, 0);
    // Not a dictionary: ignored, nothing changes.
    ads()->setAdsCacheStatus(nullptr, Value(ValueVector{}));
    EXPECT_TRUE(ads()->isVideoAdFill());
}

TEST_F(AdsHandlerTablesTest, TheCacheStatusIsAskedForWithoutParametersAndArrivesThroughTheBridge) {
    loaded(AdsHandler::kVideoTable, {network("admob", 1)});
    ads()->updateAdsCacheStatus();
    const auto sent = javaPart->messagesNamed("updateAdsCacheStatus");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].receiver, AdsHandler::kJavaReceiver);
    EXPECT_EQ(sent[0].params.asValueMap().size(), 1u);  // the receiver alone
    // The answer enters as JSON through the native entry and waits for a frame, so the check below
    // needs the step.
    javaSays("setAdsCacheStatus", Value(ValueMap{{"AdMobVideo", Value(true)}}));
    harness.step();
    EXPECT_TRUE(ads()->isVideoAdFill());
}

}  // namespace
