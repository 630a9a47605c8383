#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs actions once per frame. Holds each running action (never its target); a target's
// destructor removes its actions. Step order: targets in the order they received their first
// (still running) action, each target's actions in the order they were run. A frame visits only
// the targets that have an action that is not idle, kept in that order as they wake.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target at once (startWithTarget); its first step comes with the
    // next update that begins after this call.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);             // the first with that tag
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;   // first running action with the tag
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;  // over every target; zero once every node is gone
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Called by the Director once per frame.
    void update(float dt);

private:
    struct Entry;
    struct TargetEntry;

    friend class Action;

    TargetEntry* findTarget(const Node* target) const;
    // The target has an action that is not idle again: it joins the awake targets in its place.
    void listAwake(TargetEntry& target);
    // Steps the target's due actions that are not idle, in their order.
    void stepTarget(TargetEntry& target, float dt, uint64_t serial);
    // The rest of the target's step from `next`, which needs its full step, holding the node.
    [[gnu::noinline]] void stepHeld(TargetEntry& target, size_t next, float dt, uint64_t serial);
    void detach(TargetEntry& target, size_t index);
    // The action no longer counts for its target's waking actions (it left the list).
    static void leaveCount(TargetEntry& target, Action* action);
    void retire(TargetEntry& target);
    void purgeEmptyTargets();
    // The index of the first action from `next` on that is not idle or not due in this update.
    static size_t passOverIdle(const std::vector<Entry>& actions, size_t next, uint64_t serial);
    void releaseAction(Action* action);   // at once, or at the end of a running update

    std::vector<std::shared_ptr<TargetEntry>> m_targets;   // in order of arrival
    // The targets that may have an action that is not idle, in order of arrival: those whose
    // actions all went idle leave it as an update passes them, and come back as one wakes.
    std::vector<TargetEntry*> m_awake;
    uint64_t m_nextArrival = 0;
    std::unordered_map<const Node*, std::shared_ptr<TargetEntry>> m_byTarget;
    size_t m_retiredTargets = 0;   // entries of m_targets that left the manager but are not purged yet
    uint64_t m_updateSerial = 0;
    bool m_updating = false;
    bool m_emptiedDuringUpdate = false;  // a target lost its last action while updating
    std::vector<Action*> m_releaseAfterUpdate;  // references of actions that left during the update
};

}  // namespace engine
