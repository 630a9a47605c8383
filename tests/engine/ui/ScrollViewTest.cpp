#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;
using Event = ScrollView::EventType;

constexpr int kMoved = static_cast<int>(Event::ContainerMoved);
constexpr int kScrolling = static_cast<int>(Event::Scrolling);

class ScrollViewTest : public UiTest {
protected:
    using Direction = ScrollView::Direction;

    // A vertical 600 × 300 view at (100, 100) over a 600 × 1000 container (scroll range 700).
    ScrollView* addView(Direction direction = ScrollView::Direction::Vertical) {
        ScrollView* view = ScrollView::create();
        view->setName("scroll");
        view->setDirection(direction);
        view->setContentSize(Size(600, 300));
        view->setPosition(100, 100);
        view->setInnerContainerSize(Size(600, 1000));
        scene->addChild(view);
        view->addEventListener([this](Ref*, Event type) { events.push_back(static_cast<int>(type)); });
        return view;
    }

    size_t count(int event) const { return static_cast<size_t>(std::count(events.begin(), events.end(), event)); }

    Ints events;
};

TEST_F(ScrollViewTest, InnerSizeIsRaisedToTheViewAndKeepsItsTopEdge) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(600, 300));
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 300));
    EXPECT_EQ(view->getInnerContainer()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0, 0));

    view->setInnerContainerSize(Size(400, 1000));  // narrower than the view: raised
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 1000));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));  // the first set shows the top

    view->setInnerContainerSize(Size(600, 1500));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -1200));
    view->jumpToBottom();
    view->setInnerContainerSize(Size(600, 2000));  // the top edge stays 1200 above the view's top
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -500));
    view->setInnerContainerSize(Size(600, 100));  // shrinking: raised to the view, clamped
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 300));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    // A view that grows past its container raises the container too.
    view->setInnerContainerSize(Size(600, 1000));
    view->setContentSize(Size(800, 1200));
    EXPECT_EQ(view->getInnerContainerSize(), Size(800, 1200));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, PercentJumps) {
    ScrollView* view = ScrollView::create();
    view->setDirection(Direction::Horizontal);
    view->setContentSize(Size(600, 300));
    view->setInnerContainerSize(Size(1000000, 300));
    view->jumpToPercentHorizontal(50);
    EXPECT_EQ(view->getInnerContainerPosition().x, -499700.0f);
    view->jumpToRight();
    EXPECT_EQ(view->getInnerContainerPosition().x, -999400.0f);
    view->jumpToPercentHorizontal(250);  // clamped to 100
    EXPECT_EQ(view->getInnerContainerPosition().x, -999400.0f);
    view->jumpToLeft();
    EXPECT_EQ(view->getInnerContainerPosition().x, 0.0f);

    ScrollView* vertical = ScrollView::create();
    vertical->setContentSize(Size(600, 300));
    vertical->setInnerContainerSize(Size(600, 1000));
    const struct {
        float percent;
        float y;
    } cases[] = {{0, -700}, {100, 0}, {50, -350}, {10, -630}, {-20, -700}, {std::nanf(""), -700}};
    for (const auto& c : cases) {
        vertical->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(vertical->getInnerContainerPosition().y, c.y) << c.percent;
    }
}

TEST_F(ScrollViewTest, ContainerMovedForEveryChangeScrollingOnlyForDragAndAutoScroll) {
    ScrollView* view = addView();
    events.clear();
    view->setInnerContainerPosition(Vec2(0, -500));
    EXPECT_EQ(events, Ints{kMoved});
    events.clear();
    view->setInnerContainerPosition(Vec2(0, -500));  // unchanged: nothing
    EXPECT_TRUE(events.empty());
    view->jumpToPercentVertical(50);
    EXPECT_EQ(events, Ints{kMoved});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -350));

    events.clear();
    view->scrollToPercentVertical(60, 0.5f, false);
    harness.step();
    EXPECT_EQ(events, (Ints{kScrolling, kMoved}));

    events.clear();
    view->stopAutoScroll();
    harness.drag(view, Vec2(0, 50), 5);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), static_cast<int>(Event::ScrollingBegan));
    EXPECT_EQ(events.back(), static_cast<int>(Event::ScrollingEnded));
    EXPECT_EQ(count(kScrolling), 5u);
    EXPECT_EQ(count(kMoved), 5u);
    for (size_t i = 1; i + 1 < events.size(); i += 2) {
        EXPECT_EQ(events[i], kScrolling);
        EXPECT_EQ(events[i + 1], kMoved);
    }
}

