#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/BundledSettingsPath.h"
#include "../support/SpinnerStateFixture.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commonui/LocalizationHandler.h"
#include "engine/services/FileUtils.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"

namespace {

constexpr int64_t kBet = 100;  // a reward of r pays r x 10

// Five reels of three rows, two lines (middle, top). A pays along lines (five of a kind carries
// jackpot 1), S anywhere, G only at reel 2 row 1; three Z win a jackpot
// and no credits.
class GameOutcomeStorageTest : public spin_support::SpinnerStateTest {
protected:
    GameOutcomeStorageTest() {
        open({{pinned::lineTile("A", 1, {PayTableRowByCount{5, 50, 1}, PayTableRowByCount{3, 10, 0}}),
               pinned::plainTile("B", 2), pinned::plainTile("C", 3),
               pinned::scatterTile("S", 4, {PayTableRowByCount{3, 20, 0}}),
               pinned::preciseTile("G", 5, {PayTableRowPrecise{2, 1, 30, 0}}),
               pinned::lineTile("Z", 6, {PayTableRowByCount{3, 0, 1}})},
              {3, 3, 3, 3, 3},
              {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}}});
        LocalizationHandler::setVariableToken("__val");
        storage.setCurrentGameMode(std::make_shared<GameMode>("Default"));
    }
    ~GameOutcomeStorageTest() override { LocalizationHandler::reset(); }

    // Starts a spin, evaluates the written grid and records its wins as the spinner does.
    void spinOn(const std::vector<std::string>& rows) {
        storage.spinIsStarting(kBet);
        pin(rows);
        WinManager& wins = container().getWinManager();
        wins.reset();
        wins.calculate(container().getSlotGrid(), 1.0f, kBet);
        if (wins.isWinOccurred()) storage.addWin(wins.getWinData());
    }
    void loadTexts() {
        const std::string path = harness.writablePath();
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(
            path + "Texts_en.json",
            R"({"MESSAGE_GAME_PAYS_2": "__val1 __val2 pay __val3", "MESSAGE_GAME_PAYS_3": "__val1 __val2 x__val3 pay __val4",)"
            R"( "MESSAGE_GAME_PAYS_JACKPOT": " and the jackpot"})"));
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile(path, "Texts");
    }

    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    PlayerTypeManager playerTypes{player};
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelManager levels{parser, ProgressionMechanic::Nonlinear};
    RTPManager rtp{playerTypes, player, levels};
    GameOutcomeStorage storage{rtp, container()};
};

TEST_F(GameOutcomeStorageTest, FiveOfAKindIsAskedOfNarrowAndWideLevelsAlike) {
    spinOn({"B B C B C", "A A A A A", "C B B C B"});
    for (const auto& [reels, asked] : {std::pair{3, 5}, {4, 5}, {5, 5}, {12, 10}}) {
        storage.levelSelected(BigWinDataPerRtp(), reels);
        EXPECT_EQ(storage.getFivePlusOfKind().getNumberOfKind(), asked) << reels;
        EXPECT_TRUE(storage.getFivePlusOfKind().isOccurred() == (asked == 5)) << reels;
    }
    EXPECT_FALSE(storage.isFivePlusOfKindOccurred(6));
    // A scatter win over five reels is no "of a kind".
    spinOn({"S B C B S", "B C S C B", "C B C S C"});
    storage.levelSelected(BigWinDataPerRtp(), 5);
    EXPECT_FALSE(storage.getFivePlusOfKind().isOccurred());
}

TEST_F(GameOutcomeStorageTest, TiersFollowTheRatioOfPaidCreditsToTheBet) {
    playerTypes.setPlayerType(PlayerType::CASINO);
    BigWinData regular;
    regular.setBigWinData(0.5f, 1.0f, 4.0f);
    BigWinData high;
    high.setBigWinData(2.0f, 3.0f, 4.0f);
    storage.levelSelected(BigWinDataPerRtp(regular, high), 5);
    // A x3 on the middle line pays 100 credits: ratio 1, exactly the mega threshold.
    spinOn({"B B C B C", "A A A B C", "C B B C B"});
    EXPECT_FLOAT_EQ(storage.getCurrentSpinWinToBetRatio(), 1.0f);
    EXPECT_TRUE(storage.isBigWinOccurred());
    EXPECT_FALSE(storage.isMegaWinOccurred());
    EXPECT_TRUE(storage.isAnyOfBigWinsOccurred());
    // A casual player is judged by the high-RTP thresholds.
    playerTypes.setPlayerType(PlayerType::CASUAL);
    EXPECT_FALSE(storage.isAnyOfBigWinsOccurred());
    EXPECT_FLOAT_EQ(storage.getBigWinDataForPlayer().bigWin, 2.0f);

    storage.levelSelected(BigWinDataPerRtp(), 5);
    EXPECT_FALSE(storage.isAnyOfBigWinsOccurred());
}

