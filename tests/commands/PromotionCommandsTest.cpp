/*
 * Runs the promotion commands that may follow a spin and checks three things of each: whether it
 * holds the queue up, what it pays and which custom events it posts. runsAtOnce() tells a command
 * that ended inside its start from one that waits for a popup, and for the latter a non-empty
 * journal later shows that the queue went on. The test plays the player and the ad service itself,
 * by tapping buttons, calling popup handlers and reporting how a video ended. Payments are
 * measured against a balance read just before the step that may pay.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "support/AchievementFixtures.h"
#include "AfterSpinPopupTestSupport.h"
#include "commands/promotions/AchievementCompletePopupCommand.h"
#include "commands/promotions/AchievementCompletedCommand.h"
#include "commands/promotions/LowCoinsPromotionCommand.h"
#include "commands/promotions/PlayerTypeChoicePopupCommand.h"
#include "commands/promotions/RiggedSpecialOfferCommand.h"
#include "commands/promotions/SpecialOfferFreeSpinMultiplierCommand.h"
#include "commonui/CollectPopup.h"
#include "commonui/NormalPopup.h"
#include "commonui/popups/PlayerChoicePopup.h"
#include "rewards/AchievementCompletePopup.h"
#include "hud/AchievementsManager.h"
#include "hud/SpecialOfferBadgeManager.h"
#include "rewards/AchievementsHandler.h"
#include "spin/rigging/RiggingManager.h"

namespace {

// The rigging of the tests' "data/RiggingData.json": a player who never bought anything is
// offered the mystery gift on every spin; the play-style question may be asked from the first
// spin on.
class PromotionCommandsTest : public AfterSpinPopupTest {
public:
    PromotionCommandsTest() {
        // The rigging member is built before this body runs, so its configuration can be handed to
        // the player types here.
        playerTypes.init(rigging.getRiggingConfiguration());
        // Messages sent during the set-up are dropped, so that the tests see just their own.
        javaPart->clear();
    }
    // The handler is shared static state; without this, one test's achievements would still be
    // active in the next.
    ~PromotionCommandsTest() override { AchievementsHandler::destroyInstance(); }


    // The play-style question asked and answered; the custom events posted meanwhile.
    std::vector<std::string> askPlayStyle(const std::function<void(PlayerChoicePopup*)>& answer) {
        // Must be called on a spin that should ask. Running the command uses the question up,
        // which the second check of the same condition confirms.
        EXPECT_TRUE(playerTypes.shouldPromptToChoosePlayerTypeInCurrentSpin());
        javaPart->clear();
        EXPECT_FALSE(runsAtOnce(factory->createPlayerTypeChoicePopupCommand()));
        EXPECT_FALSE(playerTypes.shouldPromptToChoosePlayerTypeInCurrentSpin()) << "asked now";
        const auto popups = popupsOf<PlayerChoicePopup>();
        EXPECT_EQ(popups.size(), 1u);
        // front() on an empty list is undefined, and a function that returns a value cannot use
        // ASSERT, so a missing popup ends the helper by hand with no events.
        if (popups.size() != 1u) {
            return {};
        }
        // The popup gets two seconds before the answer and three after it, by which time it must
        // have left the layer.
        harness.stepSeconds(2);
        answer(popups.front());
        harness.stepSeconds(3);
        EXPECT_FALSE(journal.empty()) << "the answer ends the command";
        EXPECT_TRUE(popupLayer->getChildren().empty());
        return customEvents();
    }

    // The achievements manager on a notices layer of the scene, its completed goal "Spinner"
    // (a target of 2 spins) paying `reward` of the reward type, as the spin left it.
    std::unique_ptr<AchievementsManager> completedAchievement(int rewardType, int reward) {
        // The layer is set up and handed to the manager before the goal completes, so the notice
        // has somewhere to appear. A caller has to finish with endAchievements().
        m_notices = engine::Layer::create();
        scene->addChild(m_notices);
        auto achievements = std::make_unique<AchievementsManager>(player);
        achievements->initialiseNotificationsLayer(m_notices);
        achievementfixtures::startAchievements(harness.writablePath(), {{1, "Spinner", "Spin", 2, 0, "Coins", reward, 0}},
                                               1);
        // Other kinds than coins come from no achievements file: the loaded goal is changed.
        AchievementsHandler::getActiveAchievementDataModel()->m_reward->type = rewardType;
        // The reward's type is already changed when this update completes the goal.
        AchievementUpdatingData spin;
        spin.hasWin = true;
        achievements->updateAchievementsAfterSpin(spin);
        EXPECT_TRUE(achievements->isAchievementCompleted());
        return achievements;
    }
    void endAchievements(AchievementsManager& achievements) {
        // The layer is given up only after ten seconds, when no notice is left on it.
        harness.stepSeconds(10);  // notices leave
        achievements.uninitialiseNotificationsLayer();
    }
    void tapWhenShown(const std::string& button) {
        harness.step(20);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // button untapped.
        ASSERT_TRUE(harness.tap(harness.find("**/" + button)));
        harness.step(30);
    }

    // It is given the inherited player and player types. As a member of the derived class, it is
    // destroyed before them.
    RiggingManager rigging{player, playerTypes};

