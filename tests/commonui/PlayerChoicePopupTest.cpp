/*
 * Opens the choice popup, taps a card, the close button or the back key, and checks what reaches
 * the callback and when. The fixture's callback appends to a vector, so a missing, early or
 * repeated report shows up in its contents. Progress is counted in harness steps, and the expected
 * moments depend on the length of each disappear animation. Tests hold the popup in a RefPtr,
 * which keeps it readable after it has left the scene.
 */
#include <string>
#include <vector>

#include "RewardPopupTestSupport.h"
#include "commonui/SoundsHandler.h"
#include "commonui/popups/PlayerChoicePopup.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"

using commonuitest::RewardPopupTest;

namespace {

// "CasualVsCasino.csb": the appear takes 29 steps, "Disappear" 14, "CasualDisappear" 39 (longer
// than the option sound's half second) and "CasinoDisappear" 19 (shorter).
constexpr int kAppearSteps = 29;
// Half a second at sixty steps a second.
constexpr int kOptionSoundSteps = 30;

class PlayerChoicePopupTest : public RewardPopupTest {
protected:
    PlayerChoicePopup* open() {
        // The callback captures the fixture and writes to its vector, so loops over several popups
        // must clear the vector before opening the next.
        return attachAndShow(PlayerChoicePopup::create([this](PlayerTypeChoice c) { choices.push_back(c); }));
    }
    engine::Node* content(PlayerChoicePopup* popup) {
        // Searches from the popup's own layer, so the path does not depend on where the popup sits
        // in the scene.
        return harness.find("centerContainer/popupContent", popup->getPopupLayer());
    }

