/*
 * Drives one special-offer button frame by frame and checks its caption, its timeline animations
 * and the callbacks it makes to its owner. The fixture puts the button into a running scene and
 * gathers the callbacks as text, while two helpers read the visible state back from the node tree.
 * Time is counted in frames, 300 of them making five seconds, so the step counts depend on the
 * lengths of the animations. The offer list belongs to the fixture and is changed after the button
 * was made, and the button has to go by the changed list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SpecialOfferTestSupport.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "store/SpecialOfferButton.h"

namespace {

using State = SpecialOfferButton::ESpecialOfferState;
using Lines = std::vector<std::string>;

// The widget alone in a running scene, with the owner's callbacks recorded as "pressed 2",
// "shown", "hidden" and "destroyed".
class SpecialOfferButtonTest : public offertest::SpecialOfferTest {
protected:
    // The body runs after the members below are initialised, so the list and the record exist
    // before the button can use them.
    SpecialOfferButtonTest() {
        harness.runScene();
        button = SpecialOfferButton::create(
            offers, [this](SpecialOfferButton*, SpecialOfferType t) { calls.push_back("pressed " + std::to_string(static_cast<int>(t))); },
            [this](SpecialOfferButton*) { calls.push_back("destroyed"); },
            [this](SpecialOfferButton*) { calls.push_back("shown"); },
            [this](SpecialOfferButton*) { calls.push_back("hidden"); });
        harness.find("")->addChild(button);
    }
    // The widget goes before what its callbacks write to.
    ~SpecialOfferButtonTest() override {
        if (button != nullptr) {
            button->removeFromParent();
        }
        harness.step();
    }
    std::string caption() const { return harness.findAs<engine::ui::BitmapText>("**/txtSpecialOffer", button)->getString(); }
    // The animation the timeline is playing or rests on.
    std::string animation() const {
        // The timeline runs as an action on the parent of the button node, under a tag equal to
        // that parent's own tag.
        engine::Node* root = harness.find("**/btnSpecialOffer", button)->getParent();
        auto* timeline = dynamic_cast<engine::Timeline*>(root->getActionByTag(root->getTag()));
        if (timeline == nullptr) {
            return "?";
        }
        for (const std::string& name : timeline->getAnimationNames()) {
            const engine::TimelineAnimation* a = timeline->getAnimation(name);
            // An animation is recognised by its frame range alone, so of two names with the same
            // range the first would be returned.
            if (a->startFrame == timeline->getStartFrame() && a->endFrame == timeline->getEndFrame()) {
                return name + (timeline->isPlaying() ? "" : " (stopped)");
            }
        }
        return "";
    }

    std::vector<SpecialOfferType> offers{SpecialOfferType::WIN_MULTIPLIER};
    SpecialOfferButton* button = nullptr;
    Lines calls;
};

TEST_F(SpecialOfferButtonTest, TheTimeLeftShowsInItsStateAndIsOnlyKeptInTheTitle) {
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->getTextState(), State::TimeLeft);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    button->setTimeLeft(3725);
    EXPECT_EQ(caption(), "01:02:05");
    button->playSwitchTextAnimation(State::Title);
    harness.step(15);  // "FirstText" ends: the new caption comes with "SecondText"
    EXPECT_EQ(caption(), "SPECIAL OFFER");
    button->setTimeLeft(10);
    EXPECT_EQ(caption(), "SPECIAL OFFER");
    button->setTimeLeft(-1);
    button->playSwitchTextAnimation(State::TimeLeft);
    harness.step(30);
    EXPECT_EQ(caption(), "") << "a negative time left is no text";
}

TEST_F(SpecialOfferButtonTest, EveryFiveSecondsTheCaptionChangesThroughItsAnimations) {
    button->setTimeLeft(300);
    button->playShowAnimation();
    EXPECT_EQ(calls, Lines{"shown"});
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(animation(), "Idle");
    // One frame short of five seconds, so the next single step has to start the change.
    harness.step(299);
    EXPECT_EQ(animation(), "Idle");
    harness.step();
    EXPECT_EQ(animation(), "FirstText");
    EXPECT_EQ(caption(), "00:05:00");
    harness.step(15);
    EXPECT_EQ(caption(), "SPECIAL OFFER");
    EXPECT_EQ(animation(), "SecondText");
    harness.step(15);
    EXPECT_EQ(animation(), "Idle");
    harness.step(60);
    EXPECT_EQ(animation(), "Idle (stopped)") << "once, not looping";
    harness.stepSeconds(5);
    // The caption still reads the 300 seconds set at the start: the button does not count down by
    // itself, its owner has to set the time.
    EXPECT_EQ(caption(), "00:05:00");
    // The same state asked again, even in the middle of a change, changes nothing.
    button->playSwitchTextAnimation(State::TimeLeft);
    EXPECT_EQ(button->getTextState(), State::TimeLeft);
}

TEST_F(SpecialOfferButtonTest, APressReportsAnOfferOfTheListPickedWithTheSeededGenerator) {
    offers = {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER,
              SpecialOfferType::XP_MULTIPLIER};
    button->playShowAnimation();
    calls.clear();
    srand48(11);
    Lines expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back("pressed " + std::to_string(static_cast<int>(offers[static_cast<unsigned long>(lrand48()) % 3])));
    }
    // Seeding again with the same number replays the draws used for the expected lines. Another
    // use of the generator between here and the taps would shift the sequence and break the
    // comparison.
    srand48(11);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(harness.tap(button->getButton()));
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(SpecialOfferButtonTest, AHiddenOrGreyedButtonReportsNothing) {
    button->playShowAnimation();
    button->playHideAnimation();
    EXPECT_EQ(calls, (Lines{"shown", "hidden"}));
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isShown());
    harness.tap(button->getButton());
    EXPECT_EQ(calls, (Lines{"shown", "hidden"}));

    button->playShowAnimation();
    button->enableButtons(false);
    EXPECT_EQ(button->getButton()->getColor(), engine::Color3B(192, 192, 192));
    EXPECT_FALSE(harness.tap(button->getButton()));
    button->enableButtons(true);
    EXPECT_EQ(button->getButton()->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(harness.tap(button->getButton()));
    // The list holds one offer, so whatever number is drawn, the remainder is 0 and
    // WIN_MULTIPLIER, value 2, is reported.
    EXPECT_EQ(calls, (Lines{"shown", "hidden", "shown", "pressed 2"}));
}

TEST_F(SpecialOfferButtonTest, APressWithNoOfferLeftOnlyLogs) {
    button->playShowAnimation();
    offers.clear();
    // The capture starts after the button is shown, so the one line counted below belongs to the
    // press.
    engine::testing::LogCapture log;
    harness.tap(button->getButton());
    EXPECT_EQ(calls, Lines{"shown"});
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpecialOfferButtonTest, TheOwnerHearsWhenTheButtonGoes) {
    button->removeFromParent();
    // Cleared so that the fixture's destructor does not remove the button a second time; the step
    // then lets it be freed, which triggers the callback.
    button = nullptr;
    harness.step();
    EXPECT_EQ(calls, Lines{"destroyed"});
}

}  // namespace