private:
    // Not owned here: the scene keeps the layer as its child.
    engine::Layer* m_notices = nullptr;

};

TEST_F(PromotionCommandsTest, TheirCreateFunctionsNameThemAndNoneIsCancellable) {
    // Declared ahead of the commands that are created with them, so both managers are destroyed
    // after those commands.
    SpecialOfferBadgeManager badges(hud, player, outcomes);
    AchievementsManager achievements(player);
    struct Entry {
        std::shared_ptr<Command> command;
        const char* name;
    } entries[] = {
        {factory->createSpecialOfferFreeSpinMultiplierCommand(badges), "SpecialOfferFreeSpinsMultiplierCommand"},
        {factory->createLowCoinsPromotionCommand(), "LowCoinsPromotionCommand"},
        {factory->createRiggedSpecialOfferCommand(rigging, SpecialOfferType::MYSTERY_GIFT), "RiggedSpecialOfferCommand"},
        {factory->createAchievementCompletedCommand(achievements), "AchievementCompletedCommand"},
        {factory->createPlayerTypeChoicePopupCommand(), "PlayerTypeChoicePopupCommand"},
    };
    for (const Entry& entry : entries) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        EXPECT_FALSE(entry.command->isCancellable()) << entry.name;
    }
    // With no special offer set up in this test, the multiplier command has nothing to wait for.
    EXPECT_TRUE(runsAtOnce(factory->createSpecialOfferFreeSpinMultiplierCommand(badges)));
}

// --- Low coins -----------------------------------------------------------------------------

