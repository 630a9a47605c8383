/*
 * Checks the test harness itself: frame stepping and clock, seeds, assertion handlers, folders,
 * view, store, node lookup, audio recording and the report of leftover registrations. A harness
 * configures process-wide singletons such as Director and FileUtils, so the tests keep one alive
 * at a time and use inner scopes to destroy the first before the next is built. What a harness
 * resets or leaves behind is then read through those singletons, the file system or the next
 * harness.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Layer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingAudioBackend.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

TEST(HarnessTest, StepsFramesAndTheWallClockTogether) {
    Harness harness;
    EXPECT_EQ(Clock::nowMilliseconds(), 1700000000000);
    harness.step(30);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 30u);
    // Thirty frames of 1/60 s add 500 ms to the start time.
    EXPECT_EQ(Clock::nowMilliseconds(), 1700000000500);
    harness.stepSeconds(1.0);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 90u) << "1.0 s at 1/60 s is 60 frames";
    harness.stepSeconds(0.01);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 91u) << "a part of a frame rounds up";
    harness.advanceClock(2.5);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 91u);
    // 91 frames of 1/60 s come to 1516.67 ms, of which the clock shows 1516 whole milliseconds;
    // advanceClock then adds 2500 ms without running a frame.
    EXPECT_EQ(harness.clock().now(), 1700000000000 + 1516 + 2500);
}

TEST(HarnessTest, ClockCanStayStillWhileFramesRun) {
    HarnessOptions options;
    options.advanceClockWithFrames = false;
    options.startTimeMs = 5000;
    options.dt = 0.1f;
    Harness harness(options);
    // With dt at 0.1 s, one second is 10 frames. The director's total time grows with them while
    // the wall clock stays at its start value.
    harness.stepSeconds(1.0);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 10u);
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 1.0, 1e-6);
    EXPECT_EQ(Clock::nowMilliseconds(), 5000);
}

TEST(HarnessTest, SeedsEveryRandomSource) {
    // Builds and destroys a harness per call, so each sample starts from freshly seeded sources.
    // The order of the draws must stay fixed, since results are compared position by position.
    auto sample = [](uint32_t seed) {
        HarnessOptions options;
        options.seed = seed;
        Harness harness(options);
        std::vector<long> values;
        values.push_back(static_cast<long>(Random::engine()()));
        values.push_back(static_cast<long>(Random::deviceSeed()));
        values.push_back(lrand48());
        return values;
    };
    std::vector<long> first = sample(7);
    EXPECT_EQ(first, sample(7));
    // Vectors are unequal as soon as one position differs; the lines below tie positions 0 and 2
    // to generators seeded directly with 7.
    EXPECT_NE(first, sample(8));
    EXPECT_EQ(first[0], static_cast<long>(std::mt19937(7)()));
    srand48(7);
    EXPECT_EQ(first[2], lrand48());
}

TEST(HarnessTest, InstallsTheThrowingHandlerAndCollectsSoftAssertions) {
    {
        Harness harness;
        EXPECT_THROW(GAME_ASSERT(false, "broken"), ContractViolation);
        // A soft assertion records its message and lets execution go on, whereas GAME_ASSERT above
        // throws.
        ENGINE_SOFT_ASSERT(false, "image missing: a.png");
        EXPECT_EQ(harness.softAssertions(), std::vector<std::string>{"image missing: a.png"});
    }
    Harness next;
    EXPECT_TRUE(next.softAssertions().empty()) << "each harness starts with an empty record";
}

TEST(HarnessTest, TemporaryWritablePathAndFixturesRoot) {
    std::string writable;
    {
        Harness harness;
        // Copied out because the path is still needed after the harness, and the folder with it,
        // is gone.
        writable = harness.writablePath();
        ASSERT_FALSE(writable.empty());
        EXPECT_EQ(writable.back(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(writable));
        EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), SLOT_TEST_FIXTURES_DIR);
    }
    EXPECT_FALSE(std::filesystem::exists(writable)) << "the temporary folder goes with the harness";

    HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    Harness harness(options);
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), SLOT_RESOURCES_DIR);
    EXPECT_NE(harness.writablePath(), writable);
}

TEST(HarnessTest, ViewFollowsTheOptions) {
    HarnessOptions options;
    options.frameSize = Size(2560, 1080);
    Harness harness(options);
    View* view = Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FixedHeight);
    // FixedHeight keeps the design height of 1152 and derives the width from the shape of the
    // frame: 2560 / 1080 * 1152 = 2730.67.
    EXPECT_NEAR(Director::getInstance()->getWinSize().width, 2730.67f, 0.01f);
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().height, 1152.0f);
}

TEST(HarnessTest, ResetsTheEngineBetweenHarnesses) {
    {
        Harness harness;
        harness.step(5);
        // Leaves changed director state behind, along with five counted frames, so that the second
        // harness has something to reset.
        Director::getInstance()->setContentScaleFactor(0.5f);
    }
    Harness harness;
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 0u);
    EXPECT_FLOAT_EQ(Director::getInstance()->getContentScaleFactor(), 1.0f);
}

TEST(HarnessTest, StoreIsMemoryOnlyUnlessAskedAndWrittenAtTheEndOfAFrame) {
    {
        Harness harness;
        KeyValueStore::getInstance()->setInt("coins", 5);
        harness.step();
        EXPECT_FALSE(std::filesystem::exists(harness.writablePath() + "KeyValueStore.plist"));
    }
    HarnessOptions options;
    options.memoryOnlyStore = false;
    Harness harness(options);
    std::string file = harness.writablePath() + "KeyValueStore.plist";
    KeyValueStore::getInstance()->setInt("coins", 7);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written inside the setter";
    harness.step();
    EXPECT_TRUE(std::filesystem::exists(file)) << "written at the end of the frame that changed it";
    // Drops the instance held in memory, so the next getInstance() has to get the value from the
    // plist; without this the getter could answer from memory and prove nothing about the file.
    KeyValueStore::destroyInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getInt("coins"), 7);
}

TEST(HarnessTest, FindsNodesByNamePath) {
    Harness harness;
    Scene* scene = harness.runScene();
    ASSERT_EQ(Director::getInstance()->getRunningScene(), scene);
    auto add = [](Node* parent, const std::string& name) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node);
        return node;
    };
    //  scene ─ center ─ popup ─ btnOk ─ label
    //        │        └ label
    //        └ footer ─ deep ─ btnOk
    Node* center = add(scene, "center");
    Node* popup = add(center, "popup");
    Node* popupOk = add(popup, "btnOk");
    Node* okLabel = add(popupOk, "label");
    // Added after popup, so a depth-first search from center meets the label under btnOk before
    // this one.
    Node* centerLabel = add(center, "label");
    Node* footer = add(scene, "footer");
    Node* footerOk = add(add(footer, "deep"), "btnOk");
    Layer* layer = Layer::create();
    layer->setName("icon");
    popup->addChild(layer);

    // A plain segment matches a direct child by name, while ** lets the search go down through
    // several levels. The first match in depth-first order wins, an empty path gives the root
    // itself, and a path without a match gives null.
    const struct {
        const char* path;
        Node* expected;
    } cases[] = {
        {"center", center},
        {"center/popup/btnOk", popupOk},
        {"center/label", centerLabel},
        {"**/btnOk", popupOk},  // depth-first, child order
        {"footer/**/btnOk", footerOk},
        {"center/**/label", okLabel},
        {"**/deep/btnOk", footerOk},
        {"**/popup/**/label", okLabel},
        {"", scene},
        {"center/missing", nullptr},
        {"popup", nullptr},  // not a direct child of the scene
        {"**/nothing", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(harness.find(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(harness.find("btnOk/label", popup), okLabel) << "from a given root";
    EXPECT_EQ(harness.findAs<Layer>("**/icon"), layer);
    EXPECT_EQ(harness.findAs<Layer>("center/popup"), nullptr) << "a node of another kind";
}

TEST(HarnessTest, RecordsAudioUnlessTurnedOff) {
    {
        Harness harness;
        std::string file = harness.writablePath() + "click.ogg";
        ASSERT_TRUE(FileUtils::getInstance()->writeText(file, "x"));
        int id = AudioEngine::play2d(file, true, 0.5f);
        ASSERT_NE(id, AudioEngine::kInvalidAudioId);
        ASSERT_EQ(harness.audio().calls().size(), 1u);
        EXPECT_EQ(harness.audio().calls()[0].op, "open");
        EXPECT_TRUE(harness.audio().calls()[0].loop);
    }
    HarnessOptions options;
    options.recordAudio = false;
    Harness harness(options);
    // With recording turned off, audio() throws, so a test that uses this option must not ask for
    // the recorded calls.
    EXPECT_THROW(harness.audio(), ContractViolation);
}

namespace {

// Whatever one harness test leaves behind; `kept` outlives the harness, as a leaked node would.
struct LeftoverCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case table cannot capture; they reach the
    // engine through the helpers below and hand a node out through kept.
    void (*leave)(RefPtr<Node>& kept);
    const char* reported;  // "" = the harness reports nothing
};

// Only its address matters, as the target under which timers and updates are registered. It sits
// at namespace scope so that lambdas without captures can name it, and it outlives each harness.
int g_plainTarget = 0;

// Asks the director on each call instead of caching the pointer, since each case runs under its
// own harness.
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

// A node in the running scene with an action, a timer, an update and a listener of each kind.
void busyNodeInTheScene(RefPtr<Node>&) {
    Node* node = Node::create();
    Director::getInstance()->getRunningScene()->addChild(node);
    node->runAction(MoveBy::create(5.0f, Vec2(10, 0)));
    node->schedule([](float) {}, 0.0f, "tick");
    node->scheduleUpdate();
    auto* touch = TouchListener::create();
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(touch, node);
    dispatcher()->addEventListenerWithSceneGraphPriority(CustomEventListener::create("ping", [](CustomEvent*) {}),
                                                         node);
}

}  // namespace

// Each case leaves something registered, runs two frames and lets the end of the harness count
// what remains. The failure raised there is caught in an array instead of failing this test, and
// its text is then compared with the expected counts.
TEST(HarnessTest, ReportsWhatIsStillRegisteredOnceTheSceneIsCleanedUp) {
    const LeftoverCase cases[] = {
        {"work of nodes in the running scene goes with the scene", busyNodeInTheScene, ""},
        {"a timer on a plain object",
         [](RefPtr<Node>&) { scheduler()->schedule([](float) {}, &g_plainTarget, 0, false, "k"); },
         "1 timer, 0 update callbacks, 0 actions, 0 listeners"},
        {"an update on a plain object",
         [](RefPtr<Node>&) { scheduler()->scheduleUpdate([](float) {}, &g_plainTarget, 0, false); },
         "0 timers, 1 update callback, 0 actions, 0 listeners"},
        {"a fixed-priority listener nobody removed",
         [](RefPtr<Node>&) { dispatcher()->addCustomEventListener("ping", [](CustomEvent*) {}); },
         "0 timers, 0 update callbacks, 0 actions, 1 listener"},
        {"a node kept alive outside the scene",
         [](RefPtr<Node>& kept) {
             // Never added to the scene, so cleaning up the scene does not reach it: its two
             // actions and one timer are still there to be counted.
             kept = Node::create();
             kept->runAction(MoveBy::create(5.0f, Vec2(10, 0)));
             kept->runAction(MoveBy::create(5.0f, Vec2(0, 10)));
             kept->schedule([](float) {}, 0.0f, "tick");
         },
         "1 timer, 0 update callbacks, 2 actions, 0 listeners"},
    };
    for (const LeftoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // Declaration order matters here. Locals are destroyed in reverse, so the harness goes
            // first and reports while kept still holds its node and the reporter still intercepts.
            // Declared after the harness, kept would release the node before the count is taken.
            RefPtr<Node> kept;
            Harness harness;
            harness.runScene();
            c.leave(kept);
            harness.step(2);
        }
        // An empty expected text means that no failure at all may have been caught.
        if (*c.reported == '\0') {
            EXPECT_EQ(failures.size(), 0);
            continue;
        }
        // This check is fatal because the lines below read entry 0, which has to exist.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
        // Searches for a substring, so the message may carry more text around the counts.
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(c.reported), std::string::npos)
            << failures.GetTestPartResult(0).message();
    }
}
