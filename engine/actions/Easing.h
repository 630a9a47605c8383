#pragma once

namespace engine::easing {

// Curves over t in 0..1; each gives exactly 0 at 0 and 1 at 1.
float linear(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float rateIn(float t, float rate);      // t^rate
float rateOut(float t, float rate);     // t^(1/rate)
float rateInOut(float t, float rate);

constexpr float kDefaultElasticPeriod = 0.3f;

}  // namespace engine::easing
