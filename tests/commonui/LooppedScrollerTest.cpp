#include <deque>
#include <string>
#include <vector>

#include "CommonUiTestSupport.h"
#include "commonui/LooppedScroller.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

using commonuitest::CommonUiTest;
using commonuitest::LogCapture;
using EventType = engine::ui::ScrollView::EventType;

namespace {

// Five items 200 wide, positioned by their centres, in a view 600 wide: the row repeats over
// 1,000,000 points, the threshold of the wrap is 300.
class LooppedScrollerTest : public CommonUiTest {
protected:
    LooppedScrollerTest() {
        scene = harness.runScene();
        for (int i = 0; i < 5; ++i) {
            engine::Node* item = engine::Node::create();
            item->setName("item" + std::to_string(i));
            item->setContentSize(engine::Size(200, 300));
            item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));  // item positions are their centres
            items.push_back(item);
        }
        scroller = LooppedScroller::create(engine::Size(600, 300), items, engine::Size(200, 300));
        scene->addChild(scroller);
    }

    float containerX() const { return scroller->getInnerContainer()->getPositionX(); }
    std::vector<float> xs() const {
        std::vector<float> result;
        for (const engine::Node* item : scroller->getItems()) {
            result.push_back(item->getPositionX());
        }
        return result;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> result;
        for (const engine::Node* item : scroller->getItems()) {
            result.push_back(item->getName());
        }
        return result;
    }
    void moveTo(float x) { scroller->setInnerContainerPosition(engine::Vec2(x, 0)); }

    engine::Scene* scene = nullptr;
    std::deque<engine::Node*> items;
    LooppedScroller* scroller = nullptr;
};

TEST_F(LooppedScrollerTest, StartsInTheMiddleWithTheRowAtTheVisibleLeftEdge) {
    ASSERT_NE(scroller, nullptr);
    EXPECT_FLOAT_EQ(scroller->getInnerWidth(), 1000000.0f);
    EXPECT_FLOAT_EQ(scroller->getInnerContainerSize().width, 1000000.0f);
    EXPECT_FLOAT_EQ(containerX(), -499700.0f);
    EXPECT_EQ(xs(), (std::vector<float>{499700, 499900, 500100, 500300, 500500}));
    for (const engine::Node* item : items) {
        EXPECT_EQ(item->getParent(), scroller->getInnerContainer());
        EXPECT_FLOAT_EQ(item->getPositionY(), 150.0f);
    }
    EXPECT_FLOAT_EQ(scroller->getScrollerPercentage(), 50.0f);
    EXPECT_EQ(scroller->getDirection(), engine::ui::ScrollView::Direction::Horizontal);
    EXPECT_FALSE(scroller->isScrollBarEnabled());
}

TEST_F(LooppedScrollerTest, ItemsThatDriftTooFarWrapToTheOtherEnd) {
    moveTo(-500100);  // 400 to the left: the first item lies more than 300 before the left edge
    EXPECT_EQ(order(), (std::vector<std::string>{"item1", "item2", "item3", "item4", "item0"}));
    EXPECT_EQ(xs(), (std::vector<float>{499900, 500100, 500300, 500500, 500700}));
    moveTo(-499700);  // back: the last item lies more than 300 beyond the right edge
    EXPECT_EQ(order(), (std::vector<std::string>{"item0", "item1", "item2", "item3", "item4"}));
    EXPECT_EQ(xs(), (std::vector<float>{499700, 499900, 500100, 500300, 500500}));
    for (const engine::Node* item : items) {
        EXPECT_FLOAT_EQ(item->getPositionY(), 150.0f);
    }
}

TEST_F(LooppedScrollerTest, AnyMoveLeavesAnUnbrokenRowAroundTheView) {
    // Long jumps wrap as many items as needed within one event.
    for (float x : {-500100.0f, -500300.0f, -501234.0f, -498000.0f, -499701.0f, -520000.0f, -480000.0f}) {
        SCOPED_TRACE(x);
        moveTo(x);
        const std::vector<float> positions = xs();
        for (size_t i = 1; i < positions.size(); ++i) {
            EXPECT_FLOAT_EQ(positions[i] - positions[i - 1], 200.0f);
        }
        // The row of centred items reaches past both visible edges (0 and 600 in view space).
        EXPECT_LE(positions.front() - 100 + x, 0.0f);
        EXPECT_GE(positions.back() + 100 + x, 600.0f);
        // And no item's centre is left more than the threshold outside them.
        EXPECT_GT(positions.front() + x, -300.0f);
        EXPECT_LT(positions.back() + x, 600.0f + 300.0f);
    }
}

TEST_F(LooppedScrollerTest, OnlyContainerMovesWrap) {
    // Moved without an event: nothing wraps until a container-moved event comes.
    scroller->getInnerContainer()->setPositionX(-500100);
    for (int type = 0; type <= 12; ++type) {
        if (static_cast<EventType>(type) != EventType::ContainerMoved) {
            scroller->onScrollEvent(scroller, static_cast<EventType>(type));
        }
    }
    EXPECT_EQ(order().front(), "item0");
    EXPECT_FLOAT_EQ(xs().front(), 499700.0f);
    scroller->onScrollEvent(scroller, EventType::ContainerMoved);
    EXPECT_EQ(order().back(), "item0");
}

TEST_F(LooppedScrollerTest, DraggingWrapsAndRecentringLaysTheRowOutAgain) {
    scroller->setInertiaScrollEnabled(false);
    harness.drag(scroller, engine::Vec2(-400, 0));
    EXPECT_FLOAT_EQ(containerX(), -500100.0f);
    EXPECT_EQ(order().back(), "item0");
    EXPECT_LT(scroller->getScrollerPercentage(), 50.0f);

    scroller->positionItemsAtCenter();
    EXPECT_FLOAT_EQ(containerX(), -499700.0f);
    EXPECT_FLOAT_EQ(scroller->getScrollerPercentage(), 50.0f);
    // The jump's own move event wraps "item0" back to the front first; the row is then laid
    // out in that order from the visible left edge.
    EXPECT_EQ(order(), (std::vector<std::string>{"item0", "item1", "item2", "item3", "item4"}));
    EXPECT_EQ(xs(), (std::vector<float>{499700, 499900, 500100, 500300, 500500}));
}

TEST_F(LooppedScrollerTest, ThePercentageRunsFromTheLeftEndToTheRightEnd) {
    moveTo(0);
    EXPECT_FLOAT_EQ(scroller->getScrollerPercentage(), 100.0f);
    moveTo(-(1000000.0f - 600.0f));
    EXPECT_FLOAT_EQ(scroller->getScrollerPercentage(), 0.0f);
}

TEST_F(LooppedScrollerTest, RowsThatCannotLoopAreRefusedWithALogLine) {
    engine::Node* item = engine::Node::create();
    const struct {
        const char* what;
        std::deque<engine::Node*> items;
        engine::Size view;
        engine::Size itemSize;
    } cases[] = {
        {"no items", {}, engine::Size(600, 300), engine::Size(200, 300)},
        {"a null item", {item, nullptr}, engine::Size(600, 300), engine::Size(200, 300)},
        {"zero item width", {item}, engine::Size(600, 300), engine::Size(0, 300)},
        {"zero view width", {item}, engine::Size(0, 300), engine::Size(200, 300)},
        {"zero view height", {item}, engine::Size(600, 0), engine::Size(200, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(LooppedScroller::create(c.view, c.items, c.itemSize), nullptr);
        EXPECT_EQ(log.countContaining("cannot loop"), 1u);
        EXPECT_EQ(item->getParent(), nullptr);
    }
}

}  // namespace
