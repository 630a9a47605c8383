/*
 * Shows the wheel's button in a running scene and checks its animation, label, sounds, events and
 * position against the wheel's status. The fixture starts the wheel without offers and records the
 * three custom events as text lines and the forwarded presses as touch types. Tests set the status
 * through the handler, by starting a period, moving the clock or starting a spin, and then step
 * frames, since the button picks up a change only as frames run. The button belongs to the
 * handler's shared state, so the helpers ask the handler for it on each call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WheelTestSupport.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Clock.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/BonusWheelGameSceneButton.h"
#include "services/config/ParseHandler.h"

namespace {

using Handler = BonusGameWheelSpinHandler;
using Button = BonusWheelGameSceneButton;
using TouchType = engine::ui::Widget::TouchEventType;

// The wheel started without offers, its button shown at (300, 200) in the running scene; the
// button's three events and its presses are recorded.
class BonusWheelGameSceneButtonTest : public ::testing::Test, protected wheeltest::WheelScene {
protected:
    BonusWheelGameSceneButtonTest() {
        // Makes a broken contract throw instead of stopping the run, which expectViolation needs;
        // the destructor puts the default back.
        engine::installThrowingAssertionHandler();
        ParseHandler::initialize("app", "key", "");
        // Must be written before the wheel starts, because tables are read only then. With no
        // offers a running period reports plain COUNTDOWN, never COUNTDOWN_WITH_SPEEDUP.
        engine::FileUtils::getInstance()->writeValueMap(
            engine::ValueMap{{"results", engine::Value(engine::ValueVector{})}},
            harness.writablePath() + Handler::kOffersTable + ".plist");
        Handler::initializeBonusGame(wallet);
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {Button::kShowsEvent, Button::kHideEvent, Button::kAnimationEvent}) {
            listeners.push_back(dispatcher->addCustomEventListener(name, [this, name](engine::CustomEvent* event) {
                std::string line = name;
                // The names are char pointers, so one side is made a string to compare the text
                // and not the addresses. This event's user data points to a Size, recorded as for
                // example "120x120".
                if (name == std::string(Button::kShowsEvent)) {
                    const auto* size = static_cast<const engine::Size*>(event->getUserData());
                    line += " " + std::to_string(static_cast<int>(size->width)) + "x" +
                            std::to_string(static_cast<int>(size->height));
                } else if (name == std::string(Button::kAnimationEvent)) {
                    // Here the user data is not an address: the number itself is stored in the
                    // pointer, 0 when the attract turn starts and 1 when it ends. It must never be
                    // dereferenced.
                    line += " " + std::to_string(reinterpret_cast<intptr_t>(event->getUserData()));
                }
                events.push_back(line);
            }));
        }
    }
    ~BonusWheelGameSceneButtonTest() override {
        // The listeners capture the fixture, so they have to be removed before it is gone.
        for (engine::EventListener* listener : listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
        SingletonRegistry::destroyAll();
        // The handler is global and would otherwise stay in force for the tests that follow.
        engine::setAssertionHandler({});
    }

    // A period of an hour that started now: the wheel counts down.
    static void countDown() { Handler::setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime())); }
    Button* show() {
        // Only touches that the button passes on reach presses, so an empty list means the button
        // kept them to itself.
        Handler::showBonusWheelGameSceneButton(scene, engine::Vec2(300, 200),
                                               [this](engine::Ref*, TouchType type) { presses.push_back(type); });
        return Handler::getGameSceneButtonLayer();
    }
    // The animation the timeline plays now, or "" when it rests.
    std::string playing() const {
        engine::Timeline* timeline = Handler::getGameSceneButtonLayer()->getTimeline();
        if (!timeline->isPlaying()) return "";
        for (const std::string& name : timeline->getAnimationNames()) {
            const auto* animation = timeline->getAnimation(name);
            // The timeline knows only the frame range it plays, so the name is found by comparing
            // that range with each animation's first and last frame. A range that fits none gives
            // "?", which no test expects.
            if (animation->startFrame == timeline->getStartFrame() && animation->endFrame == timeline->getEndFrame()) {
                return name;
            }
        }
        return "?";
    }
    std::string label() const {
        // The search starts at the button's layer, so a text of the same name elsewhere in the
        // scene can't be picked up. The button must be shown, as the result is used unchecked.
        return harness.findAs<engine::ui::BitmapText>("**/descriptionText", Handler::getGameSceneButtonLayer())
            ->getString();
    }
    // In world coordinates, as the touch helpers take them.
    engine::Vec2 buttonCentre() const { return Handler::getGameSceneButton()->getWorldPosition(); }

    std::shared_ptr<wheeltest::FakeWallet> wallet = std::make_shared<wheeltest::FakeWallet>();
    std::vector<engine::EventListener*> listeners;
    std::vector<std::string> events;
    std::vector<TouchType> presses;
};

