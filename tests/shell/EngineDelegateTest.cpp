/*
 * Checks that a delegate reads and changes the state of the one player it was built on. The read
 * tests write fields straight into the player and ask through the IEngineDelegate interface. The
 * currency test goes the other way and follows a change into the wallet, the custom events and the
 * key-value store. Broken preconditions, such as a negative balance or an empty bet ladder, are
 * expected as contract violations with a given message.
 */
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "commonui/ViewManager.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "shell/EngineDelegate.h"

namespace {

using engine::testing::expectViolation;

// The player of the sample settings, seen through a delegate as the feature modules hold it.
class EngineDelegateTest : public shelltest::ShellTest {
protected:
    EngineDelegateTest()
        : settings(std::make_shared<GameSettingsJsonPathProvider>()),
          player(settings, AbstractExperienceManager::create(settings),
                 std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true),
          delegate(std::make_shared<EngineDelegate>(player)) {}

    // These three stay in this order: members are built as declared, so the settings exist before
    // the player that takes them, and the player before the delegate. Destruction runs the other
    // way round.
    GameSettingsManager settings;
    PlayerProgressManager player;
    std::shared_ptr<IEngineDelegate> delegate;
};

TEST_F(EngineDelegateTest, ReadsThePlayersProgress) {
    // Written after the delegate was built, so the values below can only come out right if it
    // reads the live player and not a snapshot.
    player.m_playerData.credits = 1234;
    player.m_playerData.gems = 56;
    player.m_playerData.stars = 7;
    player.m_playerData.xp = 89.5;
    player.currentLevelIndex = 3;
    EXPECT_EQ(delegate->getCurrentCredits(), 1234);
    EXPECT_EQ(delegate->getCurrentGems(), 56);
    EXPECT_EQ(delegate->getCurrentStars(), 7);
    EXPECT_DOUBLE_EQ(delegate->getCurrentPlayerXP(), 89.5);
    EXPECT_EQ(delegate->getCurrentPlayingLevel(), 3);

    // The balance is checked when it is read, so a bad value written straight into the field shows
    // up at the next getter call.
    player.m_playerData.credits = -1;
    expectViolation([&] { delegate->getCurrentCredits(); }, "Player credits can't be negative");
}

TEST_F(EngineDelegateTest, TheMaxBetIsTheLastValidBetAndThereMustBeOne) {
    // The ladder ends in its highest bet, and that last entry, 500, is the answer.
    player.m_playerData.currentValidBets = {100, 200, 500};
    EXPECT_EQ(delegate->getPlayerMaxBet(), 500);
    player.m_playerData.currentValidBets = BetLadder{};
    expectViolation([&] { delegate->getPlayerMaxBet(); }, "currentValidBets should not be empty");
}

TEST_F(EngineDelegateTest, OnePurchaseMakesAPayingUser) {
    // Cleared first so that the answer does not depend on purchases the player was loaded with.
    player.m_playerData.purchases.clear();
    EXPECT_FALSE(delegate->isPayingUser());
    player.m_playerData.purchases = {"coins_pack_1"};
    EXPECT_TRUE(delegate->isPayingUser());
}

TEST_F(EngineDelegateTest, CurrencyChangesReachTheManagerWithTheirFlags) {
    std::vector<std::string> seen;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener captures the local vector by reference, so both listeners have to be removed
    // before this test returns.
    auto describe = [&seen](engine::CustomEvent* event) {
        const auto* update = static_cast<const CurrencyUpdateData*>(event->getUserData());
        // The text holds the event name and both display flags, so one comparison covers order and
        // flags: animate without particles gives "PLAYER_CREDITS_UPDATED animate".
        seen.push_back(event->getEventName() + (update->animate ? " animate" : " still") +
                       (update->showParticles ? " particles" : ""));
    };
    engine::EventListener* credits =
        dispatcher->addCustomEventListener(PlayerProgressManager::kCreditsUpdatedEvent, describe);
    engine::EventListener* gems =
        dispatcher->addCustomEventListener(PlayerProgressManager::kGemsUpdatedEvent, describe);
    player.m_playerData.credits = 100;
    player.m_playerData.gems = 10;

    // The flags after the amount are animate, show particles and send a notice, in that order.
    delegate->addCredits(-5, true, false, true);
    delegate->addGems(3, false, true, true);
    delegate->addGems(-1, true, true, false);  // no notice without the last flag
    // The wallet changes whether or not a notice is sent: 100 - 5 = 95 credits, and 10 + 3 - 1 =
    // 12 gems.
    EXPECT_EQ(player.getCurrentCredits(), 95);
    EXPECT_EQ(player.getCurrentGems(), 12);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"PLAYER_CREDITS_UPDATED animate", "PLAYER_GEMS_UPDATED still particles"}));
    // The new balance is in the store as text as soon as the call is done, with no separate save.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString(PlayerProgressManager::kCreditsKey), "95");
    // One more than the 95 credits left, the smallest deduction that must be refused.
    expectViolation([&] { delegate->addCredits(-96, false, false, false); }, "Dedution is more than available credits");
    dispatcher->removeEventListener(credits);
    dispatcher->removeEventListener(gems);
}

TEST_F(EngineDelegateTest, ThePopupLayerIsTheViewManagers) {
    // Has to come before runScene, while there is no running scene to look in.
    expectViolation([&] { delegate->getPopupLayer(); }, "A scene has to be running to show a popup on");
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    // The name is what matters here: the layer is found among the scene's children by
    // POPUP_LAYER_NAME.
    scene->addChild(layer, 0, ViewManager::POPUP_LAYER_NAME);
    harness.runScene(scene);
    EXPECT_EQ(delegate->getPopupLayer(), layer);
}

}  // namespace
