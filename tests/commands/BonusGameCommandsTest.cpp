/*
 * Drives the three commands that lead into or out of special game modes: the bonus game, the
 * generic transition popup and the choice of a game mode. A test first enters a mode or puts a
 * trigger transition in the manager's pending container, then runs the command in a queue, starts
 * it directly, or hands it a result. Effects are read back from the player's balances, the outcome
 * storage, the pending transition and the journal. In the journal, "start after" means the queue
 * got past the command; an empty journal means it is still waiting. The fixture stands in for the
 * choice popup by installing a presenter that stores the cards and the callback.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FactoryTestSupport.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "commands/gamemodes/BonusGameCommand.h"
#include "commands/gamemodes/GenericTransitionPopupCommand.h"
#include "commands/gamemodes/PickAGameModeCommand.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "minigames/PickAGameSelection.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinLayer.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"

namespace {

// Game modes "FreeSpins" (3 free spins), "BigSpins" (8, multiplier 3) and the bonus game modes
// "Wheel" ("WheelSpin"), "WheelLowerCase" ("wheelspin") and "Treasure" (a generic game), with a
// popup layer in the running scene. The wheel and the game-mode choice are shown by the test:
// each records what it was given and keeps its answer for the test to give.
class BonusGameCommandsTest : public CommandFactoryTest {
public:
    // The layer is added under the name of the game's popup layer, and the presenter checks that
    // this very layer arrives as the parent. The presenter captures the fixture, so it must not
    // outlive it.
    BonusGameCommandsTest() : CommandFactoryTest("levels/bonus_games.json") {
        reopen();  // the outcome storage hears of the game mode
        popupLayer = engine::Layer::create();
        scene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
        // The level's wheel is the game's own scene.
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/", ""}) {
            engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
        }
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        PickAGameSelection::setPresenter([this](engine::Node* parent, const std::vector<PickAGameCardInfo>& shown,
                                                const PickAGameSelection::ChoiceCallback& choose) {
            EXPECT_EQ(parent, popupLayer);
            cards = shown;
            chooseCard = choose;
        });
    }
    // The presenter and the localization are static state. Left in place, the presenter would call
    // into a destroyed fixture and the loaded texts would carry over to the next test.
    ~BonusGameCommandsTest() override {
        PickAGameSelection::setPresenter(nullptr);
        LocalizationHandler::reset();
    }

    // Sixteen wheel multipliers: the three given first, then 1s.
    void loadWheel(std::vector<float> first) {
        // Pads a short list and would cut a longer one to sixteen. An empty list therefore gives a
        // valid wheel of 1s, not missing data.
        first.resize(16, 1.0f);
        std::string text = R"({"BetMultipliers": [)";
        for (size_t i = 0; i < first.size(); ++i) {
            // std::to_string writes six decimals, so 1.9f goes into the JSON as 1.900000 and not
            // as the float's longer expansion.
            text += (i > 0 ? ", " : "") + std::to_string(first[i]);
        }
        // The data is stored for the current level, so a test loads it before the command starts.
        bonusGames.loadWheelSpinData(text + "]}", player.currentLevelIndex);
    }

    // Returns a reference into the container. Fetch it again after a command has updated the
    // transition instead of keeping an earlier one.
    const TriggerTransition& nextTransition() {
        return manager.getPendingTriggerTransitionContainer().getNextTriggerTransition();
    }

    // The container hands out a const reference, so the options are set on a copy that is then
    // written back. The options may repeat a name, which one test uses to exceed the number of
    // cards.
    void pendPickAGame(const std::vector<std::string>& options) {
        pend("FreeSpins", TransitionType::PickAGameModePopup);
        TriggerTransition transition = nextTransition();
        transition.gameModeOptions = std::make_shared<std::vector<std::string>>(options);
        manager.getPendingTriggerTransitionContainer().updateNextTriggerTransition(transition);
    }

    // What a generic game built of one box gives: its coins at the bet and its free spins.
    static GenericBonusGameOutput output(int64_t bet, float betMultiplier, int freeSpins) {
        // With a bet of 100, a multiplier of 2 and no free spins, this is a result of 200 coins
        // and nothing for the transition.
        BonusGameBox box;
        box.bonusReward.betMultiplier = betMultiplier;
        box.transitionReward.freeSpinCount = freeSpins;
        GenericBonusGameOutput result;
        result.applyAward(bet, box);
        return result;
    }

    // The level's wheel on the popup layer, or null.
    WheelSpinLayer* shownWheel() const {
        // Looks at direct children of the popup layer, so a wheel that has closed and left the
        // layer gives null.
        for (engine::Node* child : popupLayer->getChildren()) {
            if (auto* wheel = dynamic_cast<WheelSpinLayer*>(child)) return wheel;
        }
        return nullptr;
    }
    // Segments are numbered from 1. A missing label gives an empty string, which then fails the
    // comparison in the test instead of crashing it.
    std::string segmentText(int segment) const {
        const auto* label = dynamic_cast<const engine::ui::BitmapText*>(
            harness.find("**/value_" + std::to_string(segment) + "/text", popupLayer));
        return label != nullptr ? label->getString() : "";
    }

    engine::Layer* popupLayer = nullptr;
    std::vector<PickAGameCardInfo> cards;
    // Kept so that a test can answer later, or more than once, after the queue has stopped at the
    // command.
    PickAGameSelection::ChoiceCallback chooseCard;
    // Keyed first by the trigger tile, here 1, then by game mode name. "FreeSpins" has two
    // optional lines and "BigSpins" none, which covers the filling of unused lines.
    PickAGameModeCommand::OptionViews optionViews{
        {1,
         {{"FreeSpins", GameModeOptionViewData{"free.png", "Free Spins", "three spins", {"a", "b"}}},
          {"BigSpins", GameModeOptionViewData{"big.png", "Big Spins", "eight spins", {}}}}}};
};

