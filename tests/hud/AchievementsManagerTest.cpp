/*
 * Checks how a finished spin moves the active goal and the reminder count, and what a completed
 * goal pays, logs and shows. A test loads its goals with `use`, reports spins through
 * `updateAchievementsAfterSpin` and, once the goal is reached, calls `achievementCompleted`. The
 * goals and their progress live in the AchievementsHandler, which is shared and outlasts a
 * manager, while the reminder count belongs to the manager. The random generator is shared too, so
 * a test that depends on a spacing has to seed it before making the manager.
 */
#include <memory>
#include <string>
#include <vector>

#include "support/AchievementFixtures.h"
#include "../support/AnalyticsMessages.h"
#include "HudTestSupport.h"
#include "commonui/NotificationMessage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture.h"
#include "hud/AchievementsManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "rewards/AchievementsHandler.h"
#include "spin/random/RandomNumberGenerator.h"

namespace hudtest {
namespace {

constexpr uint32_t kSeed = 7;

// One goal of the kind, paying `reward` coins; the in-game manager's checks of other reward kinds
// (which no achievements file can give) are reached by changing the loaded goal.
achievementfixtures::Goal goal(AchievementType type, int target, int reward = 100) {
    // Indexed by the enum's value, so the order must follow AchievementType: SPIN is 1 and takes
    // "Spin". Entry 0 is a filler for NONE, and a new kind needs its name added here.
    static const char* const kTypeNames[] = {"", "Spin", "SpinMaxBet", "5xKindWin", "BigWin", "ConsecutiveWin"};
    achievementfixtures::Goal goal;
    goal.type = kTypeNames[static_cast<int>(type)];
    goal.value = target;
    goal.reward = reward;
    return goal;
}

// The spin's outcome as the game scene reports it.
AchievementUpdatingData lost() { return {}; }
AchievementUpdatingData won() {
    AchievementUpdatingData data;
    data.hasWin = true;
    return data;
}

// An achievements manager on the game scene's notifications layer, the reminder spacing drawn
// from the shared generator seeded with kSeed; the achievement module holds no goal unless the
// test gives it some.
class AchievementsManagerTest : public HudTest {
protected:
    AchievementsManagerTest() {
        layer = engine::Layer::create();
        scene->addChild(layer);
        // Seeding comes before the manager is made, because the manager draws its first spacing
        // while it is set up. Seeded later, the spacing would depend on whatever was drawn before.
        RandomNumberGenerator::seed(kSeed);
        manager = std::make_unique<AchievementsManager>(*player);
        manager->initialiseNotificationsLayer(layer);
    }
    ~AchievementsManagerTest() override {
        // The manager goes first, then the shared handler, so that no goal is carried into the
        // next test. The scene belongs to the base class and still exists while the last frames
        // run.
        manager.reset();
        AchievementsHandler::destroyInstance();
        harness.stepSeconds(10);  // the completion banners leave
    }

    void use(const std::vector<achievementfixtures::Goal>& goals, int progress = 0, int level = 0) {
        achievementfixtures::startAchievements(harness.writablePath(), goals, progress, level);
    }
    // Without an achievements file: no goal is active.
    void useNoGoals() {
        AchievementsHandler::destroyInstance();
        // The file has to be gone before the handler is initialised again, or the goals of an
        // earlier `use` would be loaded once more.
        engine::FileUtils::getInstance()->removeFile(harness.writablePath() + "Achievements.json");
        AchievementsHandler::initialize();
    }
    // Gives the loaded goal itself, so a change made through the pointer is what the manager sees
    // on its next call.
    static std::shared_ptr<AchievementDataModel> active() { return AchievementsHandler::getActiveAchievementDataModel(); }

    int spinCount() const { return manager->getNotificationBadgeManager().getSpinCount(); }
    int spacing() const { return manager->getNotificationBadgeManager().getSpinsBeforeNotification(); }
    // Reward names of the "bonusCollected" events in the order they were sent; a test clears
    // `javaPart` first to see only its own.
    std::vector<std::string> rewardEvents() const {
        std::vector<std::string> names;
        for (const engine::ValueMap& event : analyticsmessages::deltaEvents(*javaPart, "bonusCollected")) {
            names.push_back(event.at("rewardName").asString());
        }
        return names;
    }
    // The layer may hold other nodes, so the children are filtered by type.
    std::vector<NotificationMessage*> banners() const {
        std::vector<NotificationMessage*> found;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* banner = dynamic_cast<NotificationMessage*>(child)) {
                found.push_back(banner);
            }
        }
        return found;
    }

