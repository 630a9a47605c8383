#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlacementTestSupport.h"
#include "ads/Placement/PlacementModules/PlacementIAPPromoHandler.h"
#include "store/SpecialOfferHandler.h"
#include "support/SpecialOfferTables.h"

namespace {

using namespace placementtest;

constexpr const char* kDone = "PlacementHandler::placementCompleteCallback::Done";

class PlacementModulesTest : public PlacementTest {
protected:
    // The placement "onload" with one task type in the order, allowed everywhere.
    void onlyTask(const std::string& type, int popupsPerPlacement = 1) {
        configure({placementRow("onLoad", 100, {{type, "all"}})}, {orderRow(type, 1)}, popupsPerPlacement);
    }
    void javaReports(const char* callback, int adType, bool reward = false) {
        javaSays(callback, Value(ValueMap{{"adType", Value(adType)}, {"giveReward", Value(reward)}}));
        harness.step(2);
    }
    std::vector<std::string> taskLines() const { return crashLines("handlePlacementTask "); }
};

TEST_F(PlacementModulesTest, AnAdCountsAsShownOnlyWhenRewardedAndTheExitPlacementKeepsTheAllowance) {
    const struct {
        const char* placement;
        const char* type;
        int adType;
        bool rewarded;
        bool failed;
        int shown;
        int allowanceUsed;
    } cases[] = {
        {"onExit", "VideoAd", 0, true, false, 1, 0},
        {"onLoad", "Ad", 1, false, false, 0, 1},
        {"onLoad", "VideoAd", 0, true, false, 1, 1},
        {"onLoad", "VideoAd", 0, false, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " " + c.type);
        javaPart->clear();
        AdsHandler::destroyInstance();
        scriptedplacement::videoReady();
        // One placement ad a session: whether the started ad used it up shows at once.
        adfill::detail::useTable(AdsHandler::kLimitTable,
                                 {Value(adshandlertest::limit(AdsHandler::kPlacementAdsLimit, 0, 1, 100))});
        adfill::detail::useTable(AdsHandler::kInterstitialTable, {adfill::detail::row("admob")});
        NDKHelper::dispatchMessage("setAdsCacheStatus",
                                   Value(ValueMap{{"AdMobVideo", Value(true)}, {"AdMobInterstitial", Value(true)}}));
        // Two entries of the type: a shown ad ends the run (one popup), one not shown goes on to
        // the second, which is refused as no ad is cached any more.
        configure({placementRow(c.placement, 100, {{c.type, "all"}})}, {orderRow(c.type, 1), orderRow(c.type, 2)}, 1);
        ends = 0;
        run(c.placement);
        ASSERT_EQ(taskLines().size(), 1u);
        javaReports("adStartedCallback", c.adType);
        EXPECT_EQ(ads()->isPlacementAdsValidForDayLimit(), c.allowanceUsed == 0);
        NDKHelper::dispatchMessage("setAdsCacheStatus", Value(ValueMap{}));
        javaReports(c.failed ? "adFailedCallback" : "adClosedCallback", c.adType, c.rewarded);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(taskLines().size(), c.shown == 1 ? 1u : 2u);
    }
}

TEST_F(PlacementModulesTest, AnOfferAnsweredInsideItsOwnDialogCallCompletesAsShownAndIsDisposedLater) {
    // The offer already runs, so the handler refuses inside its own call: the refusal completes
    // the task while the task is still on the stack.
    offertables::runOffer("XPMultiplier", 600, 2);
    onlyTask("XPMultiplier");
    run("onLoad");
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_XP_MULTIPLIER"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(crashLines(kDone).size(), 1u);
    harness.step(2);
    // The disposed task no longer listens: a later result reaches nothing.
    sOfferResponseData later;
    SpecialOfferHandler::notifyListeners(later);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementModulesTest, AnOfferOfAKindTheTableLacksEndsTheTaskAsNotShown) {
    // The one offer the table has already runs: its refusal ends the run without a dialog.
    offertables::runOffer("WinMultiplier", 600, 2);
    configure({placementRow("onLoad", 100, {{"XPMultiplier", "all"}, {"WinMultiplier", "all"}})},
              {orderRow("XPMultiplier", 1), orderRow("WinMultiplier", 2)}, 1);
    run("onLoad");
    // The answer for the missing kind carries no offer, so the run goes on to the next entry.
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_XP_MULTIPLIER",
                                                     "handlePlacementTask PLACEMENT_WIN_MULTIPLIER"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementModulesTest, APromotionsRewardReachesTheWalletWholeEvenBeyondThirtyTwoBits) {
    PlacementIAPPromoHandler::creditReward(wallet.get(), Currency::COINS, 3000000000LL);
    PlacementIAPPromoHandler::creditReward(wallet.get(), Currency::GEMS, 25);
    PlacementIAPPromoHandler::creditReward(wallet.get(), Currency::COINS, 0);  // nothing bought
    ASSERT_EQ(wallet->credits.size(), 2u);
    EXPECT_FALSE(wallet->credits[0].gems);
    EXPECT_EQ(wallet->credits[0].amount, 3000000000LL);
    EXPECT_TRUE(wallet->credits[0].a);
    EXPECT_FALSE(wallet->credits[0].b);
    EXPECT_TRUE(wallet->credits[0].c);
    EXPECT_TRUE(wallet->credits[1].gems);
    EXPECT_EQ(wallet->credits[1].amount, 25);
}

}  // namespace
