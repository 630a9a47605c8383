/*
 * Sets up an engine for one test, drives it by hand and checks at the end what is still
 * registered. The constructor resets the engine, then installs the clock, seeds, file paths, store
 * mode, audio backend and view according to the options. Frames go through the Director's main
 * loop, while touches and keys go straight to its event dispatcher, with frames in between only
 * during a drag. Teardown exits the scenes and takes the counts before it resets the engine,
 * because they are read from the Director.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/NodePath.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/testing/RecordingAudioBackend.h"

namespace engine::testing {

namespace {

std::unique_ptr<ScratchFolder> makeTemporaryDir() {
    auto folder = std::make_unique<ScratchFolder>("slotgame-test");
    // An empty path means the folder could not be made; on the null result the constructor leaves
    // the writable path as it is.
    if (folder->path().empty()) {
        log(LogLevel::Error, "engine", "Harness: cannot create a temporary folder named slotgame-test");
        return nullptr;
    }
    return folder;
}

}  // namespace

Harness::Harness(HarnessOptions options, const std::string& fixturesDir) : m_options(std::move(options)) {
    resetEngine();
    // Installed before the dt check, so that with throwOnAssert a bad dt throws. stepSeconds
    // divides by dt, hence the check.
    if (m_options.throwOnAssert) {
        installThrowingAssertionHandler();
    }
    GAME_ASSERT(m_options.dt > 0, "Harness: dt must be positive");
    m_clock = std::make_unique<ManualClock>(m_options.startTimeMs);
    Random::seed(m_options.seed);
    // Code that seeds generators of its own gets a fixed sequence derived from the seed.
    auto deviceSeeds = std::make_shared<std::mt19937>(m_options.seed ^ 0x9e3779b9u);
    // The shared pointer keeps the generator alive after the constructor returns, and copies of
    // the lambda draw from one sequence instead of each restarting it.
    Random::setDeviceSeedSource([deviceSeeds] { return static_cast<uint32_t>((*deviceSeeds)()); });
    // Covers code that draws from the C library's drand48 family.
    srand48(static_cast<long>(m_options.seed));

    std::string root = m_options.resourceRoot.empty() ? fixturesDir : m_options.resourceRoot;
    if (!root.empty()) {
        FileUtils::getInstance()->setResourceRoot(root);
    }
    if (m_options.temporaryWritablePath) {
        m_temporaryDir = makeTemporaryDir();
        if (m_temporaryDir != nullptr) {
            FileUtils::getInstance()->setWritablePath(m_temporaryDir->path());
        }
    }
    KeyValueStore::useMemoryOnly(m_options.memoryOnlyStore);
    if (m_options.recordAudio) {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move, which leaves backend empty; ownership passes
        // to AudioEngine.
        m_audio = backend.get();
        AudioEngine::setBackend(std::move(backend));
    }

    View* view = View::create("Harness");
    view->setFrameSize(m_options.frameSize.width, m_options.frameSize.height);
    view->setDesignResolutionSize(m_options.designSize.width, m_options.designSize.height, m_options.policy);
    Director::getInstance()->setView(view);
}

std::string Registrations::describe() const {
    auto counted = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return counted(timers, "timer", "timers") + ", " + counted(updates, "update callback", "update callbacks") + ", " +
           counted(actions, "action", "actions") + ", " + counted(listeners, "listener", "listeners");
}

Registrations engineRegistrations() {
    Registrations counts;
    if (!Director::hasInstance()) {
        return counts;
    }
    Director* director = Director::getInstance();
    counts.timers = director->getScheduler()->getTimerCount();
    counts.updates = director->getScheduler()->getUpdateCount();
    counts.actions = director->getActionManager()->getNumberOfRunningActions();
    counts.listeners = director->getEventDispatcher()->getListenerCount();
    return counts;
}

Harness::~Harness() {
    // An exception leaving a destructor would terminate the program, so one thrown here becomes a
    // test failure and the cleanup after the catch still runs.
    try {
        if (Director::hasInstance()) {
            Director::getInstance()->exitScenes();
            Registrations left = engineRegistrations();
            if (!left.empty()) {
                ADD_FAILURE() << "left registered after the running scene was cleaned up: " << left.describe();
            }
        }
        AutoreleasePool::current()->drain();
        resetEngine();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "engine teardown failed: " << error.what();
    }
    m_audio = nullptr;
    m_clock.reset();
    Clock::setSource({});
    // Dropped after the engine reset, so the folder object still exists if teardown code uses the
    // writable path.
    m_temporaryDir.reset();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by this frame already reads the new time.
        if (m_options.advanceClockWithFrames) {
            m_clock->advance(m_options.dt);
        }
        Director::getInstance()->mainLoop(m_options.dt);
    }
}

void Harness::stepSeconds(double seconds) {
    // A sliver of tolerance so that float steps do not add a frame (1.0 s at 1/60 s is 60 frames).
    double frames = std::ceil(seconds / static_cast<double>(m_options.dt) - 1e-4);
    // At 1/60 s, 0.02 s is 1.2 frames and rounds up to 2; zero or negative seconds step nothing.
    step(frames > 0 ? static_cast<int>(frames) : 0);
}

void Harness::advanceClock(double seconds) { m_clock->advance(seconds); }

Scene* Harness::runScene(Scene* scene) {
    if (scene == nullptr) {
        scene = Scene::create();
    }
    Director* director = Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    step();
    return scene;
}

Node* Harness::find(const std::string& path, Node* root) const {
    if (root == nullptr) {
        // Still null before a scene runs, in which case the lookup returns nullptr.
        root = Director::getInstance()->getRunningScene();
    }
    return findNodeByPath(root, path);
}

namespace {
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

Vec2 worldCentre(const Node* node) {
    const Size& size = node->getContentSize();
    return node->toWorldSpace(Vec2(size.width / 2, size.height / 2));
}
}  // namespace

bool Harness::tap(Node* node) {
    GAME_ASSERT(node != nullptr, "Harness: tap on a null node");
    return tapAt(worldCentre(node));
}

bool Harness::tapAt(const Vec2& world) {
    int id = m_nextTouchId++;
    bool claimed = dispatcher().handleTouchBegan(id, world);
    // Ended is sent even when no listener claimed Began, and no frame passes between the two. The
    // result tells only about Began.
    dispatcher().handleTouchEnded(id, world);
    return claimed;
}

void Harness::drag(Node* node, const Vec2& delta, int moves) {
    GAME_ASSERT(node != nullptr, "Harness: drag of a null node");
    int id = m_nextTouchId++;
    // Taken once, so the touch follows a straight line even if the node moves under it.
    Vec2 start = worldCentre(node);
    dispatcher().handleTouchBegan(id, start);
    int count = moves > 0 ? moves : 1;
    for (int i = 1; i <= count; ++i) {
        step();
        // With a delta of (100, 0) and 5 moves the touch goes to +20, +40, +60, +80 and +100, one
        // frame before each. The last move already lands on the point where Ended is sent.
        dispatcher().handleTouchMoved(id, start + delta * (static_cast<float>(i) / static_cast<float>(count)));
    }
    dispatcher().handleTouchEnded(id, start + delta);
}

bool Harness::touchDown(int id, const Vec2& world) { return dispatcher().handleTouchBegan(id, world); }

void Harness::touchMove(int id, const Vec2& world) { dispatcher().handleTouchMoved(id, world); }

void Harness::touchUp(int id, const Vec2& world) { dispatcher().handleTouchEnded(id, world); }

void Harness::touchCancel(int id, const Vec2& world) { dispatcher().handleTouchCancelled(id, world); }

void Harness::pressBack() {
    dispatcher().handleKey(KeyCode::Back, true);
    dispatcher().handleKey(KeyCode::Back, false);
}

RecordingAudioBackend& Harness::audio() {
    GAME_ASSERT(m_audio != nullptr, "Harness: audio recording is off");
    return *m_audio;
}

std::vector<std::string> Harness::softAssertions() const { return softAssertionRecord(); }

// Asks FileUtils rather than the temporary folder, so it also answers when the options turned that
// folder off.
std::string Harness::writablePath() const { return FileUtils::getInstance()->getWritablePath(); }

}  // namespace engine::testing
