/*
 * Steps a download progress meter in a scene by whole ticks and reads back its label, bar and
 * getters. The tests feed it the parts still pending and the parts requested. The same frame
 * stepping also drives the meter's timeline, from the opening into the loop.
 */
#include <new>
#include <string>

#include "TileTestSupport.h"
#include "commonui/NodeCreation.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/tiles/LevelDownloadProgressMeter.h"

namespace {

using namespace tiletest;

constexpr int kTickFrames = 18;  // 0.3 s at 60 frames a second

class DownloadProgressMeterTest : public TileTest {
protected:
    DownloadProgressMeterTest() {
        meter = NodeCreation::adopt(new (std::nothrow) LevelDownloadProgressMeter(0));
        meter->init();
        meter->initializeUI();
        scene->addChild(meter.get());
    }
    ~DownloadProgressMeterTest() override { meter->removeFromParent(); }

    std::string label() {
        return harness.findAs<engine::ui::BitmapText>("**/Progress_Percentage", meter.get())->getString();
    }
    float bar() { return harness.findAs<engine::ui::LoadingBar>("**/LoadingBar_1", meter.get())->getPercent(); }
    void ticks(int count) { harness.step(count * kTickFrames); }

    engine::RefPtr<LevelDownloadProgressMeter> meter;
};

TEST_F(DownloadProgressMeterTest, BeforeAnyProgressTheMeterStaysAtZero) {
    EXPECT_EQ(bar(), 0);
    ticks(3);
    EXPECT_EQ(meter->getShownPercentage(), 0);
    EXPECT_EQ(label(), "0%");
}

TEST_F(DownloadProgressMeterTest, OneEndedPartOfSixJumpsThenCreepsAPointATickUpToTheNextShare) {
    // Five of six parts pending means one has ended: 100 / 6 = 16.67, with the share of two parts,
    // 33.33, as the ceiling. A point for each of the 17 ticks would give 33.67, so the value has
    // to be held at the ceiling.
    meter->updateProgressMeter(5, 6);
    ticks(1);
    EXPECT_EQ(label(), "17%");
    ticks(1);
    EXPECT_EQ(label(), "18%");
    ticks(15);
    EXPECT_FLOAT_EQ(meter->getShownPercentage(), 100.0f / 3);
    EXPECT_FLOAT_EQ(bar(), 100.0f / 3);
    ticks(5);
    EXPECT_EQ(label(), "33%");
}

TEST_F(DownloadProgressMeterTest, TheLastOfThreePartsCreepsToAHundredAndStaysThere) {
    meter->updateProgressMeter(1, 3);
    EXPECT_FLOAT_EQ(meter->getTargetPercentage(), 100);
    ticks(1);
    EXPECT_EQ(label(), "67%");
    ticks(40);
    EXPECT_EQ(label(), "100%");
    EXPECT_EQ(meter->getShownPercentage(), 100);
}

TEST_F(DownloadProgressMeterTest, TheOpeningPlaysOnceThenTheLoopRepeats) {
    auto* timeline = meter->getTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 10);
    harness.step(11);
    EXPECT_EQ(timeline->getStartFrame(), 11);
    EXPECT_EQ(timeline->getEndFrame(), 230);
    // The loop covers 220 frames, 11 to 230, so 230 more run past its end. A current frame of at
    // least 11 then shows a wrap to the loop's start, not to the opening.
    harness.step(230);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 11);
    EXPECT_GE(timeline->getCurrentFrame(), 11);
}

}  // namespace