// Packs past the int range are credited whole, not wrapped.
TEST_F(PromotionCommandsTest, WhatTheLowCoinsPromotionSoldIsCreditedBeforeTheCommandCompletes) {
    struct Case {
        Currency currency;
        long long amount;
        long long credits;
        long long gems;
    } cases[] = {
        {Currency::COINS, 5000, 5000, 0},
        {Currency::GEMS, 30, 0, 30},
        {Currency::COINS, 0, 0, 0},
        {Currency::COINS, 3'000'000'000, 3'000'000'000, 0},
        {Currency::GEMS, 2'147'483'648, 0, 2'147'483'648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Balances are read again in each case, because the payments of earlier cases stay with
        // the player.
        const long long credits = player.getCurrentCredits();
        const long long gems = player.getCurrentGems();
        auto command = factory->createLowCoinsPromotionCommand();
        int completions = 0;
        command->setCompleteCallback([&] { ++completions; });
        // The result is handed straight to the callback without starting the command, so no shop
        // is needed. The checks below run right after it, with no frame in between.
        command->promotionResultCallback(c.currency, c.amount);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(player.getCurrentCredits(), credits + c.credits);
        EXPECT_EQ(player.getCurrentGems(), gems + c.gems);
    }
    auto command = factory->createLowCoinsPromotionCommand();
    command->setCompleteCallback([] {});
    // Unlike zero, a negative amount is refused.
    expectViolation([&] { command->promotionResultCallback(Currency::COINS, -10); },
                    "Purchased currency amount should be non negative.");
}

TEST_F(PromotionCommandsTest, WithoutAnActiveLowCoinsPromotionTheShopSellsNothingAndTheQueueGoesOn) {
    const long long credits = player.getCurrentCredits();
    EXPECT_TRUE(runsAtOnce(factory->createLowCoinsPromotionCommand()));
    // The same holds in another game mode, and the balance is compared once for both runs.
    enter("FreeSpins");
    EXPECT_TRUE(runsAtOnce(factory->createLowCoinsPromotionCommand()));
    EXPECT_EQ(player.getCurrentCredits(), credits);
}

// --- Rigged offer --------------------------------------------------------------------------

TEST_F(PromotionCommandsTest, TheRiggedOfferEndsWithItsDialogsResultAndClearsTheSpinsOffer) {
    // The offer is chosen when the spin starts, so this has to come before the type is read.
    rigging.startSpin();
    ASSERT_EQ(rigging.getRiggedSpecialOfferType(), SpecialOfferType::MYSTERY_GIFT);
    auto command = factory->createRiggedSpecialOfferCommand(rigging, SpecialOfferType::MYSTERY_GIFT);
    // No dialog can be built here: its result (no such offer) comes at once, inside the start.
    EXPECT_TRUE(runsAtOnce(command));
    EXPECT_EQ(rigging.getRiggedSpecialOfferType(), SpecialOfferType::NONE);
    // The listener belongs to the command, so it must be off the handler's list, with its callback
    // cleared, once the command has ended.
    EXPECT_FALSE(SpecialOfferHandler::isListenerRegistered(&command->getResultListener()));
    EXPECT_FALSE(command->getResultListener().hasSpecialOfferResultCallback());
    // One registration followed by one removal, in that order and with nothing repeated.
    EXPECT_EQ(crashLogLinesWith("SpecialOfferHandler Listener"),
              (std::vector<std::string>{RiggedSpecialOfferCommand::kRegisteredLog,
                                        RiggedSpecialOfferCommand::kUnregisteredLog}));
}

// --- Achievements --------------------------------------------------------------------------

TEST_F(PromotionCommandsTest, ACompletedAchievementIsPaidAndTheQueueGoesOnWithoutWaitingForItsNotice) {
    engine::Layer* notices = engine::Layer::create();
    scene->addChild(notices);
    AchievementsManager achievements(player);
    achievements.initialiseNotificationsLayer(notices);
    achievementfixtures::startAchievements(harness.writablePath(), {{1, "Spinner", "Spin", 2, 0, "Coins", 300, 0}}, 1);
    AchievementUpdatingData spin;
    spin.hasWin = true;
    achievements.updateAchievementsAfterSpin(spin);
    ASSERT_TRUE(achievements.isAchievementCompleted());
    // Read after the goal was completed, so the 300 found below were paid by the command and not
    // by the update.
    const long long credits = player.getCurrentCredits();
    EXPECT_TRUE(runsAtOnce(factory->createAchievementCompletedCommand(achievements)));
    EXPECT_EQ(player.getCurrentCredits(), credits + 300);
    // The command ended before any of these frames; they serve the notice alone.
    harness.stepSeconds(10);  // the notice leaves
    achievements.uninitialiseNotificationsLayer();
}

TEST_F(PromotionCommandsTest, TheAchievementDescriptionNamesTheGoalInUpperCaseAfterItsNumberFromTwoOn) {
    AchievementsManager achievements(player);
    auto command = factory->createAchievementCompletePopupCommand(achievements, hud);
    struct Case {
        int number;
        int completedTextFlag;
        const char* text;
    } cases[] = {
        {3, 0, " 3 SPIN MASTER"},
        {1, 0, "SPIN MASTER"},
        {12, 1, "COMPLETED  12 SPIN MASTER"},
    };
    // One command serves all the cases, as each call replaces the achievement it describes. The
    // number is left out for 1 and otherwise brings its own leading space: 3 gives " 3 SPIN
    // MASTER". After the prefix "COMPLETED " that makes two spaces, as in "COMPLETED  12 SPIN
    // MASTER".
    for (const Case& c : cases) {
        AchievementCompletePopupCommand::CompletedAchievement achievement;
        achievement.m_achievementName = "spin master";
        achievement.m_achievementNumber = c.number;
        achievement.m_completedTextFlag = c.completedTextFlag;
        command->setCompletedAchievement(achievement);
        EXPECT_EQ(command->getDescriptionText(), c.text);
    }
}

TEST_F(PromotionCommandsTest, AnAchievementThatPaysNoCoinsHasNoPopup) {
    auto achievements = completedAchievement(3, 0);
    // The completed goal's data is worked out before the command is created, as in each test here
    // that runs the popup command.
    achievements->calculateCompletedAchievementData();
    EXPECT_TRUE(runsAtOnce(factory->createAchievementCompletePopupCommand(*achievements, hud)));
    EXPECT_TRUE(popupLayer->getChildren().empty());
    // Not even the event for an offered video is posted, since no popup came up.
    EXPECT_TRUE(customEvents().empty());
    endAchievements(*achievements);
}

TEST_F(PromotionCommandsTest, ClosingTheAchievementPopupCompletesWithoutASecondPayment) {
    auto achievements = completedAchievement(2, 300);
    achievements->calculateCompletedAchievementData();
    // Taken before the popup opens; closing it must leave the balance exactly as it was.
    const long long credits = player.getCurrentCredits();
    EXPECT_FALSE(runsAtOnce(factory->createAchievementCompletePopupCommand(*achievements, hud)));
    ASSERT_EQ(popupsOf<AchievementCompletePopup>().size(), 1u);
    // This event belongs to the popup's appearance, so it is posted whether or not the player goes
    // on to watch the video.
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"AchievementCompletePopup_VideoAd_Shown=1"}));
    tapWhenShown("btnClose");
    EXPECT_FALSE(journal.empty());
    EXPECT_EQ(player.getCurrentCredits(), credits);
    endAchievements(*achievements);
}

