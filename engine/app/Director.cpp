/*
 * Runs the game one frame at a time and controls the lifetime of the scenes and services that a
 * frame uses. Scene requests only park a retained scene in a pending slot; mainLoop swaps it in at
 * a fixed point of the frame, so a running callback never loses its scene to replaceScene. An end
 * request likewise waits until the frame's work is done. Shutdown goes through teardown for both
 * the shared director and a thread's own, releasing the services in an order that keeps those
 * still needed reachable.
 */
#include "engine/app/Director.h"

#include <atomic>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RenderVisitor.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"

#include "engine/audio/AudioEngine.h"
#include "engine/editor/SceneLoader.h"

namespace engine {

using detail::g_director;
using detail::t_threadDirector;

// What a worker thread has in place of the shared state: its autorelease pool, its list of live
// schedulers and its director. The thread-level hooks point into this object, so it must outlive
// them.
struct Director::ThreadScope::State {
    AutoreleasePool pool;
    std::vector<Scheduler*> schedulers;
    Director* director = nullptr;
};

Director::ThreadScope::ThreadScope() : m_state(std::make_unique<State>()) {
    GAME_ASSERT(t_threadDirector == nullptr, "Director: this thread runs a director of its own already");
    // The pool and the scheduler list are installed before the director is built, because its
    // constructor already creates a scheduler and a dispatcher that belong to this thread.
    AutoreleasePool::setThreadPool(&m_state->pool);
    detail::setThreadLiveSchedulers(&m_state->schedulers);
    m_state->director = new Director();
    t_threadDirector = m_state->director;
}

Director::ThreadScope::~ThreadScope() {
    // Reachable while it tears down, as the shared director is.
    m_state->director->teardown();
    delete m_state->director;
    t_threadDirector = nullptr;
    // The pool is emptied while it is still the thread's current one; only then are the hooks into
    // m_state removed, before the members themselves go.
    m_state->pool.drain();
    detail::setThreadLiveSchedulers(nullptr);
    AutoreleasePool::setThreadPool(nullptr);
}

Director* Director::createInstance() {
    auto* director = new Director();
    // The release store pairs with the acquire load in existingInstance(): a thread that sees the
    // pointer also sees the fully constructed director.
    g_director.store(director, std::memory_order_release);
    return director;
}

void Director::destroyInstance() {
    // Reads the shared pointer directly instead of calling getInstance(), which would create a
    // director just to destroy it, or return the thread's own inside a ThreadScope.
    Director* director = g_director.load(std::memory_order_acquire);
    if (director == nullptr) {
        return;
    }
    // mainLoop goes on using the scheduler, the action manager and its own members after each
    // callback returns, so the object must not be deleted beneath it.
    GAME_ASSERT(!director->m_inMainLoop, "Director: destroyInstance inside mainLoop; call end() instead");
    // The instance stays reachable while it tears down: dying nodes unschedule and remove
    // their listeners through it.
    director->teardown();
    g_director.store(nullptr, std::memory_order_release);
    delete director;
}

Director::Director() : m_mainThread(std::this_thread::get_id()) {
    // The director holds one counted reference to each service, which teardown gives back. Objects
    // from create() need a retain for that; the action manager made with new does not.
    m_scheduler = Scheduler::create();
    m_scheduler->retain();
    m_eventDispatcher = EventDispatcher::create();
    m_eventDispatcher->retain();
    m_actionManager = new ActionManager();
    m_renderVisitor = std::make_unique<RenderVisitor>();
}

Director::~Director() = default;

void Director::exitScenes() {
    GAME_ASSERT(!m_inMainLoop, "Director: exitScenes inside mainLoop; call end() instead");
    exitRunningScene();
    if (m_pendingScene != nullptr) {
        Scene* pending = m_pendingScene;
        m_pendingScene = nullptr;
        pending->release();
    }
    AutoreleasePool::current()->drain();
}

void Director::teardown() {
    // Scenes leave first, while all services still exist: exitRunningScene itself calls the event
    // dispatcher.
    exitScenes();
    // From here on, posts from other threads are dropped.
    m_scheduler->closeMainThreadQueue();
    m_scheduler->unscheduleAll();
    // Each part is unhooked before it is released, so that objects dying inside its release
    // find it gone instead of half-destroyed.
    ActionManager* actionManager = m_actionManager;
    m_actionManager = nullptr;
    actionManager->release();
    m_eventDispatcher->removeAllEventListeners();
    if (m_view != nullptr) {
        View* view = m_view;
        m_view = nullptr;
        view->release();
    }
    m_renderVisitor.reset();
    // Objects waiting in the pool die here, while the dispatcher and the scheduler can still be
    // reached. The scheduler goes last for the same reason.
    AutoreleasePool::current()->drain();
    EventDispatcher* dispatcher = m_eventDispatcher;
    m_eventDispatcher = nullptr;
    dispatcher->release();
    Scheduler* scheduler = m_scheduler;
    m_scheduler = nullptr;
    scheduler->release();
    AutoreleasePool::current()->drain();
}

void Director::setView(View* view) {
    if (view == m_view) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    View* old = m_view;
    // The new view is in place before the old one is released, so code run by that release already
    // sees the new one.
    m_view = view;
    if (old != nullptr) {
        old->release();
    }
}

Size Director::getWinSize() const { return m_view != nullptr ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return m_view != nullptr ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view != nullptr ? m_view->getVisibleOrigin() : Vec2(); }

void Director::setContentScaleFactor(float factor) {
    GAME_ASSERT(factor > 0, "Director: content scale factor must be positive");
    m_contentScaleFactor = factor;
}

void Director::setRenderVisitor(std::unique_ptr<RenderVisitor> visitor) {
    // Null is replaced by a plain visitor, so getRenderVisitor() can dereference without a check
    // until teardown resets the pointer.
    m_renderVisitor = visitor ? std::move(visitor) : std::make_unique<RenderVisitor>();
}

RenderVisitor& Director::getRenderVisitor() const { return *m_renderVisitor; }

// ---- scenes ----

void Director::requestScene(Scene* scene) {
    GAME_ASSERT(scene != nullptr, "Director: scene is null");
    // Retained before the superseded scene is released, so requesting the same pending scene twice
    // cannot destroy it in between. When two scenes are requested in one frame, the last one wins.
    scene->retain();
    Scene* superseded = m_pendingScene;
    m_pendingScene = scene;
    if (superseded != nullptr) {
        superseded->release();  // never entered
    }
}

void Director::runWithScene(Scene* scene) {
    if (m_runningScene != nullptr) {
        log(LogLevel::Warn, "engine", "Director: runWithScene while a scene runs; replacing it");
    }
    requestScene(scene);
}

void Director::replaceScene(Scene* scene) { requestScene(scene); }

void Director::exitRunningScene() {
    Scene* old = m_runningScene;
    if (old == nullptr) {
        return;
    }
    // The scene is still the running one during its exit callbacks and cleanup. Both pointers to
    // it are cleared before the release, which may destroy it.
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    m_runningScene = nullptr;
    m_eventDispatcher->setRunningScene(nullptr);
    old->release();
}

void Director::switchScene() {
    if (m_pendingScene == nullptr) {
        return;
    }
    Scene* next = m_pendingScene;
    // The slot is emptied before any callback runs. If the old scene's onExit or the new scene's
    // onEnter requests another scene, that request stays pending until the next frame. Requesting
    // the scene that already runs makes it exit and enter again, kept alive by the pending
    // reference.
    m_pendingScene = nullptr;
    exitRunningScene();
    m_runningScene = next;  // the pending reference becomes the running one
    m_eventDispatcher->setRunningScene(next);
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// ---- the frame ----

void Director::mainLoop(float dt) {
    // A stopped or ended director leaves time and frame count untouched, so neither jumps when
    // animation starts again.
    if (!m_animating || m_ending) {
        return;
    }
    m_deltaTime = dt;
    m_totalTime += dt;
    ++m_frameCount;
    // Cleared by a destructor, so the flag also drops if a callback throws.
    struct LoopFlag {
        bool& flag;
        explicit LoopFlag(bool& f) : flag(f) { flag = true; }
        ~LoopFlag() { flag = false; }
    } loopFlag(m_inMainLoop);

    {
        // Whatever the frame changes in the key-value store reaches its file in one write, when
        // the batch ends: the file is replaced at most once a frame, and only between steps.
        KeyValueStore::Batch frame;
        m_scheduler->runFunctionsFromOtherThreads();
        // A scene requested by a function from the queue enters in this same frame and gets its
        // first update below; one requested during the updates waits for the next frame.
        switchScene();
        m_scheduler->update(dt);
        m_actionManager->update(dt);
        AudioEngine::update(dt);
        renderFrame(*m_renderVisitor, m_runningScene, getWinSize());  // nothing unless the visitor wants frames
    }
    AutoreleasePool::current()->drain();

    if (m_endRequested) {
        m_endRequested = false;
        // Runs after the frame is complete, so the scene that called end() has already returned
        // from its callbacks. Once m_ending is set, further mainLoop calls do nothing.
        exitRunningScene();
        if (m_pendingScene != nullptr) {
            m_pendingScene->release();
            m_pendingScene = nullptr;
        }
        m_ending = true;
        // The scenes' last changes on the way out: no frame follows to write them.
        if (KeyValueStore::hasInstance()) {
            KeyValueStore::getInstance()->flush();
        }
    }
}

void Director::purgeCachedData() {
    // Sprite frames first: they hold textures that would otherwise still look used.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    FontCache::getInstance()->purge();
    SceneLoader::getInstance()->purgeCache();
}

}  // namespace engine