TEST_F(BonusWheelGameSceneButtonTest, TheAnimationFollowsTheWheelFromItsCountdownToReadyAndItsAttract) {
    // The period starts before the button is shown, so its first animation is already the one with
    // the countdown.
    countDown();
    Button* button = show();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"BONUS_GAME_WHEEL_BUTTON_SHOWS 120x120"}) << "the touch button's size";
    EXPECT_EQ(playing(), "IdleWithCountdown");
    harness.step(60);
    EXPECT_EQ(label(), Handler::getWheelTimerString());
    EXPECT_NE(label(), "READY");

    // The clock jumps an hour in one go, but the button learns of it only through the frames that
    // follow. After 60 of them the transition still plays; after 60 more it has given way to the
    // idle animation.
    harness.advanceClock(3600);
    harness.step(60);
    EXPECT_EQ(playing(), "Transition") << "the wheel has just become ready";
    EXPECT_EQ(played(Button::kReadySound), 1);
    EXPECT_EQ(label(), "READY");
    harness.step(60);
    EXPECT_EQ(playing(), "IdleWithoutCountdown");
    EXPECT_EQ(played(Button::kReadySound), 1);

    // Every 15 s of being ready, the attract turn with its two events.
    events.clear();
    // The pair brackets the 15 s mark: nothing at 14.5 s, and the turn has started one second
    // later.
    harness.stepSeconds(14.5);
    EXPECT_TRUE(events.empty());
    harness.stepSeconds(1.0);
    EXPECT_EQ(events, std::vector<std::string>{"BONUS_GAME_WHEEL_BUTTON_ANIMATION 0"});
    EXPECT_EQ(playing(), "Transition");
    harness.step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"BONUS_GAME_WHEEL_BUTTON_ANIMATION 0",
                                                "BONUS_GAME_WHEEL_BUTTON_ANIMATION 1"}));
    EXPECT_EQ(playing(), "IdleWithoutCountdown");
    harness.stepSeconds(15.5);
    // At least three, because the end of the second turn may or may not have been reported by now;
    // index 2 is its start.
    ASSERT_GE(events.size(), 3u) << "and again";
    EXPECT_EQ(events[2], "BONUS_GAME_WHEEL_BUTTON_ANIMATION 0");
    EXPECT_EQ(played(Button::kReadySound), 1) << "the attract turn is silent";

    Handler::hideBonusWheelGameSceneButton();
    EXPECT_EQ(events.back(), "BONUS_GAME_WHEEL_BUTTON_HIDE");
    EXPECT_EQ(Handler::getGameSceneButton(), nullptr);
    // The hide event is sent and the handler forgets the button at once, but the node is checked
    // for only after a frame has run.
    harness.step();
    EXPECT_EQ(scene->getChildByName(Handler::kGameSceneButtonName), nullptr);
}

TEST_F(BonusWheelGameSceneButtonTest, APressPostponesTheAttractAndADragOffRestoresTheIdleWithoutACallback) {
    show();
    ASSERT_EQ(playing(), "IdleWithoutCountdown");
    harness.stepSeconds(10);
    harness.touchDown(1, buttonCentre());
    EXPECT_EQ(playing(), "PressWithoutCountdown");
    // 10 s before the press and 10 s during it make 20, more than the 15 an attract needs; the
    // single event is the one from showing the button.
    harness.stepSeconds(10);
    EXPECT_TRUE(events.size() == 1) << "no attract while pressed";
    // The touch button is 120 wide, so 400 to the side is well outside it and the release doesn't
    // count as a press.
    harness.touchMove(1, buttonCentre() + engine::Vec2(400, 0));
    harness.touchUp(1, buttonCentre() + engine::Vec2(400, 0));
    EXPECT_EQ(playing(), "IdleWithoutCountdown");
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(played(Button::kClickSound), 0);
    // If the 10 s before the press still counted, the attract would come within these 14.5 s. That
    // it comes only in the next second shows that the release starts the wait afresh.
    harness.stepSeconds(14.5);
    EXPECT_EQ(events.size(), 1u) << "15 s from the release";
    harness.stepSeconds(1.0);
    EXPECT_EQ(events.back(), "BONUS_GAME_WHEEL_BUTTON_ANIMATION 0");
}

TEST_F(BonusWheelGameSceneButtonTest, OnlyAReleaseWhileTheWheelIsReadyClicksAndCallsBack) {
    countDown();
    show();
    // While the wheel counts down the button still shows the press, but the release goes no
    // further: no sound and no callback.
    harness.touchDown(1, buttonCentre());
    EXPECT_EQ(playing(), "PressWithCountdown");
    harness.touchUp(1, buttonCentre());
    EXPECT_EQ(playing(), "IdleWithCountdown");
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(played(Button::kClickSound), 0);

    harness.advanceClock(3600);
    // Two seconds let the button notice the ready wheel and finish its transition before the tap.
    harness.step(120);
    harness.tap(Handler::getGameSceneButton());
    // Only the release is forwarded, not the touch that began it.
    EXPECT_EQ(presses, std::vector<TouchType>{TouchType::Ended});
    EXPECT_EQ(played(Button::kClickSound), 1);
}

