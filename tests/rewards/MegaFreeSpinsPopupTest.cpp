/*
 * Plays the free-spins gift popup on each screen size of the suite and checks what it shows and
 * the answer it gives back. show() reports whether a video is ready, creates the popup with a
 * callback that adds to results, and lets it appear. A tap on a button then leads to the answer,
 * which is read after the leave frames have run. Where a video is played, the answer also waits
 * for a notice from AdsHandler, which the tests send themselves. The last test follows a gift
 * through FreeSpinsHandler and ExternalTriggerCommand as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "../support/ScreenSizes.h"
#include "RewardsTestSupport.h"
#include "../support/PlayedSounds.h"
#include "ads/AdsHandler.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commands/gamemodes/ExternalTriggerCommand.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapText.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/parser/LevelParser.h"
#include "lobby/tiles/LevelButton.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/MegaFreeSpinsPopup.h"
#include "../support/FreeSpinsFixtures.h"

namespace {

// "MegaFreeSpinsPopup.csb" appears within 17 frames and leaves within 14.
constexpr int kAppearFrames = 20;
// Both counts lie above the lengths of the animations, so a check made after them does not meet a
// popup that is still moving.
constexpr int kLeaveFrames = 30;

class MegaFreeSpinsPopupTest : public ::testing::TestWithParam<engine::Size>, public rewardstest::RewardsTest {
protected:
    // The size goes to the base class, so the harness is set up for that screen before runScene
    // makes the scene.
    MegaFreeSpinsPopupTest() : RewardsTest(GetParam()) { scene = harness.runScene(); }

    // The popup of a gift of `freeSpins` on level 1, shown on the scene; its result journalled.
    MegaFreeSpinsPopup* show(bool incentivised, bool videoReady, int freeSpins = 10) {
        // The readiness is reported before the popup exists, so it is settled whenever the popup
        // chooses between the video and the plain content.
        adfill::reportVideo(videoReady);
        MegaFreeSpinsPopup* popup = MegaFreeSpinsPopup::create(
            {freeSpins, 1, incentivised}, [this](bool accepted) { results.push_back(accepted); });
        // A popup that could not be created is handed back as null for the caller to assert on,
        // instead of being shown here.
        if (popup != nullptr) {
            popup->showPopup(scene);
            harness.step(kAppearFrames);
        }
        return popup;
    }
    // The node has to exist: find gives null for an unknown name, and the result is used without a
    // check.
    bool visible(const std::string& name) const { return harness.find("**/" + name)->isVisible(); }
    void tap(const std::string& name) {
        // An ASSERT in a helper leaves only the helper. After a failed tap the test itself goes
        // on, without the leave frames.
        ASSERT_TRUE(harness.tap(harness.find("**/" + name)));
        harness.step(kLeaveFrames);
    }

    engine::Scene* scene = nullptr;
    std::vector<bool> results;
};

TEST_P(MegaFreeSpinsPopupTest, ItShowsTheGiftsFreeSpinsAndTheGamesButton) {
    MegaFreeSpinsPopup* popup = show(false, false, 10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtSpinsNumber")->getString(), "10");
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtFree")->getString(),
              LocalizationHandler::getLocalizedValue("FREESPINS/POPUP/FREE", 0));
    engine::Node* place = harness.find("**/levelButtonLayout");
    // The count is asserted before front() is called, which must not be used on an empty list.
    ASSERT_EQ(place->getChildrenCount(), 1u);
    auto* button = dynamic_cast<LevelButton*>(place->getChildren().front());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLevelId(), 1);
    const std::vector<std::string> sounds = test_support::playedSounds(harness.audio());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), MegaFreeSpinsPopup::kAppearSound), sounds.end());
}

TEST_P(MegaFreeSpinsPopupTest, OnlyAnIncentivisedGiftWithAReadyVideoAsksForTheVideo) {
    // These are all four combinations of the two flags, and only the one with both set asks for
    // the video.
    const struct {
        bool incentivised;
        bool videoReady;
        bool video;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.incentivised) + " " + std::to_string(c.videoReady));
        MegaFreeSpinsPopup* popup = show(c.incentivised, c.videoReady);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(visible("nodeWatchVideoContent"), c.video);
        EXPECT_EQ(visible("nodeStartSpinContent"), !c.video);
        // Each popup is closed before the next one opens. The nodes are looked up by name in any
        // place, so two open popups could be mistaken for each other.
        tap("btnClose");
    }
    // Four entries for four popups show that each close answers exactly once, also when the video
    // content was on offer.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false}));
}

