/*
 * Records shapes into a DrawNode and reads them back through getPrimitives(), then checks how
 * ClippingNode and ClippingRectNode handle their stencil and region. The stencil tests place a
 * clipper in a Scene, drive it with onEnter, onExit and removal, and read isRunning() on the
 * stencil after each step. They cover a stencil without a parent, which follows its clipper, and
 * one with a parent, which follows that parent.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class DrawNodeTest : public ::testing::Test {
protected:
    // Runs after the test body, when its local RefPtrs are already gone, so objects left to the
    // autorelease pool are let go here and do not carry over into the next test.
    ~DrawNodeTest() override { AutoreleasePool::current()->drain(); }
};

using Kind = DrawNode::Primitive::Kind;

TEST_F(DrawNodeTest, PrimitivesAreRecordedInDrawingOrder) {
    RefPtr<DrawNode> draw(DrawNode::create(3.0f));
    EXPECT_EQ(draw->getLineWidth(), 3.0f);
    draw->drawSolidRect(Vec2(0, 0), Vec2(10, 5), Color4F::RED);
    draw->drawRect(Vec2(1, 1), Vec2(2, 3), Color4F::GREEN);
    draw->drawSegment(Vec2(0, 0), Vec2(4, 4), 1.5f, Color4F::BLUE);
    draw->drawSolidPolygon({Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1), Vec2(-1, 0.5f)}, Color4F::WHITE);
    draw->drawTriangle(Vec2(0, 0), Vec2(2, 0), Vec2(1, 2), Color4F::BLACK);
    draw->drawSolidCircle(Vec2(5, 5), 2.0f, 0.0f, 4, Color4F::GRAY);

    const auto& p = draw->getPrimitives();
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].kind, Kind::SolidRect);
    // The two given corners become four points, starting at the first corner and going round by
    // way of (10, 0).
    EXPECT_EQ(p[0].points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    EXPECT_EQ(p[0].color, Color4F::RED);
    EXPECT_EQ(p[1].kind, Kind::Rect);
    EXPECT_EQ(p[1].points, (std::vector<Vec2>{{1, 1}, {2, 1}, {2, 3}, {1, 3}}));
    EXPECT_EQ(p[1].radius, 1.5f);  // half the line width
    EXPECT_EQ(p[2].kind, Kind::Segment);
    EXPECT_EQ(p[2].points, (std::vector<Vec2>{{0, 0}, {4, 4}}));
    // This is the radius passed to drawSegment, kept as given. The rectangle's equal value was
    // derived instead, as 3.0 / 2.
    EXPECT_EQ(p[2].radius, 1.5f);
    EXPECT_EQ(p[3].kind, Kind::Polygon);
    EXPECT_EQ(p[3].points.size(), 5u);
    EXPECT_EQ(p[4].kind, Kind::Triangle);
    EXPECT_EQ(p[4].points, (std::vector<Vec2>{{0, 0}, {2, 0}, {1, 2}}));
    EXPECT_EQ(p[5].kind, Kind::SolidCircle);
    EXPECT_EQ(p[5].segments, 4u);
    EXPECT_EQ(p[5].radius, 2.0f);
    // The centre comes first, then one rim point per segment: 1 + 4 = 5. The size is asserted
    // because the lines below index into the list.
    ASSERT_EQ(p[5].points.size(), 5u);
    EXPECT_EQ(p[5].points[0], Vec2(5, 5));
    // With angle 0 the first rim point lies straight to the right of the centre, at x = 5 + 2 = 7.
    // The tolerance allows for rounding in the trigonometry.
    EXPECT_NEAR(p[5].points[1].x, 7.0f, 1e-5f);
    EXPECT_NEAR(p[5].points[2].y, 7.0f, 1e-5f);  // a quarter turn counter-clockwise

    draw->clear();
    EXPECT_TRUE(draw->getPrimitives().empty());
}

TEST_F(DrawNodeTest, ParentlessStencilEntersAndExitsWithItsClippingNode) {
    RefPtr<Scene> scene(Scene::create());
    RefPtr<DrawNode> stencil(DrawNode::create());
    auto* clipper = ClippingNode::create(stencil.get());
    EXPECT_EQ(clipper->getStencil(), stencil.get());
    EXPECT_EQ(clipper->getAlphaThreshold(), 1.0f);
    EXPECT_FALSE(clipper->isInverted());
    EXPECT_EQ(stencil->getParent(), nullptr);

    scene->onEnter();
    scene->addChild(clipper);
    // The scene is already running, so adding the clipper enters it at once, and it passes the
    // enter on to its stencil.
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_EQ(stencil->getParent(), nullptr);  // held, not parented
    EXPECT_EQ(clipper->getChildrenCount(), 0u);

    // Replacing the stencil exits the old one and enters the new one.
    RefPtr<Node> other(Node::create());
    clipper->setStencil(other.get());
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(other->isRunning());

    // The clipper leaves a scene that is still running, so it is this removal, not the scene's
    // exit, that must stop the stencil.
    clipper->removeFromParent();
    EXPECT_FALSE(other->isRunning());
    scene->onExit();
}

TEST_F(DrawNodeTest, StencilWithItsOwnParentFollowsThatParent) {
    RefPtr<Scene> scene(Scene::create());
    Node* holder = Node::create();
    auto* stencil = DrawNode::create();
    holder->addChild(stencil);
    scene->addChild(holder);
    auto* clipper = ClippingNode::create(stencil);
    scene->addChild(clipper);
    scene->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_EQ(stencil->getParent(), holder);

    // Leaving with the clipping node does not take the stencil away from its parent.
    clipper->retain();
    // The extra reference taken above covers the gap between leaving the scene and joining it
    // again, and is given back after the clipper has been added once more.
    clipper->removeFromParent();
    EXPECT_FALSE(clipper->isRunning());
    EXPECT_TRUE(stencil->isRunning());
    scene->addChild(clipper);
    clipper->release();

    // Its own parent's exit does.
    holder->removeFromParent(false);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(clipper->isRunning());
    // The clipper keeps its stencil even though that stencil has stopped running along with its
    // own parent.
    EXPECT_EQ(clipper->getStencil(), stencil);
    scene->onExit();
}

TEST_F(DrawNodeTest, ClippingRectNodeKeepsItsRegion) {
    RefPtr<ClippingRectNode> clip(ClippingRectNode::create(Rect(1, 2, 30, 40)));
    EXPECT_EQ(clip->getClippingRegion(), Rect(1, 2, 30, 40));
    EXPECT_TRUE(clip->isClippingEnabled());
    EXPECT_TRUE(clip->isClippingChildren());
    clip->setClippingEnabled(false);
    // isClippingChildren() follows the enabled flag: it was true above and turns false with no
    // change to the region.
    EXPECT_FALSE(clip->isClippingChildren());
    clip->setClippingRegion(Rect(0, 0, 5, 5));
    EXPECT_EQ(clip->getClippingRegion(), Rect(0, 0, 5, 5));
}

}  // namespace
}  // namespace engine