TEST_F(BonusGameCommandsTest, EveryBonusGameCommandIsNamedAndNoneIsCancellable) {
    // Names are compared as exact text, including their uneven capitalisation. The null arguments
    // are enough because no command is started here.
    const struct {
        std::shared_ptr<Command> command;
        const char* name;
    } commands[] = {
        {factory->createGenericTransitionPopupCommand(nullptr), "GenericTransitionPopupCommand"},
        {factory->createBonusGameCommand(nullptr), "bonusGameCommand"},
        {factory->createPickAGameModeCommand(optionViews), "pickAGameModeCommand"},
    };
    for (const auto& entry : commands) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        EXPECT_FALSE(entry.command->isCancellable()) << entry.name;
    }
}

// --- Bonus games ---------------------------------------------------------------------------

// The wheel pays the bet times the multiplier, truncated toward zero: a multiplier that a float
// holds just below its decimal (1.9) keeps its last coin, a fraction of a coin is cut.
TEST_F(BonusGameCommandsTest, TheWheelOffersTheBetTimesEachMultiplierCutToAWholeNumber) {
    // 1.9f is really about 1.89999998, so 100 times it is just under 190 and plain truncation
    // would give 189. At a bet of 123,456,789 the raw float would lose about three coins. In
    // contrast 10 x 1.25 is exactly 12.5 and is cut to 12. The last row, 10^18, still fits in 64
    // bits but is far beyond what a float or double counts coin by coin.
    const struct Case {
        int64_t bet;
        float multiplier;
        int64_t offered;
    } cases[] = {
        {100, 1.0f, 100},
        {100, 1.9f, 190},
        {100, 3.25f, 325},
        {10, 1.25f, 12},
        {100, 1.15f, 115},
        {123'456'789, 1.9f, 234'567'899},
        {1'000'000'000'000, 1'000'000.0f, 1'000'000'000'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bet) + " x " + std::to_string(c.multiplier));
        EXPECT_EQ(BonusGameCommand::getWheelSpinRewards(c.bet, {c.multiplier}), (std::vector<int64_t>{c.offered}));
    }
}

