#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The first of the awake targets (kept in order of arrival) that arrived after `arrival`.
template <class Targets>
auto firstArrivedAfter(Targets& awake, uint64_t arrival) {
    return std::upper_bound(awake.begin(), awake.end(), arrival,
                            [](uint64_t value, const auto* other) { return value < other->arrival; });
}

}  // namespace

struct ActionManager::Entry {
    Action* action = nullptr;    // one reference held while the entry exists
    uint64_t firstSerial = 0;    // first update allowed to step it
};

// `awake` counts the actions of the list that are not idle (each action keeps it).
struct ActionManager::TargetEntry : Action::WakeCount {
    ActionManager* owner = nullptr;
    uint64_t arrival = 0;        // its place in the step order
    Node* target = nullptr;
    std::vector<Entry> actions;
    // While the update steps this target: how many actions at the front of the list it stepped
    // or passed over. Removals in front of it close the gap; additions go to the end.
    size_t stepped = 0;
    bool paused = false;
    bool removed = false;        // the target left the manager (destroyed or emptied)
    bool listed = false;         // in the awake targets
};

void Action::targetWoke(WakeCount& count) {
    auto& target = static_cast<ActionManager::TargetEntry&>(count);
    target.owner->listAwake(target);
}

void ActionManager::listAwake(TargetEntry& target) {
    if (target.listed || target.removed) {
        return;
    }
    target.listed = true;
    m_awake.insert(firstArrivedAfter(m_awake, target.arrival), &target);
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    m_awake.clear();
    for (auto& target : m_targets) {
        std::vector<Entry> actions;
        actions.swap(target->actions);
        target->removed = true;
        target->awake = 0;
        for (Entry& entry : actions) {
            entry.action->m_awakeCount = nullptr;
            entry.action->m_running = false;
            entry.action->release();
        }
    }
    m_targets.clear();
    m_byTarget.clear();
    for (Action* action : m_releaseAfterUpdate) {
        action->release();
    }
}

ActionManager::TargetEntry* ActionManager::findTarget(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    GAME_ASSERT(action != nullptr, "ActionManager: action must not be null");
    GAME_ASSERT(target != nullptr, "ActionManager: target must not be null");
    GAME_ASSERT(!action->m_running, "ActionManager: action is already running");

    TargetEntry* entry = findTarget(target);
    if (entry == nullptr) {
        auto created = std::make_shared<TargetEntry>();
        created->owner = this;
        created->arrival = m_nextArrival++;
        created->target = target;
        created->paused = paused;
        m_targets.push_back(created);
        m_byTarget.emplace(target, created);
        entry = created.get();
    }
    target->m_mayHoldActions = true;
    action->retain();
    action->m_running = true;
    action->m_awakeCount = entry;
    if (!action->m_idle && ++entry->awake == 1) {
        listAwake(*entry);
    }
    // Whether added between frames or during an update, the first step belongs to the next update.
    entry->actions.push_back(Entry{action, m_updateSerial + 1});
    action->startWithTarget(target);
}

void ActionManager::leaveCount(TargetEntry& target, Action* action) {
    if (!action->m_idle) {
        --target.awake;
    }
    action->m_awakeCount = nullptr;
}

