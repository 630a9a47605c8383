/*
 * Tests how AdsHandler applies the limits of its "AdLimit" table: how often ads may run per
 * session and per day, and how many days after installation they must wait. The fixture fixes the
 * clock a minute before midnight UTC, and its helpers load a table, move the install time and end
 * a session. The tests then record uses and ask the handler whether more are allowed.
 */
#include <gtest/gtest.h>

#include "AdsHandlerTestSupport.h"
#include "commonui/CommonModule.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace adshandlertest;

constexpr int64_t kHour = 3600;
// 2027-01-01 23:59:00 UTC, in milliseconds.
constexpr int64_t kLateOnNewYearsDay = 1798847940000;

// Limits from a cached "AdLimit" table; the player installed the game `installedHoursAgo` ago.
class AdsHandlerLimitsTest : public AdsTest {
protected:
    // The fixed clock makes day counts and install ages exact and leaves the next day one minute
    // away.
    AdsHandlerLimitsTest() {
        harness.clock().set(kLateOnNewYearsDay);
        ads()->addSearchPath();
    }
    void limits(const std::vector<ValueMap>& rows) {
        // The table must be in the cache before the load, which is given only its name.
        cacheTable(AdsHandler::kLimitTable, table(rows));
        ads()->loadParseConfiguration(AdsHandler::kLimitTable);
    }
    void installedHoursAgo(int64_t hours) {
        // The install time is stored in seconds, so the clock's milliseconds are divided by 1000
        // before the hours are taken off.
        engine::KeyValueStore::getInstance()->setString(
            CommonModule::kGameInstallTimeKey, std::to_string(kLateOnNewYearsDay / 1000 - hours * kHour));
        // Drops the shared instance so that the next use creates one after the new time has been
        // stored.
        CommonModule::destroyInstance();
    }
    void sessionEnds() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::ADS_LIMIT_SESSION_ENDED);
    }
};

TEST_F(AdsHandlerLimitsTest, VideosAreRationedPerSessionAndPerDay) {
    // The numbers after the type are the days to wait, the session limit and the day limit: here
    // no wait, 3 and 5.
    limits({limit(AdsHandler::kRewardedVideoLimit, 0, 3, 5)});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ads()->isRewardedVideoValidForDayLimit()) << i;
        ads()->recordRewardedVideoForDayLimit();
    }
    EXPECT_FALSE(ads()->isRewardedVideoValidForDayLimit());
    // Ending the session clears the 3 session uses but keeps them in the day's count, which leaves
    // room for 2 more.
    sessionEnds();
    EXPECT_TRUE(ads()->isRewardedVideoValidForDayLimit());
    ads()->recordRewardedVideoForDayLimit();
    ads()->recordRewardedVideoForDayLimit();
    // With the session count cleared again, only the day limit of 5 can cause the refusal that
    // follows.
    sessionEnds();
    EXPECT_FALSE(ads()->isRewardedVideoValidForDayLimit());  // five today
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(std::string(AdsHandler::kRewardedVideoDayKey) + "1_0_127"), 5);
    // At 00:00 UTC the day's count starts again; the session's does not change.
    harness.clock().set(kLateOnNewYearsDay + 60 * 1000);
    EXPECT_TRUE(ads()->isRewardedVideoValidForDayLimit());
    // The default of -1 tells a missing counter from a stored 0: asking about the limit on the new
    // day has not written one.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(std::string(AdsHandler::kRewardedVideoDayKey) + "2_0_127", -1),
              -1);
}

TEST_F(AdsHandlerLimitsTest, ALimitOfZeroNeverAllowsButBannersIgnoreBothLimits) {
    // The video has a zero only for the session and the offer wall only for the day, which shows
    // that either zero is enough to refuse.
    limits({limit(AdsHandler::kRewardedVideoLimit, 0, 0, 5), limit(AdsHandler::kOfferWallLimit, 0, 5, 0),
            limit(AdsHandler::kPlacementAdsLimit, 0, 0, 0), limit(AdsHandler::kBannerAdsLimit, 0, 0, 0)});
    installedHoursAgo(1);
    EXPECT_FALSE(ads()->isRewardedVideoValidForDayLimit());
    EXPECT_FALSE(ads()->isOfferWallValidForDayLimit());
    EXPECT_FALSE(ads()->isPlacementAdsValidForDayLimit());
    EXPECT_TRUE(ads()->isBannerAdsValidForDayToShow());
}

