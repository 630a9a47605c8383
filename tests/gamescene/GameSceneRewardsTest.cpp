#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "ads/AdsHandler.h"
#include "commonui/CommonModule.h"
#include "commonui/GameCommonSettings.h"
#include "core/SingletonRegistry.h"
#include "gamescene/GridLayer.h"
#include "gamescene/SpinItem.h"
#include "engine/editor/Timeline.h"
#include "engine/services/Value.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "minigames/doublewin/Module2xWinHandler.h"
#include "rewards/AchievementDataModel.h"
#include "rewards/AchievementRewardModel.h"
#include "rewards/AchievementRuleModel.h"
#include "rewards/AchievementType.h"
#include "rewards/AchievementsHandler.h"
#include "commands/promotions/RiggedSpecialOfferCommand.h"
#include "rewards/JackpotIcon.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"
#include "rewards/JackpotWonByPlayer.h"
#include "lobby/LevelConfigHandler.h"
#include "spin/SpinInputData.h"
#include "spin/rigging/RigType.h"
#include "spin/rigging/Rigger.h"
#include "spin/rigging/RiggingManager.h"
#include "store/SpecialOfferType.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "gamescene/Level2SceneTest.h"
#include "support/AchievementFixtures.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::testing::expectViolation;
using gamescenetest::GameSceneParts;
using Names = std::vector<std::string>;

constexpr int kFramesPerSecond = 60;

// Level 2 (tap tiles, meters) entered and idle; outcomes can be drawn without turning the reels.
class GameSceneRewardsTest : public gamescenetest::Level2SceneTest {
protected:
    void TearDown() override {
        Module2xWinHandler::setPresenter(nullptr);
        SingletonRegistry::destroyAll();
    }

    bool tapTiles() const { return !parts->spinner.getTapTilePositionsContainer().empty(); }
    // Runs what the queue holds to its end.
    void run() {
        scene->getCommandQueue().start();
        ASSERT_TRUE(stepUntil([this] { return scene->getCommandQueue().isEmpty(); }) >= 0);
    }
    bool tapTilesOverPlainItems() const {
        for (const TilePosition& position : parts->spinner.getTapTilePositionsContainer()) {
            if (!gridLayer()->getSpinItem(position.reel, position.row)->getTileView().spineAnimation.empty()) {
                return false;
            }
        }
        return true;
    }
    // Whether the HUD's double-win button plays its appearance.
    bool doubleWinButtonAppears() {
        engine::Node* root = harness.find("**/btnGamble", scene->getHudLayer())->getParent()->getParent();
        auto* timeline = dynamic_cast<engine::Timeline*>(root->getActionByTag(root->getTag()));
        return timeline != nullptr && timeline->isPlaying() &&
               timeline->getEndFrame() == timeline->getAnimation("Appear")->endFrame;
    }
    bool hudHasChildAtZ(int z) const {
        for (engine::Node* child : scene->getHudLayer()->getChildren()) {
            if (child->getLocalZOrder() == z) return true;
        }
        return false;
    }
    JackpotWonByPlayer* banner() const {
        for (engine::Node* child : scene->getNotificationsLayer()->getChildren()) {
            if (auto* notice = dynamic_cast<JackpotWonByPlayer*>(child)) return notice;
        }
        return nullptr;
    }
};

// --- Offers, promotions and notices ---------------------------------------------------------------------

// A losing spin leaves a check point for special offers and brings neither the double-win button
// nor the tap-a-tile pick; a win with tap tiles brings both.
TEST_F(GameSceneRewardsTest, TheAfterSpinRewardStepsFollowTheSpin) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() == 0 && !tapTiles(); }));
    scene->addSpecialOfferCheckSequenceToCommandQueue();
    EXPECT_FALSE(scene->getCommandQueue().isEmpty()) << "a check point for offers";
    run();
    scene->add2xButtonSequenceToCommandQueue();
    scene->addTapTileCommandToCommandQueue();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty()) << "nothing to show or wait for";
    EXPECT_FALSE(doubleWinButtonAppears());
    EXPECT_FALSE(parts->tapTiles.isTapListenerRegistered());
    // A spin without a rigged outcome brings no rigged offer.
    scene->addRiggedSpecialOfferCommandToCommandQueue();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    // These come after every spin; their commands decide themselves whether they show anything.
    EXPECT_EQ(built([this] {
                  scene->addLowCoinsPromotionCommandToCommandQueue();
                  scene->addAchievementsCheckSequenceToCommandQueue();
                  scene->addAchievemnetCompletedCommandToCommandQueue();
                  scene->addAchievemnetCompletePopupCommandToCommandQueue();
                  scene->addLeaderboardNotificationCheckSequenceToCommandQueue();
                  scene->addPlayerTypeChoicePopupCommandToCommandQueue();
              }),
              (Names{"LowCoinsPromotionCommand", "checkForAchievementsCommand", "AchievementCompletedCommand",
                     "AchievementCompletePopupCommand", "leaderboardNotificationCheckCommand",
                     "PlayerTypeChoicePopupCommand"}));

    // The reels are not turned: the pick's tiles must land where the grid shows plain items.
    ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() > 0 && tapTiles() && tapTilesOverPlainItems(); }));
    scene->addSpecialOfferCheckSequenceToCommandQueue();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty()) << "a win leaves no check point for offers";
    scene->add2xButtonSequenceToCommandQueue();
    run();
    EXPECT_TRUE(doubleWinButtonAppears());
    // The pick then stays open for the player's tap; leaving the level closes it.
    scene->addTapTileCommandToCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_TRUE(parts->tapTiles.isTapListenerRegistered());
    destroyScene();
}

