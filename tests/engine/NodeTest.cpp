/*
 * Checks the node tree itself: adding, finding and removing children, who holds a node, and the
 * counters that tell a cached lookup that the tree has changed. Most tests use a bare fixture with
 * no running frames, so they drain the autorelease pool by hand wherever a node has to lose its
 * last reference. The two revision tests run tables whose rows act on one shared tree, one after
 * the other, so their order matters. The last test uses the engine fixture, because it needs a
 * window size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/EngineTest.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"

namespace engine {
namespace {

// The leading colons matter: inside this namespace a plain testing:: finds the engine's own
// namespace, not gtest's.
class NodeTest : public ::testing::Test {
protected:
    // Runs after the locals of the test are gone, so the drain frees what they left to the pool.
    // The shader cache and the assertion handler are global; resetting them keeps one test's
    // throwing handler from reaching the next.
    ~NodeTest() override {
        AutoreleasePool::current()->drain();
        ShaderCache::destroyInstance();
        setAssertionHandler({});
    }
};

TEST_F(NodeTest, AddChildOverloadsSetZNameAndTag) {
    RefPtr<Node> parent(Node::create());
    Node* a = Node::create();
    a->setLocalZOrder(4);
    a->setName("a");
    // The short overload leaves the z order and the name that the child already has.
    parent->addChild(a);
    EXPECT_EQ(a->getLocalZOrder(), 4);
    EXPECT_EQ(a->getName(), "a");
    EXPECT_EQ(a->getParent(), parent.get());

    Node* b = Node::create();
    parent->addChild(b, -2);
    EXPECT_EQ(b->getLocalZOrder(), -2);

    Node* c = Node::create();
    // A string as third argument sets the name and leaves the tag unset; a number, as with d
    // below, sets the tag and leaves the name.
    parent->addChild(c, 3, "named");
    EXPECT_EQ(c->getName(), "named");
    EXPECT_EQ(c->getTag(), kInvalidTag);

    Node* d = Node::create();
    d->setName("keeps");
    parent->addChild(d, 1, 42);
    EXPECT_EQ(d->getTag(), 42);
    EXPECT_EQ(d->getName(), "keeps");

    EXPECT_EQ(parent->getChildrenCount(), 4u);
    EXPECT_EQ(parent->getChildren().at(0), a);  // insertion order, never sorted
    EXPECT_EQ(parent->getChildren().at(3), d);
}

TEST_F(NodeTest, BadAdditionsAreContractViolations) {
    // Makes a broken contract throw, so that the loop below can catch it and compare the message.
    installThrowingAssertionHandler();
    RefPtr<Node> root(Node::create());
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    RefPtr<Node> other(Node::create());

    // Plain pointers suffice, since the nodes are held by the references above, by their parents
    // or by the pool until the test ends.
    struct Case {
        const char* label;
        Node* parent;
        Node* child;
        const char* message;
    };
    // The ancestor row uses root because it has no parent: it passes the parent check and reaches
    // the one that looks for a loop.
    const Case cases[] = {
        {"already parented", other.get(), grandchild, "Node::addChild: child already has a parent"},
        {"itself", other.get(), other.get(), "Node::addChild: a node cannot be added to itself or to its descendant"},
        {"an ancestor", grandchild, root.get(),
         "Node::addChild: a node cannot be added to itself or to its descendant"},
        {"null", root.get(), nullptr, "Node::addChild: child must not be null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.parent->addChild(c.child);
            // Reached when addChild() returns normally, which means that the bad addition was
            // accepted.
            ADD_FAILURE() << "expected a contract violation";
        } catch (const ContractViolation& violation) {
            EXPECT_STREQ(violation.what(), c.message);
        }
    }
    // A refused addition must leave the tree as it was.
    EXPECT_EQ(grandchild->getParent(), child);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTest, LookupsSeeDirectChildrenOnly) {
    RefPtr<Node> root(Node::create());
    Node* first = Node::create();
    Node* second = Node::create();
    Node* nested = Node::create();
    first->setName("twin");
    second->setName("twin");
    nested->setName("deep");
    second->setTag(5);
    nested->setTag(6);
    root->addChild(first);
    root->addChild(second);
    second->addChild(nested);

    // Two children share the name, and the one added first is returned.
    EXPECT_EQ(root->getChildByName("twin"), first);
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->getChildByTag(5), second);
    EXPECT_EQ(root->getChildByTag(6), nullptr);
    EXPECT_EQ(root->getChildByTag(kInvalidTag), nullptr);  // even though `first` has that tag
}

TEST_F(NodeTest, RemovalReleasesChildrenAndClearsTheirParent) {
    RefPtr<Node> root(Node::create());
    Node* byTag = Node::create();
    Node* byName = Node::create();
    Node* rest = Node::create();
    byTag->setTag(1);
    byName->setName("n");
    root->addChild(byTag);
    root->addChild(byName);
    root->addChild(rest);
    AutoreleasePool::current()->drain();  // now only the parent holds them

    WeakRef<Node> weakTag(byTag);
    WeakRef<Node> weakRest(rest);
    // Holds this child through its removal, so its cleared parent can be read; the other two are
    // watched weakly and must die when removed.
    RefPtr<Node> keptName(byName);
    root->removeChildByTag(1);
    EXPECT_TRUE(weakTag.expired());
    root->removeChildByName("n");
    EXPECT_EQ(keptName->getParent(), nullptr);
    root->removeChildByName("absent");
    root->removeChild(keptName.get());  // not a child any more: ignored
    EXPECT_EQ(root->getChildrenCount(), 1u);

    root->removeAllChildren();
    EXPECT_TRUE(weakRest.expired());
    EXPECT_EQ(root->getChildrenCount(), 0u);

    // Re-parenting keeps a node alive only while someone holds it.
    RefPtr<Node> a(Node::create());
    RefPtr<Node> b(Node::create());
    Node* moving = Node::create();
    a->addChild(moving);
    AutoreleasePool::current()->drain();
    // Stands in for the parent while the node has none. The count goes from 1 to 2 here, to 1 on
    // removal, to 2 under b and back to 1 on release; without this line the removal would destroy
    // the node.
    moving->retain();
    moving->removeFromParent(false);
    b->addChild(moving);
    moving->release();
    EXPECT_EQ(moving->getParent(), b.get());
    EXPECT_EQ(moving->getReferenceCount(), 1u);
}

TEST_F(NodeTest, TreeRevisionChangesWithEachChildListOrNameChangeOnly) {
    RefPtr<Node> root(Node::create());
    RefPtr<Node> kept(Node::create());
    Node* branch = Node::create();
    root->addChild(branch);
    branch->addChild(Node::create());
    // changesTree says whether the revision must differ after apply; by how much does not matter.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool changesTree;
    };
    // The rows build on each other: kept is added, named and removed again in the first ones, and
    // later rows need it to have no parent.
    const std::vector<Case> cases = {
        {"child added", [&] { root->addChild(kept.get()); }, true},
        {"name set", [&] { kept->setName("btnSpin"); }, true},
        {"child added under a name", [&] { branch->addChild(Node::create(), 0, "btnCollect"); }, true},
        {"child removed", [&] { kept->removeFromParent(); }, true},
        {"children removed", [&] { branch->removeAllChildren(); }, true},
        {"parent destroyed with a child", [&] {
             RefPtr<Node> parent(Node::create());
             parent->addChild(kept.get());
             // Taken after the child was added, because that alone changes the revision and would
             // hide a destruction that does not.
             const uint64_t before = Node::treeRevision();
             parent.reset();
             AutoreleasePool::current()->drain();  // the last reference to the parent goes
             EXPECT_NE(Node::treeRevision(), before);
             EXPECT_EQ(kept->getParent(), nullptr);
         }, true},
        {"shown, hidden, moved, reordered", [&] {
             // Looks, position and z order leave the child list's members and names alone, so a
             // cached lookup stays valid.
             branch->setVisible(false);
             branch->setVisible(true);
             branch->setPosition(Vec2(3, 4));
             root->reorderChild(branch, 5);
         }, false},
        {"removal of a node that is no child", [&] { root->removeChild(kept.get()); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = Node::treeRevision();
        c.apply();
        EXPECT_EQ(Node::treeRevision() != before, c.changesTree) << c.change;
    }
}

// Unlike the tree revision, this counter belongs to one name, so changes among nodes of other
// names leave it alone.
TEST_F(NodeTest, NameRevisionChangesWheneverANodeOfThatNameComesGoesOrIsRenamed) {
    RefPtr<Node> root(Node::create());
    RefPtr<Node> button(Node::create());
    button->setName("btnSpin");
    RefPtr<Node> holder(Node::create());
    root->addChild(holder.get());
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool changesName;
    };
    // The rows share one tree, and each starts from what the row before it left, so they cannot be
    // reordered freely. Moving holder counts as well, since the button comes and goes with its
    // parent.
    const std::vector<Case> cases = {
        {"added", [&] { holder->addChild(button.get()); }, true},
        {"its parent taken out of the tree", [&] { holder->removeFromParent(); }, true},
        {"its parent put back", [&] { root->addChild(holder.get()); }, true},
        {"its parent's children removed", [&] { holder->removeAllChildren(); }, true},
        {"added by that name", [&] {
             // Gives the node another name first, so that it is addChild() that brings the watched
             // name back.
             button->setName("other");
             holder->addChild(button.get(), 0, "btnSpin");
         }, true},
        {"renamed away", [&] { button->setName("btnStop"); }, true},
        {"renamed back", [&] { button->setName("btnSpin"); }, true},
        {"its parent destroyed while it is held", [&] {
             RefPtr<Node> parent(Node::create());
             // A node with a parent cannot be added elsewhere, so it leaves holder first.
             button->removeFromParent();
             parent->addChild(button.get());
             const uint64_t before = Node::nameRevision("btnSpin");
             parent.reset();
             AutoreleasePool::current()->drain();  // the last reference to the parent goes
             EXPECT_NE(Node::nameRevision("btnSpin"), before);
             EXPECT_EQ(button->getParent(), nullptr);
         }, true},
        {"destroyed in the tree", [&] {
             holder->addChild(Node::create(), 0, "btnSpin");
             // Leaves holder with the last reference to the new node, so that removing the
             // children destroys it.
             AutoreleasePool::current()->drain();
             const uint64_t before = Node::nameRevision("btnSpin");
             holder->removeAllChildren();
             EXPECT_NE(Node::nameRevision("btnSpin"), before);
             // Puts the button back under holder, where the last row reorders it.
             holder->addChild(button.get());
         }, true},
        {"a tile scrolling by beside it", [&] {
             // A node that comes and goes often must not disturb lookups of another name.
             Node* tile = Node::create();
             root->addChild(tile, 0, "tile");
             tile->removeFromParent();
         }, false},
        {"shown, hidden, moved, reordered", [&] {
             button->setVisible(false);
             button->setVisible(true);
             button->setPosition(Vec2(3, 4));
             holder->reorderChild(button.get(), 5);
         }, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = Node::nameRevision("btnSpin");
        c.apply();
        EXPECT_EQ(Node::nameRevision("btnSpin") != before, c.changesName) << c.change;
    }
}

TEST_F(NodeTest, SceneIsFoundFromAnyDescendant) {
    RefPtr<Scene> scene(Scene::create());
    Node* layer = Node::create();
    Node* leaf = Node::create();
    scene->addChild(layer);
    layer->addChild(leaf);
    EXPECT_EQ(leaf->getScene(), scene.get());
    // A scene counts as its own scene, while a node with no scene above it gets null.
    EXPECT_EQ(scene->getScene(), scene.get());
    RefPtr<Node> loose(Node::create());
    EXPECT_EQ(loose->getScene(), nullptr);
}

TEST_F(NodeTest, UserObjectAndComponentsAreHeld) {
    RefPtr<Node> node(Node::create());
    RefPtr<Node> object(Node::create());
    node->setUserObject(object.get());
    EXPECT_EQ(object->getReferenceCount(), 3u);  // ours, the pool's and the node's
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 2u);

    int value = 7;
    // User data is a bare address handed back as given; here it points to a local, with no
    // reference count involved, unlike the user object above.
    node->setUserData(&value);
    EXPECT_EQ(node->getUserData(), &value);

    EXPECT_EQ(editorUserData(node.get()), "");
    auto* data = ExtensionData::create("level=3");
    // Adding sets the component's owner and files it under its name, which is how editorUserData()
    // comes to see its text.
    node->addComponent(data);
    EXPECT_EQ(data->getOwner(), node.get());
    EXPECT_EQ(node->getComponent(ExtensionData::kName), data);
    EXPECT_EQ(node->getComponent("other"), nullptr);
    EXPECT_EQ(editorUserData(node.get()), "level=3");
    data->setCustomProperty("x");
    EXPECT_EQ(editorUserData(node.get()), "x");
    // Keeps the component alive after its removal, so that its cleared owner can be read.
    RefPtr<ExtensionData> held(data);
    node->removeComponent(ExtensionData::kName);
    EXPECT_EQ(held->getOwner(), nullptr);
    EXPECT_EQ(node->getComponent(ExtensionData::kName), nullptr);
    EXPECT_EQ(editorUserData(nullptr), "");
}

TEST_F(NodeTest, EditorInfoIsCreatedOnFirstUse) {
    RefPtr<Node> node(Node::create());
    // The reading call never creates the info and returns null until editorInfo() has been used;
    // the second editorInfo() call adds to the same object.
    EXPECT_EQ(node->getEditorInfo(), nullptr);
    node->editorInfo().bindings.emplace_back("scene-1", 12);
    node->editorInfo().customClass = "SpinButton";
    ASSERT_NE(node->getEditorInfo(), nullptr);
    EXPECT_EQ(node->getEditorInfo()->bindings.size(), 1u);
    EXPECT_EQ(node->getEditorInfo()->customClass, "SpinButton");
}

TEST_F(NodeTest, ShaderProgramsComeFromTheCacheAndAreHeld) {
    ShaderProgram* gray = ShaderCache::getInstance()->getProgram("GrayScale");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->getName(), "GrayScale");
    ASSERT_NE(ShaderCache::getInstance()->getProgram("Default"), nullptr);
    // An unknown name gives null instead of a new program.
    EXPECT_EQ(ShaderCache::getInstance()->getProgram("Sepia"), nullptr);

    RefPtr<Node> node(Node::create());
    EXPECT_EQ(node->getShaderProgram(), nullptr);
    node->setShaderProgram(gray);
    // With the cache gone and the pool drained, the node's own reference is what keeps the program
    // alive. From here gray should be reached through the node.
    ShaderCache::destroyInstance();
    AutoreleasePool::current()->drain();
    ASSERT_NE(node->getShaderProgram(), nullptr);  // the node still holds it
    EXPECT_EQ(node->getShaderProgram()->getName(), "GrayScale");
    node->setShaderProgram(nullptr);
    EXPECT_EQ(node->getShaderProgram(), nullptr);
}

class NodeWinSizeTest : public testing::EngineTest {};

TEST_F(NodeWinSizeTest, ScenesAndLayersTakeTheWinSize) {
    // Has to match the window size that the engine fixture sets up.
    const Size win(2048, 1152);
    EXPECT_EQ(Scene::create()->getContentSize(), win);
    EXPECT_EQ(Layer::create()->getContentSize(), win);
    LayerColor* color = LayerColor::create(Color4B(1, 2, 3, 4));
    EXPECT_EQ(color->getContentSize(), win);
    // The fourth colour component becomes the layer's opacity.
    EXPECT_EQ(color->getOpacity(), 4);
    // A plain node does not take the window size and starts with a default one.
    EXPECT_EQ(Node::create()->getContentSize(), Size());
}

}  // namespace
}  // namespace engine