TEST_F(BonusGameCommandsTest, TheWheelShowsThoseAmountsAndPaysTheOneItLandsOn) {
    // Bet and credits are read before the command runs, because the payout changes the balance
    // that the final check compares with.
    const int64_t bet = player.getPlayerCurrentBet();
    const int64_t credits = player.getCurrentCredits();
    // The first three segments differ from one another, so amounts shown in the wrong order are
    // noticed.
    std::vector<float> multipliers(16, 1.9f);
    multipliers[1] = 3.25f;
    multipliers[2] = 2.5f;
    loadWheel(multipliers);
    enter("Wheel");
    runInQueue(factory->createBonusGameCommand(nullptr));
    // The reference keeps the wheel alive after it removes itself from the layer; its parent and
    // its total win are read after that moment.
    const engine::RefPtr<WheelSpinLayer> wheel(shownWheel());
    ASSERT_NE(wheel.get(), nullptr);
    const std::vector<int64_t> offered = BonusGameCommand::getWheelSpinRewards(bet, multipliers);
    std::vector<std::string> shown;
    for (int segment = 1; segment <= 16; ++segment) shown.push_back(segmentText(segment));
    // The expected amounts come from whole-number fractions (19/10, 13/4, 5/2) instead of the
    // function under test, so an error in that function cannot hide here.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              (std::vector<std::string>{TextUtils::formatWithCommas(bet * 19 / 10, -1),
                                        TextUtils::formatWithCommas(bet * 13 / 4, -1),
                                        TextUtils::formatWithCommas(bet * 5 / 2, -1)}));
    EXPECT_TRUE(journal.empty()) << "the wheel is open";
    // Gives the wheel at most 3600 frames, a minute at 60 frames per second, and stops early once
    // it has left its parent.
    for (int frame = 0; frame < 3600 && wheel->getParent() != nullptr; ++frame) harness.step();
    ASSERT_EQ(wheel->getParent(), nullptr) << "the level's wheel collects by itself";
    const int64_t won = wheel->getTotalWin();
    // The landing segment is not fixed by the test, so the win is checked for membership: it must
    // be an amount on offer and also one that was visible on the wheel.
    EXPECT_NE(std::find(offered.begin(), offered.end(), won), offered.end()) << won;
    EXPECT_NE(std::find(shown.begin(), shown.end(), TextUtils::formatWithCommas(won, -1)), shown.end()) << won;
    // The balance rises by exactly the win, so it is paid once and no bet is taken. The mode's own
    // total must agree, and the queue moves on after the wheel has closed.
    EXPECT_EQ(player.getCurrentCredits(), credits + won);
    EXPECT_EQ(outcomes.getGameModeCredits("Wheel"), won);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(BonusGameCommandsTest, ABonusGameKeyDifferingOnlyByCaseGoesToTheGenericEngine) {
    // Wheel data is loaded on purpose. The failure then comes from "wheelspin" not matching
    // "WheelSpin", and not from an absent wheel.
    loadWheel({});
    enter("WheelLowerCase");
    auto command = factory->createBonusGameCommand(nullptr);
    command->setCompleteCallback([] {});
    expectViolation([&] { command->start(); }, "Genric Bonus Game json not found");
    EXPECT_EQ(shownWheel(), nullptr);
}

TEST_F(BonusGameCommandsTest, ABuiltInBonusGameWithoutItsDataStops) {
    // No loadWheel before this: entering the mode is not enough, and the command stops at start
    // instead of opening an empty wheel.
    enter("Wheel");
    auto command = factory->createBonusGameCommand(nullptr);
    command->setCompleteCallback([] {});
    expectViolation([&] { command->start(); }, "Bonus game WheelSpin json is empty or wrongly formatted.");
}