// The rigged offer comes only with a rigged spin whose rigging holds an offer type. Rigged here
// are the spins of a player low on coins.
TEST_F(GameSceneRewardsTest, OnlyARiggedSpinWithAnOfferTypeBringsTheRiggedOffer) {
    struct Case {
        const char* label;
        bool rigged;
        SpecialOfferType offer;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"a plain spin with an offer type", false, SpecialOfferType::WIN_MULTIPLIER, false},
        {"a rigged spin without an offer type", true, SpecialOfferType::NONE, false},
        {"a rigged spin with an offer type", true, SpecialOfferType::WIN_MULTIPLIER, true},
    };
    const long long credits = parts->player.getCurrentCredits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        parts->player.changeCreditsBy((c.rigged ? 500 : credits) - parts->player.getCurrentCredits(), false, false,
                                      false);
        parts->rigging.setRiggingState();
        ASSERT_EQ(parts->rigging.isRiggingEnabledForCurrentSpin(), c.rigged);
        ASSERT_TRUE(drawOutcomeUntil([this, &c] { return parts->spinner.getRigger().isRigged() == c.rigged; }, 5000,
                                     parts->rigging.getRigType()));
        parts->rigging.setRiggedSpecialOfferType(c.offer);
        parts->javaPart->clear();
        scene->addRiggedSpecialOfferCommandToCommandQueue();
        EXPECT_EQ(scene->getCommandQueue().isEmpty(), !c.offered);
        if (c.offered) {
            scene->getCommandQueue().start();
            ASSERT_TRUE(settle());
        }
        // An offer made listens for the player's answer and is used up once it has run.
        EXPECT_EQ(crashLines(RiggedSpecialOfferCommand::kRegisteredLog), c.offered ? 1u : 0u);
        if (c.rigged) {
            EXPECT_EQ(parts->rigging.getRiggedSpecialOfferType(), c.offered ? SpecialOfferType::NONE : c.offer);
        }
    }
    parts->player.changeCreditsBy(credits - parts->player.getCurrentCredits(), false, false, false);
    parts->rigging.setRiggingState();
}

TEST_F(GameSceneRewardsTest, WithoutACompletedAchievementItsRewardAndPopupAreSkipped) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() == 0; }));
    const long long credits = parts->player.getCurrentCredits();
    scene->addAchievementsCheckSequenceToCommandQueue();
    scene->addAchievemnetCompletedCommandToCommandQueue();
    scene->addAchievemnetCompletePopupCommandToCommandQueue();
    scene->addSpecialOfferCheckSequenceToCommandQueue();
    run();
    EXPECT_EQ(parts->player.getCurrentCredits(), credits);
    EXPECT_EQ(scene->getPopupLayer()->getChildrenCount(), 0u);
}

