#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/base/Assert.h"

namespace engine {

namespace {

// A deadline counts as reached this close before it, so that 60 frames of 1/60 s
// reach 1.0 s although the float steps do not add up exactly.
constexpr double kDeadlineTolerance = 1e-6;

#ifdef NDEBUG
#define SCHEDULER_ASSERT_MAIN_THREAD() ((void)0)
#else
#define SCHEDULER_ASSERT_MAIN_THREAD() GAME_ASSERT(isMainThread(), "Scheduler: called off the main thread")
#endif

// Cross-thread posts go through a registry keyed by scheduler address instead of a
// member, so that a post arriving after the scheduler is gone touches no freed memory
// and is simply dropped.
struct PostRegistry {
    std::mutex mutex;
    std::unordered_map<const Scheduler*, std::vector<std::function<void()>>> queues;
    // Every post ever queued, raised under the mutex: a frame that finds it where it was when
    // its scheduler last emptied its queue knows the queue is still empty without the mutex.
    std::atomic<uint64_t> posts{0};
};

PostRegistry& postRegistry() {
    // Never destroyed: worker threads may still post during static destruction.
    static PostRegistry* registry = new PostRegistry();
    return *registry;
}

thread_local std::vector<Scheduler*>* t_threadLiveSchedulers = nullptr;

// Live schedulers, for the Ref destruction hook: those of the main thread, or of a thread
// that runs a director of its own.
std::vector<Scheduler*>& liveSchedulers() {
    if (t_threadLiveSchedulers != nullptr) {
        return *t_threadLiveSchedulers;
    }
    // Never destroyed: objects dying during static destruction still call the hook.
    static auto* schedulers = new std::vector<Scheduler*>();
    return *schedulers;
}

// Keeps a Ref target alive for the duration of one of its calls.
class TargetHold {
public:
    explicit TargetHold(const Ref* ref) : m_ref(const_cast<Ref*>(ref)) {
        if (m_ref != nullptr) {
            m_ref->retain();
        }
    }
    ~TargetHold() {
        if (m_ref != nullptr) {
            m_ref->release();
        }
    }
    TargetHold(const TargetHold&) = delete;
    TargetHold& operator=(const TargetHold&) = delete;

private:
    Ref* m_ref;
};

template <class Entry>
class RunningFlag {
public:
    explicit RunningFlag(Entry* entry) : m_entry(entry) { m_entry->running = true; }
    ~RunningFlag() { m_entry->running = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    Entry* m_entry;
};

}  // namespace

void detail::setThreadLiveSchedulers(std::vector<Scheduler*>* schedulers) { t_threadLiveSchedulers = schedulers; }

Scheduler::Scheduler() : m_mainThread(std::this_thread::get_id()) {
    {
        auto& registry = postRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.queues[this];
    }
    liveSchedulers().push_back(this);
    detail::setRefDestroyedHook(&Scheduler::refDestroyedHook);
}

Scheduler::~Scheduler() {
    auto& live = liveSchedulers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    closeMainThreadQueue();
    // Callbacks may own objects whose destruction calls back in here; empty the
    // indexes first so such calls find nothing, then let the callbacks go.
    m_targets.clear();
    m_targetSlots.fill(0);
    m_refAliases.clear();
    auto timers = std::move(m_timers);
    auto updates = std::move(m_updates);
    auto added = std::move(m_updatesAddedDuringPass);
    auto retired = std::move(m_retiredCallbacks);
    m_removedTimers.clear();
    m_removedUpdates.clear();
    m_updateDepth = 1;  // nothing below may compact while the locals die
}

void Scheduler::refDestroyedHook(const Ref* ref) {
    // By index: a callback released here may own a scheduler whose death shortens the list.
    auto& live = liveSchedulers();
    for (size_t i = 0; i < live.size(); ++i) {
        if (live[i] != ref) {
            live[i]->onRefDestroyed(ref);
        }
    }
}

void Scheduler::onRefDestroyed(const Ref* ref) {
    if (m_targets.empty()) {
        return;
    }
    if (!m_refAliases.empty()) {
        auto alias = m_refAliases.find(ref);
        if (alias != m_refAliases.end()) {
            unscheduleAllForTarget(alias->second);
        }
    }
    unscheduleAllForTarget(ref);
}

// ---- keyed timers ----

Scheduler::TargetEntry& Scheduler::entryFor(const void* target, const Ref* ref, bool paused) {
    auto [it, inserted] = m_targets.try_emplace(target);
    TargetEntry& entry = it->second;
    if (inserted) {
        entry.paused = paused;
        ++m_targetSlots[targetSlot(target)];
    }
    if (ref != nullptr && entry.ref == nullptr) {
        entry.ref = ref;
        if (static_cast<const void*>(ref) != target) {
            m_refAliases[ref] = target;
        }
    }
    return entry;
}

void Scheduler::dropEntryIfEmpty(const void* target) {
    auto it = findTarget(target);
    if (it == m_targets.end() || !it->second.timers.empty() || it->second.update != nullptr) {
        return;
    }
    if (it->second.ref != nullptr && static_cast<const void*>(it->second.ref) != target) {
        m_refAliases.erase(it->second.ref);
    }
    m_targets.erase(it);
    --m_targetSlots[targetSlot(target)];
}

void Scheduler::retireCallback(SchedulerCallback& callback, bool running) {
    // A callback that is executing must outlive its own replacement.
    if (running) {
        m_retiredCallbacks.push_back(std::move(callback));
        m_needsCompaction = true;
    }
}

void Scheduler::scheduleTimer(SchedulerCallback cb, const void* target, const Ref* ref, float interval,
                              unsigned repeat, float delay, bool paused, const std::string& key) {
    SCHEDULER_ASSERT_MAIN_THREAD();
    GAME_ASSERT(cb != nullptr, "Scheduler: schedule needs a callback");
    GAME_ASSERT(!key.empty(), "Scheduler: schedule needs a key");
    TargetEntry& entry = entryFor(target, ref, paused);
    Timer* timer = nullptr;
    for (Timer* existing : entry.timers) {
        if (existing->key == key) {
            timer = existing;
            break;
        }
    }
    if (timer == nullptr) {
        auto created = std::make_unique<Timer>();
        timer = created.get();
        timer->target = target;
        timer->ref = entry.ref;
        timer->key = key;
        m_timers.push_back(std::move(created));
        entry.timers.push_back(timer);
    } else {
        retireCallback(timer->callback, timer->running);
    }
    timer->callback = std::move(cb);
    timer->interval = interval > 0 ? interval : 0.0;
    timer->delay = delay > 0 ? delay : 0.0;
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->executed = 0;
    timer->elapsed = 0;
    timer->sinceCall = 0;
    timer->paused = paused;
    timer->addedPass = m_pass;
}

void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) {
        return;
    }
    timer->removed = true;
    m_removedTimers.push_back(timer);
    ++m_timerTombstones;
    m_needsCompaction = true;
    auto it = findTarget(timer->target);
    if (it != m_targets.end()) {
        auto& timers = it->second.timers;
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
        dropEntryIfEmpty(timer->target);
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto it = findTarget(target);
    if (it == m_targets.end()) {
        return;
    }
    for (Timer* timer : it->second.timers) {
        if (timer->key == key) {
            removeTimer(timer);
            break;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = findTarget(target);
    if (it == m_targets.end()) {
        return false;
    }
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&key](const Timer* timer) { return timer->key == key; });
}

// ---- update callbacks ----

void Scheduler::insertUpdateSorted(UpdateEntry* entry) {
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                                     [](const UpdateEntry* a, const std::unique_ptr<UpdateEntry>& b) {
                                         return a->priority < b->priority ||
                                                (a->priority == b->priority && a->order < b->order);
                                     });
    m_updates.insert(position, std::unique_ptr<UpdateEntry>(entry));
}

