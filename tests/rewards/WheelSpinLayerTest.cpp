/*
 * Runs the wheel layer frame by frame and checks its motion, its payout, its sounds and the way it
 * closes. open() builds a wheel whose callback fills `closed`, and the run helpers then step
 * frames until the wheel closes or its collect button takes touches. Fixed seeds make the random
 * part of the spin repeatable, so runs can be compared with each other. `closed` and the audio log
 * outlive a wheel, so a test that opens several has to clear what it checks before each new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "rewards/wheel/WheelSpinLayer.h"
#include "support/ScreenSizes.h"
#include "WheelTestSupport.h"

namespace {

// A full turn of 360 degrees over 16 segments.
constexpr double kSegment = 22.5;

// What the close callback reported; the total is 64-bit because the level bonus alone can exceed
// an int.
struct Closed {
    int64_t total;
    BonusGameWheelSpinType type;
};

// Amounts that tell the segment they were paid for: segment i pays i × 1000.
std::vector<int64_t> numberedAmounts() {
    std::vector<int64_t> amounts;
    for (int i = 1; i <= 16; ++i) amounts.push_back(i * 1000);
    return amounts;
}

// A device seed whose draw of the extra seconds at speed is `extra` (0, 1 or 2).
uint32_t seedDrawing(int extra) {
    // Tries seeds upward from 1 until the first draw gives the wanted value. The search uses up
    // that draw, which is why the caller sets the seed source again before opening the wheel.
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::setDeviceSeedSource([seed] { return seed; });
        if (CommonModuleUtils::getRandomInt(0, 3) == extra) return seed;
    }
}

class WheelSpinLayerTest : public ::testing::Test, protected wheeltest::WheelScene {
protected:
    explicit WheelSpinLayerTest(engine::Size frame = engine::Size(2048, 1152)) : wheeltest::WheelScene(frame) {}

    // Passes SPEEDUP as the spin type so that the tests can check that it comes back in the
    // callback.
    WheelSpinLayer* open(std::vector<int64_t> amounts, bool autoCollect, int64_t stars = 0,
                         const engine::ui::ImageView* button = nullptr) {
        WheelSpinLayer* wheel = WheelSpinLayer::create(
            stars, button, BonusGameWheelSpinType::SPEEDUP,
            [this](int64_t total, const BonusGameWheelSpinType& type) {
                closed.push_back({total, type});
                // Records the state of the music at the moment of the callback, which shows
                // whether the sounds resume before or after it. With no music playing there is
                // nothing to be paused, so it records false.
                pausedAtClose = SoundsHandler::getMusicSounds().empty() ? false : lobbyMusicPaused();
            },
            amounts, autoCollect);
        scene->addChild(wheel);
        wheel->show();
        return wheel;
    }
    engine::Node* wheelSprite() { return harness.find("**/wheelSprite"); }
    // Steps until the wheel has closed, at most a minute of frames.
    void runUntilClosed() {
        // The loop stops at the first entry in `closed`. An entry left from an earlier wheel would
        // end it at once, before the new wheel has moved.
        for (int frame = 0; frame < 3600 && closed.empty(); ++frame) harness.step();
        ASSERT_EQ(closed.size(), 1u) << "the wheel closes by itself";
    }
    // Steps until the collect button takes touches, at most a minute of frames.
    engine::ui::Button* runUntilCollectable() {
        for (int frame = 0; frame < 3600; ++frame) {
            harness.step();
            auto* collect = harness.findAs<engine::ui::Button>("**/btnCollect");
            if (collect != nullptr && collect->isEnabled()) return collect;
        }
        // ASSERT macros need a function returning void, so this records the failure and returns
        // null for the caller to check.
        ADD_FAILURE() << "the collect button never took touches";
        return nullptr;
    }
    // Replays the audio log for the one music file: a pause adds one, a resume takes one away and
    // other calls count nothing. Two pauses and one resume leave 1, which still means paused.
    bool lobbyMusicPaused() {
        int pauses = 0;
        for (const auto& call : harness.audio().calls()) {
            if (test_support::soundName(call.file) != "Bonus_Game_Pick_An_Object_Bg") continue;
            pauses += call.op == "pause" ? 1 : call.op == "resume" ? -1 : 0;
        }
        return pauses > 0;
    }
    std::string text(const std::string& name) { return harness.findAs<engine::ui::BitmapText>("**/" + name)->getString(); }

    std::vector<Closed> closed;
    bool pausedAtClose = false;
};