TEST_F(ScrollViewTest, AHandlerThatClampsThePosition) {
    ScrollView* view = addView();
    view->addEventListener([&](Ref*, Event type) {
        events.push_back(static_cast<int>(type));
        if (type == Event::ContainerMoved && view->getInnerContainerPosition().y > -200) {
            view->setInnerContainerPosition(Vec2(0, -200));
        }
    });
    view->setInnerContainerPosition(Vec2(0, -100));
    EXPECT_EQ(events, (Ints{kMoved, kMoved}));  // one more for the handler's own change
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(ScrollViewTest, ScrollToTheBottomOverTwoSecondsLandsInFrame120) {
    ScrollView* view = addView();
    events.clear();
    view->scrollToPercentVertical(100, 2.0f, false);
    EXPECT_TRUE(view->isAutoScrolling());
    harness.step(60);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -350, 0.01);  // linear: half way at 1 s
    harness.step(59);
    EXPECT_LT(view->getInnerContainerPosition().y, 0);
    EXPECT_EQ(count(static_cast<int>(Event::AutoscrollEnded)), 0u);
    harness.step();
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(count(static_cast<int>(Event::AutoscrollEnded)), 1u);
    EXPECT_EQ(count(static_cast<int>(Event::ScrollToBottom)), 1u);
    EXPECT_EQ(events.back(), static_cast<int>(Event::AutoscrollEnded));
    harness.step(10);
    EXPECT_EQ(count(kMoved), 120u);
}

TEST_F(ScrollViewTest, AttenuatedFlingLastsTwiceTheDistanceOverTheSpeed) {
    ScrollView* view = addView();
    view->jumpToTop();
    events.clear();
    view->startAttenuatingAutoScroll(Vec2(0, 500), Vec2(0, 1000));  // 1000 points/s over 500: 1 s
    harness.step(30);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -700 + 375, 0.05);  // 500 · (1 − 0.5²)
    harness.step(29);
    EXPECT_TRUE(view->isAutoScrolling());
    harness.step();
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getInnerContainerPosition().y, -200);
    EXPECT_EQ(count(static_cast<int>(Event::AutoscrollEnded)), 1u);

    // A fling past the end stops at the end, keeping its initial speed: 200 points at 1000/s.
    events.clear();
    view->startAttenuatingAutoScroll(Vec2(0, 900), Vec2(0, 1000));
    harness.step(23);
    EXPECT_TRUE(view->isAutoScrolling());
    harness.step(1);
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_EQ(count(static_cast<int>(Event::ScrollToBottom)), 1u);
}

TEST_F(ScrollViewTest, ZeroTimeScrollJumpsInsideTheCall) {
    ScrollView* view = addView();
    events.clear();
    view->scrollToBottom(0, true);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(events, (Ints{kScrolling, kMoved, static_cast<int>(Event::ScrollToBottom),
                            static_cast<int>(Event::AutoscrollEnded)}));
    events.clear();
    view->scrollToTop(-1, false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    EXPECT_EQ(count(static_cast<int>(Event::ScrollToTop)), 1u);
}

TEST_F(ScrollViewTest, DragFollowsTheTouchAndStopsAtTheEndsWithoutBounce) {
    ScrollView* view = addView();
    view->setInertiaScrollEnabled(false);
    harness.touchDown(1, Vec2(400, 250));
    EXPECT_TRUE(view->isTouchPressed());
    harness.touchMove(1, Vec2(430, 350));  // horizontal part ignored
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
    EXPECT_TRUE(view->isScrolling());
    harness.touchMove(1, Vec2(430, 1100));  // past the bottom end: clamped
    harness.touchMove(1, Vec2(430, 1110));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    harness.touchUp(1, Vec2(430, 1110));
    EXPECT_FALSE(view->isTouchPressed());
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(count(static_cast<int>(Event::ScrollToBottom)), 1u);
}

TEST_F(ScrollViewTest, BounceReturnsAnOverPulledContainer) {
    ScrollView* view = addView();
    view->setInertiaScrollEnabled(false);
    view->setBounceEnabled(true);
    view->jumpToTop();
    events.clear();
    harness.touchDown(1, Vec2(400, 250));
    harness.touchMove(1, Vec2(400, 150));  // pulled down past the top
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));
    harness.touchUp(1, Vec2(400, 150));
    EXPECT_EQ(count(static_cast<int>(Event::BounceTop)), 1u);
    EXPECT_TRUE(view->isAutoScrolling());
    harness.stepSeconds(0.3);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    EXPECT_EQ(events.back(), static_cast<int>(Event::AutoscrollEnded));
}

// Records the calls of the two overridable scroll steps.
class ProbeScrollView : public ScrollView {
public:
    static ProbeScrollView* create() { return createObject<ProbeScrollView>(); }
    void update(float dt) override {
        ++updates;
        ScrollView::update(dt);
    }
    void startInertiaScroll(const Vec2& velocity) override {
        inertia.push_back(velocity);
        ScrollView::startInertiaScroll(velocity);
    }
    int updates = 0;
    std::vector<Vec2> inertia;

protected:
    ProbeScrollView() = default;
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);
};

