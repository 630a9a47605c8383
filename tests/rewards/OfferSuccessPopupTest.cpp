/*
 * Checks the popup that confirms a successful offer: which of two scenes it loads for a duration,
 * what its labels say, and when a continuation handed to showThen runs. The popup is made either
 * by create, which hangs it under the given scene node, or by showThen, which also takes the
 * continuation. Between an action and its checks, settle lets the animations run out. The last
 * test redirects the engine's search paths to a folder lacking both scenes, to reach the path
 * where no popup can be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WheelOfferTestSupport.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "rewards/wheel/OfferSuccessPopup.h"

namespace {

using namespace wheeloffertest;

class OfferSuccessPopupTest : public WheelOfferTest {
protected:
    // A missing label gives a marker text instead of a null access, so the comparison fails with
    // the label's name in its message and the remaining checks still run.
    std::string text(const OfferSuccessPopup* popup, const std::string& name) const {
        auto* label = harness.findAs<engine::ui::BitmapText>("**/" + name, popup->getPopupLayer());
        return label != nullptr ? label->getString() : "<missing " + name + ">";
    }
    static std::string localized(const char* key) { return LocalizationHandler::getLocalizedValue(key, 0); }
};

TEST_F(OfferSuccessPopupTest, ADurationSaysForHowLongAndNoneGivesThePlainConfirmation) {
    // Zero and negative durations take the plain scene. In the other cases the expected unit is
    // the largest that divides the time evenly: 86400 s is 1 day, 90000 s is no whole number of
    // days and reads 25 hours, 5400 s is no whole number of hours and reads 90 minutes.
    const struct {
        long long seconds;
        const char* scene;  // the scene's root name
        const char* prompt;
        const char* time;
    } cases[] = {{0, "SuccessPopup", "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_2", nullptr},
                 {-60, "SuccessPopup", "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_2", nullptr},
                 {86400, "OfferSuccessPopup", "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_1", "1 day"},
                 {90000, "OfferSuccessPopup", "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_1", "25 hours"},
                 {5400, "OfferSuccessPopup", "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_1", "90 minutes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        OfferSuccessPopup* popup = OfferSuccessPopup::create(scene, c.seconds);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), scene);
        settle();
        EXPECT_EQ(popup->getPopupLayer()->getName(), c.scene);
        EXPECT_EQ(text(popup, "txtTitle"), localized("SPIN_AGAIN_OFFER_LAYER/SUCCESS/TITLE"));
        EXPECT_EQ(text(popup, "txtDescription"), localized(c.prompt));
        EXPECT_EQ(text(popup, "btnOK/label"), localized("SPIN_AGAIN_OFFER_LAYER/SUCCESS/OK"));
        if (c.time != nullptr) {
            EXPECT_EQ(text(popup, "txtTime"), c.time);
        } else {
            EXPECT_EQ(harness.find("**/txtTime", popup->getPopupLayer()), nullptr);
        }
        harness.pressBack();
        settle();
    }
    // One sound per case, so the plain scene must play it as well.
    EXPECT_EQ(played(OfferSuccessPopup::kAppearSound), 5);
    EXPECT_TRUE(popupsOf<OfferSuccessPopup>().empty());
}

TEST_F(OfferSuccessPopupTest, TheContinuationRunsOnceWhicheverWayThePopupCloses) {
    for (const char* button : {"btnOK", "btnClose"}) {
        SCOPED_TRACE(button);
        int continued = 0;
        OfferSuccessPopup::showThen(scene, 86400, [&] { ++continued; });
        ASSERT_EQ(popupsOf<OfferSuccessPopup>().size(), 1u);
        settle();
        EXPECT_EQ(continued, 0);
        ASSERT_TRUE(tapIn(popupsOf<OfferSuccessPopup>().front(), "**/" + std::string(button)));
        harness.step(12);  // of the 14 frames of its disappear animation
        EXPECT_EQ(continued, 0) << "still hiding";
        settle();
        EXPECT_EQ(continued, 1);
        EXPECT_TRUE(popupsOf<OfferSuccessPopup>().empty());
    }
}

TEST_F(OfferSuccessPopupTest, WithoutItsSceneThePopupIsNotMadeAndTheContinuationRunsAtOnce) {
    // A copy of the scene folder without the two success scenes, in place of the shipped one.
    const std::string folder = harness.writablePath() + "scenes/";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SLOT_RESOURCES_DIR) + "gfx/CSB")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != OfferSuccessPopup::kPlainScene && name != OfferSuccessPopup::kDurationScene) {
            std::filesystem::copy_file(entry.path(), folder + name);
        }
    }
    std::vector<std::string> paths;
    // Just the scene folder's entry is swapped and the order is kept, so the other resources are
    // still looked up as before.
    for (const std::string& path : engine::FileUtils::getInstance()->getSearchPaths()) {
        paths.push_back(path.ends_with("gfx/CSB/") ? folder : path);
    }
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    for (long long seconds : {0LL, 86400LL}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(OfferSuccessPopup::create(scene, seconds), nullptr);
        int continued = 0;
        OfferSuccessPopup::showThen(scene, seconds, [&] { ++continued; });
        // No settle comes before this check: with no popup to wait for, the continuation has to
        // run inside showThen itself.
        EXPECT_EQ(continued, 1);
        EXPECT_TRUE(popupsOf<OfferSuccessPopup>().empty());
    }
    EXPECT_EQ(OfferSuccessPopup::create(nullptr, 0), nullptr);
    // The checks above are EXPECTs, which let the test go on after a failure, so the copied folder
    // is removed in that case too.
    std::filesystem::remove_all(folder);
}

}  // namespace
