/*
 * Checks GreyscaleNode, which on entering a scene puts the grey-scale program on its parents or
 * its children, as its user data says. The fixture registers the node and its reader, loadScene()
 * writes and loads a tree with such a node in the middle, and greyNodes() returns the names of the
 * nodes drawn grey. Tests compare that set before entering, after entering and after leaving.
 * Others cover edge cases, input that must keep working and refused user data.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bonusengine/ui/GreyscaleNode.h"
#include "bonusengine/ui/GreyscaleNodeReader.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/ObjectFactory.h"
#include "engine/editor/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

// Both the wrong and the missing user data message end with this list, so adding or renaming a
// mode changes the two together.
const char* const kAccepted = "(accepted values = [\"Parent\", \"Children\", \"RParent\", \"RChildren\"])";

class GreyscaleNodeTest : public engine::testing::ContractTest {
protected:
    // The scene file refers to the custom class by name, so the reader and the node must be
    // registered before a test loads a scene.
    GreyscaleNodeTest() {
        engine::ObjectFactory* factory = engine::ObjectFactory::getInstance();
        factory->registerType("GreyscaleNodeReader", &GreyscaleNodeReader::createInstance);
        factory->registerType("GreyscaleNode", &GreyscaleNode::createInstance);
    }
    // The reader is a single shared instance; destroying it here keeps it from being carried over
    // into the next test.
    ~GreyscaleNodeTest() override { GreyscaleNodeReader::destroyInstance(); }

    // root > top > grey (of the given user data) > {branch > leaf, label (BitmapText)}, and a
    // sibling of the grey node under top.
    engine::Node* loadScene(const std::string& greyUserData, const std::string& greyType = "Node") {
        SceneNodeSpec grey = SceneNodeSpec(greyType, "grey").customClass("GreyscaleNode").userData(greyUserData);
        grey.child(SceneNodeSpec("Node", "branch").child(SceneNodeSpec("Node", "leaf")))
            .child(SceneNodeSpec("BitmapText", "label").text("12"));
        const std::string file =
            SceneBuilder(SceneNodeSpec("Node", "root").child(SceneNodeSpec("Node", "top").child(grey).child(
                             SceneNodeSpec("Node", "sibling"))))
                .withoutTimeline()
                .write("Grey" + std::to_string(++m_scenes) + ".csb");  // parsed files are cached by name
        // The returned root is not in a scene yet, so a test can look at the tree, or add to it,
        // before the mode takes effect.
        return engine::SceneLoader::createNode(file);
    }

    // The names of the nodes below `root` (root included) drawn with the grey-scale program; a
    // bitmap-font widget counts when its label is.
    static std::set<std::string> greyNodes(engine::Node* root) {
        std::set<std::string> names;
        collect(root, names);
        return names;
    }
    // A bitmap text is drawn by an inner label, so the program is looked for there while the
    // widget's own name is recorded. The walk covers the given node and everything below it, never
    // what lies above.
    static void collect(engine::Node* node, std::set<std::string>& names) {
        engine::Node* drawn = node;
        if (auto* text = dynamic_cast<engine::ui::BitmapText*>(node)) {
            drawn = text->getVirtualRenderer();
            EXPECT_FALSE(isGrey(node)) << "the widget itself takes no program";
        }
        if (isGrey(drawn)) names.insert(node->getName());
        // A bitmap text's inner label is passed over, as it has already been judged under the
        // widget's name.
        for (engine::Node* child : node->getChildren()) {
            if (child != drawn || drawn == node) collect(child, names);
        }
    }
    // A missing node or one without a program counts as not grey, so the caller need not check the
    // inner label for null.
    static bool isGrey(engine::Node* node) {
        return node != nullptr && node->getShaderProgram() != nullptr &&
               node->getShaderProgram()->getName() == engine::ShaderCache::kGrayScale;
    }

    engine::testing::Harness harness;
    int m_scenes = 0;
};

// The plain modes go one level and the R modes the whole way: "Children" stops at the branch,
// while "RChildren" goes on to the leaf. The grey node itself and its sibling appear in none of
// the sets. Nothing is said about the scene above, because the walk starts at the loaded root.
TEST_F(GreyscaleNodeTest, EachModeGreysItsPartOfTheSceneOnEntering) {
    struct Case {
        std::string userData;
        std::set<std::string> grey;
    };
    const std::vector<Case> cases = {
        {"Children", {"branch", "label"}},
        {"RChildren", {"branch", "leaf", "label"}},
        {"Parent", {"top"}},
        {"RParent", {"top", "root"}},
    };
    engine::Scene* scene = harness.runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userData);
        engine::Node* root = loadScene(c.userData);
        ASSERT_NE(root, nullptr);
        auto* grey = harness.findAs<GreyscaleNode>("top/grey", root);
        ASSERT_NE(grey, nullptr);
        EXPECT_TRUE(greyNodes(root).empty()) << "nothing is grey before the node enters the scene";
        // Entering the running scene is what applies the mode; no frame has to be stepped before
        // the check.
        scene->addChild(root);
        EXPECT_EQ(greyNodes(root), c.grey);
        root->removeFromParent();
        EXPECT_EQ(greyNodes(root).size(), c.grey.size()) << "leaving undoes nothing";
    }
}

// The scene gives the node's type as "Sprite", yet the custom class decides what is built, and the
// user data still reaches it. The reader's two access functions must return the same instance.
TEST_F(GreyscaleNodeTest, TheReaderBuildsAGreyscaleNodeWhateverTheSceneTypeIs) {
    engine::Node* root = loadScene("Children", "Sprite");
    ASSERT_NE(root, nullptr);
    auto* grey = harness.findAs<GreyscaleNode>("top/grey", root);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getMode(), GreyscaleNode::Mode::Children);
    EXPECT_EQ(GreyscaleNodeReader::getInstance(), GreyscaleNodeReader::createInstance());
}

// The first nodes have a parent but no children, so the child modes find nothing and must not turn
// to the parent instead. The orphan has neither, so the walks up and down have to end at once
// without greying the node they start from.
TEST_F(GreyscaleNodeTest, ANodeWithoutParentOrChildrenChangesNothing) {
    engine::Scene* scene = harness.runScene();
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    for (const std::string mode : {"Children", "RChildren"}) {
        GreyscaleNode* lonely = GreyscaleNode::create();
        lonely->setUserData(mode);
        holder->addChild(lonely);
        EXPECT_TRUE(greyNodes(holder).empty()) << mode;
    }
    GreyscaleNode* orphan = GreyscaleNode::create();
    orphan->applyToParentRecursively(orphan, true);
    orphan->applyToParentRecursively(orphan, false);
    orphan->applyToChildrenRecursively(orphan, true);
    EXPECT_TRUE(greyNodes(orphan).empty());
    // No user data was set on the orphan, so this is the default mode.
    EXPECT_EQ(orphan->getMode(), GreyscaleNode::Mode::Parent);
}

// Greying changes how the nodes are drawn and nothing else: an action on a child still moves it,
// and a button still takes its click.
TEST_F(GreyscaleNodeTest, ActionsAndTouchesBelowAGreyNodeStillRun) {
    engine::Scene* scene = harness.runScene();
    engine::Node* root = loadScene("RChildren");
    ASSERT_NE(root, nullptr);
    engine::Node* branch = harness.find("top/grey/branch", root);
    branch->runAction(engine::MoveBy::create(0.1f, engine::Vec2(40, 0)));
    auto* button = engine::ui::Button::create();
    // The size gives the empty button an area that the tap can hit.
    button->setContentSize(engine::Size(80, 80));
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    // The button has to be in place before the root enters the scene, since that is when the mode
    // reaches the children; the last check relies on it.
    harness.find("top/grey", root)->addChild(button);
    scene->addChild(root);
    // The steps let the 0.1 second move run to its end, so the branch shows the full 40.
    harness.step(12);
    EXPECT_FLOAT_EQ(branch->getPosition().x, 40);
    EXPECT_TRUE(harness.tap(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(isGrey(button));
}

// Mode names match exactly: neither a lower-case first letter nor a leading space is forgiven.
// Empty user data has a message of its own, which tells the scene's author that it is missing and
// not misspelt.
TEST_F(GreyscaleNodeTest, UserDataOtherThanTheFourModesIsRefused) {
    struct Case {
        std::string userData;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"parent", std::string("Wrong \"User Data\". ") + kAccepted},
        {" Parent", std::string("Wrong \"User Data\". ") + kAccepted},
        {"", std::string("Missing \"User Data\". \"GreyscaleNode\" needs \"User Data\" set in the scene editor. ") +
                 kAccepted},
    };
    for (const Case& c : cases) {
        GreyscaleNode* node = GreyscaleNode::create();
        // The mode is first set to one that is not the default Parent, so a refused value that
        // reset the node would be noticed.
        node->setUserData("RChildren");
        engine::testing::expectViolation([&] { node->setUserData(c.userData); }, c.message);
        EXPECT_EQ(node->getMode(), GreyscaleNode::Mode::RChildren) << '"' << c.userData << '"';
    }
}

}  // namespace
