/*
 * Declares the actions that run over time: composites and wrappers that drive other actions, and
 * node actions that change one property. Sequence, Spawn, Repeat and TargetedAction drive their
 * inner actions through update() with a progress, so those must be finite. RepeatForever and Speed
 * derive from Action directly and pass time on through step(). Target and start values belong to a
 * single run, so an action object should serve one run at a time, and clone() provides another.
 * Construction goes through create(), as the constructors are protected.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

namespace engine {

// Takes up time without an update() of its own; in a Sequence it moves the start of the following
// parts back by its duration.
class Delay : public IntervalAction {
public:
    static Delay* create(float seconds);
    Delay* clone() const override;
    bool init(float seconds) { return initWithDuration(seconds); }

protected:
    Delay() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
};

// Base of the actions that drive other actions on one time line. They keep their own clock in
// double precision and hand each part its local progress, so time left over when a part ends
// flows into the next part within the same step.
class CompositeAction : public IntervalAction {
public:
    // Entry point when this action is driven by time, for example inside RepeatForever or Speed.
    void step(float dt) override;
    // Entry point when an outer action supplies progress, as for a Sequence nested in a Spawn.
    // Progress 0.25 of a 4 s action means time 1.
    void update(float progress) override;

protected:
    // Brings every part to the state at `time` seconds from the start.
    virtual void advanceTo(double time) = 0;
    // False once stop() ran, possibly from inside a part's callback.
    bool stillRunning() const { return getTarget() != nullptr; }
};

// Runs its parts one after another. A part is started when the one before it has ended, and time
// left over goes to the next part in the same step.
class Sequence : public CompositeAction {
public:
    template <class... A>
    static Sequence* create(A*... actions) {
        // The cast to Action accepts endless actions at compile time; finiteParts() rejects them
        // at run time with a message that names the class.
        return createWithActions(std::vector<Action*>{static_cast<Action*>(actions)...});
    }
    static Sequence* create(std::initializer_list<FiniteAction*> actions);
    // For lists put together at run time; the create() overloads end up here as well.
    static Sequence* createWithActions(const std::vector<Action*>& actions);

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool init(const std::vector<FiniteAction*>& actions);

protected:
    Sequence() = default;
    void advanceTo(double time) override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefVector<FiniteAction> m_parts;
    // Start time of each part in seconds, index for index with m_parts; filled in init() and fixed
    // after that.
    std::vector<double> m_starts;
    // Index of the part under way; equals the number of parts once all have finished.
    size_t m_current = 0;
    // True between the start and the stop of the current part, so that stop() knows whether there
    // is something to stop.
    bool m_currentStarted = false;
};

// Runs its parts together; lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    template <class... A>
    static Spawn* create(A*... actions) {
        return createWithActions(std::vector<Action*>{static_cast<Action*>(actions)...});
    }
    static Spawn* create(std::initializer_list<FiniteAction*> actions);
    static Spawn* createWithActions(const std::vector<Action*>& actions);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Expects at least one action, unlike Sequence, which accepts an empty list.
    bool init(const std::vector<FiniteAction*>& actions);

protected:
    Spawn() = default;
    void advanceTo(double time) override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefVector<FiniteAction> m_parts;
    // Nonzero once the part at that index has been stopped in this run; it then gets no more
    // updates.
    std::vector<char> m_finished;
};

// Runs a finite action a fixed number of times, starting it anew for each round so that relative
// changes build up.
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool init(FiniteAction* action, unsigned times);
    // Returns a plain pointer; this action keeps its own reference.
    FiniteAction* getInnerAction() const { return m_inner.get(); }

protected:
    Repeat() = default;
    void advanceTo(double time) override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefPtr<FiniteAction> m_inner;
    unsigned m_times = 0;
    // Rounds finished in this run. It also gives the start time of the next round, as the inner
    // duration times this number.
    unsigned m_completed = 0;
    bool m_innerStarted = false;
};

// Restarts its action whenever it ends; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);
    RepeatForever* clone() const override;
    // Has no end of its own, so it runs until it is stopped and cannot be a part of a Sequence or
    // Spawn.
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool init(IntervalAction* action);
    IntervalAction* getInnerAction() const { return m_inner.get(); }

protected:
    RepeatForever() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    // An interval action rather than any action, because step() needs its elapsed time and
    // duration to work out the excess.
    RefPtr<IntervalAction> m_inner;
};

// Runs its action faster or slower; the speed may change at any time.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    Speed* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Takes effect from the next step; time already played is not rescaled.
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    Action* getInnerAction() const { return m_inner.get(); }
    bool init(Action* action, float speed);

protected:
    Speed() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefPtr<Action> m_inner;
    float m_speed = 1;
};

// Runs its action on another node (held while this action lives).
class TargetedAction : public IntervalAction {
public:
    static TargetedAction* create(Node* target, FiniteAction* action);
    TargetedAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    bool init(Node* target, FiniteAction* action);
    // The node that the inner action works on, as opposed to getTarget(), which gives the node
    // this action was started on.
    Node* getForcedTarget() const { return m_forcedTarget.get(); }

protected:
    TargetedAction() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefPtr<Node> m_forcedTarget;
    RefPtr<FiniteAction> m_inner;
};

// Moves the target by an offset from the position it has at the start.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, const Vec2& delta);

protected:
    MoveBy() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    Vec2 m_delta;
    // Position at the start of the current run; the updates are computed from it.
    Vec2 m_start;
};

// Moves to a fixed position by reusing MoveBy's start value and working out the delta at each
// start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, const Vec2& position);

protected:
    MoveTo() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    // The lasting setting of this class; m_delta is derived from it and is not valid until the
    // action has started.
    Vec2 m_end;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, float scaleX, float scaleY);

protected:
    ScaleTo() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    // Absolute end scale. ScaleTo sets it in init(), while ScaleBy replaces it at each start.
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

// Multiplies the scale found at the start; update() is inherited from ScaleTo, which sees just the
// computed end values.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    bool init(float seconds, float scaleX, float scaleY);

protected:
    ScaleBy() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    // Factors, not scales: 1 leaves an axis as it is and -1 mirrors it.
    float m_byX = 1, m_byY = 1;
};

// Takes the shorter way round; ends on exactly the requested angle.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, float degrees);

protected:
    RotateTo() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    float m_end = 0;
    float m_start = 0;
    // Signed turn for the current run, between -180 and 180 degrees.
    float m_delta = 0;
};

// Turns by the full signed angle, including more than one turn, from the rotation found at the
// start.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, float degrees);

protected:
    RotateBy() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    float m_delta = 0;
    float m_start = 0;
};

// Fades from the opacity at the start to a value from 0 to 255.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, uint8_t opacity);

protected:
    FadeTo() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

// A FadeTo with its end fixed at 255; its clone() needs just the duration and keeps the type.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;

protected:
    FadeIn() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;

protected:
    FadeOut() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
};

// Blends the red, green and blue of the node's color towards the given one; opacity is left to
// FadeTo.
class TintTo : public IntervalAction {
public:
    static TintTo* create(float seconds, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, uint8_t red, uint8_t green, uint8_t blue);

protected:
    TintTo() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    Color3B m_end;
    Color3B m_start;
};

// Two control points and the end of a cubic curve. Whether they are offsets or positions depends
// on the action that uses them. The field order matters, since absolutePoints() fills the struct
// by position.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Cubic Bézier from the start position; BezierBy's points are relative to it.
class BezierBy : public IntervalAction {
public:
    static BezierBy* create(float seconds, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    bool init(float seconds, const BezierConfig& config);

protected:
    BezierBy() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    // The curve's absolute points for the current run.
    virtual BezierConfig absolutePoints() const;
    // Stored as given, so clone() and later runs start from unchanged values.
    BezierConfig m_config;
    Vec2 m_start;
};

// Takes its points as absolute positions; the curve still begins where the node is at the start,
// so its shape depends on that place.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float seconds, const BezierConfig& config);
    BezierTo* clone() const override;

protected:
    BezierTo() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    BezierConfig absolutePoints() const override;
};

}  // namespace engine
