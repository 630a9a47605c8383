#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bonusengine/config/BoxRewardElementConfig.h"
#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneBuilder.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"

namespace reward_scenes {

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

// Every character of the test font is 10 wide, so a text's width is ten times its length.
constexpr float kGlyphWidth = 10;

// A bitmap-font label in the test font.
inline SceneNodeSpec label(const std::string& name, const std::string& text = "", float anchorX = 0.5f) {
    return SceneNodeSpec("BitmapText", name)
        .field("font", engine::testing::jsonString("rewards/Rewards.fnt"))
        .text(text)
        .anchor(anchorX, 0.5f);
}

// The invisible box a label is fitted into.
inline SceneNodeSpec boundsOf(const std::string& labelName, float width) {
    return SceneNodeSpec("Node", labelName + "Bounds").size(width, 40);
}

// A reward scene: its root > "rootNode" > {"itemBound", the given reward node}, with the
// element's five animations of ten frames each.
inline SceneBuilder rewardScene(SceneNodeSpec rewardNode) {
    return SceneBuilder(SceneNodeSpec("Node", "scene")
                            .child(SceneNodeSpec("Node", "rootNode")
                                       .child(SceneNodeSpec("Node", "itemBound").size(120, 80))
                                       .child(std::move(rewardNode))))
        .animation("Idle", 0, 10)
        .animation("Open", 11, 20)
        .animation("Reveal", 21, 30)
        .animation("FlashMatched", 31, 40)
        .animation("Visible", 41, 50)
        .duration(50);
}

inline SceneNodeSpec rewardNode(const std::string& userData = "") {
    SceneNodeSpec node("Node", "nodeReward");
    if (!userData.empty()) node.userData(userData);
    return node;
}

// A harness at the given frame size, the crash-report log recorded and the reward texts loaded.
class RewardSceneFixture : public engine::testing::ContractTest {
protected:
    RewardSceneFixture() { start(engine::Size(2048, 1152)); }
    ~RewardSceneFixture() override { stop(); }

    void start(const engine::Size& frameSize) {
        stop();
        engine::testing::HarnessOptions options;
        options.frameSize = frameSize;
        harness = std::make_unique<engine::testing::Harness>(options);
        javaPart = std::make_shared<platform::RecordingJavaPart>();
        platform::JavaPart::install(javaPart);
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("rewards/", "localizable");
        scene = harness->runScene();
    }
    void stop() {
        if (!harness) return;
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
        LocalizationHandler::reset();
        harness.reset();
    }

    // Writes the scene under `file` and gives the configuration that shows it.
    static BoxRewardElementConfig configFor(const SceneBuilder& scene, const std::string& file,
                                            const std::string& background = "") {
        BoxRewardElementConfig config;
        config.m_csbFile = scene.write(file);
        config.m_background = background;
        return config;
    }
    // The element on the running scene, so that its timeline runs.
    template <class T>
    T* show(T* element) {
        if (element != nullptr) scene->addChild(element);
        return element;
    }
    engine::Node* find(const std::string& path, engine::Node* root) const { return harness->find(path, root); }

    size_t crashLines(const std::string& line) const {
        const auto lines = javaPart->crashLogLines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Log lines that carry both texts: a content error names its message and its scene file.
    static size_t linesWith(const engine::testing::LogCapture& log, const std::string& message,
                            const std::string& file) {
        size_t count = 0;
        for (const auto& line : log.lines()) {
            count += line.message.find(message) != std::string::npos && line.message.find(file) != std::string::npos;
        }
        return count;
    }

    std::unique_ptr<engine::testing::Harness> harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    engine::Scene* scene = nullptr;
};

}  // namespace reward_scenes
