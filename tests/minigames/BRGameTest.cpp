/*
 * Plays the black-and-red gamble through its real buttons and watches the amount, the history of
 * cards, the sounds and the results it reports. A test opens the layer, stakes on a button that
 * the card on the table makes right or wrong, and steps frames until the game waits again or has
 * reported. Results are net of the opening amount: a win is the current amount less that amount, a
 * loss is minus that amount. The seed source, the deck's generator and the Java part are
 * process-wide, so the fixture sets them up and puts them back around each test.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/ScreenSizes.h"
#include "MiniGameLayerTest.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/ui/BitmapText.h"
#include "minigames/blackred/BRGame.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/blackred/BRGameSimulator.h"
#include "minigames/blackred/Card.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"

namespace {

// The gamble on its own scene over a running scene, its deck shuffled from a fixed device seed;
// every result it reports is kept, and the crash-report lines are recorded.
class BRGameTest : public MiniGameLayerTest {
protected:
    // Members are initialised before this body runs, so javaPart already exists when it is
    // installed. The reset follows the seed source, so the first deck in each test is shuffled
    // from the same constant.
    explicit BRGameTest(const engine::Size& frameSize = {2048, 1152})
        : MiniGameLayerTest(&BRGameHandler::removeSearchPath, frameSize) {
        platform::JavaPart::install(javaPart);
        engine::Random::setDeviceSeedSource([] { return 20270101u; });
        BRGameSimulator::resetGenerator();
        BRGameHandler::addSearchPath(1);
    }
    ~BRGameTest() override {
        BRGameSimulator::resetGenerator();
        engine::Random::setDeviceSeedSource(nullptr);
        platform::JavaPart::install(nullptr);
    }

    // The new layer is returned but not stored: callers assign it to `game`, which card(),
    // colour() and stake() read. The callback writes into this fixture's results.
    BRGame* open(int64_t amount, bool fallback = false) {
        BRGame* game = BRGameHandler::showBlackRedBonusGame(scene, amount, fallback,
                                                            [this](int64_t change) { results.push_back(change); });
        EXPECT_NE(game, nullptr);
        harness.step();
        return game;
    }
    Card* card() const { return game->getCurrentCard(); }
    // The colour button that wins on the card on the table, or loses.
    std::string colour(bool right) const {
        // The two flags are compared, which covers all four cases: a red card with right = true
        // gives btnRed, and so does a black card with right = false, where red loses.
        const bool red = card()->getCardColor() == Card::kRed;
        return red == right ? "btnRed" : "btnBlack";
    }
    // A failed ASSERT leaves just this helper; the test that called it runs on.
    void tap(const std::string& button) { ASSERT_TRUE(harness.tap(harness.find("**/" + button))); }
    // A stake, then frames until the next card waits or the result has come; the frames it took.
    int stake(const std::string& button) {
        // The count is taken before the tap, so a result reported during the tap itself also ends
        // the wait, and results of earlier stakes don't.
        const size_t reported = results.size();
        tap(button);
        for (int frame = 1; frame <= 240; ++frame) {
            harness.step();
            // A won stake ends when touches are enabled for the next card, a lost one when its
            // result arrives. The tap must have disabled touches by the first frame, or this would
            // return 1 at once.
            if (game->isTouchEnabled() || results.size() > reported) {
                return frame;
            }
        }
        ADD_FAILURE() << "the stake on " << button << " never ended";
        return -1;
    }
    // Right colours until the card on the table is of `kind`.
    void winUntilKind(int kind) {
        // Each card passed over is won and doubles the amount, so callers read the amount
        // afterwards. Even 52 doublings of 100 give about 4.5e17, which still fits in 64 bits.
        for (int dealt = 0; dealt < Card::kDeckSize && card()->getCardKind() != kind; ++dealt) {
            stake(colour(true));
        }
        ASSERT_EQ(card()->getCardKind(), kind);
    }
    std::string amountText() { return harness.findAs<engine::ui::BitmapText>("**/txtWinAmount")->getString(); }
    size_t crashLines(const std::string& line) const {
        size_t count = 0;
        // Lines count only when equal as a whole, so the amount at the end of a line is checked
        // too.
        for (const std::string& sent : javaPart->crashLogLines()) {
            count += sent == line ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    BRGame* game = nullptr;
    std::vector<int64_t> results;
};

TEST_F(BRGameTest, TheFifthCardComesFirstAndTheWholeDeckBeforeAnyComesAgain) {
    game = open(100);
    const std::vector<int> deck = game->getDeck();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 52u);
    std::vector<int> dealt{card()->getCardNumber()};
    // After n right stakes the card on the table is deck[(4 + n) % 52]: n = 47 gives 51, n = 48
    // wraps to 0 and n = 52 is back at 4.
    for (int stakeNumber = 1; stakeNumber <= 52; ++stakeNumber) {
        stake(colour(true));
        dealt.push_back(card()->getCardNumber());
    }
    EXPECT_EQ(dealt[0], deck[4]);
    EXPECT_EQ(dealt[47], deck[51]);
    EXPECT_EQ(dealt[48], deck[0]) << "the 49th card";
    EXPECT_EQ(std::set<int>(dealt.begin(), dealt.begin() + 52).size(), 52u);
    EXPECT_EQ(dealt[52], deck[4]) << "the deck is never shuffled again";
    // Right guesses report nothing; a result comes when the player takes the win, closes or loses.
    EXPECT_TRUE(results.empty());
}