TEST_F(ScrollViewTest, OverriddenUpdateAndInertiaAreCalled) {
    ProbeScrollView* view = ProbeScrollView::create();
    view->setContentSize(Size(600, 300));
    view->setInnerContainerSize(Size(600, 5000));
    scene->addChild(view);
    harness.step(3);
    EXPECT_EQ(view->updates, 3);

    harness.drag(view, Vec2(0, 300), 5);  // 60 points a frame
    ASSERT_EQ(view->inertia.size(), 1u);
    EXPECT_NEAR(view->inertia[0].x, 0, 1e-3);
    EXPECT_NEAR(view->inertia[0].y, 3600, 1);  // 180 points over 3 frames
    EXPECT_TRUE(view->isAutoScrolling());
    const float released = view->getInnerContainerPosition().y;
    harness.stepSeconds(0.5);  // delta 900 at 3600/s lasts 0.5 s
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(view->getInnerContainerPosition().y, released + 900, 0.5);
    EXPECT_EQ(view->updates, 3 + 5 + 30);

    // Inertia off: the container stays where the drag left it.
    view->inertia.clear();
    view->setInertiaScrollEnabled(false);
    harness.drag(view, Vec2(0, 100), 2);
    EXPECT_TRUE(view->inertia.empty());
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, AButtonInsideIsCanceledOnceTheViewTakesTheDragOver) {
    ScrollView* view = addView();
    view->setInertiaScrollEnabled(false);
    Button* button = Button::create("btn_normal.png", "", "", ResourceType::Frame);
    button->setName("btn");
    button->setPosition(300, 850);  // inner coordinates; the view shows inner y 700..1000
    view->addChild(button);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    record(button);
    const Vec2 centre = button->toWorldSpace(Vec2(100, 40));
    EXPECT_EQ(centre, Vec2(400, 250));

    // Ten points or less: still the button's touch.
    harness.touchDown(1, centre);
    harness.touchMove(1, centre + Vec2(0, 10));
    harness.touchUp(1, centre + Vec2(0, 10));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Moved", "btn:Ended", "btn:click"}));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));

    // Twenty points: the view takes over at the move past ten and scrolls from then on.
    log.clear();
    events.clear();
    harness.touchDown(2, centre);
    harness.touchMove(2, centre + Vec2(0, 5));
    harness.touchMove(2, centre + Vec2(0, 12));
    EXPECT_FALSE(button->isHighlighted());
    harness.touchMove(2, centre + Vec2(0, 20));
    harness.touchUp(2, centre + Vec2(0, 20));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Moved", "btn:Moved", "btn:Moved", "btn:Canceled"}));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -685));  // the moves of 7 and 8 points
    EXPECT_EQ(events.front(), static_cast<int>(Event::ScrollingBegan));
    EXPECT_EQ(events.back(), static_cast<int>(Event::ScrollingEnded));

    // Across the scroll direction it stays the button's touch.
    log.clear();
    harness.touchDown(3, Vec2(400, 265));
    harness.touchMove(3, Vec2(440, 265));
    harness.touchUp(3, Vec2(440, 265));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Moved", "btn:Ended", "btn:click"}));
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    ScrollView* view = addView();
    Node* a = Node::create();
    a->setName("a");
    view->addChild(a, 0, 5);
    EXPECT_EQ(a->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildren().at(0), a);
    EXPECT_EQ(view->getChildByName("a"), a);
    EXPECT_EQ(view->getChildByTag(5), a);
    const Node* asNode = view;
    EXPECT_EQ(asNode->getChildren().back(), view->getInnerContainer());  // the real children
    view->removeChildByTag(5);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

// Items of 100 × 50 (and one 200 × 80) in a 300 × 400 vertical list with margin 10.
struct GravityCase {
    const char* name;
    ListView::Gravity gravity;
    float x0, x1;  // positions of the first two items (anchors 0.5 and 0)
};

void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.name; }

class ListViewGravityTest : public UiTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(ListViewGravityTest, ItemsStackFromTheTopWithTheMargin) {
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 400));
    list->setItemsMargin(10);
    list->setGravity(GetParam().gravity);
    Layout* first = Layout::create();
    first->setContentSize(Size(100, 50));
    first->setAnchorPoint(Vec2(0.5f, 0.5f));
    Layout* second = Layout::create();
    second->setContentSize(Size(200, 80));
    list->pushBackCustomItem(first);
    list->pushBackCustomItem(second);
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 400));  // 140 of items: the view's height
    EXPECT_EQ(first->getPosition(), Vec2(GetParam().x0, 375));
    EXPECT_EQ(second->getPosition(), Vec2(GetParam().x1, 260));
}

