/*
 * Drives a hint popup through its life on a stepped harness: created but idle, appearing, idling,
 * closing and removed from its scene. The fixture writes a fresh scene file for each popup and
 * counts the shown and hidden callbacks, while touches are collected in order. Tests step the
 * timeline by the frame ranges from HintScenes.h, so their step counts depend on those constants.
 * Sounds are checked by how often each was played before and after the appearance ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HintScenes.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"

using namespace hint_scenes;

namespace {

using engine::ui::TouchEventType;

class BasicHintPopupTest : public HintSceneFixture {
protected:
    BasicHintPopupTest() {
        for (const char* sound : {"hint_first", "hint_second"}) writeSound(sound);
        // The first appear sound lasts a fifth of a second.
        harness->audio().setDuration("hint_first.ogg", 0.2);
    }
    // A popup on the running scene with its callbacks counted.
    BasicHintPopup* open(bool animated = true) {
        // Takes a new file name on each call, and leaves the record's other fields alone so that a
        // test can set sounds before it calls this.
        record.m_csbFile = hintScene({}, animated).write(nextFile());
        BasicHintPopup* popup = BonusGameHUDHintPopup::create(record, HintPopUpTextConfig{});
        if (popup == nullptr) return nullptr;
        scene->addChild(popup);
        popup->setShownCallback([this] { ++shown; });
        popup->setHiddenCallback([this, popup] {
            ++hidden;
            // Samples the parent inside the callback, because afterwards the popup has already
            // left the scene and the order of the two events could not be told.
            hiddenWhileParented = popup->getParent() != nullptr;
        });
        popup->setTouchCallback([this](engine::Ref*, TouchEventType type) { touches.push_back(type); });
        return popup;
    }
    // The middle of the 400 x 300 hint in world coordinates, which is what the harness touches
    // expect.
    engine::Vec2 centreOf(BasicHintPopup* popup) const { return popup->toWorldSpace(engine::Vec2(200, 150)); }

    BonusGameHUDHintPopupConfig record;
    int shown = 0;
    int hidden = 0;
    bool hiddenWhileParented = false;
    std::vector<TouchEventType> touches;
};

TEST_F(BasicHintPopupTest, APopupCoversItsSceneAndWaitsUnshown) {
    // Held by a RefPtr because the test still reads the popup at the end, whether or not hide()
    // wrongly removed it.
    engine::RefPtr<BasicHintPopup> popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getContentSize(), engine::Size(400, 300));
    EXPECT_EQ(popup->getCsbNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(popup->getCsbNode()->getPosition(), engine::Vec2(200, 150));
    EXPECT_FALSE(popup->isShown());
    // Forty steps are more than the whole 30-frame timeline, so an appearance that started by
    // itself would have been noticed.
    harness->step(40);
    EXPECT_FALSE(popup->getTimeline()->isPlaying());
    EXPECT_EQ(shown, 0);

    // Hiding what was never shown does nothing.
    popup->hide();
    harness->step(40);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(popup->getParent(), scene);
}

TEST_F(BasicHintPopupTest, ShowingAppearsOnceThenIdles) {
    BasicHintPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->show();
    harness->step(5);
    popup->show();  // already shown: the appearance goes on
    // A restarted appearance would be back near frame 0; after five steps the timeline has to be
    // at frame 4 or later.
    EXPECT_GE(popup->getTimeline()->getCurrentFrame(), 4);
    // Brings the total to 11 steps, one past the last "Appear" frame, so that the shown callback
    // has fired.
    harness->step(kAppearEnd - 5 + 1);
    EXPECT_EQ(shown, 1);
    // "Idle" covers frames 11 to 20, so 30 steps run through it about three times; the shown
    // callback must not fire again on a loop.
    harness->step(30);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(popup->getTimeline()->isPlaying());
    EXPECT_GE(popup->getTimeline()->getCurrentFrame(), 11);  // "Idle" loops
    EXPECT_LE(popup->getTimeline()->getCurrentFrame(), 20);
}

TEST_F(BasicHintPopupTest, EveryTouchGoesToItsUserAndALiftedFingerClosesThePopup) {
    // The popup removes itself from the scene when it closes, and the RefPtr keeps it readable for
    // the parent check after that.
    engine::RefPtr<BasicHintPopup> popup = open();
    ASSERT_TRUE(popup);
    popup->show();
    harness->step(kAppearEnd + 1);

    harness->touchDown(1, centreOf(popup.get()));
    EXPECT_EQ(touches, std::vector<TouchEventType>{TouchEventType::Began});
    harness->touchMove(1, engine::Vec2(1900, 1100));
    harness->touchUp(1, engine::Vec2(1900, 1100));  // moved off: cancelled, the popup stays
    EXPECT_EQ(touches.back(), TouchEventType::Canceled);
    harness->step(5);
    EXPECT_TRUE(popup->isShown());

    touches.clear();
    harness->tapAt(centreOf(popup.get()));
    EXPECT_EQ(touches, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
    EXPECT_FALSE(popup->isShown());
    // That is 30 - 21 - 2 = 7 steps, which leaves the popup still inside its "Disappear" animation
    // when the second tap arrives.
    harness->step(kDisappearEnd - kDisappearStart - 2);
    harness->tapAt(centreOf(popup.get()));  // a second tap while it leaves changes nothing
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(popup->getParent(), scene);
    // Ten steps since the first tap are enough to finish "Disappear"; had the second tap restarted
    // it, the hidden callback would not have fired yet.
    harness->step(3);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(hiddenWhileParented);
    EXPECT_EQ(popup->getParent(), nullptr);  // a hidden popup is gone
    harness->step(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(BasicHintPopupTest, ThePopupsSoundsPlayOneAfterTheOtherOnceItHasAppeared) {
    struct Case {
        const char* first;
        const char* second;
        size_t firstPlays;
        size_t secondPlays;
    };
    const std::vector<Case> cases = {
        {"hint_first", "hint_second", 1, 1},
        {"hint_first", "", 1, 0},
        {"", "hint_second", 0, 0},  // no first sound: no second either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "+" + c.second);
        // Sets the play counts back to zero, since the cases share one audio harness.
        harness->audio().clear();
        record.m_appearSfx = c.first;
        record.m_appearSfx2 = c.second;
        BasicHintPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        popup->show();
        // Nine steps stop just short of the end of "Appear", where the first sound must still be
        // silent; the two steps after that cross it.
        harness->step(kAppearEnd - 1);
        EXPECT_EQ(timesPlayed("hint_first"), 0u);
        harness->step(2);
        EXPECT_EQ(timesPlayed("hint_first"), c.firstPlays);
        EXPECT_EQ(timesPlayed("hint_second"), 0u);
        // Longer than the 0.2 seconds given to the first sound, so the second one is due by then.
        harness->stepSeconds(0.3);
        EXPECT_EQ(timesPlayed("hint_second"), c.secondPlays);
        popup->removeFromParent();
    }
}

TEST_F(BasicHintPopupTest, ThePopupMayGoBeforeItsFirstSoundEnds) {
    record.m_appearSfx = "hint_first";
    record.m_appearSfx2 = "hint_second";
    BasicHintPopup* popup = open(false);
    ASSERT_NE(popup, nullptr);
    popup->show();  // without "Appear" it has appeared at once
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(timesPlayed("hint_first"), 1u);
    // The popup may be destroyed by this call, so the pointer is not used again; the callbacks
    // have left their results in the fixture.
    popup->hide();  // without "Disappear" it is gone at once
    EXPECT_EQ(hidden, 1);
    harness->step(2);
    harness->stepSeconds(0.3);
    // The second sound is still played once the first has run out, so its start must not depend on
    // the popup being alive.
    EXPECT_EQ(timesPlayed("hint_second"), 1u);
}

TEST_F(BasicHintPopupTest, APopupWhoseSceneCannotBeBuiltIsNotCreated) {
    engine::testing::LogCapture log;
    record.m_csbFile = "NoSuchHint.csb";
    EXPECT_EQ(BonusGameHUDHintPopup::create(record, HintPopUpTextConfig{}), nullptr);
    // Failure is reported by a null result and exactly one log line that names the file.
    EXPECT_EQ(linesWith(log, "csbNode is not loaded from CSB file", "NoSuchHint.csb"), 1u);
}

}  // namespace