void Scheduler::scheduleUpdateImpl(SchedulerCallback cb, UpdateCall call, const void* target, const Ref* ref,
                                   int priority, bool paused) {
    SCHEDULER_ASSERT_MAIN_THREAD();
    GAME_ASSERT(cb != nullptr || call != nullptr, "Scheduler: scheduleUpdate needs a callback");
    TargetEntry& entry = entryFor(target, ref, paused);
    if (entry.update != nullptr) {
        UpdateEntry* existing = entry.update;
        retireCallback(existing->callback, existing->running);
        existing->callback = std::move(cb);
        existing->call = call;
        existing->paused = paused;
        if (existing->priority != priority) {
            existing->priority = priority;
            if (m_updateDepth > 0) {
                m_needsUpdateSort = true;
            } else {
                std::stable_sort(m_updates.begin(), m_updates.end(), [](const auto& a, const auto& b) {
                    return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
                });
            }
        }
        return;
    }
    auto created = std::make_unique<UpdateEntry>();
    UpdateEntry* update = created.get();
    update->callback = std::move(cb);
    update->call = call;
    update->target = target;
    update->ref = entry.ref;
    update->priority = priority;
    update->order = m_nextUpdateOrder++;
    update->paused = paused;
    update->addedPass = m_pass;
    entry.update = update;
    if (m_updateDepth > 0) {
        m_updatesAddedDuringPass.push_back(std::move(created));
    } else {
        insertUpdateSorted(created.release());
    }
}