INSTANTIATE_TEST_SUITE_P(Gravities, ListViewGravityTest,
                         ::testing::Values(GravityCase{"Left", ListView::Gravity::Left, 50, 0},
                                           GravityCase{"Centre", ListView::Gravity::CenterHorizontal, 150, 50},
                                           GravityCase{"Right", ListView::Gravity::Right, 250, 100},
                                           GravityCase{"VerticalGravityCentres", ListView::Gravity::Top, 150, 50}),
                         [](const ::testing::TestParamInfo<GravityCase>& info) { return std::string(info.param.name); });

using ListViewTest = UiTest;

TEST_F(ListViewTest, InnerHeightIsTheLargerOfTheItemsAndTheView) {
    ListView* list = ListView::create();
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::Vertical);
    list->setContentSize(Size(300, 400));
    list->setItemsMargin(10);
    std::vector<Layout*> items;
    for (int i = 0; i < 5; ++i) {
        Layout* item = Layout::create();
        item->setContentSize(Size(100, 100));
        item->setName("item" + std::to_string(i));
        list->pushBackCustomItem(item);
        items.push_back(item);
    }
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 540));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -140));  // showing the top
    EXPECT_EQ(items[0]->getPositionY(), 440);
    EXPECT_EQ(items[4]->getPositionY(), 0);

    // Insert, remove (also by the item's own removal) and resize all lay out again.
    Layout* inserted = Layout::create();
    inserted->setContentSize(Size(100, 30));
    list->insertCustomItem(inserted, 1);
    EXPECT_EQ(list->getIndex(inserted), 1);
    EXPECT_EQ(list->getInnerContainerSize().height, 580);
    EXPECT_EQ(items[1]->getPositionY(), 580 - 100 - 10 - 30 - 10 - 100);
    list->removeItem(1);
    items[4]->removeFromParent();
    EXPECT_EQ(list->getItems().size(), 4u);
    EXPECT_EQ(list->getIndex(items[4]), -1);
    EXPECT_EQ(list->getItem(9), nullptr);
    EXPECT_EQ(list->getInnerContainerSize().height, 430);
    items[0]->setContentSize(Size(100, 200));
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize().height, 530);
    EXPECT_EQ(items[1]->getPositionY(), 530 - 200 - 10 - 100);

    // Other nodes go into the container without becoming items.
    list->addChild(Node::create());
    EXPECT_EQ(list->getItems().size(), 4u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 400));
}

TEST_F(ListViewTest, HorizontalListsRunFromTheLeft) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::Horizontal);
    list->setContentSize(Size(250, 100));
    list->setItemsMargin(5);
    list->setGravity(ListView::Gravity::Bottom);
    for (int i = 0; i < 3; ++i) {
        Layout* item = Layout::create();
        item->setContentSize(Size(100, 40));
        list->pushBackCustomItem(item);
    }
    EXPECT_EQ(list->getInnerContainerSize(), Size(310, 100));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(210, 0));
    list->setGravity(ListView::Gravity::Top);
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(105, 60));
}

TEST_F(ListViewTest, CloneCopiesItems) {
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 200));
    list->setItemsMargin(20);
    for (int i = 0; i < 3; ++i) {
        Button* item = Button::create("btn_normal.png", "", "", ResourceType::Frame);
        item->setName("row" + std::to_string(i));
        list->pushBackCustomItem(item);
    }
    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getItems().size(), 3u);
    EXPECT_EQ(copy->getItemsMargin(), 20);
    EXPECT_EQ(copy->getInnerContainerSize(), list->getInnerContainerSize());
    EXPECT_EQ(copy->getItem(2)->getName(), "row2");
    EXPECT_EQ(copy->getItem(2)->getPosition(), list->getItem(2)->getPosition());
    EXPECT_EQ(copy->getInnerContainer()->getChildrenCount(), 3u);
}

}  // namespace
}  // namespace engine::ui::test

namespace engine::ui::test {
namespace {

class ScrollViewPathTest : public UiTest {};

// Paths read as a scene file names the nodes: the inner container is skipped, at any depth.
TEST_F(ScrollViewPathTest, PathsSeeThroughScrollAndListViews) {
    ListView* list = ListView::create();
    list->setName("list");
    list->setContentSize(Size(400, 400));
    scene->addChild(list);
    Layout* row = Layout::create();
    row->setName("row");
    row->setContentSize(Size(400, 100));
    Node* label = Node::create();
    label->setName("label");
    row->addChild(label);
    list->pushBackCustomItem(row);
    harness.step();

    EXPECT_EQ(harness.find("list/row"), row);
    EXPECT_EQ(harness.find("list/row/label"), label);
    EXPECT_EQ(harness.find("**/label"), label);
    EXPECT_EQ(harness.find("list/label"), nullptr);
}

}  // namespace
}  // namespace engine::ui::test
