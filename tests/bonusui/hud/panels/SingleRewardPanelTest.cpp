/*
 * Exercises a reward slot through its public calls: initRewardInfo ties a panel to a scene node
 * and a reward type, and updateReward then writes the amount from the outcome and the round's
 * reward values. The tests look at the scene nodes themselves, so they pin the formatted text, the
 * visibility and the icon position that end up on screen. Small scenes are written to files and
 * loaded back as elements before a panel sees them. The whole suite repeats for each screen size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../HudScenes.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/hud/panels/SingleRewardPanel.h"

using namespace hud_scenes;

namespace {

class SingleRewardPanelTest : public OnEveryScreen {
protected:
    // The scene root of `slotNode`'s own little scene, on the stage.
    engine::Node* stageSlot(HudStage& stage, SceneNodeSpec slotNode, const std::string& file) {
        // The scene goes through a file because the element is created from a file name. A failed
        // load is reported with EXPECT, since ASSERT cannot be used in a function that returns a
        // value; callers must assert on the returned node themselves.
        BasicCSBElement* element = BasicCSBElement::create(SceneBuilder(std::move(slotNode)).write(file));
        EXPECT_NE(element, nullptr);
        if (element == nullptr) return nullptr;
        stage.scene->addChild(element);
        return element->getCsbNode();
    }
};

// Fills in nothing but the transition reward. Rows pass 0 or an empty mode for the parts they do
// not look at.
BonusGameBox transitionBox(int32_t freeSpins, int32_t multiplier, int32_t xpMultiplier, const std::string& mode) {
    BonusGameBox box;
    box.transitionReward.freeSpinCount = freeSpins;
    box.transitionReward.multiplier = multiplier;
    box.transitionReward.xpMultiplier = xpMultiplier;
    box.transitionReward.gameMode = mode;
    return box;
}

// Each row runs the same cycle on one shared slot: bind, update with its own type, update with a
// foreign type, update with All.
TEST_P(SingleRewardPanelTest, EachRewardReadsAndHidesAsThePlayerShouldSeeIt) {
    struct Case {
        const char* what;
        BonusRewardType type;
        // May be left empty, which means the row runs on a default outcome and default values.
        std::function<void(GenericBonusGameOutput&, BonusRoundRewardValues&)> setUp;
        std::string text;
        bool visible;
    };
    // The value is captured by copy because the returned function runs later, in the loop, when
    // this call's parameter is gone.
    auto multiplier = [](float m) {
        return [m](GenericBonusGameOutput&, BonusRoundRewardValues& v) { v.outcomeMultiplier = m; };
    };
    auto picks = [](int32_t n) { return [n](GenericBonusGameOutput&, BonusRoundRewardValues& v) { v.picksLeft = n; }; };
    // Awards reach the outcome through applyAward, so these rows cover the way from a box to the
    // text as well. The box is copied into the function for the same reason as the multiplier.
    auto handedOver = [](BonusGameBox box) {
        return [box](GenericBonusGameOutput& o, BonusRoundRewardValues&) { o.applyAward(1, box); };
    };
    BonusGameBox gems;
    gems.bonusReward.gems = 12345;
    BonusGameBox rubies;
    rubies.bonusReward.rubies = 7;
    // Hidden rows still have a defined text. Multipliers 0 and 1 both read "X1" and are hidden, as
    // neither improves anything, while 2.5 keeps its fraction. Picks differ from the counts above
    // them: 0 stays visible, and -1 reads "Unlimited" instead of a number.
    const Case cases[] = {
        {"coins", BonusRewardType::Coins,
         [](GenericBonusGameOutput& o, BonusRoundRewardValues&) { o = outcomeWith(1234567); }, "1,234,567", true},
        {"no coins", BonusRewardType::Coins, {}, "0", false},
        {"gems", BonusRewardType::Gems, handedOver(gems), "12,345", true},
        {"rubies", BonusRewardType::Rubies, handedOver(rubies), "7", true},
        {"multiplier 0", BonusRewardType::OutcomeMultiplier, multiplier(0.0f), "X1", false},
        {"multiplier 1", BonusRewardType::OutcomeMultiplier, multiplier(1.0f), "X1", false},
        {"multiplier 2", BonusRewardType::OutcomeMultiplier, multiplier(2.0f), "X2", true},
        {"multiplier 2.5", BonusRewardType::OutcomeMultiplier, multiplier(2.5f), "X2.5", true},
        {"multiplier 1234", BonusRewardType::OutcomeMultiplier, multiplier(1234.0f), "X1,234", true},
        {"transition 0", BonusRewardType::TransitionMultiplier, {}, "X1", false},
        {"transition 1", BonusRewardType::TransitionMultiplier, handedOver(transitionBox(0, 1, 0, "")), "X1", false},
        {"transition 3", BonusRewardType::TransitionMultiplier, handedOver(transitionBox(0, 3, 0, "")), "X3", true},
        {"free spins", BonusRewardType::FreeSpins, handedOver(transitionBox(1500, 0, 0, "")), "1,500", true},
        {"no free spins", BonusRewardType::FreeSpins, {}, "0", false},
        {"xp 1", BonusRewardType::XpMultiplier, handedOver(transitionBox(0, 0, 1, "")), "X1", false},
        {"xp 4", BonusRewardType::XpMultiplier, handedOver(transitionBox(0, 0, 4, "")), "X4", true},
        {"game mode", BonusRewardType::GameMode, handedOver(transitionBox(0, 0, 0, "Wild Spins")), "Wild Spins", true},
        {"no game mode", BonusRewardType::GameMode, {}, "", false},
        {"unlimited picks", BonusRewardType::Picks, picks(-1), "Unlimited", true},
        {"no picks", BonusRewardType::Picks, picks(0), "0", true},
        {"many picks", BonusRewardType::Picks, picks(1000), "1,000", true},
    };
    HudStage stage(GetParam());
    engine::Node* root = stageSlot(stage, slot("slot"), "Slot.csb");
    ASSERT_NE(root, nullptr);
    // One label serves all rows, so whatever a row writes is still there when the next one starts.
    auto* amount = stage.harness.findAs<engine::ui::BitmapText>("txtAmount", root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh objects per row keep an award from one row out of the next.
        GenericBonusGameOutput outcome;
        BonusRoundRewardValues values;
        // Calling an empty std::function throws, so rows without a setup must be skipped here.
        if (c.setUp) c.setUp(outcome, values);
        SingleRewardPanel panel;
        panel.initRewardInfo(c.type, root);
        // Binding clears the label: the "gems" row, for example, starts with "1,234,567" replaced
        // by nothing, not with a stale amount.
        EXPECT_EQ(amount->getString(), "");
        panel.updateReward(c.type, outcome, values);
        EXPECT_EQ(amount->getString(), c.text);
        EXPECT_EQ(amount->isVisible(), c.visible);
        // Another reward's update leaves the slot alone; All updates it as well.
        amount->setString("before");
        // The foreign type has to differ from the row's own. Picks serves for every other type,
        // and Coins for the Picks rows.
        const BonusRewardType other =
            c.type == BonusRewardType::Picks ? BonusRewardType::Coins : BonusRewardType::Picks;
        panel.updateReward(other, outcome, values);
        EXPECT_EQ(amount->getString(), "before");
        // The label still holds "before" at this point, so getting the row's text back proves that
        // All really wrote it.
        panel.updateReward(BonusRewardType::All, outcome, values);
        EXPECT_EQ(amount->getString(), c.text);
    }
}

// The icon is placed from the width of the fitted text, so it has to move whenever the amount
// changes length.
TEST_P(SingleRewardPanelTest, TheIconStaysLeftOfTheAmountAndShowsWithIt) {
    HudStage stage(GetParam());
    engine::Node* root = stageSlot(stage, slot("slot", true), "IconSlot.csb");
    ASSERT_NE(root, nullptr);
    SingleRewardPanel panel;
    panel.initRewardInfo(BonusRewardType::Coins, root);
    engine::Node* icon = stage.harness.find("icon", root);
    BonusRoundRewardValues values;
    panel.updateReward(BonusRewardType::Coins, outcomeWith(1234567), values);
    // "1,234,567" is 90 wide around x 200: the 30 wide icon ends where the text starts.
    EXPECT_FLOAT_EQ(icon->getPositionX(), 200 - 45 - 30);
    EXPECT_TRUE(icon->isVisible());
    panel.updateReward(BonusRewardType::Coins, outcomeWith(0), values);
    // "0" is 10 wide, so the text starts at 195 and the icon moves from 125 to 165. The position
    // is updated even though a zero amount hides the icon.
    EXPECT_FLOAT_EQ(icon->getPositionX(), 200 - 5 - 30);
    EXPECT_FALSE(icon->isVisible());
}

TEST_P(SingleRewardPanelTest, CaptionsComeFromTheTextsAndMissingPartsAreSkipped) {
    HudStage stage(GetParam());
    // "txtReward" stands in for "txtName"; an amount without bounds is written unfitted; a slot
    // without amount or caption never changes.
    SceneNodeSpec scene = SceneNodeSpec("Node", "root");
    scene.child(SceneNodeSpec("Node", "captioned").child(label("txtReward")).child(label("txtAmount")))
        .child(SceneNodeSpec("Node", "bare").child(label("txtOther")));
    engine::Node* root = stageSlot(stage, scene, "Captions.csb");
    ASSERT_NE(root, nullptr);
    SingleRewardPanel captioned;
    captioned.initRewardInfo(BonusRewardType::Picks, stage.harness.find("captioned", root));
    captioned.setLabelKey("PICKS_LEFT_LABEL");
    // The key is looked up and the resulting text is shown, not the key itself.
    EXPECT_EQ(shown(stage.harness.find("captioned/txtReward", root), root), "picks left");
    BonusRoundRewardValues values;
    values.picksLeft = 3;
    captioned.updateReward(BonusRewardType::All, GenericBonusGameOutput(), values);
    // getNode() leads to the amount here, which is why it reads "3". All reaches this panel
    // although it was bound to Picks.
    EXPECT_EQ(shown(captioned.getNode(), root), "3");
    // Hides the whole slot node, caption included, whereas a zero reward hides the amount and its
    // icon.
    captioned.setBoxesContainsReward(false);
    EXPECT_FALSE(stage.harness.find("captioned", root)->isVisible());

    SingleRewardPanel bare;
    bare.initRewardInfo(BonusRewardType::Picks, stage.harness.find("bare", root));
    bare.setLabelKey("PICKS_LEFT_LABEL");
    bare.updateReward(BonusRewardType::All, GenericBonusGameOutput(), values);
    // Without "txtAmount" there is no node to hand out, so callers of getNode() must expect null.
    // The label and reward calls before this must get by without it too.
    EXPECT_EQ(bare.getNode(), nullptr);
    EXPECT_EQ(shown(stage.harness.find("bare/txtOther", root), root), "?");
}

TEST_P(SingleRewardPanelTest, ASlotNeedsANode) {
    HudStage stage(GetParam());
    SingleRewardPanel panel;
    // Missing children are tolerated, but a null slot node breaks the precondition of
    // initRewardInfo and is reported as a violation.
    engine::testing::expectViolation([&] { panel.initRewardInfo(BonusRewardType::Coins, nullptr); },
                                     "needed reward node");
}

INSTANTIATE_TEST_SUITE_P(Screens, SingleRewardPanelTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
