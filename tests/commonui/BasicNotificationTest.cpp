/*
 * Checks the life of a notification banner, from showing through idling to hiding, together with
 * the callbacks, badge events and sounds that mark each change. A small banner on a fixture scene
 * with three animations of equal length makes every moment countable in steps. The fixture listens
 * for the badge event and writes down whether the banner was shown or hidden at that moment, so
 * tests compare whole histories rather than single flags. Tests hold a banner in a RefPtr when it
 * may leave its parent before they are done with it. The last test does the same for the
 * ready-made message banner.
 */
#include <new>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "commonui/BasicNotification.h"
#include "commonui/NodeCreation.h"
#include "commonui/NotificationMessage.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/ui/BitmapText.h"

using commonuitest::PopupTest;

namespace {

// A banner on the fixture scene "Banner.csb": "Show", "Idle" and "Hide" take 9 steps each.
class TestBanner : public BasicNotification {
public:
    static TestBanner* create() {
        // The RefPtr owns the banner from the start, so the early return frees one whose init
        // failed. On success the banner goes to the autorelease pool, and a caller who needs it
        // beyond the current frame must attach it or hold a reference.
        engine::RefPtr<TestBanner> banner = NodeCreation::adopt(new (std::nothrow) TestBanner());
        if (!banner || !banner->init("Banner.csb")) {
            return nullptr;
        }
        return NodeCreation::autoreleased(banner);
    }

protected:
    TestBanner() : BasicNotification("TestBanner") {}
};

// Frames 0 to 9 make 9 steps, and the next animation starts at frame 10. A full run of show, one
// idle and hide takes 27 steps.
constexpr int kSteps = 9;

class BasicNotificationTest : public PopupTest {
protected:
    BasicNotificationTest() {
        badgeListener = scene->getEventDispatcher()->addCustomEventListener(
            BasicNotification::kBadgeEvent, [this](engine::CustomEvent* e) {
                // The event carries the banner itself. The shown flag is read while the event is
                // being sent, so the banner has to change the flag before it sends the event.
                auto* banner = static_cast<BasicNotification*>(e->getUserData());
                events.push_back(banner->getNotificationName() + (banner->m_isShown ? " shown" : " hidden"));
            });
    }
    // The listener captures this fixture, so it has to go before the fixture does; an event sent
    // later would write into a destroyed list.
    ~BasicNotificationTest() override { scene->getEventDispatcher()->removeEventListener(badgeListener); }

    // Sets the animation names before attaching and shows nothing yet. An empty name stands for a
    // step to be left out.
    TestBanner* attached(const std::string& show = "Show", const std::string& idle = "Idle",
                         const std::string& hide = "Hide") {
        TestBanner* banner = TestBanner::create();
        banner->setAnimations(show, idle, hide);
        scene->addChild(banner);
        return banner;
    }

    engine::CustomEventListener* badgeListener = nullptr;
    std::vector<std::string> events;
};

TEST_F(BasicNotificationTest, DisplayWithoutAnimationsRunsToTheEndInsideTheCall) {
    engine::RefPtr<TestBanner> banner = attached("", "", "");
    std::vector<std::string> order;
    banner->display(
        [&] {
            // Copies the events seen so far, which proves that both changes were announced before
            // the callback. The parent is looked at here too, because the removal comes after it.
            order = events;
            order.push_back(banner->getParent() != nullptr ? "callback while attached" : "callback after removal");
        },
        true);
    EXPECT_EQ(order, (std::vector<std::string>{"TestBanner shown", "TestBanner hidden", "callback while attached"}));
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_FALSE(banner->m_isShown);
}

TEST_F(BasicNotificationTest, DisplayShowsIdlesOnceAndHides) {
    const struct {
        const char* idle;
        // With an idle the hide ends after 27 steps. An empty or unknown idle name is skipped,
        // which leaves 18.
        int hiddenAfter;  // steps until the hide ends
    } cases[] = {{"Idle", 3 * kSteps}, {"", 2 * kSteps}, {"Missing", 2 * kSteps}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idle);
        events.clear();
        int callbacks = 0;
        engine::RefPtr<TestBanner> banner = attached("Show", c.idle, "Hide");
        banner->display([&callbacks] { ++callbacks; }, false);
        harness.step(kSteps);
        EXPECT_TRUE(banner->m_isShown);
        EXPECT_EQ(events, std::vector<std::string>{"TestBanner shown"});
        // Stops one step short of the end: 9 + (27 - 9 - 1) = 26 of 27 steps with the idle, 17 of
        // 18 without. The single step that follows pins the callback to its exact frame.
        harness.step(c.hiddenAfter - kSteps - 1);
        EXPECT_EQ(callbacks, 0);
        harness.step();
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(events, (std::vector<std::string>{"TestBanner shown", "TestBanner hidden"}));
        EXPECT_NE(banner->getParent(), nullptr);  // not removed when not asked to
        banner->removeFromParent();
    }
}

