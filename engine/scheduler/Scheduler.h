#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

using SchedulerCallback = std::function<void(float dt)>;
constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Scheduler;

namespace detail {
// Picks the Ref base of a target when the target's type is known to derive from Ref;
// an incomplete or unrelated type falls through to the void overload.
inline const Ref* schedulerRefOf(const Ref* ref) { return ref; }
inline const Ref* schedulerRefOf(const void*) { return nullptr; }

// The schedulers that objects dying on the calling thread tell, when the thread runs a
// director of its own (Director::ThreadScope); null returns it to the shared list.
void setThreadLiveSchedulers(std::vector<Scheduler*>* schedulers);
}  // namespace detail

// Timers and per-frame update callbacks, advanced once per frame by the Director.
//
// Targets are raw pointers and are not retained. A target that derives from Ref is
// retained only while one of its callbacks runs (so the callback may release its own
// object), and its entries disappear automatically when it is destroyed.
class Scheduler : public Ref {
public:
    ENGINE_CREATE_FUNC(Scheduler);

    // The template overloads only find out whether the target is a Ref; the void
    // overloads serve everything else (plain objects, nullptr).
    template <class T>
    void schedule(SchedulerCallback cb, const T* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key) {
        scheduleTimer(std::move(cb), target, detail::schedulerRefOf(target), interval, repeat, delay, paused, key);
    }
    template <class T>
    void schedule(SchedulerCallback cb, const T* target, float interval, bool paused, const std::string& key) {
        scheduleTimer(std::move(cb), target, detail::schedulerRefOf(target), interval, kRepeatForever, 0.0f, paused,
                      key);
    }
    void schedule(SchedulerCallback cb, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key) {
        scheduleTimer(std::move(cb), target, nullptr, interval, repeat, delay, paused, key);
    }
    void schedule(SchedulerCallback cb, const void* target, float interval, bool paused, const std::string& key) {
        scheduleTimer(std::move(cb), target, nullptr, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    template <class T>
    void scheduleUpdate(SchedulerCallback cb, const T* target, int priority, bool paused) {
        scheduleUpdateImpl(std::move(cb), nullptr, target, detail::schedulerRefOf(target), priority, paused);
    }
    void scheduleUpdate(SchedulerCallback cb, const void* target, int priority, bool paused) {
        scheduleUpdateImpl(std::move(cb), nullptr, target, nullptr, priority, paused);
    }
    // As scheduleUpdate with a callback calling target->update(dt), without the callable: nodes
    // schedule theirs by the hundred and each runs every frame.
    template <class T>
    void scheduleOwnUpdate(T* target, int priority, bool paused) {
        scheduleUpdateImpl(nullptr, &callOwnUpdate<T>, target, detail::schedulerRefOf(target), priority, paused);
    }
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);  // keyed timers and the update
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Safe from any thread. Runs at the start of the next frame, in posting order.
    void performFunctionInMainThread(std::function<void()> fn);
    // Director only: runs every function posted before this call began; functions
    // posted while they run wait for the next call.
    void runFunctionsFromOtherThreads();
    // Director only: drops what is queued and refuses later posts.
    void closeMainThreadQueue();

    void update(float dt);  // Director only

    // Introspection for tests and diagnostics.
    size_t getTimerCount() const;
    size_t getUpdateCount() const;

    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

protected:
    Scheduler();
    ~Scheduler() override;
    bool init() { return true; }

private:
    struct Timer {
        SchedulerCallback callback;
        const void* target = nullptr;
        const Ref* ref = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;    // toward the next deadline
        double sinceCall = 0;  // what the next call receives
        unsigned repeat = 0;
        unsigned executed = 0;
        uint64_t addedPass = 0;
        bool useDelay = false;
        bool paused = false;
        bool removed = false;
        bool running = false;
    };
    using UpdateCall = void (*)(const void* target, float dt);
    template <class T>
    static void callOwnUpdate(const void* target, float dt) {
        static_cast<T*>(const_cast<void*>(target))->update(dt);
    }
    struct UpdateEntry {
        SchedulerCallback callback;
        UpdateCall call = nullptr;  // instead of the callback, for scheduleOwnUpdate
        const void* target = nullptr;
        const Ref* ref = nullptr;
        int priority = 0;
        uint64_t order = 0;
        uint64_t addedPass = 0;
        bool paused = false;
        bool removed = false;
        bool running = false;
    };
    struct TargetEntry {
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
        const Ref* ref = nullptr;
        bool paused = false;
    };

    void scheduleTimer(SchedulerCallback cb, const void* target, const Ref* ref, float interval, unsigned repeat,
                       float delay, bool paused, const std::string& key);
    void scheduleUpdateImpl(SchedulerCallback cb, UpdateCall call, const void* target, const Ref* ref, int priority,
                            bool paused);
    TargetEntry& entryFor(const void* target, const Ref* ref, bool paused);
    void dropEntryIfEmpty(const void* target);
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry* entry);
    void retireCallback(SchedulerCallback& cb, bool running);
    void insertUpdateSorted(UpdateEntry* entry);
    void compact();
    void runUpdates(float dt);
    void runTimers(float dt);
    void onRefDestroyed(const Ref* ref);
    static void refDestroyedHook(const Ref* ref);

    std::vector<std::unique_ptr<Timer>> m_timers;         // run order: first-scheduled order
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // run order: priority, then registration
    std::vector<std::unique_ptr<UpdateEntry>> m_updatesAddedDuringPass;
    std::unordered_map<const void*, TargetEntry> m_targets;
    // How many of m_targets' addresses fall in each slot. Most nodes asked about as they enter or
    // leave the running tree, are cleaned up or die (the reel tiles) have no entry: an empty slot
    // says so without the map's look-up.
    static constexpr size_t kTargetSlots = 1024;
    static size_t targetSlot(const void* target) { return (reinterpret_cast<uintptr_t>(target) >> 4) % kTargetSlots; }
    std::array<uint32_t, kTargetSlots> m_targetSlots{};
    auto findTarget(const void* target) {
        return m_targetSlots[targetSlot(target)] == 0 ? m_targets.end() : m_targets.find(target);
    }
    auto findTarget(const void* target) const {
        return m_targetSlots[targetSlot(target)] == 0 ? m_targets.end() : m_targets.find(target);
    }
    std::unordered_map<const Ref*, const void*> m_refAliases;  // Ref base address → target, when they differ
    std::vector<SchedulerCallback> m_retiredCallbacks;
    // Removed entries whose callbacks still have to be let go of; their slots stay in the run
    // lists until they are half of them, so that removing many entries one by one stays linear.
    std::vector<Timer*> m_removedTimers;
    std::vector<UpdateEntry*> m_removedUpdates;
    size_t m_timerTombstones = 0;
    size_t m_updateTombstones = 0;
    std::vector<std::function<void()>> m_runningFunctions;
    // The count of all posts when this scheduler's queue was last found or left empty.
    static constexpr uint64_t kQueueNotEmptied = std::numeric_limits<uint64_t>::max();
    uint64_t m_postsWhenEmptied = kQueueNotEmptied;
    uint64_t m_pass = 0;           // number of update() calls begun
    uint64_t m_nextUpdateOrder = 0;
    int m_updateDepth = 0;
    bool m_needsCompaction = false;
    bool m_needsUpdateSort = false;
    bool m_compacting = false;
    std::thread::id m_mainThread;

    friend class Director;
};

}  // namespace engine