// Follows one spin through its phases, told apart by sounds and by the speed factor: intro, ramp,
// full speed, brake. Each possible draw of 0, 1 or 2 extra seconds gets its own run.
TEST_F(WheelSpinLayerTest, TheSpinStartsAfterTwoSecondsRampsAndBrakesByFramesAndLastsTheDrawnSeconds) {
    for (int extra : {0, 1, 2}) {
        SCOPED_TRACE(extra);
        const uint32_t seed = seedDrawing(extra);
        engine::Random::setDeviceSeedSource([seed] { return seed; });
        closed.clear();
        // Empties the log so that played() counts from zero; otherwise the sounds of the run
        // before would end both waiting loops at once.
        harness.audio().clear();
        WheelSpinLayer* wheel = open(numberedAmounts(), true);
        int frame = 0;
        while (played("BonusWheel_ButtonClick_Sound") == 0 && frame < 600) {
            harness.step();
            ++frame;
        }
        EXPECT_NEAR(frame, 120, 1) << "two seconds of intro before the spin starts";
        while (played("BonusWheel_Spinning_Music") == 0 && frame < 900) {
            harness.step();
            ++frame;
        }
        ASSERT_FLOAT_EQ(wheel->getSpeedFactor(), 0.1f);
        // From 0.1 by 0.02 a frame: 45 steps end just below 1.0, the 46th passes it.
        int rampFrames = 0;
        while (wheel->getSpeedFactor() < 1.0f && rampFrames < 100) {
            harness.step();
            ++rampFrames;
        }
        EXPECT_EQ(rampFrames, 46);
        EXPECT_NEAR(wheel->getSpeedFactor(), 1.02f, 1e-5);
        // The seconds at speed include the ramp, so the count goes on from rampFrames. A draw of 1
        // gives (3 + 1) × 60 = 240 frames from the start of the ramp to the first slower frame.
        int atSpeed = rampFrames;
        float last = wheel->getSpeedFactor();
        while (wheel->getSpeedFactor() >= last && atSpeed < 600) {
            last = wheel->getSpeedFactor();
            harness.step();
            ++atSpeed;
        }
        EXPECT_NEAR(atSpeed, (3 + extra) * 60, 1) << "seconds at speed from the draw";
        // Starts at 1 because the loop above has already stepped the first braking frame.
        int brakeFrames = 1;
        // Compares exactly, so the brake has to land on 0.1f itself and not merely near it. Going
        // from 1.02 to 0.1 in 47 frames is a little under 0.02 a frame.
        while (wheel->getSpeedFactor() != 0.1f && brakeFrames < 100) {
            harness.step();
            ++brakeFrames;
        }
        EXPECT_EQ(brakeFrames, 47);
        runUntilClosed();
    }
}

// The first run finds where the seed stops the wheel by itself. Later runs turn the start angle by
// whole segments to bring the stop to a chosen segment, which reaches both ends of the numbering
// without searching for seeds.
TEST_F(WheelSpinLayerTest, ItStopsJustPastASegmentEdgeAndPaysTheSegmentThatEdgeBrings) {
    // The motion from a start angle is always the same for one draw: a start whole segments
    // further stops the wheel whole segments further, on the same frame.
    engine::Random::setDeviceSeedSource([] { return 7u; });
    open(numberedAmounts(), true);
    engine::RefPtr<engine::Node> natural(wheelSprite());  // kept past the wheel's removal
    runUntilClosed();
    const double naturalStop = std::fmod(static_cast<double>(natural->getRotation()), 360.0);
    const int naturalSegment = static_cast<int>(naturalStop / kSegment);
    for (int k : {0, 1, 15}) {
        SCOPED_TRACE(k);
        closed.clear();
        harness.audio().clear();
        open(numberedAmounts(), true);
        // The inner remainder can be negative in C++, so 16 is added before the second one. If the
        // natural stop is segment 5 and k is 1, then -4 becomes 12, and 5 + 12 = 17 is segment 1
        // again.
        const int shift = ((k - naturalSegment) % 16 + 16) % 16;
        engine::RefPtr<engine::Node> sprite(wheelSprite());
        // Set before the first frame is stepped, so the whole motion starts from this angle.
        sprite->setRotation(static_cast<float>(shift * kSegment));
        runUntilClosed();
        const double stop = static_cast<double>(sprite->getRotation());
        const double angle = std::fmod(stop, 360.0);
        EXPECT_EQ(static_cast<int>(angle / kSegment), k);
        EXPECT_LE(std::fmod(angle, kSegment), 0.05 * kSegment + 1e-3) << "within 1.125 degrees past the edge";
        // k = 0 pays segment 1, k = 1 segment 16, k = 15 segment 2.
        EXPECT_EQ(closed[0].total, ((16 - k) % 16 + 1) * 1000);
        EXPECT_EQ(closed[0].type, BonusGameWheelSpinType::SPEEDUP);
        // One click for each click point (a tenth of a segment before each edge) the pointer
        // passed from the start angle, and one more in the settle.
        const double start = shift * kSegment + 0.1 * kSegment;
        // Uses the full rotation, not the angle within one turn, since each turn passes 16 click
        // points. With shift 0 and a stop at 1440.5 degrees, (1440.5 + 2.25) / 22.5 gives 64 and
        // the start gives 0, so 64 points were passed and 65 clicks are expected.
        const int passed = static_cast<int>(std::floor((stop + 0.1 * kSegment) / kSegment)) -
                           static_cast<int>(std::floor(start / kSegment));
        EXPECT_EQ(played("BonusWheel_SpinThroughArrow_Sound"), passed + 1);
    }
}

