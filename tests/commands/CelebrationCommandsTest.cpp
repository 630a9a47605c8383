#include <memory>
#include <string>
#include <vector>

#include "../support/JackpotFixtures.h"
#include "AfterSpinPopupTestSupport.h"
#include "commands/celebrations/BigWinCommand.h"
#include "commands/celebrations/JackpotWinCommand.h"
#include "commands/celebrations/LevelUpCommand.h"
#include "commands/popups/CollectPopupCommand.h"
#include "commands/popups/InvalidPopupCommand.h"
#include "commands/promotions/PlacementSequenceCommand.h"
#include "commonui/celebrations/AnimationJackpotWin.h"
#include "commonui/celebrations/AnimationMegaRamaWin.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotWinNotificationData.h"

namespace {

using CelebrationCommandsTest = AfterSpinPopupTest;

TEST_F(CelebrationCommandsTest, EachCreateFunctionNamesANewCommandThatIsNotCancellable) {
    const CollectPopup::PopupData reward("title", "text", 100, Currency::COINS);
    struct Entry {
        std::shared_ptr<Command> command;
        std::shared_ptr<Command> again;
        const char* name;
    } entries[] = {
        {factory->createBigWinCommand(), factory->createBigWinCommand(), "bigWinCommand"},
        {factory->createJackpotWinCommand(1, 500), factory->createJackpotWinCommand(1, 500), "jackpotCommand"},
        {factory->createLevelUpCommand(1, [] {}, [](int) {}), factory->createLevelUpCommand(1, [] {}, [](int) {}),
         "levelUpCommand"},
        {factory->createCollectPopupCommand(player, "messenger", "r1", reward),
         factory->createCollectPopupCommand(player, "messenger", "r1", reward), "CollectPopupCommand"},
        {factory->createInvalidPopupCommand("messenger", "r2"), factory->createInvalidPopupCommand("messenger", "r2"),
         "InvalidPopupCommand"},
        {factory->createPlacementSequenceCommand("OnBigWin", "placementSequenceCommandOnBigWin"),
         factory->createPlacementSequenceCommand("OnBigWin", "placementSequenceCommandOnBigWin"),
         "placementSequenceCommandOnBigWin"},
    };
    for (const Entry& entry : entries) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        EXPECT_FALSE(entry.command->isCancellable()) << entry.name;
        EXPECT_NE(entry.command, entry.again) << entry.name;
    }
}

// --- Big wins ------------------------------------------------------------------------------

TEST_F(CelebrationCommandsTest, ASpinBelowTheBigWinTierCompletesInsideStartWithoutACelebration) {
    winTimesBet(5.0f);  // the level's big win starts above 10 times the bet
    runInQueue(factory->createBigWinCommand());
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_TRUE(popupLayer->getChildren().empty());
}