void ActionManager::detach(TargetEntry& target, size_t index) {
    Action* action = target.actions[index].action;
    target.actions.erase(target.actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Only the target being stepped counts on it; the others' are set again when they are stepped.
    if (index < target.stepped) {
        --target.stepped;
    }
    leaveCount(target, action);
    action->m_running = false;
    // Keep the action alive through its own stop(), which may run user code.
    action->stop();
    releaseAction(action);
    // stop() may have run code that added to this target again or retired it already. During an
    // update the emptied target stays in the run order until the update's purge.
    if (target.actions.empty() && !target.removed) {
        if (m_updating) {
            m_emptiedDuringUpdate = true;
        } else {
            retire(target);
        }
    }
}

void ActionManager::retire(TargetEntry& target) {
    // Forgotten at once; its slot in the run order goes once retired slots are half of them,
    // so that removing many targets one by one stays linear.
    target.removed = true;
    auto mapped = m_byTarget.find(target.target);
    if (mapped != m_byTarget.end() && mapped->second.get() == &target) {
        m_byTarget.erase(mapped);
    }
    if (++m_retiredTargets * 2 > m_targets.size() && !m_updating) {
        purgeEmptyTargets();
    }
}

void ActionManager::purgeEmptyTargets() {
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        TargetEntry& entry = **it;
        if (entry.actions.empty() || entry.removed) {
            entry.removed = true;
            auto mapped = m_byTarget.find(entry.target);
            if (mapped != m_byTarget.end() && mapped->second.get() == &entry) {
                m_byTarget.erase(mapped);
            }
        }
        ++it;
    }
    // The awake targets point at entries that go now.
    std::erase_if(m_awake, [](TargetEntry* entry) {
        if (!entry->removed) return false;
        entry->listed = false;
        return true;
    });
    std::erase_if(m_targets, [](const std::shared_ptr<TargetEntry>& entry) { return entry->removed; });
    m_retiredTargets = 0;
    m_emptiedDuringUpdate = false;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr || !action->m_running) {
        return;
    }
    TargetEntry* entry = findTarget(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action == action) {
            detach(*entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = findTarget(target);
    if (entry == nullptr) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action->getTag() == tag) {
            detach(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    // Looked up again after every removal: stop() may run code that changes this target's list.
    for (;;) {
        TargetEntry* entry = findTarget(target);
        if (entry == nullptr) {
            return;
        }
        auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                               [tag](const Entry& e) { return e.action->getTag() == tag; });
        if (it == entry->actions.end()) {
            return;
        }
        detach(*entry, static_cast<size_t>(it - entry->actions.begin()));
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return;
    }
    std::shared_ptr<TargetEntry> entry = it->second;
    // Forget the target at once: it may be dying, and a new node may later reuse its address.
    retire(*entry);
    std::vector<Entry> actions;
    actions.swap(entry->actions);
    entry->awake = 0;
    for (Entry& e : actions) {
        e.action->m_awakeCount = nullptr;
        e.action->m_running = false;
    }
    // Stopped in the order they were run; stop() may run user code, so each is held until the end.
    for (Entry& e : actions) {
        e.action->stop();
    }
    for (Entry& e : actions) {
        releaseAction(e.action);
    }
}

void ActionManager::releaseAction(Action* action) {
    if (m_updating) {
        m_releaseAfterUpdate.push_back(action);
    } else {
        action->release();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetEntry* entry = findTarget(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (const Entry& e : entry->actions) {
        if (e.action->getTag() == tag) {
            return e.action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* entry = findTarget(target);
    return entry == nullptr ? 0 : entry->actions.size();
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, entry] : m_byTarget) {
        count += entry->actions.size();
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = findTarget(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findTarget(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetEntry* entry = findTarget(target);
    return entry != nullptr && entry->paused;
}

size_t ActionManager::passOverIdle(const std::vector<Entry>& actions, size_t next, uint64_t serial) {
    while (next < actions.size() && actions[next].action->m_idle && actions[next].firstSerial <= serial) {
        ++next;
    }
    return next;
}

inline void ActionManager::stepTarget(TargetEntry& target, float dt, uint64_t serial) {
    // Idle actions are passed over as stepped: no code runs between them. A target whose due
    // actions all wait is done with before its node is even held.
    size_t next = passOverIdle(target.actions, 0, serial);
    if (next == target.actions.size() || target.actions[next].firstSerial > serial) {
        return;
    }
    // Steps that run no code beside the engine's change no list and finish nothing: until one
    // would, the node needs no hold (most of a frame's timelines only count their frames).
    for (;;) {
        target.stepped = next + 1;
        if (!target.actions[next].action->stepQuietly(dt)) {
            break;
        }
        next = passOverIdle(target.actions, next + 1, serial);
        if (next == target.actions.size() || target.actions[next].firstSerial > serial) {
            return;
        }
    }
    stepHeld(target, next, dt, serial);
}

void ActionManager::stepHeld(TargetEntry& target, size_t next, float dt, uint64_t serial) {
    RefPtr<Node> keepTarget(target.target);
    // The actions this update has stepped or passed over stay the front of the list: removals
    // only close gaps (and count down `stepped` when in front of it) and additions go to the end,
    // where they wait for the next update.
    for (;;) {
        // The list's reference keeps it alive through its step: while updating, an action
        // that leaves the list is released only at the end of the update.
        Action* action = target.actions[next].action;
        target.stepped = next + 1;
        action->step(dt);
        if (action->m_running && action->isDone()) {
            removeAction(action);
        }
        if (target.removed || target.paused) {
            return;
        }
        const std::vector<Entry>& actions = target.actions;
        next = passOverIdle(actions, target.stepped, serial);
        if (next == actions.size() || actions[next].firstSerial > serial) {
            return;
        }
    }
}

void ActionManager::update(float dt) {
    GAME_ASSERT(!m_updating, "ActionManager::update must not be re-entered");
    m_updating = true;
    const uint64_t serial = ++m_updateSerial;

    // Callbacks may add, stop or remove actions of any node, destroy nodes or replace scenes, so
    // nothing is copied but nothing is trusted across a step either. No entry is freed while
    // updating (retired ones are only marked). Targets arriving now have nothing due before the
    // next update; a target woken by a callback joins in its place, so it steps in this update
    // when its place is still ahead.
    const uint64_t arrivals = m_nextArrival;
    size_t i = 0;
    while (i < m_awake.size()) {
        TargetEntry* target = m_awake[i];
        if (target->arrival >= arrivals) {
            break;
        }
        // Most of a scene's nodes hold only timelines that do not play: they leave the list until
        // one plays (a timeline started later in this update by a target after it would not have
        // stepped here either way).
        if (target->awake == 0 || target->removed) {
            target->listed = false;
            m_awake.erase(m_awake.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!target->paused) {
            stepTarget(*target, dt, serial);
        }
        // Targets woken meanwhile may have joined in front of it.
        if (i < m_awake.size() && m_awake[i] == target) {
            ++i;
        } else {
            i = static_cast<size_t>(firstArrivedAfter(m_awake, target->arrival) - m_awake.begin());
        }
    }
    m_updating = false;
    if (!m_releaseAfterUpdate.empty()) {
        // Releasing may run destructors that stop or release more actions: those go at once now.
        std::vector<Action*> finished;
        finished.swap(m_releaseAfterUpdate);
        for (Action* action : finished) {
            action->release();
        }
        if (m_releaseAfterUpdate.empty()) {
            finished.clear();
            m_releaseAfterUpdate.swap(finished);  // its room serves the next update
        }
    }
    // Most frames empty and retire nothing: then there is nothing to purge.
    if (m_emptiedDuringUpdate || m_retiredTargets > 0) {
        purgeEmptyTargets();
    }
}

}  // namespace engine