    std::vector<PlayerTypeChoice> choices;
};

TEST_F(PlayerChoicePopupTest, ACardReportsItsChoiceOnceAfterItsOwnDisappearAnimation) {
    const struct {
        const char* card;
        PlayerTypeChoice choice;
        const char* animation;
        int steps;
        const char* activatedKey;
        bool optionSound;  // only when the popup outlives the half second
    } cases[] = {
        {"Casual", PlayerTypeChoice::Casual, "CasualDisappear", 39, "PLAYER_TYPE_CHOICE_CASUAL_ACTIVATED", true},
        {"Casino", PlayerTypeChoice::Casino, "CasinoDisappear", 19, "PLAYER_TYPE_CHOICE_CASINO_ACTIVATED", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        choices.clear();
        harness.audio().clear();
        engine::RefPtr<PlayerChoicePopup> popup = open();
        // A null popup ends the whole test here, before the lines below dereference it.
        ASSERT_TRUE(popup);
        // Plays the appear animation to its end before the tap.
        harness.step(kAppearSteps);
        EXPECT_TRUE(harness.tap(harness.find(std::string(c.card) + "/BGImage", content(popup.get()))));
        EXPECT_EQ(textAt(content(popup.get()), "ModeHeader/txtHeader"), localized(c.activatedKey));
        EXPECT_EQ(popup->getDefaultDisappearAnimation(), c.animation);
        EXPECT_EQ(popup->getSelectedChoice(), c.choice);
        // A card tap makes no button click, unlike the close button and the back key.
        EXPECT_EQ(countSound("btn-click"), 0u);

        // A second card tap while leaving changes nothing.
        harness.step(2);
        harness.tap(harness.find("Casino/BGImage", content(popup.get())));
        harness.tap(harness.find("Casual/BGImage", content(popup.get())));
        // With the 2 steps above this stops one step short of the end: 2 + 36 = 38 of 39 for
        // Casual, 2 + 16 = 18 of 19 for Casino. The next single step must deliver the report.
        harness.step(c.steps - 3);
        EXPECT_TRUE(choices.empty());
        harness.step();
        // Comparing the whole vector also rules out a report from the extra card taps.
        EXPECT_EQ(choices, std::vector<PlayerTypeChoice>{c.choice});
        EXPECT_EQ(popup->getParent(), nullptr);
        // Runs past the half second even for Casino, whose popup is gone after 19 steps, before
        // its sound was due at step 30. For Casual the sound came at step 30 of 39. The wait would
        // also reveal a late second report.
        harness.step(kOptionSoundSteps);
        EXPECT_EQ(countSound("CasualVsCasinoScreen_Option_Sound"), c.optionSound ? 1u : 0u);
        EXPECT_EQ(choices.size(), 1u);
    }
}

TEST_F(PlayerChoicePopupTest, TheOptionSoundComesHalfASecondAfterTheTap) {
    engine::RefPtr<PlayerChoicePopup> popup = open();
    harness.step(kAppearSteps);
    harness.tap(harness.find("Casual/BGImage", content(popup.get())));
    harness.step(kOptionSoundSteps - 1);
    EXPECT_EQ(countSound("CasualVsCasinoScreen_Option_Sound"), 0u);
    harness.step();
    EXPECT_EQ(countSound("CasualVsCasinoScreen_Option_Sound"), 1u);
    // Brings the total to 50 steps, beyond the 39 of the disappear animation, so the popup has
    // left before the test ends.
    harness.step(20);
}

TEST_F(PlayerChoicePopupTest, TheCloseButtonAndTheBackKeyReportNoChoiceAfterDisappearWithTheClick) {
    // The null entry stands for the back key. It needs the cast because a bare nullptr has another
    // type than the string beside it, and the list's element type could not be deduced.
    for (const char* button : {"btnClose", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(button != nullptr ? button : "back key");
        choices.clear();
        harness.audio().clear();
        engine::RefPtr<PlayerChoicePopup> popup = open();
        harness.step(kAppearSteps);
        if (button != nullptr) {
            // The close button stands on the scene root, outside the content.
            EXPECT_TRUE(harness.tap(harness.find(button, popup->getPopupLayer())));
        } else {
            harness.pressBack();
        }
        EXPECT_EQ(countSound("btn-click"), 1u);
        EXPECT_EQ(popup->getDefaultDisappearAnimation(), "Disappear");
        // "Disappear" takes 14 steps: after 13 nothing may be reported, and the 14th brings the
        // report.
        harness.step(13);
        EXPECT_TRUE(choices.empty());
        harness.step();
        // Dismissing still calls back, once, with None, so the caller learns that the popup closed
        // without a choice.
        EXPECT_EQ(choices, std::vector<PlayerTypeChoice>{PlayerTypeChoice::None});
        // The header text stays empty because no card was activated.
        EXPECT_EQ(textAt(content(popup.get()), "ModeHeader/txtHeader"), "");
        EXPECT_EQ(countSound("CasualVsCasinoScreen_Option_Sound"), 0u);
    }
}

TEST_F(PlayerChoicePopupTest, AppearingSilencesEverySoundAndMusicBeforeItsStartSound) {
    const int music = SoundsHandler::playMusic("WinAnimations_BigWin_Music", true);
    const int effect = SoundsHandler::playSfx("fx-coin-add", false);
    // Valid ids are needed, as the loop below recognises the two sounds by them.
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    engine::RefPtr<PlayerChoicePopup> popup = open();
    std::vector<std::string> order;
    for (const auto& call : harness.audio().calls()) {
        // The log also holds the opening of these two sounds and possibly other calls, so just
        // their stops and the start sound are kept. The two stops may come in either order, but
        // both must precede the start sound.
        if (call.op == "stop" && (call.audioId == music || call.audioId == effect)) {
            order.push_back("stop");
        } else if (call.op == "open" && baseName(call.file) == "CasualVsCasinoScreen_Start_Sound") {
            order.push_back("start sound");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"stop", "stop", "start sound"}));
    // Takes the popup down directly, since no disappear animation is played here.
    popup->removeFromParent(true);
}

TEST_F(PlayerChoicePopupTest, ItShowsTheLocalizedHeaderDescriptionsAndCards) {
    engine::RefPtr<PlayerChoicePopup> popup = open();
    // The texts are read without stepping through the appear animation first.
    engine::Node* root = content(popup.get());
    EXPECT_EQ(textAt(root, "Header/txtHeader"), localized("PLAYER_TYPE_CHOICE_HEADER"));
    EXPECT_EQ(textAt(root, "txtDescForCasual"), localized("PLAYER_TYPE_CHOICE_CASUAL_DESC"));
    EXPECT_EQ(textAt(root, "txtDescForCasino"), localized("PLAYER_TYPE_CHOICE_CASINO_DESC"));
    EXPECT_EQ(textAt(root, "Casual/txtCasual"), localized("PLAYER_TYPE_CHOICE_CASUAL"));
    EXPECT_EQ(textAt(root, "Casino/txtCasino"), localized("PLAYER_TYPE_CHOICE_CASINO"));
    popup->removeFromParent(true);
}

TEST_F(PlayerChoicePopupTest, AnEmptyCallbackBreaksTheContract) {
    // The lambda does nothing but create, so the violation has to come from there, before any
    // popup is shown.
    EXPECT_EQ(violationOf([] { PlayerChoicePopup::create({}); }), "Callback is invalid");
}

}  // namespace