TEST_F(BasicNotificationTest, ShowThenHideMarksTheBannerShownInBetweenAndKeepsItAttached) {
    engine::RefPtr<TestBanner> banner = attached();
    int shownCallbacks = 0;
    banner->show([&shownCallbacks] { ++shownCallbacks; });
    harness.step(kSteps);
    EXPECT_EQ(shownCallbacks, 1);
    // 45 steps are several times the length of the idle, so a banner that idled once and stopped
    // would no longer be playing. Unlike display, show doesn't go on to hide by itself.
    harness.step(5 * kSteps);  // idles, looped
    EXPECT_TRUE(banner->m_isShown);
    EXPECT_TRUE(banner->getTimeline()->isPlaying());
    // Frame 10 is where "Idle" starts, so this tells the idle from the show animation.
    EXPECT_EQ(banner->getTimeline()->getStartFrame(), 10);
    int hiddenCallbacks = 0;
    banner->hide([&hiddenCallbacks] { ++hiddenCallbacks; }, false);
    EXPECT_TRUE(banner->m_isShown);  // until the hide animation ends
    harness.step(kSteps);
    EXPECT_EQ(hiddenCallbacks, 1);
    EXPECT_FALSE(banner->m_isShown);
    EXPECT_EQ(events, (std::vector<std::string>{"TestBanner shown", "TestBanner hidden"}));
    EXPECT_EQ(banner->getParent(), scene);
    EXPECT_EQ(shownCallbacks, 1);
    // A hidden banner can be shown again.
    banner->show({});
    // The third event is the second "shown", sent once the show animation has run its 9 steps
    // again.
    harness.step(kSteps);
    EXPECT_TRUE(banner->m_isShown);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(BasicNotificationTest, HideDuringTheShowAnimationCancelsTheShow) {
    const struct {
        const char* hide;
        // 0 means that the hide completes inside the call, because its animation is empty or
        // unknown.
        int hiddenAfter;  // steps from the hide
    } cases[] = {{"Hide", kSteps}, {"", 0}, {"Missing", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hide);
        events.clear();
        engine::RefPtr<TestBanner> banner = attached("Show", "Idle", c.hide);
        int shownCallbacks = 0;
        banner->show([&shownCallbacks] { ++shownCallbacks; });
        // Four of nine steps, so the show animation is still running when the hide arrives.
        harness.step(4);
        int hiddenCallbacks = 0;
        banner->hide([&hiddenCallbacks] { ++hiddenCallbacks; }, false);
        if (c.hiddenAfter > 0) {
            harness.step(c.hiddenAfter - 1);
            EXPECT_EQ(hiddenCallbacks, 0);
            harness.step();
        }
        EXPECT_EQ(hiddenCallbacks, 1);
        // The banner was never announced as shown, yet the hide is still announced.
        EXPECT_EQ(events, std::vector<std::string>{"TestBanner hidden"});
        // The show never completes later: no late "shown", no idling.
        harness.step(4 * kSteps);
        EXPECT_EQ(shownCallbacks, 0);
        EXPECT_FALSE(banner->m_isShown);
        EXPECT_FALSE(banner->getTimeline()->isPlaying());
        EXPECT_EQ(events, std::vector<std::string>{"TestBanner hidden"});
        banner->removeFromParent();
    }
}

TEST_F(BasicNotificationTest, SoundsPlayWhenTheBannerBecomesShownAndHidden) {
    engine::RefPtr<TestBanner> banner = attached();
    banner->setSfxs("Default_PopUpsAppear_Sound", "btn-click");
    banner->display({}, true);
    harness.step(kSteps - 1);
    EXPECT_TRUE(soundsPlayed().empty());
    harness.step();
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Default_PopUpsAppear_Sound"});
    // 18 steps cover one idle and the hide. The second sound belongs to the end of the hide
    // animation, like the first to the end of the show.
    harness.step(2 * kSteps);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Default_PopUpsAppear_Sound", "btn-click"}));
    EXPECT_EQ(banner->getParent(), nullptr);
}

TEST_F(BasicNotificationTest, AnAnimationTheTimelineLacksIsReportedAndSkipped) {
    engine::RefPtr<TestBanner> banner = attached("Show", "Nope", "Hide");
    // Read before display is called: the unknown name is reported when the animations are set up,
    // not when they are due to play.
    const std::vector<std::string> soft = harness.softAssertions();
    ASSERT_EQ(soft.size(), 1u);
    EXPECT_NE(soft[0].find("'Nope'"), std::string::npos) << soft[0];
    int callbacks = 0;
    banner->display([&callbacks] { ++callbacks; }, false);
    // Show and hide alone, 18 steps; the missing idle takes no time and doesn't break the chain.
    harness.step(2 * kSteps);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BasicNotificationTest, TheTouchBlockerSwallowsTouchesInsideItsNodeOnly) {
    int behindTaps = 0;
    // The button covers the whole scene, so a touch the blocker lets through is sure to be
    // counted.
    addButtonBehind(engine::Vec2(1024, 576), engine::Size(2048, 1152), &behindTaps);
    TestBanner* banner = attached();
    banner->setPosition(500, 500);
    banner->addTouchesBlocker(banner->getRootNode()->getChildByName("panel"));
    // The panel covers (600, 525) to (800, 575) in the scene.
    harness.tapAt(engine::Vec2(700, 550));
    EXPECT_EQ(behindTaps, 0);
    // One unit left of the panel, then five above it: both are outside the blocked node and must
    // get through.
    harness.tapAt(engine::Vec2(599, 550));
    harness.tapAt(engine::Vec2(700, 580));
    EXPECT_EQ(behindTaps, 2);
}

TEST_F(BasicNotificationTest, BrokenCallsStopAtTheirContractChecks) {
    // Each call breaks one precondition on a fresh banner: a parent must be given or already set,
    // and a show or hide step needs a callback, since the rest of the sequence hangs on it.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"showAtParent without a parent", [] { TestBanner::create()->showAtParent(nullptr, {}, {}); },
         "Parent shouldn't be null"},
        {"displayAtParent without a parent", [] { TestBanner::create()->displayAtParent(nullptr, {}, {}, true); },
         "Parent shouldn't be null"},
        {"show unattached", [] { TestBanner::create()->show({}); },
         "Parent shouldn't be null. call showAtParent before"},
        {"empty show step", [] { TestBanner::create()->playShowAnimation({}); }, "Callback should not be nuln."},
        {"empty hide step", [] { TestBanner::create()->playHideAnimation({}); }, "Callback should not be nuln."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(violationOf(c.call), c.message) << c.what;
    }
}