void Scheduler::removeUpdate(UpdateEntry* update) {
    if (update->removed) {
        return;
    }
    update->removed = true;
    m_removedUpdates.push_back(update);
    ++m_updateTombstones;
    m_needsCompaction = true;
    auto it = findTarget(update->target);
    if (it != m_targets.end() && it->second.update == update) {
        it->second.update = nullptr;
        dropEntryIfEmpty(update->target);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = findTarget(target);
    if (it == m_targets.end() || it->second.update == nullptr) {
        return;
    }
    removeUpdate(it->second.update);
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = findTarget(target);
    if (it == m_targets.end()) {
        return;
    }
    // removeTimer may drop the entry, so work on a copy of the list.
    std::vector<Timer*> timers = it->second.timers;
    UpdateEntry* update = it->second.update;
    if (update != nullptr) {
        removeUpdate(update);
    }
    for (Timer* timer : timers) {
        removeTimer(timer);
    }
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers) {
        removeTimer(timer.get());
    }
    for (auto& update : m_updates) {
        removeUpdate(update.get());
    }
    for (auto& update : m_updatesAddedDuringPass) {
        removeUpdate(update.get());
    }
    compact();
}

// ---- pausing ----

void Scheduler::pauseTarget(const void* target) {
    auto it = findTarget(target);
    if (it == m_targets.end()) {
        return;
    }
    it->second.paused = true;
    for (Timer* timer : it->second.timers) {
        timer->paused = true;
    }
    if (it->second.update != nullptr) {
        it->second.update->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    auto it = findTarget(target);
    if (it == m_targets.end()) {
        return;
    }
    it->second.paused = false;
    for (Timer* timer : it->second.timers) {
        timer->paused = false;
    }
    if (it->second.update != nullptr) {
        it->second.update->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = findTarget(target);
    return it != m_targets.end() && it->second.paused;
}

size_t Scheduler::getTimerCount() const {
    size_t count = 0;
    for (const auto& [target, entry] : m_targets) {
        count += entry.timers.size();
    }
    return count;
}

size_t Scheduler::getUpdateCount() const {
    return static_cast<size_t>(std::count_if(m_targets.begin(), m_targets.end(),
                                             [](const auto& target) { return target.second.update != nullptr; }));
}

// ---- main-thread queue ----

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    auto& registry = postRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.queues.find(this);
    if (it != registry.queues.end()) {
        it->second.push_back(std::move(fn));
        registry.posts.fetch_add(1, std::memory_order_release);
    }
    // Otherwise the queue is closed: fn is dropped (destroyed by the caller's thread).
}

void Scheduler::runFunctionsFromOtherThreads() {
    auto& registry = postRegistry();
    // A post that ended before this call began raised the count before it let go of the mutex,
    // so an unchanged count means it is not there.
    if (registry.posts.load(std::memory_order_acquire) == m_postsWhenEmptied) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        m_postsWhenEmptied = registry.posts.load(std::memory_order_relaxed);
        auto it = registry.queues.find(this);
        if (it == registry.queues.end() || it->second.empty()) {
            return;
        }
        m_runningFunctions.clear();
        m_runningFunctions.swap(it->second);
    }
    retain();  // a queued function may tear the engine down
    size_t next = 0;
    try {
        for (; next < m_runningFunctions.size(); ++next) {
            m_runningFunctions[next]();
        }
    } catch (...) {
        // Keep the functions that did not run yet for the next frame, ahead of newer posts.
        {
            std::lock_guard<std::mutex> lock(registry.mutex);
            auto it = registry.queues.find(this);
            if (it != registry.queues.end()) {
                it->second.insert(it->second.begin(), std::make_move_iterator(m_runningFunctions.begin() + next + 1),
                                  std::make_move_iterator(m_runningFunctions.end()));
            }
            m_postsWhenEmptied = kQueueNotEmptied;  // the next frame looks again
        }
        m_runningFunctions.clear();
        release();
        throw;
    }
    m_runningFunctions.clear();
    release();
}

