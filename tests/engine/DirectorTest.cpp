/*
 * Runs the engine's frame loop by hand, one harness.step() per frame, and checks what takes place
 * in which frame. Within a frame, functions posted from any thread run before the timers, and the
 * autorelease pool is emptied after the timers. Further tests cover what ends a loop, what a
 * destroyed Director leaves behind, and how a thread gets an engine of its own. The same scheduler
 * serves timers, which are named by a key and a target address, and the queue of posted functions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class Probe : public Ref {
public:
    ENGINE_CREATE_FUNC(Probe);
    bool init() { return true; }
    // A plain int, so these probes may be made and destroyed on one thread only; ThreadProbe below
    // is the counterpart for several threads.
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};
int Probe::alive = 0;

// Releases itself once more while dying, when its count is already 0; the violation is
// caught inside the destructor so that it never leaves it.
class OverReleased : public Ref {
public:
    // Static because the test reads it after the object is gone.
    static std::string violation;
    ~OverReleased() override {
        try {
            release();
        } catch (const ContractViolation& error) {
            violation = error.what();
        }
    }
};
std::string OverReleased::violation;

class DirectorTest : public engine::testing::EngineTest {
public:
    // Asks for the instance on each call and keeps no pointer, since some tests destroy the
    // Director and go on with a new one.
    Director* director() { return Director::getInstance(); }
    Scheduler* scheduler() { return director()->getScheduler(); }
    void SetUp() override { Probe::alive = 0; }
};

}  // namespace

TEST_F(DirectorTest, FrameAdvancesTimeAndCount) {
    harness.step(3);
    EXPECT_EQ(director()->getFrameCount(), 3u);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(director()->getTotalTime(), 3.0 / 60.0, 1e-6);
}

TEST_F(DirectorTest, StoppedLoopRunsNothing) {
    int calls = 0;
    // Its value is never used: the address serves as the identity under which the timer is
    // registered and later removed.
    int target = 0;
    scheduler()->schedule([&](float) { ++calls; }, &target, 0, false, "k");
    scheduler()->performFunctionInMainThread([&] { ++calls; });
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    harness.step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director()->getFrameCount(), 0u);
    director()->startAnimation();
    harness.step();
    // One call from the timer and one from the posted function, which waited through the stopped
    // steps. The five skipped frames are not made up for.
    EXPECT_EQ(calls, 2);
    // The callback refers to locals of this test, so the timer has to go before they do.
    scheduler()->unschedule("k", &target);
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheNextFrame) {
    int target = 0;
    // Never retained: alive during the next frame, gone after it.
    Probe::create();
    bool aliveDuringFrame = false;
    // The count has to be read from inside the frame, because the probe is already dead when
    // step() returns.
    scheduler()->schedule([&](float) { aliveDuringFrame = Probe::alive == 1; }, &target, 0, 0, 0, false, "k");
    harness.step();
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_EQ(Probe::alive, 0);

    // Retained: survives the frame with one reference left.
    Probe* kept = Probe::create();
    kept->retain();
    harness.step(2);
    EXPECT_EQ(Probe::alive, 1);
    // The first of the two frames takes the count from 2 to 1. The second must not release again,
    // as the pool has already paid its debt.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::alive, 0);

    // Autoreleased twice: released twice by one drain.
    Probe* twice = Probe::create();
    twice->retain();
    twice->autorelease();
    // autorelease() only queues a release and leaves the count alone: creation and retain() make
    // 2, and both are now owed by the pool.
    EXPECT_EQ(twice->getReferenceCount(), 2u);
    harness.step();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(DirectorTest, ReleasingAtCountZeroIsAContractViolation) {
    OverReleased::violation.clear();
    (new OverReleased())->release();
    // The new object starts at 1, so the release above brings it to 0 and starts the destructor,
    // whose own release is the one refused.
    EXPECT_EQ(OverReleased::violation, "release of an object whose reference count is already 0");
}

TEST_F(DirectorTest, MainThreadQueueFromFourThreads) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 1000;
    struct Run {
        int thread;
        int index;
        uint64_t frame;
        bool beforeTimer;
    };
    std::vector<Run> runs;
    runs.reserve(kThreads * kPosts);
    bool timerRan = false;
    int target = 0;
    scheduler()->schedule([&](float) { timerRan = true; }, &target, 0, 0, 0, false, "timer");

    // Fetched before the threads start, so that they touch the scheduler alone and never ask for a
    // Director.
    Scheduler* queue = scheduler();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                // t and i are copied because both are gone when the function runs. The rest is
                // taken by reference, and runs needs no lock since only the stepping thread
                // appends to it.
                queue->performFunctionInMainThread([&, t, i] {
                    runs.push_back({t, i, director()->getFrameCount(), !timerRan});
                });
            }
        });
    }
    // Joining before the first step makes sure all 4000 functions are queued when frame 1 begins.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(runs.empty()) << "nothing runs inside the post";
    harness.step(3);

    ASSERT_EQ(runs.size(), static_cast<size_t>(kThreads * kPosts));
    std::vector<int> nextIndex(kThreads, 0);
    for (const Run& run : runs) {
        // The whole queue is emptied in the first frame, however long it is, and the frame count
        // already reads 1 while it runs.
        EXPECT_EQ(run.frame, 1u);
        EXPECT_TRUE(run.beforeTimer) << "the queue runs before the scheduler";
        // Posts of different threads may mix in any way; only the order within one thread is
        // promised.
        EXPECT_EQ(run.index, nextIndex[run.thread]) << "order kept per thread " << run.thread;
        nextIndex[run.thread] = run.index + 1;
    }
}

// Counted from several threads at once.
class ThreadProbe : public Ref {
public:
    ENGINE_CREATE_FUNC(ThreadProbe);
    bool init() { return true; }
    static std::atomic<int> alive;
    ThreadProbe() { ++alive; }
    ~ThreadProbe() override { --alive; }
};
std::atomic<int> ThreadProbe::alive{0};

TEST_F(DirectorTest, ThreadScopesGiveEachOfFourThreadsAnEngineOfItsOwn) {
    // Each thread registers a listener, dispatches its own event and autoreleases probes; none
    // of it reaches another thread or the shared director, and each scope cleans up after itself.
    constexpr int kThreads = 4;
    Director* shared = director();
    std::atomic<int> heardByShared{0};
    auto* sharedListener = CustomEventListener::create("probe", [&](CustomEvent*) { ++heardByShared; });
    shared->getEventDispatcher()->addEventListenerWithFixedPriority(sharedListener, 1);
    std::vector<int> heard(kThreads, 0);
    std::vector<int> ownDirector(kThreads, 0);  // not vector<bool>: its bits share bytes across threads
    std::vector<size_t> pooled(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Has to come first: while it lives, getInstance() and the current pool on this thread
            // are the thread's own, and being the first local it is destroyed last.
            Director::ThreadScope scope;
            Director* own = Director::getInstance();
            // Each thread writes only its own element, and the main thread reads after the join,
            // so the vectors need no lock.
            ownDirector[static_cast<size_t>(t)] = own != shared && own->isMainThread() ? 1 : 0;
            auto* listener = CustomEventListener::create(
                "probe", [&, t](CustomEvent* event) { heard[static_cast<size_t>(t)] += *static_cast<int*>(event->getUserData()); });
            own->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
            for (int i = 0; i < 100; ++i) {
                int one = 1;
                // The event carries a pointer to a local of this loop pass, so the listeners must
                // have run before the call returns. A hundred events adding 1 each give the 100
                // checked below.
                own->getEventDispatcher()->dispatchCustomEvent("probe", &one);
                ThreadProbe::create();
            }
            // Read while the scope still lives, since its end empties the pool.
            pooled[static_cast<size_t>(t)] = AutoreleasePool::current()->size();
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(ownDirector[static_cast<size_t>(t)], 1) << t;
        EXPECT_EQ(heard[static_cast<size_t>(t)], 100) << t;
        // At least 100 and not exactly, because other objects made on the thread, such as the
        // listener, may wait in the same pool.
        EXPECT_GE(pooled[static_cast<size_t>(t)], 100u) << t;
    }
    EXPECT_EQ(heardByShared, 0);
    EXPECT_EQ(ThreadProbe::alive, 0) << "every scope drained its own pool";
    EXPECT_EQ(Director::getInstance(), shared);
    // The listener's callback refers to heardByShared, so it must leave the shared dispatcher
    // before that local ends.
    shared->getEventDispatcher()->removeEventListener(sharedListener);
}

TEST_F(DirectorTest, MainThreadQueueThreadsPostingWhileFramesRun) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 1000;
    // Filled only by functions run on the stepping thread, so the posting threads never touch it.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> finished{0};
    Scheduler* queue = scheduler();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                queue->performFunctionInMainThread([&seen, t, i] { seen[t].push_back(i); });
            }
            // Counted after the thread's last post, so a full count means that every post has
            // reached the queue.
            finished.fetch_add(1);
        });
    }
    // Frames run while the threads are still posting, so adding to the queue and emptying it
    // overlap.
    while (finished.load() < kThreads) {
        harness.step();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Posts that arrived during the last frame of the loop may still be queued; this frame runs
    // them.
    harness.step();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(DirectorTest, PostMadeWhileTheQueueRunsWaitsAFrame) {
    std::vector<std::pair<std::string, uint64_t>> runs;
    scheduler()->performFunctionInMainThread([&] {
        runs.emplace_back("outer", director()->getFrameCount());
        scheduler()->performFunctionInMainThread(
            [&] { runs.emplace_back("inner", director()->getFrameCount()); });
    });
    harness.step(3);
    // A frame runs only what was queued before it began on the queue. The inner post goes to frame
    // 2, so a function that posts itself again cannot hold up a frame for ever.
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, uint64_t>>{{"outer", 1}, {"inner", 2}}));
}

TEST_F(DirectorTest, PostsAfterQuietFramesAndBehindAThrowingOneRunInTheNextFrame) {
    std::vector<std::pair<std::string, uint64_t>> runs;
    harness.step(2);  // frames that find the queue empty
    // Joined at once: the point is a post from another thread after idle frames, not a race with
    // them.
    std::thread([&] {
        scheduler()->performFunctionInMainThread([&] { runs.emplace_back("posted", director()->getFrameCount()); });
    }).join();
    harness.step(2);
    scheduler()->performFunctionInMainThread([] { throw std::runtime_error("queued function failed"); });
    scheduler()->performFunctionInMainThread([&] { runs.emplace_back("behind", director()->getFrameCount()); });
    // The exception leaves through step(), and the function queued behind must be kept for the
    // next frame and not lost with the failed one.
    EXPECT_THROW(harness.step(), std::runtime_error);
    EXPECT_EQ(runs.size(), 1u) << "the function behind the throwing one waits";
    harness.step(2);
    // Two quiet frames make the posted function run in frame 3. Frame 4 is idle, frame 5 throws
    // but still counts, and the waiting function runs in frame 6.
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, uint64_t>>{{"posted", 3}, {"behind", 6}}));
}

TEST_F(DirectorTest, PostsAfterTheDirectorIsDestroyedAreDropped) {
    int runs = 0;
    Probe* captured = Probe::create();
    captured->retain();
    // Keeps the scheduler alive beyond its Director, as a thread still holding it would.
    RefPtr<Scheduler> oldScheduler = scheduler();
    oldScheduler->performFunctionInMainThread([&runs, held = RefPtr<Probe>(captured)] { ++runs; });
    // Leaves two references: the pool's and the one inside the queued function. Destroying the
    // Director has to give up both for the probe to die.
    captured->release();
    Director::destroyInstance();
    EXPECT_EQ(Probe::alive, 0) << "a dropped function releases what it holds";
    // The old scheduler takes the post without complaint and drops it, so running its queue by
    // hand below does nothing.
    oldScheduler->performFunctionInMainThread([&runs] { ++runs; });
    oldScheduler->runFunctionsFromOtherThreads();
    harness.step(2);  // a new Director
    EXPECT_EQ(runs, 0);
}

TEST_F(DirectorTest, EndStopsTheLoopAfterTheFrame) {
    int calls = 0;
    int target = 0;
    scheduler()->schedule([&](float) { ++calls; }, &target, 0, false, "k");
    harness.step();
    director()->end();
    // end() only asks for the stop. The flag turns true once the next frame has run, which is why
    // the timer gets its second call.
    EXPECT_FALSE(director()->isEnding());
    harness.step();
    EXPECT_TRUE(director()->isEnding());
    harness.step(3);
    EXPECT_EQ(calls, 2) << "the frame that saw end() still ran; none after it";
    scheduler()->unschedule("k", &target);
}

TEST_F(DirectorTest, DestroyingTheDirectorDrainsThePool) {
    Probe::create();
    EXPECT_EQ(Probe::alive, 1);
    Director::destroyInstance();
    EXPECT_FALSE(Director::hasInstance());
    EXPECT_EQ(Probe::alive, 0);
}

namespace {
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST_F(DirectorTest, ApplicationLanguageAndUrls) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // Construction registers the object as the single instance and destruction clears it, so
        // the block's end is part of the test.
        TestApplication app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_THROW(TestApplication second, ContractViolation);
        // The refused second application must not have replaced or cleared the first one.
        EXPECT_EQ(Application::getInstance(), &app);

        // Codes are lowered and cut at '-' or '_', so it_IT becomes it. An empty or one-letter
        // code falls back to en, while ja keeps its code and is merely reported as Other.
        const struct {
            const char* given;
            const char* code;
            LanguageType type;
        } languages[] = {
            {"en", "en", LanguageType::English}, {"de", "de", LanguageType::German},
            {"FR", "fr", LanguageType::French},  {"it_IT", "it", LanguageType::Italian},
            {"es", "es", LanguageType::Spanish}, {"pt-BR", "pt", LanguageType::Portuguese},
            {"ru", "ru", LanguageType::Russian}, {"ja", "ja", LanguageType::Other},
            {"", "en", LanguageType::English},   {"x", "en", LanguageType::English},
        };
        for (const auto& language : languages) {
            app.setCurrentLanguageCode(language.given);
            EXPECT_EQ(app.getCurrentLanguageCode(), language.code) << language.given;
            EXPECT_EQ(app.getCurrentLanguage(), language.type) << language.given;
        }

        // With no opener set the call reports success and only records the address.
        EXPECT_TRUE(app.openURL("https://example.com/a"));
        std::vector<std::string> opened;
        // Once set, the opener decides the result. Its false is passed on to the caller, yet the
        // address is still recorded.
        app.setUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return false;
        });
        EXPECT_FALSE(app.openURL("market://details"));
        EXPECT_EQ(opened, std::vector<std::string>{"market://details"});
        EXPECT_EQ(app.getOpenedUrls(), (std::vector<std::string>{"https://example.com/a", "market://details"}));
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(DirectorTest, DestroyingTheDirectorFromInsideAFrameIsRefused) {
    int target = 0;
    scheduler()->schedule([](float) { Director::destroyInstance(); }, &target, 0, 0, 0, false, "k");
    // Caught by hand and not with EXPECT_THROW because the message is checked too. The violation
    // starts in a timer callback and passes through the main loop.
    try {
        harness.step();
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "Director: destroyInstance inside mainLoop; call end() instead");
    }
    EXPECT_TRUE(Director::hasInstance());
    harness.step();  // the loop still works
    // The frame cut short by the exception counts as the first, and the Director must not stay
    // stuck in its inside-a-frame state.
    EXPECT_EQ(director()->getFrameCount(), 2u);
}

TEST_F(DirectorTest, PurgeKeepsUsedTexturesAndResetForgetsThemAll) {
    TextureCache* cache = TextureCache::getInstance();
    // Holding a reference beside the cache's own is what marks this texture as used; tall.png gets
    // no such holder.
    RefPtr<Texture> used = cache->addImage("textures/small.png");
    ASSERT_NE(used.get(), nullptr);
    ASSERT_NE(cache->addImage("textures/tall.png"), nullptr);
    // Lets the pool give up any reference left from loading, so that tall.png is not taken for a
    // texture in use.
    harness.step();
    director()->purgeCachedData();
    EXPECT_EQ(cache->getTexture("textures/small.png"), used.get());
    EXPECT_EQ(cache->getTexture("textures/tall.png"), nullptr);
    used.reset();

    ASSERT_NE(cache->addImage("textures/tall.png"), nullptr);
    engine::resetEngine();
    // Installed again so that a violation after the reset throws as before.
    installThrowingAssertionHandler();
    // Asks for the instance anew and does not count on the old cache pointer surviving the reset.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}