TEST_F(BRGameTest, ColoursDoubleSuitsQuadrupleAndAWrongGuessLoses) {
    // The last case has the right colour but the wrong suit: a suit stake needs the exact suit and
    // pays nothing for a black card of the other kind.
    const struct Case {
        const char* label;
        int kind;  // 1 clubs, 2 spades, 3 diamonds, 4 hearts
        const char* button;
        int multiplier;
    } cases[] = {
        {"red on a diamond", 3, "btnRed", 2},
        {"red on a heart", 4, "btnRed", 2},
        {"heart on a heart", 4, "btnHeart", 4},
        {"spade on a club", 1, "btnSpade", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game = open(100);
        winUntilKind(c.kind);
        const int64_t before = game->getCurrentAmount();
        // The wins on the way to the wanted kind played this sound too, so the check is on the
        // difference.
        const size_t winSounds = opens(BRGame::kWinSound);
        tap(c.button);
        harness.step(40);  // the card has turned; a won one flies off a little later
        EXPECT_EQ(game->getMultiplier(), c.multiplier);
        if (c.multiplier > 0) {
            EXPECT_EQ(game->getCurrentAmount(), before * c.multiplier);
            EXPECT_TRUE(harness.find("**/nodeSelectedMode")->isVisible());
            EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtXn")->getString(), "X" + std::to_string(c.multiplier));
            EXPECT_EQ(opens(BRGame::kWinSound), winSounds + 1) << "on the frame event of the win";
        } else {
            // An absolute count works here because just one case in the table loses.
            EXPECT_EQ(opens(BRGame::kFailSound), 1u);
            EXPECT_EQ(opens(BRGame::kWinSound), winSounds);
        }
        game->removeFromParent(true);
        results.clear();
    }
}

TEST_F(BRGameTest, ThreeRightColoursOnAHundredAreTakenAsSevenHundred) {
    game = open(100);
    for (int right = 0; right < 3; ++right) {
        stake(colour(true));

    }
    // The amount runs 100, 200, 400, 800; the result is 800 less the opening 100.
    EXPECT_EQ(game->getCurrentAmount(), 800);
    EXPECT_EQ(amountText(), "800");
    tap("collectButton");
    // The result is there right after the tap, with no frame stepped in between.
    EXPECT_EQ(results, std::vector<int64_t>{700});
    EXPECT_EQ(crashLines("BRGame::touchCallback::m_btnTakeWin::700"), 1u);
    EXPECT_NE(game->getParent(), nullptr) << "the owner removes the layer";
}

TEST_F(BRGameTest, TakingOrClosingBeforeAnyStakeReportsNothingWon) {
    const struct {
        const char* label;
        bool back;
        const char* button;
    } cases[] = {{"take", false, "collectButton"}, {"close", false, "btnClose"}, {"back key", true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        results.clear();
        game = open(100);
        if (c.back) {
            harness.pressBack();
        } else {
            tap(c.button);
        }
        harness.step(60);
        // Nothing was staked, so the amount is still 100 and the net result 0. Comparing the whole
        // list also shows that the 60 frames bring no second report.
        EXPECT_EQ(results, std::vector<int64_t>{0});
        game->removeFromParent(true);
    }
}

TEST_F(BRGameTest, ALossWithoutFallbackReportsTheLostStakeOnceHalfASecondAfterTheFlip) {
    game = open(100);
    stake(colour(true));
    tap(colour(false));
    harness.pressBack();  // the card turns: nothing closes now
    int frames = 0;
    // Waiting for the fail sound finds the end of the flip without fixing its length; the limit of
    // 60 frames keeps the loop from hanging.
    while (opens(BRGame::kFailSound) == 0 && frames < 60) {
        harness.step();
        ++frames;
    }
    ASSERT_EQ(opens(BRGame::kFailSound), 1u);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(amountText(), "200") << "the amount that was staked";
    // Half a second is 30 frames at sixty a second: after 28 nothing may have come, after 31 the
    // result must be there.
    harness.step(28);
    EXPECT_TRUE(results.empty());
    harness.step(3);
    // The stake had grown to 200, but the reported loss is the opening 100.
    EXPECT_EQ(results, std::vector<int64_t>{-100});
    // The game is over but its layer is still in the scene, so a late back key must not add a
    // second result.
    harness.pressBack();
    harness.step(60);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(crashLines("BRGame::finishedFlipAction::loss::nofallback"), 1u);
}

TEST_F(BRGameTest, AFallbackLossIsReportedAtOnceAndTheGameGoesOnFromTheStakeUntilASecondLoss) {
    game = open(100, true);
    stake(colour(true));
    stake(colour(false));
    // stake() returns at the first frame with a new result, and here that is the fallback report.
    // The layer stays, with touches off, until continueGame() is called.
    EXPECT_EQ(results, std::vector<int64_t>{-100});
    EXPECT_NE(game->getParent(), nullptr);
    EXPECT_FALSE(game->isTouchEnabled());
    const std::vector<Card*> history = game->getFaceCardList();

    game->continueGame();
    // Continuing uses up the fallback, so the next loss takes the path that ends the game.
    EXPECT_FALSE(game->isFallback());
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_EQ(game->getCurrentAmount(), 200);
    ASSERT_EQ(game->getFaceCardList().size(), history.size() + 1);
    // The list can hold null entries from here on, so code that walks it has to check for them.
    EXPECT_EQ(game->getFaceCardList().back(), nullptr) << "an empty place for the lost card";
    // The deck was dealt from index 4: deck[4] was won, deck[5] lost, and the game goes on with
    // deck[6].
    EXPECT_EQ(card()->getCardNumber(), game->getDeck()[6]);

    stake(colour(false));
    // The extra frames would show a third report if the second loss sent more than one.
    harness.step(40);
    EXPECT_EQ(results, (std::vector<int64_t>{-100, -100}));
}

TEST_F(BRGameTest, TheHistoryKeepsTheLastFourCards) {
    game = open(100);
    for (int right = 0; right < 6; ++right) {
        stake(colour(true));
    }
    harness.step(150);  // the oldest ones have shrunk away
    EXPECT_EQ(game->getFaceCardList().size(), 4u);
    size_t cardsShown = 0;
    // Counting the cards among the parent's children shows that the older ones have left the scene
    // as well as the list.
    for (engine::Node* child : card()->getParent()->getChildren()) {
        cardsShown += dynamic_cast<Card*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(cardsShown, 5u) << "four in the history and the one on the table";
}

TEST_F(BRGameTest, DoublingStopsAtTheTopOfTheSixtyFourBitRange) {
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
    // This is 2^62, the smallest amount whose double, 2^63, is one past the largest 64-bit value.
    // It must stop at the top and not wrap to a negative number.
    game = open(kTop / 2 + 1);
    stake(colour(true));
    EXPECT_EQ(game->getCurrentAmount(), kTop);
    EXPECT_EQ(amountText(), "9,223,372,036,854,775,807");
    stake(colour(true));
    EXPECT_EQ(game->getCurrentAmount(), kTop);
    tap("collectButton");
    // The net result is taken from the capped amount: 2^63 - 1 less 2^62 is 2^62 - 1.
    EXPECT_EQ(results, std::vector<int64_t>{kTop - (kTop / 2 + 1)});
    EXPECT_EQ(BRGameSimulator::multiplyAmount(kTop / 3, 4), kTop);
    // Negative amounts are capped in the same way at the bottom of the range.
    EXPECT_EQ(BRGameSimulator::multiplyAmount(-(kTop / 3), 4), std::numeric_limits<int64_t>::min());
}

TEST_F(BRGameTest, ItsSearchPathsGoWithEveryPathThatNamesItsFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The handler didn't add this path, but its text contains BRGameResources, and removal goes by
    // that text.
    files->addSearchPath("downloads/OldBRGameResourcesCopy/");
    BRGameHandler::addSearchPath(1);
    EXPECT_TRUE(BRGameHandler::m_searchPathsInnitialized);
    BRGameHandler::removeSearchPath();
    EXPECT_FALSE(BRGameHandler::m_searchPathsInnitialized);
    for (const std::string& path : files->getSearchPaths()) {
        EXPECT_EQ(path.find("BRGameResources"), std::string::npos) << path;
    }
    EXPECT_FALSE(files->getSearchPaths().empty()) << "the others stay";
}

TEST_F(BRGameTest, TheMultiplierSplashPopsUpShrinksAndGoes) {
    BRGameHandler::showXAnimation(4, scene);
    engine::Node* splash = harness.find("DoubleWinAnimation");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("DoubleWinAnimation/txtXn")->getString(), "X4");
    // The splash starts at scale 0, reaches about 1.2 after 12 frames and 0.8 after 24, and is
    // gone after 50.
    EXPECT_FLOAT_EQ(splash->getScale(), 0.0f);
    harness.step(12);
    EXPECT_NEAR(splash->getScale(), 1.2f, 0.02f);
    harness.step(12);
    EXPECT_NEAR(splash->getScale(), 0.8f, 0.02f);
    harness.step(26);
    // The splash is looked up by name again, because the pointer from before may no longer be
    // valid once it has left the scene.
    EXPECT_EQ(harness.find("DoubleWinAnimation"), nullptr);
}

// The gamble on every screen: its panels shrink to a screen narrower than they are.
class BRGameOnScreenTest : public BRGameTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // GetParam() is static, so it can be read while the bases are still being constructed.
    BRGameOnScreenTest() : BRGameTest(GetParam()) {}
};

TEST_P(BRGameOnScreenTest, ThePanelsFitTheScreensWidthAndTheCardLiesOnTheTable) {
    game = open(100);
    const float visible = engine::Director::getInstance()->getVisibleSize().width;
    // A visible width of 1024 gives 0.5; from 2048 upwards the panels keep their full size.
    const float scale = std::min(1.0f, visible / 2048.0f);
    EXPECT_FLOAT_EQ(harness.find("**/topPanel")->getScale(), scale);
    EXPECT_FLOAT_EQ(harness.find("**/bottomPanel")->getScale(), scale);
    EXPECT_EQ(card()->getPosition(), engine::Vec2(1024, 600));
    // stake() returns -1 when the stake didn't end, so a positive number means that the round
    // finished on this screen.
    EXPECT_EQ(stake(colour(true)) > 0, true);
    EXPECT_EQ(game->getCurrentAmount(), 200);
}

INSTANTIATE_TEST_SUITE_P(Screens, BRGameOnScreenTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
