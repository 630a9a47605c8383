/*
 * Runs the popup commands that announce, end or choose the reward of a game mode, and checks both
 * the popup on the popup layer and the hold on the queue. Each test first brings the game mode
 * manager into a state: a mode entered, a mode ended, or a transition left pending. The command
 * then reads that state when it starts, and runsAtOnce tells whether it let the queue go on
 * immediately. Where a popup is shown, its label texts are read first and time is stepped
 * afterwards, because the popup is gone once the announcement has ended.
 */
#include <memory>
#include <string>
#include <vector>

#include "AfterSpinPopupTestSupport.h"
#include "commands/popups/BonusGamePopupCommand.h"
#include "commands/popups/FreeSpinPopupCommand.h"
#include "commands/popups/GameModeEndedPopupCommand.h"
#include "commands/popups/HiddenSelectionPopupCommand.h"
#include "commonui/BonusStartPopup.h"
#include "commonui/FreeSpinStartPopup.h"
#include "commonui/GameModeEndPopup.h"
#include "engine/ui/BitmapText.h"
#include "level/properties/MultiplierProperty.h"
#include "minigames/HiddenSelection.h"

namespace {

// The announcements between the sample level's game modes: "FreeSpins" (10 free spins) and
// "Bonus". Each announcement plays its appear animation and ends within a few seconds.
class GameModePopupCommandsTest : public AfterSpinPopupTest {
public:
    // A bound to step by, not the length of an animation: endsWithinAnAnnouncement steps the full
    // 6 seconds and looks only then.
    static constexpr double kAnnouncementSeconds = 6.0;

