#pragma once

#include <cstddef>

#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
// Only declared: an action holds its target by pointer, so code that makes actions without
// touching nodes (a level's reel-stop easings) needs no scene header.
class Node;
class FiniteAction;

// Tolerance for "has this deadline been reached", so that 60 frames of 1/60 s reach 1.0 s exactly.
constexpr double kActionTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    virtual Action* clone() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt; only the ActionManager (or a wrapping action) calls it.
    virtual void step(float dt);
    // The manager's first try at a step: an action whose step this time runs no code outside the
    // engine's own (no callback, no action list changed) and does not finish it takes the step
    // here and answers true; otherwise it answers false having changed nothing, and gets `step`.
    // A target whose due steps are all taken here is not held for them.
    virtual bool stepQuietly(float dt) {
        static_cast<void>(dt);
        return false;
    }
    // Applies the state at a progress of 0..1 (finite actions).
    virtual void update(float progress);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    // Owned by the ActionManager and not yet finished, stopped or removed.
    bool isRunning() const { return m_running; }

    bool init() { return true; }

    // This action as a finite one, null for an endless one: what a sequence or spawn may hold,
    // told without a cast through the type information (actions are made by the thousand).
    virtual FiniteAction* asFiniteAction() { return nullptr; }

protected:
    Action();

    // For an action that is not done and whose step does nothing for now (a timeline that is not
    // playing): the manager passes over it without calling it, as most of a scene's timelines wait.
    void setIdle(bool idle) {
        if (idle != m_idle) {
            m_idle = idle;
            if (m_awakeCount != nullptr) {
                if (idle) {
                    --m_awakeCount->awake;
                } else if (++m_awakeCount->awake == 1) {
                    targetWoke(*m_awakeCount);
                }
            }
        }
    }

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    friend class ActionManager;
    // Kept by the action manager for each target: the count of its actions that are not idle.
    struct WakeCount {
        size_t awake = 0;
    };
    // The target's first action that is not idle: the manager's frames look at the target again.
    static void targetWoke(WakeCount& count);

    int m_tag;  // kInvalidTag until set
    bool m_running = false;
    bool m_idle = false;
    // While the action is in a target's list: that target's count of actions that are not idle,
    // so that a frame passes over a target whose actions all wait without looking at them.
    WakeCount* m_awakeCount = nullptr;
};

class FiniteAction : public Action {
public:
    FiniteAction* asFiniteAction() final { return this; }
    float getDuration() const { return static_cast<float>(m_duration); }
    void setDuration(float seconds) { m_duration = seconds < 0 ? 0 : seconds; }

protected:
    double durationSeconds() const { return m_duration; }

private:
    double m_duration = 0;
};

// An action that spreads its effect over its duration.
class IntervalAction : public FiniteAction {
public:
    double getElapsed() const { return m_elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool initWithDuration(float seconds);
    // Progress that corresponds to the elapsed time, 1 once the deadline is reached.
    float progressAt(double elapsed) const;

    double m_elapsed = 0;
};

// Acts once, at the start of its slot. With a duration set, the slot then lasts that long.
class InstantAction : public FiniteAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Acts the first time it is called after a start; later calls do nothing.
    void update(float progress) final;

protected:
    virtual void perform() = 0;

private:
    bool m_performed = false;
    double m_elapsed = 0;
};

}  // namespace engine