TEST_F(BonusWheelGameSceneButtonTest, ABusyWheelFreezesTheLabelAndASpeedUpOfferCountsWithoutAnimation) {
    countDown();
    show();
    harness.step(60);
    // No frame is stepped between this jump and the spin, so the label still holds its last
    // countdown text. A single update as a ready wheel would turn it to READY and leave nothing to
    // tell frozen from current.
    harness.advanceClock(3600);
    Handler::performWheelSpinAction(scene, nullptr, [] {});
    ASSERT_EQ(Handler::getBonusWheelStatus(), BUSY);
    const std::string frozen = label();
    harness.step(120);
    EXPECT_EQ(label(), frozen) << "while the wheel spins";
    EXPECT_NE(frozen, "READY");
    Handler::destroyInstance();  // the wheel goes; the next status is a fresh one's

    // The status that offers a speed-up (the game scene shows no button for it).
    engine::FileUtils::getInstance()->writeValueMap(
        engine::ValueMap{{"results", engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
                                         {"Offer", engine::Value("SpeedUp")},
                                         {"IsEnabled", engine::Value(true)},
                                         {"LimitPerDay", engine::Value(1)},
                                         {"LimitPerSession", engine::Value(1)},
                                         {"ActivationMethod", engine::Value("SecondaryCurrency")},
                                         {"ActivationMethodParams",
                                          engine::Value(R"({"SecondaryCurrency": {"Timer": 15, "Duration": 1}})")}})})}},
        harness.writablePath() + Handler::kOffersTable + ".plist");
    // Starts a fresh handler over the table just written; the period is set again afterwards so
    // that it runs from now.
    Handler::initializeBonusGame(wallet);
    countDown();
    ASSERT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN_WITH_SPEEDUP);
    show();
    EXPECT_EQ(playing(), "");
    // One second of frames is enough for the countdown text to change, while the timeline stays at
    // rest in this status.
    const std::string before = label();
    harness.step(60);
    EXPECT_NE(label(), before);
    EXPECT_EQ(label(), Handler::getWheelTimerString());
    EXPECT_EQ(playing(), "");
}

TEST_F(BonusWheelGameSceneButtonTest, BannersAndMetersMoveTheWheelAndGiveItBack) {
    Button* button = show();
    // The offsets apply to this inner node. Banner and meter shifts are kept apart and add up: 200
    // + 50 in y, 300 + 100 in x, and dropping both gives back (300, 200).
    engine::Node* wheel = button->getWheelNode();
    ASSERT_EQ(wheel->getPosition(), engine::Vec2(300, 200));
    Handler::adjustForBannerView(engine::Vec2(0, 50));
    EXPECT_EQ(wheel->getPosition(), engine::Vec2(300, 250));
    Handler::adjustForMeterView(engine::Vec2(100, 0));
    EXPECT_EQ(wheel->getPosition(), engine::Vec2(400, 250)) << "the handler moves it at once";
    Handler::discardBannerViewAdjustment();
    Handler::discardMeterViewAdjustment();
    EXPECT_EQ(wheel->getPosition(), engine::Vec2(300, 200));

    // With true the move is animated over 0.4 s. At 60 frames a second 12 frames are half of it,
    // so x is 300 + 60 and then 300 + 120; the way back takes the same 24 frames.
    button->adjustForMeterView(engine::Vec2(120, 0), true);
    harness.step(12);
    EXPECT_NEAR(wheel->getPositionX(), 360, 0.01) << "half way after 0.2 s";
    harness.step(12);
    EXPECT_NEAR(wheel->getPositionX(), 420, 0.01);
    button->discardMeterViewAdjustment(true);
    harness.step(24);
    EXPECT_NEAR(wheel->getPositionX(), 300, 0.01);
}

TEST_F(BonusWheelGameSceneButtonTest, AButtonNeedsAContainerAndItsTimeline) {
    Button* button = Button::create(engine::Vec2(0, 0), {});
    // Creating a button needs no container; the check comes only when it is shown.
    ASSERT_NE(button, nullptr);
    engine::testing::expectViolation([&] { button->show(nullptr); }, "Container shouldn't be null");

    const std::string folder = harness.writablePath() + "scenes/";
    std::filesystem::create_directories(folder);
    // Only the scene file is copied, and its folder is searched first, so the scene is found there
    // with no timeline to go with it and create has to stop.
    std::filesystem::copy_file(std::string(SLOT_RESOURCES_DIR) + "gfx/CSB/" + Button::kScene, folder + Button::kScene);
    engine::FileUtils::getInstance()->setSearchPaths({folder, "gfx/", "sfx/"});
    engine::testing::expectViolation([] { Button::create(engine::Vec2(0, 0), {}); },
                                     "Timeline for BonusWheelButton_1.csb not found!");
    // Takes the copy away again, so that it can't be found in place of the real scene later.
    std::filesystem::remove_all(folder);
}

}  // namespace
