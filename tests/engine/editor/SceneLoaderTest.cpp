/*
 * Loads scene files through SceneLoader and checks the node trees, timelines and error reports
 * that result. Two kinds of trouble are kept apart: a file that cannot become a tree gives null
 * and one log line, while a missing picture, font or effect still gives a node, along with a soft
 * assertion. Custom classes and a reader are registered with ObjectFactory under the names that
 * scene files use for them. The fixture destroys the loader and the asset caches around every
 * test, so nothing cached passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "EditorTest.h"
#include "engine/base/ObjectFactory.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/NodeReader.h"
#include "engine/editor/SceneData.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using namespace engine;
using editor_test::EditorTest;
using editor_test::LogCapture;

namespace {

// A game-side node class with a reader of its own, registered at load as game code does.
class TestGauge : public Node {
public:
    ENGINE_CREATE_FUNC(TestGauge);
    std::string fillName;
};

class TestGaugeReader : public NodeReader {
public:
    ENGINE_CREATE_FUNC(TestGaugeReader);
    void setProperties(Node* node, const SceneNodeData& data) override {
        // The base call applies the standard fields, such as the 100 by 10 size that the custom
        // class test expects. A node that is not a TestGauge keeps just those, as the cast then
        // gives null.
        NodeReader::setProperties(node, data);
        if (auto* gauge = dynamic_cast<TestGauge*>(node)) gauge->fillName = data.customProperty();
    }
};

class TestPlainSprite : public Sprite {
public:
    // Declared here so that TestPlainSprite::create() builds this class and not a plain Sprite;
    // the custom class test casts the loaded node to it.
    static TestPlainSprite* create() { return createObject<TestPlainSprite>(); }
};

// The lambda runs once, during static initialisation and so before any SetUp. destroyCaches leaves
// ObjectFactory alone, so this one registration serves all the tests.
const bool kRegistered = [] {
    ObjectFactory* factory = ObjectFactory::getInstance();
    factory->registerType("TestGauge", [] { return TestGauge::create(); });
    // A reader is registered under its class's name plus "Reader". TestPlainSprite has no such
    // entry, which makes it the case without a reader.
    factory->registerType("TestGaugeReader", [] { return TestGaugeReader::create(); });
    factory->registerType("TestPlainSprite", [] { return TestPlainSprite::create(); });
    // This type can be created but is not a node. The loader has to notice that after creation, as
    // the bad/NotANode.csb case checks.
    factory->registerType("TestNotANode", [] { return ExtensionData::create("not a node"); });
    return true;
}();

// True if the node carries this pair of scene id and action tag among its bindings. A null node or
// one without editor info gives false, so the result of getChildByName can be passed in unchecked.
bool hasBinding(const Node* node, const std::string& scene, int tag) {
    if (node == nullptr || node->getEditorInfo() == nullptr) return false;
    for (const auto& binding : node->getEditorInfo()->bindings) {
        if (binding.first == scene && binding.second == tag) return true;
    }
    return false;
}

Timeline* timelineOf(Node* node) { return SceneLoader::getNodeTimeline(node); }

class SceneLoaderTest : public EditorTest {};

}  // namespace

TEST_F(SceneLoaderTest, NestedScenesKeepNamesTagsBindingsAndOverrides) {
    ASSERT_TRUE(kRegistered);
    Node* root = SceneLoader::createNode("Outer.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(800, 600));
    EXPECT_TRUE(root->isCascadeOpacity());
    EXPECT_TRUE(root->isCascadeColor());
    EXPECT_TRUE(hasBinding(root, "OuterScene", 0));

    // The referencing node's fields win over the nested root's; its children come after the root's own.
    Node* badgeA = root->getChildByName("badgeA");
    ASSERT_NE(badgeA, nullptr);
    EXPECT_EQ(badgeA->getTag(), 40);
    EXPECT_EQ(badgeA->getPosition(), Vec2(100, 100));
    EXPECT_EQ(badgeA->getContentSize(), Size(60, 60));
    EXPECT_EQ(editorUserData(badgeA), "first");
    ASSERT_EQ(badgeA->getChildrenCount(), 3u);
    EXPECT_EQ(badgeA->getChildren().at(0)->getName(), "icon");
    EXPECT_EQ(badgeA->getChildren().at(1)->getName(), "label");
    EXPECT_EQ(badgeA->getChildren().at(2)->getName(), "extra");
    // A node that includes a scene belongs to two scenes: badgeA is node 1 of the outer file and
    // node 0, the root, of the nested one. The outer pair comes first, and code that reads just
    // the first binding depends on that order.
    ASSERT_EQ(badgeA->getEditorInfo()->bindings.size(), 2u);
    EXPECT_EQ(badgeA->getEditorInfo()->bindings[0], (std::pair<std::string, int>("OuterScene", 1)));
    EXPECT_EQ(badgeA->getEditorInfo()->bindings[1], (std::pair<std::string, int>("Nested.csb", 0)));
    EXPECT_TRUE(hasBinding(badgeA->getChildByName("icon"), "Nested.csb", 1));
    EXPECT_TRUE(hasBinding(badgeA->getChildByName("extra"), "OuterScene", 2));

    // Pictures: a sprite frame's size and an image file's size.
    auto* icon = dynamic_cast<Sprite*>(badgeA->getChildByName("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(12, 12));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(icon->getPosition(), Vec2(30, 30));
    auto* extra = dynamic_cast<Sprite*>(badgeA->getChildByName("extra"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->getContentSize(), Size(40, 30));

    // A SceneRef without a tag takes its action tag (pre-order index 5) as its tag.
    Node* badgeB = root->getChildByName("holder")->getChildByName("deep")->getChildByName("badgeB");
    ASSERT_NE(badgeB, nullptr);
    // Action tags count the outer file's nodes in pre-order: root 0, badgeA 1, extra 2, holder 3,
    // deep 4, badgeB 5. The icon and label inside badgeA come from the nested file and take no
    // number here.
    EXPECT_EQ(badgeB->getTag(), 5);
    EXPECT_FALSE(badgeB->isVisible());
    // badgeA and badgeB include the same file but end with different user data, so the value is
    // settled for each reference and not shared through the parsed scene.
    EXPECT_EQ(editorUserData(badgeB), "badge_root");
    EXPECT_TRUE(hasBinding(badgeB, "OuterScene", 5));
    EXPECT_TRUE(hasBinding(badgeB, "Nested.csb", 0));
}

TEST_F(SceneLoaderTest, SceneRefRunsItsNestedTimelineUnderItsTag) {
    Scene* scene = harness.runScene();
    Node* root = SceneLoader::createNode("Outer.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    Node* badgeA = root->getChildByName("badgeA");
    Node* badgeB = harness.find("root/holder/deep/badgeB");
    ASSERT_NE(badgeB, nullptr);

    // Both badges come from Nested.csb, yet each needs a timeline object of its own; with a shared
    // one, playing B would also move A.
    Timeline* timelineA = timelineOf(badgeA);
    Timeline* timelineB = timelineOf(badgeB);
    ASSERT_NE(timelineA, nullptr);
    ASSERT_NE(timelineB, nullptr);
    EXPECT_NE(timelineA, timelineB);
    EXPECT_TRUE(timelineA->isPlaying());   // autoPlay
    EXPECT_FALSE(timelineB->isPlaying());  // none
    EXPECT_EQ(timelineA->getTargetSceneId(), "Nested.csb");

    // Each instance animates its own icon only.
    harness.step(5);
    EXPECT_FLOAT_EQ(badgeA->getChildByName("icon")->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(badgeB->getChildByName("icon")->getScaleX(), 1.0f);

    std::vector<Node*> pinged;
    // The list must end up holding badgeB exactly once: the event fires a single time within the
    // five steps and reports the node of its own instance, not the one in badgeA.
    timelineB->setFrameEventCallback([&](TimelineEvent* event) { pinged.push_back(event->getNode()); });
    timelineB->play("Pulse", false);
    harness.step(5);
    EXPECT_EQ(pinged, std::vector<Node*>{badgeB});
    EXPECT_FLOAT_EQ(badgeB->getChildByName("icon")->getScaleX(), 2.0f);
}

TEST_F(SceneLoaderTest, RepeatedLoadsParseOnceAndBuildNewTrees) {
    SceneLoader* loader = SceneLoader::getInstance();
    // Parses are compared with this starting value, so the checks do not depend on the counter
    // beginning at zero.
    const size_t before = loader->getParseCount();
    // Holding a reference to every tree keeps them all alive, so no address can be used twice. The
    // set then proves that 1000 roots and 1000 icons are 2000 separate nodes.
    std::vector<RefPtr<Node>> trees;
    std::set<Node*> distinct;
    for (int i = 0; i < 1000; ++i) {
        Node* root = SceneLoader::createNode("Nested.csb");
        ASSERT_NE(root, nullptr);
        trees.emplace_back(root);
        distinct.insert(root);
        distinct.insert(root->getChildByName("icon"));
    }
    EXPECT_EQ(loader->getParseCount() - before, 1u);
    EXPECT_EQ(distinct.size(), 2000u);
    // Trees share nothing: a change in one is not seen in another.
    trees[0]->getChildByName("icon")->setPosition(Vec2(1, 2));
    EXPECT_EQ(trees[1]->getChildByName("icon")->getPosition(), Vec2(30, 30));

    // Purging forgets the parsed scene, so the next load has to parse again and the difference
    // rises from 1 to 2.
    loader->purgeCache();
    ASSERT_NE(SceneLoader::createNode("Nested.csb"), nullptr);
    EXPECT_EQ(loader->getParseCount() - before, 2u);
}

TEST_F(SceneLoaderTest, FailuresGiveNullAndOneLogLineNamingFileAndReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // Each reason is looked for as a part of the log line, so the text around it may change but
    // these words may not.
    const Case cases[] = {
        {"bad/NoSuchFile.csb", "file not found"},
        {"bad/Malformed.csb", "malformed JSON"},
        {"bad/WrongFormat.csb", "format is not \"scene/1\""},
        {"bad/UnknownType.csb", "unknown type 'PageView'"},
        {"bad/UnknownClass.csb", "unknown class 'NoSuchClass'"},
        {"bad/NotANode.csb", "class 'TestNotANode' does not create a node"},
        {"bad/BadField.csb", "field 'position' expects [x, y]"},
        {"bad/SelfInclude.csb", "the scene includes itself"},
        {"bad/LoopA.csb", "the scene includes itself"},
        {"bad/MissingNested.csb", "'NoSuchScene.csb': file not found"},
        {"bad/Escape.csb", "name refused: it contains a '..' segment"},
        {"FlashFx.csb", "no root node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Created before the load and destroyed at the end of each round, so the lines belong to
        // this case alone. A nested failure that was logged again by every including file would
        // break the count of one.
        LogCapture capture;
        EXPECT_EQ(SceneLoader::createNode(c.file), nullptr);
        ASSERT_EQ(capture.lines.size(), 1u);
        // The line names the file that was asked for, even if the trouble lies in an included one:
        // for bad/MissingNested.csb it holds that name as well as 'NoSuchScene.csb'.
        EXPECT_NE(capture.lines[0].find(c.file), std::string::npos) << capture.lines[0];
        EXPECT_NE(capture.lines[0].find(c.reason), std::string::npos) << capture.lines[0];
    }
    // A refused file is reported by the log line and the null result; soft assertions are for
    // missing assets, as in the test further down.
    EXPECT_TRUE(harness.softAssertions().empty());
}

TEST_F(SceneLoaderTest, NestingStopsAtSixteenLevels) {
    // Chains of files, each including the next; the last one is a plain node.
    const std::string dir = harness.writablePath();
    // Writes files numbered from 0. With 16 files, 0 to 14 each include the next, and for i = 15
    // the test 16 < 16 fails, so file 15 holds the leaf. ASSERT_TRUE returns from the function it
    // stands in, so the lambda must return void.
    auto writeChain = [&](const std::string& prefix, int files) {
        for (int i = 0; i < files; ++i) {
            std::string node = i + 1 < files ? "{\"type\": \"SceneRef\", \"name\": \"n\", \"file\": \"" + dir + prefix +
                                                   std::to_string(i + 1) + ".csb\"}"
                                             : "{\"type\": \"Node\", \"name\": \"leaf\"}";
            std::string text = "{\"format\": \"scene/1\", \"root\": " + node + "}";
            ASSERT_TRUE(FileUtils::getInstance()->writeText(dir + prefix + std::to_string(i) + ".csb", text));
        }
    };
    // One chain sits exactly on the limit and the other is one file longer, so an error of one in
    // either direction makes a check fail.
    writeChain("ok", SceneLoader::kMaxNesting);
    writeChain("deep", SceneLoader::kMaxNesting + 1);
    Node* ok = SceneLoader::createNode(dir + "ok0.csb");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getName(), "n");  // each referencing node renames the root it includes
    // Capturing starts after the good chain has loaded, so the single line can only come from the
    // deep one.
    LogCapture capture;
    EXPECT_EQ(SceneLoader::createNode(dir + "deep0.csb"), nullptr);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("deeper than 16"), std::string::npos) << capture.lines[0];
}

TEST_F(SceneLoaderTest, MissingAssetsGiveEmptyNodesAndSoftAssertions) {
    Node* root = SceneLoader::createNode("bad/MissingAssets.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 7u);

    // A missing picture still gives a Sprite, just without a texture, so code that looks the node
    // up by name and casts it keeps working.
    auto* noFrame = dynamic_cast<Sprite*>(root->getChildByName("noFrame"));
    auto* noFile = dynamic_cast<Sprite*>(root->getChildByName("noFile"));
    ASSERT_NE(noFrame, nullptr);
    ASSERT_NE(noFile, nullptr);
    EXPECT_EQ(noFrame->getTexture(), nullptr);
    EXPECT_EQ(noFile->getTexture(), nullptr);
    EXPECT_EQ(noFile->getContentSize(), Size(0, 0));

    // The substitute is an idle system without a file name, in the state that createEmpty gives.
    auto* noFx = dynamic_cast<QuadParticleSystem*>(root->getChildByName("noFx"));
    ASSERT_NE(noFx, nullptr);
    EXPECT_FALSE(noFx->isActive());
    EXPECT_EQ(noFx->getFileName(), "");

    Node* noSkeleton = root->getChildByName("noSkeleton");
    ASSERT_NE(noSkeleton, nullptr);
    // The skeleton is the exception: its substitute is a node of another class, so a cast to
    // SkeletonNode gives null and callers have to expect that.
    EXPECT_EQ(dynamic_cast<SkeletonNode*>(noSkeleton), nullptr);

    EXPECT_NE(dynamic_cast<ui::ImageView*>(root->getChildByName("noImage")), nullptr);
    EXPECT_NE(dynamic_cast<ui::Button*>(root->getChildByName("noButton")), nullptr);
    auto* noFont = dynamic_cast<ui::BitmapText*>(root->getChildByName("noFont"));
    ASSERT_NE(noFont, nullptr);
    EXPECT_EQ(noFont->getContentSize(), Size(32, 32));  // fallback metrics: 16 per code point, 32 high

    std::vector<std::string> soft = harness.softAssertions();
    // The quotes are part of the search text. Without them 'nowhere.png' would also be found in
    // the message about 'images/nowhere.png', and a missing report could go unnoticed.
    for (const char* asset : {"'nowhere.png'", "'images/nowhere.png'", "'fx/nowhere.plist'", "'skeletons/nowhere'",
                              "'gone_image.png'", "'images/gone_button.png'", "'fonts/gone.fnt'"}) {
        bool named = std::any_of(soft.begin(), soft.end(),
                                 [&](const std::string& s) { return s.find(asset) != std::string::npos; });
        EXPECT_TRUE(named) << asset;
    }
}

TEST_F(SceneLoaderTest, CustomClassesThroughTheirReaderOrTheFactory) {
    Node* root = SceneLoader::createNode("Custom.csb");
    ASSERT_NE(root, nullptr);
    auto* gauge = dynamic_cast<TestGauge*>(root->getChildByName("gauge"));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->fillName, "bar_fill");
    EXPECT_EQ(gauge->getContentSize(), Size(100, 10));
    // The same custom property arrives twice: as the user data that editorUserData reads and in
    // fillName, which TestGaugeReader fills.
    EXPECT_EQ(editorUserData(gauge), "bar_fill");
    EXPECT_EQ(gauge->getEditorInfo()->customClass, "TestGauge");

    // No reader: the factory's object gets the standard properties of its type.
    auto* plain = dynamic_cast<TestPlainSprite*>(root->getChildByName("plain"));
    ASSERT_NE(plain, nullptr);
    // The object from the factory starts out bare; the picture's 12 by 12 size and the flip show
    // that the loader went on to apply the sprite fields to it.
    EXPECT_EQ(plain->getContentSize(), Size(12, 12));
    EXPECT_TRUE(plain->isFlippedX());
    EXPECT_FALSE(plain->isFlippedY());
    EXPECT_EQ(plain->getEditorInfo()->customClass, "TestPlainSprite");
    EXPECT_EQ(root->getEditorInfo()->customClass, "");
}
