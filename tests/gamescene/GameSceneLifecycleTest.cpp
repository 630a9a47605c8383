#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "services/config/ParseHandler.h"
#include "support/ScriptedPlacement.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "commands/Command.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "gamescene/GameScene.h"
#include "hud/BannerAdManager.h"
#include "hud/PopupLayer.h"
#include "platform/Device.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "hud/HudLayer.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/AchievementsHandler.h"
#include "rewards/achievements/AchievementsProgressManager.h"
#include "spin/transitions/TriggerTransition.h"
#include "engine/ui/BitmapText.h"
#include "support/AchievementFixtures.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

class GameSceneLifecycleTest : public GameSceneTest {
protected:
    long long credits() const { return parts->player.getCurrentCredits(); }
    long long storedCredits() const {
        return std::stoll(store()->getString(PlayerProgressManager::kCreditsKey, "-1"));
    }
    // Destroys the scene, holding its listeners meanwhile to see that every one was unregistered.
    void destroySceneExpectingNoListenerLeft() {
        const std::vector<engine::EventListener*> listeners = scene->getEventListeners();
        for (engine::EventListener* listener : listeners) {
            listener->retain();
        }
        destroyScene();
        for (engine::EventListener* listener : listeners) {
            EXPECT_FALSE(listener->isRegistered());
            listener->release();
        }
    }
    static std::string statistic(const char* counter) {
        return store()->getString(PlayerActionsManager::getKey(counter, 1), "0");
    }
};

// Leaving while the reels turn keeps the win: it was paid and stored when the outcome was made.
TEST_F(GameSceneLifecycleTest, AWinIsInTheStoredCreditsWhileTheReelsStillTurn) {
    enterScene();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(pressUntilWin());
    const long long win = spinWin();
    const long long expected = creditsBeforePress - GameSceneParts::kBet + win;
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
    EXPECT_EQ(storedCredits(), expected);

    destroyScene();
    EXPECT_EQ(storedCredits(), expected);
    EXPECT_EQ(credits(), expected);
}

// The level's win total is counted with the outcome, in the spin's write, and not again once the
// reels stop (the spins before the win won nothing, so they added nothing to it).
TEST_F(GameSceneLifecycleTest, AFullSpinPaysItsWinOnceAndCountsItInTheLevelsStatistics) {
    enterScene();
    ASSERT_TRUE(settle());
    const long long winsBefore = std::stoll(statistic(PlayerActionsManager::kTotalWinCounter));
    ASSERT_TRUE(pressUntilWin());
    const long long win = spinWin();
    const long long afterPress = credits();
    EXPECT_EQ(afterPress, creditsBeforePress - GameSceneParts::kBet + win);
    EXPECT_EQ(std::stoll(statistic(PlayerActionsManager::kTotalWinCounter)), winsBefore + win);
    ASSERT_TRUE(settle());
    EXPECT_EQ(credits(), afterPress);
    EXPECT_EQ(storedCredits(), afterPress);
    EXPECT_EQ(std::stoll(statistic(PlayerActionsManager::kTotalWinCounter)), winsBefore + win);
}

