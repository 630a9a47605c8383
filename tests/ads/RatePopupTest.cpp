#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RatePromptTestSupport.h"
#include "ads/Rate/RatePopup.h"
#include "ads/RateUtils.h"
#include "core/ModuleNames.h"
#include "engine/base/Clock.h"

namespace {

using adstest::PopupSteps;

class RatePopupTest : public PopupSteps {
protected:
    RatePopupTest() {
        // The rate time a postponed prompt writes differs from the one stored before.
        store()->setInt(RateUtils::kRateTimeKey, 1000);
        harness.advanceClock(3600);
    }
    void open() {
        ASSERT_NE(RatePopup::create(RateData{3, 2}, scene, [this] { closes++; }), nullptr);
    }
    int closes = 0;
};

TEST_F(RatePopupTest, EachAnswerEndsTheDialogItsWay) {
    enum class End { Postponed, Rated, Mailed };
    const struct {
        const char* name;
        std::vector<std::string> presses;
        End end;
    } cases[] = {
        {"question closed", {"btnClose"}, End::Postponed},
        {"question, back key", {"back"}, End::Postponed},
        {"yes, then rate", {"btnYes", "btnOK"}, End::Rated},
        {"yes, then closed", {"btnYes", "btnClose"}, End::Postponed},
        {"no, then feedback", {"btnNo", "btnOK"}, End::Mailed},
        {"no, then closed", {"btnNo", "btnClose"}, End::Postponed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closes = 0;
        store()->setInt(RateUtils::kRateTimeKey, 1000);
        store()->setBool(RateUtils::kRateDoneKey, false);
        const size_t urls = openedUrls().size();
        const size_t mails = sent("sendFeedbackByMail").size();
        const int tasks = backgroundTasks;
        open();
        for (const std::string& button : c.presses) {
            ASSERT_TRUE(press(button)) << button;
        }
        const bool leaves = c.end != End::Postponed;
        // Leaving for another app waits one second under the loading layer; the rest ends at once.
        EXPECT_EQ(closes, leaves ? 0 : 1);
        EXPECT_EQ(loadingLayer() != nullptr, leaves);
        EXPECT_EQ(backgroundTasks, tasks + (leaves ? 1 : 0));
        EXPECT_EQ(store()->getInt(RateUtils::kRateTimeKey), c.end == End::Postponed
                                                                 ? static_cast<int>(engine::Clock::nowTime())
                                                                 : 1000);
        EXPECT_EQ(openedUrls().size(), urls + (c.end == End::Rated ? 1 : 0));
        EXPECT_EQ(store()->getBool(RateUtils::kRateDoneKey), c.end == End::Rated);
        ASSERT_EQ(sent("sendFeedbackByMail").size(), mails + (c.end == End::Mailed ? 1 : 0));
        if (c.end == End::Mailed) {
            const auto mail = sent("sendFeedbackByMail").back();
            EXPECT_EQ(mail.receiver, ModuleNames::COMMON_MODULE);
            EXPECT_EQ(mail.params.asValueMap().at("email").asString(), "support@example.invalid");
        }
        harness.stepSeconds(0.95);
        EXPECT_EQ(closes, leaves ? 0 : 1);
        harness.stepSeconds(0.1);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(loadingLayer(), nullptr);
        EXPECT_EQ(topPopup(), nullptr);
        harness.stepSeconds(2);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(RatePopupTest, RatingOpensTheStorePageUnderTheAppsLoadingColour) {
    open();
    ASSERT_TRUE(press("btnYes"));
    ASSERT_TRUE(press("btnOK"));
    ASSERT_EQ(openedUrls().size(), 1u);
    EXPECT_EQ(openedUrls().back(), "https://store.example.invalid/app/slotgame");
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "rateUsDialog"), 1);
    CommonLoadingLayer* layer = loadingLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor().r, 0);
    EXPECT_EQ(layer->getColor().g, 2);
    EXPECT_EQ(layer->getColor().b, 12);
    EXPECT_EQ(layer->getOpacity(), 180);
    // Rated and flushed: a store read again from its file knows it.
    engine::KeyValueStore::destroyInstance();
    EXPECT_TRUE(store()->getBool(RateUtils::kRateDoneKey));
    harness.stepSeconds(1.05);
    EXPECT_EQ(closes, 1);
}

TEST_F(RatePopupTest, ADialogWithoutAScreenOrACallbackIsAContractBreach) {
    engine::testing::expectViolation([] { RatePopup::create(RateData{}, nullptr, [] {}); },
                                     "Container for the RatePopup is NULL");
    engine::testing::expectViolation([this] { RatePopup::create(RateData{}, scene, nullptr); },
                                     "RatePopup should have the callback");
}

TEST_F(RatePopupTest, TheSupportAddressReachesTheMailAppAsItIsConfigured) {
    // Text that would end a hand-built JSON message early is one parameter value all the same.
    const std::string address = R"(help"},"calling_method_name":"x@example.invalid)";
    const std::string path = harness.writablePath() + "Support.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(
        engine::ValueMap{{"SUPPORT_EMAIL", engine::Value(address)}}, path));
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(path);
    open();
    ASSERT_TRUE(press("btnNo"));
    ASSERT_TRUE(press("btnOK"));
    const auto mails = sent("sendFeedbackByMail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].params.asValueMap().at("email").asString(), address);
    harness.stepSeconds(1.05);
    EXPECT_EQ(closes, 1);
}

}  // namespace
