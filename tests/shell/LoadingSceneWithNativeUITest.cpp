/*
 * Checks the loading scene that leaves its drawing to the Java side and talks to it by messages.
 * Showing the scene sends the request for the screen, setProgress sends updates, and replacing the
 * scene sends the removal, so the order of the recorded messages mirrors the scene's life. Most
 * tests read them from the recording Java part; one installs the desktop part instead and reads
 * the state it builds from them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LoadingSceneTestSupport.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/Value.h"
#include "platform/CommonReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "shell/LoadingSceneWithNativeUI.h"

namespace {

// A wide phone: 2560 x 1080 pixels show 2730.67 x 1152 points at content scale 1.
class NativeUILoadingSceneTest : public shelltest::LoadingSceneTest {
protected:
    // The fixture is chosen in the constructor, so it is in place before a test body creates its
    // scene.
    NativeUILoadingSceneTest() : LoadingSceneTest(shelltest::resourcesOptions({2560, 1080})) {
        useFixtureScenes("sliding");
    }

    std::vector<platform::RecordingJavaPart::Message> toCommonModule() const {
        return javaPart->messagesTo("ndk-receiver-common-module");
    }
    // The parameters without the receiver's name, each as "name=value" with its kind checked.
    static std::vector<std::string> integerParams(const platform::RecordingJavaPart::Message& message) {
        std::vector<std::string> params;
        for (const auto& [name, value] : message.params.asValueMap()) {
            if (name == "ndkIdentifier") {
                continue;
            }
            EXPECT_EQ(value.getType(), engine::Value::Type::Integer) << name;
            params.push_back(name + "=" + std::to_string(value.asInt()));
        }
        // Sorted by name, so the expected lists do not depend on the order of the value map.
        std::sort(params.begin(), params.end());
        return params;
    }
};

TEST_F(NativeUILoadingSceneTest, EnteringAsksTheJavaPartForItsScreenAtThePlaceholderThenRunsTheLoadOnce) {
    ASSERT_NEAR(engine::Director::getInstance()->getVisibleSize().width, 2730.67f, 0.01f);
    // Holds the number of messages sent at the moment of each load. A single entry of 1 proves
    // both that the load ran once and that the screen had been requested before it.
    std::vector<size_t> messagesAtLoad;
    LoadingSceneWithNativeUI* scene = LoadingSceneWithNativeUI::create(
        artwork(), [&] { messagesAtLoad.push_back(toCommonModule().size()); }, nullptr);
    ASSERT_NE(scene, nullptr);
    // The placeholder only supplies the position and size; it is hidden from creation on, and
    // nothing is sent until the scene is entered.
    EXPECT_FALSE(scene->getLoadingNode()->isVisible());
    EXPECT_TRUE(toCommonModule().empty());

    ViewManager::showScene(scene);
    harness.step();
    const auto sent = toCommonModule();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "showLoadingUI");
    // x: 2560 / 2730.67 × (1365.33 − 300) = 998.75; y: 1080 / 1152 × (576 − 100) = 446.25.
    EXPECT_EQ(integerParams(sent[0]), (std::vector<std::string>{"height=200", "screenHeight=1080",
                                                                "screenWidth=2560", "width=600", "xPos=998",
                                                                "yPos=446"}));
    // The coordinates above are cut to whole pixels, 998.75 to 998 and 446.25 to 446.
    EXPECT_EQ(messagesAtLoad, std::vector<size_t>{1});
    harness.step(3);
    EXPECT_EQ(messagesAtLoad.size(), 1u);
}

TEST_F(NativeUILoadingSceneTest, ProgressGoesOutTruncatedAndLeavingRemovesTheScreen) {
    LoadingSceneWithNativeUI* scene = LoadingSceneWithNativeUI::create(artwork(), nullptr, nullptr);
    ASSERT_NE(scene, nullptr);
    ViewManager::showScene(scene);
    harness.step();
    scene->setProgress(42.9f);
    ViewManager::showScene(engine::Scene::create());
    // The removal is sent when the scene is left, which takes a frame after showScene.
    harness.step();

    const auto sent = toCommonModule();
    // The first message is the request for the screen, so the progress and the removal follow at 1
    // and 2.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].method, "setLoadingUIProgress");
    EXPECT_EQ(integerParams(sent[1]), std::vector<std::string>{"progress=42"});
    EXPECT_EQ(sent[2].method, "removeLoadingUI");
    EXPECT_TRUE(integerParams(sent[2]).empty());
}

TEST_F(NativeUILoadingSceneTest, TheDesktopJavaPartKeepsTheScreensState) {
    auto desktop = std::make_shared<platform::DesktopJavaPart>(nullptr);
    // Installed before the scene is created, so the whole exchange reaches this part and not the
    // recorder. The test keeps its own pointer to query the state afterwards.
    platform::JavaPart::install(desktop);
    LoadingSceneWithNativeUI* scene = LoadingSceneWithNativeUI::create(artwork(), nullptr, nullptr);
    ASSERT_NE(scene, nullptr);
    ViewManager::showScene(scene);
    harness.step();
    scene->setProgress(67.2f);
    ASSERT_TRUE(desktop->common().isLoadingScreenShown());
    const auto shown = desktop->common().loadingScreen();
    EXPECT_EQ(shown->xPos, 998);
    EXPECT_EQ(shown->yPos, 446);
    EXPECT_EQ(shown->screenWidth, 2560);
    EXPECT_EQ(shown->progress, 67);

    ViewManager::showScene(engine::Scene::create());
    harness.step();
    EXPECT_FALSE(desktop->common().isLoadingScreenShown());
    // The screen's record outlives the removal and is only marked, so it can still be read here.
    EXPECT_TRUE(desktop->common().loadingScreen()->removed);
}

TEST_F(NativeUILoadingSceneTest, OpeningTheLobbyIsAnEventWithoutData) {
    LoadingSceneWithNativeUI* scene = LoadingSceneWithNativeUI::create(artwork(), nullptr, nullptr);
    ASSERT_NE(scene, nullptr);
    std::vector<void*> received;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListener* listener = dispatcher->addCustomEventListener(
        "OPEN_MAIN_MENU_SCENE", [&received](engine::CustomEvent* event) { received.push_back(event->getUserData()); });
    scene->openMainMenuScene();
    // One null element, not an empty list: the event arrived exactly once, during the call itself,
    // and carried no data.
    EXPECT_EQ(received, std::vector<void*>{nullptr});
    // The listener writes to a local vector by reference, so it must be gone before the test
    // returns.
    dispatcher->removeEventListener(listener);
}

}  // namespace
