/*
 * Drives the reminder and congratulation popups of the day-unlock feature through a running scene:
 * it creates them, reads their labels, presses their buttons and counts the callbacks. The popups
 * animate in and out, so a test has to step frames before a press and again before it expects the
 * callback. Creating a popup directly returns null on failure and calls nothing back, while the
 * entry points of the handler and the catalogue report the end themselves, so that their callers
 * can go on.
 */
#include <functional>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "lobby/LevelUnlockHandler.h"
#include "lobby/scene/LevelUnlockCongratulationUI.h"
#include "lobby/scene/LevelUnlockUI.h"
#include "lobby/tiles/LevelButton.h"

namespace {

using namespace lobbytest;

// The two day-unlock popups over a running scene, for game 1 of the app (its picture is shipped)
// and game 4, whose bundle is still on the server.
class DayUnlockPopupsTest : public LobbyTest {
protected:
    static constexpr int kAppearFrames = 40;     // the appear animation, and a little more
    static constexpr int kDisappearFrames = 20;  // the disappear animation, and a little more

    // Runs before each test body, so a test that needs other rows calls initializeWith() again and
    // replaces these two.
    DayUnlockPopupsTest() {
        initializeWith({localRow(1), bundleRow(4)});
        scene = harness.runScene();
    }
    // The search starts at the popup, so a label of the same name elsewhere in the scene is not
    // picked up. A missing label fails the test but returns an empty text, which lets the
    // remaining checks run.
    std::string text(engine::Node* popup, const std::string& name) {
        auto* label = harness.findAs<engine::ui::BitmapText>("**/" + name, popup);
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->getString() : "";
    }
    LevelUnlockUI* reminder(LevelUnlockStatus status, int total, int remaining) {
        // The callback counts into the fixture, so a test that opens several popups resets the
        // counter before each one it checks.
        LevelUnlockUI* popup = LevelUnlockUI::createPopup(scene, [this] { ++hidden; }, 1, status, total, remaining);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Waits for the appear animation, presses the button, waits for the disappear animation.
    void closeWith(engine::Node* popup, const std::string& button) {
        harness.step(kAppearFrames);
        // A failed ASSERT leaves only this helper, not the test that called it: the disappear
        // frames are then skipped and the caller's next checks run on a popup that is still open.
        ASSERT_TRUE(harness.tap(harness.find("**/" + button, popup))) << button;
        harness.step(kDisappearFrames);
    }
    // A scene file of this name that does not load, in front of the app's.
    void breakScene(const std::string& file) {
        const std::string broken = harness.writablePath() + "broken/";
        writeFile(broken + file, R"({"format": "scene/0"})");
        // The flag puts the folder in front of the existing search paths, so the broken file is
        // found first. The purge is needed as well, or a lookup cached earlier could still lead to
        // the app's file.
        files()->addSearchPath(broken, true);
        files()->purgeCache();
    }

    engine::Scene* scene = nullptr;
    int hidden = 0;
};

TEST_F(DayUnlockPopupsTest, TheReminderNamesTheRuleByStatusAndTotalAndTheDaysLeft) {
    struct Case {
        LevelUnlockStatus status;
        int total;
        int remaining;
        const char* rule;
        const char* left;
    };
    // The cases cover the choices of wording: the status picks "in a row" or not, a total of 1 has
    // its own sentence, and the days left use the plural from 2 on. Zero left reads "0 day to go",
    // in the singular.
    for (const Case& c : {Case{LevelUnlockStatus::LockedByConsecutiveDays, 3, 1,
                               "Play 3 days in a row to open this game", "1 day to go"},
                          Case{LevelUnlockStatus::LockedByDays, 1, 1, "Play on 1 more day to open this game", "1 day to go"},
                          Case{LevelUnlockStatus::LockedByDays, 4, 2, "Play on 4 days to open this game", "2 days to go"},
                          Case{LevelUnlockStatus::LockedByConsecutiveDays, 5, 0, "Play 5 days in a row to open this game",
                               "0 day to go"}}) {
        SCOPED_TRACE(c.rule);
        LevelUnlockUI* popup = reminder(c.status, c.total, c.remaining);
        EXPECT_EQ(popup->getParent(), scene);
        EXPECT_EQ(text(popup, "txtMessageLine1"), "Coming soon for you");
        EXPECT_EQ(text(popup, "txtMessageLine2"), c.rule);
        EXPECT_EQ(text(popup, "txtMessageLine3"), c.left);
        EXPECT_EQ(text(popup, "txtOk"), "OK");
        // Takes the popup out at once, without its disappear animation, so the next case starts on
        // an empty scene.
        popup->removeFromParent();
    }
}

// Translated texts are not formats: only their first "%d" takes the number.
TEST_F(DayUnlockPopupsTest, OnlyTheFirstNumberMarkOfATextTakesTheNumber) {
    writeFile(harness.writablePath() + "texts/Extra_en.json",
              R"({"EXTRA/PERCENT": "%s: 100% off for %d days, %d and %n stay", "EXTRA/PLAIN": "no number"})");
    LocalizationHandler::loadCurrentLanguageFile(harness.writablePath() + "texts/", "Extra");
    // The first "%d" becomes 3, while "%s", the second "%d" and "%n" stay as they are. A
    // printf-style call would look for arguments for them that nobody passes.
    EXPECT_EQ(LevelUnlockUI::localizedWithNumber("EXTRA/PERCENT", 3), "%s: 100% off for 3 days, %d and %n stay");
    EXPECT_EQ(LevelUnlockUI::localizedWithNumber("EXTRA/PLAIN", 3), "no number");
}

TEST_F(DayUnlockPopupsTest, TheGamesButtonIsAsTallAsItsPlace) {
    LevelUnlockUI* popup = reminder(LevelUnlockStatus::LockedByDays, 2, 1);
    engine::Node* layout = harness.find("**/nodeLevel/levelButtonLayout", popup);
    ASSERT_EQ(layout->getChildrenCount(), 1u);
    auto* button = dynamic_cast<LevelButton*>(layout->getChildren().at(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLevelId(), 1);
    // A second button that was never fitted into the popup supplies the natural height. Scale
    // times that height must equal the layout's height: a button 200 high in a place 100 high
    // would need a scale of 0.5.
    LevelButton* plain = LevelButton::create(1);
    const float height = plain->getMainContentSize().height;
    EXPECT_FLOAT_EQ(button->getScale() * height, layout->getContentSize().height);
}

TEST_F(DayUnlockPopupsTest, TheReminderReportsItsEndHoweverItCloses) {
    for (const char* button : {"btnOk", "btnClose"}) {
        SCOPED_TRACE(button);
        hidden = 0;
        LevelUnlockUI* popup = reminder(LevelUnlockStatus::LockedByDays, 2, 1);
        closeWith(popup, button);
        EXPECT_EQ(hidden, 1);
    }
    hidden = 0;
    reminder(LevelUnlockStatus::LockedByDays, 2, 1);
    harness.step(kAppearFrames);
    harness.pressBack();
    harness.step(kDisappearFrames);
    EXPECT_EQ(hidden, 1);
    // The extra frames give a second report time to arrive; the count has to stay at 1.
    harness.step(60);
    EXPECT_EQ(hidden, 1) << "once";
}

TEST_F(DayUnlockPopupsTest, TheCongratulationOffersPlayOrDownloadAndReportsWhichButtonClosedIt) {
    std::vector<bool> results;
    const auto onClosed = [&results](bool took) { results.push_back(took); };
    // Game 1 is on the device and is offered for play; game 4 still lacks its bundle and is
    // offered as a download. The callback gets false from the close button and true from the
    // download button, hence the order false, true below.
    LevelUnlockCongratulationUI* current = LevelUnlockCongratulationUI::createPopup(scene, onClosed, 1);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(text(current, "txtDownload"), "PLAY NOW");
    EXPECT_EQ(text(current, "txtMessageLine1"), "A new game is open for you!");
    closeWith(current, "btnClose");

    LevelUnlockCongratulationUI* missing = LevelUnlockCongratulationUI::createPopup(scene, onClosed, 4);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(text(missing, "txtDownload"), "DOWNLOAD NOW");
    closeWith(missing, "btnDownloadNow");
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "both gone";
}

TEST_F(DayUnlockPopupsTest, APopupThatCannotBeBuiltIsNotShownAndItsEntryPointsMoveOn) {
    breakScene(LevelUnlockUI::kSceneFile);
    breakScene(LevelUnlockCongratulationUI::kSceneFile);
    int called = 0;
    EXPECT_EQ(LevelUnlockUI::createPopup(scene, [&called] { ++called; }, 1, LevelUnlockStatus::LockedByDays, 2, 1),
              nullptr);
    EXPECT_EQ(LevelUnlockCongratulationUI::createPopup(scene, [&called](bool) { ++called; }, 1), nullptr);
    // Creation has failed twice by now, and neither callback has run. The count of 1 further down
    // therefore comes from the handler's entry point alone.
    EXPECT_EQ(called, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // The placements that ask through the handler must not wait for a popup that never shows.
    std::vector<bool> results;
    LevelUnlockHandler::showLevelUnlockUI(scene, [&called] { ++called; }, 1, LevelUnlockStatus::LockedByDays, 2, 1);
    LevelConfigHandler::showLevelUnlockCongratulationUI(scene, [&results](bool took) { results.push_back(took); }, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(DayUnlockPopupsTest, TheCataloguesPromptShowsTheReminderOfItsGameAndIsDoneWhenItCloses) {
    // The first check counts today as day 1, so a run of 3 days has 2 left, which is the number
    // the third line shows.
    initializeWith({localRow(1, {{"UnlockDaysIsConsecutive", Value(true)}, {"UnlockDays", Value(3)},
                                 {"UnlockPopupLimit", Value(1)}})});
    ASSERT_TRUE(LevelConfigHandler::shouldShowLevelUnlockUI());
    int done = 0;
    LevelConfigHandler::showLevelUnlockUI(scene, [&done] { ++done; });
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    engine::Node* popup = scene->getChildren().at(0);
    EXPECT_EQ(text(popup, "txtMessageLine2"), "Play 3 days in a row to open this game");
    EXPECT_EQ(text(popup, "txtMessageLine3"), "2 days to go");
    // The prompt counts as done when the popup closes, not when it opens, so the counter is still
    // 0 here.
    EXPECT_EQ(done, 0);
    closeWith(popup, "btnOk");
    EXPECT_EQ(done, 1);
}

}  // namespace