TEST_F(PromotionCommandsTest, ARewardedVideoPaysTheAchievementASecondTimeThroughACollectPopup) {
    auto achievements = completedAchievement(2, 300);
    achievements->calculateCompletedAchievementData();
    // The video has to be reported as available before the button is tapped, or the tap takes the
    // failure path tested further down.
    adfill::reportVideo(true);
    const long long credits = player.getCurrentCredits();
    auto command = factory->createAchievementCompletePopupCommand(*achievements, hud);
    EXPECT_FALSE(runsAtOnce(command));
    tapWhenShown("btnPay");
    EXPECT_TRUE(popupsOf<AchievementCompletePopup>().empty());
    EXPECT_EQ(javaPart->messagesNamed("showVideoAd").size(), 1u);
    // The test reports the end of the ad itself; the second argument says whether the reward was
    // earned. The "Activated" event is in the list from here on.
    AdsHandler::getInstance()->notifyAdClosed(0, true);
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"AchievementCompletePopup_VideoAd_Shown=1",
                                                        "AchievementCompletePopup_VideoAd_Activated=1"}));
    ASSERT_EQ(popupsOf<CollectPopup>().size(), 1u);
    // The command stays open while the collect popup is up; the queue goes on only after the
    // player collects.
    EXPECT_TRUE(journal.empty());
    tapWhenShown("btnCollect");
    harness.step(100);
    EXPECT_FALSE(journal.empty());
    EXPECT_EQ(player.getCurrentCredits(), credits + 300);
    endAchievements(*achievements);
}

TEST_F(PromotionCommandsTest, AVideoThatGivesNoRewardOrFailsCompletesWithoutPaying) {
    // Both passes begin the same way and part at the tap: in the first a video is available and is
    // closed without a reward, in the second none is and a message has to be confirmed.
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "closed without reward");
        auto achievements = completedAchievement(2, 300);
        achievements->calculateCompletedAchievementData();
        adfill::reportVideo(!fails);
        const long long credits = player.getCurrentCredits();
        EXPECT_FALSE(runsAtOnce(factory->createAchievementCompletePopupCommand(*achievements, hud)));
        tapWhenShown("btnPay");
        if (fails) {
            harness.step(2);  // the failure is told on the next frame
            ASSERT_EQ(popupsOf<NormalPopup>().size(), 1u);
            EXPECT_TRUE(journal.empty()) << "the failure message is up";
            tapWhenShown("btnOK");
        } else {
            // False means that the ad was closed before its reward was earned. The command then
            // ends without a further popup, so no frame is stepped here.
            AdsHandler::getInstance()->notifyAdClosed(0, false);
        }
        EXPECT_FALSE(journal.empty());
        EXPECT_EQ(player.getCurrentCredits(), credits);
        EXPECT_TRUE(popupLayer->getChildren().empty());
        endAchievements(*achievements);
        // The ads handler is shared, so it is dropped after each pass and the next one does not
        // inherit its state.
        AdsHandler::destroyInstance();
    }
}

// --- Player type -------------------------------------------------------------------------

constexpr auto kEnded = engine::ui::Widget::TouchEventType::Ended;

TEST_F(PromotionCommandsTest, ChoosingCasinoMakesThePlayerACasinoPlayer) {
    // The events come in the order of the steps: the question is displayed, the button is tapped,
    // the player's type is set.
    const auto events = askPlayStyle([](PlayerChoicePopup* popup) { popup->onCasinoButtonPressed(nullptr, kEnded); });
    EXPECT_EQ(playerTypes.getPlayerType(), PlayerType::CASINO);
    EXPECT_TRUE(playerTypes.isPlayerTypeChoiceMade());
    EXPECT_EQ(events, (std::vector<std::string>{"DisplayPopupCasualCasino=1", "DisplayPopupCasualCasino_CasinoTapped=1",
                                                "PlayerCasino=1"}));
}

TEST_F(PromotionCommandsTest, ChoosingCasualMakesThePlayerACasualPlayer) {
    const auto events = askPlayStyle([](PlayerChoicePopup* popup) { popup->onCasualButtonPressed(nullptr, kEnded); });
    EXPECT_EQ(playerTypes.getPlayerType(), PlayerType::CASUAL);
    EXPECT_TRUE(playerTypes.isPlayerTypeChoiceMade());
    EXPECT_EQ(events, (std::vector<std::string>{"DisplayPopupCasualCasino=1", "DisplayPopupCasualCasino_CasualTapped=1",
                                                "PlayerCasual=1"}));
}

TEST_F(PromotionCommandsTest, ClosingThePlayStyleQuestionChoosesNothing) {
    // Closing posts an event of its own but none about a player type. The type stays as it was and
    // the choice stays open.
    const PlayerType before = playerTypes.getPlayerType();
    const auto events = askPlayStyle([](PlayerChoicePopup* popup) { popup->closePopupImpl(); });
    EXPECT_EQ(playerTypes.getPlayerType(), before);
    EXPECT_FALSE(playerTypes.isPlayerTypeChoiceMade());
    EXPECT_EQ(events, (std::vector<std::string>{"DisplayPopupCasualCasino=1", "DisplayPopupCasualCasino_Closed=1"}));
}

TEST_F(PromotionCommandsTest, ThePlayStyleIsNotAskedOnASpinThatShouldNotAsk) {
    // A choice already made is enough to stop the question, so the command ends at once and builds
    // no popup.
    playerTypes.setPlayerTypeChoiceAsMade();
    EXPECT_TRUE(runsAtOnce(factory->createPlayerTypeChoicePopupCommand()));
    EXPECT_TRUE(popupLayer->getChildren().empty());
}

}  // namespace
