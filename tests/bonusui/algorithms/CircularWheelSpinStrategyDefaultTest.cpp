#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../boxes/BoxScenes.h"
#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/CircularWheelSpinStrategyDefault.h"
#include "bonusui/grids/PieWheel.h"
#include "engine/base/Random.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator calls these on every allocation, operator new included.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

// Allocations while `counting` is set; counted only where the address sanitizer runs.
bool counting = false;
int allocations = 0;
void onMalloc(const volatile void* /*pointer*/, size_t /*size*/) { allocations += counting; }
void onFree(const volatile void* /*pointer*/) {}

bool countAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    // Hooks cannot be taken back, so they are installed once for the whole run.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
#else
    (void)onMalloc;
    (void)onFree;
    return false;
#endif
}

using State = CircularWheelSpinStrategyDefault::State;

constexpr double kPi = 3.14159265358979323846;

// A sector with nothing to show: only its place on the wheel matters to the spin.
class Sector : public IBoxElement {
public:
    static Sector* make(float halfAngle) {
        auto* sector = new Sector();
        sector->engine::Node::init();
        sector->setSectorHalfAngle(halfAngle);
        sector->autorelease();
        return sector;
    }
};

class CircularWheelSpinStrategyDefaultTest : public box_scenes::BoxSceneFixture {
protected:
    CircularWheelSpinStrategyDefaultTest() {
        engine::Random::setDeviceSeedSource([this] { return seed; });
        grid.m_type = BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL;
        grid.m_wheelConfigs.resize(1);
        wheelConfig().m_spinStartSfx = "wheel_start";
        wheelConfig().m_spinStopSfx = "wheel_stop";
        writeSound("wheel_start");
        writeSound("wheel_stop");
    }
    ~CircularWheelSpinStrategyDefaultTest() override { engine::Random::setDeviceSeedSource({}); }

    BonusGameGridWheelConfig& wheelConfig() { return grid.m_wheelConfigs[0]; }

    // A wheel of `count` sectors on the running scene.
    PieWheel* makeWheel(size_t count) {
        wheel = PieWheel::create(engine::Size(800, 800), grid, 0);
        scene->addChild(wheel);
        std::vector<IBoxElement*> sectors;
        for (size_t i = 0; i < count; ++i) sectors.push_back(Sector::make(static_cast<float>(kPi / count)));
        std::string error;
        EXPECT_TRUE(wheel->placeBoxes(sectors, {}, 360.0f / count, error)) << error;
        return wheel;
    }
    CircularWheelSpinStrategyDefault& strategy() const {
        return static_cast<CircularWheelSpinStrategyDefault&>(*wheel->getSpinStrategy());
    }
    float rotation() const { return wheel->getRotatingNode()->getRotation(); }
    // Spins to sector `target`, counting the callbacks and the stop sounds heard by then.
    void spinTo(size_t target) {
        wheel->spinTo(wheel->getBoxes()[target], [this] {
            ++callbacks;
            stopsHeardAtCallback = timesPlayed("wheel_stop");
        });
    }
    // Frames until `state` is left (or reached, with `until`), at most a minute of them.
    int stepWhile(State state) {
        int frames = 0;
        while (strategy().getState() == state && frames < 3600) {
            harness->step();
            ++frames;
        }
        return frames;
    }
    int stepUntil(State state) {
        int frames = 0;
        while (strategy().getState() != state && frames < 3600) {
            harness->step();
            ++frames;
        }
        return frames;
    }

    BonusGameGridAssetsConfig grid;
    PieWheel* wheel = nullptr;
    uint32_t seed = 1;
    int callbacks = 0;
    size_t stopsHeardAtCallback = 0;
};

TEST_F(CircularWheelSpinStrategyDefaultTest, DistancesAndTargetAnglesWorkModuloAFullTurn) {
    struct Case {
        float to, from, distance;
    };
    for (const Case& c : std::vector<Case>{{270, 10, 260}, {10, 350, 20}, {0, 720, 0}, {350, 370, 340}, {270, 990, 0}}) {
        EXPECT_FLOAT_EQ(CircularWheelSpinStrategyDefault::distance(c.to, c.from), c.distance) << c.to << " " << c.from;
    }
    makeWheel(8);
    const std::vector<float> targets = {0, 315, 270, 225, 180, 135, 90, 45};
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_FLOAT_EQ(wheel->getBoxes()[i]->getRotation(), 45.0f * i);
        EXPECT_FLOAT_EQ(CircularWheelSpinStrategyDefault::targetAngle(*wheel->getBoxes()[i]), targets[i]) << i;
    }
}

TEST_F(CircularWheelSpinStrategyDefaultTest, TheStopRequestComesAfterThreeFourOrFiveSecondsOfSpeedingUp) {
    makeWheel(8);
    std::set<int> delays;
    for (seed = 1; seed <= 30; ++seed) {
        callbacks = 0;
        spinTo(2);
        EXPECT_EQ(strategy().getState(), State::Accelerating);
        const int frames = stepWhile(State::Accelerating);
        const int seconds = static_cast<int>(std::lround(frames * harness->options().dt));
        delays.insert(seconds);
        // 0.16 turns per second more each second, from the base speed of 0.1.
        EXPECT_NEAR(strategy().getSpeed(), 0.1f + 0.16f * frames * harness->options().dt, 1e-3) << seed;
        stepUntil(State::Stopped);
        EXPECT_EQ(callbacks, 1) << seed;
        EXPECT_FLOAT_EQ(rotation(), 270.0f) << seed;
    }
    EXPECT_EQ(delays, (std::set<int>{3, 4, 5}));
}

