/*
 * Checks the popups that open and end a game mode: which layout and texts they get from the
 * strings given, and how they live on screen. They are built through TemplatePopup's create
 * functions, and the layout tests read the nodes of a popup that is never shown. The later tests
 * show them and count steps, because these popups leave by themselves when their animation ends,
 * run the end callback and take no input meanwhile.
 */
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "commonui/BonusStartPopup.h"
#include "commonui/FreeSpinStartPopup.h"
#include "commonui/GameModeEndPopup.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TemplatePopup.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

using commonuitest::PopupTest;

namespace {

// "animation" of the two start scenes and "Idle" of the end scene span 149 and 179 steps.
constexpr int kStartPopupSteps = 149;
constexpr int kEndPopupSteps = 179;

class GameModePopupsTest : public PopupTest {
protected:
    engine::Node* popupNode(BasicPopup* popup) { return harness.find("centerContainer/popup", popup->getPopupLayer()); }
    // A missing label gives a marker instead of a crash or an empty string, so a wrong path such
    // as "a/b" shows up in the failed comparison as "<missing a/b>".
    std::string text(BasicPopup* popup, const std::string& path) {
        auto* label = dynamic_cast<engine::ui::BitmapText*>(harness.find(path, popupNode(popup)));
        return label != nullptr ? label->getString() : "<missing " + path + ">";
    }
    // A missing node counts as a failure of its own. Returning false alone would satisfy the
    // checks that expect a node to be hidden.
    bool visible(BasicPopup* popup, const std::string& path) {
        engine::Node* node = harness.find(path, popupNode(popup));
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr && node->isVisible();
    }
    static std::string localized(const std::string& key) { return LocalizationHandler::getLocalizedValue(key, 0); }
};

TEST_F(GameModePopupsTest, OnlyASingleSpaceHidesTheNumberOfFreeSpins) {
    // The choice rests on the exact string " ", not on blank text in general. An empty string and
    // two spaces both keep the layout with a count, and its label then shows just that string.
    const struct {
        const char* text;
        bool withCount;
    } cases[] = {{" ", false}, {"", true}, {"  ", true}, {"10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + std::string(c.text) + "'");
        engine::RefPtr<FreeSpinStartPopup> popup = TemplatePopup::createGameModeFreeSpinStartPopup(c.text, {});
        ASSERT_TRUE(popup);
        EXPECT_EQ(visible(popup.get(), "nodeWithFreeSpins"), c.withCount);
        EXPECT_EQ(visible(popup.get(), "nodeWithoutFreeSpins"), !c.withCount);
        // Both layouts hold children of the same names, so the prefix decides which of the two is
        // read.
        const std::string chosen = c.withCount ? "nodeWithFreeSpins/" : "nodeWithoutFreeSpins/";
        EXPECT_EQ(text(popup.get(), chosen + "animateTitleText/txtTitle"), localized("TEXT_CONGRATS"));
        EXPECT_EQ(text(popup.get(), chosen + "animateDescriptionText/txtDescription"),
                  localized("TEXT_FREE_SPIN_AMOUNT/TEXT1"));
        EXPECT_EQ(text(popup.get(), chosen + "animateFreeSpinsText/txtFreeSpins"),
                  localized("TEXT_FREE_SPIN_AMOUNT/TEXT3"));
        if (c.withCount) {
            EXPECT_EQ(text(popup.get(), "nodeWithFreeSpins/animateNumberOfSpins/txtNumberOfSpins"), c.text);
        }
        // There is an appear animation and nothing after it: no idle to wait in and no disappear
        // to play. The popup's time on screen is therefore the length of this one animation.
        EXPECT_EQ(popup->getDefaultAppearAnimation(), "animation");
        EXPECT_EQ(popup->getDefaultIdleAnimation(), "");
        EXPECT_EQ(popup->getDefaultDisappearAnimation(), "");
    }
}

TEST_F(GameModePopupsTest, TheEndPopupChoosesItsLayoutByTheAmountsGiven) {
    // Gems decide between the big and the small background, and diamonds count only when there are
    // gems. "25" and "" give nodeCoinGem on the big one, while "" and "3" fall back to nodeCoin on
    // the small one.
    const struct {
        const char* gems;
        const char* diamonds;
        const char* layout;
        bool big;
    } cases[] = {
        {"25", "3", "nodeCoinGemXp", true},
        {"25", "", "nodeCoinGem", true},
        {"", "3", "nodeCoin", false},  // diamonds without gems: credits alone
        {"", "", "nodeCoin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("gems '") + c.gems + "' diamonds '" + c.diamonds + "'");
        engine::RefPtr<GameModeEndPopup> popup =
            TemplatePopup::createGameModeEndPopup("1,000,000", c.gems, c.diamonds, {});
        ASSERT_TRUE(popup);
        // Goes through all three layouts in each case, so that two of them showing on top of each
        // other would be noticed.
        for (const char* layout : {"nodeCoinGemXp", "nodeCoinGem", "nodeCoin"}) {
            EXPECT_EQ(visible(popup.get(), layout), std::string(layout) == c.layout) << layout;
        }
        EXPECT_EQ(visible(popup.get(), "background_big"), c.big);
        EXPECT_EQ(visible(popup.get(), "nodeYouWonBig"), c.big);
        EXPECT_EQ(visible(popup.get(), "background_small"), !c.big);
        EXPECT_EQ(visible(popup.get(), "nodeYouWon"), !c.big);
        EXPECT_EQ(text(popup.get(), "animateTitleText/txtCongratulations"), localized("TEXT_CONGRATS"));
        // Both headings are filled whichever one is visible, so neither check depends on the case.
        EXPECT_EQ(text(popup.get(), "nodeYouWon/txtYouWon"), localized("TEXT_GAME_MODE_END/TEXT1"));
        EXPECT_EQ(text(popup.get(), "nodeYouWonBig/txtYouWon"), localized("TEXT_GAME_MODE_END/TEXT1"));
        const std::string layout = std::string(c.layout) + "/";
        EXPECT_EQ(text(popup.get(), layout + "nodeWinAmount/txtCoins"), "1,000,000");
        if (std::string(c.layout) != "nodeCoin") {
            EXPECT_EQ(text(popup.get(), layout + "nodeGems/gemsTxt"), c.gems);
        }
        if (std::string(c.layout) == "nodeCoinGemXp") {
            EXPECT_EQ(text(popup.get(), layout + "nodeDiamonds/diamondTxt"), c.diamonds);
        }
        EXPECT_EQ(popup->getDefaultAppearAnimation(), "Idle");
    }
}

TEST_F(GameModePopupsTest, AmountRowsAreCentredWithTheirGaps) {
    // Credits, gems and diamonds are all given, because only nodeCoinGemXp has the three rows
    // measured below.
    engine::RefPtr<GameModeEndPopup> popup = TemplatePopup::createGameModeEndPopup("500", "25", "3", {});
    const struct {
        const char* row;
        const char* icon;
        const char* text;
        float gap;
    } rows[] = {{"nodeWinAmount", "coinIcon", "txtCoins", 0},
                {"nodeGems", "gemIcon", "gemsTxt", 10},
                {"nodeDiamonds", "diamondIcon", "diamondTxt", 10}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        engine::Node* row = harness.find(std::string("nodeCoinGemXp/") + r.row, popupNode(popup.get()));
        ASSERT_NE(row, nullptr);
        const engine::Rect icon = row->getChildByName(r.icon)->getBoundingBox();
        const engine::Rect text = row->getChildByName(r.text)->getBoundingBox();
        EXPECT_NEAR(text.getMinX() - icon.getMaxX(), r.gap, 0.01f);
        // The boxes are in the row's own coordinates, so the row is centred when the left margin
        // equals the right one, which means that the two edges add up to the width. In a row 200
        // wide, an icon starting at 30 and a text ending at 170 give 200.
        EXPECT_NEAR(icon.getMinX() + text.getMaxX(), row->getContentSize().width, 0.01f);  // centred
    }
}

// Gems and diamonds may be empty and merely change the layout, but each layout shows credits, so
// an empty string there is refused. The message is compared word for word.
TEST_F(GameModePopupsTest, EmptyCreditsBreakTheContract) {
    EXPECT_EQ(violationOf([] { TemplatePopup::createGameModeEndPopup("", "25", "3", {}); }),
              "credits string cannot be empty");
}

TEST_F(GameModePopupsTest, TheBonusStartPopupShowsItsThreeLines) {
    engine::RefPtr<BonusStartPopup> popup = TemplatePopup::createGameModeBonusStartPopup({});
    ASSERT_TRUE(popup);
    EXPECT_EQ(text(popup.get(), "animateTitleText/txtTitle"), localized("TEXT_CONGRATS"));
    EXPECT_EQ(text(popup.get(), "animateDescriptionText/txtDescription"), localized("TEXT_WON_BONUS_GAME_LINE_1"));
    EXPECT_EQ(text(popup.get(), "animateBonusGameText/txtBonusGame"), localized("TEXT_WON_BONUS_GAME_LINE_2"));
}

// The opener's way: retain, showPopup, release from the end callback.
TEST_F(GameModePopupsTest, EachPopupShowsOnceThenCallsItsEndCallbackAndLeavesWithoutAHide) {
    const struct {
        const char* name;
        std::function<TemplatePopup*(PopupEndCB)> create;
        int steps;
    } cases[] = {
        {"bonus start", [](PopupEndCB cb) { return TemplatePopup::createGameModeBonusStartPopup(std::move(cb)); },
         kStartPopupSteps},
        {"free spins start",
         [](PopupEndCB cb) { return TemplatePopup::createGameModeFreeSpinStartPopup("10", std::move(cb)); },
         kStartPopupSteps},
        {"mode end",
         [](PopupEndCB cb) { return TemplatePopup::createGameModeEndPopup("100", "", "", std::move(cb)); },
         kEndPopupSteps},
    };
    // The button and the back listener behind the popup tell whether input leaks through while it
    // is up.
    int behindTaps = 0;
    engine::ui::Button* behind = addButtonBehind(engine::Vec2(100, 100), engine::Size(100, 100), &behindTaps);
    int backsBehind = 0;
    listenForBackBehind(&backsBehind);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.audio().clear();
        javaPart->clear();

        int ends = 0;
        TemplatePopup* opened = nullptr;
        // Captured by reference because the pointer is assigned only after create returns. The
        // callback must therefore not run during creation, when it would still be null.
        opened = c.create([&ends, &opened] {
            ++ends;
            opened->release();
        });
        ASSERT_NE(opened, nullptr);
        opened->retain();
        // A second reference, so that the parent and the reference count can be read after the
        // callback has released the opener's.
        engine::RefPtr<TemplatePopup> watch(opened);
        // Built, not shown: nothing has played or been logged yet.
        EXPECT_TRUE(soundsPlayed().empty());
        EXPECT_TRUE(contextStates().empty());
        opened->showPopup(scene);

        // Stops one step before the end, at 148 of 149 for a start popup. Input must still be
        // swallowed and the callback must not have run; the single step that follows has to bring
        // both the callback and the removal.
        harness.step(c.steps - 1);
        harness.tap(behind);
        harness.pressBack();
        EXPECT_EQ(behindTaps, 0);
        EXPECT_EQ(backsBehind, 0);
        EXPECT_EQ(ends, 0);
        harness.step();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(watch->getParent(), nullptr);
        EXPECT_EQ(watch->getReferenceCount(), 1u);  // the opener's reference went with the callback
        // A further 60 steps make sure that the callback does not run a second time.
        harness.step(60);
        EXPECT_EQ(ends, 1);

        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Default_PopUpsAppear_Sound"});
        EXPECT_EQ(contextStates(), std::vector<std::string>{"Opened"});
    }
    // The same tap and key now get through. This shows that the zeros in the loop came from the
    // popups and not from a button or listener that could not be reached.
    harness.tap(behind);
    harness.pressBack();
    EXPECT_EQ(behindTaps, 1);
    EXPECT_EQ(backsBehind, 1);
}

TEST_F(GameModePopupsTest, AnEmptyEndCallbackIsAllowed) {
    engine::RefPtr<TemplatePopup> popup = TemplatePopup::createGameModeBonusStartPopup({});
    popup->showPopup(scene);
    // With no callback to run, the popup still has to leave the scene on the same step as the
    // others.
    harness.step(kStartPopupSteps);
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