    // Free spins entered with the popup transition, having won `credits` by the time they end.
    void playFreeSpinsWinning(long long credits, TransitionType type) {
        // The order matters: the credits are booked on the mode that is current, so it has to be
        // entered first. Setting the remaining count to 1 makes the next spin the last one, which
        // saves playing all 10. The assertion at the end leaves only this helper, not the calling
        // test.
        enter("FreeSpins", type);
        outcomes.adjustCurrentGameModeWinAmount(credits);
        lastFreeSpinComing();
        spin();
        ASSERT_NE(manager.getUpdatedTransitions().getEndedTransition(), nullptr);
    }
    // A hidden selection of the reward type waiting to start free spins.
    void pendHiddenSelection(GameModeProperty::Type rewardType, std::vector<int> values = {1, 2, 3, 4, 5}) {
        // The transition stays pending because no spin is processed. `next` is a copy, so the
        // reward type and values take effect only when it is written back with
        // updateNextTriggerTransition. The default of five values matches the count a chest pick
        // demands.
        pend("FreeSpins", TransitionType::HiddenSelectionPopup);
        auto& pending = manager.getPendingTriggerTransitionContainer();
        TriggerTransition next = pending.getNextTriggerTransition();
        next.rewardOptions.type = rewardType;
        next.rewardOptions.values = std::move(values);
        pending.updateNextTriggerTransition(next);
    }
    // The texts of the popup layer's labels of that name that show something, in tree order;
    // a popup's layouts for the cases it does not show keep their labels empty.
    std::vector<std::string> shownTexts(const std::string& name) {
        std::vector<std::string> texts;
        collectTexts(popupLayer, name, texts);
        return texts;
    }
    std::string totalWin() { return harness.findAs<engine::ui::BitmapText>("**/txtWinAmount")->getString(); }
    bool endsWithinAnAnnouncement() {
        // Both conditions are needed: the probe has started, and the popup has removed itself from
        // the layer.
        harness.stepSeconds(kAnnouncementSeconds);
        return !journal.empty() && popupLayer->getChildren().empty();
    }

private:
    static void collectTexts(engine::Node* node, const std::string& name, std::vector<std::string>& texts) {
        // Walks depth first and takes a node before its descendants, which gives the tree order
        // that callers rely on when they read the last text. The start node itself is not tested.
        // A match is searched further too, since labels can have children.
        for (engine::Node* child : node->getChildren()) {
            auto* text = dynamic_cast<engine::ui::BitmapText*>(child);
            if (text != nullptr && child->getName() == name && !text->getString().empty()) {
                texts.push_back(text->getString());
            }
            collectTexts(child, name, texts);
        }
    }
};

TEST_F(GameModePopupCommandsTest, TheirCreateFunctionsNameThemAndOnlyTheFreeSpinAnnouncementStaysUnnamed) {
    EXPECT_EQ(factory->createBonusGamePopupCommand()->getName(), "BonusGamePopupCommand");
    // The empty name is expected, so this command cannot be told apart by name in a queue.
    EXPECT_EQ(factory->createFreeSpinPopupCommand(true)->getName(), "");
    EXPECT_EQ(factory->createGameModeEndedPopupCommand(false, hud)->getName(), "gameModeEndedPopupCommand");
    EXPECT_FALSE(factory->createBonusGamePopupCommand()->isCancellable());
}

TEST_F(GameModePopupCommandsTest, TheBonusGameAnnouncementHoldsTheQueueUntilItHasPlayed) {
    EXPECT_FALSE(runsAtOnce(factory->createBonusGamePopupCommand()));
    EXPECT_EQ(popupsOf<BonusStartPopup>().size(), 1u);
    EXPECT_EQ(countSoundNamed(soundEngine.getPopupSoundNames().bonusPopUp), 1u);
    EXPECT_TRUE(endsWithinAnAnnouncement());
}

TEST_F(GameModePopupCommandsTest, TheFreeSpinAnnouncementCountsWhatTheTransitionDecides) {
    struct Case {
        const char* title;
        bool direct;
        // The helpers are reached through `t`, so they have to be public: a test body belongs to a
        // class derived from the fixture, and C++ grants it protected access only through its own
        // type.
        std::function<void(GameModePopupCommandsTest&)> arrange;
        std::vector<std::string> count;  // empty: the popup shows no count
    } cases[] = {
        {"starting free spins", true,
         [](GameModePopupCommandsTest& t) { t.enter("FreeSpins", TransitionType::DirectFreeSpinPopup); }, {"10"}},
        {"a chest pick of the multiplier", false,
         [](GameModePopupCommandsTest& t) { t.pendHiddenSelection(GameModeProperty::Type::Multiplier); }, {"10"}},
        {"a chest pick of the free spins", false,
         [](GameModePopupCommandsTest& t) { t.pendHiddenSelection(GameModeProperty::Type::FreeSpinCount); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Without this the free spins entered by the first case would still be active in the chest
        // cases, which need a transition that is pending and not yet started.
        reopen();
        c.arrange(*this);
        EXPECT_FALSE(runsAtOnce(factory->createFreeSpinPopupCommand(c.direct)));
        EXPECT_EQ(popupsOf<FreeSpinStartPopup>().size(), 1u);
        // Free spins bring 10 spins, and a multiplier pick leaves that number alone, so both show
        // "10". When the chest decides the number of spins, it is not known yet and no label has a
        // text.
        EXPECT_EQ(shownTexts("txtNumberOfSpins"), c.count);
        EXPECT_TRUE(endsWithinAnAnnouncement());
    }
}

TEST_F(GameModePopupCommandsTest, ADirectAnnouncementWithoutAStartingModeHasNothingToShow) {
    // "Default" is active and no transition has started a mode, so the direct announcement finds
    // nothing to count and ends inside start().
    EXPECT_TRUE(runsAtOnce(factory->createFreeSpinPopupCommand(true)));
    EXPECT_TRUE(popupLayer->getChildren().empty());
}

TEST_F(GameModePopupCommandsTest, TheEndSummaryShowsTheModesCreditsUnlessItWonNothingOrWasEnteredDirectly) {
    struct Case {
        const char* title;
        TransitionType type;
        long long credits;
        bool popup;
        const char* totalWin;
    } cases[] = {
        {"free spins that won", TransitionType::DirectFreeSpinPopup, 2500, true, "2,500"},
        {"free spins that won nothing", TransitionType::DirectFreeSpinPopup, 0, false, ""},
        {"free spins entered directly", TransitionType::Direct, 2500, false, "2,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reopen();
        playFreeSpinsWinning(c.credits, c.type);
        // An amount none of the cases expects. It shows that the command itself writes the HUD's
        // total: 99 turns into "2,500" or into an empty text, even in the cases without a popup.
        hud->displayTotalWinAmount(99);
        const bool atOnce = runsAtOnce(factory->createGameModeEndedPopupCommand(false, hud));
        EXPECT_EQ(totalWin(), c.totalWin);
        // A summary popup holds the queue; without one the command has to end inside start().
        EXPECT_EQ(atOnce, !c.popup);
        // The case with a popup plays it to its end before the next case starts, so the layer is
        // empty again and the later counts of 0 hold.
        EXPECT_EQ(popupsOf<GameModeEndPopup>().size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(shownTexts("txtCoins"), (std::vector<std::string>{"2,500"}));
            EXPECT_TRUE(endsWithinAnAnnouncement());
        }
    }
}

TEST_F(GameModePopupCommandsTest, TheStartingSummaryReadsTheModeThatStarts) {
    // The mode is entered but not ended, so there is no ended transition to read. The flag `true`
    // makes the command take the 700 credits from the mode that has just started.
    enter("FreeSpins", TransitionType::DirectFreeSpinPopup);
    outcomes.adjustCurrentGameModeWinAmount(700);
    EXPECT_FALSE(runsAtOnce(factory->createGameModeEndedPopupCommand(true, hud)));
    EXPECT_EQ(shownTexts("txtCoins"), (std::vector<std::string>{"700"}));
    EXPECT_EQ(countSoundNamed(soundEngine.getPopupSoundNames().congratulationPopUp), 1u);
    EXPECT_TRUE(endsWithinAnAnnouncement());
}

// --- Hidden selection ----------------------------------------------------------------------

TEST_F(GameModePopupCommandsTest, WithoutAPendingHiddenSelectionThereIsNoChestPick) {
    // First nothing is pending at all, then a transition is pending that asks for another kind of
    // popup. Neither may open the chest pick.
    EXPECT_TRUE(runsAtOnce(factory->createHiddenSelectionPopupCommand()));
    pend("FreeSpins", TransitionType::DirectFreeSpinPopup);
    EXPECT_TRUE(runsAtOnce(factory->createHiddenSelectionPopupCommand()));
    EXPECT_TRUE(popupLayer->getChildren().empty());
    EXPECT_EQ(factory->createHiddenSelectionPopupCommand()->getName(), "hiddenSelectionPopupCommand");
}

TEST_F(GameModePopupCommandsTest, ThePickedChestsPrizeGoesIntoTheGameModeTheTransitionStarts) {
    pendHiddenSelection(GameModeProperty::Type::Multiplier, {2, 3, 4, 5, 6});
    EXPECT_FALSE(runsAtOnce(factory->createHiddenSelectionPopupCommand()));
    const auto popups = popupsOf<HiddenSelection>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(shownTexts("txtMessage"), (std::vector<std::string>{"Open a chest to find your win multiplier"}));
    // Chest nodes count from 1 and the prize list from 0, so index 2 belongs to chestNode3. The
    // prize is read from the popup and not assumed to be 4, which keeps the test independent of
    // how the prizes are spread over the chests. It has to be read now, while the popup still
    // exists.
    const int prize = popups.front()->getPrizeList()[2];
    // Each of the five chests has its own label, and all of them carry a text before one is
    // opened.
    EXPECT_EQ(shownTexts("txtFreeSpins").size(), 5u) << "multipliers show as X2 ... X6";
    harness.step(20);
    ASSERT_TRUE(harness.tap(harness.find("**/chestNode3/closedChest")));
    ASSERT_TRUE(harness.tap(harness.find("**/chestNode4/closedChest")));  // a second pick is ignored
    EXPECT_TRUE(journal.empty()) << "the chest opens first";
    // The last text in tree order has to be the prize of chest 3; with the prize 4 it would read
    // "X4". Had the second tap counted, chest 4's prize would be shown.
    EXPECT_EQ(shownTexts("txtFreeSpins").back(), "X" + std::to_string(prize));
    harness.stepSeconds(2);
    EXPECT_FALSE(journal.empty());
    EXPECT_TRUE(popupLayer->getChildren().empty());
    // The transition is still pending after the pick. The prize is written into the properties of
    // the game mode it will start, while its type and its list of reward values stay as they were.
    const TriggerTransition& next = manager.getPendingTriggerTransitionContainer().getNextTriggerTransition();
    EXPECT_EQ(next.gameMode->getProperties()
                  .getProperty<MultiplierProperty>(GameModeProperty::Type::Multiplier)
                  ->getValue(),
              prize);
    EXPECT_EQ(next.transitionType, TransitionType::HiddenSelectionPopup);
    EXPECT_EQ(next.rewardOptions.values, (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(GameModePopupCommandsTest, AChestPickNeedsFivePrizesOfAKindItCanAnnounce) {
    struct Case {
        GameModeProperty::Type type;
        std::vector<int> values;
        const char* message;
    } cases[] = {
        {GameModeProperty::Type::FreeSpinCount, {5, 10, 15, 20}, "The reward count should be 5"},
        {GameModeProperty::Type::FreeSpinCount, {5, 10, 15, 20, 25, 30}, "The reward count should be 5"},
        {GameModeProperty::Type::BonusGameName, {1, 2, 3, 4, 5},
         "Hidden Selection is implemented only for FreeSpinCount, Multiplier and XPMultiplier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        reopen();
        // Four values are one too few, six are one too many, and the last case has the right count
        // but a kind of reward the popup has no message for.
        pendHiddenSelection(c.type, c.values);
        auto command = factory->createHiddenSelectionPopupCommand();
        // The command is started by hand and not by a queue, so the test supplies the completion
        // callback. The error is expected from start(), since creating the command does not check
        // the reward.
        command->setCompleteCallback([] {});
        expectViolation([&] { command->start(); }, c.message);
    }
}

}  // namespace