TEST_F(CelebrationCommandsTest, EachTierCelebratesTheWinWithItsThresholdsInCreditsOfTheBet) {
    // Tiers of both RTP modes: above 10 (12), 25 (30) and 50 (60) times the bet.
    const BigWinData& tiers = outcomes.getBigWinDataForPlayer();
    const long long bet = player.getPlayerCurrentBet();
    const auto credits = [bet](float factor) { return static_cast<long long>(factor * static_cast<float>(bet)); };
    struct Case {
        float ratio;
        const char* tier;
        long long megaThreshold;
        long long megaramaThreshold;
    } cases[] = {
        {15.0f, "big", 0, 0},
        {35.0f, "mega", credits(tiers.megaWin), 0},
        {70.0f, "megarama", credits(tiers.megaWin), credits(tiers.megaramaWin)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        journal.clear();
        const long long win = winTimesBet(c.ratio);
        CommandQueue local;
        local.push(factory->createBigWinCommand());
        local.push(probe("after", journal));
        local.start();
        EXPECT_EQ(journal, (Journal{})) << "the queue waits for the celebration";
        ASSERT_EQ(popupLayer->getChildrenCount(), 1u);
        auto* layer = dynamic_cast<AnimationBigWin*>(popupLayer->getChildren().front());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTotalWin(), win);
        auto* mega = dynamic_cast<AnimationMegaWin*>(layer);
        auto* megarama = dynamic_cast<AnimationMegaRamaWin*>(layer);
        EXPECT_EQ(mega != nullptr, c.megaThreshold != 0);
        EXPECT_EQ(megarama != nullptr, c.megaramaThreshold != 0);
        if (mega != nullptr) {
            EXPECT_EQ(mega->getMegaWinThreshold(), c.megaThreshold);
        }
        if (megarama != nullptr) {
            EXPECT_EQ(megarama->getMegaramaWinThreshold(), c.megaramaThreshold);
        }
        // Touches jump through the tiers and close the celebration.
        for (int touch = 0; touch < 4 && journal.empty(); ++touch) {
            harness.tapAt(engine::Vec2(1024, 576));
            harness.stepSeconds(3);
        }
        EXPECT_EQ(journal, (Journal{"start after"}));
        harness.stepSeconds(3);
    }
}

TEST_F(CelebrationCommandsTest, TheThresholdsAreThoseOfThePlayersRtpMode) {
    // Casino players play at the regular RTP (mega win from 25 times the bet), the others at
    // the high one (from 30 times).
    const long long bet = player.getPlayerCurrentBet();
    for (const auto& [type, factor] : {std::pair{PlayerType::CASINO, 25}, std::pair{PlayerType::CASUAL, 30}}) {
        SCOPED_TRACE(factor);
        playerTypes.setPlayerType(type);
        winTimesBet(40.0f);
        CommandQueue local;
        local.push(factory->createBigWinCommand());
        local.start();
        const auto celebrations = popupsOf<AnimationMegaWin>();
        ASSERT_EQ(celebrations.size(), 1u);
        EXPECT_EQ(celebrations.front()->getMegaWinThreshold(), factor * bet);
        popupLayer->removeAllChildren();
    }
}

TEST_F(CelebrationCommandsTest, ALevelWithoutBigWinDataCannotStartABigWinCommand) {
    player.currentLevelIndex = 2;
    levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", 2);
    auto command = factory->createBigWinCommand();
    command->setCompleteCallback([] {});
    expectViolation([&] { command->start(); }, "Big win is not configured, but command is created.");
}

// --- Jackpot -------------------------------------------------------------------------------

TEST_F(CelebrationCommandsTest, AJackpotWinRestartsTheJackpotIsAnnouncedAtOnceAndCompletesWithItsCelebration) {
    // 1,000,000 to 2,000,000 over 100 minutes, 600 seconds in.
    const ScopedJackpots jackpots({{3, "hundred_minutes.json"}}, 600);
    std::vector<std::string> heard;
    engine::EventListener* listener = scene->getEventDispatcher()->addCustomEventListener(
        JackpotWinNotificationData::kPlayerWinEvent, [&](engine::CustomEvent* event) {
            const auto* data = static_cast<const JackpotWinNotificationData*>(event->getUserData());
            heard.push_back(std::to_string(data->amount) + " " + std::to_string(data->gameId) + " " +
                            data->playerName);
        });
    runInQueue(factory->createJackpotWinCommand(3, 125000));
    EXPECT_EQ(heard, (std::vector<std::string>{"125000 3 0"}));
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(3), 1000000) << "the jackpot starts over";
    EXPECT_EQ(popupsOf<AnimationJackpotWin>().size(), 1u);
    EXPECT_EQ(journal, (Journal{})) << "the queue waits for the celebration";
    for (int touch = 0; touch < 4 && journal.empty(); ++touch) {
        harness.tapAt(engine::Vec2(1024, 576));
        harness.stepSeconds(3);
    }
    EXPECT_EQ(journal, (Journal{"start after"}));
    scene->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace
