/*
 * Checks how the HUD panels choose a layout, assign rewards to its slots, scale themselves and
 * update their labels, on each screen size of the suite. A test writes a small scene, takes the
 * panel node from it and passes that node to a panel's create function, which attaches the panel
 * and registers one amount label per reward. The tests then look labels up by reward type and walk
 * from the label to its slot, so they see what was registered as well as what is visible. Later
 * tests cover nodes that lack layouts or slots, and the rules for registering a reward.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../HudScenes.h"
#include "bonusengine/config/BonusGameRewardNodes.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/hud/panels/BonusGameRewardsPanel.h"
#include "bonusui/hud/panels/MultipleRewardsPanel.h"
#include "bonusui/hud/panels/TransitionRewardsPanel.h"
#include "bonusui/hud/panels/WinningsPanel.h"

using namespace hud_scenes;

namespace {

using Map = IHUDPanel::RewardsMap;

// Ordered by the number of rewards; shownLayouts reports names in this order.
const char* const kLayouts[] = {"oneRewardNode", "twoRewardsNode", "threeRewardsNode", "fourRewardsNode"};

class IHUDPanelTest : public OnEveryScreen {
protected:
    // The panel node of a scene holding only it, on the stage.
    engine::Node* stagePanel(HudStage& stage, SceneNodeSpec panel, const std::string& file) {
        // Wraps the panel in a root node, because the panel is then the first child of the loaded
        // scene node and can be returned directly.
        BasicCSBElement* element =
            BasicCSBElement::create(SceneBuilder(SceneNodeSpec("Node", "root").child(std::move(panel))).write(file));
        // An EXPECT with an explicit return, since the ASSERT macros of GoogleTest only work in
        // functions that return void. Callers have to check for null.
        EXPECT_NE(element, nullptr);
        if (element == nullptr) return nullptr;
        stage.scene->addChild(element);
        return element->getCsbNode()->getChildren().front();
    }
    // The layouts the player sees.
    static std::vector<std::string> shownLayouts(const engine::Node* panelNode) {
        // Returns a list and not a single name, so that two layouts left visible together fail the
        // comparison as well.
        std::vector<std::string> names;
        for (const char* name : kLayouts) {
            const engine::Node* layout = panelNode->getChildByName(name);
            if (layout != nullptr && layout->isVisible()) names.emplace_back(name);
        }
        return names;
    }
    // "reward<i>" of the shown layout that holds the amount label of `type`, with its caption; "" when none.
    static std::string slotOf(const IHUDPanel* panel, BonusRewardType type) {
        // The panel hands out the amount label, whose parent is the slot; the caption is the
        // "txtName" label beside it. Coins in the first slot thus read "reward1 total win", and a
        // slot with an empty caption ends in a space, as in "reward2 ".
        const engine::ui::BitmapText* amount = panel->getNodeForReward(type);
        if (amount == nullptr) return "";
        const engine::Node* slotNode = amount->getParent();
        const auto* caption = dynamic_cast<const engine::ui::BitmapText*>(slotNode->getChildByName("txtName"));
        return slotNode->getName() + " " + (caption != nullptr ? caption->getString() : "<no caption>");
    }

    // Left at its defaults and passed by the tests to the panels that take one.
    BonusGameRewardNodes rewardNodes;
};

TEST_P(IHUDPanelTest, EachKindShowsTheLayoutForAsManyRewardsAsItShowsInItsOrder) {
    using Slots = std::vector<std::pair<BonusRewardType, std::string>>;
    struct Case {
        const char* what;
        // Hides the different create signatures of the panels, so that one loop can run them all.
        std::function<IHUDPanel*(engine::Node*, const BonusGameRewardNodes&)> create;
        int layouts;  // the kind looks at the layouts for one to three rewards, or to four
        std::vector<std::string> layout;
        Slots slots;
    };
    Map coinsAndRubies;
    coinsAndRubies.coins = coinsAndRubies.rubies = true;
    Map allTransition;
    // spinBased is no reward of its own: it changes the caption of the picks slot from "picks
    // left" to "spins left".
    allTransition.transitionMultiplier = allTransition.freeSpins = allTransition.picks = allTransition.spinBased = true;
    Map picksOnly;
    picksOnly.picks = true;
    // Slots are collected in this order and compared with a list sorted by type, so the entries
    // have to follow the order of the enum. All is left out because it names no single reward.
    const std::vector<BonusRewardType> everyType = {BonusRewardType::Coins,
                                                    BonusRewardType::Gems,
                                                    BonusRewardType::Rubies,
                                                    BonusRewardType::OutcomeMultiplier,
                                                    BonusRewardType::TransitionMultiplier,
                                                    BonusRewardType::FreeSpins,
                                                    BonusRewardType::XpMultiplier,
                                                    BonusRewardType::GameMode,
                                                    BonusRewardType::Picks};
    const Case cases[] = {
        {"coins and rubies",
         [&](engine::Node* n, const BonusGameRewardNodes& r) {
             // Gems are not in the map, so rubies move up into the second slot instead of leaving
             // a gap. The count is 2, which selects "twoRewardsNode".
             return BonusGameRewardsPanel::create(n, coinsAndRubies, r);
         },
         3,
         {"twoRewardsNode"},
         {{BonusRewardType::Coins, "reward1 total win"}, {BonusRewardType::Rubies, "reward2 "}}},
        {"no currency",
         [&](engine::Node* n, const BonusGameRewardNodes& r) { return BonusGameRewardsPanel::create(n, Map(), r); },
         3,
         {},
         {}},
        {"a pick round's transition",
         [&](engine::Node* n, const BonusGameRewardNodes& r) { return TransitionRewardsPanel::create(n, Map(), r); },
         4,
         {"oneRewardNode"},
         {{BonusRewardType::Coins, "reward1 total win"}}},
        {"a wheel's full transition",
         [&](engine::Node* n, const BonusGameRewardNodes& r) {
             // Coins hold the first slot of this panel even though the map does not ask for them.
             // With the multiplier, free spins and picks that makes 1 + 3 = 4 slots, and so
             // "fourRewardsNode".
             return TransitionRewardsPanel::create(n, allTransition, r);
         },
         4,
         {"fourRewardsNode"},
         {{BonusRewardType::Coins, "reward1 total win"},
          {BonusRewardType::TransitionMultiplier, "reward2 multiplier"},
          {BonusRewardType::FreeSpins, "reward3 free spins"},
          {BonusRewardType::Picks, "reward4 spins left"}}},
        {"a pick round's picks",
         [&](engine::Node* n, const BonusGameRewardNodes& r) {
             // Coins plus picks make two slots; without spinBased the caption is "picks left".
             return TransitionRewardsPanel::create(n, picksOnly, r);
         },
         4,
         {"twoRewardsNode"},
         {{BonusRewardType::Coins, "reward1 total win"}, {BonusRewardType::Picks, "reward2 picks left"}}},
        {"top bar with both",
         [](engine::Node* n, const BonusGameRewardNodes& r) { return WinningsPanel::create(n, true, true, r); },
         3,
         {"twoRewardsNode"},
         {{BonusRewardType::Picks, "reward1 picks left"},
          {BonusRewardType::OutcomeMultiplier, "reward2 outcome multiplier"}}},
        {"top bar with the multiplier",
         [](engine::Node* n, const BonusGameRewardNodes& r) { return WinningsPanel::create(n, false, true, r); },
         3,
         {"oneRewardNode"},
         {{BonusRewardType::OutcomeMultiplier, "reward1 outcome multiplier"}}},
        {"empty top bar",
         [](engine::Node* n, const BonusGameRewardNodes& r) { return WinningsPanel::create(n, false, false, r); },
         3,
         {},
         {}},
    };
    HudStage stage(GetParam());
    // Numbers the file names, since a scene loads once per name and each case needs a panel node
    // that no earlier case has touched.
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* node =
            stagePanel(stage, layoutPanel("panel", c.layouts), "Panel" + std::to_string(++scenes) + ".csb");
        ASSERT_NE(node, nullptr);
        IHUDPanel* panel = c.create(node, rewardNodes);
        ASSERT_NE(panel, nullptr);
        // The panel becomes a child of the node it manages.
        EXPECT_EQ(panel->getParent(), node);
        // An empty list means that every layout is hidden, as for a panel without rewards.
        EXPECT_EQ(shownLayouts(node), c.layout);
        Slots slots;
        for (BonusRewardType type : everyType) {
            const std::string where = slotOf(panel, type);
            if (!where.empty()) slots.emplace_back(type, where);
        }
        // Slots come in ascending order of type; the table lists them in the panel's order.
        Slots expected = c.slots;
        // Pairs sort by type first. The case table keeps the panel's own order, which is easier to
        // read against the slot numbers.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(slots, expected);
    }
}

TEST_P(IHUDPanelTest, TransitionAndMultiplePanelsSpanTheVisibleWidthTheOthersKeepTheirScale) {
    HudStage stage(GetParam());
    struct Case {
        const char* what;
        std::function<IHUDPanel*(engine::Node*)> create;
        // Whether the panel stretches its node to the visible width or leaves the scale at 1.
        bool spans;
    };
    const Case cases[] = {
        {"transition", [&](engine::Node* n) { return TransitionRewardsPanel::create(n, Map(), rewardNodes); }, true},
        {"multiple", [](engine::Node* n) { return MultipleRewardsPanel::create(n, Map()); }, true},
        {"rewards", [&](engine::Node* n) { return BonusGameRewardsPanel::create(n, Map(), rewardNodes); }, false},
        {"winnings", [&](engine::Node* n) { return WinningsPanel::create(n, true, false, rewardNodes); }, false},
    };
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* node =
            stagePanel(stage, layoutPanel("panel", 3, 1024), "Wide" + std::to_string(++scenes) + ".csb");
        ASSERT_NE(node, nullptr);
        ASSERT_NE(c.create(node), nullptr);
        // The node is 1024 wide, so a visible width of 1536 would give a scale of 1.5. The same
        // factor is expected on both axes, which keeps the proportions.
        const float expected = c.spans ? stage.visibleWidth() / 1024 : 1.0f;
        EXPECT_FLOAT_EQ(node->getScaleX(), expected);
        EXPECT_FLOAT_EQ(node->getScaleY(), expected);
    }
    // A node without width is left as it is rather than scaled by a division by zero.
    engine::Node* flat = stagePanel(stage, SceneNodeSpec("Node", "flat"), "Flat.csb");
    // This node is given no size, so its width is 0 and there is nothing to derive a scale from.
    ASSERT_NE(MultipleRewardsPanel::create(flat, Map()), nullptr);
    EXPECT_FLOAT_EQ(flat->getScaleX(), 1.0f);
}

TEST_P(IHUDPanelTest, AnEmptyTopBarLetsTheRoundMoveUpBySixTenthsOfItsHeight) {
    HudStage stage(GetParam());
    engine::Node* empty = stagePanel(stage, layoutPanel("winningsPanel", 3).scale(2), "EmptyBar.csb");
    // Neither picks nor the multiplier is wanted, so the bar has no slot and its room can be given
    // to the round.
    WinningsPanel* emptyBar = WinningsPanel::create(empty, false, false, rewardNodes);
    ASSERT_NE(emptyBar, nullptr);
    // The offset takes the node's scale into account: 100 x 2 = 200, and six tenths of that is
    // 120.
    EXPECT_FLOAT_EQ(emptyBar->getTopBarOffset(), 0.6f * 200);  // 100 high, at scale 2
    engine::Node* used = stagePanel(stage, layoutPanel("winningsPanel", 3), "UsedBar.csb");
    WinningsPanel* usedBar = WinningsPanel::create(used, true, false, rewardNodes);
    ASSERT_NE(usedBar, nullptr);
    // One reward is enough to keep the bar in place, so the offset is 0.
    EXPECT_FLOAT_EQ(usedBar->getTopBarOffset(), 0.0f);
}

TEST_P(IHUDPanelTest, AShortLayoutListGivesNoSlotAndOneLineNamingThePanelAndTheCount) {
    HudStage stage(GetParam());
    engine::testing::LogCapture log;
    // The scene stops at "twoRewardsNode", while the three currencies set below need
    // "threeRewardsNode".
    engine::Node* node = stagePanel(stage, layoutPanel("rewardsPanel", 2), "TwoLayouts.csb");
    Map currencies;
    currencies.coins = currencies.gems = currencies.rubies = true;
    IHUDPanel* panel = BonusGameRewardsPanel::create(node, currencies, rewardNodes);
    ASSERT_NE(panel, nullptr);
    // The panel does not fall back to a smaller layout; it is still created, but with everything
    // hidden and no reward registered.
    EXPECT_TRUE(shownLayouts(node).empty());
    for (BonusRewardType type : {BonusRewardType::Coins, BonusRewardType::Gems, BonusRewardType::Rubies}) {
        EXPECT_EQ(panel->getNodeForReward(type), nullptr);
    }
    // Compares the whole list, so a second error or a line repeated per reward would fail as well.
    EXPECT_EQ(gameErrors(log), std::vector<std::string>{"HUD panel rewardsPanel has no layout for 3 rewards"});
    // Nothing to update, nothing breaks.
    panel->updateRewards(BonusRewardType::All, outcomeWith(5), BonusRoundRewardValues());

    // A layout without the wanted slot child simply lacks that slot.
    SceneNodeSpec partial = SceneNodeSpec("Node", "rewardsPanel");
    // "oneRewardNode" stays empty and "twoRewardsNode" holds only its second slot. Two currencies
    // select the latter, where coins look for "reward1" and gems for "reward2".
    partial.child(SceneNodeSpec("Node", "oneRewardNode"))
        .child(SceneNodeSpec("Node", "twoRewardsNode").child(slot("reward2")));
    Map coinsAndGems;
    coinsAndGems.coins = coinsAndGems.gems = true;
    IHUDPanel* half =
        BonusGameRewardsPanel::create(stagePanel(stage, partial, "Partial.csb"), coinsAndGems, rewardNodes);
    ASSERT_NE(half, nullptr);
    // The missing first slot does not shift the others: coins get nothing and gems keep "reward2".
    EXPECT_EQ(half->getNodeForReward(BonusRewardType::Coins), nullptr);
    EXPECT_NE(half->getNodeForReward(BonusRewardType::Gems), nullptr);
}

TEST_P(IHUDPanelTest, TheMultiplePanelShowsOnlyWhatTheRoundCanFill) {
    HudStage stage(GetParam());
    SceneNodeSpec node = SceneNodeSpec("Node", "multipleRewardsPanel").size(1024, 100);
    // This panel finds its slots by fixed names instead of by count, and the multiplier sits one
    // level deeper to show that the search goes beyond direct children.
    node.child(slot("nodeCoins"))
        .child(SceneNodeSpec("Node", "frame").child(slot("nodeMultiplier")))
        .child(slot("nodeSpinsLeft"));  // no "nodeFreeSpins"
    engine::Node* panelNode = stagePanel(stage, node, "Multiple.csb");
    Map map;
    // The multiplier is deliberately left out although its slot exists, and free spins are asked
    // for although theirs does not.
    map.coins = map.picks = map.freeSpins = true;
    IHUDPanel* panel = MultipleRewardsPanel::create(panelNode, map);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(slotOf(panel, BonusRewardType::Coins), "nodeCoins total win");
    // A slot the round cannot fill is still registered with its caption; it is only hidden, as the
    // visibility check below shows.
    EXPECT_EQ(slotOf(panel, BonusRewardType::TransitionMultiplier), "nodeMultiplier multiplier");
    EXPECT_EQ(slotOf(panel, BonusRewardType::Picks), "nodeSpinsLeft picks left");
    // A reward that is wanted but has no node is skipped without an error, and the panel is still
    // created.
    EXPECT_EQ(panel->getNodeForReward(BonusRewardType::FreeSpins), nullptr);
    EXPECT_TRUE(stage.harness.find("nodeCoins", panelNode)->isVisible());
    EXPECT_FALSE(stage.harness.find("frame/nodeMultiplier", panelNode)->isVisible());
    EXPECT_TRUE(stage.harness.find("nodeSpinsLeft", panelNode)->isVisible());
}

TEST_P(IHUDPanelTest, AnUpdateChangesOnlyTheSlotsOfItsType) {
    HudStage stage(GetParam());
    engine::Node* node = stagePanel(stage, layoutPanel("transitionRewardsPanel", 4), "Updates.csb");
    // Gives the panel two slots, coins first and then picks, so that an update of one can be seen
    // to leave the other alone.
    Map picks;
    picks.picks = true;
    IHUDPanel* panel = TransitionRewardsPanel::create(node, picks, rewardNodes);
    ASSERT_NE(panel, nullptr);
    const GenericBonusGameOutput outcome = outcomeWith(2500);
    BonusRoundRewardValues values;
    values.picksLeft = 4;
    // The panel has no gems slot, so both labels must keep the empty text they started with.
    panel->updateRewards(BonusRewardType::Gems, outcome, values);
    EXPECT_EQ(panel->getNodeForReward(BonusRewardType::Coins)->getString(), "");
    EXPECT_EQ(panel->getNodeForReward(BonusRewardType::Picks)->getString(), "");
    // Takes the number from the round values, picksLeft = 4, and must not write the coins that the
    // outcome also carries.
    panel->updateRewards(BonusRewardType::Picks, outcome, values);
    EXPECT_EQ(panel->getNodeForReward(BonusRewardType::Coins)->getString(), "");
    EXPECT_EQ(panel->getNodeForReward(BonusRewardType::Picks)->getString(), "4");
    // All reaches the coins slot too: the outcome of 2500 is shown with a thousands separator, as
    // "2,500".
    panel->updateRewards(BonusRewardType::All, outcome, values);
    EXPECT_EQ(shown(panel->getNodeForReward(BonusRewardType::Coins), node), "2,500");
}

TEST_P(IHUDPanelTest, OneSlotPerRewardAndNoneForAll) {
    HudStage stage(GetParam());
    engine::Node* node = stagePanel(stage, layoutPanel("winningsPanel", 3), "Rules.csb");
    // Creating the bar with picks already registers that type, so the first call below is a
    // duplicate.
    IHUDPanel* panel = WinningsPanel::create(node, true, false, rewardNodes);
    ASSERT_NE(panel, nullptr);
    // A slot in a layout that is not in use, so registering it by hand does not collide with the
    // picks slot.
    engine::Node* spare = stage.harness.find("threeRewardsNode/reward3", node);
    // Both rules hold before the node is looked at.
    engine::testing::expectViolation([&] { panel->initRewardNode(BonusRewardType::Picks, spare, "", true); },
                                     "reward type already added");
    // A null node does not excuse the duplicate: the type is checked first.
    engine::testing::expectViolation([&] { panel->initRewardNode(BonusRewardType::Picks, nullptr, "", true); },
                                     "reward type already added");
    // All stands for every slot at once and cannot own one.
    engine::testing::expectViolation([&] { panel->initRewardNode(BonusRewardType::All, spare, "", true); },
                                     "a specific type is needed");
    // A null node for a new type is accepted and registers nothing. The type stays free, which is
    // why the next call can still add coins.
    panel->initRewardNode(BonusRewardType::Coins, nullptr, "", true);
    EXPECT_EQ(panel->getNodeForReward(BonusRewardType::Coins), nullptr);
    // This overload looks the slot up by name below the given node and finds it inside
    // "threeRewardsNode". The label key ends up as the caption "total win", and the last argument
    // hides the slot while leaving it registered.
    panel->initRewardNode(BonusRewardType::Coins, node, "reward3", "TOTAL_WIN_LABEL", false);
    EXPECT_EQ(slotOf(panel, BonusRewardType::Coins), "reward3 total win");
    EXPECT_FALSE(spare->isVisible());
}

// Runs each TEST_P above once per screen size; the name function makes the size readable in the
// test names.
INSTANTIATE_TEST_SUITE_P(Screens, IHUDPanelTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
