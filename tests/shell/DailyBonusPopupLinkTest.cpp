/*
 * Runs the daily bonus link through a real popup queue and checks what the player sees, is paid
 * and has reported to analytics. The fixture builds a scene with a popup layer and a player with
 * known balances, and each test first stores when and for which day the last claim was made. It
 * then queues the link with a counting task behind it, so the counter tells whether the link has
 * released the queue. Popups are read from the layer's children and rewards from the analytics
 * messages.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/dailybonus/DaysBonusPopup.h"
#include "rewards/dailybonus/GiftRewardPopup.h"
#include "rewards/dailybonus/IRewardItem.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ParseHandler.h"
#include "shell/EngineDelegate.h"
#include "shell/PopUpQue.h"
#include "shell/PopUpTask.h"
#include "shell/links/DailyBonusPopupLink.h"
#include "shell/links/PopupLinkHandlers.h"
#include "support/AnalyticsMessages.h"

namespace {

// Counts the starts of the task queued behind the link.
class NextTask : public PopUpTask {
public:
    explicit NextTask(int& starts) : m_starts(starts) {}
    void process() override {
        ++m_starts;
        // Reports completion within the same call, so this task never holds the queue itself.
        notifyCompletion();
    }

private:
    int& m_starts;
};

// The link in the queue of a scene with a popup layer, over the bonus of the shipped week (day 7
// a gift of 5,000 coins and 10 gems) and a player with 1,000 coins and 10 gems.
class DailyBonusPopupLinkTest : public shelltest::ShellTest {
protected:
    DailyBonusPopupLinkTest()
        : settings(std::make_shared<GameSettingsJsonPathProvider>()),
          player(settings, AbstractExperienceManager::create(settings),
                 std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true) {
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        scene = harness.runScene();
        layer = engine::Layer::create();
        // The tests look for popups only among this layer's direct children.
        layer->setName(ViewManager::POPUP_LAYER_NAME);
        scene->addChild(layer);
        player.m_playerData.credits = 1000;
        player.m_playerData.gems = 10;
        PopupLinkHandlers::reset();
        AnalyticsHandler::initialize(std::make_shared<EngineDelegate>(player));
        ParseHandler::initialize("app-id", "rest-key", "");
        ConsecutiveXDayBonusHandler::initialize();
    }
    ~DailyBonusPopupLinkTest() override {
        // Runs before the members are destroyed, so the queued tasks are dropped while the counter
        // that NextTask refers to still exists.
        queue.clearAllTasks();
        LocalizationHandler::reset();
    }

    // The last claim was of `day`, `hours` ago.
    static void claimed(int day, double hours) {
        // The claim time is set back in seconds: 30 hours gives now minus 108,000.
        ConsecutiveXDayBonusHandler::getInstance()->saveBonusActivationData(
            CommonModuleUtils::getCurrentTimeInSeconds() - hours * 3600, day);
    }
    void run() {
        // The link goes in first, so nextStarts stays 0 until it reports completion.
        queue.addTask(std::make_shared<DailyBonusPopupLink>(player));
        queue.addTask(std::make_shared<NextTask>(nextStarts));
    }
    template <class Popup>
    Popup* shown() const {
        // Returns the first visible child of the requested type, or null when there is none, so
        // callers check the result before using it.
        for (engine::Node* child : layer->getChildren()) {
            if (auto* popup = dynamic_cast<Popup*>(child); popup != nullptr && popup->isVisible()) return popup;
        }
        return nullptr;
    }
    // The reward events sent, as (reward name, products).
    std::vector<std::pair<std::string, size_t>> rewardEvents() const {
        std::vector<std::pair<std::string, size_t>> events;
        for (const engine::ValueMap& event : analyticsmessages::deltaEvents(*javaPart, "bonusCollected")) {
            events.emplace_back(event.at("rewardName").asString(), event.at("rewardProducts").asValueVector().size());
        }
        return events;
    }

    // Must stay declared before player, whose constructor takes it: members are initialised in
    // declaration order.
    GameSettingsManager settings;
    PlayerProgressManager player;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    PopUpQue queue;
    int nextStarts = 0;
};

TEST_F(DailyBonusPopupLinkTest, TheGiftDayReachesTheLinkOnceWhichPaysItOnceAndLetsTheQueueGoOn) {
    // Days count from 0: 5 is the sixth day, and after 30 hours the seventh is due, the item with
    // tag 6.
    claimed(5, 30);
    run();
    DaysBonusPopup* days = shown<DaysBonusPopup>();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->getCurrentItem()->getTag(), 6);
    harness.step(25);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", days->getCurrentItem())));
    harness.step(26);
    GiftRewardPopup* gift = shown<GiftRewardPopup>();
    ASSERT_NE(gift, nullptr);
    harness.step(25);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", gift)));
    EXPECT_EQ(nextStarts, 0) << "the queue waits for the report";
    harness.step(80);
    EXPECT_EQ(player.m_playerData.credits, 6000);
    EXPECT_EQ(player.m_playerData.gems, 20);
    // The whole list is compared, so a second event would fail as well; the two products are the
    // coins and the gems.
    EXPECT_EQ(rewardEvents(), (std::vector<std::pair<std::string, size_t>>{{DailyBonusPopupLink::kRewardEvent, 2}}));
    EXPECT_EQ(nextStarts, 1);
    EXPECT_EQ(ConsecutiveXDayBonusHandler::getInstance()->getLastClaimedRewardDay(), 6);
    // Gives a repeated payment time to show: a second gift would bring the coins to 11,000.
    harness.step(120);
    EXPECT_EQ(player.m_playerData.credits, 6000);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(DailyBonusPopupLinkTest, ARequestWhileNothingIsDueShowsNothingAndPaysNothing) {
    // 23 hours is too soon for the next day, unlike the 30 hours of the gift test.
    claimed(2, 23);
    run();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // No frame is stepped after run(), so the link must finish during the call itself.
    EXPECT_EQ(nextStarts, 1);
    EXPECT_EQ(player.m_playerData.credits, 1000);
    // An event is still sent when nothing is due, with an empty product list.
    EXPECT_EQ(rewardEvents(), (std::vector<std::pair<std::string, size_t>>{{DailyBonusPopupLink::kRewardEvent, 0}}));
}

}  // namespace
