/*
 * Implements the actions that take time. Composites turn a time into local progress for their
 * parts and call update() on them, whereas RepeatForever and Speed pass time on through step().
 * The node actions read their start values in startWithTarget() and compute each state from those
 * values and the progress, so updates do not accumulate rounding errors. A part must be started
 * before it is updated and stopped once after its end. Since a callback inside a part may stop the
 * whole action, the loops check stillRunning() again after updates.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"

namespace engine {

namespace {

// Local progress of a part that spans [start, start + duration] at `time`.
float localProgress(double time, double start, double duration, bool finished) {
    // A finished part gets exactly 1, even when the time is a hair short of its end. The test on
    // duration also prevents a division by zero for instant parts.
    if (finished || duration <= 0) {
        return 1.0f;
    }
    // With time 1.5, start 1 and duration 2 this gives 0.25; a time before the start gives 0.
    return static_cast<float>(std::clamp((time - start) / duration, 0.0, 1.0));
}

// Converts a list of general actions to finite ones in the same order. The owner name goes into
// the assertion text, so the message tells which composite was given the wrong action.
std::vector<FiniteAction*> finiteParts(const std::vector<Action*>& actions, const char* owner) {
    std::vector<FiniteAction*> parts;
    parts.reserve(actions.size());
    for (Action* action : actions) {
        GAME_ASSERT(action != nullptr, std::string(owner) + ": action must not be null");
        // Tests for null again, so asFiniteAction() is not called on a null pointer even if
        // execution goes on after the assertion.
        FiniteAction* finite = action != nullptr ? action->asFiniteAction() : nullptr;
        GAME_ASSERT(finite != nullptr, std::string(owner) + " cannot contain a RepeatForever or other endless action");
        parts.push_back(finite);
    }
    return parts;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Eased progress can lie outside 0..1, so the value is clamped before the narrowing: from 255
    // to 0 at -0.2 gives 306, which would otherwise wrap to 50. Rounding to nearest turns 127.5
    // into 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

// ---- Delay ----

Delay* Delay::create(float seconds) { return createObject<Delay>(seconds); }

Delay* Delay::clone() const { return Delay::create(getDuration()); }

// ---- CompositeAction ----

void CompositeAction::step(float dt) {
    // The clock may run past the duration. The excess matters: RepeatForever reads it through
    // getElapsed() to start the next cycle at the right point.
    m_elapsed += dt;
    advanceTo(m_elapsed);
}

void CompositeAction::update(float progress) {
    // At the end, hand over exactly the duration so that every part completes.
    advanceTo(progress >= 1.0f ? durationSeconds() : progress * durationSeconds());
}

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteAction*> actions) {
    // Widens to Action pointers so that this overload passes through the same checks as the
    // others.
    return createWithActions(std::vector<Action*>(actions.begin(), actions.end()));
}

Sequence* Sequence::createWithActions(const std::vector<Action*>& actions) {
    return createObject<Sequence>(finiteParts(actions, "Sequence"));
}

// Lays the parts end to end: durations of 1, 0.5 and 2 give starts 0, 1 and 1.5 and a total of
// 3.5. The sum is kept in double and rounded to float once, for the total. Starts are not computed
// again, so a part's duration must be set before it is added. An empty list gives a duration of 0
// and advanceTo() then has nothing to do.
bool Sequence::init(const std::vector<FiniteAction*>& actions) {
    double start = 0;
    for (FiniteAction* part : actions) {
        m_parts.pushBack(part);
        m_starts.push_back(start);
        start += part->getDuration();
    }
    setDuration(static_cast<float>(start));
    return true;
}

// Clones the parts one by one and builds a new Sequence from them, which computes the starts
// afresh and carries over no running state.
Sequence* Sequence::clone() const {
    std::vector<Action*> parts;
    for (FiniteAction* part : m_parts) {
        parts.push_back(part->clone());
    }
    return createWithActions(parts);
}

// Resets the position but starts no part yet. Each part starts when its turn comes in advanceTo(),
// so a MoveBy in second place reads the position that the first part left behind.
void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Stops just the part that is under way; earlier parts were stopped as they finished and later
    // ones have not started.
    if (m_current < m_parts.size() && m_currentStarted) {
        // Cleared before the call, so a nested stop() from inside the part does not stop it a
        // second time.
        m_currentStarted = false;
        m_parts.at(m_current)->stop();
    }
    CompositeAction::stop();
}

// Runs through as many parts as the time covers. With parts of 1 s and 2 s and a time of 1.5, the
// first gets progress 1 and is stopped, then the second is started and gets (1.5 - 1) / 2 = 0.25.
// The index moves forward only, until the next startWithTarget().
void Sequence::advanceTo(double time) {
    Node* target = getTarget();
    while (m_current < m_parts.size() && stillRunning()) {
        FiniteAction* part = m_parts.at(m_current);
        // Keeps the part alive through its own callbacks, which may release the sequence's
        // references.
        RefPtr<FiniteAction> keep(part);
        if (!m_currentStarted) {
            // Set before the start, so that a stop() coming from within it still reaches this
            // part.
            m_currentStarted = true;
            part->startWithTarget(target);
        }
        const double start = m_starts[m_current];
        const double duration = part->getDuration();
        // The tolerance lets a part finish when summed time steps land just short of its end. A
        // part of duration 0 finishes as soon as its start is reached, so instant actions run
        // within the same step.
        const bool finished = time >= start + duration - kActionTimeEpsilon;
        part->update(localProgress(time, start, duration, finished));
        // If a callback stopped the sequence during the update, stop() has already dealt with this
        // part, so it must not be advanced or stopped here.
        if (!finished || !stillRunning()) {
            return;
        }
        // The state moves on before part->stop() is called; a stop() of the sequence from in there
        // then finds no started part and does not stop this one twice.
        m_currentStarted = false;
        ++m_current;
        part->stop();
    }
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteAction*> actions) {
    return createWithActions(std::vector<Action*>(actions.begin(), actions.end()));
}

Spawn* Spawn::createWithActions(const std::vector<Action*>& actions) {
    return createObject<Spawn>(finiteParts(actions, "Spawn"));
}

bool Spawn::init(const std::vector<FiniteAction*>& actions) {
    GAME_ASSERT(!actions.empty(), "Spawn needs at least one action");
    float longest = 0;
    for (FiniteAction* part : actions) {
        m_parts.pushBack(part);
        // Parts of 1, 3 and 2 seconds make a Spawn of 3 seconds.
        longest = std::max(longest, part->getDuration());
    }
    // One flag per part, at the same index as in m_parts.
    m_finished.assign(actions.size(), 0);
    setDuration(longest);
    return true;
}

Spawn* Spawn::clone() const {
    std::vector<Action*> parts;
    for (FiniteAction* part : m_parts) {
        parts.push_back(part->clone());
    }
    return createWithActions(parts);
}

// Starts all parts up front, unlike Sequence, so they read their start values before any of them
// has changed the node. The flags are cleared first, which makes the action usable for another
// run.
void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    std::fill(m_finished.begin(), m_finished.end(), 0);
    for (FiniteAction* part : m_parts) {
        part->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (!m_finished[i]) {
            // Marked before the call, so neither a nested stop() nor advanceTo() stops the part
            // again.
            m_finished[i] = 1;
            m_parts.at(i)->stop();
        }
    }
    CompositeAction::stop();
}

// Gives all unfinished parts the same time, in list order. With parts of 1 s and 3 s and a time of
// 1.5, the first gets progress 1 and is stopped, while the second gets 0.5. A finished part is
// skipped from then on, so a short part no longer writes to the node.
void Spawn::advanceTo(double time) {
    for (size_t i = 0; i < m_parts.size() && stillRunning(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteAction* part = m_parts.at(i);
        RefPtr<FiniteAction> keep(part);
        const double duration = part->getDuration();
        const bool finished = time >= duration - kActionTimeEpsilon;
        part->update(localProgress(time, 0, duration, finished));
        // The update may have run a callback that stopped the Spawn; stop() then set the flag and
        // stopped the part already.
        if (finished && stillRunning() && !m_finished[i]) {
            m_finished[i] = 1;
            part->stop();
        }
    }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteAction* action, unsigned times) { return createObject<Repeat>(action, times); }

bool Repeat::init(FiniteAction* action, unsigned times) {
    GAME_ASSERT(action != nullptr, "Repeat: action must not be null");
    m_inner = action;
    m_times = times;
    // Multiplied in double before rounding. With times at 0 the duration is 0 and the inner action
    // is never started.
    setDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    return true;
}

Repeat* Repeat::clone() const { return Repeat::create(static_cast<FiniteAction*>(m_inner->clone()), m_times); }

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    m_completed = 0;
    m_innerStarted = false;
}

// Stops the inner action if a round is under way; between rounds it has already been stopped.
void Repeat::stop() {
    if (m_innerStarted) {
        m_innerStarted = false;
        m_inner->stop();
    }
    CompositeAction::stop();
}

// Plays as many rounds as the time covers. With an inner duration of 0.5, three rounds and a time
// of 1.2, two rounds complete and the third gets (1.2 - 1.0) / 0.5 = 0.4. An inner duration of 0
// completes all rounds in one call.
void Repeat::advanceTo(double time) {
    const double duration = m_inner->getDuration();
    while (m_completed < m_times && stillRunning()) {
        if (!m_innerStarted) {
            m_innerStarted = true;
            // Starting anew for each round makes relative actions continue: a MoveBy of 10
            // repeated three times moves 30.
            m_inner->startWithTarget(getTarget());
        }
        // Computed from the round number instead of summed up, so long repeats do not drift.
        const double start = duration * m_completed;
        const bool finished = time >= start + duration - kActionTimeEpsilon;
        m_inner->update(localProgress(time, start, duration, finished));
        if (!finished || !stillRunning()) {
            return;
        }
        // As in Sequence, the state is updated before stop(), so a nested stop cannot reach this
        // round again.
        m_innerStarted = false;
        ++m_completed;
        m_inner->stop();
    }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(IntervalAction* action) { return createObject<RepeatForever>(action); }

bool RepeatForever::init(IntervalAction* action) {
    GAME_ASSERT(action != nullptr, "RepeatForever: action must not be null");
    m_inner = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(static_cast<IntervalAction*>(m_inner->clone()));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    // A callback during the step may drop the action's own reference, so a local one keeps the
    // inner action alive.
    RefPtr<IntervalAction> inner = m_inner;
    inner->step(dt);
    // One restart per completed cycle; the time past the end starts the next cycle.
    while (getTarget() != nullptr && inner->isDone()) {
        const double excess = inner->getElapsed() - inner->getDuration();
        Node* target = getTarget();
        inner->stop();
        inner->startWithTarget(target);
        // A cycle without duration would be done again at once and the loop would not end, so it
        // restarts once per step. Without excess there is nothing to carry over.
        if (inner->getDuration() <= 0 || excess <= 0) {
            break;
        }
        inner->step(static_cast<float>(excess));
    }
}

// ---- Speed ----

Speed* Speed::create(Action* action, float speed) { return createObject<Speed>(action, speed); }

bool Speed::init(Action* action, float speed) {
    GAME_ASSERT(action != nullptr, "Speed: action must not be null");
    m_inner = action;
    m_speed = speed;
    return true;
}

// Takes over the current speed, including a later setSpeed(), not the one given at creation.
Speed* Speed::clone() const { return Speed::create(m_inner->clone(), m_speed); }

bool Speed::isDone() const { return m_inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    RefPtr<Action> inner = m_inner;
    // Scales the time, not the progress: at speed 2 a step of 0.1 s advances the inner action by
    // 0.2 s, and at speed 0 it stands still.
    inner->step(dt * m_speed);
}

// ---- TargetedAction ----

TargetedAction* TargetedAction::create(Node* target, FiniteAction* action) {
    return createObject<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteAction* action) {
    GAME_ASSERT(target != nullptr, "TargetedAction: target must not be null");
    GAME_ASSERT(action != nullptr, "TargetedAction: action must not be null");
    m_forcedTarget = target;
    m_inner = action;
    // Copied once, so the inner action's duration should be settled before it is wrapped.
    setDuration(action->getDuration());
    return true;
}

TargetedAction* TargetedAction::clone() const {
    // The clone acts on the same forced node, but with its own copy of the inner action.
    return TargetedAction::create(m_forcedTarget.get(), static_cast<FiniteAction*>(m_inner->clone()));
}

void TargetedAction::startWithTarget(Node* target) {
    // The outer target is registered with the base class while the inner action gets the forced
    // one, so getTarget() and getForcedTarget() may differ.
    IntervalAction::startWithTarget(target);
    m_inner->startWithTarget(m_forcedTarget.get());
}

void TargetedAction::stop() {
    m_inner->stop();
    IntervalAction::stop();
}

void TargetedAction::update(float progress) {
    // Held for the length of the call, as a callback may release this wrapper.
    RefPtr<FiniteAction> inner = m_inner;
    inner->update(progress);
}

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return createObject<MoveBy>(seconds, delta); }

bool MoveBy::init(float seconds, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(getDuration(), m_delta); }

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at each start, so running the action again moves on from the present position. Updates
    // write absolute positions from here; two MoveBy parts in one Spawn therefore do not add up.
    m_start = target->getPosition();
}

void MoveBy::update(float progress) {
    if (m_target != nullptr) {
        // Tests for exactly 1, so that eased progress above 1 still overshoots the end.
        m_target->setPosition(progress == 1.0f ? m_start + m_delta : m_start + m_delta * progress);
    }
}

MoveTo* MoveTo::create(float seconds, const Vec2& position) { return createObject<MoveTo>(seconds, position); }

bool MoveTo::init(float seconds, const Vec2& position) {
    m_end = position;
    return initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(getDuration(), m_end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base call must come first, since it fills m_start. From 4 to 10 the delta is 6, and
    // progress 0.5 gives 7.
    m_delta = m_end - m_start;
}

void MoveTo::update(float progress) {
    if (m_target != nullptr) {
        // Uses m_end itself at 1, because start plus delta may differ from it by a rounding error.
        m_target->setPosition(progress == 1.0f ? m_end : m_start + m_delta * progress);
    }
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float seconds, float scale) { return createObject<ScaleTo>(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return createObject<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(seconds);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(getDuration(), m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (m_target == nullptr) {
        return;
    }
    if (progress == 1.0f) {
        m_target->setScale(m_endX, m_endY);
    } else {
        // Interpolates the axes separately: from 1 to 3 at progress 0.25 gives 1.5.
        m_target->setScale(m_startX + (m_endX - m_startX) * progress, m_startY + (m_endY - m_startY) * progress);
    }
}

ScaleBy* ScaleBy::create(float seconds, float scale) { return createObject<ScaleBy>(seconds, scale, scale); }

ScaleBy* ScaleBy::create(float seconds, float scaleX, float scaleY) {
    return createObject<ScaleBy>(seconds, scaleX, scaleY);
}

bool ScaleBy::init(float seconds, float scaleX, float scaleY) {
    // The factors are kept apart from m_endX and m_endY, which each start overwrites with absolute
    // values; clone() needs the factors.
    m_byX = scaleX;
    m_byY = scaleY;
    return ScaleTo::init(seconds, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(getDuration(), m_byX, m_byY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale read by the base call above. A scale of 2 with factor 1.5 ends at 3,
    // and a second run from there ends at 4.5.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float seconds, float degrees) { return createObject<RotateTo>(seconds, degrees); }

bool RotateTo::init(float seconds, float degrees) {
    m_end = degrees;
    return initWithDuration(seconds);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(getDuration(), m_end); }

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getRotation();
    // The remainder lies between -360 and 360, and the branches bring it to -180..180. From 350 to
    // 10 the difference is -340, which becomes 20, so the node turns through 370 instead of going
    // back. A difference of exactly 180 keeps its sign.
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    m_delta = delta;
}

void RotateTo::update(float progress) {
    if (m_target != nullptr) {
        // The shorter way may pass through angles equivalent to the end; the end itself is exact.
        m_target->setRotation(progress == 1.0f ? m_end : m_start + m_delta * progress);
    }
}

RotateBy* RotateBy::create(float seconds, float degrees) { return createObject<RotateBy>(seconds, degrees); }

bool RotateBy::init(float seconds, float degrees) {
    // Not reduced to one turn, unlike in RotateTo: 720 degrees make two full turns.
    m_delta = degrees;
    return initWithDuration(seconds);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(getDuration(), m_delta); }

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    if (m_target != nullptr) {
        m_target->setRotation(progress == 1.0f ? m_start + m_delta : m_start + m_delta * progress);
    }
}

// ---- FadeTo / FadeIn / FadeOut ----

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return createObject<FadeTo>(seconds, opacity); }

bool FadeTo::init(float seconds, uint8_t opacity) {
    m_end = opacity;
    return initWithDuration(seconds);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(getDuration(), m_end); }

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_target != nullptr) {
        // Progress of 1 or more gives the end value itself, so an overshooting curve does not go
        // past the requested opacity.
        m_target->setOpacity(progress >= 1.0f ? m_end : lerpByte(m_start, m_end, progress));
    }
}

// Fades from whatever opacity the node has at the start; it does not set it to 0 first.
FadeIn* FadeIn::create(float seconds) { return createObject<FadeIn>(seconds, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return FadeIn::create(getDuration()); }

FadeOut* FadeOut::create(float seconds) { return createObject<FadeOut>(seconds, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return FadeOut::create(getDuration()); }

// ---- TintTo ----

TintTo* TintTo::create(float seconds, uint8_t red, uint8_t green, uint8_t blue) {
    return createObject<TintTo>(seconds, red, green, blue);
}

bool TintTo::init(float seconds, uint8_t red, uint8_t green, uint8_t blue) {
    m_end = Color3B(red, green, blue);
    return initWithDuration(seconds);
}

TintTo* TintTo::clone() const { return TintTo::create(getDuration(), m_end.r, m_end.g, m_end.b); }

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float progress) {
    if (m_target == nullptr) {
        return;
    }
    if (progress >= 1.0f) {
        m_target->setColor(m_end);
    } else {
        // The channels are interpolated and clamped separately, so overshoot in one cannot spill
        // into another.
        m_target->setColor(Color3B(lerpByte(m_start.r, m_end.r, progress), lerpByte(m_start.g, m_end.g, progress),
                                   lerpByte(m_start.b, m_end.b, progress)));
    }
}

// ---- BezierBy / BezierTo ----

BezierBy* BezierBy::create(float seconds, const BezierConfig& config) {
    return createObject<BezierBy>(seconds, config);
}

bool BezierBy::init(float seconds, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(seconds);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(getDuration(), m_config); }

void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
}

BezierConfig BezierBy::absolutePoints() const {
    // Turns the offsets into positions using the start of the current run, so the same curve can
    // be replayed from elsewhere.
    return {m_start + m_config.controlPoint1, m_start + m_config.controlPoint2, m_start + m_config.endPosition};
}

void BezierBy::update(float progress) {
    if (m_target == nullptr) {
        return;
    }
    // Virtual call: BezierTo returns its points unchanged here, which is its sole difference in
    // movement.
    const BezierConfig points = absolutePoints();
    if (progress >= 1.0f) {
        m_target->setPosition(points.endPosition);
        return;
    }
    const float t = progress;
    const float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so the
    // control points pull on the path without lying on it.
    const float w0 = u * u * u;
    const float w1 = 3 * u * u * t;
    const float w2 = 3 * u * t * t;
    const float w3 = t * t * t;
    m_target->setPosition(m_start * w0 + points.controlPoint1 * w1 + points.controlPoint2 * w2 +
                          points.endPosition * w3);
}

BezierTo* BezierTo::create(float seconds, const BezierConfig& config) {
    return createObject<BezierTo>(seconds, config);
}

// Needs its own override: the inherited one would make a BezierBy and treat the absolute points as
// offsets.
BezierTo* BezierTo::clone() const { return BezierTo::create(getDuration(), m_config); }

BezierConfig BezierTo::absolutePoints() const { return m_config; }

}  // namespace engine
