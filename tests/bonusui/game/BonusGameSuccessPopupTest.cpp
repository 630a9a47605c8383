/*
 * Checks the popup that lists what a bonus game paid, by reading its labels, icons and visibility
 * back from the scene. A test turns amounts into an output through an awarded box, showPopup
 * writes a scene file, creates the popup from it and steps past its appear animation, and the test
 * then looks nodes up by path. The number of rewards picks the layout, and zero amounts take no
 * slot. Closing is observed through the callback, which stores the coins and whether the popup was
 * still in the scene at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/BitmapText.h"

using namespace game_scenes;

namespace {

class BonusGameSuccessPopupTest : public BonusGameFixture {
protected:
    BonusGameSuccessPopupTest() {
        loadModuleSheet();
        // The closing tests count these two sounds by name, one for the tap and one for the popup
        // leaving.
        writeSound("btn-click");
        writeSound("Default_PopUpsDisapear_Sound");
    }

    // Separate from the constructor because the frame size test has to call it again after
    // startAt. iconShows compares against the frames cached here.
    void loadModuleSheet() {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(
            std::string(SLOT_RESOURCES_DIR) + "ModuleBonusGameResources/HDR/BonusGameCommon.plist");
    }
    // The coins travel as a float bet multiplier and are applied with 1, so the multiplier is the
    // amount itself: won(12500, 3) is read back as "12,500" and "3". A float holds whole numbers
    // exactly up to 16,777,216, so larger amounts may come back rounded.
    static GenericBonusGameOutput won(int64_t coins, int64_t gems, int32_t rubies = 0) {
        BonusGameBox box;
        box.bonusReward.betMultiplier = static_cast<float>(coins);
        box.bonusReward.gems = gems;
        box.bonusReward.rubies = rubies;
        GenericBonusGameOutput output;
        output.applyAward(1, box);
        return output;
    }
    // Coins sit in bonusReward and the other two amounts in transitionReward, so one box can carry
    // both kinds. With the default of 0 coins the popup has two entries, with 700 it has three.
    static GenericBonusGameOutput transition(int32_t freeSpins, int32_t multiplier, int64_t coins = 0) {
        BonusGameBox box;
        box.bonusReward.betMultiplier = static_cast<float>(coins);
        box.transitionReward.freeSpinCount = freeSpins;
        box.transitionReward.multiplier = multiplier;
        GenericBonusGameOutput output;
        output.applyAward(1, box);
        return output;
    }
    // The popup over the running scene, through its appear animation.
    BonusGameSuccessPopup* showPopup(const GenericBonusGameOutput& output, const PopupSceneParts& parts = {}) {
        // Tests pass a temporary here, so the output is copied into the fixture first and what
        // create receives outlives this call. The callback runs much later, during a test's own
        // steps.
        shownOutput = output;
        // The file name stays in config after the call, and the log tests use it to find the lines
        // about this popup.
        config.m_csbFile = writePopupScene(next("Popup"), parts);
        BonusGameSuccessPopup* popup = BonusGameSuccessPopup::create(config, shownOutput, [this](const GenericBonusGameOutput& o) {
            // Both values are taken inside the callback, since afterwards the popup is gone and
            // the order of report and removal could no longer be seen.
            closedWith.push_back(o.getBonusGameReward().coins);
            stillOnScreen = harness->find("**/successPopup") != nullptr;
        });
        // A refused popup comes back as null before it is shown, which lets a test expect the
        // refusal.
        if (popup == nullptr) return nullptr;
        popup->showPopup(scene);
        // Half a second is 30 steps at 60 a second, well past the 10 frames of "Appear". Tests
        // therefore start with a popup that has finished showing.
        harness->stepSeconds(0.5);
        return popup;
    }
    std::string text(const std::string& path) const {
        const auto* label = harness->findAs<engine::ui::BitmapText>(path);
        // A missing label gives a text no reward would have, so a wrong path fails with a readable
        // comparison instead of a null dereference.
        return label != nullptr ? label->getString() : "<none>";
    }
    bool iconShows(const std::string& path, const std::string& frame) const {
        const auto* icon = harness->findAs<engine::Sprite>(path);
        // Compares frame objects, not names: the icon has to hold the very frame the cache keeps
        // under that name.
        return icon != nullptr && icon->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrame(frame);
    }
    // False for a missing node as well as for a hidden one, so a test that means "hidden" has to
    // know that its scene contains the node.
    bool visible(const std::string& path) const {
        const engine::Node* node = harness->find(path);
        return node != nullptr && node->isVisible();
    }

    BonusGameSuccessPopupAssetsConfig config;
    GenericBonusGameOutput shownOutput;
    // One entry for each run of the close callback: the size counts the closings and the value is
    // the coins that were reported.
    std::vector<int64_t> closedWith;
    bool stillOnScreen = false;
};

