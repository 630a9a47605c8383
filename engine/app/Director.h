#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/base/Types.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class View;
class RenderVisitor;
class Director;

namespace detail {
// Atomic because other threads read it to reach the scheduler's cross-thread queue.
inline std::atomic<Director*> g_director{nullptr};
// The director of a thread inside a Director::ThreadScope. constinit: no initialiser runs, so
// a read from any file is a plain thread-local load.
inline constinit thread_local Director* t_threadDirector = nullptr;
}  // namespace detail

// Owns the running scene, the scheduler, the action manager and the event dispatcher,
// and advances exactly one frame per mainLoop(dt). Nothing advances by itself.
//
// Frame order: (0) stopped → nothing; (1) time; (2) main-thread queue; (3) scene switch;
// (4) scheduler; (5) actions; (6) audio; (7) render walk; (8) store write;
// (9) autorelease pool; (10) end requested → running scene exits.
class Director {
public:
    // A director of the calling thread's own, for headless work on a worker thread that never
    // meets the shared scene (simulation runs): while the scope lives, getInstance() on this
    // thread returns it, and its event dispatcher, scheduler and autorelease pool serve only
    // this thread. Engine objects made under the scope stay on its thread and die before it ends.
    class ThreadScope {
    public:
        ThreadScope();
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

    // Inline: nodes and the host reach the director hundreds of thousands of times a run; only
    // the first call, which makes the shared director, goes out of line.
    static Director* getInstance() {
        if (Director* director = existingInstance()) [[likely]] {
            return director;
        }
        return createInstance();
    }
    static bool hasInstance() { return existingInstance() != nullptr; }  // without creating one
    // getInstance() when hasInstance(), else null; creates none
    static Director* existingInstance() {
        Director* own = detail::t_threadDirector;
        return own != nullptr ? own : detail::g_director.load(std::memory_order_acquire);
    }
    static void destroyInstance();   // scene exit and cleanup, pool drained

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void setView(View* view);  // retained; null until set
    View* getView() const { return m_view; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getPendingScene() const { return m_pendingScene; }
    // Between frames: the running scene exits, is cleaned up and released, a pending one is
    // dropped and the pool drained; no frame runs. Teardown begins so, and tests check what
    // is left registered after it.
    void exitScenes();

    void mainLoop(float dt);

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    void end() { m_endRequested = true; }
    bool isEnding() const { return m_ending; }

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }  // host pacing only
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    Size getWinSize() const;  // the design resolution; zero without a view
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    float getDeltaTime() const { return m_deltaTime; }
    double getTotalTime() const { return m_totalTime; }
    uint64_t getFrameCount() const { return m_frameCount; }

    void setRenderVisitor(std::unique_ptr<RenderVisitor> visitor);  // null restores the no-op visitor
    RenderVisitor& getRenderVisitor() const;

    // Unused sprite frames, unused textures, font and scene caches.
    void purgeCachedData();

    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

private:
    static Director* createInstance();
    Director();
    ~Director();
    void teardown();
    void switchScene();
    void exitRunningScene();
    void requestScene(Scene* scene);

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    View* m_view = nullptr;
    Scene* m_runningScene = nullptr;
    Scene* m_pendingScene = nullptr;
    std::unique_ptr<RenderVisitor> m_renderVisitor;
    float m_deltaTime = 0;
    double m_totalTime = 0;
    uint64_t m_frameCount = 0;
    double m_animationInterval = 1.0 / 60.0;
    float m_contentScaleFactor = 1.0f;
    bool m_animating = true;
    bool m_endRequested = false;
    bool m_ending = false;
    bool m_displayStats = false;
    bool m_inMainLoop = false;
    std::thread::id m_mainThread;
};

}  // namespace engine
