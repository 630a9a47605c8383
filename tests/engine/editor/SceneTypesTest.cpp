/*
 * Loads AllTypes.csb and checks that each entry becomes the right class, that its fields arrive
 * and that layout data places it. Popup.csb then joins a timeline with touch and key input,
 * counted frame by frame. The last test writes a file that holds a timeline and no nodes, and runs
 * it on a scene loaded from another file. Frame counts are exact, so a callback that comes one
 * step early or late fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EditorTest.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using editor_test::EditorTest;

namespace {

class SceneTypesTest : public EditorTest {};

// True for T and for classes derived from it, false for null. Where one listed class derives from
// another, the caller also has to rule out the derived one.
template <class T>
bool is(Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

// Gives the tag of the first binding, or -1 if there is none. For an included scene the first
// binding is the one from the including file, so the badge below gives 100 and not the 0 of its
// nested root. The node itself must not be null.
int actionTagOf(const Node* node) {
    const EditorInfo* info = node->getEditorInfo();
    return info != nullptr && !info->bindings.empty() ? info->bindings.front().second : -1;
}

}  // namespace

TEST_F(SceneTypesTest, EveryNodeTypeLoadsAsItsClass) {
    Node* root = SceneLoader::createNode("AllTypes.csb");
    ASSERT_NE(root, nullptr);
    // A missing asset would still give a node, so this check is what shows that the pictures,
    // fonts and effects were really found.
    EXPECT_TRUE(harness.softAssertions().empty());
    EXPECT_EQ(editorUserData(root), "screen_root");

    struct Row {
        const char* name;
        // A std::function, because the rows mix plain is<T> functions with lambdas that exclude a
        // derived class.
        std::function<bool(Node*)> isClass;
        int actionTag;
    };
    // The tags are pre-order numbers over the whole file, so children cause the gaps: panel is 7,
    // its two children take 8 and 9, and scroll is 10. The one child of scroll takes 11 and the
    // two list items 13 and 14. The badge has an explicit 100 instead of the next number.
    const Row rows[] = {
        {"sprite", is<Sprite>, 1},
        {"fileSprite", is<Sprite>, 2},
        {"image", is<ui::ImageView>, 3},
        {"button", is<ui::Button>, 4},
        {"text", is<ui::Text>, 5},
        {"bitmap", is<ui::BitmapText>, 6},
        {"panel", [](Node* n) { return is<ui::Layout>(n) && !is<ui::ScrollView>(n); }, 7},
        {"scroll", [](Node* n) { return is<ui::ScrollView>(n) && !is<ui::ListView>(n); }, 10},
        {"list", is<ui::ListView>, 12},
        {"slider", is<ui::Slider>, 15},
        {"loading", is<ui::LoadingBar>, 16},
        {"check", is<ui::CheckBox>, 17},
        {"fx", is<QuadParticleSystem>, 18},
        {"hero", is<SkeletonNode>, 19},
        {"badge", [](Node* n) { return n->getChildByName("icon") != nullptr; }, 100},
    };
    // Has to stop the test on a mismatch, as the loop reads children by row index.
    ASSERT_EQ(root->getChildrenCount(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        Node* node = root->getChildren().at(i);  // file order is child order
        SCOPED_TRACE(row.name);
        EXPECT_EQ(node->getName(), row.name);
        EXPECT_TRUE(row.isClass(node));
        EXPECT_EQ(actionTagOf(node), row.actionTag);
        EXPECT_TRUE(node->isCascadeColor());
    }
}

TEST_F(SceneTypesTest, StandardAndTypeFieldsReachTheirNodes) {
    Node* root = SceneLoader::createNode("AllTypes.csb");
    ASSERT_NE(root, nullptr);

    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("sprite"));
    EXPECT_EQ(sprite->getTag(), 1);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), 3);
    // One rotation value sets the skew rotation as well, here 30 for both. fileSprite below has
    // separate values, 10 and 20, for the two axes.
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getRotationSkewY(), 30);
    EXPECT_EQ(sprite->getSkewX(), 5);
    EXPECT_EQ(sprite->getSkewY(), 6);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(sprite->getGlobalZOrder(), 1.5f);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_FALSE(sprite->isCascadeOpacity());
    EXPECT_EQ(sprite->getContentSize(), Size(12, 12));

    Node* fileSprite = root->getChildByName("fileSprite");
    EXPECT_EQ(fileSprite->getContentSize(), Size(80, 60));  // the size wins over the picture's
    EXPECT_EQ(fileSprite->getRotationSkewX(), 10);
    EXPECT_EQ(fileSprite->getRotationSkewY(), 20);

    auto* image = dynamic_cast<ui::ImageView*>(root->getChildByName("image"));
    EXPECT_TRUE(image->isScale9Enabled());
    EXPECT_EQ(image->getContentSize(), Size(100, 50));
    EXPECT_TRUE(image->isFlippedX());

    auto* button = dynamic_cast<ui::Button*>(root->getChildByName("button"));
    EXPECT_EQ(button->getTitleText(), "PLAY");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 18);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getContentSize(), Size(32, 16));

    auto* text = dynamic_cast<ui::Text*>(root->getChildByName("text"));
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getFontName(), "Arial");

    auto* bitmap = dynamic_cast<ui::BitmapText*>(root->getChildByName("bitmap"));
    EXPECT_EQ(bitmap->getString(), "12%");
    EXPECT_EQ(bitmap->getFntFile(), "fonts/digits.fnt");
    EXPECT_EQ(bitmap->getContentSize(), Size(40, 30));

    auto* panel = dynamic_cast<ui::Layout*>(root->getChildByName("panel"));
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getBackgroundColor(), Color3B(0, 0, 64));
    EXPECT_EQ(panel->getBackgroundOpacity(), 100);

    auto* scroll = dynamic_cast<ui::ScrollView*>(root->getChildByName("scroll"));
    EXPECT_EQ(scroll->getDirection(), ui::ScrollView::Direction::Horizontal);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(600, 100));  // raised to the view's height
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_FALSE(scroll->isInertiaScrollEnabled());
    EXPECT_TRUE(scroll->isClippingEnabled());
    Node* inside = scroll->getChildByName("inside");
    ASSERT_NE(inside, nullptr);
    // The child is found through the scroll view but its parent is the inner container, which is
    // the node that moves when scrolling. Code that walks up from a child meets the container
    // first.
    EXPECT_EQ(inside->getParent(), scroll->getInnerContainer());

    auto* list = dynamic_cast<ui::ListView*>(root->getChildByName("list"));
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItems().at(0)->getName(), "item0");
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10);

    auto* slider = dynamic_cast<ui::Slider*>(root->getChildByName("slider"));
    // The maximum is 200, so a percent of 50 is a quarter of the way along and not half.
    EXPECT_EQ(slider->getMaxPercent(), 200);
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_EQ(slider->getBallFile(), "ball.png");

    auto* loading = dynamic_cast<ui::LoadingBar*>(root->getChildByName("loading"));
    EXPECT_FLOAT_EQ(loading->getPercent(), 40);

    EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(root->getChildByName("check"))->isSelected());

    auto* fx = dynamic_cast<QuadParticleSystem*>(root->getChildByName("fx"));
    EXPECT_EQ(fx->getFileName(), "fx/sparkle.plist");
    EXPECT_TRUE(fx->isActive());
    EXPECT_EQ(fx->getPosition(), Vec2(500, 400));

    auto* hero = dynamic_cast<SkeletonNode*>(root->getChildByName("hero"));
    // The animation named in the file is already set on track 0 after loading, without a play
    // call. The entry must exist before its fields are read.
    ASSERT_NE(hero->getCurrent(0), nullptr);
    EXPECT_EQ(hero->getCurrent(0)->animation, "idle");
    EXPECT_TRUE(hero->getCurrent(0)->loop);
    EXPECT_FLOAT_EQ(hero->getTimeScale(), 0.5f);

    // A SceneRef without a tag takes its explicit action tag; its nested timeline waits.
    Node* badge = root->getChildByName("badge");
    EXPECT_EQ(badge->getTag(), 100);
    EXPECT_EQ(editorUserData(badge), "badge_ref");
}

TEST_F(SceneTypesTest, LayoutComponentsPlaceTheirNodes) {
    Node* root = SceneLoader::createNode("AllTypes.csb");
    ASSERT_NE(root, nullptr);
    Node* panel = root->getChildByName("panel");
    auto* component = dynamic_cast<ui::LayoutComponent*>(panel->getComponent(ui::LayoutComponent::kName));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getPercentPositionX(), std::optional<float>(0.5f));
    // An absent value means that the layout leaves this axis alone, which differs from a value of
    // 0.
    EXPECT_EQ(component->getPercentPositionY(), std::nullopt);
    EXPECT_EQ(root->getChildByName("sprite")->getComponent(ui::LayoutComponent::kName), nullptr);

    // Gives both axes a known start. The layout replaces x with 0.5 × the root's width, 500 for a
    // width of 1000, and keeps y at 33 as there is no percentage for it.
    panel->setPosition(Vec2(0, 33));
    ui::applyLayout(root);
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getPosition(), Vec2(500, 33));
    // Placed against the panel's 300 by 200: 275 is 25 from the right edge and 170 is 30 from the
    // top.
    EXPECT_EQ(panel->getChildByName("corner")->getPosition(), Vec2(275, 170));
    Node* stretched = panel->getChildByName("stretched");
    // The width follows the panel and is no fixed number: 300 less 30 gives 270.
    EXPECT_FLOAT_EQ(stretched->getContentSize().width, 270);
    EXPECT_EQ(stretched->getPosition(), Vec2(10, 1));
}

TEST_F(SceneTypesTest, PopupAppearsThenItsButtonAndTheBackKeyWork) {
    Scene* scene = harness.runScene();
    Node* popup = SceneLoader::createNode("Popup.csb");
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    // The timeline is a separate object here: it is created from the same file and does nothing to
    // the popup until runAction ties it to that node.
    Timeline* timeline = SceneLoader::createTimeline("Popup.csb");
    ASSERT_NE(timeline, nullptr);
    popup->runAction(timeline);

    // Taken before play, so the callback stores frames relative to the start of the animation,
    // whatever ran earlier.
    const uint64_t start = Director::getInstance()->getFrameCount();
    std::vector<uint64_t> appeared;
    std::vector<std::string> events;
    timeline->setLastFrameCallback([&] { appeared.push_back(Director::getInstance()->getFrameCount() - start); });
    timeline->setFrameEventCallback([&](TimelineEvent* e) { events.push_back(e->getEvent() + "@" + e->getNode()->getName()); });
    timeline->play("Appear", false);
    Node* panel = harness.find("centerContainer/popup", popup);
    ASSERT_NE(panel, nullptr);
    // play applies the first frame at once. No step has run yet, but the panel is already small
    // and its container transparent, so the finished popup does not flash up beforehand.
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.2f);
    EXPECT_EQ(harness.find("popupRoot/centerContainer")->getOpacity(), 0);

    // The 29 steps show that the callback does not come early; the single step after them is frame
    // 30, on which both the last frame and its event are reported.
    harness.step(29);
    EXPECT_TRUE(appeared.empty());
    harness.step(1);
    EXPECT_EQ(appeared, std::vector<uint64_t>{30});
    EXPECT_EQ(events, std::vector<std::string>{"AppearDone@popup"});
    // Another 30 steps would complete a second round if the animation looped. The callback count
    // stays at 1 and the end values stay in place.
    harness.step(30);
    EXPECT_EQ(appeared.size(), 1u);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f);
    // The displayed opacity includes the parents' opacity, so 255 means that nothing above the
    // container dims it either.
    EXPECT_EQ(harness.find("popupRoot/centerContainer")->getDisplayedOpacity(), 255);

    auto* ok = harness.findAs<ui::Button>("**/btnOk");
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    ok->addClickEventListener([&](Ref*) { ++clicks; });
    EXPECT_TRUE(harness.tap(ok));
    EXPECT_EQ(clicks, 1);

    int backs = 0;
    auto* keys = KeyboardListener::create();
    // Counts releases and not presses, so one push of the back key gives 1.
    keys->onKeyReleased = [&](KeyCode code, Event*) {
        if (code == KeyCode::Back) ++backs;
    };
    // The listener is tied to the popup's place in the scene graph, so the popup has to be in the
    // running scene for the key to reach it.
    popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, popup);
    harness.pressBack();
    EXPECT_EQ(backs, 1);
    // 29 + 1 + 30 = 60: the tap and the back key have to be delivered without advancing a frame.
    EXPECT_EQ(Director::getInstance()->getFrameCount() - start, 60u);
}