TEST_F(BonusGameCommandsTest, AGameThatPaysGemsOnlyLeavesTheCreditsAndTheModesWinAtNothing) {
    enter("Wheel");
    const int64_t credits = player.getCurrentCredits();
    const int64_t gems = player.getCurrentGems();
    auto command = factory->createBonusGameCommand(nullptr);
    int calls = 0;
    command->setCompleteCallback([&] { ++calls; });
    // Hands over the result directly, coins first and gems second, without showing a game. Zero
    // coins must still complete the command once, or its queue would wait forever.
    command->onBonusGameFinished(0, 5);
    EXPECT_EQ(player.getCurrentCredits(), credits);
    EXPECT_EQ(player.getCurrentGems(), gems + 5);
    EXPECT_EQ(outcomes.getGameModeCredits("Wheel"), 0);
    EXPECT_EQ(calls, 1);
}

// --- Generic transitions -------------------------------------------------------------------

TEST_F(BonusGameCommandsTest, WithoutAGenericTransitionNextTheQueueGoesOnAtOnce) {
    runInQueue(factory->createGenericTransitionPopupCommand(nullptr));
    EXPECT_EQ(journal, (Journal{"start after"})) << "nothing pending";
    pend("FreeSpins", TransitionType::Direct);
    // The first queue has already journalled "start after". Without clearing, the second check
    // would see both runs.
    journal.clear();
    CommandQueue other;
    // This local queue holds the sole reference to its commands, so the journal also records the
    // end of the second one.
    other.push(factory->createGenericTransitionPopupCommand(nullptr));
    other.push(instant("after", journal));
    other.start();
    EXPECT_EQ(journal, (Journal{"start after", "gone after"})) << "another kind of transition";
}

TEST_F(BonusGameCommandsTest, AGenericTransitionResultOfNoCoinsStillSetsTheWinAndTheNextGameMode) {
    pend("FreeSpins", TransitionType::GenericTransitionPopup);
    // Gives the mode an earlier win of 700, so that a result of 0 shows the value is replaced and
    // not added to or skipped.
    outcomes.setBonusGameResults(700);  // what the mode had won
    const int64_t credits = player.getCurrentCredits();
    auto command = factory->createGenericTransitionPopupCommand(nullptr);
    int calls = 0;
    command->setCompleteCallback([&] { ++calls; });
    // Zero coins and seven free spins: the spins alone make the transition reward valid.
    command->processGenericTransitionResult(output(player.getPlayerCurrentBet(), 0.0f, 7), nextTransition());
    EXPECT_EQ(player.getCurrentCredits(), credits);
    EXPECT_EQ(outcomes.getGameModeCredits(GameMode::getDefaultGameModeName()), 0);
    const TriggerTransition& next = nextTransition();
    EXPECT_EQ(next.transitionType, TransitionType::GenericTransitionPopup);
    EXPECT_EQ(next.gameMode->getName(), "FreeSpins");
    // The level configures "FreeSpins" with 3 spins, so a 7 here proves that the reward overrides
    // the configured count for the coming mode.
    EXPECT_EQ(next.gameMode->getProperties()
                  .getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount)
                  ->getValue(),
              7);
    EXPECT_EQ(calls, 1);
}

TEST_F(BonusGameCommandsTest, AGenericTransitionResultWithoutATransitionRewardStops) {
    pend("FreeSpins", TransitionType::GenericTransitionPopup);
    auto command = factory->createGenericTransitionPopupCommand(nullptr);
    command->setCompleteCallback([] {});
    // The mirror case: 200 coins but no free spins. Coins alone do not tell the next mode what to
    // grant, so the command refuses the result.
    expectViolation([&] { command->processGenericTransitionResult(output(100, 2.0f, 0), nextTransition()); },
                    "Generic transition reward is not valid.");
}

// --- Picking a game mode -------------------------------------------------------------------

