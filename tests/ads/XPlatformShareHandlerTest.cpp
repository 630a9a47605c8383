#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RatePromptTestSupport.h"
#include "ads/Share/XPlatformShareUtils.h"
#include "ads/XPlatformShareHandler.h"
#include "engine/base/Clock.h"

namespace {

using adstest::PopupSteps;
using engine::Value;
using engine::ValueMap;

using Paid = std::pair<int, std::string>;

ValueMap row(const char* platform, int value, int daysWait = 0, bool rewarded = true) {
    return ValueMap{{"Platform", Value(platform)},
                    {"Value", Value(value)},
                    {"DaysWait", Value(daysWait)},
                    {"Rewarded", Value(rewarded)},
                    {"Reward", Value("coins")}};
}

Value answer(bool done, bool trackLimits) {
    return Value(ValueMap{{"isShareDone", Value(done)}, {"trackLimits", Value(trackLimits)}});
}

class XPlatformShareHandlerTest : public PopupSteps {
protected:
    XPlatformShareHandlerTest() { XPlatformShareHandler::initialize(); }
    static XPlatformShareHandler* shares() { return XPlatformShareHandler::getInstance(); }
    // A remote table, applied at once.
    static void remoteTable(const engine::ValueVector& rows) {
        shares()->parseDataRetrievedSuccess(XPlatformShareHandler::kTableName, Value(adstest::tableOf(rows)));
    }
    void share(bool trackLimits) {
        XPlatformShareHandler::showShareScreen(scene, [this](int value, std::string reward) {
            paid.emplace_back(value, std::move(reward));
        }, trackLimits);
    }
    std::vector<Paid> paid;
};

TEST_F(XPlatformShareHandlerTest, TheRequestCarriesTheTextsTheStorePageAndTheFlagAfterTheBackgroundNotice) {
    int tasksAtRequest = -1;
    javaPart->setOnMessage([&](const platform::RecordingJavaPart::Message& message) {
        if (message.method == "showShareScreen") {
            tasksAtRequest = backgroundTasks;
        }
    });
    share(true);
    const auto requests = sent("showShareScreen");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].receiver, XPlatformShareHandler::kJavaReceiver);
    const ValueMap& params = requests[0].params.asValueMap();
    EXPECT_EQ(params.at("title").asString(), "Spin with me");  // from the module's own texts
    EXPECT_EQ(params.at("message").asString(), "Come and spin the reels with me!");
    EXPECT_EQ(params.at("ShareURL").asString(), "https://store.example.invalid/app/slotgame");
    EXPECT_TRUE(params.at("trackLimits").asBool());
    EXPECT_EQ(tasksAtRequest, 1);
    const auto calls = javaPart->methodCalls();
    ASSERT_FALSE(calls.empty());
    bool started = false;
    for (const auto& call : calls) {
        started = started || (call.classPath == XPlatformShareHandler::kJavaClass && call.method == "initialize" &&
                              !call.isStatic);
    }
    EXPECT_TRUE(started);
}

TEST_F(XPlatformShareHandlerTest, TheRowOfThisPlatformIsTaken) {
    const struct {
        const char* name;
        engine::ValueVector rows;
        int value;
    } cases[] = {
        {"all, then android", {Value(row("all", 100)), Value(row("android", 200))}, 200},
        {"android, then all", {Value(row("android", 200)), Value(row("all", 100))}, 200},
        {"any letter case", {Value(row("ALL", 100)), Value(row("Android", 200))}, 200},
        {"all alone", {Value(row("ios", 300)), Value(row("all", 100))}, 100},
        {"no row of ours", {Value(row("ios", 300))}, 0},
        {"rows without a platform", {Value(ValueMap{{"Value", Value(400)}})}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remoteTable(c.rows);
        EXPECT_EQ(shares()->getShareReward(), c.value);
    }
}

TEST_F(XPlatformShareHandlerTest, ATableWithoutResultsChangesNothing) {
    const int shipped = shares()->getShareReward();
    EXPECT_EQ(shipped, 500);  // the shipped "android" row
    shares()->parseDataRetrievedSuccess(XPlatformShareHandler::kTableName, Value(ValueMap{{"rows", Value(1)}}));
    shares()->parseDataRetrievedSuccess(XPlatformShareHandler::kTableName, Value("nonsense"));
    EXPECT_EQ(shares()->getShareReward(), shipped);
    EXPECT_EQ(shares()->getDaysWait(), 1);
    const std::string bad = harness.writablePath() + "Broken.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(ValueMap{{"rows", Value(1)}}, bad));
    EXPECT_FALSE(shares()->loadParseLocalConfiguration(bad));
    EXPECT_EQ(shares()->getShareReward(), shipped);
}

TEST_F(XPlatformShareHandlerTest, ARemoteTableIsWrittenAndAppliesAtOnceAndAtTheNextLaunch) {
    remoteTable({Value(row("android", 200, 3))});
    EXPECT_EQ(shares()->getShareReward(), 200);
    EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(harness.writablePath() + "M_XPlatformShare.plist"));
    relaunch();
    XPlatformShareHandler::initialize();
    EXPECT_EQ(shares()->getShareReward(), 200);
    EXPECT_EQ(shares()->getDaysWait(), 3);
}

