#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../support/PlayedSounds.h"
#include "../../support/ScreenSizes.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/ui/BitmapText.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"

namespace hud_scenes {

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

// Every character of the test font is 10 wide.
inline SceneNodeSpec label(const std::string& name, float x = 0) {
    return SceneNodeSpec("BitmapText", name)
        .field("font", engine::testing::jsonString("rewards/Rewards.fnt"))
        .text("?")
        .anchor(0.5f, 0.5f)
        .position(x, 20);
}

// A reward slot: caption, amount fitted into a 300 wide bounds node, and a 30 wide icon when asked.
inline SceneNodeSpec slot(const std::string& name, bool withIcon = false) {
    SceneNodeSpec node = SceneNodeSpec("Node", name).size(400, 80);
    node.child(label("txtName", 200).position(200, 60))
        .child(label("txtAmount", 200))
        .child(SceneNodeSpec("Node", "txtAmountBounds").size(300, 40));
    if (withIcon) node.child(SceneNodeSpec("Sprite", "icon").size(30, 30).position(0, 20));
    return node;
}

// A layout holding "reward1" … "reward<count>".
inline SceneNodeSpec layout(const std::string& name, int count) {
    SceneNodeSpec node("Node", name);
    for (int i = 1; i <= count; ++i) node.child(slot("reward" + std::to_string(i)));
    return node;
}

// A panel node with the layouts for one up to `layouts` rewards.
inline SceneNodeSpec layoutPanel(const std::string& name, int layouts, float width = 1024) {
    static const char* const names[] = {"oneRewardNode", "twoRewardsNode", "threeRewardsNode", "fourRewardsNode"};
    SceneNodeSpec node = SceneNodeSpec("Node", name).size(width, 100);
    for (int i = 0; i < layouts; ++i) node.child(layout(names[i], i + 1));
    return node;
}

inline BonusGameBox coinsBox(float betMultiplier) {
    BonusGameBox box;
    box.bonusReward.betMultiplier = betMultiplier;
    return box;
}

// An outcome that has won exactly `coins`.
inline GenericBonusGameOutput outcomeWith(int64_t coins) {
    GenericBonusGameOutput outcome;
    if (coins > 0) outcome.applyAward(coins, coinsBox(1.0f));
    return outcome;
}

// What a label shows the player: its text, or "" when it or a parent up to `top` is hidden.
inline std::string shown(const engine::Node* label, const engine::Node* top) {
    if (label == nullptr) return "<none>";
    for (const engine::Node* node = label; node != nullptr && node != top; node = node->getParent()) {
        if (!node->isVisible()) return "";
    }
    const auto* text = dynamic_cast<const engine::ui::BitmapText*>(label);
    return text != nullptr ? text->getString() : "<not a label>";
}

// A running scene on a screen of the given size, with the crash-report log recorded, the HUD
// texts loaded and the HUD sounds on the search path.
class HudStage {
public:
    explicit HudStage(const engine::Size& frameSize)
        : harness(test_support::onScreen({}, frameSize)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        engine::FileUtils::getInstance()->addSearchPath("hud/");
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("hud/", "localizable");
        scene = harness.runScene();
    }
    ~HudStage() {
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
        LocalizationHandler::reset();
    }
    HudStage(const HudStage&) = delete;
    HudStage& operator=(const HudStage&) = delete;

    float visibleWidth() const { return engine::Director::getInstance()->getVisibleSize().width; }
    size_t soundsPlayed(const std::string& name) {
        const auto names = test_support::playedSounds(harness.audio());
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    engine::Scene* scene = nullptr;
};

// The error lines the game wrote; the engine's loader and the lookups write their own beside them.
inline std::vector<std::string> gameErrors(const engine::testing::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error && line.tag != "engine") errors.push_back(line.message);
    }
    return errors;
}

// A test run at each screen size, under the throwing contract handler.
class OnEveryScreen : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override { engine::installThrowingAssertionHandler(); }
    void TearDown() override { engine::setAssertionHandler({}); }
};

}  // namespace hud_scenes