// Each field of the record the achievements get after a spin, seen through the one achievement
// type that counts it: progress 3 of a target of 100 moves to 4 when the field is set. A
// consecutive-win goal starts again from 0 on a spin that won nothing.
TEST_F(GameSceneRewardsTest, TheAchievementsGetTheSpinsRecordAsItStandsWhenTheirCommandRuns) {
    const auto bigWin = [this] { return parts->outcomes.isAnyOfBigWinsOccurred(); };
    const auto fivePlus = [this] { return parts->outcomes.getFivePlusOfKind().isOccurred(); };
    const auto startWithCredits = [this](const std::string& mode, long long credits) {
        return [this, mode, credits] {
            enterGameMode(mode);
            parts->outcomes.setBonusGameResults(credits);
        };
    };
    struct Case {
        const char* label;
        AchievementType counts;
        std::function<bool()> outcome;
        std::function<void()> beforeTheCommandRuns;
        int progressAfter;
    };
    const std::vector<Case> cases = {
        {"a win", AchievementType::CONSECUTIVE_WIN, [this] { return spinWin() > 0; }, [] {}, 4},
        {"no win", AchievementType::CONSECUTIVE_WIN, [this] { return spinWin() == 0; }, [] {}, 0},
        {"no win, a bonus mode starting with credits", AchievementType::CONSECUTIVE_WIN,
         [this] { return spinWin() == 0; }, startWithCredits("Bonus", 500), 4},
        {"no win, a bonus mode starting without credits", AchievementType::CONSECUTIVE_WIN,
         [this] { return spinWin() == 0; }, startWithCredits("Bonus", 0), 0},
        {"no win, free spins starting with credits", AchievementType::CONSECUTIVE_WIN,
         [this] { return spinWin() == 0; }, startWithCredits("FreeSpins", 500), 0},
        {"the last bet", AchievementType::SPIN_MAX_BET, [] { return true; },
         [this] { parts->player.setPlayerCurrentBetIndex(2); }, 4},
        {"the bet before the last", AchievementType::SPIN_MAX_BET, [] { return true; },
         [this] { parts->player.setPlayerCurrentBetIndex(1); }, 3},
        {"five of a kind", AchievementType::FIVE_X_KIND_WIN, fivePlus, [] {}, 4},
        {"no five of a kind", AchievementType::FIVE_X_KIND_WIN, [&] { return !fivePlus(); }, [] {}, 3},
        {"a big win", AchievementType::BIG_WIN, bigWin, [] {}, 4},
        {"no big win", AchievementType::BIG_WIN, [&] { return !bigWin(); }, [] {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        static const char* const kTypeNames[] = {"", "Spin", "SpinMaxBet", "5xKindWin", "BigWin", "ConsecutiveWin"};
        achievementfixtures::startAchievements(
            harness.writablePath(), {{1, "Goal", kTypeNames[static_cast<int>(c.counts)], 100, 0, "", 0, 0}}, 3);
        ASSERT_TRUE(drawOutcomeUntil(c.outcome, 20000));
        scene->addAchievementsCheckSequenceToCommandQueue();
        c.beforeTheCommandRuns();
        run();
        EXPECT_EQ(AchievementsHandler::getAchievementProgress(), c.progressAfter);
        leaveGameModes();
        parts->player.setPlayerCurrentBetIndex(1);
    }
}

// A spin completes a one-spin goal paying 100 coins: the reward and the completed notice come
// every time, the popup offering to double the reward by a video only with the common setting
// on and a video at hand.
TEST_F(GameSceneRewardsTest, ACompletedAchievementPaysAndOffersItsPopupOnlyWithTheSettingAndAVideo) {
    struct Case {
        const char* label;
        bool setting;
        bool video;
    };
    const std::string settings = harness.writablePath() + "CommonSettings.plist";
    for (const Case& c : {Case{"no video", true, false}, Case{"the popup switched off", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.label);
        engine::FileUtils::getInstance()->writeValueMap(
            {{"results", engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
                             {"AchievementSystem", engine::Value(true)},
                             {"AchievementCompletePopup", engine::Value(c.setting)}})})}},
            settings);
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(settings));
        adfill::reportVideo(c.video);
        achievementfixtures::startAchievements(harness.writablePath(), {{1, "One spin", "Spin", 1, 0, "Coins", 100, 0}},
                                               0, 0, false);
        ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() == 0; }));
        const long long credits = parts->player.getCurrentCredits();
        const size_t notices = scene->getNotificationsLayer()->getChildrenCount();
        scene->addAchievementsCheckSequenceToCommandQueue();
        scene->addAchievemnetCompletedCommandToCommandQueue();
        scene->addAchievemnetCompletePopupCommandToCommandQueue();
        scene->getCommandQueue().start();
        const bool popup = c.setting && c.video;
        ASSERT_GE(stepUntil([this] {
                      return scene->getCommandQueue().isEmpty() || scene->getPopupLayer()->getChildrenCount() > 0;
                  }),
                  0);
        EXPECT_EQ(parts->player.getCurrentCredits(), credits + 100);
        EXPECT_GT(scene->getNotificationsLayer()->getChildrenCount(), notices);
        EXPECT_EQ(scene->getPopupLayer()->getChildrenCount() > 0, popup);
        EXPECT_EQ(scene->getCommandQueue().isEmpty(), !popup);
    }
    adfill::reportVideo(false);
}