// What a spin's computed outcome settles for the active goal is stored with its coins when it
// starts, so a kill while the reels turn keeps both; the meter shows it once they stopped. The
// level has no bonus game mode, so a losing spin ends a streak at once; a step that completes its
// goal is counted after the stop.
TEST_F(GameSceneLifecycleTest, ASpinsSettledStepTowardItsGoalIsStoredWithItsCoinsWhileTheReelsTurn) {
    struct Case {
        const char* label;
        const char* type;
        int target;
        std::optional<bool> win;  // the outcome wanted, when it matters
        int storedWhileTurning;
        int storedAfterStop;
        const char* meterAfterStop;
    };
    const std::vector<Case> cases = {
        {"a spin goal", "Spin", 100, std::nullopt, 4, 4, "4 of 100"},
        {"a winning spin of a streak", "ConsecutiveWin", 100, true, 4, 4, "4 of 100"},
        {"a losing spin of a streak", "ConsecutiveWin", 100, false, 0, 0, "0 of 100"},
        {"the spin that completes its goal", "Spin", 4, std::nullopt, 3, 0, nullptr},
    };
    const auto storedProgress = [] { return store()->getInt(AchievementsProgressManager::kActiveProgressKey, -1); };
    const auto meterText = [this] {
        AchievementMeter* meter = AchievementsHandler::getAchievementMeter();
        return meter == nullptr ? std::string("no meter")
                                : harness.findAs<engine::ui::BitmapText>("**/txtProgress", meter)->getString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        achievementfixtures::startAchievements(harness.writablePath(), {{1, "Goal", c.type, c.target, 0, "", 0, 0}}, 3);
        enterScene();
        ASSERT_TRUE(settle());
        ASSERT_EQ(meterText(), "3 of " + std::to_string(c.target));
        bool drawn = false;
        for (int spin = 0; spin < 60 && !drawn; ++spin) {
            press();
            drawn = !c.win || (spinWin() > 0) == *c.win;
            if (!drawn) {
                // Played out, then the streak put back where the case starts.
                ASSERT_TRUE(settle());
                AchievementsProgressManager* state = AchievementsHandler::getAchievementsProgressManager();
                state->m_progress = 3;
                state->saveCurrentProgress();
                AchievementsHandler::updateAchievementMeterProgress(nullptr, false);
            }
        }
        ASSERT_TRUE(drawn);
        EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
        EXPECT_EQ(storedProgress(), c.storedWhileTurning);
        EXPECT_EQ(storedCredits(), credits());
        EXPECT_EQ(meterText(), "3 of " + std::to_string(c.target));

        ASSERT_TRUE(settle());
        EXPECT_EQ(storedProgress(), c.storedAfterStop);
        EXPECT_EQ(AchievementsHandler::getAchievementProgress(), c.storedAfterStop);
        if (c.meterAfterStop != nullptr) {
            EXPECT_EQ(meterText(), c.meterAfterStop);
        } else {
            EXPECT_EQ(AchievementsHandler::getAchievementLevel(), 1);
        }
        // The next case plays a fresh level and scene.
        destroyScene();
        parts.reset();
        parts = std::make_unique<GameSceneParts>(harness);
    }
}