TEST_F(BasicNotificationTest, TheMessageBannerCentresItselfInItsParentAtTheOffsetsHeight) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(1000, 300));
    scene->addChild(parent);
    engine::RefPtr<NotificationMessage> banner =
        NotificationMessage::create("Achievement unlocked!", "CommonPopup_skin.png");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->getContentSize(), engine::Size(800, 150));
    EXPECT_EQ(banner->getParent(), nullptr);
    banner->displayAtParent(parent, {}, engine::Vec2(50, 120), true);
    // x is (1000 - 800) / 2 = 100, so the offset's 50 has no effect; y is the offset's 120 as
    // given.
    EXPECT_EQ(banner->getPosition(), engine::Vec2(100, 120));

    auto* message = harness.findAs<engine::ui::BitmapText>("**/txtMessage", banner.get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Achievement unlocked!");
    auto* icon = harness.findAs<engine::Sprite>("**/iconBaseGlow_left/iconBase/giftIcon", banner.get());
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getTexture(), nullptr);
    // Searches for the name inside the path, because the texture may report a longer path than the
    // one passed in.
    EXPECT_NE(icon->getTexture()->getPath().find("CommonPopup_skin.png"), std::string::npos);
    EXPECT_EQ(banner->getBackground(), harness.find("**/allContent/background", banner.get()));
    EXPECT_EQ(banner->getNotificationName(), "NotificationMessage");

    // Appear, Idle and Disappear of its scene: 20, 188 and 19 steps.
    harness.step(20);
    EXPECT_EQ(events, std::vector<std::string>{"NotificationMessage shown"});
    harness.step(188 + 19);
    EXPECT_EQ(events, (std::vector<std::string>{"NotificationMessage shown", "NotificationMessage hidden"}));
    EXPECT_EQ(banner->getParent(), nullptr);
}

}  // namespace