TEST_F(XPlatformShareHandlerTest, ACountedRewardedShareBlocksTheNextForItsDays) {
    remoteTable({Value(row("android", 200, 1, true))});
    EXPECT_TRUE(shares()->isShareEnabled());  // nothing stored yet
    share(true);
    javaAnswers("sharingCompleteCallback", answer(true, true));
    EXPECT_EQ(paid, (std::vector<Paid>{{200, "coins"}}));
    EXPECT_EQ(XPlatformShareUtils::getShareTime(), static_cast<int>(engine::Clock::nowTime()));
    EXPECT_FALSE(shares()->isShareEnabled());
    EXPECT_GE(countLogLines("TIme=="), 1u);
    harness.advanceClock(86399);
    EXPECT_FALSE(shares()->isShareEnabled());
    harness.advanceClock(1);
    EXPECT_TRUE(shares()->isShareEnabled());
    relaunch();
    XPlatformShareHandler::initialize();
    remoteTable({Value(row("android", 200, 1, true))});
    EXPECT_TRUE(shares()->isShareEnabled());
}

TEST_F(XPlatformShareHandlerTest, AMenuShareThatIsDonePaysButIsNotCounted) {
    remoteTable({Value(row("android", 200, 1, true))});
    share(false);
    javaAnswers("sharingCompleteCallback", answer(true, false));
    EXPECT_EQ(paid, (std::vector<Paid>{{200, "coins"}}));
    EXPECT_EQ(XPlatformShareUtils::getShareTime(), 0);
    EXPECT_TRUE(shares()->isShareEnabled());
}

TEST_F(XPlatformShareHandlerTest, ACancelledShareNeitherPaysNorCounts) {
    remoteTable({Value(row("android", 200, 1, true))});
    share(true);
    javaAnswers("sharingCompleteCallback", answer(false, true));
    EXPECT_EQ(paid, (std::vector<Paid>{{0, ""}}));
    EXPECT_EQ(XPlatformShareUtils::getShareTime(), 0);
}

TEST_F(XPlatformShareHandlerTest, WithoutDirectPaymentTheCompletePopupsButtonStartsTheDays) {
    remoteTable({Value(row("android", 200, 1, false))});
    share(true);
    javaAnswers("sharingCompleteCallback", answer(true, true));
    EXPECT_TRUE(paid.empty());
    ASSERT_NE(topPopup(), nullptr);
    ASSERT_TRUE(press("btnOK"));
    EXPECT_EQ(paid, (std::vector<Paid>{{0, ""}}));
    EXPECT_FALSE(shares()->isShareEnabled());

    // Closed without its button: nothing paid, nothing counted.
    store()->remove(XPlatformShareUtils::kShareTimeKey);
    paid.clear();
    share(true);
    javaAnswers("sharingCompleteCallback", answer(true, true));
    ASSERT_TRUE(press("btnClose"));
    EXPECT_EQ(paid, (std::vector<Paid>{{0, ""}}));
    EXPECT_TRUE(shares()->isShareEnabled());
}

TEST_F(XPlatformShareHandlerTest, AnAnswerPaysItsShareOnce) {
    remoteTable({Value(row("android", 200, 0, true))});
    share(false);
    javaAnswers("sharingCompleteCallback", answer(true, false));
    javaAnswers("sharingCompleteCallback", answer(true, false));
    EXPECT_EQ(paid, (std::vector<Paid>{{200, "coins"}}));
    EXPECT_EQ(countLogLines("without a pending share"), 1u);
    // An answer that is not a dictionary is no answer: the share still waits for its own.
    share(false);
    javaAnswers("sharingCompleteCallback", Value("done"));
    EXPECT_EQ(countLogLines("not a dictionary"), 1u);
    javaAnswers("sharingCompleteCallback", answer(true, false));
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(XPlatformShareHandlerTest, TheAskingPopupAnswersEveryCaller) {
    remoteTable({Value(row("android", 200, 1, true))});
    // Paid without a popup: nothing to ask, and the caller hears at once.
    XPlatformShareHandler::showSharePopup(scene, [this](int value, std::string reward) {
        paid.emplace_back(value, std::move(reward));
    });
    EXPECT_EQ(paid, (std::vector<Paid>{{0, ""}}));
    EXPECT_TRUE(sent("showShareScreen").empty());

    remoteTable({Value(row("android", 200, 1, false))});
    paid.clear();
    XPlatformShareHandler::showSharePopup(scene, [this](int value, std::string reward) {
        paid.emplace_back(value, std::move(reward));
    });
    ASSERT_TRUE(press("btnYes"));
    const auto requests = sent("showShareScreen");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].params.asValueMap().at("trackLimits").asBool());

    // The waiting days: no popup, nothing paid.
    XPlatformShareUtils::setShareTime();
    paid.clear();
    XPlatformShareHandler::showSharePopup(scene, [this](int value, std::string reward) {
        paid.emplace_back(value, std::move(reward));
    });
    EXPECT_EQ(paid, (std::vector<Paid>{{0, ""}}));
    harness.step(adstest::kAppearSteps + 1);
    EXPECT_EQ(topPopup(), nullptr);
}

}  // namespace
