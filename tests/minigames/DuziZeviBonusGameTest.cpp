/*
 * Plays the card-flip bonus through its layer: taps buttons, steps the clock frame by frame and
 * compares labels, sounds and payments. The fixture opens the game through DuziZeviGameHandler and
 * records each payment in a list. Since the deal is shuffled, tests look up where a value landed
 * before they tap it. A pair of -1 deals the next level, a pair of 0 lets play go on, and a pair
 * of any other value locks the board, reveals the deal, counts up the win, pays and removes the
 * layer. Expected times are converted to frames, so checks fall on the exact frame of a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameLayerTest.h"
#include "commonui/TextUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/cardflip/DuziZeviBonusGame.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"
#include "minigames/cardflip/DuziZeviCardNode.h"
#include "minigames/cardflip/DuziZeviGameHandler.h"

namespace {

using Payment = std::pair<int64_t, int64_t>;
using Game = DuziZeviBonusGame;

// Frames of 1/60 s in a duration of the game.
int frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

// The card-flip layer opened as the bonus command opens it, with every payment it reports
// recorded. The deal is random; the tests read the dealt values from the cards and turn the ones
// they need.
class DuziZeviBonusGameTest : public MiniGameLayerTest {
protected:
    DuziZeviBonusGameTest() : MiniGameLayerTest(&DuziZeviGameHandler::removeSearchPath) {}

    // A closed layer goes first: its last reference takes the sheet's frames with it.
    Game* open(int64_t bet, const DuziZeviData& data = {}) {
        // Resetting first is essential. A plain assignment would build the new layer before
        // releasing the old one, and that release would then remove the sprite frames the new
        // layer is using.
        layer.reset();
        // Payments are counted per opened game, so a test may open several in a row.
        payments.clear();
        layer = DuziZeviGameHandler::showDuziZeviBonusGame(
            scene, bet, [this](int64_t coins, int64_t gems) { payments.emplace_back(coins, gems); }, 2, data);
        return layer.get();
    }
    // Takes the first child of the layer as the root of the loaded scene, and gives null when the
    // layer has no children. The layer itself must be open.
    engine::Node* root() { return layer->getChildren().empty() ? nullptr : layer->getChildren().front(); }
    engine::ui::Button* button(int index) {
        // Button names are numbered from 0, so the index of a button is also the index of its
        // card.
        return harness.findAs<engine::ui::Button>("bg/ButtonCard" + std::to_string(index), root());
    }
    std::string goal() { return harness.findAs<engine::ui::Text>("bg/BmpLblGoal", root())->getString(); }
    engine::ui::BitmapText* winLabel() { return harness.findAs<engine::ui::BitmapText>("bg/BmpLblBonus", root()); }
    // Values come in card order and not sorted, so a position in the list can be used as a button
    // index.
    std::vector<int32_t> dealt() {
        std::vector<int32_t> values;
        for (int i = 0; i < Game::kCardCount; ++i) {
            values.push_back(layer->getCard(i)->getBonusValue());
        }
        return values;
    }
    // The buttons whose cards hold `value`, in button order.
    std::vector<int> buttonsOf(int32_t value) {
        // Empty when the value was not dealt. Callers that take element 0 directly rely on the
        // open level containing that value.
        std::vector<int> found;
        const std::vector<int32_t> values = dealt();
        for (int i = 0; i < Game::kCardCount; ++i) {
            if (values[static_cast<size_t>(i)] == value) {
                found.push_back(i);
            }
        }
        return found;
    }
    // Turns the first two cards of `value`; the second decides the deal.
    void turnPairOf(int32_t value) {
        const std::vector<int> buttons = buttonsOf(value);
        // A failed ASSERT leaves only this helper. The calling test runs on and fails at its later
        // checks too.
        ASSERT_GE(buttons.size(), 2u) << "no pair of " << value;
        harness.tap(button(buttons[0]));
        harness.tap(button(buttons[1]));
    }
    // The backend's record of the first play of `soundName`.
    engine::testing::RecordingAudioBackend::Call firstOpen(const std::string& soundName) {
        // Calls are scanned in recording order, which makes the first match the earliest play. The
        // recording spans all games opened in a test.
        for (const auto& call : harness.audio().calls()) {
            if (isOpenOf(call, soundName)) {
                return call;
            }
        }
        // ADD_FAILURE marks the test as failed without stopping it, so a blank record has to be
        // returned.
        ADD_FAILURE() << soundName << " never played";
        return {};
    }
    // Matches on the audio id, which ties the operation to one particular play of a sound and not
    // to its file.
    bool happened(const std::string& op, int audioId) {
        const auto& calls = harness.audio().calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const auto& call) { return call.op == op && call.audioId == audioId; });
    }

    // Keeps the layer alive after the game has taken itself out of the scene, so its total and
    // parent can still be read. Resetting it drops the last reference.
    engine::RefPtr<Game> layer;
    std::vector<Payment> payments;
};

// Takes a copy, so the caller's values stay in deal order. Sorting removes the shuffle and lets a
// deal be compared with the ordered list of its level.
std::vector<int32_t> sorted(std::vector<int32_t> values) {
    std::sort(values.begin(), values.end());
    return values;
}

TEST_F(DuziZeviBonusGameTest, TheFirstDealShowsTheBuiltInLevelOneFaceDownUnderItsGoal) {
    ASSERT_NE(open(1000), nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(goal(), "Level 1: Win 2x to 5x Credits!");
    // The whole level is on the board, so the built-in first level has exactly twelve values.
    // Empty data selects the built-in levels.
    EXPECT_EQ(sorted(dealt()), DuziZeviBonusGameSimulator::levelValues(1, {}));
    for (int i = 0; i < Game::kCardCount; ++i) {
        const DuziZeviCardNode* card = layer->getCard(i);
        // Cards are children of their buttons, which is why the old ones must leave when a new
        // level is dealt.
        EXPECT_EQ(card->getParent(), button(i));
        EXPECT_FALSE(card->isTurned());
        EXPECT_TRUE(card->getBackSprite()->isVisible());
        EXPECT_FALSE(card->getFaceSprite()->isVisible());
        // The face shows the higher-win picture or "x" and the multiplier.
        ASSERT_EQ(card->getFaceSprite()->getChildren().size(), 1u);
        engine::Node* shown = card->getFaceSprite()->getChildren().front();
        if (card->getBonusValue() < 0) {
            EXPECT_NE(dynamic_cast<engine::Sprite*>(shown), nullptr);
        } else {
            auto* label = dynamic_cast<engine::Label*>(shown);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "x" + std::to_string(card->getBonusValue()));
        }
    }
    EXPECT_FALSE(winLabel()->isVisible());
    EXPECT_TRUE(firstOpen(Game::kMusic).loop);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(harness.softAssertions().empty()) << harness.softAssertions().front();
}

TEST_F(DuziZeviBonusGameTest, OnlyTheEndOfATouchTurnsAFaceDownCard) {
    ASSERT_NE(open(1000), nullptr);
    // One card of the value is enough here. Turning a single card decides nothing, so the board
    // has to stay unlocked to the end of the test.
    const int first = buttonsOf(2)[0];
    DuziZeviCardNode* card = layer->getCard(first);
    const engine::Size size = button(first)->getContentSize();
    // Touches are given in world coordinates, so the middle of the button is converted from its
    // own space.
    const engine::Vec2 centre = button(first)->toWorldSpace({size.width / 2, size.height / 2});

    // Began and moved do nothing; released outside the button the touch is cancelled.
    harness.touchDown(1, centre);
    harness.touchMove(1, centre + engine::Vec2(3, 3));
    EXPECT_FALSE(card->isTurned());
    // The point lies outside the button, so this release cancels the touch.
    harness.touchUp(1, {5, 5});
    EXPECT_FALSE(card->isTurned());
    EXPECT_EQ(opens(Game::kNoWinSound), 0u);

    harness.tap(button(first));
    // The card counts as turned from the tap on, before the flip has been drawn, so a second tap
    // during the flip has nothing left to turn.
    EXPECT_TRUE(card->isTurned());
    EXPECT_EQ(opens(Game::kNoWinSound), 1u);
    // A flip has two halves of kFlipSeconds, the back closing and the face opening. One extra
    // frame lets the second half finish.
    harness.step(frames(2 * DuziZeviCardNode::kFlipSeconds) + 1);
    EXPECT_TRUE(card->getFaceSprite()->isVisible());
    EXPECT_FALSE(card->getBackSprite()->isVisible());

    // A face-up card does nothing when tapped again.
    harness.tap(button(first));
    // The count stays at 1, so the second tap was ignored and did not merely repeat the same
    // result.
    EXPECT_EQ(opens(Game::kNoWinSound), 1u);
    EXPECT_TRUE(card->getFaceSprite()->isVisible());
    EXPECT_FALSE(layer->isSelectionLocked());
}

TEST_F(DuziZeviBonusGameTest, HigherWinPairsDealTheNextLevelsAfterTheirPauseAndTheLastLevelPays) {
    ASSERT_NE(open(1000), nullptr);
    const struct {
        int level;
        const char* goal;
    } levels[] = {{2, "Level 2: Win 3x to 10x Credits!"}, {3, "Level 3: Win 6x to 15x Credits!"}};
    for (const auto& next : levels) {
        SCOPED_TRACE(next.goal);
        // Sounds accumulate over both passes, so the new play is measured against the count before
        // the pair.
        const size_t higherWins = opens(Game::kHigherWinSound);
        const DuziZeviCardNode* oldCard = layer->getCard(0);
        turnPairOf(-1);
        EXPECT_EQ(opens(Game::kHigherWinSound), higherWins + 1);
        EXPECT_TRUE(layer->isSelectionLocked());

        // Locked: another card stays face down.
        const int other = buttonsOf(2).empty() ? buttonsOf(3)[0] : buttonsOf(2)[0];
        harness.tap(button(other));
        EXPECT_FALSE(layer->getCard(other)->isTurned());

        // The delay of 0.7 s is 42 frames. After 41 the old level must still be in place, and the
        // next single step has to bring the new one.
        harness.step(frames(Game::kDecisionDelaySeconds) - 1);
        EXPECT_EQ(layer->getCardFlipLevel(), next.level - 1);
        EXPECT_EQ(layer->getCard(0), oldCard);
        harness.step();
        EXPECT_EQ(layer->getCardFlipLevel(), next.level);
        EXPECT_EQ(goal(), next.goal);
        EXPECT_NE(layer->getCard(0), oldCard);
        EXPECT_EQ(sorted(dealt()), DuziZeviBonusGameSimulator::levelValues(next.level, {}));
        EXPECT_FALSE(layer->isSelectionLocked());
        for (int i = 0; i < Game::kCardCount; ++i) {
            EXPECT_FALSE(layer->getCard(i)->isTurned());
            EXPECT_EQ(layer->getCard(i)->getParent(), button(i));
        }
        const auto& children = button(0)->getChildren();
        // Counts by type because a button may have children other than its card.
        EXPECT_EQ(std::count_if(children.begin(), children.end(),
                                [](engine::Node* child) { return dynamic_cast<DuziZeviCardNode*>(child) != nullptr; }),
                  1)
            << "the old card is gone from its button";
    }
    // The last level has no higher-win card, in keeping with the rule that such a pair needs a
    // level to move to.
    EXPECT_TRUE(buttonsOf(-1).empty());
    turnPairOf(15);
    // The whole ending takes about 5.8 s: 0.7 s pause, 2.0 s reveal, 40 frames of counting, 0.5 s
    // pause, 1.8 s of pulses and 0.1 s of rest. Eight seconds covers it. The payment is 15 times
    // the bet of 1000.
    harness.stepSeconds(8.0);
    EXPECT_EQ(payments, (std::vector<Payment>{{15000, 0}}));
    EXPECT_TRUE(harness.softAssertions().empty()) << harness.softAssertions().front();
}

TEST_F(DuziZeviBonusGameTest, AZeroPairWinsNothingAndPlayGoesOn) {
    const DuziZeviData data{{{0, 0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}}};
    ASSERT_NE(open(100, data), nullptr);
    // The goal starts at 2x: zeros win nothing and are left out of the range.
    EXPECT_EQ(goal(), "Level 1: Win 2x to 6x Credits!");
    turnPairOf(0);
    // Each of the two zeros plays the no-win sound, the one that completes the pair included.
    EXPECT_EQ(opens(Game::kNoWinSound), 2u);
    EXPECT_FALSE(layer->isSelectionLocked());
    // Waits past the decision delay to show that the zero pair scheduled nothing.
    harness.step(frames(Game::kDecisionDelaySeconds) + 1);
    EXPECT_EQ(layer->getCardFlipLevel(), 1);

    turnPairOf(6);
    EXPECT_EQ(opens(Game::kNumbersWinSound), 1u);
    harness.stepSeconds(8.0);
    EXPECT_EQ(payments, (std::vector<Payment>{{600, 0}}));
}

TEST_F(DuziZeviBonusGameTest, ALevelOfMoreThanTwelveValuesShowsTwelveOfThem) {
    const DuziZeviData data{{{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10}}};
    ASSERT_NE(open(100, data), nullptr);
    // The range comes from the whole level and not from the deal. The 10 may be among the four
    // values left out, and the goal still names it.
    EXPECT_EQ(goal(), "Level 1: Win 1x to 10x Credits!");
    std::vector<int32_t> rest = data.levels[0];
    for (int32_t value : dealt()) {
        auto it = std::find(rest.begin(), rest.end(), value);
        ASSERT_NE(it, rest.end()) << value << " was not in the level, or was shown twice";
        // Removes one occurrence per card, so a value shown more often than the level holds it is
        // caught. Sixteen values less twelve cards leave four.
        rest.erase(it);
    }
    EXPECT_EQ(rest.size(), 4u);
}

TEST_F(DuziZeviBonusGameTest, AMultiplierPairRevealsTheDealCountsTheWinUpAndPaysOnceBeforeTheLayerGoes) {
    ASSERT_NE(open(1000), nullptr);
    // Read before the pair is turned, for the check further down that only these two cards pulse.
    const std::vector<int> fives = buttonsOf(5);
    turnPairOf(5);
    EXPECT_EQ(opens(Game::kNumbersWinSound), 1u);
    EXPECT_TRUE(layer->isSelectionLocked());

    // 0.7 s: the rest of the deal turns and the pair pulses.
    harness.step(frames(Game::kDecisionDelaySeconds) - 1);
    EXPECT_FALSE(layer->getCard(buttonsOf(4)[0])->isTurned());
    harness.step();
    for (int i = 0; i < Game::kCardCount; ++i) {
        EXPECT_TRUE(layer->getCard(i)->isTurned()) << i;
        // The pulse is the one action running on the faces of the pair; the other faces must have
        // come to rest.
        const bool inPair = i == fives[0] || i == fives[1];
        EXPECT_EQ(layer->getCard(i)->getFaceSprite()->getNumberOfRunningActions(), inPair ? 1u : 0u) << i;
    }
    harness.tap(button(0));
    // The total of 2 comes from the pair itself: the first five played the no-win sound and the
    // second the numbers-win sound. The tap adds neither.
    EXPECT_EQ(opens(Game::kNumbersWinSound) + opens(Game::kNoWinSound), 2u) << "the lock is never cleared";

    // 2.0 s later the count starts on an empty label, with the counter sound looping.
    harness.step(frames(Game::kRevealSeconds));
    EXPECT_TRUE(winLabel()->isVisible());
    EXPECT_EQ(winLabel()->getString(), "");
    EXPECT_FALSE(layer->getCard(0)->isVisible());
    EXPECT_FALSE(harness.find("bg/BmpLblGoal", root())->isVisible());
    EXPECT_FALSE(harness.find("bg/bonusgame1_text", root())->isVisible());
    // Copied from the record, because the id is needed later to see that this very play was
    // stopped.
    const auto counter = firstOpen(Game::kCounterStartSound);
    EXPECT_TRUE(counter.loop);

    std::vector<std::string> shown;
    for (int frame = 0; frame < 40; ++frame) {
        harness.step();
        shown.push_back(winLabel()->getString());
    }
    std::vector<std::string> expected;
    for (int64_t step = 1; step <= 40; ++step) {
        // The win is 5 x 1000 = 5000. A fortieth of it is 125, so the label reads 125 after one
        // frame, 250 after two and 5,000 after forty.
        expected.push_back(TextUtils::formatWithCommas(step * 125, -1));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.back(), "5,000");
    EXPECT_TRUE(happened("stop", counter.audioId));
    EXPECT_EQ(opens(Game::kCounterFinishSound), 1u);

    // 0.5 s, three pulses of 0.6 s, 0.1 s: then the payment, once.
    harness.step(frames(Game::kCountEndPauseSeconds) - 1);
    EXPECT_FLOAT_EQ(winLabel()->getScale(), 1.0f);
    harness.step();
    EXPECT_GT(winLabel()->getScale(), 1.0f) << "the pulses begin";
    // Starts with the resting scale, so the first pulse frame has a neighbour to be compared with.
    std::vector<float> scales = {1.0f, winLabel()->getScale()};
    // Pulses and rest last 1.9 s, or 114 frames. One has already run and the loop runs 112 more,
    // which leaves the payment to the single step that follows it.
    for (int frame = 1; frame < frames(3 * 0.6 + 0.1) - 1; ++frame) {
        harness.step();
        scales.push_back(winLabel()->getScale());
    }
    std::vector<float> peaks;
    for (size_t i = 1; i + 1 < scales.size(); ++i) {
        // A peak is larger than both its neighbours, so each pulse adds one entry however many
        // frames it takes to rise and fall.
        if (scales[i] > scales[i - 1] && scales[i] > scales[i + 1]) {
            peaks.push_back(scales[i]);
        }
    }
    EXPECT_EQ(peaks, (std::vector<float>{1.2f, 1.2f, 1.2f}));
    EXPECT_FLOAT_EQ(scales.back(), 1.0f) << "the last 0.1 s rests";
    EXPECT_TRUE(payments.empty());
    harness.step();
    EXPECT_EQ(payments, (std::vector<Payment>{{5000, 0}}));
    EXPECT_EQ(layer->getParent(), nullptr);
    // Readable after the layer has left the scene, because the fixture still holds a reference.
    EXPECT_EQ(layer->getTotalWin(), 5000);

    // The music is released with the layer, and the sheet's frames with its last reference.
    const int music = firstOpen(Game::kMusic).audioId;
    EXPECT_TRUE(happened("stop", music));
    const auto& calls = harness.audio().calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const auto& call) {
        return call.op == "uncache" && call.file == firstOpen(Game::kMusic).file;
    }));
    // The frames are still cached although the layer has gone from the scene; only the reset below
    // releases them.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrame("bonusgame1_01.png"), nullptr);
    layer.reset();
    // Another 200 frames give a leftover timer the chance to pay a second time.
    harness.step(200);
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrame("bonusgame1_01.png"), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrame(DuziZeviCardNode::kHigherWinFrame), nullptr);
}

TEST_F(DuziZeviBonusGameTest, EveryWinCountsOneStepAFrameAndEndsOnTheTotal) {
    // Worked steps: 4000 / 40 is 100 a frame for 40 frames. 30 / 40 is 0 in whole coins, so the
    // step is raised to 1 and takes 30 frames. 2002 / 40 is 50, which gives 2000 after 40 frames,
    // and the 41st would reach 2050 and is cut to 2,002.
    const struct {
        const char* what;
        int64_t bet;
        int32_t multiplier;
        size_t frames;
        std::vector<std::string> firstAndLast;
    } cases[] = {
        {"a fortieth per frame", 1000, 4, 40, {"100", "4,000"}},
        // Below 40 coins a fortieth is 0 coins: one coin a frame still reaches the total.
        {"30 coins", 10, 3, 30, {"1", "30"}},
        // The last step passes the total; the label stops on the total.
        {"a step past the total", 1001, 2, 41, {"50", "2,002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(c.bet), nullptr);
        turnPairOf(c.multiplier);
        harness.step(frames(Game::kDecisionDelaySeconds + Game::kRevealSeconds));
        ASSERT_TRUE(winLabel()->isVisible());
        std::vector<std::string> shown;
        // The sound record covers all cases, so the end of this count is seen as a change from the
        // current number.
        const size_t finishes = opens(Game::kCounterFinishSound);
        // The limit of 200 frames ends the loop if the finishing sound does not come. The body
        // runs at least once, so front and back below have an element.
        while (opens(Game::kCounterFinishSound) == finishes && shown.size() < 200) {
            harness.step();
            shown.push_back(winLabel()->getString());
        }
        EXPECT_EQ(shown.size(), c.frames);
        EXPECT_EQ((std::vector<std::string>{shown.front(), shown.back()}), c.firstAndLast);
        // Pause, pulses and rest take 2.4 s together, so the payment has arrived after 3 s.
        harness.stepSeconds(3.0);
        EXPECT_EQ(payments, (std::vector<Payment>{{c.bet * c.multiplier, 0}}));
    }
}

TEST_F(DuziZeviBonusGameTest, TouchesBelowTheLayerAreSwallowedAndUnplayableDataOrAMissingSceneMakesNoLayer) {
    int taps = 0;
    addButtonBelow(taps);
    ASSERT_NE(open(1000), nullptr);
    // The point is away from the card buttons. The touch is reported as handled while the button
    // below counts no tap, so the layer itself took it.
    EXPECT_TRUE(harness.tapAt({5, 5}));
    EXPECT_EQ(taps, 0);
    layer->removeFromParent(true);

    // The first has eleven values, one short of the board. The second ends on a level with a pair
    // of -1 and nowhere to go. Creation has to refuse both by returning null.
    const std::vector<DuziZeviData> unplayable = {
        DuziZeviData{{{2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}}},
        DuziZeviData{{{-1, -1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}}},
    };
    for (const DuziZeviData& data : unplayable) {
        EXPECT_EQ(Game::createWithCallback([](int64_t, int64_t) {}, 1000, data), nullptr);
    }

    // Without the bonus's folder on the search paths there is no scene to show.
    DuziZeviGameHandler::removeSearchPath();
    // Empty data opened a game at the start of this test, so the missing folder is the only reason
    // for null here.
    EXPECT_EQ(Game::createWithCallback([](int64_t, int64_t) {}, 1000, {}), nullptr);
}

}  // namespace