TEST_F(GameSceneLifecycleTest, AForcedFreeSpinSceneStoresItsFlagOnItsFirstSpinOnly) {
    enterScene(true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(scene->isForcedFreeSpin());
    EXPECT_FALSE(store()->hasKey(GameScene::kForcedFreeSpinFlagKey));
    press();
    EXPECT_TRUE(store()->getBool(GameScene::kForcedFreeSpinFlagKey, false));
    EXPECT_FALSE(scene->isForcedFreeSpin());
    ASSERT_TRUE(settle());
    store()->remove(GameScene::kForcedFreeSpinFlagKey);
    press();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(store()->hasKey(GameScene::kForcedFreeSpinFlagKey));
}

TEST_F(GameSceneLifecycleTest, TheDestroyedSceneLeavesNoListenerAndClosesTheLevel) {
    enterScene();
    ASSERT_TRUE(settle());
    harness.clock().advance(90.0);
    destroySceneExpectingNoListenerLeft();
    EXPECT_EQ(parts->player.currentLevelIndex, -1);
    EXPECT_EQ(parts->modes.getActiveTransitionCount(), 0u);
    EXPECT_GE(store()->getDouble(PlayerActionsManager::getKey(PlayerActionsManager::kTimeSpentCounter, 1), 0), 90.0);
    const std::vector<std::string> grids = parts->javaPart->customKeyValues(GameScene::kSlotGridCrashKey);
    ASSERT_FALSE(grids.empty());
    EXPECT_EQ(grids.back(), "");
    EXPECT_EQ(parts->leaderboard.getGameScene(), nullptr);
}

// A level left while a delay of its queue runs on the scene itself: the queued commands, which
// hold the scene, go with it, so the scene is destroyed and none of its listeners stays.
TEST_F(GameSceneLifecycleTest, ASceneLeftWhileItsQueueWaitsOnItIsDestroyedWithItsListeners) {
    enterScene();
    ASSERT_TRUE(settle());
    pend("FreeSpins", TransitionType::DirectFreeSpinPopup);
    scene->addGameModeChangeCommandToCommandQueue(false);
    scene->addGameModeStartedSequenceToCommandQueue();
    scene->getCommandQueue().start();
    harness.step(2);
    ASSERT_EQ(scene->getCommandQueue().front()->getName(), "delayBeforeGameModeStarted");
    destroySceneExpectingNoListenerLeft();
    EXPECT_EQ(parts->player.currentLevelIndex, -1) << "the scene's destructor closed the level";
}

// The back key is the placement's while one runs: the scene stays, its keys stay; once the
// placement is over the key leaves for the lobby.
TEST_F(GameSceneLifecycleTest, TheBackKeyWaitsWhileAPlacementRuns) {
    enterScene();
    ASSERT_TRUE(settle());
    record({EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU});
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    auto ended = std::make_shared<int>(0);
    ParseHandler::initialize("app-id", "rest-key", "");  // the scheduler asks for its tables
    scriptedplacement::startScripted(parent, [ended] { ++*ended; });
    ASSERT_TRUE(PlacementHandler::isPlacementRunning());
    scene->getHudLayer()->enableButtons(true);
    harness.pressBack();
    EXPECT_EQ(count(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU), 0u);
    EXPECT_TRUE(dispatcher()->hasEventListener(engine::EventListener::Type::Keyboard));

    parent->removeFromParent();  // the placement's popups went: its run ends
    harness.stepSeconds(1.5);
    EXPECT_EQ(*ended, 1);
    harness.pressBack();
    EXPECT_EQ(count(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU), 1u);
}

TEST_F(GameSceneLifecycleTest, TheBackKeyLeavesForTheLobbyOnlyWithTheMainMenuButtonEnabledAndOnce) {
    enterScene();
    ASSERT_TRUE(settle());
    record({EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU});
    scene->getHudLayer()->enableButtons(false);
    harness.pressBack();
    EXPECT_EQ(count(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU), 0u);
    EXPECT_TRUE(dispatcher()->hasEventListener(engine::EventListener::Type::Keyboard));

    scene->getHudLayer()->enableButtons(true);
    harness.pressBack();
    EXPECT_EQ(count(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU), 1u);
    EXPECT_FALSE(dispatcher()->hasEventListener(engine::EventListener::Type::Keyboard));
    harness.pressBack();
    EXPECT_EQ(count(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU), 1u);
}

// Level content names the marker either way; a banner-showing player (online, nothing bought,
// an ad network with fill) then sees no banner in a scene built over that grid.
TEST_F(GameSceneLifecycleTest, AGridSceneWithANoBannerMarkerOfEitherNameForbidsBanners) {
    platform::DeviceSettings online;
    online.connectedToInternet = true;
    platform::Device::setSettings(online);
    adfill::reportBanner("admob", engine::Size(640, 100));
    EXPECT_TRUE(GameScene::areBannersAllowed(*parts->gridProvider));
    for (const char* name : {"noBanner", "noBannerAd"}) {
        SCOPED_TRACE(name);
        parts.reset();  // the scene took the last grid with it
        parts = std::make_unique<GameSceneParts>(harness);
        engine::Node* marker = engine::Node::create();
        marker->setName(name);
        parts->gridProvider->getGridLayerCsb()->addChild(marker);
        EXPECT_FALSE(GameScene::areBannersAllowed(*parts->gridProvider));
        enterScene();
        EXPECT_EQ(scene->getBannerAdManager().getShownBannerType(), BannerAdManager::BannerType::None);
        EXPECT_FALSE(scene->getBannerAdManager().canAnyBannerBeShown());
        destroyScene();
    }
    AdsHandler::destroyInstance();
    MoreGamesHandler::destroyInstance();
    platform::Device::setSettings({});
}

// A banner-showing player: online, nothing bought, an ad network with fill.
TEST_F(GameSceneLifecycleTest, PopupsHideTheBannerUntilTheLastOfThemIsGone) {
    platform::DeviceSettings online;
    online.connectedToInternet = true;
    platform::Device::setSettings(online);
    adfill::reportBanner("admob", engine::Size(640, 100));
    enterScene();
    using BannerType = BannerAdManager::BannerType;
    EXPECT_NE(scene->getBannerAdManager().getShownBannerType(), BannerType::None);

    PopupLayer* popups = scene->getPopupLayer();
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    popups->addChild(first);
    const BannerType underPopup = scene->getBannerAdManager().getShownBannerType();
    EXPECT_NE(underPopup, BannerType::AdMob) << "the network's banner would cover the popup";
    popups->addChild(second);
    popups->removeChild(first);
    EXPECT_EQ(scene->getBannerAdManager().getShownBannerType(), underPopup) << "one popup is left";
    popups->removeChild(second);
    EXPECT_NE(scene->getBannerAdManager().getShownBannerType(), BannerType::None);

    destroyScene();
    AdsHandler::destroyInstance();
    MoreGamesHandler::destroyInstance();
    platform::Device::setSettings({});
}

}  // namespace
