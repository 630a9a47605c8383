#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "UiTestSupport.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ListView.h"

namespace engine::ui::test {
namespace {

using Edge = LayoutComponent::HorizontalEdge;
using VEdge = LayoutComponent::VerticalEdge;

// One node of 100 × 50 inside a 1000 × 500 parent.
struct PlacementCase {
    const char* name;
    Vec2 anchor;
    std::function<void(LayoutComponent*)> configure;
    Vec2 position;
    Size size;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class LayoutPlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(LayoutPlacementTest, PlacesTheNodeInItsParent) {
    const PlacementCase& c = GetParam();
    Node* root = Node::create();
    root->setContentSize(Size(1000, 500));
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(c.anchor);
    node->setPosition(7, 9);
    root->addChild(node);
    LayoutComponent* component = LayoutComponent::create();
    node->addComponent(component);
    c.configure(component);

    applyLayout(root);
    EXPECT_EQ(node->getContentSize(), c.size);
    EXPECT_EQ(node->getPosition(), c.position);
}

const Vec2 kMiddle(0.5f, 0.5f);

INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutPlacementTest,
    ::testing::Values(
        PlacementCase{"Nothing", kMiddle, [](LayoutComponent*) {}, Vec2(7, 9), Size(100, 50)},
        PlacementCase{"PercentPosition", kMiddle, [](LayoutComponent* l) { l->setPercentPosition(0.5f, 0.25f); },
                      Vec2(500, 125), Size(100, 50)},
        PlacementCase{"PercentXOnly", kMiddle, [](LayoutComponent* l) { l->setPercentPosition(0.1f, std::nullopt); },
                      Vec2(100, 9), Size(100, 50)},
        PlacementCase{"PercentSize", kMiddle, [](LayoutComponent* l) { l->setPercentSize(0.5f, 0.1f); }, Vec2(7, 9),
                      Size(500, 50)},
        PlacementCase{"LeftEdge", kMiddle, [](LayoutComponent* l) { l->setHorizontalEdge(Edge::Left, 10); },
                      Vec2(60, 9), Size(100, 50)},
        PlacementCase{"RightEdge", kMiddle, [](LayoutComponent* l) { l->setHorizontalEdge(Edge::Right, 20); },
                      Vec2(930, 9), Size(100, 50)},
        PlacementCase{"RightEdgeCornerAnchor", Vec2(0, 0),
                      [](LayoutComponent* l) { l->setHorizontalEdge(Edge::Right, 20); }, Vec2(880, 9), Size(100, 50)},
        PlacementCase{"BottomEdge", kMiddle, [](LayoutComponent* l) { l->setVerticalEdge(VEdge::Bottom, 5); },
                      Vec2(7, 30), Size(100, 50)},
        PlacementCase{"TopEdge", kMiddle, [](LayoutComponent* l) { l->setVerticalEdge(VEdge::Top, 15); },
                      Vec2(7, 460), Size(100, 50)},
        PlacementCase{"StretchWidthFromTheLeft", kMiddle,
                      [](LayoutComponent* l) {
                          l->setHorizontalEdge(Edge::Left, 10);
                          l->setStretchWidth(true, 10, 30);
                      },
                      Vec2(490, 9), Size(960, 50)},
        PlacementCase{"StretchHeightFromTheBottom", kMiddle,
                      [](LayoutComponent* l) {
                          l->setVerticalEdge(VEdge::Bottom, 5);
                          l->setStretchHeight(true, 5, 15);
                      },
                      Vec2(7, 245), Size(100, 480)},
        PlacementCase{"PercentSizeWinsOverStretch", kMiddle,
                      [](LayoutComponent* l) {
                          l->setPercentSize(0.2f, std::nullopt);
                          l->setStretchWidth(true, 0, 0);
                          l->setHorizontalEdge(Edge::Right, 0);
                      },
                      Vec2(900, 9), Size(200, 50)},
        PlacementCase{"PercentPositionWinsOverEdges", kMiddle,
                      [](LayoutComponent* l) {
                          l->setHorizontalEdge(Edge::Left, 10);
                          l->setVerticalEdge(VEdge::Top, 10);
                          l->setPercentPosition(1.0f, 0.0f);
                      },
                      Vec2(1000, 0), Size(100, 50)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

using LayoutPassTest = UiTest;

TEST_F(LayoutPassTest, ThreeLevelsParentsBeforeChildrenAndNotTheRoot) {
    Layout* root = Layout::create();
    root->getLayoutComponent()->setPercentSize(0.1f, 0.1f);  // the root itself is never laid out
    Layout* a = Layout::create();
    Layout* b = Layout::create();
    Layout* c = Layout::create();
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    a->setAnchorPoint(Vec2(0.5f, 0.5f));
    a->getLayoutComponent()->setPercentSize(0.5f, 0.5f);
    a->getLayoutComponent()->setPercentPosition(0.5f, 0.5f);
    b->getLayoutComponent()->setStretchWidth(true, 100, 100);
    b->getLayoutComponent()->setHorizontalEdge(Edge::Left, 100);
    b->getLayoutComponent()->setPercentSize(std::nullopt, 0.5f);
    b->getLayoutComponent()->setVerticalEdge(VEdge::Top, 0);
    c->setContentSize(Size(50, 10));
    c->getLayoutComponent()->setPercentSize(std::nullopt, 1.0f);
    c->getLayoutComponent()->setHorizontalEdge(Edge::Right, 10);

    root->setContentSize(Size(2000, 1000));
    applyLayout(root);
    EXPECT_EQ(root->getContentSize(), Size(2000, 1000));
    EXPECT_EQ(a->getContentSize(), Size(1000, 500));
    EXPECT_EQ(a->getPosition(), Vec2(1000, 500));
    EXPECT_EQ(b->getContentSize(), Size(800, 250));
    EXPECT_EQ(b->getPosition(), Vec2(100, 250));
    EXPECT_EQ(c->getContentSize(), Size(50, 250));
    EXPECT_EQ(c->getPosition(), Vec2(740, 0));

    // A new root size flows down again.
    root->setContentSize(Size(1000, 1000));
    applyLayout(root);
    EXPECT_EQ(a->getContentSize(), Size(500, 500));
    EXPECT_EQ(b->getContentSize(), Size(300, 250));
    EXPECT_EQ(c->getPosition(), Vec2(240, 0));
}

TEST_F(LayoutPassTest, AnAdaptingWidgetKeepsItsOwnSize) {
    Node* root = Node::create();
    root->setContentSize(Size(1000, 500));
    ImageView* image = ImageView::create("box.png", ResourceType::Frame);
    root->addChild(image);
    image->getLayoutComponent()->setPercentSize(1.0f, 1.0f);
    image->getLayoutComponent()->setHorizontalEdge(Edge::Right, 0);
    applyLayout(root);
    EXPECT_EQ(image->getContentSize(), Size(40, 40));
    EXPECT_EQ(image->getPositionX(), 980);  // positioned with the size it kept
    image->ignoreContentAdaptWithSize(false);
    applyLayout(root);
    EXPECT_EQ(image->getContentSize(), Size(1000, 500));
}

TEST_F(LayoutPassTest, ListViewIsLaidOutAgainAfterResizing) {
    Layout* root = Layout::create();
    root->setContentSize(Size(500, 200));
    ListView* list = ListView::create();
    list->getLayoutComponent()->setPercentSize(1.0f, 1.0f);
    list->setItemsMargin(10);
    root->addChild(list);
    Layout* wide = nullptr;
    for (int i = 0; i < 3; ++i) {
        Layout* item = Layout::create();
        item->setContentSize(Size(100, 100));
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        list->pushBackCustomItem(item);
        if (i == 1) wide = item;
    }
    // An item that takes half the list's width through its own component.
    wide->getLayoutComponent()->setPercentSize(0.5f, std::nullopt);

    applyLayout(root);
    EXPECT_EQ(list->getContentSize(), Size(500, 200));
    EXPECT_EQ(list->getInnerContainerSize(), Size(500, 320));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(250, 270));
    EXPECT_EQ(wide->getContentSize(), Size(250, 100));
    EXPECT_EQ(wide->getPosition(), Vec2(250, 160));

    root->setContentSize(Size(800, 400));
    applyLayout(root);
    EXPECT_EQ(list->getInnerContainerSize(), Size(800, 400));
    EXPECT_EQ(wide->getContentSize(), Size(400, 100));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(400, 350));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(400, 130));
}

}  // namespace
}  // namespace engine::ui::test
