/*
 * Checks how position, anchor, scale, rotation and skew combine into a node's transform, against
 * values worked out by hand. A table of single nodes compares bounding boxes in the parent's
 * coordinates. The other tests cover the direction of rotation, conversion through three nested
 * nodes both ways, and the anchor rule of layers and scenes. The fixture drains the autorelease
 * pool once a test body has finished.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Absolute, not relative: floats near 200 are about 0.000015 apart, which leaves room for a few
// rounding steps.
constexpr float kTolerance = 1e-4f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

class TransformTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so the body's RefPtr locals have already let go when
    // the pool is drained.
    ~TransformTest() override { AutoreleasePool::current()->drain(); }
};

struct BoxCase {
    const char* label;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY;
    // Degrees; positive values turn clockwise.
    float rotation;
    float skewX, skewY;
    bool ignoreAnchor;
    Rect expected;
};

TEST_F(TransformTest, BoundingBoxFollowsPositionAnchorScaleRotationAndSkew) {
    // The anchor is a fraction of the size and is the fixed point of scale and rotation. Centred
    // anchor: x = 100 - 0.5 * 100 = 50, y = 100 - 0.5 * 50 = 75. With the anchor ignored, the
    // position places the unscaled corner, yet scaling still pivots on the anchor: the pivot is
    // (10 + 50, 20 + 25) = (60, 45), and doubling about it puts the corner at (-40, -5).
    const BoxCase cases[] = {
        {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, 0, 0, false, {10, 20, 100, 50}},
        {"centred anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, false, {50, 75, 100, 50}},
        {"uniform scale about the anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, 0, 0, false,
         {0, 50, 200, 100}},
        {"separate scales", {0, 0}, {0, 0}, {10, 10}, 2, 0.5f, 0, 0, 0, false, {0, 0, 20, 5}},
        {"mirrored x", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, 0, 0, false, {-10, 0, 10, 10}},
        {"90 clockwise about the corner", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, 0, 0, false, {0, -100, 50, 100}},
        {"90 clockwise about the centre", {200, 200}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, 0, 0, false,
         {175, 150, 50, 100}},
        {"90 counter-clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, -90, 0, 0, false, {-50, 0, 50, 100}},
        {"half turn about the centre", {0, 0}, {0.5f, 0.5f}, {40, 20}, 1, 1, 180, 0, 0, false, {-20, -10, 40, 20}},
        {"skew x 45", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 45, 0, false, {0, 0, 20, 10}},
        {"skew y 45", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 45, false, {0, 0, 10, 20}},
        {"anchor ignored for position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, true, {10, 20, 100, 50}},
        {"anchor ignored, scaled", {10, 20}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, 0, 0, true, {-40, -5, 200, 100}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new node for each row, so no setting carries over from the row before.
        RefPtr<Node> node(Node::create());
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(node->getBoundingBox(), c.expected);
    }
}

TEST_F(TransformTest, RotatingByNinetyMapsLocalXToMinusY) {
    RefPtr<Node> node(Node::create());
    node->setRotation(90);
    expectNear(node->getNodeToParentTransform().apply(Vec2(1, 0)), Vec2(0, -1));
    expectNear(node->getNodeToParentTransform().apply(Vec2(0, 1)), Vec2(1, 0));
    // One setRotation call sets both angles; exact equality holds because 90 is stored without
    // conversion.
    EXPECT_EQ(node->getRotationSkewX(), 90);
    EXPECT_EQ(node->getRotationSkewY(), 90);
}

TEST_F(TransformTest, WorldSpaceComposesThroughThreeLevels) {
    RefPtr<Node> grandparent(Node::create());
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);

    // Hand-computed: (1, 0) in the child → (1, 0) in the parent → (12, 0) in the grandparent
    // (scaled by 2, moved by 10) → rotated 90° clockwise to (0, −12), moved to (100, −12).
    grandparent->setPosition(100, 0);
    grandparent->setRotation(90);
    parent->setPosition(10, 0);
    parent->setScale(2);
    expectNear(child->toWorldSpace(Vec2(1, 0)), Vec2(100, -12));
    expectNear(child->toNodeSpace(Vec2(100, -12)), Vec2(1, 0));
    // The child sits at the parent's origin, so its position goes (0, 0) → (10, 0) → (0, -10)
    // after the turn → (100, -10).
    expectNear(child->getWorldPosition(), Vec2(100, -10));

    // Round trips with every kind of transform at every level.
    grandparent->setScale(1.5f, 0.75f);
    grandparent->setRotation(30);
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setContentSize(Size(20, 20));
    parent->setRotation(-45);
    parent->setSkewX(10);
    child->setPosition(3, 4);
    child->setScale(0.5f, 1.5f);
    child->setAnchorPoint(Vec2(0.25f, 0.75f));
    child->setContentSize(Size(8, 8));
    child->setSkewY(-20);
    for (const Vec2& p : {Vec2(0, 0), Vec2(8, 8), Vec2(-3.5f, 2.25f), Vec2(100, -40)}) {
        expectNear(child->toNodeSpace(child->toWorldSpace(p)), p);
        // The opposite order to the line above: into node space first, then back out to the world.
        expectNear(grandparent->toWorldSpace(grandparent->toNodeSpace(p)), p);
        expectNear(child->getWorldToNodeTransform().apply(child->getNodeToWorldTransform().apply(p)), p);
    }
}

TEST_F(TransformTest, LayersAndScenesIgnoreTheirAnchorForPosition) {
    RefPtr<Layer> layer(Layer::create());
    RefPtr<Scene> scene(Scene::create());
    // The casts give the braced list a single element type, which the range-for needs.
    for (Node* node : {static_cast<Node*>(layer.get()), static_cast<Node*>(scene.get())}) {
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
        node->setContentSize(Size(200, 100));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        // If the centred anchor counted for the position, the origin would be (-100, -50).
        expectNear(node->getBoundingBox(), Rect(0, 0, 200, 100));
    }
}

}  // namespace
}  // namespace engine
