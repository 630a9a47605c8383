/*
 * Drives BasicCSBElement over a small scene built in code: playing animations by name, completion
 * callbacks, the chain of frame-event processors, failed creation and cascading opacity.
 * elementScene() lays out the timeline, addElement() writes it to a file and puts the element into
 * the running scene, and harness.step() then advances the frames. Callbacks and events thus fall
 * at known steps. A recording Java part collects crash-log lines, which separate a content error
 * from an exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusengine/ui/FuncFrameEventProcessor.h"
#include "core/SingletonRegistry.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneBuilder.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

// A root with a panel that slides over "Appear" (frames 0..10) and "Idle" (11..20), a particle
// system, and event key frames on both.
SceneBuilder elementScene() {
    // The panel's x is 0 at frame 0, 100 at frame 10 and 200 at frame 20, so its position tells
    // which animation ran to its end. The events at frames 5 to 8 all lie within "Appear"; playing
    // "Idle" alone passes none of them.
    return SceneBuilder(SceneNodeSpec("Node", "root")
                            .size(200, 100)
                            .child(SceneNodeSpec("Node", "panel").size(50, 50))
                            .child(SceneNodeSpec("ParticleSystem", "sparks")))
        .animation("Appear", 0, 10)
        .animation("Idle", 11, 20)
        .track("panel", "position", "[[0, [0, 0]], [10, [100, 0]], [20, [200, 0]]]")
        .event("sparks", 5, "ParticleReload")
        .event("panel", 6, "ParticleReload")
        .event("panel", 7, "Shown")
        .event("panel", 8, "Nobody");
}

// An element whose construction fails with a standard exception.
class ThrowingElement : public BasicCSBElement {
public:
    // There is no handler here, so the constructor's exception has to be caught within
    // createElement for the caller to receive null.
    static ThrowingElement* create(const std::string& file) { return createElement<ThrowingElement>(file); }
    ThrowingElement() { throw std::runtime_error("no room for the element"); }
};

class BasicCSBElementTest : public engine::testing::ContractTest {
protected:
    // The recording part is installed before a test body runs, and the fixture keeps its own
    // pointer to read the recorded lines afterwards.
    BasicCSBElementTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
    }
    // This body runs before the members are destroyed, so the harness still exists while the
    // singletons go. The Java part is taken out last, after the code that might still call it.
    ~BasicCSBElementTest() override {
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
    }

    // Creation can give null, which is passed on without touching the scene, so callers assert on
    // the result before using it.
    BasicCSBElement* addElement(const SceneBuilder& scene) {
        engine::Scene* running = harness.runScene();
        BasicCSBElement* element = BasicCSBElement::create(scene.write("Element.csb"));
        if (element != nullptr) running->addChild(element);
        return element;
    }
    // Needs an element built from elementScene(), since the looked-up panel is used directly.
    float panelX(BasicCSBElement* element) { return harness.find("root/panel", element)->getPosition().x; }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
};

// Thirty steps are more than the whole timeline of 20 frames, so an element that began to play by
// itself would have moved the panel.
TEST_F(BasicCSBElementTest, ANewElementRestsOnTheFirstFrame) {
    BasicCSBElement* element = addElement(elementScene());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getCsbNode()->getParent(), element);
    harness.step(30);
    EXPECT_EQ(element->getTimeline()->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(panelX(element), 0);
}

// A name that is not found returns false but still calls the completion once, before the call
// returns, so a sequence waiting on it goes on. The empty name and the wrongly cased "appear"
// count as not found.
TEST_F(BasicCSBElementTest, AMissingAnimationCompletesAtOnceAndLeavesThePlayingOneAlone) {
    BasicCSBElement* element = addElement(elementScene());
    ASSERT_NE(element, nullptr);
    int appearDone = 0;
    ASSERT_TRUE(element->playAnimationSafe("Appear", [&] { ++appearDone; }, false));
    // Three steps leave "Appear" in the middle of its ten frames, where a restart, a jump or a
    // stop caused by the failed calls would show.
    harness.step(3);
    const int frame = element->getTimeline()->getCurrentFrame();
    for (const std::string name : {"", "Disappear", "appear"}) {
        int calls = 0;
        EXPECT_FALSE(element->playAnimationSafe(name, [&] { ++calls; }, false)) << name;
        EXPECT_EQ(calls, 1) << name;
        EXPECT_EQ(element->getTimeline()->getCurrentFrame(), frame) << name;
        EXPECT_TRUE(element->getTimeline()->isPlaying()) << name;
    }
    // A missing animation without a callback must be accepted as well.
    EXPECT_FALSE(element->playAnimationSafe("Disappear", nullptr, false));
    harness.step(20);
    EXPECT_EQ(appearDone, 1);  // the earlier completion stayed set
    // An x of 100 belongs to frame 10, so "Appear" reached its end despite the four failed calls
    // in between.
    EXPECT_FLOAT_EQ(panelX(element), 100);
}

// A successful play replaces the completion of the one before it. "Appear" is cut off after two
// steps, and its callback must not run then or later, while "Idle" runs out and reports once.
TEST_F(BasicCSBElementTest, OnlyTheLastSuccessfulPlayCallsBack) {
    BasicCSBElement* element = addElement(elementScene());
    ASSERT_NE(element, nullptr);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(element->playAnimationSafe("Appear", [&] { ++first; }, false));
    harness.step(2);
    ASSERT_TRUE(element->playAnimationSafe("Idle", [&] { ++second; }, false));
    harness.step(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(panelX(element), 200);
}

// "Idle" spans the ten frames 11 to 20, so a cycle takes ten steps: one call after 10 steps and
// three after 30. Without the pause, the last 30 steps would add three more.
TEST_F(BasicCSBElementTest, ALoopingAnimationCallsBackOncePerCycle) {
    BasicCSBElement* element = addElement(elementScene());
    ASSERT_NE(element, nullptr);
    int cycles = 0;
    ASSERT_TRUE(element->playAnimationSafe("Idle", [&] { ++cycles; }, true));
    harness.step(10);  // frames 11..20 reached once the tenth step is done
    EXPECT_EQ(cycles, 1);
    harness.step(20);
    EXPECT_EQ(cycles, 3);
    element->pauseAnimation();
    harness.step(30);
    EXPECT_EQ(cycles, 3);
}

// The element handles "ParticleReload" itself before the added processors are asked. It claims the
// event even on the panel, which is no particle system and has nothing to restart.
TEST_F(BasicCSBElementTest, ParticleReloadRestartsItsParticleSystemAndStopsTheChain) {
    BasicCSBElement* element = addElement(elementScene());
    ASSERT_NE(element, nullptr);
    std::vector<std::string> seen;
    // Adding a null processor must do no harm: the events below still have to reach the ones added
    // after it.
    element->addFrameEventProcessor(nullptr);
    // The processor named "ParticleReload" is there to prove that it is never reached; if it were,
    // its name would show up in the list of seen events.
    for (const std::string name : {"ParticleReload", "Shown"}) {
        element->addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(
            name, [&seen](const engine::TimelineEvent* event) {
                seen.push_back(event->getEvent());
                return true;
            }));
    }
    auto* sparks = harness.findAs<engine::ParticleSystem>("root/sparks", element);
    ASSERT_NE(sparks, nullptr);
    // The count is taken as a baseline because it need not be zero after loading; only the
    // difference made by playing matters.
    const unsigned resets = sparks->getResetCount();
    ASSERT_TRUE(element->playAnimationSafe("Appear", nullptr, false));
    harness.step(12);
    // The event on the particle system restarted it; the one on the panel restarted nothing; both
    // stopped at the particle processor. "Nobody" matched no processor and was dropped.
    EXPECT_EQ(sparks->getResetCount(), resets + 1);
    EXPECT_EQ(seen, std::vector<std::string>{"Shown"});
}

// Processors are asked in the order they were added, and returning true ends the chain. Both
// listen for the same name, so the first one's answer alone decides whether the second is called.
TEST_F(BasicCSBElementTest, ALaterProcessorSeesAnEventOnlyWhenAnEarlierOneDeclines) {
    for (const bool firstHandles : {true, false}) {
        SCOPED_TRACE(firstHandles);
        BasicCSBElement* element = addElement(elementScene());
        ASSERT_NE(element, nullptr);
        int first = 0;
        int second = 0;
        // The comma expression counts the call first and then returns the answer under test.
        element->addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(
            "Shown", [&](const engine::TimelineEvent*) { return ++first, firstHandles; }));
        element->addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(
            "Shown", [&](const engine::TimelineEvent*) { return ++second, true; }));
        ASSERT_TRUE(element->playAnimationSafe("Appear", nullptr, false));
        harness.step(12);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, firstHandles ? 0 : 1);
        // The callbacks hold references to counters that end with this pass of the loop, so the
        // element leaves the scene before they go out of scope.
        element->removeFromParent();
    }
}

// A null function is refused on construction and a null event on processing, so the mistake shows
// where it is made. A name that does not match is no mistake: it returns false and leaves the
// event to others.
TEST_F(BasicCSBElementTest, ProcessorsRefuseCallerMistakes) {
    engine::testing::expectViolation([] { FuncFrameEventProcessor("Shown", nullptr); },
                                     "'func' cannot be nullptr here");
    FuncFrameEventProcessor processor("Shown", [](const engine::TimelineEvent*) { return true; });
    engine::testing::expectViolation([&] { processor.processFrameEvent(nullptr); }, "'event' cannot be nullptr here");
    // Names match exactly.
    for (const auto& [name, handled] : std::vector<std::pair<std::string, bool>>{
             {"Shown", true}, {"shown", false}, {"Shown ", false}, {"", false}}) {
        engine::TimelineEvent event(name, nullptr, 0);
        EXPECT_EQ(processor.processFrameEvent(&event), handled) << name;
    }
}

// A broken file makes create() return null and log one line with both the reason and the file
// name, so the faulty content can be found. It must not reach the crash log.
TEST_F(BasicCSBElementTest, AScenelessOrTimelinelessFileIsAContentErrorNamingTheFile) {
    struct Case {
        const char* label;
        std::string file;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing file", "Absent.csb", "csbNode is not loaded from CSB file"},
        {"no timeline", elementScene().withoutTimeline().write("Still.csb"), "Timeline is not loaded from CSB file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case keeps the first case's line out of the second one's count.
        engine::testing::LogCapture log;
        EXPECT_EQ(BasicCSBElement::create(c.file), nullptr);
        size_t lines = 0;
        for (const auto& line : log.lines()) {
            // The comparison adds 1 only when the reason and the file name stand in the same line;
            // two lines with one part each would add nothing.
            lines += line.message.find(c.message) != std::string::npos &&
                     line.message.find(c.file) != std::string::npos;
        }
        EXPECT_EQ(lines, 1u);
    }
    EXPECT_TRUE(javaPart->crashLogLines().empty());
}

// The file itself is good, so the constructor's exception is the sole cause. Unlike a content
// error it goes to the crash log, as exactly one line that ends with the exception's own text.
TEST_F(BasicCSBElementTest, AStandardExceptionWhileCreatingIsReportedAndGivesNull) {
    EXPECT_EQ(ThrowingElement::create(elementScene().write("Element.csb")), nullptr);
    EXPECT_EQ(javaPart->crashLogLines(),
              std::vector<std::string>{"BonusGameEngine : BasicCSBElement no room for the element"});
}

// The first flag is the value to set and the second asks for recursion. Without it just the
// element changes, and the panel keeps its enabled state.
TEST_F(BasicCSBElementTest, CascadingOpacityReachesEveryLevelOnlyWhenRecursive) {
    BasicCSBElement* element = addElement(elementScene());
    ASSERT_NE(element, nullptr);
    BasicCSBElement::enableCascadeOpacity(element, false, false);
    EXPECT_FALSE(element->isCascadeOpacity());
    EXPECT_TRUE(harness.find("root/panel", element)->isCascadeOpacity());
    // The element is already off from the first call, so the recursion must go on below a node
    // whose own value does not change.
    BasicCSBElement::enableCascadeOpacity(element, false, true);
    EXPECT_FALSE(element->getCsbNode()->isCascadeOpacity());
    EXPECT_FALSE(harness.find("root/panel", element)->isCascadeOpacity());
}

}  // namespace