    engine::Layer* layer = nullptr;
    std::unique_ptr<AchievementsManager> manager;
};

TEST_F(AchievementsManagerTest, EachKindCountsItsOwnSpinsAndEveryCountedSpinAdvancesTheReminder) {
    AchievementUpdatingData maxBet, fiveOfKind, bigWin, modeWin;
    maxBet.isMaxBet = true;
    fiveOfKind.hasFivePlusOfKind = true;
    bigWin.hasBigWin = true;
    modeWin.hasGameModeWin = true;
    struct Case {
        AchievementType type;
        AchievementUpdatingData spin;
        int progressBefore;
        int progressAfter;
        int reminderCount;
    };
    // A spin that does not fit leaves most goals at 3; only the consecutive-win goal falls back to
    // 0. The reminder counts the spin in both cases, but not when there is no goal at all.
    const Case cases[] = {
        {AchievementType::NONE, won(), 0, 0, 0},
        {AchievementType::SPIN, lost(), 3, 4, 1},
        {AchievementType::SPIN_MAX_BET, maxBet, 3, 4, 1},
        {AchievementType::SPIN_MAX_BET, won(), 3, 3, 1},
        {AchievementType::FIVE_X_KIND_WIN, fiveOfKind, 3, 4, 1},
        {AchievementType::FIVE_X_KIND_WIN, bigWin, 3, 3, 1},
        {AchievementType::BIG_WIN, bigWin, 3, 4, 1},
        {AchievementType::BIG_WIN, fiveOfKind, 3, 3, 1},
        {AchievementType::CONSECUTIVE_WIN, won(), 3, 4, 1},
        {AchievementType::CONSECUTIVE_WIN, modeWin, 3, 4, 1},  // a mode win without a spin win
        {AchievementType::CONSECUTIVE_WIN, maxBet, 3, 0, 1},   // neither: the run starts again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new manager for each case starts its reminder count at 0, so the expected counts do
        // not add up over the table.
        manager = std::make_unique<AchievementsManager>(*player);
        manager->initialiseNotificationsLayer(layer);
        if (c.type == AchievementType::NONE) {
            useNoGoals();
        } else {
            // With a target of 50, going from 3 to 4 cannot complete the goal, so the last check
            // holds for each case.
            use({goal(c.type, 50)}, c.progressBefore);
        }
        manager->updateAchievementsAfterSpin(c.spin);
        EXPECT_EQ(AchievementsHandler::getAchievementProgress(), c.progressAfter);
        EXPECT_EQ(spinCount(), c.reminderCount);
        EXPECT_FALSE(manager->isAchievementCompleted());
    }
}

TEST_F(AchievementsManagerTest, WithAchievementsSwitchedOffNothingIsCountedNotEvenTheReminder) {
    // A target of 1 would be completed by this one spin if achievements were on, so a progress of
    // 0 shows that the spin was not counted.
    use({goal(AchievementType::SPIN, 1)});
    achievementfixtures::setAchievementSystem(harness.writablePath(), false);
    manager->uninitialiseNotificationsLayer();  // not even asked for
    manager->updateAchievementsAfterSpin(lost());
    EXPECT_EQ(AchievementsHandler::getAchievementProgress(), 0);
    EXPECT_EQ(spinCount(), 0);
    EXPECT_FALSE(manager->isAchievementCompleted());
}