TEST_F(BonusGameCommandsTest, ThePickedCardBecomesTheNextTransitionsGameMode) {
    // The order of the options is the order of the cards, and the index given to the callback
    // refers to it.
    pendPickAGame({"FreeSpins", "BigSpins"});
    runInQueue(factory->createPickAGameModeCommand(optionViews));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].gameModeNameToDisplay, "Free Spins");
    EXPECT_EQ(cards[0].imageName, "free.png");
    EXPECT_EQ(cards[0].subtitle, "three spins");
    EXPECT_EQ(cards[0].freeSpinCount, 3);
    EXPECT_EQ(cards[0].multiplier, 1) << "no multiplier property";
    // Two lines were supplied for three text fields, and the unused one stays empty.
    EXPECT_EQ((std::vector<std::string>{cards[0].optionalText1, cards[0].optionalText2, cards[0].optionalText3}),
              (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(cards[1].freeSpinCount, 8);
    EXPECT_EQ(cards[1].multiplier, 3);
    EXPECT_TRUE(journal.empty()) << "waiting for the choice";

    // Index 1 is the second card. The choice replaces the mode of the pending transition but keeps
    // its type, and the queue goes on within this call.
    chooseCard(1);
    EXPECT_EQ(nextTransition().gameMode->getName(), "BigSpins");
    EXPECT_EQ(nextTransition().transitionType, TransitionType::PickAGameModePopup);
    EXPECT_TRUE(nextTransition().genericTransitionJson.empty());
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(BonusGameCommandsTest, AChoiceOutsideTheCardsStops) {
    pendPickAGame({"FreeSpins", "BigSpins"});
    runInQueue(factory->createPickAGameModeCommand(optionViews));
    // With two cards the valid indices are 0 and 1, so this tries the first value past the end and
    // the one below the start.
    expectViolation([&] { chooseCard(2); }, "Invalid game mode option chosen");
    expectViolation([&] { chooseCard(-1); }, "Invalid game mode option chosen");
}

TEST_F(BonusGameCommandsTest, APickAGameChoiceNeedsTheViewsOfItsTileAndOfEveryOfferedMode) {
    // Each row breaks one rule while two modes are offered: views for tile 2 but not tile 1, a
    // view for "FreeSpins" but not "BigSpins", and four text lines where three fit. In the last
    // row both modes have a view, so the line count is what fails.
    const struct {
        const char* title;
        PickAGameModeCommand::OptionViews views;
        const char* message;
    } cases[] = {
        {"no views for the tile", {{2, {}}}, "GameModeOptions data is not defined for the trigger tile"},
        {"no view for a mode",
         {{1, {{"FreeSpins", GameModeOptionViewData{}}}}},
         "View data is not defined for the game mode in the game mode options of a trigger"},
        {"too many option lines",
         {{1, {{"FreeSpins", GameModeOptionViewData{"", "", "", {"1", "2", "3", "4"}}}, {"BigSpins", {}}}}},
         "At most 3 game mode data optional text lines can be specified"},
    };
    pendPickAGame({"FreeSpins", "BigSpins"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto command = factory->createPickAGameModeCommand(c.views);
        command->setCompleteCallback([] {});
        // The views are checked at start and not when the command is created, so a bad table goes
        // unnoticed until the trigger comes up.
        expectViolation([&] { command->start(); }, c.message);
    }
}

TEST_F(BonusGameCommandsTest, AChoiceThatCannotBeShownKeepsTheTransitionAndLetsTheQueueGoOn) {
    // Removes the recording presenter, which would accept any number of cards, so that the five
    // options reach the regular popup.
    PickAGameSelection::setPresenter(nullptr);
    // The popup holds at most four cards.
    pendPickAGame({"FreeSpins", "BigSpins", "FreeSpins", "BigSpins", "FreeSpins"});
    runInQueue(factory->createPickAGameModeCommand(optionViews));
    EXPECT_EQ(journal, (Journal{"start after"}));
    // The mode that was pending before the failed choice is still there, so the game can continue
    // with it.
    EXPECT_EQ(nextTransition().gameMode->getName(), "FreeSpins");
}

TEST_F(BonusGameCommandsTest, WithoutAPickAGameTransitionNextTheQueueGoesOnAtOnce) {
    pend("FreeSpins", TransitionType::Direct);
    runInQueue(factory->createPickAGameModeCommand(optionViews));
    EXPECT_EQ(journal, (Journal{"start after"}));
    // The views are valid here, so the absence of cards comes from the type of the transition
    // alone.
    EXPECT_TRUE(cards.empty());
}

}  // namespace
