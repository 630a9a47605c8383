/*
 * Checks what the popup layer announces when its children change. The fixture listens for the
 * shown and hidden events on the scene's dispatcher and writes one line per event into a shared
 * list, so a test compares order and child counts in a single assertion. The last test instead
 * reads the context states posted when a layer enters and leaves the scene.
 */
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "hud/PopupLayer.h"

namespace hudtest {
namespace {

// Every announcement of the popup layer, as "shown <children>" or "hidden <children>", the
// count read by the listener itself.
class PopupLayerTest : public HudTest {
protected:
    PopupLayerTest() {
        for (const char* name : {PopupLayer::kPopupShownEvent, PopupLayer::kPopupHiddenEvent}) {
            const std::string word = name == std::string(PopupLayer::kPopupShownEvent) ? "shown" : "hidden";
            listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
                name, [this, word](engine::CustomEvent* event) {
                    auto* layer = static_cast<engine::Node*>(event->getUserData());
                    EXPECT_EQ(layer, popupLayer);
                    heard.push_back(word + " " + std::to_string(layer->getChildrenCount()));
                }));
        }
    }
    // The callbacks capture this and write to heard, so they must be off the dispatcher before the
    // fixture's members go.
    ~PopupLayerTest() override {
        for (engine::EventListener* listener : listeners) {
            scene->getEventDispatcher()->removeEventListener(listener);
        }
    }

    std::vector<engine::EventListener*> listeners;
    std::vector<std::string> heard;
};

TEST_F(PopupLayerTest, EveryAddedAndRemovedPopupIsAnnouncedAfterTheChange) {
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    popupLayer->addChild(first);
    popupLayer->addChild(second, 5, "second");
    popupLayer->removeChild(first);
    // Counts include the change itself: two children minus the first leaves one, hence "hidden 1"
    // and not "hidden 2".
    EXPECT_EQ(heard, (std::vector<std::string>{"shown 1", "shown 2", "hidden 1"}));
    EXPECT_EQ(popupLayer->getChildrenCount(), 1u);
    EXPECT_EQ(popupLayer->getChildByName("second"), second);
}

TEST_F(PopupLayerTest, EveryFormOfAddingAndRemovingCounts) {
    engine::Node* byTag = engine::Node::create();
    engine::Node* byZ = engine::Node::create();
    popupLayer->addChild(byTag, 1, 42);
    popupLayer->addChild(byZ, 2);
    // Removal through the child itself must reach the layer too; it leaves one child, and the
    // removal by tag then leaves none.
    byZ->removeFromParent();
    popupLayer->removeChildByTag(42);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown 1", "shown 2", "hidden 1", "hidden 0"}));
}

TEST_F(PopupLayerTest, RemovingANodeThatIsNoChildStillAnnouncesAHiddenPopup) {
    engine::Node* stranger = engine::Node::create();
    scene->addChild(stranger);
    popupLayer->removeChild(stranger);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden 0"}));
    EXPECT_EQ(stranger->getParent(), scene);
}

TEST_F(PopupLayerTest, EnteringAndLeavingTheSceneArePostedAsContextLines) {
    // A layer of the test's own, because the fixture's was added before the test body began.
    PopupLayer* layer = PopupLayer::create();
    scene->addChild(layer);
    layer->removeFromParent();
    EXPECT_EQ(contextStates(), (std::vector<std::string>{"Opened", "Closed"}));
}

}  // namespace
}  // namespace hudtest
