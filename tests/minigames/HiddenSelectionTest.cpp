/*
 * Plays the five-chest pick the way a player would and checks what it shows and what it reports. A
 * test opens the popup through `show`, taps a chest through `open` and steps frames until the
 * popup has left; the callback appends the prize to `picked`, which is then compared with the deal
 * read from `getPrizeList`. The prize is reported only after the popup has left, so frames must be
 * stepped between a tap and a check of `picked`.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MiniGameLayerTest.h"
#include "engine/base/Random.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "minigames/HiddenSelection.h"

namespace {

// The base destructor calls its function pointer without a test for null, so a fixture with no
// folder to drop still has to pass a function.
void keepSearchPaths() {}

// The chest pick on the game's own scene: it appears within 17 frames and leaves within 30.
class HiddenSelectionTest : public MiniGameLayerTest {
protected:
    HiddenSelectionTest() : MiniGameLayerTest(&keepSearchPaths) {
        engine::FileUtils::getInstance()->addSearchPath("gfx/CSB/");
    }
    ~HiddenSelectionTest() override { engine::Random::reset(); }

    HiddenSelection* show(const std::vector<int>& prizes, bool freeSpins) {
        HiddenSelection::displayHiddenSelection(scene, "Pick one", freeSpins, prizes,
                                                [this](int prize) { picked.push_back(prize); });
        // Twenty frames cover the 17 of the entrance, so the chests can be tapped on return.
        harness.step(20);
        return shown();
    }
    HiddenSelection* shown() {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<HiddenSelection*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
    std::string text(const std::string& path) { return harness.findAs<engine::ui::BitmapText>("**/" + path)->getString(); }
    void open(int chest) {
        ASSERT_TRUE(harness.tap(harness.find("**/chestNode" + std::to_string(chest) + "/closedChest")));
    }

    std::vector<int> picked;
};

TEST_F(HiddenSelectionTest, TheOpenedChestsPrizeIsReportedOnceAfterThePopupHasLeft) {
    engine::Random::seed(7);
    HiddenSelection* popup = show({5, 10, 15, 20, 1500}, true);
    ASSERT_NE(popup, nullptr);
    const std::vector<int> dealt = popup->getPrizeList();
    std::vector<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{5, 10, 15, 20, 1500}));
    // Chest nodes count from 1 while the list counts from 0: with 1500 at index 3, `big` is 4 and
    // names chestNode4.
    const int big = static_cast<int>(std::find(dealt.begin(), dealt.end(), 1500) - dealt.begin()) + 1;
    EXPECT_EQ(text("chestNode" + std::to_string(big) + "/disabled/txtNumFreeSpins"), "1,500");

    open(big);
    open(big == 1 ? 2 : 1);  // ignored: a chest is open already
    EXPECT_EQ(text("chestOpenAnimation/chest/txtNumFreeSpins"), "1,500");
    EXPECT_TRUE(picked.empty()) << "reported after the popup has left";
    harness.step(40);
    EXPECT_EQ(picked, (std::vector<int>{1500}));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(HiddenSelectionTest, ThePrizesAreDealtAnewForEveryShowing) {
    std::vector<std::vector<int>> deals;
    for (int showing = 0; showing < 4; ++showing) {
        HiddenSelection* popup = show({1, 2, 3, 4, 5}, true);
        ASSERT_NE(popup, nullptr);
        deals.push_back(popup->getPrizeList());
        open(1);
        harness.step(40);
    }
    // A new deal may happen to repeat an earlier one, so one that differs from the first is
    // enough.
    EXPECT_TRUE(std::any_of(deals.begin(), deals.end(), [&](const auto& deal) { return deal != deals.front(); }));
    for (size_t i = 0; i < deals.size(); ++i) {
        EXPECT_EQ(picked[i], deals[i][0]) << "the first chest's prize";
    }
}

TEST_F(HiddenSelectionTest, MultiplierPrizesShowAsMultipliersAndComeBackAsNumbers) {
    // Five equal prizes make the outcome independent of the deal: whichever lands in chest 2 is a
    // 3.
    HiddenSelection* popup = show({3, 3, 3, 3, 3}, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text("chestNode2/disabled/txtFreeSpins"), "X3");
    EXPECT_FALSE(harness.find("**/chestNode2/disabled/txtNumFreeSpins")->isVisible());
    open(2);
    EXPECT_EQ(text("chestOpenAnimation/chest/txtFreeSpins"), "X3");
    harness.step(40);
    EXPECT_EQ(picked, (std::vector<int>{3}));
}

TEST_F(HiddenSelectionTest, OnlyAPickEndsIt) {
    ASSERT_NE(show({1, 2, 3, 4, 5}, true), nullptr);
    harness.pressBack();
    // Sixty frames is twice the time the popup takes to leave, so one closed by the back key would
    // be gone by now.
    harness.step(60);
    EXPECT_NE(shown(), nullptr);
    EXPECT_TRUE(picked.empty());
    open(5);
    harness.step(40);
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(HiddenSelectionTest, ItNeedsExactlyFivePrizes) {
    engine::testing::expectViolation(
        [&] { HiddenSelection::displayHiddenSelection(scene, "Pick one", true, {1, 2, 3, 4}, [](int) {}); },
        "prizeList should contain 5 elements.");
}

}  // namespace
