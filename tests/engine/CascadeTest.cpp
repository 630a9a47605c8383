/*
 * Pins how opacity and colour pass down a node tree. A node has a value of its own and a displayed
 * one; when its parent cascades, the displayed value is its own times the parent's displayed value
 * over 255, otherwise it is just its own. Setting a value, switching a cascade flag, attaching and
 * detaching all have to update the descendants at once, as no frame is run here. Nodes come from
 * create() autoreleased, so roots are held by RefPtr while raw child pointers rely on their parent
 * or on the undrained pool.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

class CascadeTest : public ::testing::Test {
protected:
    // Runs after the test body has dropped its RefPtr holders, so the nodes left in the pool die
    // here and not during a later test.
    ~CascadeTest() override { AutoreleasePool::current()->drain(); }
};

struct OpacityCase {
    const char* label;
    uint8_t parentOpacity;
    bool cascade;
    uint8_t childOpacity;
    uint8_t expected;
};

TEST_F(CascadeTest, DisplayedOpacityFollowsACascadingParent) {
    // First row: 128 * 128 / 255 = 64.25, shown as 64. The second has the same numbers with the
    // flag off, so the child ignores its parent.
    const OpacityCase cases[] = {
        {"cascading half of half", 128, true, 128, 64},
        {"without cascade the own value", 128, false, 128, 128},
        {"cascading opaque parent", 255, true, 200, 200},
        {"cascading transparent parent", 0, true, 255, 0},
    };
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(c.label);
        RefPtr<Node> parent(Node::create());
        Node* child = Node::create();
        parent->setCascadeOpacity(c.cascade);
        parent->setOpacity(c.parentOpacity);
        child->setOpacity(c.childOpacity);
        // Attached after all values are set, so attaching itself has to work out the displayed
        // opacity.
        parent->addChild(child);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expected);
        // Cascading touches the displayed value only; the child's own one must survive for the
        // time it is moved elsewhere.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
    }
}

TEST_F(CascadeTest, DisplayedColourMultipliesPerChannel) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeColor(true);
    parent->setColor(Color3B(128, 255, 0));
    child->setColor(Color3B(192, 192, 192));
    // Red is 192 * 128 / 255 = 96.4, cut to 96; green meets 255 and stays at 192; blue meets 0 and
    // vanishes.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(96, 192, 0));
    parent->setCascadeColor(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(192, 192, 192));
}

TEST_F(CascadeTest, ReparentingAndTogglingUpdateTheWholeSubtree) {
    RefPtr<Node> cascading(Node::create());
    RefPtr<Node> plain(Node::create());
    cascading->setCascadeOpacity(true);
    cascading->setOpacity(128);
    plain->setOpacity(128);

    // Held on its own because it moves between parents and must not depend on the one it is
    // leaving.
    RefPtr<Node> child(Node::create());
    Node* grandchild = Node::create();
    child->setCascadeOpacity(true);
    // The grandchild hangs below the child before the child gets a parent, so each change above
    // has to travel two levels.
    child->addChild(grandchild);

    cascading->addChild(child.get());
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    cascading->setOpacity(64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    child->removeFromParent();
    // Without a parent both fall back to their own opacity, which was never set and is 255.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    plain->addChild(child.get());
    // The new parent has opacity 128 but does not cascade yet, so nothing of it is seen below
    // until the flag is switched on.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    plain->setCascadeOpacity(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    // A middle node that does not cascade shields its children.
    child->setCascadeOpacity(false);
    // A node's flag decides what it passes down, not what it takes: child still follows plain
    // while its own children no longer do.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

TEST_F(CascadeTest, ChangingOpacityOrColourKeepsTheOtherShownThroughTheSubtree) {
    RefPtr<Node> root(Node::create());
    Node* middle = Node::create();
    Node* leaf = Node::create();
    // The leaf needs no flags, since it has nothing below it to pass values to.
    for (Node* node : {root.get(), middle}) {
        node->setCascadeOpacity(true);
        node->setCascadeColor(true);
    }
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setColor(Color3B(255, 128, 255));

    root->setColor(Color3B(128, 255, 0));
    root->setOpacity(128);
    // Red is 255 * 128 / 255 and green 128 * 255 / 255, both 128; blue is multiplied by 0. The
    // opacity set afterwards must not disturb this.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);

    middle->setOpacity(128);
    // The factors pile up along the path: root shows 128, middle 128 * 128 / 255 = 64, and the
    // opaque leaf takes over 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 128, 0));

    root->setColor(Color3B::WHITE);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 128, 255));
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(middle->getDisplayedOpacity(), 64);
}

// A node whose cascading parent died keeps what it showed under it until its values are set:
// setting the same ones then shows them on their own, down its subtree.
TEST_F(CascadeTest, SettingTheSameValuesOnANodeWhoseParentDiedShowsThemOnTheirOwn) {
    RefPtr<Node> orphan(Node::create());
    Node* leaf = Node::create();
    orphan->setCascadeOpacity(true);
    orphan->setCascadeColor(true);
    orphan->addChild(leaf);
    {
        RefPtr<Node> parent(Node::create());
        parent->setCascadeOpacity(true);
        parent->setCascadeColor(true);
        parent->setOpacity(128);
        parent->setColor(Color3B(128, 128, 128));
        parent->addChild(orphan.get());
        ASSERT_EQ(leaf->getDisplayedOpacity(), 128);
    }
    AutoreleasePool::current()->drain();  // the last reference to the parent goes
    ASSERT_EQ(orphan->getParent(), nullptr);

    // 255 is already the orphan's own opacity, so a setter that returned early on an equal own
    // value would leave the 128 of the dead parent on show.
    orphan->setOpacity(255);
    EXPECT_EQ(orphan->getDisplayedOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 128, 128));  // not set yet
    orphan->setColor(Color3B::WHITE);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B::WHITE);

    // Values already shown change nothing below.
    leaf->setOpacity(100);
    orphan->setOpacity(255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100);
}

TEST_F(CascadeTest, CodeCreatedNodesDoNotCascadeAndLayerColourTakesItsAlpha) {
    RefPtr<LayerColor> layer(LayerColor::create(Color4B(10, 20, 30, 40), 300, 200));
    EXPECT_FALSE(layer->isCascadeOpacity());
    EXPECT_FALSE(layer->isCascadeColor());
    // The fourth component of the colour becomes the opacity; the other three become the node
    // colour.
    EXPECT_EQ(layer->getOpacity(), 40);
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getContentSize(), Size(300, 200));
    EXPECT_FALSE(RefPtr<Node>(Node::create())->isCascadeOpacity());
}

}  // namespace
}  // namespace engine