void Scheduler::closeMainThreadQueue() {
    std::vector<std::function<void()>> dropped;
    {
        auto& registry = postRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto it = registry.queues.find(this);
        if (it == registry.queues.end()) {
            return;
        }
        dropped = std::move(it->second);
        registry.queues.erase(it);
    }
    // dropped dies here, outside the lock: its captures may post or release objects.
}

// ---- the frame ----

void Scheduler::update(float dt) {
    retain();  // a callback may tear the engine down
    ++m_updateDepth;
    ++m_pass;
    struct PassEnd {
        Scheduler* self;
        ~PassEnd() {
            --self->m_updateDepth;
            if (self->m_updateDepth == 0) {
                for (auto& added : self->m_updatesAddedDuringPass) {
                    self->insertUpdateSorted(added.release());
                }
                self->m_updatesAddedDuringPass.clear();
                if (self->m_needsUpdateSort) {
                    self->m_needsUpdateSort = false;
                    std::stable_sort(self->m_updates.begin(), self->m_updates.end(),
                                     [](const auto& a, const auto& b) {
                                         return a->priority < b->priority ||
                                                (a->priority == b->priority && a->order < b->order);
                                     });
                }
                self->compact();
            }
            self->release();
        }
    } passEnd{this};
    runUpdates(dt);
    runTimers(dt);
}

void Scheduler::runUpdates(float dt) {
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* update = m_updates[i].get();
        if (update->removed || update->paused || update->addedPass >= m_pass) {
            continue;
        }
        TargetHold hold(update->ref);
        RunningFlag<UpdateEntry> running(update);
        if (update->call != nullptr) {
            update->call(update->target, dt);
        } else {
            update->callback(dt);
        }
    }
}

void Scheduler::runTimers(float dt) {
    // Timers scheduled during this pass are appended; they are skipped by addedPass.
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer* timer = m_timers[i].get();
        if (timer->removed || timer->paused || timer->addedPass >= m_pass) {
            continue;
        }
        timer->elapsed += dt;
        timer->sinceCall += dt;
        double threshold = (timer->useDelay && timer->executed == 0) ? timer->delay : timer->interval;
        if (timer->elapsed < threshold - kDeadlineTolerance) {
            continue;
        }
        auto callDt = static_cast<float>(timer->sinceCall);
        timer->sinceCall = 0;
        // Reduce by the threshold and clamp below one interval: a late frame never
        // causes a burst of calls, while the average cadence is kept.
        timer->elapsed -= threshold;
        if (timer->interval <= 0 || timer->elapsed < 0) {
            timer->elapsed = 0;
        } else if (timer->elapsed >= timer->interval) {
            timer->elapsed = std::nextafter(timer->interval, 0.0);
        }
        ++timer->executed;
        if (timer->repeat != kRepeatForever && timer->executed > timer->repeat) {
            // Unscheduled before the last call, so the callback may schedule the key anew.
            removeTimer(timer);
        }
        TargetHold hold(timer->ref);
        RunningFlag<Timer> running(timer);
        timer->callback(callDt);
    }
}

namespace {

// Drops the removed entries of a run list, keeping the order of the others.
template <class Entry>
void sweep(std::vector<std::unique_ptr<Entry>>& entries, size_t& tombstones) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->removed; }),
                  entries.end());
    tombstones = 0;
}

template <class Entry>
void takeCallbacks(std::vector<Entry*>& removed, std::vector<SchedulerCallback>& out) {
    for (Entry* entry : removed) {
        out.push_back(std::move(entry->callback));
        entry->callback = nullptr;
    }
    removed.clear();
}

}  // namespace

void Scheduler::compact() {
    if (m_updateDepth > 0 || m_compacting) {
        return;
    }
    m_compacting = true;
    while (m_needsCompaction) {
        m_needsCompaction = false;
        std::vector<SchedulerCallback> dead;
        takeCallbacks(m_removedTimers, dead);
        takeCallbacks(m_removedUpdates, dead);
        if (m_timerTombstones * 2 > m_timers.size()) {
            sweep(m_timers, m_timerTombstones);
        }
        if (m_updateTombstones * 2 > m_updates.size()) {
            sweep(m_updates, m_updateTombstones);
        }
        auto retired = std::move(m_retiredCallbacks);
        m_retiredCallbacks.clear();
        // The dead callbacks die here; their captures may call back into the scheduler,
        // which then finds consistent lists and flags another round.
    }
    m_compacting = false;
}

}  // namespace engine