TEST_P(MegaFreeSpinsPopupTest, EachWayOutReportsItsResultOnceAfterTheHide) {
    const struct {
        const char* label;
        bool video;
        const char* button;
        int outcome;  // -1: none, 0: closed unrewarded, 1: rewarded
        bool result;
    } cases[] = {
        {"start", false, "btnFreeSpins", -1, true},
        {"close", false, "btnClose", -1, false},
        {"rewarded video", true, "btnFreeSpins", 1, true},
        {"unrewarded video", true, "btnFreeSpins", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        results.clear();
        ASSERT_NE(show(c.video, c.video), nullptr);
        // The tap helper is not used here because it would run the leave frames at once, and the
        // video cases first have to look at the popup while it waits.
        ASSERT_TRUE(harness.tap(harness.find("**/" + std::string(c.button))));
        if (c.outcome >= 0) {
            harness.step(2);
            EXPECT_TRUE(results.empty()) << "the popup waits for the video";
            // No real video plays, so the test sends the closing notice itself. Its second
            // argument says whether the reward was earned, and that becomes the popup's answer.
            AdsHandler::getInstance()->notifyAdClosed(0, c.outcome == 1);
        }
        harness.step(kLeaveFrames);
        // Comparing the whole vector also catches a second report, which a look at the last entry
        // would miss.
        EXPECT_EQ(results, std::vector<bool>{c.result});
        EXPECT_EQ(harness.find("**/btnFreeSpins"), nullptr) << "the popup has left";
    }
}

// The gift through the external-trigger command, its video failing: whether the ads-failed
// popup cannot be shown (no popup layer) or is already up, the popup reports false and the
// command ends, dropping the trigger.
TEST_P(MegaFreeSpinsPopupTest, AFailedVideoEndsTheGiftWithFalseEvenWithoutAFailurePopup) {
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    ExternalTriggerManager triggers(parser);
    // The order of the rounds matters: the layer added in the second one stays on the scene, so
    // the round without a popup layer has to come first. Both rounds share one trigger manager, so
    // the first must leave no trigger behind.
    for (bool failurePopupUp : {false, true}) {
        SCOPED_TRACE(failurePopupUp ? "a failure popup is already up" : "no popup layer");
        if (failurePopupUp) {
            engine::Layer* layer = engine::Layer::create();
            scene->addChild(layer, 3, ViewManager::POPUP_LAYER_NAME);
            // A plain node with this name is enough to stand for a failure popup that is already
            // up.
            engine::Node* shown = engine::Node::create();
            shown->setName("ADS_FAIL");
            layer->addChild(shown);
        }
        const std::string trigger = R"({"LevelIndex": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
                                        "ActionProperties": {"FreeSpinCount": [10]}})";
        engine::ValueMap entry = freespinsfixtures::giftEntry(trigger);
        entry["Incentivised"] = engine::Value(true);  // override 0: always a video
        freespinsfixtures::startGift(entry, nullptr);
        adfill::reportVideo(true);
        std::vector<bool> answers;
        FreeSpinsHandler::showFreeSpinsPopup(scene, [&](bool accepted) { answers.push_back(accepted); }, false);
        ASSERT_TRUE(triggers.addTriggerJson(trigger));
        // The command calls back with the level it wants opened. A refused gift must open none, so
        // this list has to stay empty.
        std::vector<int> opened;
        auto command = std::make_shared<ExternalTriggerCommand>(triggers, [&](int level) { opened.push_back(level); });
        bool ended = false;
        command->setCompleteCallback([&] { ended = true; });
        // The popup was shown before the command starts, and the command is expected to wait for
        // its answer. Only the failed video below lets it end.
        command->start();
        harness.step(kAppearFrames);
        ASSERT_TRUE(visible("nodeWatchVideoContent"));
        ASSERT_TRUE(harness.tap(harness.find("**/btnFreeSpins")));
        AdsHandler::getInstance()->notifyAdFailed(0, 0);
        // Twice the usual frames leave time for the failure to be handled, the popup to hide and
        // the command to finish.
        harness.step(2 * kLeaveFrames);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(ended);
        EXPECT_TRUE(opened.empty());
        // The trigger must be gone although the gift was refused, or the manager would still hold
        // it as unhandled.
        EXPECT_FALSE(triggers.hasUnhandledTriggerData());
        EXPECT_EQ(freespinsfixtures::shownGiftPopup(scene), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MegaFreeSpinsPopupTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
