/*
 * Checks which slots WeightedRandomSelector draws, how often, and when it has nothing left to
 * give. The fixture seeds BonusRandom with a fixed number before a test and resets it afterwards,
 * so the draws repeat from run to run. Selectors are built from a list of weights through a
 * helper, or from the box elements of a grid. The tests ask hasSelectableEntry around the draws,
 * because a draw with nothing selectable is a contract violation.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "boxes/BoxScenes.h"
#include "hud/HudScenes.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/WeightedRandomSelector.h"
#include "engine/testing/ContractAssertions.h"

namespace {

class WeightedRandomSelectorTest : public engine::testing::ContractTest {
protected:
    void SetUp() override {
        // The base class encloses the seeding: its set-up runs first here and its tear-down runs
        // last below.
        ContractTest::SetUp();
        BonusRandom::seed(12345);
    }
    void TearDown() override {
        BonusRandom::reset();
        ContractTest::TearDown();
    }

    // One slot per weight, with its reselection switch.
    WeightedRandomSelector selector(const std::vector<int32_t>& weights, std::vector<bool> reselectable) {
        // The slots point into the boxes member, so the pointers are taken only once it is filled;
        // growth could move its elements. A second call clears it, and the pointers given to an
        // earlier selector then no longer stand for its boxes. The flags are indexed by weight, so
        // there must be at least as many of them.
        boxes.clear();
        boxes.reserve(weights.size());
        for (size_t i = 0; i < weights.size(); ++i) {
            BonusGameBox box;
            box.weight = weights[i];
            box.allowReselection = reselectable[i];
            boxes.push_back(box);
        }
        std::vector<const BonusGameBox*> slots;
        for (const BonusGameBox& box : boxes) slots.push_back(&box);
        return WeightedRandomSelector(slots);
    }

    std::vector<BonusGameBox> boxes;
};

TEST_F(WeightedRandomSelectorTest, EntriesWithoutReselectionAreDrawnOnceThenTheListIsEmpty) {
    WeightedRandomSelector s = selector({1, 1, 2}, {false, false, false});
    // A multiset leaves the order of the draws free but keeps duplicates, so a slot drawn twice
    // would show.
    std::multiset<int32_t> drawn;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.hasSelectableEntry());
        drawn.insert(s.getRandomIndex());
    }
    EXPECT_EQ(drawn, (std::multiset<int32_t>{0, 1, 2}));
    EXPECT_FALSE(s.hasSelectableEntry());
    engine::testing::expectViolation([&] { s.getRandomIndex(); }, "No boxes indices left. Nothing to select");
}

TEST_F(WeightedRandomSelectorTest, ADrawReturnsTheSlotIndexNotThePlaceInTheShrunkList) {
    // Slot 0 leaves on its first draw; slot 1 weighs nothing, so afterwards the second entry of
    // the list, slot 2, is the only one drawn.
    WeightedRandomSelector s = selector({1, 0, 1}, {false, true, true});
    int tries = 0;
    // Slots 0 and 2 weigh 1 each, so 0 comes up with a chance of 1 in 2, and 64 misses in a row
    // are no bad luck. The draw that ends the loop is also the one that removes slot 0.
    while (s.getRandomIndex() != 0) {
        ASSERT_LT(++tries, 64) << "slot 0 is drawn about every other draw";
    }
    // Slot 2 now has place 1 in the list, so a selector returning places would give 1 here.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(s.getRandomIndex(), 2);
    }
}

TEST_F(WeightedRandomSelectorTest, AnEntryOfWeightZeroIsNeverDrawn) {
    WeightedRandomSelector reselectable = selector({0, 5}, {true, true});
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(reselectable.getRandomIndex(), 1);
    }
    // Slot 1 stays after its draws, so the total weight is still 5.
    EXPECT_TRUE(reselectable.hasSelectableEntry());

    // Once the only weighted slot has left, entries remain but none can be drawn: the caller
    // asks first, and a draw anyway is refused instead of dividing by a total of 0.
    WeightedRandomSelector once = selector({0, 5}, {true, false});
    EXPECT_EQ(once.getRandomIndex(), 1);
    EXPECT_FALSE(once.hasSelectableEntry());
    engine::testing::expectViolation([&] { once.getRandomIndex(); },
                                     "No box of positive weight left. Nothing to select");
}

TEST_F(WeightedRandomSelectorTest, ReselectableEntriesStayAndAreDrawnByTheirWeights) {
    WeightedRandomSelector s = selector({1, 1, 2}, {true, true, true});
    constexpr int kDraws = 12000;
    std::array<int, 3> counts{};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<size_t>(s.getRandomIndex())];
    }
    // Shares in percent of the total weight of 4: 1/4, 1/4 and 2/4. Over 12000 draws the half
    // share has a standard deviation of about 0.46 points, so a tolerance of 1.5 is more than
    // three of them.
    const std::array<double, 3> expected{25.0, 25.0, 50.0};
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_NEAR(100.0 * counts[i] / kDraws, expected[i], 1.5) << "slot " << i;
    }
    EXPECT_TRUE(s.hasSelectableEntry());
}

TEST_F(WeightedRandomSelectorTest, AGridsElementsAreDrawnByTheirLogicBoxesAndGivenByTheirPlaceInTheGrid) {
    // Three boxes of a grid; only the middle one weighs, and it leaves after its draw.
    hud_scenes::HudStage stage(engine::Size(2048, 1152));
    // The scene files are written first, since the elements below are created from them.
    box_scenes::writeRewardScenes();
    BonusGameBoxAssetsConfig assets;
    assets.m_csbFile = box_scenes::boxScene().write("SelectorBox.csb");
    const BonusGameRoundAssetsConfig round;
    // Sized once and not grown afterwards, so the boxes keep their addresses while the elements
    // made from them are in use.
    std::vector<BonusGameBox> logic(3);
    logic[0].weight = 0;
    logic[1].weight = 3;
    logic[1].allowReselection = false;
    logic[2].weight = 0;
    std::vector<IBoxElement*> elements;
    for (const BonusGameBox& box : logic) {
        PickableBoxElement* element = PickableBoxElement::create(1000, box, assets, round);
        ASSERT_NE(element, nullptr);
        stage.scene->addChild(element);
        elements.push_back(element);
    }
    WeightedRandomSelector s(elements);
    ASSERT_TRUE(s.hasSelectableEntry());
    EXPECT_EQ(s.getRandomIndex(), 1);
    EXPECT_FALSE(s.hasSelectableEntry());
}

}  // namespace