// --- The jackpot tab ------------------------------------------------------------------------------------

TEST_F(GameSceneRewardsTest, ALevelWithoutAJackpotNeverGetsAJackpotTab) {
    for (const char* event : {HudLayer::kBetChangedEvent, JackpotSystemHandler::kJackpotInternetStateEvent,
                              JackpotSystemHandler::kJackpotDataResetEvent}) {
        post(event);
    }
    EXPECT_EQ(scene->getJackpotIcon(), nullptr);
    EXPECT_FALSE(hudHasChildAtZ(-1));
}

TEST_F(GameSceneRewardsTest, TheJackpotTabFollowsTheBetTheSpinsAndThePopups) {
    startJackpotOfLevel2();
    post(HudLayer::kBetChangedEvent);
    JackpotIcon* icon = scene->getJackpotIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), scene->getHudLayer());
    EXPECT_EQ(icon->getLocalZOrder(), -1);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(icon->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(icon->getGameId(), 2);
    EXPECT_FALSE(icon->isEligible());

    // The eligibility comes from the spin engine's provider, refreshed on both events.
    parts->jackpots.amount = 1;
    post(JackpotSystemHandler::kJackpotInternetStateEvent);
    EXPECT_EQ(scene->getJackpotIcon(), icon);
    EXPECT_TRUE(icon->isEligible());
    parts->jackpots.amount = 0;
    post(HudLayer::kBetChangedEvent);
    EXPECT_FALSE(icon->isEligible());

    // A spin closes the eligibility message.
    ASSERT_TRUE(icon->isEligibilityOpen());
    press();
    EXPECT_FALSE(icon->isEligibilityOpen());
    ASSERT_TRUE(settle());

    // A popup freezes the message's countdown until the last popup is gone.
    post(PopupLayer::kPopupShownEvent);
    EXPECT_TRUE(icon->isScheduleLocked());
    EXPECT_TRUE(icon->isEligibilityScheduleStopped());
    post(PopupLayer::kPopupHiddenEvent);
    EXPECT_FALSE(icon->isScheduleLocked());
    EXPECT_FALSE(icon->isEligibilityScheduleStopped());

    // The jackpot is gone after a reset of the jackpot data: so is the tab, for good.
    JackpotSystemHandler::destroyInstance();
    post(JackpotSystemHandler::kJackpotDataResetEvent);
    EXPECT_EQ(scene->getJackpotIcon(), nullptr);
    EXPECT_FALSE(hudHasChildAtZ(-1));
    post(HudLayer::kBetChangedEvent);
    EXPECT_EQ(scene->getJackpotIcon(), nullptr);
}

TEST_F(GameSceneRewardsTest, AnotherPlayersJackpotIsAnnouncedOnlyWithAConnection) {
    JackpotWinNotificationData notice;
    notice.amount = 5000000000LL;  // beyond 32 bits
    notice.gameId = 2;
    notice.playerName = "Ann%s%n";
    jackpots = std::make_unique<ScopedJackpots>(std::map<int, std::string>{});  // no jackpot for the level
    setDeviceOnline(false);
    JackpotSystemHandler::getInstance()->_checkConnection(0.0f);
    post(JackpotWinNotificationData::kJackpotWinEvent, &notice);
    EXPECT_EQ(banner(), nullptr);

    setDeviceOnline(true);
    JackpotSystemHandler::getInstance()->_checkConnection(0.0f);
    expectViolation([] { post(JackpotWinNotificationData::kJackpotWinEvent); }, "Userdata should not be NULL");

    // Without a tab the banner stands at the layer's origin, below the tab with one.
    post(JackpotWinNotificationData::kJackpotWinEvent, &notice);
    JackpotWonByPlayer* first = banner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtPlayerName", first)->getString(), "Ann%s%n");
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtVividozaName", first)->getString(),
              "On " + LevelConfigHandler::getLevelName(2));
    EXPECT_EQ(first->getPosition().y, 0.0f);
    first->removeFromParent(true);

    startJackpotOfLevel2();
    post(HudLayer::kBetChangedEvent);
    ASSERT_NE(scene->getJackpotIcon(), nullptr);
    post(JackpotWinNotificationData::kJackpotWinEvent, &notice);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->getPosition().y, -scene->getJackpotIcon()->getBgHeight());
    EXPECT_GT(scene->getJackpotIcon()->getBgHeight(), 0.0f);
    banner()->removeFromParent(true);
}

