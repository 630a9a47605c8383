/*
 * Implements actions that act once on their target in perform(). The create() functions go through
 * createObject, and each clone() builds a new action from the stored arguments and passes it
 * through withDurationOf. The node actions do nothing when there is no target, while the two
 * function actions do nothing when their function is empty.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/base/RefPtr.h"

namespace engine {

namespace {
// An instant action copied with its duration, so a slot set with setDuration survives clone().
template <class T>
T* withDurationOf(T* copy, const FiniteAction& original) {
    // A null copy is passed through, so clone() returns null if creation failed.
    if (copy != nullptr) {
        copy->setDuration(original.getDuration());
    }
    return copy;
}
}  // namespace

CallFunction* CallFunction::create(std::function<void()> function) {
    return createObject<CallFunction>(std::move(function));
}

bool CallFunction::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}

// Copies the function object with its captures, so a captured pointer in the clone refers to the
// same object as in the original.
CallFunction* CallFunction::clone() const { return withDurationOf(CallFunction::create(m_function), *this); }

void CallFunction::execute() {
    if (m_function) {
        // Held, so that the callback may release the last reference to this action.
        RefPtr<CallFunction> keep(this);
        m_function();
    }
}

CallFunctionN* CallFunctionN::create(std::function<void(Node*)> function) {
    return createObject<CallFunctionN>(std::move(function));
}

bool CallFunctionN::init(std::function<void(Node*)> function) {
    m_function = std::move(function);
    return true;
}

CallFunctionN* CallFunctionN::clone() const { return withDurationOf(CallFunctionN::create(m_function), *this); }

void CallFunctionN::execute() {
    if (m_function) {
        RefPtr<CallFunctionN> keep(this);
        // Hands over m_target as it is, so a function run through a direct execute() must accept
        // null.
        m_function(m_target);
    }
}

Show* Show::create() { return createObject<Show>(); }
Show* Show::clone() const { return withDurationOf(Show::create(), *this); }
void Show::perform() {
    if (m_target != nullptr) m_target->setVisible(true);
}

Hide* Hide::create() { return createObject<Hide>(); }
Hide* Hide::clone() const { return withDurationOf(Hide::create(), *this); }
void Hide::perform() {
    if (m_target != nullptr) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createObject<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return withDurationOf(ToggleVisibility::create(), *this); }
void ToggleVisibility::perform() {
    // Reads the visibility at the moment of running, so two runs in a row cancel out.
    if (m_target != nullptr) m_target->setVisible(!m_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return withDurationOf(RemoveSelf::create(m_cleanup), *this); }
void RemoveSelf::perform() {
    // Stays the last statement: with cleanup the removal also stops this action, so no member
    // should be used after it.
    if (m_target != nullptr) m_target->removeFromParent(m_cleanup);
}

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }
bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}
Place* Place::clone() const { return withDurationOf(Place::create(m_position), *this); }
void Place::perform() {
    // Jumps to the stored position whatever the current one is, so repeated runs give the same
    // result.
    if (m_target != nullptr) m_target->setPosition(m_position);
}

}  // namespace engine