TEST_F(AchievementsManagerTest, RemindersComeOnTheFirstLosingSpinAfterTheirSpacingThenTheSpacingIsDrawnAgain) {
    // A seed whose first spacing is 5, the shortest.
    uint32_t seed = 1;
    // Tries seeds until the first draw from 5 to 20 gives 5. The loop stops right after that draw,
    // so the next one below is the second number of the same sequence, which is the spacing
    // expected after the first reminder.
    while (true) {
        RandomNumberGenerator::seed(seed);
        if (RandomNumberGenerator::getRandomInteger(5, 20) == 5) {
            break;
        }
        ++seed;
    }
    const int nextSpacing = RandomNumberGenerator::getRandomInteger(5, 20);
    // The target is far above the number of spins played here, so no completion can restart the
    // count.
    use({goal(AchievementType::SPIN, 1000)});
    for (bool winAtTheTurn : {false, true}) {
        SCOPED_TRACE(winAtTheTurn);
        // Goes back to the start of the sequence, so both rounds get a first spacing of 5 and then
        // `nextSpacing`.
        RandomNumberGenerator::seed(seed);
        manager = std::make_unique<AchievementsManager>(*player);
        manager->initialiseNotificationsLayer(layer);
        ASSERT_EQ(spacing(), 5);
        // Spins 1 to 5 only fill the spacing. From the sixth spin on, the first loss gives the
        // reminder, sets the count to 0 and draws a new spacing; a win at that point just raises
        // the count to 6.
        for (int spin = 1; spin <= 5; ++spin) {  // never a reminder, win or lose
            manager->updateAchievementsAfterSpin(spin % 2 == 0 ? won() : lost());
            EXPECT_EQ(spinCount(), spin);
        }
        if (winAtTheTurn) {
            manager->updateAchievementsAfterSpin(won());  // a win at the reminder's turn only counts on
            EXPECT_EQ(spinCount(), 6);
        }
        manager->updateAchievementsAfterSpin(lost());
        EXPECT_EQ(spinCount(), 0);
        EXPECT_EQ(spacing(), nextSpacing);
        manager->updateAchievementsAfterSpin(lost());
        EXPECT_EQ(spinCount(), 1);
    }
}

