/*
 * Runs the jackpot counter and the win banner in a live scene and checks their texts after wins,
 * network changes and elapsed time. The counter tests load the jackpots first, then create a
 * counter and add it to the scene, where the harness frames drive its count. Wins are posted
 * straight to the dispatcher, while a network change goes through the system's connection poll and
 * so takes time. The banner test loads no jackpot, because its data brings the name and the amount
 * along.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/PlayedSounds.h"
#include "JackpotTestSupport.h"
#include "RewardsTestSupport.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/BitmapText.h"
#include "rewards/JackpotLevelCounter.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"
#include "rewards/JackpotWonByPlayer.h"

namespace {

using jackpottest::post;
using jackpottest::win;
using rewardstest::RewardsTest;

class JackpotWidgetsTest : public RewardsTest, public ::testing::Test {
protected:
    JackpotWidgetsTest() {
        // Design 3's counter scene is a fixture of these tests.
        engine::FileUtils::getInstance()->addSearchPath(jackpotFixture(""));
        scene = harness.runScene();
    }

    // The qualified call is needed, since a plain goOnline inside the class would find this member
    // and not the helper.
    void goOnline(bool online) { jackpottest::goOnline(harness, online); }
    std::string amount() const { return counter->getAmountText()->getString(); }

    engine::Scene* scene = nullptr;
    // Each test sets this itself, and amount() may be called only after that. The pointer does not
    // own the counter, so it should not be used once the counter has left the scene.
    JackpotLevelCounter* counter = nullptr;
};

TEST_F(JackpotWidgetsTest, TheCounterOfADesignLoadsItsSceneAndCountsTowardTheMaximum) {
    // 1,000,000 to 2,000,000 over 100 minutes, 600 seconds in.
    const ScopedJackpots jackpots({{2, "hundred_minutes.json"}}, 600);
    counter = JackpotLevelCounter::create(2, 3);
    ASSERT_NE(counter, nullptr);
    scene->addChild(counter);
    EXPECT_NE(harness.find("Jackpot_3/Jackpot/BitmapFontLabel_1", counter), nullptr);
    EXPECT_EQ(amount(), "1100000") << "the value now, as plain digits";
    EXPECT_NE(counter->getChildByTag(0), nullptr);
    // From 1,100,000 there are 900,000 to go in 5,400 seconds, so one minute adds 10,000 and the
    // text reads 1,110,000. The commas come with the running count.
    harness.stepSeconds(60.0);
    // 1,000,000 more over the 5,400 seconds left: about 167 a second.
    EXPECT_EQ(amount(), "1,110,000");
    // Game 2 is configured, so the missing scene is the only reason for the refusal.
    EXPECT_EQ(JackpotLevelCounter::create(2, 7), nullptr) << "no scene for design 7";
}

TEST_F(JackpotWidgetsTest, TheCounterShowsNoInternetOfflineAndCountsAgainFromTheValueOnline) {
    const ScopedJackpots jackpots({{2, "hundred_minutes.json"}}, 600);
    counter = JackpotLevelCounter::create(2, 0);
    scene->addChild(counter);
    goOnline(false);
    EXPECT_EQ(amount(), "NO INTERNET");
    EXPECT_EQ(counter->getChildByTag(0), nullptr) << "the count stopped";
    win(2);
    EXPECT_EQ(amount(), "NO INTERNET") << "wins are ignored offline";
    goOnline(true);
    // The count resumes from what the system says now, not from where the text stopped. The plain
    // digits show that the value has just been set and the count has not written over it yet.
    EXPECT_EQ(amount(), std::to_string(JackpotSystemHandler::getCurrentJackpotValue(2)));
    EXPECT_NE(counter->getChildByTag(0), nullptr);
}

TEST_F(JackpotWidgetsTest, OnlyItsOwnGamesWinRestartsTheCounter) {
    const ScopedJackpots jackpots({{2, "hundred_minutes.json"}, {4, "hundred_minutes.json"}}, 600);
    counter = JackpotLevelCounter::create(2, 0);
    scene->addChild(counter);
    harness.stepSeconds(1.0);
    const std::string counting = amount();
    // The comma proves that the count has taken over from the plain starting text, so a restart
    // can be told from its absence below.
    ASSERT_NE(counting.find(','), std::string::npos);
    // No frame runs between the post and the comparison, so only the event itself could change the
    // text.
    win(4);
    EXPECT_EQ(amount(), counting);
    // The cycle has to restart before the win is posted, because the counter asks the system for
    // the value when it hears the event.
    JackpotSystemHandler::restartJackpot(2);
    win(2);
    EXPECT_EQ(amount(), "1000000") << "from the new cycle's value";
    EXPECT_THROW(post(JackpotWinNotificationData::kJackpotWinEvent), engine::ContractViolation);
    counter->removeFromParent();
    win(2);  // a counter gone hears nothing
}

TEST_F(JackpotWidgetsTest, TheBannerStandsItsOffsetBelowItsPlaceShowsTheAmountAndRemovesItself) {
    for (const float offset : {140.0f, 0.0f}) {
        SCOPED_TRACE(offset);
        JackpotWonByPlayer* banner = JackpotWonByPlayer::create();
        ASSERT_NE(banner, nullptr);
        JackpotWonByPlayerData data;
        data.parent = scene;
        data.playerName = "Player420000";
        data.amount = 2500000;
        data.viviDozaName = "On Gold";
        data.offsetY = offset;
        // Sounds of the round before are dropped, so the exact list at the end holds just this
        // banner's two.
        harness.audio().clear();
        banner->onJackpotWon(data);
        ASSERT_EQ(banner->getParent(), scene);
        // The banner ends at the right edge of the scene, its width subtracted from the scene's.
        // An offset of 140 puts it at y = -140.
        EXPECT_EQ(banner->getPosition(),
                  engine::Vec2(scene->getContentSize().width - banner->getContentSize().width, -offset));
        const auto label = [&](const char* name) {
            return harness.findAs<engine::ui::BitmapText>(std::string("**/") + name, banner)->getString();
        };
        EXPECT_EQ(label("txtJackpotWon"), "JACKPOT WON!");
        EXPECT_EQ(label("txtPlayerName"), "Player420000");
        EXPECT_EQ(label("txtVividozaName"), "On Gold");
        EXPECT_EQ(label("txtAmount"), "2,500,000");
        harness.step(30);
        EXPECT_TRUE(banner->m_isShown);
        // These 300 frames have to cover the rest of the stay, the hiding and the removal. The
        // second round also needs the first banner gone, as both are looked up by the same name.
        harness.step(300);
        EXPECT_EQ(scene->getChildByName("JackpotWonByPlayer"), nullptr) << "shown, idled, hidden and removed";
        EXPECT_EQ(test_support::playedSounds(harness.audio()),
                  (std::vector<std::string>{JackpotWonByPlayer::kShowSfx, JackpotWonByPlayer::kHideSfx}));
    }
}

}  // namespace
