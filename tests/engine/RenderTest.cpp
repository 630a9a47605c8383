/*
 * Checks the order and state in which scene nodes reach a render visitor, and how render textures
 * behave as picture sources. The first fixture builds small trees and calls renderFrame directly
 * with a recording visitor, then compares visit names, opacities, positions and clip events. The
 * later fixtures install the visitor in the Director and either draw into a RenderTexture or let
 * the harness step frames. Many tests depend on object lifetime, since nodes made with create()
 * belong to the autorelease pool until something else holds them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingRenderVisitor.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"

namespace engine {
namespace {

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : m_scene(Scene::create()) { m_scene->setName("scene"); }
    // The scene reference goes first, so that the drain can release the last hold on the nodes and
    // they do not outlive the test.
    ~RenderTest() override {
        m_scene = nullptr;
        AutoreleasePool::current()->drain();
    }

    // Makes a plain Node unless one is passed in, which is how the clipping tests insert their
    // special nodes. The returned pointer is not owning: the parent keeps the node alive.
    Node* add(Node* parent, const char* name, int z = 0, Node* node = nullptr) {
        if (node == nullptr) node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }
    // Reduces the visits to their names, so that a whole draw order can be compared with one list.
    std::vector<std::string> names(const std::vector<testing::RecordingRenderVisitor::Visit>& visits) const {
        std::vector<std::string> out;
        for (const auto& v : visits) out.push_back(v.name);
        return out;
    }

    RefPtr<Scene> m_scene;
    testing::RecordingRenderVisitor m_visitor;
};

// Children with negative z are drawn before their parent, the others after it, and the rule
// repeats in each subtree. So b at -1 precedes the scene, a1 at -5 precedes a, and c at 2 comes
// last although it was added before d.
TEST_F(RenderTest, VisibleNodesComeInDrawOrderWithDisplayedOpacity) {
    Node* a = add(m_scene.get(), "a", 0);
    add(m_scene.get(), "b", -1);
    add(m_scene.get(), "c", 2);
    Node* d = add(m_scene.get(), "d", 0);
    add(a, "a1", -5);
    Node* a2 = add(a, "a2", 1);
    add(d, "d1");
    a->setPosition(10, 20);
    a->setCascadeOpacity(true);
    a->setOpacity(128);
    a2->setOpacity(128);
    a2->setPosition(1, 1);

    renderFrame(m_visitor, m_scene.get(), Size(640, 480));
    EXPECT_EQ(m_visitor.frameCount(), 1u);
    EXPECT_EQ(m_visitor.lastWinSize(), Size(640, 480));
    EXPECT_EQ(names(m_visitor.lastFrame()), (std::vector<std::string>{"b", "scene", "a1", "a", "a2", "d", "d1", "c"}));
    const auto& a2Visit = m_visitor.lastFrame()[4];
    // Opacity multiplies down the tree because a cascades: 128 * 128 / 255 is about 64.25, stored
    // as 64.
    EXPECT_EQ(a2Visit.opacity, 64);
    // The parent's position (10, 20) plus the node's own (1, 1).
    EXPECT_EQ(a2Visit.worldPosition, Vec2(11, 21));
    EXPECT_EQ(m_visitor.lastFrame()[3].opacity, 128);

    // An invisible node hides its whole subtree; the next frame replaces the record.
    d->setVisible(false);
    renderFrame(m_visitor, m_scene.get(), Size(640, 480));
    EXPECT_EQ(m_visitor.frameCount(), 2u);
    EXPECT_EQ(names(m_visitor.lastFrame()), (std::vector<std::string>{"b", "scene", "a1", "a", "a2", "c"}));
}

TEST_F(RenderTest, EqualZKeepsChildOrderAndReorderChangesOnlyZ) {
    Node* first = add(m_scene.get(), "first");
    add(m_scene.get(), "second");
    add(m_scene.get(), "third");
    // Changes the z value but leaves the child list alone, so "first" stays at index 0 and is
    // still drawn last. Code that walks getChildren() therefore does not see draw order.
    m_scene->reorderChild(first, 1);
    EXPECT_EQ(m_scene->getChildren().at(0), first);
    renderFrame(m_visitor, m_scene.get(), Size());
    EXPECT_EQ(names(m_visitor.lastFrame()), (std::vector<std::string>{"scene", "second", "third", "first"}));
}

// Global z outranks both tree position and local z. "deep" at global -1 is drawn before the scene
// itself, and "front" at global 1 comes last although its local z of -3 would put it before the
// scene. Nodes left at global 0 keep their tree order.
TEST_F(RenderTest, GlobalZMovesNodesAcrossTheTree) {
    Node* a = add(m_scene.get(), "a");
    Node* deep = add(a, "deep");
    Node* front = add(m_scene.get(), "front", -3);
    deep->setGlobalZOrder(-1);
    front->setGlobalZOrder(1);
    renderFrame(m_visitor, m_scene.get(), Size());
    EXPECT_EQ(names(m_visitor.lastFrame()), (std::vector<std::string>{"deep", "scene", "a", "front"}));

    std::vector<Node*> order;
    a->setVisible(false);  // visibility does not matter for the event order
    // Unlike renderFrame, this still lists a, which is hidden, so callers that need only visible
    // nodes must filter the result themselves.
    collectDrawOrder(*m_scene, order);
    EXPECT_EQ(order, (std::vector<Node*>{deep, m_scene.get(), a, front}));
}

TEST_F(RenderTest, ClippersBracketTheirChildrenAndStencilsAreNotContent) {
    auto* stencil = DrawNode::create();
    // Named so that the stencil would show up in the visit list if it were wrongly drawn as
    // content.
    stencil->setName("stencil");
    Node* clipper = add(m_scene.get(), "clipper", 0, ClippingNode::create(stencil));
    add(clipper, "inside");
    Node* rect = add(m_scene.get(), "rect", 0, ClippingRectNode::create(Rect(0, 0, 10, 10)));
    add(rect, "clipped");
    add(m_scene.get(), "after");

    renderFrame(m_visitor, m_scene.get(), Size());
    EXPECT_EQ(names(m_visitor.lastFrame()),
              (std::vector<std::string>{"scene", "clipper", "inside", "rect", "clipped", "after"}));
    const auto& clips = m_visitor.lastClips();
    // One begin and one end for each of the two clippers.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0].name, "clipper");
    EXPECT_TRUE(clips[0].begin);
    // visitIndex counts the visits recorded before the event. The clip begins at 1, just before
    // the clipper's own visit, and ends at 3, after "inside" at index 2. The rectangle clip
    // likewise ends at 5, after "clipped" at index 4.
    EXPECT_EQ(clips[0].visitIndex, 1u);
    EXPECT_FALSE(clips[1].begin);
    EXPECT_EQ(clips[1].visitIndex, 3u);
    EXPECT_EQ(clips[2].name, "rect");
    EXPECT_EQ(clips[3].visitIndex, 5u);

    // A disabled rectangle clip is plain content.
    static_cast<ClippingRectNode*>(rect)->setClippingEnabled(false);
    renderFrame(m_visitor, m_scene.get(), Size());
    EXPECT_EQ(m_visitor.lastClips().size(), 2u);
}

TEST_F(RenderTest, VisitorsThatWantNoFramesAreNotCalled) {
    // Overrides just the two callbacks and inherits the default answer to whether frames are
    // wanted, which is no. A visitor that draws has to opt in.
    struct Quiet : RenderVisitor {
        int calls = 0;
        void beginFrame(const Size&) override { ++calls; }
        void visitNode(const Node&, const RenderState&) override { ++calls; }
    } quiet;
    add(m_scene.get(), "a");
    renderFrame(quiet, m_scene.get(), Size(1, 1));
    EXPECT_EQ(quiet.calls, 0);
    // Without a scene no frame is even begun, so the count stays at 0.
    renderFrame(m_visitor, nullptr, Size(1, 1));
    EXPECT_EQ(m_visitor.frameCount(), 0u);
}

class RenderTextureTest : public testing::EngineTest {};

// The target is sized in points, while its texture is sized in pixels: 300 x 200 points at scale 2
// gives 600 x 400 pixels. The sprite's content size and texture rectangle stay in points at both
// scales.
TEST_F(RenderTextureTest, SpriteShowsTheWholeTargetFlippedVertically) {
    struct Case {
        float contentScale;
        int pixelsWide, pixelsHigh;
    };
    for (const Case& c : {Case{1.0f, 300, 200}, Case{2.0f, 600, 400}}) {
        SCOPED_TRACE(c.contentScale);
        // Set before create, because the pixel size of the new texture follows from the scale.
        Director::getInstance()->setContentScaleFactor(c.contentScale);
        RenderTexture* target = RenderTexture::create(300, 200);
        ASSERT_NE(target, nullptr);
        Sprite* sprite = target->getSprite();
        ASSERT_NE(sprite, nullptr);
        // The sprite has to be flipped on Y only. Code that takes its frame or texture elsewhere
        // must allow for that.
        EXPECT_TRUE(sprite->isFlippedY());
        EXPECT_FALSE(sprite->isFlippedX());
        EXPECT_EQ(sprite->getContentSize(), Size(300, 200));
        EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 300, 200));
        EXPECT_EQ(sprite->getTexture(), target->getTexture());
        EXPECT_EQ(target->getTexture()->getPixelsWide(), c.pixelsWide);
        EXPECT_EQ(target->getTexture()->getPixelsHigh(), c.pixelsHigh);
        // The texture was not loaded from a file, so it has no path to report.
        EXPECT_EQ(target->getTexture()->getPath(), "");
        ASSERT_NE(sprite->getSpriteFrame(), nullptr);
        EXPECT_FALSE(sprite->getSpriteFrame()->isRotated());
        EXPECT_EQ(sprite->getSpriteFrame()->getOffset(), Vec2());
        EXPECT_EQ(target->getContentSize(), Size(300, 200));
    }
    // A zero width gives null instead of an empty target, so callers with computed sizes need to
    // check the result.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, DrawHandsTheNodeToTheVisitor) {
    auto visitor = std::make_unique<testing::RecordingRenderVisitor>();
    // Ownership moves to the Director below, so this plain pointer is the test's way to read the
    // recording. It is good only while that visitor stays installed, and it is not used after the
    // visitor is replaced.
    testing::RecordingRenderVisitor* recording = visitor.get();
    Director::getInstance()->setRenderVisitor(std::move(visitor));
    RenderTexture* target = RenderTexture::create(64, 64);
    Node* content = Node::create();
    content->setName("content");
    // begin or beginWithClear opens the drawing section and end closes it, with the draw calls in
    // between.
    target->beginWithClear(Color4F(0, 0, 0, 1));
    EXPECT_TRUE(target->isDrawing());
    EXPECT_EQ(target->getClearColor(), Color4F(0, 0, 0, 1));
    target->draw(content);
    target->end();
    EXPECT_FALSE(target->isDrawing());
    EXPECT_EQ(recording->textureRenders(), std::vector<std::string>{"content"});

    // The default visitor ignores it; the sprite stays usable.
    Director::getInstance()->setRenderVisitor(nullptr);
    target->begin();
    target->draw(content);
    target->end();
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(64, 64));
}

// A view captures part of the screen once and shows the picture later, from the sprite-frame
// cache, after the render texture itself is gone.
TEST_F(RenderTextureTest, CapturedFrameCachedUnderANewNameIsDrawnBySpritesLater) {
    auto visitor = std::make_unique<testing::RecordingRenderVisitor>();
    testing::RecordingRenderVisitor* recording = visitor.get();
    Director::getInstance()->setRenderVisitor(std::move(visitor));
    Scene* scene = harness.runScene();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Returns a weak reference, so the test can watch the texture's lifetime without extending it.
    // After the pool drains, the cached sprite frame is what still holds the picture.
    auto capture = [&](const std::string& frameName) {
        RenderTexture* target = RenderTexture::create(300, 200);
        target->beginWithClear(Color4F(0, 0, 0, 1));
        target->draw(scene);
        target->end();
        cache->addSpriteFrame(target->getSprite()->getSpriteFrame(), frameName);
        return WeakRef<Texture>(target->getTexture());
    };
    // Lists the textures of the sprites named "shown" in draw order, from the last frame only. A
    // step is therefore needed after each change before calling it.
    auto texturesDrawn = [&] {
        std::vector<const Texture*> drawn;
        for (const auto& visit : recording->lastFrame()) {
            if (visit.name == "shown") drawn.push_back(visit.texture);
        }
        return drawn;
    };

    WeakRef<Texture> first = capture("blurredBackground");
    // Several steps also show that the cached frame outlasts more than one pool drain.
    harness.step(3);  // the render texture and its sprite died with the pool
    ASSERT_FALSE(first.expired()) << "the cached frame keeps the picture";

    Sprite* shown = Sprite::createFromFrameName("blurredBackground");
    ASSERT_NE(shown, nullptr);
    shown->setName("shown");
    scene->addChild(shown);
    EXPECT_EQ(shown->getTexture(), first.get());
    EXPECT_EQ(shown->getContentSize(), Size(300, 200));
    EXPECT_EQ(shown->getTextureRect(), Rect(0, 0, 300, 200));
    // The purge may drop only what nobody uses. The step after it records a new frame, so the
    // check below sees the state after the purge.
    Director::getInstance()->purgeCachedData();  // in use: kept
    harness.step();
    EXPECT_EQ(texturesDrawn(), std::vector<const Texture*>{first.get()});

    // A new capture under the same name is what new sprites show; the old sprite keeps its picture.
    WeakRef<Texture> second = capture("blurredBackground");
    Sprite* later = Sprite::create();
    later->setSpriteFrame("blurredBackground");
    later->setName("shown");
    scene->addChild(later);
    harness.step();
    // Both sprites have equal z, so they are drawn in the order they were added.
    EXPECT_EQ(texturesDrawn(), (std::vector<const Texture*>{first.get(), second.get()}));
    // Removes the last holder of the first picture. The step lets pending releases finish before
    // the weak reference is checked, and the pointer must not be used after that.
    shown->removeFromParent();
    harness.step();
    EXPECT_TRUE(first.expired()) << "nobody shows the first picture any more";
    EXPECT_EQ(texturesDrawn(), std::vector<const Texture*>{second.get()});
    EXPECT_TRUE(harness.softAssertions().empty());
}

class RenderFrameTest : public testing::EngineTest {};

TEST_F(RenderFrameTest, TheDirectorWalksTheRunningSceneEachFrameForAVisitorThatWantsFrames) {
    auto visitor = std::make_unique<testing::RecordingRenderVisitor>();
    testing::RecordingRenderVisitor* recording = visitor.get();
    // Installed before the first step, so both stepped frames are counted.
    Director::getInstance()->setRenderVisitor(std::move(visitor));
    Scene* scene = Scene::create();
    scene->setName("scene");
    Node* child = Node::create();
    child->setName("child");
    child->setPosition(3, 4);
    scene->addChild(child);
    Director::getInstance()->runWithScene(scene);
    // Two steps must give exactly two frames: one walk of the running scene per step, with no
    // direct call to renderFrame.
    harness.step(2);
    EXPECT_EQ(recording->frameCount(), 2u);
    ASSERT_EQ(recording->lastFrame().size(), 2u);
    // Index 0 is the scene itself, which is drawn before a child with z 0.
    EXPECT_EQ(recording->lastFrame()[1].name, "child");
    EXPECT_EQ(recording->lastFrame()[1].worldPosition, Vec2(3, 4));
    // The Director passes its own window size to the visitor, here the size the harness runs with.
    EXPECT_EQ(recording->lastWinSize(), Size(2048, 1152));
}

}  // namespace
}  // namespace engine
