#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RatePromptTestSupport.h"
#include "ads/RateModule.h"
#include "ads/RateUtils.h"
#include "engine/base/Clock.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

using adstest::PopupSteps;

// The shipped table has an "all" row (5 launches, 3 days) and then an "android" row (3, 2).
class RateModuleTest : public PopupSteps {
protected:
    // One launch of the app up to its rate start-up task; whether the prompt may show.
    bool launch() {
        relaunch();
        if (!appVersion.empty()) {
            setAppVersion(appVersion);
        }
        RateModule::initialize();
        return RateModule::shouldShowRatePopup();
    }
    void setAppVersion(const std::string& version) {
        const std::string path = harness.writablePath() + "NextVersion.plist";
        engine::ValueMap configuration{{"APP_VERSION", engine::Value(version)}};
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(configuration, path));
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(path);
    }
    // Shows the prompt; the number of times onClose has run so far is in `closes`.
    void showPrompt() { RateModule::showRatePopup(scene, [this] { closes++; }); }
    int closes = 0;
    std::string appVersion;  // empty: the shipped configuration's
};

TEST_F(RateModuleTest, AFreshInstallMayFirstBeAskedAtTheThirdLaunch) {
    EXPECT_FALSE(launch());
    EXPECT_EQ(RateUtils::getSessionsCount(), 2);
    EXPECT_FALSE(launch());
    EXPECT_TRUE(launch());
    EXPECT_EQ(RateModule::getInstance()->getRateData().m_sessionsRequired, 3);  // the "android" row
    EXPECT_EQ(RateModule::getInstance()->getRateData().m_daysWait, 2);
}

TEST_F(RateModuleTest, AQuestionClosedWithoutAnAnswerComesBackAfterTheWaitingDays) {
    launch();
    launch();
    ASSERT_TRUE(launch());
    harness.advanceClock(100);
    showPrompt();
    ASSERT_TRUE(press("btnClose"));
    EXPECT_EQ(closes, 1);
    const int postponedAt = static_cast<int>(engine::Clock::nowTime());
    EXPECT_EQ(RateUtils::getRateTime(), postponedAt);

    harness.advanceClock(2 * 86400 - 1);
    EXPECT_FALSE(launch());
    harness.advanceClock(1);
    EXPECT_TRUE(launch());
}

TEST_F(RateModuleTest, OnceRatedThePromptWaitsForTheNextVersion) {
    launch();
    launch();
    ASSERT_TRUE(launch());
    showPrompt();
    EXPECT_FALSE(RateModule::shouldShowRatePopup());
    ASSERT_TRUE(press("btnYes"));
    ASSERT_TRUE(press("btnOK"));
    harness.stepSeconds(1.05);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(openedUrls().size(), 1u);

    for (int later = 0; later < 4; ++later) {
        harness.advanceClock(10 * 86400);
        EXPECT_FALSE(launch()) << "launch " << later;
    }
    appVersion = "1.1.0";
    relaunch();
    setAppVersion(appVersion);
    RateModule::getInstance();
    EXPECT_EQ(RateUtils::getSessionsCount(), 1);
    EXPECT_FALSE(RateUtils::getIsGameRatingDone());
    EXPECT_FALSE(RateUtils::getHasRatePopupDisplayed());
    // The new version counts its launches from 1 again (that look counted none).
    EXPECT_FALSE(launch());
    EXPECT_FALSE(launch());
    EXPECT_TRUE(launch());
}

TEST_F(RateModuleTest, AShownPromptIsNotShownAgainInTheSameLaunch) {
    launch();
    launch();
    ASSERT_TRUE(launch());
    showPrompt();
    ASSERT_TRUE(press("btnNo"));
    ASSERT_TRUE(press("btnClose"));
    ASSERT_EQ(closes, 1);
    showPrompt();
    EXPECT_EQ(closes, 2);  // at once, without a dialog
    harness.step();
    EXPECT_EQ(topPopup(), nullptr);
    // Displayed once: from now on the waiting days decide, not the launches.
    EXPECT_TRUE(RateUtils::getHasRatePopupDisplayed());
}

TEST_F(RateModuleTest, ATableWithoutResultsChangesNothing) {
    launch();
    const std::string bad = harness.writablePath() + "Broken.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(engine::ValueMap{{"rows", engine::Value(1)}}, bad));
    store()->remove(RateUtils::kLastSessionVersionKey);
    const bool scheduled = RateUtils::isRatePopupScheduled;
    EXPECT_FALSE(RateModule::getInstance()->loadParseLocalConfiguration(bad));
    EXPECT_FALSE(store()->hasKey(RateUtils::kLastSessionVersionKey));
    EXPECT_EQ(RateUtils::isRatePopupScheduled, scheduled);
    EXPECT_EQ(RateModule::getInstance()->getRateData().m_sessionsRequired, 3);
}

TEST_F(RateModuleTest, ARemoteTableIsCachedAndDecidesFromTheNextLaunch) {
    launch();
    const engine::ValueMap remote = adstest::tableOf(
        {engine::Value(engine::ValueMap{{"Platform", engine::Value("ALL")}, {"Session", engine::Value(1)},
                                        {"DaysWait", engine::Value(0)}})});
    RateModule::getInstance()->parseDataRetrievedSuccess(RateModule::kTableName, engine::Value(remote));
    EXPECT_EQ(RateModule::getInstance()->getRateData().m_sessionsRequired, 3);
    EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(harness.writablePath() + "M_Rate.plist"));
    // An answer of another shape leaves the cached copy as it was.
    RateModule::getInstance()->parseDataRetrievedSuccess(RateModule::kTableName, engine::Value("not a table"));
    EXPECT_TRUE(launch());
    EXPECT_EQ(RateModule::getInstance()->getRateData().m_sessionsRequired, 1);
}

}  // namespace
