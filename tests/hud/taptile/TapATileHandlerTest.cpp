/*
 * Checks which row of settings the tap-a-tile handler puts in force and what it draws from that
 * row. loadLocalConfiguration takes a usable cached file first, then the shipped table, and
 * otherwise the values of a new model stay. A backend reply enters through
 * parseDataRetrievedSuccess and, once accepted, is both applied and cached. The handler is a
 * singleton shared by the handler fixtures, so SingletonsCleanup destroys it after a test, and the
 * rows carry different percentages to show which source won. The rule tests skip the handler and
 * call setModel on a model of their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../support/SpecialOfferTables.h"
#include "../../support/AdFill.h"
#include "../../support/HttpTestSupport.h"
#include "TapATileTestSupport.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"

namespace {

using namespace taptiletest;
using engine::testing::expectViolation;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

engine::testing::HarnessOptions onResources(const std::string& root = SLOT_RESOURCES_DIR) {
    engine::testing::HarnessOptions options;
    options.resourceRoot = root;
    return options;
}

// The handler on a fresh engine whose resources hold the shipped table (60/40/0, coins 1 to 5,
// gems 1 to 3) and whose writable path is empty.
class TapATileHandlerTest : public ::testing::Test {
protected:
    // The options come in through the constructor because the harness is built in the initializer
    // list; a derived fixture could not change the resource root afterwards.
    explicit TapATileHandlerTest(engine::testing::HarnessOptions options = onResources()) : harness(std::move(options)) {}

    // Asked for anew at each call and not held: one test destroys the instance between its cases,
    // and a stored reference would then dangle.
    static TapATileHandler& handler() { return *TapATileHandler::getInstance(); }
    static std::string cachedPath() { return files()->getWritablePath() + "TapATile.plist"; }
    // A failed ASSERT_TRUE leaves just this helper; the calling test runs on with the failure
    // recorded.
    static void cache(const Value& document) { ASSERT_TRUE(files()->writeValueMap(document.asValueMap(), cachedPath())); }
    static void loadLocal() { handler().loadLocalConfiguration(TapATileHandler::kClassName); }
    // Tells the sources apart: 20 means a new model, 60 the shipped row and 10 the cached rows
    // written below.
    static int coinsPercentage() { return handler().getModel().getRewardProbability().at(RewardType::Coins); }

    engine::testing::Harness harness;
    // Declared after the harness and so destroyed before it: the singletons go while the engine
    // they ran on still exists.
    SingletonsCleanup cleanup;
};

TEST_F(TapATileHandlerTest, ANewModelDrawsByRunningSumsOfTwentyFiveAndSeventyFive) {
    // Taken as a copy, since the temporary model is gone at the end of this statement.
    const TapATileModel::Probabilities chances = TapATileModel().getRewardProbability();
    // The new model's 20, 5 and 75 give the running sums 20, 25 and 100, and a draw belongs to the
    // first sum it does not exceed. So 20 is still coins, 21 starts the gems, 25 ends them and 26
    // starts the offers.
    const struct {
        int drawn;
        RewardType expected;
    } cases[] = {{1, RewardType::Coins},  {20, RewardType::Coins}, {21, RewardType::Gem},
                 {25, RewardType::Gem},   {26, RewardType::SpecialOffer}, {100, RewardType::SpecialOffer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        // Has to come right before the draw it decides; another draw in between would use up the
        // seeded number.
        nextPercentageIs(c.drawn);
        EXPECT_EQ(handler().getReward(chances), c.expected);
    }
}

class TapATileNoTableTest : public TapATileHandlerTest {
protected:
    TapATileNoTableTest() : TapATileHandlerTest(engine::testing::HarnessOptions{}) {}  // the test's own fixtures
};

TEST_F(TapATileNoTableTest, WithoutAFileTheNewModelValuesStay) {
    // There is neither a cached file nor a table under this root, so the call must return with the
    // model untouched.
    handler().loadLocalConfiguration(TapATileHandler::kClassName);
    const TapATileModel& model = handler().getModel();
    EXPECT_FALSE(model.shouldShowVideo());
    EXPECT_EQ(model.getCoinRewardMultiplier(), (std::pair<float, float>{1.0f, 5.0f}));
    EXPECT_EQ(model.getGemReward(), (std::pair<int64_t, int64_t>{1, 2}));
    EXPECT_EQ(model.getEligibleSpecialOffers(), std::vector<SpecialOfferType>{SpecialOfferType::MYSTERY_GIFT});
    EXPECT_EQ(model.getRewardProbability(),
              (TapATileModel::Probabilities{{RewardType::Coins, 20}, {RewardType::Gem, 5}, {RewardType::SpecialOffer, 75}}));
}

TEST_F(TapATileHandlerTest, TheShippedRowApplies) {
    loadLocal();
    const TapATileModel& model = handler().getModel();
    // A new model holds gems 1 to 2 and 20/5/75, so a load that silently did nothing would fail
    // here.
    EXPECT_EQ(model.getGemReward(), (std::pair<int64_t, int64_t>{1, 3}));
    EXPECT_EQ(model.getRewardProbability(),
              (TapATileModel::Probabilities{{RewardType::Coins, 60}, {RewardType::Gem, 40}, {RewardType::SpecialOffer, 0}}));
}

TEST_F(TapATileHandlerTest, AValidCachedRowWinsAndOneWithoutResultsFallsThroughToTheShippedRow) {
    cache(table(row({{"RewardProbability", probabilities(R"({"Coins":10,"Gems":10,"SpecialOffer":80})")}})));
    loadLocal();
    EXPECT_EQ(coinsPercentage(), 10);

    // The key is "rows" where a table has "results". Such a document is skipped, not refused, so
    // the file stays in place, and the second load replaces the 10 from the first with the shipped
    // 60.
    cache(Value(ValueMap{{"rows", Value(ValueVector{Value(row())})}}));
    loadLocal();
    EXPECT_EQ(coinsPercentage(), 60);
    EXPECT_TRUE(files()->fileExists(cachedPath())) << "a file that is no table is no bad row";
}

// A cached file that breaks a rule must not stop every later start: it is set aside and the
// shipped row applies.
TEST_F(TapATileHandlerTest, ABadCachedRowIsSetAsideAndTheShippedRowApplies) {
    // Each document breaks one thing in an otherwise valid table. 60.5 and 39.5 still add up to
    // 100, so only the check for whole percentages can catch them, and the null ShowVideo makes
    // row() erase that key.
    const struct {
        const char* name;
        Value document;
    } cases[] = {
        {"rule", table(row({{"GemReward", Value(ValueVector{Value(3), Value(2)})}}))},
        {"empty results", Value(ValueMap{{"results", Value(ValueVector{})}})},
        {"results no array", Value(ValueMap{{"results", Value(row())}})},
        {"short range", table(row({{"CoinRewardMultiplier", Value(ValueVector{Value(2)})}}))},
        {"percentage not integer", table(row({{"RewardProbability", probabilities(R"({"Coins":60.5,"Gems":39.5,"SpecialOffer":0})")}}))},
        {"missing key", table(row({{"ShowVideo", Value()}}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new instance the 60 applied in the previous case would still be in force, and
        // the check below would pass even if nothing were loaded.
        TapATileHandler::destroyInstance();
        // Clears the file set aside by the previous case, so that finding one below proves this
        // case made it.
        files()->removeFile(cachedPath() + ".bad");
        cache(c.document);
        engine::testing::LogCapture log;
        loadLocal();
        EXPECT_EQ(coinsPercentage(), 60);
        EXPECT_FALSE(files()->fileExists(cachedPath()));
        EXPECT_TRUE(files()->fileExists(cachedPath() + ".bad"));
        EXPECT_EQ(static_cast<int>(log.countContaining("refused")), 1);
    }
}

TEST_F(TapATileHandlerTest, AValidReplyIsCachedUnderTheFixedNameAndApplied) {
    loadLocal();
    const Value reply = table(row({{"ShowVideo", Value(true)}}));
    handler().parseDataRetrievedSuccess("TapATile", reply);
    EXPECT_TRUE(handler().shouldShowVideo());
    // The whole document is stored, including its "results" wrapper, so a later
    // loadLocalConfiguration can read it like any other table.
    EXPECT_EQ(Value(files()->readValueMap(cachedPath())), reply);
    EXPECT_FALSE(files()->fileExists(cachedPath() + ".tmp"));
}

TEST_F(TapATileHandlerTest, ABadReplyIsLoggedNotCachedAndTheRowInForceStays) {
    // Puts 10 in force, not the shipped 60, so that falling back to the shipped row would show up
    // as a change.
    cache(table(row({{"RewardProbability", probabilities(R"({"Coins":10,"Gems":10,"SpecialOffer":80})")}})));
    loadLocal();
    const std::string before = files()->readText(cachedPath());
    // The three replies fail at different depths: a row that breaks a rule, a table without rows,
    // and a value that is no map at all.
    for (const Value& reply : {table(row({{"CoinRewardMultiplier", Value(ValueVector{Value(0), Value(3)})}})),
                               Value(ValueMap{{"results", Value(ValueVector{})}}), Value("no map")}) {
        engine::testing::LogCapture log;
        handler().parseDataRetrievedSuccess("TapATile", reply);
        EXPECT_EQ(coinsPercentage(), 10);
        EXPECT_EQ(files()->readText(cachedPath()), before);
        // A reply that is a map must log exactly one "refused" line. For the plain string the
        // added 1 already makes up the total, so there no such line may appear.
        EXPECT_EQ(static_cast<int>(log.countContaining("refused")) + (reply.isMap() ? 0 : 1), 1);
    }
    // A failed request must leave the row in force just as a refused reply does.
    handler().parseDataRetrievedFailed(R"({"error":"timeout","tag":"TapATile"})");
    EXPECT_EQ(coinsPercentage(), 10);
}

TEST_F(TapATileHandlerTest, StartUpAsksTheBackendForAHundredRowsAndAppliesTheAnswer) {
    http_test::TestServer server;
    // RewardProbability is a string that itself holds JSON, hence the escaped quotes. Ranges with
    // equal ends make the amounts certain: five gems lies outside the shipped 1 to 3 and can come
    // only from this answer.
    server.answer(http_test::reply(200, R"({"results": [{"ShowVideo": true, "CoinRewardMultiplier": [2, 2],
        "GemReward": [5, 5], "EligibleSpecialOffers": [], "RewardProbability": "{\"Coins\":0,\"Gems\":100,\"SpecialOffer\":0}"}]})",
                                   "application/json"));
    // Has to precede initilize, which sends the request through this handler to the local server.
    ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
    TapATileHandler::initilize();
    EXPECT_EQ(coinsPercentage(), 60) << "the shipped row is in force while the backend answers";
    ASSERT_TRUE(http_test::pumpUntil(harness, [] { return handler().shouldShowVideo(); }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/parse/classes/TapATile?limit=100");
    EXPECT_EQ(handler().getGemReward(), 5);
    EXPECT_TRUE(files()->fileExists(cachedPath()));
    // The server is a local variable and dies at the end of the test body, before the fixture's
    // cleanup runs. The HTTP side is therefore taken down here, while the server still exists.
    CHttpManager::destroyInstance();
    ParseHandler::destroyInstance();
}

class TapATileRuleTest : public engine::testing::ContractTest {
protected:
    // Each call fills a model of its own, so nothing from a refused row can reach the next case.
    static void apply(const ValueMap& changes) { TapATileModel().setModel(row(changes)); }
    SingletonsCleanup cleanup;
};

TEST_F(TapATileRuleTest, EachBrokenRuleStopsWithItsMessage) {
    // Gem bounds are held as whole numbers, so 0.5 counts as 0. The first set of percentages adds
    // up to 110; the second adds up to 100, which leaves the absent Gems key as its one defect.
    // The null value in the last case makes row() drop the key.
    const struct {
        const char* key;
        Value value;
        const char* message;
    } cases[] = {
        {"CoinRewardMultiplier", Value(ValueVector{Value(0), Value(3)}), "Coin Reward must be higher than 0"},
        {"CoinRewardMultiplier", Value(ValueVector{Value(3), Value(2)}), "Range must be in order"},
        {"GemReward", Value(ValueVector{Value(0.5), Value(3)}), "Gem Reward must be higher than 0"},
        {"GemReward", Value(ValueVector{Value(3), Value(2)}), "Range must be in order"},
        {"RewardProbability", probabilities(R"({"Coins":50,"Gems":30,"SpecialOffer":30})"), "Probabilities are invalid"},
        {"RewardProbability", probabilities(R"({"Coins":50,"SpecialOffer":50})"), "Didn't have Gems"},
        {"RewardProbability", probabilities("{Coins: 50"), "External trigger JSON file contains error."},
        {"RewardProbability", Value(), "Didn't have RewardProbability"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        expectViolation([&] { apply({{c.key, c.value}}); }, c.message);
    }
}

TEST_F(TapATileRuleTest, OfferNamesAreMatchedInLowerCaseAndUnknownOnesGiveNone) {
    TapATileModel model;
    // An unknown name is not dropped: it becomes NONE at its own place, so the result is as long
    // as the list in the row.
    model.setModel(row({{"EligibleSpecialOffers", Value(ValueVector{Value("MysteryGift"), Value("bogus")})}}));
    EXPECT_EQ(model.getEligibleSpecialOffers(),
              (std::vector<SpecialOfferType>{SpecialOfferType::MYSTERY_GIFT, SpecialOfferType::NONE}));
}

class TapATileBrokenShippedTest : public TapATileHandlerTest {
protected:
    TapATileBrokenShippedTest() : TapATileHandlerTest(onResources(std::string(SLOT_TEST_FIXTURES_DIR) + "taptile/broken/")) {}
};

TEST_F(TapATileBrokenShippedTest, AShippedRowThatBreaksARuleStops) {
    // Unlike a bad cached row, this one is not set aside: the violation reaches the caller.
    expectViolation([] { loadLocal(); }, "Coin Reward must be higher than 0");
}

// Draws over a handler whose row is applied directly; the mystery gift is configured and
// enabled unless a case says otherwise.
class TapATileDrawTest : public TapATileHandlerTest {
protected:
    TapATileDrawTest() { offertables::useOffers({Value(gift())}); }
    // The mystery gift of the offers table, paid in gems unless the method says otherwise.
    static ValueMap gift(const std::string& method = "SecondaryCurrency", const ValueMap& changes = {}) {
        ValueMap row = offertables::offerRow("MysteryGift", 2, 10, method);
        for (const auto& [key, value] : changes) {
            row[key] = value;
        }
        return row;
    }
    // Goes in as a backend reply, so the row must pass the model's rules; a refused one would
    // leave the previous row in force. It also overwrites the cached file.
    static void useRow(const ValueMap& changes) {
        handler().parseDataRetrievedSuccess("TapATile", table(row(changes)));
    }
    // Collects the distinct results of 200 draws. With three equally likely values the chance of
    // missing a given one is (2/3)^200, less than 1 in 10^35, so the callers can compare whole
    // sets.
    static std::set<double> amounts(const std::function<double()>& draw) {
        std::set<double> seen;
        for (int i = 0; i < 200; ++i) seen.insert(draw());
        return seen;
    }
};

TEST_F(TapATileDrawTest, ASpecialOfferDrawFallsBackToCoinsAndGemsWhenNoOfferCanBeGiven) {
    // With offers at 100, the fallback moves the full share to coins. Each case thus has one
    // certain result, and a single differing tap is a failure.
    const auto onlyOffers = probabilities(R"({"Coins":0,"Gems":0,"SpecialOffer":100})");
    // An offer must be configured, enabled, not already active and within its limits, and one paid
    // by video also needs a loaded video. A limit_per_session of 0 is reached before any offer has
    // been given.
    const struct {
        const char* name;
        ValueVector offers;
        ValueMap offer;
        bool running;
        bool videoLoaded;
        bool offerGiven;
    } cases[] = {
        {"qualifies", {Value("mysterygift")}, gift(), false, false, true},
        {"disabled", {Value("mysterygift")}, gift("SecondaryCurrency", {{"IsEnabled", Value(false)}}), false, false,
         false},
        {"active", {Value("winmultiplier")}, offertables::offerRow("WinMultiplier", 2, 10, "SecondaryCurrency"), true,
         false, false},
        {"over its limits", {Value("mysterygift")}, gift("SecondaryCurrency", {{"limit_per_session", Value(0)}}), false,
         false, false},
        {"needs a video, none loaded", {Value("mysterygift")}, gift("VideoAd"), false, false, false},
        {"needs a video, one loaded", {Value("mysterygift")}, gift("VideoAd"), false, true, true},
        {"empty list", {}, gift(), false, false, false},
        {"not configured", {Value("winmultiplier")}, gift(), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useRow({{"RewardProbability", onlyOffers}, {"EligibleSpecialOffers", Value(c.offers)}});
        if (c.running) {
            offertables::runOffer(SpecialOfferType::WIN_MULTIPLIER, 300, 2);
        } else {
            offertables::useOffers({Value(c.offer)});
        }
        // Set in both directions for each case, because the video state is not part of the row and
        // would otherwise carry over.
        adfill::reportVideo(c.videoLoaded);
        for (int tap = 0; tap < 20; ++tap) {
            EXPECT_EQ(handler().chooseRewardType(), c.offerGiven ? RewardType::SpecialOffer : RewardType::Coins);
        }
    }
}

TEST_F(TapATileDrawTest, TheFallbackGivesTheOffersShareToCoins) {
    useRow({{"RewardProbability", probabilities(R"({"Coins":10,"Gems":30,"SpecialOffer":60})")},
            {"EligibleSpecialOffers", Value(ValueVector{})}});
    // Coins get 10 + 60 = 70 and gems keep 30. The offer entry is gone from the map, not set to 0.
    EXPECT_EQ(handler().getModel().getRewardTypeProbabilitiesWithoutSpecialOffer(),
              (TapATileModel::Probabilities{{RewardType::Coins, 70}, {RewardType::Gem, 30}}));
    std::set<RewardType> seen;
    for (int tap = 0; tap < 200; ++tap) seen.insert(handler().chooseRewardType());
    EXPECT_EQ(seen, (std::set<RewardType>{RewardType::Coins, RewardType::Gem}));
}

TEST_F(TapATileDrawTest, OfferKindsAreDrawnAmongTheQualifyingOnesInListOrder) {
    ValueMap disabledWin = offertables::offerRow("WinMultiplier");
    disabledWin["IsEnabled"] = Value(false);
    // All three kinds are configured, but the win multiplier is disabled, so the draw has to pass
    // over the first name in the row's list.
    offertables::useOffers({Value(offertables::offerRow("XPMultiplier")), Value(disabledWin), Value(gift())});
    useRow({{"EligibleSpecialOffers", Value(ValueVector{Value("winmultiplier"), Value("xpmultiplier"), Value("mysterygift")})}});
    std::set<SpecialOfferType> seen;
    for (int i = 0; i < 100; ++i) seen.insert(handler().getRandomSpecialOfferType());
    EXPECT_EQ(seen, (std::set<SpecialOfferType>{SpecialOfferType::XP_MULTIPLIER, SpecialOfferType::MYSTERY_GIFT}));
}

TEST_F(TapATileDrawTest, AmountsAreWholeMultipliersAndHalfOpenGemRanges) {
    // Coin bounds are cut to whole numbers and both ends count: 1.5 to 3.9 gives 1, 2 and 3. The
    // upper gem bound is left out, so 1 to 4 gives 1, 2 and 3, while equal ends such as 5 and 5
    // still give 5.
    const struct {
        ValueVector coins;
        ValueVector gems;
        std::set<double> coinMultipliers;
        std::set<double> gemCounts;
    } cases[] = {
        {{Value(2), Value(2)}, {Value(1), Value(2)}, {2.0}, {1.0}},
        {{Value(1.5), Value(3.9)}, {Value(5), Value(5)}, {1.0, 2.0, 3.0}, {5.0}},
        {{Value(1), Value(1)}, {Value(1), Value(4)}, {1.0}, {1.0, 2.0, 3.0}},
    };
    for (const auto& c : cases) {
        useRow({{"CoinRewardMultiplier", Value(c.coins)}, {"GemReward", Value(c.gems)}});
        EXPECT_EQ(amounts([] { return static_cast<double>(handler().getCoinMultiplier()); }), c.coinMultipliers);
        EXPECT_EQ(amounts([] { return static_cast<double>(handler().getGemReward()); }), c.gemCounts);
    }
}

}  // namespace