TEST_F(AdsHandlerLimitsTest, PlacementAdsAndBannersWaitTheirDaysSinceInstallation) {
    limits({limit(AdsHandler::kPlacementAdsLimit, 1, 2, 9), limit(AdsHandler::kBannerAdsLimit, 2, 0, 0)});
    // A day of waiting is a full 24 hours: placement ads with 1 day open at hour 24 and not at 23,
    // banners with 2 days at hour 48 and not at 47.
    const struct {
        int64_t hours;
        bool placement;
        bool banner;
    } cases[] = {{23, false, false}, {24, true, false}, {47, true, false}, {48, true, true}};
    for (const auto& c : cases) {
        installedHoursAgo(c.hours);
        EXPECT_EQ(ads()->isPlacementAdsValidForDayLimit(), c.placement) << c.hours;
        EXPECT_EQ(ads()->isBannerAdsValidForDayToShow(), c.banner) << c.hours;
    }
    // Two uses reach the session limit of 2 while the day limit of 9 is still far off; the last
    // case left the install time at 48 hours, so the wait is over.
    ads()->recordPlacementAdsForDayLimit();
    ads()->recordPlacementAdsForDayLimit();
    EXPECT_FALSE(ads()->isPlacementAdsValidForDayLimit());
}

TEST_F(AdsHandlerLimitsTest, TheBannerShowsOnlyOnceItsDaysHavePassed) {
    ads()->initializeAds(player);
    limits({limit(AdsHandler::kBannerAdsLimit, 2, 0, 0)});
    // The banner is reported as cached with a size, so the install time is what differs between
    // the two calls below.
    ads()->setAdsCacheStatus(nullptr, Value(ValueMap{{"AdMobBanner", Value(ValueMap{{"cached", Value(true)},
                                                                                     {"width", Value(640)},
                                                                                     {"height", Value(100)}})}}));
    installedHoursAgo(47);
    EXPECT_EQ(ads()->showBannerAd(), engine::Size(0, 0));
    installedHoursAgo(48);
    EXPECT_EQ(ads()->showBannerAd(), engine::Size(640, 100));
}

TEST_F(AdsHandlerLimitsTest, ASecondLoadReplacesTheTypesItNamesAndKeepsTheOthers) {
    limits({limit(AdsHandler::kRewardedVideoLimit, 0, 1, 1), limit(AdsHandler::kOfferWallLimit, 0, 1, 1),
            limit(AdsHandler::kPlacementAdsLimit, 0, 1, 1), limit(AdsHandler::kBannerAdsLimit, 3, 0, 0)});
    // Names the offer wall alone; its 1 and 1 become 7 and 8, while the banner keeps its wait of 3
    // days.
    limits({limit(AdsHandler::kOfferWallLimit, 0, 7, 8)});
    EXPECT_EQ(ads()->getAdLimit(AdsHandler::kOfferWallLimit)->getLimitSession(), 7);
    EXPECT_EQ(ads()->getAdLimit(AdsHandler::kOfferWallLimit)->getLimitDay(), 8);
    EXPECT_EQ(ads()->getAdLimit(AdsHandler::kBannerAdsLimit)->getDaysWait(), 3);
    EXPECT_NE(ads()->getAdLimit(AdsHandler::kRewardedVideoLimit), nullptr);
    EXPECT_NE(ads()->getAdLimit(AdsHandler::kPlacementAdsLimit), nullptr);
}

TEST_F(AdsHandlerLimitsTest, ATypeTheTableDoesNotNameIsNotAllowed) {
    limits({limit(AdsHandler::kRewardedVideoLimit, 0, 5, 5), ValueMap{{"LimitDay", Value(3)}}});
    // Long enough ago that a wait since installation cannot explain the refusals.
    installedHoursAgo(1000);
    // Capturing starts before the questions so that the message about the absent limit is counted.
    engine::testing::LogCapture log;
    EXPECT_FALSE(ads()->isPlacementAdsValidForDayLimit());
    EXPECT_FALSE(ads()->isBannerAdsValidForDayToShow());
    EXPECT_EQ(log.countContaining("Placement Ads"), 1u);
    // A row without "Type" is the limit of the empty type, nothing else.
    EXPECT_EQ(ads()->getAdLimit("")->getLimitDay(), 3);
}

}  // namespace
