/*
 * Checks the easing curves against a table of known values, and checks that the bounce curve does
 * not jump where its pieces meet. Each table row also has its curve tested at 0 and 1.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Easing.h"

namespace engine {
namespace {

// std::function lets plain functions and lambdas that bind an extra parameter share one table.
struct CurveCase {
    const char* label;
    std::function<float(float)> curve;
    float at;
    float expected;
};

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidValue) {
    using namespace easing;
    // The in-out rows other than the rate one sample at 0.25, inside the first half: quadInOut
    // gives 2 * 0.25 * 0.25 = 0.125. Back and elastic overshoot, so values below 0 or above 1 are
    // right for them.
    const CurveCase cases[] = {
        {"quad in", quadIn, 0.5f, 0.25f},
        {"quad out", quadOut, 0.5f, 0.75f},
        {"quad in-out", quadInOut, 0.25f, 0.125f},
        {"sine in", sineIn, 0.5f, 0.2928932f},
        {"sine out", sineOut, 0.5f, 0.7071068f},
        {"sine in-out", sineInOut, 0.25f, 0.1464466f},
        {"back in", backIn, 0.5f, -0.0876975f},
        {"back out", backOut, 0.5f, 1.0876975f},
        {"back in-out", backInOut, 0.25f, -0.0996818f},
        {"bounce out", bounceOut, 0.5f, 0.765625f},
        {"bounce in", bounceIn, 0.5f, 0.234375f},
        {"bounce in-out", bounceInOut, 0.25f, 0.1171875f},
        {"elastic out", [](float t) { return elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
        {"elastic in", [](float t) { return elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
        {"elastic in-out", [](float t) { return elasticInOut(t, 0.3f); }, 0.25f, -0.0078125f},
        {"rate in", [](float t) { return rateIn(t, 2); }, 0.5f, 0.25f},
        {"rate out", [](float t) { return rateOut(t, 2); }, 0.25f, 0.5f},
        {"rate in-out", [](float t) { return rateInOut(t, 2); }, 0.75f, 0.875f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The ends must be exact; only the value in between gets a tolerance.
        EXPECT_EQ(c.curve(0.0f), 0.0f);
        EXPECT_EQ(c.curve(1.0f), 1.0f);
        EXPECT_NEAR(c.curve(c.at), c.expected, 1e-5f);
    }
}

TEST(EasingTest, BounceOutMeetsEachBreakContinuously) {
    // At the first break the slope is at most 5.5, so a step of 1e-4 moves the value by about
    // 5.5e-4, well inside 2e-3. A real jump between pieces would exceed it.
    for (float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(easing::bounceOut(edge - 1e-4f), easing::bounceOut(edge + 1e-4f), 2e-3f) << edge;
    }
}

}  // namespace
}  // namespace engine