TEST_F(GameOutcomeStorageTest, CreditsPerModeAddUpAndRestartOnReentry) {
    spinOn({"B B C B C", "A A A B C", "C B B C B"});
    spinOn({"A A A C C", "A A A B C", "C B B C B"});
    EXPECT_EQ(storage.getGameModeCredits("Default"), 300);
    storage.adjustCurrentGameModeWinAmount(50);
    EXPECT_EQ(storage.getGameModeCredits("Default"), 350);
    expectViolation([&] { storage.adjustCurrentGameModeWinAmount(-351); },
                    "m_gameModeCredits for current game mode is negative after adjusting");

    storage.setCurrentGameMode(std::make_shared<GameMode>("Bonus"));
    storage.setBonusGameResults(700);
    EXPECT_EQ(storage.getGameModeCredits("Bonus"), 700);
    EXPECT_NE(storage.getGameModeCredits("Default"), 0);
    storage.setCurrentGameMode(std::make_shared<GameMode>("Default"));
    EXPECT_EQ(storage.getGameModeCredits("Default"), 0);

    expectViolation([&] { (void)storage.getGameModeCredits("FreeSpins"); },
                    "GameMode doesn't exist in m_gameModeCredits map.");
    expectViolation([&] { storage.setCurrentGameMode(nullptr); }, "Setting current game mode to a null_ptr");
    expectViolation([&] { storage.spinIsEnded(); }, "spinIsEnded() not yet implemented for GameOutcomeStorage");
}

TEST_F(GameOutcomeStorageTest, ACascadeCountsItsJackpotOnceAcrossEvaluations) {
    // First evaluation: three Z win jackpot 1 (1,000 credits) beside A x3 on the top line (100).
    storage.spinIsStarting(kBet);
    WinManager& wins = container().getWinManager();
    wins.reset();
    pin({"A A A C C", "Z Z Z B C", "C B B C B"});
    wins.calculate(container().getSlotGrid(), 1.0f, kBet);
    storage.addWin(wins.getWinData());
    ASSERT_EQ(wins.getJackpotWonAmount(), 1000);
    // The refill wins A x3 on the middle line only; the spin's jackpot record stays.
    pin({"B B C B C", "A A A B C", "C B B C B"});
    wins.calculate(container().getSlotGrid(), 1.0f, kBet);
    storage.addWin(wins.getWinData());
    EXPECT_EQ(storage.getGameModeCredits("Default"), 100 + 1000 + 100);
    // The next spin's jackpot is new again.
    spinOn({"A A A C C", "Z Z Z B C", "C B B C B"});
    EXPECT_EQ(storage.getGameModeCredits("Default"), 1200 + 1100);
}

TEST_F(GameOutcomeStorageTest, UnpaidWinsAddNothingButKeepTheirLine) {
    // Z pays nothing on the middle line (id 0): its jackpot is not live. A pays on the top line (id 1).
    jackpotProvider.eligible = false;
    spinOn({"A A A C C", "Z Z Z B C", "C B B C B"});
    std::vector<int> rewards;
    for (const WinData& win : container().getWinManager().getWinData()) rewards.push_back(win.reward);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(std::count(rewards.begin(), rewards.end(), 0), 1);
    std::vector<int> lines = storage.getWonWinlineIds();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{0, 1}));
    EXPECT_EQ(storage.getGameModeCredits("Default"), 100);
    EXPECT_FLOAT_EQ(storage.getCurrentSpinWinToBetRatio(), 1.0f);

    // Alone, an unpaid win adds nothing, whatever credits it carries.
    storage.spinIsStarting(kBet);
    WinData unpaid;
    unpaid.winAmount = 500;
    unpaid.reward = 0;
    unpaid.winlineId = 1;
    storage.addWin({unpaid});
    EXPECT_FLOAT_EQ(storage.getCurrentSpinWinToBetRatio(), 0.0f);
    EXPECT_EQ(storage.getGameModeCredits("Default"), 100);
}

TEST_F(GameOutcomeStorageTest, WinTexts) {
    loadTexts();
    // A x5 on the middle line (reward 50, 500 credits) and its jackpot.
    spinOn({"B B C B C", "A A A A A", "C B B C B"});
    EXPECT_EQ(storage.getTextMessageForWin(0), "5 A pay 500 and the jackpot");
    expectViolation([&] { (void)storage.getTextMessageForWin(-1); }, "winIndex must not be negative");

    WinData multiplied = container().getWinManager().getWinData().front();
    multiplied.multiplier = 2;
    multiplied.winAmount = 1234567;
    multiplied.tileCount = 3;
    EXPECT_EQ(storage.getLocalizedWinText(multiplied), "5 A x2 pay 1,234,567");
    EXPECT_EQ(storage.getLocalizedJackpotText(multiplied), "");

    // The win at an exact place has no tile to name: no text rather than a stop.
    spinOn({"B B C B C", "C B G C B", "C B B C B"});
    ASSERT_FALSE(container().getWinManager().getWinData().empty());
    EXPECT_EQ(storage.getTextMessageForWin(0), "");

    spinOn({"B B C B C", "C B C C B", "C B B C B"});
    EXPECT_EQ(storage.getTextMessageForWin(0), "");
    // Nor has a win of a group of tiles.
    WinData group;
    group.groupName = "LOW";
    group.reward = 5;
    group.winAmount = 50;
    group.tileCount = 3;
    EXPECT_EQ(storage.getLocalizedWinText(group), "");
}

}  // namespace
