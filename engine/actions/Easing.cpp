/*
 * Computes the easing curves as stateless functions of t. The in and in-out variants of bounce and
 * elastic are built from the out variant by mirroring and halving, so a change to bounceOut or
 * elasticOut reaches them too. Every curve except linear returns t itself at the two ends before
 * doing any arithmetic, because callers such as MoveTo::update compare progress with exactly 1.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;

// The curves are evaluated in float; the ends are pinned so that 0 and 1 come out exactly.
bool isEnd(float t) { return t == 0.0f || t == 1.0f; }
}  // namespace

float linear(float t) { return t; }

float quadIn(float t) {
    if (isEnd(t)) return t;
    return t * t;
}

float quadOut(float t) {
    if (isEnd(t)) return t;
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float quadInOut(float t) {
    if (isEnd(t)) return t;
    if (t < 0.5f) {
        return 2.0f * t * t;
    }
    // Falls from 1 to 0 over the second half: t = 0.75 gives u = 0.5 and a result of 1 - 0.125 =
    // 0.875.
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u / 2.0f;
}

float sineIn(float t) {
    if (isEnd(t)) return t;
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    if (isEnd(t)) return t;
    return std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    if (isEnd(t)) return t;
    return (1.0f - std::cos(kPi * t)) / 2.0f;
}

float backIn(float t) {
    if (isEnd(t)) return t;
    // Negative while t is below 1.70158 / 2.70158, about 0.63, which pulls back before the move:
    // 0.5 gives about -0.088.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float backOut(float t) {
    if (isEnd(t)) return t;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
}

float backInOut(float t) {
    if (isEnd(t)) return t;
    const float s = kBackInOutOvershoot;
    float u = t * 2.0f;
    if (u < 1.0f) {
        return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    }
    // Shifts the second half to -1..0; both halves meet at 0.5 when t is 0.5.
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}

float bounceOut(float t) {
    if (isEnd(t)) return t;
    // Equals 2.75 squared, so the first parabola reaches 1 at t = 1 / 2.75. The others are shifted
    // and lifted to touch 1 at their edges too: t = 0.5 gives 0.015625 + 0.75 = 0.765625.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return k * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    if (isEnd(t)) return t;
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (isEnd(t)) return t;
    if (t < 0.5f) {
        return (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f;
    }
    return (bounceOut(2.0f * t - 1.0f) + 1.0f) / 2.0f;
}

float elasticOut(float t, float period) {
    if (isEnd(t)) return t;
    // Keeps the division below from hitting zero; elasticIn and elasticInOut get the same fallback
    // by calling here.
    if (period <= 0.0f) period = kDefaultElasticPeriod;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts from 0.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * 2.0f * kPi / period) + 1.0f;
}

float elasticIn(float t, float period) {
    if (isEnd(t)) return t;
    return 1.0f - elasticOut(1.0f - t, period);
}

float elasticInOut(float t, float period) {
    if (isEnd(t)) return t;
    if (t < 0.5f) {
        return elasticIn(2.0f * t, period) / 2.0f;
    }
    return (elasticOut(2.0f * t - 1.0f, period) + 1.0f) / 2.0f;
}

float rateIn(float t, float rate) {
    if (isEnd(t)) return t;
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    if (isEnd(t)) return t;
    return std::pow(t, 1.0f / rate);
}

float rateInOut(float t, float rate) {
    if (isEnd(t)) return t;
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

}  // namespace engine::easing