TEST_F(BonusGameSuccessPopupTest, CoinsAndGemsFillTheTwoRewardsLayoutWithTheirIconsLeftOfTheAmounts) {
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        SCOPED_TRACE(frameSize.height);
        startAt(frameSize);
        // These two follow startAt because they depend on what is running: resetGame builds its
        // placer on the current scene, and loadModuleSheet puts the icon frames back into the
        // cache.
        resetGame();
        loadModuleSheet();
        ASSERT_NE(showPopup(won(12500, 3)), nullptr);
        EXPECT_TRUE(visible("**/twoRewardsNode"));
        EXPECT_FALSE(visible("**/oneRewardNode"));
        EXPECT_EQ(text("**/twoRewardsNode/reward1/txtAmount"), "12,500");
        EXPECT_EQ(text("**/twoRewardsNode/reward2/txtAmount"), "3");
        EXPECT_TRUE(iconShows("**/twoRewardsNode/reward1/icon", "Common_Coin.png"));
        EXPECT_TRUE(iconShows("**/twoRewardsNode/reward2/icon", "Common_Gem.png"));
        const engine::Node* label = harness->find("**/twoRewardsNode/reward1/txtAmount");
        const engine::Node* icon = harness->find("**/twoRewardsNode/reward1/icon");
        const float textLeft = label->getPosition().x - label->getBoundingBox().size.width / 2;
        const float iconWidth = icon->getBoundingBox().size.width;
        // The gap between icon and text is a quarter of the icon's width. For an icon 40 wide, its
        // right edge (centre + 20) has to end 10 before the text begins, which puts its centre 30
        // left of the text. The halves are right only while both nodes are anchored at their
        // middle.
        EXPECT_FLOAT_EQ(icon->getPosition().x + iconWidth / 2, textLeft - iconWidth / 4);
        // writePopupScene puts this node into the scene whatever its parts say, so false means
        // hidden here, not missing.
        EXPECT_FALSE(visible("**/X5Multiplire"));
    }
}

TEST_F(BonusGameSuccessPopupTest, TransitionRewardsShowTheirCountsAndTheMultiplierWithAnX) {
    ASSERT_NE(showPopup(transition(5, 2)), nullptr);
    // The zero coins leave no empty slot in front: the 5 free spins move up into reward1, and the
    // multiplier 2 becomes "2x" in reward2.
    EXPECT_EQ(text("**/twoRewardsNode/reward1/txtAmount"), "5");
    EXPECT_EQ(text("**/twoRewardsNode/reward2/txtAmount"), "2x");
}

TEST_F(BonusGameSuccessPopupTest, ATransitionGameThatAlsoPaidCoinsListsTheCoinsFirst) {
    ASSERT_NE(showPopup(transition(5, 2, 700)), nullptr);
    // Coins, free spins and multiplier make three entries, so the layout with three slots is
    // chosen and filled from reward1 upward.
    EXPECT_TRUE(visible("**/threeRewardsNode"));
    EXPECT_EQ(text("**/threeRewardsNode/reward1/txtAmount"), "700");
    EXPECT_EQ(text("**/threeRewardsNode/reward2/txtAmount"), "5");
    EXPECT_EQ(text("**/threeRewardsNode/reward3/txtAmount"), "2x");
}

TEST_F(BonusGameSuccessPopupTest, RubiesShowTheBigGemWithAnXpLabel) {
    ASSERT_NE(showPopup(won(0, 0, 4)), nullptr);
    EXPECT_EQ(text("**/oneRewardNode/reward1/txtAmount"), "4");
    EXPECT_TRUE(iconShows("**/oneRewardNode/reward1/icon", "Common_Gem_big.png"));
    const engine::Node* icon = harness->find("**/oneRewardNode/reward1/icon");
    // The count is asserted before front() is called, which needs at least one child. It also
    // shows that the label was added once.
    ASSERT_EQ(icon->getChildrenCount(), 1u);
    const auto* xp = dynamic_cast<const engine::ui::BitmapText*>(icon->getChildren().front());
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->getString(), "XP");
}

