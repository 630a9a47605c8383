#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Entry {
    Action* action = nullptr;    // one reference held while the entry exists
    uint64_t firstSerial = 0;    // first update allowed to step it
    uint64_t steppedSerial = 0;  // last update that stepped it
};

struct ActionManager::TargetEntry {
    size_t awake = 0;            // actions of the list that are not idle (each action keeps it)
    Node* target = nullptr;
    std::vector<Entry> actions;
    bool paused = false;
    bool removed = false;        // the target left the manager (destroyed or emptied)
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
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
        created->target = target;
        created->paused = paused;
        m_targets.push_back(created);
        m_byTarget.emplace(target, created);
        entry = created.get();
    }
    target->m_mayHoldActions = true;
    action->retain();
    action->m_running = true;
    action->m_awakeCount = &entry->awake;
    if (!action->m_idle) {
        ++entry->awake;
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
            *it = nullptr;
        }
        ++it;
    }
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), nullptr), m_targets.end());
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

size_t ActionManager::passOverIdle(std::vector<Entry>& actions, size_t next, uint64_t serial) {
    while (next < actions.size() && actions[next].action->m_idle && actions[next].firstSerial <= serial) {
        actions[next].steppedSerial = serial;
        ++next;
    }
    return next;
}

void ActionManager::update(float dt) {
    GAME_ASSERT(!m_updating, "ActionManager::update must not be re-entered");
    m_updating = true;
    const uint64_t serial = ++m_updateSerial;

    // Callbacks may add, stop or remove actions of any node, destroy nodes or replace scenes, so
    // nothing is copied but nothing is trusted across a step either. While updating, no entry
    // leaves m_targets (retired ones are only marked), so each is visited by its index; targets
    // arriving now come after the first count and have nothing due before the next update.
    const size_t targetCount = m_targets.size();
    for (size_t t = 0; t < targetCount; ++t) {
        TargetEntry* target = m_targets[t].get();
        // A target whose actions all wait has nothing to step: most of a scene's nodes hold only
        // timelines that do not play. Its list is not even looked at (a timeline started later in
        // this update by another target's action would not have stepped here either way).
        if (target->awake == 0 || target->removed || target->paused) {
            continue;
        }
        // Idle actions are passed over in a sweep, as stepped: no code runs between them. A
        // target whose due actions all wait is done with before its node is even held.
        size_t next = passOverIdle(target->actions, 0, serial);
        if (next == target->actions.size() || target->actions[next].firstSerial > serial) {
            continue;
        }
        RefPtr<Node> keepTarget(target->target);
        // The actions this update has stepped stay a prefix of the list: removals only close
        // gaps and additions go to the end, where they wait for the next update. After a step,
        // the next one due is found by stepping back over what moved into the gaps.
        while (!target->removed && !target->paused) {
            std::vector<Entry>& actions = target->actions;
            next = std::min(next, actions.size());
            while (next > 0 && actions[next - 1].steppedSerial != serial) {
                --next;
            }
            next = passOverIdle(actions, next, serial);
            if (next == actions.size() || actions[next].firstSerial > serial) {
                break;
            }
            actions[next].steppedSerial = serial;
            // The list's reference keeps it alive through its step: while updating, an action
            // that leaves the list is released only at the end of the update.
            Action* action = actions[next].action;
            ++next;
            action->step(dt);
            if (action->m_running && action->isDone()) {
                removeAction(action);
            }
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