// --- The double-win button ------------------------------------------------------------------------------

TEST_F(GameSceneRewardsTest, TheDoubleWinWindowBeforeARespinIsShorterWithTapTiles) {
    scene->getHudLayer()->activateAutoSpin(true);
    struct Case {
        const char* label;
        bool withTapTiles;
        int frames;
    };
    for (const Case& c : {Case{"no tap tile", false, 2 * kFramesPerSecond},
                          Case{"tap tiles", true, static_cast<int>(0.4f * kFramesPerSecond)}}) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(drawOutcomeUntil([this, &c] { return spinWin() > 0 && tapTiles() == c.withTapTiles; }));
        scene->add2xButtonSequenceToCommandQueue();
        scene->getCommandQueue().start();
        const int frames = stepUntil([this] { return scene->getCommandQueue().isEmpty(); });
        EXPECT_GE(frames, c.frames - 1);
        EXPECT_LE(frames, c.frames + 2);
    }
    scene->getHudLayer()->activateAutoSpin(false);
}

TEST_F(GameSceneRewardsTest, TheDoubleWinResultIsBookedIntoCreditsAndTheSpinsWin) {
    struct Case {
        const char* label;
        long long change;  // in wins of the spin
    };
    record({"PLAYER_CREDITS_UPDATED"});
    for (const Case& c : {Case{"doubled", 1}, Case{"declined", 0}, Case{"gambled away", -1}}) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() > 0; }));
        const long long win = spinWin();
        const long long credits = parts->player.getCurrentCredits();
        events.clear();
        scene->x2WinButtonCoinsCallback(c.change * win);
        EXPECT_EQ(parts->player.getCurrentCredits(), credits + c.change * win);
        EXPECT_EQ(spinWin(), win + c.change * win);
        EXPECT_EQ(count("PLAYER_CREDITS_UPDATED"), 1u);
    }
}

TEST_F(GameSceneRewardsTest, APressOpensOneDoubleWinOfferASpinAndOnlyWithoutARespin) {
    std::vector<long long> offered;
    Module2xWinHandler::ResultCallback answer;
    Module2xWinHandler::setPresenter(
        [&](engine::Node* parent, int64_t amount, const Module2xWinHandler::ResultCallback& callback, int level) {
            EXPECT_EQ(parent, scene->getPopupLayer());
            EXPECT_EQ(level, 2);
            offered.push_back(amount);
            answer = callback;
        });
    ASSERT_TRUE(pressUntilWin());
    ASSERT_TRUE(settle());
    const long long win = spinWin();

    // While a respin is due the trigger command answers the press, not the scene.
    scene->getHudLayer()->activateAutoSpin(true);
    post(HudLayer::kX2ButtonPressedEvent);
    EXPECT_TRUE(offered.empty());
    scene->getHudLayer()->activateAutoSpin(false);

    post(HudLayer::kX2ButtonPressedEvent);
    ASSERT_EQ(offered, std::vector<long long>{win});
    EXPECT_EQ(crashLines("GameScene::show2xWin called"), 1u);
    const long long credits = parts->player.getCurrentCredits();
    answer(win);
    EXPECT_EQ(parts->player.getCurrentCredits(), credits + win);
    EXPECT_EQ(spinWin(), 2 * win);

    // The same win cannot be doubled again: a second press opens nothing and books nothing.
    post(HudLayer::kX2ButtonPressedEvent);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(parts->player.getCurrentCredits(), credits + win);
    EXPECT_EQ(spinWin(), 2 * win);

    // The next spin brings the next offer.
    ASSERT_TRUE(pressUntilWin());
    ASSERT_TRUE(settle());
    post(HudLayer::kX2ButtonPressedEvent);
    EXPECT_EQ(offered.size(), 2u);
    answer(0);
}

}  // namespace

namespace {

// The pick's and the blocker's touch listeners hang on the scene's nodes; leaving the level while
// they wait must not remove them again once the scene's cleanup has freed them (the sanitizer
// reports that as a use after free).
TEST_F(GameSceneRewardsTest, LeavingTheLevelWhileTheTapATilePickWaitsRemovesEachListenerOnce) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return tapTiles(); }));
    scene->addTouchBlockerCommandToCommandQueue();
    scene->addTapTileCommandToCommandQueue();
    scene->getCommandQueue().start();
    harness.step();
    destroyScene();
    EXPECT_EQ(scene.get(), nullptr);
}

}  // namespace
