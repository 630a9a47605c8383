/*
 * Runs the meter commands against a real meter view and checks when each lets its queue go on: at
 * once, after an animation, after a timeout or on an event. The fixture builds the view for M1,
 * records the button events it sends and fills the meter through the meter model. Most tests put a
 * command in front of a probe called "after"; the probe's start in the journal marks the moment
 * the command ended. Frames are stepped by hand, at sixty to the second, so waits can be counted
 * exactly.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SpinCycleTestSupport.h"
#include "commands/ListenerRegistration.h"
#include "commands/meters/MeterActivateButtonUpdateCommand.h"
#include "commands/meters/MeterActivationListenerCommand.h"
#include "commands/meters/MeterAwardAnimationCommand.h"
#include "commands/meters/MeterButtonTouchTimeoutCommand.h"
#include "commands/meters/MeterUIHideCommand.h"
#include "commands/meters/MeterUIUpdateCommand.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "hud/meters/MeterUIImpl.h"
#include "level/data/AffectedMeter.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterUI.h"
#include "levelassets/LevelAssetsData.h"

namespace {

// The sample level whose "Default" game mode has the meter "M1" (exit point 50, activate button
// shown), with its meter view built on a meter layer of the running scene.
class MeterCommandsTest : public SpinCycleTest {
public:
    MeterCommandsTest() {
        meterLayer = addNode();
        meterLayer->setName(MeterUI::m_meterUILayerName);
        configs = levelAssets.getLevelAssetsData(1).gameModeNameToMeterConfigData;
        meterUI.init(meterLayer, configs.at("Default"));
        // A constructor cannot use the fatal ASSERT macros, so a missing view is reported as a
        // plain failure and the test body still runs.
        if (meterUI.getMeterUIs().size() != 1 || !meterUI.getMeterUIs()[0]->isRealViewActive()) {
            ADD_FAILURE() << "the meter view of M1 was not built";
        }
        // The listeners are added after the view is built, so whatever it sends while being set up
        // is not recorded. Each lambda keeps its own copy of the event pointer, which is why
        // comparing it with the constant by address is enough to tell the two kinds apart.
        for (const char* event : {MeterEvents::kButtonShownStateChange, MeterEvents::kButtonActiveStateChange}) {
            buttonListeners.push_back(ListenerRegistration::addCustomEventListener(
                MeterEventNameProvider::getMeterEventName("M1", event), [this, event](engine::CustomEvent* custom) {
                    // The flag travels in the user data pointer itself: null means false and
                    // another value means true. It must not be dereferenced.
                    const bool flag = reinterpret_cast<std::uintptr_t>(custom->getUserData()) != 0;
                    const std::string kind = event == MeterEvents::kButtonShownStateChange ? "shown " : "active ";
                    buttonEvents.push_back(kind + (flag ? "1" : "0"));
                }));
        }
    }
    ~MeterCommandsTest() override {
        // Listeners go first, so nothing sent while the view is reset reaches them. Left to the
        // members' own destruction, buttonEvents would die before the listeners that write to it,
        // since members are destroyed in reverse order of declaration.
        buttonListeners.clear();
        meterUI.reset();
    }

    // With no view built, at() throws instead of returning a bad reference.
    MeterUI& view() { return *meterUI.getMeterUIs().at(0); }

    // M1 filled by `fill` more (its exit point is 50); with `reachedBefore` what it has reached
    // was reached in an earlier spin, not this one.
    void fillMeter(int fill, bool reachedBefore = false) {
        // The amount is added to what the meter already holds: a call with 20 and then one with 40
        // leave M1 at 60, past its exit point of 50. Exit points are registered after the update
        // so that they see the new value, and the reset then clears just the mark that they were
        // reached in this spin.
        AffectedMeter affected;
        affected.meterName = "M1";
        affected.effectAmount = fill;
        meters.updateMeters({affected});
        meters.registerMeterExitPoints();
        if (reachedBefore) meters.resetIsExitPointReachedFlagForMeters();
    }

    // Frames stepped until the probe after the command starts; -1 after `limit`.
    int framesUntilAfter(int limit = 600) {
        // The journal is looked at before each step, so a probe that has already started gives 0.
        // The limit is inclusive: with 2, it looks after 0, 1 and 2 steps. Any entry counts, so
        // the journal must be empty when the wait begins.
        for (int frame = 0; frame <= limit; ++frame) {
            if (!journal.empty()) return frame;
            harness.step();
        }
        return -1;
    }

    void dispatch(const std::string& event) { scene->getEventDispatcher()->dispatchCustomEvent(event); }

    engine::Node* meterLayer = nullptr;
    std::map<std::string, MeterConfigData> configs;
    std::vector<ListenerRegistration> buttonListeners;
    std::vector<std::string> buttonEvents;
};

// The first argument says whether the game mode offers an activate button. The empty map below has
// no entry for the mode at all, and the commands treat that like a mode without a button.
const std::map<std::string, MeterConfigData> kWithButton{{"Default", MeterConfigData(true, {})}};
const std::map<std::string, MeterConfigData> kWithoutButton{{"Default", MeterConfigData(false, {})}};
const std::map<std::string, MeterConfigData> kNoConfiguration;

TEST_F(MeterCommandsTest, EveryMeterCommandIsNamedAndOnlyTheButtonTimeoutIsCancellable) {
    // The award animation command cannot be created while the grid has no meter tiles, so the test
    // spins until some land.
    ASSERT_TRUE(spinUntil([&] { return !meters.getMeterTilePositions().empty(); }));
    const struct {
        std::shared_ptr<Command> command;
        const char* name;
        bool cancellable;
    } commands[] = {
        {factory->createMeterUIHideCommand(), "MeterUIHideCommand", false},
        {factory->createMeterUpdateCommand(configs), "MeterUIUpdateCommand", false},
        {factory->createMeterAwardAnimationCommand(*grid), "MeterAwardAnimationCommand", false},
        {factory->createMeterActivateButtonUpdateCommand(configs), "MeterActivateButtonUpdateCommand", false},
        {factory->createMeterButtonTouchTimeoutCommand(node), "MeterButtonTouchTimeoutCommand", true},
        {factory->createMeterActivationListenerCommand(), "MeterActivationListenerCommand", false},
    };
    // The commands are only inspected here, never started.
    for (const auto& entry : commands) {
        EXPECT_EQ(entry.command->getName(), entry.name);
        EXPECT_EQ(entry.command->isCancellable(), entry.cancellable) << entry.name;
    }
}

TEST_F(MeterCommandsTest, MeterCommandsRefuseWhatCannotHappen) {
    // A fresh grid has no meter tiles, which is what makes the first refusal happen. Both refusals
    // come at creation, before a queue is involved.
    ASSERT_TRUE(meters.getMeterTilePositions().empty());
    expectViolation([&] { factory->createMeterAwardAnimationCommand(*grid); }, "No meter tiles on the grid");
    expectViolation([&] { factory->createMeterButtonTouchTimeoutCommand(nullptr); },
                    "m_actionTarget shouldn't be null");
}

// --- Bars ----------------------------------------------------------------------------------

TEST_F(MeterCommandsTest, TheUpdateWaitsForTheBarAnimationThenGoesOn) {
    // 30 stays below the exit point of 50, so the wait measured here is the bar's alone.
    fillMeter(30);
    runInQueue(factory->createMeterUpdateCommand(configs));
    EXPECT_TRUE(journal.empty()) << "the bar animates first";
    EXPECT_GT(framesUntilAfter(), 0);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(MeterCommandsTest, WithAnActivateButtonOnlyAnExitPointReachedInThisSpinCounts) {
    const struct {
        const char* title;
        const std::map<std::string, MeterConfigData>* configs;
        int fill;
        bool reachedBefore;
        bool counts;
    } cases[] = {
        {"no button, not reached", &kWithoutButton, 20, false, false},
        {"button, reached now", &kWithButton, 40, false, true},
        {"button, reached in an earlier spin", &kWithButton, 0, true, false},
        {"no button, reached in an earlier spin", &kWithoutButton, 0, true, true},
        {"no configuration, reached in an earlier spin", &kNoConfiguration, 0, true, true},
    };
    // The cases share one meter and depend on their order. It goes to 20, then to 60, and stays
    // there: the last three add nothing and only turn the exit point into one reached earlier.
    // Moving a case changes what the later ones start from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        fillMeter(c.fill, c.reachedBefore);
        // The command is never run; the test asks it the two questions directly. With a button, a
        // point reached in an earlier spin no longer counts, while without a button or a
        // configuration it still does.
        MeterUIUpdateCommand command(meters, meterUI, manager, *c.configs);
        EXPECT_EQ(command.isExitPointReached("M1"), c.counts);
        EXPECT_EQ(command.isMeterButtonEnabled("M1"), c.configs == &kWithButton);
    }
}

TEST_F(MeterCommandsTest, MeterUpdatesAreSkippedInAGameModeWithoutMeters) {
    enter("FreeSpins");
    int calls = 0;
    auto command = factory->createMeterUpdateCommand(configs);
    command->setCompleteCallback([&] { ++calls; });
    command->start();
    // The completion callback is what moves a queue on, so a skipped command must still call it
    // although it does not report itself complete.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(command->isComplete()) << "skipped, not run";
}

// --- Activate buttons ----------------------------------------------------------------------

TEST_F(MeterCommandsTest, TheActivateButtonIsShownAndActiveOnlyWhereTheGameModeOffersIt) {
    fillMeter(60);  // M1 waits for activation
    const struct {
        const char* title;
        const std::map<std::string, MeterConfigData>* configs;
        // Without the offer, a single "shown 0" is expected: the active state is not sent for a
        // button that is not there.
        std::vector<std::string> events;
    } cases[] = {
        {"offered", &kWithButton, {"shown 1", "active 1"}},
        {"not offered", &kWithoutButton, {"shown 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Both records are emptied for each case, as the exact comparisons below would otherwise
        // include the entries of the case before.
        buttonEvents.clear();
        journal.clear();
        CommandQueue local;
        local.push(factory->createMeterActivateButtonUpdateCommand(*c.configs));
        local.push(instant("after", journal));
        local.start();
        EXPECT_EQ(buttonEvents, c.events);
        // No frame is stepped, so the button update and the instant command behind it both ended
        // inside start().
        EXPECT_EQ(journal, (Journal{"start after", "gone after"}));
    }
}

TEST_F(MeterCommandsTest, AMeterWithoutAReachedExitPointGetsAnInactiveButton) {
    // 20 is short of the exit point of 50, so the button is offered but cannot be pressed yet.
    fillMeter(20);
    runInQueue(factory->createMeterActivateButtonUpdateCommand(kWithButton));
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"shown 1", "active 0"}));
    EXPECT_FALSE(view().isMeterButtonActive());
}

// --- Waiting for the player ----------------------------------------------------------------

TEST_F(MeterCommandsTest, AnActiveButtonIsWaitedForTwoSecondsAndAPressEndsTheWaitAtOnce) {
    fillMeter(60);
    // Setting the state starts the enable animation; the button counts as active only after it has
    // played, hence the steps before the check.
    meterUI.setMeterButtonActivationState(meters.getMeterNameToActivationData());
    harness.step(120);  // the button's enable animation
    ASSERT_TRUE(view().isMeterButtonActive());

    runInQueue(factory->createMeterButtonTouchTimeoutCommand(hud));
    // 120 frames are the two seconds of the timeout, counted from the start of the queue.
    EXPECT_EQ(framesUntilAfter(), 120);

    // A second queue is used because the first one still holds its "after" probe, which started
    // and has not finished.
    CommandQueue pressed;
    journal.clear();
    pressed.push(factory->createMeterButtonTouchTimeoutCommand(hud));
    pressed.push(probe("pressed", journal));
    pressed.start();
    // Half a second is far short of the 120 frames of the timeout, so the probe's start can come
    // only from the press.
    harness.step(30);
    dispatch(MeterUIImpl::kAnyActivateButtonPressedEvent);
    EXPECT_EQ(journal, (Journal{"start pressed"}));
}

TEST_F(MeterCommandsTest, WithoutAnActiveButtonTheQueueGoesOnAtOnce) {
    // The meter was not filled, so there is no active button to wait for and the command ends
    // without a frame being stepped.
    ASSERT_FALSE(view().isMeterButtonActive());
    runInQueue(factory->createMeterButtonTouchTimeoutCommand(hud));
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(MeterCommandsTest, ACancelledButtonWaitNeitherEndsNorHearsAPress) {
    fillMeter(60);
    meterUI.setMeterButtonActivationState(meters.getMeterNameToActivationData());
    harness.step(120);
    runInQueue(factory->createMeterButtonTouchTimeoutCommand(hud));
    // The cancel request also reaches the probe waiting behind, which notes it before it starts;
    // hence "request after" comes first.
    queue.cancel();
    const Journal cancelled{"request after", "start after"};
    EXPECT_EQ(journal, cancelled) << "the next command starts at once";
    dispatch(MeterUIImpl::kAnyActivateButtonPressedEvent);
    // 180 frames outlast the two-second timeout. An old timer or listener still alive would end
    // the wait a second time and add to the journal.
    harness.step(180);
    EXPECT_EQ(journal, cancelled);
}

TEST_F(MeterCommandsTest, TheActivationListenerEndsOnlyWhenItsMetersActivationStarts) {
    runInQueue(factory->createMeterActivationListenerCommand());
    // The event names differ only in their meter, so this shows that the command listens for M1's
    // own activation. The second that follows shows that it has no timeout.
    dispatch(MeterEventNameProvider::getMeterEventName("M2", MeterUIImpl::kActivationStartedEvent));
    harness.step(60);
    EXPECT_TRUE(journal.empty());
    const std::string started =
        MeterEventNameProvider::getMeterEventName("M1", MeterUIImpl::kActivationStartedEvent);
    dispatch(started);
    EXPECT_EQ(journal, (Journal{"start after"}));
    dispatch(started);  // a second activation finds nothing listening
    EXPECT_EQ(journal, (Journal{"start after"}));
}

// --- Showing and hiding --------------------------------------------------------------------

TEST_F(MeterCommandsTest, TheHideCommandHidesTheMetersAndGoesOnAtOnce) {
    // The view is shown first, so that hiding it changes something; the empty callback is there
    // because nothing waits for the showing to end.
    view().showMeterUI([] {});
    ASSERT_TRUE(view().isShown());
    runInQueue(factory->createMeterUIHideCommand());
    EXPECT_FALSE(view().isShown());
    // The probe started without a frame being stepped, so the command does not wait for the
    // hiding.
    EXPECT_EQ(journal, (Journal{"start after"}));
}

}  // namespace
