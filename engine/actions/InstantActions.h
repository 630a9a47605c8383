/*
 * Declares actions that do their work in one call of perform(), which the InstantAction base class
 * triggers. Subclasses keep just the arguments they need and supply perform() and clone().
 * Constructors are protected, so objects are made through create(), and the friend declaration
 * lets createObject construct them.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

// Calls a function once, in the action phase after it was run (never inside runAction).
class CallFunction : public InstantAction {
public:
    static CallFunction* create(std::function<void()> function);
    // Returns the concrete type, so a caller that knows the class needs no cast.
    CallFunction* clone() const override;
    // Callable directly, without running the action (the target is then null).
    virtual void execute();
    bool init(std::function<void()> function);

protected:
    CallFunction() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    // Adds nothing of its own, which keeps a direct call and a run identical.
    void perform() override { execute(); }

private:
    // May be empty; execute() then does nothing.
    std::function<void()> m_function;
};

// Calls a function with the action's target.
class CallFunctionN : public InstantAction {
public:
    static CallFunctionN* create(std::function<void(Node*)> function);
    CallFunctionN* clone() const override;
    // Passes the current target to the function; called without running the action, it has no
    // target to give.
    virtual void execute();
    bool init(std::function<void(Node*)> function);

protected:
    CallFunctionN() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    void perform() override { execute(); }

private:
    std::function<void(Node*)> m_function;
};

class Show : public InstantAction {
public:
    static Show* create();
    Show* clone() const override;
    // Has nothing to store and cannot fail; it gives createObject the same init step as in the
    // classes with arguments.
    bool init() { return true; }

protected:
    Show() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    void perform() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Hide* clone() const override;
    bool init() { return true; }

protected:
    Hide() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    void perform() override;
};

// Flips the target's visibility relative to its state when the action runs, not when it was
// created.
class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    bool init() { return true; }

protected:
    ToggleVisibility() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    void perform() override;
};

// Removes the target from its parent (with cleanup by default, which stops this action too).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    bool init(bool cleanup);

protected:
    RemoveSelf() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    void perform() override;

private:
    // Carried into clones, so a copy removes its target in the same way.
    bool m_cleanup = true;
};

// Sets the target's position at once, where MoveTo would take time to get there.
class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    bool init(const Vec2& position);

protected:
    Place() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    void perform() override;

private:
    Vec2 m_position;
};

}  // namespace engine