TEST_F(BonusGameSuccessPopupTest, WithACollectButtonOnlyTheButtonClosesAndTheCallbackRunsBeforeThePopupLeaves) {
    BonusGameSuccessPopup* popup = showPopup(won(100, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text("**/btnCollect/label"), LocalizationHandler::getLocalizedValue("common_collect_text", 0));
    EXPECT_TRUE(harness->tapAt(engine::Vec2(5, 5)));
    harness->stepSeconds(1.0);
    // The second that has passed would have been enough for a close started by the corner tap, so
    // an empty list shows that the tap did not start one.
    EXPECT_TRUE(closedWith.empty());
    collect();
    harness->stepSeconds(1.0);
    EXPECT_EQ(closedWith, std::vector<int64_t>{100});
    // Read together with the next check: the popup was found while the callback ran and is not
    // found now, so the report came first and the removal second.
    EXPECT_TRUE(stillOnScreen);
    EXPECT_EQ(harness->find("**/successPopup"), nullptr);
    EXPECT_EQ(timesPlayed("btn-click"), 1u);
    EXPECT_EQ(timesPlayed("Default_PopUpsDisapear_Sound"), 1u);
}

TEST_F(BonusGameSuccessPopupTest, WithoutACollectButtonATapAnywhereCloses) {
    PopupSceneParts parts;
    parts.collectButton = false;
    ASSERT_NE(showPopup(won(100, 0), parts), nullptr);
    // The same corner that does nothing when there is a collect button. Here it closes the popup
    // once and plays the button's click as well.
    EXPECT_TRUE(harness->tapAt(engine::Vec2(5, 5)));
    harness->stepSeconds(1.0);
    EXPECT_EQ(closedWith.size(), 1u);
    EXPECT_EQ(timesPlayed("btn-click"), 1u);
}

TEST_F(BonusGameSuccessPopupTest, AutoHideClosesOneSecondAfterTheShowFinished) {
    config.m_autoHideAfterDelay = true;
    PopupSceneParts parts;
    parts.collectButton = false;
    ASSERT_NE(showPopup(won(100, 0), parts), nullptr);
    harness->stepSeconds(0.6);  // 1.1 s after the show started, under 1 s after it finished
    EXPECT_TRUE(closedWith.empty());
    // This makes 1.9 s since the show started. "Appear" takes 10 frames, about 0.17 s, so the
    // delay of 1 s ends near 1.17 s, between the two checks.
    harness->stepSeconds(0.8);
    EXPECT_EQ(closedWith.size(), 1u);
}

TEST_F(BonusGameSuccessPopupTest, ACountWithoutItsLayoutShowsNoSlotsAndStillCloses) {
    engine::testing::LogCapture log;
    PopupSceneParts parts;
    // Writes "oneRewardNode" alone, while 100 coins and 3 gems need the layout for two.
    parts.layouts = 1;
    ASSERT_NE(showPopup(won(100, 3), parts), nullptr);
    // The popup must not fall back to the smaller layout, which would show one reward and drop the
    // other without a word. The node is in the scene, so it has to be hidden.
    EXPECT_FALSE(visible("**/oneRewardNode"));
    EXPECT_EQ(linesWith(log, "no layout for 2 rewards", config.m_csbFile), 1u);
    collect();
    harness->stepSeconds(1.0);
    EXPECT_EQ(closedWith.size(), 1u);
}

TEST_F(BonusGameSuccessPopupTest, NothingToListGivesNoPopup) {
    engine::testing::LogCapture log;
    BonusGameBox doubler;
    // The box changes the outcome by a factor but adds no coins, gems, rubies or transition
    // reward, so the list of entries stays empty.
    doubler.outcomeMultiplier = 2.0f;
    GenericBonusGameOutput output;
    output.applyAward(1, doubler);
    EXPECT_EQ(showPopup(output), nullptr);
    EXPECT_EQ(linesWith(log, "won no reward to show", config.m_csbFile), 1u);
}

TEST_F(BonusGameSuccessPopupTest, BrokenSlotRulesStopWithTheirMessages) {
    BonusGameSuccessPopup* popup = showPopup(won(100, 0));
    ASSERT_NE(popup, nullptr);
    // The scene is written with its four layouts by default, so this container exists although a
    // single reward is shown. The counts passed below are therefore the only thing wrong: 4 is one
    // above the limit of the first call, 0 one below that of the second.
    engine::Node* container = harness->find("**/fourRewardsNode");
    engine::testing::expectViolation([&] { popup->initBonusRewardNodes(container, 4); },
                                     "bRewards is out of [1, 3] range");
    engine::testing::expectViolation([&] { popup->initTransitionRewardNodes(container, 0); },
                                     "bRewards is out of [1, 4] range");
    engine::testing::expectViolation([&] { popup->fillCoinsNode(nullptr); }, "node cannot be nullptr here");
}

}  // namespace
