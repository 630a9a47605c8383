/*
 * Opens the achievement popup on a running scene, reads its texts and taps its two buttons. The
 * fixture loads the shipped resources and the English texts before a popup is made, and the
 * popup's two callbacks write a word into a shared vector that shows which way it was left.
 * Animations move only when the harness is stepped, so the helpers step past the appearing and the
 * leaving before a test looks at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/ui/BitmapText.h"
#include "rewards/AchievementCompletePopup.h"

namespace {

// The popup on the game's own scene and English texts; it appears within 17 frames and leaves
// within 14. Which way it was left is journalled.
class AchievementCompletePopupTest : public ::testing::Test {
protected:
    AchievementCompletePopupTest() : harness(shippedResources()) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            files->addSearchPath(folder);
        }
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        scene = harness.runScene();
    }
    // These two handlers are reached through static calls and outlive a fixture, so they are
    // cleared for the next test. The body runs before the harness member is destroyed.
    ~AchievementCompletePopupTest() override {
        SoundsHandler::destroyInstance();
        LocalizationHandler::reset();
    }

    // Hands back null when creation fails, so callers assert on the result before using the popup.
    // The 20 frames cover the 17 the popup needs to appear.
    AchievementCompletePopup* show() {
        AchievementCompletePopup* popup = AchievementCompletePopup::create(
            scene, "SPIN MASTER", 1500, [this] { left.push_back("close"); }, [this] { left.push_back("double"); });
        if (popup != nullptr) {
            popup->show();
            harness.step(20);
        }
        return popup;
    }
    std::string text(const std::string& name) { return harness.findAs<engine::ui::BitmapText>("**/" + name)->getString(); }
    void tap(const std::string& name) {
        // A failed ASSERT here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(harness.tap(harness.find("**/" + name)));
        harness.tap(harness.find("**/" + name));  // a second press changes nothing
        // Thirty frames outlast the 14-frame hide, so the callback has run by the time this
        // returns.
        harness.step(30);
    }

    // Static because the constructor calls it to build the harness, before the fixture's members
    // exist.
    static engine::testing::HarnessOptions shippedResources() {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        return options;
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    std::vector<std::string> left;
};

TEST_F(AchievementCompletePopupTest, ItShowsTheDescriptionAndTheRewardWithSeparators) {
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(text("txtSpins"), "SPIN MASTER");
    EXPECT_EQ(text("txtNumber"), "1,500");
    EXPECT_EQ(text("txtAward"), LocalizationHandler::getLocalizedValue("ACHIEVEMENT_COMPLETE_POPUP_AWARD_TITLE", 0));
    EXPECT_EQ(text("txtReward"), LocalizationHandler::getLocalizedValue("ACHIEVEMENT_COMPLETE_POPUP_DOUBLE_BUTTON", 0));
}

TEST_F(AchievementCompletePopupTest, EachButtonCallsOnlyItsOwnCallbackOnceAfterTheHide) {
    for (const auto& [button, expected] : {std::pair{"btnClose", "close"}, std::pair{"btnPay", "double"}}) {
        SCOPED_TRACE(button);
        // Both buttons share one test, so the word left by the first round is removed before the
        // popup is built again.
        left.clear();
        ASSERT_NE(show(), nullptr);
        tap(button);
        // Comparing the whole vector also catches a callback that ran twice or the other button's
        // callback.
        EXPECT_EQ(left, (std::vector<std::string>{expected}));
        EXPECT_EQ(harness.find("**/btnPay"), nullptr) << "the popup has left";
    }
}

TEST_F(AchievementCompletePopupTest, ItNeedsAParent) {
    engine::testing::expectViolation(
        [] { AchievementCompletePopup::create(nullptr, "SPIN MASTER", 10, {}, {}); }, "parent should not be null");
}

}  // namespace
