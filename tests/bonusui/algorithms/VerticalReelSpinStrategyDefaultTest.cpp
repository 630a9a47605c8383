/*
 * Spins a vertical reel of plain sized boxes frame by frame and checks its speed, the wrapping of
 * boxes between the edges, the stop on the target and the sounds and callback around it. The
 * fixture's build stacks the boxes, creates the strategy over them and schedules its step on the
 * reel node, so stepping the harness drives the motion. A spin goes from SPINNING through STOPPING
 * to STOPPED, and its callback arrives a frame later. The spin speed must be in the config before
 * build, because the strategy already wraps boxes by its direction when it is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../boxes/BoxScenes.h"
#include "../../support/PlayedSounds.h"
#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmVerticalWheel.h"
#include "bonusui/algorithms/VerticalReelSpinStrategyDefault.h"
#include "bonusui/boxes/IBoxElement.h"

namespace {

using State = VerticalReelSpinStrategyDefault::eSpinState;

// A reel item of a given height and nothing else: the motion needs only sizes and positions.
class PlainBox : public IBoxElement {
public:
    static PlainBox* create(float width, float height) {
        auto* box = new PlainBox();
        box->engine::Node::init();
        box->setContentSize(engine::Size(width, height));
        // From here the box lives only as long as something retains it, so build makes it a child
        // of the reel straight away.
        box->autorelease();
        return box;
    }
};

constexpr float kReelWidth = 200;
constexpr float kReelHeight = 600;

class VerticalReelSpinStrategyDefaultTest : public box_scenes::BoxSceneFixture {
protected:
    VerticalReelSpinStrategyDefaultTest() {
        // BonusRandom is shared state: the seed makes its draws repeatable, and the destructor
        // resets it for whatever runs next.
        BonusRandom::seed(11);
        config.m_spinDuration = {2.0f, 2.0f};
    }
    ~VerticalReelSpinStrategyDefaultTest() override { BonusRandom::reset(); }

    // A reel of `heights` stacked from its bottom edge, driven every frame by its strategy.
    void build(const std::vector<float>& heights) {
        reel = engine::Node::create();
        reel->setContentSize(engine::Size(kReelWidth, kReelHeight));
        scene->addChild(reel);
        boxes.clear();
        for (float height : heights) {
            boxes.push_back(PlainBox::create(kReelWidth, height));
            reel->addChild(boxes.back());
        }
        // Placing comes first, because the strategy starts from the positions it finds and may
        // move a box to the other edge during construction. A failed ASSERT leaves only build, not
        // the test that called it.
        ASSERT_TRUE(BoxesPlacingAlgorithmVerticalWheel().placeBoxes(gridConfig, reel, boxes));
        strategy = std::make_shared<VerticalReelSpinStrategyDefault>(reel, boxes, config);
        // The scheduled function holds its own shared pointer, so the strategy lives on while the
        // reel keeps the schedule, even after the member is assigned another.
        reel->schedule([s = strategy](float dt) { s->doStep(dt); }, 0.0f, "reel");
    }
    // Steps frames until the reel has stopped, at most a minute's worth; the frames stepped.
    int spinUntilStopped() {
        int frames = 0;
        while (strategy->getSpinState() != State::STOPPED && frames < 3600) {
            harness->step();
            ++frames;
        }
        return frames;
    }
    // The boxes lowest first: each must touch the next.
    void expectNoGapNorOverlap() const {
        // Sorts a copy, since tests pick their targets by index in the order built. Positions are
        // box centres, hence the half heights below.
        std::vector<IBoxElement*> sorted = boxes;
        std::sort(sorted.begin(), sorted.end(),
                  [](const IBoxElement* a, const IBoxElement* b) { return a->getPositionY() < b->getPositionY(); });
        for (size_t i = 0; i + 1 < sorted.size(); ++i) {
            const float top = sorted[i]->getPositionY() + sorted[i]->getContentSize().height / 2;
            const float bottom = sorted[i + 1]->getPositionY() - sorted[i + 1]->getContentSize().height / 2;
            ASSERT_NEAR(top, bottom, 1e-2f) << i;
        }
    }

    BonusGameGridAssetsConfig gridConfig;
    BonusGameGridReelConfig config;
    engine::Node* reel = nullptr;
    std::vector<IBoxElement*> boxes;
    std::shared_ptr<VerticalReelSpinStrategyDefault> strategy;
};

TEST_F(VerticalReelSpinStrategyDefaultTest, ASpinRampsFromATenthOfTheReelToItsFullSpeed) {
    struct Case {
        float spinSpeed;
        float fullSpeed;
        float baseSpeed;
        float acceleration;
        float speedAfterOneFrame;
    };
    const float dt = 1.0f / 60.0f;
    // Full speed is the spin speed times the reel height of 600; base speed is a tenth of that
    // height in the spin's direction, downward for zero. The accelerations fit reaching full speed
    // over one reel height of travel: the difference of the squared speeds over 2 * 600, signed by
    // direction. The first case gives (1440000 - 3600) / 1200 = 1197, the last -(0 - 3600) / 1200
    // = 3.
    const std::vector<Case> cases = {
        {2.0f, 1200, 60, 1197, 60 + 1197 * dt},
        {-1.5f, -900, -60, -672, -60 - 672 * dt},
        // Full speed below the base speed: the clamp holds the base speed.
        {0.05f, 30, 60, -2.25f, 60},
        {0.0f, 0, -60, 3, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spinSpeed);
        config.m_spinSpeed = c.spinSpeed;
        build({200, 200, 200, 200});
        strategy->spinTo(boxes[1], nullptr);
        EXPECT_FLOAT_EQ(strategy->getFullSpeed(), c.fullSpeed);
        EXPECT_FLOAT_EQ(strategy->getBaseSpeed(), c.baseSpeed);
        EXPECT_NEAR(strategy->getAcceleration(), c.acceleration, 1e-3f);
        EXPECT_FLOAT_EQ(strategy->getSpeed(), c.baseSpeed);
        const float before = boxes[1]->getPositionY();
        harness->step();
        EXPECT_NEAR(strategy->getSpeed(), c.speedAfterOneFrame, 1e-3f);
        // The move uses the speed after the frame's acceleration: in the first case 60 + 1197 / 60
        // = 79.95, which shifts the box by 79.95 / 60 = 1.3325.
        EXPECT_NEAR(boxes[1]->getPositionY() - before, c.speedAfterOneFrame * dt, 1e-3f);
        // A full speed slower than the base speed: the base speed the whole spin.
        if (std::fabs(c.fullSpeed) < std::fabs(c.baseSpeed)) {
            for (int frame = 0; strategy->getSpinState() == State::SPINNING && frame < 3600; ++frame) {
                harness->step();
                ASSERT_FLOAT_EQ(strategy->getSpeed(), c.baseSpeed) << frame;
            }
        }
        // The next build overwrites the member, so the old reel has to leave the scene here or it
        // would stay there beside the new one.
        reel->removeFromParent();
    }
}

TEST_F(VerticalReelSpinStrategyDefaultTest, BoxesOfAnyHeightWrapAtEitherEdgeAndTheTargetStopsOnTheMiddleLine) {
    struct Case {
        float spinSpeed;
        size_t target;
    };
    // The five cases stop on five boxes of different heights, going up, down, and up so slowly
    // that the base speed applies.
    for (const Case& c : std::vector<Case>{{2.0f, 0}, {2.0f, 3}, {-1.5f, 1}, {-1.5f, 4}, {0.05f, 2}}) {
        SCOPED_TRACE(std::to_string(c.spinSpeed) + " to " + std::to_string(c.target));
        config.m_spinSpeed = c.spinSpeed;
        build({100, 300, 200, 250, 150});
        int calls = 0;
        strategy->spinTo(boxes[c.target], [&] { ++calls; });
        float lowestEver = kReelHeight;
        float highestEver = 0;
        for (int frame = 0; strategy->getSpinState() != State::STOPPED && frame < 3600; ++frame) {
            harness->step();
            expectNoGapNorOverlap();
            for (const IBoxElement* box : boxes) {
                lowestEver = std::min(lowestEver, box->getPositionY());
                highestEver = std::max(highestEver, box->getPositionY());
                // Only what is inside the window (give or take half a box) is drawn.
                const float half = box->getContentSize().height / 2;
                const float y = box->getPositionY();
                // The check works one way: a box may be hidden only when it lies wholly outside
                // the window, for a 300-high one above 750 or below -150. It does not require an
                // outside box to be hidden.
                EXPECT_TRUE(box->isVisible() || y > kReelHeight + half || y < -half);
            }
        }
        // This comparison allows only rounding in the last few bits, so the stop has to land on
        // 300 itself and not merely near it.
        EXPECT_FLOAT_EQ(boxes[c.target]->getPositionY(), kReelHeight / 2);
        // The boxes went round: some re-entered at the far edge.
        EXPECT_LT(lowestEver, 0);
        EXPECT_GT(highestEver, kReelHeight);
        harness->step(2);
        EXPECT_EQ(calls, 1);
        reel->removeFromParent();
    }
}

TEST_F(VerticalReelSpinStrategyDefaultTest, TheSpinRunsItsWholeTimeThenUntilTheTargetReenters) {
    config.m_spinSpeed = 2.0f;
    build({200, 200, 200, 200, 200});
    strategy->spinTo(boxes[2], nullptr);
    EXPECT_FLOAT_EQ(strategy->getTimeLeft(), 2.0f);
    // 2 s at 60 frames a second, within the float sum's rounding.
    int frames = 0;
    while (strategy->getSpinState() == State::SPINNING && frames < 3600) {
        // Time and position are read before the step, so that the step which switches to STOPPING
        // can be judged by the state it started from. The margin absorbs what rounding may leave
        // after 120 subtractions of a frame time.
        const bool timeLeft = strategy->getTimeLeft() > 1e-4f;
        const float y = boxes[2]->getPositionY();
        harness->step();
        ++frames;
        if (strategy->getSpinState() == State::STOPPING) {
            // It begins to stop in the frame the target came round from the bottom, time up.
            EXPECT_FALSE(timeLeft);
            // The reel moves upward, so a lower position after the step can only come from a wrap.
            EXPECT_LT(boxes[2]->getPositionY(), y);
        }
    }
    EXPECT_GE(frames, 120);
    EXPECT_EQ(strategy->getSpinState(), State::STOPPING);
    spinUntilStopped();
    EXPECT_FLOAT_EQ(boxes[2]->getPositionY(), kReelHeight / 2);

    // [1, 3]: a time from 1 up to 3 s.
    config.m_spinDuration = {1.0f, 3.0f};
    for (int i = 0; i < 20; ++i) {
        strategy->spinTo(boxes[static_cast<size_t>(i % 5)], nullptr);
        EXPECT_GE(strategy->getTimeLeft(), 1.0f);
        EXPECT_LT(strategy->getTimeLeft(), 3.0f);
        ASSERT_LT(spinUntilStopped(), 3600) << i;
        harness->step();
    }
}

TEST_F(VerticalReelSpinStrategyDefaultTest, AClickPlaysWheneverAnotherBoxComesNearestTheMiddleLine) {
    config.m_spinSpeed = 1.0f;
    config.m_clickSfxs = {"click0", "click1", "click2"};
    for (const std::string& click : config.m_clickSfxs) writeSound(click);
    build({100, 300, 200, 250, 150});
    strategy->spinTo(boxes[3], nullptr);
    size_t expected = 0;
    const IBoxElement* last = nullptr;
    for (int frame = 0; strategy->getSpinState() != State::STOPPED && frame < 3600; ++frame) {
        // The check runs on the positions the frame starts with.
        const IBoxElement* nearest = nullptr;
        float distance = kReelHeight;
        for (const IBoxElement* box : boxes) {
            if (std::fabs(kReelHeight / 2 - box->getPositionY()) < distance) {
                distance = std::fabs(kReelHeight / 2 - box->getPositionY());
                nearest = box;
            }
        }
        // The last box starts as nullptr, so the first frame counts as a change, matching the
        // single click expected for it below.
        if (nearest != last) ++expected;
        last = nearest;
        harness->step();
        // The first frame clicks: no box was clicked before.
        if (frame == 0) {
            EXPECT_EQ(test_support::playedSounds(harness->audio()).size(), 1u);
        }
    }
    std::vector<std::string> clicks;
    for (const std::string& sound : test_support::playedSounds(harness->audio())) {
        if (sound.rfind("click", 0) == 0) clicks.push_back(sound);
    }
    EXPECT_GT(expected, 5u);
    EXPECT_EQ(clicks.size(), expected);
    // All three are drawn.
    for (const std::string& click : config.m_clickSfxs) {
        EXPECT_NE(std::find(clicks.begin(), clicks.end(), click), clicks.end()) << click;
    }
}

TEST_F(VerticalReelSpinStrategyDefaultTest, TheCallbackRunsOnceAFrameAfterTheStopAfterTheStopSoundAndTheMusic) {
    config.m_spinSpeed = 2.0f;
    config.m_spinMusic = "reel_music";
    config.m_spinStartSfx = "reel_start";
    config.m_spinStopSfx = "reel_stop";
    for (const char* sound : {"reel_music", "reel_start", "reel_stop"}) writeSound(sound);
    harness->audio().setDuration("reel_music.ogg", 60);
    build({200, 200, 200, 200});
    std::vector<std::string> heard;
    auto log = [&] {
        std::vector<std::string> calls;
        for (const auto& call : harness->audio().calls()) {
            if (call.op == "open" || call.op == "stop") calls.push_back(call.op + " " + test_support::soundName(call.file));
        }
        return calls;
    };
    int calls = 0;
    strategy->spinTo(boxes[1], [&] {
        ++calls;
        // Copied inside the callback, so the later comparison proves that the music had stopped
        // and the stop sound had opened before the callback ran.
        heard = log();
    });
    EXPECT_EQ(log(), (std::vector<std::string>{"open reel_music", "open reel_start"}));
    spinUntilStopped();
    EXPECT_EQ(calls, 0);
    // Reaching STOPPED triggers none of the follow-up yet: the log still holds just the two opens.
    // The music's stop, the stop sound and the callback come with the next frame, in that order.
    EXPECT_EQ(log().size(), 2u);
    harness->step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"open reel_music", "open reel_start", "stop reel_music",
                                               "open reel_stop"}));
    harness->step(30);
    EXPECT_EQ(calls, 1);

    // The next spin starts where this one ended.
    const float y = boxes[1]->getPositionY();
    strategy->spinTo(boxes[1], [&] { ++calls; });
    EXPECT_FLOAT_EQ(boxes[1]->getPositionY(), y);
    spinUntilStopped();
    harness->step();
    EXPECT_EQ(calls, 2);
}

TEST_F(VerticalReelSpinStrategyDefaultTest, ASpinToABoxOffTheReelOrWhileSpinningIsRefused) {
    build({200, 200, 200});
    PlainBox* stranger = PlainBox::create(kReelWidth, 200);
    engine::testing::expectViolation([&] { strategy->spinTo(stranger, nullptr); },
                                     "cannot scroll to the element that doesn't exist on the Wheel");
    EXPECT_EQ(strategy->getSpinState(), State::STOPPED);
    int calls = 0;
    strategy->spinTo(boxes[0], [&] { ++calls; });
    // The 10 tells the callbacks apart: the count ends at 1 only if the refused spin's callback
    // was dropped and the first one kept.
    engine::testing::expectViolation([&] { strategy->spinTo(boxes[2], [&] { calls += 10; }); },
                                     "Wheel is already spinning. Shouldn't call it before. Check the logic!");
    spinUntilStopped();
    harness->step();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(boxes[0]->getPositionY(), kReelHeight / 2);
}

TEST_F(VerticalReelSpinStrategyDefaultTest, BoxesAboveTheTopOfAnUpwardReelStartAtItsBottom) {
    config.m_spinSpeed = 1.0f;
    // Centres 150, 450, 750 and 1050 on a reel 600 high: the third reaches just half its height
    // past the top and stays; the fourth wraps below the first.
    build({300, 300, 300, 300});
    // The box moves down by the height of the whole stack, 1050 - 1200 = -150, which puts its top
    // at 0, against the bottom of the first box.
    EXPECT_FLOAT_EQ(boxes[3]->getPositionY(), -150);
    EXPECT_FLOAT_EQ(boxes[2]->getPositionY(), 750);
    // Both boxes only touch the window: the one at 750 counts as visible at the top edge, while
    // the one at -150 is hidden at the bottom edge.
    EXPECT_TRUE(boxes[2]->isVisible());
    EXPECT_FALSE(boxes[3]->isVisible());
}

}  // namespace
