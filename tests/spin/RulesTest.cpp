/*
 * Builds win rules and trigger rules from small hand-written tables and checks what they report
 * about those tables, without a grid or a spin. A win rule answers with its highest reward, while
 * a trigger rule merges or picks the game mode properties of its rows. Rules of one kind are asked
 * through a shared interface pointer, so one loop holds them to the same answer. Calls that break
 * a precondition are wrapped in functions and handed to expectViolation with the message they
 * should stop with.
 */
#include <functional>

#include "level/properties/FreeSpinCountProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/rules/TriggerRuleByCountPerGrid.h"
#include "spin/rules/TriggerRuleByCountPerWinline.h"
#include "spin/rules/TriggerRulePrecise.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/rules/WinRulePrecise.h"
#include "SpinTestSupport.h"

namespace {

using Type = GameModeProperty::Type;
using RulesTest = ContractTest;

TEST_F(RulesTest, RulesNeedAnAlgorithm) {
    // Wrapping each construction in a function delays it until expectViolation runs it. The
    // objects are temporaries with no later call on them, so the null check has to sit on the
    // construction path.
    const std::function<void()> constructions[] = {
        [] { WinRuleByCountPerWinline({}, nullptr, false); },
        [] { WinRuleByCountPerGrid({}, nullptr, false); },
        [] { WinRulePrecise({}, nullptr); },
        [] { TriggerRuleByCountPerWinline({}, nullptr); },
        [] { TriggerRuleByCountPerGrid({}, nullptr); },
        [] { TriggerRulePrecise({}, nullptr); },
    };
    for (const auto& construct : constructions) {
        expectViolation(construct, "m_algorithm should not be Null.");
    }
}

TEST_F(RulesTest, HighestRewardIsTheLargestOfAnyRow) {
    // The largest reward is in the middle row of both tables, so taking the first or the last row
    // would give 5 or 20 instead of 50.
    const PayTableByCount byCount{{3, 5, 0}, {5, 50, 0}, {4, 20, 0}};
    const PayTablePrecise precise{{0, 0, 5, 0}, {1, 2, 50, 0}, {2, 1, 20, 0}};
    const WinRuleByCountPerWinline perLine(byCount, new LeftToRightAlgorithm(), false);
    const WinRuleByCountPerGrid perGrid(byCount, new ScatterAlgorithm(), false);
    const WinRulePrecise atPosition(precise, new PreciseAlgorithm());
    for (const IWinRule* rule : std::initializer_list<const IWinRule*>{&perLine, &perGrid, &atPosition}) {
        EXPECT_EQ(rule->getHighestRewardInPayTable(), 50);
    }
    // The rule keeps the rows as given; ordering them is the level parser's job.
    EXPECT_EQ(perLine.getPayTable()[0].count, 3);
    EXPECT_TRUE(WinRuleByCountPerWinline(byCount, new LeftToRightAlgorithm(), true).isGroupRule());
}

TEST_F(RulesTest, HighestRewardOfAnEmptyTableIsRefused) {
    // An empty table is accepted at construction; the refusal comes when the highest reward is
    // asked for, as there is no row to take it from.
    const WinRuleByCountPerWinline perLine({}, new LeftToRightAlgorithm(), false);
    const WinRuleByCountPerGrid perGrid({}, new ScatterAlgorithm(), false);
    const WinRulePrecise atPosition({}, new PreciseAlgorithm());
    for (const IWinRule* rule : std::initializer_list<const IWinRule*>{&perLine, &perGrid, &atPosition}) {
        expectViolation([rule] { rule->getHighestRewardInPayTable(); },
                        "The pay table should not be empty when calling this function");
    }
}

// Adds the properties in list order. An empty list gives a row that carries just its count, which
// is enough for the ordering test below.
TriggerPayTableRowByCount countRow(int count, std::initializer_list<std::shared_ptr<GameModeProperty>> properties) {
    TriggerPayTableRowByCount row;
    row.count = count;
    for (const auto& property : properties) {
        row.gameModeProperties.addProperty(property);
    }
    return row;
}

// Rows are taken in order and a later row replaces an earlier one's property of the same type.
TEST_F(RulesTest, ByCountTriggerPropertiesLetLaterRowsReplace) {
    // Held in a variable so that its address can be compared with the multiplier the rule hands
    // out.
    const auto fiveRowMultiplier = std::make_shared<MultiplierProperty>(3, 3);
    const TriggerPayTableByCountContainer rows{
        countRow(5, {std::make_shared<FreeSpinCountProperty>(20, 20), fiveRowMultiplier}),
        countRow(4, {std::make_shared<FreeSpinCountProperty>(15, 15)}),
        countRow(3, {std::make_shared<FreeSpinCountProperty>(10, 10), std::make_shared<PopAndDropProperty>(true)}),
    };
    const TriggerRuleByCountPerGrid perGrid(rows, new ScatterAlgorithm());
    const TriggerRuleByCountPerWinline perLine(rows, new LeftToRightAlgorithm());
    for (const ITriggerRule* rule : std::initializer_list<const ITriggerRule*>{&perGrid, &perLine}) {
        const GameModePropertyContainer properties = rule->getGameModeProperties();
        // Free spins go 20, 15, 10 as the rows are taken, so 10 stays. The multiplier of the first
        // row has no later rival and survives as 3, and the last row adds the pop and drop
        // property.
        EXPECT_EQ(properties.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue(), 10);
        EXPECT_EQ(properties.getProperty<MultiplierProperty>(Type::Multiplier)->getValue(), 3);
        EXPECT_TRUE(properties.hasProperty(Type::PopAndDrop));
        // Clones: the rule's own rows stay untouched by whoever receives them.
        EXPECT_NE(properties.getProperty<MultiplierProperty>(Type::Multiplier), fiveRowMultiplier);
    }
    EXPECT_EQ(perGrid.getPayTable().size(), 3u);
}

TEST_F(RulesTest, PreciseTriggerPropertiesComeFromTheFirstRow) {
    TriggerPayTablePreciseContainer rows(2);
    rows[0].gameModeProperties.addProperty(std::make_shared<FreeSpinCountProperty>(7, 7));
    rows[1].reel = 2;
    rows[1].gameModeProperties.addProperty(std::make_shared<FreeSpinCountProperty>(9, 9));
    rows[1].gameModeProperties.addProperty(std::make_shared<MultiplierProperty>(2, 2));
    const TriggerRulePrecise rule(rows, new PreciseAlgorithm());
    const GameModePropertyContainer properties = rule.getGameModeProperties();
    // Nothing is merged here, unlike in the by-count rules: the 9 free spins and the multiplier of
    // the second row are both left out.
    EXPECT_EQ(properties.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue(), 7);
    EXPECT_FALSE(properties.hasProperty(Type::Multiplier));

    EXPECT_EQ(TriggerRulePrecise({}, new PreciseAlgorithm()).getGameModeProperties().getPropertyTypeNames(), "");
}

TEST(TriggerRows, LargerCountsOrderFirst) {
    TriggerPayTableByCountContainer rows{countRow(3, {}), countRow(5, {}), countRow(4, {})};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0].count, 5);
    EXPECT_EQ(rows[1].count, 4);
    EXPECT_EQ(rows[2].count, 3);

    // The rewards rank differently from the counts: ordering by reward would put count 4 or count
    // 3 first, not 5.
    PayTableByCount payRows{{3, 1, 0}, {5, 2, 0}, {4, 3, 0}};
    std::sort(payRows.begin(), payRows.end());
    EXPECT_EQ(payRows[0].count, 5);
    EXPECT_EQ(payRows[2].count, 3);
}

}  // namespace