TEST_F(AchievementsManagerTest, ALevelTwoCompletionPaysItsScaledRewardShowsItsBannerAndRestartsTheReminder) {
    // Level 2 adds the step twice to target and reward: 10 + 2 * 5 = 20 spins and 1000 + 2 * 500 =
    // 2000 coins. Starting from 18, the first spin leaves one to go and the second completes the
    // goal.
    achievementfixtures::Goal spinner{4, "Spinner", "Spin", 10, 5, "Coins", 1000, 500};
    use({spinner}, 18, 2);
    manager->updateAchievementsAfterSpin(lost());
    EXPECT_FALSE(manager->isAchievementCompleted());
    manager->updateAchievementsAfterSpin(won());
    ASSERT_TRUE(manager->isAchievementCompleted());
    EXPECT_EQ(spinCount(), 2);

    std::vector<CurrencyUpdateData> updates;
    engine::EventListener* listener = scene->getEventDispatcher()->addCustomEventListener(
        PlayerProgressManager::kCreditsUpdatedEvent,
        [&](engine::CustomEvent* event) { updates.push_back(*static_cast<CurrencyUpdateData*>(event->getUserData())); });
    const long long credits = player->getCurrentCredits();
    // Drops the messages of the setup and the two spins, so the log lines and reward events
    // compared below come from the completion alone.
    javaPart->clear();
    manager->achievementCompleted(true, nullptr);
    // The callback holds a reference to the local `updates`, so it must not stay registered after
    // this test returns.
    scene->getEventDispatcher()->removeEventListener(listener);

    const CompletedAchievementData data = manager->getCompletedAchievementData();
    EXPECT_EQ(data.m_achievementName, "Spinner");
    EXPECT_EQ(data.m_achievementTarget, 20);
    EXPECT_EQ(data.m_achievementRewardAmount, 2000);
    // Reward type 2 is the one treated as coins, as the second log line below confirms.
    EXPECT_EQ(data.m_achievementRewardType, 2);
    EXPECT_EQ(data.m_achievementType, 1);
    EXPECT_EQ(player->getCurrentCredits(), credits + 2000);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0].animate);
    EXPECT_FALSE(updates[0].showParticles);
    EXPECT_EQ(crashLogLines(),
              (std::vector<std::string>{
                  "AchievementsManager::addAchievementRewardCoins [notify : 1] [achievementName : Spinner]",
                  "AchievementsManager::addAchievementRewardCoins [isAchievementRewardTypeCoins : 1]",
                  "AchievementsManager::addAchievementRewardCoins end"}));
    EXPECT_EQ(rewardEvents(), std::vector<std::string>{"AchievementReward"});

    const std::vector<NotificationMessage*> shown = banners();
    ASSERT_EQ(shown.size(), 1u);
    // Placed as a banner aligned with the offset (0, 0) is.
    NotificationMessage* reference = NotificationMessage::create("", "notification_icon_cup.png");
    reference->alignIntoParentNode(layer, engine::Vec2(0, 0));
    EXPECT_EQ(shown[0]->getPosition(), reference->getPosition());
    auto* icon = harness.findAs<engine::Sprite>("**/giftIcon", shown[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getTexture()->getPath().find("notification_icon_cup.png"), std::string::npos);
    // The completion starts the reminder spacing afresh, although no meter is shown.
    EXPECT_EQ(spinCount(), 0);

    // The completion popup's double reward pays the same goal once more, silently.
    manager->addAchievementRewardCoins(false);
    // The completion is still remembered after it was paid, so a further call adds the same 2000
    // again: 4000 in all.
    EXPECT_EQ(player->getCurrentCredits(), credits + 4000);
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(AchievementsManagerTest, ACompletionWithoutItsNoticeRunsTheCallbackAtOnce) {
    use({goal(AchievementType::SPIN, 1, 300)});
    manager->updateAchievementsAfterSpin(won());
    const long long credits = player->getCurrentCredits();
    int calls = 0;
    manager->achievementCompleted(false, [&] { ++calls; });
    // Without a notice there is no banner to wait for, so the callback has run by the time the
    // call returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(player->getCurrentCredits(), credits + 300);
    EXPECT_TRUE(banners().empty());
    // Unlike a completion with a notice, this one leaves the reminder count as the spin left it.
    EXPECT_EQ(spinCount(), 1);
    // A reward that pays nothing here pays nothing.
    use({goal(AchievementType::SPIN, 1, 300)});
    // Type 3 is accepted without a violation but adds no coins, so the balance keeps only the 300
    // of the first goal. The empty callback is accepted as well.
    active()->m_reward->type = 3;
    manager->updateAchievementsAfterSpin(won());
    manager->achievementCompleted(false, nullptr);
    EXPECT_EQ(player->getCurrentCredits(), credits + 300);
}

TEST_F(AchievementsManagerTest, BrokenRulesStopWithTheirMessages) {
    expectViolation([&] { manager->initialiseNotificationsLayer(nullptr); }, "Layer can't be null");

    use({goal(AchievementType::SPIN, 1)});
    // The known kinds end at 5, so 6 is the first value beyond them. It is set on the loaded goal
    // because the goal helper has no name for it.
    active()->m_rule->type = static_cast<AchievementType>(6);
    expectViolation([&] { manager->updateAchievementsAfterSpin(won()); }, "Unknown achievement type");

    struct Case {
        int rewardType;
        int reward;
        const char* message;
    };
    // The first case breaks only the type and keeps a normal amount; the second has the type for
    // coins but an amount of 0.
    for (const Case& c : {Case{4, 100, "Unknown achievement reward type"},
                          Case{2, 0, "Reward amount should be greater then 0"}}) {
        SCOPED_TRACE(c.message);
        use({goal(AchievementType::SPIN, 1, c.reward)});
        active()->m_reward->type = c.rewardType;
        manager->updateAchievementsAfterSpin(won());
        expectViolation([&] { manager->achievementCompleted(false, nullptr); }, c.message);
    }
    use({goal(AchievementType::SPIN, 1, 100)});
    // Type 1 passes through the completion itself, but paying it directly as coins is refused.
    active()->m_reward->type = 1;
    manager->updateAchievementsAfterSpin(won());
    manager->achievementCompleted(false, nullptr);
    expectViolation([&] { manager->addAchievementRewardCoins(true); }, "Achievement reward tyype should be coins.");

    // With achievements on, both calls insist on the layer. The goal loaded above is still active,
    // so the spin gets as far as that check.
    manager->uninitialiseNotificationsLayer();
    expectViolation([&] { manager->updateAchievementsAfterSpin(won()); }, "achievementsLayer is null.");
    expectViolation([&] { manager->achievementCompleted(true, nullptr); }, "achievementsLayer is null.");
}

TEST_F(AchievementsManagerTest, TheManagerReportsItsBirthAndItsEnd) {
    javaPart->clear();
    manager = std::make_unique<AchievementsManager>(*player);
    // The new manager is made before the old one goes.
    EXPECT_EQ(crashLogLines(), (std::vector<std::string>{"AchievementsManager Alloc", "AchievementsManager Dealloc"}));
    // Destroys the second manager and leaves the pointer empty; the reset in the fixture's
    // destructor then has nothing to do.
    manager.reset();
    EXPECT_EQ(crashLogLines().back(), "AchievementsManager Dealloc");
}

}  // namespace
}  // namespace hudtest
