/*
 * Defines actions that run another interval action along a curve from the easing namespace.
 * ActionEase holds the inner action and leaves ease() open; the two templates fill it in with a
 * function given as a template argument, so a further curve needs an alias rather than a class.
 * create() goes through createObject, and init() passes the inner action on to initWithAction().
 * clone() wraps a clone of the inner action, so the copy does not reuse the one that may be
 * running.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Wraps an interval action and reshapes its progress through a curve.
class ActionEase : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    IntervalAction* getInnerAction() const { return m_inner.get(); }

protected:
    ActionEase() = default;
    bool initWithAction(IntervalAction* action);
    // The result may leave 0..1: the back and elastic curves dip below 0 or rise above 1, and the
    // inner action receives such values as progress.
    virtual float ease(float t) const = 0;

    RefPtr<IntervalAction> m_inner;
};

// An ease whose curve takes no parameter.
template <float (*Curve)(float)>
class SimpleEase : public ActionEase {
public:
    static SimpleEase* create(IntervalAction* action) { return createObject<SimpleEase>(action); }
    SimpleEase* clone() const override {
        // The cast relies on a clone having the type of its original, here an IntervalAction.
        return create(static_cast<IntervalAction*>(m_inner->clone()));
    }
    bool init(IntervalAction* action) { return initWithAction(action); }

protected:
    SimpleEase() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    float ease(float t) const override { return Curve(t); }
};

// An ease whose curve takes one parameter (a rate or a period).
template <float (*Curve)(float, float), float DefaultParameter>
class ParameterEase : public ActionEase {
public:
    static ParameterEase* create(IntervalAction* action, float parameter = DefaultParameter) {
        return createObject<ParameterEase>(action, parameter);
    }
    ParameterEase* clone() const override {
        // Hands on the current parameter; left out, the copy would fall back to DefaultParameter.
        return create(static_cast<IntervalAction*>(m_inner->clone()), m_parameter);
    }
    bool init(IntervalAction* action, float parameter) {
        m_parameter = parameter;
        return initWithAction(action);
    }
    float getParameter() const { return m_parameter; }

protected:
    ParameterEase() = default;
    template <class U, class... A>
    friend U* createObject(A&&...);
    float ease(float t) const override { return Curve(t, m_parameter); }

private:
    // A period for the elastic aliases, an exponent for the rate aliases: EaseIn with 2 maps 0.5
    // to 0.25.
    float m_parameter = DefaultParameter;
};

using EaseQuadIn = SimpleEase<&easing::quadIn>;
using EaseQuadOut = SimpleEase<&easing::quadOut>;
using EaseQuadInOut = SimpleEase<&easing::quadInOut>;
using EaseSineIn = SimpleEase<&easing::sineIn>;
using EaseSineOut = SimpleEase<&easing::sineOut>;
using EaseSineInOut = SimpleEase<&easing::sineInOut>;
using EaseBackIn = SimpleEase<&easing::backIn>;
using EaseBackOut = SimpleEase<&easing::backOut>;
using EaseBackInOut = SimpleEase<&easing::backInOut>;
using EaseBounceIn = SimpleEase<&easing::bounceIn>;
using EaseBounceOut = SimpleEase<&easing::bounceOut>;
using EaseBounceInOut = SimpleEase<&easing::bounceInOut>;
using EaseElasticIn = ParameterEase<&easing::elasticIn, easing::kDefaultElasticPeriod>;
using EaseElasticOut = ParameterEase<&easing::elasticOut, easing::kDefaultElasticPeriod>;
using EaseElasticInOut = ParameterEase<&easing::elasticInOut, easing::kDefaultElasticPeriod>;
using EaseIn = ParameterEase<&easing::rateIn, 2.0f>;     // create(action, rate)
using EaseOut = ParameterEase<&easing::rateOut, 2.0f>;
using EaseInOut = ParameterEase<&easing::rateInOut, 2.0f>;

}  // namespace engine
