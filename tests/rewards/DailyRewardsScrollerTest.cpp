/*
 * Checks the carousel behind the daily bonus at two levels. The first tests call its static
 * geometry functions with plain numbers: the distance from the middle gives a scale, the scale
 * gives a grey and the spacing, and the spaced positions give the visible count. The fixture then
 * runs a real carousel with the same sizes, so its layout can be compared with those numbers, and
 * steps frames to follow centring and tick sounds. Items are told apart by their tags, 0 to 4.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "../support/PlayedSounds.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "rewards/dailybonus/DailyRewardsScroller.h"

namespace {

using Scroller = DailyRewardsScroller;

// Distance counts in both directions alike, as the 0.6 and -0.6 cases show. From 1.2 units
// outwards an item rests at scale 1 and grey 73, however far away it is.
TEST(DailyRewardsScrollerTest, ScaleAndGreyFallFromTheCentreToARestingItem) {
    const struct {
        float distance;  // in units of 100
        float scale;
        int grey;
    } cases[] = {
        {0.0f, 1.3f, 254},
        {0.6f, 1.1863f, 186},
        {-0.6f, 1.1863f, 186},
        {1.2f, 1.0f, 73},
        {3.0f, 1.0f, 73},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const float scale = Scroller::scaleAt(c.distance * 100, 100);
        EXPECT_NEAR(scale, c.scale, 0.001f);
        EXPECT_EQ(Scroller::greyForScale(scale), c.grey);
    }
    // An item has arrived within about 0.23 units.
    EXPECT_TRUE(Scroller::hasArrived(22, 100));
    EXPECT_FALSE(Scroller::hasArrived(25, 100));
}

TEST(DailyRewardsScrollerTest, FiveItemsInAViewOfThreeCentreTheEarlierNearOneAndSpaceAroundIt) {
    // The row on screen as the base lays it out: centres 0 to 400, the view's middle at 150.
    const std::vector<float> xs{0, 100, 200, 300, 400};
    // Items 1 and 2 both lie 50 from the middle at 150, so this is the tie.
    const size_t centred = Scroller::centredIndex(xs, 150, 300);
    EXPECT_EQ(centred, 1u) << "of two equally near items the earlier wins";
    std::vector<float> scales;
    for (float x : xs) {
        scales.push_back(Scroller::scaleAt(x - 150, 100));
    }
    EXPECT_NEAR(scales[1], 1.212f, 0.001f);
    EXPECT_NEAR(scales[2], 1.212f, 0.001f);
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    // The centred item keeps its place at 100 and the others are set outwards from it. The
    // expected gaps are 0.92 of the mean scaled width of two neighbours: 0.92 × 121.2 = 111.5
    // between items 1 and 2, 0.92 × 110.6 = 101.7 where one has scale 1, and 0.92 × 100 = 92
    // between the last two.
    const std::vector<float> spaced = Scroller::spacedPositions(xs, scales, centred, 100);
    const float expected[] = {-1.7f, 100, 211.5f, 313.2f, 405.2f};
    for (size_t i = 0; i < spaced.size(); ++i) {
        EXPECT_NEAR(spaced[i], expected[i], 0.1f) << i;
    }
    // Only the centres at 100 and 211.5 fall within 0 to 300; those at -1.7 and 313.2 just miss.
    EXPECT_EQ(Scroller::visibleCount(spaced, std::vector<float>(5, 0.0f), 0, 300), 2);
    // Items a view width or more away never count.
    EXPECT_EQ(Scroller::centredIndex({-200, 460}, 150, 300), 2u);
}

// The middle of the view is 150 from its left edge. Centring 100 would need an offset of -50,
// which is held at 0, and 250000 gives (250000 - 150) / (500000 - 300), which is one half.
TEST(DailyRewardsScrollerTest, ACentringLeftOfTheFirstPositionScrollsToZeroPercent) {
    EXPECT_FLOAT_EQ(Scroller::centringPercent(100, 300, 500000), 0.0f);
    EXPECT_FLOAT_EQ(Scroller::centringPercent(250000, 300, 500000), 50.0f);
}

// A live carousel of five plain items of unit 100 in a view 300 wide, on a running scene.
class DailyRewardsScrollerLiveTest : public ::testing::Test {
protected:
    DailyRewardsScrollerLiveTest() : harness(resources()) {
        engine::FileUtils::getInstance()->addSearchPath("sfx/");
        scene = harness.runScene();
        std::deque<engine::Node*> items;
        for (int i = 0; i < 5; ++i) {
            engine::Node* item = engine::Node::create();
            item->setTag(i);
            items.push_back(item);
        }
        scroller = Scroller::create(engine::Size(300, 100), items, engine::Size(100, 100));
        scene->addChild(scroller);
        // One frame lets the new carousel settle before a test looks at it.
        harness.step();
    }
    ~DailyRewardsScrollerLiveTest() override { SoundsHandler::destroyInstance(); }
    static engine::testing::HarnessOptions resources() {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        return options;
    }

    // Where the item stands in the view.
    float onScreen(int tag) const {
        // Item positions are relative to the inner container, which moves when the row scrolls;
        // adding its offset gives view coordinates, where 150 is the middle.
        return item(tag)->getPositionX() + scroller->getInnerContainer()->getPositionX();
    }
    // Searches by tag, so a test does not depend on the order in which getItems() returns the row.
    engine::Node* item(int tag) const {
        for (engine::Node* node : scroller->getItems()) {
            if (node->getTag() == tag) return node;
        }
        return nullptr;
    }
    size_t ticks() {
        const auto sounds = test_support::playedSounds(harness.audio());
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), Scroller::kTickSound));
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    Scroller* scroller = nullptr;
};

// The same numbers as in the geometry test above, now read from live nodes. The first layout
// centres item 1 and must stay silent.
TEST_F(DailyRewardsScrollerLiveTest, ItsSetUpScalesSpacesAndCountsTheItemsWithoutATick) {
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->getCenteredChild(), item(1));
    EXPECT_NEAR(onScreen(0), -1.7f, 0.1f);
    EXPECT_NEAR(onScreen(4), 405.2f, 0.1f);
    EXPECT_NEAR(item(2)->getScaleX(), 1.212f, 0.001f);
    EXPECT_EQ(scroller->getVisibleItemsCount(), 2);
    EXPECT_EQ(ticks(), 0u);
}

TEST_F(DailyRewardsScrollerLiveTest, ShortCentringsJumpAndALongOneEasesForItsDuration) {
    // Both durations take effect within the call: no frame is stepped before the checks.
    for (float duration : {0.0f, 0.1f}) {
        SCOPED_TRACE(duration);
        scroller->centralizeAtChild(item(3), duration);
        EXPECT_FALSE(scroller->isAutoScrolling());
        EXPECT_EQ(scroller->getCenteredChild(), item(3));
        EXPECT_NEAR(onScreen(3), 150, 0.5f);
        EXPECT_NEAR(item(3)->getScaleX(), 1.3f, 1e-4f);
        // Back to item 1, so that each pass and the long scroll below begin from the same place.
        scroller->centralizeAtChild(item(1), 0.0f);
    }
    const float start = onScreen(4);
    scroller->centralizeAtChild(item(4), 1.0f);
    harness.step(30);
    ASSERT_TRUE(scroller->isAutoScrolling());
    // Eased: more than half of the way is done at half of the time.
    const float halfWay = (start - onScreen(4)) / (start - 150);
    EXPECT_GT(halfWay, 0.6f);
    EXPECT_LT(halfWay, 0.9f);
    // Frame 59 of 60 is still scrolling and frame 61 is not, which pins the duration to one
    // second.
    harness.step(29);
    EXPECT_TRUE(scroller->isAutoScrolling());
    harness.step(2);
    EXPECT_FALSE(scroller->isAutoScrolling());
    EXPECT_EQ(scroller->getCenteredChild(), item(4));
    EXPECT_NEAR(onScreen(4), 150, 0.5f);
}

TEST_F(DailyRewardsScrollerLiveTest, EachItemArrivingInTheMiddleTicksOnce) {
    scroller->centralizeAtChild(item(2), 0.0f);  // the first move only enables the tick
    EXPECT_EQ(ticks(), 0u);
    scroller->centralizeAtChild(item(4), 1.0f);
    // Ten frames more than the scroll takes, so the last arrival is counted.
    harness.step(70);
    // Item 2 is still in the middle as the scroll sets off, then 3 and 4 pass it.
    EXPECT_EQ(ticks(), 3u);
    scroller->centralizeAtChild(item(4), 0.0f);
    EXPECT_EQ(ticks(), 3u) << "item 4 ticked last";
    // A jump ticks too, once the item in the middle differs from the one that ticked last.
    scroller->centralizeAtChild(item(3), 0.0f);
    EXPECT_EQ(ticks(), 4u);
}

TEST_F(DailyRewardsScrollerLiveTest, AnItemThatIsNotInTheRowMovesNothing) {
    engine::Node* stranger = engine::Node::create();
    scene->addChild(stranger);
    const float before = scroller->getInnerContainer()->getPositionX();
    // The cast gives both entries one type, without which the braced list cannot be deduced. A
    // null and a node outside the row must be refused alike, with one soft assertion.
    for (engine::Node* child : {static_cast<engine::Node*>(nullptr), stranger}) {
        engine::clearSoftAssertionRecord();
        scroller->centralizeAtChild(child, 1.0f);
        EXPECT_EQ(harness.softAssertions().size(), 1u);
        // Longer than the second asked for, so a scroll that started in spite of the assertion
        // would show.
        harness.step(70);
        EXPECT_EQ(scroller->getInnerContainer()->getPositionX(), before);
    }
}

}  // namespace