// Without a button there is no place for the coins to start from, so collecting posts no flight,
// yet the win sound plays and the layer still removes itself.
TEST_F(WheelSpinLayerTest, AutoCollectWithoutAButtonPostsNoFlightAndClosesAfterTheCelebration) {
    open(numberedAmounts(), true);
    runUntilClosed();
    EXPECT_TRUE(flights->flights.empty());
    EXPECT_EQ(harness.find("**/wheelSprite"), nullptr) << "the wheel has left the scene";
    EXPECT_EQ(played("BonusWheel_Win_Sound"), 1);
}

TEST_F(WheelSpinLayerTest, TheLevelBonusIsTenThousandAStarBeyondWhatAnIntHolds) {
    // One draw, one stop: the runs differ by their level bonus alone.
    std::vector<int64_t> totals;
    for (int64_t stars : {0, 40, 250000}) {
        // Set anew for each run so that all three stop on the same segment; its amount then
        // cancels out of the differences.
        engine::Random::setDeviceSeedSource([] { return 11u; });
        closed.clear();
        open(numberedAmounts(), true, stars);
        runUntilClosed();
        totals.push_back(closed[0].total);
    }
    EXPECT_EQ(totals[1] - totals[0], 400000);
    // 250,000 stars at 10,000 each make 2,500,000,000, beyond the 2,147,483,647 a 32-bit int can
    // hold.
    EXPECT_EQ(totals[2] - totals[0], int64_t{2500000000});
}

TEST_F(WheelSpinLayerTest, AutoCollectFromAButtonFliesTheCoinsOnceFromIt) {
    auto* button = engine::ui::ImageView::create();
    button->setPosition(engine::Vec2(300, 200));
    scene->addChild(button);
    open(numberedAmounts(), true, 0, button);
    runUntilClosed();
    ASSERT_EQ(flights->flights.size(), 1u);
    // The flight starts in world coordinates, while the button's position is relative to the
    // scene, so the expected point is converted.
    EXPECT_EQ(flights->flights[0].m_startPosition, scene->toWorldSpace(engine::Vec2(300, 200)));
    EXPECT_EQ(flights->flights[0].m_iconCount, 20);
    EXPECT_FLOAT_EQ(flights->flights[0].m_flightDuration, 1.5f);
    EXPECT_TRUE(flights->flights[0].m_isWideSpread);
}

TEST_F(WheelSpinLayerTest, AWheelTakenAwayMidSpinGivesTheSoundsBackOnce) {
    SoundsHandler::playMusic("Bonus_Game_Pick_An_Object_Bg", true);
    WheelSpinLayer* wheel = open(numberedAmounts(), false);
    // By frame 200 the 120 frames of intro are over, and the shortest spin keeps its speed for 180
    // more, so the wheel is still turning.
    harness.step(200);
    ASSERT_TRUE(lobbyMusicPaused());
    // Removal takes the place of the normal close: the lobby music has to resume although the
    // callback never runs.
    wheel->removeFromParent();
    EXPECT_FALSE(lobbyMusicPaused());
    EXPECT_TRUE(closed.empty()) << "a wheel that never closed reports nothing";
}