TEST_F(CircularWheelSpinStrategyDefaultTest, TheWheelSnapsOntoTheTargetSwingsAndSettlesThereThenCallsBackOnce) {
    makeWheel(8);
    spinTo(2);
    EXPECT_EQ(timesPlayed("wheel_start"), 1u);
    stepUntil(State::Decelerating);
    stepUntil(State::ClosingIn);
    EXPECT_FLOAT_EQ(strategy().getSpeed(), 0.1f);
    // Closing in at 36 degrees a second until the frame that passes 270 (mod 360).
    float before = rotation();
    while (strategy().getState() == State::ClosingIn) {
        before = rotation();
        harness->step();
    }
    EXPECT_GT(before, 360.0f);
    EXPECT_EQ(std::fmod(before, 360.0f) <= 270.0f, true);
    ASSERT_EQ(strategy().getState(), State::Settling);
    EXPECT_EQ(rotation(), 270.0f);
    EXPECT_EQ(callbacks, 0);

    // The swing: ahead by 15.38 degrees at 0.67 s, back on 270 after 1.42 s (the 86th frame).
    std::vector<float> swing;
    while (strategy().getState() == State::Settling && swing.size() < 200) {
        harness->step();
        swing.push_back(rotation());
    }
    ASSERT_EQ(swing.size(), 86u);
    EXPECT_GT(swing[0], 270.0f);
    const auto top = std::max_element(swing.begin(), swing.end());
    EXPECT_NEAR(*top, 270.0f + 15.38f, 0.3f);
    EXPECT_NEAR((top - swing.begin() + 1) / 60.0, 0.67, 1.0 / 60);
    // Frames fall on either side of the trough at 0.92 s.
    EXPECT_NEAR(*std::min_element(swing.begin(), swing.end()), 270.0f - 9.21f, 0.5f);
    EXPECT_EQ(swing.back(), 270.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(stopsHeardAtCallback, 1u);

    // The wheel rests: no more frames of the spin, no second callback.
    harness->stepSeconds(2);
    EXPECT_EQ(rotation(), 270.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(timesPlayed("wheel_stop"), 1u);

    // The next spin starts where this one stopped.
    spinTo(5);
    harness->step();
    EXPECT_NEAR(rotation(), 270.0f + 0.1f * 360.0f / 60.0f, 1e-3);
    stepUntil(State::Stopped);
    EXPECT_EQ(rotation(), 135.0f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(timesPlayed("wheel_start"), 2u);
}

TEST_F(CircularWheelSpinStrategyDefaultTest, NoFrameOfTheMotionAllocates) {
    if (!countAllocations()) GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    // The count sees an allocation of operator new.
    allocations = 0;
    counting = true;
    delete new std::string(64, 'x');
    counting = false;
    ASSERT_GE(allocations, 1);
    makeWheel(8);
    spinTo(2);
    // The test drives the frames itself; the harness runs only the stop request.
    wheel->setUpdateStep(false);
    const float dt = harness->options().dt;
    std::set<State> seen;
    int frames = 0;
    int allocatingFrames = 0;
    while (strategy().getState() != State::Stopped && frames < 3600) {
        allocations = 0;
        counting = true;
        strategy().doStep(dt);
        counting = false;
        // The last frame plays the stop sound and calls back.
        if (strategy().getState() != State::Stopped) allocatingFrames += allocations > 0;
        seen.insert(strategy().getState());
        harness->step();
        ++frames;
    }
    EXPECT_EQ(allocatingFrames, 0);
    EXPECT_EQ(seen.size(), 6u);  // every state, the stop included
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(rotation(), 270.0f);
}

TEST_F(CircularWheelSpinStrategyDefaultTest, AWheelThatNeverSpeedsUpPastTheBaseSpeedStillStopsOnTheTarget) {
    struct Case {
        const char* what;
        FloatBoundsConfig speed;
        FloatBoundsConfig duration;
    };
    const std::vector<Case> cases = {
        {"equal speeds", {0.5f, 0.5f}, {3.0f, 6.0f}},
        {"a stop request at once", {0.1f, 1.0f}, {0.5f, 0.9f}},
        {"both", {0.5f, 0.5f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wheelConfig().m_spinSpeed = c.speed;
        wheelConfig().m_spinDuration = c.duration;
        makeWheel(8);
        callbacks = 0;
        spinTo(3);
        const int frames = stepUntil(State::Stopped);
        EXPECT_LT(frames, 3600);
        EXPECT_EQ(rotation(), 225.0f);
        EXPECT_EQ(callbacks, 1);
        harness->stepSeconds(1);
        EXPECT_EQ(callbacks, 1);
        wheel->removeFromParent();
    }
}

}  // namespace
