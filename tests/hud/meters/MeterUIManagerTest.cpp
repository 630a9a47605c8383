/*
 * Drives the meter views through their manager on a running scene. A test gives the "Default" game
 * mode its meters, has the manager build their views on the shared layer, then checks tooltips,
 * listener counts, button states or the position of the wheel button. The meter's name picks the
 * scene, and with it the behaviour under test, such as a panel to touch, a screen-wide touch area
 * or an upright layout. The later tests use scenes that are missing or incomplete and check that
 * callers waiting on a view still hear an end.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeterViewTestSupport.h"
#include "commands/ListenerRegistration.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterUIImpl.h"
#include "engine/events/Touch.h"
#include "engine/testing/ContractAssertions.h"
#include "hud/BonusWheelManager.h"
#include "hud/meters/MeterUIManager.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "spin/meters/MeterActivationData.h"

namespace {

using engine::testing::expectViolation;
using meterviewtest::meter;

class MeterUIManagerTest : public meterviewtest::MeterViewTest {
protected:
    // The game mode's meters, each with one exit point at 100, built and connected as the grid
    // provider does.
    void build(const std::vector<std::string>& names) {
        std::vector<Meter> meters;
        for (const std::string& name : names) {
            meters.push_back(meter(name, 0, {100}));
        }
        // The level has to be switched before init(), because the manager takes its meters from
        // gameModes. The reset() in between lets a test call build() again and again, as the loops
        // below do.
        setMeters(meters);
        manager.reset();
        manager.init(layer, config);
        manager.addTouchAreaListener();
    }
    // Counts the listeners of the whole dispatcher, not just the manager's, so a test compares it
    // with a count taken earlier instead of a fixed number.
    size_t listenerCount() const { return engine::Director::getInstance()->getEventDispatcher()->getListenerCount(); }
    // at() throws when the manager built fewer views than the test expects. The result is a plain
    // reference, so a test that must keep a view alive copies the shared_ptr instead.
    MeterUI& view(size_t index) const { return *manager.getMeterUIs().at(index); }

    // The wheel of the wheel's in-scene button, shown at (1000, 500).
    engine::Node* wheelButton() {
        BonusGameWheelSpinHandler::showBonusWheelGameSceneButton(scene, engine::Vec2(1000, 500), {});
        return BonusGameWheelSpinHandler::getGameSceneButtonLayer()->getWheelNode();
    }

    // sounds and gameModes belong to the base class, so they are constructed before the manager
    // and destroyed after it.
    MeterUIManager manager{sounds, gameModes};
};

TEST_F(MeterUIManagerTest, AGameModeWithoutMetersBuildsNothingAndTheFanOutsDoNothing) {
    const size_t listeners = listenerCount();
    build({});
    EXPECT_TRUE(manager.getMeterUIs().empty());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(listenerCount(), listeners);
    // These calls have no views to visit and must simply return. The last one would normally
    // register a listener, hence the count after it.
    manager.onSpinStart();
    manager.setMeterButtonActivationState({});
    manager.setActivationButtonShownState(true);
    manager.hideMeterUI();
    manager.addScreenOutOfMeterAreaTouchListener();
    EXPECT_EQ(listenerCount(), listeners) << "no meter to listen on";
}

TEST_F(MeterUIManagerTest, ATouchThatBeginsOnAMeterPanelShowsItsTooltipAndHidesTheOthers) {
    build({"OneWay", "NoButton"});
    ASSERT_EQ(manager.getMeterUIs().size(), 2u);
    // OneWay's panel spans (100, 100) to (400, 200), NoButton's (600, 100) to (900, 200).
    harness.touchDown(1, engine::Vec2(750, 150));
    EXPECT_TRUE(tooltipShown("NoButton"));
    EXPECT_FALSE(tooltipShown("OneWay"));

    // Moving and lifting the finger change nothing.
    view(0).onMeterTouched();
    // Calling onMeterTouched() on the view bypasses the manager, so NoButton's tooltip stays open
    // beside OneWay's. If the move or the lift at (760, 150) counted as a new touch on NoButton,
    // OneWay's tooltip would be hidden again.
    harness.touchMove(1, engine::Vec2(760, 150));
    harness.touchUp(1, engine::Vec2(760, 150));
    EXPECT_TRUE(tooltipShown("OneWay"));
    EXPECT_TRUE(tooltipShown("NoButton"));

    harness.tap(meterPart("OneWay", "rootPanel/allContent/touchArea"));
    EXPECT_TRUE(tooltipShown("OneWay"));
    EXPECT_FALSE(tooltipShown("NoButton"));

    // The scenes stay on the layer after a reset; their panels no longer reach the views.
    manager.reset();
    harness.tapAt(engine::Vec2(750, 150));
    harness.step();
}

TEST_F(MeterUIManagerTest, AMeterWhoseTouchAreaIsNoPanelHearsTheScreenWithoutTakingTouches) {
    // build() is not used here because the listener count is taken between init() and
    // addTouchAreaListener(), to show that this meter adds exactly one.
    setMeters({meter("ScreenArea", 0, {100})});
    manager.init(layer, config);
    const size_t listeners = listenerCount();
    manager.addTouchAreaListener();
    EXPECT_EQ(listenerCount(), listeners + 1);
    int taps = 0;
    // The button lies under the meter's area, so its tap count tells whether a touch travels on
    // past the listener.
    addButtonBehind(engine::Vec2(250, 750), engine::Size(40, 40), &taps);

    harness.tapAt(engine::Vec2(250, 750));
    EXPECT_EQ(taps, 1) << "the screen-wide listener swallows nothing";
    EXPECT_TRUE(tooltipShown("ScreenArea"));

    const engine::Touch inside(1, engine::Vec2(250, 750));
    const engine::Touch outside(2, engine::Vec2(1500, 300));
    // The handlers are called directly to check their results. The first returns false even for a
    // touch inside the area, and the second returns true inside and outside alike, so only the
    // tooltip shows which touch counted as outside.
    EXPECT_FALSE(manager.onScreenMeterAreaTouch(&inside));
    EXPECT_TRUE(manager.onScreenOutOfMeterAreaTouch(&inside));
    EXPECT_TRUE(tooltipShown("ScreenArea"));
    EXPECT_TRUE(manager.onScreenOutOfMeterAreaTouch(&outside));
    EXPECT_FALSE(tooltipShown("ScreenArea"));

    manager.removeScreenTouchEventListeners();
    // The tooltip was closed just above and stays closed, as no listener is left to open it, while
    // the button still gets its second tap.
    harness.tapAt(engine::Vec2(250, 750));
    EXPECT_FALSE(tooltipShown("ScreenArea"));
    EXPECT_EQ(taps, 2);
}

TEST_F(MeterUIManagerTest, ASecondScreenListenerOfOneKindIsRefusedUntilTheyAreRemoved) {
    build({"ScreenArea"});
    // build() has already added the first listener of this kind through addTouchAreaListener(), so
    // this call is the second. The other kind has its own slot and can still be added once.
    expectViolation([&] { manager.addScreenMeterAreaTouchListener(); }, "m_screenMeterAreaTouchListener is not rested");
    manager.addScreenOutOfMeterAreaTouchListener();
    expectViolation([&] { manager.addScreenOutOfMeterAreaTouchListener(); },
                    "m_screenOutOfMeterAreaTouchListener is not rested");
    manager.removeScreenTouchEventListeners();
    // Both adds pass only if the removal emptied both slots.
    manager.addScreenMeterAreaTouchListener();
    manager.addScreenOutOfMeterAreaTouchListener();
}

TEST_F(MeterUIManagerTest, OnlyTheMetersNamedInTheMapGetAnActiveButton) {
    build({"OneWay", "M1"});
    const MeterActivationData waiting;
    // The key decides, not the data, which is the same for both entries. "Elsewhere" matches no
    // view and is ignored.
    manager.setMeterButtonActivationState({{"M1", waiting}, {"Elsewhere", waiting}});
    EXPECT_FALSE(view(0).isMeterButtonActive());
    EXPECT_TRUE(view(1).isMeterButtonActive());
    // Each call replaces the whole state: a meter absent from the new map loses its active button.
    manager.setMeterButtonActivationState({});
    EXPECT_FALSE(view(0).isMeterButtonActive());
    EXPECT_FALSE(view(1).isMeterButtonActive());
}

TEST_F(MeterUIManagerTest, AShownMeterMovesTheWheelButtonOnlyWhenItIsUpright) {
    BonusWheelManager wheel(nullptr);
    engine::Node* button = wheelButton();
    struct Case {
        const char* meter;
        engine::Vec2 moved;
    };
    // The offset is added to the button's place at (1000, 500): OneWay leaves it there, Vertical
    // moves it to (1100, 500).
    for (const Case& c : {Case{"OneWay", {0, 0}}, Case{"Vertical", {100, 0}}}) {
        SCOPED_TRACE(c.meter);
        build({c.meter});
        view(0).showMeterUI([] {});
        EXPECT_EQ(button->getPosition(), engine::Vec2(1000, 500)) << "no wheel manager given";
        view(0).hideMeterUI();

        manager.setBonusWheelManager(&wheel);
        view(0).showMeterUI([] {});
        // No frame is stepped between the show or hide and these checks, so the button must move
        // and return at once.
        EXPECT_EQ(button->getPosition(), engine::Vec2(1000, 500) + c.moved);
        view(0).hideMeterUI();
        EXPECT_EQ(button->getPosition(), engine::Vec2(1000, 500));
        // The manager keeps this pointer through build(), so without clearing it the next pass
        // would fail its "no wheel manager given" check.
        manager.setBonusWheelManager(nullptr);
        harness.step(40);
    }
}

TEST_F(MeterUIManagerTest, TheWheelManagerGivenBeforeARebuildStillMovesTheButton) {
    BonusWheelManager wheel(nullptr);
    engine::Node* button = wheelButton();
    manager.setBonusWheelManager(&wheel);  // as the game scene does, before its meters exist
    // build() runs both reset() and init(), and the wheel manager set above has to survive the
    // two.
    build({"Vertical"});
    view(0).showMeterUI([] {});
    EXPECT_EQ(button->getPosition(), engine::Vec2(1100, 500));
    view(0).hideMeterUI();
    EXPECT_EQ(button->getPosition(), engine::Vec2(1000, 500));
    harness.step(40);
}

TEST_F(MeterUIManagerTest, AResetViewRefusesToBeDriven) {
    build({"OneWay"});
    // The copy keeps the view alive, so the calls below meet a reset object and not a destroyed
    // one.
    std::shared_ptr<MeterUI> kept = manager.getMeterUIs().front();
    kept->reset();
    expectViolation([&] { kept->showMeterUI([] {}); }, "MeterUI is used after reset");
    expectViolation([&] { (void)kept->isShown(); }, "MeterUI is used after reset");
}

// ---- meters that cannot be shown

TEST_F(MeterUIManagerTest, AViewBuiltWhileTheGameModeHasNoMetersStaysTheDoNothingOne) {
    setMeters({meter("OneWay", 0, {100})});
    const Meter& oneWay = currentMeter();
    setMeters({});
    // The meter itself is valid, and its level is kept in the fixture's list. What decides is that
    // the current game mode has no meters when the view is built.
    MeterUI meterUI(sounds, gameModes, oneWay);
    meterUI.init(layer, config);
    EXPECT_FALSE(meterUI.isRealViewActive());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FALSE(meterUI.isShown());
}

TEST_F(MeterUIManagerTest, AnInvalidMeterSceneLeavesAViewThatShowsNothingAndEndsEveryWait) {
    for (const char* name : {"NoRootPanel", "NoAllContent", "NoMeterTip", "NoProgressBar"}) {
        SCOPED_TRACE(name);
        const size_t lines = crashLogLines().size();
        build({name});
        MeterUI& meterUI = view(0);
        EXPECT_FALSE(meterUI.isRealViewActive());
        EXPECT_GT(crashLogLines().size(), lines);
        // A find() result of 0 means the line starts with this text, so the last report comes from
        // the lookup of a child node.
        EXPECT_EQ(crashLogLines().back().find("UIChildCaster::getChildByName"), 0u) << crashLogLines().back();
        EXPECT_EQ(layer->getChildByName(name), nullptr);

        // Whatever waits on the view hears its end at once: the show, the flow, the bar.
        int barEnds = 0;
        ListenerRegistration barListener = ListenerRegistration::addCustomEventListener(
            MeterEventNameProvider::getMeterEventName(name, MeterUIImpl::kProgressBarAnimationCompletedEvent),
            [&](engine::CustomEvent*) { ++barEnds; });
        int called = 0;
        meterUI.showMeterUI([&] { ++called; });
        meterUI.runFlowAnimation({{engine::Vec2(10, 10), "Coin"}}, engine::Size(100, 100), [&] { ++called; });
        // Both callbacks have run before any frame is stepped.
        EXPECT_EQ(called, 2);
        for (bool completeMeter : {false, true}) {
            meterUI.setMeterProgressValueAnimated(50, completeMeter);
        }
        // One end per call, whether or not the meter is to be completed. The 60 frames that follow
        // must not bring a second one.
        EXPECT_EQ(barEnds, 2);
        harness.step(60);
        EXPECT_EQ(called, 2);
        EXPECT_EQ(barEnds, 2);
        EXPECT_FALSE(meterUI.isShown());
        EXPECT_EQ(meterUI.getMeterSize().width, 0.0f);
        const engine::Touch touch(1, engine::Vec2(10, 10));
        EXPECT_FALSE(meterUI.isMeterTouched(&touch));
        meterUI.hideMeterUI();
    }
}

TEST_F(MeterUIManagerTest, AMeterWithoutSceneOrWithAnUnsafeNameGetsOneReportAndNoView) {
    for (const char* name : {"NoSuchMeter", "../OneWay", "sub/OneWay"}) {
        SCOPED_TRACE(name);
        const size_t lines = crashLogLines().size();
        build({name});
        EXPECT_FALSE(view(0).isRealViewActive());
        // Exactly one new line, where the incomplete scenes above may log several.
        ASSERT_EQ(crashLogLines().size(), lines + 1);
        EXPECT_NE(crashLogLines().back().find(name), std::string::npos) << crashLogLines().back();
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
}

TEST_F(MeterUIManagerTest, ASceneWithoutTimelineStopsAtTheRule) {
    setMeters({meter("NoTimeline", 0, {100})});
    // init() is called directly, so the violation is tied to it and not to a later step of
    // build().
    expectViolation([&] { manager.init(layer, config); }, "initMeterType: m_timeline should be created");
}

}  // namespace