// One amount too few and one too many are both refused in create(), before a layer could be shown
// with segments and amounts that do not match.
TEST_F(WheelSpinLayerTest, OtherCountsOfAmountsThanSixteenAreRefused) {
    for (size_t count : {15u, 17u}) {
        SCOPED_TRACE(count);
        engine::testing::expectViolation(
            [&] { WheelSpinLayer::create(0, nullptr, BonusGameWheelSpinType::REGULAR, {}, std::vector<int64_t>(count, 1), true); },
            "Invalid Win amounts count");
    }
}

TEST_F(WheelSpinLayerTest, AllSegmentLabelsShareTheSmallestFittedScaleAndTheSpinButtonStaysOff) {
    std::vector<int64_t> amounts = numberedAmounts();
    // Index 5 is the sixth segment, since the label nodes are numbered from 1; its text is read
    // below as value_6.
    amounts[5] = 123456789012;  // far too wide for its segment
    WheelSpinLayer* wheel = open(amounts, true);
    std::vector<float> scales;
    for (int i = 1; i <= 16; ++i) {
        scales.push_back(harness.find("**/value_" + std::to_string(i) + "/text")->getScaleX());
    }
    EXPECT_LT(scales[0], 1.0f);
    // The one wide amount shrinks every label, so the wheel's texts keep one common size.
    for (float scale : scales) EXPECT_FLOAT_EQ(scale, scales[0]);
    EXPECT_EQ(text("value_6/text"), "123,456,789,012");
    auto* spin = harness.findAs<engine::ui::Button>("**/btnSpin");
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->isEnabled());
    runUntilClosed();
    EXPECT_NE(wheel, nullptr);
}

// The timed wheel on the design screen, a wide phone and a tablet.
class WheelSpinLayerOnScreensTest : public WheelSpinLayerTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // GetParam() is a static function in GoogleTest, so it can be called here although the
    // WithParamInterface base is constructed after the fixture it is passed to.
    WheelSpinLayerOnScreensTest() : WheelSpinLayerTest(GetParam()) {}
};

// Forty stars add 40 × 10,000 = 400,000 to the amount of the segment. The stop is left to chance,
// so the segment is read back from the panel and checked against the default amounts.
TEST_P(WheelSpinLayerOnScreensTest, FortyStarsAddTheLevelBonusAndCollectThenBackCollectsOnce) {
    // Starts the lobby music before the wheel opens, so that there is something for the wheel to
    // pause and later resume.
    SoundsHandler::playMusic("Bonus_Game_Pick_An_Object_Bg", true);
    open(WheelSpinLayer::defaultWinAmounts, false, 40);
    EXPECT_TRUE(lobbyMusicPaused()) << "other sounds fall silent while the wheel shows";
    engine::ui::Button* collect = runUntilCollectable();
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(text("levelBonusAmount"), "400,000");
    const int64_t segment = static_cast<int64_t>(CommonModuleUtils::getNumberFromFormattedString(text("spinBonusAmount")));
    EXPECT_NE(std::find(WheelSpinLayer::defaultWinAmounts.begin(), WheelSpinLayer::defaultWinAmounts.end(), segment),
              WheelSpinLayer::defaultWinAmounts.end());
    EXPECT_EQ(CommonModuleUtils::getNumberFromFormattedString(text("totalAmount")), segment + 400000);
    EXPECT_EQ(text("txtCollect"), LocalizationHandler::getLocalizedValue("WHEEL_SPIN/COLLECT", 0));

    EXPECT_TRUE(harness.tap(collect));
    // Back comes straight after the tap, with no frame stepped here in between. It must not
    // collect a second time, which the flight count checks now and again after the close.
    harness.pressBack();
    EXPECT_EQ(flights->flights.size(), 1u) << "one flight from the coin icon, dispatched once";
    runUntilClosed();
    EXPECT_EQ(flights->flights.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].total, segment + 400000);
    EXPECT_EQ(closed[0].type, BonusGameWheelSpinType::SPEEDUP);
    EXPECT_TRUE(pausedAtClose) << "the callback comes first, then the sounds resume";
    EXPECT_FALSE(lobbyMusicPaused());
}

INSTANTIATE_TEST_SUITE_P(Screens, WheelSpinLayerOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
