#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "commonui/UIChildCaster.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"

using engine::Node;
namespace ui = engine::ui;

namespace {

Node* named(const std::string& name, Node* parent, Node* node = nullptr) {
    if (node == nullptr) {
        node = Node::create();
    }
    node->setName(name);
    parent->addChild(node);
    return node;
}

// root
//   first / f1 / f2 / deep       a match three levels below the first child
//   first / f1 / shallowAndDeep  a deeper twin of a direct child
//   second / s1 / deep           a match two levels below the second child
//   twin (button), twin (node)
//   label (bitmap text) / inner
//   shallowAndDeep
//   scroll (scroll view) / item
class UIChildCasterTest : public ::testing::Test {
protected:
    UIChildCasterTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        root = Node::create();
        root->retain();
        root->setName("root");
        first = named("first", root);
        Node* f1 = named("f1", first);
        deepBelowFirst = named("deep", named("f2", f1));
        named("shallowAndDeep", f1);
        Node* second = named("second", root);
        named("deep", named("s1", second));
        twinButton = named("twin", root, ui::Button::create());
        named("twin", root);
        label = named("label", root, ui::BitmapText::create("caption", ""));
        inner = named("inner", label);
        shallow = named("shallowAndDeep", root);
        auto* scroll = ui::ScrollView::create();
        named("scroll", root, scroll);
        item = named("item", scroll);
    }
    ~UIChildCasterTest() override {
        root->release();
        AnalyticsHandler::destroyInstance();
        platform::JavaPart::install(nullptr);
    }

    // Crash-report lines only count when they reach the analytics receiver, which forwards them
    // to Crashlytics, so every read checks where each went.
    std::vector<std::string> crashLogLines() const {
        for (const auto& message : javaPart->messagesNamed("_postCrashlyticsCustomLog")) {
            EXPECT_EQ(message.receiver, "ndk-receiver-analytics-module");
        }
        return javaPart->crashLogLines();
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    Node* root = nullptr;
    Node* first = nullptr;
    Node* deepBelowFirst = nullptr;
    Node* twinButton = nullptr;
    Node* label = nullptr;
    Node* inner = nullptr;
    Node* shallow = nullptr;
    Node* item = nullptr;
};

TEST_F(UIChildCasterTest, LookupsFindTheNodeTheirSearchOrderReachesFirst) {
    const struct {
        const char* name;
        Node* direct;     // getChildByName
        Node* recursive;  // findChildByNameRecursively
    } cases[] = {
        {"twin", twinButton, twinButton},          // first of two equal names
        {"shallowAndDeep", shallow, shallow},      // direct before deep
        {"deep", nullptr, deepBelowFirst},         // depth-first below the first child wins
        {"inner", nullptr, inner},                 // a grandchild only the deep search finds
        {"item", nullptr, item},                   // through a scroll view's inner container
        {"root", nullptr, nullptr},                // never the parent itself
        {"nowhere", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIChildCaster::getChildByName<Node>(root, c.name), c.direct);
        EXPECT_EQ(UIChildCaster::findChildByNameRecursively<Node>(root, c.name), c.recursive);
        EXPECT_EQ(UIChildCaster::_findChildByNameRecursively(root, c.name), c.recursive);
    }
}

TEST_F(UIChildCasterTest, EveryFailedLookupPostsOneCrashReportLine) {
    const struct {
        const char* what;
        bool found;
        std::function<Node*()> lookup;
    } cases[] = {
        {"typed direct hit", true, [&] { return UIChildCaster::getChildByName<ui::BitmapText>(root, "label"); }},
        {"typed deep hit", true, [&] { return UIChildCaster::findChildByNameRecursively<ui::Button>(root, "twin"); }},
        {"wrong kind", false, [&] { return UIChildCaster::getChildByName<ui::Button>(root, "label"); }},
        {"wrong kind deep", false,
         [&] { return UIChildCaster::findChildByNameRecursively<engine::Sprite>(root, "inner"); }},
        {"missing", false, [&] { return UIChildCaster::getChildByName<Node>(root, "nowhere"); }},
        {"missing deep", false, [&] { return UIChildCaster::findChildByNameRecursively<Node>(root, "nowhere"); }},
        {"no parent", false, [&] { return UIChildCaster::getChildByName<Node>(nullptr, "label"); }},
        {"no parent deep", false, [&] { return UIChildCaster::findChildByNameRecursively<Node>(nullptr, "label"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        javaPart->clear();
        EXPECT_EQ(c.lookup() != nullptr, c.found);
        const std::vector<std::string> expected =
            c.found ? std::vector<std::string>{} : std::vector<std::string>{"UIChildCaster::getChildByName"};
        EXPECT_EQ(crashLogLines(), expected);
    }
    // The untyped search behind the deep lookup never logs.
    javaPart->clear();
    EXPECT_EQ(UIChildCaster::_findChildByNameRecursively(root, "nowhere"), nullptr);
    EXPECT_TRUE(crashLogLines().empty());
}

}  // namespace