TEST_F(SceneTypesTest, TimelineOfAnotherFileFindsItsTargetSceneById) {
    // "AllTypes" is an explicit scene id, not a file name: the loaded scene is found by its id.
    Scene* scene = harness.runScene();
    Node* root = SceneLoader::createNode("AllTypes.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    const std::string file = harness.writablePath() + "Swap.csb";
    // The file has a timeline but no root. createTimeline accepts that, while createNode would
    // refuse it for want of a root node.
    ASSERT_TRUE(FileUtils::getInstance()->writeText(file, R"({"format": "scene/1", "timeline": {
        "targetScene": "AllTypes",
        "tracks": [{"target": "image", "property": "frame", "keys": [[0, {"frame": "star_big.png"}], [2, {"frame": "star.png"}]]},
                   {"target": "list/item1", "property": "frame", "keys": [[1, {"file": "images/panel.png"}]]}]}})"));
    Timeline* swap = SceneLoader::createTimeline(file);
    ASSERT_NE(swap, nullptr);
    root->runAction(swap);
    auto* image = dynamic_cast<ui::ImageView*>(root->getChildByName("image"));
    // Applies frame 0 at once, so the image shows star_big.png before a step is made.
    swap->playFrom(0, false);
    EXPECT_EQ(image->getTextureFile(), "star_big.png");
    // Two steps reach the image's second key and also pass the key at frame 1 that changes the
    // list item.
    harness.step(2);
    EXPECT_EQ(image->getTextureFile(), "star.png");
    // The track names its target as the path "list/item1" from the scene's root, so the lookup has
    // to go through the list to the item inside it.
    auto* item = dynamic_cast<ui::ImageView*>(root->getChildByName("list")->getChildByName("item1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTextureFile(), "images/panel.png");
    // Shows that both targets and all three pictures were found, as a missing picture is reported
    // by a soft assertion.
    EXPECT_TRUE(harness.softAssertions().empty());
}
