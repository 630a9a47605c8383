/*
 * Opens the pick-an-object bonus layer, reads its prizes from the labels, clicks an object and
 * follows the timeline until the layer pays and removes itself. Prizes are the bet times each
 * multiplier, shuffled, and object k shows and pays entry k - 1. The click fixes the prize; the
 * payment comes later, after the reveal, the closing frames and a delay.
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
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "minigames/pickanobject/BonusGamePickAnObject.h"
#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"

namespace {

using Payment = std::pair<int64_t, int64_t>;

// The pick layer opened as the bonus command opens it, with every payment it reports recorded.
class BonusGamePickAnObjectTest : public MiniGameLayerTest {
protected:
    BonusGamePickAnObjectTest() : MiniGameLayerTest(&BonusGamePickAnObjectHandler::removeSearchPath) {}

    BonusGamePickAnObject* open(int64_t bet, const std::vector<float>& multipliers) {
        // With an empty multiplier list the layer uses its built-in prizes.
        layer = BonusGamePickAnObjectHandler::showBonusGame(
            scene, bet, [this](int64_t coins, int64_t gems) { payments.emplace_back(coins, gems); }, 2,
            multipliers);
        return layer.get();
    }
    engine::ui::Button* button(int k) {
        // Objects are numbered from 1 to 5, in both the node's name and the button's.
        return harness.findAs<engine::ui::Button>(
            "bg/panel/object" + std::to_string(k) + "Node/m_objectBtn" + std::to_string(k), root());
    }
    std::string label(int k) {
        auto* text = harness.findAs<engine::ui::BitmapText>("bg/panel/object" + std::to_string(k) +
                                                                "Node/labelNode/rewardLabel" + std::to_string(k),
                                                            root());
        // A missing label gives a text that no prize can equal, so the test fails with a readable
        // message instead of reading through null.
        return text != nullptr ? text->getString() : "<missing>";
    }
    engine::Node* root() { return layer->getChildren().empty() ? nullptr : layer->getChildren().front(); }
    // Steps until the timeline has reached `frame`; fails after `limit` frames.
    int stepUntilFrame(int frame, int limit) {
        // The number of steps is returned so that callers can demand a minimum, which tells a
        // timeline that plays its frames from one that jumps.
        for (int steps = 1; steps <= limit; ++steps) {
            harness.step();
            if (layer->getTimeline()->getCurrentFrame() >= frame) {
                return steps;
            }
        }
        ADD_FAILURE() << "frame " << frame << " not reached";
        return -1;
    }

    // The layer removes itself from the scene when it pays; this reference keeps it alive so that
    // getParent() can still be asked.
    engine::RefPtr<BonusGamePickAnObject> layer;
    std::vector<Payment> payments;
};

TEST_F(BonusGamePickAnObjectTest, TheBuiltInPrizesAreDealtShuffledAndThePickPaysTheAmountOnItsLabel) {
    ASSERT_NE(open(1000, {}), nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    std::vector<std::string> labels;
    for (int k = 1; k <= 5; ++k) {
        labels.push_back(label(k));
    }
    std::vector<std::string> sorted = labels;
    // Shorter texts sort first, because plain text order would put "10,000" before "2,000".
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    EXPECT_EQ(sorted, (std::vector<std::string>{"2,000", "4,000", "6,000", "8,000", "10,000"}));
    EXPECT_EQ(opens(BonusGamePickAnObject::kMusic), 1u);

    // The idle loop stays within frames 0 to 40.
    for (int i = 0; i < 100; ++i) {
        harness.step();
        ASSERT_LE(layer->getTimeline()->getCurrentFrame(), 40);
    }

    EXPECT_TRUE(harness.tap(button(3)));
    EXPECT_EQ(opens(BonusGamePickAnObject::kWinSound), 1u);
    const int64_t prize = layer->getWonPrize();
    // Object 3 is labels[2], so the prize must match the label read before the click.
    EXPECT_EQ(TextUtils::formatWithCommas(prize, -1), labels[2]);
    harness.step();
    // One step after the click the timeline has left the idle loop for the start of the reveal,
    // near frame 170.
    EXPECT_GE(layer->getTimeline()->getCurrentFrame(), 170);
    EXPECT_LE(layer->getTimeline()->getCurrentFrame(), 172);
    EXPECT_GT(stepUntilFrame(221, 60), 45);  // the reveal, then the closing frames
    EXPECT_GT(stepUntilFrame(227, 10), 4);

    // A second click, on the same or another object, changes nothing.
    harness.tap(button(3));
    harness.tap(button(1));
    EXPECT_EQ(opens(BonusGamePickAnObject::kWinSound), 1u);
    EXPECT_EQ(layer->getWonPrize(), prize);

    // More than fifty frames have passed since the click, so the delay can't run from there: it
    // starts with the end of the closing frames. A tenth of a second before its end nothing is
    // paid, a tenth after it the payment is in.
    harness.stepSeconds(BonusGamePickAnObject::kCloseDelaySeconds - 0.1);
    EXPECT_TRUE(payments.empty());
    harness.stepSeconds(0.2);
    EXPECT_EQ(payments, (std::vector<Payment>{{prize, 0}}));
    EXPECT_EQ(layer->getParent(), nullptr);
    const std::vector<std::string> ops = harness.audio().ops();
    EXPECT_NE(std::find(ops.begin(), ops.end(), "uncache"), ops.end());  // the music is released
    // Stepping on shows that the payment isn't repeated.
    harness.step(200);
    EXPECT_EQ(payments.size(), 1u);
}

TEST_F(BonusGamePickAnObjectTest, PrizesUseTheBetAsAFloatAndOnlyTheFirstFiveDealtAreShown) {
    const struct {
        const char* what;
        int64_t bet;
        std::vector<float> multipliers;
    } cases[] = {
        {"333 x 1.5 truncates 499.5", 333, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
        {"more than five multipliers", 100, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        payments.clear();
        ASSERT_NE(open(c.bet, c.multipliers), nullptr);
        ASSERT_EQ(layer->getPrizes().size(), c.multipliers.size());
        for (int k = 1; k <= 5; ++k) {
            // Plain digits match the labels here because each prize is below 1,000 and has no
            // comma.
            EXPECT_EQ(label(k), std::to_string(layer->getPrizes()[k - 1]));
        }
        EXPECT_TRUE(harness.tap(button(5)));
        harness.stepSeconds(4.0);
        // All eight prizes stay in the list after the shuffle, but object 5 pays entry 4, the last
        // one shown.
        EXPECT_EQ(payments, (std::vector<Payment>{{layer->getPrizes()[4], 0}}));
        EXPECT_EQ(layer->getParent(), nullptr);
    }
}

TEST_F(BonusGamePickAnObjectTest, TouchesBelowTheLayerAreSwallowedAndFewerThanFivePrizesMakeNoLayer) {
    int taps = 0;
    addButtonBelow(taps);
    ASSERT_NE(open(1000, {}), nullptr);
    // The tap is taken by the layer although no object lies there, and the button below counts
    // nothing.
    EXPECT_TRUE(harness.tapAt({5, 5}));
    EXPECT_EQ(taps, 0);
    layer->removeFromParent(true);

    // There are five objects to fill, so four multipliers yield null and a caller has to check the
    // result.
    EXPECT_EQ(BonusGamePickAnObject::createWithCallback([](int64_t, int64_t) {}, {1, 2, 3, 4}), nullptr);
}

}  // namespace
