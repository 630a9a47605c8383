/*
 * Opens the two pick games on the test scene through their handlers and checks which nodes the
 * road is offered to tap at each stage. A test asks for the pickable nodes, taps one through the
 * harness, then asks again, since a list shows only the moment it was taken. Payouts arrive
 * through the callback given when a game is opened.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Touchables.h"
#include "engine/base/RefPtr.h"
#include "minigames/cardflip/DuziZeviBonusGame.h"
#include "minigames/cardflip/DuziZeviCardNode.h"
#include "minigames/cardflip/DuziZeviGameHandler.h"
#include "minigames/pickanobject/BonusGamePickAnObject.h"
#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"
#include "tests/minigames/MiniGameLayerTest.h"

namespace {

using slothost::isPickGame;
using slothost::pickablesOf;

// Covers both handlers because the one fixture opens either game.
void removeMiniGameSearchPaths() {
    BonusGamePickAnObjectHandler::removeSearchPath();
    DuziZeviGameHandler::removeSearchPath();
}

// The pick games opened on the game's own scenes as the bonus command opens them; what the road
// would pick is tapped through the harness's touch entry.
class TouchablesTest : public MiniGameLayerTest {
protected:
    TouchablesTest() : MiniGameLayerTest(&removeMiniGameSearchPaths) {}

    std::vector<std::string> names(const std::vector<engine::Node*>& nodes) {
        std::vector<std::string> result;
        for (const engine::Node* node : nodes) result.push_back(node->getName());
        return result;
    }
};

TEST_F(TouchablesTest, TheObjectsArePickableInTheirOrderUntilOneIsPicked) {
    int64_t paid = -1;
    engine::RefPtr<BonusGamePickAnObject> layer = BonusGamePickAnObjectHandler::showBonusGame(
        scene, 1000, [&paid](int64_t coins, int64_t) { paid = coins; }, 2, {1, 2, 3, 4, 5});
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_TRUE(isPickGame(layer.get()));
    EXPECT_FALSE(isPickGame(scene));
    EXPECT_TRUE(pickablesOf(scene).empty());

    const std::vector<engine::Node*> objects = pickablesOf(layer.get());
    EXPECT_EQ(names(objects), (std::vector<std::string>{"m_objectBtn1", "m_objectBtn2", "m_objectBtn3",
                                                        "m_objectBtn4", "m_objectBtn5"}));
    ASSERT_EQ(objects.size(), 5u);
    // Index 2 is the third object, so the payout is compared with the prize at that same index
    // further down.
    harness.tap(objects[2]);
    EXPECT_TRUE(pickablesOf(layer.get()).empty()) << "a second pick would do nothing";
    // Lets the game run on to its payout; had the callback not run by then, paid would still be
    // -1.
    harness.step(600);
    EXPECT_EQ(paid, layer->getPrizes()[2]);
}

// Turned cards are no longer offered; a decisive pair offers none until the next deal, or for good
// once the game pays.
TEST_F(TouchablesTest, TheFaceDownCardsArePickableWhileTheDealWaitsForACard) {
    // -1 stands for not paid yet: the frame loop below runs on while it is negative.
    int64_t paid = -1;
    engine::RefPtr<DuziZeviBonusGame> layer = DuziZeviGameHandler::showDuziZeviBonusGame(
        scene, 1000, [&paid](int64_t coins, int64_t) { paid = coins; }, 2, {});
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_TRUE(isPickGame(layer.get()));
    ASSERT_EQ(pickablesOf(layer.get()).size(), static_cast<size_t>(DuziZeviBonusGame::kCardCount));

    int picks = 0;
    // The bound on picks ends the loop even if no pair ever locks the selection.
    while (!layer->isSelectionLocked() && picks < DuziZeviBonusGame::kCardCount) {
        const std::vector<engine::Node*> cards = pickablesOf(layer.get());
        ASSERT_EQ(cards.size(), static_cast<size_t>(DuziZeviBonusGame::kCardCount - picks));
        harness.tap(cards.front());
        ++picks;
        // Earlier picks took the cards before it, so the first pick turns card 0, the second card
        // 1, and so on.
        EXPECT_TRUE(layer->getCard(picks - 1)->isTurned()) << "the first face-down card is the first offered";
    }
    ASSERT_TRUE(layer->isSelectionLocked()) << "twelve cards hold a pair";
    EXPECT_TRUE(pickablesOf(layer.get()).empty());

    // Played to its end by first picks alone, the game pays once and offers nothing more.
    for (int frame = 0; frame < 60 * 120 && paid < 0; ++frame) {
        harness.step();
        // Asked anew after each step, since the list is empty while no card can be taken and fills
        // again with the next deal.
        const std::vector<engine::Node*> cards = pickablesOf(layer.get());
        if (!cards.empty()) harness.tap(cards.front());
    }
    EXPECT_GT(paid, 0);
    EXPECT_TRUE(pickablesOf(layer.get()).empty());
}

TEST_F(TouchablesTest, AHiddenGameOffersNoPick) {
    engine::RefPtr<BonusGamePickAnObject> layer = BonusGamePickAnObjectHandler::showBonusGame(
        scene, 1000, [](int64_t, int64_t) {}, 2, {1, 2, 3, 4, 5});
    ASSERT_NE(layer.get(), nullptr);
    // Hidden before any pick, so only its visibility can empty the list.
    layer->setVisible(false);
    EXPECT_TRUE(pickablesOf(layer.get()).empty());
}

}  // namespace
